// The families that the macros and RegisterBenchmark register, kept until the
// run turns them into zorvik entries: their builder calls come after them.
#include "benchmark_api/families.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "benchmark_api/entry_fixture.h"
#include "benchmark_api/family_access.h"
#include "zorvik/parameters.h"
#include "zorvik/registration.h"

namespace benchmark {
namespace internal {

namespace {

struct Family {
  std::unique_ptr<Benchmark> family;
  bool optimised;
  bool ndebug;
};

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables)
std::vector<Family>& Families() {
  static std::vector<Family> families;
  return families;
}

std::vector<std::shared_ptr<zorvik::BenchmarkInfo>>& Entries() {
  static std::vector<std::shared_ptr<zorvik::BenchmarkInfo>> entries;
  return entries;
}
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

std::size_t registeredFamilies = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The values of a family that zorvik can fit a curve to: one argument per
// entry, each given once, and names of the family and the value alone;
// empty for any other family.
std::vector<std::int64_t> FittedValues(const Benchmark& family,
                                       const std::vector<Instance>& instances) {
  std::vector<std::int64_t> values;
  for (const Instance& instance : instances) {
    const bool plain =
        instance.args.size() == 1 && !instance.threadsNamed &&
        instance.name == FamilyAccess::Name(family) + "/" + std::to_string(instance.args.front());
    if (!plain || std::find(values.begin(), values.end(), instance.args.front()) != values.end()) {
      return {};
    }
    values.push_back(instance.args.front());
  }
  return values;
}

void RegisterEntriesOf(const Family& given) {
  Benchmark& family = *given.family;
  // Repetitions are zorvik's samples (0: automatic), Iterations its calls per sample.
  const auto samples = static_cast<std::uint64_t>(FamilyAccess::Repetitions(family));
  const IterationCount iterations = FamilyAccess::Iterations(family);
  const std::uint64_t ops =
      iterations > 0 ? static_cast<std::uint64_t>(iterations) : zorvik::kAutoOps;
  const std::vector<Instance> instances = InstancesOf(family);
  const zorvik::TimeUnit unit = FamilyAccess::Unit(family);
  // Complexity: the entries become the members of a zorvik family, whose
  // curve zorvik fits and reports.
  const std::vector<std::int64_t> values = FamilyAccess::Complexity(family)
                                               ? FittedValues(family, instances)
                                               : std::vector<std::int64_t>();
  if (!values.empty()) {
    const zorvik::FactoryMaker maker = [&](std::int64_t value) {
      const auto instance =
          std::find_if(instances.begin(), instances.end(),
                       [&](const Instance& i) { return i.args.front() == value; });
      return std::make_shared<EntryFactory>(
          std::make_shared<EntryPlan>(EntryPlan{&family, *instance, instance->name}));
    };
    for (auto& record : zorvik::detail::NoteBuild(
             zorvik::RegisterTestFamily("", FamilyAccess::Name(family).c_str(), samples, ops,
                                        values, maker),
             given.optimised, given.ndebug)) {
      Entries().push_back(zorvik::detail::WithTimeUnit(zorvik::detail::NameAlone(record), unit));
    }
    return;
  }
  for (const Instance& instance : instances) {
    const std::string threadPart = "/threads:" + std::to_string(instance.threads);
    auto plan = std::make_shared<EntryPlan>(
        EntryPlan{&family, instance, instance.name + (instance.threadsNamed ? threadPart : "")});
    auto factory = std::make_shared<EntryFactory>(plan);
    if (instance.threads > 1) {
      // zorvik names a threaded entry "name/threads:N" itself.
      for (auto& record : zorvik::detail::NoteBuild(
               zorvik::RegisterTest("", instance.name.c_str(), samples, ops, factory,
                                    zorvik::Threads(instance.threads)),
               given.optimised, given.ndebug)) {
        Entries().push_back(zorvik::detail::WithTimeUnit(zorvik::detail::NameAlone(record), unit));
      }
    } else {
      Entries().push_back(zorvik::detail::WithTimeUnit(
          zorvik::detail::NameAlone(zorvik::detail::NoteBuild(
              zorvik::RegisterTest("", plan->name.c_str(), samples, ops, factory), given.optimised,
              given.ndebug)),
          unit));
    }
  }
}

}  // namespace

Benchmark* RegisterFamily(Benchmark* family, bool optimised, bool ndebug) {
  Families().push_back(Family{std::unique_ptr<Benchmark>(family), optimised, ndebug});
  return family;
}

void ClearFamilies() {
  if (registeredFamilies != 0) {
    throw std::logic_error(
        "zorvik's benchmark/benchmark.h: ClearRegisteredBenchmarks after a run: zorvik keeps the "
        "entries it has made for the whole process; clear before the first run");
  }
  Families().clear();
}

const std::vector<std::shared_ptr<zorvik::BenchmarkInfo>>& RegisterEntries() {
  std::vector<Family>& families = Families();
  for (; registeredFamilies < families.size(); ++registeredFamilies) {
    RegisterEntriesOf(families[registeredFamilies]);
  }
  return Entries();
}

}  // namespace internal
}  // namespace benchmark
