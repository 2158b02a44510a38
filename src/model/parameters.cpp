// The registration of parameterised families, one record per value.
#include "zorvik/parameters.h"

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "model/registry.h"

namespace zorvik {

namespace {

// Every record is made before the first is added, so a maker that throws, or
// gives no factory, leaves the registry as it was.
std::vector<std::shared_ptr<BenchmarkInfo>> MakeFamily(const char* function, const char* groupName,
                                                       const char* familyName,
                                                       std::uint64_t samples, std::uint64_t ops,
                                                       const std::vector<std::int64_t>& values,
                                                       const FactoryMaker& factoryMaker) {
  const std::string family = std::string(groupName) + "." + familyName;
  if (values.empty()) {
    throw std::invalid_argument(std::string(function) + ": " + family + " has no values");
  }
  if (!factoryMaker) {
    throw std::invalid_argument(std::string(function) + ": " + family + " has no factory maker");
  }
  std::vector<std::shared_ptr<BenchmarkInfo>> records;
  records.reserve(values.size());
  std::unordered_set<std::int64_t> seen;
  for (const std::int64_t value : values) {
    // Two members of one value would be two entries of one name.
    if (!seen.insert(value).second) {
      throw std::invalid_argument(std::string(function) + ": " + family + " has the value " +
                                  std::to_string(value) + " twice");
    }
    std::shared_ptr<Factory> factory = factoryMaker(value);
    if (!factory) {
      throw std::invalid_argument(std::string(function) + ": " + family + "/" +
                                  std::to_string(value) + " has no factory");
    }
    records.push_back(std::make_shared<BenchmarkInfo>(groupName, familyName, value, samples, ops,
                                                      std::move(factory)));
  }
  return records;
}

// Adds the records under names of their own, or throws and adds none.
void AddFamily(const char* function, const std::vector<std::shared_ptr<BenchmarkInfo>>& records,
               void (BenchmarkRegistry::*add)(std::shared_ptr<BenchmarkInfo>)) {
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  std::vector<std::string> names;
  names.reserve(records.size());
  for (const auto& record : records) {
    names.push_back(record->getShort());
  }
  registry.claimNames(names, function);
  std::size_t added = 0;
  try {
    for (const auto& record : records) {
      (registry.*add)(record);
      ++added;
    }
  } catch (...) {
    // The records already in the list keep their names.
    registry.releaseNames({names.begin() + static_cast<std::ptrdiff_t>(added), names.end()});
    throw;
  }
}

}  // namespace

std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaselineFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker) {
  const char* const function = "zorvik::RegisterBaselineFamily";
  std::vector<std::shared_ptr<BenchmarkInfo>> records =
      MakeFamily(function, groupName, familyName, samples, ops, values, factoryMaker);
  AddFamily(function, records, &BenchmarkRegistry::addBaseline);
  return records;
}

std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTestFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker) {
  const char* const function = "zorvik::RegisterTestFamily";
  std::vector<std::shared_ptr<BenchmarkInfo>> records =
      MakeFamily(function, groupName, familyName, samples, ops, values, factoryMaker);
  AddFamily(function, records, &BenchmarkRegistry::addTest);
  return records;
}

}  // namespace zorvik
