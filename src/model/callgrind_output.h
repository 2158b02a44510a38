// The few lines of a callgrind output file that an instruction count needs.
#ifndef ZORVIK_SRC_MODEL_CALLGRIND_OUTPUT_H
#define ZORVIK_SRC_MODEL_CALLGRIND_OUTPUT_H

#include <cstdint>
#include <string>
#include <vector>

namespace zorvik {
namespace model {

// One dump's totals: the events it counted ("Ir", or with the cache
// simulation "Ir Dr Dw I1mr ...") and a total for each, in their order.
struct CallgrindTotals {
  std::vector<std::string> events;
  std::vector<std::uint64_t> totals;
  // What made callgrind write the dump: "Client Request: NAME" for a dump
  // that a program asked for by name.
  std::string trigger;
};

// Reads `text`, a whole callgrind output file: its `events:` line, its
// `desc: Trigger:` line and its `summary:` line, or its `totals:` line where
// it has no summary. False with the reason in `error` for a text that lacks
// one of them, whose totals do not match its events or exceed its summary, or
// that does not end with a whole line: a file cut short.
[[nodiscard]] bool ReadCallgrindTotals(const std::string& text, CallgrindTotals& read,
                                       std::string& error);

// The total of the event named `event`, or -1 when the dump has none.
[[nodiscard]] std::int64_t EventTotal(const CallgrindTotals& read, const std::string& event);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_CALLGRIND_OUTPUT_H
