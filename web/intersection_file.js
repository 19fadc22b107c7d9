// The intersection file as the page holds it: numbers kept as written, the
// text written back as the tool reads it, JSON paths as the tool names them,
// and the file's base64url in the page's address.
'use strict';

(function (page) {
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

  // The address fragment's parameters, name=value joined by '&' (base64url
  // has neither '&' nor '='); a fragment of json= alone is an older link.
  function fragmentParameters() {
    var parameters = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (part) {
      var equals = part.indexOf('=');
      if (equals > 0) parameters[part.slice(0, equals)] = part.slice(equals + 1);
    });
    return parameters;
  }

  page.file = {
    RawNumber: RawNumber,
    NUMBER_TEXT: NUMBER_TEXT,
    parseDocument: parseDocument,
    serialize: serialize,
    toBase64Url: toBase64Url,
    fromBase64Url: fromBase64Url,
    pathText: pathText,
    getAt: getAt,
    setAt: setAt,
    fragmentParameters: fragmentParameters,
  };
})(window.GyrocapPage = window.GyrocapPage || {});
