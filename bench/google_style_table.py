#!/usr/bin/python3
"""One suite in Google Benchmark's style (bench/google_style_suite.cpp) under
Google Benchmark and under zorvik's front end for it, side by side: both
programs in turn, in fresh processes, in one session, the same command line
for both. Prints per entry the median over processes of each harness's
figure per iteration, their ratio and spreads; the floor of the empty loop;
the cost of a PauseTiming/ResumeTiming pair; and the threaded counters at 1, 2
and 4 threads.

Usage: bench/google_style_table.py [--build DIR] [--processes 10]
       [--min-time 0.2] [--filter REGEX] [--cpus LIST | --pin N] [--smoke]
       [--cxx-flags FLAGS] [--keep DIR]
DIR is bench/'s build (default build-bench), which the script configures and
builds first (two targets); --cxx-flags configures it with those compiler
flags (CMAKE_CXX_FLAGS) for every program and the library alike. A process's
figure is its median over zorvik's samples, and Google Benchmark's one run
(its median with repetitions). --cpus
pins both programs to a list of CPUs with taskset, --pin to the N that were
idlest over the second before. The default run takes about three minutes;
--smoke, one process each at a tiny time, takes seconds and its figures mean
nothing.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAMS = {"zorvik": "bench_google_style_zorvik", "google": "bench_google_style_google"}
FLOORS = ["BM_EmptyLoop", "BM_ClobberLoop"]
PAUSED = "BM_PauseResume"
THREADED = ["BM_OwnCounter", "BM_SharedCounter"]
# Below this a body is the harness's own cost, not one held to 10 %.
REAL_BODY_NS = 20.0


def build(directory, flags):
    configure = ["cmake", "-S", os.path.join(ROOT, "bench"), "-B", directory, "-G", "Ninja",
                 "-DCMAKE_BUILD_TYPE=Release"]
    if flags is not None:
        configure.append("-DCMAKE_CXX_FLAGS=" + flags)
    subprocess.run(configure, check=True, stdout=subprocess.DEVNULL)
    # A shared host: four jobs unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise.
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
    subprocess.run(["cmake", "--build", directory, "--parallel", jobs, "--target",
                    *PROGRAMS.values()], check=True, stdout=subprocess.DEVNULL)


def idlest(count):
    def idle():
        with open("/proc/stat", encoding="utf-8") as stat:
            return {f[0][3:]: int(f[4]) for f in (line.split() for line in stat)
                    if f[0].startswith("cpu") and f[0][3:].isdigit()}
    before = idle()
    time.sleep(1)
    after = idle()
    cpus = sorted(after, key=lambda c: after[c] - before[c], reverse=True)[:count]
    return ",".join(sorted(cpus, key=int))


def figures(path):
    """name -> (real_time, cpu_time) per iteration: the median aggregate where
    there is one, else the entry's one iteration run."""
    with open(path, encoding="utf-8") as file:
        runs = json.load(file)["benchmarks"]
    single, median = {}, {}
    for run in runs:
        if run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"])
        if run.get("aggregate_name") == "median":
            median[name] = (run["real_time"], run["cpu_time"])
        elif run.get("run_type") == "iteration":
            single.setdefault(name, []).append((run["real_time"], run["cpu_time"]))
    found = {name: values[0] for name, values in single.items() if len(values) == 1}
    found.update(median)
    return found


def run_once(program, arguments, cpus, path):
    line = ([] if cpus is None else ["taskset", "-c", cpus]) + [program, *arguments,
                                                                "--benchmark_out=" + path,
                                                                "--benchmark_out_format=json"]
    started = time.monotonic()
    done = subprocess.run(line, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                          check=False, timeout=600)
    if done.returncode != 0:
        raise SystemExit("%s exits with %d:\n%s" % (" ".join(line), done.returncode, done.stderr))
    return time.monotonic() - started


def number(value):
    return "%.4g" % value if value >= 0.001 or value == 0 else "%.2e" % value


def spread(values):
    low = min(values)
    return max(values) / low if low > 0 else float("nan")


def ratio(ours, theirs):
    return ours / theirs if theirs > 0 else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--processes", type=int, default=10)
    parser.add_argument("--min-time", default="0.2")
    parser.add_argument("--filter", default="")
    parser.add_argument("--cpus")
    parser.add_argument("--pin", type=int)
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--cxx-flags", help="compiler flags for the build, say code alignment")
    parser.add_argument("--keep", help="a directory to keep every process's JSON in")
    options = parser.parse_args()
    if options.smoke:
        options.processes, options.min_time = 1, "0.001"
    build(options.build, options.cxx_flags)
    cpus = options.cpus or (idlest(options.pin) if options.pin else None)
    arguments = ["--benchmark_min_time=" + options.min_time]
    if options.filter:
        arguments.append("--benchmark_filter=" + options.filter)
    side_arguments = {side: arguments for side in PROGRAMS}
    if options.smoke:
        # zorvik's floor of 30 samples of 10 ms would make a smoke run long.
        side_arguments["zorvik"] = arguments + ["--min-samples=2", "--sample-time=0.0001"]

    per_process = {side: [] for side in PROGRAMS}
    walls = {side: [] for side in PROGRAMS}
    with tempfile.TemporaryDirectory(prefix="google_style_") as scratch:
        directory = options.keep or scratch
        os.makedirs(directory, exist_ok=True)
        started = time.monotonic()
        for index in range(options.processes):
            # The harness that goes first alternates.
            order = ["google", "zorvik"] if index % 2 == 0 else ["zorvik", "google"]
            for side in order:
                path = os.path.join(directory, "%s_%02d.json" % (side, index))
                walls[side].append(run_once(os.path.join(options.build, PROGRAMS[side]),
                                            side_arguments[side], cpus, path))
                per_process[side].append(figures(path))
        session = time.monotonic() - started

    def values(side, name, column=0):
        return [found[name][column] for found in per_process[side] if name in found]

    def median(side, name, column=0):
        found = values(side, name, column)
        return statistics.median(found) if found else float("nan")

    def round_ratios(name):
        pairs = zip(per_process["zorvik"], per_process["google"])
        return [ratio(z[name][0], g[name][0]) for z, g in pairs if name in z and name in g]

    names = [name for name in per_process["google"][0] if name in per_process["zorvik"][0]]
    missing = sorted(set(per_process["google"][0]) ^ set(per_process["zorvik"][0]))
    bodies = [name for name in names
              if name not in FLOORS and name != PAUSED and name.split("/")[0] not in THREADED]

    print("Google Benchmark's suite under both harnesses: %d fresh processes each, the two in "
          "turn (Google Benchmark first in even rounds), --benchmark_min_time=%s%s%s" %
          (options.processes, options.min_time,
           ", pinned to CPUs " + cpus if cpus else ", not pinned",
           ", filter " + options.filter if options.filter else ""))
    if bodies:
        print("ns per iteration (real time): median over processes; spread: max / min over the "
              "processes; ratio zorvik / Google Benchmark of the medians, and its range over the "
              "rounds.")
        print()
        print("%-22s%12s%12s%8s%18s%10s%10s" % ("entry", "zorvik", "google", "ratio",
                                                 "round ratios", "z spread", "g spread"))
    behind = []
    for name in bodies:
        ours, theirs = median("zorvik", name), median("google", name)
        rounds = round_ratios(name)
        flag = ""
        if theirs >= REAL_BODY_NS and abs(ratio(ours, theirs) - 1) > 0.10:
            flag = " !"
            behind.append(name)
        print("%-22s%12s%12s%8.3f%18s%10.3f%10.3f%s" %
              (name, number(ours), number(theirs), ratio(ours, theirs),
               "[%.3f, %.3f]" % (min(rounds), max(rounds)), spread(values("zorvik", name)),
               spread(values("google", name)), flag))
    held = [n for n in bodies if median("google", n) >= REAL_BODY_NS]
    if held:
        print("   bodies of %g ns or more: %d of %d within 10 %%%s" %
              (REAL_BODY_NS, len(held) - len(behind), len(held),
               "; ! marks the others" if behind else ""))

    if all(name in names for name in FLOORS):
        print()
        print("Floor: ns per iteration, median over processes, and zorvik less Google Benchmark.")
        print("%-22s%12s%12s%12s" % ("loop", "zorvik", "google", "difference"))
        for name in FLOORS:
            ours, theirs = median("zorvik", name), median("google", name)
            print("%-22s%12s%12s%12.3f" % (name, number(ours), number(theirs), ours - theirs))

    if PAUSED in names and FLOORS[0] in names:
        print()
        print("PauseTiming/ResumeTiming pair: %s less %s, ns per iteration (real time, then CPU "
              "time)." % (PAUSED, FLOORS[0]))
        print("%-22s%12s%12s%8s" % ("figure", "zorvik", "google", "ratio"))
        for label, column in [("real time", 0), ("cpu time", 1)]:
            ours = median("zorvik", PAUSED, column) - median("zorvik", FLOORS[0], column)
            theirs = median("google", PAUSED, column) - median("google", FLOORS[0], column)
            print("%-22s%12s%12s%8.3f" % (label, number(ours), number(theirs), ratio(ours, theirs)))

    threaded = [(family, threads) for family in THREADED for threads in (1, 2, 4)
                if "%s/threads:%d" % (family, threads) in names]
    if threaded:
        print()
        print("Threads: ns per iteration as both report it (a sample's time over the iterations "
              "of all its threads), and times the threads: per call of one thread.")
        print("%-22s%8s%12s%12s%12s%12s%8s" % ("entry", "threads", "zorvik", "google",
                                               "zorvik x N", "google x N", "ratio"))
        for family, threads in threaded:
            name = "%s/threads:%d" % (family, threads)
            ours, theirs = median("zorvik", name), median("google", name)
            print("%-22s%8d%12s%12s%12s%12s%8.3f" %
                  (family, threads, number(ours), number(theirs), number(ours * threads),
                   number(theirs * threads), ratio(ours, theirs)))

    print()
    print("Wall time per process, median: zorvik %.1f s, Google Benchmark %.1f s; the session "
          "%.0f s." % (statistics.median(walls["zorvik"]), statistics.median(walls["google"]),
                       session))
    if missing:
        print("Reported by one harness only: " + ", ".join(missing))
        sys.exit(1)


if __name__ == "__main__":
    main()
