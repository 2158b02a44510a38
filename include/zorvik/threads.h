// The thread counts of an entry whose body runs on several threads at once.
#ifndef ZORVIK_THREADS_H
#define ZORVIK_THREADS_H

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace zorvik {

// zorvik::Threads(1, 2, 4): one entry per count, in the order given, each
// named "Name/threads:N". Counts are 1 to 1024, each given once; the
// registration refuses any other list with std::invalid_argument.
class Threads {
 public:
  template <class... Counts>
  explicit Threads(Counts... counts) : list{Widened(counts)...} {
    static_assert((std::is_integral<Counts>::value && ...),
                  "zorvik::Threads takes whole numbers of threads");
  }

  // Each count as given; one past the largest 64-bit signed value reads as
  // that value, so that no count wraps to one in range.
  [[nodiscard]] const std::vector<std::int64_t>& counts() const { return list; }

 private:
  template <class Count>
  static std::int64_t Widened(Count count) {
    if constexpr (std::is_unsigned<Count>::value) {
      constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      return static_cast<std::uint64_t>(count) > most ? std::numeric_limits<std::int64_t>::max()
                                                      : static_cast<std::int64_t>(count);
    } else {
      return static_cast<std::int64_t>(count);
    }
  }

  std::vector<std::int64_t> list;
};

}  // namespace zorvik

#endif  // ZORVIK_THREADS_H
