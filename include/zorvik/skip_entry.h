// zorvik::SkipEntry: what a body or SetUp throws to leave its entry out.
#ifndef ZORVIK_SKIP_ENTRY_H
#define ZORVIK_SKIP_ENTRY_H

#include <stdexcept>

namespace zorvik {

// Thrown from a body, SetUp or TearDown under zorvik::Main, it ends the entry
// with its message as a FAILED line, the way any exception does, but the
// entry counts as skipped, not failed: it sets no exit status of 1, in the
// run or in the gate. zorvik::Run lets it out, as it lets out every exception.
class SkipEntry : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorvik

#endif  // ZORVIK_SKIP_ENTRY_H
