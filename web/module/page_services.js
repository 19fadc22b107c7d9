// The page's side of the module, beside the window and box handlers that the
// library calls (Module.onWindowMessage, Module.onMessageBox): a status
// window that keeps the library's lines, and the run logs, which the library
// writes into the module's in-memory file system under the names the records
// give them.

// The messages the library sends to a status window (gyrocapStatusMessages)
// and the size of its line buffer (gyrocapStatusLineBuffer) come from the
// host contract, in a script that the build puts before this one.

// A status window: `lines` holds what the library appended, as strings of
// 8-bit characters; `onLine(text)`, when given, hears of each new line.
// Wire it up with
//   module.onWindowMessage = (window, message, wParam, lParam) =>
//       statusWindow.handleMessage(message, wParam, lParam);
function GyrocapStatusWindow(onLine) {
  this.lines = [];
  this.onLine = onLine;
}

GyrocapStatusWindow.prototype.handleMessage = function (message, wParam, lParam) {
  switch (message) {
    case gyrocapStatusMessages.getLineCount:
      return this.lines.length;
    case gyrocapStatusMessages.getLine: {
      // An index past the lines (-1 for an empty list) leaves the buffer as it is.
      if (wParam >= this.lines.length || lParam === 0) return 0;
      var line = this.lines[wParam];
      var length = Math.min(line.length, gyrocapStatusLineBuffer - 1);
      for (var i = 0; i < length; ++i) HEAPU8[lParam + i] = line.charCodeAt(i) & 0xff;
      HEAPU8[lParam + length] = 0;
      return 0;
    }
    case gyrocapStatusMessages.appendLine: {
      if (lParam === 0) return 0;
      var text = '';
      for (var at = lParam, byte; (byte = HEAPU8[at]) !== 0; ++at) text += String.fromCharCode(byte);
      this.lines.push(text);
      if (typeof this.onLine === 'function') this.onLine(text);
      return 0;
    }
    default:
      return 0;
  }
};

Module['StatusWindow'] = GyrocapStatusWindow;

// The bytes of the log at `path` (lines end in CR LF), or null when the
// library has written none there.
Module['readLog'] = function (path) {
  try {
    return FS.readFile(path, { encoding: 'binary' });
  } catch (error) {
    return null;
  }
};

// The log as a string of 8-bit characters, empty when there is none.
Module['readLogText'] = function (path) {
  var bytes = Module['readLog'](path);
  if (bytes === null) return '';
  var text = '';
  for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
  return text;
};

// Removes the log at `path`, so that the next run starts a new one (the
// library appends to a log that is there).
Module['removeLog'] = function (path) {
  try {
    FS.unlink(path);
  } catch (error) {
    // none there: nothing to remove
  }
};

// The page module's evaluation (GyrocapPageEvaluate): the intersection
// file's text and the run options' JSON in, the page's JSON text out. Both
// texts go through the module's heap, never its stack, so that a text of any
// length leaves the module as it was; of a text beyond the reader's limit
// the module gets only enough to refuse it with the reader's message.
Module['evaluateForPage'] = function (text, optionsText) {
  var largest = Module['_GyrocapPageLargestText']();
  var handOver = function (string, limit) {
    // Up to three bytes short of the limit where a character does not fit whole.
    var size = Math.min(lengthBytesUTF8(string), limit === undefined ? Infinity : limit + 4) + 1;
    var address = Module['_malloc'](size);
    if (address === 0) throw new Error('the page has no memory left for a text of ' + size + ' bytes');
    stringToUTF8(string, address, size);
    return address;
  };
  var textAddress = 0;
  var optionsAddress = 0;
  try {
    textAddress = handOver(String(text), largest);
    optionsAddress = handOver(String(optionsText));
    return UTF8ToString(Module['_GyrocapPageEvaluate'](textAddress, optionsAddress));
  } finally {
    if (textAddress !== 0) Module['_free'](textAddress);
    if (optionsAddress !== 0) Module['_free'](optionsAddress);
  }
};
