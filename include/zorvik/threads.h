// The thread counts of an entry whose body runs on several threads at once.
#ifndef ZORVIK_THREADS_H
#define ZORVIK_THREADS_H

#include <type_traits>
#include <vector>

namespace zorvik {

// zorvik::Threads(1, 2, 4): one entry per count, in the order given, each
// named "Name/threads:N". Counts are 1 or more, each given once; the
// registration refuses any other list with std::invalid_argument.
class Threads {
 public:
  template <class... Counts>
  explicit Threads(Counts... counts) : list{static_cast<int>(counts)...} {
    static_assert((std::is_integral<Counts>::value && ...),
                  "zorvik::Threads takes whole numbers of threads");
  }

  [[nodiscard]] const std::vector<int>& counts() const { return list; }

 private:
  std::vector<int> list;
};

}  // namespace zorvik

#endif  // ZORVIK_THREADS_H
