// Callgrind's output, read line by line for the header lines and the totals;
// the cost lines between them are skipped.
#include "model/callgrind_output.h"

#include <charconv>
#include <cstddef>
#include <string_view>

namespace zorvik {
namespace model {

namespace {

// The words of `text`, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) {
      break;
    }
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

bool ReadNumbers(std::string_view text, std::vector<std::uint64_t>& numbers) {
  numbers.clear();
  for (const std::string_view word : Words(text)) {
    std::uint64_t number = 0;
    const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (failure != std::errc() || end != word.data() + word.size()) {
      return false;
    }
    numbers.push_back(number);
  }
  return true;
}

bool Starts(std::string_view line, std::string_view prefix, std::string_view& rest) {
  if (line.substr(0, prefix.size()) != prefix) {
    return false;
  }
  rest = line.substr(prefix.size());
  return true;
}

}  // namespace

bool ReadCallgrindTotals(const std::string& text, CallgrindTotals& read, std::string& error) {
  read = {};
  if (text.empty() || text.back() != '\n') {
    error = "the file is cut short";
    return false;
  }
  bool events = false;
  bool summary = false;
  bool totals = false;
  std::vector<std::uint64_t> summaryNumbers;
  std::string_view rest;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line = std::string_view(text).substr(at, end - at);
    at = end + 1;
    if (Starts(line, "events:", rest)) {
      for (const std::string_view word : Words(rest)) {
        read.events.emplace_back(word);
      }
      events = true;
    } else if (Starts(line, "desc: Trigger:", rest)) {
      const std::vector<std::string_view> words = Words(rest);
      read.trigger = words.empty() ? std::string()
                                   : std::string(rest.substr(words.front().data() - rest.data()));
    } else if (Starts(line, "summary:", rest)) {
      summary = ReadNumbers(rest, summaryNumbers);
      if (!summary) {
        error = "its summary line is not a list of counts";
        return false;
      }
    } else if (Starts(line, "totals:", rest)) {
      totals = ReadNumbers(rest, read.totals);
      if (!totals) {
        error = "its totals line is not a list of counts";
        return false;
      }
    }
  }
  if (!events || read.events.empty()) {
    error = "it has no events line";
    return false;
  }
  if (!totals && !summary) {
    error = "it has neither totals nor a summary: the file is cut short";
    return false;
  }
  // The summary is the dump's whole cost. The totals line sums the cost
  // lines, which under the cache simulation leave out part of the block that
  // ran when collection stopped, so it may fall short of the summary, never
  // exceed it.
  if (summary && totals) {
    for (std::size_t index = 0; index < read.totals.size(); ++index) {
      if (index >= summaryNumbers.size() || read.totals[index] > summaryNumbers[index]) {
        error = "its totals exceed its summary";
        return false;
      }
    }
  }
  if (summary) {
    read.totals = summaryNumbers;
  }
  // Callgrind leaves out the trailing zeros of a cost line.
  if (read.totals.size() > read.events.size()) {
    error = "it has more totals than events";
    return false;
  }
  read.totals.resize(read.events.size(), 0);
  return true;
}

std::int64_t EventTotal(const CallgrindTotals& read, const std::string& event) {
  for (std::size_t index = 0; index < read.events.size(); ++index) {
    if (read.events[index] == event) {
      return static_cast<std::int64_t>(read.totals[index]);
    }
  }
  return -1;
}

}  // namespace model
}  // namespace zorvik
