"""The HTML page of zorvik::Main's --html, read without a browser: well-formed,
one chart per group with a row per entry on the axis it must have, every text
from the program escaped, nothing to run or fetch, a run that failed or was
interrupted told as such; and the charts of families and of a comparison,
drawn from synthetic data.

Usage: html_check.py PROGRAM PARTS, where PROGRAM is tests/runs/html_run,
linked with zorvik::main's entry point and the manual clock so that every
figure is known in advance, and PARTS is tests/runs/html_parts_run.
"""
import datetime
import json
import math
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import html_page  # noqa: E402
from html_page import quantile  # noqa: E402

PROGRAM = None
PARTS = None

ODD = "Odd & <b>'bold'</b> \"quoted\""


def costs(base, step, period, samples):
    """Nanoseconds per call of each sample of html_run's Cost<base, step, period>."""
    return [1000.0 * (base + k % period * step) for k in range(samples)]


# In run order: name, group, samples per call in ns or None, what the row says
# instead, and the ratio column.
ENTRIES = [
    ("Steady.Base", "Steady", costs(100, 1, 4, 8), None, "baseline"),
    ("Spread.Base", "Spread", costs(2, 1, 2, 6), None, "baseline"),
    ("Steady.Twice", "Steady", costs(200, 2, 4, 8), None, "2.00"),
    ("Spread.Slow", "Spread", costs(300, 40, 3, 6), None, "150"),
    ("Spread.<script>alert(1)</script>", "Spread", costs(50, 5, 2, 4), None, "25.0"),
    (ODD + ".Fine", ODD, costs(7, 1, 3, 5), None, ""),
    (ODD + ".Breaks", ODD, None, 'failed: broke <here> & "there"', ""),
    (ODD + ".NoCalls", ODD, None, "no time per call: it makes no calls per sample", ""),
    # \x01 and \xff are no text an HTML page may hold.
    (ODD + ".bytes\ufffd\ufffd\u00e9", ODD, costs(8, 0, 1, 3), None, ""),
]
GROUPS = ["Steady", "Spread", ODD]
# What the figures table writes of each timed entry, worked out by hand from
# ENTRIES: samples, best, median, \u00b1MAD, and the median ratio.
FIGURES = {
    "Steady.Base": (["8", "100 us", "102 us", "1.0 %"], "baseline"),
    "Spread.Base": (["6", "2.00 us", "2.50 us", "20.0 %"], "baseline"),
    "Steady.Twice": (["8", "200 us", "203 us", "1.0 %"], "2.00"),
    "Spread.Slow": (["6", "300 us", "340 us", "11.8 %"], "136"),
    "Spread.<script>alert(1)</script>": (["4", "50.0 us", "52.5 us", "4.8 %"], "21.0"),
    ODD + ".Fine": (["5", "7.00 us", "8.00 us", "12.5 %"], ""),
    ODD + ".bytes\ufffd\ufffd\u00e9": (["3", "8.00 us", "8.00 us", "0.0 %"], ""),
}
SKIPPED = "skipped: the run was interrupted before it finished"


def run(arguments, **kwargs):
    environment = dict(os.environ)
    environment.pop("ZORVIK_TEST_SLEEP_MS", None)
    return subprocess.run([PROGRAM] + arguments, capture_output=True, timeout=60,
                          env=environment, **kwargs)


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def well_formed(test, text):
    """The page's tree, after checking it is well-formed and self-contained."""
    root, errors = html_page.parse(text)
    test.assertEqual(errors, [])
    test.assertEqual(html_page.external_references(text), [])
    test.assertEqual(root.find_all("script"), [])
    test.assertEqual([node.tag for node in root.children if not isinstance(node, str)],
                     ["html"])
    return root


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        page = os.path.join(cls.directory.name, "page.html")
        results = os.path.join(cls.directory.name, "page.json")
        cls.result = run(["--html=" + page, "--json", results])
        cls.text = read(page)
        cls.json = json.loads(read(results))
        cls.warnings = {entry["run_name"]: entry["warnings"]
                        for entry in cls.json["benchmarks"] if entry.get("aggregate_name") == "min"}

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def setUp(self):
        self.root = well_formed(self, self.text)

    def test_a_failed_entry_fails_the_run_and_the_page_is_written(self):
        self.assertEqual(self.result.returncode, 1, self.result.stderr)
        self.assertEqual(os.listdir(self.directory.name).count("page.html"), 1)

    def test_the_header_holds_the_context(self):
        context = dict(zip([node.text() for node in self.root.find_all("dt")],
                           [node.text() for node in self.root.find_all("dd")]))
        self.assertEqual(context["program"], os.path.realpath(PROGRAM))
        self.assertEqual(context["host"], socket.gethostname())
        self.assertEqual(context["CPUs"], str(os.cpu_count()))
        self.assertEqual(context["library's build type"],
                         self.json["context"]["library_build_type"])
        self.assertRegex(context["compiler"], r"^(GCC \d|.*Clang \d|MSVC \d)")
        date = datetime.datetime.fromisoformat(context["date"])
        self.assertLess(abs((datetime.datetime.now(datetime.timezone.utc) - date).total_seconds()),
                        300)
        self.assertEqual(self.root.find("title").text(),
                         "zorvik results: " + os.path.basename(PROGRAM))

    def test_the_status_says_what_happened(self):
        status = self.root.find("div", "status")
        self.assertIn("problem", status.classes())
        self.assertEqual(status.find("p").text(),
                         "9 entries: 8 ran (1 without a time per call), 1 failed.")
        self.assertEqual([item.text() for item in status.find_all("li")],
                         ["%s %s" % (name, why) for name, _, _, why, _ in ENTRIES if why])

    def charts(self):
        return self.root.find_all("svg", "group-chart")

    def test_one_chart_per_group_with_a_row_per_entry(self):
        sections = self.root.find_all("section", "group")
        self.assertEqual([section.find("h3").text() for section in sections], GROUPS)
        self.assertEqual(len(self.charts()), len(GROUPS))
        for section, group in zip(sections, GROUPS):
            with self.subTest(group=group):
                rows = section.find("svg", "group-chart").find_all("g", "row")
                self.assertEqual([row.attrs["data-entry"] for row in rows],
                                 [name for name, g, _, _, _ in ENTRIES if g == group])

    def test_each_axis_and_its_ticks(self):
        # A group spanning more than a few decades gets a logarithmic axis;
        # the others round steps whose labels all differ.
        expected = [
            ("linear", [100e3, 120e3, 140e3, 160e3, 180e3, 200e3, 220e3],
             ["100 us", "120 us", "140 us", "160 us", "180 us", "200 us", "220 us"]),
            ("logarithmic", [1e3, 1e4, 1e5, 1e6], ["1.00 us", "10.0 us", "100 us", "1.00 ms"]),
            ("linear", [7000.0, 7500.0, 8000.0, 8500.0, 9000.0],
             ["7.00 us", "7.50 us", "8.00 us", "8.50 us", "9.00 us"]),
        ]
        self.assertEqual(len(self.charts()), len(expected))
        for chart, group, (kind, ticks, labels) in zip(self.charts(), GROUPS, expected):
            with self.subTest(group=group):
                self.assertEqual(chart.attrs["data-axis"], kind)
                axis = html_page.AxisPositions(chart, kind == "logarithmic")
                self.assertEqual(len(axis.values), len(ticks))
                for value, tick in zip(axis.values, ticks):
                    self.assertTrue(math.isclose(value, tick, rel_tol=1e-12), (value, tick))
                self.assertEqual(axis.labels, labels)
                names = [node.text() for node in chart.find_all("text", "axis-name")]
                self.assertIn("time per call, %s axis from %s to %s"
                              % (kind, labels[0], labels[-1]), names)

    def test_each_row_draws_its_samples_where_they_fall(self):
        for chart in self.charts():
            axis = html_page.AxisPositions(chart, chart.attrs["data-axis"] == "logarithmic")
            for row in chart.find_all("g", "row"):
                name = row.attrs["data-entry"]
                _, _, samples, why, _ = next(e for e in ENTRIES if e[0] == name)
                with self.subTest(entry=name):
                    if samples is None:
                        self.assertEqual(row.attrs["data-state"], "untimed")
                        self.assertEqual(row.find("text", "outcome").text(), why)
                        self.assertIsNone(row.find("rect", "box"))
                        continue
                    self.assertEqual(row.attrs["data-state"], "timed")
                    low, high = axis.at(min(samples)), axis.at(max(samples))
                    whisker = row.find("line", "whisker")
                    self.assertAlmostEqual(float(whisker.attrs["x1"]), low, delta=0.06)
                    self.assertAlmostEqual(float(whisker.attrs["x2"]), high, delta=0.06)
                    box = row.find("rect", "box")
                    left = axis.at(quantile(samples, 0.25))
                    self.assertAlmostEqual(float(box.attrs["x"]), left, delta=0.06)
                    self.assertAlmostEqual(float(box.attrs["width"]),
                                           max(axis.at(quantile(samples, 0.75)) - left, 1.0),
                                           delta=0.11)
                    median = row.find("line", "median")
                    self.assertAlmostEqual(float(median.attrs["x1"]),
                                           axis.at(quantile(samples, 0.5)), delta=0.06)
                    best = row.find("path", "best").attrs["d"]
                    self.assertAlmostEqual(float(best[1:].split()[0]), low, delta=0.06)
                    self.assertIn("best " + FIGURES[name][0][1], row.title())

    def test_the_baseline_and_the_ratios(self):
        for chart in self.charts():
            for row in chart.find_all("g", "row"):
                name = row.attrs["data-entry"]
                ratio = next(e for e in ENTRIES if e[0] == name)[4]
                with self.subTest(entry=name):
                    labels = [node.text() for node in row.find_all("text", "ratio-label")]
                    self.assertEqual(labels, [ratio] if ratio else [])
                    bar = row.find("rect", "ratio")
                    self.assertEqual(bar is not None, bool(ratio))
                    if ratio == "baseline":
                        self.assertIn("baseline", bar.classes())
        # The ratios sit on a logarithmic axis of whole decades, its line at 1
        # where each bar starts: Spread.Slow's 150 spans log10(150) decades
        # right of 1, Steady.Twice's 2 log10(2) of its chart's decade.
        for chart, name, ratio in ((self.charts()[0], "Steady.Twice", 2.0),
                                   (self.charts()[1], "Spread.Slow", 150.0)):
            with self.subTest(chart=name):
                ticks = {float(tick.attrs["data-value"]): float(tick.find("line").attrs["x1"])
                         for tick in chart.find_all("g", "ratio-tick")}
                self.assertIn(1.0, ticks)
                values = sorted(ticks)
                self.assertLessEqual(values[-1] / 10, ratio)
                decade = (ticks[values[-1]] - ticks[values[0]]) / math.log10(values[-1] / values[0])
                bar = next(row for row in chart.find_all("g", "row")
                           if row.attrs["data-entry"] == name).find("rect", "ratio")
                self.assertAlmostEqual(float(bar.attrs["x"]), ticks[1.0], delta=0.06)
                self.assertAlmostEqual(float(bar.attrs["width"]), decade * math.log10(ratio),
                                       delta=0.1)

    def test_warnings_on_the_rows_and_in_the_table(self):
        table = {row.attrs["data-entry"]: row
                 for row in self.root.find("table", "figures").find_all("tr")
                 if "data-entry" in row.attrs}
        self.assertTrue(any(self.warnings.values()))
        for chart in self.charts():
            for row in chart.find_all("g", "row"):
                name = row.attrs["data-entry"]
                # The JSON writes a byte of a name that is no UTF-8 as the text \xff.
                texts = next(w for n, w in self.warnings.items()
                             if n.replace("\x01", "\ufffd").replace("\\xff", "\ufffd") == name)
                with self.subTest(entry=name):
                    mark = row.find("g", "warning")
                    if not texts:
                        self.assertIsNone(mark)
                        continue
                    self.assertEqual(mark.title(), "\n".join(texts))
                    self.assertEqual(mark.find("text").text(), "!")
                    items = [item.text() for item in table[name].find_all("li")]
                    for text in texts:
                        self.assertIn("! " + text, items)

    def test_the_table_holds_every_figure(self):
        rows = [row for row in self.root.find("table", "figures").find_all("tr")
                if "data-entry" in row.attrs]
        self.assertEqual([row.attrs["data-entry"] for row in rows], [e[0] for e in ENTRIES])
        heads = [cell.text() for cell in self.root.find("table", "figures").find_all("th")]
        self.assertEqual(heads, ["entry", "samples", "best", "median", "\u00b1MAD", "best ratio",
                                 "median ratio", "warnings"])
        for row, (name, group, samples, why, ratio) in zip(rows, ENTRIES):
            with self.subTest(entry=name):
                cells = [cell.text() for cell in row.find_all("td")]
                self.assertTrue(cells[0].startswith(name))
                self.assertEqual(cells[0].endswith("baseline"), ratio == "baseline")
                self.assertEqual(cells[5], ratio)
                # Staged, the ratio of medians has no interval.
                self.assertEqual(cells[6], FIGURES[name][1] if name in FIGURES else ratio)
                if samples is not None:
                    self.assertEqual(cells[1:5], FIGURES[name][0])
                elif why.startswith("failed"):
                    self.assertEqual(cells[1:5], ["-", "failed", "", ""])
                    self.assertIn(why, [item.text() for item in row.find_all("li")])
                else:
                    self.assertEqual(cells[1:5], ["2", "-", "-", "-"])
                    self.assertIn(why, [item.text() for item in row.find_all("li")])

    def test_hostile_names_are_text(self):
        row = next(row for row in self.charts()[1].find_all("g", "row")
                   if row.attrs["data-entry"].startswith("Spread.<"))
        self.assertEqual(row.find("text", "name").text(), "<script>alert(1)</script>")
        self.assertIn("&lt;script&gt;alert(1)&lt;/script&gt;", self.text)
        self.assertNotIn("<b>", self.text)
        self.assertIn("Odd &amp; &lt;b&gt;&#39;bold&#39;&lt;/b&gt; &quot;quoted&quot;", self.text)
        self.assertIn("broke &lt;here&gt; &amp; &quot;there&quot;", self.text)
        for control in ("\x00", "\x01", "\x7f"):
            self.assertNotIn(control, self.text)


class Outputs(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.directory.name, "page.html")
        with open(self.path, "w", encoding="utf-8") as file:
            file.write("previous")

    def tearDown(self):
        self.directory.cleanup()

    def test_an_unwritable_path_stops_before_any_entry(self):
        missing = os.path.join(self.directory.name, "missing", "page.html")
        result = run(["--html", missing])
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertIn(missing.encode(), result.stderr)

    def start_sleepy(self):
        """Starts a run whose Steady.Twice sleeps for real; returns once it samples."""
        process = subprocess.Popen([PROGRAM, "--html=" + self.path], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE,
                                   env=dict(os.environ, ZORVIK_TEST_SLEEP_MS="20"))
        output = b""
        deadline = time.monotonic() + 60
        while b"[ RUN      ] Steady.Twice" not in output and time.monotonic() < deadline:
            output += os.read(process.stdout.fileno(), 65536)
        self.assertIn(b"Steady.Twice", output)
        return process

    def test_a_killed_run_keeps_the_previous_file(self):
        process = self.start_sleepy()
        process.kill()
        process.communicate(timeout=60)
        self.assertEqual(read(self.path), "previous")

    def test_an_interrupted_run_says_so(self):
        process = self.start_sleepy()
        time.sleep(0.1)
        process.send_signal(signal.SIGTERM)
        _, errors = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 128 + signal.SIGTERM, errors)
        # The earlier file stays; the page of the unfinished run goes beside it.
        self.assertEqual(read(self.path), "previous")
        found = re.search(rb"this run's results are in (.*)\n", errors)
        self.assertIsNotNone(found, errors)
        root = well_formed(self, read(found.group(1).decode()))
        status = root.find("div", "status")
        self.assertIn("The run was interrupted by signal %d" % signal.SIGTERM,
                      status.find("p").text())
        self.assertIn("problem", status.classes())
        rows = {row.attrs["data-entry"]: row for row in root.find_all("g", "row")}
        self.assertEqual(list(rows), [e[0] for e in ENTRIES if e[1] == "Steady"] +
                         [e[0] for e in ENTRIES if e[1] == "Spread"] +
                         [e[0] for e in ENTRIES if e[1] == ODD])
        # The baselines ran before it; it and every benchmark after it did not.
        for name, _, _, _, _ in ENTRIES:
            with self.subTest(entry=name):
                timed = name in ("Steady.Base", "Spread.Base")
                self.assertEqual(rows[name].attrs["data-state"], "timed" if timed else "untimed")
                if not timed:
                    self.assertEqual(rows[name].find("text", "outcome").text(), SKIPPED)


def family_positions(svg):
    return (html_page.AxisPositions(svg, True), html_page.AxisPositions(svg, True, vertical=True))


class Parts(unittest.TestCase):
    """The charts drawn from plain data: html_parts_run's synthetic families
    and comparison."""

    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        path = os.path.join(cls.directory.name, "parts.html")
        subprocess.run([PARTS, path], check=True, timeout=60)
        cls.text = read(path)

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def setUp(self):
        self.root = well_formed(self, self.text)

    def test_no_entries_and_no_group_charts(self):
        self.assertEqual(self.root.find("div", "status").find("p").text(), "No entry ran.")
        self.assertEqual(self.root.find_all("svg", "group-chart"), [])
        self.assertIsNone(self.root.find("table", "figures"))

    def test_a_family_on_log_log_axes_with_its_fitted_curve(self):
        sections = self.root.find_all("section", "family")
        self.assertEqual([s.find("h3").text() for s in sections],
                         ["Sort.Vector", "Pairs.<All>", 'Lookup & "Map"'])
        n = [8, 64, 512, 4096, 32768]
        times = [76.0, 1190.0, 13600.0, 149000.0, 1460000.0]
        svg = sections[0].find("svg", "family-chart")
        x, y = family_positions(svg)
        self.assertEqual(x.labels, ["1", "10", "100", "1000", "10000", "100000"])

        def fitted(value):
            return 3.0 * value * math.log2(value)

        curve = [fitted(n[0] * (n[-1] / n[0]) ** (i / 63)) for i in range(64)]
        lowest, highest = min(times + curve), max(times + curve)
        # Whole decades around the points and the curve, 10 ns to 10 ms.
        self.assertTrue(y.values[0] <= lowest < 10 * y.values[0], (y.values, lowest))
        self.assertTrue(y.values[-1] / 10 < highest <= y.values[-1], (y.values, highest))
        self.assertEqual(y.values, [1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7])
        self.assertEqual(y.labels, ["10.0 ns", "100 ns", "1.00 us", "10.0 us", "100 us",
                                    "1.00 ms", "10.0 ms"])
        points = svg.find_all("circle", "point")
        self.assertEqual(len(points), len(n))
        titles = ["N = 8: 76.0 ns", "N = 64: 1.19 us", "N = 512: 13.6 us", "N = 4096: 149 us",
                  "N = 32768: 1.46 ms"]
        for point, value, t, title in zip(points, n, times, titles):
            self.assertAlmostEqual(float(point.attrs["cx"]), x.at(value), delta=0.06)
            self.assertAlmostEqual(float(point.attrs["cy"]), y.at(t), delta=0.06)
            self.assertEqual(point.title(), title)
        line = svg.find("polyline", "fit")
        pairs = [tuple(map(float, pair.split(","))) for pair in line.attrs["points"].split()]
        self.assertEqual(len(pairs), 64)
        for (px, py), value in ((pairs[0], n[0]), (pairs[-1], n[-1])):
            self.assertAlmostEqual(px, x.at(value), delta=0.06)
            self.assertAlmostEqual(py, y.at(fitted(value)), delta=0.06)
        self.assertEqual(line.title(), "fitted curve: N log N")
        legends = [node.text() for node in svg.find_all("text", "legend")]
        self.assertEqual(legends, ["fitted: 3.00 ns \u00d7 N log N, rms 2.1 %"])
        rows = [[cell.text() for cell in row.find_all("td")]
                for row in sections[0].find("table", "family-points").find_all("tr")[1:]]
        # Each N with its time and the fitted curve's, 3 N log2 N ns.
        self.assertEqual(rows, [["8", "76.0 ns", "72.0 ns"], ["64", "1.19 us", "1.15 us"],
                                ["512", "13.6 us", "13.8 us"], ["4096", "149 us", "147 us"],
                                ["32768", "1.46 ms", "1.47 ms"]])

    def test_points_log_log_axes_cannot_show_are_listed_not_drawn(self):
        section = self.root.find_all("section", "family")[2]
        svg = section.find("svg", "family-chart")
        self.assertEqual(len(svg.find_all("circle", "point")), 2)
        self.assertIsNone(svg.find("polyline"))
        self.assertEqual([node.text() for node in svg.find_all("text", "legend")],
                         ["no curve fitted",
                          "1 point with N or time not above 0: in the table, not drawn"])
        rows = section.find("table", "family-points").find_all("tr")
        self.assertEqual(len(rows), 4)

    def test_the_comparison_with_an_earlier_run(self):
        section = self.root.find("section", "comparison")
        self.assertEqual(section.find("p").text(), "The earlier run: before.json <2024>.")
        svg = section.find("svg", "comparison-chart")
        rows = svg.find_all("g", "row")
        self.assertEqual([row.attrs["data-entry"] for row in rows],
                         ["Trig.Sine", "Trig.<Cosine>", "Trig.Tangent", "Trig.Nothing"])
        self.assertEqual(section.find("p", "comparison-heading").text(),
                         "Comparison, median per call, before.json <2024> -> this run "
                         "(alpha 0.05):")
        self.assertEqual(section.find("p", "comparison-test").text(),
                         "U test on samples of 1 process before and 1 after: a caveat")
        self.assertEqual(svg.attrs["data-axis"], "logarithmic")
        bars = [row.find("rect", "change") for row in rows]
        self.assertIn("faster", bars[0].classes())
        self.assertIn("slower", bars[1].classes())
        # 12 to 9 ns and 10 to 13 ns on a log axis: the bars are as long as the
        # logarithms of the ratios, the longer spanning the half width.
        self.assertAlmostEqual(float(bars[0].attrs["width"]) / float(bars[1].attrs["width"]),
                               math.log(12 / 9) / math.log(13 / 10), delta=0.001)
        self.assertAlmostEqual(float(bars[0].attrs["x"]) + float(bars[0].attrs["width"]),
                               float(bars[1].attrs["x"]), delta=0.06)
        # The axis's ends are the largest ratio either way, written as changes.
        ends = [tick.find("text").text() for tick in svg.find_all("g", "change-tick")]
        self.assertEqual(ends, ["-25.0 %", "+33.3 %"])
        self.assertIsNone(bars[3])
        self.assertEqual(rows[3].find("text", "outcome").text(), "no change to show")
        self.assertEqual([row.find("text", "verdict").text() for row in rows],
                         ["faster", 'slower & "worse"', "no difference", "new"])
        self.assertEqual([row.find("text", "p-value").text() for row in rows],
                         ["<0.001", "0.012", "0.500", "-"])
        heads = [cell.text() for cell in section.find("table", "compared").find_all("th")]
        self.assertEqual(heads, ["entry", "median before", "median now", "change", "p-value",
                                 "verdict"])
        cells = [[cell.text() for cell in row.find_all("td")]
                 for row in section.find("table", "compared").find_all("tr")[1:]]
        self.assertEqual(cells[0], ["Trig.Sine", "12.0 ns", "9.00 ns", "-25.0 %", "<0.001",
                                    "faster"])
        self.assertEqual(cells[1][3:5], ["+30.0 %", "0.012"])
        self.assertEqual(cells[3][3:5], ["-", "-"])


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: html_check.py PROGRAM PARTS")
    PROGRAM, PARTS = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
