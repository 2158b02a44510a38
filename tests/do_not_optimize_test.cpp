// DoNotOptimize takes a value of any type and writes nothing; ClobberMemory
// changes no memory. What they keep alive is checked on generated code in
// tests/codegen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "zorvik/do_not_optimize.h"

namespace {

enum class Colour : std::uint8_t { Red = 3, Blue = 200 };

struct Wide {
  std::uint64_t parts[5];
  bool operator==(const Wide& other) const {
    for (int i = 0; i < 5; ++i) {
      if (parts[i] != other.parts[i]) {
        return false;
      }
    }
    return true;
  }
};

// Passes a copy through both forms of the barrier, as a variable and as a
// constant, and expects it unchanged.
template <class T>
void ExpectUnchanged(const T& original) {
  T variable = original;
  zorvik::DoNotOptimize(variable);
  EXPECT_TRUE(variable == original);
  const T constant = original;
  zorvik::DoNotOptimize(constant);
  EXPECT_TRUE(constant == original);
}

TEST(DoNotOptimize, LeavesValuesOfEveryKindUnchanged) {
  int target = 17;
  ExpectUnchanged(true);
  ExpectUnchanged('x');
  ExpectUnchanged(-123456789);
  ExpectUnchanged(std::uint64_t{0xfedcba9876543210U});
  ExpectUnchanged(1.0f / 3.0f);
  ExpectUnchanged(2.718281828459045);
  ExpectUnchanged(1.0L / 7.0L);
  ExpectUnchanged(Colour::Blue);
  ExpectUnchanged(&target);
  ExpectUnchanged(nullptr);
  ExpectUnchanged(Wide{{1, 2, 3, 4, 0xffffffffffffffffU}});
  ExpectUnchanged(std::array<char, 3>{{'a', 'b', 'c'}});
  ExpectUnchanged(std::string("a string longer than any small-string buffer"));
  EXPECT_EQ(target, 17);
}

TEST(DoNotOptimize, TakesTemporariesAndArrays) {
  int values[4] = {4, 3, 2, 1};
  zorvik::DoNotOptimize(values);
  zorvik::DoNotOptimize(values[0] * 3 + values[3]);
  zorvik::DoNotOptimize(std::string("temporary"));
  EXPECT_EQ(values[0] + values[1] + values[2] + values[3], 10);
  EXPECT_EQ(values[0], 4);
}

TEST(ClobberMemory, ChangesNoMemory) {
  std::array<std::uint32_t, 4> words{{1, 0xdeadbeef, 3, 4}};
  const std::array<std::uint32_t, 4> before = words;
  zorvik::ClobberMemory();
  EXPECT_EQ(words, before);
}

}  // namespace
