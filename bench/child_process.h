// Runs one measuring program as a child process and collects its figures.
#ifndef ZORVIK_BENCH_CHILD_PROCESS_H
#define ZORVIK_BENCH_CHILD_PROCESS_H

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zorvik_bench {

struct ChildRun {
  // The "result KEY VALUE" lines of its standard error.
  std::map<std::string, double> results;
  // The keys of its "refused KEY" lines.
  std::set<std::string> refused;
  // From just before the process is started to just after it has ended.
  double wallSeconds = 0.0;
};

// Standard output goes to /dev/null; other lines of standard error are passed
// on. A child that fails ends this program with a message.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments);

// The figure under `key`; a missing one ends this program with a message.
double Result(const ChildRun& run, const std::string& key);

// Whether the harness declined to time the body under `key`.
bool Refused(const ChildRun& run, const std::string& key);

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_CHILD_PROCESS_H
