// The history page from plain data: entries ordered by their largest change,
// each change marked between the runs either side of it, and untrusted names
// and commits kept as text.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "reporting/history_page.h"

namespace {

using zorvik::model::ChangePoint;
using zorvik::report::EntryHistory;
using zorvik::report::HistoryFigure;

// `runs` figures of 100 ns, each commit "c<i>", with a change of `share` at
// each index in `at`.
EntryHistory Entry(const std::string& name, std::size_t runs, std::vector<std::size_t> at = {},
                   std::vector<double> share = {}) {
  EntryHistory entry;
  entry.name = name;
  for (std::size_t i = 0; i < runs; ++i) {
    const double level = 100.0 + static_cast<double>(i % 3);
    entry.figures.push_back({static_cast<std::int64_t>(i + 1), "c" + std::to_string(i),
                             "2027-01-04T12:00:00Z", level, level - 1.0, level + 1.0});
  }
  for (std::size_t c = 0; c < at.size(); ++c) {
    ChangePoint change;
    change.index = at[c];
    change.before = 100.0;
    change.after = 100.0 * (1.0 + share[c]);
    change.change = share[c];
    change.changeLower = share[c] - 0.01;
    change.changeUpper = share[c] + 0.01;
    change.pValue = 0.005;
    entry.changes.push_back(change);
  }
  return entry;
}

std::string Page(const std::vector<EntryHistory>& entries) {
  std::ostringstream out;
  zorvik::report::WriteHistoryPage(out, entries, {{"machine", "m1"}, {"branch", "main"}});
  return out.str();
}

// The entries' names in the order their sections come.
std::vector<std::string> SectionOrder(const std::string& page) {
  std::vector<std::string> names;
  const std::string mark = "<section class=\"entry\" data-entry=\"";
  for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
    const std::size_t start = at + mark.size();
    names.push_back(page.substr(start, page.find('"', start) - start));
  }
  return names;
}

TEST(HistoryPage, EntriesWithTheLargestChangeComeFirst) {
  struct Case {
    std::vector<EntryHistory> entries;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      // A fall counts by its size; the entries without a change keep their order.
      {{Entry("A", 12, {6}, {0.03}), Entry("B", 12), Entry("C", 12, {4}, {-0.08}),
        Entry("D", 12, {3, 8}, {0.01, 0.02}), Entry("E", 12)},
       {"C", "A", "D", "B", "E"}},
      // An entry's largest change decides, not its first.
      {{Entry("A", 20, {5}, {0.05}), Entry("B", 20, {4, 12}, {0.01, -0.2})}, {"B", "A"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SectionOrder(Page(c.entries)), c.order);
  }
}

TEST(HistoryPage, ChangeIsMarkedBetweenTheRunsEitherSide) {
  const std::string page = Page({Entry("A", 10, {4, 7}, {0.03, -0.05})});
  EXPECT_EQ(page.find("<script"), std::string::npos);
  // One point per run, two marks, each named by the first commit of its level.
  std::size_t points = 0;
  for (std::size_t at = page.find("<circle class=\"point\""); at != std::string::npos;
       at = page.find("<circle class=\"point\"", at + 1)) {
    ++points;
  }
  EXPECT_EQ(points, 10U);
  const std::size_t slower = page.find("<g class=\"change-point slower\" data-commit=\"c4\"");
  const std::size_t faster = page.find("<g class=\"change-point faster\" data-commit=\"c7\"");
  ASSERT_NE(slower, std::string::npos);
  ASSERT_NE(faster, std::string::npos);
  // The mark of c4 lies between the points of c3 and c4: the plot's 860
  // units from x = 90 hold ten runs, each in the middle of its tenth.
  const std::size_t bar = page.find("<rect class=\"change-bar\" x=\"", slower);
  ASSERT_NE(bar, std::string::npos);
  const double x =
      std::stod(page.substr(bar + std::string("<rect class=\"change-bar\" x=\"").size()));
  EXPECT_NEAR(x + 2.0, 90.0 + 860.0 * 0.4, 0.1);
  EXPECT_NE(page.find(">+3.0 % at c4<"), std::string::npos);
  EXPECT_NE(page.find(">-5.0 % at c7<"), std::string::npos);
  // The table names both commits of each change.
  EXPECT_NE(page.find("<td class=\"text commit\">c4</td><td class=\"text\">c3</td>"),
            std::string::npos);
}

TEST(HistoryPage, NamesAndCommitsStayText) {
  EntryHistory entry = Entry("<script>alert(1)</script>", 8, {4}, {0.1});
  entry.figures[4].commit = "\"><img src=x onerror=alert(2)>";
  const std::string page = Page({entry, Entry("Plain & simple", 5)});
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_NE(page.find("<h3>&lt;script&gt;alert(1)&lt;/script&gt;</h3>"), std::string::npos);
  EXPECT_NE(page.find("data-commit=\"&quot;&gt;&lt;img src=x onerror=alert(2)&gt;\""),
            std::string::npos);
  EXPECT_NE(page.find("<h3>Plain &amp; simple</h3>"), std::string::npos);
  EXPECT_NE(page.find("No change found over 5 runs."), std::string::npos);
}

TEST(HistoryPage, EmptyStoreSaysSo) {
  const std::string page = Page({});
  EXPECT_NE(page.find("holds no figure of an entry"), std::string::npos);
  EXPECT_EQ(page.find("<svg"), std::string::npos);
}

}  // namespace
