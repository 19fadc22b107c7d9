// The page's side of the platform services that the browser lacks: window
// messages and message boxes are handed to the page's handlers on the module
// object. Linked into every module that links the library.
//
//   Module.onWindowMessage(window, message, wParam, lParam) -> number
//     One message to one of the page's windows, sent synchronously; the
//     result is the message's answer. `window` is the handle the page passed
//     to ObjectEvaluate; all four numbers arrive unsigned (a list index of -1
//     as 4294967295); where a message carries a text, lParam is its address in
//     the module's memory. Without a handler every message is answered 0.
//   Module.onMessageBox(owner, text, caption, style) -> number
//     A modal message box; `owner` is a window handle or 0, `text` and
//     `caption` are strings of 8-bit characters, `style` the Windows MB_*
//     bits. The result is the button pressed (1, OK). Without a handler the
//     box goes to standard error.
mergeInto(LibraryManager.library, {
  // A zero-terminated text of 8-bit characters, each byte one character.
  $gyrocapTextAt: function (address) {
    var text = '';
    for (var byte; (byte = HEAPU8[address++]) !== 0;) text += String.fromCharCode(byte);
    return text;
  },

  gyrocap_send_window_message: function (window, message, wParam, lParam) {
    var handler = Module['onWindowMessage'];
    if (typeof handler !== 'function') return 0;
    return handler(window >>> 0, message >>> 0, wParam >>> 0, lParam >>> 0) | 0;
  },

  // -1 when the page has no box handler.
  gyrocap_show_message_box__deps: ['$gyrocapTextAt'],
  gyrocap_show_message_box: function (owner, text, caption, style) {
    var handler = Module['onMessageBox'];
    if (typeof handler !== 'function') return -1;
    return handler(owner >>> 0, gyrocapTextAt(text), gyrocapTextAt(caption), style >>> 0) | 0;
  },
});
