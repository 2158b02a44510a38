// The store's tables, version by version.
#include "store/schema.h"

#include <string>
#include <vector>

namespace zorvik {
namespace store {

namespace {

constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";

std::string WithKey(std::string sql, const std::string& key) {
  const std::string mark = "@KEY@";
  for (std::size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at)) {
    sql.replace(at, mark.size(), key);
    at += key.size();
  }
  return sql;
}

}  // namespace

void RollBack(Database& database) noexcept {
  // A connection that failed has no transaction left to end; the error that
  // brought us here is the one to tell.
  try {
    database.Query("ROLLBACK");
  } catch (const StoreError&) {
  }
}

const std::vector<std::vector<std::string>>& Migrations() {
  // Each statement is one literal in pieces.
  // NOLINTBEGIN(bugprone-suspicious-missing-comma)
  static const std::vector<std::vector<std::string>> migrations = {
      // 1: machines, builds, runs and what each run measured.
      {
          "CREATE TABLE machine (id @KEY@, name TEXT NOT NULL, host TEXT NOT NULL,"
          " cpus INTEGER NOT NULL, UNIQUE (name, host, cpus))",
          "CREATE TABLE build (id @KEY@, commit_id TEXT NOT NULL, branch TEXT NOT NULL,"
          " version TEXT NOT NULL, build_type TEXT NOT NULL, compiler TEXT NOT NULL,"
          " flags TEXT NOT NULL,"
          " UNIQUE (commit_id, branch, version, build_type, compiler, flags))",
          // time: ISO 8601 as the JSON's date; context: the JSON's context object.
          "CREATE TABLE run (id @KEY@, machine_id BIGINT NOT NULL REFERENCES machine(id),"
          " build_id BIGINT NOT NULL REFERENCES build(id), time TEXT NOT NULL,"
          " options TEXT NOT NULL, measure TEXT NOT NULL, exit_status INTEGER NOT NULL,"
          " interrupted INTEGER NOT NULL, signal INTEGER NOT NULL, context TEXT NOT NULL,"
          " call_overhead_ns DOUBLE PRECISION, clock_step_ns DOUBLE PRECISION NOT NULL,"
          " round_seed TEXT)",
          "CREATE INDEX run_by_machine ON run (machine_id, build_id)",
          "CREATE TABLE process (run_id BIGINT NOT NULL REFERENCES run(id) ON DELETE CASCADE,"
          " idx INTEGER NOT NULL, PRIMARY KEY (run_id, idx))",
          // One row per entry a run took up, in run order (idx).
          "CREATE TABLE entry (id @KEY@, run_id BIGINT NOT NULL REFERENCES run(id) ON DELETE "
          "CASCADE,"
          " idx INTEGER NOT NULL, name TEXT NOT NULL, group_name TEXT NOT NULL,"
          " test_name TEXT NOT NULL, kind TEXT NOT NULL, family TEXT NOT NULL,"
          " arguments TEXT NOT NULL, argument_names TEXT NOT NULL, threads INTEGER NOT NULL,"
          " optimised INTEGER, ndebug INTEGER, state TEXT NOT NULL, failure TEXT NOT NULL,"
          " samples BIGINT NOT NULL, calls_per_sample BIGINT NOT NULL,"
          " time_reported INTEGER NOT NULL, wall_ns BIGINT NOT NULL,"
          " baseline_unit BIGINT NOT NULL, baseline_ratio DOUBLE PRECISION,"
          " per_call_ratio DOUBLE PRECISION, median_ratio DOUBLE PRECISION,"
          " bytes_per_call DOUBLE PRECISION, items_per_call DOUBLE PRECISION,"
          " label TEXT NOT NULL)",
          "CREATE INDEX entry_by_run ON entry (run_id)",
          "CREATE INDEX entry_by_name ON entry (name)",
          // Every sample: its clock and CPU nanoseconds and the process it came from.
          "CREATE TABLE sample (entry_id BIGINT NOT NULL REFERENCES entry(id) ON DELETE CASCADE,"
          " idx INTEGER NOT NULL, ns BIGINT NOT NULL, cpu_ns BIGINT, process INTEGER,"
          " PRIMARY KEY (entry_id, idx))",
          "CREATE TABLE counter (entry_id BIGINT NOT NULL REFERENCES entry(id) ON DELETE CASCADE,"
          " name TEXT NOT NULL, kind INTEGER NOT NULL, idx INTEGER NOT NULL,"
          " value DOUBLE PRECISION, PRIMARY KEY (entry_id, name, idx))",
          // The entry's figure (its median per call with the interval the
          // history draws) and the summary's statistics, in ns per call.
          "CREATE TABLE figure (entry_id BIGINT PRIMARY KEY REFERENCES entry(id)"
          " ON DELETE CASCADE, median DOUBLE PRECISION, lower DOUBLE PRECISION,"
          " upper DOUBLE PRECISION, coverage DOUBLE PRECISION, processes INTEGER NOT NULL,"
          " mean DOUBLE PRECISION, min DOUBLE PRECISION, stddev DOUBLE PRECISION,"
          " mad DOUBLE PRECISION, cpu_median DOUBLE PRECISION)",
          "CREATE TABLE warning (entry_id BIGINT NOT NULL REFERENCES entry(id) ON DELETE CASCADE,"
          " idx INTEGER NOT NULL, kind INTEGER NOT NULL, value DOUBLE PRECISION,"
          " other DOUBLE PRECISION, PRIMARY KEY (entry_id, idx))",
      },
      // 2: a failed entry that asked to be left out (zorvik::SkipEntry). The
      // runs stored before it cannot tell, and read as not skipped.
      {
          "ALTER TABLE entry ADD COLUMN skipped INTEGER NOT NULL DEFAULT 0",
      },
  };
  // NOLINTEND(bugprone-suspicious-missing-comma)
  return migrations;
}

int NewestVersion() { return static_cast<int>(Migrations().size()); }

int VersionOf(Database& database) {
  database.Query(kVersionTable);
  const Rows rows = database.Query("SELECT MAX(version) FROM schema_version");
  return rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
}

void MigrateTo(Database& database, int target) {
  database.BeginMigration();
  try {
    const int version = VersionOf(database);
    if (version > NewestVersion()) {
      throw StoreError("the store is at schema version " + std::to_string(version) +
                       ", newer than this zorvik knows (" + std::to_string(NewestVersion()) +
                       "): use a newer zorvik");
    }
    for (int next = version + 1; next <= target; ++next) {
      for (const std::string& sql : Migrations()[static_cast<std::size_t>(next - 1)]) {
        database.Query(WithKey(sql, database.KeyType()));
      }
      database.Query("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{next}});
    }
    database.Query("COMMIT");
  } catch (...) {
    RollBack(database);
    throw;
  }
}

}  // namespace store
}  // namespace zorvik
