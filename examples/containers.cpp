// Families over types and over several lists, with throughput, counters and
// a label: looking keys up in std::map and std::unordered_map, and copying
// blocks of bytes.
#include <zorvik/zorvik.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

// A map of Arg(0) keys 0, 2, 4, ...; each call looks up one key, found or not.
template <class Map>
class FilledMap : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    for (int key = 0; key < Arg(); ++key) {
      map[2 * key] = key;
    }
    found = &Counter("found");  // per call: the share of keys found
    SetItemsPerCall(1);
  }

 protected:
  Map map;
  int next = 0;
  double* found = nullptr;
};

// Lookup.Find<std::map<int, int>>/n:64, ...: both maps, both sizes.
DECLARE_BENCHMARK_TYPED_F(Lookup, Find, FilledMap, 0, zorvik::kAutoOps,
                          zorvik::Types<std::map<int, int>, std::unordered_map<int, int>>,
                          zorvik::Named("n", zorvik::Values(64, 65536))) {
  const int key = this->next++ % static_cast<int>(2 * this->Arg());
  *this->found += this->map.count(key) != 0 ? 1.0 : 0.0;
}

// Copy.Block/bytes:4096/step:1 ...: every combination of the two lists, the
// first one's values changing fastest.
class Blocks : public zorvik::ParamFixture {
 public:
  void SetUp() override {
    from.assign(static_cast<std::size_t>(Arg(0) * Arg(1)), 1);
    to.assign(from.size(), 0);
    SetBytesPerCall(static_cast<std::uint64_t>(Arg(0)));
    SetLabel(Arg(1) == 1 ? "contiguous" : "strided");
  }

 protected:
  std::vector<char> from;
  std::vector<char> to;
};

DECLARE_BENCHMARK_PF(Copy, Block, Blocks, 0, zorvik::kAutoOps,
                     zorvik::Product(zorvik::Named("bytes", zorvik::Values(4096, 65536)),
                                     zorvik::Named("step", zorvik::Values(1, 64)))) {
  const std::size_t step = static_cast<std::size_t>(Arg(1));
  for (std::size_t at = 0; at < from.size(); at += step) {
    to[at] = from[at];
  }
  zorvik::ClobberMemory();
}
