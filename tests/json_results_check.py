"""The JSON results of a run, read back by Python's own parser.

Usage: json_results_check.py PROGRAM, where PROGRAM is tests/runs/json_run
linked with zorvik::main's entry point and the manual clock, so every figure
is known in advance.
"""
import datetime
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None

# name, kind, group, iterations (calls per sample), samples, best and total
# microseconds, nanoseconds per call (None: no time at all), ratio to the
# group's baseline as the BASELINE line prints it.
EXPECTED = [
    ("Json.Base", "baseline", "Json", 10, 2, 30, 60, 3000, None),
    ("Zero.Still", "baseline", "Zero", 4, 1, 0, 0, 0, None),
    ("Slow.Auto", "baseline", "Slow", 2, 30, 50000, 1500000, 25000000, None),
    ("Json.Twice", "benchmark", "Json", 10, 3, 60, 180, 6000, 2.0),
    # No calls: 0 / 0 microseconds per call.
    ("Json.NoCalls", "benchmark", "Json", 0, 1, 0, 0, None, 0.0),
    # The baseline's best time is 0: 10 / 0 and 0 / 0.
    ("Zero.Moves", "benchmark", "Zero", 2, 1, 10, 10, 5000, None),
    ("Zero.Idle", "benchmark", "Zero", 1, 1, 0, 0, 0, None),
    ("NoBase.Alone", "benchmark", "NoBase", 1, 1, 1, 1, 1000, None),
    # The byte 0xff, which is not UTF-8, reads as the text \xff.
    ("Esc\"aped.back\\slash\x01\n\t\u00e9\\xff", "benchmark", "Esc\"aped",
     1, 1, 2, 2, 2000, None),
]


# An entry with more samples than the JSON writes runs, and a family.
MANY = "Many.Samples"
FAMILY = "Fam.Linear"
FAMILY_MEMBERS = [FAMILY + "/%d" % n for n in (1, 2, 4, 8)]


def reject_constant(name):
    raise ValueError("JSON has no " + name)


def run(arguments, directory):
    return subprocess.run([PROGRAM] + arguments, cwd=directory,
                          capture_output=True, timeout=60)



# The summary's section on the host's state: the load average in it moves
# from one run to the next, so two runs' reports compare without it; so do
# the samples that the system interrupted.
HOST_SECTION = re.compile(rb"^Host:\r?\n(?:  ! [^\n]*\n)*", re.M)
INTERRUPTED_SECTION = re.compile(rb"^Samples the system interrupted [^\n]*\n(?:  [^\n]*\n)*",
                                 re.M)


def without_host(text):
    return INTERRUPTED_SECTION.sub(b"", HOST_SECTION.sub(b"", text))


# Each iteration run's counts of the measuring thread's switches.
SWITCH_KEYS = ("involuntary_switches", "voluntary_switches", "cpu_migrations")


class JsonResults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.directory = tempfile.TemporaryDirectory()
        cls.path = os.path.join(cls.directory.name, "results.json")
        cls.result = run(["--json=" + cls.path], cls.directory.name)
        with open(cls.path, "rb") as file:
            cls.raw = file.read()
        # Strict: raw control characters, NaN and Infinity are all refused.
        cls.document = json.loads(cls.raw.decode("utf-8"),
                                  parse_constant=reject_constant)

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def test_the_run_succeeds(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        self.assertEqual(self.result.stderr, b"")

    def test_context_describes_this_run(self):
        context = self.document["context"]
        date = datetime.datetime.fromisoformat(context["date"])
        self.assertIsNotNone(date.utcoffset())
        now = datetime.datetime.now(datetime.timezone.utc)
        self.assertLess(abs((now - date).total_seconds()), 600)
        self.assertEqual(context["host_name"], socket.gethostname())
        self.assertEqual(context["executable"], os.path.realpath(PROGRAM))
        self.assertEqual(context["num_cpus"], os.cpu_count())
        self.assertIn(context["library_build_type"], ("debug", "release"))

    def test_every_entry_in_run_order_with_its_samples_and_aggregates(self):
        entries = {}
        for run in self.document["benchmarks"]:
            entries.setdefault(run["run_name"], []).append(run)
        names = [expected[0] for expected in EXPECTED]
        self.assertEqual(list(entries),
                         names[:-1] + FAMILY_MEMBERS + [MANY] + names[-1:] + [FAMILY])
        for name in FAMILY_MEMBERS + [MANY, FAMILY]:
            del entries[name]
        for family, expected in enumerate(EXPECTED):
            # The last one comes after the family and Many.Samples.
            family += (len(FAMILY_MEMBERS) + 1) * (family == len(EXPECTED) - 1)
            name, kind, group, ops, samples, best, total, per_call, ratio = expected
            with self.subTest(name=name):
                runs = entries[name]
                iterations = [run for run in runs if run["run_type"] == "iteration"]
                aggregates = {run["aggregate_name"]: run for run in runs
                              if run["run_type"] == "aggregate"}
                repetitions = samples if per_call is not None else 0
                # The system's switches are this host's, whatever the clock
                # reads: whole counts on each run, and on the min aggregate
                # the samples they mark as interrupted, none left out.
                switches = [{key: run.pop(key) for key in SWITCH_KEYS} for run in iterations]
                for counts in switches:
                    for key in SWITCH_KEYS:
                        self.assertIsInstance(counts[key], int, key)
                        self.assertGreaterEqual(counts[key], 0, key)
                if repetitions:
                    interrupted = sum(1 for counts in switches
                                      if counts["involuntary_switches"] or
                                      counts["cpu_migrations"])
                    self.assertEqual(aggregates["min"]["interrupted_samples"], interrupted)
                    self.assertEqual(aggregates["min"]["interrupted_samples_left_out"], 0)
                # Every sample of an entry takes the same time here.
                self.assertEqual(iterations, [{
                    "name": name,
                    "family_index": family,
                    "per_family_instance_index": 0,
                    "run_name": name,
                    "run_type": "iteration",
                    "repetitions": repetitions,
                    "repetition_index": index,
                    "threads": 1,
                    "iterations": ops,
                    "real_time": per_call,
                    "cpu_time": per_call,
                    "time_unit": "ns",
                } for index in range(repetitions)])
                if per_call is None:
                    self.assertEqual(list(aggregates), ["min"])
                    self.assertNotIn("real_time", aggregates["min"])
                    self.assertIn("no calls", aggregates["min"]["no_time_reason"])
                else:
                    # cv is left out where the mean is 0.
                    names = ["mean", "median", "stddev"] + (["cv"] if per_call else []) + ["min"]
                    self.assertEqual(list(aggregates), names)
                    for aggregate, value in (("mean", per_call), ("median", per_call),
                                             ("stddev", 0), ("cv", 0), ("min", per_call)):
                        if aggregate in aggregates:
                            self.assertEqual(aggregates[aggregate]["real_time"], value)
                            self.assertEqual(aggregates[aggregate]["name"],
                                             name + "_" + aggregate)
                            self.assertEqual(aggregates[aggregate]["repetitions"], samples)
                minimum = aggregates["min"]
                for key, value in (("group", group), ("kind", kind), ("state", "ran"),
                                   ("samples", samples), ("calls_per_sample", ops),
                                   ("best_microseconds", best),
                                   ("total_microseconds", total), ("baseline_ratio", ratio)):
                    self.assertEqual(minimum[key], value, key)
                self.assertIsInstance(minimum["warnings"], list)

    def test_many_samples_are_written_as_means_of_equal_shares(self):
        runs = [run for run in self.document["benchmarks"] if run["run_name"] == MANY]
        iterations = [run for run in runs if run["run_type"] == "iteration"]
        self.assertEqual(len(iterations), 1000)
        samples = [1 + n % 3 for n in range(2500)]
        for index, run in enumerate(iterations):
            share = samples[index * 2500 // 1000:(index + 1) * 2500 // 1000]
            self.assertEqual(run["repetitions"], 1000)
            self.assertEqual(run["repetition_index"], index)
            self.assertEqual(run["iterations"], len(share))
            self.assertAlmostEqual(run["real_time"], 1000.0 * sum(share) / len(share))
        minimum = [run for run in runs if run.get("aggregate_name") == "min"][0]
        self.assertEqual(minimum["samples"], 2500)
        self.assertEqual(minimum["real_time"], 1000.0)
        median = [run for run in runs if run.get("aggregate_name") == "median"][0]
        self.assertEqual(median["real_time"], 2000.0)

    def test_a_familys_complexity_as_google_benchmark_writes_it(self):
        runs = {run["name"]: run for run in self.document["benchmarks"]
                if run["run_name"] == FAMILY}
        self.assertEqual(sorted(runs), [FAMILY + "_BigO", FAMILY + "_RMS"])
        big_o, rms = runs[FAMILY + "_BigO"], runs[FAMILY + "_RMS"]
        for run, aggregate in ((big_o, "BigO"), (rms, "RMS")):
            self.assertEqual(run["run_type"], "aggregate")
            self.assertEqual(run["aggregate_name"], aggregate)
        self.assertEqual(big_o["big_o"], "N")
        self.assertEqual(big_o["time_unit"], "ns")
        self.assertAlmostEqual(big_o["real_coefficient"], 3000.0)
        self.assertAlmostEqual(big_o["cpu_coefficient"], 3000.0)
        self.assertAlmostEqual(rms["rms"], 0.0)

    def test_names_are_escaped_in_the_text(self):
        self.assertIn(b'"Esc\\"aped.back\\\\slash\\u0001\\u000a\\u0009\xc3\xa9\\\\xff"',
                      self.raw)

    def test_the_report_is_the_same_with_or_without_json(self):
        with tempfile.TemporaryDirectory() as directory:
            plain = run([], directory)
            self.assertEqual(plain.returncode, 0)
            self.assertEqual(os.listdir(directory), [])
        self.assertEqual(without_host(plain.stdout), without_host(self.result.stdout))
        self.assertIn(b"Completed.  14 tests complete.", plain.stdout)

    def test_a_path_that_cannot_be_written_stops_before_the_run(self):
        with tempfile.TemporaryDirectory() as directory:
            missing = os.path.join(directory, "missing", "results.json")
            failed = run(["--json=" + missing], directory)
        self.assertEqual(failed.returncode, 1)
        self.assertEqual(failed.stdout, b"")
        self.assertIn(missing.encode(), failed.stderr)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
