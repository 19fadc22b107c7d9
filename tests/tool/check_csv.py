#!/usr/bin/env python3
"""Reads the tool's --csv files back with Python's csv module, as a spreadsheet
or a script would, and checks them against the tool's JSON of the same files:
by the FHWA method, by the HCM method lane by lane, and both compared.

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
    "method", "row", "lane", "level of service", "flow (veh/h)", "capacity (veh/h)",
] + [
    # Queues as lengths: empty for the examples, which ask for none.
    "95th-percentile queue (ft)", "95th-percentile queue (m)", "storage length (ft)",
    "storage length (m)", "over storage",
]
QUEUE_LENGTHS = HEADER[-5:]
# The worksheet's movement figures: a column per figure and movement.
MOVEMENT_FIGURES = {
    "demand": ("demand", "veh/h"), "flow rate": ("flow_rate", "veh/h"),
    "passenger cars": ("car_pce", "PCE/h"),
    "single-unit trucks and buses": ("single_unit_pce", "PCE/h"),
    "trucks with trailers": ("trailer_pce", "PCE/h"), "bicycles": ("bicycle_pce", "PCE/h"),
    "movement flow": ("movement_pce", "PCE/h"),
}
MOVEMENTS = ["u_turn", "left", "through", "right"]
# The worksheet's own columns of an approach row -> the approach's JSON key,
# and of a lane row -> the lane's.
WORKSHEET_NUMBERS = {
    "peak hour factor": None, "heavy-vehicle factor": "heavy_vehicle_factor",
    "exiting flow (PCE/h)": "exiting_flow", "pedestrians (p/h)": "pedestrians",
    "pedestrian factor": "pedestrian_factor",
}
LANE_WORKSHEET_NUMBERS = {
    "pedestrian factor": "pedestrian_factor",
    "capacity with pedestrians (PCE/h)": "capacity_with_pedestrians_pce",
}
HEADER += [
    "peak hour factor", "PCE per heavy vehicle", "heavy-vehicle factor",
] + [
    f"{figure} {movement} ({unit})"
    for figure, (_, unit) in MOVEMENT_FIGURES.items() for movement in MOVEMENTS
] + [
    "circulating flow parts (PCE/h)", "exiting flow (PCE/h)", "exiting flow parts (PCE/h)",
    "lane assignment as marked", "lane assignment from", "pedestrians (p/h)",
    "pedestrian factor", "pedestrian impedance by", "capacity with pedestrians (PCE/h)",
] + [
    "project title", "project number", "project alternative",
] + [
    # An HCM approach's v/c, its critical lane's, and the marks beside the letter.
    "critical lane", "v/c of critical lane", "over capacity", "no capacity", "not evaluated",
]
# A mark's CSV column -> the approach's JSON key; empty on a lane's row.
MARKS = {"over capacity": "over_capacity", "no capacity": "no_capacity"}
# A project column of every CSV -> the key of the JSON's "project".
PROJECT = {"project title": "title", "project number": "number",
           "project alternative": "alternative"}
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
# A lane row's CSV column -> the lane's JSON key; the others of NUMBERS are empty.
LANE_NUMBERS = {
    "capacity without pedestrians (PCE/h)": "capacity_pce",
    "entry flow (PCE/h)": "flow_pce",
    "v/c": "v_c",
    "control delay (s/veh)": "control_delay",
    "95th-percentile queue (veh)": "queue_95",
    "flow (veh/h)": "flow_veh",
    "capacity (veh/h)": "capacity_veh",
}
COMPARE_HEADER = [
    "file", "intersection number", "intersection name", "scenario", "approach",
    "FHWA capacity (PCE/h)", "HCM 7 capacity (PCE/h)", "capacity HCM-FHWA (PCE/h)",
    "capacity HCM-FHWA (%)", "FHWA v/c", "HCM 7 v/c of critical lane", "v/c HCM-FHWA",
    "FHWA control delay (s/veh)", "HCM 7 control delay (s/veh)",
    "control delay HCM-FHWA (s/veh)", "FHWA level of service", "HCM 7 level of service",
    "FHWA 95th-percentile queue (veh)", "HCM 7 95th-percentile queue (veh)",
    "95th-percentile queue HCM-FHWA (veh)", "FHWA not evaluated because",
    "HCM 7 not evaluated because", "FHWA intersection control delay (s/veh)",
    "HCM 7 intersection control delay (s/veh)", "intersection control delay HCM-FHWA (s/veh)",
    "FHWA intersection level of service", "HCM 7 intersection level of service",
    "project title", "project number", "project alternative",
    "HCM 7 critical lane", "FHWA over capacity", "HCM 7 over capacity", "FHWA no capacity",
    "HCM 7 no capacity",
]
# A compare column -> where the compare JSON holds it: the method's or the
# difference's key.
COMPARE_NUMBERS = {
    "FHWA capacity (PCE/h)": ("fhwa", "capacity"),
    "HCM 7 capacity (PCE/h)": ("hcm7", "capacity"),
    "capacity HCM-FHWA (PCE/h)": ("difference", "capacity"),
    "capacity HCM-FHWA (%)": ("difference", "capacity_percent"),
    "FHWA v/c": ("fhwa", "v_c"),
    "HCM 7 v/c of critical lane": ("hcm7", "v_c_critical_lane"),
    "v/c HCM-FHWA": ("difference", "v_c"),
    "FHWA control delay (s/veh)": ("fhwa", "control_delay"),
    "HCM 7 control delay (s/veh)": ("hcm7", "control_delay"),
    "control delay HCM-FHWA (s/veh)": ("difference", "control_delay"),
    "FHWA 95th-percentile queue (veh)": ("fhwa", "queue_95"),
    "HCM 7 95th-percentile queue (veh)": ("hcm7", "queue_95"),
    "95th-percentile queue HCM-FHWA (veh)": ("difference", "queue_95"),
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


def as_cell(text):
    """A text as the CSV holds it: with an apostrophe where a spreadsheet
    would take it for a formula."""
    return "'" + text if text[:1] in ("=", "+", "-", "@", "\t", "\r") else text


def read_csv(path):
    """The header and the rows of a CSV file, as a spreadsheet reads them."""
    with open(path, newline="", encoding="utf-8") as table:
        rows = list(csv.DictReader(table))
        table.seek(0)
        header = next(csv.reader(table))
    return header, rows


def check_records(work, names, expected_records):
    """The same bytes in English and German, every record ending in CR LF."""
    with open(os.path.join(work, names[0]), "rb") as raw:
        data = raw.read()
    with open(os.path.join(work, names[1]), "rb") as raw:
        if raw.read() != data:
            sys.exit(f"{names[0]}: the CSV differs between English and German: it is for programs")
    # RFC 4180: every record ends in CR LF; a line break inside a quoted field stays.
    records = data.count(b"\r\n")
    if not data.endswith(b"\r\n") or records != expected_records:
        sys.exit(f"{names[0]}: expected {expected_records} records ending in CR LF, got {records}")


def written_csv(tool, work, options, files, name, header, row_count):
    """The rows of the CSV file `name` that the tool writes with `options`: the
    same bytes in German, the header `header` and `row_count` rows."""
    run(tool, options + ["--csv", name] + files, work)
    run(tool, options + ["--csv", "de." + name] + files, work, language="de")
    check_records(work, [name, "de." + name], 1 + row_count)
    written_header, rows = read_csv(os.path.join(work, name))
    if written_header != header:
        sys.exit(f"{name}: header {written_header}")
    if len(rows) != row_count:
        sys.exit(f"{name}: {len(rows)} rows, expected {row_count}")
    return rows


def check_project(where, row, results):
    """The project's columns hold the JSON's project texts, empty without one."""
    project = results.get("project") or {}
    for column, key in PROJECT.items():
        if row[column] != as_cell(project.get(key) or ""):
            sys.exit(f"{where}: {column} {row[column]!r}, JSON {project.get(key)!r}")


def as_number_cell(value):
    """A number as the CSV writes it: JSON's shortest form, or "inf", "-inf", "nan"."""
    return value if isinstance(value, str) else json.dumps(value)


def check_worksheet(where, row, scenario, values, lane):
    """The worksheet's cells are the JSON's worksheet, to the last bit."""
    if lane:
        expected = {column: lane.get(key) for column, key in LANE_WORKSHEET_NUMBERS.items()}
        # A lane's f_HV is its approach's.
        expected["heavy-vehicle factor"] = values.get("heavy_vehicle_factor")
    else:
        expected = {column: values.get(key) for column, key in WORKSHEET_NUMBERS.items() if key}
        expected["peak hour factor"] = scenario.get("peak_hour_factor")
        by_movement = {item["movement"]: item for item in values.get("movements", [])}
        for figure, (key, unit) in MOVEMENT_FIGURES.items():
            for movement in MOVEMENTS:
                expected[f"{figure} {movement} ({unit})"] = by_movement.get(movement, {}).get(key)
    for column, value in expected.items():
        if cell_value(row[column]) != value:
            sys.exit(f"{where}: {column} {row[column]!r}, JSON {value!r}")
    parts = "; ".join(f"{part['approach']} {part['movement']} {as_number_cell(part['movement_pce'])}"
                      for part in values.get("circulating_flow_parts", []))
    if row["circulating flow parts (PCE/h)"] != ("" if lane else parts):
        sys.exit(f"{where}: circulating flow parts {row['circulating flow parts (PCE/h)']!r}")


def check_evaluation(tool, work, files, method):
    """One row per scenario and approach, by the HCM method each lane a row after it."""
    options = ["--method", method]
    name = f"results.{method}.csv"
    documents = json.loads(run(tool, options + ["--json"] + files, work))
    # The HCM JSON gives an approach's lanes; its capacity, v/c and queue as
    # the CSV's approach row sums them up are those of the comparison.
    compared = json.loads(run(tool, ["compare", "--json"] + files, work))
    expected = []
    for document, comparison in zip(documents, compared):
        results = document["results"]
        for scenario, both in zip(results["scenarios"], comparison["results"]["scenarios"]):
            for approach, values in scenario["approaches"].items():
                if method == "hcm7":
                    values = dict(values)
                    for key in ("capacity", "v_c_critical_lane", "critical_lane", "queue_95"):
                        values[key] = both["approaches"][approach]["hcm7"][key]
                expected.append((document["file"], results, scenario, approach, values, None))
                for lane in values.get("lanes", []):
                    expected.append((document["file"], results, scenario, approach, values, lane))
    rows = written_csv(tool, work, options, files, name, HEADER, len(expected))
    for row, (file, results, scenario, approach, values, lane) in zip(rows, expected):
        where = f"{name} {file} {scenario['name']} {approach} {lane['lane'] if lane else ''}"
        if (row["file"], row["intersection name"], row["scenario"], row["approach"]) != (
                file, as_cell(results.get("name", "")), as_cell(scenario["name"]), approach):
            sys.exit(f"{where}: row {row}")
        if (row["method"], row["row"], row["lane"]) != (
                method, "lane" if lane else "approach", lane["lane"] if lane else ""):
            sys.exit(f"{where}: method, row, lane {row}")
        check_project(where, row, results)
        if int(row["intersection number"]) != results["intersection_number"]:
            sys.exit(f"{where}: intersection number {row['intersection number']}")
        if int(row["entry lanes"]) != values["entry_lanes"]:
            sys.exit(f"{where}: entry lanes {row['entry lanes']}")
        if lane:
            numbers = {column: lane[key] for column, key in LANE_NUMBERS.items()}
            numbers.update({column: None for column in NUMBERS if column not in LANE_NUMBERS})
            level, reason = lane["level_of_service"], None
        else:
            numbers = {column: values[key] for column, key in NUMBERS.items() if key in values}
            numbers.update({"flow (veh/h)": None, "capacity (veh/h)": None})
            # By lanes the approach's v/c is its critical lane's, in a column
            # of its own; the v/c column is the entry's own, empty.
            numbers["v/c"] = values.get("v_c")
            numbers["v/c of critical lane"] = values.get("v_c_critical_lane")
            level, reason = values["level_of_service"], values["undefined_reason"]
        marks = {column: "" if lane else str(values[key]).lower() for column, key in MARKS.items()}
        marks["not evaluated"] = "" if lane else str(reason is not None).lower()
        marks["critical lane"] = "" if lane else values.get("critical_lane") or ""
        for column, mark in marks.items():
            if row[column] != mark:
                sys.exit(f"{where}: {column} {row[column]!r}, expected {mark!r}")
        for column, value in numbers.items():
            # The CSV carries the same double as the JSON, to the last bit.
            if cell_value(row[column]) != value:
                sys.exit(f"{where}: {column} {row[column]!r}, JSON {value!r}")
        if any(row[column] for column in QUEUE_LENGTHS):
            sys.exit(f"{where}: queue lengths {[row[column] for column in QUEUE_LENGTHS]}")
        check_worksheet(where, row, scenario, values, lane)
        if row["level of service"] != (level or ""):
            sys.exit(f"{where}: level of service {row['level of service']!r}")
        if row["not evaluated because"] != (reason or ""):
            sys.exit(f"{where}: reason {row['not evaluated because']!r}")
        delay = cell_value(row["intersection control delay (s/veh)"])
        if delay != scenario["intersection_delay"]:
            sys.exit(f"{where}: intersection delay {delay!r}")
        if row["intersection level of service"] != scenario["level_of_service"]:
            sys.exit(f"{where}: level of service {row['intersection level of service']!r}")
    return len(rows)


def check_comparison(tool, work, files):
    """Both methods and their differences, one row per scenario and approach."""
    name = "compared.csv"
    documents = json.loads(run(tool, ["compare", "--json"] + files, work))
    expected = [(document["file"], document["results"], scenario, approach, values)
                for document in documents
                for scenario in document["results"]["scenarios"]
                for approach, values in scenario["approaches"].items()]
    rows = written_csv(tool, work, ["compare"], files, name, COMPARE_HEADER, len(expected))
    for row, (file, results, scenario, approach, values) in zip(rows, expected):
        where = f"{name} {file} {scenario['name']} {approach}"
        if (row["file"], row["intersection name"], row["scenario"], row["approach"]) != (
                file, as_cell(results.get("name", "")), as_cell(scenario["name"]), approach):
            sys.exit(f"{where}: row {row}")
        check_project(where, row, results)
        for column, (part, key) in COMPARE_NUMBERS.items():
            if cell_value(row[column]) != values[part][key]:
                sys.exit(f"{where}: {column} {row[column]!r}, JSON {values[part][key]!r}")
        for method, title in (("fhwa", "FHWA"), ("hcm7", "HCM 7")):
            if row[f"{title} level of service"] != (values[method]["level_of_service"] or ""):
                sys.exit(f"{where}: {title} level of service {row[f'{title} level of service']!r}")
            if row[f"{title} not evaluated because"] != (values[method]["undefined_reason"] or ""):
                sys.exit(f"{where}: {title} reason")
            whole = scenario["intersection"][method]
            if cell_value(row[f"{title} intersection control delay (s/veh)"]) != whole[
                    "intersection_delay"]:
                sys.exit(f"{where}: {title} intersection delay")
            if row[f"{title} intersection level of service"] != whole["level_of_service"]:
                sys.exit(f"{where}: {title} intersection level of service")
        if row["HCM 7 critical lane"] != (values["hcm7"]["critical_lane"] or ""):
            sys.exit(f"{where}: HCM 7 critical lane {row['HCM 7 critical lane']!r}")
        for method, title in (("fhwa", "FHWA"), ("hcm7", "HCM 7")):
            for column, key in MARKS.items():
                if row[f"{title} {column}"] != str(values[method][key]).lower():
                    sys.exit(f"{where}: {title} {column} {row[f'{title} {column}']!r}")
        difference = scenario["intersection"]["difference"]["intersection_delay"]
        if cell_value(row["intersection control delay HCM-FHWA (s/veh)"]) != difference:
            sys.exit(f"{where}: intersection delay difference")
    return len(rows)


def main():
    tool, examples, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    # A name with a comma and quotes must survive the quoting, a scenario
    # name beyond ASCII its encoding, and one that a spreadsheet would take
    # for a formula comes back with its apostrophe.
    with open(os.path.join(examples, "worked-example.json"), encoding="utf-8") as source:
        awkward = json.load(source)
    awkward["name"] = 'Mill Road, "north" roundabout'
    awkward["scenarios"][0]["name"] = "Süd, späte Spitze"
    awkward["scenarios"].append(dict(awkward["scenarios"][0]))
    awkward["scenarios"][1]["name"] = '=HYPERLINK("http://x.example/?"&A1,"click")'
    # The project's columns quote and guard as the names do; the fields the
    # CSV leaves out stay in the JSON alone.
    awkward["project"] = {"title": 'Mill Road, "phase 2"', "number": "-2026/017",
                          "alternative": "Alt B", "analyst": "R. Ortiz", "notes": "draft"}
    with open(os.path.join(work, "awkward.json"), "w", encoding="utf-8") as target:
        json.dump(awkward, target, ensure_ascii=False)
    files = [os.path.join(examples, "two-lane-roundabout.json"), "awkward.json"]

    fhwa = check_evaluation(tool, work, files, "fhwa")
    if fhwa != 4 * 4:
        sys.exit(f"expected 16 FHWA rows, got {fhwa}")
    # The bypass example has bypass lanes and two-lane entries.
    lanes = files + [os.path.join(examples, "bypass-roundabout.json")]
    hcm7 = check_evaluation(tool, work, lanes, "hcm7")
    compared = check_comparison(tool, work, lanes)
    # The default method writes the FHWA file, the method column says so.
    run(tool, ["--csv", "default.csv"] + files, work)
    with open(os.path.join(work, "default.csv"), "rb") as default, \
            open(os.path.join(work, "results.fhwa.csv"), "rb") as fhwa_file:
        if default.read() != fhwa_file.read():
            sys.exit("the default method's CSV differs from --method fhwa's")
    print(f"{fhwa} FHWA rows, {hcm7} HCM rows and {compared} compared rows read back, "
          "all as in the JSON")


if __name__ == "__main__":
    main()
