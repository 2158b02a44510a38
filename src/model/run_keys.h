// The keys that the JSON writes for its own figures in each run.
#ifndef ZORVIK_SRC_MODEL_RUN_KEYS_H
#define ZORVIK_SRC_MODEL_RUN_KEYS_H

#include <string>

namespace zorvik {
namespace model {

// True for a key of zorvik's own in a run of the JSON, which a user counter
// of the same name would hide or repeat.
[[nodiscard]] bool IsRunKey(const std::string& key);

}  // namespace model
}  // namespace zorvik

#endif  // ZORVIK_SRC_MODEL_RUN_KEYS_H
