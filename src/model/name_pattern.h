// The regular expressions of --filter, matched in time linear in the name.
#ifndef ZORVIK_SRC_MODEL_NAME_PATTERN_H
#define ZORVIK_SRC_MODEL_NAME_PATTERN_H

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {
namespace model {

// Thrown for a pattern that is malformed or that NamePattern does not take;
// what() names the construct, e.g. "back-references (\1) are not supported".
class PatternError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Groups may nest this deep; a repetition count may be at most kMostRepeats;
// the compiled pattern holds at most kMostInstructions steps.
constexpr std::size_t kMostNesting = 200;
constexpr unsigned kMostRepeats = 1000;
constexpr std::size_t kMostInstructions = 500000;
// A search of one name may take at most this many steps, its worst case
// being the pattern's size times the name's length: well under a second.
constexpr std::uint64_t kMostSearchSteps = std::uint64_t{1} << 27;

// The ECMAScript subset that people write in filters: literals, '.', classes
// with ranges and negation, \d \w \s and their negations, escapes, ^ $ \b \B,
// groups and (?:...), '|', and * + ? {m} {m,} {m,n}, greedy or lazy. It is
// run as a set of simultaneous states (no backtracking), so a search takes
// time proportional to the name's length times the pattern's size, and the
// parser's depth is bounded by kMostNesting.
class NamePattern {
 public:
  // Throws PatternError.
  explicit NamePattern(std::string_view pattern);

  // Whether a match of the pattern occurs anywhere in `text`. Throws
  // PatternError, naming both sizes, for a text so long that the search could
  // take more than kMostSearchSteps.
  [[nodiscard]] bool Search(std::string_view text) const;

  enum class Op : std::uint8_t {
    Byte,
    Class,
    Any,
    Split,
    Jump,
    Begin,
    End,
    Boundary,
    NotBoundary,
    Match
  };
  struct Instruction {
    Op op = Op::Match;
    unsigned char byte = 0;
    std::uint32_t x = 0;  // the class's index; the jump's target; the split's first
    std::uint32_t y = 0;  // the split's second target
  };

 private:
  std::vector<Instruction> program;
  // 256 bits per class, one per byte value.
  std::vector<std::uint64_t> classes;

  friend class PatternCompiler;
};

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_NAME_PATTERN_H
