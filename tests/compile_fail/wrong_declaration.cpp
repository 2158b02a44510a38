// Declarations with wrong names or sampling plans that must not compile,
// chosen by ZORVIK_WRONG_DECLARATION; 0 is the well-formed control.
#include "zorvik/registration.h"

#if ZORVIK_WRONG_DECLARATION == 0
// Integer values known only at run time are left alone.
int SamplesFromEnvironment();
unsigned OpsFromEnvironment();
DECLARE_BENCHMARK(Runtime, Plan, SamplesFromEnvironment(), OpsFromEnvironment()) {}

// Constants of 0 or more, of any integer or enumeration type.
constexpr long long kSamples = 30;
const int kOps = 1000;
enum Plan { kAuto = 0, kMany = 1000000 };
enum class Large : unsigned long long { kOps = 1ULL << 63 };
DECLARE_BASELINE(Constant, Zero, 0, 0) {}
DECLARE_BASELINE(Constant, Named, kSamples, kOps) {}
DECLARE_BENCHMARK(Constant, Enum, kAuto, kMany) {}
DECLARE_BENCHMARK(Constant, Scoped, 1U, static_cast<unsigned long long>(Large::kOps)) {}
DECLARE_BENCHMARK(Constant, Flag, true, 'a') {}

// A class is taken as it converts, unread: g++ takes even a plain object for
// a constant.
struct Dozen {
  operator unsigned() const { return 12; }
};
const Dozen dozen{};
DECLARE_BENCHMARK(Converted, Dozen, dozen, dozen) {}

// A name may start with a digit: it follows a '_' in the class name.
DECLARE_BENCHMARK(Copy, 64Bytes, 1, 1) {}
DECLARE_BASELINE(_Private, name_2, 1, 1) {}
DECLARE_BENCHMARK(_Private, name_3, 1, 1) {}

// A baseline and a benchmark of one group and name are two entries, whose
// classes differ; zorvik::Main, not the build, refuses to run them.
DECLARE_BASELINE(Parse, Same, 1, 1) {}
DECLARE_BENCHMARK(Parse, Same, 1, 1) {}
#elif ZORVIK_WRONG_DECLARATION == 1
DECLARE_BENCHMARK(Neg, Samples, -1, 10) {}
#elif ZORVIK_WRONG_DECLARATION == 2
DECLARE_BASELINE(Frac, Ops, 1, 2.5) {}
#elif ZORVIK_WRONG_DECLARATION == 3
// A floating type is refused by its type, even known only at run time.
double OpsFromFile();
DECLARE_BENCHMARK(Float, Call, 1, OpsFromFile()) {}
#elif ZORVIK_WRONG_DECLARATION == 4
class Numbers : public zorvik::TestFixture {};
constexpr long long kOps = -5;
DECLARE_BENCHMARK_F(Neg, Ops, Numbers, 1, kOps) {}
#elif ZORVIK_WRONG_DECLARATION == 5
enum Plan { kBackwards = -3 };
DECLARE_BASELINE(Enum, Neg, kBackwards, 1) {}
#elif ZORVIK_WRONG_DECLARATION == 6
DECLARE_BENCHMARK(Parse_Json, Small, 1, 1) {}
DECLARE_BENCHMARK(Parse, Json_Small, 1, 1) {}
#elif ZORVIK_WRONG_DECLARATION == 7
DECLARE_BENCHMARK(Parse Json, Small, 1, 1) {}
#elif ZORVIK_WRONG_DECLARATION == 8
DECLARE_BASELINE(Parse, Json.Small, 1, 1) {}
#elif ZORVIK_WRONG_DECLARATION == 9
DECLARE_BENCHMARK(Unnamed, , 1, 1) {}
#elif ZORVIK_WRONG_DECLARATION == 10
// A group written as a string, as other libraries take it. clang++ stops at
// the declaration's static_assert first; g++ first rejects the class name
// that the preprocessor cannot paste from a string, before any C++ is read.
DECLARE_BENCHMARK("Grp", Quoted, 1, 1) {}
#endif
