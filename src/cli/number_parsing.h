// Numbers read from option values: the whole text, nothing before or after.
#ifndef ZORVIK_SRC_CLI_NUMBER_PARSING_H
#define ZORVIK_SRC_CLI_NUMBER_PARSING_H

#include <cstdint>
#include <string_view>

namespace zorvik {
namespace cli {

// A finite number in C's notation ("0.5", "1e-3") that `valid` accepts;
// leaves `number` as it was when the text is anything else ("inf", "1s",
// " 1", "").
[[nodiscard]] bool ParseNumber(std::string_view text, bool (*valid)(double), double& number);

// A whole number of digits alone, from `least` to `most`; leaves `number` as
// it was when the text is anything else ("-1", "+1", "0x10", "").
[[nodiscard]] bool ParseUnsigned(std::string_view text, std::uint64_t least, std::uint64_t most,
                                 std::uint64_t& number);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_NUMBER_PARSING_H
