# The cases of the timed loop for check_generated_code.cmake: the loop of a
# class whose body the compiler sees (timed_loop_probe.cpp), and the library's
# own loop in src/measuring/fixture.cpp, where TestFixture's empty body is the
# only one in sight. Each calls the body through the virtual table, neither
# inlined nor guessed: a guess compares the address it loads from the table.
# -DUINT64=<the letter of std::uint64_t in mangled names>: m where it is
# unsigned long, y where it is unsigned long long.
set(subject "The timed loop")
set(user_loop "_ZN6zorvik6detail11TimedLoopOfIN12_GLOBAL__N_14SeenEE4TimeERNS_11TestFixtureE${UINT64}")
set(library_loop "_ZN6zorvik6detail11TimedLoopOfINS_11TestFixtureEE4TimeERS2_${UINT64}")

set(cases
  "${user_loop}|has|call[q]?[ \t]+\\*"
  "${user_loop}|lacks|cmp"
  "${user_loop}|lacks|0x2468|9320"
  "${library_loop}|has|call[q]?[ \t]+\\*"
  "${library_loop}|lacks|cmp")
