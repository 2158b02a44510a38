// zorvik-history's commands over the store, each writing one table as text,
// JSON or Markdown.
#include "cli/history_main.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/store_run.h"
#include "model/analysis.h"
#include "model/change_points.h"
#include "model/record_access.h"
#include "reporting/history_page.h"
#include "reporting/json_report.h"
#include "reporting/printable_text.h"
#include "running/exit_status.h"
#include "store/store.h"
#include "zorvik/version.h"

namespace zorvik {
namespace cli {

namespace {

using Json = nlohmann::ordered_json;

// Runs one command of zorvik-history. HistoryMain has Parse sort the command line into
// HistoryOptions and hands them to Execute, which checks them, opens and migrates the store, and
// calls the command's function. List, Show, Changes and Gate return a Table that Write prints in
// the chosen format; Page and Export return a finished document instead. Changes and Page both
// take their change points from SeriesOf, so the table and the charts agree for the same options.
// Errors travel as exceptions up to HistoryMain, which turns them into a message and an exit
// status.
constexpr int kGateFailed = runner::kSlowerStatus;

// Thrown for a mistake on the command line. It does not derive from std::exception, so HistoryMain
// catches it apart and answers with kUsageStatus and a pointer to --help.
struct UsageError {
  std::string message;
};

// The command line once sorted: the first plain word is the command, later ones are its arguments,
// and `values` maps an option's name without its dashes to its text. An option given twice keeps
// the later value.
struct HistoryOptions {
  std::string command;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> values;

  // The fallback stands in for an option that was not given. One given as empty, such as
  // "--format=", yields the empty text instead.
  [[nodiscard]] std::string Value(const std::string& name, const std::string& fallback = "") const {
    const auto found = values.find(name);
    return found == values.end() ? fallback : found->second;
  }
  // An empty value counts as not given here, unlike in Value.
  [[nodiscard]] double Number(const std::string& name, double fallback) const {
    const std::string text = Value(name);
    if (text.empty()) {
      return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // A conversion that stops early leaves `end` on the first unread character, so "5%" is
    // refused. strtod also reads "inf" and "nan" and turns an overflow into infinity, which
    // isfinite catches.
    if (*end != '\0' || !std::isfinite(value) || value < 0) {
      throw UsageError{"--" + name + ": '" + text + "' is not a number of 0 or more"};
    }
    return value;
  }
};

constexpr const char* kUsage =
    "Usage: zorvik-history COMMAND --store=PATH|URL [OPTION]...\n"
    "Reads the runs that zorvik --store recorded.\n"
    "\n"
    "Commands:\n"
    "  list                  the runs, newest first (--machine, --branch, --entry,\n"
    "                        --limit=N)\n"
    "  show ENTRY            the entry's figure per run with its interval\n"
    "  changes               the change points of each entry (--entry=NAME for one)\n"
    "  gate                  exit 3 when the newest run is slower than the runs since\n"
    "                        the last change by more than --fail-above=PERCENT, with\n"
    "                        the newest's rank among them at most --alpha\n"
    "  page --html=FILE      an HTML page: a chart of each entry's figure over the\n"
    "                        runs with its change points marked (--entry=NAME for one)\n"
    "  export RUN            the run as Google Benchmark's JSON (--output=FILE)\n"
    "  prune --keep=N        keep the newest N runs of each machine and branch\n"
    "\n"
    "Options:\n"
    "  --store=PATH|URL      a SQLite file or a postgresql://... server\n"
    "  --machine=NAME        default: the host's name\n"
    "  --branch=NAME         default: ZORVIK_BRANCH, else git's branch here\n"
    "  --format=FORMAT       text (default), json or markdown\n"
    "  --alpha=P             the significance of changes and of gate (default 0.01\n"
    "                        for changes, 0.05 for gate)\n";

// Reads the words from left to right and throws UsageError at the first wrong one. Whether the
// command exists, and which options it needs, is left to Execute and the commands.
HistoryOptions Parse(int argc, char** argv) {
  HistoryOptions options;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Returns at once, so words after --help are not checked, while a mistake before it is still
    // reported.
    if (argument == "--help" || argument == "-h") {
      options.command = "help";
      return options;
    }
    if (argument.substr(0, 2) != "--") {
      (options.command.empty() ? options.command : options.arguments.emplace_back()) =
          std::string(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    // For "--limit=5" the sign is at 7, so 5 characters from 2 give "limit". Without a sign
    // `equals` is npos, and npos - 2 is still more than the text holds, so substr takes the rest.
    const std::string name(argument.substr(2, equals - 2));
    static constexpr std::array<std::string_view, 11> kKnown = {
        "store", "machine",    "branch", "entry", "limit", "format",
        "alpha", "fail-above", "output", "keep",  "html"};
    if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end()) {
      throw UsageError{"unknown option '" + std::string(argument) + "'"};
    }
    // The split is at the first equals sign, so a value may hold more of them, as a URL's query
    // does. Without one the next word is the value, even if it begins with dashes.
    if (equals != std::string_view::npos) {
      options.values[name] = std::string(argument.substr(equals + 1));
    } else if (i + 1 < arguments.size()) {
      options.values[name] = std::string(arguments[++i]);
    } else {
      throw UsageError{"--" + name + " needs a value"};
    }
  }
  return options;
}

// A table: its columns, and rows of JSON values (strings and numbers).
struct Table {
  std::vector<std::string> columns;
  // A row must have one cell for each column, in the same order, since Write pairs them by index.
  std::vector<std::vector<Json>> rows;
};

std::string CellText(const Json& cell) {
  if (cell.is_string()) {
    return cell.get<std::string>();
  }
  // Four significant digits are for reading: 1234.56 becomes "1235" and 12345.6 becomes
  // "1.235e+04". Whole numbers go through dump and keep their digits.
  if (cell.is_number_float()) {
    std::ostringstream text;
    text << std::setprecision(4) << cell.get<double>();
    return text.str();
  }
  return cell.is_null() ? "-" : cell.dump();
}

// Expects a format that Execute has checked, as anything but json and markdown comes out as text.
// JSON gets the cells as they are, so its numbers are not rounded by CellText as they are in the
// other two.
void Write(std::ostream& out, const Table& table, const std::string& format) {
  if (format == "json") {
    Json rows = Json::array();
    for (const auto& row : table.rows) {
      Json object = Json::object();
      for (std::size_t c = 0; c < table.columns.size(); ++c) {
        object[table.columns[c]] = row[c];
      }
      rows.push_back(object);
    }
    out << rows.dump(2) << '\n';
    return;
  }
  if (format == "markdown") {
    std::string line = "|";
    std::string rule = "|";
    for (const std::string& column : table.columns) {
      line += " " + column + " |";
      rule += "---|";
    }
    out << line << '\n' << rule << '\n';
    for (const auto& row : table.rows) {
      out << '|';
      for (const Json& cell : row) {
        out << ' ' << report::Printable(CellText(cell)) << " |";
      }
      out << '\n';
    }
    return;
  }
  // Widths need a pass over the whole table before the first line is written. As the maximum of
  // heading and cells, a width is at least any cell's size, so the subtraction in `line` cannot
  // wrap below zero.
  std::vector<std::size_t> widths;
  for (const std::string& column : table.columns) {
    widths.push_back(column.size());
  }
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], CellText(row[c]).size());
    }
  }
  const auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      text += cells[c];
      // Pads up to the column's width plus two blanks: a cell of 2 in a column of 6 is followed by
      // 6. The last column gets none, so lines have no trailing padding.
      if (c + 1 < cells.size()) {
        text += std::string(widths[c] - cells[c].size() + 2, ' ');
      }
    }
    out << report::Printable(text) << '\n';
  };
  line(table.columns);
  for (const auto& row : table.rows) {
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (const Json& cell : row) {
      cells.push_back(CellText(cell));
    }
    line(cells);
  }
}

// The machine and branch the history is read for.
struct Scope {
  std::string machine;
  std::string branch;
};

// Lets RunInfoOf fill in what the options leave empty, instead of repeating its defaults here.
// Show, Changes, Gate and Page read one machine's and branch's history through this.
Scope ScopeOf(const HistoryOptions& options) {
  Options run;
  run.machine = options.Value("machine");
  run.branch = options.Value("branch");
  const store::RunInfo info = RunInfoOf(run);
  return {info.machine.name, info.build.branch};
}

// Passes the filters on as given, without ScopeOf's defaults, so an option left out reaches the
// store as an empty string.
Table List(store::Store& store, const HistoryOptions& options) {
  const std::string limit = options.Value("limit", "0");
  Table table{{"run", "time", "machine", "branch", "commit", "entries", "exit", "interrupted"}, {}};
  for (const store::RunRow& run :
       store.ListRuns({options.Value("machine"), options.Value("branch"), options.Value("entry")},
                      std::stoul(limit))) {
    table.rows.push_back({run.id, run.time, run.machine, run.branch, run.commit, run.entries,
                          run.exitStatus, run.interrupted ? "yes" : "no"});
  }
  return table;
}

Table Show(store::Store& store, const HistoryOptions& options) {
  if (options.arguments.size() != 1) {
    throw UsageError{"show needs one entry's name"};
  }
  const Scope scope = ScopeOf(options);
  Table table{
      {"run", "commit", "time", "median_ns", "lower_ns", "upper_ns", "coverage", "processes"}, {}};
  for (const store::HistoryPoint& point :
       store.History(options.arguments[0], scope.machine, scope.branch)) {
    const store::Figure& f = point.figure;
    table.rows.push_back({point.runId, point.commit, point.time, f.median, f.lower, f.upper,
                          f.coverage, f.processes});
  }
  return table;
}

// A name given with --entry is taken as it is, without asking the store whether it has such an
// entry.
std::vector<std::string> EntriesOf(store::Store& store, const HistoryOptions& options,
                                   const Scope& scope) {
  const std::string entry = options.Value("entry");
  return entry.empty() ? store.EntryNames(scope.machine, scope.branch)
                       : std::vector<std::string>{entry};
}

// Keeps the points' order and number, so an index into the medians is also an index into the
// points. Changes relies on this to find a change's commits.
std::vector<double> Medians(const std::vector<store::HistoryPoint>& points) {
  std::vector<double> medians;
  medians.reserve(points.size());
  for (const store::HistoryPoint& point : points) {
    medians.push_back(point.figure.median);
  }
  return medians;
}

// The entry's figures with the change points among them, as changes and the
// page both find them.
struct EntrySeries {
  std::vector<store::HistoryPoint> points;
  std::vector<model::ChangePoint> changes;
};

// The default for alpha is the one ChangePointSettings starts with. Points and changes are
// returned together because a change refers to its run by index into these very points.
EntrySeries SeriesOf(store::Store& store, const std::string& entry, const Scope& scope,
                     const HistoryOptions& options) {
  model::ChangePointSettings settings;
  settings.alpha = options.Number("alpha", settings.alpha);
  EntrySeries series;
  series.points = store.History(entry, scope.machine, scope.branch);
  series.changes = model::FindChangePoints(Medians(series.points), settings);
  return series;
}

Table Changes(store::Store& store, const HistoryOptions& options) {
  const Scope scope = ScopeOf(options);
  Table table{{"entry", "first_bad_commit", "last_good_commit", "first_bad_run", "change_percent",
               "lower_percent", "upper_percent", "before_ns", "after_ns", "p"},
              {}};
  for (const std::string& entry : EntriesOf(store, options, scope)) {
    const EntrySeries series = SeriesOf(store, entry, scope, options);
    const std::vector<store::HistoryPoint>& points = series.points;
    for (const model::ChangePoint& change : series.changes) {
      // A change's index is the first run after it and index - 1 the last run before it, so the
      // index must be 1 or more. Changes are fractions: 0.25 is shown as 25 per cent.
      table.rows.push_back({entry, points[change.index].commit, points[change.index - 1].commit,
                            points[change.index].runId, 100 * change.change,
                            100 * change.changeLower, 100 * change.changeUpper, change.before,
                            change.after, change.pValue});
    }
  }
  return table;
}

// Judges the newest run's entries and adds a row for each. `failed` is set once an entry is slower
// and is not cleared here, so the caller must start it as false.
Table Gate(store::Store& store, const HistoryOptions& options, bool& failed) {
  // Tested before Number is called, which would turn a missing limit into 0 and let the gate run
  // with it.
  if (options.Value("fail-above").empty()) {
    throw UsageError{"gate needs --fail-above=PERCENT"};
  }
  const double failAbove = options.Number("fail-above", 0.0);
  const Scope scope = ScopeOf(options);
  model::ChangePointSettings settings;
  // Kept apart from `settings`, which goes to JudgeNewest with its own defaults; this alpha
  // decides the verdict alone.
  const double alpha = options.Number("alpha", 0.05);
  const std::vector<store::RunRow> newest = store.ListRuns({scope.machine, scope.branch, ""}, 1);
  Table table{{"entry", "commit", "runs_judged_against", "median_ns", "newest_ns", "change_percent",
               "p", "verdict"},
              {}};
  for (const std::string& entry : EntriesOf(store, options, scope)) {
    const std::vector<store::HistoryPoint> points =
        store.History(entry, scope.machine, scope.branch);
    // The last point must belong to the scope's newest run. If run 9 is the newest and an entry
    // last ran in run 7, its old figure says nothing about run 9, and the entry gets no row.
    if (points.empty() || newest.empty() || points.back().runId != newest.front().id) {
      continue;  // not in the newest run
    }
    const model::NewestJudgement judgement = model::JudgeNewest(Medians(points), settings);
    // Both tests must hold: with a limit of 5 and alpha 0.05, a change of 0.08 is 8 per cent and
    // fails at p = 0.02, but not at p = 0.2. An entry without earlier runs to judge against cannot
    // fail.
    const bool slower =
        judgement.history > 0 && 100 * judgement.change > failAbove && judgement.pValue <= alpha;
    failed = failed || slower;
    const char* verdict = judgement.history == 0 ? "no history" : slower ? "FAILED" : "ok";
    table.rows.push_back({entry, points.back().commit, judgement.history, judgement.median,
                          points.back().figure.median, 100 * judgement.change, judgement.pValue,
                          verdict});
  }
  return table;
}

// Each entry's figures and change points as the page draws them.
std::string Page(store::Store& store, const HistoryOptions& options) {
  const Scope scope = ScopeOf(options);
  std::vector<report::EntryHistory> entries;
  for (const std::string& entry : EntriesOf(store, options, scope)) {
    // Not const, so that the changes can be moved out below; the points are still read after that.
    EntrySeries series = SeriesOf(store, entry, scope, options);
    report::EntryHistory& history = entries.emplace_back();
    history.name = entry;
    history.changes = std::move(series.changes);
    for (const store::HistoryPoint& point : series.points) {
      history.figures.push_back({point.runId, point.commit, point.time, point.figure.median,
                                 point.figure.lower, point.figure.upper});
    }
  }
  std::ostringstream html;
  report::WriteHistoryPage(html, entries, {{"machine", scope.machine}, {"branch", scope.branch}});
  return html.str();
}

// The stored run through the JSON writer, its context the one it was
// recorded with rather than this host's.
std::string Export(store::Store& store, const HistoryOptions& options) {
  if (options.arguments.size() != 1) {
    throw UsageError{"export needs one run's number (see list)"};
  }
  const store::StoredRun run = store.LoadRun(std::stoll(options.arguments[0]));
  model::RunResults results;
  for (const store::StoredEntry& entry : run.entries) {
    // The JSON writer works on benchmark records, so one is rebuilt from the stored entry, with
    // the plan's fields filled in from what the store kept.
    auto record = std::make_shared<BenchmarkInfo>(entry.group, entry.testName, 0, 0, nullptr);
    model::Plan& plan = detail::RecordAccess::PlanOf(*record);
    plan.familyName = entry.family;
    plan.arguments = entry.arguments;
    plan.argumentNames = entry.argumentNames;
    plan.threads = entry.threads;
    plan.optimised = entry.optimised;
    plan.ndebug = entry.ndebug;
    results.entries.push_back(
        {record, entry.kind, std::make_shared<const model::EntryResult>(entry.result)});
    // The count is made anew from the entries' states, as the other totals below come straight
    // from the stored run.
    if (entry.result.state == EntryState::Ran) {
      ++results.completed;
    }
  }
  results.signal = run.signal;
  results.callOverheadNs = run.callOverheadNs;
  results.clockStepNs = run.clockStepNs;
  results.roundSeed = run.roundSeed;
  std::ostringstream json;
  report::WriteJson(json, results, model::Analyze(results));
  // The writer's text is parsed again so that its context can be replaced as a whole. A stored
  // context that is not valid JSON throws, and the export ends with kFailedStatus.
  Json document = Json::parse(json.str());
  document["context"] = Json::parse(run.info.context);
  return document.dump(2) + "\n";
}

// Checks the format, the store's address, the command and page's file before the store is opened,
// so these mistakes leave it untouched. What show, export, gate and prune need is checked later,
// in their own code.
int Execute(const HistoryOptions& options) {
  const std::string format = options.Value("format", "text");
  if (format != "text" && format != "json" && format != "markdown") {
    throw UsageError{"--format: '" + format + "' is not text, json or markdown"};
  }
  const std::string url = options.Value("store");
  if (url.empty()) {
    throw UsageError{"--store=PATH|URL names the store to read"};
  }
  if (!store::Store::Unavailable(url).empty()) {
    throw UsageError{"--store: " + store::Store::Unavailable(url)};
  }
  static constexpr std::array<std::string_view, 7> kCommands = {"list", "show",   "changes", "gate",
                                                                "page", "export", "prune"};
  if (std::find(kCommands.begin(), kCommands.end(), options.command) == kCommands.end()) {
    throw UsageError{options.command.empty() ? "a command is needed"
                                             : "unknown command '" + options.command + "'"};
  }
  if (options.command == "page" && options.Value("html").empty()) {
    throw UsageError{"page needs --html=FILE"};
  }
  store::Store store = store::Store::Open(url);
  // Comes before the choice of command, so reading commands also work on a migrated store.
  store.Migrate();
  bool failed = false;
  if (options.command == "export" || options.command == "page") {
    const bool page = options.command == "page";
    // The text is complete before the file below is opened, which empties an existing one; an
    // error while building it leaves the old file alone.
    const std::string text = page ? Page(store, options) : Export(store, options);
    const std::string output = options.Value(page ? "html" : "output");
    // Only export gets here without a file, as page has been refused above without --html.
    if (output.empty()) {
      std::cout << text;
    } else {
      std::ofstream file(output, std::ios::binary);
      file << text;
      // Flushing brings out a failed write while it can still be reported. A file that could not
      // be opened ends here too, since its stream stays in the failed state.
      if (!file.flush()) {
        std::cerr << "zorvik-history: cannot write " << report::Printable(output) << std::endl;
        return runner::kFailedStatus;
      }
    }
    return std::cout.flush() ? 0 : 1;
  }
  Table table;
  if (options.command == "list") {
    table = List(store, options);
  } else if (options.command == "show") {
    table = Show(store, options);
  } else if (options.command == "changes") {
    table = Changes(store, options);
  } else if (options.command == "gate") {
    table = Gate(store, options, failed);
  } else {
    const std::string keep = options.Value("keep");
    // Digits alone are let through because stoul would take "-1" and wrap it round to a huge
    // number, and would read "5x" as 5. The other commands are handled above, so this branch is
    // prune's.
    if (keep.empty() || keep.find_first_not_of("0123456789") != std::string::npos) {
      throw UsageError{"prune needs --keep=N, a whole number"};
    }
    table = {{"runs_deleted"}, {{store.Prune(std::stoul(keep))}}};
  }
  Write(std::cout, table, format);
  // Output that could not be written outranks the gate's verdict: the status is then kFailedStatus
  // even when an entry was slower.
  if (!std::cout.flush()) {
    return runner::kFailedStatus;
  }
  return failed ? kGateFailed : 0;
}

}  // namespace

// The one place where errors become exit statuses. Usage errors get kUsageStatus; exceptions
// derived from std::exception, such as stoul's for a number out of range, get kFailedStatus.
int HistoryMain(int argc, char** argv) {
  try {
    const HistoryOptions options = Parse(argc, argv);
    if (options.command == "help") {
      std::cout << kUsage << std::flush;
      return std::cout ? 0 : 1;
    }
    return Execute(options);
  } catch (const UsageError& error) {
    // The message may quote the command line, so it passes through Printable before it reaches the
    // terminal.
    std::cerr << "zorvik-history: " << report::Printable(error.message) << " (see --help)"
              << std::endl;
    return runner::kUsageStatus;
  } catch (const std::exception& error) {
    std::cerr << "zorvik-history: " << report::Printable(error.what()) << std::endl;
    return runner::kFailedStatus;
  }
}

}  // namespace cli
}  // namespace zorvik
