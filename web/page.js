// The page: a form over the intersection file the command-line tool reads,
// evaluated as the engineer types by the tool's own layers and the library,
// compiled into gyrocap.js. Nothing leaves the page: files are opened and
// saved in the browser, and a link carries the file in its fragment,
// #json=<the file in base64url>, after the method when it is not the
// default (#method=hcm7&json=...).
//
// This script starts the page and wires its parts together (each in a
// script of its own, loaded before this one): the form (form.js), the
// evaluation (evaluation.js), the results of one method (results.js), of
// both side by side (comparison.js), and the pictures (pictures.js).
'use strict';

(function (page) {
  var element = page.elements.element;
  var form = page.form;
  var evaluation = page.evaluation;

  var state = {
    result: null, // the module's last answer
    method: GyrocapMethods.defaultMethod, // the run option "method"; not part of the file
  };

  function runOptions() {
    var options = {};
    var level = form.warningLevel();
    if (level !== '') options.warning_level = Number(level);
    options.method = state.method;
    return options;
  }

  function show(result) {
    state.result = result;
    form.showErrors(result.errors || []);
    var tables = document.getElementById('results-tables');
    tables.textContent = '';
    var output = page.results.parsedJson(result.json);
    if (output && result.method === GyrocapMethods.compare) page.comparison.showTables(tables, result, output);
    else if (output) page.results.showTables(tables, result, output);
    page.results.showRest(result, form.fileNameFor);
    page.pictures.show(state.result);
  }

  // The method choice, from the page's methods.
  function offerMethods() {
    var choice = document.getElementById('method-choice');
    Object.keys(GyrocapMethods.byKey).forEach(function (method) {
      choice.appendChild(element('option', { value: method, text: GyrocapMethods.byKey[method].choice }));
    });
    choice.appendChild(element('option', { value: GyrocapMethods.compare, text: GyrocapMethods.compareChoice }));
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

  function start() {
    form.start({
      schedule: evaluation.schedule,
      pending: evaluation.pending,
      pause: evaluation.pause,
      method: function () { return state.method; },
    });
    document.getElementById('picture-scenario').addEventListener('change', function () {
      page.pictures.show(state.result);
    });

    offerMethods();
    var methodChoice = document.getElementById('method-choice');
    methodChoice.addEventListener('change', function () {
      setMethod(methodChoice.value);
      evaluation.schedule(0);
    });
    setMethod(form.methodFromFragment() || GyrocapMethods.defaultMethod);
    var fromFragment = form.textFromFragment();
    form.loadText(fromFragment !== null ? fromFragment : form.emptyText());
    window.addEventListener('hashchange', function () {
      var method = form.methodFromFragment() || GyrocapMethods.defaultMethod;
      var text = form.textFromFragment();
      if (method !== state.method) {
        setMethod(method);
        evaluation.schedule(0);
      }
      if (text !== null && text !== form.text()) form.loadText(text);
    });

    evaluation.start({
      request: function () { return { text: form.text(), options: runOptions() }; },
      show: show,
    });
  }

  start();
})(window.GyrocapPage = window.GyrocapPage || {});
