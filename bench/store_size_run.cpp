// The store's cost, for bench/history_table.py: RUNS synthetic runs of
// ENTRIES entries written straight through the store's interface (each entry
// 100 samples from 5 worker processes, CPU time beside each, a step of +3 %
// in two entries halfway), timing each run's write. Prints one JSON object:
// the runs, the store's size in bytes (SQLite: its pages; PostgreSQL: its
// schema's tables with their indexes), and the write's median, mean and
// 90th percentile in ms.
//
// Usage: bench_store_size URL RUNS ENTRIES, URL a fresh SQLite file or a
// postgresql:// server whose search_path names an empty schema.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/analysis.h"
#include "store/store.h"

namespace {

using zorvik::store::Store;

constexpr std::size_t kProcesses = 5;
constexpr std::size_t kSamplesPerProcess = 20;

struct Suite {
  std::vector<std::shared_ptr<zorvik::BenchmarkInfo>> records;
};

Suite MakeSuite(std::size_t entries) {
  Suite suite;
  for (std::size_t e = 0; e < entries; ++e) {
    suite.records.push_back(std::make_shared<zorvik::BenchmarkInfo>(
        "Store", "Entry" + std::to_string(e), 0, 100, nullptr));
  }
  return suite;
}

zorvik::model::RunResults MakeRun(const Suite& suite, std::size_t run, std::size_t runs,
                                  std::mt19937_64& random) {
  std::normal_distribution<double> noise(0.0, 0.005);
  zorvik::model::RunResults results;
  for (std::size_t e = 0; e < suite.records.size(); ++e) {
    const double step = e < 2 && run >= runs / 2 ? 1.03 : 1.0;
    const double level = 1000.0 * static_cast<double>(e + 1) * step * (1.0 + noise(random));
    zorvik::model::EntryResult result;
    result.state = zorvik::EntryState::Ran;
    result.callsPerSample = 100;
    for (std::size_t p = 0; p < kProcesses; ++p) {
      for (std::size_t s = 0; s < kSamplesPerProcess; ++s) {
        const double sample = 100.0 * level * (1.0 + noise(random));
        result.sampleNanoseconds.push_back(static_cast<std::uint64_t>(sample));
        result.sampleCpuNanoseconds.push_back(static_cast<std::uint64_t>(0.99 * sample));
        result.sampleProcesses.push_back(p);
      }
    }
    result.samples = result.sampleNanoseconds.size();
    result.wallNanoseconds = 100 * result.samples * static_cast<std::uint64_t>(level);
    results.entries.push_back({suite.records[e], zorvik::model::EntryKind::Benchmark,
                               std::make_shared<const zorvik::model::EntryResult>(result)});
  }
  results.completed = results.entries.size();
  results.callOverheadNs = 1.5;
  results.clockStepNs = 1.0;
  return results;
}

std::uint64_t StoreBytes(Store& store, const std::string& url) {
  zorvik::store::Database& database = store.database();
  if (url.rfind("postgres", 0) == 0) {
    return std::stoull(*database.Query(
        "SELECT SUM(pg_total_relation_size(c.oid)) FROM pg_class c JOIN pg_namespace n"
        " ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind = 'r'")[0][0]);
  }
  return std::stoull(*database.Query("PRAGMA page_count")[0][0]) *
         std::stoull(*database.Query("PRAGMA page_size")[0][0]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_store_size URL RUNS ENTRIES\n");
    return 2;
  }
  const std::string url = argv[1];
  const std::size_t runs = std::strtoul(argv[2], nullptr, 10);
  const Suite suite = MakeSuite(std::strtoul(argv[3], nullptr, 10));
  try {
    Store store = Store::Open(url);
    store.Migrate();
    std::mt19937_64 random(42);
    std::vector<double> milliseconds;
    for (std::size_t run = 0; run < runs; ++run) {
      const zorvik::model::RunResults results = MakeRun(suite, run, runs, random);
      const zorvik::model::Analysis analysis = zorvik::model::Analyze(results);
      zorvik::store::RunInfo info;
      info.machine = {"bench", "bench-host", 8};
      info.build = {"c" + std::to_string(run), "main", "0.1.0", "release", "GCC", "-O2"};
      info.time = "2027-01-04T12:00:00Z";
      info.options = "--processes=5";
      const auto start = std::chrono::steady_clock::now();
      store.RecordRun(info, results, analysis);
      const std::chrono::duration<double, std::milli> took =
          std::chrono::steady_clock::now() - start;
      milliseconds.push_back(took.count());
    }
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (const double value : sorted) {
      sum += value;
    }
    std::printf(
        "{\"runs\": %zu, \"bytes\": %llu, \"record_ms_median\": %.3f, \"record_ms_mean\": %.3f,"
        " \"record_ms_p90\": %.3f}\n",
        runs, static_cast<unsigned long long>(StoreBytes(store, url)), sorted[sorted.size() / 2],
        sum / static_cast<double>(sorted.size()), sorted[sorted.size() * 9 / 10]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_store_size: %s\n", error.what());
    return 1;
  }
  return 0;
}
