#!/usr/bin/env python3
"""Interrupted samples end to end: a steady body pinned with taskset to one
CPU, once alone and once beside a busy loop pinned to the same CPU. The loaded
run must count interrupted samples, say so in its summary and JSON, and with
--drop-interrupted give a median close to the quiet run's.

Exits 77 (skipped) without taskset, off Linux, or where the system counts no
switches. Usage: interrupted_check.py PROGRAM
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else None
NAME = "Steady.Chain"
SAMPLES = 160
# Past the scheduler's tick, so that a busy loop on the CPU interrupts some
# samples in the middle and leaves others whole.
SAMPLE_SECONDS = "0.0025"
# Loose on purpose: this checks the mechanism on a shared host, not a figure.
CLOSE_SHARE = 0.30
# The quiet run's runs, taken first: it also tells whether there are counts.
QUIET = None


def measuring_cpu():
    """The highest-numbered CPU this process may use."""
    return max(os.sched_getaffinity(0))


def run_pinned(cpu, directory, label, arguments):
    path = os.path.join(directory, label + ".json")
    result = subprocess.run(["taskset", "-c", str(cpu), PROGRAM, "--quiet", "--json=" + path,
                             "--color=never", "--sample-time=" + SAMPLE_SECONDS] + arguments,
                            capture_output=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("%s run failed: %s" % (label, result.stderr.decode()))
    with open(path, encoding="utf-8") as file:
        document = json.load(file)
    runs = [run for run in document["benchmarks"] if run["run_name"] == NAME]
    return result.stdout.decode(), runs


def aggregate(runs, name):
    return next(run for run in runs if run.get("aggregate_name") == name)


def iterations(runs):
    return [run for run in runs if run["run_type"] == "iteration"]


def interrupted(run):
    return run["involuntary_switches"] > 0 or run["cpu_migrations"] > 0


class LoadedCore(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.cpu = measuring_cpu()
        cls.directory = tempfile.TemporaryDirectory()
        cls.quiet = QUIET
        # The quiet run's calls per sample: chosen beside the busy loop, they
        # would be fewer, as its trials wait for the loop.
        calls = aggregate(QUIET, "min")["calls_per_sample"]
        # The loop says when it runs: on a loaded host its start may take
        # longer than the whole measured run.
        busy = subprocess.Popen(["taskset", "-c", str(cls.cpu), sys.executable, "-c",
                                 "print('running', flush=True)\nwhile True: pass"],
                                stdout=subprocess.PIPE)
        try:
            busy.stdout.readline()
            cls.summary, cls.loaded = run_pinned(
                cls.cpu, cls.directory.name, "loaded",
                ["--drop-interrupted", "--benchmark_min_time=%dx" % calls])
        finally:
            busy.kill()
            busy.wait()

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def skip_unless_the_loop_competed(self):
        # On a host already loaded beside the test the busy loop may never
        # have taken the CPU from a sample: then there is nothing to count.
        quiet = aggregate(self.quiet, "median")["real_time"]
        if max(run["real_time"] for run in iterations(self.loaded)) < 1.5 * quiet:
            self.skipTest("the busy loop stretched no sample")

    def test_the_loaded_run_counts_its_interrupted_samples(self):
        self.skip_unless_the_loop_competed()
        samples = iterations(self.loaded)
        self.assertEqual(len(samples), SAMPLES)
        counted = sum(1 for run in samples if interrupted(run))
        minimum = aggregate(self.loaded, "min")
        self.assertGreater(counted, 0, "a busy loop on the same CPU interrupted no sample")
        self.assertEqual(minimum["interrupted_samples"], counted)
        self.assertIn("  %s  %d of %d, left out of its figures\n" % (NAME, counted, SAMPLES),
                      self.summary)

    def test_interrupted_samples_are_the_stretched_ones(self):
        self.skip_unless_the_loop_competed()
        samples = iterations(self.loaded)
        clean = [run["real_time"] for run in samples if not interrupted(run)]
        stretched = [run["real_time"] for run in samples if interrupted(run)]
        self.assertTrue(clean and stretched)
        self.assertGreater(statistics.median(stretched), statistics.median(clean))

    def test_the_kept_samples_median_matches_the_quiet_runs(self):
        samples = iterations(self.loaded)
        clean = [run["real_time"] for run in samples if not interrupted(run)]
        self.assertGreater(len(clean), 0, "every sample was interrupted")
        minimum = aggregate(self.loaded, "min")
        self.assertEqual(minimum["interrupted_samples_left_out"],
                         minimum["interrupted_samples"])
        # The figures are the clean samples' own.
        median = aggregate(self.loaded, "median")["real_time"]
        self.assertAlmostEqual(median, statistics.median(clean), delta=1e-9 * median)
        quiet = aggregate(self.quiet, "median")["real_time"]
        self.assertLess(abs(median - quiet), CLOSE_SHARE * quiet,
                        "kept median %.1f ns against a quiet %.1f ns" % (median, quiet))


def main():
    if PROGRAM is None:
        sys.exit(__doc__)
    if not sys.platform.startswith("linux") or shutil.which("taskset") is None:
        print("skipped: no taskset here")
        sys.exit(77)
    global QUIET
    with tempfile.TemporaryDirectory() as directory:
        _, QUIET = run_pinned(measuring_cpu(), directory, "quiet", [])
    if "interrupted_samples" not in aggregate(QUIET, "min"):
        print("skipped: this system counts no switches")
        sys.exit(77)
    unittest.main()


if __name__ == "__main__":
    main()
