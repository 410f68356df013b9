// The whole configuration bootstrap over the baked starter content, as the game runs it at start.
#include "cscommon/Log.h"
#include "cscommon/table/AssetFolders.h"
#include "data/BootSteps.h"
#include "data/GoodsBaseData.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_Bootstrap(benchmark::State& state) {
    const char* dir = std::getenv("KV_ASSET_DIR");
    cscommon::FolderFiles files(dir && *dir ? dir : KV_BENCH_ASSET_DIR, cscommon::assetFolders());
    cscommon::setLogSink([](std::string_view) {}); // the skipped steps' lines are not what is measured
    for (auto _ : state) {
        destroyBootTables();
        GoodsBaseData::destroy();
        GoodsBaseData* data = GoodsBaseData::create(files);
        if (!data) state.SkipWithError("the bootstrap failed on the starter content");
        benchmark::DoNotOptimize(data);
    }
    cscommon::setLogSink({});
}
BENCHMARK(BM_Bootstrap)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
