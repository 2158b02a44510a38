// Two pairs of fixture classes whose timed loops are the same code but for the
// object each reads (two open classes, whose loops make virtual calls, and two
// final classes with the same inlined body), and two functions that are the
// same code: linked with --icf=all, the functions fold into one and each
// pair's loops stay two. Exits 0 when
// both hold, 1 with the reason when either does not.
#include <cstdio>

#include "measuring/timed_loops.h"
#include "zorvik/fixture.h"

// Outside an anonymous namespace, so that each loop gets a section of its
// own, as in any program that declares benchmarks.
class FoldingFirst : public zorvik::TestFixture {};
class FoldingSecond : public zorvik::TestFixture {};

extern "C" {
int folding_sink = 0;
}

template <int kCopy>
class FoldingFinal final : public zorvik::TestFixture {
  template <class>
  friend struct zorvik::detail::TimedLoopOf;

 protected:
  void UserBenchmark() override { folding_sink = 1; }
};

template <int kCopy>
unsigned Twin(unsigned x) {
  return x * 7U + 3U;
}

int main() {
  // Read through volatiles: the compiler may take two functions' addresses
  // for distinct and never compare them at run time.
  unsigned (*volatile first)(unsigned) = &Twin<1>;
  unsigned (*volatile second)(unsigned) = &Twin<2>;
  if (first != second) {
    std::puts("the twin functions did not fold: the link had no identical-code folding");
    return 1;
  }
  (void)zorvik::GenericFactory<FoldingFirst>().MakeFixture();
  (void)zorvik::GenericFactory<FoldingSecond>().MakeFixture();
  (void)zorvik::GenericFactory<FoldingFinal<1>>().MakeFixture();
  (void)zorvik::GenericFactory<FoldingFinal<2>>().MakeFixture();
  const zorvik::detail::TimedLoop loops[] = {
      zorvik::measuring::TimedLoopFor(typeid(FoldingFirst)),
      zorvik::measuring::TimedLoopFor(typeid(FoldingSecond)),
      zorvik::measuring::TimedLoopFor(typeid(FoldingFinal<1>)),
      zorvik::measuring::TimedLoopFor(typeid(FoldingFinal<2>))};
  for (const zorvik::detail::TimedLoop loop : loops) {
    if (loop == nullptr) {
      std::puts("a factory added no timed loop");
      return 1;
    }
  }
  if (loops[0] == loops[1]) {
    std::puts("the two open classes' timed loops folded into one");
    return 1;
  }
  if (loops[2] == loops[3]) {
    std::puts("the two final classes' timed loops folded into one");
    return 1;
  }
  std::puts("the twin functions folded; the timed loops stayed distinct");
  return 0;
}
