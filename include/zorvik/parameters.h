// Parameterised benchmarks: one declaration measured over a list of values.
#ifndef ZORVIK_PARAMETERS_H
#define ZORVIK_PARAMETERS_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "zorvik/benchmark_info.h"
#include "zorvik/export.h"
#include "zorvik/fixture.h"
#include "zorvik/registration.h"

namespace zorvik {

// Why Values or Range gave no values.
enum class ArgumentFault {
  None,
  Empty,           // Values()
  FactorBelowTwo,  // Range(lo, hi, factor) with factor < 2
  LowAboveHigh,    // Range(lo, hi, factor) with lo > hi
  Repeated,        // Values(8, 8): two members of one name
};

namespace detail {

// Empty for no values, Repeated when a value comes twice, else None.
template <std::size_t Capacity>
constexpr ArgumentFault ListFault(const std::array<std::int64_t, Capacity>& values,
                                  std::size_t count) {
  if (count == 0) {
    return ArgumentFault::Empty;
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i + 1; j < count; ++j) {
      if (values[i] == values[j]) {
        return ArgumentFault::Repeated;
      }
    }
  }
  return ArgumentFault::None;
}

}  // namespace detail

// The values of a family, as Values and Range give them: the first size()
// entries of a fixed array, or none and the fault that left the list empty.
// Its capacity is known at compile time so that a constant list can be built,
// and judged, in a constant expression.
template <std::size_t Capacity>
class ArgumentList {
 public:
  // The first `count` of `values`; a count of 0 is an empty list.
  constexpr ArgumentList(const std::array<std::int64_t, Capacity>& values, std::size_t count)
      : values(values), count(count), listFault(detail::ListFault(values, count)) {}
  constexpr explicit ArgumentList(ArgumentFault fault) : listFault(fault) {}

  [[nodiscard]] constexpr std::size_t size() const { return count; }
  [[nodiscard]] constexpr std::int64_t operator[](std::size_t i) const { return values[i]; }
  [[nodiscard]] constexpr ArgumentFault fault() const { return listFault; }

  // The values, as the registration takes them. A list with a fault throws
  // std::invalid_argument instead.
  operator std::vector<std::int64_t>() const {
    switch (listFault) {
      case ArgumentFault::None:
        break;
      case ArgumentFault::Empty:
        throw std::invalid_argument("zorvik::Values: the list of values is empty");
      case ArgumentFault::FactorBelowTwo:
        throw std::invalid_argument("zorvik::Range: the factor must be 2 or more");
      case ArgumentFault::LowAboveHigh:
        throw std::invalid_argument("zorvik::Range: lo must not be above hi");
      case ArgumentFault::Repeated:
        throw std::invalid_argument("zorvik::Values: the list holds a value twice");
    }
    std::vector<std::int64_t> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      list.push_back(values[i]);
    }
    return list;
  }

 private:
  std::array<std::int64_t, Capacity> values{};
  std::size_t count = 0;
  ArgumentFault listFault = ArgumentFault::None;
};

// The given integers, in the order given.
template <class... Integer>
constexpr ArgumentList<sizeof...(Integer)> Values(Integer... values) {
  static_assert((std::is_integral<Integer>::value && ...), "zorvik::Values takes integers");
  return {{static_cast<std::int64_t>(values)...}, sizeof...(Integer)};
}

namespace detail {

// The most values a Range can give: lo, -2^62 to -1, 0, 1 to 2^62 and hi.
constexpr std::size_t kRangeCapacity = 129;

}  // namespace detail

// lo; then, ascending, every value strictly between lo and hi that is 0 or
// plus or minus a power of factor (1 included); then hi, unless it is lo.
// Range(3, 100, 2) is 3, 4, 8, 16, 32, 64, 100 and Range(8, 8, 8) is 8; as
// Google Benchmark's Range, negative bounds included. A factor below 2 or lo
// above hi gives an empty list with that fault. Never overflows.
constexpr ArgumentList<detail::kRangeCapacity> Range(std::int64_t lo, std::int64_t hi,
                                                     std::int64_t factor) {
  if (factor < 2) {
    return ArgumentList<detail::kRangeCapacity>(ArgumentFault::FactorBelowTwo);
  }
  if (lo > hi) {
    return ArgumentList<detail::kRangeCapacity>(ArgumentFault::LowAboveHigh);
  }
  // 1, factor, factor^2, ... up to the largest that an int64_t holds.
  std::array<std::int64_t, 63> powers{};
  std::size_t powerCount = 0;
  for (std::int64_t power = 1;; power *= factor) {
    powers[powerCount++] = power;
    if (power > std::numeric_limits<std::int64_t>::max() / factor) {
      break;
    }
  }
  std::array<std::int64_t, detail::kRangeCapacity> values{};
  std::size_t count = 0;
  values[count++] = lo;
  const auto add = [&](std::int64_t value) {
    if (lo < value && value < hi) {
      values[count++] = value;
    }
  };
  for (std::size_t i = powerCount; i != 0; --i) {
    add(-powers[i - 1]);
  }
  add(0);
  for (std::size_t i = 0; i < powerCount; ++i) {
    add(powers[i]);
  }
  if (hi != lo) {
    values[count++] = hi;
  }
  return {values, count};
}

// A list whose values the members' names show as "name:VALUE", as Google
// Benchmark's ArgNames does.
template <std::size_t Capacity>
struct NamedList {
  const char* name;
  ArgumentList<Capacity> list;

  [[nodiscard]] constexpr ArgumentFault fault() const { return list.fault(); }
};

template <std::size_t Capacity>
constexpr NamedList<Capacity> Named(const char* name, const ArgumentList<Capacity>& list) {
  return {name, list};
}

// Several lists of one family, whose members are every combination of their
// values; see Product.
template <class... Lists>
class ArgumentProduct {
 public:
  constexpr explicit ArgumentProduct(const Lists&... lists) : lists(lists...) {}

  // The first fault of the lists, in their order.
  [[nodiscard]] constexpr ArgumentFault fault() const {
    return std::apply(
        [](const auto&... list) {
          ArgumentFault first = ArgumentFault::None;
          ((first = first == ArgumentFault::None ? list.fault() : first), ...);
          return first;
        },
        lists);
  }

  [[nodiscard]] constexpr const std::tuple<Lists...>& parts() const { return lists; }

 private:
  std::tuple<Lists...> lists;
};

// Every combination of the lists' values (Values, Range or Named), in Google
// Benchmark's ArgsProduct order: the first list's values change fastest. The
// members are named "Name/8/1", or "Name/rows:8/cols:1" with Named lists, and
// the body reads the values as Arg(0), Arg(1), ...
template <class... Lists>
constexpr ArgumentProduct<Lists...> Product(const Lists&... lists) {
  static_assert(sizeof...(Lists) != 0, "zorvik::Product takes one list or more");
  return ArgumentProduct<Lists...>(lists...);
}

// A family's lists as the registration takes them: one name per list, empty
// for a list without one, and the values of each.
struct FamilyArguments {
  std::vector<std::string> names;
  std::vector<std::vector<std::int64_t>> lists;
};

// The lists of a declaration's `values`; a list with a fault throws
// std::invalid_argument, as its conversion does.
template <std::size_t Capacity>
FamilyArguments ArgumentsOf(const ArgumentList<Capacity>& list) {
  return {{std::string()}, {std::vector<std::int64_t>(list)}};
}
template <std::size_t Capacity>
FamilyArguments ArgumentsOf(const NamedList<Capacity>& named) {
  return {{std::string(named.name)}, {std::vector<std::int64_t>(named.list)}};
}
template <class... Lists>
FamilyArguments ArgumentsOf(const ArgumentProduct<Lists...>& product) {
  FamilyArguments arguments;
  const auto append = [&arguments](FamilyArguments one) {
    arguments.names.push_back(std::move(one.names.front()));
    arguments.lists.push_back(std::move(one.lists.front()));
  };
  std::apply([&append](const auto&... list) { (append(ArgumentsOf(list)), ...); }, product.parts());
  return arguments;
}

template <class T>
class ParamFactory;

// The base of a parameterised declaration's fixture: Arg(i) is the family
// member's value of the i-th list, Arg() that of the first. Each fixture's
// factory sets them after construction, so they read 0 in a constructor and
// the member's values from SetUp on.
class ParamFixture : public TestFixture {
 protected:
  // An index beyond the family's lists throws std::out_of_range.
  [[nodiscard]] std::int64_t Arg(std::size_t index = 0) const {
    return arguments.empty() ? 0 : arguments.at(index);
  }

 private:
  template <class T>
  friend class ParamFactory;
  std::vector<std::int64_t> arguments;
};

// Makes fresh T, derived publicly from ParamFixture, whose Arg(i) is
// `arguments[i]`.
template <class T>
class ParamFactory : public Factory {
  static_assert(std::is_convertible<T*, ParamFixture*>::value,
                "ParamFactory<T>: T must derive publicly from zorvik::ParamFixture");
  static_assert(std::is_default_constructible<T>::value,
                "ParamFactory<T>: T must be default-constructible");

 public:
  explicit ParamFactory(std::int64_t argument) : arguments{argument} {}
  explicit ParamFactory(std::vector<std::int64_t> arguments) : arguments(std::move(arguments)) {}

  [[nodiscard]] std::shared_ptr<TestFixture> MakeFixture() override {
    std::shared_ptr<T> fixture = detail::MakeTimedFixture<T>();
    static_cast<ParamFixture&>(*fixture).arguments = arguments;
    return fixture;
  }

 private:
  std::vector<std::int64_t> arguments;
};

// Makes the factory of the family member whose value is `argument`.
using FactoryMaker = std::function<std::shared_ptr<Factory>(std::int64_t argument)>;
// Makes the factory of the family member with these values, one per list.
using ArgumentsFactoryMaker =
    std::function<std::shared_ptr<Factory>(const std::vector<std::int64_t>& arguments)>;

// Both register one record per value, in the order given, named
// "familyName/VALUE" in the group, and return them in that order: each an
// ordinary entry of its list. They make every factory before registering any
// record. No values, a value given twice, a null maker or a null factory
// throws std::invalid_argument and registers nothing.
ZORVIK_API std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaselineFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker);
ZORVIK_API std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTestFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker);

// Both register one record per combination of the lists' values, in Product's
// order, named "familyName/VALUE/VALUE", or "familyName/name:VALUE" for a named
// list, and return them in that order. As the one-list forms, they make every
// factory first; no lists, an empty list, a null maker or a null factory
// throws std::invalid_argument and registers nothing.
ZORVIK_API std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaselineProduct(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const FamilyArguments& arguments, const ArgumentsFactoryMaker& factoryMaker);
ZORVIK_API std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTestProduct(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const FamilyArguments& arguments, const ArgumentsFactoryMaker& factoryMaker);

}  // namespace zorvik

// Stops a constant list with a fault. A list known only at run time is left
// to the registration, which throws on a fault.
#define ZORVIK_CHECK_VALUES(macro, group, name, values)                                            \
  static_assert(                                                                                   \
      !ZORVIK_IS_CONSTANT((values).fault()) || (values).fault() != ::zorvik::ArgumentFault::Empty, \
      ZORVIK_FAULT(macro, group, name, "the list of values is empty"));                            \
  static_assert(!ZORVIK_IS_CONSTANT((values).fault()) ||                                           \
                    (values).fault() != ::zorvik::ArgumentFault::FactorBelowTwo,                   \
                ZORVIK_FAULT(macro, group, name, "Range's factor must be 2 or more"));             \
  static_assert(!ZORVIK_IS_CONSTANT((values).fault()) ||                                           \
                    (values).fault() != ::zorvik::ArgumentFault::LowAboveHigh,                     \
                ZORVIK_FAULT(macro, group, name, "Range's lo must not be above its hi"));          \
  static_assert(!ZORVIK_IS_CONSTANT((values).fault()) ||                                           \
                    (values).fault() != ::zorvik::ArgumentFault::Repeated,                         \
                ZORVIK_FAULT(macro, group, name, "the list holds a value twice"))

// The class, a static handle holding the family's records, and the head of
// its UserBenchmark definition; the brace block after the macro is the body.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_DECLARE_FAMILY(macro, prefix, registrar, base, group, name, samples, ops, values) \
  ZORVIK_CHECK_VALUES(macro, group, name, values);                                               \
  ZORVIK_DECLARE_CLASS(macro, prefix, base, group, name, samples, ops);                          \
  static const ::std::vector<::std::shared_ptr<::zorvik::BenchmarkInfo>>                         \
      prefix##_##group##_##name##_handles = ::zorvik::detail::NoteBuild(                         \
          ::zorvik::registrar(                                                                   \
              #group, #name, (samples), (ops), ::zorvik::ArgumentsOf(values),                    \
              [](const ::std::vector<::std::int64_t>& arguments)                                 \
                  -> ::std::shared_ptr<::zorvik::Factory> {                                      \
                return ::std::make_shared<::zorvik::ParamFactory<prefix##_##group##_##name>>(    \
                    arguments);                                                                  \
              }),                                                                                \
          ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG);                                          \
  void prefix##_##group##_##name::UserBenchmark()
// NOLINTEND(bugprone-macro-parentheses)

// DECLARE_BASELINE_P(group, name, samples, ops, values) { body } and
// DECLARE_BENCHMARK_P(...): one entry "name/VALUE" per value of `values`, a
// zorvik::Values(...) or zorvik::Range(lo, hi, factor) call, in its order, or
// zorvik::Named("n", list) for "name/n:VALUE". The body reads the value as
// Arg(). With zorvik::Product(list, list, ...), one entry "name/VALUE/VALUE"
// per combination, whose values the body reads as Arg(0), Arg(1), ... A
// benchmark compares with the first baseline of its group with the same
// values, or else with the group's first baseline.
#define DECLARE_BASELINE_P(group, name, samples, ops, values)                            \
  ZORVIK_DECLARE_FAMILY(DECLARE_BASELINE_P, ZorvikUserBaseline, RegisterBaselineProduct, \
                        ::zorvik::ParamFixture, group, name, samples, ops, values)

#define DECLARE_BENCHMARK_P(group, name, samples, ops, values)                         \
  ZORVIK_DECLARE_FAMILY(DECLARE_BENCHMARK_P, ZorvikUserBenchmark, RegisterTestProduct, \
                        ::zorvik::ParamFixture, group, name, samples, ops, values)

// DECLARE_BASELINE_PF(group, name, fixture, samples, ops, values) { body } and
// DECLARE_BENCHMARK_PF(...): as the _P forms with a fixture derived publicly
// from zorvik::ParamFixture, whose SetUp reads Arg() as well.
#define DECLARE_BASELINE_PF(group, name, fixture, samples, ops, values)                            \
  ZORVIK_CHECK_PARAM_FIXTURE(fixture, DECLARE_BASELINE_PF);                                        \
  ZORVIK_DECLARE_FAMILY(DECLARE_BASELINE_PF, ZorvikUserBaseline, RegisterBaselineProduct, fixture, \
                        group, name, samples, ops, values)

#define DECLARE_BENCHMARK_PF(group, name, fixture, samples, ops, values)                         \
  ZORVIK_CHECK_PARAM_FIXTURE(fixture, DECLARE_BENCHMARK_PF);                                     \
  ZORVIK_DECLARE_FAMILY(DECLARE_BENCHMARK_PF, ZorvikUserBenchmark, RegisterTestProduct, fixture, \
                        group, name, samples, ops, values)

// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_CHECK_PARAM_FIXTURE(fixture, macro)                                      \
  static_assert(::std::is_convertible<fixture*, ::zorvik::ParamFixture*>::value, #macro \
                ": the fixture " #fixture " must derive publicly from zorvik::ParamFixture")
// NOLINTEND(bugprone-macro-parentheses)

#endif  // ZORVIK_PARAMETERS_H
