#pragma once

#include <filesystem>
#include <string>

#include "content/game_manifests.h"
#include "engine/app/display.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/widgets.h"

namespace gallop::game_ui::testing {

// A headless app with the game's assets and manifests and the game screen's canvas (phone
// reference, with an event system): the place the game screen opens its popups in.
class GameScreenFixture {
  public:
    static constexpr const char* CANVAS = "MainCanvas";

    explicit GameScreenFixture(glm::ivec2 screen = {1080, 1920}, std::string language = "en")
        : driver(Config(std::move(language)), STEP) {
        engine::Display::Metrics metrics;
        metrics.size = screen;
        driver.GetApp().GetDisplay().SetOverride(metrics);
        content::GameManifests::Register(driver.GetApp());
        canvas = &engine::ui::Widgets::Create(engine::ui::CanvasDef{
            .name = CANVAS, .matchWidthOrHeight = 0.75f, .eventSystem = true});
        driver.Step();
    }

    // A template under the canvas; null (and a failed test) when it does not build.
    engine::SceneObject* Open(const std::string& templatePath) {
        return engine::Resources::Instantiate(templatePath, canvas);
    }

    // Seconds as the driver steps them.
    static constexpr double STEP = 1.0 / 60.0;

    engine::TestDriver driver;
    engine::UiDriver person{driver};
    engine::SceneObject* canvas = nullptr;

  private:
    static engine::AppConfig Config(std::string language) {
        engine::AppConfig config;
        config.assetsRoot = std::filesystem::path(GALLOP_SOURCE_DIR) / "assets";
        config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-game-ui-tests";
        config.language = std::move(language);
        return config;
    }
};

}  // namespace gallop::game_ui::testing
