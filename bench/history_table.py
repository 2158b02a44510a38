#!/usr/bin/python3
"""The history of results on this host, in two tables.

A synthetic history: bench_history_bodies (bench/history_bodies_run.cpp)
recorded at commits c01..c60 with --processes=5 (and again with 1, where the
noise is larger) into a SQLite store, its
bodies' work set by the commit (+3 % from c21 in History.Up1, Up2 and Both,
-5 % from c41 in History.Down1, Down2 and Both, History.Still1..3 never
changing), under the host's own noise. The change points that
`zorvik-history changes` finds are scored against those steps, beside a
threshold rule on consecutive runs (a change of more than 2 %, or 1 %, from
one run's median to the next): precision and recall with the commit named
exactly and within 1 and 3 commits, each change found with its size, and how
far consecutive runs differ where nothing changed.

The store's cost: bench_store_size (bench/store_size_run.cpp) writes 1,000
synthetic runs of a 20-entry suite (100 samples an entry) through the store's
interface into SQLite and, when ZORVIK_TEST_POSTGRES names a server (run
under .ci/postgres.sh), PostgreSQL; the size per 1,000 runs, the time to
record one run, and the time of `zorvik-history changes` and `page` over them.

Usage: bench/history_table.py BUILD_DIR [--commits 60] [--processes 5,1]
       [--runs 1000] [--smoke] [--keep FOLDER]
BUILD_DIR is bench/'s build (bench/run.sh's build-bench). About 6 minutes on
a busy 15-core host; --smoke takes seconds and its figures mean nothing.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

UP_AT, DOWN_AT = 21, 41
TRUTH = {
    "History.Up1": [UP_AT], "History.Up2": [UP_AT],
    "History.Down1": [DOWN_AT], "History.Down2": [DOWN_AT],
    "History.Both": [UP_AT, DOWN_AT],
    "History.Still1": [], "History.Still2": [], "History.Still3": [],
}
THRESHOLDS = (0.02, 0.01)
# Each process's own sampling: 10 samples of 2 ms at least, 0.05 s an entry.
PROGRAM_OPTIONS = ["--min-time=0.05", "--min-samples=10", "--sample-time=0.002", "--no-summary"]
SCOPE = ["--machine=bench", "--branch=main"]


def history(build, store, *arguments):
    result = subprocess.run([os.path.join(build, "zorvik", "zorvik-history")] + list(arguments)
                            + ["--store=" + store] + SCOPE, capture_output=True, text=True,
                            timeout=3600)
    if result.returncode != 0:
        raise SystemExit("zorvik-history %s failed: %s" % (arguments[0], result.stderr))
    return result.stdout


def record_history(build, store, commits, processes, smoke):
    options = PROGRAM_OPTIONS if not smoke else ["--min-time=0.001", "--min-samples=2",
                                                 "--sample-time=0.0005", "--no-summary"]
    for commit in range(1, commits + 1):
        subprocess.run([os.path.join(build, "bench_history_bodies"), "--store=" + store,
                        "--commit=c%02d" % commit, "--processes=%d" % processes] + SCOPE
                       + options, check=True, stdout=subprocess.DEVNULL,
                       env=dict(os.environ, ZORVIK_BENCH_COMMIT=str(commit)), timeout=600)


def commit_number(commit):
    return int(commit.lstrip("c"))


def change_points(build, store):
    """Each entry's change points: the first commit of the new level, and the
    change in per cent."""
    found = {name: [] for name in TRUTH}
    for change in json.loads(history(build, store, "changes", "--format=json")):
        found.setdefault(change["entry"], []).append(
            (commit_number(change["first_bad_commit"]), change["change_percent"]))
    return found


def neighbour_changes(build, store):
    """Each entry's change from one run's median to the next, in per cent,
    keyed by the later commit."""
    changes = {}
    for name in TRUTH:
        points = json.loads(history(build, store, "show", name, "--format=json"))
        medians = [(commit_number(p["commit"]), p["median_ns"]) for p in points]
        changes[name] = [(commit, 100 * (after / before - 1.0))
                         for (_, before), (commit, after) in zip(medians, medians[1:])]
    return changes


def threshold_rule(neighbours, threshold):
    return {name: [(c, size) for c, size in changes if abs(size) > 100 * threshold]
            for name, changes in neighbours.items()}


def score(found, within):
    """Found changes matched to true ones of the same entry at most `within`
    commits away, each true one matched once, to the nearest left."""
    hits = reported = truths = 0
    for name, commits in TRUTH.items():
        left = list(commits)
        truths += len(commits)
        reported += len(found.get(name, []))
        for commit, _ in sorted(found.get(name, [])):
            near = [t for t in left if abs(commit - t) <= within]
            if near:
                left.remove(min(near, key=lambda t: abs(commit - t)))
                hits += 1
    precision = hits / reported if reported else float("nan")
    recall = hits / truths if truths else float("nan")
    return precision, recall, hits, reported, truths


def synthetic_table(found_by):
    print("Synthetic history: %d true changes (+3 %% at c%02d, -5 %% at c%02d)"
          % (sum(len(c) for c in TRUTH.values()), UP_AT, DOWN_AT))
    print("| rule | reported | precision, exact | recall, exact | within 1 | within 3 |")
    print("|---|---|---|---|---|---|")
    for rule, found in found_by.items():
        cells = [rule]
        exact = score(found, 0)
        cells.append(str(exact[3]))
        cells.append("%.2f (%d/%d)" % (exact[0], exact[2], exact[3]))
        cells.append("%.2f (%d/%d)" % (exact[1], exact[2], exact[4]))
        for within in (1, 3):
            p, r, _, _, _ = score(found, within)
            cells.append("P %.2f, R %.2f" % (p, r))
        print("| " + " | ".join(cells) + " |")
    for rule, found in found_by.items():
        print("%s: %s" % (rule, ", ".join(
            "%s%s c%02d %+.1f %%" % ("" if commit in TRUTH[name] else "FALSE ", name[8:], commit,
                                    size)
            for name, changes in found.items() for commit, size in changes)))


def noise_line(neighbours):
    """How far consecutive runs differ where nothing changed."""
    quiet = sorted(abs(size) for name, changes in neighbours.items()
                   for commit, size in changes if commit not in TRUTH[name])
    if quiet:
        print("Consecutive runs where nothing changed: median difference %.2f %%, 90th "
              "percentile %.2f %%, largest %.2f %% (%d pairs)"
              % (quiet[len(quiet) // 2], quiet[len(quiet) * 9 // 10], quiet[-1], len(quiet)))


def postgres_schema(server, schema):
    subprocess.run(["psql", server, "-qc", "DROP SCHEMA IF EXISTS %s CASCADE; CREATE SCHEMA %s"
                    % (schema, schema)], check=True, capture_output=True)
    return server + ("&" if "?" in server else "?") + "options=-csearch_path%3D" + schema


def timed(function):
    start = time.perf_counter()
    function()
    return time.perf_counter() - start


def cost_table(build, directory, runs):
    stores = [("SQLite", os.path.join(directory, "size.sqlite"))]
    server = os.environ.get("ZORVIK_TEST_POSTGRES", "")
    if server:
        stores.append(("PostgreSQL", postgres_schema(server, "bench_store_size")))
    print()
    print("The store's cost: %d runs of a 20-entry suite, 100 samples an entry" % runs)
    print("| back end | size per 1,000 runs | record one run: median (mean, p90) "
          "| changes over all runs | page over all runs |")
    print("|---|---|---|---|---|")
    for name, url in stores:
        result = subprocess.run([os.path.join(build, "bench_store_size"), url, str(runs), "20"],
                                check=True, capture_output=True, text=True, timeout=3600)
        figures = json.loads(result.stdout)
        changes = timed(lambda: history(build, url, "changes", "--format=json"))
        page = timed(lambda: history(build, url, "page",
                                     "--html=" + os.path.join(directory, "page.html")))
        print("| %s | %.1f MB | %.1f ms (%.1f, %.1f) | %.2f s | %.2f s |"
              % (name, figures["bytes"] / runs * 1000 / 1e6, figures["record_ms_median"],
                 figures["record_ms_mean"], figures["record_ms_p90"], changes, page))
    if not server:
        print("(PostgreSQL: ZORVIK_TEST_POSTGRES is not set; run under .ci/postgres.sh)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--commits", type=int, default=60)
    parser.add_argument("--processes", default="5,1",
                        help="the --processes of each synthetic history, a list")
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--keep", help="a folder to copy the synthetic histories' stores to")
    arguments = parser.parse_args()
    if arguments.smoke:
        arguments.commits, arguments.processes, arguments.runs = 4, "2", 10
    if not os.path.exists(os.path.join(arguments.build, "zorvik", "zorvik-history")):
        print("zorvik-history was not built (neither SQLite nor libpq was found): no store to "
              "measure")
        return 0
    with tempfile.TemporaryDirectory() as directory:
        for processes in [int(p) for p in arguments.processes.split(",")]:
            store = os.path.join(directory, "history%d.sqlite" % processes)
            started = time.perf_counter()
            record_history(arguments.build, store, arguments.commits, processes,
                           arguments.smoke)
            print("%d commits recorded with --processes=%d in %.0f s"
                  % (arguments.commits, processes, time.perf_counter() - started))
            neighbours = neighbour_changes(arguments.build, store)
            rules = {"changes": change_points(arguments.build, store)}
            for threshold in THRESHOLDS:
                rules["threshold > %d %%" % round(100 * threshold)] = threshold_rule(
                    neighbours, threshold)
            synthetic_table(rules)
            noise_line(neighbours)
            print()
            if arguments.keep:
                shutil.copy(store, os.path.join(arguments.keep, os.path.basename(store)))
        cost_table(arguments.build, directory, arguments.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
