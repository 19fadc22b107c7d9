"""What the package's tests share: the tool they are held against and the
intersection files they run."""

import json
import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("GYROCAP_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
TOOL = os.environ.get("GYROCAP_TOOL", str(SOURCE / "build/default/tool/gyrocap"))

EXAMPLES = sorted((SOURCE / "examples").glob("*.json"))
# The tool's fixtures at the edges: nothing evaluated, over capacity, huge
# numbers, a three-leg roundabout, the HCM method's lanes and bypasses.
HOSTILE = sorted((SOURCE / "tests/tool/fixtures").glob("*.json")) + sorted(
    (SOURCE / "tests/tool/hcm7").glob("*.json"))
INTERSECTIONS = EXAMPLES + HOSTILE


def run_tool(*arguments):
    """The tool's standard output; its exit status must be 0."""
    done = subprocess.run([TOOL, *map(str, arguments)], capture_output=True, check=True)
    return done.stdout.decode("utf-8")


def tool_json(*arguments):
    return json.loads(run_tool(*arguments))


def label(path):
    return path.name


@pytest.fixture(params=INTERSECTIONS, ids=label)
def intersection(request):
    return request.param
