// The store over both back ends: a run reads back as it was recorded, the
// schema migrates from every earlier version, a failed write and a killed
// writer leave nothing half, two writers at once both land, and the reads
// filter as they say.
// PostgreSQL's cases need ZORVIK_TEST_POSTGRES (a server's URL; .ci/postgres.sh
// starts one) and are skipped without it.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/analysis.h"
#include "model/record_access.h"
#include "store/schema.h"
#include "store/store.h"

namespace {

namespace fs = std::filesystem;
using zorvik::BenchmarkInfo;
using zorvik::EntryState;
using zorvik::model::EntryKind;
using zorvik::model::EntryResult;
using zorvik::model::RunResults;
using zorvik::store::RunInfo;
using zorvik::store::Store;
using zorvik::store::StoreError;

// A run of three entries: a baseline, a family member over two named lists
// that ran in two processes with a counter, and a failed entry with threads
// that asked to be left out.
// `scale` multiplies every sample.
struct SyntheticRun {
  // The same three records, in the same order, that the entries of results are built from:
  // baseline, family member, threaded entry.
  std::vector<std::shared_ptr<BenchmarkInfo>> records;
  RunResults results;
};

// Builds the same run for the same arguments, so a test can call it again to get the expected
// values. The first two entries each carry 12 samples and the third none, so a recorded run adds
// three entries but only two figures; the row counts in the tests below rest on that.
SyntheticRun MakeRun(double scale, EntryState lastState = EntryState::Failed) {
  SyntheticRun run;
  auto baseline = std::make_shared<BenchmarkInfo>("Sort", "Std", 0, 100, nullptr);
  // One argument is named and the other is not, and the second is negative, so the short name
  // comes out as Sort.Insertion/n:8/-64, which the EntryNames check spells out.
  auto member =
      std::make_shared<BenchmarkInfo>("Sort", "Insertion", std::vector<std::int64_t>{8, -64},
                                      std::vector<std::string>{"n", ""}, 0, 100, nullptr);
  // The thread count of 4 becomes part of the short name, Fill.Vector/threads:4. The poison
  // triggers match that exact text, so renaming this record or changing its threads would stop
  // them from firing.
  auto threaded = std::make_shared<BenchmarkInfo>("Fill", "Vector", 0, 10, nullptr, 4);
  zorvik::detail::RecordAccess::PlanOf(*baseline).optimised = true;
  zorvik::detail::RecordAccess::PlanOf(*baseline).ndebug = false;
  run.records = {baseline, member, threaded};

  EntryResult first;
  first.state = EntryState::Ran;
  first.callsPerSample = 100;
  for (std::uint64_t i = 0; i < 12; ++i) {
    // The product is cut to whole nanoseconds: at scale 1.01 and i = 1, 1.01 * 100037 = 101037.37
    // is stored as 101037. Samples at scale 1 run from 100000 to 100407, so at scale 1.03 even the
    // smallest, 103000, lies above them all.
    first.sampleNanoseconds.push_back(static_cast<std::uint64_t>(scale * (100000 + 37 * i)));
    first.sampleCpuNanoseconds.push_back(static_cast<std::uint64_t>(scale * (99000 + 31 * i)));
  }
  first.samples = first.sampleNanoseconds.size();
  first.wallNanoseconds = 5000000;
  first.baselineUnit = 100;
  // The comma and the quotes check that text reaches the database unaltered, and 0.1 + 0.2 is
  // 0.30000000000000004, which comes back equal only if all 17 significant digits survive.
  first.user.label = "std::sort, \"quoted\"";
  first.user.bytesPerCall = 0.1 + 0.2;

  // Starts as a copy of the first entry, so the label and the bytes per call have to be emptied
  // again further down. Between them the two entries cover a set and an unset value for both
  // optional rates.
  EntryResult second = first;
  second.baselineUnit = 1;
  // One process index per sample, so this list must stay as long as sampleNanoseconds: six samples
  // from process 0, then six from process 1.
  second.sampleProcesses = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
  second.baselineRatio = 1.0 / 3.0;
  second.perCallRatio = 2.0 / 3.0;
  second.medianRatio = 1e-300;
  second.user.label.clear();
  second.user.bytesPerCall.reset();
  second.user.itemsPerCall = 12.5;
  zorvik::model::CounterSeries series{zorvik::CounterKind::PerSecond, {}};
  // Gives one value per sample: 1, 0.5, 0.333..., then NaN at index 3, then 0.2 and so on. The NaN
  // checks that a counter value which is not a number still comes back as one and keeps its place
  // in the series.
  for (std::size_t i = 0; i < second.sampleNanoseconds.size(); ++i) {
    series.values.push_back(i == 3 ? std::nan("") : 1.0 / static_cast<double>(i + 1));
  }
  second.user.counters["swaps"] = series;

  EntryResult third;
  third.state = lastState;
  third.failure = "threw: std::bad_alloc";
  // Only a Failed entry is marked as skipped here; with lastState Skipped the flag stays false.
  // The migration test relies on the default, expecting the last entry of a run to read back as
  // skipped.
  third.skipped = lastState == EntryState::Failed;
  third.callsPerSample = 10;
  third.timeReported = true;

  run.results.entries = {
      {baseline, EntryKind::Baseline, std::make_shared<const EntryResult>(first)},
      {member, EntryKind::Benchmark, std::make_shared<const EntryResult>(second)},
      {threaded, EntryKind::Benchmark, std::make_shared<const EntryResult>(third)}};
  run.results.completed = 2;
  run.results.callOverheadNs = 1.25;
  run.results.clockStepNs = 1.0;
  // The largest unsigned 64-bit value, which is beyond the range of a signed 64-bit integer, so
  // the round trip shows that the upper half of the seed range is kept too.
  run.results.roundSeed = 18446744073709551615ULL;
  return run;
}

// Every run gets the same time, so the newest-first order the tests expect cannot come from the
// timestamp: it has to follow the order in which the runs were recorded.
RunInfo InfoOf(const std::string& commit, const std::string& branch = "main",
               const std::string& machine = "ci-1") {
  RunInfo info;
  info.machine = {machine, "host-" + machine, 8};
  info.build = {commit, branch, "0.1.0", "release", "GCC 12.2.0", "-O2"};
  info.time = "2026-03-01T12:00:00+01:00";
  info.options = "--processes=2";
  info.context = R"({"host_name": "host"})";
  return info;
}

// Records a whole synthetic run and returns its id. The analysis is made from the same results, as
// RecordRun takes both. A StoreError passes through to the caller, which the tests of failing
// writes depend on.
std::int64_t Record(Store& store, const std::string& commit, double scale = 1.0,
                    const std::string& branch = "main", const std::string& machine = "ci-1") {
  const SyntheticRun run = MakeRun(scale);
  return store.RecordRun(InfoOf(commit, branch, machine), run.results,
                         zorvik::model::Analyze(run.results));
}

// The table name is pasted into the statement, so pass only literals. COUNT(*) yields exactly one
// row even for an empty table, which is why the first cell can be read without a check.
std::size_t Count(Store& store, const std::string& table) {
  return std::stoul(*store.database().Query("SELECT COUNT(*) FROM " + table)[0][0]);
}

// A back end: a fresh store for each test, and the SQL of a trigger that
// fails the insert of an entry named Fill.Vector/threads:4.
struct Backend {
  // Also part of each test's file or schema name, and what the tests compare to tell the back ends
  // apart.
  const char* name;
  // Makes an empty store for the given test and returns its URL, or an empty string when the back
  // end has no server to run on, which SetUp turns into a skip.
  std::string (*url)(const std::string& test);
  // Statements to run one at a time and in order: PostgreSQL needs the function to exist before
  // the trigger that calls it, while SQLite holds the body in the trigger itself.
  std::vector<const char*> poison;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter; without
// it the parameter would be shown as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

// The process id in the folder name keeps test processes running at once apart. The file of an
// earlier call is removed, so calling this again for the same test gives an empty store, which the
// migration test uses once per version.
std::string SqliteUrl(const std::string& test) {
  const fs::path folder =
      fs::temp_directory_path() / ("zorvik_store_test_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path file = folder / (test + ".sqlite");
  fs::remove(file);
  return file.string();
}

// A schema of the test's own on the server, so that tests may run at once.
std::string PostgresUrl(const std::string& test) {
  const char* base = std::getenv("ZORVIK_TEST_POSTGRES");
  if (base == nullptr || *base == '\0') {
    return "";
  }
  // The name goes unquoted into the SQL and the URL, so it must hold only letters, digits and
  // underscores; SetUp sees to that for the parameterised tests. PostgreSQL_Reads, for instance,
  // would become t_postgresql_reads.
  std::string schema = "t_";
  for (const char c : test) {
    schema += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  {
    // This connection uses the base URL, because the schema of the test does not exist yet. The
    // drop clears what an earlier run left behind, and the block closes the connection before the
    // URL is handed out.
    Store admin = Store::Open(base);
    admin.database().Query("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    admin.database().Query("CREATE SCHEMA " + schema);
  }
  const std::string url = base;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
         schema;
}

const Backend kBackends[] = {
    {"SQLite",
     SqliteUrl,
     {"CREATE TRIGGER poison BEFORE INSERT ON entry WHEN NEW.name = 'Fill.Vector/threads:4'"
      " BEGIN SELECT RAISE(ABORT, 'poisoned entry'); END"}},
    {"PostgreSQL",
     PostgresUrl,
     {"CREATE FUNCTION poison() RETURNS trigger AS $$ BEGIN IF NEW.name ="
      " 'Fill.Vector/threads:4' THEN RAISE EXCEPTION 'poisoned entry'; END IF; RETURN NEW; END"
      " $$ LANGUAGE plpgsql",
      "CREATE TRIGGER poison BEFORE INSERT ON entry FOR EACH ROW EXECUTE FUNCTION poison()"}},
};

// Runs each test once per back end. Tests share only the URL, from which they open as many
// connections as they need; the store behind it starts out empty and without a schema.
class StoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  // Replaces whatever store the test had with an empty one. MigratesFromEveryEarlierVersion calls
  // it again for each starting version, so it must stay repeatable within one test.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(GetParam().name) + "_" + info->name();
    for (char& c : name) {
      // The test name contains a slash before the back end's name, and the result has to serve
      // both as a file name and as an SQL identifier.
      c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    url_ = GetParam().url(name);
    if (url_.empty()) {
      GTEST_SKIP() << "ZORVIK_TEST_POSTGRES is not set: no PostgreSQL server to test against";
    }
    if (!Store::Unavailable(url_).empty()) {
      GTEST_SKIP() << Store::Unavailable(url_);
    }
  }
  // The test's store, migrated.
  Store Open() const {
    Store store = Store::Open(url_);
    store.Migrate();
    return store;
  }
  std::string url_;
};

// Compares floating-point fields with plain equality, since a stored double must come back exactly
// and not just nearly. Counter values that are NaN are checked on their own, because NaN is not
// equal to itself. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameResult(const EntryResult& stored, const EntryResult& recorded) {
  EXPECT_EQ(stored.state, recorded.state);
  EXPECT_EQ(stored.failure, recorded.failure);
  EXPECT_EQ(stored.skipped, recorded.skipped);
  EXPECT_EQ(stored.samples, recorded.samples);
  EXPECT_EQ(stored.callsPerSample, recorded.callsPerSample);
  EXPECT_EQ(stored.sampleNanoseconds, recorded.sampleNanoseconds);
  EXPECT_EQ(stored.sampleCpuNanoseconds, recorded.sampleCpuNanoseconds);
  EXPECT_EQ(stored.sampleProcesses, recorded.sampleProcesses);
  EXPECT_EQ(stored.timeReported, recorded.timeReported);
  EXPECT_EQ(stored.wallNanoseconds, recorded.wallNanoseconds);
  EXPECT_EQ(stored.baselineUnit, recorded.baselineUnit);
  EXPECT_EQ(stored.baselineRatio, recorded.baselineRatio);
  EXPECT_EQ(stored.perCallRatio, recorded.perCallRatio);
  EXPECT_EQ(stored.medianRatio, recorded.medianRatio);
  EXPECT_EQ(stored.user.label, recorded.user.label);
  EXPECT_EQ(stored.user.bytesPerCall, recorded.user.bytesPerCall);
  EXPECT_EQ(stored.user.itemsPerCall, recorded.user.itemsPerCall);
  ASSERT_EQ(stored.user.counters.size(), recorded.user.counters.size());
  for (const auto& [name, series] : recorded.user.counters) {
    const auto& read = stored.user.counters.at(name);
    EXPECT_EQ(read.kind, series.kind);
    ASSERT_EQ(read.values.size(), series.values.size());
    for (std::size_t i = 0; i < series.values.size(); ++i) {
      if (std::isnan(series.values[i])) {
        EXPECT_TRUE(std::isnan(read.values[i])) << name << " " << i;
      } else {
        EXPECT_EQ(read.values[i], series.values[i]) << name << " " << i;
      }
    }
  }
}

TEST_P(StoreTest, RunReadsBackAsRecorded) {
  Store store = Open();
  const SyntheticRun run = MakeRun(1.0);
  const zorvik::model::Analysis analysis = zorvik::model::Analyze(run.results);
  RunInfo info = InfoOf("abc123");
  info.exitStatus = 1;
  const std::int64_t id = store.RecordRun(info, run.results, analysis);

  const zorvik::store::StoredRun stored = store.LoadRun(id);
  EXPECT_EQ(stored.info.machine.name, "ci-1");
  EXPECT_EQ(stored.info.machine.cpus, 8U);
  EXPECT_EQ(stored.info.build.commit, "abc123");
  EXPECT_EQ(stored.info.build.flags, "-O2");
  EXPECT_EQ(stored.info.context, info.context);
  EXPECT_EQ(stored.info.exitStatus, 1);
  EXPECT_FALSE(stored.info.interrupted);
  EXPECT_EQ(stored.callOverheadNs, 1.25);
  EXPECT_EQ(stored.roundSeed, run.results.roundSeed);
  EXPECT_EQ(Count(store, "process"), 2U);
  ASSERT_EQ(stored.entries.size(), run.results.entries.size());
  for (std::size_t i = 0; i < stored.entries.size(); ++i) {
    const zorvik::store::StoredEntry& entry = stored.entries[i];
    const zorvik::model::RunEntry& recorded = run.results.entries[i];
    SCOPED_TRACE(entry.name);
    EXPECT_EQ(entry.name, recorded.record->getShort());
    EXPECT_EQ(entry.group, recorded.record->getGroupName());
    EXPECT_EQ(entry.testName, recorded.record->getTestName());
    EXPECT_EQ(entry.kind, recorded.kind);
    EXPECT_EQ(entry.arguments, recorded.record->getArguments());
    EXPECT_EQ(entry.argumentNames, recorded.record->getArgumentNames());
    EXPECT_EQ(entry.threads, zorvik::model::PlanOf(*recorded.record).threads);
    EXPECT_EQ(entry.optimised, zorvik::model::PlanOf(*recorded.record).optimised);
    EXPECT_EQ(entry.ndebug, zorvik::model::PlanOf(*recorded.record).ndebug);
    ExpectSameResult(entry.result, *recorded.result);
    // The analysis runs parallel to the entries, so index i names the same entry in both.
    const auto& figures = analysis.figures[i];
    ASSERT_EQ(entry.warnings.size(), figures.warnings.size());
    for (std::size_t w = 0; w < figures.warnings.size(); ++w) {
      EXPECT_EQ(entry.warnings[w].kind, figures.warnings[w].kind);
      EXPECT_EQ(entry.warnings[w].value, figures.warnings[w].value);
    }
    // The failed entry has no samples and must therefore read back without a figure, while the
    // other two must have one. An entry with a figure missing or one too many fails here before
    // the optional is dereferenced.
    ASSERT_EQ(entry.figure.has_value(), figures.perCall.count > 0);
    if (entry.figure) {
      EXPECT_EQ(entry.figure->median, zorvik::store::FigureOf(figures).median);
      EXPECT_LE(entry.figure->lower, entry.figure->median);
      EXPECT_GE(entry.figure->upper, entry.figure->median);
    }
  }
  // The member ran in two processes: its figure is over them.
  EXPECT_EQ(stored.entries[1].figure->processes, 2U);
}

// A run as version 1 wrote it, before entries said whether they were skipped:
// one failed entry and one that ran, with its samples and figure.
void RecordAtVersionOne(Store& store) {
  // Writes plain SQL because RecordRun writes columns that version 1 lacks. The literal ids of 1
  // hold only in an empty store, where the first machine, build, run and entry each get that id.
  zorvik::store::Database& database = store.database();
  database.Query("INSERT INTO machine (name, host, cpus) VALUES ('ci-1', 'host-ci-1', 8)");
  database.Query(
      "INSERT INTO build (commit_id, branch, version, build_type, compiler, flags)"
      " VALUES ('before', 'main', '0.1.0', 'release', 'GCC 12.2.0', '-O2')");
  database.Query(
      "INSERT INTO run (machine_id, build_id, time, options, measure, exit_status, interrupted,"
      " signal, context, call_overhead_ns, clock_step_ns, round_seed) VALUES (1, 1,"
      " '2026-03-01T12:00:00+01:00', '', 'time', 1, 0, 0, '{}', 1.25, 1.0, NULL)");
  const char* entry =
      "INSERT INTO entry (run_id, idx, name, group_name, test_name, kind, family, arguments,"
      " argument_names, threads, optimised, ndebug, state, failure, samples, calls_per_sample,"
      " time_reported, wall_ns, baseline_unit, baseline_ratio, per_call_ratio, median_ratio,"
      " bytes_per_call, items_per_call, label) VALUES (1, $1, $2, 'Sort', $3, 'benchmark', '',"
      " '', '', 0, NULL, NULL, $4, $5, 2, 10, 0, 1000, 1, NULL, NULL, NULL, NULL, NULL, '')";
  // Must be inserted before Sort.Heap: the sample and figure rows below refer to entry 1. Its
  // samples of 1000 and 1010 ns over 10 calls are 100 and 101 ns per call, hence the median of
  // 100.5.
  database.Query(entry, {std::int64_t{0}, "Sort.Std", "Std", "ran", ""});
  database.Query(entry, {std::int64_t{1}, "Sort.Heap", "Heap", "failed", "threw: oops"});
  database.Query("INSERT INTO sample (entry_id, idx, ns) VALUES (1, 0, 1000), (1, 1, 1010)");
  database.Query(
      "INSERT INTO figure (entry_id, median, lower, upper, coverage, processes)"
      " VALUES (1, 100.5, 100, 101, 0.5, 1)");
}

TEST_P(StoreTest, MigratesFromEveryEarlierVersion) {
  // Starts at 0, a store with no schema, and includes the newest version, where Migrate has
  // nothing left to do.
  for (int start = 0; start <= zorvik::store::NewestVersion(); ++start) {
    SCOPED_TRACE("from version " + std::to_string(start));
    SetUp();
    Store store = Store::Open(url_);
    EXPECT_EQ(zorvik::store::VersionOf(store.database()), 0);
    zorvik::store::MigrateTo(store.database(), start);
    EXPECT_EQ(zorvik::store::VersionOf(store.database()), start);
    // A run written at each version that holds runs, as that version wrote
    // it, survives the rest.
    const bool holdsRuns = start >= 1;
    if (start == 1) {
      RecordAtVersionOne(store);
    } else if (holdsRuns) {
      // From version 2 on, the present RecordRun writes into the older schema. A new migration
      // that adds something RecordRun writes would break this for the versions before it, and they
      // would then need a writer of their own like RecordAtVersionOne.
      Record(store, "before");
    }
    store.Migrate();
    store.Migrate();  // a second time changes nothing
    EXPECT_EQ(zorvik::store::VersionOf(store.database()), zorvik::store::NewestVersion());
    // The table holds one row per version applied, so the count shows both that no step was left
    // out and that the second Migrate added none.
    EXPECT_EQ(Count(store, "schema_version"),
              static_cast<std::size_t>(zorvik::store::NewestVersion()));
    ASSERT_EQ(store.ListRuns({}).size(), holdsRuns ? 1U : 0U);
    if (holdsRuns) {
      const zorvik::store::StoredRun before = store.LoadRun(store.ListRuns({}).front().id);
      EXPECT_EQ(before.row.commit, "before");
      ASSERT_GE(before.entries.size(), 2U);
      EXPECT_EQ(before.entries[0].result.sampleNanoseconds.size(),
                start == 1 ? 2U : MakeRun(1.0).results.entries[0].result->samples);
      // Version 1 could not say that an entry was skipped: none was.
      EXPECT_EQ(before.entries.back().result.skipped, start >= 2);
      EXPECT_EQ(store.History("Sort.Std", "ci-1", "main").size(), 1U);
    }
    Record(store, "after");
    EXPECT_EQ(store.ListRuns({}).front().commit, "after");
    EXPECT_TRUE(store.LoadRun(store.ListRuns({}).front().id).entries.back().result.skipped);
  }
}

TEST_P(StoreTest, StoreNewerThanTheProgramIsRefused) {
  Store store = Open();
  // A row above every version the program knows is enough to make the store look newer; the tables
  // themselves are unchanged.
  store.database().Query("INSERT INTO schema_version (version) VALUES (99)");
  try {
    store.Migrate();
    FAIL() << "a store of version 99 was taken";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("newer than this zorvik knows"), std::string::npos)
        << error.what();
  }
}

TEST_P(StoreTest, WriteThatFailsHalfwayLeavesNothingOfItsRun) {
  Store store = Open();
  Record(store, "good");
  const std::size_t samples = Count(store, "sample");
  // Installed only after the good run is in, as that run holds an entry of the poisoned name too.
  for (const char* sql : GetParam().poison) {
    store.database().Query(sql);
  }
  EXPECT_THROW(Record(store, "bad"), StoreError);
  // The failed run's first two entries and their samples went with it.
  EXPECT_EQ(Count(store, "run"), 1U);
  // The trigger fires on the third entry, when two entries of the bad run have already been
  // inserted. A count of 3 means that only the good run's remain; 5 would mean that the write was
  // not rolled back.
  EXPECT_EQ(Count(store, "entry"), 3U);
  EXPECT_EQ(Count(store, "sample"), samples);
  EXPECT_EQ(store.ListRuns({}).front().commit, "good");
  // The connection is still usable for the next run.
  store.database().Query("DROP TRIGGER poison" +
                         std::string(GetParam().name == std::string("SQLite") ? "" : " ON entry"));
  // Has the poisoned entry name as well, so it can land only because the trigger was dropped
  // first. It also fails if the earlier error left a transaction open on the connection.
  Record(store, "next");
  EXPECT_EQ(Count(store, "run"), 2U);
}

TEST_P(StoreTest, ConcurrentWritersAllLand) {
  Open();  // migrated once, as the first run's zorvik would
  constexpr int kWriters = 4;
  constexpr int kRunsEach = 5;
  std::vector<std::thread> writers;
  // Sized before the threads start, so each writer assigns its own element and no lock is needed;
  // the texts are read only after the joins.
  std::vector<std::string> errors(kWriters);
  for (int w = 0; w < kWriters; ++w) {
    // The writer's number is captured by value because the loop changes it while the threads run.
    // Each thread opens a store of its own, and catches StoreError because an exception leaving a
    // thread would end the whole test program.
    writers.emplace_back([&, w] {
      try {
        Store store = Open();
        for (int r = 0; r < kRunsEach; ++r) {
          Record(store, "c" + std::to_string(r), 1.0, "branch-" + std::to_string(w));
        }
      } catch (const StoreError& error) {
        errors[static_cast<std::size_t>(w)] = error.what();
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  for (const std::string& error : errors) {
    EXPECT_EQ(error, "");
  }
  Store store = Open();
  EXPECT_EQ(Count(store, "run"), static_cast<std::size_t>(kWriters * kRunsEach));
  EXPECT_EQ(Count(store, "entry"), static_cast<std::size_t>(kWriters * kRunsEach * 3));
  // One machine and one build per commit and branch, however the writers met.
  EXPECT_EQ(Count(store, "machine"), 1U);
  // Four branches times five commits make 20 distinct builds: c0 on branch-0 and c0 on branch-1
  // count separately. The machine is the same for all 20 runs, hence the single row above.
  EXPECT_EQ(Count(store, "build"), static_cast<std::size_t>(kWriters * kRunsEach));
}

TEST_P(StoreTest, ReadsFilterAndPruneKeepsTheNewest) {
  Store store = Open();
  for (int i = 0; i < 4; ++i) {
    Record(store, "m" + std::to_string(i), 1.0 + 0.01 * i);
  }
  Record(store, "f0", 1.0, "feature");
  Record(store, "o0", 1.0, "main", "other");
  // Scaled by 5 and recorded last, on the same machine and branch as m0 to m3, so it would stand
  // out at the end of the history if interrupted runs were not left out.
  const SyntheticRun interrupted = MakeRun(5.0, EntryState::Skipped);
  RunInfo info = InfoOf("m4");
  info.interrupted = true;
  store.RecordRun(info, interrupted.results, zorvik::model::Analyze(interrupted.results));

  struct Case {
    zorvik::store::RunFilter filter;
    std::vector<std::string> commits;  // newest first
  };
  // The filter's fields are machine, branch and entry name in that order, and an empty one matches
  // everything. Conditions combine: other, main and Sort.Std together leave only o0.
  const Case cases[] = {
      {{}, {"m4", "o0", "f0", "m3", "m2", "m1", "m0"}},
      {{"ci-1", "", ""}, {"m4", "f0", "m3", "m2", "m1", "m0"}},
      {{"", "feature", ""}, {"f0"}},
      {{"other", "main", "Sort.Std"}, {"o0"}},
      {{"", "", "No.Such"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> commits;
    for (const zorvik::store::RunRow& row : store.ListRuns(c.filter)) {
      commits.push_back(row.commit);
    }
    EXPECT_EQ(commits, c.commits) << c.filter.machine << "/" << c.filter.branch << "/"
                                  << c.filter.entry;
  }
  EXPECT_TRUE(store.ListRuns({}).front().interrupted);

  // Oldest first, without the interrupted run, each a figure of its samples.
  const auto history = store.History("Sort.Std", "ci-1", "main");
  // Of the seven runs, f0 is on another branch, o0 on another machine and m4 was interrupted,
  // which leaves m0 to m3.
  ASSERT_EQ(history.size(), 4U);
  for (std::size_t i = 0; i < history.size(); ++i) {
    EXPECT_EQ(history[i].commit, "m" + std::to_string(i));
  }
  EXPECT_LT(history[0].figure.median, history[3].figure.median);
  // Fill.Vector/threads:4 is not listed: it has no samples and so no figure in any of these runs.
  EXPECT_EQ(store.EntryNames("ci-1", "main"),
            (std::vector<std::string>{"Sort.Insertion/n:8/-64", "Sort.Std"}));

  // The limit applies to each machine and branch separately. ci-1 on main has five runs and loses
  // m2, m1 and m0, while f0 and o0 are each alone in their group and stay. The interrupted m4
  // takes up one of the two places.
  EXPECT_EQ(store.Prune(2), 3U);
  std::vector<std::string> kept;
  for (const zorvik::store::RunRow& row : store.ListRuns({})) {
    kept.push_back(row.commit);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"m4", "o0", "f0", "m3"}));
  // Their entries, samples and figures went with them.
  EXPECT_EQ(Count(store, "entry"), 12U);
  EXPECT_EQ(Count(store, "figure"), 8U);  // the interrupted run's two entries ran
}

// Forwards every statement to the back end but the run's first figure: there,
// with the transaction begun and the samples before it written, it tells the
// test through `ready` and waits to be killed.
class PausingDatabase : public zorvik::store::Database {
 public:
  // Takes ownership of the inner database but only borrows the descriptor, which it never closes.
  PausingDatabase(std::unique_ptr<Database> inner, int ready)
      : inner_(std::move(inner)), ready_(ready) {}
  using Database::Query;
  zorvik::store::Rows Query(const std::string& sql,
                            const std::vector<zorvik::store::Parameter>& parameters) override {
    // A prefix test: rfind with position 0 can match only at the very start of the statement.
    if (sql.rfind("INSERT INTO figure", 0) == 0) {
      const char byte = 'w';
      // If the byte cannot be written, the statement is forwarded as usual and the writer runs on
      // to its exit, which the test then reports as not paused. The loop is there because pause
      // returns after a signal that was handled.
      if (::write(ready_, &byte, 1) == 1) {
        for (;;) {
          ::pause();
        }
      }
    }
    return inner_->Query(sql, parameters);
  }
  void BeginWrite() override { inner_->BeginWrite(); }
  void BeginMigration() override { inner_->BeginMigration(); }
  [[nodiscard]] std::string KeyType() const override { return inner_->KeyType(); }

 private:
  std::unique_ptr<Database> inner_;
  int ready_;
};

TEST_P(StoreTest, WriterKilledMidRunLeavesEveryEarlierRunAndNoneOfItsOwn) {
  std::size_t samples = 0;
  {
    // The block closes this connection before the fork, so parent and child never share one, and
    // the file size is taken with no writer open.
    Store store = Open();
    for (const char* commit : {"one", "two", "three"}) {
      Record(store, commit);
    }
    samples = Count(store, "sample");
  }
  const bool sqlite = GetParam().name == std::string("SQLite");
  const std::uintmax_t bytesBefore = sqlite ? fs::file_size(url_) : 0;
  // A run whose first entry holds many samples: SQLite's cache cannot hold
  // them all, so the file itself is written before the kill.
  SyntheticRun big = MakeRun(1.0);
  // Stored results are const, so the entry is copied, changed and put back as a new object. The
  // sample count has to be set along with the vectors, as it is a field of its own.
  EntryResult many = *big.results.entries[0].result;
  many.sampleNanoseconds.assign(200000, 100000);
  many.sampleCpuNanoseconds.assign(200000, 99000);
  many.samples = many.sampleNanoseconds.size();
  big.results.entries[0].result = std::make_shared<const EntryResult>(many);
  const zorvik::model::Analysis analysis = zorvik::model::Analyze(big.results);

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    ::close(ready[0]);
    try {
      // Opened in the child, after the fork, so the connection belongs to the process that is
      // going to be killed. Store takes the wrapped database directly, and the schema is already
      // there from the runs above.
      Store store(std::make_unique<PausingDatabase>(zorvik::store::OpenDatabase(url_), ready[1]));
      store.RecordRun(InfoOf("killed"), big.results, analysis);
    } catch (...) {
    }
    ::_exit(1);  // the write ended without reaching the pause
  }
  ::close(ready[1]);
  // The parent has closed its write end, so if the child exits without pausing, poll wakes at the
  // end of the pipe and read returns 0. The limit of 120000 ms is reached only when the writer
  // neither pauses nor exits.
  pollfd wait{ready[0], POLLIN, 0};
  char byte = 0;
  const bool paused = ::poll(&wait, 1, 120000) == 1 && ::read(ready[0], &byte, 1) == 1;
  ::kill(writer, SIGKILL);
  int status = 0;
  // The child is killed and reaped before paused is checked, so a failure there leaves no process
  // behind.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ::close(ready[0]);
  ASSERT_TRUE(paused) << "the writer did not reach its first figure";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  if (sqlite) {
    // The kill left a hot journal and a file that had grown: a half-written
    // store that the next open must roll back.
    EXPECT_TRUE(fs::exists(url_ + "-journal"));
    EXPECT_GT(fs::file_size(url_), bytesBefore);
  }

  Store store = Open();
  if (sqlite) {
    EXPECT_EQ(*store.database().Query("PRAGMA integrity_check")[0][0], "ok");
    EXPECT_TRUE(store.database().Query("PRAGMA foreign_key_check").empty());
  }
  std::vector<std::string> commits;
  for (const zorvik::store::RunRow& row : store.ListRuns({})) {
    commits.push_back(row.commit);
    EXPECT_EQ(store.LoadRun(row.id).entries.size(), 3U);
  }
  EXPECT_EQ(commits, (std::vector<std::string>{"three", "two", "one"}));
  EXPECT_EQ(Count(store, "entry"), 9U);
  EXPECT_EQ(Count(store, "sample"), samples);
  EXPECT_EQ(Count(store, "figure"), 6U);
  // No lock outlived the writer: the next run lands.
  Record(store, "after");
  EXPECT_EQ(store.ListRuns({}).front().commit, "after");
}

// A connection the server ends between two runs: the next write is a clear
// error and the run already stored stays.
TEST(PostgresStoreTest, DroppedConnectionLosesNothingStored) {
  const std::string url = PostgresUrl("dropped_connection");
  if (url.empty()) {
    GTEST_SKIP() << "ZORVIK_TEST_POSTGRES is not set: no PostgreSQL server to test against";
  }
  Store store = Store::Open(url);
  store.Migrate();
  Record(store, "kept");
  // The server process behind this very connection; the next line ends it from a second one, and
  // store learns of it only when it next talks to the server.
  const std::string pid = *store.database().Query("SELECT pg_backend_pid()")[0][0];
  Store::Open(url).database().Query("SELECT pg_terminate_backend($1)", {std::stoll(pid)});
  try {
    Record(store, "lost");
    FAIL() << "a write over a dropped connection succeeded";
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("the store postgresql://"), std::string::npos)
        << error.what();
  }
  // The old connection is gone for good, so what was kept has to be read over a new one.
  Store again = Store::Open(url);
  ASSERT_EQ(again.ListRuns({}).size(), 1U);
  EXPECT_EQ(again.LoadRun(again.ListRuns({})[0].id).entries.size(), 3U);
}

TEST(StoreOpenTest, StoreThatCannotBeReachedIsAClearError) {
  struct Case {
    const char* url;
    const char* message;
  };
  const Case cases[] = {
      {"postgresql:///zorvik?host=/nonexistent/folder",
       "cannot connect to the store postgresql://"},
      {"/nonexistent/folder/runs.sqlite", "cannot open the store /nonexistent/folder/runs.sqlite"},
      {"", "needs a file name or a postgresql:// URL"},
  };
  for (const Case& c : cases) {
    // A back end that cannot be used here is passed over rather than skipping the test, so the
    // remaining cases still run.
    if (!Store::Unavailable(c.url).empty()) {
      continue;
    }
    try {
      // Opening and migrating are chained so that a failure counts at whichever of the two it
      // shows. ADD_FAILURE, unlike FAIL, lets the loop go on to the next case.
      Store::Open(c.url).Migrate();
      ADD_FAILURE() << c.url << " opened";
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::ValuesIn(kBackends),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           // Becomes the last part of the test's name, as in
                           // RunReadsBackAsRecorded/SQLite. GoogleTest requires these suffixes to
                           // be unique and to hold no spaces or punctuation, so a new back end
                           // needs a name of that kind.
                           return std::string(info.param.name);
                         });

}  // namespace
