#!/usr/bin/python3
"""The gate on this host: pairs of zorvik-compare --run on the gate's bodies
(bench/gate_bodies_run.cpp), unchanged and with one body slowed by 5 % and
10 % in work, for --processes=1, 5 and 10; each pair also through Google
Benchmark's compare.py on the same files. Prints the share of pairs that fail
at --fail-above=1 and =3, the power, the true size of the slowdowns (from the
medians of every process measured) and the wall time per pair.

With --max-processes N, the pairs run the sequential gate instead
(zorvik-compare --run --max-processes=N, a look after every block): the
report then gives the false alarms, the slowdowns caught, the processes a side
at which each pair stopped and its wall time.

Usage: bench/gate_pairs.py BUILD_DIR [--pairs 20] [--processes 1,5,10]
       [--max-processes N] [--scenarios unchanged,3,5,10] [--filter REGEX]
       [--keep DIR] [--report-only]
BUILD_DIR is bench/'s build (bench/run.sh's build-bench). Run by hand, never
in CI: 20 pairs of each setting take about 35 minutes. --report-only prints
the report again from the records that --keep's directory holds. Debian's
python3 with python3-scipy (compare.py needs it too).
"""
import argparse
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

COMPARE_PY = "/usr/share/benchmark/compare.py"
# The processes' own sampling: 20 samples of 5 ms at least, 0.1 s an entry.
PROGRAM_OPTIONS = ["--min-time=0.1", "--min-samples=20", "--sample-time=0.005", "--no-summary"]
SLOWED = "Gate.SineOfRandom"
SCENARIOS = {"unchanged": "bench_gate_0", "3": "bench_gate_33", "5": "bench_gate_20",
             "10": "bench_gate_10"}


def failed_entries(stdout):
    return set(re.findall(r"^  (\S+) .*FAILED", stdout, re.M))


def compare_py(before, after):
    """compare.py's U test p-value per entry."""
    result = subprocess.run(["/usr/bin/python3", COMPARE_PY, "--no-color", "benchmarks",
                             before, after], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise SystemExit("compare.py failed on %s: %s" % (before, result.stderr))
    return {name: float(p) for name, p in
            re.findall(r"^(\S+)_pvalue\s+([0-9.]+)", result.stdout, re.M)}


def process_medians(path):
    """Each entry's per-process medians, from a joined results file."""
    with open(path, encoding="utf-8") as file:
        runs = json.load(file)["benchmarks"]
    samples = {}
    for run in runs:
        if run.get("run_type") == "iteration" and run.get("real_time") is not None:
            samples.setdefault(run["name"], {}).setdefault(run["process_index"], []).append(
                run["real_time"])
    return {name: [statistics.median(v) for v in by.values()] for name, by in samples.items()}


def one_sequential_pair(build, scenario, most, directory, index, limit):
    """One pair of the sequential gate: where it stopped, what failed."""
    before = os.path.join(directory, "%s-seq%d-%d-before.json" % (scenario, most, index))
    after = os.path.join(directory, "%s-seq%d-%d-after.json" % (scenario, most, index))
    compare = os.path.join(build, "zorvik", "zorvik-compare")
    start = time.monotonic()
    run = subprocess.run([compare, "--run", os.path.join(build, "bench_gate_0"),
                          os.path.join(build, SCENARIOS[scenario]),
                          "--max-processes=%d" % most, "--fail-above=%g" % limit,
                          "--color=never",
                          "--json-before=" + before, "--json-after=" + after, "--"]
                         + PROGRAM_OPTIONS, capture_output=True, text=True, timeout=3600)
    wall = time.monotonic() - start
    if run.returncode not in (0, 3):
        raise SystemExit("zorvik-compare --run failed (%d): %s" % (run.returncode, run.stderr))
    stop = re.search(r"every entry decided after (\d+) processes, ([0-9.]+) s in", run.stderr)
    return {"scenario": scenario, "processes": most, "sequential": True, "pair": index,
            "limit": limit,
            "wall": wall, "failed1": sorted(failed_entries(run.stdout)), "status1": run.returncode,
            "stopped": int(stop.group(1)) // 2 if stop else None,
            "unchanged_within": dict(re.findall(r"^  (\S+) .*unchanged within ±([0-9.]+) %",
                                                run.stdout, re.M)),
            "medians_before": process_medians(before), "medians_after": process_medians(after)}


def sequential_report(records):
    print("Sequential gate (zorvik-compare --run --max-processes=N --fail-above=%g): a look"
          % records[0].get("limit", 1))
    print("after every block of 2 processes a side, alpha 0.05 split over the looks; each")
    print("process %s." % " ".join(PROGRAM_OPTIONS))
    print()
    print("%-10s %-4s %-14s %-20s %-18s %-24s %s" % (
        "change", "N", "fail", "slowed caught", "stopped early",
        "processes a side at stop", "wall/pair median (max)"))
    for scenario in SCENARIOS:
        for most in sorted({r["processes"] for r in records}):
            group = [r for r in records if r["scenario"] == scenario and r["processes"] == most]
            if not group:
                continue
            n = len(group)
            if scenario == "unchanged":
                fail = sum(1 for r in group if r["status1"] == 3)
                caught = "-"
            else:
                fail = sum(1 for r in group if set(r["failed1"]) - {SLOWED})
                caught = share(sum(1 for r in group if SLOWED in r["failed1"]), n)
            stops = [r["stopped"] if r["stopped"] is not None else most for r in group]
            early = sum(1 for r in group if r["stopped"] is not None and r["stopped"] < most)
            print("%-10s %-4d %-14s %-20s %-18s %-24s %.1f s (%.1f s)" % (
                scenario if scenario == "unchanged" else "+" + scenario + " % work", most,
                share(fail, n), caught, share(early, n),
                "median %g, %d to %d" % (statistics.median(stops), min(stops), max(stops)),
                statistics.median(r["wall"] for r in group), max(r["wall"] for r in group)))
    print("   fail: the pair exits 3 (unchanged) or an unchanged entry fails (slowed runs).")
    print()
    print("\"unchanged within\" per entry on unchanged code: pairs that said it, median +/-:")
    unchanged = [r for r in records if r["scenario"] == "unchanged"]
    for name in sorted(unchanged[0]["medians_before"]) if unchanged else []:
        values = [float(r["unchanged_within"][name]) for r in unchanged
                  if name in r["unchanged_within"]]
        print("   %-18s %s%s" % (name, share(len(values), len(unchanged)),
                                 ", +/-%.2f %%" % statistics.median(values) if values else ""))
    for scenario in ("3", "5", "10"):
        group = [r for r in records if r["scenario"] == scenario]
        if group:
            before = [m for r in group for m in r["medians_before"][SLOWED]]
            after = [m for r in group for m in r["medians_after"][SLOWED]]
            print("   true size, +%s %% work: %s %+.1f %% (%d and %d processes)" % (
                scenario, SLOWED, 100 * (statistics.median(after) / statistics.median(before) - 1),
                len(before), len(after)))


def one_pair(build, scenario, processes, directory, index):
    before = os.path.join(directory, "%s-%d-%d-before.json" % (scenario, processes, index))
    after = os.path.join(directory, "%s-%d-%d-after.json" % (scenario, processes, index))
    compare = os.path.join(build, "zorvik", "zorvik-compare")
    start = time.monotonic()
    run = subprocess.run([compare, "--run", os.path.join(build, "bench_gate_0"),
                          os.path.join(build, SCENARIOS[scenario]),
                          "--processes=%d" % processes, "--fail-above=1", "--color=never",
                          "--json-before=" + before, "--json-after=" + after, "--"]
                         + PROGRAM_OPTIONS, capture_output=True, text=True, timeout=3600)
    wall = time.monotonic() - start
    if run.returncode not in (0, 3):
        raise SystemExit("zorvik-compare --run failed (%d): %s" % (run.returncode, run.stderr))
    at3 = subprocess.run([compare, before, after, "--fail-above=3", "--color=never"],
                         capture_output=True, text=True, timeout=60)
    return {"scenario": scenario, "processes": processes, "pair": index, "wall": wall,
            "failed1": sorted(failed_entries(run.stdout)),
            "failed3": sorted(failed_entries(at3.stdout)),
            "status1": run.returncode, "status3": at3.returncode,
            "compare_py": compare_py(before, after),
            "medians_before": process_medians(before), "medians_after": process_medians(after)}


def paired_p(record, name):
    """The exact two-sided Wilcoxon signed-rank p of the log ratios of the
    before and after processes that ran one after the other (not the gate's
    test: a look at what the alternation's pairs would add); None below 2."""
    before, after = record["medians_before"].get(name, []), record["medians_after"].get(name, [])
    if min(len(before), len(after)) < 2 or len(before) != len(after):
        return None
    from scipy.stats import wilcoxon  # pylint: disable=import-outside-toplevel
    ratios = [math.log(a / b) for b, a in zip(before, after)]
    return wilcoxon(ratios, alternative="two-sided").pvalue


def share(count, total):
    return "%d of %d" % (count, total)


def report(records, pairs):
    print("Gate on the gate's bodies: %d consecutive pairs of zorvik-compare --run per setting,"
          % pairs)
    print("before and after alternating, each process %s." % " ".join(PROGRAM_OPTIONS))
    print()
    header = "%-10s %-5s %-16s %-16s %-22s %-22s %s" % (
        "change", "N", "fail at 1 %", "fail at 3 %", "slowed caught at 1/3 %",
        "compare.py p<0.05", "wall/pair")
    print(header)
    for scenario in SCENARIOS:
        for processes in sorted({r["processes"] for r in records}):
            group = [r for r in records if r["scenario"] == scenario and r["processes"] == processes]
            if not group:
                continue
            n = len(group)
            if scenario == "unchanged":
                fail1 = sum(1 for r in group if r["status1"] == 3)
                fail3 = sum(1 for r in group if r["status3"] == 3)
                caught = "-"
                py = sum(1 for r in group if any(p < 0.05 for p in r["compare_py"].values()))
                py_text = "%s pairs" % share(py, n)
            else:
                # A pair fails falsely when an unchanged entry fails.
                fail1 = sum(1 for r in group if set(r["failed1"]) - {SLOWED})
                fail3 = sum(1 for r in group if set(r["failed3"]) - {SLOWED})
                caught = "%d / %d of %d" % (sum(1 for r in group if SLOWED in r["failed1"]),
                                           sum(1 for r in group if SLOWED in r["failed3"]), n)
                py = sum(1 for r in group if r["compare_py"].get(SLOWED, 1.0) < 0.05)
                py_text = "slowed in %s" % share(py, n)
            wall = statistics.median(r["wall"] for r in group)
            print("%-10s %-5d %-16s %-16s %-22s %-22s %.1f s" % (
                scenario if scenario == "unchanged" else "+" + scenario + " % work", processes,
                share(fail1, n), share(fail3, n), caught, py_text, wall))
    print("   fail: the pair exits 3 (unchanged) or an unchanged entry fails (slowed runs).")
    print()
    print("Not the gate: the signed-rank test of the ABAB pairs' log ratios, p < 0.05 and")
    print("slower by more than 1 %, in how many pairs (unchanged: any entry; slowed: the")
    print("slowed entry / any other entry):")
    for scenario in SCENARIOS:
        for processes in sorted({r["processes"] for r in records if r["processes"] >= 2}):
            group = [r for r in records if r["scenario"] == scenario and r["processes"] == processes]
            if not group:
                continue

            def flags(record, name):
                p = paired_p(record, name)
                before = statistics.median(record["medians_before"][name])
                after = statistics.median(record["medians_after"][name])
                return p is not None and p < 0.05 and after / before - 1 > 0.01
            names = sorted(group[0]["medians_before"])
            others = sum(1 for r in group if any(flags(r, n) for n in names if n != SLOWED))
            if scenario == "unchanged":
                text = "%s pairs" % share(sum(1 for r in group if any(flags(r, n) for n in names)),
                                         len(group))
            else:
                text = "%d / %d of %d" % (sum(1 for r in group if flags(r, SLOWED)), others,
                                          len(group))
            print("   %-10s N=%-3d %s" % (scenario, processes, text))
    print()
    print("True size of the slowdowns, from the median over every process of each")
    print("process's median per call (all N and pairs of that change):")
    for scenario in ("5", "10"):
        group = [r for r in records if r["scenario"] == scenario]
        if not group:
            continue
        before = [m for r in group for m in r["medians_before"][SLOWED]]
        after = [m for r in group for m in r["medians_after"][SLOWED]]
        print("   +%s %% work: %s %.2f ns -> %.2f ns, %+.1f %% (%d and %d processes)" % (
            scenario, SLOWED, statistics.median(before), statistics.median(after),
            100 * (statistics.median(after) / statistics.median(before) - 1),
            len(before), len(after)))
    unchanged = [r for r in records if r["scenario"] == "unchanged"]
    if unchanged:
        print()
        print("Spread between processes on unchanged code, per entry: interquartile range")
        print("of the per-process medians over their median, and max / min:")
        for name in sorted(unchanged[0]["medians_before"]):
            values = sorted(m for r in unchanged for side in ("medians_before", "medians_after")
                            for m in r[side].get(name, []))
            q = statistics.quantiles(values, n=4)
            print("   %-18s %5.1f %%   %.3f   (%d processes)" % (
                name, 100 * (q[2] - q[0]) / statistics.median(values), values[-1] / values[0],
                len(values)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--processes", default="1,5,10")
    parser.add_argument("--max-processes", type=int,
                        help="run the sequential gate, at most N processes a side")
    parser.add_argument("--scenarios", default="unchanged,5,10")
    parser.add_argument("--filter", help="give the programs --filter=REGEX too")
    parser.add_argument("--fail-above", type=float, default=1.0,
                        help="the sequential gate's limit in per cent (default 1)")
    parser.add_argument("--keep", help="keep the results files and records in this directory")
    parser.add_argument("--report-only", action="store_true",
                        help="print the report of the records that --keep's directory holds")
    arguments = parser.parse_args()
    if arguments.report_only:
        with open(os.path.join(arguments.keep, "records.json"), encoding="utf-8") as file:
            records = json.load(file)
        if any(r.get("sequential") for r in records):
            sequential_report(records)
        else:
            report(records, max(r["pair"] for r in records) + 1)
        return
    if arguments.filter:
        PROGRAM_OPTIONS.append("--filter=" + arguments.filter)
    directory = arguments.keep or tempfile.mkdtemp(prefix="zorvik-gate-")
    os.makedirs(directory, exist_ok=True)
    records = []
    if arguments.max_processes:
        for scenario in arguments.scenarios.split(","):
            for index in range(arguments.pairs):
                records.append(one_sequential_pair(arguments.build, scenario,
                                                   arguments.max_processes, directory, index,
                                                   arguments.fail_above))
                print("%s at most %d: pair %d: %.1f s, stopped at %s, failed %s" % (
                    scenario, arguments.max_processes, index + 1, records[-1]["wall"],
                    records[-1]["stopped"], records[-1]["failed1"]), file=sys.stderr, flush=True)
                with open(os.path.join(directory, "records.json"), "w",
                          encoding="utf-8") as file:
                    json.dump(records, file)
        sequential_report(records)
        return
    for scenario in arguments.scenarios.split(","):
        for processes in (int(n) for n in arguments.processes.split(",")):
            for index in range(arguments.pairs):
                records.append(one_pair(arguments.build, scenario, processes, directory, index))
                print("%s N=%d pair %d: %.1f s, failed %s" % (
                    scenario, processes, index + 1, records[-1]["wall"], records[-1]["failed1"]),
                    file=sys.stderr, flush=True)
    with open(os.path.join(directory, "records.json"), "w", encoding="utf-8") as file:
        json.dump(records, file)
    report(records, arguments.pairs)


if __name__ == "__main__":
    main()
