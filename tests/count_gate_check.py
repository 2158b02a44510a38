"""The gate on instruction counts under the real valgrind: two builds whose
Pair.Adds differ by one add per call read back as exactly +1 instruction per
call, and the gate (zorvik-compare on the files, --compare in the program,
zorvik-compare --run) fails that +0.5 % at --fail-above=0.1 and passes
identical runs. Exit 77 (skipped) without valgrind.

Usage: count_gate_check.py BEFORE_PROGRAM AFTER_PROGRAM ZORVIK_COMPARE
"""
import json
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile

before_program, after_program, compare = sys.argv[1:4]
if shutil.which("valgrind") is None:
    print("valgrind is not installed: skipped")
    sys.exit(77)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(*command):
    env = dict(os.environ)
    env.pop("NO_COLOR", None)
    return subprocess.run(list(command), capture_output=True, text=True, timeout=300, env=env)


def counts(path):
    """Each entry's per-sample instructions per call, as the JSON holds them."""
    with open(path, encoding="utf-8") as file:
        document = json.load(file)
    check(document["context"].get("measure") == "instructions",
          f"{path}'s context names the measure")
    per_sample = {}
    for result in document["benchmarks"]:
        if result.get("run_type") == "iteration":
            per_sample.setdefault(result["name"], []).append(result["instructions"])
    return per_sample


def row(stdout, name):
    found = re.search(r"^  %s +.*$" % re.escape(name), stdout, re.M)
    return found.group(0) if found else ""


folder = tempfile.mkdtemp()
try:
    before, after, again = (os.path.join(folder, name + ".json")
                            for name in ("before", "after", "again"))
    for program, path in ((before_program, before), (after_program, after)):
        done = run(program, "--measure=instructions", "--json=" + path)
        check(done.returncode == 0, f"a counted run exits with 0: {done.stderr}")
    counted_before, counted_after = counts(before), counts(after)
    check(len(counted_before["Pair.Adds"]) == 3, f"three samples an entry: {counted_before}")
    check(counted_before["Pair.Same"] == counted_after["Pair.Same"],
          f"the unchanged body counts the same: {counted_before} against {counted_after}")
    adds_before, adds_after = counted_before["Pair.Adds"], counted_after["Pair.Adds"]
    if platform.machine() in ("x86_64", "AMD64"):
        check(all(a - b == 1.0 for b, a in zip(adds_before, adds_after)),
              f"one add more per call reads +1 instruction per call: {adds_before} -> {adds_after}")
    change = 100 * (adds_after[0] / adds_before[0] - 1)
    check(0.3 < change < 1.0, f"the extra add is about 0.5 % of the body: {change}")

    # The saved files through zorvik-compare: the +0.5 % fails, and only it.
    done = run(compare, before, after, "--fail-above=0.1", "--color=never")
    check(done.returncode == 3, f"+0.5 % fails at --fail-above=0.1: {done.returncode} {done.stdout}")
    check("Comparison, instructions per call, " in done.stdout,
          f"the table says it compares counts: {done.stdout}")
    check(re.search(r"\+0\.50\d % +- +FAILED: more instructions by more than 0\.1 %$",
                    row(done.stdout, "Pair.Adds")),
          f"Pair.Adds fails on its change alone: {done.stdout}")
    check(row(done.stdout, "Pair.Same").endswith("unchanged"),
          f"Pair.Same is unchanged: {done.stdout}")
    check("[  FAILED  ] 1 entry with more instructions per call by more than 0.1 %: Pair.Adds"
          in done.stdout, f"the outcome names the entry: {done.stdout}")
    done = run(compare, before, after, "--fail-above=1", "--color=never")
    check(done.returncode == 0 and "[  PASSED  ]" in done.stdout,
          f"+0.5 % passes at --fail-above=1: {done.returncode} {done.stdout}")

    # The program's own --compare: an identical build passes, and counts repeat.
    done = run(before_program, "--measure=instructions", "--compare=" + before,
               "--fail-above=0.1", "--json=" + again, "--color=never")
    check(done.returncode == 0, f"an identical run passes --compare: {done.returncode} "
          f"{done.stdout} {done.stderr}")
    check("[  PASSED  ] no entry with more instructions per call by more than 0.1 %"
          in done.stdout, f"--compare says it passed: {done.stdout}")
    check(counts(again) == counted_before, f"counts repeat: {counts(again)} {counted_before}")
    done = run(compare, before, again, "--fail-above=0.1", "--color=never")
    check(done.returncode == 0 and "[  PASSED  ]" in done.stdout,
          f"identical files pass zorvik-compare: {done.returncode} {done.stdout}")

    # zorvik-compare --run counts each program once and gates on the counts.
    run_before, run_after = (os.path.join(folder, name + ".json") for name in ("run1", "run2"))
    done = run(compare, "--run", before_program, after_program, "--measure=instructions",
               "--fail-above=0.1", "--color=never", "--json-before=" + run_before,
               "--json-after=" + run_after)
    check(done.returncode == 3 and "FAILED: more instructions" in row(done.stdout, "Pair.Adds"),
          f"--run fails the +0.5 %: {done.returncode} {done.stdout} {done.stderr}")
    check(done.stderr.count("zorvik-compare: counting ") == 2,
          f"--run runs each program once: {done.stderr}")
    check(counts(run_before) == counted_before and counts(run_after) == counted_after,
          f"--run's files hold each program's counts: {counts(run_before)} {counts(run_after)}")
    done = run(compare, "--run", before_program, after_program, "--measure=instructions",
               "--processes=3")
    check(done.returncode == 2 and "--processes does not apply" in done.stderr,
          f"--run with counts refuses --processes: {done.returncode} {done.stderr}")
finally:
    shutil.rmtree(folder)

if failures:
    sys.exit(1)
print("the gate on counts: all checks passed")
