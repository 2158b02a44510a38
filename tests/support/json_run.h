// The run of a JSON results document that has a given name.
#ifndef ZORVIK_TESTS_JSON_RUN_H
#define ZORVIK_TESTS_JSON_RUN_H

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace zorvik_test {

// The run of `json` named `name`; a test failure and an empty value when
// there is none.
inline nlohmann::json RunNamed(const nlohmann::json& json, const std::string& name) {
  for (const nlohmann::json& run : json["benchmarks"]) {
    if (run["name"] == name) {
      return run;
    }
  }
  ADD_FAILURE() << "no run " << name;
  return {};
}

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_JSON_RUN_H
