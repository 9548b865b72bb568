// Frame cost, object churn and preference reads of the headless engine. Run:
//   build/release/bench/engine/engine_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/component.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace gallop::engine {
namespace {

// A typical light per-frame behaviour: reads the clock and nudges its transform.
class Spinner : public Component {
  public:
    // Never returns, so each routine started from it stays live for the whole benchmark.
    Routine Blink() {
        while (true) {
            Wait wait = Wait::Seconds(0.25f);
            co_await wait;
            ++blinks;
            co_yield nullptr;
        }
    }
    int blinks = 0;

  protected:
    void Update() override {
        angle += 1.0f;
        // One subtraction is enough because the angle grows by 1 per update: 361 wraps to 1, while
        // exactly 360 is kept.
        if (angle > 360.0f) {
            angle -= 360.0f;
        }
        GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
    }

  private:
    float angle = 0.0f;
};

void BM_FrameWithThousandObjects(benchmark::State& state) {
    App app;
    AppScope scope(app);
    SceneObject& root = SceneObject::Create("Board");
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) {
        // Every tenth piece goes under the board, 100 in all; the other 900 are created without a
        // parent.
        SceneObject& object =
            SceneObject::Create("Piece" + std::to_string(i), i % 10 == 0 ? &root : nullptr);
        spinners.push_back(&object.AddComponent<Spinner>());
    }
    // Routines run on pieces 0 to 199 and tweens on pieces 500 to 699, so no object carries both.
    for (int i = 0; i < 200; ++i) {
        spinners[static_cast<std::size_t>(i)]->StartRoutine(
            spinners[static_cast<std::size_t>(i)]->Blink());
        SceneObject& target = spinners[static_cast<std::size_t>(500 + i)]->Object();
        Tweens::LocalMove(target, {0.0f, 1.0f, 0.0f}, 0.5f).SetLoops(-1, Tween::LoopType::YOYO);
    }
    // One untimed step first, so the work of the first frame stays out of the measurement.
    app.Step();
    for (auto _ : state) {
        app.Step();
    }
    state.counters["objects"] = static_cast<double>(app.Objects().ObjectCount());
}
BENCHMARK(BM_FrameWithThousandObjects)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroyTenThousandObjects(benchmark::State& state) {
    App app;
    AppScope scope(app);
    std::vector<SceneObject*> created;
    // Room for all pointers is taken up front, so the vector neither reallocates in the timed loop
    // nor adds to the heap growth measured below.
    created.reserve(10000);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            SceneObject& object = SceneObject::Create("Object");
            object.AddComponent<Spinner>();
            created.push_back(&object);
        }
        for (SceneObject* object : created) {
            SceneObject::DestroyImmediate(object);
        }
        // The pointers dangle once their objects are destroyed; clear() drops them but keeps the
        // capacity for the next round.
        created.clear();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // Heap held per live object (with one small component), measured once outside the loop.
    const std::size_t before = ::mallinfo2().uordblks;
    for (int i = 0; i < 10000; ++i) {
        SceneObject& object = SceneObject::Create("Object");
        object.AddComponent<Spinner>();
        created.push_back(&object);
    }
    const std::size_t after = ::mallinfo2().uordblks;
    // Growth in allocated bytes shared over the 10000 objects: 5,000,000 more bytes would report
    // 500 per object.
    state.counters["heap_bytes_per_object"] = static_cast<double>(after - before) / 10000.0;
    for (SceneObject* object : created) {
        SceneObject::DestroyImmediate(object);
    }
}
BENCHMARK(BM_CreateAndDestroyTenThousandObjects)->Unit(benchmark::kMillisecond);

void BM_HundredThousandPreferenceReads(benchmark::State& state) {
    // The process id in the name keeps benchmarks running at the same time out of each other's
    // directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gallop-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // Lives in an inner block so the store is destroyed before its directory is removed.
        PreferenceStore store(dir / PreferenceStore::FILE_NAME);
        std::vector<std::string> keys;
        for (int i = 0; i < 100; ++i) {
            keys.push_back("key" + std::to_string(i));
            store.SetInt(keys.back(), i);
        }
        // Flushed before timing, so the loop itself issues only reads.
        store.Flush();
        for (auto _ : state) {
            long sum = 0;
            for (int i = 0; i < 100000; ++i) {
                // Cycles through the 100 keys, reading each 1000 times per iteration; with every
                // key found, the sum is 1000 * 4950 = 4,950,000.
                sum += store.GetInt(keys[static_cast<std::size_t>(i % 100)], -1);
            }
            // Uses the sum, so the compiler cannot drop the reads as dead code.
            benchmark::DoNotOptimize(sum);
        }
        state.SetItemsProcessed(state.iterations() * 100000);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HundredThousandPreferenceReads)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gallop::engine

BENCHMARK_MAIN();
