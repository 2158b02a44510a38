// The timed loop of each fixture class, as the factories add them.
#ifndef ZORVIK_SRC_MEASURING_TIMED_LOOPS_H
#define ZORVIK_SRC_MEASURING_TIMED_LOOPS_H

#include <typeinfo>

#include "zorvik/fixture.h"

namespace zorvik {
namespace measuring {

// The loop added for fixtures of `type`, or null when none was.
[[nodiscard]] detail::TimedLoop TimedLoopFor(const std::type_info& type);

}  // namespace measuring
}  // namespace zorvik

#endif  // ZORVIK_SRC_MEASURING_TIMED_LOOPS_H
