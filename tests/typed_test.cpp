// Families over types: short type names as each compiler spells them, and
// typed declarations in a whole run.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "capture_stdout.h"
#include "manual_clock.h"
#include "model/registry.h"
#include "zorvik/zorvik.h"

namespace {

// Sits in an unnamed namespace because each compiler spells that scope differently; the tests
// expect the scope to be dropped and the bare name kept.
struct Unnamed {};

}  // namespace

namespace shapes {

// Empty because only its spelled name matters: a template outside std whose argument is a pointer
// to const, which the compilers space and order differently.
template <class T>
struct Box {};
struct Point {};

}  // namespace shapes

// Has to stand before the first use of TypeName<shapes::Point>: specializing a template after it
// has been implicitly instantiated makes the program ill-formed.
template <>
struct zorvik::TypeName<shapes::Point> {
  static std::string Get() { return "pt"; }
};

namespace {

// The signatures of zorvik::detail::TypeSignature<T> as g++ 12, clang++ 14 and
// MSVC 19 write them, each with the name that all three must give.
TEST(ShortTypeName, IsTheSameWhateverCompilerWroteTheSignature) {
  struct Case {
    const char* signature;
    const char* name;
  };
  // The rows pair spellings that must converge. Default arguments such as std::less and
  // std::allocator go, while a chosen std::greater stays; the inline namespaces __cxx11 and __1
  // go; "> >" closes up to ">>"; "long long unsigned int" and "unsigned __int64" both become
  // "unsigned long long"; and "char const *" turns into "const char*".
  const Case cases[] = {
      {"const char* zorvik::detail::TypeSignature() [with T = int]", "int"},
      {"const char *zorvik::detail::TypeSignature() [T = int]", "int"},
      {"const char *__cdecl zorvik::detail::TypeSignature<int>(void)", "int"},
      {"const char* zorvik::detail::TypeSignature() [with T = std::map<int, int>]",
       "std::map<int, int>"},
      {"const char *__cdecl zorvik::detail::TypeSignature<class std::map<int,int,struct "
       "std::less<int>,class std::allocator<struct std::pair<int const ,int> > > >(void)",
       "std::map<int, int>"},
      {"const char* zorvik::detail::TypeSignature() [with T = std::map<int, int, "
       "std::greater<int> >]",
       "std::map<int, int, std::greater<int>>"},
      {"const char* zorvik::detail::TypeSignature() [with T = std::unordered_map<"
       "std::__cxx11::basic_string<char>, int>]",
       "std::unordered_map<std::string, int>"},
      {"const char *zorvik::detail::TypeSignature() [T = std::unordered_map<"
       "std::basic_string<char>, int>]",
       "std::unordered_map<std::string, int>"},
      {"const char *__cdecl zorvik::detail::TypeSignature<class std::unordered_map<class "
       "std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >,int,"
       "struct std::hash<class std::basic_string<char,struct std::char_traits<char>,class "
       "std::allocator<char> > >,struct std::equal_to<class std::basic_string<char,struct "
       "std::char_traits<char>,class std::allocator<char> > >,class std::allocator<struct "
       "std::pair<class std::basic_string<char,struct std::char_traits<char>,class "
       "std::allocator<char> > const ,int> > > >(void)",
       "std::unordered_map<std::string, int>"},
      {"const char *zorvik::detail::TypeSignature() [T = std::__1::vector<std::__1::vector<int>>]",
       "std::vector<std::vector<int>>"},
      {"const char* zorvik::detail::TypeSignature() [with T = std::vector<std::vector<int> >]",
       "std::vector<std::vector<int>>"},
      {"const char* zorvik::detail::TypeSignature() [with T = long long unsigned int]",
       "unsigned long long"},
      {"const char *zorvik::detail::TypeSignature() [T = unsigned long long]",
       "unsigned long long"},
      {"const char *__cdecl zorvik::detail::TypeSignature<unsigned __int64>(void)",
       "unsigned long long"},
      {"const char* zorvik::detail::TypeSignature() [with T = short unsigned int]",
       "unsigned short"},
      {"const char* zorvik::detail::TypeSignature() [with T = long int]", "long"},
      {"const char* zorvik::detail::TypeSignature() [with T = {anonymous}::Unnamed]", "Unnamed"},
      {"const char *zorvik::detail::TypeSignature() [T = (anonymous namespace)::Unnamed]",
       "Unnamed"},
      {"const char *__cdecl zorvik::detail::TypeSignature<struct `anonymous "
       "namespace'::Unnamed>(void)",
       "Unnamed"},
      {"const char* zorvik::detail::TypeSignature() [with T = shapes::Box<const char*>]",
       "shapes::Box<const char*>"},
      {"const char *zorvik::detail::TypeSignature() [T = shapes::Box<const char *>]",
       "shapes::Box<const char*>"},
      {"const char *__cdecl zorvik::detail::TypeSignature<struct shapes::Box<char const "
       "*> >(void)",
       "shapes::Box<const char*>"},
      {"const char* zorvik::detail::TypeSignature() [with T = std::unique_ptr<int>]",
       "std::unique_ptr<int>"},
      {"const char *__cdecl zorvik::detail::TypeSignature<class std::unique_ptr<int,struct "
       "std::default_delete<int> > >(void)",
       "std::unique_ptr<int>"},
      {"const char *__cdecl zorvik::detail::TypeSignature<class std::array<int,4> >(void)",
       "std::array<int, 4>"},
  };
  for (const Case& c : cases) {
    // Prints the signature with a failure, since several rows share one expected name and the name
    // alone would not tell which row failed.
    SCOPED_TRACE(c.signature);
    EXPECT_EQ(zorvik::detail::ShortTypeName(c.signature), c.name);
  }
}

// The same names from the compiler that builds this test: CI builds it with
// g++ and with clang++.
TEST(TypeName, GivesTheShortNameOnThisCompiler) {
  EXPECT_EQ(zorvik::TypeName<int>::Get(), "int");
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // between the template arguments; the nested vector below has no such comma and needs none.
  EXPECT_EQ((zorvik::TypeName<std::map<int, int>>::Get()), "std::map<int, int>");
  EXPECT_EQ((zorvik::TypeName<std::unordered_map<std::string, int>>::Get()),
            "std::unordered_map<std::string, int>");
  EXPECT_EQ(zorvik::TypeName<std::vector<std::vector<int>>>::Get(),
            "std::vector<std::vector<int>>");
  EXPECT_EQ(zorvik::TypeName<unsigned long long>::Get(), "unsigned long long");
  EXPECT_EQ(zorvik::TypeName<Unnamed>::Get(), "Unnamed");
  EXPECT_EQ(zorvik::TypeName<shapes::Box<const char*>>::Get(), "shapes::Box<const char*>");
  EXPECT_EQ(zorvik::TypeName<std::string>::Get(), "std::string");
  // Here the name comes from the specialization above, not from a compiler's signature.
  EXPECT_EQ(zorvik::TypeName<shapes::Point>::Get(), "pt");
}

// Moves the manual clock instead of sleeping, so the run test can expect exact times.
void Spend(std::uint64_t microseconds) { zorvik_test::AdvanceClock(microseconds); }

// Keeps the list's order, so comparing the result checks the order of registration as well as the
// names.
std::vector<std::string> Names(const zorvik::BenchmarkRegistry::List& list) {
  std::vector<std::string> names;
  for (const auto& info : list) {
    names.push_back(info->getShort());
  }
  return names;
}

// A fixture over the type: SetUp fills a container of it.
template <class Map>
class Filled : public zorvik::ParamFixture {
 public:
  // Stores each key as its own value, 0 to 3, so that a lookup of key 3 yields 3, the microseconds
  // that Maps.Find spends per call.
  void SetUp() override {
    for (int key = 0; key < 4; ++key) {
      map[key] = key;
    }
  }

 protected:
  Map map;
};

}  // namespace

// 10 calls a sample: each type's body spends its own size of microseconds.
DECLARE_BASELINE_TYPED(Sizes, Base, 1, 10, zorvik::Types<char>) { Spend(sizeof(TypeParam)); }
// With 10 calls, int's 4 bytes give 40 usec, and the empty Point, whose size is 1, gives 10. The
// size of std::map depends on the standard library, so the run test expects no time for it.
DECLARE_BENCHMARK_TYPED(Sizes, Of, 1, 10,
                        zorvik::Types<std::int32_t, std::map<int, int>, shapes::Point>) {
  Spend(sizeof(TypeParam));
}
// The given names follow the order of the types and replace the derived ones: int64_t is reported
// as i64 and takes 8 * 10 = 80 usec.
DECLARE_BENCHMARK_TYPED(Sizes, Given, 1, 10,
                        zorvik::Types<std::int16_t, std::int64_t>("i16", "i64")) {
  Spend(sizeof(TypeParam));
}
// A typed family with values: the size times the value.
DECLARE_BENCHMARK_TYPED(Sizes, Times, 1, 10, zorvik::Types<std::int16_t, std::int32_t>("2", "4"),
                        zorvik::Values(1, 3)) {
  // For the 4-byte type and the value 3 this spends 12 usec a call, 120 for the sample.
  Spend(sizeof(TypeParam) * static_cast<std::uint64_t>(Arg()));
}
DECLARE_BENCHMARK_TYPED_F(Maps, Find, Filled, 1, 10,
                          zorvik::Types<std::map<int, int>, std::unordered_map<int, int>>) {
  // The fixture is a base class that depends on the type parameter, so its member is found only
  // through this->. at() throws if SetUp has not stored the key, where operator[] would insert a
  // zero and spend nothing.
  Spend(static_cast<std::uint64_t>(this->map.at(3)));
}

namespace {

// Compares the whole registry, so a further declaration linked into this binary changes the
// result. Entries keep declaration order, and within a typed family the types form the outer loop
// and the values the inner one: <2>/1, <2>/3, <4>/1, <4>/3.
TEST(TypedDeclarations, RegisterOneEntryPerTypeNamedByTheType) {
  auto& registry = zorvik::BenchmarkRegistry::instance();
  EXPECT_EQ(Names(registry.copyBaselines()), std::vector<std::string>{"Sizes.Base<char>"});
  EXPECT_EQ(Names(registry.copyTests()),
            (std::vector<std::string>{"Sizes.Of<int>", "Sizes.Of<std::map<int, int>>",
                                      "Sizes.Of<pt>", "Sizes.Given<i16>", "Sizes.Given<i64>",
                                      "Sizes.Times<2>/1", "Sizes.Times<2>/3", "Sizes.Times<4>/1",
                                      "Sizes.Times<4>/3", "Maps.Find<std::map<int, int>>",
                                      "Maps.Find<std::unordered_map<int, int>>"}));
}

// Gives RegisterTyped a fixture template to instantiate; its body stays empty because each
// registration that uses it is expected to be refused.
template <class T>
class Untimed : public zorvik::ParamFixture {
 protected:
  void UserBenchmark() override {}
};

// Two types of one name would make two entries of one name in one
// declaration: refused there, registering no type's members.
TEST(TypedDeclarations, RefuseTwoTypesOfOneNameAndRegisterNothing) {
  using zorvik::Types;
  using zorvik::detail::RegisterTyped;
  using zorvik::detail::TypedDeclarationOf;
  auto& registry = zorvik::BenchmarkRegistry::instance();
  // Taken before the attempts, as the registry already holds this program's own declarations.
  const std::uint64_t tests = registry.getTestCount();
  struct Case {
    std::function<void()> registration;
    const char* member;
  };
  // Covers a type repeated side by side, one repeated with another between and values added, and
  // one name given to two types. In the last row nullptr leaves Point its own name, "pt", which
  // then meets the name given to int. The expected member carries no value suffix, even with
  // Values(1, 2).
  const Case cases[] = {
      {[] {
         (void)RegisterTyped<Untimed>(false, "Rep", "T", 1, 1, TypedDeclarationOf(Types<int, int>));
       },
       "Rep.T<int>"},
      {[] {
         (void)RegisterTyped<Untimed>(
             false, "Rep", "T", 1, 1,
             TypedDeclarationOf(Types<char, int, char>, zorvik::Values(1, 2)));
       },
       "Rep.T<char>"},
      {[] {
         (void)RegisterTyped<Untimed>(false, "Rep", "T", 1, 1,
                                      TypedDeclarationOf(Types<int, long>("n", "n")));
       },
       "Rep.T<n>"},
      // A given name that another type's own name has.
      {[] {
         (void)RegisterTyped<Untimed>(false, "Rep", "T", 1, 1,
                                      TypedDeclarationOf(Types<shapes::Point, int>(nullptr, "pt")));
       },
       "Rep.T<pt>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    try {
      c.registration();
      // Reached only if the registration did not throw. An exception of another type passes the
      // handler below and fails the test by itself.
      ADD_FAILURE() << "registered";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(),
                std::string("zorvik::Types: ") + c.member + " comes twice in the list of types");
    }
  }
  // Checked after all the cases, so entries left behind by a refused list, such as those of char
  // and int before the second char, would show here.
  EXPECT_EQ(registry.getTestCount(), tests);
}

TEST(TypedRun, TheBodyReadsTypeParamAndTheValues) {
  // Must exist before Run, so that the report is captured as it is printed.
  const zorvik_test::CaptureStdout capture;
  zorvik::Run(0, nullptr);
  const std::string report = capture.text();
  struct Case {
    const char* name;
    const char* calls;  // the DONE line's calls and time
  };
  const Case cases[] = {
      {"Sizes.Base<char>", "[10 calls in 10 usec]"},
      {"Sizes.Of<int>", "[10 calls in 40 usec]"},
      {"Sizes.Of<pt>", "[10 calls in 10 usec]"},
      {"Sizes.Given<i64>", "[10 calls in 80 usec]"},
      {"Sizes.Times<2>/3", "[10 calls in 60 usec]"},
      {"Sizes.Times<4>/3", "[10 calls in 120 usec]"},
      {"Maps.Find<std::unordered_map<int, int>>", "[10 calls in 30 usec]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two spaces and the parenthesis after the name tie the match to the complete name, not to
    // a longer one that begins with it.
    const std::size_t done = report.find(std::string("[     DONE ] ") + c.name + "  (");
    // Stops the test here, because npos + 14 would wrap around to 13 and the next search would
    // read an unrelated part of the report.
    ASSERT_NE(done, std::string::npos) << report;
    // The DONE prefix is 13 characters long, so searching from done + 14 skips its own bracket and
    // finds the one that opens the calls and time. Only as many characters as the expected text
    // has are compared, and compare() gives 0 when they are equal.
    EXPECT_EQ(report.compare(report.find('[', done + 14), std::string(c.calls).size(), c.calls), 0)
        << report.substr(done, 120);
  }
}

}  // namespace
