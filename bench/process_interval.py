"""How often one invocation's interval over processes holds another's figure.

Usage: process_interval.py PROGRAM INVOCATIONS, PROGRAM being bench_gate_0 of
bench/run.sh's build. Each invocation is PROGRAM --processes=5, pinned to CPU 7,
with gate_pairs.py's short sampling; per entry it prints, over every ordered
pair of invocations, how often the first's [min, max] of the per-process
medians (the summary's interval for 5 processes, 93.75 % for the median of
the processes' distribution) holds the second's median over processes, the
range of max/min within an invocation, and each invocation's figure in ns.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

prog = sys.argv[1]; runs = int(sys.argv[2])
res = []
directory = tempfile.mkdtemp()
for i in range(runs):
    out = os.path.join(directory, "invocation%d.json" % i)
    subprocess.run(["taskset", "-c", "7", prog, "--processes=5", "--min-time=0.1", "--min-samples=20",
                    "--sample-time=0.005", "--json=" + out], capture_output=True, check=False)
    d = json.load(open(out))
    per = {}
    for b in d["benchmarks"]:
        if b["run_type"] == "iteration":
            per.setdefault(b["run_name"], {}).setdefault(b["process_index"], []).append(b["real_time"])
    figs = {}
    for name, procs in per.items():
        meds = sorted(statistics.median(v) for v in procs.values())
        figs[name] = (statistics.median(meds), meds[0], meds[-1], meds[-1] / meds[0])
    res.append(figs)
names = sorted(res[0])
for name in names:
    held = total = 0
    for i, a in enumerate(res):
        for j, b in enumerate(res):
            if i != j:
                total += 1
                held += a[name][1] <= b[name][0] <= a[name][2]
    spreads = [r[name][3] for r in res]
    print("%-24s held %d of %d; max/min %.3f to %.3f; figures %s" % (name, held, total, min(spreads), max(spreads),
          " ".join("%.1f" % r[name][0] for r in res)))
