#pragma once

// One launch of the game's app for the profile tests: headless, on a data directory the test
// chooses (so a second launch finds what the first stored), with the painted sprites, every
// layer's manifest and a "MainCanvas" to open popups on.

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/display.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "menu/menu_state.h"
#include "menu/popup_profile_user.h"

namespace gallop::menu::testing {

inline engine::AppConfig ProfileConfig(const std::filesystem::path& dataDirectory,
                                       std::string language = "vi") {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    config.dataDirectory = dataDirectory;
    config.language = std::move(language);
    return config;
}

class ProfileApp {
  public:
    static constexpr const char* PROFILE = "MainCanvas/PopupProfileUser";

    explicit ProfileApp(const std::filesystem::path& dataDirectory, std::string language = "vi",
                        glm::ivec2 screen = {1080, 1920})
        : driver(ProfileConfig(dataDirectory, std::move(language))), ui(driver) {
        engine::Display::Metrics metrics;
        metrics.size = screen;
        driver.GetApp().GetDisplay().SetOverride(metrics);
        content::ContentLibrary::RegisterSprites(driver.GetApp());
        content::GameManifests::Register(driver.GetApp());
        canvas = &engine::ui::Widgets::Create(
            engine::ui::CanvasDef{.name = "MainCanvas",
                                  .matchWidthOrHeight = 0.75f,
                                  .eventSystem = true,
                                  .setup = [](engine::SceneObject& object) {
                                      object.SetTag(std::string(framework::CommonTags::MainCanvas));
                                  }});
        driver.Step();
    }

    MenuState& State() { return MenuState::Shared(); }

    // What the home panel does: the profile as stored, the popup on the main canvas.
    PopupProfileUser& OpenProfile() {
        State().LoadPlayerData();
        PopupProfileUser* popup = PopupProfileUser::Open(*canvas, State());
        if (popup == nullptr) {
            throw std::runtime_error("the profile popup did not open");
        }
        ui.WaitShown(std::string(PROFILE) + "/Content");
        driver.FastForward(0.3f);  // the show clip's end
        return *popup;
    }

    engine::TestDriver driver;
    engine::UiDriver ui;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace gallop::menu::testing
