"""A dict goes to the tool as its values, not as a text: what it gives must
be what its JSON text gives, accepted or refused, for every kind of value
Python may hold where JSON has one."""

import collections
import copy
import enum
import json

import pytest

import gyrocap
from conftest import SOURCE

EXAMPLE = SOURCE / "examples/two-lane-roundabout.json"


def example():
    return json.loads(EXAMPLE.read_text(encoding="utf-8"))


class Count(enum.IntEnum):
    TEN = 10


def volumes(document):
    return document["scenarios"][0]["volumes"]["northbound"]


def nest(depth):
    value = 1
    for _ in range(depth):
        value = [value]
    return value


# (label, how the example is changed) for values that the walk takes as they
# stand, and for those it leaves to the text (a set is left out: JSON has no
# text for it, test_errors_and_threads.py has its message).
CHANGES = [
    ("a tuple for an array", lambda d: d.update(scenarios=tuple(d["scenarios"]))),
    ("a float that is whole", lambda d: volumes(d).update(left=120.0)),
    ("a negative whole number", lambda d: volumes(d).update(left=-1)),
    ("a negative zero", lambda d: volumes(d).update(left=-0.0)),
    ("the largest unsigned whole number", lambda d: volumes(d).update(left=2**64 - 1)),
    ("a whole number beyond 64 bits", lambda d: volumes(d).update(left=2**70)),
    ("a whole number below -2**63", lambda d: volumes(d).update(left=-(2**63) - 1)),
    ("an IntEnum", lambda d: volumes(d).update(left=Count.TEN)),
    ("True for a number", lambda d: volumes(d).update(left=True)),
    ("None for a number", lambda d: volumes(d).update(left=None)),
    ("an OrderedDict", lambda d: d["approaches"].update(
        northbound=collections.OrderedDict(d["approaches"]["northbound"]))),
    ("a key that is a number", lambda d: volumes(d).update({7: 1})),
    ("a name with a lone surrogate", lambda d: d.update(name="Mill \ud800 Road")),
    ("a name beyond the BMP", lambda d: d.update(name="Mill Road \U0001F6B2")),
    ("nesting the reader takes", lambda d: d.update(unknown=nest(63))),
    ("nesting deeper than the reader takes", lambda d: d.update(unknown=nest(64))),
]


def outcome(call, source):
    """The results, or what the refusal says, without the name of the source."""
    try:
        return ("results", call(source))
    except gyrocap.InputError as error:
        return ("refused", error.path, error.expected)


@pytest.mark.parametrize("change", [case[1] for case in CHANGES], ids=[c[0] for c in CHANGES])
def test_a_dict_gives_what_its_text_gives(change):
    document = example()
    change(document)
    # Compact, as the package writes a dict it leaves to the text, so that a
    # parse error's column is the same.
    text = json.dumps(document, separators=(",", ":"))
    for call in (gyrocap.evaluate, gyrocap.compare):
        assert outcome(call, document) == outcome(call, text)


def test_results_keep_the_dict_as_it_was_evaluated():
    document = example()
    results = gyrocap.evaluate(document)
    untouched = copy.deepcopy(document)
    volumes(document).update(left=900)
    assert gyrocap.to_frame(results).equals(gyrocap.to_frame(gyrocap.evaluate(untouched)))
