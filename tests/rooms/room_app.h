#pragma once

// One launch of the game's app for the room tests: headless, with the painted sprites, every
// layer's manifest, a "MainCanvas" with the offline room's panel on it, the app's own room
// client, and a stand-in menu controller that shows and hides the panel as it is asked.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/display.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "framework/ui/ui_panel.h"
#include "match/app_data.h"
#include "match/game_data.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_enum.h"
#include "menu/menu_state.h"
#include "net/network.h"
#include "net/room_client.h"
#include "rooms/room_offline.h"
#include "rooms/room_offline_panel.h"

namespace gallop::rooms::testing {

// What the menu controller is asked, in order; the room panel shows while it is the current one.
class MenuActions final : public menu::IMenuManagerAction {
  public:
    void GoTo(menu::MenuEnum menu) override {
        gotos.push_back(menu);
        Show(menu == menu::MenuEnum::RoomOffline);
    }
    void GoHome() override {
        ++homes;
        Show(false);
    }
    void StartGame() override { ++starts; }
    void ShowAdThenTakeAction(std::function<void()> action) override { action(); }
    void StopBgMusic() override { ++musicStops; }

    void Show(bool visible) {
        if (panel == nullptr) {
            return;
        }
        if (visible) {
            panel->Show();
        } else {
            panel->Hide();
        }
    }

    framework::ui::UIPanel* panel = nullptr;
    std::vector<menu::MenuEnum> gotos;
    int homes = 0;
    int starts = 0;
    int musicStops = 0;
};

inline engine::AppConfig RoomConfig(const std::filesystem::path& dataDirectory) {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    config.dataDirectory = dataDirectory;
    config.language = "en";
    return config;
}

class RoomApp {
  public:
    static constexpr const char* ROOM = "MainCanvas/RoomOffline";

    explicit RoomApp(const std::filesystem::path& dataDirectory, glm::ivec2 screen = {1080, 1920},
                     std::optional<engine::Rect> safeArea = std::nullopt)
        : driver(RoomConfig(dataDirectory)), ui(driver) {
        engine::Display::Metrics metrics;
        metrics.size = screen;
        metrics.safeArea = safeArea;
        driver.GetApp().GetDisplay().SetOverride(metrics);
        content::ContentLibrary::RegisterSprites(driver.GetApp());
        content::GameManifests::Register(driver.GetApp());
        canvas = &engine::ui::Widgets::Create(
            engine::ui::CanvasDef{.name = "MainCanvas",
                                  .matchWidthOrHeight = 0.5f,
                                  .eventSystem = true,
                                  .setup = [](engine::SceneObject& object) {
                                      object.SetTag(std::string(framework::CommonTags::MainCanvas));
                                  }});
        BuildRoom();
        registration = menu::MenuState::Shared().RegisterMenuManager(actions);
        menu::MenuState::Shared().LoadPlayerData();
        driver.Step();
    }

    // A fresh panel, as a new visit of the menu scene makes.
    void BuildRoom() {
        if (room != nullptr) {
            engine::SceneObject::DestroyImmediate(&room->Object());
        }
        room = &RoomOfflinePanel::Build(*canvas);
        actions.panel = &room->Panel();
    }

    // What the menu does for a new game (loadGame false) or to continue the saved one.
    void EnterRoom(bool loadGame) {
        menu::MenuState::Shared().LoadPlayerData();
        if (loadGame) {
            auto saved = match::GameData::CreateFromAsset();
            saved->LoadSavedGame();
            Session().CustomGameData = saved;
            room->RegisterPhotonCallback();
        } else {
            Session().CustomGameData = nullptr;
            room->SetupComponents();
        }
        room->ConnectToPhotonServer();
    }

    // Enters a new game and waits for the panel's fade-in.
    void OpenRoom() {
        EnterRoom(false);
        ui.WaitShown(std::string(ROOM) + "/BtnReady");
        driver.FastForward(0.3f);
    }

    std::string Slot(int seat, const std::string& part) const {
        return std::string(ROOM) + "/Slots/Slot" + std::to_string(seat) + "/" + part;
    }

    match::AppData& Session() {
        return driver.GetApp().SharedState().Get<match::AppData>(RoomOfflinePanel::APP_DATA);
    }
    net::RoomClient& Client() { return net::Network::Client(); }

    engine::TestDriver driver;
    engine::UiDriver ui;
    engine::SceneObject* canvas = nullptr;
    RoomOffline* room = nullptr;
    MenuActions actions;
    menu::MenuState::Registration registration;
};

}  // namespace gallop::rooms::testing
