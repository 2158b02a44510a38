// The registration of parameterised families, one record per value.
#include "zorvik/parameters.h"

#include <stdexcept>
#include <string>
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
  for (const std::int64_t value : values) {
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

}  // namespace

std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaselineFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker) {
  std::vector<std::shared_ptr<BenchmarkInfo>> records = MakeFamily(
      "zorvik::RegisterBaselineFamily", groupName, familyName, samples, ops, values, factoryMaker);
  for (const auto& record : records) {
    BenchmarkRegistry::instance().addBaseline(record);
  }
  return records;
}

std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTestFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker) {
  std::vector<std::shared_ptr<BenchmarkInfo>> records = MakeFamily(
      "zorvik::RegisterTestFamily", groupName, familyName, samples, ops, values, factoryMaker);
  for (const auto& record : records) {
    BenchmarkRegistry::instance().addTest(record);
  }
  return records;
}

}  // namespace zorvik
