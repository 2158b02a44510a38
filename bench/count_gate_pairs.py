#!/usr/bin/python3
"""The gate on counts on this host: pairs of zorvik-compare --run
--measure=instructions --fail-above=0.1 on the gate's bodies
(bench/gate_bodies_run.cpp), unchanged and with the sort's instructions
+0.5 % (bench_gate_adds), one pair of each in turn. Prints the false alarms,
the catches, each entry's verdicts, and the wall time of one counted pair
beside that of the time-based gate's --processes=10 pair on the same bodies,
the two run in turn.

Usage: bench/count_gate_pairs.py BUILD_DIR [--pairs 20] [--timed 3]
BUILD_DIR is bench/'s build (bench/run.sh's build-bench). Run by hand, never
in CI: 20 pairs of each and 3 timed pairs take about 25 minutes. Needs
valgrind.
"""
import argparse
import collections
import os
import re
import statistics
import subprocess
import sys
import time

from gate_pairs import PROGRAM_OPTIONS, failed_entries

CHANGED = "Gate.Sort64"


def verdicts(stdout):
    """Each entry's verdict, as the comparison table prints it."""
    table = stdout[stdout.index("  entry "):]
    return {name: verdict for name, verdict in
            re.findall(r"^  (Gate\.\S+) +\S+ +\S+ +\S+ % +\S+  (.*)$", table, re.M)}


def counted_pair(build, after):
    compare = os.path.join(build, "zorvik", "zorvik-compare")
    start = time.monotonic()
    run = subprocess.run([compare, "--run", os.path.join(build, "bench_gate_0"),
                          os.path.join(build, after), "--measure=instructions",
                          "--fail-above=0.1", "--color=never"],
                         capture_output=True, text=True, timeout=3600)
    wall = time.monotonic() - start
    if run.returncode not in (0, 3):
        raise SystemExit("zorvik-compare --run failed (%d): %s" % (run.returncode, run.stderr))
    return {"wall": wall, "status": run.returncode, "failed": failed_entries(run.stdout),
            "verdicts": verdicts(run.stdout)}


def timed_pair(build):
    """The time-based gate's pair of 10 processes a side on unchanged code."""
    compare = os.path.join(build, "zorvik", "zorvik-compare")
    program = os.path.join(build, "bench_gate_0")
    start = time.monotonic()
    run = subprocess.run([compare, "--run", program, program, "--processes=10",
                          "--fail-above=3", "--color=never", "--"] + PROGRAM_OPTIONS,
                         capture_output=True, text=True, timeout=3600)
    if run.returncode not in (0, 3):
        raise SystemExit("zorvik-compare --run failed (%d): %s" % (run.returncode, run.stderr))
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--timed", type=int, default=3)
    arguments = parser.parse_args()
    records = {"unchanged": [], "+0.5 %": []}
    counted_walls, timed_walls = [], []
    for index in range(arguments.pairs):
        records["unchanged"].append(counted_pair(arguments.build, "bench_gate_0"))
        records["+0.5 %"].append(counted_pair(arguments.build, "bench_gate_adds"))
        if index < arguments.timed:
            counted_walls.append(records["unchanged"][-1]["wall"])
            timed_walls.append(timed_pair(arguments.build))
        print("pair %d: unchanged %s, +0.5 %% %s" % (
            index + 1, sorted(records["unchanged"][-1]["failed"]),
            sorted(records["+0.5 %"][-1]["failed"])), file=sys.stderr, flush=True)

    print("Gate on counts: %d pairs each of zorvik-compare --run --measure=instructions"
          " --fail-above=0.1," % arguments.pairs)
    print("before bench_gate_0, after bench_gate_0 (unchanged) or bench_gate_adds (%s"
          " +16 instructions per call)." % CHANGED)
    print()
    print("%-10s %-14s %-22s %s" % ("change", "pairs failed", CHANGED + " caught",
                                    "other entries failed"))
    for scenario, group in records.items():
        n = len(group)
        failed = sum(1 for r in group if r["status"] == 3)
        caught = "-" if scenario == "unchanged" else "%d of %d" % (
            sum(1 for r in group if CHANGED in r["failed"]), n)
        others = sum(1 for r in group if r["failed"] - {CHANGED})
        print("%-10s %-14s %-22s in %d of %d pairs" % (scenario, "%d of %d" % (failed, n),
                                                         caught, others, n))
    print()
    print("Verdicts per entry (how many pairs gave each), and the samples' spread where")
    print("they differ:")
    spread = re.compile(r" \(samples spread ([0-9.]+) % before, ([0-9.]+) % after\)")
    for scenario, group in records.items():
        for name in sorted(group[0]["verdicts"]):
            texts = [r["verdicts"].get(name, "?") for r in group]
            counts = collections.Counter(spread.sub("", text) for text in texts)
            spreads = [float(value) for text in texts for match in spread.finditer(text)
                       for value in match.groups()]
            print("   %-10s %-18s %s%s" % (scenario, name, "; ".join(
                "%s: %d" % (verdict, count) for verdict, count in counts.most_common()),
                " (spread %.3f to %.3f %%)" % (min(spreads), max(spreads)) if spreads else ""))
    print()
    all_walls = [r["wall"] for group in records.values() for r in group]
    print("Wall time per counted pair: median %.1f s (%.1f to %.1f s, %d pairs)" % (
        statistics.median(all_walls), min(all_walls), max(all_walls), len(all_walls)))
    if timed_walls:
        print("Side by side, %d in turn: counted pair median %.1f s, time-based --processes=10"
              " pair median %.1f s (%s), ratio %.2f" % (
                  len(timed_walls), statistics.median(counted_walls),
                  statistics.median(timed_walls), " ".join(PROGRAM_OPTIONS),
                  statistics.median(counted_walls) / statistics.median(timed_walls)))


if __name__ == "__main__":
    main()
