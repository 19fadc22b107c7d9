// The results of one method: per scenario a table of every approach (and,
// by the HCM method, every lane) with every result the tool's JSON has,
// rounded as the tool's table rounds it, and the scenario's own results
// beside it; then the warnings, the tool's table text, the log and the
// downloads. The cells, headings and summaries serve the comparison too.
'use strict';

(function (page) {
  var element = page.elements.element;
  var capitalized = page.elements.capitalized;
  var methods = GyrocapMethods.byKey;

  // Titles and decimals of the results the tool writes (result_titles.js);
  // a key not listed there (one a later tool adds) is shown under its own
  // name, a number without decimals as JavaScript writes it.
  var RESULT_TITLES = window.GyrocapResultTitles || {};
  var DECIMALS = window.GyrocapResultDecimals || {};
  // The lanes' names, by the HCM method's lane kinds.
  var LANE_TITLES = { entry: 'Entry lane', left: 'Left lane', right: 'Right lane', bypass: 'Bypass lane' };

  // A method's short title ('FHWA'), undefined for a method the page does
  // not know.
  function methodTitle(method) {
    return Object.prototype.hasOwnProperty.call(methods, method) ? methods[method].title : undefined;
  }

  function titleOf(key) {
    return RESULT_TITLES[key] || [key.replace(/_/g, ' '), ''];
  }

  function resultText(key, value) {
    if (value === null || value === undefined || value === '') return '—';
    if (typeof value === 'number') return key in DECIMALS ? value.toFixed(DECIMALS[key]) : String(value);
    if (typeof value === 'boolean') return value ? 'yes' : 'no';
    if (key === 'method') return methodTitle(value) || String(value);
    if (typeof value === 'string') return value;
    if (Array.isArray(value)) {
      if (value.length === 0) return 'none';
      // The library's warning lines one under the other; names in a row.
      if (value.every(function (item) { return item !== null && typeof item.text === 'string'; })) {
        return value.map(function (item) { return item.text; }).join('\n');
      }
      return value.map(function (item) {
        return typeof item === 'string' ? capitalized(item) : JSON.stringify(item);
      }).join(', ');
    }
    return JSON.stringify(value);
  }

  // A cell of one result; `key` names the result's title and rounding,
  // `dataKey` (default `key`) where it stands in the tool's JSON.
  function resultCell(tag, key, value, dataKey) {
    var attributes = { 'data-key': dataKey || key, text: resultText(key, value) };
    // The exact value beside the rounded text, for other programs and tests.
    attributes['data-value'] = value === null || value === undefined ? 'null' : typeof value === 'object' ?
      JSON.stringify(value) : String(value);
    // The tool writes an infinite result (a non-yielding bypass lane's
    // capacity) as the text "inf"; it stands with the numbers.
    if (typeof value === 'number' || value === 'inf' || value === '-inf') attributes.class = 'number';
    return element(tag, attributes);
  }

  function columnHeading(key) {
    var title = titleOf(key);
    return element('th', { scope: 'col', 'data-key': key }, [
      document.createTextNode(title[0]),
      title[1] ? element('span', { class: 'unit', text: title[1] }) : null,
    ]);
  }

  // The columns of a scenario's table: every approach key in order, the
  // lanes' keys (but their names, which head their rows) where "lanes" stands.
  function resultColumns(approaches) {
    var names = Object.keys(approaches);
    var laneKeys = [];
    names.forEach(function (name) {
      (Array.isArray(approaches[name].lanes) ? approaches[name].lanes : []).forEach(function (lane) {
        Object.keys(lane).forEach(function (key) {
          if (key !== 'lane' && laneKeys.indexOf(key) < 0) laneKeys.push(key);
        });
      });
    });
    var keys = [];
    names.forEach(function (name) {
      Object.keys(approaches[name]).forEach(function (key) {
        var add = key === 'lanes' && Array.isArray(approaches[name].lanes) ? laneKeys : [key];
        add.forEach(function (column) {
          if (keys.indexOf(column) < 0) keys.push(column);
        });
      });
    });
    return keys;
  }

  // A scenario's results beside its table (`shown` in the table: the
  // scenario's name and approaches, and any further keys given).
  function scenarioSummary(scenario, index, method, shown) {
    var skipped = ['name', 'approaches'].concat(shown || []);
    var summary = element('dl', { class: 'scenario-summary', 'data-scenario': String(index), 'data-method': method });
    Object.keys(scenario).forEach(function (key) {
      if (skipped.indexOf(key) >= 0) return;
      var title = titleOf(key);
      summary.appendChild(element('dt', { text: title[0] + (title[1] ? ' (' + title[1] + ')' : '') }));
      summary.appendChild(resultCell('dd', key, scenario[key]));
    });
    return summary;
  }

  // A scenario's results: a row per approach and, by the HCM method, a row
  // per lane under it.
  function scenarioTable(scenario, index, method) {
    var approaches = scenario.approaches || {};
    var names = Object.keys(approaches);
    var keys = resultColumns(approaches);
    var rows = [];
    names.forEach(function (name) {
      var approach = approaches[name];
      var row = element('tr', { 'data-approach': name, class: 'approach-row' },
        [element('th', { scope: 'row', text: capitalized(name) })]);
      keys.forEach(function (key) {
        row.appendChild(key in approach && key !== 'lanes' ? resultCell('td', key, approach[key]) :
          element('td', { class: 'empty' }));
      });
      rows.push(row);
      (Array.isArray(approach.lanes) ? approach.lanes : []).forEach(function (lane, laneIndex) {
        var heading = resultCell('th', 'lane', lane.lane);
        heading.setAttribute('scope', 'row');
        heading.className = 'lane-name';
        heading.textContent = LANE_TITLES[lane.lane] || String(lane.lane);
        var laneRow = element('tr', { 'data-approach': name, 'data-lane': String(laneIndex), class: 'lane-row' },
          [heading]);
        keys.forEach(function (key) {
          laneRow.appendChild(key in lane ? resultCell('td', key, lane[key]) : element('td', { class: 'empty' }));
        });
        rows.push(laneRow);
      });
    });
    var byLane = names.some(function (name) { return Array.isArray(approaches[name].lanes); });
    var table = element('table', { class: byLane ? 'results by-lane' : 'results', 'data-scenario': String(index),
      'data-method': method }, [
      element('caption', { text: scenario.name || 'Scenario ' + (index + 1) }),
      element('thead', {}, [element('tr', {}, [element('th', { scope: 'col', text: 'Approach' })]
        .concat(keys.map(columnHeading)))]),
      element('tbody', {}, rows),
    ]);
    return element('section', { class: 'scenario-results' }, [
      element('div', { class: 'table-scroll', tabindex: '0', role: 'region', 'aria-label': 'Results of ' +
        (scenario.name || 'scenario ' + (index + 1)) + ' by the ' + methodTitle(method) + ' method' }, [table]),
      scenarioSummary(scenario, index, method),
    ]);
  }

  function leftOutLine(list, method) {
    if (!Array.isArray(list) || list.length === 0) return null;
    return element('p', { class: 'left-out', 'data-method': method, text: 'The ' + methodTitle(method) +
      ' method leaves out: ' + list.join(', ') });
  }

  function parsedJson(text) {
    if (!text) return null;
    try {
      return JSON.parse(text);
    } catch (error) {
      return null;
    }
  }

  // The results of one method (`gyrocap --json`, `gyrocap --method hcm7
  // --json`) into `tables`.
  function showTables(tables, result, output) {
    var method = result.method || GyrocapMethods.defaultMethod;
    (output.scenarios || []).forEach(function (scenario, index) {
      tables.appendChild(scenarioTable(scenario, index, method));
    });
    var line = leftOutLine(output.left_out, method);
    if (line) tables.appendChild(line);
  }

  // What every answer has beside its tables: the library's warnings and
  // message boxes, the table as the tool prints it, the log, and the
  // downloads, named after the file (`fileNameFor(extension)`).
  function showRest(result, fileNameFor) {
    var download = page.elements.download;
    var warnings = document.getElementById('warnings');
    warnings.textContent = '';
    var lines = result.status_lines || [];
    if (lines.length > 0) {
      warnings.appendChild(element('h3', { text: 'Warnings and messages' }));
      warnings.appendChild(element('ul', { class: 'warning-list' }, lines.map(function (line) {
        return element('li', { text: line });
      })));
    }
    (result.boxes || []).forEach(function (box) {
      warnings.appendChild(element('p', { class: 'message-box', text: box.caption + ': ' + box.text }));
    });

    document.getElementById('table-text').textContent = result.table || '';
    document.getElementById('log-text').textContent = result.log || '';
    download(document.getElementById('log-download'), result.log || '', 'text/plain');
    download(document.getElementById('json-download'), result.json || '', 'application/json');
    document.getElementById('log-download').download = fileNameFor('log');
    document.getElementById('json-download').download = fileNameFor('results.json');
    // The HTML report of the chosen method, or of both (none for a refused file).
    var report = document.getElementById('report-download');
    report.hidden = !result.report_html;
    if (result.report_html) {
      download(report, result.report_html, 'text/html');
      report.download = fileNameFor('html');
    }
  }

  page.results = {
    resultCell: resultCell,
    columnHeading: columnHeading,
    scenarioSummary: scenarioSummary,
    scenarioTable: scenarioTable,
    leftOutLine: leftOutLine,
    parsedJson: parsedJson,
    showTables: showTables,
    showRest: showRest,
  };
})(window.GyrocapPage = window.GyrocapPage || {});
