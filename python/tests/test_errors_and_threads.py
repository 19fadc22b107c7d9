"""Refused inputs as InputError with the tool's place and message; bad
arguments as Python's errors; threads, and no file left behind."""

import json
import os
import subprocess
import sys
import threading

import pytest

import gyrocap
from conftest import SOURCE, TOOL

EXAMPLE = SOURCE / "examples/two-lane-roundabout.json"


def example():
    return json.loads(EXAMPLE.read_text(encoding="utf-8"))


def with_change(change):
    document = example()
    change(document)
    return document


# (label, the JSON text, the JSON path the error names, words of what was expected)
REFUSED_TEXTS = [
    ("duplicate key", '{"name": "a", "name": "b", "scenarios": []}', "name", "twice"),
    ("wrong type", json.dumps(with_change(lambda d: d.update(period_hours="long"))),
     "period_hours", "found a string"),
    ("unknown key", json.dumps(with_change(lambda d: d["approaches"]["northbound"].update(
        lane=1))), "approaches.northbound.lane", "unknown"),
    ("wrong type in a scenario", json.dumps(with_change(
        lambda d: d["scenarios"][1]["volumes"]["eastbound"].__setitem__("left", [1]))),
     "scenarios[1].volumes.eastbound.left", "found an array"),
]


def tool_refusal(path):
    done = subprocess.run([TOOL, "--json", str(path)], capture_output=True)
    assert done.returncode == 2
    return done.stderr.decode("utf-8").strip()


@pytest.mark.parametrize("text,path,expected", [case[1:] for case in REFUSED_TEXTS],
                         ids=[case[0] for case in REFUSED_TEXTS])
def test_a_refused_file_names_its_place(text, path, expected, tmp_path):
    file = tmp_path / "refused.json"
    file.write_text(text, encoding="utf-8")
    for call in (gyrocap.evaluate, gyrocap.compare, gyrocap.reserve):
        with pytest.raises(gyrocap.InputError) as raised:
            call(file)
        error = raised.value
        assert isinstance(error, ValueError)
        assert (error.file, error.path) == (str(file), path)
        assert expected in error.expected
        assert str(error) == tool_refusal(file).removeprefix("gyrocap: ")
    with pytest.raises(gyrocap.InputError) as raised:
        gyrocap.evaluate(text)
    assert (raised.value.file, raised.value.path) == (None, path)
    assert str(raised.value).startswith("(JSON text): " + path + ": ")


def test_a_refused_dict_names_its_place():
    with pytest.raises(gyrocap.InputError) as raised:
        gyrocap.evaluate(with_change(lambda d: d["scenarios"][0].update(colour="red")))
    assert raised.value.file is None
    assert raised.value.path == "scenarios[0].colour"
    assert "unknown" in raised.value.expected


@pytest.mark.parametrize("value,path", [
    (float("nan"), "scenarios[0].volumes.northbound.left"),
    (float("inf"), "scenarios[0].volumes.northbound.left"),
    ({1, 2}, "scenarios[0].volumes.northbound.left"),
], ids=["nan", "infinity", "a set"])
def test_a_dict_json_cannot_write_is_refused_at_its_place(value, path):
    document = with_change(
        lambda d: d["scenarios"][0]["volumes"]["northbound"].__setitem__("left", value))
    with pytest.raises(gyrocap.InputError) as raised:
        gyrocap.evaluate(document)
    assert raised.value.path == path


def test_a_missing_file_is_refused_as_the_tool_refuses_it(tmp_path):
    missing = tmp_path / "missing.json"
    with pytest.raises(gyrocap.InputError) as raised:
        gyrocap.evaluate(missing)
    assert raised.value.path is None and raised.value.file == str(missing)
    assert str(raised.value) == tool_refusal(missing).removeprefix("gyrocap: ")


@pytest.mark.parametrize("call,error", [
    (lambda: gyrocap.evaluate(EXAMPLE, "hcm6"), ValueError),
    (lambda: gyrocap.evaluate(EXAMPLE, warning_level=256), ValueError),
    (lambda: gyrocap.evaluate(EXAMPLE, warning_level=1.5), ValueError),
    (lambda: gyrocap.evaluate(EXAMPLE, left_hand="yes"), TypeError),
    (lambda: gyrocap.reserve(EXAMPLE, max_growth=0), ValueError),
    (lambda: gyrocap.reserve(EXAMPLE, max_growth=101), ValueError),
    (lambda: gyrocap.html(EXAMPLE, paper="A5"), ValueError),
    (lambda: gyrocap.html(EXAMPLE, "compare", reserve=True), ValueError),
    (lambda: gyrocap.svg(EXAMPLE, "compare"), ValueError),
    (lambda: gyrocap.evaluate(42), TypeError),
], ids=["method", "warning level too high", "warning level not whole", "left_hand",
        "max growth too small", "max growth too large", "paper", "compare with reserve",
        "compare pictures", "source"])
def test_bad_arguments_are_pythons_errors(call, error):
    with pytest.raises(error):
        call()


def test_threads_give_what_one_thread_gives():
    sources = [SOURCE / "examples" / name for name in
               ("worked-example.json", "two-lane-roundabout.json", "bypass-roundabout.json")]
    calls = [(call, source) for source in sources
             for call in (gyrocap.evaluate, gyrocap.compare, gyrocap.reserve)]
    serial = [call(source) for call, source in calls]
    found = [[None] * len(calls) for _ in range(8)]
    failures = []

    def run(thread):
        try:
            for _ in range(3):
                for i, (call, source) in enumerate(calls):
                    found[thread][i] = call(json.loads(source.read_text(encoding="utf-8")))
        except Exception as error:  # reported below, in the main thread
            failures.append(error)

    threads = [threading.Thread(target=run, args=(t,)) for t in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []
    for results in found:
        assert results == serial


def test_no_file_is_left_in_the_working_or_temporary_folder(tmp_path):
    work = tmp_path / "work"
    temporary = tmp_path / "temporary"
    work.mkdir()
    temporary.mkdir()
    script = (
        "import gyrocap, sys\n"
        "p = sys.argv[1]\n"
        "gyrocap.evaluate(p); gyrocap.compare(p); gyrocap.reserve(p)\n"
        "gyrocap.html(p); gyrocap.svg(p); gyrocap.csv(p); gyrocap.to_frame(gyrocap.evaluate(p))\n"
    )
    environment = dict(os.environ, TMPDIR=str(temporary), PYTHONDONTWRITEBYTECODE="1")
    done = subprocess.run([sys.executable, "-c", script, str(SOURCE / "examples/worked-example.json")],
                          cwd=work, env=environment, capture_output=True)
    assert done.returncode == 0, done.stderr
    assert (done.stdout, done.stderr) == (b"", b"")
    assert list(work.iterdir()) == [] and list(temporary.iterdir()) == []


def test_version_is_the_tools():
    done = subprocess.run([TOOL, "--version"], capture_output=True, check=True)
    assert gyrocap.__version__ in done.stdout.decode("utf-8")
