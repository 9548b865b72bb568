// The menu's start, headless: how long the CPU takes to build the menu scene and bring its home
// panel to where a person can press it. The stepped app never waits, so the wall time counts
// only the work, not the splash's or the preload's fixed seconds.
//
//   MenuSceneReady   the menu scene loaded on its own (no loading screen): build, first
//                    frames, the home panel's fade-in, until Play Offline is clickable; with
//                    artPainted:1 the app's painted sprites exist already, as they do when the
//                    boot scene has run.
//   MenuSceneReload  the same in an app that has shown the menu before (back from a match).
//   BootToHome       the whole start as `gallop` runs it: the boot scene, the logo, the
//                    consent step (a desktop: none), the preload loading the menu behind its
//                    bar, the fill to 100 %, the fade, the home panel clickable.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/boot_scene.h"
#include "content/game_manifests.h"
#include "content/menu_scene.h"
#include "content/splash_art.h"
#include "engine/app/display.h"
#include "engine/base/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "framework/log_utils.h"

namespace {

using namespace gallop;

// Where the menu is left for, between two of its loads (as the game scene would be).
constexpr const char* BLANK_SCENE = "BenchBlank";

std::unique_ptr<engine::TestDriver> NewApp(const std::filesystem::path& data, bool paintArt) {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    config.dataDirectory = data;
    config.language = "vi";
    auto driver = std::make_unique<engine::TestDriver>(std::move(config));
    engine::Display::Metrics metrics;
    // The shared art is painted by the boot scene long before the menu loads: not counted.
    if (paintArt) {
        content::SplashArt::Register(driver->GetApp());
        content::MenuScene::PaintArt(driver->GetApp());
    }
    metrics.size = {720, 1280};
    driver->GetApp().GetDisplay().SetOverride(metrics);
    content::GameManifests::Register(driver->GetApp());
    driver->GetApp().GetScenes().Register(
        BLANK_SCENE, [] {}, "bench");
    return driver;
}

// A data directory of its own, removed at the end: each run is a fresh install.
struct DataDir {
    DataDir()
        : path(std::filesystem::temp_directory_path() /
               ("gallop_menu_bench_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~DataDir() { std::filesystem::remove_all(path); }
    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path path;
};

int StepToHome(engine::TestDriver& driver) {
    engine::UiDriver ui(driver);
    return driver.WaitFor(
        [&] { return ui.WhyNotClickable(content::MenuScene::PLAY_OFFLINE).empty(); }, 2000, "home");
}

// Times work on a new app each iteration, with the logs off; making the app, prepare's part and
// closing the app are left out. Reports the frames the last work stepped.
void TimeOnNewApps(benchmark::State& state, bool paintArt,
                   const std::function<void(engine::TestDriver&)>& prepare,
                   const std::function<int(engine::TestDriver&)>& work) {
    framework::LogUtils::EnableLog(false);
    DataDir data;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto driver = NewApp(data.Path(), paintArt);
        prepare(*driver);
        state.ResumeTiming();
        frames = work(*driver);
        state.PauseTiming();
        driver.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

int LoadMenuToHome(engine::TestDriver& driver) {
    driver.LoadScene(content::MenuScene::NAME);
    return StepToHome(driver);
}

void MenuSceneReady(benchmark::State& state) {
    TimeOnNewApps(
        state, state.range(0) != 0, [](engine::TestDriver&) {}, LoadMenuToHome);
}
// The menu loaded again in the same app, as after a match: the painted sprites and the
// synthesized sounds are the app's already.
void MenuSceneReload(benchmark::State& state) {
    TimeOnNewApps(
        state, true,
        [](engine::TestDriver& driver) {
            LoadMenuToHome(driver);
            driver.LoadScene(BLANK_SCENE);
        },
        LoadMenuToHome);
}
BENCHMARK(MenuSceneReload)->Unit(benchmark::kMillisecond)->Iterations(8);

BENCHMARK(MenuSceneReady)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("artPainted")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// The frames are of 1/60 s: the logo's and the preload's fixed time.
void BootToHome(benchmark::State& state) {
    TimeOnNewApps(
        state, false,
        [](engine::TestDriver&) {
            engine::Platform::SetOverride(engine::RuntimePlatform::LINUX_PLAYER);
        },
        [](engine::TestDriver& driver) {
            content::BootScene::Settings settings;
            settings.firstScene = content::MenuScene::NAME;
            settings.splash = true;
            content::BootScene::Boot(driver.GetApp(), std::move(settings));
            return StepToHome(driver);
        });
}
BENCHMARK(BootToHome)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
