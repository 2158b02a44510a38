// The calling process's identifier, cheap enough to ask on every body call.
#ifndef ZORVIK_DEMO_PROCESS_ID_H
#define ZORVIK_DEMO_PROCESS_ID_H

#if defined(_WIN32)
#include <process.h>
#endif

namespace zorvik_demo {

#if defined(_WIN32)

inline int CurrentProcessId() { return _getpid(); }

#else

// getpid() is a system call on Linux, ten times the cost of the baseline's
// body. The identifier is read once at start-up and again in the child of every
// fork, so it is always the calling process's own.
extern int cachedProcessId;

inline int CurrentProcessId() { return cachedProcessId; }

#endif

}  // namespace zorvik_demo

#endif  // ZORVIK_DEMO_PROCESS_ID_H
