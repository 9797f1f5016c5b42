/*
 * Times writing and reading one progress record through the binary serializer, with 100 and with
 * 5000 levels. The record types name their members in a Fields template, through which the
 * serializer reaches them. MakeProgress fills the record before timing starts, and both benchmarks
 * report throughput from the size of the serialized bytes.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Runtime/Data/QorBinarySerializer.h"

namespace {

// Shaped like the level-progress record: a value per level, a list of small per-level records.
struct BenchLevel {
    std::int32_t variant = 0;
    std::int32_t difficult = 0;
    template <class A>
    void Fields(A& a) {
        a("variant", variant);
        a("difficult", difficult);
    }
};

struct BenchProgress {
    std::int32_t index = 0;
    std::int32_t configVersion = 0;
    std::vector<BenchLevel> levels;
    template <class A>
    void Fields(A& a) {
        a("index", index);
        a("configVersion", configVersion);
        a("levels", levels);
    }
};

BenchProgress MakeProgress(int levels) {
    BenchProgress p;
    p.index = levels / 2;
    // The values are small and repeat: level 7 gets variant 1 and difficult 2.
    for (int i = 0; i < levels; ++i) p.levels.push_back({i % 3, i % 5});
    return p;
}

void BM_StorageSerialize(benchmark::State& state) {
    const BenchProgress progress = MakeProgress(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> bytes;
    std::string error;
    for (auto _ : state) {
        // The same vector is passed in each time, so its storage can be reused between iterations.
        QorFramework::QorBinarySerializer::Serialize(progress, bytes, error);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_StorageSerialize)->Arg(100)->Arg(5000);

void BM_StorageDeserialize(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The input is made once outside the loop, so the timing covers reading alone.
    QorFramework::QorBinarySerializer::Serialize(MakeProgress(static_cast<int>(state.range(0))), bytes,
                                                 error);
    for (auto _ : state) {
        auto loaded = QorFramework::QorBinarySerializer::Deserialize<BenchProgress>(bytes, error);
        benchmark::DoNotOptimize(loaded.get());
    }
    // Every pass reads the same bytes, so the total is the iteration count times their size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_StorageDeserialize)->Arg(100)->Arg(5000);

}  // namespace
