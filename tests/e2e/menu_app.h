#pragma once

// One launch of the app as `gallop` with no flags starts it (the boot scene with the splash,
// then the menu scene), headless, on a data directory the test keeps across launches, with its
// ads through a scripted network whose interstitials open and close at once.
//
// A launch is current for its whole life, as one app in a test; several launches in one test
// (players on their own devices) are made with `current` off and stepped in turn: every step,
// click and wait of the drivers makes its own app current, and so does On for other calls.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "content/boot_scene.h"
#include "content/game_manifests.h"
#include "content/menu_scene.h"
#include "engine/app/app_scope.h"
#include "engine/app/display.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "menu/menu_manager.h"
#include "menu/menu_state.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/scripted_ad_network.h"

namespace gallop::testing {

class MenuApp {
  public:
    // The splash's logo, the preload's fill and the fades, with room to spare.
    static constexpr int START_BUDGET = 1200;

    struct Options {
        glm::ivec2 screen{1080, 1920};
        engine::RuntimePlatform platform = engine::RuntimePlatform::ANDROID;
        bool current = true;
        double step = engine::TestDriver::DEFAULT_STEP;
    };

    explicit MenuApp(const std::filesystem::path& dataDirectory, glm::ivec2 screen = {1080, 1920})
        : MenuApp(dataDirectory, Options{.screen = screen}) {}
    MenuApp(const std::filesystem::path& dataDirectory, const Options& options)
        : driver(Config(dataDirectory), options.step, options.current), ui(driver) {
        const engine::AppScope scope(driver.GetApp());
        engine::Platform::SetOverride(options.platform);
        engine::Display::Metrics metrics;
        metrics.size = options.screen;
        driver.GetApp().GetDisplay().SetOverride(metrics);
        content::GameManifests::Register(driver.GetApp());
        network = std::make_shared<services::ads::ScriptedAdNetwork>();
        network->SetDefaultShow({services::ads::ScriptedAdNetwork::ShowOutcome::OPEN_AND_CLOSE});
        services::ads::AdSdk::Install(network);
        content::BootScene::Settings settings;
        settings.firstScene = content::MenuScene::NAME;
        settings.splash = true;
        if (!content::BootScene::Boot(driver.GetApp(), std::move(settings))) {
            throw std::runtime_error("the boot scene did not load");
        }
    }
    ~MenuApp() {
        const engine::AppScope scope(driver.GetApp());
        engine::Platform::SetOverride(std::nullopt);
    }

    static engine::AppConfig Config(const std::filesystem::path& dataDirectory) {
        engine::AppConfig config;
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.dataDirectory = dataDirectory;
        config.language = "vi";
        return config;
    }

    // Steps until a person could press the widget; returns the frames that took.
    int WaitClickable(std::string_view path, int budget = 120) {
        return driver.WaitFor([&] { return ui.WhyNotClickable(path).empty(); }, budget,
                              std::string(path) + " clickable");
    }
    // From the first frame to the home panel a person can use.
    int ReachHome() { return WaitClickable(content::MenuScene::PLAY_OFFLINE, START_BUDGET); }

    // Runs the call with this launch's app current.
    template <class Call>
    decltype(auto) On(Call call) {
        const engine::AppScope scope(driver.GetApp());
        return call();
    }

    menu::MenuManager& Manager() {
        return *driver.Require(content::MenuScene::CANVAS).GetComponent<menu::MenuManager>();
    }
    menu::MenuState& State() { return menu::MenuState::Shared(); }

    engine::TestDriver driver;
    engine::UiDriver ui;
    std::shared_ptr<services::ads::ScriptedAdNetwork> network;
};

}  // namespace gallop::testing
