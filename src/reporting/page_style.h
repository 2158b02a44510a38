// What zorvik's two offline pages, a run's and the history's, share of their
// look: the page's font and width, its headings and its list of the context.
#ifndef ZORVIK_SRC_REPORTING_PAGE_STYLE_H
#define ZORVIK_SRC_REPORTING_PAGE_STYLE_H

namespace zorvik {
namespace report {

constexpr const char* kPageStyle = R"(
:root { color-scheme: light; }
body { font: 14px/1.45 system-ui, "Segoe UI", Helvetica, Arial, sans-serif; color: #1d232a;
  background: #fff; max-width: 1120px; margin: 0 auto; padding: 16px 24px 48px; }
h1 { font-size: 1.5em; margin: 0.2em 0 0.4em; }
h2 { font-size: 1.2em; margin: 1.8em 0 0.5em; padding-bottom: 0.2em; border-bottom: 1px solid #d0d7de; }
dl.context { display: grid; grid-template-columns: max-content 1fr; gap: 2px 16px; margin: 0; }
dl.context dt { color: #57606a; }
dl.context dd { margin: 0; overflow-wrap: anywhere; }
)";

}  // namespace report
}  // namespace zorvik

#endif  // ZORVIK_SRC_REPORTING_PAGE_STYLE_H
