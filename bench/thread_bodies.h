// The bodies of the threads table, out of line, so that every harness calls
// the same code.
#ifndef ZORVIK_BENCH_THREAD_BODIES_H
#define ZORVIK_BENCH_THREAD_BODIES_H

namespace bench {

// One counter that every thread increments: its cache line moves between cores.
void AddShared();
// One counter per thread, each on its own cache line: nothing is shared.
void AddOwn(int threadIndex);
// Waits 1 ms and computes nothing.
void SleepOneMillisecond();

}  // namespace bench

#endif  // ZORVIK_BENCH_THREAD_BODIES_H
