"""zorvik's Mann-Whitney U test against scipy.stats.mannwhitneyu, live.

Usage: mann_whitney_check.py PROGRAM, where PROGRAM is tests/runs/mann_whitney_run.
Runs it on fixed and generated data sets and compares its U and two-sided
p-value with SciPy's (alternative='two-sided', method='auto') within 1e-9
relative, and its p-value with SciPy's for the method it says it used. Exits 1
on any mismatch, and 77 (the test's SKIP_RETURN_CODE) when scipy cannot be
imported.
"""
import math
import os
import random
import subprocess
import sys

SKIP = 77
TOLERANCE = 1e-9

try:
    from scipy.stats import mannwhitneyu
    import scipy
except ImportError as error:
    print("SKIP: scipy cannot be imported by %s: %s" % (sys.executable, error))
    # CI installs python3-scipy: there a missing scipy is a failure.
    sys.exit(1 if os.environ.get("CI") == "true" else SKIP)

INF = math.inf
NAN = math.nan


def data_sets():
    sets = [
        ([1, 2], [3, 4]),
        ([3, 4], [1, 2]),
        ([1], [2]),
        ([2], [2]),
        ([1, 2, 2], [2, 3, 4]),        # ties across the samples
        ([1, 1, 2], [3, 4, 5]),        # a tie within x alone
        ([5] * 6, [5] * 7),            # all equal
        ([-0.0, 1], [0.0, 2]),         # -0.0 and 0.0 tie
        ([INF, 1, 2], [0, 3]),
        ([-INF, 1], [0, -INF, 2]),
        # Not ([-INF, ...], [INF, ...]): SciPy 1.10 ranks pooled samples whose
        # sum is NaN, as -inf + inf is, as NaN throughout.
        ([NAN, 1], [2, 3]),            # NaN propagates
        (list(range(8)), list(range(100, 140))),   # exact, tiny p
        (list(range(50)), list(range(100, 150))),  # normal, tiny p
    ]
    rng = random.Random(20240601)
    sizes = [(1, 1), (1, 9), (2, 30), (5, 5), (7, 8), (8, 8), (8, 9), (9, 8), (9, 9),
             (8, 60), (60, 8), (3, 150), (12, 10), (25, 20), (50, 50), (200, 180)]
    for n1, n2 in sizes:
        for shift in (0.0, 0.7):
            x = [rng.gauss(0.0, 1.0) for _ in range(n1)]
            y = [rng.gauss(shift, 1.0) for _ in range(n2)]
            sets.append((x, y))
            sets.append(([round(v, 1) for v in x], [round(v, 1) for v in y]))
    return sets


def spell(values):
    return " ".join(repr(float(v)) for v in values)


def parse(line):
    u, p, exact = line.split()
    return float(u), float(p), exact == "1"


def close(expected, actual):
    if math.isnan(expected) or math.isnan(actual):
        return math.isnan(expected) and math.isnan(actual)
    return abs(expected - actual) <= TOLERANCE * max(abs(expected), abs(actual))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = sys.argv[1]
    print("scipy", scipy.__version__)
    sets = data_sets()
    text = "".join("%s | %s\n" % (spell(x), spell(y)) for x, y in sets)
    run = subprocess.run([program], input=text, capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        print("FAIL: %s exited with %d: %s" % (program, run.returncode, run.stderr))
        return 1
    lines = run.stdout.splitlines()
    if len(lines) != len(sets):
        print("FAIL: %d data sets, %d lines of output" % (len(sets), len(lines)))
        return 1

    failures = 0
    for (x, y), line in zip(sets, lines):
        u, p, exact = parse(line)
        expected = mannwhitneyu(x, y, alternative="two-sided")
        method = mannwhitneyu(x, y, alternative="two-sided",
                              method="exact" if exact else "asymptotic")
        problems = []
        if not close(float(expected.statistic), u):
            problems.append("U %r, SciPy %r" % (u, float(expected.statistic)))
        if not close(float(expected.pvalue), p):
            problems.append("p %r, SciPy %r" % (p, float(expected.pvalue)))
        if not close(float(method.pvalue), p):
            problems.append("p %r, SciPy method=%s %r"
                            % (p, "exact" if exact else "asymptotic", float(method.pvalue)))
        if problems:
            failures += 1
            print("FAIL: sizes %d and %d: %s" % (len(x), len(y), "; ".join(problems)))

    # SciPy refuses an empty side; zorvik gives U 0 and p NaN. The command line
    # form too.
    for arguments, wanted in ((["", "1,2,3"], "0 nan 0"), (["1 2", ""], "0 nan 0"),
                              (["1,2", "3,4"], None)):
        run = subprocess.run([program] + arguments, capture_output=True, text=True, timeout=60)
        if wanted is None:
            expected = mannwhitneyu([1, 2], [3, 4])
            u, p, _ = parse(run.stdout)
            ok = run.returncode == 0 and close(expected.statistic, u) and close(expected.pvalue, p)
        else:
            ok = run.returncode == 0 and run.stdout.split() == wanted.split()
        if not ok:
            failures += 1
            print("FAIL: %s %r printed %r, status %d"
                  % (program, arguments, run.stdout, run.returncode))

    print("%d data sets, %d failures" % (len(sets) + 3, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
