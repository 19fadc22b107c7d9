// The page: a form over the intersection file the command-line tool reads,
// evaluated as the engineer types by the tool's own layers and the library,
// compiled into gyrocap.js. Nothing leaves the page: files are opened and
// saved in the browser, and a link carries the file in its fragment,
// #json=<the file in base64url>, after the method when it is not the
// default (#method=hcm7&json=...).
'use strict';

(function () {
  var APPROACHES = ['northbound', 'eastbound', 'southbound', 'westbound'];
  var MOVEMENTS = ['left', 'through', 'right'];
  // U-turns are read by the HCM method only.
  var HCM_MOVEMENTS = ['u_turn'];
  var LANE_TYPES = [
    ['left', 'Left-turn lanes'],
    ['leftthru', 'Shared left and through lanes'],
    ['thru', 'Exclusive through lanes'],
    ['ritethru', 'Shared right and through lanes'],
    ['rite', 'Right-turn lanes'],
    ['leftthrurite', 'Lanes shared by all three movements'],
  ];
  // An edit is evaluated once the engineer pauses for this long, or for as
  // long as the last evaluation took (up to the longest wait), so that a
  // file whose evaluation takes seconds (256 scenarios side by side) is not
  // evaluated between one keystroke and the next.
  var EVALUATE_DELAY_MS = 250;
  var LONGEST_EVALUATE_DELAY_MS = 1500;
  var FRAGMENT_JSON = 'json';
  var FRAGMENT_METHOD = 'method';
  // The page's methods: the module's run option "method".
  var DEFAULT_METHOD = 'fhwa';
  var METHOD_TITLES = { fhwa: 'FHWA', hcm7: 'HCM 7' };

  // ---- Numbers kept as written ---------------------------------------------
  // A number from a field or a file keeps its text, so that "0.10" or "1e999"
  // reaches the tool as the engineer wrote it and the tool's message quotes it.
  function RawNumber(text) {
    this.text = text;
  }

  var NUMBER_TEXT = /^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?$/;

  function parseDocument(text) {
    return JSON.parse(text, function (key, value, context) {
      if (typeof value === 'number' && context && typeof context.source === 'string') {
        return new RawNumber(context.source);
      }
      return value;
    });
  }

  function serialize(value, indent) {
    indent = indent || '';
    var inner = indent + '  ';
    if (value instanceof RawNumber) return value.text;
    if (Array.isArray(value)) {
      if (value.length === 0) return '[]';
      return '[\n' + value.map(function (item) {
        return inner + serialize(item, inner);
      }).join(',\n') + '\n' + indent + ']';
    }
    if (value !== null && typeof value === 'object') {
      var keys = Object.keys(value);
      if (keys.length === 0) return '{}';
      return '{\n' + keys.map(function (key) {
        return inner + JSON.stringify(key) + ': ' + serialize(value[key], inner);
      }).join(',\n') + '\n' + indent + '}';
    }
    return JSON.stringify(value);
  }

  // ---- base64url of the file's UTF-8 bytes -----------------------------------
  function toBase64Url(text) {
    var bytes = new TextEncoder().encode(text);
    var binary = '';
    for (var i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(encoded) {
    var base64 = encoded.replace(/-/g, '+').replace(/_/g, '/');
    while (base64.length % 4 !== 0) base64 += '=';
    var binary = atob(base64);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  }

  // ---- JSON paths, written as the tool writes them ---------------------------
  // ['scenarios', 0, 'volumes'] <-> "scenarios[0].volumes"
  function pathText(parts) {
    var text = '';
    parts.forEach(function (part) {
      if (typeof part === 'number') text += '[' + part + ']';
      else text += (text === '' ? '' : '.') + part;
    });
    return text;
  }

  function getAt(document, parts) {
    var value = document;
    for (var i = 0; i < parts.length; ++i) {
      if (value === null || typeof value !== 'object') return undefined;
      value = value[parts[i]];
    }
    return value;
  }

  // Sets the value at `parts`, making the objects on the way; `undefined`
  // removes the key and any object it leaves empty (defaults throughout).
  function setAt(document, parts, value) {
    var chain = [document];
    var node = document;
    for (var i = 0; i < parts.length - 1; ++i) {
      var next = node[parts[i]];
      if (next === null || typeof next !== 'object' || next instanceof RawNumber) {
        if (value === undefined) return;
        next = typeof parts[i + 1] === 'number' ? [] : {};
        node[parts[i]] = next;
      }
      node = next;
      chain.push(node);
    }
    var last = parts[parts.length - 1];
    if (value !== undefined) {
      node[last] = value;
      return;
    }
    if (Array.isArray(node)) return;
    delete node[last];
    // Empty objects below an approach or a scenario are the defaults.
    for (var depth = chain.length - 1; depth >= 2; --depth) {
      var holder = chain[depth];
      if (Array.isArray(holder) || Object.keys(holder).length > 0) break;
      delete chain[depth - 1][parts[depth - 1]];
    }
  }

  // ---- The form --------------------------------------------------------------
  var state = {
    document: null, // the parsed file, null while the file text is not JSON
    text: '', // the file text that is evaluated
    module: null,
    timer: 0,
    textTimer: 0, // the file text's edit waiting to be read
    lastEvaluationMs: 0,
    result: null,
    method: DEFAULT_METHOD, // the run option "method"; not part of the file
  };

  function fieldId(parts) {
    return 'f-' + pathText(parts).replace(/[^A-Za-z0-9]+/g, '-');
  }

  function element(tag, attributes, children) {
    var node = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (name) {
      if (name === 'text') node.textContent = attributes[name];
      else if (attributes[name] !== false && attributes[name] !== undefined) {
        node.setAttribute(name, attributes[name] === true ? '' : attributes[name]);
      }
    });
    (children || []).forEach(function (child) {
      if (child) node.appendChild(child);
    });
    return node;
  }

  // One labelled field bound to the JSON path `parts`. kinds: text, number,
  // select (options: [[value, label]...], '' for the default), checkbox.
  function field(parts, label, kind, options) {
    options = options || {};
    var id = fieldId(parts);
    var path = pathText(parts);
    var errorId = id + '-error';
    var hintId = options.hint ? id + '-hint' : undefined;
    var described = [errorId, hintId].filter(Boolean).join(' ');
    var input;
    if (kind === 'select') {
      input = element('select', { id: id, 'data-path': path, 'aria-describedby': described });
      options.choices.forEach(function (choice) {
        input.appendChild(element('option', { value: choice[0], text: choice[1] }));
      });
    } else if (kind === 'checkbox') {
      input = element('input', { type: 'checkbox', id: id, 'data-path': path, 'aria-describedby': described });
    } else {
      input = element('input', {
        type: 'text',
        id: id,
        'data-path': path,
        'aria-describedby': described,
        inputmode: kind === 'number' ? 'decimal' : undefined,
        autocomplete: 'off',
        spellcheck: kind === 'number' ? 'false' : undefined,
        placeholder: options.placeholder,
      });
    }
    input.gyrocapField = { parts: parts, kind: kind, defaultOn: options.defaultOn };
    var wrapper = element('div', { class: 'field field-' + kind, 'data-field-path': path }, [
      element('label', { for: id, text: label }),
      input,
      options.hint ? element('span', { class: 'hint', id: hintId, text: options.hint }) : null,
      element('span', { class: 'field-error', id: errorId, 'aria-live': 'polite' }),
    ]);
    return wrapper;
  }

  function group(legend, path, fields, className) {
    var errorId = 'group-' + path.replace(/[^A-Za-z0-9]+/g, '-') + '-error';
    return element('fieldset', { class: className || 'group', 'data-path': path }, [
      element('legend', { text: legend }),
      element('div', { class: 'fields' }, fields),
      element('p', { class: 'field-error group-error', id: errorId, 'aria-live': 'polite' }),
    ]);
  }

  function capitalized(word) {
    return word.charAt(0).toUpperCase() + word.slice(1);
  }

  function buildIntersectionFields() {
    var holder = document.getElementById('intersection-fields');
    holder.appendChild(element('div', { class: 'fields' }, [
      field(['name'], 'Name', 'text'),
      field(['intersection_number'], 'Intersection number', 'number', { placeholder: '1' }),
      field(['period_hours'], 'Analysis period (h)', 'number', { placeholder: '0.25', hint: '0.25 or 1' }),
      field(['traffic_side'], 'Traffic side', 'select', {
        choices: [['', 'Right-hand (default)'], ['right', 'Right-hand'], ['left', 'Left-hand']],
      }),
    ]));
    holder.appendChild(element('p', { class: 'field-error group-error', 'aria-live': 'polite' }));
  }

  function buildApproach(name) {
    var base = ['approaches', name];
    var lanes = LANE_TYPES.map(function (type) {
      return field(base.concat(['lanes', type[0]]), type[1], 'number', { placeholder: '0' });
    });
    var mix = [
      field(base.concat(['vehicle_mix', 'on']), 'Apply the vehicle mix', 'checkbox', { defaultOn: true }),
      field(base.concat(['vehicle_mix', 'single_unit_share']), 'Single-unit trucks and buses (share)', 'number', {
        placeholder: '0', hint: '0.04 = 4 %',
      }),
      field(base.concat(['vehicle_mix', 'trailer_truck_share']), 'Trucks with trailers (share)', 'number', {
        placeholder: '0',
      }),
    ];
    var bicycles = MOVEMENTS.map(function (movement) {
      return field(base.concat(['bicycles', movement]), capitalized(movement) + ' (bicycles/h)', 'number', {
        placeholder: '0',
      });
    });
    var hcm = base.concat(['hcm']);
    var hcmFields = [
      field(hcm.concat(['circulating_lanes']), 'Circulating lanes', 'select', {
        choices: [['', 'Default (1)'], ['1', '1'], ['2', '2']],
      }),
      field(hcm.concat(['exiting_lanes']), 'Exiting lanes', 'select', {
        choices: [['', 'Default (1)'], ['1', '1'], ['2', '2']],
      }),
      field(hcm.concat(['lane_assignment']), 'Lane assignment', 'select', {
        choices: [['', 'From the lanes'], ['L,TR', 'L,TR'], ['LT,R', 'LT,R'], ['LT,TR', 'LT,TR'],
          ['L,LTR', 'L,LTR'], ['LTR,R', 'LTR,R']],
      }),
      field(hcm.concat(['left_lane_share']), 'Left lane share', 'number', { placeholder: '0–1' }),
      field(hcm.concat(['bypass']), 'Right-turn bypass', 'select', {
        choices: [['', 'Default (none)'], ['none', 'None'], ['yielding', 'Yielding'], ['nonyielding', 'Non-yielding']],
      }),
      field(hcm.concat(['heavy_vehicle_share']), 'Heavy vehicles (share)', 'number', {
        placeholder: 'from the mix',
      }),
    ];
    var section = element('fieldset', { class: 'approach', id: 'approach-' + name, 'data-path': pathText(base) }, [
      element('legend', { text: capitalized(name) }),
      group('Entry lanes by lane type', pathText(base.concat(['lanes'])), lanes),
      group('Vehicle mix', pathText(base.concat(['vehicle_mix'])), mix),
      element('div', { class: 'fields' }, [
        field(base.concat(['pedestrians']), 'Conflicting pedestrians (per hour)', 'number', { placeholder: '0' }),
      ]),
      group('Bicycles', pathText(base.concat(['bicycles'])), bicycles),
      group('HCM method', pathText(hcm), hcmFields, 'group hcm'),
      element('p', { class: 'field-error group-error', 'aria-live': 'polite' }),
    ]);
    return section;
  }

  function buildHcmFields() {
    var holder = document.getElementById('hcm-fields');
    var calibration = ['hcm', 'calibration'];
    holder.appendChild(element('div', { class: 'fields' }, [
      field(['hcm', 'peak_hour_factor'], 'Peak hour factor', 'number', { placeholder: '1', hint: 'above 0, at most 1' }),
      field(calibration.concat(['intercept']), 'Calibration: intercept A', 'number'),
      field(calibration.concat(['slope']), 'Calibration: slope B', 'number'),
      field(calibration.concat(['critical_headway_s']), 'or critical headway (s)', 'number'),
      field(calibration.concat(['follow_up_headway_s']), 'and follow-up headway (s)', 'number'),
    ]));
    holder.appendChild(element('p', { class: 'field-error group-error', 'aria-live': 'polite' }));
  }

  function buildRunOptions() {
    var holder = document.getElementById('run-options');
    holder.appendChild(element('div', { class: 'fields' }, [
      field(['(options)', 'warning_level'], 'Warning level', 'number', {
        placeholder: '1', hint: 'warnings of levels up to this are logged and shown; 0 shows none',
      }),
    ]));
  }

  function buildScenario(index) {
    var base = ['scenarios', index];
    var headRow = element('tr', {}, [element('th', { scope: 'col', text: 'Approach' })].concat(
      MOVEMENTS.concat(HCM_MOVEMENTS).map(function (movement) {
        return element('th', { scope: 'col', text: movement === 'u_turn' ? 'U-turn' : capitalized(movement),
          title: movement === 'u_turn' ? 'U-turns, read by the HCM method only' : undefined });
      })));
    var rows = APPROACHES.map(function (approach) {
      return element('tr', {}, [element('th', { scope: 'row', text: capitalized(approach) })].concat(
        MOVEMENTS.concat(HCM_MOVEMENTS).map(function (movement) {
          var parts = base.concat(['volumes', approach, movement]);
          var cell = field(parts, capitalized(approach) + ' ' + (movement === 'u_turn' ? 'U-turn' : movement) +
            ' (veh/h)', 'number', { placeholder: '0' });
          cell.querySelector('label').className = 'visually-hidden';
          if (movement === 'u_turn') cell.classList.add('hcm');
          return element('td', {}, [cell]);
        })));
    });
    var remove = element('button', { type: 'button', class: 'remove-scenario', text: 'Remove this scenario' });
    remove.addEventListener('click', function () {
      removeScenario(index);
    });
    return element('fieldset', { class: 'scenario', 'data-path': pathText(base), id: 'scenario-' + index }, [
      element('legend', { text: 'Scenario ' + (index + 1) }),
      element('div', { class: 'fields' }, [field(base.concat(['name']), 'Name', 'text', {
        placeholder: 'Scenario ' + (index + 1),
      })]),
      element('div', { class: 'table-scroll' }, [
        element('table', { class: 'volumes', 'data-path': pathText(base.concat(['volumes'])) }, [
          element('caption', { text: 'Vehicles per hour by approach and movement' }),
          element('thead', {}, [headRow]),
          element('tbody', {}, rows),
        ]),
      ]),
      element('p', { class: 'field-error group-error', 'aria-live': 'polite' }),
      remove,
    ]);
  }

  function scenarioCount() {
    var scenarios = state.document && state.document.scenarios;
    return Array.isArray(scenarios) ? scenarios.length : 0;
  }

  function buildScenarios() {
    var list = document.getElementById('scenario-list');
    var count = scenarioCount();
    if (list.children.length === count) return;
    while (list.children.length > count) list.removeChild(list.lastChild);
    for (var s = list.children.length; s < count; ++s) list.appendChild(buildScenario(s));
  }

  function allFields() {
    return Array.prototype.slice.call(document.querySelectorAll('[data-path]')).filter(function (node) {
      return node.gyrocapField;
    });
  }

  function fieldText(value) {
    if (value === undefined || value === null) return '';
    if (value instanceof RawNumber) return value.text;
    if (typeof value === 'string') return value;
    return serialize(value).replace(/\s+/g, ' ');
  }

  // The fields show the document (the run options keep their own values).
  function fillForm() {
    buildScenarios();
    allFields().forEach(function (input) {
      var info = input.gyrocapField;
      if (info.parts[0] === '(options)') return;
      var value = getAt(state.document, info.parts);
      if (info.kind === 'checkbox') {
        input.checked = value === undefined ? info.defaultOn : value === true;
      } else if (info.kind === 'select') {
        var text = fieldText(value);
        if (!Array.prototype.some.call(input.options, function (option) { return option.value === text; })) {
          input.appendChild(element('option', { value: text, text: text }));
        }
        input.value = text;
      } else if (document.activeElement !== input || fieldText(value) !== input.value.trim()) {
        input.value = fieldText(value);
      }
    });
  }

  // The value a field puts into the file; undefined leaves the key out.
  function fieldValue(input) {
    var info = input.gyrocapField;
    if (info.kind === 'checkbox') {
      if (input.checked) return getAt(state.document, info.parts) === true ? true : undefined;
      return false;
    }
    var text = input.value.trim();
    if (text === '') return undefined;
    if (info.kind === 'number' || (info.kind === 'select' && /^[0-9]+$/.test(text))) {
      // Anything else goes to the tool as text, which says what it expected.
      return NUMBER_TEXT.test(text) ? new RawNumber(text) : text;
    }
    return text;
  }

  function documentFromForm() {
    var built = { scenarios: [] };
    var previous = state.document;
    state.document = built;
    allFields().forEach(function (input) {
      if (input.gyrocapField.parts[0] === '(options)') return;
      setAt(built, input.gyrocapField.parts, fieldValue(input));
    });
    state.document = previous;
    return built;
  }

  function onFieldInput(event) {
    var input = event.target;
    if (!input.gyrocapField) return;
    if (input.gyrocapField.parts[0] !== '(options)') {
      if (state.document === null || typeof state.document !== 'object' || Array.isArray(state.document)) {
        state.document = documentFromForm();
      }
      setAt(state.document, input.gyrocapField.parts, fieldValue(input));
      state.text = serialize(state.document) + '\n';
      document.getElementById('file-text').value = state.text;
    }
    scheduleEvaluation();
  }

  function addScenario() {
    if (state.document === null || typeof state.document !== 'object') state.document = documentFromForm();
    if (!Array.isArray(state.document.scenarios)) state.document.scenarios = [];
    var count = state.document.scenarios.length;
    state.document.scenarios.push({ name: 'Scenario ' + (count + 1), volumes: {} });
    documentChanged();
    var name = document.getElementById(fieldId(['scenarios', count, 'name']));
    if (name) name.focus();
  }

  function removeScenario(index) {
    if (!state.document || !Array.isArray(state.document.scenarios)) return;
    state.document.scenarios.splice(index, 1);
    document.getElementById('scenario-list').textContent = '';
    documentChanged();
    var focus = document.getElementById('add-scenario');
    focus.focus();
  }

  function documentChanged() {
    state.text = serialize(state.document) + '\n';
    document.getElementById('file-text').value = state.text;
    fillForm();
    scheduleEvaluation();
  }

  // A file from anywhere: the fields show it if it is JSON, and it is
  // evaluated exactly as given, so that its errors are the tool's.
  function loadText(text) {
    clearTimeout(state.textTimer);
    state.text = text;
    document.getElementById('file-text').value = text;
    try {
      state.document = parseDocument(text);
    } catch (error) {
      state.document = null;
    }
    if (state.document !== null && typeof state.document === 'object' && !Array.isArray(state.document)) {
      document.getElementById('scenario-list').textContent = '';
      fillForm();
    }
    scheduleEvaluation(0);
  }

  // ---- Open, save, link --------------------------------------------------------
  function download(link, text, type) {
    var url = URL.createObjectURL(new Blob([text], { type: type }));
    if (link.gyrocapUrl) URL.revokeObjectURL(link.gyrocapUrl);
    link.gyrocapUrl = url;
    link.href = url;
  }

  function saveFile() {
    var link = element('a', { download: fileNameFor('json') });
    download(link, state.text, 'application/json');
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
  }

  function fileNameFor(extension) {
    var name = state.document && typeof state.document.name === 'string' ? state.document.name : 'intersection';
    return (name.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-|-$/g, '').toLowerCase() || 'intersection') + '.' + extension;
  }

  function linkToFile() {
    var address = location.href.split('#')[0] + '#' + (state.method !== DEFAULT_METHOD ?
      FRAGMENT_METHOD + '=' + encodeURIComponent(state.method) + '&' : '') + FRAGMENT_JSON + '=' +
      toBase64Url(state.text);
    history.replaceState(null, '', address);
    var status = document.getElementById('link-status');
    var copied = function () { status.textContent = 'The address now reproduces this intersection; it was copied.'; };
    var shown = function () { status.textContent = 'The address in the address bar now reproduces this intersection.'; };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(address).then(copied, shown);
    } else {
      shown();
    }
  }

  // The fragment's parameters, name=value joined by '&' (base64url has
  // neither '&' nor '='); a fragment of json= alone is an older link.
  function fragmentParameters() {
    var parameters = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (part) {
      var equals = part.indexOf('=');
      if (equals > 0) parameters[part.slice(0, equals)] = part.slice(equals + 1);
    });
    return parameters;
  }

  function methodFromFragment() {
    var method = fragmentParameters()[FRAGMENT_METHOD];
    if (method === undefined) return null;
    try {
      return decodeURIComponent(method);
    } catch (error) {
      return method;
    }
  }

  function textFromFragment() {
    var encoded = fragmentParameters()[FRAGMENT_JSON];
    if (encoded === undefined) return null;
    try {
      return fromBase64Url(encoded);
    } catch (error) {
      showFileError('The address does not carry a file: its #json= part is not base64url of UTF-8 text.');
      return null;
    }
  }

  function showFileError(message) {
    document.getElementById('error-file').textContent = message;
  }

  function openFile(event) {
    var file = event.target.files && event.target.files[0];
    if (!file) return;
    file.text().then(function (text) {
      showFileError('');
      loadText(text);
    }, function () {
      showFileError(file.name + ': cannot be read; expected a readable JSON file');
    });
    event.target.value = '';
  }

  var EMPTY_FILE = {
    name: '',
    intersection_number: new RawNumber('1'),
    period_hours: new RawNumber('0.25'),
    traffic_side: 'right',
    approaches: {},
    scenarios: [{ name: 'Scenario 1', volumes: {} }],
  };

  // ---- Evaluation ----------------------------------------------------------------
  // The body's data-pending is "true" from an edit until its results are shown.
  function scheduleEvaluation(delay) {
    document.body.setAttribute('data-pending', 'true');
    clearTimeout(state.timer);
    if (delay === undefined) {
      delay = Math.min(Math.max(EVALUATE_DELAY_MS, state.lastEvaluationMs), LONGEST_EVALUATE_DELAY_MS);
    }
    state.timer = setTimeout(evaluate, delay);
  }

  function runOptions() {
    var options = {};
    var level = document.getElementById(fieldId(['(options)', 'warning_level'])).value.trim();
    if (level !== '') options.warning_level = Number(level);
    options.method = state.method;
    return options;
  }

  function evaluate() {
    if (!state.module) return;
    var runState = document.getElementById('run-state');
    var result;
    // The library's status window and message boxes during this run.
    var status = new state.module.StatusWindow();
    var boxes = [];
    state.module.onWindowMessage = function (window, message, wParam, lParam) {
      return status.handleMessage(message, wParam, lParam);
    };
    state.module.onMessageBox = function (owner, text, caption) {
      boxes.push({ caption: caption, text: text });
      return 1; // OK
    };
    var started = performance.now();
    try {
      result = JSON.parse(state.module.evaluateForPage(state.text, JSON.stringify(runOptions())));
    } catch (error) {
      runState.textContent = 'The evaluation failed: ' + error;
      document.body.setAttribute('data-pending', 'false');
      return;
    }
    result.status_lines = status.lines;
    result.boxes = boxes;
    state.result = result;
    showErrors(result.errors || []);
    if (result.errors && result.errors.length > 0) {
      runState.textContent = 'Not evaluated: the file has ' +
        (result.errors.length === 1 ? 'an error' : result.errors.length + ' errors') + '.';
      document.body.setAttribute('data-state', 'error');
    } else {
      runState.textContent = 'Evaluated.';
      document.body.setAttribute('data-state', 'evaluated');
    }
    showResults(result);
    state.lastEvaluationMs = performance.now() - started;
    document.body.setAttribute('data-pending', 'false');
  }

  // ---- Errors next to their fields -----------------------------------------------
  function clearErrors() {
    Array.prototype.forEach.call(document.querySelectorAll('.field-error'), function (node) {
      if (node.id !== 'error-file') node.textContent = '';
    });
    Array.prototype.forEach.call(document.querySelectorAll('[aria-invalid]'), function (node) {
      node.removeAttribute('aria-invalid');
    });
  }

  // The field of `path`, or else the nearest group around it; the path's
  // leading parts are tried in turn ("approaches.eastbound.lanes.thur" has
  // no field and lands at the eastbound lanes).
  function placeOf(path) {
    var parts = path.match(/[^.[\]]+|\[[0-9]+\]/g) || [];
    for (var n = parts.length; n > 0; --n) {
      var text = parts.slice(0, n).join('.').replace(/\.\[/g, '[');
      var input = document.querySelector('input[data-path="' + CSS.escape(text) + '"],select[data-path="' +
        CSS.escape(text) + '"]');
      if (input) return { input: input, message: document.getElementById(input.id + '-error') };
      var holder = document.querySelector('[data-path="' + CSS.escape(text) + '"]');
      if (holder) {
        var own = holder.querySelector(':scope > .group-error') || holder.querySelector('.group-error');
        if (own) return { input: null, message: own };
      }
    }
    return { input: null, message: document.querySelector('#intersection-fields > .group-error') };
  }

  function showErrors(errors) {
    clearErrors();
    var list = document.getElementById('errors');
    list.textContent = '';
    if (errors.length === 0) return;
    var items = element('ul', { class: 'error-list' });
    errors.forEach(function (error) {
      var place = placeOf(error.path || '');
      if (place.message) place.message.textContent = error.message;
      if (place.input) place.input.setAttribute('aria-invalid', 'true');
      var item = element('li', { 'data-error-path': error.path || '' });
      if (place.input) {
        var jump = element('a', { href: '#' + place.input.id, text: (error.path || '(file)') + ': ' });
        jump.addEventListener('click', function (event) {
          event.preventDefault();
          place.input.focus();
        });
        item.appendChild(jump);
      } else {
        item.appendChild(element('span', { text: (error.path || '(file)') + ': ' }));
      }
      item.appendChild(document.createTextNode(error.message));
      items.appendChild(item);
    });
    list.appendChild(items);
    document.getElementById('file-text').setAttribute('aria-describedby', 'errors');
  }

  // ---- Results ---------------------------------------------------------------------
  // Titles and decimals of the results the tool writes (result_titles.js, generated from
  // the tool's catalogue of result fields); a key not listed there (one a later tool adds)
  // is shown under its own name.
  var RESULT_TITLES = window.GyrocapResultTitles || {};
  var DECIMALS = window.GyrocapResultDecimals || {};
  var LANE_TITLES = { entry: 'Entry lane', left: 'Left lane', right: 'Right lane', bypass: 'Bypass lane' };

  function titleOf(key) {
    return RESULT_TITLES[key] || [key.replace(/_/g, ' '), ''];
  }

  function resultText(key, value) {
    if (value === null || value === undefined || value === '') return '—';
    if (typeof value === 'number') return key in DECIMALS ? value.toFixed(DECIMALS[key]) : String(value);
    if (typeof value === 'boolean') return value ? 'yes' : 'no';
    if (key === 'method') return METHOD_TITLES[value] || String(value);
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
        (scenario.name || 'scenario ' + (index + 1)) + ' by the ' + METHOD_TITLES[method] + ' method' }, [table]),
      scenarioSummary(scenario, index, method),
    ]);
  }

  // Both methods side by side (`gyrocap compare --json`): per approach a row
  // of FHWA figures, one of HCM figures and one of their differences, each
  // result in a column of its own; the intersection's the same way below.
  var COMPARE_PARTS = [['fhwa', 'FHWA'], ['hcm7', 'HCM 7'], ['difference', 'HCM−FHWA']];
  var INTERSECTION_ROW = 'intersection';

  // The results the approaches (and the intersection) have, in order; a
  // relative difference (capacity_percent) stands beside its result.
  function compareColumns(groups) {
    var keys = [];
    groups.forEach(function (group) {
      COMPARE_PARTS.forEach(function (part) {
        Object.keys(group[part[0]] || {}).forEach(function (key) {
          var column = key.replace(/_percent$/, '');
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
      element('caption', { text: (scenario.name || 'Scenario ' + (index + 1)) + ': FHWA and HCM 7 side by side' }),
      element('thead', {}, [head]),
    ].concat(bodies));
    return element('section', { class: 'scenario-results' }, [
      element('div', { class: 'table-scroll', tabindex: '0', role: 'region', 'aria-label': 'Both methods\' results of ' +
        (scenario.name || 'scenario ' + (index + 1)) }, [table]),
      // The run's warnings.
      scenarioSummary(scenario, index, 'compare', [INTERSECTION_ROW]),
    ]);
  }

  function leftOutLine(list, method) {
    if (!Array.isArray(list) || list.length === 0) return null;
    return element('p', { class: 'left-out', 'data-method': method, text: 'The ' + METHOD_TITLES[method] +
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

  function svgSource(svg) {
    return svg ? URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' })) : '';
  }

  function picture(svg, alt, caption) {
    var image = element('img', { alt: alt, src: svgSource(svg) });
    image.gyrocapUrl = image.getAttribute('src');
    return element('figure', {}, [image, element('figcaption', { text: caption })]);
  }

  // The methods the result holds: [method, its part of the result].
  function resultMethods(result) {
    if (result.method === 'compare') {
      return ['fhwa', 'hcm7'].filter(function (m) { return result[m]; }).map(function (m) { return [m, result[m]]; });
    }
    return result.json ? [[result.method || DEFAULT_METHOD, result]] : [];
  }

  function showPictures() {
    var result = state.result || {};
    var methods = resultMethods(result);
    var scenarios = methods.length > 0 ? methods[0][1].scenarios || [] : [];
    var select = document.getElementById('picture-scenario');
    var chosen = Math.min(Number(select.value) || 0, Math.max(scenarios.length - 1, 0));
    select.textContent = '';
    scenarios.forEach(function (scenario, index) {
      select.appendChild(element('option', { value: String(index), text: scenario.name }));
    });
    select.value = String(chosen);
    document.querySelector('.picture-choice').hidden = scenarios.length < 2;
    var figures = document.getElementById('figures');
    Array.prototype.forEach.call(figures.querySelectorAll('img'), function (image) {
      if (image.gyrocapUrl) URL.revokeObjectURL(image.gyrocapUrl);
    });
    figures.textContent = '';
    figures.className = methods.length > 1 ? 'figures side-by-side' : 'figures';
    methods.forEach(function (entry) {
      var shown = (entry[1].scenarios || [])[chosen];
      if (!shown) return;
      var title = METHOD_TITLES[entry[0]];
      var byMethod = methods.length > 1 ? ' (' + title + ')' : '';
      var column = element('div', { class: 'method-figures', 'data-method': entry[0] }, [
        methods.length > 1 ? element('h3', { text: title + ' method' }) : null,
        shown.roundabout_svg ? picture(shown.roundabout_svg, 'The roundabout with each entry\'s results' + byMethod,
          entry[0] === 'hcm7' ? 'The roundabout, each entry with its lanes, flows, v/c and level of service' :
            'The roundabout, each entry with its flows, v/c and level of service') : null,
        shown.reserve_svg ? picture(shown.reserve_svg, 'Delay and v/c against the growth factor' + byMethod,
          'Capacity reserve: delay and v/c as all volumes grow') : null,
      ]);
      figures.appendChild(column);
    });
  }

  function showResults(result) {
    var tables = document.getElementById('results-tables');
    tables.textContent = '';
    var output = parsedJson(result.json);
    if (output && result.method === 'compare') {
      (output.scenarios || []).forEach(function (scenario, index) {
        tables.appendChild(compareTable(scenario, index));
      });
      ['fhwa', 'hcm7'].forEach(function (method) {
        var line = leftOutLine((output.left_out || {})[method], method);
        if (line) tables.appendChild(line);
      });
      // Each method's own results in full, folded.
      resultMethods(result).forEach(function (entry) {
        var own = parsedJson(entry[1].json);
        if (!own) return;
        var details = element('details', { class: 'method-results', 'data-method': entry[0] }, [
          element('summary', { text: METHOD_TITLES[entry[0]] + ' results in full' +
            (entry[0] === 'hcm7' ? ', lane by lane' : '') }),
        ]);
        own.scenarios.forEach(function (scenario, index) {
          details.appendChild(scenarioTable(scenario, index, entry[0]));
        });
        tables.appendChild(details);
      });
    } else if (output) {
      var method = result.method || DEFAULT_METHOD;
      (output.scenarios || []).forEach(function (scenario, index) {
        tables.appendChild(scenarioTable(scenario, index, method));
      });
      var line = leftOutLine(output.left_out, method);
      if (line) tables.appendChild(line);
    }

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
    showPictures();
  }

  // The method the page evaluates by. One the module does not know (from an
  // address) is offered as it stands, so that the module's message about it
  // shows at the choice.
  function setMethod(method) {
    state.method = method;
    var choice = document.getElementById('method-choice');
    if (!Array.prototype.some.call(choice.options, function (option) { return option.value === method; })) {
      choice.appendChild(element('option', { value: method, text: method }));
    }
    choice.value = method;
    document.body.setAttribute('data-method', method);
  }

  // ---- Start ---------------------------------------------------------------------
  function start() {
    buildIntersectionFields();
    var approaches = document.getElementById('approaches');
    APPROACHES.forEach(function (name) {
      approaches.appendChild(buildApproach(name));
    });
    buildHcmFields();
    buildRunOptions();
    document.getElementById('intersection-form').addEventListener('input', onFieldInput);
    document.getElementById('intersection-form').addEventListener('change', function (event) {
      if (event.target.gyrocapField && event.target.tagName === 'SELECT') onFieldInput(event);
      if (event.target.type === 'checkbox') onFieldInput(event);
    });
    document.getElementById('intersection-form').addEventListener('submit', function (event) {
      event.preventDefault();
      scheduleEvaluation(0);
    });
    // Typing in the file text is read (its fields filled, then evaluated)
    // once the typing pauses, not at every keystroke.
    document.getElementById('file-text').addEventListener('input', function (event) {
      event.stopPropagation();
      document.body.setAttribute('data-pending', 'true');
      clearTimeout(state.textTimer);
      state.textTimer = setTimeout(function () {
        loadText(document.getElementById('file-text').value);
      }, Math.min(Math.max(EVALUATE_DELAY_MS, state.lastEvaluationMs), LONGEST_EVALUATE_DELAY_MS));
    });
    document.getElementById('open-file').addEventListener('change', openFile);
    document.getElementById('save-file').addEventListener('click', saveFile);
    document.getElementById('copy-link').addEventListener('click', linkToFile);
    document.getElementById('new-file').addEventListener('click', function () {
      showFileError('');
      loadText(serialize(EMPTY_FILE) + '\n');
    });
    document.getElementById('add-scenario').addEventListener('click', addScenario);
    document.getElementById('picture-scenario').addEventListener('change', showPictures);
    // The label of the hidden file input opens it from the keyboard too.
    document.querySelector('label[for="open-file"]').addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        document.getElementById('open-file').click();
      }
    });
    document.querySelector('label[for="open-file"]').tabIndex = 0;

    var methodChoice = document.getElementById('method-choice');
    methodChoice.addEventListener('change', function () {
      setMethod(methodChoice.value);
      scheduleEvaluation(0);
    });
    setMethod(methodFromFragment() || DEFAULT_METHOD);
    var fromFragment = textFromFragment();
    loadText(fromFragment !== null ? fromFragment : serialize(EMPTY_FILE) + '\n');
    window.addEventListener('hashchange', function () {
      var method = methodFromFragment() || DEFAULT_METHOD;
      var text = textFromFragment();
      if (method !== state.method) {
        setMethod(method);
        scheduleEvaluation(0);
      }
      if (text !== null && text !== state.text) loadText(text);
    });

    if (typeof createGyrocap !== 'function') {
      document.getElementById('run-state').textContent = 'The evaluation module gyrocap.js is missing beside the page.';
      return;
    }
    createGyrocap().then(function (module) {
      state.module = module;
      // The library's status window: its lines come back in the result.
      document.getElementById('run-state').textContent = 'Ready.';
      scheduleEvaluation(0);
    }, function (error) {
      document.getElementById('run-state').textContent = 'The evaluation module did not start: ' + error;
    });
  }

  start();
})();
