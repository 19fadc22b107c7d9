#!/usr/bin/env python3
"""Reads the tool's --csv file back with Python's csv module, as a spreadsheet
or a script would, and checks it against the tool's JSON of the same files.

Usage: check_csv.py TOOL EXAMPLES_FOLDER WORK_FOLDER
"""
import csv
import json
import math
import os
import subprocess
import sys

HEADER = [
    "file", "intersection number", "intersection name", "scenario", "approach", "entry lanes",
    "circulating flow (PCE/h)", "capacity without pedestrians (PCE/h)", "capacity (PCE/h)",
    "entry flow (PCE/h)", "v/c", "control delay (s/veh)", "95th-percentile queue (veh)",
    "not evaluated because", "intersection control delay (s/veh)",
    "intersection level of service",
]
# CSV column -> the approach's JSON key.
NUMBERS = {
    "circulating flow (PCE/h)": "circulating_flow",
    "capacity without pedestrians (PCE/h)": "capacity_base",
    "capacity (PCE/h)": "capacity",
    "entry flow (PCE/h)": "entry_flow",
    "v/c": "v_c",
    "control delay (s/veh)": "control_delay",
    "95th-percentile queue (veh)": "queue_95",
}


def run(tool, arguments, work, language=None):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("GYROCAP_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    if language:
        environment["GYROCAP_LANGUAGE"] = language
    result = subprocess.run([tool] + arguments, cwd=work, env=environment,
                            capture_output=True, check=False)
    if result.returncode != 0:
        sys.exit(f"{arguments}: exit status {result.returncode}\n{result.stderr.decode()}")
    return result.stdout


def cell_value(cell):
    """A CSV number as JSON holds it: None for empty, the texts for inf and nan."""
    if cell == "":
        return None
    if cell in ("inf", "-inf", "nan"):
        return cell
    return float(cell)


def main():
    tool, examples, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    # A name with a comma, quotes and a line break must survive the quoting,
    # and a scenario name beyond ASCII its encoding.
    with open(os.path.join(examples, "worked-example.json"), encoding="utf-8") as source:
        awkward = json.load(source)
    awkward["name"] = 'Mill Road, "north"\nroundabout'
    awkward["scenarios"][0]["name"] = "Süd, späte Spitze"
    with open(os.path.join(work, "awkward.json"), "w", encoding="utf-8") as target:
        json.dump(awkward, target, ensure_ascii=False)
    files = [os.path.join(examples, "two-lane-roundabout.json"), "awkward.json"]

    run(tool, ["--csv", "results.csv"] + files, work)
    run(tool, ["--csv", "results.de.csv"] + files, work, language="de")
    documents = json.loads(run(tool, ["--json"] + files, work))

    with open(os.path.join(work, "results.csv"), "rb") as raw:
        data = raw.read()
    with open(os.path.join(work, "results.de.csv"), "rb") as raw:
        if raw.read() != data:
            sys.exit("the CSV differs between English and German: it is for programs")
    # RFC 4180: every record ends in CR LF; a line break inside a quoted field stays.
    records = data.count(b"\r\n")
    if not data.endswith(b"\r\n") or records != 1 + 3 * 4:
        sys.exit(f"expected 13 records ending in CR LF, got {records}")

    with open(os.path.join(work, "results.csv"), newline="", encoding="utf-8") as table:
        rows = list(csv.DictReader(table))
        table.seek(0)
        header = next(csv.reader(table))
    if header != HEADER:
        sys.exit(f"header {header}")
    expected = []
    for document in documents:
        results = document["results"]
        for scenario in results["scenarios"]:
            for approach, values in scenario["approaches"].items():
                expected.append((document["file"], results, scenario, approach, values))
    if len(rows) != len(expected):
        sys.exit(f"{len(rows)} rows, expected {len(expected)}")
    for row, (file, results, scenario, approach, values) in zip(rows, expected):
        where = f"{file} {scenario['name']} {approach}"
        if (row["file"], row["intersection name"], row["scenario"], row["approach"]) != (
                file, results.get("name", ""), scenario["name"], approach):
            sys.exit(f"{where}: row {row}")
        if int(row["intersection number"]) != results["intersection_number"]:
            sys.exit(f"{where}: intersection number {row['intersection number']}")
        if int(row["entry lanes"]) != values["entry_lanes"]:
            sys.exit(f"{where}: entry lanes {row['entry lanes']}")
        for column, key in NUMBERS.items():
            # The CSV carries the same double as the JSON, to the last bit.
            if cell_value(row[column]) != values[key]:
                sys.exit(f"{where}: {column} {row[column]!r}, JSON {values[key]!r}")
        if row["not evaluated because"] != (values["undefined_reason"] or ""):
            sys.exit(f"{where}: reason {row['not evaluated because']!r}")
        delay = cell_value(row["intersection control delay (s/veh)"])
        if delay != scenario["intersection_delay"]:
            sys.exit(f"{where}: intersection delay {delay!r}")
        if row["intersection level of service"] != scenario["level_of_service"]:
            sys.exit(f"{where}: level of service {row['intersection level of service']!r}")
    print(f"{len(rows)} rows read back, all as in the JSON")


if __name__ == "__main__":
    main()
