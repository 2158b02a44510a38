// The call site of each fixture class, handed out in order.
#include "measuring/call_site.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace zorvik {
namespace runner {

std::size_t CallSiteOf(const std::type_info& type) {
  static std::mutex lock;
  static std::unordered_map<std::type_index, std::size_t> sites;
  const std::lock_guard<std::mutex> guard(lock);
  return sites.try_emplace(std::type_index(type), sites.size() % kCallSites).first->second;
}

}  // namespace runner
}  // namespace zorvik
