// The page's evaluation call under node, on the shipped examples:
//   node page_evaluate_test.js PAGE_MODULE.js RESULT_TITLES.js EXAMPLE.json...
'use strict';
const assert = require('node:assert/strict');
const test = require('node:test');
const fs = require('node:fs');
const path = require('node:path');

const [modulePath, titlesPath, ...examples] = process.argv.slice(2);
const titles = require(path.resolve(titlesPath));

let pageModule = null;
async function evaluate(text, options) {
  if (!pageModule) pageModule = await require(path.resolve(modulePath))();
  return JSON.parse(pageModule.evaluateForPage(text, JSON.stringify(options)));
}

// The keys the page shows as results of one scenario of `gyrocap --json`:
// the scenario's own, its approaches' and their lanes'.
function scenarioKeys(scenario, keys) {
  for (const [key, value] of Object.entries(scenario)) {
    if (key === 'name') continue;
    if (key !== 'approaches') keys.add(key);
  }
  for (const approach of Object.values(scenario.approaches)) {
    for (const [key, value] of Object.entries(approach)) {
      keys.add(key);
      if (key === 'lanes') for (const lane of value) Object.keys(lane).forEach((k) => keys.add(k));
    }
  }
}

// Those of `gyrocap compare --json`: each method's figures and their differences.
function compareKeys(scenario, keys) {
  for (const key of Object.keys(scenario)) {
    if (!['name', 'approaches', 'intersection'].includes(key)) keys.add(key);
  }
  const groups = [...Object.values(scenario.approaches), scenario.intersection];
  for (const group of groups) {
    for (const part of Object.values(group)) Object.keys(part).forEach((k) => keys.add(k));
  }
}

const tests = {
  async 'every result of every shipped example, by each method and both, has a title'() {
    const untitled = new Set();
    for (const example of examples) {
      const text = fs.readFileSync(example, 'utf8');
      for (const method of ['fhwa', 'hcm7', 'compare']) {
        const page = await evaluate(text, { method });
        assert.deepEqual(page.errors, [], `${example} by ${method}`);
        const keys = new Set();
        for (const scenario of JSON.parse(page.json).scenarios) {
          (method === 'compare' ? compareKeys : scenarioKeys)(scenario, keys);
        }
        for (const key of keys) if (!(key in titles)) untitled.add(`${key} (${path.basename(example)}, ${method})`);
      }
    }
    assert.deepEqual([...untitled], [], 'results shown under their JSON names');
  },

  async 'both side by side hold each method\'s own results, as the methods alone give them'() {
    const text = fs.readFileSync(examples[0], 'utf8');
    const both = await evaluate(text, { method: 'compare' });
    for (const method of ['fhwa', 'hcm7']) {
      const alone = await evaluate(text, { method });
      assert.equal(alone.method, method);
      for (const key of ['json', 'table', 'reserve_table', 'scenarios']) {
        assert.deepEqual(both[method][key], alone[key], `${method} ${key}`);
      }
    }
    assert.equal(both.method, 'compare');
    assert.equal(both.log, (await evaluate(text, {})).log);
  },

  async 'each mode offers its own method\'s report'() {
    const text = fs.readFileSync(examples[0], 'utf8');
    const pages = {};
    for (const method of ['fhwa', 'hcm7', 'compare']) {
      pages[method] = (await evaluate(text, { method })).report_html;
    }
    assert.match(pages.fhwa, /FHWA roundabout method/);
    assert.doesNotMatch(pages.fhwa, /HCM 7 roundabout method/);
    assert.match(pages.hcm7, /HCM 7 roundabout method/);
    assert.doesNotMatch(pages.hcm7, /FHWA roundabout method/);
    assert.match(pages.compare, /Roundabout methods compared/);
    assert.match(pages.compare, /HCM\u2009?\s?[\u2212-]\s?\u2009?FHWA|HCM−FHWA|HCM − FHWA/);
  },

  async 'the method option: the default is fhwa; any other value is refused at its place'() {
    const text = fs.readFileSync(examples[0], 'utf8');
    assert.deepEqual(await evaluate(text, {}), await evaluate(text, { method: 'fhwa' }));
    const expected = '; expected "fhwa", "hcm7" or "compare"';
    for (const [value, shown] of [['HCM7', '"HCM7"'], ['', '""'], [7, '7'], [null, 'null']]) {
      assert.deepEqual(await evaluate(text, { method: value }), {
        errors: [{ path: '(options).method', message: shown + expected }],
      });
    }
  },

  async 'a text beyond the reader\'s limit is refused as the tool refuses it, and the next is evaluated'() {
    const text = fs.readFileSync(examples[0], 'utf8');
    const tooLarge = 'larger than 4 MB; expected an intersection file of at most 4 MB';
    // Past the limit by one byte, by a character of several bytes, and by far
    // (the module's stack is far smaller than the text).
    for (const large of [' '.repeat(4 << 20) + '{', '\u00e9'.repeat(2 << 20) + ' ', 'x'.repeat(24 << 20)]) {
      const page = await evaluate(large, {});
      assert.equal(page.errors.length, 1);
      assert.match(page.errors[0].message, new RegExp(tooLarge));
      const evaluated = await evaluate(text, {});
      assert.deepEqual(evaluated.errors, []);
      assert.ok(evaluated.json.length > 0);
    }
  },

  async 'a name too long to show, or one a terminal would obey, is refused at its place'() {
    const document = JSON.parse(fs.readFileSync(examples[0], 'utf8'));
    for (const [name, message] of [
      ['W'.repeat(32000), 'a name of 32000 characters; expected at most 1000 characters'],
      ['Ring \u001b[2J', 'U+001B (character 6) cannot be shown as it is; expected a name without ' +
        'control characters, bidirectional controls, U+FFFE or U+FFFF'],
    ]) {
      const page = await evaluate(JSON.stringify({ ...document, name }), {});
      assert.deepEqual(page.errors, [{ path: 'name', message }]);
    }
    // The longest name, a word the pictures must cut, in every part of the page.
    const longest = await evaluate(JSON.stringify({ ...document, name: 'W'.repeat(1000) }), { method: 'compare' });
    assert.deepEqual(longest.errors, []);
    assert.match(longest.fhwa.scenarios[0].roundabout_svg, /\u2026<\/text>/);
  },
};

// node's own runner: one after the other, a failure sets the exit status.
for (const [name, body] of Object.entries(tests)) test(name, body);
