// Two fixture classes whose timed loops are the same code but for the object
// each reads, and two functions that are the same code: linked with
// --icf=all, the functions fold into one and the loops stay two. Exits 0 when
// both hold, 1 with the reason when either does not.
#include <cstdio>

#include "measuring/timed_loops.h"
#include "zorvik/fixture.h"

// Outside an anonymous namespace, so that each loop gets a section of its
// own, as in any program that declares benchmarks.
class FoldingFirst : public zorvik::TestFixture {};
class FoldingSecond : public zorvik::TestFixture {};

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
  const zorvik::detail::TimedLoop firstLoop = zorvik::measuring::TimedLoopFor(typeid(FoldingFirst));
  const zorvik::detail::TimedLoop secondLoop =
      zorvik::measuring::TimedLoopFor(typeid(FoldingSecond));
  if (firstLoop == nullptr || secondLoop == nullptr) {
    std::puts("a factory added no timed loop");
    return 1;
  }
  if (firstLoop == secondLoop) {
    std::puts("the two classes' timed loops folded into one");
    return 1;
  }
  std::puts("the twin functions folded; the two timed loops stayed distinct");
  return 0;
}
