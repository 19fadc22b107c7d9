"""pip install from a fresh clone, offline, into a venv that sees Debian's
packages, as docs/python.md says; then the installed package evaluates."""

import os
import subprocess
import sys

from conftest import SOURCE, tool_json

# Debian's Python, whose packages the venv sees.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def test_install_from_a_fresh_clone(tmp_path):
    clone = tmp_path / "clone"
    venv = tmp_path / "venv"
    subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", str(SOURCE), str(clone)],
                   check=True)
    subprocess.run([PYTHON, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    python = str(venv / "bin/python")
    environment = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    subprocess.run([python, "-m", "pip", "install", "--quiet", "--no-build-isolation",
                    "--no-index", "."], cwd=clone, env=environment, check=True)
    example = clone / "examples/worked-example.json"
    done = subprocess.run(
        [python, "-c", "import gyrocap, json, sys; print(gyrocap.__file__); "
         "print(json.dumps(gyrocap.evaluate(sys.argv[1])))", str(example)],
        cwd=tmp_path, env=environment, capture_output=True, check=True, text=True)
    where, results = done.stdout.splitlines()
    assert where.startswith(str(venv))
    assert __import__("json").loads(results) == tool_json("--json", example)
