#!/usr/bin/env python3
"""Checks one HTML page in headless Chromium, as a reader sees it.

At each width (1280 px and a phone's 390 px unless told otherwise) the page is
opened through Chromium's DevTools protocol, with the viewport emulated at that
width (a phone's width as a mobile viewport, so a page without a viewport
meta tag is laid out 980 px wide as on a real phone), and checked:

  * the screenshot is not blank: enough of its pixels differ from its most
    common colour;
  * nothing overflows horizontally: the document's scroll width equals the
    viewport's width;
  * every SVG (or every element the --svg-selector matches) has a non-zero
    rendered width and height.

The page's scripts must not throw and everything it loads must load; with
--self-contained it may load nothing beyond itself (data: and blob: aside).
--script runs in the page after its load event (to fill a form), --wait-for
holds the measurement until the page has finished computing, and --text-of,
--results and --dump-dom give the caller what the page showed.

Then the page is printed with Chromium's --print-to-pdf, and pdftotext must
find every --expect-text string (blanks and line breaks count as one blank)
and pdfinfo must report every page in the --paper size (either orientation).
The print runs with --no-pdf-header-footer: the page's own @page rules set
its margins, and its @page margin boxes (@top-right, @bottom-center with
counter(page)) print its name and page numbers; Chromium's own header would
add the date and the address of the file. --pdf-header-footer keeps it.
The print shows the page as loaded, with --fragment, after
--virtual-time-budget ms of page time; --script does not run there.

Exit status: 0 all checks passed; 1 a check failed (the message names the page,
the width and the check); 2 the harness could not run (bad option, browser
crashed or hung); 77 a tool is missing (chromium, pdftotext, pdfinfo), which
CTest reports as skipped.

Python 3 standard library only: the DevTools protocol is spoken over a small
WebSocket client below, the PNG decoded with zlib.
"""

import argparse
import base64
import collections
import hashlib
import json
import os
import pathlib
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIP = 77

# Portrait page sizes in PDF points (1/72 inch).
PAPER_SIZES = {"A4": (595.28, 841.89), "Letter": (612.0, 792.0)}
PAPER_TOLERANCE_POINTS = 1.0

# Viewport heights that go with the widths: a laptop screen and a phone's.
DESKTOP_HEIGHT = 800
PHONE_HEIGHT = 844
PHONE_WIDTH_LIMIT = 768  # narrower widths are emulated as a phone

# Off unless running as root, where Chromium refuses to start with its
# sandbox on.
BROWSER_FLAGS = [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--hide-scrollbars",
    "--mute-audio",
]


class CheckFailed(Exception):
    """A check of the page failed: the page is at fault."""


class HarnessError(Exception):
    """The harness could not check the page: the browser or the setup is at fault."""


# --- Finding the tools -------------------------------------------------------


def find_chromium(given):
    for candidate in (given, os.environ.get("GYROCAP_CHROMIUM")):
        if candidate:
            path = shutil.which(candidate)
            if not path:
                raise HarnessError(f"Chromium '{candidate}' (from --chromium or GYROCAP_CHROMIUM) is not an executable")
            return path
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def browser_flags(user_data_dir):
    flags = BROWSER_FLAGS + [f"--user-data-dir={user_data_dir}"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


def start_browser(chromium, arguments, **popen_arguments):
    # A session of its own, so that a hung browser is ended with all its
    # helper processes.
    return subprocess.Popen([chromium] + arguments, start_new_session=True, **popen_arguments)


def end_browser(process):
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.wait()


# --- A small WebSocket client, enough for the DevTools protocol --------------


class WebSocket:
    def __init__(self, url, deadline):
        match = re.fullmatch(r"ws://([^/:]+):(\d+)(/.*)", url)
        if not match:
            raise HarnessError(f"unexpected DevTools address {url}")
        host, port, path = match.group(1), int(match.group(2)), match.group(3)
        self.deadline = deadline
        self.sock = socket.create_connection((host, port), timeout=self._remaining())
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
            f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
        )
        self.sock.sendall(request.encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            self.buffer += self._receive_some()
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        accept = base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest())
        if b" 101 " not in head.split(b"\r\n")[0] or accept not in head:
            raise HarnessError(f"DevTools refused the connection: {head.decode(errors='replace')}")

    def _remaining(self):
        remaining = self.deadline - time.monotonic()
        if remaining <= 0:
            raise HarnessError("no answer from the browser within --timeout")
        return remaining

    def _receive_some(self):
        self.sock.settimeout(self._remaining())
        try:
            data = self.sock.recv(1 << 20)
        except socket.timeout:
            raise HarnessError("no answer from the browser within --timeout") from None
        if not data:
            raise HarnessError("the browser closed the DevTools connection")
        return data

    def _take(self, count):
        while len(self.buffer) < count:
            self.buffer += self._receive_some()
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def send_text(self, text):
        payload = text.encode()
        header = bytes([0x81])
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        elif len(payload) < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(byte ^ mask[index % 4] for index, byte in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def receive_text(self):
        message = b""
        while True:
            first, second = self._take(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._take(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._take(8))[0]
            payload = self._take(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise HarnessError("the browser closed the DevTools connection")
            if opcode in (0x9, 0xA):  # ping, pong: no answer needed by Chromium
                continue
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        self.sock.close()


class DevTools:
    """The browser's DevTools endpoint; commands go to one attached page."""

    def __init__(self, url, deadline):
        self.socket = WebSocket(url, deadline)
        self.next_id = 0
        self.stage = "connecting"
        # Every event stays for the checks to read once the page is measured.
        self.events = []

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send_text(json.dumps(message))
        while True:
            answer = json.loads(self.socket.receive_text())
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise HarnessError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def wait_for_event(self, method, session):
        while True:
            for event in self.events_of(session, method):
                return event
            self.events.append(json.loads(self.socket.receive_text()))

    def events_of(self, session, *methods):
        return [event for event in self.events if event.get("sessionId") == session and event["method"] in methods]

    def evaluate(self, session, expression):
        result = self.call(
            "Runtime.evaluate", session, expression=expression, awaitPromise=True, returnByValue=True
        )
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise CheckFailed(f"the page's script failed: {text}")
        return result["result"].get("value")


def wait_for_devtools_address(process, user_data_dir, deadline):
    # Chromium writes the port it chose and the browser's path into this file.
    port_file = pathlib.Path(user_data_dir, "DevToolsActivePort")
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise HarnessError(f"the browser exited at start with status {process.returncode}")
        if port_file.exists():
            lines = port_file.read_text().split()
            if len(lines) >= 2:
                return f"ws://127.0.0.1:{lines[0]}{lines[1]}"
        time.sleep(0.05)
    raise HarnessError("timed out waiting for the browser to start")


# --- In the page ------------------------------------------------------------

# Runs in the page at the end: what the checks need, plus the texts the caller
# asked for. An element overflows when it reaches past the viewport while its
# parent does not: that is the one to fix.
MEASURE_SCRIPT = r"""
(async (width, svgSelector, textSelectors, wantDom) => {
  await document.fonts.ready;
  await new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)));
  const root = document.documentElement;
  const describe = element => {
    let text = element.localName;
    if (element.id) text += '#' + element.id;
    for (const name of Array.from(element.classList).slice(0, 2)) text += '.' + name;
    const title = element.querySelector(':scope > title');
    if (title) text += ' "' + title.textContent.trim().slice(0, 40) + '"';
    return text;
  };
  const overflowing = [];
  for (const element of document.body ? document.body.querySelectorAll('*') : []) {
    const right = element.getBoundingClientRect().right + window.scrollX;
    const parent = element.parentElement;
    const parentRight = parent.getBoundingClientRect().right + window.scrollX;
    if (right > width + 0.5 && (parent === document.body || parentRight <= width + 0.5))
      overflowing.push(describe(element) + ' reaches ' + Math.round(right) + ' px');
  }
  const svgs = Array.from(document.querySelectorAll(svgSelector), (element, index) => {
    const box = element.getBoundingClientRect();
    return {index, name: describe(element), width: box.width, height: box.height};
  });
  const texts = {};
  for (const selector of textSelectors)
    texts[selector] = Array.from(document.querySelectorAll(selector), element => element.textContent.trim());
  return {
    innerWidth: window.innerWidth,
    clientWidth: root.clientWidth,
    scrollWidth: root.scrollWidth,
    hasViewportMeta: document.querySelector('meta[name="viewport"]') !== null,
    overflowing: overflowing.slice(0, 3),
    svgs,
    texts,
    dom: wantDom ? '<!DOCTYPE html>\n' + root.outerHTML : null,
  };
})
"""


def open_page(devtools, url, width, options):
    height = PHONE_HEIGHT if width < PHONE_WIDTH_LIMIT else DESKTOP_HEIGHT
    target = devtools.call("Target.createTarget", url="about:blank")["targetId"]
    session = devtools.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    devtools.call(
        "Emulation.setDeviceMetricsOverride",
        session,
        width=width,
        height=height,
        deviceScaleFactor=1,
        mobile=width < PHONE_WIDTH_LIMIT,
    )
    for domain in ("Page", "Runtime", "Network"):
        devtools.call(f"{domain}.enable", session)
    navigation = devtools.call("Page.navigate", session, url=url)
    if navigation.get("errorText"):
        raise CheckFailed(f"the page did not load: {navigation['errorText']}")
    devtools.stage = "waiting for the page's load event"
    devtools.wait_for_event("Page.loadEventFired", session)
    if options.script:
        devtools.stage = f"running {options.script}"
        devtools.evaluate(session, options.script.read_text())
    if options.wait_for:
        devtools.stage = f"waiting for {options.wait_for}"
        wait_until_true(devtools, session, options.wait_for, devtools.socket.deadline - time.monotonic() - 1)
    return target, session


def script_and_network_failures(devtools, session, url, self_contained):
    failures = []
    for event in devtools.events_of(session, "Runtime.exceptionThrown"):
        details = event["params"]["exceptionDetails"]
        text = details.get("exception", {}).get("description") or details.get("text")
        failures.append(f"the page's script threw: {text.splitlines()[0]}")
    page = url.split("#")[0]
    requested = {}
    for event in devtools.events_of(session, "Network.requestWillBeSent"):
        address = event["params"]["request"]["url"]
        requested[event["params"]["requestId"]] = address
        if self_contained and address.split("#")[0] != page and not address.startswith(("data:", "blob:", "about:")):
            failures.append(f"fetched {address}, but the page must be self-contained")
    for event in devtools.events_of(session, "Network.loadingFailed"):
        if not event["params"].get("canceled"):
            address = requested.get(event["params"]["requestId"], "?")
            failures.append(f"could not load {address}: {event['params']['errorText']}")
    return failures


def wait_until_true(devtools, session, expression, timeout):
    # Polled in the page, so that a page that computes after its load event
    # (a WebAssembly module, a worker) is measured once it has finished.
    waited = devtools.evaluate(
        session,
        f"""new Promise(done => {{
              const started = performance.now();
              const poll = () => {{
                let ready = false;
                try {{ ready = Boolean({expression}); }} catch (error) {{}}
                if (ready) done(true);
                else if (performance.now() - started > {timeout * 1000}) done(false);
                else setTimeout(poll, 50);
              }};
              poll();
            }})""",
    )
    if not waited:
        raise CheckFailed(f"--wait-for {expression!r} did not become true")


def check_width(devtools, url, width, options, results, dom_path):
    target, session = open_page(devtools, url, width, options)
    try:
        devtools.stage = "measuring the page"
        arguments = [width, options.svg_selector, options.text_of, dom_path is not None]
        measured = devtools.evaluate(session, f"{MEASURE_SCRIPT}(...{json.dumps(arguments)})")
        screenshot = base64.b64decode(
            devtools.call("Page.captureScreenshot", session, format="png", optimizeForSpeed=True)["data"]
        )
        failures = script_and_network_failures(devtools, session, url, options.self_contained)
    finally:
        devtools.call("Target.closeTarget", targetId=target)

    if dom_path is not None:
        pathlib.Path(dom_path).write_text(measured.pop("dom"), encoding="utf-8")
    measured.pop("dom", None)
    results[str(width)] = measured
    screenshot_path = pathlib.Path(options.screenshots, f"{options.name}-{width}.png")
    screenshot_path.write_bytes(screenshot)

    ink = ink_fraction(decode_png(screenshot))
    measured["ink"] = ink
    if ink < options.min_ink:
        failures.append(
            f"the screenshot is blank: {ink:.3%} of its pixels differ from the background "
            f"(at least {options.min_ink:.3%} expected; see {screenshot_path})"
        )
    # On a phone, content wider than the screen widens the layout viewport
    # itself, so both widths are held against the width asked for.
    laid_out = max(measured["scrollWidth"], measured["innerWidth"])
    if laid_out != width:
        if measured["hasViewportMeta"]:
            culprits = "; ".join(measured["overflowing"])
        else:
            culprits = 'no <meta name="viewport"> tag: a phone lays the page out 980 px wide'
        failures.append(
            f"horizontal overflow: the page is {laid_out} px wide in a {width} px viewport"
            + (f" ({culprits})" if culprits else "")
        )
    for svg in measured["svgs"]:
        if svg["width"] <= 0 or svg["height"] <= 0:
            failures.append(
                f"SVG {svg['index'] + 1} ({svg['name']}) rendered {svg['width']:g} x {svg['height']:g} px"
            )
    return failures


# --- The screenshot ----------------------------------------------------------


def decode_png(data):
    """Pixels of an 8-bit, non-interlaced PNG as (width, channels, rows)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise HarnessError("the screenshot is not a PNG")
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position : position + 8])
        body = data[position + 8 : position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    if depth != 8 or interlace:
        raise HarnessError(f"unsupported screenshot PNG (depth {depth}, interlace {interlace})")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytes(stride)
    for row_index in range(height):
        start = row_index * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(bytes(line))
        previous = line
    return width, channels, rows


def unfilter(kind, line, previous, channels):
    if kind == 0:
        return
    if kind == 2:
        line[:] = add_bytewise(line, previous)
        return
    for index in range(len(line)):
        left = line[index - channels] if index >= channels else 0
        up = previous[index]
        if kind == 1:
            line[index] = (line[index] + left) & 0xFF
        elif kind == 3:
            line[index] = (line[index] + ((left + up) >> 1)) & 0xFF
        elif kind == 4:
            upper_left = previous[index - channels] if index >= channels else 0
            estimate = left + up - upper_left
            distances = (abs(estimate - left), abs(estimate - up), abs(estimate - upper_left))
            predictor = (left, up, upper_left)[distances.index(min(distances))]
            line[index] = (line[index] + predictor) & 0xFF
        else:
            raise HarnessError(f"the screenshot has an unknown PNG filter {kind}")


def add_bytewise(first, second):
    """first + second modulo 256 in each byte, all bytes at once: the low seven
    bits of each byte add without reaching the next byte, the top bit is their
    exclusive or."""
    length = len(first)
    low = int.from_bytes(b"\x7f" * length, "big")
    a, b = int.from_bytes(first, "big"), int.from_bytes(second, "big")
    return (((a & low) + (b & low)) ^ ((a ^ b) & ~low)).to_bytes(length, "big")


def ink_fraction(image):
    """The share of pixels that differ from the background, the most common
    colour of a sample of the pixels."""
    width, channels, rows = image
    if not rows or not width:
        return 0.0
    sample = collections.Counter(
        row[index : index + channels] for row in rows for index in range(0, len(row), channels * 16)
    )
    background = sample.most_common(1)[0][0]
    background_row = background * width
    matching = 0
    for row in rows:
        if row == background_row:
            matching += width
        else:
            matching += sum(row[index : index + channels] == background for index in range(0, len(row), channels))
    total = width * len(rows)
    return (total - matching) / total


# --- Print ---------------------------------------------------------------


def print_to_pdf(chromium, url, pdf_path, options, scratch):
    arguments = browser_flags(pathlib.Path(scratch, "print-profile")) + [
        f"--print-to-pdf={pdf_path}",
        f"--virtual-time-budget={options.virtual_time_budget}",
    ]
    if not options.pdf_header_footer:
        arguments.append("--no-pdf-header-footer")
    process = start_browser(chromium, arguments + [url], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        _, errors = process.communicate(timeout=options.timeout)
    except subprocess.TimeoutExpired:
        end_browser(process)
        raise HarnessError(f"printing to PDF did not finish within {options.timeout} s") from None
    finally:
        end_browser(process)
    if process.returncode != 0 or not pathlib.Path(pdf_path).exists():
        raise HarnessError(
            f"printing to PDF failed (status {process.returncode}): {errors.decode(errors='replace')[-500:]}"
        )


def check_pdf(pdf_path, options):
    failures = []
    text = run_tool(["pdftotext", "-enc", "UTF-8", str(pdf_path), "-"], options.timeout)
    # Lines break and blanks double where the page wraps: compare words.
    flowing = " ".join(text.split())
    for wanted in options.expect_text:
        if " ".join(wanted.split()) not in flowing:
            failures.append(f"the PDF does not contain {wanted!r}")
    pages = 0
    if options.paper != "none":
        info = run_tool(["pdfinfo", "-f", "1", "-l", "100000", str(pdf_path)], options.timeout)
        expected = sorted(PAPER_SIZES[options.paper])
        for match in re.finditer(r"Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts", info):
            pages += 1
            size = sorted((float(match.group(2)), float(match.group(3))))
            if any(abs(a - b) > PAPER_TOLERANCE_POINTS for a, b in zip(size, expected)):
                failures.append(
                    f"PDF page {match.group(1)} is {match.group(2)} x {match.group(3)} pts, "
                    f"not {options.paper} ({expected[0]:g} x {expected[1]:g} pts)"
                )
        if pages == 0:
            failures.append("pdfinfo reports no pages")
    return failures, pages


def run_tool(command, timeout):
    try:
        result = subprocess.run(command, capture_output=True, timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        raise HarnessError(f"{command[0]} did not finish within {timeout} s") from None
    if result.returncode != 0:
        raise HarnessError(f"{command[0]} failed: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout.decode("utf-8", errors="replace")


# --- The whole check --------------------------------------------------------


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description="Check an HTML page in headless Chromium.")
    parser.add_argument("page", type=pathlib.Path, help="the HTML file")
    parser.add_argument("--name", help="label for messages and screenshot files (default: the file's stem)")
    parser.add_argument("--fragment", default="", help="appended to the page's address after '#'")
    parser.add_argument(
        "--widths", default="1280,390", help="comma-separated viewport widths in CSS px (default 1280,390)"
    )
    parser.add_argument("--screenshots", type=pathlib.Path, help="folder for NAME-WIDTH.png (default: a temp folder)")
    parser.add_argument("--min-ink", type=float, default=0.002, help="least share of non-background pixels")
    parser.add_argument("--svg-selector", default="svg", help="the elements that must render with a size")
    parser.add_argument("--script", type=pathlib.Path, help="JavaScript run in the page after its load event")
    parser.add_argument(
        "--self-contained", action="store_true", help="fail on any request other than the page itself"
    )
    parser.add_argument("--wait-for", help="JavaScript expression to wait for before measuring")
    parser.add_argument("--text-of", action="append", default=[], help="CSS selector whose texts go to --results")
    parser.add_argument("--results", type=pathlib.Path, help="write the measurements and texts as JSON here")
    parser.add_argument("--dump-dom", type=pathlib.Path, help="write the final DOM at the first width here")
    parser.add_argument("--expect-text", action="append", default=[], help="text the PDF must contain")
    parser.add_argument("--paper", choices=["A4", "Letter", "none"], default="none", help="expected PDF page size")
    parser.add_argument("--pdf", type=pathlib.Path, help="keep the PDF here")
    parser.add_argument("--no-pdf", action="store_true", help="do not print the page")
    parser.add_argument(
        "--pdf-header-footer",
        action="store_true",
        help="keep Chromium's own header and footer (date, title, address, page numbers) in the PDF",
    )
    parser.add_argument("--virtual-time-budget", type=int, default=5000, help="ms of page time before printing")
    parser.add_argument(
        "--timeout",
        type=float,
        default=60,
        help="seconds each browser run (all widths on screen; the print) may take before it counts as hung",
    )
    parser.add_argument("--chromium", help="the browser (default: $GYROCAP_CHROMIUM, else chromium on PATH)")
    options = parser.parse_args(argv)
    options.name = options.name or options.page.stem
    try:
        options.widths = [int(width) for width in options.widths.split(",")]
    except ValueError:
        parser.error(f"--widths {options.widths!r}: expected comma-separated whole numbers")
    return options


def check_page(options):
    chromium = find_chromium(options.chromium)
    wants_pdf = not options.no_pdf
    missing = [] if chromium else ["chromium (set GYROCAP_CHROMIUM or install Debian's chromium)"]
    if wants_pdf:
        missing += [f"{tool} (poppler-utils)" for tool in ("pdftotext", "pdfinfo") if not shutil.which(tool)]
    if missing:
        print(f"check_page: skipped {options.page}: missing {', '.join(missing)}")
        return SKIP
    if not options.page.is_file():
        raise HarnessError(f"no such page {options.page}")
    if options.results:
        # No stale results for a reader when this run fails early.
        options.results.unlink(missing_ok=True)
    url = options.page.resolve().as_uri() + (f"#{options.fragment}" if options.fragment else "")

    failures, results = [], {}
    with tempfile.TemporaryDirectory(prefix="gyrocap-page-check-") as scratch:
        if options.screenshots is None:
            options.screenshots = pathlib.Path(scratch)
        options.screenshots.mkdir(parents=True, exist_ok=True)

        started = time.monotonic()
        profile = pathlib.Path(scratch, "profile")
        browser = start_browser(
            chromium,
            browser_flags(profile) + ["--remote-debugging-port=0", "about:blank"],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        try:
            deadline = started + options.timeout
            devtools = DevTools(wait_for_devtools_address(browser, profile, deadline), deadline)
            for index, width in enumerate(options.widths):
                width_started = time.monotonic()
                dom_path = options.dump_dom if index == 0 else None
                try:
                    width_failures = check_width(devtools, url, width, options, results, dom_path)
                except (CheckFailed, HarnessError) as error:
                    raise type(error)(f"at {width} px, {devtools.stage}: {error}") from None
                failures += [f"at {width} px: {failure}" for failure in width_failures]
                results[str(width)]["seconds"] = round(time.monotonic() - width_started, 2)
            devtools.socket.close()
        finally:
            end_browser(browser)

        if wants_pdf:
            print_started = time.monotonic()
            pdf_path = options.pdf or pathlib.Path(scratch, f"{options.name}.pdf")
            pdf_path.parent.mkdir(parents=True, exist_ok=True)
            print_to_pdf(chromium, url, pdf_path, options, scratch)
            pdf_failures, pages = check_pdf(pdf_path, options)
            failures += [f"in print: {failure}" for failure in pdf_failures]
            results["pdf"] = {"pages": pages, "seconds": round(time.monotonic() - print_started, 2)}
        total = time.monotonic() - started

    if options.results:
        options.results.write_text(json.dumps(results, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    if failures:
        for failure in failures:
            print(f"check_page: FAIL {options.page}: {failure}", file=sys.stderr)
        return 1
    widths = ", ".join(f"{width} px ({len(results[str(width)]['svgs'])} SVG)" for width in options.widths)
    printed = f"; PDF {results['pdf']['pages']} page(s)" if wants_pdf else ""
    print(f"check_page: PASS {options.page}: {widths}{printed}; {total:.1f} s")
    return 0


def main(argv):
    options = parse_arguments(argv)
    try:
        return check_page(options)
    except CheckFailed as failure:
        print(f"check_page: FAIL {options.page}: {failure}", file=sys.stderr)
        return 1
    except HarnessError as error:
        print(f"check_page: ERROR {options.page}: {error}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
