// A parser of filter patterns and a matcher that never backtracks: every
// state that the pattern can be in is followed at once, one byte at a time.
#include "model/name_pattern.h"

#include <array>
#include <limits>
#include <utility>

namespace zorvik {
namespace model {

namespace {

using Op = NamePattern::Op;
using Instruction = NamePattern::Instruction;

// As a Node's `most`, stands for no upper limit. Being the largest unsigned value, it also passes
// the check that n is not below m.
constexpr unsigned kUnbounded = std::numeric_limits<unsigned>::max();
constexpr std::size_t kClassWords = 4;  // 256 bits

using ByteSet = std::array<std::uint64_t, kClassWords>;

void Insert(ByteSet& set, unsigned char byte) {
  // The word is byte / 64 and the bit byte % 64: 'A' (65) sets bit 1 of word 1. Contains reads the
  // same layout.
  set.at(byte / 64) |= std::uint64_t{1} << (byte % 64);
}

bool Contains(const std::uint64_t* set, unsigned char byte) {
  // The set is one of the pattern's own, kClassWords words long.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  return ((set[byte / 64] >> (byte % 64)) & 1U) != 0;
}

// ASCII only: the bytes of a multi-byte UTF-8 letter are not word bytes, which affects \w as well
// as \b.
bool IsWordByte(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '_';
}

bool IsSpaceByte(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

bool IsDigitByte(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// The set of \d, \w or \s (lower case), or of its negation (upper case).
ByteSet ShorthandSet(char letter) {
  ByteSet set{};
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    bool in = false;
    // Setting bit 0x20 folds upper case onto lower. The default stands for 's', since callers test
    // the letter with IsShorthand first.
    switch (letter | 0x20) {
      case 'd':
        in = IsDigitByte(byte);
        break;
      case 'w':
        in = IsWordByte(byte);
        break;
      default:
        in = IsSpaceByte(byte);
        break;
    }
    // For a lower-case letter the right side is true and members go in; for an upper-case one it
    // is false and the non-members go in.
    if (in == (letter >= 'a')) {
      Insert(set, byte);
    }
  }
  return set;
}

bool IsShorthand(char letter) {
  switch (letter) {
    case 'd':
    case 'D':
    case 'w':
    case 'W':
    case 's':
    case 'S':
      return true;
    default:
      return false;
  }
}

// A parsed piece of the pattern. `byte` matters only to Byte, `set` only to Class, and `least` and
// `most` only to Repeat, which has exactly one child. Concat and Alternate keep their children in
// pattern order.
struct Node {
  enum class Kind {
    Empty,
    Byte,
    Class,
    Any,
    Begin,
    End,
    Boundary,
    NotBoundary,
    Concat,
    Alternate,
    Repeat
  };
  Kind kind = Kind::Empty;
  unsigned char byte = 0;
  std::uint32_t set = 0;  // index of the class
  unsigned least = 0;
  unsigned most = 0;
  std::vector<Node> children;
};

int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if ((digit | 0x20) >= 'a' && (digit | 0x20) <= 'f') {
    return (digit | 0x20) - 'a' + 10;
  }
  return -1;
}

}  // namespace

// Parses by recursive descent, one level per group (at most kMostNesting),
// then lays the tree out as instructions for the matcher.
class PatternCompiler {
 public:
  PatternCompiler(std::string_view pattern, NamePattern& target) : text(pattern), target(target) {}

  // The outermost Alternation stops only at the end or at a ')' that no group consumed, so
  // leftover text means a stray ')'. The size is checked on the tree before Emit runs, because
  // nested repetitions multiply: (a{50}){50} writes 2,500 steps. The added 1 is the closing Match.
  void Compile() {
    const Node root = Alternation(0);
    if (position < text.size()) {
      Fail("a ')' without its '('");
    }
    if (SizeOf(root) + 1 > kMostInstructions) {
      TooLarge();
    }
    Emit(root);
    target.program.push_back({Op::Match});
  }

 private:
  [[noreturn]] static void Fail(const std::string& why) { throw PatternError(why); }
  [[noreturn]] static void TooLarge() {
    Fail("the pattern is too large (more than " + std::to_string(kMostInstructions) +
         " steps once its repetitions are written out)");
  }

  [[nodiscard]] bool AtEnd() const { return position >= text.size(); }
  [[nodiscard]] char Peek() const { return text[position]; }
  bool Next(char wanted) {
    if (!AtEnd() && Peek() == wanted) {
      ++position;
      return true;
    }
    return false;
  }

  std::uint32_t AddSet(const ByteSet& set) {
    // Sets lie end to end in one vector, kClassWords words each, so the index counts sets and not
    // words. Search multiplies it back.
    const auto index = static_cast<std::uint32_t>(target.classes.size() / kClassWords);
    target.classes.insert(target.classes.end(), set.begin(), set.end());
    return index;
  }

  Node Alternation(std::size_t depth) {
    Node first = Sequence(depth);
    // Without a '|' the sequence is returned as it is, so an Alternate node has at least two
    // children, which Emit's handling of the last choice relies on.
    if (AtEnd() || Peek() != '|') {
      return first;
    }
    Node alternate;
    alternate.kind = Node::Kind::Alternate;
    alternate.children.push_back(std::move(first));
    while (Next('|')) {
      alternate.children.push_back(Sequence(depth));
    }
    return alternate;
  }

  // Stops before '|' or ')' without consuming it, leaving it to Alternation or Group. It may end
  // with no children, as in "a|" or "()", and then matches the empty string.
  Node Sequence(std::size_t depth) {
    Node sequence;
    sequence.kind = Node::Kind::Concat;
    while (!AtEnd() && Peek() != '|' && Peek() != ')') {
      Node atom = Atom(depth);
      unsigned least = 0;
      unsigned most = 0;
      if (Quantifier(least, most)) {
        Next('?');  // lazy or greedy: the same names match
        if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?' || Peek() == '{')) {
          Fail("a repetition of a repetition");
        }
        Node repeat;
        repeat.kind = Node::Kind::Repeat;
        repeat.least = least;
        repeat.most = most;
        repeat.children.push_back(std::move(atom));
        atom = std::move(repeat);
      }
      sequence.children.push_back(std::move(atom));
    }
    return sequence;
  }

  // Returns false and consumes nothing when no repetition follows; otherwise it moves past the
  // whole quantifier. "{2}" gives 2 and 2, "{2,}" gives 2 and kUnbounded, and "{,3}" fails in
  // Count because a digit must come first.
  bool Quantifier(unsigned& least, unsigned& most) {
    if (AtEnd()) {
      return false;
    }
    switch (Peek()) {
      case '*':
        ++position;
        least = 0;
        most = kUnbounded;
        return true;
      case '+':
        ++position;
        least = 1;
        most = kUnbounded;
        return true;
      case '?':
        ++position;
        least = 0;
        most = 1;
        return true;
      case '{':
        ++position;
        least = Count();
        most = least;
        if (Next(',')) {
          most = !AtEnd() && Peek() == '}' ? kUnbounded : Count();
        }
        if (!Next('}')) {
          Fail("a '{' that is not a repetition {m}, {m,} or {m,n}");
        }
        if (most < least) {
          Fail("a repetition {m,n} whose n is below its m");
        }
        return true;
      default:
        return false;
    }
  }

  unsigned Count() {
    if (AtEnd() || !IsDigitByte(static_cast<unsigned char>(Peek()))) {
      Fail("a '{' that is not a repetition {m}, {m,} or {m,n}");
    }
    unsigned count = 0;
    while (!AtEnd() && IsDigitByte(static_cast<unsigned char>(Peek()))) {
      count = count * 10 + static_cast<unsigned>(Peek() - '0');
      // Tested after each digit, so a long run of digits is refused before the multiplication can
      // overflow.
      if (count > kMostRepeats) {
        Fail("a repetition count above " + std::to_string(kMostRepeats));
      }
      ++position;
    }
    return count;
  }

  static Node Leaf(Node::Kind kind) {
    Node node;
    node.kind = kind;
    return node;
  }

  Node ByteNode(unsigned char byte) {
    Node node = Leaf(Node::Kind::Byte);
    node.byte = byte;
    return node;
  }

  Node SetNode(const ByteSet& set) {
    Node node = Leaf(Node::Kind::Class);
    node.set = AddSet(set);
    return node;
  }

  // The caller guarantees a byte to read that is neither '|' nor ')'. A ']' or '}' on its own
  // reaches the default case and stands for itself.
  Node Atom(std::size_t depth) {
    const char head = Peek();
    ++position;
    switch (head) {
      case '(':
        return Group(depth);
      case '[':
        return SetNode(Class());
      case '.':
        return Leaf(Node::Kind::Any);
      case '^':
        return Leaf(Node::Kind::Begin);
      case '$':
        return Leaf(Node::Kind::End);
      case '\\':
        return Escape();
      case '*':
      case '+':
      case '?':
      case '{':
        // Fail does not return, so control cannot fall through into the default case.
        Fail(std::string("a '") + head + "' with nothing to repeat");
      default:
        return ByteNode(static_cast<unsigned char>(head));
    }
  }

  Node Group(std::size_t depth) {
    // Checked before the recursion, so a pattern of many '(' cannot exhaust the call stack, here
    // or later in SizeOf and Emit, which descend the same tree.
    if (depth + 1 > kMostNesting) {
      Fail("groups nested more than " + std::to_string(kMostNesting) + " deep");
    }
    if (Next('?')) {
      if (Next('=') || Next('!')) {
        Fail("look-ahead (?= and (?! is not supported");
      }
      if (Next('<')) {
        if (Next('=') || Next('!')) {
          Fail("look-behind (?<= and (?<! is not supported");
        }
        Fail("named groups (?<name> are not supported");
      }
      if (!Next(':')) {
        Fail("a '(?' that is not '(?:'");
      }
    }
    Node inside = Alternation(depth + 1);
    if (!Next(')')) {
      Fail("a '(' without its ')'");
    }
    // "(x)" and "(?:x)" give the same tree: nothing is captured, and the group only sets what a
    // quantifier or '|' applies to.
    return inside;
  }

  // After a '\' and `letter`: the byte they stand for (shorthands and
  // assertions are the caller's).
  unsigned char EscapedByte(char letter) {
    switch (letter) {
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'f':
        return '\f';
      case 'v':
        return '\v';
      case '0':
        // "\0" is the zero byte only when no digit follows, so "\01" is refused rather than read
        // as a zero byte and a '1'.
        if (!AtEnd() && IsDigitByte(static_cast<unsigned char>(Peek()))) {
          Fail("octal escapes are not supported");
        }
        return 0;
      case 'c': {
        if (AtEnd() || ((Peek() | 0x20) < 'a' || (Peek() | 0x20) > 'z')) {
          Fail("a '\\c' without its letter");
        }
        // The remainder drops the letter's case: 'J' (74) and 'j' (106) both give 10, the line
        // feed.
        return static_cast<unsigned char>(text[position++] % 32);
      }
      case 'x': {
        // The bounds test covers both digits before either is read, and `low` is looked up only
        // when `high` is valid. "\x4A" gives 4 * 16 + 10 = 74.
        const int high = position + 1 < text.size() ? HexValue(text[position]) : -1;
        const int low = high >= 0 ? HexValue(text[position + 1]) : -1;
        if (low < 0) {
          Fail("a '\\x' without two hexadecimal digits");
        }
        position += 2;
        return static_cast<unsigned char>(high * 16 + low);
      }
      case 'u':
        Fail("\\u escapes are not supported (names are matched byte by byte)");
      case 'k':
        Fail("named back-references (\\k) are not supported");
      default:
        break;
    }
    // '0' was handled above, so this refuses \1 to \9. Other letters and '_' are refused next,
    // which leaves punctuation and other non-word bytes to stand for themselves, as in "\.".
    if (IsDigitByte(static_cast<unsigned char>(letter))) {
      Fail(std::string("back-references (\\") + letter + ") are not supported");
    }
    if (IsWordByte(static_cast<unsigned char>(letter))) {
      Fail(std::string("an unknown escape '\\") + letter + "'");
    }
    return static_cast<unsigned char>(letter);
  }

  char EscapeLetter() {
    if (AtEnd()) {
      Fail("a '\\' at the end of the pattern");
    }
    return text[position++];
  }

  Node Escape() {
    const char letter = EscapeLetter();
    // Shorthands and assertions must be picked out before EscapedByte, which would refuse their
    // letters as unknown escapes.
    if (IsShorthand(letter)) {
      return SetNode(ShorthandSet(letter));
    }
    if (letter == 'b') {
      return Leaf(Node::Kind::Boundary);
    }
    if (letter == 'B') {
      return Leaf(Node::Kind::NotBoundary);
    }
    return ByteNode(EscapedByte(letter));
  }

  // After '[': the bytes the class takes, up to its ']'.
  ByteSet Class() {
    ByteSet set{};
    const bool negated = Next('^');
    // As in ECMAScript, "[]" takes no byte and "[^]" every byte.
    for (;;) {
      if (AtEnd()) {
        Fail("a '[' without its ']'");
      }
      if (Next(']')) {
        break;
      }
      int low = ClassByte(set);
      // A '-' makes a range only between two items: "[a-]" takes 'a' and '-'. After a shorthand
      // `low` is -1, so "[\d-x]" takes the digits, '-' and 'x'. The test on position + 1 also
      // ensures that ClassByte has a byte to read for the upper end.
      if (low >= 0 && position + 1 < text.size() && Peek() == '-' && text[position + 1] != ']') {
        ++position;
        const int high = ClassByte(set);
        if (high < 0) {
          Fail(R"(a range in a class that ends in \d, \w or \s)");
        }
        if (high < low) {
          Fail("a range in a class whose end is below its start");
        }
        // `low` is an int, so a range ending at byte 255 still terminates; an unsigned char would
        // wrap to 0 and loop forever.
        for (; low <= high; ++low) {
          Insert(set, static_cast<unsigned char>(low));
        }
      } else if (low >= 0) {
        Insert(set, static_cast<unsigned char>(low));
      }
    }
    // Inverted only once the whole class is read, shorthands included. All 256 bits flip, so
    // "[^a]" also takes line breaks, which '.' does not.
    if (negated) {
      for (std::uint64_t& word : set) {
        word = ~word;
      }
    }
    return set;
  }

  // One byte of a class, or -1 when a shorthand was added to `set` instead.
  int ClassByte(ByteSet& set) {
    // Callers make sure that a byte is left. The result is an int so that -1 stays distinct from
    // byte 255.
    const char head = text[position++];
    if (head != '\\') {
      return static_cast<unsigned char>(head);
    }
    const char letter = EscapeLetter();
    if (IsShorthand(letter)) {
      const ByteSet shorthand = ShorthandSet(letter);
      for (std::size_t word = 0; word < kClassWords; ++word) {
        set.at(word) |= shorthand.at(word);
      }
      return -1;
    }
    // Inside a class \b is the backspace byte; outside one, Escape turns it into a word boundary.
    if (letter == 'b') {
      return '\b';
    }
    return EscapedByte(letter);
  }

  // The instructions that Emit writes for `node`; a sum above the limit
  // stops at once, before anything is written.
  static std::size_t SizeOf(const Node& node) {
    std::size_t size = 0;
    switch (node.kind) {
      case Node::Kind::Empty:
        return 0;
      case Node::Kind::Concat:
        for (const Node& child : node.children) {
          size += SizeOf(child);
          if (size > kMostInstructions) {
            TooLarge();
          }
        }
        return size;
      case Node::Kind::Alternate:
        for (const Node& child : node.children) {
          // Two steps for the split and the jump. "a|b" therefore counts as 6 although Emit writes
          // 4, so the sum may overstate the size but does not understate it.
          size += SizeOf(child) + 2;  // two fewer for the last
          if (size > kMostInstructions) {
            TooLarge();
          }
        }
        return size;
      case Node::Kind::Repeat: {
        const std::size_t one = SizeOf(node.children.front());
        size = node.least * one;
        // An open end adds one more copy with its split and jump; a bounded one adds a split
        // before each optional copy. "a{2,4}" is 2 * 1 + 2 * 2 = 6 steps, and "a*" is 3.
        size += node.most == kUnbounded ? one + 2 : (node.most - node.least) * (one + 1);
        if (size > kMostInstructions) {
          TooLarge();
        }
        return size;
      }
      default:
        return 1;
    }
  }

  // The index that the next instruction will get. Jump targets are kept as indices, since a
  // push_back may move the program's storage.
  [[nodiscard]] std::uint32_t Here() const {
    return static_cast<std::uint32_t>(target.program.size());
  }

  void Emit(const Node& node) {
    std::vector<Instruction>& program = target.program;
    switch (node.kind) {
      case Node::Kind::Empty:
        return;
      case Node::Kind::Byte:
        program.push_back({Op::Byte, node.byte});
        return;
      case Node::Kind::Class:
        program.push_back({Op::Class, 0, node.set});
        return;
      case Node::Kind::Any:
        program.push_back({Op::Any});
        return;
      case Node::Kind::Begin:
        program.push_back({Op::Begin});
        return;
      case Node::Kind::End:
        program.push_back({Op::End});
        return;
      case Node::Kind::Boundary:
        program.push_back({Op::Boundary});
        return;
      case Node::Kind::NotBoundary:
        program.push_back({Op::NotBoundary});
        return;
      case Node::Kind::Concat:
        for (const Node& child : node.children) {
          Emit(child);
        }
        return;
      case Node::Kind::Alternate: {
        // split(choice, next split); choice; jump(end) for each choice but
        // the last, which stands alone.
        std::vector<std::uint32_t> jumps;
        // Targets that lie ahead are filled in once known. "a|b" from step 0 becomes split(1, 3),
        // a, jump(4), b, and step 4 is whatever follows. Each split's `y` leads to the next
        // choice, while the jumps wait until after the last one.
        for (std::size_t choice = 0; choice + 1 < node.children.size(); ++choice) {
          const std::uint32_t split = Here();
          program.push_back({Op::Split, 0, split + 1});
          Emit(node.children[choice]);
          jumps.push_back(Here());
          program.push_back({Op::Jump});
          program[split].y = Here();
        }
        Emit(node.children.back());
        for (const std::uint32_t jump : jumps) {
          program[jump].x = Here();
        }
        return;
      }
      case Node::Kind::Repeat:
        EmitRepeat(node);
        return;
    }
  }

  void EmitRepeat(const Node& node) {
    std::vector<Instruction>& program = target.program;
    const Node& body = node.children.front();
    // The required copies are written out in full, so no counter is needed while matching. Copies
    // of a class share one stored set.
    for (unsigned copy = 0; copy < node.least; ++copy) {
      Emit(body);
    }
    if (node.most == kUnbounded) {
      // loop: split(body, end); body; jump(loop)
      const std::uint32_t loop = Here();
      // "a*" from step 0 becomes split(1, 3), a, jump(0). "a+" has its one required copy in front
      // of the same loop.
      program.push_back({Op::Split, 0, loop + 1});
      Emit(body);
      program.push_back({Op::Jump, 0, loop});
      program[loop].y = Here();
      return;
    }
    // Each optional copy may stop the repetition: split(body, end); body.
    std::vector<std::uint32_t> splits;
    for (unsigned copy = node.least; copy < node.most; ++copy) {
      splits.push_back(Here());
      program.push_back({Op::Split, 0, Here() + 1});
      Emit(body);
    }
    // Every split leads to the same end, past the last copy: "a{1,3}" from step 0 is a, split(2,
    // 5), a, split(4, 5), a, with both exits at 5.
    for (const std::uint32_t split : splits) {
      program[split].y = Here();
    }
  }

  std::string_view text;
  NamePattern& target;
  std::size_t position = 0;
};

// A pattern that cannot be parsed or is too large throws PatternError from here, so a constructed
// object holds a complete program ending in Match.
NamePattern::NamePattern(std::string_view pattern) { PatternCompiler(pattern, *this).Compile(); }

namespace {

// The states to follow at one position, each once: a sparse set, cleared in
// constant time.
class StateSet {
 public:
  explicit StateSet(std::size_t size) : index(size), states(size) {}

  bool Insert(std::uint32_t state) {
    // `index` may hold a stale position from before a Clear, so an entry counts only if it lies
    // below `count` and `states` points back to the same state. After 5 goes into slot 0, state 7
    // with index 0 finds 5 there and is added as new.
    const std::uint32_t at = index[state];
    if (at < count && states[at] == state) {
      return false;
    }
    index[state] = static_cast<std::uint32_t>(count);
    states[count++] = state;
    return true;
  }
  void Clear() { count = 0; }
  [[nodiscard]] std::size_t size() const { return count; }
  [[nodiscard]] std::uint32_t operator[](std::size_t at) const { return states[at]; }

 private:
  std::vector<std::uint32_t> index;
  std::vector<std::uint32_t> states;
  std::size_t count = 0;
};

}  // namespace

bool NamePattern::Search(std::string_view text) const {
  const std::size_t states = program.size();
  // Each of the size + 1 positions handles each state at most once, so the product bounds the
  // work. Dividing the limit avoids an overflow in that product, and `states` is at least 1
  // because of the final Match.
  if (text.size() + 1 > kMostSearchSteps / states) {
    throw PatternError("its " + std::to_string(states) + " steps on a name of " +
                       std::to_string(text.size()) + " bytes could take more than " +
                       std::to_string(kMostSearchSteps) + " steps for that name alone");
  }
  StateSet current(states);
  StateSet next(states);
  std::vector<std::uint32_t> pending;  // an explicit stack: no recursion on long names
  const auto wordAt = [&](std::size_t at) {
    return at < text.size() && IsWordByte(static_cast<unsigned char>(text[at]));
  };
  // Adds `start` and every state reachable from it without reading a byte,
  // with the assertions judged at `at`.
  const auto follow = [&](StateSet& set, std::uint32_t start, std::size_t at) {
    pending.push_back(start);
    while (!pending.empty()) {
      const std::uint32_t state = pending.back();
      pending.pop_back();
      // Skipping states already in the set also ends loops that read nothing, such as those in
      // "(a*)*", which would otherwise go round forever.
      if (!set.Insert(state)) {
        continue;
      }
      const Instruction& step = program[state];
      // Outside the text counts as non-word on both sides: "ab" has boundaries at 0 and 2 but not
      // at 1, and an empty text has none.
      const bool boundary = (at > 0 && wordAt(at - 1)) != wordAt(at);
      switch (step.op) {
        case Op::Jump:
          pending.push_back(step.x);
          break;
        case Op::Split:
          // `x` is popped first, but the order does not change the answer, as every branch is
          // followed.
          pending.push_back(step.y);
          pending.push_back(step.x);
          break;
        case Op::Begin:
          if (at == 0) {
            pending.push_back(state + 1);
          }
          break;
        case Op::End:
          // Only the very end of the text passes, not the place before a final line break.
          if (at == text.size()) {
            pending.push_back(state + 1);
          }
          break;
        case Op::Boundary:
        case Op::NotBoundary:
          if (boundary == (step.op == Op::Boundary)) {
            pending.push_back(state + 1);
          }
          break;
        default:
          break;  // it reads a byte, or it is the match
      }
    }
  };
  for (std::size_t at = 0;; ++at) {
    // States carried over from the previous byte are already in the set; step 0 joins them. A
    // pattern starting with '^' gets past that step only at position 0.
    follow(current, 0, at);  // a match may start at every position
    for (std::size_t item = 0; item < current.size(); ++item) {
      const std::uint32_t state = current[item];
      const Instruction& step = program[state];
      if (step.op == Op::Match) {
        return true;
      }
      if (at == text.size()) {
        // No byte is left to read, but a Match may still come later in the set, so the loop goes
        // on.
        continue;
      }
      const auto byte = static_cast<unsigned char>(text[at]);
      bool taken = false;
      switch (step.op) {
        case Op::Byte:
          taken = byte == step.byte;
          break;
        case Op::Any:
          taken = byte != '\n' && byte != '\r';
          break;
        case Op::Class:
          taken = Contains(&classes[step.x * kClassWords], byte);
          break;
        default:
          break;
      }
      if (taken) {
        // Goes into `next` with assertions judged at at + 1, the position where that set will be
        // examined. `current` does not change while it is walked.
        follow(next, state + 1, at + 1);
      }
    }
    // Tested after the set was searched, so the position past the last byte is examined too; that
    // is how "a$" can match, or an empty pattern on an empty text.
    if (at == text.size()) {
      return false;
    }
    // The states reached become the current ones, and the old set is emptied for reuse, so no
    // memory is allocated per byte for the sets.
    std::swap(current, next);
    next.Clear();
  }
}

}  // namespace model
}  // namespace zorvik
