// Times the stages of a run from the report itself: a stream buffer that
// passes everything on unchanged and notes when each stage banner line ends
// (or each line that begins with another tag).
#ifndef ZORVIK_BENCH_STAGE_CLOCK_H
#define ZORVIK_BENCH_STAGE_CLOCK_H

#include <chrono>
#include <cstring>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace zorvik_bench {

class StageClock : public std::streambuf {
 public:
  using Time = std::chrono::steady_clock::time_point;

  explicit StageClock(std::streambuf* target, std::string tag = "[ STAGE    ] ")
      : target(target), tag(std::move(tag)) {}

  // The text after the tag of every line so far that begins with it, with the
  // moment its line ended.
  [[nodiscard]] const std::vector<std::pair<std::string, Time>>& stages() const { return seen; }

 protected:
  int_type overflow(int_type ch) override {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
      return traits_type::not_eof(ch);
    }
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::streamsize written = target->sputn(text, count);
    for (std::streamsize i = 0; i < count; ++i) {
      if (text[i] == '\n') {
        EndLine();
      } else {
        line.push_back(text[i]);
      }
    }
    return written;
  }

  int sync() override { return target->pubsync(); }

 private:
  void EndLine() {
    if (line.compare(0, tag.size(), tag) == 0) {
      seen.emplace_back(line.substr(tag.size()), std::chrono::steady_clock::now());
    }
    line.clear();
  }

  std::streambuf* target;
  std::string tag;
  std::string line;
  std::vector<std::pair<std::string, Time>> seen;
};

}  // namespace zorvik_bench

#endif  // ZORVIK_BENCH_STAGE_CLOCK_H
