// The timed loop of each fixture class, kept by type.
#include "measuring/timed_loops.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace zorvik {

namespace {

// Maps a fixture class's type to its timed loop, in one process-wide table whose lock both
// functions take; the first loop added for a type stays.
struct Loops {
  std::mutex lock;
  std::unordered_map<std::type_index, detail::TimedLoop> byType;
};

Loops& TheLoops() {
  // Built on first use, so that loops can be added while other files' static objects are still
  // being initialized.
  static Loops loops;
  return loops;
}

}  // namespace

void detail::AddTimedLoop(const std::type_info& type, TimedLoop loop) {
  Loops& loops = TheLoops();
  const std::lock_guard<std::mutex> guard(loops.lock);
  loops.byType.try_emplace(std::type_index(type), loop);
}

detail::TimedLoop measuring::TimedLoopFor(const std::type_info& type) {
  Loops& loops = TheLoops();
  const std::lock_guard<std::mutex> guard(loops.lock);
  const auto found = loops.byType.find(std::type_index(type));
  return found == loops.byType.end() ? nullptr : found->second;
}

}  // namespace zorvik
