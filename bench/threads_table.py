#!/usr/bin/env python3
"""Prints the threads table from zorvik's and Google Benchmark's JSON output."""
import json
import sys

ROWS = [("shared counter", "Counter.Shared", "CounterShared"),
        ("own counter", "Counter.Own", "CounterOwn")]


def figures(path, aggregate):
    """name -> (real_time, cpu_time) of the runs that `aggregate` picks."""
    with open(path, encoding="utf-8") as file:
        runs = json.load(file)["benchmarks"]
    found = {}
    for run in runs:
        if aggregate(run):
            found[run["run_name"]] = (run["real_time"], run["cpu_time"])
    return found


def main():
    zorvik = figures(sys.argv[1], lambda run: run.get("aggregate_name") == "median")
    # Google Benchmark's median over its repetitions, or its one run in a smoke run.
    google = figures(sys.argv[2], lambda run: run.get("aggregate_name") == "median")
    if not google:
        google = figures(sys.argv[2], lambda run: run["run_type"] == "iteration")
    # Google Benchmark divides by the iterations of all threads together;
    # times the threads, its figures are per call of one thread, as zorvik's.
    print(f"{'body':<16}{'threads':>8}{'zorvik wall':>13}{'google wall':>13}{'x threads':>11}"
          f"{'ratio':>7}{'zorvik cpu':>12}{'google cpu':>12}{'x threads':>11}")
    lines = []
    for label, ours, theirs in ROWS:
        for threads in (1, 2, 4):
            lines.append((label, threads, zorvik[f"{ours}/threads:{threads}"],
                          google[f"{theirs}/threads:{threads}"]))
    lines.append(("sleep 1 ms", 1, zorvik["Sleep.OneMillisecond"],
                  google["SleepOneMillisecond"]))
    for label, threads, ours, theirs in lines:
        print(f"{label:<16}{threads:>8}{ours[0]:>13.4g}{theirs[0]:>13.4g}"
              f"{theirs[0] * threads:>11.4g}{ours[0] / (theirs[0] * threads):>7.3f}"
              f"{ours[1]:>12.4g}{theirs[1]:>12.4g}{theirs[1] * threads:>11.4g}")


if __name__ == "__main__":
    main()
