#!/usr/bin/env python3
"""The page's own checks around a page check's browser run (tests/browser/):

  fill-script FILE SCRIPT
      writes SCRIPT, JavaScript that types every value of the intersection
      FILE into the page's fields, field by field, as an engineer would, and
      adds the scenarios the file has beyond the page's first one;
  results DOM TOOL FILE [METHOD]
      runs the command-line tool, `TOOL --method METHOD --json FILE` (default
      fhwa), and checks that the results tables in DOM (the page's final DOM)
      show exactly its values, by the HCM method lane by lane, computed
      under the page's Content-Security-Policy;
  compare DOM TOOL FILE
      the same for both methods side by side, `TOOL compare --json FILE`, and
      each method's pictures;
  error DOM TOOL FILE
      runs `TOOL FILE`, which must refuse the file, and checks that the page
      shows the tool's message at the field (or group) of its JSON path and
      in the list of errors;
  option-error DOM PATH MESSAGE
      checks that the page shows MESSAGE at the run option PATH and in the
      list of errors;
  labels DOM
      checks that every field of the page has a label of its own, and none
      is taken out of the keyboard's reach.

Exit status 0 when the page agrees, 1 with a message when it does not, 77
(skipped) when the browser run left no DOM.
"""

import html.parser
import json
import os
import re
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


# A number as JavaScript writes one; anything else ("inf", as the tool
# writes an infinite result) is text.
NUMBER = re.compile(r"-?[0-9]+(\.[0-9]+)?(e[+-]?[0-9]+)?")


def page_value(text):
    if text == "null":
        return None
    if text is not None and NUMBER.fullmatch(text):
        return float(text)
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


def run_tool(arguments):
    output = subprocess.run(arguments, capture_output=True, text=True, check=False)
    if output.returncode != 0:
        fail(f"{' '.join(arguments)} exited {output.returncode}: {output.stderr}")
    return json.loads(output.stdout)


def shown_values(row):
    """data-key: data-value of a row's cells (and of its heading, a lane's name), in order."""
    return {e.get("data-key"): e.get("data-value") for e in row.walk() if e.tag in ("td", "th", "dd", "span")
            and e.get("data-key") and e.get("data-value") is not None}


def compare_values(place, values, cells):
    if list(cells) != list(values):
        fail(f"{place}: the page shows {list(cells)}, the tool gives {list(values)}")
    for key, value in values.items():
        if not same(value, page_value(cells[key])):
            fail(f"{place}, {key}: the page shows {cells[key]}, the tool gives {value!r}")
    return len(values)


def check_policy(dom):
    """The results were computed under a policy that lets only the page's
    own scripts and WebAssembly run: no inline script, no eval, nothing
    from elsewhere."""
    policies = [e.get("content", "") for e in dom.walk() if e.tag == "meta"
                and e.get("http-equiv", "").lower() == "content-security-policy"]
    if len(policies) != 1:
        fail(f"the page has {len(policies)} Content-Security-Policy meta elements; expected 1")
    directives = {d.split()[0]: d.split()[1:] for d in policies[0].split(";") if d.strip()}
    if directives.get("default-src") != ["'none'"]:
        fail(f"default-src is {directives.get('default-src')}; expected 'none'")
    if sorted(directives.get("script-src", [])) != ["'self'", "'wasm-unsafe-eval'"]:
        fail(f"script-src is {directives.get('script-src')}; expected 'self' 'wasm-unsafe-eval'")


def check_results(dom_name, tool, file_name, method="fhwa"):
    expected = run_tool([tool, "--method", method, "--json", file_name])
    dom = read_dom(dom_name)
    check_policy(dom)
    tables = {e.get("data-scenario"): e for e in dom.walk() if e.tag == "table" and "results" in
              e.get("class", "").split() and e.get("data-method") == method}
    summaries = {e.get("data-scenario"): e for e in dom.walk() if e.tag == "dl" and e.get("data-scenario")
                 and e.get("data-method") == method}
    if len(tables) != len(expected["scenarios"]):
        fail(f"the page shows {len(tables)} results tables; the tool gives {len(expected['scenarios'])} scenarios")
    compared = 0
    for index, scenario in enumerate(expected["scenarios"]):
        table = tables.get(str(index))
        caption = next((e.text() for e in table.walk() if e.tag == "caption"), None)
        if caption != scenario["name"]:
            fail(f"scenario {index}: the page's table is headed '{caption}', the tool says '{scenario['name']}'")
        rows = {e.get("data-approach"): e for e in table.walk() if e.tag == "tr" and e.get("data-approach")
                and e.get("data-lane") is None}
        if list(rows) != list(scenario["approaches"]):
            fail(f"scenario {index}: the page shows the approaches {list(rows)}, the tool {list(scenario['approaches'])}")
        for approach, values in scenario["approaches"].items():
            place = f"scenario {index}, {approach}"
            # By the HCM method each lane has a row of its own under its approach.
            lanes = values.get("lanes", [])
            lane_rows = [e for e in table.walk() if e.tag == "tr" and e.get("data-approach") == approach
                         and e.get("data-lane") is not None]
            if len(lane_rows) != len(lanes):
                fail(f"{place}: the page shows {len(lane_rows)} lanes, the tool {len(lanes)}")
            for lane, row in zip(lanes, lane_rows):
                compared += compare_values(f"{place}, lane {lane.get('lane')}", lane, shown_values(row))
            compared += compare_values(place, {k: v for k, v in values.items() if k != "lanes"},
                                       shown_values(rows[approach]))
        shown = {e.get("data-key"): e.get("data-value") for e in summaries[str(index)].walk() if e.tag == "dd"}
        for key, value in scenario.items():
            if key in ("name", "approaches"):
                continue
            if key not in shown or not same(value, page_value(shown[key])):
                fail(f"scenario {index}, {key}: the page shows {shown.get(key)}, the tool gives {value!r}")
            compared += 1
    print(f"page_checks: the page shows the tool's {compared} results of {file_name} by {method}")


def leaves_of(value, path=""):
    """{dotted path: value} of every value below `value` that is not an object."""
    if isinstance(value, dict):
        found = {}
        for key, item in value.items():
            found.update(leaves_of(item, f"{path}.{key}" if path else key))
        return found
    return {path: value}


def check_compare(dom_name, tool, file_name):
    expected = run_tool([tool, "compare", "--json", file_name])
    dom = read_dom(dom_name)
    tables = {e.get("data-scenario"): e for e in dom.walk() if e.tag == "table" and "compare" in
              e.get("class", "").split()}
    summaries = {e.get("data-scenario"): e for e in dom.walk() if e.tag == "dl" and e.get("data-scenario")
                 and e.get("data-method") == "compare"}
    if len(tables) != len(expected["scenarios"]):
        fail(f"the page shows {len(tables)} tables of both methods; the tool gives {len(expected['scenarios'])} scenarios")
    compared = 0
    for index, scenario in enumerate(expected["scenarios"]):
        table = tables[str(index)]
        caption = next((e.text() for e in table.walk() if e.tag == "caption"), "")
        if not caption.startswith(scenario["name"] + ":"):
            fail(f"scenario {index}: the page's table is headed '{caption}', the tool says '{scenario['name']}'")
        # Each approach's rows (a method's figures, the differences), then the intersection's.
        rows = {}
        for row in (e for e in table.walk() if e.tag == "tr" and e.get("data-approach")):
            rows.setdefault(row.get("data-approach"), {}).update(shown_values(row))
        if list(rows) != list(scenario["approaches"]) + ["intersection"]:
            fail(f"scenario {index}: the page shows the rows {list(rows)}, the tool the approaches "
                 f"{list(scenario['approaches'])} and the intersection")
        for approach, values in scenario["approaches"].items():
            cells = rows[approach]
            for key, value in leaves_of(values).items():
                if key not in cells or not same(value, page_value(cells[key])):
                    fail(f"scenario {index}, {approach}, {key}: the page shows {cells.get(key)}, the tool gives {value!r}")
                compared += 1
        shown = shown_values(summaries[str(index)])
        shown.update(rows["intersection"])
        for key, value in leaves_of({k: v for k, v in scenario.items() if k not in ("name", "approaches")}).items():
            if key not in shown or not same(value, page_value(shown[key])):
                fail(f"scenario {index}, {key}: the page shows {shown.get(key)}, the tool gives {value!r}")
            compared += 1
    # Each method's pictures, side by side.
    for method in expected["methods"]:
        column = next((e for e in dom.walk() if "method-figures" in e.get("class", "").split()
                       and e.get("data-method") == method), None)
        if column is None or sum(1 for e in column.walk() if e.tag == "img" and e.get("src")) != 2:
            fail(f"the page does not show the {method} method's two pictures")
    print(f"page_checks: the page shows both methods' {compared} results of {file_name} and their pictures")


# --- error ---------------------------------------------------------------------


def check_error(dom_name, tool, file_name):
    output = subprocess.run([tool, file_name], capture_output=True, text=True, check=False)
    prefix = f"gyrocap: {file_name}: "
    line = output.stderr.strip()
    if output.returncode != 2 or not line.startswith(prefix):
        fail(f"{tool} {file_name} should refuse the file; it exited {output.returncode}: {output.stderr}")
    path, _, message = line[len(prefix):].partition(": ")
    check_error_shown(dom_name, path, message)


def check_error_shown(dom_name, path, message):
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
    elif len(arguments) in (4, 5) and arguments[0] == "results":
        check_results(*arguments[1:])
    elif len(arguments) == 4 and arguments[0] == "compare":
        check_compare(*arguments[1:])
    elif len(arguments) == 4 and arguments[0] == "option-error":
        check_error_shown(*arguments[1:])
    elif len(arguments) == 2 and arguments[0] == "labels":
        check_labels(arguments[1])
    elif len(arguments) == 4 and arguments[0] == "error":
        check_error(*arguments[1:])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv[1:])
