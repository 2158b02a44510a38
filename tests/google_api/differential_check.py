"""The same Google Benchmark-style suites built against zorvik and against
Google Benchmark: what they list, how they run and how they exit.

differential_check.py NAMES_LIST WORK_DIR ZORVIK_NAMES ZORVIK_RUN [GOOGLE_NAMES GOOGLE_RUN]

NAMES_LIST holds the names that Google Benchmark lists for names_suite.cpp, so
that a build without Google Benchmark (a cross build's, a bare host's) still
checks zorvik's names; with Google Benchmark, its own list is checked against
the file too. The names of the macros that Google Benchmark has had since
1.8.4 follow in names_suite_capture.list beside it: an older Google Benchmark
lists the first file's names alone.
"""
import json
import math
import re
import os
import subprocess
import sys

# A quick run: few short samples.
ZORVIK_QUICK = ["--min-time=0.02", "--min-samples=3", "--sample-time=0.001", "--no-summary"]
GOOGLE_QUICK = ["--benchmark_min_time=0.01"]

SKIPPED = {"BM_skipped/2": "too large for this host",
           "BM_skipped_in_loop": "failed inside the loop"}
FAILURES = []
# Each side's whole list of runs, aggregates included.
document_of = {}


def fail(message, text=""):
    FAILURES.append(message + ("\n" + text if text else ""))


def run(program, *arguments, env=None):
    done = subprocess.run([program, *arguments], capture_output=True, text=True, timeout=240,
                          check=False, env=None if env is None else {**os.environ, **env})
    return done.returncode, done.stdout, done.stderr


def listed(program, *arguments, env=None):
    status, out, err = run(program, "--benchmark_list_tests", *arguments, env=env)
    if status != 0:
        fail("%s --benchmark_list_tests %s exits with %d" % (program, " ".join(arguments), status),
             err)
    return out.splitlines()


def check_names(older, expected, zorvik, google):
    got = listed(zorvik)
    if got != expected:
        missing = [name for name in expected if name not in got]
        extra = [name for name in got if name not in expected]
        fail("zorvik lists other names than Google Benchmark",
             "missing: %r\nextra: %r" % (missing, extra))
    # A filter selects the same entries under both.
    for pattern in ["^BM_1[0-3]", "threads:[24]$", "Typed<", "/min_time:", "BM_captured/.*4"]:
        chosen = [name for name in expected if re.search(pattern, name)]
        if listed(zorvik, "--benchmark_filter=" + pattern) != chosen:
            fail("zorvik's --benchmark_filter=%s selects other names" % pattern)
        google_chosen = [name for name in older if re.search(pattern, name)]
        if google and listed(google, "--benchmark_filter=" + pattern) not in (chosen,
                                                                              google_chosen):
            fail("Google Benchmark's --benchmark_filter=%s selects other names" % pattern)
    if google and listed(google) not in (expected, older):
        fail("Google Benchmark's own list differs from the names' lists: they are stale")


def iteration_runs(document):
    """The first run of each entry, by entry name."""
    runs = {}
    for entry in document["benchmarks"]:
        runs.setdefault(entry.get("run_name", entry["name"]), entry)
    return runs


def near(value, expected, tolerance):
    return math.isclose(value, expected, rel_tol=tolerance)


def check_figures(side, runs, clock):
    """Counters under Google Benchmark's definitions, whoever computed them.
    A rate is per second of `clock`: Google Benchmark divides by CPU time,
    zorvik by the loop's wall-clock time."""
    loop = runs.get("BM_range_for/64")
    if loop is None:
        fail(side + ": BM_range_for/64 did not run")
        return
    for key, expected in [("size", 64), ("per_iteration", 2), ("label", "sum of ints")]:
        if loop.get(key) != expected:
            fail("%s: BM_range_for/64's %s is %r, not %r" % (side, key, loop.get(key), expected))
    # Iterations per second here.
    if not near(loop.get("sums_rate", 0), 1e9 / loop[clock], 0.1):
        fail("%s: sums_rate %r is not one per iteration's %r ns" %
             (side, loop.get("sums_rate"), loop[clock]))
    if not near(loop.get("items_per_second", 0), 64e9 / loop[clock], 0.1):
        fail("%s: items_per_second %r is not 64 per iteration" % (side, loop.get("items_per_second")))
    if not near(loop.get("bytes_per_second", 0), 256e9 / loop[clock], 0.1):
        fail("%s: bytes_per_second %r is not 256 per iteration" % (side, loop.get("bytes_per_second")))
    for name, key, expected in [("BM_keep_running", "calls_per_iteration", 1),
                                ("BM_batch/iterations:20", "batches", 3),
                                ("BM_threads/real_time/threads:2", "share", 1),
                                ("Counted/Sum/32", "set_up", 1),
                                ("BM_with_setup", "setup_ran", 1)]:
        if runs.get(name, {}).get(key) != expected:
            fail("%s: %s's %s is %r, not %r" % (side, name, key, runs.get(name, {}).get(key),
                                                expected))
    # Unit() is the entry's own unit; the others keep the run's.
    for name, unit in [("BM_keep_running", "us"), ("BM_range_for/64", "ns")]:
        if runs.get(name, {}).get("time_unit") != unit:
            fail("%s: %s's time_unit is %r, not %r" % (side, name,
                                                       runs.get(name, {}).get("time_unit"), unit))
    # Paused spans are left out: far below the 20 us paused per iteration.
    # zorvik's pair costs tens of ns; Google Benchmark's own pair about 1 us
    # on a quiet host and ten times that on a busy or instrumented one, so
    # only zorvik's side is held to the bound.
    paused = runs.get("BM_pause_spin/iterations:10/repeats:3", {}).get("real_time", 1e9)
    if side == "zorvik" and paused > 5000:
        fail("%s: BM_pause_spin's %r ns per iteration hold its paused spans" % (side, paused))
    # 4 ms of work around ten near-empty iterations: 400 us an iteration if
    # the CPU time held it.
    around = runs.get("BM_around_spin/iterations:10/repeats:3", {})
    if around.get("time_unit") != "ns" or around.get("cpu_time", 1e9) > 20000:
        fail("%s: BM_around_spin's cpu_time of %r %s per iteration holds the work around its "
             "loop" % (side, around.get("cpu_time"), around.get("time_unit")))
    manual = runs.get("BM_manual/iterations:50/manual_time", {})
    if not near(manual.get("real_time", 0), 2000, 0.01):
        fail("%s: the manual time is %r ns per iteration, not 2000" % (side, manual.get("real_time")))
    # Complexity: a fitted curve under the names Google Benchmark gives it.
    fit = [entry for entry in document_of[side] if entry["name"] == "BM_linear_BigO"]
    if not fit or fit[0].get("big_o") != "N":
        fail("%s: BM_linear's fit is not reported as N" % side, repr(fit))
    for name, message in SKIPPED.items():
        entry = runs.get(name, {})
        if entry.get("error_occurred") is not True or message not in entry.get("error_message", ""):
            fail("%s: %s is not reported with its error %r" % (side, name, message), repr(entry))


# Aggregates that Google Benchmark's console prints as rows of their own.
AGGREGATE = re.compile(r"_(mean|median|stddev|cv|BigO|RMS)$")
REPEATED = "BM_range_for|BM_keep_running|BM_threads|Counted|BM_linear|BM_skipped"


def summary_names(out):
    """The entries of zorvik's summary, in its order."""
    names = []
    lines = iter(out.splitlines())
    for line in lines:
        if line.startswith("  entry "):
            break
    for line in lines:
        if not line.startswith("  "):
            break
        names.append(line.split()[0])
    return names


def console_names(out):
    """The entries of Google Benchmark's console table, once each, in its order."""
    names = []
    lines = out.splitlines()
    rules = [index for index, line in enumerate(lines) if re.fullmatch(r"-{20,}", line)]
    for line in lines[rules[-1] + 1:] if rules else []:
        name = line.split()[0] if line.strip() else ""
        if name and not AGGREGATE.search(name) and name not in names:
            names.append(name)
    return names


def json_names(path):
    """Each entry's runs: how many iteration runs it has, and its aggregates;
    and the names of the families' fits."""
    with open(path, encoding="utf-8") as file:
        runs = json.load(file)["benchmarks"]
    entries = {}
    fits = set()
    for entry in runs:
        if entry.get("aggregate_name") in ("BigO", "RMS"):
            fits.add(entry["name"])
            continue
        name = entry.get("run_name", entry["name"])
        iterations, aggregates = entries.setdefault(name, (0, set()))
        if entry.get("run_type") == "aggregate":
            aggregates.add(entry["aggregate_name"])
        elif not entry.get("error_occurred"):
            iterations += 1
        entries[name] = (iterations, aggregates)
    return entries, fits


def check_repetitions(work, zorvik, google):
    """--benchmark_repetitions=3 with the console format: the same entries in the
    console and in the file, three runs each and Google Benchmark's aggregates,
    zorvik adding its best sample (_min)."""
    arguments = ["--benchmark_repetitions=3", "--benchmark_format=console",
                 "--benchmark_filter=" + REPEATED, "--benchmark_out_format=json"]
    zorvik_file = os.path.join(work, "zorvik_repeated.json")
    status, out, err = run(zorvik, "--sample-time=0.001", *arguments, "--benchmark_out=" + zorvik_file)
    if status != 0:
        fail("zorvik's run of three repetitions exits with %d" % status, out + err)
        return
    if re.search(r"^\[", out, re.M):
        fail("zorvik's --benchmark_format=console prints the report, not the summary alone", out)
    shown = summary_names(out)
    zorvik_entries, zorvik_fits = json_names(zorvik_file)
    if sorted(shown) != sorted(zorvik_entries):
        fail("zorvik's summary shows other entries than its JSON holds",
             "%r\n%r" % (shown, sorted(zorvik_entries)))
    for name, (iterations, aggregates) in zorvik_entries.items():
        ran = name not in SKIPPED
        if iterations != (3 if ran else 0) or (ran and aggregates != {
                "mean", "median", "stddev", "cv", "min"}):
            fail("zorvik's JSON has %d runs and the aggregates %r of %s" %
                 (iterations, sorted(aggregates), name))
    if not google:
        return
    google_file = os.path.join(work, "google_repeated.json")
    status, out, err = run(google, "--benchmark_min_time=0.01", *arguments,
                           "--benchmark_out=" + google_file)
    if status != 0:
        fail("Google Benchmark's run of three repetitions exits with %d" % status, err)
        return
    if console_names(out) != shown:
        fail("the console shows other entries under Google Benchmark",
             "%r\n%r" % (console_names(out), shown))
    google_entries, google_fits = json_names(google_file)
    if google_fits != zorvik_fits:
        fail("the fits of three repetitions differ: %r, %r" % (google_fits, zorvik_fits))
    for name, (iterations, aggregates) in google_entries.items():
        zorvik_iterations, zorvik_aggregates = zorvik_entries.get(name, (None, set()))
        if iterations != zorvik_iterations or not aggregates <= zorvik_aggregates:
            fail("%s: Google Benchmark writes %r runs and %r, zorvik %r and %r" %
                 (name, iterations, sorted(aggregates), zorvik_iterations,
                  sorted(zorvik_aggregates)))
    if sorted(google_entries) != sorted(zorvik_entries):
        fail("the JSON files of three repetitions hold other entries",
             "%r\n%r" % (sorted(google_entries), sorted(zorvik_entries)))


def check_loop_cpu_time(zorvik):
    """The summary takes neither the work around a loop nor its paused spans,
    which no sample's wall time holds, for other threads' work."""
    entries = ["BM_around_spin/iterations:10/repeats:3", "BM_pause_spin/iterations:10/repeats:3"]
    status, out, err = run(zorvik, "--sample-time=0.001",
                           "--benchmark_filter=BM_around_spin|BM_pause_spin")
    if status != 0:
        fail("zorvik's run of BM_around_spin and BM_pause_spin exits with %d" % status, out + err)
        return
    shown = summary_names(out)
    for name in entries:
        if name not in shown:
            fail("zorvik's summary does not show " + name, out)
        if re.search(r"^  ! %s: its median CPU time per call" % re.escape(name), out, re.M):
            fail("zorvik warns that %s's CPU time and wall time differ" % name, out)


def check_clear(zorvik, google):
    """ClearRegisteredBenchmarks before main registers its own."""
    for side, program in [("zorvik", zorvik), ("Google Benchmark", google)]:
        if program and listed(program, env={"RUN_SUITE_CLEAR": "1"}) != ["BM_registered"]:
            fail(side + ": ClearRegisteredBenchmarks leaves other entries than BM_registered")


def check_runs(work, zorvik, google):
    results = os.path.join(work, "zorvik_run.json")
    status, out, err = run(zorvik, *ZORVIK_QUICK, "--json=" + results, "--v", "2")
    # Skipped entries leave the status at 0, as under Google Benchmark.
    if status != 0:
        fail("zorvik's run exits with %d" % status, out + err)
    for name, message in SKIPPED.items():
        if "[  FAILED  ] %s: SkipWithError: %s\n" % (name, message) not in out:
            fail("zorvik's report has no line for the skipped " + name, out)
    with open(results, encoding="utf-8") as file:
        document = json.load(file)
    if document["context"].get("suite") != "run_suite":
        fail("AddCustomContext's pair is not in the JSON's context", repr(document["context"]))
    if document["context"].get("verbosity") != "2":
        fail("GetBenchmarkVerbosity is not --v's 2", repr(document["context"]))
    document_of["zorvik"] = document["benchmarks"]
    zorvik_runs = iteration_runs(document)
    check_figures("zorvik", zorvik_runs, "real_time")
    # Workers in processes of their own report the skips to the parent.
    status, out, err = run(zorvik, *ZORVIK_QUICK, "--processes=2", "--benchmark_filter=skipped")
    if status != 0:
        fail("zorvik's run in processes exits with %d" % status, out + err)
    if google:
        status, out, err = run(google, *GOOGLE_QUICK, "--benchmark_format=json", "--v=2")
        if status != 0:
            fail("Google Benchmark's run exits with %d" % status, err)
        google_document = json.loads(out)
        if google_document["context"].get("verbosity") != "2":
            fail("Google Benchmark's GetBenchmarkVerbosity is not --v's 2",
                 repr(google_document["context"]))
        document_of["Google Benchmark"] = google_document["benchmarks"]
        google_runs = iteration_runs(google_document)
        check_figures("Google Benchmark", google_runs, "cpu_time")
        if sorted(google_runs) != sorted(zorvik_runs):
            fail("the runs report other entries",
                 "%r\n%r" % (sorted(google_runs), sorted(zorvik_runs)))


def main():
    names_list, work, zorvik_names, zorvik_run = sys.argv[1:5]
    google_names, google_run = (sys.argv[5:7] + [None, None])[:2]
    with open(names_list, encoding="utf-8") as file:
        older = file.read().splitlines()
    with open(names_list.replace(".list", "_capture.list"), encoding="utf-8") as file:
        expected = older + file.read().splitlines()
    check_names(older, expected, zorvik_names, google_names)
    check_runs(work, zorvik_run, google_run)
    check_repetitions(work, zorvik_run, google_run)
    check_loop_cpu_time(zorvik_run)
    check_clear(zorvik_run, google_run)
    if FAILURES:
        sys.exit("differential_check:\n" + "\n".join(FAILURES))
    print("differential_check: %d names and the quick run agree%s" %
          (len(expected), " with Google Benchmark" if google_run else ""))


main()
