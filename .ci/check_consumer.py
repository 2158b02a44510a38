"""Checks for examples/consumer.

check_consumer.py report REPORT
    The consumer's report: every entry ran its samples, each sample's fixture
    saw one SetUp and all of the sample's calls before its TearDown, and the
    best sample time leaves out SetUp's 20 ms pause.
check_consumer.py compare A.json B.json
    compare.py from Debian's libbenchmark-tools reads both runs' JSON results,
    exits with status 0 and prints a row for every entry.
"""
import json
import re
import subprocess
import sys

COMPARE = "/usr/share/benchmark/compare.py"

# name, samples, calls per sample, kind
ENTRIES = [("Consumer.Ends", 5, 1000, "baseline"), ("Consumer.Sum", 4, 1000, "benchmark")]
SETUP_PAUSE_MICROSECONDS = 20000


def fail(message, text=""):
    sys.exit("check_consumer: " + message + ("\n" + text if text else ""))


def check_report(path):
    with open(path, encoding="utf-8") as file:
        report = file.read()
    for name, samples, ops, _ in ENTRIES:
        run = "[ RUN      ] %s -- %d samples, %d ops per run.\n" % (name, samples, ops)
        start = report.find(run)
        end = report.find("[     DONE ] " + name + " ", start)
        if start < 0 or end < 0:
            fail("no RUN and DONE lines for " + name, report)
        lines = report[start + len(run):end].splitlines()
        expected = ["consumer: TearDown after 1 SetUp and %d calls" % ops] * samples
        if lines != expected:
            fail("%s: the fixture lines differ from %r" % (name, expected[0]), "\n".join(lines))
        done = report[end:report.index("\n", end)]
        match = re.search(r"\[%d calls in (\d+) usec\]" % ops, done)
        if not match or int(match.group(1)) >= SETUP_PAUSE_MICROSECONDS:
            fail("%s: the best sample is not below SetUp's pause" % name, done)
    if "[ BASELINE ] Consumer.Sum " not in report:
        fail("no BASELINE line for Consumer.Sum", report)
    if "Completed.  2 tests complete." not in report:
        fail("the closing line is missing", report)


def check_compare(first, second):
    for path in (first, second):
        with open(path, encoding="utf-8") as file:
            entries = json.load(file)["benchmarks"]
        # zorvik's own fields ride on each entry's min aggregate, after its
        # runs of one sample each.
        found = [(entry["run_name"], entry["samples"], entry["calls_per_sample"], entry["kind"])
                 for entry in entries if entry.get("aggregate_name") == "min"]
        if found != ENTRIES:
            fail("%s holds %r" % (path, found))
        for name, samples, ops, _ in ENTRIES:
            runs = [entry for entry in entries
                    if entry["run_name"] == name and entry["run_type"] == "iteration"]
            if len(runs) != samples or any(run["iterations"] != ops for run in runs):
                fail("%s: %s has not one run of %d calls per sample" % (path, name, ops))
    result = subprocess.run([sys.executable, COMPARE, "benchmarks", first, second],
                            capture_output=True, text=True)
    output = re.sub(r"\x1b\[[0-9;]*m", "", result.stdout)
    if result.returncode != 0:
        fail("compare.py exited with %d" % result.returncode, output + result.stderr)
    rows = [line.split()[0] for line in output.splitlines() if line.strip()]
    for name in [entry[0] for entry in ENTRIES] + ["OVERALL_GEOMEAN"]:
        if name not in rows:
            fail("compare.py printed no row for " + name, output)
    print(output, end="")


if __name__ == "__main__":
    if sys.argv[1:2] == ["report"] and len(sys.argv) == 3:
        check_report(sys.argv[2])
    elif sys.argv[1:2] == ["compare"] and len(sys.argv) == 4:
        check_compare(sys.argv[2], sys.argv[3])
    else:
        fail(__doc__)
