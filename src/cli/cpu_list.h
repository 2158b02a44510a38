// --affinity's value: one CPU, or a list of them.
#ifndef ZORVIK_SRC_CLI_CPU_LIST_H
#define ZORVIK_SRC_CLI_CPU_LIST_H

#include <string>
#include <string_view>
#include <vector>

namespace zorvik {
namespace cli {

// "3", "0-3", "0,2,4-5": the CPUs in the order written, each from 0 to 1023
// and once. False, with `cpus` left as it was, for anything else.
[[nodiscard]] bool ParseCpuList(std::string_view text, std::vector<unsigned>& cpus);

// The list as ParseCpuList reads it back: "0,1,2,3".
[[nodiscard]] std::string CpuListText(const std::vector<unsigned>& cpus);

}  // namespace cli
}  // namespace zorvik

#endif  // ZORVIK_SRC_CLI_CPU_LIST_H
