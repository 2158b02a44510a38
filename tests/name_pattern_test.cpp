// The filter's patterns: the same answers as std::regex's ECMAScript search
// on the patterns people write, a usage error naming what it does not take,
// and patterns and names that make a backtracking matcher hang or overflow.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "model/name_pattern.h"

namespace {

using zorvik::model::NamePattern;
using zorvik::model::PatternError;

// Runs each pattern against each name and takes std::regex's answer as the expected one, so no
// results are written by hand. A pattern belongs here only if both engines accept it: an exception
// from either constructor fails the test.
TEST(NamePattern, AgreesWithStdRegexSearch) {
  const std::vector<std::string> patterns = {
      "",
      "Alpha",
      "a.B",
      "^Alpha",
      "Fast$",
      "^Beta\\.Base$",
      "Al|Be",
      "^(Al|Be)ta",
      "(?:Fast|Slow)$",
      "a*",
      "x*y",
      "ab+c",
      "ab?c",
      "l{2}",
      "l{1,}o",
      "^.{3,5}$",
      "o{0,2}t",
      "[abc]",
      "[^a-z.]",
      "[A-Z][a-z]+\\.",
      "[a-c-]",
      "[.]",
      "\\d",
      "\\D+$",
      "\\w+\\.\\w+",
      "\\W",
      "\\s",
      "\\S{4}",
      "[\\d_]",
      "[^\\w]",
      "\\bBase",
      "a\\B",
      "\\.",
      "\\/",
      "a|",
      "(|x)y",
      "()",
      "(a|b)*c",
      "(l.)*o",
      "(l+)+\\.",
      "a*?b",
      "a+?$",
      "\\x41",
      "[\\x30-\\x39]",
      "\\t|\\n",
      "/8$",
      "/\\d+$",
      "^[^/]*$",
      "e.*e",
      "^$",
      "$^",
      "a{0}",
      "(ab){2,3}",
      "[]a]",
      "[^]",
  };
  // Some names exist for one pattern: the real tab answers \t|\n, "x y" answers \s, and the empty
  // name answers ^$.
  const std::vector<std::string> names = {
      "",
      "Alpha.Base",
      "Alpha.Fast",
      "Alpha.Slow",
      "Beta.Base",
      "Beta.Other",
      "Sort.Vector/8",
      "Sort.Vector/1024",
      "G.a_b",
      "ZZ",
      "aaaaaaaaaaZ",
      "aaaaaaaaaa",
      "abc",
      "ac",
      "abbbc",
      "x y",
      "Hello.World",
      "]a",
      "A1",
      "llo",
      "tab\there",
      "ababab",
  };
  for (const std::string& pattern : patterns) {
    const NamePattern ours(pattern);
    const std::regex theirs(pattern, std::regex::ECMAScript);
    for (const std::string& name : names) {
      // Both calls search, so a match may start at any byte: "Alpha" is found in "Alpha.Base",
      // while "^Beta\.Base$" fits that one name alone.
      EXPECT_EQ(ours.Search(name), std::regex_search(name, theirs))
          << "pattern '" << pattern << "' on '" << name << "'";
    }
  }
}

// Construction must already throw, before there is a name to search.
TEST(NamePattern, RefusesWhatItDoesNotTakeNamingIt) {
  struct Case {
    std::string pattern;
    // A part of the message, looked up as a substring, so the words around it may change.
    std::string named;
  };
  // The last three cases reach limits without a syntax error. In the nested repetition each count
  // is an allowed 1000, but together they ask for 1000 * 1000 * 1000 copies of 'a', so the size
  // must be refused rather than a count.
  const std::vector<Case> cases = {
      {"(a)\\1", "back-references (\\1)"},
      {"(?<n>a)\\k<n>", "named groups"},
      {"a(?=b)", "look-ahead"},
      {"a(?!b)", "look-ahead"},
      {"(?<=a)b", "look-behind"},
      {"(a", "'(' without its ')'"},
      {"a)", "')' without its '('"},
      {"[ab", "'[' without its ']'"},
      {"*a", "'*' with nothing to repeat"},
      {"a**", "repetition of a repetition"},
      {"a{2,1}", "n is below its m"},
      {"a{1001}", "above 1000"},
      {"a{x}", "not a repetition"},
      {"[z-a]", "end is below its start"},
      {"[a-\\d]", "ends in \\d"},
      {"a\\", "at the end"},
      {"\\q", "unknown escape '\\q'"},
      {"\\x4", "two hexadecimal digits"},
      {"\\u0041", "\\u escapes"},
      {"(?i)a", "'(?' that is not '(?:'"},
      {std::string(20000, '(') + "a" + std::string(20000, ')'), "nested more than 200 deep"},
      {"(((a{1000}){1000}){1000})", "too large"},
      {std::string(600000, 'a'), "too large"},
  };
  for (const Case& test : cases) {
    try {
      const NamePattern pattern(test.pattern);
      // Reached when the constructor returns. The cut to 40 bytes keeps a pattern of 600000 bytes
      // out of the test's output.
      ADD_FAILURE() << "'" << test.pattern.substr(0, 40) << "' was taken";
    } catch (const PatternError& error) {
      EXPECT_NE(std::string(error.what()).find(test.named), std::string::npos)
          << test.pattern.substr(0, 40) << ": " << error.what();
    }
  }
}

// Each of these makes a backtracking matcher take exponential time or
// recurse once per byte; here they must simply finish (the test's time-out
// catches a hang) with the right answer.
TEST(NamePattern, HostilePatternsAndNamesFinish) {
  const std::string longName(30000, 'a');
  struct Case {
    std::string pattern;
    std::string name;
    bool matches;
  };
  // In ^(a?){25}a{25}$ on 25 bytes, the optional parts must all end up empty for a{25} to fit,
  // which a greedy backtracking matcher finds after up to 2^25 tries. The 190 parentheses stay
  // below the nesting limit of 200.
  const std::vector<Case> cases = {
      {"(.*)*Z", std::string(40, 'a'), false},
      {"(.*)*Z", std::string(5000, 'a') + "Z", true},
      {"((a+)+)+$", std::string(5000, 'a'), true},
      {"^((a+)+)+$", std::string(5000, 'a') + "!", false},
      {"a*b", longName, false},
      {"a*b", longName + "b", true},
      {"(a|aa)*c", longName, false},
      {"^(a?){25}a{25}$", std::string(25, 'a'), true},
      {std::string(100000, 'x'), "Alpha.Base", false},
      {"Alpha|" + std::string(100000, 'x'), "Alpha.Base", true},
      {std::string(50000, 'x') + "|Base", "Alpha.Base", true},
      {std::string(190, '(') + "a" + std::string(190, ')') + "+$", longName, true},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(NamePattern(test.pattern).Search(test.name), test.matches)
        << test.pattern.substr(0, 40);
  }
}

// The work of one search is bounded: a large pattern on a long name is
// refused, naming both sizes, before any of it is done; either alone passes.
TEST(NamePattern, ASearchThatCouldTakeTooLongIsRefusedNamingItsSizes) {
  // 1000 * 300 copies of 'a' make up nearly all of the 300002 steps in the message. Times 400
  // bytes that is 120000800, below 134217728; times 100000 bytes it is about 30 thousand million,
  // far above.
  const NamePattern large("(a{1000}){300}b");
  const NamePattern small("a*b");
  const std::string longName(100000, 'a');
  // False because the name has no 'b': the search was carried out and found nothing, which differs
  // from being refused.
  EXPECT_FALSE(large.Search(std::string(400, 'a')));
  EXPECT_FALSE(small.Search(longName));
  try {
    (void)large.Search(longName);
    ADD_FAILURE() << "searched";
  } catch (const PatternError& error) {
    // Compared whole, since both sizes and the limit are part of what the user is told.
    EXPECT_EQ(std::string(error.what()),
              "its 300002 steps on a name of 100000 bytes could take more than 134217728 steps "
              "for that name alone");
  }
}

}  // namespace
