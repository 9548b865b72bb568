#pragma once

// Players in the lobby against a real gallop-server process: each one a headless app of its
// own with the menu canvas, the lobby panel on it and a stand-in for the menu controller;
// plus bare room clients where a test only needs someone to fill or close a room.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/content_library.h"
#include "content/game_manifests.h"
#include "engine/app/app_scope.h"
#include "engine/app/display.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "framework/ui/ui_panel.h"
#include "menu/i_menu_manager_action.h"
#include "menu/menu_state.h"
#include "net/device_fixture.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "rooms/lobby.h"
#include "rooms/lobby_panel.h"
#include "rooms/room_item_list.h"
#include "rooms/server_preference.h"
#include "support/quiet_log.h"

namespace gallop::rooms::testing {

// The menu controller as the lobby reaches it: counts what it is asked, and while holdAds is
// set keeps the actions behind advertisements until CloseAds, as an interstitial on screen
// does.
class MenuDouble : public menu::IMenuManagerAction {
  public:
    void GoTo(menu::MenuEnum /*menu*/) override {}
    void GoHome() override { ++goHome; }
    void StartGame() override { ++startGame; }
    void ShowAdThenTakeAction(std::function<void()> action) override {
        ++ads;
        if (holdAds) {
            held.push_back(std::move(action));
        } else {
            action();
        }
    }
    void StopBgMusic() override {}

    void CloseAds() {
        std::vector<std::function<void()>> actions = std::move(held);
        held.clear();
        for (auto& action : actions) {
            action();
        }
    }

    int goHome = 0;
    int startGame = 0;
    int ads = 0;
    bool holdAds = false;
    std::vector<std::function<void()>> held;
};

inline engine::AppConfig LobbyConfig() {
    engine::AppConfig config;
    config.assetsRoot = GALLOP_ASSETS_DIR;
    config.language = "en";
    return config;
}

// One player's game in the lobby panel.
class LobbyDevice {
  public:
    static constexpr const char* LOBBY = "MainCanvas/Lobby";

    LobbyDevice(const std::string& name, int avatar, std::uint16_t port,
                glm::ivec2 screen = {1080, 1920})
        : driver(LobbyConfig(), engine::TestDriver::DEFAULT_STEP, false), ui(driver) {
        const engine::AppScope scope(driver.GetApp());
        engine::Display::Metrics metrics;
        metrics.size = screen;
        driver.GetApp().GetDisplay().SetOverride(metrics);
        content::ContentLibrary::RegisterSprites(driver.GetApp());
        content::GameManifests::Register(driver.GetApp());
        menu::MenuState& state = menu::MenuState::Shared();
        state.playerName = name;
        state.playerAvatarIdx = avatar;
        menuRegistration = state.RegisterMenuManager(menu);
        ServerPreference::SetOverride(ServerAddress{"127.0.0.1", port});
        canvas = &engine::ui::Widgets::Create(
            engine::ui::CanvasDef{.name = "MainCanvas",
                                  .matchWidthOrHeight = 0.75f,
                                  .eventSystem = true,
                                  .setup = [](engine::SceneObject& object) {
                                      object.SetTag(std::string(framework::CommonTags::MainCanvas));
                                  }});
        lobby = &LobbyPanel::Build(*canvas);
        lobby->Panel().SetVisibility(true);
        lobby->OnServerConnected = [this] { ++serverConnected; };
        lobby->OnLobbyJoined = [this] { ++lobbyJoined; };
        lobby->OnRoomJoined = [this] { ++roomJoined; };
        lobby->OnConnectError = [this] { ++connectErrors; };
        driver.Step();
    }

    // Runs the call with this device's app current.
    template <class Call>
    decltype(auto) On(Call call) {
        const engine::AppScope scope(driver.GetApp());
        return call();
    }
    net::RoomClient& Client() {
        return On([]() -> net::RoomClient& { return net::Network::Client(); });
    }
    static std::string Path(const std::string& part) { return std::string(LOBBY) + "/" + part; }
    static std::string RowPath(const std::string& room) {
        return Path("Rooms/List/Content/" + room);
    }
    RoomItemList* Row(const std::string& room) {
        return On([&] { return lobby->Row(room); });
    }

    engine::TestDriver driver;
    engine::UiDriver ui;
    MenuDouble menu;
    menu::MenuState::Registration menuRegistration;
    engine::SceneObject* canvas = nullptr;
    Lobby* lobby = nullptr;
    int serverConnected = 0;
    int lobbyJoined = 0;
    int roomJoined = 0;
    int connectErrors = 0;
};

class LobbyTest : public ::testing::Test {
  protected:
    framework::testing::QuietLog quiet;
    std::unique_ptr<net::testing::ServerProcess> server =
        std::make_unique<net::testing::ServerProcess>();
    std::vector<std::unique_ptr<LobbyDevice>> devices;
    std::vector<std::unique_ptr<net::testing::Device>> bare;

    LobbyDevice& AddDevice(const std::string& name, int avatar = 2) {
        devices.push_back(std::make_unique<LobbyDevice>(name, avatar, server->port));
        return *devices.back();
    }
    // Connected and in the lobby, the way the menu's connect popup takes a player there.
    LobbyDevice& InLobby(const std::string& name, int avatar = 2) {
        LobbyDevice& device = AddDevice(name, avatar);
        device.On([&] { device.lobby->ConnectToMasterServer(); });
        WaitUntil([&] { return device.serverConnected > 0; }, name + " connects");
        device.On([&] { device.lobby->JoinLobby(); });
        WaitUntil([&] { return device.lobbyJoined > 0; }, name + " joins the lobby");
        return device;
    }
    // A bare client of the lobby devices' game version, connected.
    net::testing::Device& BareClient(const std::string& name) {
        bare.push_back(std::make_unique<net::testing::Device>(name));
        net::testing::Device& device = *bare.back();
        const engine::AppScope scope(device.driver.GetApp());
        device.client->SetGameVersion(devices.front()->Client().AppVersion());
        device.client->Connect("127.0.0.1", server->port);
        WaitUntil([&] { return device.client->IsConnectedAndReady(); }, name + " connects");
        return device;
    }
    template <class Call>
    static decltype(auto) On(net::testing::Device& device, Call call) {
        const engine::AppScope scope(device.driver.GetApp());
        return call(*device.client);
    }

    // Steps every app until the condition holds; a hung wait fails after a generous time.
    void WaitUntil(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("timed out waiting for: " + what);
            }
            StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Frames of game time on every app, with time for the network in between.
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void StepAll() {
        for (auto& device : devices) {
            device->driver.Step();
        }
        for (auto& device : bare) {
            device->driver.Step();
        }
    }
};

}  // namespace gallop::rooms::testing
