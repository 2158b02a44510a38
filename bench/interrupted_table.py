#!/usr/bin/env python3
"""Samples the host interrupted: bench_interrupted pinned with taskset to one
CPU, quiet and beside a busy loop pinned to the same CPU, in alternating
rounds. For each sample length it prints the median and spread per call of
all samples and of the samples zorvik keeps with --drop-interrupted, and how
many it counted as interrupted.

Usage: bench/interrupted_table.py [BUILD] [--cpu N] [--rounds N]
(BUILD is the bench build folder, build-bench by default).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

ENTRIES = [("Short.Chain", "55 us"), ("Middle.Chain", "1.1 ms"), ("Long.Chain", "5.5 ms")]


def run(program, cpu, path, drop):
    arguments = ["taskset", "-c", str(cpu), program, "--quiet",
                 "--json=" + path]
    subprocess.run(arguments + (["--drop-interrupted"] if drop else []), check=True,
                   stdout=subprocess.DEVNULL)
    with open(path, encoding="utf-8") as file:
        return json.load(file)["benchmarks"]


def spread(values):
    median = statistics.median(values)
    deviation = statistics.median(abs(value - median) for value in values)
    return median, 100.0 * deviation / median


def figures(runs, name):
    mine = [run for run in runs if run["run_name"] == name]
    samples = [run for run in mine if run["run_type"] == "iteration"]
    minimum = next(run for run in mine if run.get("aggregate_name") == "min")
    median = next(run for run in mine if run.get("aggregate_name") == "median")
    everything = [run["real_time"] for run in samples]
    kept = [run["real_time"] for run in samples
            if run["involuntary_switches"] == 0 and run["cpu_migrations"] == 0]
    return {
        "all": spread(everything),
        "kept": spread(kept) if kept else (float("nan"), float("nan")),
        "zorvik": median["real_time"],
        "interrupted": minimum["interrupted_samples"],
        "samples": len(samples),
        "p90": sorted(everything)[int(0.9 * len(everything))],
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build-bench")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    parser.add_argument("--rounds", type=int, default=2)
    options = parser.parse_args()
    program = os.path.join(options.build, "bench_interrupted")
    print("CPU %d, %d rounds of a quiet run then a run beside a busy loop on the same CPU"
          % (options.cpu, options.rounds))
    print("ns per call; spread: median absolute deviation over the median")
    print("%-8s %-6s %-5s %18s %9s %18s %18s %14s" % (
        "sample", "round", "host", "all: median, MAD", "all: p90", "kept: median, MAD",
        "zorvik --drop", "interrupted"))
    with tempfile.TemporaryDirectory() as directory:
        for round_index in range(options.rounds):
            path = os.path.join(directory, "run.json")
            quiet = run(program, options.cpu, path, False)
            busy = subprocess.Popen(["taskset", "-c", str(options.cpu), sys.executable, "-c",
                                     "while True: pass"])
            try:
                loaded = run(program, options.cpu, path, True)
            finally:
                busy.kill()
                busy.wait()
            for name, length in ENTRIES:
                for host, runs in (("quiet", quiet), ("busy", loaded)):
                    f = figures(runs, name)
                    kept = ("%10.2f %6.1f %%" % f["kept"] if f["kept"][0] == f["kept"][0]
                            else "%19s" % "none kept")
                    print("%-8s %-6d %-5s %10.2f %6.1f %% %9.2f %s %18s %14s" % (
                        length, round_index + 1, host, f["all"][0], f["all"][1], f["p90"], kept,
                        "%.2f" % f["zorvik"] if host == "busy" else "-",
                        "%d of %d" % (f["interrupted"], f["samples"])))



if __name__ == "__main__":
    main()
