// The cached process identifier, refreshed in the child of every fork.
#include <pthread.h>
#include <unistd.h>

#include "process_id.h"

namespace zorvik_demo {
namespace {

void RefreshProcessId() { cachedProcessId = static_cast<int>(getpid()); }

int StartProcessIdCache() {
  pthread_atfork(nullptr, nullptr, RefreshProcessId);
  return static_cast<int>(getpid());
}

}  // namespace

int cachedProcessId = StartProcessIdCache();

}  // namespace zorvik_demo
