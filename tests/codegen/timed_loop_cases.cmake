# The cases of the timed loop for check_generated_code.cmake (classes in
# timed_loop_probe.cpp): the loop of a final class inlines its body, with no
# indirect call and no guess; the loop of an empty final body stays a counted
# loop; the loop of a class open to derived classes, of a final class that
# does not have the loop for a friend, and the library's own loop
# in src/measuring/fixture.cpp, where TestFixture's empty body is the only one
# in sight, call the body through the virtual table, neither inlined nor
# guessed: a guess compares the address it loads from the table.
# -DUINT64=<the letter of std::uint64_t in mangled names>: m where it is
# unsigned long, y where it is unsigned long long.
set(subject "The timed loop")
set(signature "4TimeERNS_11TestFixtureE${UINT64}")
set(final_loop "_ZN6zorvik6detail11TimedLoopOfIN12_GLOBAL__N_14SeenEE${signature}")
set(empty_loop "_ZN6zorvik6detail11TimedLoopOfIN12_GLOBAL__N_15EmptyEE${signature}")
set(open_loop "_ZN6zorvik6detail11TimedLoopOfIN12_GLOBAL__N_14OpenEE${signature}")
set(stranger_loop "_ZN6zorvik6detail11TimedLoopOfIN12_GLOBAL__N_18StrangerEE${signature}")
set(library_loop "_ZN6zorvik6detail11TimedLoopOfINS_11TestFixtureEE4TimeERS2_${UINT64}")

set(cases
  "${final_loop}|lacks|call[q]?[ \t]+\\*"
  "${final_loop}|has|0x2468|9320"
  "${final_loop}|lacks|cmp"
  "${empty_loop}|lacks|call[q]?[ \t]+\\*"
  "${empty_loop}|has|j(ne|nz)[ \t]"
  "${open_loop}|has|call[q]?[ \t]+\\*"
  "${open_loop}|lacks|cmp"
  "${open_loop}|lacks|0x1357|4951"
  "${stranger_loop}|has|call[q]?[ \t]+\\*"
  "${stranger_loop}|lacks|0x1357|4951"
  "${library_loop}|has|call[q]?[ \t]+\\*"
  "${library_loop}|lacks|cmp")
