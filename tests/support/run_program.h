// Runs a program as a child process with its standard output in a pipe.
#ifndef ZORVIK_TESTS_RUN_PROGRAM_H
#define ZORVIK_TESTS_RUN_PROGRAM_H

#include <string>
#include <vector>

namespace zorvik_test {

struct ProgramOutput {
  std::string text;  // every byte the program wrote to standard output
  int status = -1;   // its exit status; -1 if it did not start or was killed
};

// The program receives exactly the given arguments; none is interpreted by a
// shell.
ProgramOutput RunProgram(const std::string& program, const std::vector<std::string>& arguments);

// Text as a program of this platform writes it to a file or a pipe: with "\r\n"
// for every "\n" on Windows, unchanged elsewhere.
std::string WithPlatformLineEnds(const std::string& text);

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_RUN_PROGRAM_H
