"""zorvik::Main driven as people and scripts drive it: options, selection,
failures, outputs that survive, signals, colours and Google Benchmark's tools.

Usage: main_check.py PROGRAM OPTIONS_PAGE, where PROGRAM is tests/runs/main_run
linked with zorvik::main's entry point and the manual clock, and OPTIONS_PAGE
the project's docs/options.md, whose option table and exit statuses --help
must match.
"""
import csv
import fcntl
import io
import json
import os
import pty
import re
import select
import shutil
import sqlite3
import stat
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

PROGRAM = None
OPTIONS_PAGE = None
SYSTEM_PYTHON = "/usr/bin/python3"
COMPARE = "/usr/share/benchmark/compare.py"

ALL = ["Alpha.Base", "Beta.Base", "Alpha.Fast", "Alpha.Slow", "Beta.Other",
       "Beta.Body", "Beta.Hooks", "Sleepy.Nap", "Beta.Made"]


def run(arguments, failures="", **kwargs):
    environment = dict(os.environ, ZORVIK_TEST_FAIL=failures)
    environment.pop("NO_COLOR", None)
    environment.update(kwargs.pop("env", {}))
    return subprocess.run([PROGRAM] + arguments, capture_output=True, timeout=60,
                          env=environment, **kwargs)


def completed(stdout):
    found = re.findall(rb"(?:Completed|Interrupted by signal \d+)\.  (\d+) tests complete\.",
                       stdout)
    return int(found[-1]) if found else None


def names_run(stdout):
    return [name.decode() for name in re.findall(rb"\[ RUN      \] (\S+) --", stdout)]


def read_json(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def entries_of(path):
    """Each entry's min aggregate, which carries zorvik's own fields, by name."""
    return {run["run_name"]: run for run in read_json(path)["benchmarks"]
            if run.get("aggregate_name") == "min"}


def kept_aside(test, errors, path):
    """The file that standard error names as holding an unfinished run's results."""
    found = re.search(rb"zorvik: the run did not finish, so (.*) keeps what it held; "
                      rb"this run's results are in (.*)\n", errors)
    test.assertIsNotNone(found, errors)
    test.assertEqual(found.group(1).decode(), path)
    return found.group(2).decode()


def run_on_terminal(arguments, env=None, standard_error=False, standard_output=None,
                    columns=None):
    """Runs PROGRAM with its standard output (or with standard_error, its
    standard error) on a pseudo-terminal, of so many columns if given; returns
    the bytes it wrote there and its exit status. The other stream goes to the
    file standard_output, or is dropped."""
    environment = dict(os.environ, ZORVIK_TEST_FAIL="")
    environment.pop("NO_COLOR", None)
    environment.update(env or {})
    main, secondary = pty.openpty()
    if columns is not None:
        fcntl.ioctl(secondary, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    other = standard_output or subprocess.DEVNULL
    process = subprocess.Popen([PROGRAM] + arguments,
                               stdout=other if standard_error else secondary,
                               stderr=secondary if standard_error else other, env=environment)
    os.close(secondary)
    output = b""
    while True:
        ready, _, _ = select.select([main], [], [], 60)
        if not ready:
            process.kill()
            break
        try:
            chunk = os.read(main, 65536)
        except OSError:  # the other side is closed
            break
        if not chunk:
            break
        output += chunk
    os.close(main)
    return output, process.wait(timeout=60)


class CommandLine(unittest.TestCase):
    def test_a_plain_run_runs_everything_and_exits_0(self):
        result = run([])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(names_run(result.stdout), ALL)
        self.assertEqual(completed(result.stdout), len(ALL))
        self.assertEqual(result.stderr, b"")

    def test_help_and_version(self):
        for option in ("--help", "-h"):
            result = run([option])
            self.assertEqual(result.returncode, 0)
            self.assertTrue(result.stdout.startswith(
                b"Usage: %s [OPTION]...\n" % os.path.basename(PROGRAM).encode()))
            self.assertIn(b"--filter=REGEX", result.stdout)
            self.assertNotIn(b"RUN", result.stdout)
        result = run(["--version"])
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout, rb"^zorvik \d+\.\d+\.\d+\n$")

    def test_usage_errors_name_the_option_and_run_nothing(self):
        cases = [
            (["--frobnicate"], b"'--frobnicate'"),
            (["--json"], b"--json needs a value"),
            (["--min-time=abc"], b"--min-time"),
            (["--benchmark_out_format=xml"], b"--benchmark_out_format"),
            (["--color=sometimes"], b"--color"),
            (["--filter=("], b"'(' is not a valid regular expression"),
            (["--filter=NoSuchEntry"], b"'NoSuchEntry' selects no entry (see --list)"),
            # A slip of the keys gets the option it was near; a guess far off none.
            (["--fitler=Alpha"], b"unknown option '--fitler=Alpha', did you mean '--filter'?"),
            (["--jsno=x.json"], b"did you mean '--json'?"),
            (["--intreleave"], b"did you mean '--interleave'?"),
            (["--frobnicate"], b"unknown option '--frobnicate' (see --help)"),
            # Case alone keeps a filter from selecting: it says so.
            (["--filter=alpha"], b"'alpha' selects no entry; ignoring case it would select 3 "
                                 b"entries, but a filter tells case (see --list)"),
            (["--filter=^beta\\.other$"], b"selects no entry (see --list)"),
            (["--filter=(a)\\1"], b"back-references (\\1) are not supported"),
            (["--filter=" + "(" * 20000 + "a" + ")" * 20000], b"nested more than 200 deep"),
            # Only Google Benchmark's spelling gives the word "all" its meaning.
            (["--filter=all"], b"'all' selects no entry"),
            # The pattern is quoted escaped: no line end, ESC or bad byte goes out.
            (["--filter=A\n\x1b7"], b"'A\\x0a\\x1b7' selects no entry"),
            ([b"--filter=X\xff("], b"'X\\xff(' is not a valid regular expression"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertNotIn(b"\x1b", result.stderr)

    def test_two_entries_of_one_name_are_a_usage_error_whatever_is_selected(self):
        cases = [("benchmark", b"Alpha.Base (a baseline and a benchmark)"),
                 ("baseline", b"Alpha.Base (two baselines)"),
                 ("fast", b"Alpha.Fast (two benchmarks)")]
        for duplicate, named in cases:
            for arguments in ([], ["--filter=Beta"], ["--list"], ["--dry-run"]):
                with self.subTest(duplicate=duplicate, arguments=arguments):
                    result = run(arguments, env={"ZORVIK_TEST_DUPLICATE": duplicate})
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(result.stderr, b"zorvik: two entries are named " + named +
                                     b"; give each a name of its own (see --help)\n")

    def test_the_options_page_and_help_name_the_same_options(self):
        with open(OPTIONS_PAGE, encoding="utf-8") as file:
            page = file.read()
        table = re.search(r"\n\| zorvik \| also accepted \| meaning \|\n(.*?)\n\n", page,
                          re.S).group(1)
        spellings = set()
        for row in table.splitlines()[1:]:
            columns = row.split(" | ")
            spellings.update(re.findall(r"(?<![\w-])(--?[a-z][a-z_-]*)", columns[0] + columns[1]))
        helped = set(re.findall(r"(?<![\w-])(--?[a-z][a-z_-]*)", run(["--help"]).stdout.decode()))
        self.assertEqual(spellings, helped)
        # Every spelling is one the program takes.
        for spelling in sorted(spellings - {"--help", "-h", "--version"}):
            with self.subTest(spelling=spelling):
                result = run([spelling, "--list"]) if spelling in BARE else run([spelling])
                self.assertNotIn(b"unknown option", result.stderr)

    def test_the_options_page_and_help_give_the_same_exit_statuses(self):
        with open(OPTIONS_PAGE, encoding="utf-8") as file:
            page = file.read()
        helped = run(["--help"]).stdout.decode()
        paragraph = helped[helped.index("Exit status:"):]
        # The page quotes --help's paragraph as it is.
        quoted = re.search(r"\n```text\n(Exit status:.*?)```\n", page, re.S)
        self.assertIsNotNone(quoted, "the options page quotes no exit status paragraph")
        self.assertEqual(quoted.group(1), paragraph)
        # Its table holds the statuses that the paragraph names, in that order.
        section = page[page.index("\n## Exit status\n"):]
        table = re.search(r"\n\| status \| when \|\n\|---\|---\|\n(.*?)\n\n", section, re.S)
        statuses = [row.split(" | ")[0].strip("| ") for row in table.group(1).splitlines()]
        self.assertEqual([status.replace(" + N", "") for status in statuses],
                         re.findall(r"(\d+)(?: plus the signal's number)?\s+(?:when|for)\b",
                                    paragraph))
        # The order that decides among several agrees with the paragraph's.
        order = re.search(r"the first in this order wins: (.*?)\.\s", section, re.S).group(1)
        order = [status.strip() for status in re.split(r",\s+then\s+", order)]
        self.assertEqual(sorted(order), sorted(statuses[1:]))  # all but 0
        stated = re.search(r"A signal's status goes\s+before (.*?)\.\n", paragraph, re.S).group(1)
        chain = ["128 + N"] + [status for status in re.findall(r"(\d+)", stated)]
        # "before 1, 1 before 2, and 2 before 3": each status once, in order.
        self.assertEqual([status for index, status in enumerate(chain)
                          if index == 0 or status != chain[index - 1]], order)


# Options that stand alone; the others need a value.
BARE = {"--list", "--dry-run", "--interleave", "--no-summary", "--benchmark_list_tests",
        "--benchmark_dry_run", "--benchmark_enable_random_interleaving",
        "--benchmark_display_aggregates_only", "--benchmark_report_aggregates_only"}


class Selection(unittest.TestCase):
    def test_filters_in_both_spellings(self):
        cases = [
            (["--filter=Alpha\\.F"], ["Alpha.Base", "Alpha.Fast"]),
            (["--benchmark_filter", "Fast|Other"],
             ["Alpha.Base", "Beta.Base", "Alpha.Fast", "Beta.Other"]),
            (["--filter=-Beta|Sleepy"], ["Alpha.Base", "Alpha.Fast", "Alpha.Slow"]),
            (["--filter=Beta.Base"], ["Beta.Base"]),
            (["--benchmark_filter=all"], ALL),
        ]
        for arguments, expected in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(names_run(result.stdout), expected)
                self.assertEqual(completed(result.stdout), len(expected))

    def test_quiet_prints_the_summary_alone(self):
        loud = run([])
        quiet = run(["--quiet"])
        self.assertEqual(quiet.returncode, 0, quiet.stderr)
        self.assertEqual(names_run(quiet.stdout), [])
        self.assertNotIn(b"[==========]", quiet.stdout)
        summary = loud.stdout[loud.stdout.index(b"\nSummary, per call"):]
        # Only the build's banner may come first, as in a Debug build.
        shown = re.sub(rb"^Build:\n(?:  ! [^\n]*\n)*", b"", quiet.stdout)
        self.assertTrue(shown.startswith(b"\nSummary, per call"), quiet.stdout)
        # The same table; the figures' digits are the manual clock's.
        self.assertEqual(shown.splitlines()[:len(ALL) + 2],
                         summary.splitlines()[:len(ALL) + 2])
        # Beside data the report is gone too, the data stays.
        data = run(["--quiet", "--format=json"])
        self.assertEqual(data.returncode, 0, data.stderr)
        self.assertEqual({run.get("run_name", run["name"])
                          for run in json.loads(data.stdout)["benchmarks"]}, set(ALL))
        self.assertNotIn(b"RUN", data.stderr)

    def test_a_selected_benchmark_keeps_its_baseline_line(self):
        result = run(["--filter=Alpha.Fast"])
        self.assertIn(b"[ BASELINE ] Alpha.Fast 2.000000\n", result.stdout)

    def test_list_prints_names_in_order_and_runs_nothing(self):
        cases = [
            (["--list"], ALL),
            (["--benchmark_list_tests=true", "--filter=Other"], ["Beta.Base", "Beta.Other"]),
            (["--benchmark_list_tests", "--benchmark_filter=-Alpha"],
             [name for name in ALL if not name.startswith("Alpha")]),
        ]
        for arguments, expected in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.decode().splitlines(), expected)


class Failures(unittest.TestCase):
    def test_a_failing_entry_fails_alone(self):
        cases = [
            ("body", {"Beta.Body": "the body failed"}),
            ("other", {"Beta.Body": "an exception that is not a std::exception"}),
            ("setup", {"Beta.Hooks": "SetUp failed on purpose",
                       "Beta.Made": "SetUp failed on purpose"}),
            ("teardown", {"Beta.Hooks": "TearDown failed on purpose",
                          "Beta.Made": "TearDown failed on purpose"}),
            ("factory", {"Beta.Made": "no fixture today"}),
            ("null", {"Beta.Made": "the factory of Beta.Made made no fixture"}),
        ]
        for failures, failed in cases:
            with self.subTest(failures=failures), tempfile.TemporaryDirectory() as directory:
                path = os.path.join(directory, "out.json")
                result = run(["--json=" + path], failures)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = re.findall(rb"\[  FAILED  \] ([^:]+): (.*)\n", result.stdout)
                self.assertEqual({k.decode(): v.decode() for k, v in lines}, failed)
                self.assertEqual(names_run(result.stdout), ALL)  # the others still ran
                self.assertEqual(completed(result.stdout), len(ALL) - len(failed))
                entries = entries_of(path)
                for name, message in failed.items():
                    self.assertIs(entries[name]["error_occurred"], True)
                    self.assertEqual(entries[name]["error_message"], message)
                    self.assertNotIn("real_time", entries[name])
                self.assertNotIn("error_occurred", entries["Alpha.Fast"])

    def test_a_failed_baseline_gives_its_group_no_baseline_line(self):
        result = run([], "base")
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"[  FAILED  ] Beta.Base: the baseline failed\n", result.stdout)
        self.assertNotIn(b"[ BASELINE ] Beta.", result.stdout)
        self.assertIn(b"[ BASELINE ] Alpha.Fast", result.stdout)


class Outputs(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.directory.name, "results.json")
        with open(self.path, "w", encoding="utf-8") as file:
            file.write("previous")

    def tearDown(self):
        self.directory.cleanup()

    def previous_content_kept(self):
        with open(self.path, encoding="utf-8") as file:
            self.assertEqual(file.read(), "previous")

    def test_a_complete_run_replaces_the_file_and_leaves_nothing_else(self):
        result = run(["--benchmark_out=" + self.path, "--benchmark_out_format=json"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(list(entries_of(self.path)), ALL)
        self.assertEqual(os.listdir(self.directory.name), ["results.json"])

    def test_a_crashing_run_keeps_the_previous_file(self):
        result = run(["--json", self.path], "abort")
        self.assertEqual(result.returncode, -signal.SIGABRT)
        self.previous_content_kept()

    def test_exit_inside_a_body_is_a_failure_that_leaves_no_twin(self):
        page = os.path.join(self.directory.name, "page.html")
        exited = (b"zorvik: the program exited while Beta.Body was running: "
                  b"the run is incomplete and no output was written\n")
        for how in ("exit", "quick"):
            with self.subTest(how=how):
                result = run(["--json", self.path, "--html=" + page], how)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, exited)
                self.assertIn(b"[ RUN      ] Beta.Body", result.stdout)
                self.previous_content_kept()
                self.assertEqual(os.listdir(self.directory.name), ["results.json"])
                # A dry run is no way past it.
                dry = run(["--dry-run"], how)
                self.assertEqual(dry.returncode, 1)
                self.assertEqual(dry.stderr, exited)
                self.assertIn(b"[ DRY RUN  ] Beta.Body", dry.stdout)
                self.assertNotIn(b"[       OK ] Beta.Body", dry.stdout)

    def test_a_killed_run_keeps_the_previous_file(self):
        process, _ = self.start_sleepy(["--json=" + self.path])
        process.kill()
        process.communicate(timeout=60)
        self.previous_content_kept()

    def test_an_unwritable_path_stops_before_any_entry(self):
        missing = os.path.join(self.directory.name, "missing", "results.json")
        result = run(["--json=" + missing])
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, b"")
        self.assertIn(missing.encode(), result.stderr)

    def test_closed_standard_output_cannot_land_in_the_json(self):
        # Standard output closed from the start is one that cannot be written:
        # what goes there is lost, and the status says so.
        for options in ([], ["--format=json"], ["--format=csv"], ["--list"]):
            with self.subTest(options=options):
                result = subprocess.run([PROGRAM, "--json=" + self.path] + options,
                                        capture_output=False, stderr=subprocess.PIPE, timeout=60,
                                        env=dict(os.environ, ZORVIK_TEST_FAIL=""),
                                        preexec_fn=lambda: os.close(1))
                self.assertEqual(result.returncode, 1, result.stderr)
                if options != ["--list"]:
                    self.assertIn(b"zorvik: cannot write", result.stderr)
                    self.assertIn(b"standard output", result.stderr)
                    self.assertEqual(len(entries_of(self.path)), len(ALL))

    def start_sleepy(self, arguments, milliseconds=20):
        """Starts a run whose Sleepy.Nap sleeps for real; returns once it samples."""
        environment = dict(os.environ, ZORVIK_TEST_FAIL="",
                           ZORVIK_TEST_SLEEP_MS=str(milliseconds))
        process = subprocess.Popen([PROGRAM] + arguments, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=environment)
        output = b""
        deadline = time.monotonic() + 60
        while b"[ RUN      ] Sleepy.Nap" not in output and time.monotonic() < deadline:
            output += os.read(process.stdout.fileno(), 65536)
        self.assertIn(b"Sleepy.Nap", output)
        return process, output

    def test_a_signal_ends_the_run_with_what_it_measured(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number):
                process, output = self.start_sleepy(["--json=" + self.path])
                time.sleep(0.1)
                process.send_signal(number)
                rest, errors = process.communicate(timeout=60)
                output += rest
                self.assertEqual(process.returncode, 128 + number, errors)
                self.assertIn(b"[  SKIPPED ] Sleepy.Nap: interrupted by signal %d\n" % number,
                              output)
                self.assertNotIn(b"[ RUN      ] Beta.Made", output)
                self.assertRegex(output, rb"\n  Beta\.Made +- +skipped\n")
                self.assertIn(b"[ STAGE    ] Interrupted by signal %d.  %d tests complete.\n"
                              % (number, len(ALL) - 2), output)
                # The earlier file stays; the partial results go beside it.
                self.previous_content_kept()
                partial = kept_aside(self, errors, self.path)
                results = read_json(partial)
                self.assertEqual(results["context"]["zorvik_interrupted_by_signal"], number)
                entries = entries_of(partial)
                for name in ("Sleepy.Nap", "Beta.Made"):
                    self.assertEqual(entries[name]["state"], "skipped")
                    self.assertIs(entries[name]["skipped"], True)
                    self.assertEqual(entries[name]["skip_message"],
                                     "interrupted by signal %d" % number)
                self.assertEqual(entries["Alpha.Fast"]["state"], "ran")
                self.assertNotIn("skipped", entries["Alpha.Fast"])
                self.assertNotIn("real_time", entries["Sleepy.Nap"])
                # What was taken of its 200 planned samples, not the plan.
                self.assertGreater(entries["Sleepy.Nap"]["samples"], 0)
                self.assertLess(entries["Sleepy.Nap"]["samples"], 200)
                self.assertEqual(entries["Beta.Made"]["samples"], 0)

    def test_an_interrupted_run_is_stored_whole_and_marked(self):
        store = os.path.join(self.directory.name, "runs.sqlite")
        result = run(["--store=" + store, "--commit=c1", "--branch=main", "--machine=m1"],
                     env={"ZORVIK_TEST_SIGNAL_ON": "[ RUN      ] Sleepy.Nap"})
        if b"built without SQLite" in result.stderr:
            self.skipTest("this build has no SQLite")
        self.assertEqual(result.returncode, 128 + signal.SIGTERM, result.stderr)
        database = sqlite3.connect(store)
        try:
            self.assertEqual(database.execute("PRAGMA integrity_check").fetchall(), [("ok",)])
            self.assertEqual(database.execute("SELECT interrupted, signal FROM run").fetchall(),
                             [(1, signal.SIGTERM)])
            states = dict(database.execute("SELECT name, state FROM entry ORDER BY idx"))
        finally:
            database.close()
        # Every entry, the ones the signal cut off kept as skipped.
        self.assertEqual(sorted(states), sorted(ALL))
        self.assertEqual(states["Alpha.Fast"], "ran")
        self.assertEqual(states["Sleepy.Nap"], "skipped")
        self.assertEqual(states["Beta.Made"], "skipped")

    def test_a_signal_after_the_last_entry_ends_the_run_and_the_outputs_say_so(self):
        page = os.path.join(self.directory.name, "page.html")
        result = run(["--json=" + self.path, "--html=" + page],
                     env={"ZORVIK_TEST_SIGNAL_ON": "Completed."})
        self.assertEqual(result.returncode, 128 + signal.SIGTERM, result.stderr)
        self.assertEqual(completed(result.stdout), len(ALL))
        self.assertIn(b"zorvik: interrupted by signal 15 after the last entry\n", result.stderr)
        self.assertEqual(read_json(self.path)["context"]["zorvik_interrupted_by_signal"], 15)
        with open(page, encoding="utf-8") as file:
            self.assertIn("interrupted by signal 15", file.read())

    def test_a_reader_that_goes_away_is_a_closed_standard_output(self):
        # prog --json=FILE | head -1
        environment = dict(os.environ, ZORVIK_TEST_FAIL="", ZORVIK_TEST_SLEEP_MS="2")
        process = subprocess.Popen([PROGRAM, "--json=" + self.path], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=environment)
        process.stdout.readline()
        process.stdout.close()
        errors = process.communicate(timeout=60)[1]
        self.assertEqual(process.returncode, 1, errors)
        self.assertIn(b"zorvik: cannot write the report to standard output\n", errors)
        self.assertEqual(len(entries_of(self.path)), len(ALL))

    def test_a_second_signal_ends_the_process_at_once(self):
        process, _ = self.start_sleepy(["--json=" + self.path], milliseconds=2000)
        # Inside the two-second sample: a first signal that came between the
        # RUN line and the sample would end the run before a second one, as
        # no sample starts after a signal.
        time.sleep(0.1)
        # Signals that arrive before the first is handled merge into one (a
        # sanitizer may hold it back for a while), so keep signalling while the
        # two-second sample runs: any signal after the first ends the process.
        deadline = time.monotonic() + 60
        while process.poll() is None and time.monotonic() < deadline:
            process.send_signal(signal.SIGINT)
            time.sleep(0.2)
        process.communicate(timeout=60)
        self.assertEqual(process.returncode, -signal.SIGINT)
        self.previous_content_kept()


GOOGLE_CSV = ["name", "iterations", "real_time", "cpu_time", "time_unit", "bytes_per_second",
              "items_per_second", "label", "error_occurred", "error_message"]


def read_bytes(path):
    with open(path, "rb") as file:
        return file.read()


class Formats(unittest.TestCase):
    """What standard output carries under --format, and the files beside it."""

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.directory.cleanup()

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def test_json_on_standard_output_is_the_document_alone(self):
        for option in ("--format=json", "--benchmark_format=json"):
            with self.subTest(option=option):
                result = run([option, "--json=" + self.path("a.json"), "--filter=Alpha",
                              "--context=build=nightly", "--benchmark_context=cpu=x,os=y"])
                self.assertEqual(result.returncode, 0, result.stderr)
                document = json.loads(result.stdout)
                saved = read_json(self.path("a.json"))
                del document["context"]["date"], saved["context"]["date"]
                self.assertEqual(document, saved)
                context = document["context"]
                self.assertEqual([context["build"], context["cpu"], context["os"]],
                                 ["nightly", "x", "y"])
                # The report and the warnings go to standard error.
                self.assertEqual(names_run(result.stderr), ["Alpha.Base", "Alpha.Fast",
                                                            "Alpha.Slow"])
                self.assertIn(b"\nWarnings:\n  ! Alpha.Base: ", result.stderr)
                self.assertNotIn(b"Summary", result.stderr)

    def test_context_pairs_cannot_shadow_a_key_of_the_context(self):
        # Every key that the context holds on this host, and a key given twice.
        result = run(["--json=" + self.path("own.json"), "--filter=Alpha.Fast", "--context=a=1"])
        self.assertEqual(result.returncode, 0, result.stderr)
        keys = set(read_json(self.path("own.json"))["context"]) - {"a"}
        self.assertIn("num_cpus", keys)
        for option in ["--context=%s=x" % key for key in sorted(keys)] + ["--context=a=2"]:
            with self.subTest(option=option):
                refused = run(["--context=a=1", option, "--list"])
                self.assertEqual(refused.returncode, 2, refused.stdout)
                self.assertIn(b"is not a pair whose key", refused.stderr)

    def test_csv_holds_the_json_figures(self):
        result = run(["--format=csv", "--time-unit=us", "--json=" + self.path("a.json"),
                      "--csv=" + self.path("a.csv")], "body")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(names_run(result.stderr), ALL)
        self.assertEqual(read_bytes(self.path("a.csv")), result.stdout)
        text = result.stdout.decode()
        self.assertEqual(next(csv.reader(io.StringIO(text)))[:10], GOOGLE_CSV)
        rows = list(csv.DictReader(io.StringIO(text)))
        figures = {run["name"]: run for run in read_json(self.path("a.json"))["benchmarks"]
                   if run["run_type"] == "aggregate"}
        self.assertEqual([row["name"] for row in rows], list(figures))
        for row in rows:
            figure = figures[row["name"]]
            with self.subTest(name=row["name"]):
                self.assertEqual(int(row["iterations"]), figure["iterations"])
                self.assertEqual(row["aggregate_name"], figure["aggregate_name"])
                if "real_time" in figure:
                    self.assertEqual(float(row["real_time"]), figure["real_time"])
                    self.assertEqual(float(row["cpu_time"]), figure["cpu_time"])
                    self.assertEqual(row["time_unit"], figure["time_unit"])
                else:
                    self.assertEqual([row["real_time"], row["time_unit"]], ["", ""])
                self.assertEqual(row["error_occurred"] == "true",
                                 figure.get("error_occurred", False))
                if figure.get("error_occurred"):
                    self.assertEqual(row["error_message"], figure["error_message"])
        for name, entry in entries_of(self.path("a.json")).items():
            for row in (row for row in rows if row["name"].rsplit("_", 1)[0] == name):
                self.assertEqual([row["group"], row["kind"], row["state"], int(row["samples"]),
                                  int(row["calls_per_sample"])],
                                 [entry["group"], entry["kind"], entry["state"],
                                  entry["samples"], entry["calls_per_sample"]])
                self.assertEqual(float(row["per_call_ratio"] or "nan") == entry["per_call_ratio"],
                                 entry["per_call_ratio"] is not None)
                self.assertEqual(row["warnings"], "; ".join(entry["warnings"]))
        # The unit: 6 us a call, and the failed entry says why it has no time.
        self.assertEqual(figures["Alpha.Fast_min"]["real_time"], 6.0)
        self.assertEqual(figures["Alpha.Fast_min"]["time_unit"], "us")
        self.assertEqual(figures["Beta.Body_min"]["error_message"], "the body failed")

    def test_google_benchmarks_out_format_csv(self):
        for arguments in (["--benchmark_out_format=csv", "--benchmark_out=" + self.path("o")],
                          ["--benchmark_out", self.path("o"), "--benchmark_out_format", "csv"]):
            with self.subTest(arguments=arguments):
                result = run(arguments + ["--filter=Beta.Other", "--format=csv"])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(read_bytes(self.path("o")), result.stdout)
                self.assertTrue(result.stdout.startswith(",".join(GOOGLE_CSV).encode() + b","))

    def test_google_benchmarks_console_formats_are_the_summary(self):
        quiet = run(["--quiet"])
        table = quiet.stdout[quiet.stdout.index(b"\nSummary, per call"):].splitlines()[:len(ALL) + 2]
        alone = run(["--benchmark_format=console"])
        self.assertEqual(alone.returncode, 0, alone.stderr)
        self.assertEqual(names_run(alone.stdout) + names_run(alone.stderr), [])
        self.assertEqual(without_host(alone.stdout), without_host(quiet.stdout))
        # To a file, without colours, beside the report on standard output.
        summary = self.path("summary.txt")
        both = run(["--benchmark_out=" + summary, "--benchmark_out_format=console",
                    "--color=always"])
        self.assertEqual(both.returncode, 0, both.stderr)
        self.assertEqual(names_run(both.stdout), ALL)
        written = read_bytes(summary)
        self.assertNotIn(b"\x1b", written)
        self.assertTrue(written.startswith(b"\nSummary, per call"), written)
        self.assertEqual(written.splitlines()[:len(ALL) + 2], table)
        # Beside --format=json too, and one file for two outputs is refused.
        data = run(["--format=json", "--benchmark_out_format=console",
                    "--benchmark_out=" + summary, "--no-summary"])
        self.assertEqual(data.returncode, 0, data.stderr)
        self.assertEqual(read_bytes(summary).splitlines()[:len(ALL) + 2], table)
        refused = run(["--benchmark_out_format=console", "--benchmark_out=" + summary,
                       "--json=" + summary])
        self.assertEqual(refused.returncode, 2)
        self.assertIn(b"name the same file", refused.stderr)

    def test_repetitions_are_the_samples_of_automatic_entries(self):
        def samples(arguments):
            path = self.path("repeated.json")
            result = run(arguments + ["--json=" + path, "--filter=Alpha"])
            self.assertEqual(result.returncode, 0, result.stderr)
            runs = read_json(path)["benchmarks"]
            return {name: sum(1 for entry in runs if entry["name"] == name
                              and entry["run_type"] == "iteration")
                    for name in ("Alpha.Base", "Alpha.Fast", "Alpha.Slow")}
        # Alpha.Slow samples automatically; the others declare 2 samples.
        self.assertGreater(samples([])["Alpha.Slow"], 4)
        for arguments, slow in [(["--benchmark_repetitions=4"], 4), (["--samples", "1"], 1),
                                (["--samples=3", "--processes=2"], 6)]:
            with self.subTest(arguments=arguments):
                self.assertEqual(samples(arguments),
                                 {"Alpha.Base": 2 * (1 + ("--processes=2" in arguments)),
                                  "Alpha.Fast": 2 * (1 + ("--processes=2" in arguments)),
                                  "Alpha.Slow": slow})

    def test_markdown_is_the_summary_as_a_table(self):
        result = run(["--format=markdown", "--time-unit=ms"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(names_run(result.stderr), ALL)
        lines = result.stdout.decode().splitlines()
        self.assertRegex(lines[0], r"^\*\*Summary, per call .*:\*\*$")
        start = next(i for i, line in enumerate(lines) if line.startswith("|"))
        self.assertEqual(lines[start - 1], "")
        table = lines[start:start + len(ALL) + 2]
        self.assertFalse(lines[start + len(ALL) + 2].startswith("|"))
        cells = [[cell.strip() for cell in re.split(r"(?<!\\)\|", line)[1:-1]]
                 for line in table]
        self.assertTrue(all(re.fullmatch(r"\|.*\|", line) for line in table))
        self.assertEqual(cells[0], ["entry", "samples", "best", "median", "+/-MAD",
                                    "best ratio", "median ratio"])
        self.assertEqual(cells[1], [":---", "---:", "---:", "---:", "---:", "---:", "---:"])
        self.assertEqual({len(row) for row in cells}, {7})
        self.assertEqual([row[0].rstrip(" !") for row in cells[2:]], ALL)
        fast = cells[2 + ALL.index("Alpha.Fast")]
        self.assertEqual(fast[1:], ["2", "0.00600 ms", "0.00600 ms", "0.0 %", "2.00", "2.00"])
        self.assertTrue(any(line.startswith("- Alpha.Base: its best sample lasts 30 us")
                            for line in lines))

    def test_the_summary_in_a_chosen_unit(self):
        for option in ("--time-unit=ns", "--benchmark_time_unit=ns"):
            result = run([option, "--filter=Alpha.Fast"])
            self.assertRegex(result.stdout, rb"\n  Alpha\.Fast !? +2 +6000 ns +6000 ns +0\.0 % +2\.00 +2\.00\n")

    def test_a_comparison_goes_to_standard_error_beside_data(self):
        before = self.path("before.json")
        self.assertEqual(run(["--json=" + before, "--filter=Alpha"]).returncode, 0)
        result = run(["--format=json", "--compare=" + before, "--filter=Alpha"])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(json.loads(result.stdout)["benchmarks"]),
                         len(read_json(before)["benchmarks"]))
        self.assertIn(before.encode() + b" -> this run", result.stderr)

    def test_a_dry_run_calls_each_body_and_times_nothing(self):
        for option in ("--dry-run", "--benchmark_dry_run"):
            with self.subTest(option=option):
                result = run([option, "--json=" + self.path("none.json")])
                self.assertEqual(result.returncode, 0, result.stderr)
                tried = re.findall(rb"\[ DRY RUN  \] (\S+)\n\[       OK \] \1\n", result.stdout)
                self.assertEqual([name.decode() for name in tried], ALL)
                self.assertTrue(result.stdout.endswith(
                    b"Dry run: 9 entries, 0 failed; nothing was timed.\n"))
                self.assertNotIn(b"DONE", result.stdout)
                self.assertNotIn(b"Summary", result.stdout)
                self.assertFalse(os.path.exists(self.path("none.json")))
        result = run(["--dry-run", "--filter=Beta.H|Beta.Made|Alpha.Fast"], "setup")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(re.findall(rb"\[  FAILED  \] (\S+): (.*)\n", result.stdout),
                         [(b"Beta.Hooks", b"SetUp failed on purpose"),
                          (b"Beta.Made", b"SetUp failed on purpose")])
        self.assertTrue(result.stdout.endswith(b"Dry run: 5 entries, 2 failed; nothing was timed.\n"))

    def test_interleave_says_what_it_does_instead_of_an_empty_stage(self):
        for option in ("--interleave", "--benchmark_enable_random_interleaving"):
            with self.subTest(option=option):
                result = run([option, "--filter=Alpha", "--seed=5"])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertNotIn(b"Baselining", result.stdout)
                self.assertIn(b"[ STAGE    ] Benchmarking in rounds: each group's benchmarks "
                              b"with their baselines, one sample each per round (seed 5)\n",
                              result.stdout)
                self.assertEqual(names_run(result.stdout), ["Alpha.Base", "Alpha.Fast",
                                                            "Alpha.Slow"])


ESCAPE = b"\x1b["
PROGRESS = re.compile(rb"\r\[ \.\.\.\.\.\.\.\. \] [^\r]*\r *\r")


# The summary's section on the host's state: the load average in it moves
# from one run to the next, so two runs' reports compare without it; so do
# the samples that the system interrupted.
HOST_SECTION = re.compile(rb"^Host:\r?\n(?:  ! [^\n]*\n)*", re.M)
INTERRUPTED_SECTION = re.compile(rb"^Samples the system interrupted [^\n]*\n(?:  [^\n]*\n)*",
                                 re.M)


def without_host(text):
    return INTERRUPTED_SECTION.sub(b"", HOST_SECTION.sub(b"", text))


class OutputTargets(unittest.TestCase):
    """What an output path names decides how it is written: regular files are
    replaced whole, anything else is written in place, and a path that cannot
    take the output costs no run."""

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.name = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def at(self, *parts):
        return os.path.join(self.name, *parts)

    def write(self, path, text="previous", mode=None):
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        if mode is not None:
            os.chmod(path, mode)

    def assert_results(self, path):
        self.assertEqual(list(entries_of(path)), ALL)

    @staticmethod
    def content(path):
        with open(path, "rb") as file:
            return file.read()

    def test_files_links_and_modes(self):
        real = self.at("real.json")
        long_name = self.at("n" * 245 + ".json")

        def link(name, to):
            os.symlink(to, self.at(name))
            return self.at(name)

        cases = [
            ("a link to a file", lambda: (self.write(real), link("link.json", real))[1], real),
            ("a relative link", lambda: (self.write(real), link("rel.json", "real.json"))[1], real),
            ("a link to nothing", lambda: link("dangling.json", "made.json"), self.at("made.json")),
            ("a 250-byte name", lambda: long_name, long_name),
        ]
        for label, make, written in cases:
            with self.subTest(label):
                path = make()
                result = run(["--json=" + path])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assert_results(written)
                self.assertEqual(os.path.islink(path), path != written)
        leftovers = [name for name in os.listdir(self.name) if ".tmp-" in name]
        self.assertEqual(leftovers, [])
        for mode in (0o600, 0o640, 0o755):
            with self.subTest(mode=oct(mode)):
                self.write(real, mode=mode)
                self.assertEqual(run(["--json=" + real]).returncode, 0)
                self.assertEqual(os.stat(real).st_mode & 0o7777, mode)

    def test_paths_that_cannot_take_the_output_cost_no_run(self):
        program = self.at("program")
        shutil.copy2(PROGRAM, program)
        os.mkdir(self.at("folder"))
        cases = [("a directory", [program], "--json=" + self.at("folder"), "it is a directory"),
                 ("the program itself", [program], "--html=" + program,
                  "it is this program itself"),
                 ("a missing folder", [program], "--json=" + self.at("no", "r.json"),
                  "No such file or directory")]
        for label, command, option, reason in cases:
            with self.subTest(label):
                before = self.content(program)
                result = subprocess.run(command + [option], capture_output=True, timeout=60)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertIn(reason.encode(), result.stderr)
                self.assertEqual(self.content(program), before)

    def test_a_file_this_user_cannot_write_is_refused_before_the_run(self):
        read_only = self.at("read_only.json")
        self.write(read_only, mode=0o444)
        as_user = {}
        if os.geteuid() == 0:
            # Root may write anything: try it as nobody.
            os.chmod(self.name, 0o777)
            as_user = {"preexec_fn": lambda: (os.setgid(65534), os.setuid(65534))}
        result = run(["--json=" + read_only], **as_user)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertIn(b"cannot write " + read_only.encode() + b": Permission denied",
                      result.stderr)
        with open(read_only, encoding="utf-8") as file:
            self.assertEqual(file.read(), "previous")

    def test_one_file_for_both_outputs_is_a_usage_error(self):
        target = self.at("both")
        self.write(target)
        os.symlink(target, self.at("alias"))
        spellings = [(target, target), (target, self.at(".", "both")),
                     (self.at("alias"), target), (self.at("new"), self.at("x", "..", "new"))]
        os.mkdir(self.at("x"))
        # Relative spellings of a file that does not exist yet, from its folder.
        spellings += [("fresh", "./fresh"), ("fresh", "x/../fresh"), ("x/new", "./x//new")]
        for json_path, html_path in spellings:
            with self.subTest(json=json_path, html=html_path):
                result = run(["--json=" + json_path, "--html=" + html_path], cwd=self.name)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, b"")
                self.assertIn(b"name the same file", result.stderr)
        with open(target, encoding="utf-8") as file:
            self.assertEqual(file.read(), "previous")

    def test_a_fifo_is_written_in_place(self):
        # As a shell's process substitution gives it.
        fifo = self.at("fifo")
        os.mkfifo(fifo)
        reader = subprocess.Popen(["cat", fifo], stdout=subprocess.PIPE)
        result = run(["--json=" + fifo])
        received, _ = reader.communicate(timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertGreater(len(json.loads(received)["benchmarks"]), 0)
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))
        # A shell's own process substitution: a pipe named /dev/fd/N.
        if shutil.which("bash") is None:
            return
        out = self.at("substituted.json")
        result = subprocess.run(
            ["bash", "-c", '"$PROGRAM" --json=>(cat >"$OUT"); status=$?; wait $!; exit $status'],
            capture_output=True, timeout=60,
            env=dict(os.environ, PROGRAM=PROGRAM, OUT=out, ZORVIK_TEST_FAIL=""))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(list(entries_of(out)), ALL)

    def test_standard_output_is_written_in_place_after_the_report(self):
        # As root, only in a /dev of its own: a fault would replace the
        # machine's /dev/stdout.
        out = self.at("out.txt")
        result = self.in_private_namespace(
            '"$PROGRAM" --json=/dev/stdout; echo "status $?"; '
            '"$PROGRAM" --json=/dev/stdout >"$SPACE/out.txt"; echo "file $?"; '
            'test -L /dev/stdout && echo "still a link"',
            space=self.name) if os.geteuid() == 0 else None
        if result is None:
            piped = run(["--json=/dev/stdout"])
            with open(out, "wb") as file:
                status = subprocess.run([PROGRAM, "--json=/dev/stdout"], stdout=file, timeout=60,
                                        env=dict(os.environ, ZORVIK_TEST_FAIL="")).returncode
            output = piped.stdout + b"status %d\nfile %d\nstill a link\n" % (piped.returncode,
                                                                             status)
        else:
            output = result.stdout
        self.assertIn(b"status 0\nfile 0\nstill a link\n", output)
        # Through a pipe: the report, then the JSON after it.
        report, _, text = output.partition(b"\n{")
        self.assertEqual(completed(report), len(ALL))
        self.assertGreater(len(json.loads(b"{" + text.partition(b"\nstatus ")[0])["benchmarks"]),
                           0)
        # Into a regular file: the report stays before the JSON.
        with open(out, "rb") as file:
            report, _, text = file.read().partition(b"\n{")
        self.assertEqual(completed(report), len(ALL))
        self.assertGreater(len(json.loads(b"{" + text)["benchmarks"]), 0)

    def in_private_namespace(self, script, space=None):
        """Runs a shell script as root in a mount namespace of its own, with a
        /dev of its own, so that a fault cannot harm the machine's devices."""
        if os.geteuid() != 0 or shutil.which("unshare") is None:
            self.skipTest("needs root and unshare")
        setup = ("mount -t tmpfs none /dev && mknod -m 666 /dev/null c 1 3 && "
                 "mknod -m 666 /dev/full c 1 7 && ln -s /proc/self/fd /dev/fd && "
                 "ln -s /proc/self/fd/1 /dev/stdout && ")
        probe = subprocess.run(["unshare", "-m", "sh", "-c", "mount -t tmpfs none /mnt"],
                               capture_output=True)
        if probe.returncode != 0:
            self.skipTest("no private mount namespace: " + probe.stderr.decode())
        return subprocess.run(["unshare", "-m", "sh", "-c", setup + script], capture_output=True,
                              timeout=60, env=dict(os.environ, ZORVIK_TEST_FAIL="",
                                                   PROGRAM=PROGRAM,
                                                   SPACE=space or self.at("space")))

    def test_devices_stay_devices_as_root(self):
        result = self.in_private_namespace(
            '"$PROGRAM" --json=/dev/null --html=/dev/null.html >/dev/null 2>&1; '
            'echo "null $?"; "$PROGRAM" --json=/dev/null; echo "status $?"; '
            'test -c /dev/null && echo "still a device"; ls /dev | tr "\\n" " "')
        output = result.stdout.decode()
        self.assertIn("status 0", output, result.stderr)
        self.assertIn("still a device", output)
        self.assertNotIn(".tmp-", output)

    def test_a_full_disk_names_the_target_and_the_reason(self):
        cases = [("/dev/full", "--html=/dev/full", "/dev/full"),
                 ("a full file system", '--json="$SPACE/r.json"', self.at("space", "r.json"))]
        os.mkdir(self.at("space"))
        for label, option, target in cases:
            with self.subTest(label):
                result = self.in_private_namespace(
                    'mount -t tmpfs -o size=4k none "$SPACE" && "$PROGRAM" ' + option +
                    ' >/dev/null; echo "status $?"; ls -a "$SPACE"')
                self.assertIn(b"status 1", result.stdout, result.stderr)
                self.assertIn(("zorvik: cannot write %s: No space left on device\n" %
                               target).encode(), result.stderr)
                self.assertNotIn(b".tmp-", result.stdout + result.stderr)


class Colours(unittest.TestCase):
    def test_modes_through_a_pipe(self):
        cases = [([], False), (["--color=always"], True), (["--benchmark_color=true"], True),
                 (["--color=never"], False), (["--benchmark_color=auto"], False)]
        for arguments, coloured in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments + ["--filter=Alpha"])
                self.assertEqual(ESCAPE in result.stdout, coloured)
        plain = run(["--filter=Alpha"]).stdout
        always = run(["--filter=Alpha", "--color=always"]).stdout
        self.assertEqual(without_host(re.sub(rb"\x1b\[[0-9;]*m", b"", always)),
                         without_host(plain))

    def test_modes_on_a_terminal(self):
        cases = [([], {}, True), ([], {"NO_COLOR": "1"}, False), ([], {"NO_COLOR": ""}, True),
                 (["--color=never"], {}, False), (["--color=always"], {"NO_COLOR": "1"}, True)]
        for arguments, env, coloured in cases:
            with self.subTest(arguments=arguments, env=env):
                output, status = run_on_terminal(arguments + ["--filter=Beta.Other"], env)
                self.assertEqual(status, 0)
                self.assertEqual(ESCAPE in output, coloured)

    def test_the_summary_heading_stands_apart_from_the_closing_line(self):
        output, status = run_on_terminal(["--filter=Beta.Other"])
        self.assertEqual(status, 0)
        heading = output.index(b"Summary, per call")
        # The closing bar in its colour, the colour reset, an empty line, and
        # the heading in a colour of its own.
        found = re.search(rb"(\x1b\[[0-9;]*m)\[==========\] \r\n\x1b\[0m\r\n(\x1b\[[0-9;]*m)$",
                          output[:heading])
        self.assertIsNotNone(found, output[heading - 80:heading])
        self.assertNotEqual(found.group(1), found.group(2))

    def test_beside_data_the_progress_goes_to_standard_error(self):
        with tempfile.TemporaryFile() as data:
            output, status = run_on_terminal(["--filter=Alpha.Slow", "--format=json"],
                                             standard_error=True, standard_output=data)
            data.seek(0)
            document = json.load(data)
        self.assertEqual(status, 0)
        self.assertRegex(output, rb"\[ \.\.\.\.\.\.\.\. \] Alpha\.Slow: \d+ samples, \d+\.\d s")
        self.assertIn(b"[ RUN      ] Alpha.Slow", output)
        self.assertIn("Alpha.Slow_min", [run["name"] for run in document["benchmarks"]])

    def test_progress_only_on_a_terminal_and_erased(self):
        arguments = ["--filter=Alpha.Slow", "--color=never"]
        output, status = run_on_terminal(arguments)
        self.assertEqual(status, 0)
        self.assertRegex(output, rb"\[ \.\.\.\.\.\.\.\. \] Alpha\.Slow: \d+ samples, \d+\.\d s")
        plain = run(arguments).stdout
        self.assertNotIn(b"[ ........ ]", plain)
        # The terminal turns each line end into CR LF.
        self.assertEqual(without_host(PROGRESS.sub(b"", output).replace(b"\r\n", b"\n")),
                         without_host(plain))

    def test_progress_keeps_to_one_row_of_a_narrow_terminal(self):
        arguments = ["--filter=Alpha.Slow", "--color=never"]
        output, status = run_on_terminal(arguments, columns=24)
        self.assertEqual(status, 0)
        drawn = re.findall(rb"\r(\[ \.\.\.\.\.\.\.\. \][^\r]*)", output)
        self.assertTrue(drawn)
        for line in drawn:
            self.assertEqual(line.rstrip(b" "), b"[ ........ ] Alpha.Slow")
            self.assertLessEqual(len(line), 23)
        self.assertEqual(without_host(PROGRESS.sub(b"", output).replace(b"\r\n", b"\n")),
                         without_host(run(arguments).stdout))


@unittest.skipUnless(os.path.exists(COMPARE) and os.path.exists(SYSTEM_PYTHON),
                     "Google Benchmark's tools are not installed")
class GoogleBenchmarkTools(unittest.TestCase):
    def compare(self, *arguments):
        result = subprocess.run([SYSTEM_PYTHON, COMPARE, "--no-color"] + list(arguments),
                                capture_output=True,
                                timeout=300, env=dict(os.environ, ZORVIK_TEST_FAIL=""))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout.decode()

    def test_compare_two_programs(self):
        output = self.compare("benchmarks", PROGRAM, PROGRAM)
        for name in ALL:
            self.assertRegex(output, r"\n%s\s+[-+]?\d" % re.escape(name))

    def test_compare_two_result_files_with_the_u_test(self):
        with tempfile.TemporaryDirectory() as directory:
            paths = [os.path.join(directory, name) for name in ("a.json", "b.json")]
            # Beta.Made reads 0 ns, and compare.py's geometric mean needs none.
            for path in paths:
                self.assertEqual(run(["--json=" + path, "--filter=Alpha|Sleepy"]).returncode, 0)
            output = self.compare("benchmarks", *paths)
        # A U test row for every entry with two samples or more a side.
        for name in ("Alpha.Base", "Alpha.Fast", "Alpha.Slow", "Sleepy.Nap"):
            self.assertRegex(output, r"\n%s_pvalue\s+1\.0000" % re.escape(name))
        self.assertNotIn("Beta.Other_pvalue", output)  # a single sample
        self.assertRegex(output, r"\nOVERALL_GEOMEAN\s+[-+]0\.0000")

    def test_compare_two_filters(self):
        output = self.compare("filters", PROGRAM, "Alpha.Fast", "Alpha.Slow")
        self.assertRegex(output, r"\[Alpha\.Fast vs\. Alpha\.Slow\]\s+[-+]?\d")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    OPTIONS_PAGE = sys.argv.pop(1)
    unittest.main()
