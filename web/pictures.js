// The pictures: the roundabout and the capacity-reserve plot of the chosen
// scenario, the SVG documents the module wrote, by each method the answer
// holds (side by side for both), shown as images so that nothing in them runs.
'use strict';

(function (page) {
  var element = page.elements.element;

  function svgSource(svg) {
    return svg ? URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' })) : '';
  }

  function picture(svg, alt, caption) {
    var image = element('img', { alt: alt, src: svgSource(svg) });
    image.gyrocapUrl = image.getAttribute('src');
    return element('figure', {}, [image, element('figcaption', { text: caption })]);
  }

  // The pictures of the chosen scenario by each method the answer holds.
  function show(result) {
    var methods = page.evaluation.methodsOf(result || {});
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
      var method = GyrocapMethods.byKey[entry[0]] || {};
      var title = method.title;
      var byMethod = methods.length > 1 ? ' (' + title + ')' : '';
      var column = element('div', { class: 'method-figures', 'data-method': entry[0] }, [
        methods.length > 1 ? element('h3', { text: title + ' method' }) : null,
        shown.roundabout_svg ? picture(shown.roundabout_svg, 'The roundabout with each entry\'s results' + byMethod,
          method.roundaboutCaption) : null,
        shown.reserve_svg ? picture(shown.reserve_svg, 'Delay and v/c against the growth factor' + byMethod,
          'Capacity reserve: delay and v/c as all volumes grow') : null,
      ]);
      figures.appendChild(column);
    });
  }

  page.pictures = { show: show };
})(window.GyrocapPage = window.GyrocapPage || {});
