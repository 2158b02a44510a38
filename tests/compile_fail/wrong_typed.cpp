// Declarations over several lists or over types that must not compile, chosen
// by ZORVIK_WRONG_TYPED; 0 is the well-formed control.
#include <map>
#include <string>

#include "zorvik/typed.h"

// Supplies a member whose type depends on T, so a typed body has something of its own type to use.
template <class T>
class Holder : public zorvik::ParamFixture {
 protected:
  T value{};
};

#if ZORVIK_WRONG_TYPED == 0
// Arg takes an index here because the product has two lists.
DECLARE_BENCHMARK_P(Grid, Both, 1, 1,
                    zorvik::Product(zorvik::Values(1, 2),
                                    zorvik::Named("n", zorvik::Range(1, 8, 2)))) {
  (void)Arg(1);
}
// The preprocessor splits arguments at the commas inside the angle brackets, so the macro has to
// cope with the map's comma.
DECLARE_BASELINE_TYPED(Typed, Plain, 1, 1, zorvik::Types<int, std::map<int, int>>) {
  TypeParam value{};
  (void)value;
}
DECLARE_BENCHMARK_TYPED(Typed, Values, 1, 1, zorvik::Types<int, long>("i", "l"),
                        zorvik::Product(zorvik::Values(1), zorvik::Values(2))) {
  (void)Arg(1);
}
// The base depends on the type, so the member must be reached through this->.
DECLARE_BENCHMARK_TYPED_F(Typed, Held, Holder, 1, 1, zorvik::Types<std::string>) {
  (void)this->value.size();
}
#elif ZORVIK_WRONG_TYPED == 1
// One empty factor is enough to spoil the product.
DECLARE_BENCHMARK_P(Empty, Product, 1, 1, zorvik::Product(zorvik::Values(1), zorvik::Values())) {}
#elif ZORVIK_WRONG_TYPED == 2
DECLARE_BENCHMARK_TYPED(Typed, Factor, 1, 1, zorvik::Types<int>, zorvik::Range(1, 8, 1)) {}
#elif ZORVIK_WRONG_TYPED == 3
// Two types with one name: the counts must agree.
DECLARE_BENCHMARK_TYPED(Typed, Names, 1, 1, zorvik::Types<int, long>("int")) {}
#elif ZORVIK_WRONG_TYPED == 4
template <class T>
class Plain : public zorvik::TestFixture {};
// Unlike Holder, this template derives from TestFixture, not ParamFixture.
DECLARE_BENCHMARK_TYPED_F(Typed, Plain, Plain, 1, 1, zorvik::Types<int>) {}
#endif
