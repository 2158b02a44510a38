// The store's writes and reads, the same SQL for both back ends.
#include "store/store.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "model/process_statistics.h"
#include "model/record_access.h"
#include "store/schema.h"

namespace zorvik {
namespace store {

namespace {

// Rows per INSERT of samples and counters: few round trips, few parameters.
constexpr std::size_t kRowsPerInsert = 200;

// The columns are signed, so a value above the signed 64-bit range goes in as a negative number;
// the cast back in EntryOf restores it. The largest unsigned value is stored as -1 and read as
// itself again.
Parameter Integer(std::uint64_t value) { return static_cast<std::int64_t>(value); }
Parameter Integer(int value) { return std::int64_t{value}; }
Parameter Integer(bool value) { return std::int64_t{value ? 1 : 0}; }

// An absent value becomes the empty Parameter, NULL in the column, so "not known" stays apart from
// 0 and false when OptionalReal and OptionalBool read it.
Parameter Optional(const std::optional<double>& value) {
  return value ? Parameter(*value) : Parameter();
}
Parameter Optional(const std::optional<bool>& value) {
  return value ? Integer(*value) : Parameter();
}

// NULL and empty text read the same here; a caller that must tell them apart tests the Value
// itself, as LoadRun does for the round seed.
std::string Text(const Value& value) { return value ? *value : std::string(); }
// NULL reads as 0, and so does text that does not start with a number: strtoll reports no error
// here.
std::int64_t Whole(const Value& value) {
  return value ? std::strtoll(value->c_str(), nullptr, 10) : 0;
}
// SQLite keeps a NaN as NULL.
double Real(const Value& value) {
  return value ? std::strtod(value->c_str(), nullptr) : std::nan("");
}
std::optional<double> OptionalReal(const Value& value) {
  return value ? std::optional<double>(std::strtod(value->c_str(), nullptr)) : std::nullopt;
}
std::optional<bool> OptionalBool(const Value& value) {
  return value ? std::optional<bool>(Whole(value) != 0) : std::nullopt;
}

// "8,64" and back; names may hold anything but the separator, a unit separator.
constexpr char kSeparator = '\x1f';

// The separator goes between values only, so an empty list gives empty text, which Split turns
// back into an empty list. The values are not escaped, so one that held the separator would come
// back as two.
template <class T, class Format>
std::string Joined(const std::vector<T>& values, const Format& format) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    text += (i == 0 ? "" : std::string(1, kSeparator)) + format(values[i]);
  }
  return text;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) {
    return parts;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(kSeparator, start);
    // At the last part `end` is npos, and the oversized length makes substr run to the end of the
    // text. For 8 and 64 joined, the first pass takes one character and moves `start` to 2, the
    // second takes "64" and returns.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) {
      return parts;
    }
    start = end + 1;
  }
}

// Inverts model::StateText by trying each state, so the texts are spelled in one place. A new
// EntryState has to join this list, or loading a run that holds it throws.
EntryState StateOf(const std::string& name) {
  for (const EntryState state :
       {EntryState::Ran, EntryState::Failed, EntryState::Skipped, EntryState::NotRun}) {
    if (name == model::StateText(state)) {
      return state;
    }
  }
  throw StoreError("the store holds an entry in an unknown state '" + name + "'");
}

// Rows of `columns` values each, in as few statements as the batch allows.
void InsertRows(Database& database, const std::string& head, std::size_t columns,
                const std::vector<Parameter>& values) {
  // `values` is flat, row after row, and its size has to be a multiple of `columns`: the division
  // would drop an incomplete last row. With no values the loop does not run, which matters because
  // VALUES with nothing after it is not valid SQL.
  const std::size_t rows = values.size() / columns;
  for (std::size_t first = 0; first < rows; first += kRowsPerInsert) {
    // The last batch takes what is left: 450 rows go out as 200, 200 and 50.
    const std::size_t count = std::min(kRowsPerInsert, rows - first);
    std::string sql = head + " VALUES ";
    std::vector<Parameter> parameters(
        values.begin() + static_cast<std::ptrdiff_t>(first * columns),
        values.begin() + static_cast<std::ptrdiff_t>((first + count) * columns));
    for (std::size_t row = 0; row < count; ++row) {
      sql += row == 0 ? "(" : ", (";
      for (std::size_t column = 0; column < columns; ++column) {
        // Placeholders count on through the rows of one batch and start again at $1 in the next,
        // matching the slice in `parameters`. With 5 columns, row 1 gets $6 to $10, and a full
        // batch ends at $1000.
        sql += (column == 0 ? "$" : ", $") + std::to_string(row * columns + column + 1);
      }
      sql += ")";
    }
    database.Query(sql, parameters);
  }
}

// `sql` has to be an INSERT of a single row, without a RETURNING clause of its own. If no row
// comes back, at() throws rather than letting a made-up id into the tables that refer to it.
std::int64_t InsertReturningId(Database& database, const std::string& sql,
                               const std::vector<Parameter>& parameters) {
  const Rows rows = database.Query(sql + " RETURNING id", parameters);
  return Whole(rows.at(0).at(0));
}

// Writes the entry's own row first, because samples, counters, figure and warnings all refer to
// its id. It opens no transaction itself: RecordRun holds one around all entries, so a failure
// halfway leaves none of them stored.
void RecordEntry(Database& database, std::int64_t runId, std::size_t index,
                 const model::EntryFigures& figures) {
  const model::RunEntry& entry = figures.entry;
  const BenchmarkInfo& info = *entry.record;
  const model::Plan& plan = model::PlanOf(info);
  const model::EntryResult& result = *entry.result;
  // Column list, placeholders and values are matched by position alone, 26 of each. A new column
  // has to be added in all three, and in LoadRun's SELECT and EntryOf if it is to be read back.
  const std::int64_t id = InsertReturningId(
      database,
      "INSERT INTO entry (run_id, idx, name, group_name, test_name, kind, family, arguments,"
      " argument_names, threads, optimised, ndebug, state, failure, samples, calls_per_sample,"
      " time_reported, wall_ns, baseline_unit, baseline_ratio, per_call_ratio, median_ratio,"
      " bytes_per_call, items_per_call, label, skipped) VALUES ($1, $2, $3, $4, $5, $6, $7, $8,"
      " $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25,"
      " $26)",
      {runId,
       Integer(static_cast<std::uint64_t>(index)),
       info.getShort(),
       info.getGroupName(),
       info.getTestName(),
       entry.kind == model::EntryKind::Baseline ? "baseline" : "benchmark",
       plan.familyName,
       Joined(plan.arguments, [](std::int64_t value) { return std::to_string(value); }),
       Joined(plan.argumentNames, [](const std::string& name) { return name; }),
       Integer(plan.threads),
       Optional(plan.optimised),
       Optional(plan.ndebug),
       model::StateText(result.state),
       result.failure,
       Integer(result.samples),
       Integer(result.callsPerSample),
       Integer(result.timeReported),
       Integer(result.wallNanoseconds),
       Integer(result.baselineUnit),
       Optional(result.baselineRatio),
       Optional(result.perCallRatio),
       Optional(result.medianRatio),
       Optional(result.user.bytesPerCall),
       Optional(result.user.itemsPerCall),
       result.user.label,
       Integer(result.skipped)});

  // The CPU times and process numbers may be shorter than the clock times; samples past their end
  // get NULL. With 3 clock times and 2 CPU times, the row with idx 2 has no cpu_ns.
  std::vector<Parameter> samples;
  for (std::size_t i = 0; i < result.sampleNanoseconds.size(); ++i) {
    samples.insert(
        samples.end(),
        {id, Integer(static_cast<std::uint64_t>(i)), Integer(result.sampleNanoseconds[i]),
         i < result.sampleCpuNanoseconds.size() ? Integer(result.sampleCpuNanoseconds[i])
                                                : Parameter(),
         i < result.sampleProcesses.size()
             ? Integer(static_cast<std::uint64_t>(result.sampleProcesses[i]))
             : Parameter()});
  }
  InsertRows(database, "INSERT INTO sample (entry_id, idx, ns, cpu_ns, process)", 5, samples);

  // One row per value, with the kind repeated on each, since there is no table for the series
  // itself. A counter without values therefore leaves no row and does not come back on loading.
  std::vector<Parameter> counters;
  for (const auto& [name, series] : result.user.counters) {
    for (std::size_t i = 0; i < series.values.size(); ++i) {
      counters.insert(counters.end(), {id, name, Integer(static_cast<int>(series.kind)),
                                       Integer(static_cast<std::uint64_t>(i)), series.values[i]});
    }
  }
  InsertRows(database, "INSERT INTO counter (entry_id, name, kind, idx, value)", 5, counters);

  // An entry with no per-call values gets no figure row. History and EntryNames start from the
  // figure table, so such an entry does not appear in them, though LoadRun still returns it.
  if (figures.perCall.count > 0) {
    const Figure figure = FigureOf(figures);
    database.Query(
        "INSERT INTO figure (entry_id, median, lower, upper, coverage, processes, mean, min,"
        " stddev, mad, cpu_median) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)",
        {id, figure.median, figure.lower, figure.upper, figure.coverage,
         Integer(static_cast<std::uint64_t>(figure.processes)), figure.mean, figure.min,
         figure.stddev, figure.mad, figure.cpuMedian});
  }
  std::vector<Parameter> warnings;
  for (std::size_t i = 0; i < figures.warnings.size(); ++i) {
    const model::Warning& warning = figures.warnings[i];
    warnings.insert(warnings.end(),
                    {id, Integer(static_cast<std::uint64_t>(i)),
                     Integer(static_cast<int>(warning.kind)), warning.value, warning.other});
  }
  InsertRows(database, "INSERT INTO warning (entry_id, idx, kind, value, other)", 5, warnings);
}

// `row` has to have the column order of the SELECT in LoadRun, from id at 0 to skipped at 24. The
// child tables are read with four more queries per entry, keyed by that id.
StoredEntry EntryOf(Database& database, const Row& row) {
  StoredEntry entry;
  entry.name = Text(row[1]);
  entry.group = Text(row[2]);
  entry.testName = Text(row[3]);
  // Only the exact text "baseline" makes a baseline; anything else reads as a benchmark without an
  // error, unlike an unknown state, which throws.
  entry.kind =
      Text(row[4]) == "baseline" ? model::EntryKind::Baseline : model::EntryKind::Benchmark;
  entry.family = Text(row[5]);
  for (const std::string& value : Split(Text(row[6]))) {
    entry.arguments.push_back(std::strtoll(value.c_str(), nullptr, 10));
  }
  entry.argumentNames = Split(Text(row[7]));
  entry.threads = static_cast<int>(Whole(row[8]));
  entry.optimised = OptionalBool(row[9]);
  entry.ndebug = OptionalBool(row[10]);
  model::EntryResult& result = entry.result;
  result.state = StateOf(Text(row[11]));
  result.failure = Text(row[12]);
  result.samples = static_cast<std::uint64_t>(Whole(row[13]));
  result.callsPerSample = static_cast<std::uint64_t>(Whole(row[14]));
  result.timeReported = Whole(row[15]) != 0;
  result.wallNanoseconds = static_cast<std::uint64_t>(Whole(row[16]));
  result.baselineUnit = static_cast<std::uint64_t>(Whole(row[17]));
  result.baselineRatio = OptionalReal(row[18]);
  result.perCallRatio = OptionalReal(row[19]);
  result.medianRatio = OptionalReal(row[20]);
  result.user.bytesPerCall = OptionalReal(row[21]);
  result.user.itemsPerCall = OptionalReal(row[22]);
  result.user.label = Text(row[23]);
  result.skipped = Whole(row[24]) != 0;

  const Parameter key = std::int64_t{Whole(row[0])};
  for (const Row& sample : database.Query(
           "SELECT ns, cpu_ns, process FROM sample WHERE entry_id = $1 ORDER BY idx", {key})) {
    result.sampleNanoseconds.push_back(static_cast<std::uint64_t>(Whole(sample[0])));
    // NULLs are passed over, not stored as 0. As RecordEntry writes them only past the end of the
    // shorter list, the values that remain keep their positions and the list gets its old length
    // back.
    if (sample[1]) {
      result.sampleCpuNanoseconds.push_back(static_cast<std::uint64_t>(Whole(sample[1])));
    }
    if (sample[2]) {
      result.sampleProcesses.push_back(static_cast<std::size_t>(Whole(sample[2])));
    }
  }
  for (const Row& counter : database.Query(
           "SELECT name, kind, value FROM counter WHERE entry_id = $1 ORDER BY name, idx", {key})) {
    const auto kind = static_cast<CounterKind>(Whole(counter[1]));
    // The first row of a name creates the series with its kind; for later rows try_emplace returns
    // the one already there, and the value is appended. The values come out in their stored order
    // because the query sorts by idx within a name.
    result.user.counters.try_emplace(Text(counter[0]), model::CounterSeries{kind, {}})
        .first->second.values.push_back(Real(counter[2]));
  }
  const Rows figure = database.Query(
      "SELECT median, lower, upper, coverage, processes, mean, min, stddev, mad, cpu_median"
      " FROM figure WHERE entry_id = $1",
      {key});
  if (!figure.empty()) {
    const Row& f = figure[0];
    // Filled by position, so the SELECT above has to follow the order of Figure's fields; a
    // swapped pair of doubles would compile and go unnoticed. History fills the same struct in the
    // same order from its column 3 on.
    entry.figure = Figure{
        Real(f[0]), Real(f[1]), Real(f[2]), Real(f[3]), static_cast<std::size_t>(Whole(f[4])),
        Real(f[5]), Real(f[6]), Real(f[7]), Real(f[8]), Real(f[9])};
  }
  for (const Row& warning : database.Query(
           "SELECT kind, value, other FROM warning WHERE entry_id = $1 ORDER BY idx", {key})) {
    model::Warning& found = entry.warnings.emplace_back();
    found.kind = static_cast<model::WarningKind>(Whole(warning[0]));
    found.value = Real(warning[1]);
    found.other = Real(warning[2]);
  }
  return entry;
}

// Ends after the joins so that callers can append their own WHERE; RunRowOf reads the columns by
// position. Entries are counted in a subquery, which keeps one row per run and gives 0 for a run
// without entries.
constexpr const char* kRunColumns =
    "SELECT run.id, run.time, machine.name, build.commit_id, build.branch, run.exit_status,"
    " run.interrupted, (SELECT COUNT(*) FROM entry WHERE entry.run_id = run.id)"
    " FROM run JOIN machine ON machine.id = run.machine_id JOIN build ON build.id = run.build_id";

RunRow RunRowOf(const Row& row) {
  RunRow run;
  run.id = Whole(row[0]);
  run.time = Text(row[1]);
  run.machine = Text(row[2]);
  run.commit = Text(row[3]);
  run.branch = Text(row[4]);
  run.exitStatus = static_cast<int>(Whole(row[5]));
  run.interrupted = Whole(row[6]) != 0;
  run.entries = static_cast<std::size_t>(Whole(row[7]));
  return run;
}

}  // namespace

// Works out what the figure table stores. With two or more processes, the median and its interval
// both come from the per-process calculation, so the median can differ from perCall.median;
// otherwise they describe the samples taken together. Mean, minimum and the spreads come from the
// per-call statistics in both cases.
Figure FigureOf(const model::EntryFigures& figures) {
  const model::MeasuredEntry measured = model::MeasuredOf(*figures.entry.result);
  Figure figure;
  // No process counted is taken as one, so the stored number is at least 1 and the single-process
  // branch handles it.
  figure.processes = std::max<std::size_t>(model::ProcessCount(measured), 1);
  if (figure.processes >= 2) {
    const model::ProcessFigure over = model::FigureOverProcesses(measured, kFigureConfidence);
    figure.median = over.median;
    figure.lower = over.interval.lower;
    figure.upper = over.interval.upper;
    figure.coverage = over.interval.coverage;
  } else {
    const model::OrderStatisticInterval interval =
        model::MedianInterval(measured.nanoseconds, kFigureConfidence);
    figure.median = figures.perCall.median;
    figure.lower = interval.lower;
    figure.upper = interval.upper;
    figure.coverage = interval.coverage;
  }
  figure.mean = figures.perCall.mean;
  figure.min = figures.perCall.min;
  figure.stddev = figures.perCall.standardDeviation;
  figure.mad = figures.perCall.medianAbsoluteDeviation;
  figure.cpuMedian = figures.cpuPerCall.median;
  return figure;
}

// Takes over the connection but creates no tables; on a new database Migrate has to run before any
// other method.
Store::Store(std::unique_ptr<Database> database) : database_(std::move(database)) {}

// Can be called on each start: at the newest version there is no migration left to apply, and the
// transaction commits without a schema change.
void Store::Migrate() { MigrateTo(*database_, NewestVersion()); }

// Finds the machine's row or creates it. DO NOTHING relies on the table's UNIQUE (name, host,
// cpus), so the same name with a different CPU count is a machine of its own.
std::int64_t Store::MachineId(const MachineInfo& machine) {
  const std::vector<Parameter> key = {machine.name, machine.host,
                                      Integer(static_cast<std::uint64_t>(machine.cpus))};
  // A writer at once with this one may insert the same row first: this one's
  // insert then waits for it and leaves it be.
  database_->Query(
      "INSERT INTO machine (name, host, cpus) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING", key);
  // Asks for the id in a second statement, because an INSERT that met a conflict and did nothing
  // returns no row. After the insert the row exists either way.
  return Whole(
      database_->Query("SELECT id FROM machine WHERE name = $1 AND host = $2 AND cpus = $3", key)
          .at(0)
          .at(0));
}

// Works as MachineId does, with all six columns as the key: the same commit built with other flags
// gets a second row and its own id. The order in `key` serves both statements, so they have to
// change together.
std::int64_t Store::BuildId(const BuildInfo& build) {
  const std::vector<Parameter> key = {build.commit,    build.branch,   build.version,
                                      build.buildType, build.compiler, build.flags};
  database_->Query(
      "INSERT INTO build (commit_id, branch, version, build_type, compiler, flags)"
      " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING",
      key);
  return Whole(database_
                   ->Query("SELECT id FROM build WHERE commit_id = $1 AND branch = $2"
                           " AND version = $3 AND build_type = $4 AND compiler = $5 AND flags = $6",
                           key)
                   .at(0)
                   .at(0));
}

// Stores the whole run or nothing. The order follows the foreign keys: machine and build before
// the run, the run before its processes and entries. It returns the new run's id, which LoadRun
// accepts.
std::int64_t Store::RecordRun(const RunInfo& info, const model::RunResults& results,
                              const model::Analysis& analysis) {
  // SQLite: a second writer waits here for the first one's transaction.
  database_->BeginWrite();
  try {
    const std::int64_t machine = MachineId(info.machine);
    const std::int64_t build = BuildId(info.build);
    // An unmeasured overhead is NaN here and goes in as NULL, which LoadRun reads back as NaN. The
    // round seed is stored as decimal text, since an unsigned 64-bit seed may not fit a signed
    // integer column.
    const std::int64_t id = InsertReturningId(
        *database_,
        "INSERT INTO run (machine_id, build_id, time, options, measure, exit_status, interrupted,"
        " signal, context, call_overhead_ns, clock_step_ns, round_seed) VALUES ($1, $2, $3, $4,"
        " $5, $6, $7, $8, $9, $10, $11, $12)",
        {machine, build, info.time, info.options, info.measure, Integer(info.exitStatus),
         Integer(info.interrupted), Integer(results.signal), info.context,
         std::isnan(results.callOverheadNs) ? Parameter() : Parameter(results.callOverheadNs),
         results.clockStepNs,
         results.roundSeed ? Parameter(std::to_string(*results.roundSeed)) : Parameter()});
    // Collects each process number once across all entries, as the table's primary key (run_id,
    // idx) refuses a repeat. Entries with samples from processes 0, 0, 1 and 1, 2 give the rows 0,
    // 1 and 2.
    std::vector<std::size_t> processes;
    for (const model::RunEntry& entry : results.entries) {
      for (const std::size_t process : entry.result->sampleProcesses) {
        if (std::find(processes.begin(), processes.end(), process) == processes.end()) {
          processes.push_back(process);
        }
      }
    }
    std::sort(processes.begin(), processes.end());
    std::vector<Parameter> processRows;
    for (const std::size_t process : processes) {
      processRows.insert(processRows.end(), {id, Integer(static_cast<std::uint64_t>(process))});
    }
    InsertRows(*database_, "INSERT INTO process (run_id, idx)", 2, processRows);
    // The position in `analysis.figures` becomes the entry's idx, the order in which LoadRun
    // returns the entries.
    for (std::size_t i = 0; i < analysis.figures.size(); ++i) {
      RecordEntry(*database_, id, i, analysis.figures[i]);
    }
    database_->Query("COMMIT");
    return id;
  } catch (...) {
    // Catches every exception, not only StoreError, so that the connection is not left inside an
    // open transaction. RollBack swallows its own StoreError, and the first error is the one
    // passed on.
    RollBack(*database_);
    throw;
  }
}

// Lists the newest runs first, by id. An empty field in the filter sets no condition, and a limit
// of 0 means no limit.
std::vector<RunRow> Store::ListRuns(const RunFilter& filter, std::size_t limit) {
  // A condition that always holds lets each filter below start with AND, whichever of them comes
  // first.
  std::string sql = std::string(kRunColumns) + " WHERE 1 = 1";
  std::vector<Parameter> parameters;
  const auto add = [&](const std::string& condition, const std::string& value) {
    if (!value.empty()) {
      // The value is added before its number is taken, so the size is its placeholder. With only a
      // branch given the text reads "build.branch = $1"; with a machine as well, the branch
      // becomes $2.
      parameters.emplace_back(value);
      sql += " AND " + condition + std::to_string(parameters.size());
    }
  };
  add("machine.name = $", filter.machine);
  add("build.branch = $", filter.branch);
  if (!filter.entry.empty()) {
    parameters.emplace_back(filter.entry);
    // EXISTS rather than a join, so a run that holds the name in several entries is still listed
    // once.
    sql += " AND EXISTS (SELECT 1 FROM entry WHERE entry.run_id = run.id AND entry.name = $" +
           std::to_string(parameters.size()) + ")";
  }
  sql += " ORDER BY run.id DESC";
  if (limit > 0) {
    sql += " LIMIT " + std::to_string(limit);
  }
  std::vector<RunRow> runs;
  for (const Row& row : database_->Query(sql, parameters)) {
    runs.push_back(RunRowOf(row));
  }
  return runs;
}

// Rebuilds a run from its tables: the summary row, the full run information, then each entry
// through EntryOf. An unknown id throws instead of giving an empty run.
StoredRun Store::LoadRun(std::int64_t id) {
  const Rows rows = database_->Query(std::string(kRunColumns) + " WHERE run.id = $1", {id});
  if (rows.empty()) {
    throw StoreError("the store holds no run " + std::to_string(id));
  }
  StoredRun run;
  run.row = RunRowOf(rows[0]);
  // Copies the row, because the Rows it is taken from is a temporary that ends with this
  // statement.
  const Row info = database_->Query(
      "SELECT machine.name, machine.host, machine.cpus, build.commit_id, build.branch,"
      " build.version, build.build_type, build.compiler, build.flags, run.time, run.options,"
      " run.measure, run.exit_status, run.interrupted, run.context, run.signal,"
      " run.call_overhead_ns, run.clock_step_ns, run.round_seed FROM run"
      " JOIN machine ON machine.id = run.machine_id JOIN build ON build.id = run.build_id"
      " WHERE run.id = $1",
      {id})[0];
  run.info.machine = {Text(info[0]), Text(info[1]), static_cast<unsigned>(Whole(info[2]))};
  run.info.build = {Text(info[3]), Text(info[4]), Text(info[5]),
                    Text(info[6]), Text(info[7]), Text(info[8])};
  run.info.time = Text(info[9]);
  run.info.options = Text(info[10]);
  run.info.measure = Text(info[11]);
  run.info.exitStatus = static_cast<int>(Whole(info[12]));
  run.info.interrupted = Whole(info[13]) != 0;
  run.info.context = Text(info[14]);
  run.signal = static_cast<int>(Whole(info[15]));
  run.callOverheadNs = Real(info[16]);
  run.clockStepNs = Real(info[17]);
  // A run without a seed leaves the field unset, so a seed of 0 can be told from none. strtoull
  // covers the full unsigned range, which Whole would cut off.
  if (info[18]) {
    run.roundSeed = std::strtoull(info[18]->c_str(), nullptr, 10);
  }
  for (const Row& row : database_->Query(
           "SELECT id, name, group_name, test_name, kind, family, arguments, argument_names,"
           " threads, optimised, ndebug, state, failure, samples, calls_per_sample, time_reported,"
           " wall_ns, baseline_unit, baseline_ratio, per_call_ratio, median_ratio, bytes_per_call,"
           " items_per_call, label, skipped FROM entry WHERE run_id = $1 ORDER BY idx",
           {id})) {
    run.entries.push_back(EntryOf(*database_, row));
  }
  return run;
}

// Gives one point per matching entry, oldest run first, the reverse of ListRuns. Interrupted runs
// and entries that did not end as 'ran' are left out; that literal has to match what StateText
// wrote. The machine is matched by name alone, so rows that differ in host or CPU count share one
// history.
std::vector<HistoryPoint> Store::History(const std::string& entry, const std::string& machine,
                                         const std::string& branch) {
  std::vector<HistoryPoint> points;
  for (const Row& row : database_->Query(
           "SELECT run.id, run.time, build.commit_id, figure.median, figure.lower, figure.upper,"
           " figure.coverage, figure.processes, figure.mean, figure.min, figure.stddev,"
           " figure.mad, figure.cpu_median FROM figure"
           " JOIN entry ON entry.id = figure.entry_id JOIN run ON run.id = entry.run_id"
           " JOIN machine ON machine.id = run.machine_id JOIN build ON build.id = run.build_id"
           " WHERE entry.name = $1 AND machine.name = $2 AND build.branch = $3"
           " AND run.interrupted = 0 AND entry.state = 'ran' ORDER BY run.id",
           {entry, machine, branch})) {
    HistoryPoint& point = points.emplace_back();
    point.runId = Whole(row[0]);
    point.time = Text(row[1]);
    point.commit = Text(row[2]);
    point.figure = Figure{Real(row[3]),
                          Real(row[4]),
                          Real(row[5]),
                          Real(row[6]),
                          static_cast<std::size_t>(Whole(row[7])),
                          Real(row[8]),
                          Real(row[9]),
                          Real(row[10]),
                          Real(row[11]),
                          Real(row[12])};
  }
  return points;
}

// Names come from entries that have a figure; one that was stored without measurements alone is
// not offered. DISTINCT folds the many runs of an entry into one name.
std::vector<std::string> Store::EntryNames(const std::string& machine, const std::string& branch) {
  std::vector<std::string> names;
  for (const Row& row : database_->Query(
           "SELECT DISTINCT entry.name FROM figure JOIN entry ON entry.id = figure.entry_id"
           " JOIN run ON run.id = entry.run_id JOIN machine ON machine.id = run.machine_id"
           " JOIN build ON build.id = run.build_id"
           " WHERE machine.name = $1 AND build.branch = $2 ORDER BY entry.name",
           {machine, branch})) {
    names.push_back(Text(row[0]));
  }
  return names;
}

// Keeps the newest `keep` runs of each pair of machine name and branch and returns how many runs
// were deleted. With keep = 2 and runs 1, 4, 7 and 9 in one pair, 9 and 7 take places 1 and 2, and
// 4 and 1 go. A `keep` of 0 deletes every run.
std::size_t Store::Prune(std::size_t keep) {
  database_->BeginWrite();
  try {
    // The runs of each machine and branch past the newest `keep`.
    const Rows doomed = database_->Query(
        "SELECT id FROM (SELECT run.id, ROW_NUMBER() OVER (PARTITION BY machine.name,"
        " build.branch ORDER BY run.id DESC) AS place FROM run"
        " JOIN machine ON machine.id = run.machine_id JOIN build ON build.id = run.build_id)"
        " AS numbered WHERE place > $1",
        {Integer(static_cast<std::uint64_t>(keep))});
    for (const Row& row : doomed) {
      // Only the run is named here: the cascades remove its processes and entries, and with the
      // entries their samples, counters, figures and warnings. Machine and build rows stay, ready
      // for MachineId and BuildId to find again.
      database_->Query("DELETE FROM run WHERE id = $1", {Whole(row[0])});
    }
    database_->Query("COMMIT");
    return doomed.size();
  } catch (...) {
    RollBack(*database_);
    throw;
  }
}

}  // namespace store
}  // namespace zorvik
