#!/usr/bin/env python3
"""The page's own checks around a page check's browser run (tests/browser/):

  fill-script FILE SCRIPT
      writes SCRIPT, JavaScript that types every value of the intersection
      FILE into the page's fields, field by field, as an engineer would, and
      adds the scenarios the file has beyond the page's first one;
  results DOM TOOL FILE
      runs the command-line tool, `TOOL --json FILE`, and checks that the
      results tables in DOM (the page's final DOM) show exactly its values;
  error DOM TOOL FILE
      runs `TOOL FILE`, which must refuse the file, and checks that the page
      shows the tool's message at the field (or group) of its JSON path and
      in the list of errors;
  labels DOM
      checks that every field of the page has a label of its own, and none
      is taken out of the keyboard's reach.

Exit status 0 when the page agrees, 1 with a message when it does not, 77
(skipped) when the browser run left no DOM.
"""

import html.parser
import json
import os
import subprocess
import sys

SKIP = 77


class Element:
    def __init__(self, tag, attributes, parent):
        self.tag = tag
        self.attributes = dict(attributes)
        self.parent = parent
        self.children = []
        self.contents = []  # texts and child elements in document order

    def get(self, name, default=None):
        return self.attributes.get(name, default)

    def text(self):
        return "".join(part if isinstance(part, str) else part.text() for part in self.contents)

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


VOID_TAGS = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
             "track", "wbr"}


class TreeBuilder(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Element("#document", [], None)
        self.current = self.root

    def handle_starttag(self, tag, attributes):
        element = Element(tag, attributes, self.current)
        self.current.children.append(element)
        self.current.contents.append(element)
        if tag not in VOID_TAGS:
            self.current = element

    def handle_endtag(self, tag):
        node = self.current
        while node is not self.root and node.tag != tag:
            node = node.parent
        if node is not self.root:
            self.current = node.parent

    def handle_data(self, data):
        self.current.contents.append(data)


def read_dom(path):
    if not os.path.exists(path):
        # The page check before this one was skipped (no Chromium).
        print(f"page_checks: skipped: no {path}")
        sys.exit(SKIP)
    builder = TreeBuilder()
    with open(path, encoding="utf-8") as file:
        builder.feed(file.read())
    return builder.root


def fail(message):
    print(f"page_checks: {message}", file=sys.stderr)
    sys.exit(1)


# --- fill-script ---------------------------------------------------------------


def leaves(value, path):
    """(JSON path, text) of every value in the file, numbers as written."""
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "$schema":
                continue
            yield from leaves(item, f"{path}.{key}" if path else key)
    elif isinstance(value, list):
        for index, item in enumerate(value):
            yield from leaves(item, f"{path}[{index}]")
    else:
        yield path, value


def fill_script(file_name, script_name):
    with open(file_name, encoding="utf-8") as file:
        document = json.load(file, parse_float=str, parse_int=str)
    steps = [[path, value] for path, value in leaves(document, "")]
    scenarios = len(document.get("scenarios", []))
    script = f"""// Generated from {file_name} by page_checks.py fill-script.
(function () {{
  var steps = {json.dumps(steps, indent=1)};
  for (var added = 1; added < {scenarios}; ++added) document.getElementById('add-scenario').click();
  steps.forEach(function (step) {{
    var field = document.querySelector('[data-path="' + step[0] + '"]');
    if (!field) throw new Error('the page has no field for ' + step[0]);
    field.focus();
    if (field.type === 'checkbox') field.checked = step[1] === true;
    else field.value = String(step[1]);
    field.dispatchEvent(new Event('input', {{ bubbles: true }}));
    field.dispatchEvent(new Event('change', {{ bubbles: true }}));
  }});
  window.gyrocapFilled = true;
}})();
"""
    with open(script_name, "w", encoding="utf-8") as file:
        file.write(script)


# --- results -------------------------------------------------------------------


def page_value(text):
    if text == "null":
        return None
    try:
        return float(text)
    except ValueError:
        return text


def same(tool_value, shown):
    # The page writes true and false, lists and objects as JavaScript's JSON.
    if isinstance(tool_value, (bool, list, dict)):
        try:
            return json.loads(shown) == tool_value
        except (TypeError, ValueError):
            return False
    if not isinstance(tool_value, (int, float)):
        return tool_value == shown
    # The page keeps JavaScript's shortest text of the double, which reads
    # back as the same double.
    return isinstance(shown, float) and shown == float(tool_value)


def check_results(dom_name, tool, file_name):
    output = subprocess.run([tool, "--json", file_name], capture_output=True, text=True, check=False)
    if output.returncode != 0:
        fail(f"{tool} --json {file_name} exited {output.returncode}: {output.stderr}")
    expected = json.loads(output.stdout)
    dom = read_dom(dom_name)
    tables = {e.get("data-scenario"): e for e in dom.walk() if e.tag == "table" and "results" in
              e.get("class", "").split()}
    summaries = {e.get("data-scenario"): e for e in dom.walk() if e.tag == "dl" and e.get("data-scenario")}
    if len(tables) != len(expected["scenarios"]):
        fail(f"the page shows {len(tables)} results tables; the tool gives {len(expected['scenarios'])} scenarios")
    compared = 0
    for index, scenario in enumerate(expected["scenarios"]):
        table = tables.get(str(index))
        caption = next((e.text() for e in table.walk() if e.tag == "caption"), None)
        if caption != scenario["name"]:
            fail(f"scenario {index}: the page's table is headed '{caption}', the tool says '{scenario['name']}'")
        rows = {e.get("data-approach"): e for e in table.walk() if e.tag == "tr" and e.get("data-approach")}
        if list(rows) != list(scenario["approaches"]):
            fail(f"scenario {index}: the page shows the approaches {list(rows)}, the tool {list(scenario['approaches'])}")
        for approach, values in scenario["approaches"].items():
            cells = {e.get("data-key"): e.get("data-value") for e in rows[approach].walk() if e.tag == "td"}
            if list(cells) != list(values):
                fail(f"scenario {index}, {approach}: the page shows {list(cells)}, the tool gives {list(values)}")
            for key, value in values.items():
                if not same(value, page_value(cells[key])):
                    fail(f"scenario {index}, {approach}, {key}: the page shows {cells[key]}, the tool gives {value!r}")
                compared += 1
        shown = {e.get("data-key"): e.get("data-value") for e in summaries[str(index)].walk() if e.tag == "dd"}
        for key, value in scenario.items():
            if key in ("name", "approaches"):
                continue
            if key not in shown or not same(value, page_value(shown[key])):
                fail(f"scenario {index}, {key}: the page shows {shown.get(key)}, the tool gives {value!r}")
            compared += 1
    print(f"page_checks: the page shows the tool's {compared} results of {file_name}")


# --- error ---------------------------------------------------------------------


def check_error(dom_name, tool, file_name):
    output = subprocess.run([tool, file_name], capture_output=True, text=True, check=False)
    prefix = f"gyrocap: {file_name}: "
    line = output.stderr.strip()
    if output.returncode != 2 or not line.startswith(prefix):
        fail(f"{tool} {file_name} should refuse the file; it exited {output.returncode}: {output.stderr}")
    path, _, message = line[len(prefix):].partition(": ")
    dom = read_dom(dom_name)
    by_id = {e.get("id"): e for e in dom.walk() if e.get("id")}
    items = [e for e in dom.walk() if e.tag == "li" and e.get("data-error-path") == path]
    if not items or not items[0].text().endswith(message):
        fail(f"the page's list of errors has no '{path}: {message}'; it shows "
             f"{[e.text() for e in dom.walk() if e.tag == 'li' and e.get('data-error-path') is not None]}")
    field = next((e for e in dom.walk() if e.tag in ("input", "select") and e.get("data-path") == path), None)
    if field is not None:
        if field.get("aria-invalid") != "true":
            fail(f"the field {path} is not marked invalid")
        shown = by_id[field.get("id") + "-error"].text()
    else:
        # No field of its own (an unknown key): the nearest group around it.
        parts = path.split(".")
        shown = None
        while parts and shown is None:
            holder = next((e for e in dom.walk() if e.get("data-path") == ".".join(parts) and e.tag != "input"), None)
            if holder is not None:
                shown = next((e.text() for e in holder.walk() if "group-error" in e.get("class", "")), None)
            parts.pop()
    if shown != message:
        fail(f"at {path} the page shows '{shown}'; the tool says '{message}'")
    print(f"page_checks: the page shows the tool's error at {path}: {message}")


# --- labels --------------------------------------------------------------------


def check_labels(dom_name):
    dom = read_dom(dom_name)
    labelled = {e.get("for") for e in dom.walk() if e.tag == "label" and e.get("for")}
    fields = [e for e in dom.walk() if e.tag in ("input", "select", "textarea")]
    for field in fields:
        name = field.get("data-path") or field.get("id")
        if field.get("type") == "hidden":
            continue
        if field.get("id") not in labelled and not field.get("aria-label"):
            fail(f"the field {name} has no label")
        if field.get("tabindex") == "-1" and field.get("id") != "open-file":
            fail(f"the field {name} cannot be reached with the keyboard")
    ids = [e.get("id") for e in dom.walk() if e.get("id")]
    twice = sorted({i for i in ids if ids.count(i) > 1})
    if twice:
        fail(f"ids given twice: {twice}")
    print(f"page_checks: all {len(fields)} fields are labelled and reachable")


def main(arguments):
    if len(arguments) == 3 and arguments[0] == "fill-script":
        fill_script(arguments[1], arguments[2])
    elif len(arguments) == 4 and arguments[0] == "results":
        check_results(*arguments[1:])
    elif len(arguments) == 2 and arguments[0] == "labels":
        check_labels(arguments[1])
    elif len(arguments) == 4 and arguments[0] == "error":
        check_error(*arguments[1:])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv[1:])
