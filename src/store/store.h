// zorvik's history of runs, in SQLite or PostgreSQL: record a run whole, read
// runs and an entry's figures back.
#ifndef ZORVIK_SRC_STORE_STORE_H
#define ZORVIK_SRC_STORE_STORE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "model/entry_result.h"
#include "model/run_results.h"
#include "store/database.h"

namespace zorvik {
namespace store {

struct MachineInfo {
  // --machine, or the host's name.
  std::string name;
  std::string host;
  unsigned cpus = 0;
};

struct BuildInfo {
  std::string commit;
  std::string branch;
  std::string version;
  std::string buildType;
  std::string compiler;
  std::string flags;
};

// What a run was, beside what it measured.
struct RunInfo {
  MachineInfo machine;
  BuildInfo build;
  // ISO 8601, as the JSON's date.
  std::string time;
  // The command line's options, as given.
  std::string options;
  // "time" (the clock), "instructions" or "cache".
  std::string measure = "time";
  int exitStatus = 0;
  bool interrupted = false;
  // The JSON's context object, as text.
  std::string context = "{}";
};

// An entry's figure in one run, in ns per call: the median (over processes
// when it ran in several) with an interval for it, and the summary's figures.
struct Figure {
  double median = 0.0;
  double lower = 0.0;
  double upper = 0.0;
  double coverage = 0.0;
  std::size_t processes = 0;
  double mean = 0.0;
  double min = 0.0;
  double stddev = 0.0;
  double mad = 0.0;
  double cpuMedian = 0.0;
};

// The interval's coverage that the figure asks for.
constexpr double kFigureConfidence = 0.95;
[[nodiscard]] Figure FigureOf(const model::EntryFigures& figures);

// A stored run as a list shows it.
struct RunRow {
  std::int64_t id = 0;
  std::string time;
  std::string machine;
  std::string commit;
  std::string branch;
  int exitStatus = 0;
  bool interrupted = false;
  std::size_t entries = 0;
};

// Empty members match any run; `entry` keeps the runs that measured it.
struct RunFilter {
  std::string machine;
  std::string branch;
  std::string entry;
};

// An entry of a stored run, as the run held it.
struct StoredEntry {
  std::string name;
  std::string group;
  std::string testName;
  model::EntryKind kind = model::EntryKind::Benchmark;
  std::string family;
  std::vector<std::int64_t> arguments;
  std::vector<std::string> argumentNames;
  int threads = 0;
  std::optional<bool> optimised;
  std::optional<bool> ndebug;
  // Every field the store keeps: state, failure, samples, calls, every
  // sample's times and process, ratios, user figures.
  model::EntryResult result;
  std::optional<Figure> figure;
  // Kind and figures of each warning, as the analysis found them.
  std::vector<model::Warning> warnings;
};

struct StoredRun {
  RunRow row;
  RunInfo info;
  int signal = 0;
  double callOverheadNs = 0.0;
  double clockStepNs = 0.0;
  std::optional<std::uint64_t> roundSeed;
  std::vector<StoredEntry> entries;
};

// One run's figure of one entry, in the order of the runs.
struct HistoryPoint {
  std::int64_t runId = 0;
  std::string time;
  std::string commit;
  Figure figure;
};

class Store {
 public:
  explicit Store(std::unique_ptr<Database> database);

  // PATH: a SQLite file, created on first use; postgresql://...: a server.
  // Not migrated yet. Throws StoreError.
  [[nodiscard]] static Store Open(const std::string& url);
  // Why this build cannot open `url` (a back end left out), or empty.
  [[nodiscard]] static std::string Unavailable(const std::string& url);

  // Brings the schema to the newest version.
  void Migrate();

  // The run whole in one transaction, or nothing of it; its id.
  std::int64_t RecordRun(const RunInfo& info, const model::RunResults& results,
                         const model::Analysis& analysis);

  // Newest first; `limit` 0: all.
  [[nodiscard]] std::vector<RunRow> ListRuns(const RunFilter& filter, std::size_t limit = 0);
  // Throws StoreError for a run that is not there.
  [[nodiscard]] StoredRun LoadRun(std::int64_t id);
  // The entry's figure in every run on the machine and branch that measured
  // it to the end, oldest first; interrupted runs are left out.
  [[nodiscard]] std::vector<HistoryPoint> History(const std::string& entry,
                                                  const std::string& machine,
                                                  const std::string& branch);
  // The entries with figures on the machine and branch, by name.
  [[nodiscard]] std::vector<std::string> EntryNames(const std::string& machine,
                                                    const std::string& branch);
  // Deletes all but the newest `keep` runs of each machine and branch; the
  // number deleted.
  std::size_t Prune(std::size_t keep);

  Database& database() { return *database_; }

 private:
  std::int64_t MachineId(const MachineInfo& machine);
  std::int64_t BuildId(const BuildInfo& build);
  std::unique_ptr<Database> database_;
};

}  // namespace store
}  // namespace zorvik

#endif  // ZORVIK_SRC_STORE_STORE_H
