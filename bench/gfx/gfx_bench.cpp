// Frame costs of the showcase scene: a full frame drawn by the GL backend at 1280x720 (the
// camera turning, so every frame is drawn; the 3D pass, the UI canvas and the overlay; run
// under xvfb-run for Mesa's llvmpipe), and the CPU cost of an idle headless frame (the UI
// canvas still laid out and rebuilt every frame).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/content_manifest.h"
#include "content/showcase_scene.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/clock.h"
#include "engine/gl/gl_backend.h"
#include "engine/gl/scene_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"

namespace {

using namespace gallop;

void BM_ShowcaseFrameGl(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    engine::gl::GlBackend::Options options;
    options.windowSize = {1280, 720};
    options.sound = false;
    options.vsync = false;
    auto backend = std::make_unique<engine::gl::GlBackend>(options);
    engine::gl::GlBackend* window = backend.get();
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    config.backend = std::move(backend);
    config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-gfx-bench";
    engine::App app(std::move(config));
    const engine::AppScope scope(app);
    // Unpaced: measure the work, not the sleep.
    app.GetClock().SetTargetFrameRate(0);
    content::ContentManifest::Register(app);
    app.GetScenes().LoadScene(content::ShowcaseScene::NAME);
    app.Step();
    // Turn the camera a little every frame, so no frame is skipped as unchanged.
    engine::Transform& rig = engine::SceneObject::Find("CameraRig")->GetTransform();
    for (auto _ : state) {
        rig.Rotate({0.0f, 0.05f, 0.0f});
        app.Step();
        // Wait for the GPU (llvmpipe's threads) so the frame is really done.
        glFinish();
    }
    const auto& ui = window->Renderer().LastUiStats();
    state.counters["draws"] = window->Renderer().LastStats().drawCalls + ui.drawCalls;
    state.counters["ui_quads"] = ui.quads;
    state.counters["ui_glyphs"] = ui.glyphs;
}
BENCHMARK(BM_ShowcaseFrameGl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowcaseIdleFrameHeadless(benchmark::State& state) {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    engine::TestDriver driver(std::move(config));
    content::ContentManifest::Register(driver.GetApp());
    driver.LoadScene(content::ShowcaseScene::NAME);
    driver.Step(3);
    for (auto _ : state) {
        driver.Step(1);
    }
}
BENCHMARK(BM_ShowcaseIdleFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
