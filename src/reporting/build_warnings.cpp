// The debug build's banner, and the entries' warnings that it makes redundant.
#include "reporting/build_warnings.h"

#include <utility>

#include "model/record_access.h"

namespace zorvik {
namespace report {

namespace {

// Whose files: "the entry's file was", "every entry's file was", "the files
// of 3 of the 21 entries were".
std::string Files(std::size_t count, std::size_t entries) {
  if (count == entries) {
    return entries == 1 ? "the entry's file was" : "every entry's file was";
  }
  return (count == 1 ? "the file of 1" : "the files of " + std::to_string(count)) + " of the " +
         std::to_string(entries) + " entries " + (count == 1 ? "was" : "were");
}

// Whether the banner spoke for all entries on this kind of warning. Kinds other than the two build
// flags get 0 and so are never dropped; the test against 0 also keeps an empty run from matching 0
// with 0.
bool SaidOfEvery(const BuildFlags& flags, model::WarningKind kind) {
  const std::size_t count = kind == model::WarningKind::Unoptimised    ? flags.unoptimised
                            : kind == model::WarningKind::AssertionsOn ? flags.assertionsOn
                                                                       : 0;
  return count != 0 && count == flags.entries;
}

}  // namespace

BuildFlags BuildFlagsOf(const std::unordered_set<const BenchmarkInfo*>& entries) {
  BuildFlags flags;
  for (const BenchmarkInfo* info : entries) {
    const model::Plan& plan = model::PlanOf(*info);
    ++flags.entries;
    // Only a flag known to be false counts. An entry whose flag is unset still adds to the
    // entries, so one such entry keeps the count below the total and the banner from speaking of
    // every entry.
    flags.unoptimised += plan.optimised && !*plan.optimised ? 1 : 0;
    flags.assertionsOn += plan.ndebug && !*plan.ndebug ? 1 : 0;
  }
  return flags;
}

std::vector<std::string> BuildBanner(const BuildFlags& flags) {
  std::vector<std::string> lines;
  const std::size_t all = flags.entries;
  const std::string some = ": the warnings after the run name them";
  // When both flags hold for all entries one line says it; the test of `all` stops an empty set,
  // where 0 equals 0, from producing it.
  if (flags.unoptimised == all && flags.assertionsOn == all && all != 0) {
    lines.push_back("not optimised, assertions on: " + Files(all, all) +
                    " compiled without optimisation and without NDEBUG, so the times are those "
                    "of a debug build with its assert() calls; build as a Release build (-O2 "
                    "-DNDEBUG)");
    return lines;
  }
  // From here each flag gets its own line. With 21 entries, 21 unoptimised and 3 with assertions,
  // the first line speaks of every entry and says how to build, and the second speaks of 3 of the
  // 21 and points to the later warnings.
  if (flags.unoptimised != 0) {
    lines.push_back(
        "not optimised: " + Files(flags.unoptimised, all) + " compiled without optimisation, so " +
        (flags.unoptimised == all ? std::string("the times are those of a debug build; "
                                                "build with optimisation (-O2, a "
                                                "Release build)")
                                  : std::string(flags.unoptimised == 1 ? "its" : "their") +
                                        " times are those of a debug build" + some));
  }
  if (flags.assertionsOn != 0) {
    lines.push_back("assertions on: " + Files(flags.assertionsOn, all) +
                    " compiled without NDEBUG, so the assert() calls " +
                    (flags.assertionsOn == 1 && all != 1 ? "it reaches" : "they reach") +
                    " are timed" +
                    (flags.assertionsOn == all ? "; define NDEBUG (a Release build does)" : some));
  }
  return lines;
}

void WriteBuildBanner(const ReportStream& out, const BuildFlags& flags) {
  const std::vector<std::string> lines = BuildBanner(flags);
  if (lines.empty()) {
    return;
  }
  std::ostream& stream = out.stream();
  stream << "Build:\n";
  for (const std::string& line : lines) {
    out.Paint(console::ConsoleColor::Yellow);
    stream << "  ! ";
    out.Paint(console::ConsoleColor::Default);
    stream << line << '\n';
  }
  // Flushed so that the banner is out before the run's own work starts.
  stream << std::flush;
}

// Needs the same flags that the banner was written from, or a warning could vanish without having
// been said. Each entry's list is rebuilt in order: a dropped lead with A and B folded into it
// leaves A as the lead with B folded into it.
void DropBannerWarnings(std::vector<model::EntryFigures>& figures, const BuildFlags& flags) {
  for (model::EntryFigures& entry : figures) {
    std::vector<model::Warning> kept;
    for (model::Warning& warning : entry.warnings) {
      // A lead and the warnings folded into it, without those said of every
      // entry; the first that stays leads the rest.
      std::vector<model::Warning> chain;
      // Taken out before the lead itself moves into the chain, so that the lead arrives with
      // nothing folded and its followers are not kept twice.
      std::vector<model::Warning> folded = std::move(warning.folded);
      warning.folded.clear();
      chain.push_back(std::move(warning));
      for (model::Warning& other : folded) {
        chain.push_back(std::move(other));
      }
      model::Warning* lead = nullptr;
      for (model::Warning& link : chain) {
        if (SaidOfEvery(flags, link.kind)) {
          continue;
        }
        if (lead == nullptr) {
          kept.push_back(std::move(link));
          // The pointer stays valid because `kept` grows at most once per chain, and the next
          // chain starts with a null lead.
          lead = &kept.back();
        } else {
          lead->folded.push_back(std::move(link));
        }
      }
    }
    // Replaced after the loop, which still walks the old list; an entry whose warnings were all
    // dropped ends with an empty one.
    entry.warnings = std::move(kept);
  }
}

}  // namespace report
}  // namespace zorvik
