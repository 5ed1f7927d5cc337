// Cost of one save over a save file that carries a large key of its own
// (just under the size where unknown keys are dropped): the file is parsed
// once by the store, so a save is the write alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "engine/platform/SaveSerializer.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/config/SaveData.h"

namespace ml {
namespace {

void BM_SaveBesideALargeKey(benchmark::State& state) {
  HeadlessPlatform platform;
  SaveSerializer store;
  const std::string filler(static_cast<size_t>(state.range(0)), 'x');
  std::ofstream(store.File()) << R"({"Other": ")" << filler << R"("})";
  SaveData data;
  for (auto _ : state) {
    ++data.ClearCount;
    if (!store.Save("SaveData", data)) state.SkipWithError("the save failed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveBesideALargeKey)->Arg(1 << 10)->Arg(900 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ml

BENCHMARK_MAIN();
