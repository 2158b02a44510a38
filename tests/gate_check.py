"""The regression gate end to end: a suite run, saved, run again unchanged and
slowed, compared by --compare and by zorvik-compare on the saved files.

Usage: gate_check.py PROGRAM COMPARE DATA_DIR, where PROGRAM is tests/runs/gate_run
linked with zorvik::main's entry point and the manual clock, COMPARE is
zorvik-compare and DATA_DIR holds the saved results of tests/data.
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None
SYSTEM_PYTHON = "/usr/bin/python3"
COMPARE_PY = "/usr/share/benchmark/compare.py"
COMPARE = None
DATA = None


def environment(slowdown=0, **extra):
    env = dict(os.environ, ZORVIK_TEST_SLOWDOWN=str(slowdown))
    for name in ("ZORVIK_TEST_FAIL", "ZORVIK_TEST_SLEEP_MS", "NO_COLOR"):
        env.pop(name, None)
    env.update(extra)
    return env


def run(arguments, slowdown=0, **extra):
    return subprocess.run([PROGRAM, "--no-summary"] + arguments, capture_output=True,
                          timeout=120, env=environment(slowdown, **extra))


def compare(*arguments):
    return subprocess.run([COMPARE] + list(arguments), capture_output=True, timeout=60,
                          env=environment())


def table(stdout):
    """The comparison's rows and outcome: what follows its heading line."""
    text = stdout.decode()
    heading = text.index("Comparison, median per call, ")
    return text[heading:].split("\n", 1)[1]


def row(stdout, name):
    found = re.search(r"^  %s +.*$" % re.escape(name), table(stdout), re.M)
    return found.group(0) if found else None


class Gate(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        cls.before = cls.path("before.json")
        first = run(["--json=" + cls.before])
        assert first.returncode == 0, first.stderr

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.directory.name, name)

    def test_an_unchanged_suite_passes(self):
        after = self.path("unchanged.json")
        result = run(["--compare=" + self.before, "--fail-above=10", "--json=" + after])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        for name in ("Gate.Base", "Gate.Steady", "Gate.Slowed"):
            self.assertRegex(row(result.stdout, name), r" \+0\.0 % +1\.000  within noise$")
        self.assertRegex(row(result.stdout, "Gate.Few"), r"no verdict: 3 and 3 samples")
        self.assertIn("[  PASSED  ] no entry slower by more than 10 %", table(result.stdout))
        tool = compare(self.before, after, "--fail-above=10")
        self.assertEqual(tool.returncode, 0, tool.stdout + tool.stderr)
        self.assertEqual(table(tool.stdout), table(result.stdout))

    def test_a_real_slowdown_fails_with_status_3_naming_the_entry(self):
        after = self.path("slowed.json")
        result = run(["--compare", self.before, "--fail-above", "10", "--json", after], 30)
        self.assertEqual(result.returncode, 3, result.stdout + result.stderr)
        self.assertRegex(row(result.stdout, "Gate.Slowed"),
                         r"300 us +390 us +\+30\.0 % +<0\.001  FAILED: slower by more than 10 %$")
        # Slowed as much, but with 3 samples a side: no verdict, no failure.
        self.assertRegex(row(result.stdout, "Gate.Few"),
                         r"\+\d+\.\d % +-  no verdict: 3 and 3 samples, 5 a side needed$")
        self.assertRegex(row(result.stdout, "Gate.Steady"), r"within noise$")
        self.assertIn("[  FAILED  ] 1 entry slower by more than 10 % with p < 0.05"
                      " (U test on samples): Gate.Slowed\n",
                      table(result.stdout))
        # The saved files give the same table and status.
        tool = compare(self.before, after, "--fail-above=10")
        self.assertEqual(tool.returncode, 3, tool.stdout + tool.stderr)
        self.assertEqual(table(tool.stdout), table(result.stdout))

    def test_the_page_shows_the_comparison_side_by_side(self):
        page = self.path("compared.html")
        result = run(["--compare=" + self.before, "--fail-above=10", "--html=" + page], 30)
        self.assertEqual(result.returncode, 3, result.stdout + result.stderr)
        with open(page, encoding="utf-8") as file:
            html = file.read()
        section = html[html.index('<section class="comparison">'):]
        section = section[:section.index("</section>")]
        for name in ("Gate.Base", "Gate.Steady", "Gate.Slowed", "Gate.Few"):
            self.assertIn(name, section)
        self.assertIn("300 us", section)
        self.assertIn("390 us", section)
        self.assertIn("FAILED: slower by more than 10 %", section)

    def test_only_a_slowdown_beyond_the_limit_fails(self):
        cases = [(["--fail-above=40"], 30, 0, "slower"),
                 ([], 30, 0, "slower"),
                 (["--fail-above=10"], 5, 0, "slower"),
                 (["--fail-above=10"], 30, 3, "FAILED: slower by more than 10 %"),
                 (["--fail-above=10", "--alpha=0.01"], 30, 3, "FAILED: slower by more than 10 %")]
        for options, slowdown, status, verdict in cases:
            with self.subTest(options=options, slowdown=slowdown):
                result = run(["--compare=" + self.before] + options, slowdown)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                self.assertTrue(row(result.stdout, "Gate.Slowed").endswith("  " + verdict),
                                row(result.stdout, "Gate.Slowed"))

    def test_a_failed_entry_goes_before_the_gate(self):
        result = run(["--compare=" + self.before, "--fail-above=10"], 30, ZORVIK_TEST_FAIL="1")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertRegex(row(result.stdout, "Gate.Breaks"), r"FAILED: the entry failed$")
        self.assertRegex(row(result.stdout, "Gate.Slowed"), r"FAILED")
        self.assertIn("[  FAILED  ] 1 entry failed in the run after: Gate.Breaks\n",
                      table(result.stdout))

    def test_a_signal_goes_before_the_gate_and_leaves_out_the_table(self):
        process = subprocess.Popen(
            [PROGRAM, "--no-summary", "--compare=" + self.before, "--fail-above=10"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=environment(30, ZORVIK_TEST_SLEEP_MS="20"))
        output = b""
        deadline = time.monotonic() + 60
        while b"[ RUN      ] Gate.Nap" not in output and time.monotonic() < deadline:
            output += os.read(process.stdout.fileno(), 65536)
        # Well inside Nap's 4 s of samples: ThreadSanitizer's runtime defers a
        # handler to its next intercepted call and now and then loses a signal
        # that comes while the program is still writing the RUN line.
        time.sleep(0.2)
        process.send_signal(signal.SIGINT)
        rest, errors = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 128 + signal.SIGINT, errors)
        self.assertNotIn(b"Comparison, median per call", output + rest)

    def test_a_file_that_is_not_results_stops_before_anything_runs(self):
        with open(self.before, encoding="utf-8") as file:
            text = file.read()
        cases = [("truncated.json", text[:len(text) // 2], b"is cut short"),
                 ("text.json", "not results\n", b"is not JSON"),
                 ("foreign.json", '{"a": 1}\n', b'is not a results file: it has no "benchmarks" array'),
                 ("empty.json", "", b"is empty")]
        for name, content, message in cases:
            with self.subTest(name=name):
                path = self.path(name)
                with open(path, "w", encoding="utf-8") as file:
                    file.write(content)
                result = run(["--compare=" + path, "--fail-above=10"])
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertIn(path.encode() + b": " + message, result.stderr)
                for arguments in ([path, self.before], [self.before, path]):
                    tool = compare(*arguments)
                    self.assertEqual(tool.returncode, 2)
                    self.assertEqual(tool.stdout, b"")
                    self.assertIn(path.encode() + b": " + message, tool.stderr)
        missing = self.path("missing.json")
        result = run(["--compare=" + missing])
        self.assertEqual(result.returncode, 2)
        self.assertIn(missing.encode() + b": cannot be opened", result.stderr)

    def test_usage_errors(self):
        cases = [(run, ["--fail-above=10"], b"--fail-above needs --compare=BEFORE.json"),
                 (run, ["--compare=" + self.before, "--alpha=1"], b"--alpha: '1' is not"),
                 (lambda a: compare(*a), [self.before], b"needs two files"),
                 (lambda a: compare(*a), [self.before, self.before, "--fail-above=x"],
                  b"--fail-above: 'x' is not"),
                 (lambda a: compare(*a), [self.before, self.before, "--color=pink"],
                  b"--color: 'pink' is not"),
                 (lambda a: compare(*a), [self.before, self.before, "--filter=x"],
                  b"unknown option '--filter=x'")]
        for start, arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = start(arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr)

    def write_processes(self, name, offsets, slowdown, one_file):
        """Saved results of processes whose samples sit within +-1 % of each
        process's own offset: P.Steady unchanged, P.Slowed `slowdown` slower.
        Either one file with process_index fields, or one file per process."""
        def runs(offset, process):
            for entry, base in (("P.Steady", 100.0), ("P.Slowed", 200.0 * slowdown)):
                for k in range(-2, 3):
                    run = {"name": entry, "run_name": entry, "run_type": "iteration",
                           "repetitions": 5, "real_time": base * offset * (1 + k / 200),
                           "time_unit": "ns"}
                    if process is not None:
                        run["process_index"] = process
                    yield run
        documents = ([[run for i, offset in enumerate(offsets) for run in runs(offset, i)]]
                     if one_file else [list(runs(offset, None)) for offset in offsets])
        paths = []
        for i, document in enumerate(documents):
            paths.append(self.path("%s-%d.json" % (name, i)))
            with open(paths[-1], "w", encoding="utf-8") as file:
                json.dump({"context": {}, "benchmarks": document}, file)
        return paths

    def test_several_processes_a_side_test_their_medians(self):
        before_offsets = [1.0, 1.06, 0.96, 1.03, 0.98]
        after_offsets = [1.03, 0.97, 1.05, 1.0, 1.01]
        tables = []
        files = {}
        for one_file in (False, True):
            with self.subTest(one_file=one_file):
                before = self.write_processes("b%d" % one_file, before_offsets, 1.0, one_file)
                after = self.write_processes("a%d" % one_file, after_offsets, 1.2, one_file)
                result = compare("--before", *before, "--after", *after, "--fail-above=1",
                                 "--color=never")
                self.assertEqual(result.returncode, 3, result.stderr)
                lines = table(result.stdout)
                self.assertTrue(lines.startswith(
                    "  U test on per-process medians of 5 processes before and 5 after\n"), lines)
                # Offsets of up to 6 % between processes are no change...
                self.assertRegex(row(result.stdout, "P.Steady"), r" \+1\.0 % .* within noise$")
                # ...while 20 % on every process is.
                self.assertRegex(row(result.stdout, "P.Slowed"), r" 0\.008  FAILED")
                self.assertIn("(U test on per-process medians): P.Slowed\n", lines)
                tables.append(lines)
                files[one_file] = before, after
        self.assertEqual(tables[0], tables[1])
        # One process of them on a side: the samples' test, and its warning.
        before, after = files[False]
        single = compare(before[0], after[0], "--fail-above=1")
        self.assertEqual(single.returncode, 3)
        self.assertIn("a process's own offset cannot be told from a change", table(single.stdout))
        self.assertRegex(row(single.stdout, "P.Steady"), r"FAILED")
        for arguments, message in [(["--before", before[0]], b"needs files after both"),
                                   ([before[0], "--after", after[0]], b"a file before --before")]:
            wrong = compare(*arguments)
            self.assertEqual(wrong.returncode, 2)
            self.assertIn(message, wrong.stderr)

    def test_zorvik_compare_reads_google_benchmarks_file(self):
        google = os.path.join(DATA, "google_benchmark.json")
        result = compare(google, google, "--fail-above", "5", "--color", "never")
        # BM_Fails reported an error in the file after: the comparison fails.
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertRegex(row(result.stdout, "BM_Sum/4096"), r" 2\.69 us +2\.69 us .*within noise$")
        self.assertRegex(row(result.stdout, "BM_Fails"), r"FAILED: the entry failed$")
        self.assertNotIn("[  PASSED  ]", table(result.stdout))
        help_text = compare("--help")
        self.assertEqual(help_text.returncode, 0)
        self.assertIn(b"--fail-above=PERCENT", help_text.stdout)


def results(*runs):
    """A results file holding iteration runs of (name, nanoseconds...)."""
    return json.dumps({"benchmarks": [
        {"name": name, "run_type": "iteration", "repetition_index": index, "real_time": time,
         "time_unit": "ns"} for name, *times in runs for index, time in enumerate(times)]})


class InFolder(unittest.TestCase):
    """A test class whose tests share one temporary folder."""

    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()


class HostileFiles(InFolder):
    """Files that hold nothing to compare, or that try to mislead the reader."""

    def write(self, name, text):
        path = os.path.join(self.directory.name, name)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def test_a_comparison_that_judged_nothing_never_passes(self):
        steady = results(("A", 10, 11, 12, 13, 14))
        before = self.write("before.json", steady)
        nothing = "zorvik-compare: nothing compared: no entry has times both before and after"
        cases = [("empty after", '{"benchmarks": []}', 2, nothing),
                 ("every entry renamed", results(("B", 10, 11, 12, 13, 14)), 2, nothing),
                 ("no time after", json.dumps({"benchmarks": [
                     {"name": "A", "run_type": "iteration", "real_time": None}]}), 2, nothing),
                 ("failed after", json.dumps({"benchmarks": [
                     {"name": "A", "run_type": "iteration", "error_occurred": True}]}), 1, "")]
        for label, text, status, message in cases:
            with self.subTest(label):
                result = compare(before, self.write("after.json", text), "--fail-above=10")
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                self.assertNotIn(b"[  PASSED  ]", result.stdout)
                if message:
                    self.assertEqual(result.stderr.decode(), message +
                                     ", so the comparison judged nothing\n")
        # A program whose entries all vanished from the saved run.
        other = run(["--compare=" + before, "--fail-above=10"])
        self.assertEqual(other.returncode, 2, other.stdout + other.stderr)
        self.assertNotIn(b"[  PASSED  ]", other.stdout)
        self.assertIn(b"zorvik: nothing compared", other.stderr)

    def test_files_of_aggregates_only_compare_their_medians_with_a_warning(self):
        before = os.path.join(DATA, "google_benchmark_aggregates_before.json")
        after = os.path.join(DATA, "google_benchmark_aggregates_after.json")
        result = compare(before, after, "--fail-above=10")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertRegex(row(result.stdout, "BM_Copy"),
                         r"37\.0 ns +111 ns +\+200\.0 % +-  no test: medians only$")
        self.assertNotIn("[  PASSED  ]", table(result.stdout))
        self.assertIn(b"zorvik-compare: warning: 2 entries were compared by median aggregates "
                      b"alone, so no significance test was possible", result.stderr)
        self.assertIn(b"without --benchmark_report_aggregates_only", result.stderr)

    def test_google_benchmarks_own_test_inputs_compare_as_its_tool_reads_them(self):
        inputs = "/usr/share/benchmark/gbench/Inputs"
        before = os.path.join(inputs, "test3_run0.json")
        if not os.path.exists(before):
            self.skipTest("libbenchmark-tools is not installed")
        result = compare(before, os.path.join(inputs, "test3_run1.json"), "--color=never")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # Its aggregates without an aggregate_name are runs of their entry.
        self.assertRegex(row(result.stdout, "short"), r"no verdict: 2 and 3 samples")
        self.assertRegex(row(result.stdout, "BM_One"), r"no verdict: 1 and 1 samples")

    def test_runs_without_run_type_are_iterations(self):
        old = os.path.join(DATA, "google_benchmark_old.json")
        result = compare(old, old, "--fail-above=10")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertRegex(row(result.stdout, "BM_Two"), r" 510 ns +510 ns .*within noise$")
        self.assertIn("[  PASSED  ] no entry slower", table(result.stdout))

    def test_files_that_cannot_be_compared_are_refused_in_one_short_line(self):
        good = self.write("good.json", results(("A", 1, 2, 3, 4, 5)))
        deep = "[" * 100000 + "]" * 100000
        cases = [("duplicate", results(("A", 1, 2), ("B", 1), ("A", 3)),
                  b"benchmarks[3] (A) is a second entry of that name"),
                 ("deep", '{"benchmarks": [{"name": "A", "run_type": "iteration", '
                          '"real_time": %s}]}' % deep,
                  b"(A) has a real_time that is not a time: an array"),
                 ("overflow", '{"benchmarks": [{"name": "A", "run_type": "iteration", '
                              '"real_time": 1e300, "time_unit": "s"}]}',
                  b"(A) has a real_time of 1e+300 s, too long to be a time per call")]
        for label, text, message in cases:
            with self.subTest(label):
                path = self.write(label + ".json", text)
                result = compare(good, path)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr)
                self.assertLess(len(result.stderr), 300 + len(path))

    def test_a_path_that_is_no_readable_file_is_a_usage_error_naming_it(self):
        good = self.write("good.json", results(("A", 1, 2, 3, 4, 5)))
        unreadable = self.write("unreadable.json", results(("A", 1, 2, 3, 4, 5)))
        os.chmod(unreadable, 0)
        cases = [(self.directory.name, b"is a directory, not a results file"),
                 (os.devnull, b"is a device, not a results file")]
        # The superuser reads a file whatever its mode.
        if os.geteuid() != 0:
            cases.append((unreadable, b"cannot be opened: Permission denied"))
        for path, message in cases:
            with self.subTest(path):
                expected = path.encode() + b": " + message
                for arguments in ([path, good], [good, path]):
                    tool = compare(*arguments)
                    self.assertEqual(tool.returncode, 2, tool.stderr)
                    self.assertEqual(tool.stdout, b"")
                    self.assertIn(expected, tool.stderr)
                program = run(["--compare=" + path])
                self.assertEqual(program.returncode, 2, program.stderr)
                self.assertEqual(program.stderr, b"zorvik: --compare: " + expected + b"\n")

    def test_one_run_given_twice_on_a_side_is_a_usage_error(self):
        first = self.write("first.json", results(("A", 1, 2, 3, 4, 5)))
        second = self.write("second.json", results(("A", 6, 7, 8, 9, 10)))
        copy = self.write("copy.json", results(("A", 1, 2, 3, 4, 5)))
        link = os.path.join(self.directory.name, "link.json")
        hard = os.path.join(self.directory.name, "hard.json")
        os.symlink(first, link)
        os.link(first, hard)
        dotted = os.path.join(self.directory.name, ".", "first.json")
        one_file = b" are one file, given twice %s: each file a side must be a process"
        cases = [([first, first], one_file), ([first, dotted], one_file),
                 ([first, link], one_file), ([first, hard], one_file),
                 ([first, second, copy], b" hold the same samples, given twice %s")]
        for files, message in cases:
            for side in ("before", "after"):
                with self.subTest(files=files, side=side):
                    sides = {"before": [second], "after": [second]}
                    sides[side] = files
                    result = compare("--before", *sides["before"], "--after", *sides["after"])
                    self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                    self.assertEqual(result.stdout, b"")
                    self.assertIn(message % side.encode(), result.stderr)
        # A run compared with itself, one file a side, is no such case.
        same = compare(first, first)
        self.assertEqual(same.returncode, 0, same.stderr)
        both = compare("--before", first, second, "--after", first, second)
        self.assertEqual(both.returncode, 0, both.stderr)

    def test_times_and_counts_are_never_compared_with_each_other(self):
        times = self.write("times.json", results(("A", 1, 2, 3, 4, 5)))
        counted = json.loads(results(("A", 1, 2, 3, 4, 5)))
        counted["context"] = {"measure": "instructions"}
        for index, sample in enumerate(counted["benchmarks"]):
            sample["instructions"] = 200.0 + index
        counts = self.write("counts.json", json.dumps(counted))
        other_counts = self.write("other_counts.json", json.dumps(counted).replace("200.0", "1"))
        mixed = b"zorvik-compare: %s holds %s and %s holds %s: times and counts cannot be compared"
        cases = [([times, counts], mixed % (times.encode(), b"times", counts.encode(),
                                           b"instruction counts")),
                 ([counts, times], mixed % (counts.encode(), b"instruction counts",
                                           times.encode(), b"times")),
                 (["--before", counts, times, "--after", counts],
                  b"holds instruction counts and %s holds times, both before: a comparison needs"
                  b" one measure on both sides" % times.encode())]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = compare(*arguments)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr)
        # The program refuses before it runs anything.
        for arguments, message in [
                (["--compare=" + counts], b"%s holds instruction counts and this run measures "
                                          b"times" % counts.encode()),
                (["--compare=" + times, "--measure=instructions"],
                 b"%s holds times and this run measures instruction counts" % times.encode())]:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertNotIn(b"[ RUN      ]", result.stdout)
                self.assertIn(b"zorvik: --compare: " + message, result.stderr)
        # Counts on both sides compare as counts.
        result = compare(counts, other_counts, "--color=never")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn(b"Comparison, instructions per call, ", result.stdout)

    def test_names_cannot_forge_lines_or_widen_every_row(self):
        forged = "A\n[  PASSED  ] forged\x1b[8m"
        long_name = "L" * 100000
        text = results((forged, 1, 2, 3, 4, 5), (long_name, 1, 2, 3, 4, 5), ("B", 1, 2, 3, 4, 5))
        path = self.write("names.json", text)
        result = compare(path, path, "--fail-above=10", "--color=never")
        self.assertEqual(result.returncode, 0, result.stderr)
        output = result.stdout.decode()
        self.assertNotIn("\x1b", output)
        self.assertNotIn("\n[  PASSED  ] forged", output)
        self.assertIn("  A\\x0a[  PASSED  ] forged\\x1b[8m ", output)
        self.assertLess(len(row(result.stdout, "B")), 200)
        self.assertLess(len(output), len(long_name) + 2000)


class AlternatingRun(InFolder):
    """zorvik-compare --run on gate_run and on scripts around it that slow it,
    crash, hang or exit without results in some of their processes."""

    def script(self, name, body):
        """A program that counts its starts in NAME.count, then runs BODY with
        $n the start's number; 'run' in BODY stands for gate_run with its
        arguments."""
        path = os.path.join(self.directory.name, name)
        count = path + ".count"
        with open(path, "w", encoding="utf-8") as file:
            file.write('#!/bin/sh\nn=$(( $(cat "%s" 2>/dev/null || echo 0) + 1 ))\n'
                       'echo $n > "%s"\n%s\n' % (count, count,
                                                 body.replace("run", 'exec "%s" "$@"' % PROGRAM)))
        os.chmod(path, 0o755)
        return path, count

    def test_alternates_fresh_processes_and_writes_both_sides(self):
        before, before_count = self.script("before", "run")
        after, after_count = self.script("after", "ZORVIK_TEST_SLOWDOWN=30 run")
        json_before = os.path.join(self.directory.name, "before.json")
        json_after = os.path.join(self.directory.name, "after.json")
        result = compare("--run", before, after, "--processes=5", "--fail-above=10",
                         "--json-before=" + json_before, "--json-after", json_after,
                         "--color=never", "--filter=^Gate\\.S")
        self.assertEqual(result.returncode, 3, result.stderr)
        # A line on standard error as each process starts, and nothing else,
        # in balanced blocks: A B B A, B A A B, then A B for the fifth pair.
        progress = result.stderr.decode().splitlines()
        self.assertEqual(len(progress), 10, progress)
        order = [(0, 1), (1, 1), (1, 2), (0, 2), (1, 3), (0, 3), (0, 4), (1, 4), (0, 5), (1, 5)]
        for line, (side, number) in zip(progress, order):
            self.assertRegex(line, r"^zorvik-compare: running %s, process %d of 5 \(%s\), "
                                   r"\d+\.\d s in$"
                             % (("before", "after")[side], number,
                                re.escape((before, after)[side])))
        text = result.stdout.decode()
        # The processes' own reports went nowhere: only the comparison is printed.
        self.assertTrue(text.startswith("Comparison, median per call, %s -> %s, alternating"
                                        % (before, after)), text)
        self.assertIn("  U test on per-process medians of 5 processes before and 5 after\n", text)
        self.assertRegex(row(result.stdout, "Gate.Steady"), r"within noise$")
        self.assertRegex(row(result.stdout, "Gate.Slowed"), r"\+30\.0 % .*FAILED")
        self.assertIsNone(row(result.stdout, "Gate.Few"))
        for count in (before_count, after_count):
            with open(count, encoding="utf-8") as file:
                self.assertEqual(file.read().strip(), "5")
        # The files hold every process's samples and compare as the run did.
        for path in (json_before, json_after):
            with open(path, encoding="utf-8") as file:
                document = json.load(file)
            self.assertEqual(document["context"]["processes"], 5)
            runs = [run for run in document["benchmarks"] if run["name"] == "Gate.Slowed"]
            self.assertEqual(sorted({run["process_index"] for run in runs}), list(range(5)))
            self.assertTrue(all(run["repetitions"] == len(runs) for run in runs))
        # Read back from the files, the same rows; only the line that files may
        # come from separate invocations is added.
        again = compare(json_before, json_after, "--fail-above=10", "--color=never")
        caveat = ("  before and after were read from files: unless one alternating run wrote "
                  "both, the verdict also carries the spread between invocations")
        self.assertIn(caveat, table(again.stdout))
        self.assertNotIn(caveat, table(result.stdout))
        self.assertEqual(re.sub(r"(?m)^  before and after were read from files:.*\n", "",
                                table(again.stdout)), table(result.stdout))
        # Google Benchmark's compare.py reads them too, every process's samples.
        if os.path.exists(COMPARE_PY) and os.path.exists(SYSTEM_PYTHON):
            tool = subprocess.run([SYSTEM_PYTHON, COMPARE_PY, "--no-color", "benchmarks",
                                   json_before, json_after], capture_output=True, timeout=120)
            self.assertEqual(tool.returncode, 0, tool.stderr)
            self.assertRegex(tool.stdout.decode(),
                             r"\nGate\.Slowed_pvalue\s+0\.\d+ .*Repetitions: %d vs %d"
                             % (len(runs), len(runs)))

    def test_a_sequential_run_stops_once_every_entry_is_decided(self):
        before, before_count = self.script("seq_before", "run")
        after, _ = self.script("seq_after", "ZORVIK_TEST_SLOWDOWN=30 run")
        result = compare("--run", before, after, "--max-processes=20", "--fail-above=10",
                         "--color=never", "--filter=^Gate\\.S")
        self.assertEqual(result.returncode, 3, result.stderr)
        lines = result.stderr.decode().splitlines()
        # Gate.Slowed fails at the look of 6 pairs (the U test, p < 0.05 / 8);
        # the unchanged entries lie inside +/-10 % at that of 10 pairs, the
        # first whose signed-rank floor, 2 / 2^10, is below 0.05 / 8.
        self.assertEqual(len(lines), 21, lines)
        self.assertEqual(lines[-1].split(" s in")[0].rsplit(",", 1)[0],
                         "zorvik-compare: every entry decided after 20 processes")
        self.assertTrue(lines[-1].endswith("; 10 pairs: 3 of 3 entries decided"), lines[-1])
        self.assertRegex(lines[12], r"^zorvik-compare: running after, process 7 of at most 20 "
                                    r".*; 6 pairs: 1 of 3 entries decided, open: Gate.Base, "
                                    r"Gate.Steady$")
        with open(before_count, encoding="utf-8") as file:
            self.assertEqual(file.read().strip(), "10")
        text = result.stdout.decode()
        self.assertIn(", alternating, stopped early (alpha 0.05, fails above 10 %):\n", text)
        self.assertIn("p < 0.00625 at each of 8 looks, alpha 0.05 split evenly\n", text)
        # It failed at the look of 6 pairs, by the U test, and the line says so.
        self.assertIn("[  FAILED  ] 1 entry slower by more than 10 % with p < 0.00625 "
                      "(U test on per-process medians): Gate.Slowed\n", text)
        self.assertRegex(row(result.stdout, "Gate.Steady"),
                         r"unchanged within ±0.00 % \[\+0.00 %, \+0.00 %\] 99.4 % sure, 10 pairs")
        self.assertRegex(row(result.stdout, "Gate.Slowed"), r"\+30\.0 % .*FAILED")

    def test_a_sequential_run_without_a_limit_stops_at_its_bound(self):
        """Without --fail-above an entry is decided only by a significant
        change, which unchanged code never gives: all 6 processes a side run."""
        before, before_count = self.script("bound_before", "run")
        result = compare("--run", before, before, "--max-processes=6", "--color=never",
                         "--filter=Gate.Steady")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 12, lines)
        self.assertTrue(all(line.startswith("zorvik-compare: running ") for line in lines))
        with open(before_count, encoding="utf-8") as file:
            self.assertEqual(file.read().strip(), "12")
        self.assertNotIn("stopped early", result.stdout.decode())

    def test_a_process_that_crashes_hangs_or_exits_early_is_left_out(self):
        before, _ = self.script("steady", "run")
        after, _ = self.script(
            "troubled", 'case $n in 1) kill -SEGV $$;; 2) exit 0;; 3) sleep 60;; '
                        '4) exit 4;; esac\nrun')
        result = compare("--run", before, after, "--processes=7", "--timeout=2",
                         "--color=never", "--", "--filter=Gate.Steady")
        self.assertEqual(result.returncode, 0, result.stderr)
        errors = [line for line in result.stderr.decode().splitlines()
                  if not line.startswith("zorvik-compare: running ")]
        prefix = "zorvik-compare: after, process %d of 7 (" + after + ") "
        self.assertEqual(len(errors), 4, errors)
        self.assertTrue(errors[0].startswith(prefix % 1 + "crashed: signal 11"), errors[0])
        self.assertTrue(errors[1].startswith(prefix % 2 + "exited with status 0 without results"),
                        errors[1])
        self.assertEqual(errors[2], prefix % 3 + "ran past its time bound and was ended; "
                         "its results are left out")
        self.assertTrue(errors[3].startswith(prefix % 4 + "exited with status 4 without"), errors)
        self.assertIn("  U test on per-process medians of 7 processes before and 3 after\n",
                      result.stdout.decode())

    def test_output_paths_are_checked_before_the_first_process(self):
        before, before_count = self.script("checked_before", "run")
        after, after_count = self.script("checked_after", "run")
        folder = self.directory.name
        json = os.path.join(folder, "side.json")
        missing = os.path.join(folder, "no such folder", "side.json")
        dotted = os.path.join(folder, ".", "side.json")
        cases = [(["--json-before=" + json, "--json-after=" + dotted],
                  "--json-before=%s and --json-after=%s/./side.json name the same file; "
                  "give each side a file of its own" % (json, folder)),
                 (["--json-after=" + after],
                  "--json-after=%s names the program after; give the results a file of "
                  "their own" % after),
                 (["--json-before=" + after],
                  "--json-before=%s names the program after" % after),
                 (["--json-before=" + missing], "cannot create a file beside " + missing),
                 (["--json-after=" + folder], "cannot write %s: it is a directory" % folder)]
        for option in ("--json", "--csv", "--html", "--benchmark_out"):
            for spelling in ([option + "=x"], [option, "x"]):
                cases.append((["--"] + spelling, "'%s' cannot be a program option" % spelling[0]))
        for options, message in cases:
            with self.subTest(options=options):
                result = compare("--run", before, after, *options)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr.decode())
                self.assertFalse(os.path.exists(before_count), "a process ran")
                self.assertFalse(os.path.exists(after_count), "a process ran")
        with open(after, encoding="utf-8") as file:
            self.assertIn(PROGRAM, file.read())

    def test_a_side_without_its_file_keeps_the_figures_not_the_documents(self):
        """Each process writes a document of 10 MB for one sample: with no
        --json-before or --json-after, six processes a side cost about what
        one does; a side's file still gets every process's document."""
        size = 10 * 1000 * 1000
        path = os.path.join(self.directory.name, "padded")
        with open(path, "w", encoding="utf-8") as file:
            file.write('#!/bin/sh\nfor a; do case $a in --json=*) out=${a#--json=};; esac; done\n'
                       '{ printf \'{"context": {"pad": "\'; head -c %d /dev/zero | tr "\\0" a; '
                       'printf \'"}, "benchmarks": [{"name": "A", "run_type": "iteration", '
                       '"real_time": 10, "time_unit": "ns"}]}\'; } > "$out"\n' % size)
        os.chmod(path, 0o755)
        measure = ("import resource, subprocess, sys\n"
                   "result = subprocess.run(sys.argv[1:], capture_output=True)\n"
                   "assert result.returncode == 0, result.stderr\n"
                   "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024)\n")

        def peak(processes, *options):
            # Memory that AddressSanitizer holds back after its release would
            # count as kept.
            sanitizer = os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0"
            result = subprocess.run([sys.executable, "-c", measure, COMPARE, "--run", path, path,
                                     "--processes=%d" % processes] + list(options),
                                    capture_output=True, timeout=120,
                                    env=environment(ASAN_OPTIONS=sanitizer.lstrip(":")))
            self.assertEqual(result.returncode, 0, result.stderr)
            return int(result.stdout)

        one = peak(1)
        self.assertLess(peak(6) - one, 2 * size)
        after = os.path.join(self.directory.name, "padded_after.json")
        peak(6, "--json-after=" + after)
        with open(after, encoding="utf-8") as file:
            self.assertEqual(json.load(file)["context"]["processes"], 6)

    def test_an_interrupt_ends_the_running_process_and_compares_the_finished(self):
        before, _ = self.script("quick", "run")
        after, after_count = self.script("sleepy", "[ $n -ge 3 ] && sleep 60\nrun")
        process = subprocess.Popen([COMPARE, "--run", before, after, "--processes=5",
                                    "--color=never", "--filter=Gate.Steady"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   env=environment())
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if os.path.exists(after_count) and open(after_count).read().strip() == "3":
                break
            time.sleep(0.05)
        time.sleep(0.2)
        process.send_signal(signal.SIGINT)
        output, errors = process.communicate(timeout=30)
        self.assertEqual(process.returncode, 128 + signal.SIGINT, errors)
        # Only the lines of the processes that started, in balanced blocks:
        # before, after, after, before, then the third after, which hung.
        self.assertEqual([line.split(",")[0] for line in errors.decode().splitlines()],
                         ["zorvik-compare: running " + side
                          for side in ("before", "after", "after", "before", "after")])
        self.assertIn(b"  U test on per-process medians of 2 processes before and 2 after\n",
                      output)

    def test_usage_errors(self):
        cases = [(["--run", PROGRAM], b"--run needs two programs"),
                 (["--run", PROGRAM, PROGRAM, "--json=x.json"], b"cannot be a program option"),
                 (["--run", PROGRAM, PROGRAM, "--json-after="],
                  b"--json-after: '' is not a file name"),
                 (["--run", PROGRAM, PROGRAM, "--processes=0"], b"--processes: '0' is not"),
                 (["--run", PROGRAM, PROGRAM, "--timeout=-1"], b"--timeout: '-1' is not"),
                 (["--run", PROGRAM, PROGRAM, "--max-processes=0"],
                  b"--max-processes: '0' is not"),
                 (["a.json", "b.json", "--max-processes=5"], b"need --run"),
                 (["a.json", "b.json", "--processes=5"], b"need --run")]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = compare(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    PROGRAM, COMPARE, DATA = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
