"""Gyrocap for Python: a roundabout's capacities, delays, queues and levels of
service, the same results bit for bit as the command-line tool ``gyrocap``.

``evaluate``, ``compare`` and ``reserve`` give what ``gyrocap --json``,
``gyrocap compare --json`` and ``gyrocap reserve --json`` print, as Python
objects; ``html``, ``svg`` and ``csv`` give the page, the pictures and the CSV
file the same runs write; ``to_frame`` turns results into a pandas DataFrame
with the CSV's columns. A source is an intersection file's path, a ``dict`` in
the input format (docs/input-format.md) or the file's JSON text.

The evaluation is the tool's own: the library ``libgyrocap.so`` beside this
file, loaded as the tool loads it, and the tool's layers for the HCM method,
the reserve search and the outputs, in the native module ``_native``. A dict
goes to them as the tool's JSON values and the results come back as Python
objects, without a JSON text between. The library keeps module-wide state, so
its calls are serialised: any thread may call, one call runs at a time, and
the others wait (the interpreter's lock is released meanwhile). Nothing is
printed and no file is left behind; the library's warnings are in the results,
``warning_lines`` of each scenario, as ``--json`` carries them.
"""

import io
import json
import math
import os
import pathlib

__all__ = [
    "InputError",
    "compare",
    "csv",
    "evaluate",
    "html",
    "reserve",
    "svg",
    "to_frame",
]

_FOLDER = pathlib.Path(__file__).resolve().parent
_LIBRARY = str(_FOLDER / "libgyrocap.so")

from . import _native

__version__ = _native.version

# How messages, the CSV's "file" column and the page name a source that is
# not a file.
_DICT_NAME = "(dict)"
_TEXT_NAME = "(JSON text)"
# The name that stands for standard input, which the tool reads itself.
_STANDARD_INPUT = "-"

_METHODS = ("fhwa", "hcm7")
_PAPERS = ("A4", "Letter")
# The growth factors `gyrocap reserve --max-growth` accepts.
_SMALLEST_MAX_GROWTH = 0.01
_LARGEST_MAX_GROWTH = 100.0
# CSV columns that hold names, texts whatever they look like.
_NAME_COLUMNS = ("file", "intersection name", "scenario", "project title", "project number",
                 "project alternative")


class InputError(ValueError):
    """An intersection the tool refuses, as ``gyrocap`` refuses it with exit
    status 2. The text is the tool's message, "<file>: <path>: <what was
    found and expected>"; ``file`` is the path of the file (None for a dict or
    a JSON text), ``path`` the JSON path of the value at fault as in
    JavaScript, "(top level)" for the outermost object (None for a fault of
    the file as a whole, such as a missing file), and ``expected`` what was
    found and what was expected."""

    def __init__(self, message, file=None, path=None, expected=None):
        super().__init__(message)
        self.file = file
        self.path = path
        self.expected = expected


class _Source:
    """A source as the native call takes it: the name in messages, and the
    dict's document (_native.InputDocument), the file's text as bytes, or
    None when the tool reads the file itself."""

    __slots__ = ("name", "data", "file")

    def __init__(self, name, data, file):
        self.name = name
        self.data = data
        self.file = file


def _json_path(path, key):
    if isinstance(key, int):
        return f"{path}[{key}]"
    return f"{path}.{key}" if path else str(key)


def _unwritable_place(value, path=""):
    """The JSON path and the value of the first part of a dict that JSON
    cannot write, or None."""
    if isinstance(value, float) and not math.isfinite(value):
        return path, value
    if isinstance(value, dict):
        for key, item in value.items():
            if not isinstance(key, (str, int, float, bool)) and key is not None:
                return path, key
            found = _unwritable_place(item, _json_path(path, str(key)))
            if found:
                return found
        return None
    if isinstance(value, (list, tuple)):
        for index, item in enumerate(value):
            found = _unwritable_place(item, _json_path(path, index))
            if found:
                return found
        return None
    if value is None or isinstance(value, (str, int, float, bool)):
        return None
    return path, value


def _dict_text(source):
    try:
        return json.dumps(source, allow_nan=False, separators=(",", ":")).encode("ascii")
    except (TypeError, ValueError, RecursionError):
        found = _unwritable_place(source)
        path, value = found if found else ("", source)
        place = path or "(top level)"
        expected = (
            f"{value!r}, which JSON cannot write; expected a finite number, a text, true, "
            "false, null, an array or an object"
        )
        raise InputError(f"{_DICT_NAME}: {place}: {expected}", None, place, expected) from None


def _dict_source(source):
    """The dict as the tool's JSON values, walked once; a dict that JSON's
    text would not give back as it stands (a set, NaN, a key that is not a
    text, ...) goes as its text, so that it is refused or read as its file."""
    document = _native.document(source)
    return _Source(_DICT_NAME, document if document is not None else _dict_text(source), None)


def _source(source):
    if isinstance(source, dict):
        return _dict_source(source)
    if isinstance(source, (bytes, bytearray)):
        return _Source(_TEXT_NAME, bytes(source), None)
    if isinstance(source, str) and source.lstrip().startswith("{"):
        return _Source(_TEXT_NAME, source.encode("utf-8", "surrogateescape"), None)
    if isinstance(source, (str, os.PathLike)):
        name = os.fspath(source)
        if isinstance(name, bytes):
            name = os.fsdecode(name)
        if name == _STANDARD_INPUT:
            return _Source(name, None, name)
        # Read here, so that results remember the text they came from; a
        # file that cannot be read is left to the tool, which says why.
        try:
            with open(name, "rb") as file:
                return _Source(name, file.read(), name)
        except OSError:
            return _Source(name, None, name)
    raise TypeError(
        "source: expected a path, a dict in the input format or the file's JSON text, "
        f"not {type(source).__name__}"
    )


def _call(request, source):
    """The run's document as Python objects (forms "json" and "svg"), or its
    text as bytes."""
    request = dict(request, library=_LIBRARY, file=source.name)
    status, output = _native.run(request, source.data)
    if status == _native.OK:
        return output
    if status == _native.BAD_INPUT:
        error = json.loads(output)
        raise InputError(error["message"], source.file, error["path"], error["expected"])
    raise RuntimeError(output.decode("utf-8", "replace"))


def _text(data):
    return data.decode("utf-8", "surrogateescape")


class Results(dict):
    """The JSON document of ``evaluate``, ``compare`` or ``reserve``: equal to
    ``json.loads`` of what the tool prints, and remembering the run it came
    from, so that ``to_frame`` can ask the tool for its CSV."""

    __slots__ = ("_run",)


def _results(request, source):
    results = Results(_call(request, source))
    results._run = (request, source)
    return results


def _check_method(method, allowed=_METHODS):
    if method not in allowed:
        choices = ", ".join(repr(choice) for choice in allowed)
        raise ValueError(f"method: {method!r}; expected {choices}")
    return method


def _run_options(method, left_hand, warning_level):
    request = {"method": _check_method(method)}
    if left_hand is not None:
        if not isinstance(left_hand, bool):
            raise TypeError(f"left_hand: {left_hand!r}; expected True, False or None")
        request["traffic_side"] = "left" if left_hand else "right"
    if warning_level is not None:
        if isinstance(warning_level, bool) or not isinstance(warning_level, int) or not (
                0 <= warning_level <= 255):
            raise ValueError(f"warning_level: {warning_level!r}; expected a whole number from 0 to 255")
        request["warning_level"] = warning_level
    return request


def _growth_options(max_growth, scale_all):
    if isinstance(max_growth, bool) or not isinstance(max_growth, (int, float)) or not (
            _SMALLEST_MAX_GROWTH <= max_growth <= _LARGEST_MAX_GROWTH):
        raise ValueError(
            f"max_growth: {max_growth!r}; expected a number from {_SMALLEST_MAX_GROWTH} to "
            f"{_LARGEST_MAX_GROWTH:g}")
    return {"max_growth": float(max_growth), "scale_all": bool(scale_all)}


def evaluate(source, method="fhwa", *, left_hand=None, warning_level=None):
    """What ``gyrocap --json --method METHOD`` prints for the source.

    ``left_hand``: True for left-hand traffic (``--left-hand``), False for
    right-hand, None for the file's ``traffic_side``. ``warning_level``: the
    library's warnings of levels up to it are in the results (the tool's
    default, 1, when None; 0 for none)."""
    request = dict(_run_options(method, left_hand, warning_level), command="evaluate", form="json")
    return _results(request, _source(source))


def compare(source, *, left_hand=None, warning_level=None):
    """What ``gyrocap compare --json`` prints: both methods side by side."""
    request = dict(_run_options("fhwa", left_hand, warning_level), command="compare", form="json")
    return _results(request, _source(source))


def reserve(source, method="fhwa", max_growth=3.0, *, scale_all=False, left_hand=None,
            warning_level=None):
    """What ``gyrocap reserve --json --method METHOD --max-growth G`` prints:
    each scenario's capacity reserve. ``scale_all`` grows the bicycles and
    pedestrians with the vehicles (``--scale-all``)."""
    request = dict(_run_options(method, left_hand, warning_level), command="reserve", form="json",
                   **_growth_options(max_growth, scale_all))
    return _results(request, _source(source))


def _page_request(method, reserve_search, max_growth, scale_all, left_hand, warning_level):
    _check_method(method, _METHODS + ("compare",))
    if method == "compare":
        if reserve_search:
            raise ValueError("reserve: the comparison has no reserve search; expected "
                             "method 'fhwa' or 'hcm7'")
        return dict(_run_options("fhwa", left_hand, warning_level), command="compare")
    request = _run_options(method, left_hand, warning_level)
    if reserve_search:
        return dict(request, command="reserve", **_growth_options(max_growth, scale_all))
    return dict(request, command="evaluate")


def html(source, method="fhwa", paper="A4", *, reserve=False, max_growth=3.0, scale_all=False,
         left_hand=None, warning_level=None):
    """The page that ``--html`` writes, as a text: of the evaluation by
    ``method`` ("fhwa" or "hcm7"), of both side by side (``method="compare"``,
    as ``gyrocap compare --html``), or with ``reserve=True`` of the capacity
    reserve (``gyrocap reserve --html``). ``paper``: "A4" or "Letter"."""
    if paper not in _PAPERS:
        raise ValueError(f"paper: {paper!r}; expected 'A4' or 'Letter'")
    request = _page_request(method, reserve, max_growth, scale_all, left_hand, warning_level)
    request.update(form="html", paper=paper)
    return _text(_call(request, _source(source)))


def svg(source, method="fhwa", *, reserve=False, max_growth=3.0, scale_all=False, left_hand=None,
        warning_level=None):
    """The pictures that ``--svg`` writes, one text per scenario in the file's
    order: the roundabout with each entry's results, or with ``reserve=True``
    the capacity reserve's plot (``gyrocap reserve --svg``)."""
    request = _page_request(_check_method(method), reserve, max_growth, scale_all, left_hand,
                            warning_level)
    request["form"] = "svg"
    return _call(request, _source(source))


def csv(source, method="fhwa", *, left_hand=None, warning_level=None):
    """The CSV file that ``--csv`` writes for the source alone, as a text:
    by ``method`` ("fhwa" or "hcm7", each lane a row of its own), or both
    side by side (``method="compare"``, as ``gyrocap compare --csv``)."""
    request = _page_request(method, False, 3.0, False, left_hand, warning_level)
    request["form"] = "csv"
    return _text(_call(request, _source(source)))


def _number(field):
    return math.nan if field == "" else float(field)


def _typed_column(name, fields):
    """A CSV column as numbers when it holds numbers: whole numbers when every
    field is one, else floats with NaN for an empty field (an undefined
    result); texts as they stand otherwise, and names always."""
    if name in _NAME_COLUMNS:
        return fields
    try:
        numbers = [_number(field) for field in fields]
    except ValueError:
        return fields
    if all(field and field.lstrip("-").isdigit() for field in fields):
        return [int(field) for field in fields]
    if all(field == "" for field in fields):
        # Nothing to tell by: the header's unit or v/c says a number.
        return numbers if name.endswith(")") or "v/c" in name else fields
    return numbers


def _frame_of_csv(pandas, text):
    import csv as csv_module

    rows = list(csv_module.reader(io.StringIO(text, newline="")))
    header, records = rows[0], rows[1:]
    columns = {
        name: _typed_column(name, [record[c] for record in records])
        for c, name in enumerate(header)
    }
    return pandas.DataFrame(columns, columns=header)


def to_frame(results):
    """A pandas DataFrame with the CSV's columns (``--csv``), one row per
    scenario and approach and, by the HCM method, per lane; of what
    ``evaluate`` or ``compare`` returned, or of a list of such results, one
    after the other. Numbers are numbers (NaN where the CSV's field is empty,
    an undefined result), texts as they stand ("" where empty)."""
    try:
        import pandas
    except ImportError:
        raise ImportError(
            "gyrocap.to_frame needs pandas: install it (Debian: apt-get install python3-pandas)"
        ) from None
    many = isinstance(results, (list, tuple))
    frames = []
    for one in results if many else [results]:
        run = getattr(one, "_run", None) if isinstance(one, Results) else None
        if run is None:
            raise TypeError("to_frame: expected what gyrocap.evaluate or gyrocap.compare returned")
        request, source = run
        if request["command"] == "reserve":
            raise ValueError("to_frame: a capacity reserve has no CSV; expected what "
                             "gyrocap.evaluate or gyrocap.compare returned")
        frames.append(_frame_of_csv(pandas, _text(_call(dict(request, form="csv"), source))))
    if not frames:
        raise ValueError("to_frame: expected at least one result")
    return frames[0] if len(frames) == 1 else pandas.concat(frames, ignore_index=True)
