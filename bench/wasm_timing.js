#!/usr/bin/env node
// Times the WebAssembly build under node as the page calls it: one
// ObjectEvaluate per scenario of the benchmark's busy intersection (the
// native suite's case 6_scenarios), for 1, 16 and 256 scenarios. Prints one
// JSON object: nanoseconds per scenario evaluated, the median of the rounds.
//
//   node wasm_timing.js <bench module .js> [--min-time SECONDS] [--rounds N]
'use strict';

const path = require('path');

const args = process.argv.slice(2);
const modulePath = path.resolve(args[0]);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const minTime = option('--min-time', 0.5); // seconds per round
const rounds = option('--rounds', 5);
const counts = [1, 16, 256];

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

require(modulePath)().then((module) => {
  const tally = module._malloc(1);
  const result = {};
  for (const count of counts) {
    const record = module._BenchBusyRecord(count);
    const options = module._BenchOptions();
    const evaluate = module._ObjectEvaluate;
    // The call must do the work: the results change the record's bytes.
    const before = module.HEAPU8.slice(record, record + 64 * 1024).join();
    evaluate(record, options, 0, 0, tally);
    if (module.HEAPU8.slice(record, record + 64 * 1024).join() === before) {
      throw new Error('ObjectEvaluate wrote no results into the benchmark record');
    }
    // Warm up, then rounds of at least minTime each.
    for (let i = 0; i < 1000; ++i) evaluate(record, options, 0, 0, tally);
    const perScenario = [];
    for (let round = 0; round < rounds; ++round) {
      let iterations = 0;
      const start = process.hrtime.bigint();
      let elapsed = 0n;
      do {
        for (let batch = 0; batch < 64; ++batch, ++iterations) {
          for (let scenario = 0; scenario < count; ++scenario) {
            evaluate(record, options, scenario, 0, tally);
          }
        }
        elapsed = process.hrtime.bigint() - start;
      } while (Number(elapsed) < minTime * 1e9);
      perScenario.push(Number(elapsed) / (iterations * count));
    }
    result[`6_scenarios/${count}`] = median(perScenario);
  }
  module._free(tally);
  process.stdout.write(JSON.stringify({ per_scenario_ns: result }) + '\n');
});
