#!/usr/bin/env python3
"""The WebAssembly build against the native one, in one run: the native
suite's case 6_scenarios (one ObjectEvaluate per scenario, Google Benchmark,
the `bench` preset) and the same records timed under node in the `wasm`
preset's module (wasm_timing.js), one after the other; then the ratio of the
time per scenario, and the size of the page's module.

    python3 bench/wasm_ratio.py [--repetitions N]

Both presets must be built (cmake --build --preset bench; --preset wasm).
"""

import argparse
import gzip
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
NATIVE = ROOT / "build/bench/bench/gyrocap_bench"
WASM_MODULE = ROOT / "build/wasm/bench/gyrocap_bench_module.js"
PAGE_MODULE = ROOT / "build/wasm/web/gyrocap.js"
COUNTS = (1, 16, 256)


def native_times(repetitions):
    # The suite prints through its own console reporter; the JSON goes to a file.
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder) / "native.json"
        subprocess.run(
            [str(NATIVE), "--benchmark_filter=^6_scenarios/", f"--benchmark_out={out}",
             "--benchmark_out_format=json", f"--benchmark_repetitions={repetitions}",
             "--benchmark_report_aggregates_only=true"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        runs = json.loads(out.read_text())["benchmarks"]
    # One repetition gives no aggregates: its single run is the median.
    wanted = "median" if repetitions > 1 else None
    times = {}
    for run in runs:
        if run.get("aggregate_name") == wanted:
            times[run["run_name"]] = run["per_scenario"] * 1e9
    return times


def wasm_times(repetitions):
    output = subprocess.run(["node", str(ROOT / "bench/wasm_timing.js"), str(WASM_MODULE),
                             "--rounds", str(repetitions)],
                            capture_output=True, text=True, check=True)
    return json.loads(output.stdout)["per_scenario_ns"]


def repetition_count(text):
    count = int(text)
    if count < 1:
        raise argparse.ArgumentTypeError(f"{text}: expected a whole number of repetitions, 1 or more")
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--repetitions", type=repetition_count, default=5, metavar="N")
    options = parser.parse_args()
    for needed in (NATIVE, WASM_MODULE, PAGE_MODULE):
        if not needed.exists():
            sys.exit(f"wasm_ratio: {needed} is missing; build the bench and wasm presets first")
    native = native_times(options.repetitions)
    wasm = wasm_times(options.repetitions)
    print(f"{'case':<18}{'native ns':>12}{'wasm ns':>12}{'wasm/native':>13}")
    for count in COUNTS:
        name = f"6_scenarios/{count}"
        print(f"{name:<18}{native[name]:>12.1f}{wasm[name]:>12.1f}{wasm[name] / native[name]:>13.2f}")
    module = PAGE_MODULE.read_bytes()
    print(f"page module {PAGE_MODULE.name}: {len(module)} bytes, {len(gzip.compress(module, 9))} gzipped")


if __name__ == "__main__":
    main()
