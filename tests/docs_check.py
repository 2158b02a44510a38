#!/usr/bin/env python3
"""Checks the links of the README and of docs/.

Usage: docs_check.py ROOT, where ROOT is the source tree. Every relative link
and image of ROOT/README.md and ROOT/docs/*.md must name a file or folder
inside ROOT, and an #anchor must name a heading of the Markdown file it points
at, spelt as GitHub spells its anchors. Links inside code are not links.
"""

import os
import re
import sys

FENCE = re.compile(r"^ {0,3}(```|~~~)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers."""
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if fence is None and match:
            fence = match.group(1)
        elif fence is not None and line.strip().startswith(fence):
            fence = None
        elif fence is None:
            yield number, line


def slug(heading):
    """GitHub's anchor of a heading: its text, lower case, with punctuation
    dropped and blanks made hyphens."""
    text = CODE_SPAN.sub(lambda match: match.group(2), heading)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)  # a link keeps its text
    text = text.lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    """The anchors of a Markdown file's headings; a repeated heading gets -1, -2, ..."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    found = set()
    seen = {}
    for _, line in prose_lines(text):
        match = HEADING.match(line)
        if match:
            base = slug(match.group(2))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else "%s-%d" % (base, count))
    return found


def link_errors(root, page):
    errors = []
    with open(page, encoding="utf-8") as file:
        text = file.read()
    shown = os.path.relpath(page, root)
    for number, line in prose_lines(text):
        for target in LINK.findall(CODE_SPAN.sub("", line)):
            if re.match(r"[a-z][a-z0-9+.-]*:", target, re.I):
                continue  # a URL, not a file of the tree
            path, _, anchor = target.partition("#")
            resolved = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            where = "%s:%d: %s" % (shown, number, target)
            if os.path.commonpath([root, resolved]) != root:
                errors.append(where + ": outside the source tree")
            elif not os.path.exists(resolved):
                errors.append(where + ": no such file")
            elif anchor and not resolved.endswith(".md"):
                errors.append(where + ": an anchor into a file that is not Markdown")
            elif anchor and anchor not in anchors(resolved):
                errors.append(where + ": no heading has that anchor")
    return errors


def check_slugs():
    # GitHub's spelling of the anchors that these pages use.
    cases = [
        ("Reading the report", "reading-the-report"),
        ("Ratios that hold on a drifting host: --interleave",
         "ratios-that-hold-on-a-drifting-host---interleave"),
        ("One input per call: CallsPerSample()", "one-input-per-call-callspersample"),
        ("Families over types: DECLARE_BENCHMARK_TYPED",
         "families-over-types-declare_benchmark_typed"),
        ("A first run with zorvik::Main", "a-first-run-with-zorvikmain"),
        ("The filter's syntax", "the-filters-syntax"),
        ("JSON results and compare.py", "json-results-and-comparepy"),
        ("Keeping the work: `DoNotOptimize`", "keeping-the-work-donotoptimize"),
        ("See [the guide](docs/user_guide.md)", "see-the-guide"),
    ]
    return ["slug(%r) is %r, not %r" % (heading, slug(heading), expected)
            for heading, expected in cases if slug(heading) != expected]


def main():
    root = os.path.realpath(sys.argv[1])
    docs = os.path.join(root, "docs")
    pages = [os.path.join(root, "README.md")] + sorted(
        os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    errors = check_slugs()
    for page in pages:
        errors += link_errors(root, page)
    for error in errors:
        print(error)
    print("%d pages, %d errors" % (len(pages), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
