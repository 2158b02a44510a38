// A demo for the HTML page: three groups of everyday work whose times per call
// lie close together in one group and far apart in another. Linked with
// zorvik::main; `zorvik_html_demo --html=FILE` writes the page of
// docs/html_report.png (see docs/html_report.md).
#include <cmath>
#include <cstdlib>
#include <list>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "zorvik/zorvik.h"

namespace {

double angle = 0.5;
int number = 123456;
const std::string word = "benchmark";  // short enough for the string's own buffer

class Numbers : public zorvik::TestFixture {
 public:
  void SetUp() override {
    vector.assign(256, 1);
    list.assign(256, 1);
    for (int key = 0; key < 256; ++key) {
      map[key] = key;
    }
  }

 protected:
  std::vector<int> vector;
  std::list<int> list;
  std::map<int, int> map;
};

}  // namespace

// 0 samples and kAutoOps: zorvik chooses both.
DECLARE_BASELINE(Trig, Sine, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(angle);
  zorvik::DoNotOptimize(std::sin(angle));
}
DECLARE_BENCHMARK(Trig, Cosine, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(angle);
  zorvik::DoNotOptimize(std::cos(angle));
}
DECLARE_BENCHMARK(Trig, Tangent, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(angle);
  zorvik::DoNotOptimize(std::tan(angle));
}
DECLARE_BENCHMARK(Trig, SineOfRandom, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(std::sin(std::fmod(std::rand(), 3.14159265)));
}

DECLARE_BASELINE(Text, Copy, 0, zorvik::kAutoOps) {
  std::string copy = word;
  zorvik::DoNotOptimize(copy);
}
DECLARE_BENCHMARK(Text, ToString, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(number);
  std::string text = std::to_string(number);
  zorvik::DoNotOptimize(text);
}
DECLARE_BENCHMARK(Text, Stream, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(number);
  std::ostringstream stream;
  stream << number;
  std::string text = stream.str();
  zorvik::DoNotOptimize(text);
}

DECLARE_BASELINE_F(Sum256, Vector, Numbers, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(vector);
  zorvik::DoNotOptimize(std::accumulate(vector.begin(), vector.end(), 0));
}
DECLARE_BENCHMARK_F(Sum256, List, Numbers, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(list);
  zorvik::DoNotOptimize(std::accumulate(list.begin(), list.end(), 0));
}
DECLARE_BENCHMARK_F(Sum256, Map, Numbers, 0, zorvik::kAutoOps) {
  zorvik::DoNotOptimize(map);
  int sum = 0;
  for (const auto& entry : map) {
    sum += entry.second;
  }
  zorvik::DoNotOptimize(sum);
}
