"""Worker processes end to end: --processes runs the suite in fresh processes,
prints one report from their combined samples, writes each sample's process
into the JSON, keeps going when one worker ends badly, and keeps the finished
workers' results when interrupted, leaves no results file behind, and leaves
no worker running when the parent is killed. Over processes, the user figures
and the warnings stay what one process gives.

Usage: workers_check.py PROGRAM COMPARE [TREE], where PROGRAM is
tests/runs/workers_run linked with zorvik::main's entry point and the manual
clock, COMPARE is zorvik-compare, and TREE is tests/runs/worker_tree_run,
whose main() calls Main(options) with three processes.
"""
import collections
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None
COMPARE = None
TREE = None
ENTRIES = ["Workers.Base", "Workers.Twice", "Workers.Ends", "Workers.Nap"]
# The entries that the tests of processes run; the figures' test runs its own.
ONLY_WORKERS = "--filter=^Workers\\."
# Keys that samples from several processes add to a run in the JSON.
PROCESS_KEYS = {"process_index", "median_ratio_low", "median_ratio_high",
                "median_ratio_confidence"}


class Workers(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.count = self.path("count")
        # The workers' temporary results files, which must all go again.
        self.temporary = self.path("tmp")
        os.mkdir(self.temporary)

    def tearDown(self):
        self.directory.cleanup()

    def path(self, name):
        return os.path.join(self.directory.name, name)

    def environment(self, **extra):
        env = dict(os.environ, ZORVIK_TEST_WORKER_COUNT=self.count, TMPDIR=self.temporary)
        for name in ("ZORVIK_TEST_WORKER_END", "ZORVIK_TEST_END_HOW", "ZORVIK_TEST_SLEEP_MS",
                     "NO_COLOR"):
            env.pop(name, None)
        env.update(extra)
        return env

    def run_program(self, arguments, **extra):
        if not any(argument.startswith("--filter=") for argument in arguments):
            arguments = [ONLY_WORKERS] + arguments
        return subprocess.run([PROGRAM] + arguments, capture_output=True, timeout=120,
                              env=self.environment(**extra))

    def processes_of(self, document):
        """Each entry's samples per process index, from the iteration runs."""
        found = collections.defaultdict(collections.Counter)
        for run in document["benchmarks"]:
            if run["run_type"] == "iteration":
                found[run["run_name"]][run["process_index"]] += 1
        return found

    def test_three_processes_make_one_report_and_one_document(self):
        json_path = self.path("run.json")
        result = self.run_program(["--processes=3", "--json=" + json_path])
        self.assertEqual(result.returncode, 0, result.stderr)
        report = result.stdout.decode()
        for name in ENTRIES:
            with self.subTest(name=name):
                self.assertEqual(report.count("[ RUN      ] %s " % name), 1, report)
                self.assertEqual(report.count("[     DONE ] %s " % name), 1, report)
        self.assertEqual(report.count("[  ZORVIK  ]"), 1, report)
        # Three workers counted themselves; the parent runs no body.
        with open(self.count) as count:
            self.assertEqual(count.read(), "3")
        # Worker k's calls cost 1 + k/10 times the base: the best is worker 1's.
        self.assertIn("[     DONE ] Workers.Base  (0.001100 sec)", report)
        self.assertIn("[ BASELINE ] Workers.Twice 2.000000", report)
        self.assertIn("[ STAGE    ] Completed.  4 tests complete.", report)
        # The median over processes is worker 2's, the interval worker 1's to 3's.
        self.assertRegex(report, r"\n  Workers\.Base +3 +120 us +\[110 us, 130 us\] +75\.0 % +1\.18\n")
        self.assertIn("Workers.Base: its processes' medians stand 18.2 % apart", report)

        with open(json_path) as file:
            document = json.load(file)
        processes = self.processes_of(document)
        self.assertEqual(processes["Workers.Base"], {0: 20, 1: 20, 2: 20})
        self.assertEqual(processes["Workers.Nap"], {0: 3, 1: 3, 2: 3})
        repetitions = {run["run_name"]: run["repetitions"] for run in document["benchmarks"]
                       if run.get("aggregate_name") == "median"}
        self.assertEqual(repetitions["Workers.Base"], 60)
        # Each process numbers its own repetitions, and its times are its own.
        for run in document["benchmarks"]:
            if run["run_name"] == "Workers.Twice" and run["run_type"] == "iteration":
                self.assertLess(run["repetition_index"], 20)
                self.assertAlmostEqual(run["real_time"], 200e3 * (1 + (run["process_index"] + 1) / 10),
                                       delta=1.0)

    def test_a_worker_that_ends_badly_loses_its_own_process_only(self):
        cases = [("crash", "crashed", {0: 20, 2: 20}, {0: 20, 2: 20}),
                 ("exit", "zorvik: the program exited while Workers.Ends was running: the run "
                  "is incomplete and no output was written\nzorvik: process 2 of 3 exited with "
                  "status 1 before it wrote its results", {0: 20, 2: 20}, {0: 20, 2: 20}),
                 ("throw", "Workers.Ends failed: broken in this process", {0: 20, 1: 20, 2: 20},
                  {0: 20, 2: 20}),
                 ("directory", "exited with status 1, and its results file is no longer a file; "
                  "its entries have no results from it", {0: 20, 2: 20}, {0: 20, 2: 20})]
        for how, message, base, ends in cases:
            with self.subTest(how=how):
                if os.path.exists(self.count):
                    os.remove(self.count)
                json_path = self.path(how + ".json")
                result = self.run_program(["--processes=3", "--json=" + json_path],
                                          ZORVIK_TEST_WORKER_END="2", ZORVIK_TEST_END_HOW=how)
                errors = result.stderr.decode()
                self.assertEqual(result.returncode, 1, errors)
                self.assertIn("zorvik: process 2 of 3", errors)
                self.assertIn(message, errors)
                self.assertNotIn("process 1 of 3", errors)
                self.assertNotIn("process 3 of 3", errors)
                report = result.stdout.decode()
                self.assertIn("[     DONE ] Workers.Ends ", report)
                self.assertEqual(report.count("[ RUN      ] Workers.Ends "), 1)
                with open(json_path) as file:
                    processes = self.processes_of(json.load(file))
                self.assertEqual(processes["Workers.Base"], base)
                self.assertEqual(processes["Workers.Ends"], ends)
                self.assertEqual(os.listdir(self.temporary), [])

    def test_an_entry_that_no_worker_measured_fails(self):
        cases = [("throw", {"Workers.Ends": "process 1: broken in this process"}),
                 ("crash", {name: "no worker process gave results for it" for name in ENTRIES})]
        for how, failed in cases:
            with self.subTest(how=how):
                if os.path.exists(self.count):
                    os.remove(self.count)
                result = self.run_program(["--processes=2", "--no-summary"],
                                          ZORVIK_TEST_WORKER_END="all", ZORVIK_TEST_END_HOW=how)
                self.assertEqual(result.returncode, 1)
                report = result.stdout.decode()
                for name in ENTRIES:
                    line = ("[  FAILED  ] %s: %s" % (name, failed[name]) if name in failed
                            else "[     DONE ] %s " % name)
                    self.assertIn(line, report)
                self.assertIn("%d tests complete." % (len(ENTRIES) - len(failed)), report)

    def test_compare_tests_the_processes_medians(self):
        before = self.path("before.json")
        result = self.run_program(["--processes=5", "--no-summary", "--json=" + before])
        self.assertEqual(result.returncode, 0, result.stderr)
        os.remove(self.count)
        result = self.run_program(["--processes=5", "--no-summary", "--compare=" + before])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("U test on per-process medians", result.stdout.decode())

    def test_a_signal_keeps_the_finished_workers(self):
        process = subprocess.Popen([PROGRAM, ONLY_WORKERS, "--processes=3"],
                                   stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE,
                                   env=self.environment(ZORVIK_TEST_SLEEP_MS="400"))
        # Worker 2 counts itself at its first body call, once worker 1 has ended.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if os.path.exists(self.count):
                with open(self.count) as count:
                    if count.read() == "2":
                        break
            time.sleep(0.01)
        process.send_signal(signal.SIGINT)
        stdout, stderr = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 128 + signal.SIGINT, stderr)
        report = stdout.decode()
        self.assertIn("[ STAGE    ] Interrupted by signal 2.  4 tests complete.", report)
        self.assertRegex(report, r"\n  Workers\.Base[ !]+20 ")
        with open(self.count) as count:
            self.assertEqual(count.read(), "2")
        self.assertEqual(os.listdir(self.temporary), [])

    def wait_for_count(self, expected):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if os.path.exists(self.count):
                with open(self.count) as count:
                    if count.read() == expected:
                        return
            time.sleep(0.01)
        self.fail("no worker counted itself " + expected)

    def assert_no_child_outlives(self, parent):
        """Kills `parent` at once and sees its child processes end within 2 s."""
        children = children_of(parent.pid)
        self.assertTrue(children, "no child of process %d" % parent.pid)
        parent.kill()
        parent.wait(timeout=60)
        # The grace for the system to deliver the end, not a measure of its speed.
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline and any(map(runs, children)):
            time.sleep(0.01)
        left = [child for child in children if runs(child)]
        for child in left:
            os.kill(child, signal.SIGKILL)
        self.assertEqual(left, [], "processes that outlived their parent")

    @unittest.skipUnless(os.path.isdir("/proc/self"), "needs /proc")
    def test_a_killed_parent_takes_its_worker_with_it(self):
        # Worker 1 counts itself at its first body call and sleeps in Workers.Nap.
        parent = subprocess.Popen([PROGRAM, "--processes=2"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL,
                                  env=self.environment(ZORVIK_TEST_SLEEP_MS="600000"))
        self.wait_for_count("1")
        self.assert_no_child_outlives(parent)

    @unittest.skipUnless(os.path.isdir("/proc/self"), "needs /proc")
    def test_a_killed_compare_takes_its_program_with_it(self):
        parent = subprocess.Popen([COMPARE, "--run", PROGRAM, PROGRAM],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  env=self.environment(ZORVIK_TEST_SLEEP_MS="600000"))
        self.wait_for_count("1")
        self.assert_no_child_outlives(parent)

    def test_two_processes_keep_the_figures_and_warnings_of_one(self):
        reports = {}
        runs = {}
        for processes in (1, 2):
            json_path = self.path("figures%d.json" % processes)
            result = self.run_program(["--filter=^Figures\\.", "--processes=%d" % processes,
                                       "--json=" + json_path])
            self.assertEqual(result.returncode, 0, result.stderr)
            reports[processes] = result.stdout.decode()
            with open(json_path) as file:
                runs[processes] = {run["name"]: run for run in json.load(file)["benchmarks"]}
        # The same keys, but for what the processes add, and the same figures:
        # each worker's Figures entries run at the same speed.
        keys = {name: set(run) - PROCESS_KEYS for name, run in runs[2].items()}
        self.assertEqual(keys, {name: set(run) for name, run in runs[1].items()})
        for name in ("Figures.Told_median", "Figures.Told_min"):
            with self.subTest(name=name):
                for key in ("bytes_per_second", "items_per_second", "hits", "label"):
                    self.assertEqual(runs[2][name][key], runs[1][name][key], key)
        self.assertEqual(runs[2]["Figures.Told_min"]["label"], "told")
        # The untimed cost is the same share of each process's time.
        untimed = "its fixture, SetUp or TearDown cost more than its calls"
        for processes in (1, 2):
            with self.subTest(processes=processes):
                self.assertIn(untimed, reports[processes])
                warnings = runs[processes]["Figures.Costly_min"]["warnings"]
                self.assertTrue(any(untimed in warning for warning in warnings), warnings)
        self.assertRegex(reports[2],
                         r"\n  Figures\.Told[ !]+10 .* 9\.54 MiB/s +2\.00 +40\.0 k/s +told\n")

    def test_without_a_null_device_a_child_is_not_started_and_says_why(self):
        # A private mount namespace whose /dev is empty, as in a bare container.
        unshare = shutil.which("unshare")
        if os.geteuid() != 0 or unshare is None or subprocess.run(
                [unshare, "-m", "true"], capture_output=True).returncode != 0:
            self.skipTest("needs the superuser and unshare to hide /dev/null")
        bare = [unshare, "-m", "sh", "-c", 'mount -t tmpfs none /dev && exec "$@"', "sh"]
        missing = ("could not be started: its output has nowhere to go, as /dev/null cannot be "
                   "opened: No such file or directory; ")
        cases = [([PROGRAM, ONLY_WORKERS, "--processes=2"],
                  "zorvik: process 1 of 2 " + missing + "its entries have no results from it", 1,
                  1),
                 ([COMPARE, "--run", PROGRAM, PROGRAM, ONLY_WORKERS],
                  "zorvik-compare: before, process 1 of 1 (%s) %sits results are left out"
                  % (PROGRAM, missing), 2, 0)]
        # No child's report lands in the caller's output.
        for command, message, status, reports in cases:
            with self.subTest(command=command[0]):
                result = subprocess.run(bare + command, capture_output=True, timeout=120,
                                        env=self.environment())
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr.decode())
                self.assertEqual(result.stdout.count(b"[  ZORVIK  ]"), reports, result.stdout)

    def test_an_exit_from_a_body_thread_names_its_entry(self):
        exited = ("zorvik: the program exited while Exits.Thread/threads:2 was running: the run "
                  "is incomplete and no output was written\n")
        for processes in (1, 2):
            with self.subTest(processes=processes):
                result = self.run_program(["--filter=^Exits\\.", "--processes=%d" % processes])
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertTrue(result.stderr.decode().startswith(exited), result.stderr)

    def test_processes_must_be_one_or_more(self):
        result = self.run_program(["--processes=0"])
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"--processes: '0' is not a whole number of 1 or more", result.stderr)

    def test_main_with_options_starts_exactly_its_workers(self):
        if TREE is None:
            self.skipTest("no worker_tree_run on this platform")
        # Its main() ignores the command line and asks Main(options) for three
        # processes: each worker must run as a worker, not start three more.
        pids = self.path("pids")
        env = self.environment(ZORVIK_TEST_WORKER_PIDS=pids)
        process = subprocess.Popen([TREE, "--processes=7"], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=env)
        stdout, stderr = process.communicate(timeout=120)
        self.assertEqual(process.returncode, 0, stderr)
        report = stdout.decode()
        self.assertEqual(report.count("[ RUN      ] Tree.Twice "), 1, report)
        self.assertIn("[ BASELINE ] Tree.Twice 2.000000", report)
        with open(pids) as file:
            lines = [line.split() for line in file.read().splitlines()]
        self.assertEqual(len({pid for pid, _, _ in lines}), 3, lines)
        self.assertEqual(len(lines), 3, lines)
        for pid, parent, inherited in lines:
            with self.subTest(pid=pid):
                self.assertEqual(int(parent), process.pid)
                # What a worker's entries start is no worker.
                self.assertEqual(inherited, "0")


def children_of(pid):
    """The ids of the processes whose parent is `pid`, from /proc."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue  # ended meanwhile
            if int(fields[1]) == pid:
                found.append(int(entry))
    return found


def runs(pid):
    """Whether the process exists and has not ended: a zombie waits only for its reaper."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


if __name__ == "__main__":
    PROGRAM, COMPARE = sys.argv[1:3]
    TREE = sys.argv[3] if len(sys.argv) > 3 else None
    del sys.argv[1:4]
    unittest.main()
