// The page's scripts share one name, GyrocapPage, each adding its part
// (index.html loads them in the order they use each other: this one first,
// page.js, which starts the page, last). This part: making elements.
'use strict';

(function (page) {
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

  function capitalized(word) {
    return word.charAt(0).toUpperCase() + word.slice(1);
  }

  // Points a link at `text` to download, freeing the text it pointed at.
  function download(link, text, type) {
    var url = URL.createObjectURL(new Blob([text], { type: type }));
    if (link.gyrocapUrl) URL.revokeObjectURL(link.gyrocapUrl);
    link.gyrocapUrl = url;
    link.href = url;
  }

  page.elements = { element: element, capitalized: capitalized, download: download };
})(window.GyrocapPage = window.GyrocapPage || {});
