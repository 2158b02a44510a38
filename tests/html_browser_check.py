"""The HTML page in a real browser: Debian's chromium, headless, with every
request to the network made to fail. The DOM it builds holds the charts and
their rows, the page asks for nothing from outside, and its screenshot shows
the charts drawn.

Usage: html_browser_check.py PROGRAM PARTS, where PROGRAM is tests/runs/html_run
and PARTS is tests/runs/html_parts_run (as for html_check.py); exits 77, the
test's SKIP_RETURN_CODE, when chromium is not installed, and 1 then under
CI=true, where it must be.

       html_browser_check.py --screenshot PAGE.html OUT.png
takes the screenshot of a page with the same command, as for docs/html_report.png.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import html_page  # noqa: E402

SKIP = 77
PROGRAM = None
PARTS = None
CHROMIUM = shutil.which("chromium")
WINDOW = (1280, 2000)
# The colours of the boxes and of the baseline's ratio bar in the page's CSS.
BOX = (0x9E, 0xC5, 0xE8)
BASELINE_BAR = (0x1F, 0x4E, 0x79)


def chromium(page, action, netlog, console=None):
    """Runs chromium on the page with `action` (--dump-dom or --screenshot=...),
    every host resolving to nothing and a proxy that refuses, so that no
    request leaves the machine; the network log records what was asked for.
    Returns standard output; the lines of the page's console go to the list
    `console` when one is given."""
    with tempfile.TemporaryDirectory() as profile:
        command = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--user-data-dir=" + profile,
                   "--proxy-server=127.0.0.1:9", "--host-resolver-rules=MAP * ~NOTFOUND",
                   "--log-net-log=" + netlog]
        # Chromium's sandbox refuses to start as root.
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        if console is not None:
            command += ["--enable-logging=stderr", "--v=0"]
        if action.startswith("--screenshot"):
            command.append("--window-size=%d,%d" % WINDOW)
        command += [action, "file://" + os.path.abspath(page)]
        result = subprocess.run(command, capture_output=True, timeout=60,
                                stdin=subprocess.DEVNULL)
        if result.returncode != 0:
            raise RuntimeError("chromium failed (%d): %s"
                               % (result.returncode, result.stderr.decode(errors="replace")))
        if console is not None:
            console.extend(line for line in result.stderr.decode(errors="replace").splitlines()
                           if ":CONSOLE" in line)
        return result.stdout.decode("utf-8")


def page_requests(netlog):
    """The URLs that the page itself asked for: requests made on behalf of a
    file:// page, not the browser's own."""
    with open(netlog, encoding="utf-8") as file:
        log = json.load(file)
    names = {number: name for name, number in log["constants"]["logEventTypes"].items()}
    urls = []
    for event in log["events"]:
        parameters = event.get("params", {})
        if names.get(event["type"]) == "URL_REQUEST_START_JOB" and "url" in parameters:
            initiator = parameters.get("initiator", "")
            if "file://" in parameters.get("site_for_cookies", "") or \
                    initiator == "null" or initiator.startswith("file:"):
                urls.append(parameters["url"])
    return urls


def png_pixels(path):
    """The width, the height and the rows of RGB(A) bytes of an 8-bit PNG
    without interlacing, as chromium writes its screenshots."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, header, compressed = 8, None, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("a PNG of another kind: %r" % (header,))
    step = 3 if colour == 2 else 4
    stride = width * step
    raw = zlib.decompress(b"".join(compressed))
    rows, previous, blank = [], bytes(stride), bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], raw[start + 1:start + 1 + stride]
        if kind == 0:
            row = line
        elif kind == 2:
            row = previous if line == blank else bytes(
                (a + b) & 255 for a, b in zip(line, previous))
        else:
            row = bytearray(line)
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                up = previous[i]
                if kind == 1:
                    add = left
                elif kind == 3:
                    add = (left + up) >> 1
                else:  # Paeth
                    corner = previous[i - step] if i >= step else 0
                    guess = left + up - corner
                    near_left, near_up = abs(guess - left), abs(guess - up)
                    near_corner = abs(guess - corner)
                    add = left if near_left <= near_up and near_left <= near_corner else \
                        up if near_up <= near_corner else corner
                row[i] = (row[i] + add) & 255
            row = bytes(row)
        rows.append(row)
        previous = row
    return width, height, step, rows


def colour_counts(path):
    """How many pixels of each colour the PNG has, and its size."""
    width, height, step, rows = png_pixels(path)
    counts = {}
    for row in rows:
        for i in range(0, len(row), step):
            pixel = row[i:i + 3]
            counts[pixel] = counts.get(pixel, 0) + 1
    return width, height, counts


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        cls.page = cls.path("page.html")
        subprocess.run([PROGRAM, "--html=" + cls.page, "--no-summary"], capture_output=True,
                       timeout=60)
        cls.parts = cls.path("parts.html")
        subprocess.run([PARTS, cls.parts], check=True, timeout=60)

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.directory.name, name)

    def dom(self, page, netlog):
        root, errors = html_page.parse(chromium(page, "--dump-dom", netlog))
        self.assertEqual(errors, [])
        return root

    def test_the_check_sees_a_page_that_fetches(self):
        # Without this, a browser that logged differently would pass anything.
        probe = self.path("probe.html")
        with open(probe, "w", encoding="utf-8") as file:
            file.write('<!DOCTYPE html><html><head><title>probe</title><style>body { '
                       'background: url(http://fetch-probe.invalid/a.png) }</style></head>'
                       '<body><img src="http://fetch-probe.invalid/b.png" alt=""></body></html>')
        netlog = self.path("probe.json")
        self.assertEqual(self.dom(probe, netlog).find("title").text(), "probe")
        self.assertIn("http://fetch-probe.invalid/b.png", page_requests(netlog))

    def test_the_dom_holds_the_charts_and_the_rows(self):
        netlog = self.path("page.json")
        root = self.dom(self.page, netlog)
        self.assertEqual(page_requests(netlog), [])
        charts = root.find_all("svg", "group-chart")
        self.assertEqual([len(chart.find_all("g", "row")) for chart in charts], [2, 3, 4])
        self.assertEqual([chart.attrs["data-axis"] for chart in charts],
                         ["linear", "logarithmic", "linear"])
        self.assertEqual(len(root.find("table", "figures").find("tbody").find_all("tr")), 9)
        self.assertEqual(root.find_all("script"), [])
        names = [node.text() for node in charts[1].find_all("text", "name")]
        self.assertIn("<script>alert(1)</script>", names)
        for node in root.find_all():
            self.assertFalse({"src", "href", "srcset"} & set(node.attrs), node.tag)

    def test_the_charts_of_plain_data(self):
        netlog = self.path("parts.json")
        root = self.dom(self.parts, netlog)
        self.assertEqual(page_requests(netlog), [])
        self.assertEqual([len(chart.find_all("circle", "point"))
                          for chart in root.find_all("svg", "family-chart")], [5, 3, 2])
        comparison = root.find("svg", "comparison-chart")
        self.assertEqual(len(comparison.find_all("g", "row")), 4)
        self.assertEqual(comparison.attrs["data-axis"], "logarithmic")
        self.assertEqual([node.text() for node in comparison.find_all("text", "p-value")],
                         ["<0.001", "0.012", "0.500", "-"])
        table = root.find("table", "compared")
        self.assertIn("p-value", [cell.text() for cell in table.find_all("th")])
        self.assertTrue(root.find("p", "comparison-heading").text().startswith("Comparison, "))

    def test_every_compared_baseline_labelled_on_a_log_ratio_axis(self):
        root = self.dom(self.page, self.path("ratios.json"))
        for chart in root.find_all("svg", "group-chart")[:2]:
            labels = [node.text() for node in chart.find_all("text", "ratio-label")]
            self.assertEqual(labels[0], "baseline")
            ticks = [float(tick.attrs["data-value"]) for tick in chart.find_all("g", "ratio-tick")]
            self.assertIn(1.0, ticks)
            self.assertTrue(all(abs(b / a - 10) < 1e-9 for a, b in zip(ticks, ticks[1:])), ticks)

    def test_the_screenshot_shows_the_charts(self):
        png = self.path("page.png")
        netlog = self.path("screenshot.json")
        chromium(self.page, "--screenshot=" + png, netlog)
        self.assertEqual(page_requests(netlog), [])
        width, height, counts = colour_counts(png)
        self.assertEqual((width, height), WINDOW)
        white = counts.get(b"\xff\xff\xff", 0)
        self.assertLess(white, 0.98 * width * height, "the page looks blank")
        self.assertGreater(len(counts), 50)
        self.assertGreater(counts.get(bytes(BOX), 0), 100, "no box was drawn")
        self.assertGreater(counts.get(bytes(BASELINE_BAR), 0), 100, "no baseline bar was drawn")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--screenshot":
        if CHROMIUM is None:
            sys.exit("chromium is not installed")
        with tempfile.TemporaryDirectory() as directory:
            chromium(sys.argv[2], "--screenshot=" + os.path.abspath(sys.argv[3]),
                     os.path.join(directory, "netlog.json"))
        return
    if len(sys.argv) != 3:
        sys.exit("usage: html_browser_check.py PROGRAM PARTS")
    if CHROMIUM is None:
        print("SKIP: chromium is not installed")
        # CI installs chromium: there a missing one is a failure.
        sys.exit(1 if os.environ.get("CI") == "true" else SKIP)
    global PROGRAM, PARTS
    PROGRAM, PARTS = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()


if __name__ == "__main__":
    main()
