// Captures what the code under test writes to std::cout.
#ifndef ZORVIK_TESTS_CAPTURE_STDOUT_H
#define ZORVIK_TESTS_CAPTURE_STDOUT_H

#include <iostream>
#include <sstream>
#include <string>

namespace zorvik_test {

// Swaps std::cout's buffer for a string buffer while alive. Colour sequences
// never reach it: the console layer writes them past the stream.
class CaptureStdout {
 public:
  CaptureStdout() : previous(std::cout.rdbuf(captured.rdbuf())) {}
  ~CaptureStdout() { std::cout.rdbuf(previous); }
  CaptureStdout(const CaptureStdout&) = delete;
  CaptureStdout& operator=(const CaptureStdout&) = delete;

  [[nodiscard]] std::string text() const { return captured.str(); }

 private:
  std::ostringstream captured;
  std::streambuf* previous;
};

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_CAPTURE_STDOUT_H
