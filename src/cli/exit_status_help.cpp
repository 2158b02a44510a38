// The "Exit status:" paragraph of --help.
#include "cli/exit_status_help.h"

#include <cctype>
#include <cstddef>

#include "running/exit_status.h"

namespace zorvik {
namespace cli {

namespace {

// Builds one long line of text from the statuses' meanings and the order in
// runner::kStatusPrecedence, then breaks it into lines. ExitStatusParagraph calls Wrapped as its
// last step, since the line breaks depend on the finished text.
constexpr std::size_t kLineLength = 79;

// How the paragraph names a status.
std::string StatusName(int status) {
  return status == runner::kSignalStatusBase ? "a signal's status" : std::to_string(status);
}

// `text` broken at blanks into lines of at most kLineLength characters.
std::string Wrapped(const std::string& text) {
  std::string lines;
  std::size_t lineStart = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    if (start != 0) {
      // The 1 is the blank before the word: a line of 70 characters takes a word of 8, which makes
      // 79, but a word of 9 starts the next line.
      const bool fits = lines.size() - lineStart + 1 + (end - start) <= kLineLength;
      lines += fits ? ' ' : '\n';
      if (!fits) {
        lineStart = lines.size();
      }
    }
    lines.append(text, start, end - start);
    start = end + 1;
  }
  return lines + '\n';
}

}  // namespace

std::string ExitStatusParagraph(const std::vector<StatusMeaning>& meanings) {
  std::string text = "Exit status:";
  for (std::size_t i = 0; i < meanings.size(); ++i) {
    const StatusMeaning& meaning = meanings[i];
    text += i == 0 ? " " : "; ";
    text += meaning.status == runner::kSignalStatusBase
                ? std::to_string(meaning.status) + " plus the signal's number"
                : std::to_string(meaning.status);
    text += ' ';
    text += meaning.meaning;
  }
  const auto& order = runner::kStatusPrecedence;
  std::string first = StatusName(order[0]);
  first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
  text += ". " + first + " goes before " + StatusName(order[1]);
  // Neighbours are chained: statuses A, B, C give "A goes before B, and B before C". The order
  // needs at least two statuses, as order[0] and order[1] are read above.
  for (std::size_t i = 1; i + 1 < order.size(); ++i) {
    text += i + 2 == order.size() ? ", and " : ", ";
    text += StatusName(order[i]) + " before " + StatusName(order[i + 1]);
  }
  return Wrapped(text + ".");
}

}  // namespace cli
}  // namespace zorvik
