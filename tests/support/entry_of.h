// Records with results made by hand, as a run would leave them.
#ifndef ZORVIK_TESTS_ENTRY_OF_H
#define ZORVIK_TESTS_ENTRY_OF_H

#include <memory>
#include <utility>

#include "model/record_access.h"
#include "model/run_results.h"

namespace zorvik_test {

// Changes the record's latest result through `edit`, then publishes it.
template <class Edit>
void EditResult(const zorvik::BenchmarkInfo& info, Edit edit) {
  zorvik::model::EntryResult result = *zorvik::model::ResultOf(info);
  edit(result);
  zorvik::model::Publish(info, std::move(result));
}

// The record as an entry of a run, with its latest result.
inline zorvik::model::RunEntry EntryOf(std::shared_ptr<zorvik::BenchmarkInfo> record,
                                       zorvik::model::EntryKind kind) {
  auto result = zorvik::model::ResultOf(*record);
  return {std::move(record), kind, std::move(result)};
}

}  // namespace zorvik_test

#endif  // ZORVIK_TESTS_ENTRY_OF_H
