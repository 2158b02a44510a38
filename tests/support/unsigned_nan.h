// NaN as the report shows it, whichever C library formatted it.
#ifndef ZORVIK_TESTS_UNSIGNED_NAN_H
#define ZORVIK_TESTS_UNSIGNED_NAN_H

#include <cstddef>
#include <string>

namespace zorvik_test {

// The stream spells NaN with or without a sign, depending on the C library:
// glibc writes "-nan" for 0.0 / 0.0, mingw-w64 writes "nan".
inline std::string UnsignedNan(std::string text) {
  for (std::size_t at; (at = text.find("-nan")) != std::string::npos;) {
    text.erase(at, 1);
  }
  return text;
}

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_UNSIGNED_NAN_H
