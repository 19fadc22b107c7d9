// Both methods side by side (`gyrocap compare --json`): per scenario a table
// of each approach's figures by each method and their differences, the
// intersection's the same way; what each method leaves out; then each
// method's own results in full, folded.
'use strict';

(function (page) {
  var element = page.elements.element;
  var capitalized = page.elements.capitalized;
  var results = page.results;
  var resultCell = results.resultCell;
  var columnHeading = results.columnHeading;
  var methods = GyrocapMethods.byKey;

  // The rows of an approach: a row of each method's figures and one of their
  // differences, each result in a column of its own.
  var COMPARE_PARTS = GyrocapMethods.compared.map(function (method) {
    return [method, methods[method].title];
  }).concat([['difference', GyrocapMethods.differenceTitle]]);
  var INTERSECTION_ROW = 'intersection';

  // A method that goes lane by lane gives an approach's v/c as its critical
  // lane's (v_c_critical_lane) and names the lane (critical_lane): they stand
  // in the v/c column, the lane beside the figure.
  var CRITICAL_LANE_COLUMNS = { v_c_critical_lane: 'v_c', critical_lane: 'v_c' };

  // The results the approaches (and the intersection) have, in order; a
  // relative difference (capacity_percent) stands beside its result.
  function compareColumns(groups) {
    var keys = [];
    groups.forEach(function (group) {
      COMPARE_PARTS.forEach(function (part) {
        Object.keys(group[part[0]] || {}).forEach(function (key) {
          var column = CRITICAL_LANE_COLUMNS[key] || key.replace(/_percent$/, '');
          if (keys.indexOf(column) < 0) keys.push(column);
        });
      });
    });
    return keys;
  }

  function signed(text, value) {
    return typeof value === 'number' && value >= 0 ? '+' + text : text;
  }

  // One method's figure of a result, or the difference; `prefix` is where
  // the row's figures stand in the scenario's JSON ('' for an approach's).
  function compareCell(values, part, key, prefix) {
    var cell;
    if (key === 'v_c' && !(key in values) && 'v_c_critical_lane' in values) {
      cell = resultCell('td', 'v_c_critical_lane', values.v_c_critical_lane,
        prefix + part + '.v_c_critical_lane');
      var lane = resultCell('span', 'critical_lane', values.critical_lane, prefix + part + '.critical_lane');
      lane.textContent = values.critical_lane ? ' (' + values.critical_lane + ' lane)' : '';
      lane.className = 'relative';
      cell.appendChild(lane);
      return cell;
    }
    if (key in values) {
      cell = resultCell('td', key, values[key], prefix + part + '.' + key);
      if (part === 'difference') cell.textContent = signed(cell.textContent, values[key]);
    } else {
      cell = element('td', { class: 'empty' });
    }
    var relative = key + '_percent';
    if (relative in values) {
      var share = resultCell('span', relative, values[relative], prefix + part + '.' + relative);
      share.textContent = ' (' + signed(share.textContent, values[relative]) + ' %)';
      share.className = 'relative';
      cell.appendChild(share);
    }
    return cell;
  }

  // The three rows of an approach or of the intersection (`columns`: the
  // result each column shows in these rows, by the column's key).
  function compareRows(group, name, heading, keys, columns, prefix) {
    // The approach's name heads its rows, across the table, so that the
    // figures have the width of a phone.
    var rows = [element('tr', { class: 'group-heading' }, [
      element('th', { scope: 'rowgroup', colspan: String(keys.length + 1), text: heading }),
    ])];
    return rows.concat(COMPARE_PARTS.map(function (part) {
      var values = group[part[0]] || {};
      var row = element('tr', { 'data-approach': name, 'data-part': part[0] });
      row.appendChild(element('th', { scope: 'row', class: 'part', text: part[1] }));
      keys.forEach(function (key) {
        var shown = columns[key] || key;
        var cell = compareCell(values, part[0], shown, prefix);
        row.appendChild(cell);
      });
      return row;
    }));
  }

  function compareTable(scenario, index) {
    var approaches = scenario.approaches || {};
    var whole = scenario.intersection || {};
    var names = Object.keys(approaches);
    var keys = compareColumns(names.map(function (name) { return approaches[name]; }));
    // The intersection's delay stands in the approaches' delay column.
    var wholeColumns = { control_delay: 'intersection_delay' };
    compareColumns([whole]).forEach(function (key) {
      if (key !== 'intersection_delay' && keys.indexOf(key) < 0) keys.push(key);
    });
    var head = element('tr', {}, [element('th', { scope: 'col', text: 'Method' })].concat(keys.map(columnHeading)));
    var bodies = names.map(function (name) {
      return element('tbody', { 'data-approach': name }, compareRows(approaches[name], name, capitalized(name), keys,
        {}, ''));
    });
    bodies.push(element('tbody', { 'data-approach': INTERSECTION_ROW, class: 'intersection' },
      compareRows(whole, INTERSECTION_ROW, 'Intersection', keys, wholeColumns, INTERSECTION_ROW + '.')));
    var table = element('table', { class: 'compare', 'data-scenario': String(index) }, [
      element('caption', { text: (scenario.name || 'Scenario ' + (index + 1)) + ': ' + GyrocapMethods.compared.map(function (method) {
        return methods[method].title;
      }).join(' and ') + ' side by side' }),
      element('thead', {}, [head]),
    ].concat(bodies));
    return element('section', { class: 'scenario-results' }, [
      element('div', { class: 'table-scroll', tabindex: '0', role: 'region', 'aria-label': 'Both methods\' results of ' +
        (scenario.name || 'scenario ' + (index + 1)) }, [table]),
      // The run's warnings.
      results.scenarioSummary(scenario, index, GyrocapMethods.compare, [INTERSECTION_ROW]),
    ]);
  }

  // Both methods' results (`gyrocap compare --json` in `output`, each
  // method's own answer in `result`) into `tables`.
  function showTables(tables, result, output) {
    (output.scenarios || []).forEach(function (scenario, index) {
      tables.appendChild(compareTable(scenario, index));
    });
    GyrocapMethods.compared.forEach(function (method) {
      var line = results.leftOutLine((output.left_out || {})[method], method);
      if (line) tables.appendChild(line);
    });
    // Each method's own results in full, folded.
    page.evaluation.methodsOf(result).forEach(function (entry) {
      var own = results.parsedJson(entry[1].json);
      if (!own) return;
      var details = element('details', { class: 'method-results', 'data-method': entry[0] }, [
        element('summary', { text: methods[entry[0]].fullResults }),
      ]);
      own.scenarios.forEach(function (scenario, index) {
        details.appendChild(results.scenarioTable(scenario, index, entry[0]));
      });
      tables.appendChild(details);
    });
  }

  page.comparison = { showTables: showTables };
})(window.GyrocapPage = window.GyrocapPage || {});
