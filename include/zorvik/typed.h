// Families over types: one declaration measured for each type of a list.
#ifndef ZORVIK_TYPED_H
#define ZORVIK_TYPED_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "zorvik/benchmark_info.h"
#include "zorvik/export.h"
#include "zorvik/parameters.h"
#include "zorvik/registration.h"

namespace zorvik {

namespace detail {

// The type's name as a short text that g++, clang++ and MSVC spell alike, from
// the signature of a function template whose one parameter is the type, as
// the compiler writes it: "std::map<int, int>", without the defaulted
// comparator and allocator, "std::string", "unsigned long long", keywords such
// as "class" and inline and anonymous namespaces left out.
[[nodiscard]] ZORVIK_API std::string ShortTypeName(const char* signature);

template <class T>
const char* TypeSignature() {
#if defined(_MSC_VER) && !defined(__clang__)
  return __FUNCSIG__;
#else
  return __PRETTY_FUNCTION__;
#endif
}

}  // namespace detail

// The name that a typed family's member shows for T, as in "Name<int>".
// Specialise it to choose the name yourself:
//   template <> struct zorvik::TypeName<Point> {
//     static std::string Get() { return "Point"; }
//   };
template <class T>
struct TypeName {
  static std::string Get() { return detail::ShortTypeName(detail::TypeSignature<T>()); }
};

// The types of a typed family, written zorvik::Types<A, B, ...>. Called with
// one name per type, zorvik::Types<A, B>("a", "b"), it names the members
// "Name<a>" and "Name<b>" instead of by TypeName.
template <class... T>
struct TypeList {
  static_assert(sizeof...(T) != 0, "zorvik::Types takes one type or more");
  // One name per type; null: the type's TypeName.
  std::array<const char*, sizeof...(T)> names{};

  template <class... Name>
  constexpr TypeList operator()(Name... given) const {
    static_assert(sizeof...(Name) == sizeof...(T), "zorvik::Types: give one name per type");
    return TypeList{{{static_cast<const char*>(given)...}}};
  }
};

template <class... T>
constexpr TypeList<T...> Types{};

namespace detail {

// A typed family without values.
struct NoValues {
  [[nodiscard]] constexpr ArgumentFault fault() const { return ArgumentFault::None; }
};

// What a typed declaration gives after its samples and ops: the types, and
// the values of each type's members, if any.
template <class List, class Values>
struct TypedDeclaration {
  List types;
  Values values;

  [[nodiscard]] constexpr ArgumentFault fault() const { return values.fault(); }
};

template <class... T>
constexpr TypedDeclaration<TypeList<T...>, NoValues> TypedDeclarationOf(
    const TypeList<T...>& types) {
  return {types, {}};
}
template <class... T, class Values>
constexpr TypedDeclaration<TypeList<T...>, Values> TypedDeclarationOf(const TypeList<T...>& types,
                                                                      const Values& values) {
  return {types, values};
}

// Registers Fixture's members: one record "family", or with values one per
// combination as a family of that name.
template <class Fixture, class Values>
void AddTypedMember(std::vector<std::shared_ptr<BenchmarkInfo>>& records, bool baseline,
                    const char* groupName, const std::string& family, std::uint64_t samples,
                    std::uint64_t ops, const Values& values) {
  if constexpr (std::is_same<Values, NoValues>::value) {
    auto factory = std::make_shared<ParamFactory<Fixture>>(std::vector<std::int64_t>());
    records.push_back(baseline ? RegisterBaseline(groupName, family.c_str(), samples, ops, factory)
                               : RegisterTest(groupName, family.c_str(), samples, ops, factory));
  } else {
    const auto maker = [](const std::vector<std::int64_t>& arguments) -> std::shared_ptr<Factory> {
      return std::make_shared<ParamFactory<Fixture>>(arguments);
    };
    const FamilyArguments arguments = ArgumentsOf(values);
    const std::vector<std::shared_ptr<BenchmarkInfo>> members =
        baseline
            ? RegisterBaselineProduct(groupName, family.c_str(), samples, ops, arguments, maker)
            : RegisterTestProduct(groupName, family.c_str(), samples, ops, arguments, maker);
    records.insert(records.end(), members.begin(), members.end());
  }
}

template <class T>
struct TypeTag {
  using type = T;
};

// The records of every type's members, type by type in the list's order. Two
// types of one name throw std::invalid_argument and register nothing: their
// members would be entries of one name.
template <template <class> class Fixture, class... T, class Values>
std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTyped(
    bool baseline, const char* groupName, const char* familyName, std::uint64_t samples,
    std::uint64_t ops, const TypedDeclaration<TypeList<T...>, Values>& declaration) {
  std::vector<std::string> names;
  std::size_t index = 0;
  const auto name = [&](const std::string& typeName) {
    const char* given = declaration.types.names[index++];
    names.push_back(std::string(familyName) + "<" +
                    (given != nullptr ? std::string(given) : typeName) + ">");
  };
  (name(TypeName<T>::Get()), ...);
  for (auto at = names.begin(); at != names.end(); ++at) {
    if (std::find(names.begin(), at, *at) != at) {
      throw std::invalid_argument(std::string("zorvik::Types: ") + groupName + "." + *at +
                                  " comes twice in the list of types");
    }
  }
  std::vector<std::shared_ptr<BenchmarkInfo>> records;
  index = 0;
  const auto add = [&](auto typeTag) {
    using Type = typename decltype(typeTag)::type;
    AddTypedMember<Fixture<Type>>(records, baseline, groupName, names[index++], samples, ops,
                                  declaration.values);
  };
  (add(TypeTag<T>()), ...);
  return records;
}

}  // namespace detail

}  // namespace zorvik

// The class template, a static handle holding its records, and the head of
// its UserBenchmark definition; the brace block after the macro is the body.
// The rest of the declaration is the type list, maybe followed by values.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVIK_DECLARE_TYPED(macro, prefix, baseline, base, group, name, samples, ops, ...)       \
  ZORVIK_CHECK_DECLARATION(macro, prefix, group, name, samples, ops);                             \
  ZORVIK_CHECK_VALUES(macro, group, name, ::zorvik::detail::TypedDeclarationOf(__VA_ARGS__));     \
  template <class TypeParam>                                                                      \
  class prefix##_##group##_##name final : public base {                                           \
    template <class>                                                                              \
    friend struct ::zorvik::detail::TimedLoopOf;                                                  \
                                                                                                  \
   protected:                                                                                     \
    void UserBenchmark() override;                                                                \
  };                                                                                              \
  static const ::std::vector<::std::shared_ptr<::zorvik::BenchmarkInfo>>                          \
      prefix##_##group##_##name##_handles =                                                       \
          ::zorvik::detail::NoteBuild(::zorvik::detail::RegisterTyped<prefix##_##group##_##name>( \
                                          baseline, #group, #name, (samples), (ops),              \
                                          ::zorvik::detail::TypedDeclarationOf(__VA_ARGS__)),     \
                                      ZORVIK_BUILD_OPTIMISED, ZORVIK_BUILD_NDEBUG);               \
  template <class TypeParam>                                                                      \
  void prefix##_##group##_##name<TypeParam>::UserBenchmark()
// NOLINTEND(bugprone-macro-parentheses)

// DECLARE_BASELINE_TYPED(group, name, samples, ops, zorvik::Types<A, B, ...>)
// { body } and DECLARE_BENCHMARK_TYPED(...): one entry "name<A>" per type, in
// the list's order, whose body reads the type as TypeParam. After the types,
// a list of values (Values, Range, Named or Product) makes each type a family:
// "name<A>/8", ..., read as Arg(0), ... A benchmark compares as a family's
// member does: with the group's first baseline of the same values, or else
// with the group's first baseline.
#define DECLARE_BASELINE_TYPED(group, name, samples, ops, ...)                                   \
  ZORVIK_DECLARE_TYPED(DECLARE_BASELINE_TYPED, ZorvikUserBaseline, true, ::zorvik::ParamFixture, \
                       group, name, samples, ops, __VA_ARGS__)

#define DECLARE_BENCHMARK_TYPED(group, name, samples, ops, ...)             \
  ZORVIK_DECLARE_TYPED(DECLARE_BENCHMARK_TYPED, ZorvikUserBenchmark, false, \
                       ::zorvik::ParamFixture, group, name, samples, ops, __VA_ARGS__)

// DECLARE_BASELINE_TYPED_F(group, name, fixture, samples, ops, types...) and
// DECLARE_BENCHMARK_TYPED_F(...): as the plain typed forms with `fixture`, a
// class template of one type whose every instance derives publicly from
// zorvik::ParamFixture. As in any class template derived from one that
// depends on TypeParam, the body reaches the fixture's members through this->.
#define DECLARE_BASELINE_TYPED_F(group, name, fixture, samples, ops, ...)                      \
  ZORVIK_DECLARE_TYPED(DECLARE_BASELINE_TYPED_F, ZorvikUserBaseline, true, fixture<TypeParam>, \
                       group, name, samples, ops, __VA_ARGS__)

#define DECLARE_BENCHMARK_TYPED_F(group, name, fixture, samples, ops, ...)                        \
  ZORVIK_DECLARE_TYPED(DECLARE_BENCHMARK_TYPED_F, ZorvikUserBenchmark, false, fixture<TypeParam>, \
                       group, name, samples, ops, __VA_ARGS__)

#endif  // ZORVIK_TYPED_H
