// The evaluation: the call into the WebAssembly module (gyrocap.js), once
// the typing pauses, with the library's status window and message boxes
// answered for the run; and what the module's answer holds.
'use strict';

(function (page) {
  // An edit is evaluated once the engineer pauses for this long, or for as
  // long as the last evaluation took (up to the longest wait), so that a
  // file whose evaluation takes seconds (256 scenarios side by side) is not
  // evaluated between one keystroke and the next.
  var EVALUATE_DELAY_MS = 250;
  var LONGEST_EVALUATE_DELAY_MS = 1500;

  var state = {
    module: null,
    timer: 0,
    lastEvaluationMs: 0,
  };
  // What the page gives the evaluation: request() the file text and the run
  // options, show(result) shows the module's answer.
  var hooks = null;

  function pause() {
    return Math.min(Math.max(EVALUATE_DELAY_MS, state.lastEvaluationMs), LONGEST_EVALUATE_DELAY_MS);
  }

  // The body's data-pending is "true" from an edit until its results are shown.
  function pending() {
    document.body.setAttribute('data-pending', 'true');
  }

  function schedule(delay) {
    pending();
    clearTimeout(state.timer);
    if (delay === undefined) delay = pause();
    state.timer = setTimeout(evaluate, delay);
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
      var request = hooks.request();
      result = JSON.parse(state.module.evaluateForPage(request.text, JSON.stringify(request.options)));
    } catch (error) {
      runState.textContent = 'The evaluation failed: ' + error;
      document.body.setAttribute('data-pending', 'false');
      return;
    }
    result.status_lines = status.lines;
    result.boxes = boxes;
    if (result.errors && result.errors.length > 0) {
      runState.textContent = 'Not evaluated: the file has ' +
        (result.errors.length === 1 ? 'an error' : result.errors.length + ' errors') + '.';
      document.body.setAttribute('data-state', 'error');
    } else {
      runState.textContent = 'Evaluated.';
      document.body.setAttribute('data-state', 'evaluated');
    }
    hooks.show(result);
    state.lastEvaluationMs = performance.now() - started;
    document.body.setAttribute('data-pending', 'false');
  }

  // Starts the module; the first evaluation follows once it is ready.
  function start(given) {
    hooks = given;
    if (typeof createGyrocap !== 'function') {
      document.getElementById('run-state').textContent = 'The evaluation module gyrocap.js is missing beside the page.';
      return;
    }
    createGyrocap().then(function (module) {
      state.module = module;
      // The library's status window: its lines come back in the result.
      document.getElementById('run-state').textContent = 'Ready.';
      schedule(0);
    }, function (error) {
      document.getElementById('run-state').textContent = 'The evaluation module did not start: ' + error;
    });
  }

  // The methods an answer holds: [method, its part of the answer], both for
  // the two side by side.
  function methodsOf(result) {
    if (result.method === GyrocapMethods.compare) {
      return GyrocapMethods.compared.filter(function (m) { return result[m]; }).map(function (m) {
        return [m, result[m]];
      });
    }
    return result.json ? [[result.method || GyrocapMethods.defaultMethod, result]] : [];
  }

  page.evaluation = { start: start, schedule: schedule, pending: pending, pause: pause, methodsOf: methodsOf };
})(window.GyrocapPage = window.GyrocapPage || {});
