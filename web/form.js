// The form: the fields of the intersection file, each bound to the JSON
// path of its value; the file text beside them; open, save, new and the
// link; and the tool's errors beside the fields they name. An edit is
// handed on (hooks.schedule) to be evaluated.
'use strict';

(function (page) {
  var element = page.elements.element;
  var capitalized = page.elements.capitalized;
  var file = page.file;
  var RawNumber = file.RawNumber;
  var pathText = file.pathText;
  var getAt = file.getAt;
  var setAt = file.setAt;
  var serialize = file.serialize;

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
  var FRAGMENT_JSON = 'json';
  var FRAGMENT_METHOD = 'method';

  var state = {
    document: null, // the parsed file, null while the file text is not JSON
    text: '', // the file text that is evaluated
    textTimer: 0, // the file text's edit waiting to be read
  };
  // What the page gives the form: schedule(delay) evaluates the file after
  // the delay (or the pause after typing), pending() marks the page as
  // waiting for results, pause() is that pause, method() the chosen method.
  var hooks = null;

  function fieldId(parts) {
    return 'f-' + pathText(parts).replace(/[^A-Za-z0-9]+/g, '-');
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

  // Whose study it is: texts the tool shows on its page and in its JSON and
  // CSV, none of them read by a method.
  function buildProjectFields() {
    var holder = document.getElementById('project-fields');
    var project = ['project'];
    holder.appendChild(element('div', { class: 'fields' }, [
      field(project.concat(['title']), 'Title', 'text'),
      field(project.concat(['number']), 'Project number', 'text'),
      field(project.concat(['agency']), 'Agency', 'text'),
      field(project.concat(['analyst']), 'Analyst', 'text'),
      field(project.concat(['alternative']), 'Alternative', 'text'),
      field(project.concat(['date']), 'Study date', 'text'),
      field(project.concat(['notes']), 'Notes', 'text', { hint: 'one paragraph, at most 4000 characters' }),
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
      return file.NUMBER_TEXT.test(text) ? new RawNumber(text) : text;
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
    hooks.schedule();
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
    hooks.schedule();
  }

  // A file from anywhere: the fields show it if it is JSON, and it is
  // evaluated exactly as given, so that its errors are the tool's.
  function loadText(text) {
    clearTimeout(state.textTimer);
    state.text = text;
    document.getElementById('file-text').value = text;
    try {
      state.document = file.parseDocument(text);
    } catch (error) {
      state.document = null;
    }
    if (state.document !== null && typeof state.document === 'object' && !Array.isArray(state.document)) {
      document.getElementById('scenario-list').textContent = '';
      fillForm();
    }
    hooks.schedule(0);
  }

  // ---- Open, save, link --------------------------------------------------------
  function saveFile() {
    var link = element('a', { download: fileNameFor('json') });
    page.elements.download(link, state.text, 'application/json');
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
  }

  function fileNameFor(extension) {
    var name = state.document && typeof state.document.name === 'string' ? state.document.name : 'intersection';
    return (name.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-|-$/g, '').toLowerCase() || 'intersection') + '.' + extension;
  }

  function linkToFile() {
    var method = hooks.method();
    var address = location.href.split('#')[0] + '#' + (method !== GyrocapMethods.defaultMethod ?
      FRAGMENT_METHOD + '=' + encodeURIComponent(method) + '&' : '') + FRAGMENT_JSON + '=' +
      file.toBase64Url(state.text);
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

  // The method and the file the address names (#method=M&json=...), null
  // where it names none.
  function methodFromFragment() {
    var method = file.fragmentParameters()[FRAGMENT_METHOD];
    if (method === undefined) return null;
    try {
      return decodeURIComponent(method);
    } catch (error) {
      return method;
    }
  }

  function textFromFragment() {
    var encoded = file.fragmentParameters()[FRAGMENT_JSON];
    if (encoded === undefined) return null;
    try {
      return file.fromBase64Url(encoded);
    } catch (error) {
      showFileError('The address does not carry a file: its #json= part is not base64url of UTF-8 text.');
      return null;
    }
  }

  function showFileError(message) {
    document.getElementById('error-file').textContent = message;
  }

  function openFile(event) {
    var chosen = event.target.files && event.target.files[0];
    if (!chosen) return;
    chosen.text().then(function (text) {
      showFileError('');
      loadText(text);
    }, function () {
      showFileError(chosen.name + ': cannot be read; expected a readable JSON file');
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


  // The run option the form holds, as typed ('' for the tool's default).
  function warningLevel() {
    return document.getElementById(fieldId(['(options)', 'warning_level'])).value.trim();
  }

  // Builds the fields and listens to them; `given`: the hooks above.
  function start(given) {
    hooks = given;
    buildIntersectionFields();
    buildProjectFields();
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
      hooks.schedule(0);
    });
    // Typing in the file text is read (its fields filled, then evaluated)
    // once the typing pauses, not at every keystroke.
    document.getElementById('file-text').addEventListener('input', function (event) {
      event.stopPropagation();
      hooks.pending();
      clearTimeout(state.textTimer);
      state.textTimer = setTimeout(function () {
        loadText(document.getElementById('file-text').value);
      }, hooks.pause());
    });
    document.getElementById('open-file').addEventListener('change', openFile);
    document.getElementById('save-file').addEventListener('click', saveFile);
    document.getElementById('copy-link').addEventListener('click', linkToFile);
    document.getElementById('new-file').addEventListener('click', function () {
      showFileError('');
      loadText(emptyText());
    });
    document.getElementById('add-scenario').addEventListener('click', addScenario);
    // The label of the hidden file input opens it from the keyboard too.
    document.querySelector('label[for="open-file"]').addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        document.getElementById('open-file').click();
      }
    });
    document.querySelector('label[for="open-file"]').tabIndex = 0;
  }

  function emptyText() {
    return serialize(EMPTY_FILE) + '\n';
  }

  page.form = {
    start: start,
    // The file text as it is evaluated.
    text: function () { return state.text; },
    loadText: loadText,
    emptyText: emptyText,
    methodFromFragment: methodFromFragment,
    textFromFragment: textFromFragment,
    warningLevel: warningLevel,
    fileNameFor: fileNameFor,
    showErrors: showErrors,
  };
})(window.GyrocapPage = window.GyrocapPage || {});
