#!/usr/bin/python3
"""How often one invocation's interval of the pairs holds another's figure.

Usage: bench/invocation_coverage.py RECORDS.json [--alpha 0.0166667]
RECORDS.json is what bench/gate_pairs.py --max-processes N --keep DIR left in
DIR. For each pair of unchanged code, each entry's pairs (process i before with
process i after, as zorvik-compare --run pairs them) give the figure that the
gate prints, the centre of the log ratios (Hodges-Lehmann), and its interval
from the Walsh averages at 1 - alpha, alpha the share of the last look (0.05
over 3 looks for --max-processes=10). Printed per entry: the coverage the
interval states, and over every ordered pair of invocations, how often the
first's interval holds the second's figure; then the same for the figure over
processes of one side, the median of per-process medians, with its [min, max]
or order-statistic interval as the summary states it.
"""
import argparse
import json
import math
import statistics


def signed_rank_cdf(n):
    """P(W <= w) for w = 0 .. n(n+1)/2 under the null."""
    probability = [1.0]
    for rank in range(1, n + 1):
        grown = [0.0] * (len(probability) + rank)
        for w, p in enumerate(probability):
            grown[w] += p / 2
            grown[w + rank] += p / 2
        probability = grown
    cumulative, total = [], 0.0
    for p in probability:
        total += p
        cumulative.append(total)
    return cumulative


def walsh_interval(values, confidence):
    n = len(values)
    walsh = sorted((values[i] + values[j]) / 2 for i in range(n) for j in range(i, n))
    cdf = signed_rank_cdf(n)
    cut, coverage = 0, 1 - 2 * cdf[0]
    for k in range(1, (len(walsh) - 1) // 2 + 1):
        if 1 - 2 * cdf[k] < confidence:
            break
        cut, coverage = k, 1 - 2 * cdf[k]
    return statistics.median(walsh), walsh[cut], walsh[-1 - cut], coverage


def median_interval(values, confidence):
    """The order statistics [x(k), x(n+1-k)] of the summary's table over processes."""
    ordered, n = sorted(values), len(values)
    below, k = 0.5 ** n, 1
    while k + 1 <= (n + 1) // 2:
        following = below + math.comb(n, k) * 0.5 ** n
        if 1 - 2 * following < confidence:
            break
        below, k = following, k + 1
    return statistics.median(ordered), ordered[k - 1], ordered[n - k], 1 - 2 * below


def held(figures):
    """Ordered pairs (i, j), i != j, whose interval i holds figure j."""
    count = total = 0
    for i, (_, low, high, _) in enumerate(figures):
        for j, (figure, _, _, _) in enumerate(figures):
            if i != j:
                total += 1
                count += low <= figure <= high
    return count, total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("records")
    parser.add_argument("--alpha", type=float, default=0.05 / 3)
    arguments = parser.parse_args()
    with open(arguments.records, encoding="utf-8") as file:
        records = [r for r in json.load(file) if r["scenario"] == "unchanged"]
    print("%d invocations of unchanged code; intervals at %.4f" % (len(records),
                                                                 1 - arguments.alpha))
    print("%-18s %-34s %s" % ("entry", "pairs: stated, held", "one side over processes "
                              "(95 %): stated, held"))
    for name in sorted(records[0]["medians_before"]):
        paired, sided = [], []
        for record in records:
            before = record["medians_before"][name]
            after = record["medians_after"][name]
            logs = [math.log(a / b) for b, a in zip(before, after)]
            paired.append(walsh_interval(logs, 1 - arguments.alpha))
            sided.append(median_interval(before, 0.95))
        count, total = held(paired)
        side_count, side_total = held(sided)
        print("%-18s %5.1f %%, %3d of %3d (%5.1f %%)     %5.1f %%, %3d of %3d (%5.1f %%)" % (
            name, 100 * statistics.median(f[3] for f in paired), count, total,
            100 * count / total, 100 * statistics.median(f[3] for f in sided), side_count,
            side_total, 100 * side_count / side_total))


if __name__ == "__main__":
    main()
