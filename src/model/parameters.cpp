// The registration of parameterised families, one record per combination of
// their lists' values.
#include "zorvik/parameters.h"

#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "model/registry.h"

namespace zorvik {

namespace {

// More members than a run could measure in a day.
constexpr std::uint64_t kMostMembers = 100000;

// Every combination of the lists' values, the first list's changing fastest,
// as Google Benchmark's ArgsProduct gives them.
std::vector<std::vector<std::int64_t>> Combinations(
    const std::vector<std::vector<std::int64_t>>& lists) {
  // The product cannot overflow here, since MakeFamily has already refused families above
  // kMostMembers.
  std::size_t total = 1;
  for (const auto& list : lists) {
    total *= list.size();
  }
  std::vector<std::vector<std::int64_t>> combinations;
  combinations.reserve(total);
  std::vector<std::size_t> index(lists.size(), 0);
  for (std::size_t made = 0; made < total; ++made) {
    std::vector<std::int64_t> combination;
    combination.reserve(lists.size());
    for (std::size_t list = 0; list < lists.size(); ++list) {
      combination.push_back(lists[list][index[list]]);
    }
    combinations.push_back(std::move(combination));
    // Counts like an odometer: an index that wraps to 0 carries into the next list, and one that
    // does not ends the carry. Lists {1, 2} and {10, 20} give (1, 10), (2, 10), (1, 20), (2, 20).
    for (std::size_t list = 0; list < lists.size(); ++list) {
      index[list] = (index[list] + 1) % lists[list].size();
      if (index[list] != 0) {
        break;
      }
    }
  }
  return combinations;
}

// Every record is made before the first is added, so a maker that throws, or
// gives no factory, leaves the registry as it was.
std::vector<std::shared_ptr<BenchmarkInfo>> MakeFamily(const char* function, const char* groupName,
                                                       const char* familyName,
                                                       std::uint64_t samples, std::uint64_t ops,
                                                       const FamilyArguments& arguments,
                                                       const ArgumentsFactoryMaker& factoryMaker) {
  // The group and family names must not be null, since strings are built from them before any
  // check.
  const std::string family = std::string(groupName) + "." + familyName;
  // One empty list is enough to leave the product without members. Refusing it here also keeps the
  // division by list.size() below from dividing by zero.
  bool empty = arguments.lists.empty();
  for (const auto& list : arguments.lists) {
    empty = empty || list.empty();
  }
  if (empty) {
    throw std::invalid_argument(std::string(function) + ": " + family + " has no values");
  }
  if (arguments.names.size() != arguments.lists.size()) {
    throw std::invalid_argument(std::string(function) + ": " + family +
                                " has not one name for each list");
  }
  // The one-value forms end here too when given an empty maker, because FirstArgument passes it on
  // as null.
  if (!factoryMaker) {
    throw std::invalid_argument(std::string(function) + ": " + family + " has no factory maker");
  }
  // The product's size, exact while it fits, else in floating point; checked
  // before any member is made.
  std::uint64_t members = 1;
  double approximate = 1.0;
  bool exact = true;
  for (const auto& list : arguments.lists) {
    // Dividing the maximum tests the multiplication without doing it. Once a product would not
    // fit, `exact` stays false and `members` stops growing, while `approximate` goes on for the
    // message: four lists of 100000 values are reported as about 1e+20 members.
    exact = exact && members <= std::numeric_limits<std::uint64_t>::max() / list.size();
    members = exact ? members * list.size() : members;
    approximate *= static_cast<double>(list.size());
  }
  if (!exact || members > kMostMembers) {
    std::ostringstream size;
    if (exact) {
      size << members;
    } else {
      size << "about " << std::setprecision(3) << approximate;
    }
    throw std::invalid_argument(std::string(function) + ": " + family + " has " + size.str() +
                                " members, more than " + std::to_string(kMostMembers));
  }
  // A value twice in a list would make two members of one name.
  for (const auto& list : arguments.lists) {
    // The set is new for each list, so a value may occur in two different lists: 8 in both simply
    // makes a member (8, 8).
    std::unordered_set<std::int64_t> seen;
    for (const std::int64_t value : list) {
      if (!seen.insert(value).second) {
        throw std::invalid_argument(std::string(function) + ": " + family + " has the value " +
                                    std::to_string(value) + " twice");
      }
    }
  }
  bool named = false;
  for (const std::string& name : arguments.names) {
    named = named || !name.empty();
  }
  // Names are dropped only when all of them are empty, as with OneList. A single name that is not
  // empty keeps the whole vector, empty ones included, so that names and arguments still match by
  // position.
  const std::vector<std::string> names = named ? arguments.names : std::vector<std::string>();
  std::vector<std::shared_ptr<BenchmarkInfo>> records;
  for (const std::vector<std::int64_t>& combination : Combinations(arguments.lists)) {
    // The maker is called once per combination, in the order of Combinations, with one value from
    // each list in the lists' order.
    std::shared_ptr<Factory> factory = factoryMaker(combination);
    auto record = std::make_shared<BenchmarkInfo>(groupName, familyName, combination, names,
                                                  samples, ops, std::move(factory));
    // The check goes through the record because `factory` has been moved from by now, and because
    // the record can name the very member that lacks one.
    if (!record->getFactory()) {
      throw std::invalid_argument(std::string(function) + ": " + record->getShort() +
                                  " has no factory");
    }
    records.push_back(std::move(record));
  }
  return records;
}

// One list without a name, as the one-value forms take it.
FamilyArguments OneList(const std::vector<std::int64_t>& values) { return {{""}, {values}}; }

ArgumentsFactoryMaker FirstArgument(const FactoryMaker& factoryMaker) {
  // Wrapping an empty maker would give a callable that is not empty; it would pass MakeFamily's
  // check and throw only when the first member is made.
  if (!factoryMaker) {
    return nullptr;
  }
  // The maker is captured by copy, so the result does not depend on the caller's reference.
  // front() needs at least one argument, which holds because each combination has a value for its
  // single list.
  return [factoryMaker](const std::vector<std::int64_t>& arguments) {
    return factoryMaker(arguments.front());
  };
}

// Registers the family's records as baselines or as benchmarks.
std::vector<std::shared_ptr<BenchmarkInfo>> AddFamily(bool baselines, const char* function,
                                                      const char* groupName, const char* familyName,
                                                      std::uint64_t samples, std::uint64_t ops,
                                                      const FamilyArguments& arguments,
                                                      const ArgumentsFactoryMaker& factoryMaker) {
  // All checks and all calls of the maker happen in here, so an exception from them comes before
  // the registry is touched.
  std::vector<std::shared_ptr<BenchmarkInfo>> records =
      MakeFamily(function, groupName, familyName, samples, ops, arguments, factoryMaker);
  BenchmarkRegistry& registry = BenchmarkRegistry::instance();
  // Records are added in the order of Combinations, first list fastest, and the caller gets back
  // shared pointers to the same records.
  for (const auto& record : records) {
    if (baselines) {
      registry.addBaseline(record);
    } else {
      registry.addTest(record);
    }
  }
  return records;
}

}  // namespace

// The name passed on is the prefix of the error messages, so it has to match the public function
// the user called; `true` picks baselines.
std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaselineProduct(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const FamilyArguments& arguments, const ArgumentsFactoryMaker& factoryMaker) {
  return AddFamily(true, "zorvik::RegisterBaselineProduct", groupName, familyName, samples, ops,
                   arguments, factoryMaker);
}

// Differs from RegisterBaselineProduct only in the flag, which sends the records to addTest, and
// in the name shown in errors.
std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTestProduct(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const FamilyArguments& arguments, const ArgumentsFactoryMaker& factoryMaker) {
  return AddFamily(false, "zorvik::RegisterTestProduct", groupName, familyName, samples, ops,
                   arguments, factoryMaker);
}

// The values become one list with an empty name, and the maker that takes one value is wrapped to
// take a vector, so the checks are those of the product form: values {8, 16, 8} are refused
// because 8 occurs twice.
std::vector<std::shared_ptr<BenchmarkInfo>> RegisterBaselineFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker) {
  return AddFamily(true, "zorvik::RegisterBaselineFamily", groupName, familyName, samples, ops,
                   OneList(values), FirstArgument(factoryMaker));
}

// Wraps its values and maker as RegisterBaselineFamily does, but registers the members as
// benchmarks.
std::vector<std::shared_ptr<BenchmarkInfo>> RegisterTestFamily(
    const char* groupName, const char* familyName, std::uint64_t samples, std::uint64_t ops,
    const std::vector<std::int64_t>& values, const FactoryMaker& factoryMaker) {
  return AddFamily(false, "zorvik::RegisterTestFamily", groupName, familyName, samples, ops,
                   OneList(values), FirstArgument(factoryMaker));
}

}  // namespace zorvik
