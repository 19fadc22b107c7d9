// The page module's services under node, through a module linked as the
// page's is, with test records added, and the page's own module:
//   node page_module_test.js TEST_MODULE.js PAGE_MODULE.js
'use strict';
const assert = require('node:assert/strict');
const test = require('node:test');
const path = require('node:path');

const kRecordVersion = 25523;
const kLogPath = '/run.log';
const kWarningPrefix = 'Warning: ';
const kMissingFileText =
  'Your distribution has been corrupted.\nContact Pellworth Associates for missing file, DOCEMIT.DLL';

// A zero-terminated copy of `text` in the module's memory.
function textAt(module, text) {
  const address = module._malloc(text.length + 1);
  for (let i = 0; i < text.length; ++i) module.HEAPU8[address + i] = text.charCodeAt(i);
  module.HEAPU8[address + text.length] = 0;
  return address;
}

// One evaluation of the worked intersection in a fresh module; `setUp` may
// install the page's handlers. Returns what the page can see afterwards.
async function evaluateWorked(setUp, { recordVersion = kRecordVersion, writeReport = 0 } = {}) {
  const createGyrocap = require(path.resolve(process.argv[2]));
  const errors = [];
  const module = await createGyrocap({ printErr: (text) => errors.push(text) });
  const seen = setUp ? setUp(module) : {};
  const record = module._TestWorkedRecord(textAt(module, kLogPath), recordVersion, writeReport);
  const tally = module._malloc(1);
  module.HEAPU8[tally] = 250;
  const statusWindow = 77;
  const result = module._ObjectEvaluate(record, module._TestOptions(), 0, statusWindow, tally);
  const recordSize = module._GyrocapRecordSize(1);
  return {
    module,
    seen,
    errors,
    result,
    statusWindow,
    tally: module.HEAPU8[tally],
    recordBytes: Buffer.from(module.HEAPU8.slice(record, record + recordSize)),
    log: module.readLogText(kLogPath),
  };
}

// The page's status window and box handler, keeping what they were given.
function pageHandlers(module) {
  const seen = { messages: [], boxes: [], heard: [] };
  seen.statusWindow = new module.StatusWindow((line) => seen.heard.push(line));
  module.onWindowMessage = (window, message, wParam, lParam) => {
    seen.messages.push({ window, message, wParam });
    return seen.statusWindow.handleMessage(message, wParam, lParam);
  };
  module.onMessageBox = (owner, text, caption, style) => {
    seen.boxes.push({ owner, text, caption, style });
    return 1;
  };
  return seen;
}

function logLines(log) {
  assert.ok(log.endsWith('\r\n'), 'every log line ends in CR LF');
  return log.slice(0, -2).split('\r\n');
}

const tests = {
  async 'the status window hears every warning of the log, in order, without the prefix'() {
    const run = await evaluateWorked(pageHandlers);
    assert.equal(run.result, 0);
    const lines = logLines(run.log);
    assert.equal(lines.length, 4);
    for (const line of lines) assert.ok(line.startsWith(kWarningPrefix), line);
    const shown = lines.map((line) => line.slice(kWarningPrefix.length));
    assert.deepEqual(run.seen.statusWindow.lines, shown);
    assert.deepEqual(run.seen.heard, shown);
    assert.match(shown[0], /^Intersection #407: /);
    assert.equal(run.tally, (250 + 4) % 256);
  },

  async 'each line is count, get-line, append and after-append, to the page\'s window'() {
    const run = await evaluateWorked(pageHandlers);
    const numbers = run.seen.messages.map((m) => m.message);
    assert.deepEqual(numbers.slice(0, 4), [1174, 1188, 1199, 1257]);
    assert.equal(numbers.length, 16);
    for (const m of run.seen.messages) assert.equal(m.window, run.statusWindow);
    // The get-line of an empty list asks for index -1, the word with all bits set.
    assert.equal(run.seen.messages[1].wParam, 0xffffffff);
    assert.equal(run.seen.messages[5].wParam, 0);
    assert.equal(run.seen.messages[3].wParam, 1);
  },

  async 'a line equal to the window\'s last line, read back through get-line, is not shown again'() {
    const first = await evaluateWorked(pageHandlers);
    const shown = first.seen.statusWindow.lines;
    const again = await evaluateWorked((module) => {
      const seen = pageHandlers(module);
      seen.statusWindow.lines.push('an earlier line', shown[0]);
      return seen;
    });
    assert.deepEqual(again.seen.statusWindow.lines, ['an earlier line', ...shown]);
    assert.deepEqual(again.seen.heard, shown.slice(1));
    assert.equal(again.log, first.log);
  },

  async 'the report writer is missing: one box, owned by the status window'() {
    const run = await evaluateWorked(pageHandlers, { writeReport: 1 });
    assert.deepEqual(run.seen.boxes, [
      { owner: run.statusWindow, text: kMissingFileText, caption: 'Missing File', style: 0x10 },
    ]);
    assert.equal(run.result, 0);
  },

  async 'a wrong record stamp: the compatibility box, owned by no window, then the evaluation'() {
    const right = await evaluateWorked(pageHandlers);
    const wrong = await evaluateWorked(pageHandlers, { recordVersion: 1 });
    assert.deepEqual(wrong.seen.boxes, [
      {
        owner: 0,
        text: 'Compatibility error using evaluate DLL.',
        caption: 'Quorvex for Windows',
        style: 0x10,
      },
    ]);
    assert.equal(wrong.log, right.log);
  },

  async 'without handlers: the same results and log, the box on standard error'() {
    const handled = await evaluateWorked(pageHandlers, { writeReport: 1 });
    const bare = await evaluateWorked(null, { writeReport: 1 });
    assert.equal(bare.result, 0);
    assert.ok(bare.recordBytes.equals(handled.recordBytes), 'the evaluated records differ');
    assert.equal(bare.log, handled.log);
    assert.equal(bare.tally, handled.tally);
    // Standard error comes to the page line by line.
    assert.equal(bare.errors.join('\n'), 'Missing File: ' + kMissingFileText);
  },

  async 'the log stays in the module\'s memory: appended by the next run, gone when removed'() {
    const run = await evaluateWorked(pageHandlers);
    const { module } = run;
    const firstBytes = module.readLog(kLogPath);
    assert.ok(firstBytes instanceof Uint8Array);
    assert.equal(firstBytes.length, run.log.length);
    // A second run of the same record appends its lines; one without a log
    // path leaves the log alone.
    const tally = module._malloc(1);
    for (const logPath of [kLogPath, '']) {
      const record = module._TestWorkedRecord(textAt(module, logPath), kRecordVersion, 0);
      module.HEAPU8[tally] = 0;
      module._ObjectEvaluate(record, module._TestOptions(), 0, 0, tally);
      assert.equal(module.HEAPU8[tally], logPath === '' ? 0 : 4);
    }
    assert.equal(module.readLogText(kLogPath), run.log + run.log);
    module.removeLog(kLogPath);
    assert.equal(module.readLog(kLogPath), null);
    assert.equal(module.readLogText(kLogPath), '');
    module.removeLog(kLogPath);
  },

  async 'the record sizes the page allocates'() {
    const run = await evaluateWorked(null);
    const { module } = run;
    assert.equal(module._GyrocapRecordSize(1), run.recordBytes.length);
    assert.equal(module._GyrocapRecordSize(2) - module._GyrocapRecordSize(1), 11247);
    assert.equal(module._GyrocapRecordSize(0), 0);
    assert.equal(module._GyrocapRecordSize(257), 0);
    assert.equal(module._GyrocapOptionsSize(), 639);
  },

  async 'the page\'s own module offers the same interface'() {
    const createGyrocap = require(path.resolve(process.argv[3]));
    const module = await createGyrocap();
    for (const name of ['_ObjectEvaluate', '_malloc', '_free', '_GyrocapRecordSize',
      '_GyrocapOptionsSize', 'StatusWindow', 'readLog', 'readLogText', 'removeLog']) {
      assert.equal(typeof module[name], 'function', name);
    }
    // Records of zero bytes carry no version stamps: the compatibility box.
    const boxes = [];
    module.onMessageBox = (owner, text, caption) => boxes.push(caption);
    const recordSize = module._GyrocapRecordSize(1);
    const record = module._malloc(recordSize);
    module.HEAPU8.fill(0, record, record + recordSize);
    const options = module._malloc(module._GyrocapOptionsSize());
    module.HEAPU8.fill(0, options, options + module._GyrocapOptionsSize());
    const tally = module._malloc(1);
    module.HEAPU8[tally] = 0;
    assert.equal(module._ObjectEvaluate(record, options, 0, 0, tally), 0);
    assert.deepEqual(boxes, ['Quorvex for Windows']);
    for (const address of [record, options, tally]) module._free(address);
  },
};

// node's own runner: one after the other, a failure sets the exit status.
for (const [name, body] of Object.entries(tests)) test(name, body);
