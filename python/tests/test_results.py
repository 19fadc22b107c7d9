"""evaluate, compare and reserve against the tool's --json, from a path, a
dict and a JSON text; the other outputs against the tool's files."""

import csv
import io
import json
import math

import pytest

import gyrocap
from conftest import INTERSECTIONS, SOURCE, run_tool, tool_json


def sources(path):
    """The three forms of one intersection."""
    text = path.read_text(encoding="utf-8")
    return {"path": str(path), "dict": json.loads(text), "text": text}


@pytest.mark.parametrize("method", ["fhwa", "hcm7"])
def test_evaluate_is_the_tools_json(intersection, method):
    expected = tool_json("--json", "--method", method, intersection)
    for form, source in sources(intersection).items():
        assert gyrocap.evaluate(source, method) == expected, form


def test_compare_is_the_tools_json(intersection):
    expected = tool_json("compare", "--json", intersection)
    for form, source in sources(intersection).items():
        assert gyrocap.compare(source) == expected, form


@pytest.mark.parametrize("method", ["fhwa", "hcm7"])
def test_reserve_is_the_tools_json(intersection, method):
    expected = tool_json("reserve", "--json", "--method", method, intersection)
    for form, source in sources(intersection).items():
        assert gyrocap.reserve(source, method) == expected, form


# Run options against the tool's flags, on the worked example, whose warnings
# and left-out approach the options change.
OPTION_CASES = [
    ("left-hand", dict(left_hand=True), ["--left-hand"]),
    ("no warnings", dict(warning_level=0), ["--warning-level", "0"]),
    ("warnings of level 3", dict(warning_level=3), ["--warning-level", "3"]),
]


@pytest.mark.parametrize("options,flags", [case[1:] for case in OPTION_CASES],
                         ids=[case[0] for case in OPTION_CASES])
def test_run_options_are_the_tools_flags(options, flags):
    path = SOURCE / "examples/worked-example.json"
    assert gyrocap.evaluate(path, **options) == tool_json("--json", *flags, path)
    assert gyrocap.compare(path, **options) == tool_json("compare", "--json", *flags, path)


def test_right_hand_overrides_the_files_side(tmp_path):
    path = INTERSECTIONS[0]
    document = json.loads(path.read_text(encoding="utf-8"))
    document["traffic_side"] = "left"
    assert gyrocap.evaluate(document, left_hand=False) == gyrocap.evaluate(path)


def test_max_growth_and_scale_all_are_the_tools():
    path = INTERSECTIONS[0]
    assert gyrocap.reserve(path, "fhwa", 1.5, scale_all=True) == tool_json(
        "reserve", "--json", "--max-growth", "1.5", "--scale-all", path)


def test_warnings_come_back_in_the_results_not_printed(capfd):
    path = SOURCE / "examples/worked-example.json"
    results = gyrocap.evaluate(path)
    assert results["scenarios"][0]["warnings"] == 4
    assert len(results["scenarios"][0]["warning_lines"]) == 4
    printed = capfd.readouterr()
    assert printed.out == "" and printed.err == ""


def read_csv(text):
    return list(csv.reader(io.StringIO(text, newline="")))


@pytest.mark.parametrize("method", ["fhwa", "hcm7"])
def test_csv_is_the_tools_file(intersection, method, tmp_path):
    written = tmp_path / "out.csv"
    run_tool("--method", method, "--csv", written, intersection)
    assert gyrocap.csv(intersection, method) == written.read_bytes().decode("utf-8")


def test_compare_csv_is_the_tools_file(intersection, tmp_path):
    written = tmp_path / "out.csv"
    run_tool("compare", "--csv", written, intersection)
    assert gyrocap.csv(intersection, "compare") == written.read_bytes().decode("utf-8")


def assert_frame_is_csv(frame, text):
    rows = read_csv(text)
    assert list(frame.columns) == rows[0]
    assert len(frame) == len(rows) - 1
    for (_, row), fields in zip(frame.iterrows(), rows[1:]):
        for column, field in zip(rows[0], fields):
            value = row[column]
            if isinstance(value, str):
                assert value == field, column
            elif field == "":
                assert math.isnan(value), column
            else:
                assert value == float(field) or (math.isnan(value) and field == "nan"), column


@pytest.mark.parametrize("method", ["fhwa", "hcm7"])
def test_to_frame_rows_are_the_csv_read_back(intersection, method, tmp_path):
    written = tmp_path / "out.csv"
    run_tool("--method", method, "--csv", written, intersection)
    frame = gyrocap.to_frame(gyrocap.evaluate(intersection, method))
    assert_frame_is_csv(frame, written.read_bytes().decode("utf-8"))


def test_to_frame_of_a_comparison_is_its_csv(tmp_path):
    path = INTERSECTIONS[0]
    written = tmp_path / "out.csv"
    run_tool("compare", "--csv", written, path)
    assert_frame_is_csv(gyrocap.to_frame(gyrocap.compare(path)), written.read_bytes().decode("utf-8"))


def test_to_frame_types_and_study():
    path = SOURCE / "examples/bypass-roundabout.json"
    document = json.loads(path.read_text(encoding="utf-8"))
    study = []
    for growth in (1.0, 1.5):
        grown = json.loads(json.dumps(document))
        for scenario in grown["scenarios"]:
            scenario["name"] = f"x{growth}"
        study.append(gyrocap.evaluate(grown, "hcm7"))
    frame = gyrocap.to_frame(study)
    assert set(frame["scenario"]) == {"x1.0", "x1.5"}
    assert frame["entry lanes"].dtype.kind == "i"
    assert frame["v/c"].dtype.kind == "f"
    assert set(frame["row"]) == {"approach", "lane"}
    # The results remember their own input, not the dict as changed since.
    document["scenarios"] = []
    assert len(gyrocap.to_frame(study[0])) == len(frame) // 2


def test_to_frame_refuses_what_has_no_csv():
    path = INTERSECTIONS[0]
    with pytest.raises(TypeError):
        gyrocap.to_frame(json.loads(json.dumps(gyrocap.evaluate(path))))
    with pytest.raises(ValueError):
        gyrocap.to_frame(gyrocap.reserve(path))


def test_pictures_are_the_tools_files(tmp_path):
    path = SOURCE / "examples/two-lane-roundabout.json"
    run_tool("--svg", tmp_path / "r.svg", path)
    run_tool("reserve", "--svg", tmp_path / "g.svg", path)
    roundabouts = gyrocap.svg(path)
    plots = gyrocap.svg(path, reserve=True)
    assert len(roundabouts) == len(plots) == 2
    for s in (1, 2):
        assert roundabouts[s - 1] == (tmp_path / f"r-{s}.svg").read_text(encoding="utf-8")
        assert plots[s - 1] == (tmp_path / f"g-{s}.svg").read_text(encoding="utf-8")


@pytest.mark.parametrize("name,call,flags", [
    ("evaluation", lambda p: gyrocap.html(p, "hcm7", "Letter"),
     ["--method", "hcm7", "--paper", "Letter"]),
    ("comparison", lambda p: gyrocap.html(p, "compare"), ["compare"]),
    ("reserve", lambda p: gyrocap.html(p, reserve=True), ["reserve"]),
], ids=lambda case: case if isinstance(case, str) else "")
def test_pages_are_the_tools_files(name, call, flags, tmp_path, monkeypatch):
    # A fixed date, so that a run at midnight does not differ.
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1700000000")
    path = INTERSECTIONS[0]
    page = tmp_path / "page.html"
    subcommand = [flags[0]] if flags[0] in ("compare", "reserve") else []
    run_tool(*subcommand, *[f for f in flags if f not in subcommand], "--html", page, path)
    assert call(path) == page.read_text(encoding="utf-8")
