"""--measure=instructions under the real valgrind: counts that repeat, one
add per call read as exactly one instruction, two threads counted apart, a body that exits or crashes
named and failed, a missing valgrind refused; --measure=cache: the same
instructions, one more access per call for the add, the cycles of the model.
Exit 77 (skipped) without valgrind."""
import json
import os
import platform
import shutil
import subprocess
import sys
import tempfile

program = sys.argv[1]
valgrind = shutil.which("valgrind")
if valgrind is None:
    print("valgrind is not installed: skipped")
    sys.exit(77)

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(*options, env=None):
    # The runs' temporary files go to a folder of this test's own, so that
    # what they leave behind shows.
    env = dict(env if env is not None else os.environ, TMPDIR=scratch)
    return subprocess.run([program, *options], capture_output=True, text=True, timeout=300,
                          env=env)


def medians(path, measure):
    with open(path, encoding="utf-8") as file:
        document = json.load(file)
    check(document["context"].get("measure") == measure, "the context names the measure")
    return {b["run_name"]: b for b in document["benchmarks"]
            if b.get("aggregate_name") == "median"}


def counts(path):
    return {name: run["instructions"] for name, run in medians(path, "instructions").items()}


folder = tempfile.mkdtemp()
scratch = tempfile.mkdtemp()
try:
    first = os.path.join(folder, "first.json")
    second = os.path.join(folder, "second.json")
    for path in (first, second):
        done = run("--measure=instructions", "--filter=-Ends", "--json=" + path)
        check(done.returncode == 0, "a counted run exits with 0: " + done.stderr)
        check("Instructions per call, counted by callgrind" in done.stdout,
              "the summary shows counts")
        note = done.stdout.find("the times in the lines below were measured under valgrind")
        check(0 <= note < done.stdout.find("[ RUN      ] Counted.One"),
              "the report says its times are valgrind's before its lines")
    before, after = counts(first), counts(second)
    check(before == after, f"counts repeat over runs: {before} against {after}")
    if platform.machine() in ("x86_64", "AMD64"):
        # One add per call more, in assembly: exactly one instruction.
        check(abs(before["Counted.Two"] - before["Counted.One"] - 1.0) < 1e-9,
              f"one add reads one instruction per call: {before}")
    check(all(value > 0 for value in before.values()), f"every count is positive: {before}")
    threaded = medians(first, "instructions")["Counted.Threads/threads:2"]
    check(threaded.get("instructions_thread_0") == threaded.get("instructions_thread_1")
          and threaded["instructions"] == threaded["instructions_thread_0"] * 2,
          f"each thread counts its own calls, the entry their sum: {threaded}")

    cached = os.path.join(folder, "cache.json")
    page = os.path.join(folder, "cache.html")
    done = run("--measure=cache", "--filter=-Ends", "--json=" + cached, "--html=" + page)
    check(done.returncode == 0, "a run with the cache simulation exits with 0: " + done.stderr)
    check("counted by callgrind's cache simulation" in done.stdout and "est. cycles" in done.stdout,
          "the summary shows the cache columns")
    check("its threads' together" in done.stdout and "per thread" in done.stdout,
          "the summary says a threaded entry's counts are its threads' together")
    with open(page, encoding="utf-8") as file:
        html = file.read()
    check('class="chart count-chart"' in html and 'class="chart group-chart"' not in html,
          "the page draws bars of counts in place of the time charts")
    check("Instructions per call against N" in html and "fitted: " in html,
          "the page fits the family over its counts")
    cache = medians(cached, "cache")
    check({name: run["instructions"] for name, run in cache.items()} == before,
          f"the cache simulation counts the same instructions: {cache}")

    def accesses(name):
        return cache[name]["l1_hits"] + cache[name]["ll_hits"] + cache[name]["ram_hits"]

    for name, figures in cache.items():
        # Every instruction is fetched, so the accesses are at least as many.
        check(accesses(name) >= figures["instructions"] - 1e-9,
              f"{name}: fewer accesses than instructions: {figures}")
        model = figures["l1_hits"] + 5 * figures["ll_hits"] + 35 * figures["ram_hits"]
        check(abs(figures["estimated_cycles"] - model) < 1e-6 * max(1.0, model),
              f"{name}: the estimated cycles are L1 + 5 LL + 35 RAM: {figures}")
    if platform.machine() in ("x86_64", "AMD64"):
        # The add touches no data: one fetch more per call, wherever it hits.
        check(abs(accesses("Counted.Two") - accesses("Counted.One") - 1.0) < 1e-9,
              f"one add reads one access per call: {cache}")

    for how in ("exit", "crash"):
        env = dict(os.environ, ZORVIK_TEST_COUNTED_END=how)
        done = run("--measure=instructions", "--filter=Ends", env=env)
        check(done.returncode == 1, f"a body that calls {how} fails the run: {done.returncode}")
        check("process 1 of 1" in done.stderr and "Counted.Ends" in done.stdout + done.stderr,
              f"a body that calls {how} is named: {done.stderr}")

    done = run("--measure=instructions", "--valgrind=" + os.path.join(folder, "none"))
    check(done.returncode == 2 and "not an executable file" in done.stderr,
          f"a missing valgrind is a usage error: {done.returncode} {done.stderr}")
    env = dict(os.environ, PATH=folder)
    done = run("--measure=instructions", env=env)
    check(done.returncode == 2 and "valgrind is not on PATH" in done.stderr,
          f"no valgrind on PATH is a usage error: {done.returncode} {done.stderr}")
    check(os.listdir(scratch) == [], f"callgrind's folder is removed: {os.listdir(scratch)}")
finally:
    shutil.rmtree(folder)
    shutil.rmtree(scratch)

sys.exit(1 if failures else 0)
