"""Case 8, batch runs: the tool over a generated study of N intersection files
against the floor of that work, measured in this one run.

The floor (gyrocap_batch_floor) reads and checks every file, builds its
records and calls the library once per scenario, in one process and
without any output. The tool's runs write what a study asks for: --json,
--jsonl and --csv with one job, and --json with 4 and 8 jobs. Each run is
timed from start to end; the figures printed are the cost per
intersection, the intersections a second per core, the ratio to the floor,
and the speed-up of N jobs over one.

    python3 batch_ratio.py TOOL FLOOR LIBRARY EXAMPLES [--files N] [--repetitions R]
"""

import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import time


def timed(command):
    """Seconds of one run of the tool."""
    start = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    if result.returncode not in (0, 2):
        sys.exit(f"{command[0]} ended with {result.returncode}")
    return seconds


def best(command, repetitions):
    return min(timed(command) for _ in range(repetitions))


def main():
    parser = argparse.ArgumentParser()
    for name in ("tool", "floor", "library", "examples"):
        parser.add_argument(name)
    parser.add_argument("--files", type=int, default=2000)
    parser.add_argument("--repetitions", type=int, default=3)
    arguments = parser.parse_args()
    here = pathlib.Path(__file__).resolve().parent
    with tempfile.TemporaryDirectory(prefix="gyrocap-batch-") as folder:
        study = pathlib.Path(folder) / "study"
        subprocess.run([sys.executable, str(here / "generate_study.py"), arguments.examples,
                        str(study), str(arguments.files)], check=True)
        files = str(study / "files.txt")
        floor = min(float(subprocess.run([arguments.floor, arguments.library, files],
                                         check=True, capture_output=True, text=True)
                          .stdout.split()[0]) for _ in range(arguments.repetitions))
        csv = str(pathlib.Path(folder) / "out.csv")
        cases = [
            ("json, 1 job", ["--json", "--jobs", "1"]),
            ("jsonl, 1 job", ["--jsonl", "--jobs", "1"]),
            # The library's own log work (it opens, writes and closes the run
            # log at every call that warns), left out: what remains above the
            # floor is the tool's.
            ("json, no warnings, 1 job", ["--json", "--warning-level", "0", "--jobs", "1"]),
            ("csv, 1 job", ["--csv", csv, "--jobs", "1"]),
            ("json, 4 jobs", ["--json", "--jobs", "4"]),
            ("json, 8 jobs", ["--json", "--jobs", "8"]),
        ]
        count = arguments.files
        print(f"8 batch over {count} files ({os.cpu_count()} processors here)")
        print(f"  floor (read, records, calls)  {floor / count * 1e6:8.1f} us per intersection")
        results = {}
        for label, options in cases:
            seconds = best([arguments.tool, *options, "--files-from", files],
                           arguments.repetitions)
            results[label] = seconds
            jobs = int(options[options.index("--jobs") + 1])
            print(f"  {label:28}  {seconds / count * 1e6:8.1f} us per intersection, "
                  f"{count / seconds:8.0f} per second, {count / seconds / jobs:8.0f} per core")
        print(f"ratios: json/floor = {results['json, 1 job'] / floor:.2f}, "
              f"jsonl/floor = {results['jsonl, 1 job'] / floor:.2f}, "
              f"csv/floor = {results['csv, 1 job'] / floor:.2f} (target <= 3); "
              f"json without warnings/floor = "
              f"{results['json, no warnings, 1 job'] / floor:.2f}")
        for jobs in (4, 8):
            speedup = results["json, 1 job"] / results[f"json, {jobs} jobs"]
            print(f"speed-up of {jobs} jobs = {speedup:.2f} ({speedup / jobs:.2f} x {jobs}, "
                  f"target >= 0.7 x {jobs} with {jobs} free cores)")


if __name__ == "__main__":
    main()
