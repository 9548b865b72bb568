// The lobby panel with thousands of listed rooms, headless and in-process: the room list is
// handed to the lobby as the room client delivers it, then the list is dragged.
//
//   RoomListBuild   one room list of N rooms arriving in the shown lobby: the rows made and
//                   filled, and the frame that lays them out and builds the draw list.
//   RoomListDrag    per frame while a finger drags the list up and down (update, layout,
//                   draw list, hit targets), and the frames of the fling after it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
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
#include "framework/log_utils.h"
#include "framework/ui/ui_panel.h"
#include "menu/menu_state.h"
#include "net/room_info.h"
#include "rooms/lobby.h"
#include "rooms/lobby_panel.h"
#include "rooms/pun_constants.h"

namespace {

using namespace gallop;

constexpr const char* LIST = "MainCanvas/Lobby/Rooms/List";

// A menu canvas holding the shown lobby panel, as the menu scene has it.
struct LobbyScreen {
    LobbyScreen() : driver(Config()), ui(driver) {
        engine::Display::Metrics metrics;
        metrics.size = {720, 1280};
        driver.GetApp().GetDisplay().SetOverride(metrics);
        content::ContentLibrary::RegisterSprites(driver.GetApp());
        content::GameManifests::Register(driver.GetApp());
        menu::MenuState::Shared().playerName = "Bench";
        engine::SceneObject& canvas = engine::ui::Widgets::Create(
            engine::ui::CanvasDef{.name = "MainCanvas",
                                  .matchWidthOrHeight = 0.75f,
                                  .eventSystem = true,
                                  .setup = [](engine::SceneObject& object) {
                                      object.SetTag(std::string(framework::CommonTags::MainCanvas));
                                  }});
        lobby = &rooms::LobbyPanel::Build(canvas);
        lobby->Panel().SetVisibility(true);
        driver.Step(60);
    }

    static engine::AppConfig Config() {
        engine::AppConfig config;
        config.assetsRoot = GALLOP_ASSETS_DIR;
        config.language = "en";
        return config;
    }

    engine::TestDriver driver;
    engine::UiDriver ui;
    rooms::Lobby* lobby = nullptr;
};

// Rooms as the service lists them: a host's name and avatar, one to three players.
std::vector<net::RoomInfo> Rooms(int count) {
    std::vector<net::RoomInfo> rooms;
    rooms.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        net::RoomInfo room;
        room.Name = "room-" + std::to_string(i);
        room.PlayerCount = 1 + i % 3;
        room.MaxPlayers = rooms::Lobby::MAX_PLAYERS;
        room.CustomProperties[rooms::PunConstants::ROOM_PROP_HOST_NAME] =
            "Nguy\xe1\xbb\x85n " + std::to_string(i);
        room.CustomProperties[rooms::PunConstants::ROOM_PROP_HOST_AVATAR] = 2 + i % 8;
        rooms.push_back(std::move(room));
    }
    return rooms;
}

void RoomListBuild(benchmark::State& state) {
    framework::LogUtils::EnableLog(false);
    const std::vector<net::RoomInfo> rooms = Rooms(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<LobbyScreen>();
        state.ResumeTiming();
        screen->lobby->OnRoomListUpdate(rooms);
        screen->driver.Step();
        state.PauseTiming();
        if (screen->lobby->RoomCount() != rooms.size()) {
            state.SkipWithError("not every room listed");
        }
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RoomListBuild)
    ->Arg(1000)
    ->Arg(5000)
    ->ArgName("rooms")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Each iteration is one drag of 30 frames (alternately up and down) and 30 frames of the
// fling; the time shown is per frame.
void RoomListDrag(benchmark::State& state) {
    framework::LogUtils::EnableLog(false);
    LobbyScreen screen;
    screen.lobby->OnRoomListUpdate(Rooms(static_cast<int>(state.range(0))));
    screen.driver.Step();
    constexpr int DRAG_FRAMES = 30;
    constexpr int FLING_FRAMES = 30;
    float direction = 1.0f;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        screen.ui.Drag(LIST, {0.0f, 900.0f * direction}, DRAG_FRAMES);
        screen.driver.Step(FLING_FRAMES);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // The drag steps a frame to press and one to release.
        state.SetIterationTime(spent.count() / (DRAG_FRAMES + 2 + FLING_FRAMES));
        direction = -direction;
    }
}
BENCHMARK(RoomListDrag)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->ArgName("rooms")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
