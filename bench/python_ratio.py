#!/usr/bin/env python3
"""The Python package against the tool, in one run: gyrocap.evaluate of the
two-lane example from a dict, call after call on one core, and the tool's own
cost per intersection, `gyrocap --json` over the same file given many times
in one process (so that starting the process counts little); then the
evaluations per second and the ratio of the two times.

The two are timed in turns on the same core, a batch of calls and a run of
the tool, for the time given, and each side's best turn is kept: a shared
machine's load then slows both alike, and a burst of it neither.

    python3 bench/python_ratio.py [--seconds S] [--build build/bench]

The build folder must hold the tool and the staged package (any preset's
build, e.g. cmake --build --preset bench).
"""

import argparse
import json
import os
import pathlib
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLE = ROOT / "examples/two-lane-roundabout.json"
# The package's aim: evaluations per second of this example from a dict.
TARGET_RATE = 5000.0
# Files per run of the tool.
TOOL_FILES = 500


# Calls of evaluate a turn.
PYTHON_CALLS = 200


def python_turn(gyrocap, document):
    began = time.perf_counter()
    for _ in range(PYTHON_CALLS):
        gyrocap.evaluate(document)
    return (time.perf_counter() - began) / PYTHON_CALLS


def tool_turn(tool):
    began = time.perf_counter()
    subprocess.run([str(tool), "--json", *[str(EXAMPLE)] * TOOL_FILES],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - began) / TOOL_FILES


def best_times(gyrocap, tool, seconds):
    """The best time per call and per intersection over turns of both."""
    document = json.loads(EXAMPLE.read_text(encoding="utf-8"))
    gyrocap.evaluate(document)
    per_call = per_intersection = float("inf")
    start = time.perf_counter()
    while time.perf_counter() - start < seconds or per_intersection == float("inf"):
        per_call = min(per_call, python_turn(gyrocap, document))
        per_intersection = min(per_intersection, tool_turn(tool))
    return per_call, per_intersection


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=2.0,
                        help="how long each side is timed (default 2)")
    parser.add_argument("--build", type=pathlib.Path, default=ROOT / "build/bench")
    parser.add_argument("--core", type=int, default=None,
                        help="the core both run on (default: the lowest this process may use)")
    options = parser.parse_args()
    tool = options.build / "tool/gyrocap"
    package = options.build / "python"
    module = next((package / "gyrocap").glob("_native*.so"), package / "gyrocap/_native.so")
    for needed in (tool, module):
        if not needed.exists():
            sys.exit(f"python_ratio: {needed} is missing; build {options.build} first")
    sys.path.insert(0, str(package))
    import gyrocap

    # One core, as the aim says; the tool's run is pinned to the same one.
    if hasattr(os, "sched_setaffinity"):
        core = options.core if options.core is not None else min(os.sched_getaffinity(0))
        os.sched_setaffinity(0, {core})
    per_call, per_intersection = best_times(gyrocap, tool, 2 * options.seconds)
    rate = 1.0 / per_call
    print(f"python evaluate(dict), {EXAMPLE.name}: {per_call * 1e6:.1f} us per call, "
          f"{rate:.0f} evaluations/s (target >= {TARGET_RATE:.0f})"
          f"{'' if rate >= TARGET_RATE else '  BELOW TARGET'}")
    print(f"tool gyrocap --json, {TOOL_FILES} files a run: {per_intersection * 1e6:.1f} us per "
          "intersection")
    print(f"ratio python/tool = {per_call / per_intersection:.3f} "
          f"(load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores)")


if __name__ == "__main__":
    main()
