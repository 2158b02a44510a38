// The expected reports kept in tests/golden.
#ifndef ZORVIK_TESTS_GOLDEN_FILE_H
#define ZORVIK_TESTS_GOLDEN_FILE_H

#include <fstream>
#include <sstream>
#include <string>

namespace zorvik_test {

// The file's bytes; ZORVIK_GOLDEN_DIR names the directory.
inline std::string Golden(const std::string& name) {
  std::ifstream file(std::string(ZORVIK_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_GOLDEN_FILE_H
