// zorvik_bench: runs the measuring programs in turn, each as a process of its
// own, and prints the tables.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tables.h"

namespace {

using zorvik_bench::TableOptions;

[[noreturn]] void Usage() {
  std::fprintf(stderr,
               "usage: zorvik_bench [--smoke] [--rounds N] [--processes N] [--tables N,N...]\n"
               "                    [--before BENCH_BUILD [--before-label TEXT]]\n");
  std::exit(2);
}

// Options are read left to right and a later one wins: --rounds 3 after --smoke gives three
// rounds, while --smoke after it puts rounds back to 1.
TableOptions ParseOptions(int argc, char** argv) {
  TableOptions options;
  // Takes i by reference, so the loop goes on after the value. An option that ends the command
  // line has no value and exits through Usage.
  const auto value = [&](int& i) -> const char* {
    if (i + 1 >= argc) {
      Usage();
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      options.smoke = true;
      options.rounds = 1;
      options.runs = 1;
      options.processes = 1;
    } else if (std::strcmp(argv[i], "--rounds") == 0) {
      options.rounds = std::atoi(value(i));
    } else if (std::strcmp(argv[i], "--processes") == 0) {
      options.processes = std::atoi(value(i));
    } else if (std::strcmp(argv[i], "--tables") == 0) {
      // Commas at both ends let main search for a whole number: ",10," does not contain ",1,".
      options.tables = std::string(",") + value(i) + ",";
    } else if (std::strcmp(argv[i], "--before") == 0) {
      options.before = value(i);
    } else if (std::strcmp(argv[i], "--before-label") == 0) {
      options.beforeLabel = value(i);
    } else {
      Usage();
    }
  }
  // atoi gives 0 for text that is not a number, so such input also ends up as 1 here.
  if (options.rounds < 1) {
    options.rounds = 1;
  }
  if (options.processes < 1) {
    options.processes = 1;
  }
  if (options.beforeLabel.empty()) {
    options.beforeLabel = options.before;
  }
  return options;
}

std::string CpuName() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.compare(0, 10, "model name") == 0) {
      // Without a colon, find returns npos and npos + 1 wraps to 0, so this search is still valid;
      // the test below then rejects the line.
      const std::size_t name = line.find_first_not_of(" \t", line.find(':') + 1);
      if (line.find(':') != std::string::npos && name != std::string::npos) {
        return line.substr(name);
      }
    }
  }
  return "unknown";
}

std::string Compiler() {
#if defined(__clang__)
  std::string name = std::string("clang++ ") + __clang_version__;
#elif defined(__GNUC__)
  std::string name = std::string("g++ ") + __VERSION__;
#else
  std::string name = "unknown";
#endif
  // Cuts trailing spaces, which a version string may end with, so that none stands before the
  // comma in the heading.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zorvik_bench;
  const TableOptions options = ParseOptions(argc, argv);
  std::printf("zorvik bench: %s, flags %s\nCPU: %s\n", Compiler().c_str(), ZORVIK_BENCH_FLAGS,
              CpuName().c_str());
  if (options.smoke) {
    std::printf(
        "SMOKE RUN: a thousandth of the calls, one round; the figures "
        "mean nothing.\n");
  }
  std::printf("\n");
  // With an older build to compare with, only the before/after table.
  if (!options.before.empty()) {
    PrintBeforeAfter(options);
    return 0;
  }
  int number = 0;
  for (void (*table)(const TableOptions&) :
       {PrintAgreement, PrintOverhead, PrintOutside, PrintScale, PrintComplexity, PrintAutoOps,
        PrintInterleave, PrintFloor, PrintTrust, PrintRepeats}) {
    // Counts skipped tables too, so a table's number is its place in the list above: --tables 8
    // prints PrintFloor's alone.
    ++number;
    if (options.tables.empty() ||
        options.tables.find("," + std::to_string(number) + ",") != std::string::npos) {
      // Pushes out buffered text before the table's programs run, which keeps the output in order
      // when stdout is a file or a pipe.
      std::fflush(stdout);
      table(options);
    }
  }
  return 0;
}
