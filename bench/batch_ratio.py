"""Case 8, batch runs: the tool over a generated study of N intersection files
against the floor of that work, measured in this one run.

The floor (gyrocap_batch_floor) reads and checks every file, builds its
records and calls the library once per scenario, in one process and
without any output; once without a run log, and once naming one as the
tool does, so that the library also writes its warnings (it opens, writes
and closes the log at every call that warns). The tool's runs write what a
study asks for: --json, --jsonl and --csv (standard output) with one job,
the CSV file with the table and the summary, --json without warnings, and
--json with 4 and 8 jobs. Each run is timed from start to end, once a
round, and its best round kept; the figures printed are the cost per
intersection, the intersections a second per core, the ratios to the floor
(a run that shows warnings against the floor that writes them, the run
without warnings against the floor without a log), and the speed-up of N
jobs over one.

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


def main():
    parser = argparse.ArgumentParser()
    for name in ("tool", "floor", "library", "examples"):
        parser.add_argument(name)
    # Thousands of files, as a study has them: the workers' start (a process
    # and a loaded library each, some milliseconds) is then a small part of
    # a run of several jobs, as it is of a real study.
    parser.add_argument("--files", type=int, default=5000)
    parser.add_argument("--repetitions", type=int, default=3)
    arguments = parser.parse_args()
    here = pathlib.Path(__file__).resolve().parent
    with tempfile.TemporaryDirectory(prefix="gyrocap-batch-") as folder:
        study = pathlib.Path(folder) / "study"
        subprocess.run([sys.executable, str(here / "generate_study.py"), arguments.examples,
                        str(study), str(arguments.files)], check=True)
        files = str(study / "files.txt")
        # The library finds the language library as it does under the tool,
        # in the tool's folder: without it, every text it translates would
        # look for it again.
        environment = dict(os.environ,
                           LD_LIBRARY_PATH=str(pathlib.Path(arguments.tool).resolve().parent))

        def floor_of(*log):
            run = subprocess.run([arguments.floor, arguments.library, files, *log], check=True,
                                 capture_output=True, text=True, env=environment)
            return float(run.stdout.split()[0])

        # The same calls with the run log that a run showing warnings names:
        # the library's writing of its warnings is then in the floor too.
        # In the folder where the tool keeps its own run log: in memory.
        memory = ("/dev/shm" if not os.environ.get("TMPDIR") and os.access("/dev/shm", os.W_OK)
                  else folder)
        log = tempfile.NamedTemporaryFile(dir=memory, prefix="gyrocap-floor-", suffix=".log")
        csv = str(pathlib.Path(folder) / "out.csv")
        cases = [
            ("json, 1 job", ["--json", "--jobs", "1"]),
            ("jsonl, 1 job", ["--jsonl", "--jobs", "1"]),
            # The library's own log work (it opens, writes and closes the run
            # log at every call that warns), left out: what remains above the
            # floor is the tool's.
            ("json, no warnings, 1 job", ["--json", "--warning-level", "0", "--jobs", "1"]),
            ("csv, 1 job", ["--csv", "-", "--jobs", "1"]),
            # The CSV in a file, with the table and the summary on standard output.
            ("csv file and table, 1 job", ["--csv", csv, "--jobs", "1"]),
            ("json, 4 jobs", ["--json", "--jobs", "4"]),
            ("json, 8 jobs", ["--json", "--jobs", "8"]),
        ]
        runs = [("floor", floor_of), ("floor with the log", lambda: floor_of(log.name))]
        for label, options in cases:
            command = [arguments.tool, *options, "--files-from", files]
            runs.append((label, lambda command=command: timed(command)))
        # Every run once per round, the rounds one after the other, and each
        # run's best round: a machine whose speed drifts over the minutes
        # (other work, its clock) then slows every run alike, not the few
        # that happened to run during the slow minutes.
        results = {}
        with log:
            for _ in range(arguments.repetitions):
                for label, run in runs:
                    seconds = run()
                    results[label] = min(results.get(label, seconds), seconds)
        floor = results["floor"]
        logged_floor = results["floor with the log"]
        count = arguments.files
        print(f"8 batch over {count} files ({os.cpu_count()} processors here)")
        print(f"  floor (read, records, calls)  {floor / count * 1e6:8.1f} us per intersection")
        print(f"  floor with the library's log  {logged_floor / count * 1e6:8.1f} us per intersection")
        for label, options in cases:
            seconds = results[label]
            jobs = int(options[options.index("--jobs") + 1])
            print(f"  {label:28}  {seconds / count * 1e6:8.1f} us per intersection, "
                  f"{count / seconds:8.0f} per second, {count / seconds / jobs:8.0f} per core")

        def ratio(label, against):
            return f"{label.split(',')[0]}/floor = {results[label] / against:.2f}"

        # A run that shows warnings against the calls that write them; the
        # run without warnings against the calls without a log.
        print("ratios against the floor with the library's log: "
              + ", ".join(ratio(label, logged_floor) for label in
                          ("json, 1 job", "jsonl, 1 job", "csv, 1 job",
                           "csv file and table, 1 job"))
              + " (target <= 3)")
        print("ratios against the floor without a log: "
              + ", ".join(ratio(label, floor) for label in
                          ("json, 1 job", "jsonl, 1 job", "csv, 1 job"))
              + f"; json without warnings/floor = "
                f"{results['json, no warnings, 1 job'] / floor:.2f}")
        for jobs in (4, 8):
            speedup = results["json, 1 job"] / results[f"json, {jobs} jobs"]
            print(f"speed-up of {jobs} jobs = {speedup:.2f} ({speedup / jobs:.2f} x {jobs}, "
                  f"target >= 0.7 x {jobs} with {jobs} free cores)")


if __name__ == "__main__":
    main()
