"""The store end to end: a suite recorded at 40 commits, its bodies' level set
by the commit (+3 % at one, -5 % at another, under run-to-run noise), read back
by zorvik-history: the changes at their commits, the page that charts them, the
gate on a new step and on noise, a run exported as Google Benchmark's JSON, and
pruning.

Usage: history_check.py PROGRAM HISTORY COMPARE, where PROGRAM is
tests/runs/history_run. The store is a SQLite file, and a PostgreSQL server's
too when ZORVIK_TEST_POSTGRES names one.
"""
import json
import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import html_page  # noqa: E402

PROGRAM = HISTORY = COMPARE = None
COMMITS = 40
# The gate's rank test needs 19 runs since the last change to reach p 0.05.
UP_AT, DOWN_AT = 8, 18


def levels():
    noise = random.Random(7)
    for i in range(COMMITS):
        level = (1.03 if i >= UP_AT else 1.0) * (0.95 if i >= DOWN_AT else 1.0)
        yield level * (1.0 + noise.gauss(0.0, 0.003))


def record(store, commit, level, *extra):
    env = dict(os.environ, ZORVIK_TEST_LEVEL=repr(level))
    result = subprocess.run([PROGRAM, "--no-summary", "--store=" + store, "--commit=" + commit,
                             "--branch=main", "--machine=m1"] + list(extra),
                            capture_output=True, env=env, timeout=60)
    return result


def history(store, *arguments):
    return subprocess.run([HISTORY] + list(arguments) + ["--store=" + store, "--machine=m1",
                                                         "--branch=main"],
                          capture_output=True, timeout=120)


class Backend:
    store = None

    @classmethod
    def setUpClass(cls):
        for i, level in enumerate(levels()):
            result = record(cls.store, "c%02d" % i, level)
            assert result.returncode == 0, result.stderr

    def test_changes_are_found_at_their_commits(self):
        result = history(self.store, "changes", "--format=json")
        self.assertEqual(result.returncode, 0, result.stderr)
        changes = json.loads(result.stdout)
        moving = [c for c in changes if c["entry"] == "History.Moving"]
        self.assertEqual([c["first_bad_commit"] for c in moving],
                         ["c%02d" % UP_AT, "c%02d" % DOWN_AT], changes)
        self.assertEqual([c["last_good_commit"] for c in moving],
                         ["c%02d" % (UP_AT - 1), "c%02d" % (DOWN_AT - 1)])
        self.assertAlmostEqual(moving[0]["change_percent"], 3.0, delta=0.8)
        self.assertAlmostEqual(moving[1]["change_percent"], -5.0, delta=0.8)
        for change in moving:
            self.assertLessEqual(change["lower_percent"], change["change_percent"])
            self.assertGreaterEqual(change["upper_percent"], change["change_percent"])
        # The entry whose level never moved has none.
        self.assertEqual([c for c in changes if c["entry"] == "History.Still"], [])

    def page(self, store, *extra):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "history.html")
            result = history(store, "page", "--html=" + path, *extra)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(path, encoding="utf-8") as file:
                text = file.read()
        root, errors = html_page.parse(text)
        self.assertEqual(errors, [])
        return text, root

    def test_page_marks_each_change_at_its_commit(self):
        text, root = self.page(self.store)
        sections = root.find_all("section", "entry")
        # The entry that changed comes first.
        self.assertEqual([s.attrs["data-entry"] for s in sections],
                         ["History.Moving", "History.Still"])
        moving, still = sections
        points = moving.find_all("circle", "point")
        self.assertEqual([p.attrs["data-commit"] for p in points],
                         ["c%02d" % i for i in range(COMMITS)])
        marks = moving.find_all("g", "change-point")
        self.assertEqual([(m.attrs["data-commit"], m.classes()[1]) for m in marks],
                         [("c%02d" % UP_AT, "slower"), ("c%02d" % DOWN_AT, "faster")])
        self.assertAlmostEqual(float(marks[0].attrs["data-change"]), 0.03, delta=0.008)
        self.assertAlmostEqual(float(marks[1].attrs["data-change"]), -0.05, delta=0.008)
        # Each mark stands between the last run before it and the first after.
        for mark, at in zip(marks, (UP_AT, DOWN_AT)):
            bar = mark.find("rect", "change-bar")
            middle = float(bar.attrs["x"]) + float(bar.attrs["width"]) / 2
            self.assertLess(float(points[at - 1].attrs["cx"]), middle)
            self.assertGreater(float(points[at].attrs["cx"]), middle)
        # A point's title names its commit and figure.
        self.assertTrue(points[0].find("title").text().startswith("commit c00, run "))
        self.assertEqual(still.find_all("g", "change-point"), [])
        self.assertEqual([c.text() for c in moving.find("table", "changes").find_all(
            "td", "commit")], ["c%02d" % UP_AT, "c%02d" % DOWN_AT])
        # Offline: nothing that names another resource.
        self.assertEqual(root.find_all("script"), [])
        for node in root.find_all():
            self.assertFalse({"src", "href", "srcset"} & set(node.attrs), node.tag)
        self.assertNotIn("url(", text)
        self.assertNotIn("http", text)

    def test_page_filters_and_keeps_commits_as_text(self):
        store = self.copy_store()
        hostile = "<script>alert(1)</script>"
        self.assertEqual(record(store, hostile, 1.03 * 0.95).returncode, 0)
        text, root = self.page(store, "--entry=History.Still")
        self.assertEqual([s.attrs["data-entry"] for s in root.find_all("section", "entry")],
                         ["History.Still"])
        self.assertEqual(root.find_all("script"), [])
        self.assertEqual(root.find_all("circle", "point")[-1].attrs["data-commit"], hostile)
        self.assertNotIn(hostile, text)

    def test_show_lists_each_commit_with_its_interval(self):
        result = history(self.store, "show", "History.Moving", "--format=json")
        self.assertEqual(result.returncode, 0, result.stderr)
        points = json.loads(result.stdout)
        self.assertEqual([p["commit"] for p in points[:COMMITS]],
                         ["c%02d" % i for i in range(COMMITS)])
        for point in points:
            self.assertLessEqual(point["lower_ns"], point["median_ns"])
            self.assertGreaterEqual(point["upper_ns"], point["median_ns"])
        markdown = history(self.store, "show", "History.Moving", "--format=markdown")
        self.assertTrue(markdown.stdout.startswith(b"| run | commit |"), markdown.stdout)

    def test_gate_fails_on_a_new_step_and_passes_on_noise(self):
        # Judged as if each were the newest run: a copy of the store per case.
        level = 1.03 * 0.95
        cases = [(level * 1.001, 0), (level * 1.06, 3)]
        for level, status in cases:
            with self.subTest(level=level):
                store = self.copy_store()
                self.assertEqual(record(store, "new", level).returncode, 0)
                result = history(store, "gate", "--fail-above=2", "--entry=History.Moving",
                                 "--format=json")
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                verdict = json.loads(result.stdout)[0]
                self.assertEqual(verdict["verdict"], "FAILED" if status else "ok")
                self.assertEqual(verdict["runs_judged_against"], COMMITS - DOWN_AT)

    def test_export_reads_back_as_benchmark_json(self):
        runs = json.loads(history(self.store, "list", "--format=json").stdout)
        oldest = runs[-1]["run"]
        with tempfile.TemporaryDirectory() as folder:
            exported = os.path.join(folder, "run.json")
            result = history(self.store, "export", str(oldest), "--output=" + exported)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(exported) as file:
                document = json.load(file)
            names = {b["name"] for b in document["benchmarks"]}
            self.assertIn("History.Moving", names)
            self.assertEqual(os.path.basename(document["context"]["executable"]),
                             os.path.basename(PROGRAM))
            # zorvik-compare reads it as it reads a run's own JSON.
            compared = subprocess.run([COMPARE, exported, exported], capture_output=True)
            self.assertEqual(compared.returncode, 0, compared.stdout + compared.stderr)

    def test_list_filters_and_prune_keeps_the_newest(self):
        store = self.copy_store()
        self.assertEqual(record(store, "f1", 1.0, "--branch=feature").returncode, 0)
        runs = json.loads(subprocess.run([HISTORY, "list", "--store=" + store, "--branch=feature",
                                          "--format=json"], capture_output=True).stdout)
        self.assertEqual([r["commit"] for r in runs], ["f1"])
        result = subprocess.run([HISTORY, "prune", "--keep=5", "--store=" + store,
                                 "--format=json"], capture_output=True)
        self.assertEqual(json.loads(result.stdout), [{"runs_deleted": COMMITS - 5}])
        runs = json.loads(subprocess.run([HISTORY, "list", "--store=" + store, "--format=json"],
                                         capture_output=True).stdout)
        self.assertEqual(sorted(r["commit"] for r in runs),
                         ["c35", "c36", "c37", "c38", "c39", "f1"])


class Sqlite(Backend, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.store = os.path.join(cls.folder.name, "runs.sqlite")
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def copy_store(self):
        copy = os.path.join(self.folder.name, "copy%d.sqlite" % random.randrange(1 << 30))
        with open(self.store, "rb") as source, open(copy, "wb") as target:
            target.write(source.read())
        return copy


SERVER = os.environ.get("ZORVIK_TEST_POSTGRES", "")


@unittest.skipUnless(SERVER, "ZORVIK_TEST_POSTGRES is not set: no PostgreSQL server")
class Postgres(Backend, unittest.TestCase):
    @classmethod
    def schema_url(cls, schema):
        subprocess.run(["psql", SERVER, "-qc", "DROP SCHEMA IF EXISTS %s CASCADE; CREATE SCHEMA %s"
                        % (schema, schema)], check=True, capture_output=True)
        return SERVER + ("&" if "?" in SERVER else "?") + "options=-csearch_path%3D" + schema

    @classmethod
    def setUpClass(cls):
        cls.store = cls.schema_url("history_check")
        super().setUpClass()

    def copy_store(self):
        # A fresh schema holding the same runs: recorded again.
        copy = self.schema_url("history_copy%d" % random.randrange(1 << 30))
        for i, level in enumerate(levels()):
            assert record(copy, "c%02d" % i, level).returncode == 0
        return copy


class Usage(unittest.TestCase):
    def test_usage_errors(self):
        cases = [
            ([PROGRAM, "--commit=x"], b"--commit files a stored run: it needs --store"),
            ([PROGRAM, "--store=/nonexistent/folder/runs.sqlite"], b"cannot open the store"),
            ([HISTORY, "frobnicate", "--store=x"], b"unknown command 'frobnicate'"),
            ([HISTORY, "list"], b"--store=PATH|URL names the store to read"),
            ([HISTORY, "gate", "--store=x"], b"gate needs --fail-above=PERCENT"),
            ([HISTORY, "page", "--store=x"], b"page needs --html=FILE"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                result = subprocess.run(arguments, capture_output=True, timeout=60)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertIn(message, result.stderr)


if __name__ == "__main__":
    PROGRAM, HISTORY, COMPARE = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1])
