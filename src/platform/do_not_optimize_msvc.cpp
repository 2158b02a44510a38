// The out-of-sight use behind zorvik::DoNotOptimize with MSVC; never inlined,
// even by whole-program optimisation.
#include "zorvik/export.h"

namespace zorvik {
namespace detail {

__declspec(noinline) ZORVIK_API void UseAddress(const volatile void* /*address*/) {}

}  // namespace detail
}  // namespace zorvik
