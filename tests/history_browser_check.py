"""The history page in a real browser, as html_browser_check.py reads the run
page: Debian's chromium, headless, every request to the network made to fail.
A store of 12 runs whose figure steps up by 10 % at the seventh: the DOM holds
a chart per entry with the step marked at its commit, the page asks for
nothing from outside and logs nothing to the console, and its screenshot shows
the mark drawn.

Usage: history_browser_check.py PROGRAM HISTORY, where PROGRAM is
tests/runs/history_run; exits 77, the test's SKIP_RETURN_CODE, when chromium
is not installed, and 1 then under CI=true, where it must be.
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import html_browser_check as browser  # noqa: E402
import html_page  # noqa: E402

PROGRAM = HISTORY = None
RUNS, STEP_AT = 12, 6
# The colour of a slower change's mark in the page's CSS.
SLOWER = (0xCF, 0x22, 0x2E)


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        store = cls.path("runs.sqlite")
        for i in range(RUNS):
            level = (1.1 if i >= STEP_AT else 1.0) * (1.0 + 0.002 * (i % 3))
            subprocess.run([PROGRAM, "--no-summary", "--store=" + store, "--commit=c%02d" % i,
                            "--branch=main", "--machine=m1"], check=True, capture_output=True,
                           env=dict(os.environ, ZORVIK_TEST_LEVEL=repr(level)), timeout=60)
        cls.page = cls.path("history.html")
        subprocess.run([HISTORY, "page", "--html=" + cls.page, "--store=" + store,
                        "--machine=m1", "--branch=main"], check=True, timeout=60)

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.directory.name, name)

    def test_the_check_sees_a_console_message(self):
        # Without this, a browser that logged elsewhere would pass any page.
        probe = self.path("probe.html")
        with open(probe, "w", encoding="utf-8") as file:
            file.write("<!DOCTYPE html><html><head><title>probe</title></head><body>"
                       "<script>console.error('console-probe')</script></body></html>")
        console = []
        browser.chromium(probe, "--dump-dom", self.path("probe.json"), console)
        self.assertTrue(any("console-probe" in line for line in console), console)

    def test_the_dom_holds_the_charts_with_the_step_marked(self):
        netlog = self.path("page.json")
        console = []
        root, errors = html_page.parse(browser.chromium(self.page, "--dump-dom", netlog, console))
        self.assertEqual(errors, [])
        self.assertEqual(browser.page_requests(netlog), [])
        self.assertEqual(console, [])
        self.assertEqual(root.find_all("script"), [])
        charts = root.find_all("svg", "history-chart")
        self.assertEqual([chart.attrs["data-entry"] for chart in charts],
                         ["History.Moving", "History.Still"])
        self.assertEqual([len(chart.find_all("circle", "point")) for chart in charts],
                         [RUNS, RUNS])
        marks = charts[0].find_all("g", "change-point")
        self.assertEqual([mark.attrs["data-commit"] for mark in marks], ["c%02d" % STEP_AT])
        self.assertIn("slower", marks[0].classes())
        self.assertIn("from commit c%02d on" % STEP_AT, marks[0].find("title").text())
        self.assertEqual(charts[1].find_all("g", "change-point"), [])

    def test_the_screenshot_shows_the_mark(self):
        png = self.path("page.png")
        netlog = self.path("screenshot.json")
        browser.chromium(self.page, "--screenshot=" + png, netlog)
        self.assertEqual(browser.page_requests(netlog), [])
        width, height, counts = browser.colour_counts(png)
        self.assertEqual((width, height), browser.WINDOW)
        self.assertLess(counts.get(b"\xff\xff\xff", 0), 0.98 * width * height, "blank page")
        # The mark is a bar the plot's height: hundreds of pixels of its colour.
        self.assertGreater(counts.get(bytes(SLOWER), 0), 300, "no change was marked")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: history_browser_check.py PROGRAM HISTORY")
    if browser.CHROMIUM is None:
        print("SKIP: chromium is not installed")
        # CI installs chromium: there a missing one is a failure.
        sys.exit(1 if os.environ.get("CI") == "true" else browser.SKIP)
    global PROGRAM, HISTORY
    PROGRAM, HISTORY = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()


if __name__ == "__main__":
    main()
