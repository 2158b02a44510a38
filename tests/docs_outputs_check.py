"""The outputs that the README and docs/ show, held to what the programs print.

A shown output is a fenced block right after a line
    <!-- output: PROGRAM ARGUMENT... -->
naming a program of the build and its arguments. The check runs it and
compares the two with every figure masked (times, counts, ratios, per cents and
their units vary by machine and by run), the table's padding closed up, the
marks of warnings, the summary's cells and each family's fitted curve left
out, and the sections of warnings dropped: which warnings a run gets, and
whether a waiting entry adds the cpu column, depends on its host. What
remains is the shape: the report's lines in their order, the summary's
columns and the entry of each row, the families' names. A block may show part of the output,
its parts parted by a line "..."; a line "$ command" is the command itself.

Usage: docs_outputs_check.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys
import unittest

SOURCE = None
BUILD = None

MARKER = re.compile(r"^<!-- output: (\S+)((?: \S+)*) -->$")
# A figure standing alone (not inside a name such as Sort.Std/8 or n:64),
# with the unit or per cent that follows it.
FIGURE = re.compile(r"(?<![\w/:.<=-])-?\d+(?:\.\d+)?(?:e[+-]?\d+)?"
                    r"(?: ?(?:ns|us|ms|s|usec|sec|%|[KMGT]?i?B/s|[kMGT]?/s|/s))?(?![\w.])")
SECTIONS = ("Warnings:", "Host:", "Build:")
INTERRUPTED = "Samples the system interrupted ("


def shape(lines):
    """The lines as the comparison reads them."""
    shaped = []
    in_section = False
    in_table = False
    in_interrupted = False
    for line in lines:
        if line in SECTIONS:
            in_section = True
            continue
        if in_section and line.startswith("  ! "):
            continue
        in_section = False
        # The samples the host interrupted: a busy host's, left out whole.
        if line.startswith(INTERRUPTED):
            in_interrupted = True
            continue
        if in_interrupted and line.startswith("  "):
            continue
        in_interrupted = False
        # The summary's table: its columns, and each row's entry. The cpu
        # column and its cells come only where the host made an entry wait.
        if line.startswith("  entry "):
            in_table = True
            shaped.append(" ".join(word for word in line.split() if word != "cpu"))
            continue
        if in_table and line.startswith("  "):
            shaped.append(line.split()[0])
            continue
        in_table = False
        # A family's fit: its name, not the curve that noise may change.
        fit = re.match(r"^  (\S+)  ~ ", line)
        if fit:
            line = "  " + fit.group(1) + " ~"
        line = re.sub(r"(\S) !(?= |$)", r"\1", line)
        line = FIGURE.sub("#", line)
        # One op per run, which a slow host may choose, is said in the singular.
        line = line.replace("# operation per run.", "# ops per run.")
        shaped.append(" ".join(line.split()))
    return shaped


def shown_outputs(page):
    """(line number, program, arguments, the block's lines) of each marked block."""
    with open(page, encoding="utf-8") as file:
        lines = file.read().split("\n")
    found = []
    for number, line in enumerate(lines):
        marker = MARKER.match(line)
        if not marker:
            continue
        if number + 1 >= len(lines) or not lines[number + 1].startswith("```"):
            raise ValueError("%s:%d: the marker is not followed by a block" % (page, number + 1))
        end = lines.index("```", number + 2)
        found.append((number + 1, marker.group(1), marker.group(2).split(),
                      lines[number + 2:end]))
    return found


def find_program(name):
    for directory, _, files in os.walk(BUILD):
        if name in files and os.access(os.path.join(directory, name), os.X_OK):
            return os.path.join(directory, name)
    return None


def pages():
    documents = os.path.join(SOURCE, "docs")
    return [os.path.join(SOURCE, "README.md")] + sorted(
        os.path.join(documents, name) for name in os.listdir(documents) if name.endswith(".md"))


def parts(block):
    """The shown lines in the runs that "..." parts, without the command line."""
    runs = [[]]
    for line in block:
        if line.startswith("$ "):
            continue
        if line == "...":
            runs.append([])
        else:
            runs[-1].append(line)
    return [run for run in runs if run]


def contains_in_order(whole, runs):
    """The first of `runs` that is not found, in order, as a contiguous run of
    `whole`; None when all are."""
    at = 0
    for run in runs:
        for start in range(at, len(whole) - len(run) + 1):
            if whole[start:start + len(run)] == run:
                at = start + len(run)
                break
        else:
            return run
    return None


class Shape(unittest.TestCase):
    def test_the_mask_keeps_names_and_drops_figures(self):
        self.assertEqual(shape(["  Sort.Std/8 !     30  14.7 ns  18.9 ns  14.2 %   1.23  0.0814",
                                "[ RUN      ] Lookup/n:64 -- 30 samples, 7952 ops per run.",
                                "[ RUN      ] Slow/4096 -- 30 samples, 1 operation per run.",
                                "  Sort.Std  ~ 0.00586 ns * N^2 (rms 4 %)",
                                "Warnings:", "  ! Sort.Std/8: its samples spread", "Host:",
                                "  ! it runs in a virtual machine", "  Copy  1.14 GiB/s  112 M/s"]),
                         ["Sort.Std/8 # # # # # #", "[ RUN ] Lookup/n:64 -- # samples, # ops per run.",
                          "[ RUN ] Slow/4096 -- # samples, # ops per run.",
                          "Sort.Std ~", "Copy # #"])
        self.assertEqual(shape(["Warnings:", "  ! A.B: its samples spread",
                                "Samples the system interrupted (an involuntary context switch "
                                "or a CPU migration while timed):", "  A.B  3 of 30", "Host:",
                                "  ! it runs in a virtual machine"]), [])
        self.assertEqual(shape(["  entry  samples  best  median  cpu  +/-MAD  best ratio",
                                "  A.B !  30  1 ns  1 ns  9 ns  0 %  1.00", "Complexity:"]),
                         ["entry samples best median +/-MAD best ratio", "A.B", "Complexity:"])

    def test_a_changed_shape_is_seen(self):
        shown = shape(["  entry  samples  best  median  +/-MAD   ratio", "  A.B  30  1 ns  1 ns  0 %"])
        printed = shape(["  entry  samples  best  median  +/-MAD  best ratio  median ratio",
                         "  A.B  30  1 ns  1 ns  0 %"])
        self.assertIsNotNone(contains_in_order(printed, [shown]))
        self.assertIsNone(contains_in_order(printed, [printed[1:]]))


class ShownOutputs(unittest.TestCase):
    def test_every_marked_output_is_what_its_program_prints(self):
        marked = [(page, *output) for page in pages() for output in shown_outputs(page)]
        self.assertGreaterEqual(len(marked), 3, "the marked outputs were not found")
        for page, line, name, arguments, block in marked:
            where = "%s:%d" % (os.path.relpath(page, SOURCE), line)
            with self.subTest(where=where):
                program = find_program(name)
                self.assertIsNotNone(program, "%s: no program %s in %s" % (where, name, BUILD))
                result = subprocess.run([program] + arguments + ["--color=never"],
                                        capture_output=True, timeout=300,
                                        stdin=subprocess.DEVNULL)
                self.assertEqual(result.returncode, 0, result.stderr)
                printed = shape(result.stdout.decode("utf-8", "replace").split("\n"))
                missing = contains_in_order(printed, [shape(run) for run in parts(block)])
                self.assertIsNone(missing, "%s shows lines that %s %s does not print:\n%s\n"
                                  "it prints:\n%s" % (where, name, " ".join(arguments),
                                                      "\n".join(missing or []),
                                                      "\n".join(printed)))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: docs_outputs_check.py SOURCE_DIR BUILD_DIR")
    SOURCE, BUILD = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
