// The families that the macros and RegisterBenchmark register, kept until the
// run turns them into zorvik entries: their builder calls come after them.
#include "benchmark_api/families.h"

#include <benchmark/benchmark.h>

#include <cstddef>

#include "benchmark_api/entry_fixture.h"
#include "benchmark_api/family_access.h"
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

void RegisterEntriesOf(const Family& given) {
  Benchmark& family = *given.family;
  // Repetitions are zorvik's samples (0: automatic), Iterations its calls per sample.
  const auto samples = static_cast<std::uint64_t>(FamilyAccess::Repetitions(family));
  const IterationCount iterations = FamilyAccess::Iterations(family);
  const std::uint64_t ops =
      iterations > 0 ? static_cast<std::uint64_t>(iterations) : zorvik::kAutoOps;
  for (const Instance& instance : InstancesOf(family)) {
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
        Entries().push_back(zorvik::detail::NameAlone(record));
      }
    } else {
      Entries().push_back(zorvik::detail::NameAlone(zorvik::detail::NoteBuild(
          zorvik::RegisterTest("", plan->name.c_str(), samples, ops, factory), given.optimised,
          given.ndebug)));
    }
  }
}

}  // namespace

Benchmark* RegisterFamily(Benchmark* family, bool optimised, bool ndebug) {
  Families().push_back(Family{std::unique_ptr<Benchmark>(family), optimised, ndebug});
  return family;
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
