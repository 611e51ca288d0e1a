// The preferences store on disk: a write's own cost inside a frame's batch, a frame of ten
// writes with its one commit, and, for comparison, a write committed on its own (one
// transaction and one sync per write, as every write cost before writes were batched).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "core/Log.h"
#include "prefs/PrefsStore.h"

namespace {

// A store in a folder of its own, removed with it.
class BenchStore {
 public:
  explicit BenchStore(const char* name)
      : dir_(std::filesystem::temp_directory_path() /
             (std::string("vantor-bench-") + name + "-" + std::to_string(getpid()))) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    std::filesystem::remove_all(dir_);
    store = engine::PrefsStore::Open(dir_ / "prefs.db");
  }
  ~BenchStore() {
    store.reset();
    std::filesystem::remove_all(dir_);
  }
  std::unique_ptr<engine::PrefsStore> store;

 private:
  std::filesystem::path dir_;
};

const std::string kKeys[] = {
    "QB_MONEY",       "QN_LEVEL",    "QN_PLAY_LEVEL",  "QN_LAST_LEVEL", "QN_PROGRESS_SKIN",
    "QN_SKIN_UNLOCK", "QN_WARDROBE", "QN_SKIN_PLAYER", "TUT_ROOM_1",    "QN_TUTORIAL"};

// The setter alone; the batch is committed every ten writes, outside the timing.
void BM_PrefsWrite(benchmark::State& state) {
  BenchStore bench("write");
  int n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bench.store->SetInt(kKeys[n % 10], n);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (++n % 10 == 0) bench.store->Commit();
  }
}
BENCHMARK(BM_PrefsWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsWriteCommittedAlone(benchmark::State& state) {
  BenchStore bench("alone");
  int n = 0;
  for (auto _ : state) {
    bench.store->SetInt(kKeys[n % 10], n);
    bench.store->Commit();
    ++n;
  }
}
BENCHMARK(BM_PrefsWriteCommittedAlone)->Unit(benchmark::kMicrosecond);

void BM_PrefsFrameOfTenWrites(benchmark::State& state) {
  BenchStore bench("frame");
  int n = 0;
  for (auto _ : state) {
    for (const std::string& key : kKeys) bench.store->SetInt(key, n);
    bench.store->Commit();
    ++n;
  }
}
BENCHMARK(BM_PrefsFrameOfTenWrites)->Unit(benchmark::kMicrosecond);

}  // namespace
