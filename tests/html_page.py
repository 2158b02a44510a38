"""What the HTML checks share: a strict tree of the page built with Python's
own parser, and where a value falls along a drawn axis. What the page must
say, its units and ticks, the checks write out by hand.
"""
import html.parser
import math
import re

# Elements that HTML never closes.
VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class Node:
    def __init__(self, tag, attrs, parent):
        self.tag = tag
        self.attrs = dict(attrs)
        self.parent = parent
        self.children = []

    def text(self):
        """The text of the node and its descendants, in order."""
        return "".join(child if isinstance(child, str) else child.text()
                       for child in self.children)

    def classes(self):
        return (self.attrs.get("class") or "").split()

    def find_all(self, tag=None, cls=None):
        """The descendants with this tag and class, in document order."""
        found = []
        for child in self.children:
            if isinstance(child, str):
                continue
            if (tag is None or child.tag == tag) and (cls is None or cls in child.classes()):
                found.append(child)
            found.extend(child.find_all(tag, cls))
        return found

    def find(self, tag=None, cls=None):
        found = self.find_all(tag, cls)
        return found[0] if found else None

    def title(self):
        """The text of the node's own <title> child, or None."""
        for child in self.children:
            if not isinstance(child, str) and child.tag == "title":
                return child.text()
        return None


class StrictTree(html.parser.HTMLParser):
    """Builds the tree and records every element left open, closed out of
    order or self-closed outside SVG, and every repeated attribute."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#document", [], None)
        self.stack = [self.root]
        self.errors = []
        self.doctype = None

    def handle_decl(self, decl):
        self.doctype = decl

    def add(self, tag, attrs):
        names = [name for name, _ in attrs]
        if len(names) != len(set(names)):
            self.errors.append("<%s> repeats an attribute: %s" % (tag, names))
        node = Node(tag, attrs, self.stack[-1])
        self.stack[-1].children.append(node)
        return node

    def handle_starttag(self, tag, attrs):
        node = self.add(tag, attrs)
        if tag not in VOID:
            self.stack.append(node)

    def handle_startendtag(self, tag, attrs):
        self.add(tag, attrs)
        if tag not in VOID and not any(node.tag == "svg" for node in self.stack):
            self.errors.append("<%s/> self-closed outside SVG" % tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            self.errors.append("</%s> closes a void element" % tag)
        elif self.stack[-1].tag != tag:
            self.errors.append("</%s> closes <%s>" % (tag, self.stack[-1].tag))
        else:
            self.stack.pop()

    def handle_data(self, data):
        self.stack[-1].children.append(data)


def parse(text):
    """The page's tree and the list of its structural errors."""
    parser = StrictTree()
    parser.feed(text)
    parser.close()
    errors = list(parser.errors)
    if parser.doctype is None or parser.doctype.lower() != "doctype html":
        errors.append("no <!DOCTYPE html>, but %r" % parser.doctype)
    errors.extend("<%s> is never closed" % node.tag for node in parser.stack[1:])
    return parser.root, errors


# Character references the page may use; any other '&' is unescaped text.
REFERENCE = re.compile(r"&(amp|lt|gt|quot|#39|plusmn|times);")


def external_references(text):
    """Whatever in the raw page could run a script or make a browser fetch."""
    found = []
    for pattern in (r"<script", r"url\(", r"https?:", r"@import", r"<link", r"<img", r"<iframe",
                    r"<object", r"<embed", r"\ssrc\s*=", r"\shref\s*=", r"\son[a-z]+\s*=",
                    r"javascript:"):
        found.extend(m.group(0) for m in re.finditer(pattern, text, re.IGNORECASE))
    found.extend("a bare &" for _ in range(text.count("&") - len(REFERENCE.findall(text))))
    return found


def quantile(values, p):
    ordered = sorted(values)
    position = p * (len(ordered) - 1)
    low = math.floor(position)
    if position == low:
        return ordered[low]
    return ordered[low] + (position - low) * (ordered[low + 1] - ordered[low])


def number(text):
    return float(text)


class AxisPositions:
    """Where values fall along a drawn axis, from its first and last tick's
    grid lines: x for the ticks of a horizontal axis, y for a vertical one."""

    def __init__(self, svg, logarithmic, vertical=False):
        ticks = svg.find_all("g", "y-tick" if vertical else "x-tick")
        self.values = [number(tick.attrs["data-value"]) for tick in ticks]
        self.labels = [tick.find("text").text() for tick in ticks]
        lines = [number(tick.find("line").attrs["y1" if vertical else "x1"]) for tick in ticks]
        self.logarithmic = logarithmic
        self.start, self.end = lines[0], lines[-1]

    def at(self, value):
        low, high = self.values[0], self.values[-1]
        if self.logarithmic:
            share = (math.log10(value) - math.log10(low)) / (math.log10(high) - math.log10(low))
        else:
            share = (value - low) / (high - low)
        return self.start + (self.end - self.start) * share
