// Online play from the menu against a local gallop-server process on loopback, each device a
// whole app as `gallop` starts it, driven headless through its UI:
//
//   PlayOnlineToRoomList  "play online" pressed on the home panel → the connect popup, the
//                         connection, the lobby joined and its panel in, until the row of a
//                         room another player keeps open can be pressed.
//   StartToFirstThrow     the host's Start pressed in a room of two, both ready → the start
//                         event, the countdown on both devices, the versus screen, the game
//                         scene loaded on both, the game screens ready, until the first throw
//                         (tapped at once by the player on turn) is rolling on both devices.
//
// paced:1 steps every app at 60 frames a second of wall time, as a device shows them: the time
// is what a person waits, the fixed delays of the menu and the match included. paced:0 steps
// as fast as the apps go: the time is the CPU's work and the network's round trips, the fixed
// delays being frames counted apart ("frames", 1/60 s each). Wall time (manual timing).
//   build/release/bench/menu/menu_online_bench

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "e2e/menu_app.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/temp_dir.h"
#include "framework/log_utils.h"
#include "match/game_manager.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "rooms/popup_game_start.h"
#include "rooms/server_preference.h"
#include "support/tap_player.h"

namespace gallop {
namespace {

using Clock = std::chrono::steady_clock;
using testing::MenuApp;
using Phase = match::BaseGameManager::GamePhrase;

const std::string LOBBY = "MainCanvas/Lobby/";
const std::string ROOM = "MainCanvas/RoomOnline/";
constexpr std::chrono::seconds CEILING{60};

struct Device {
    explicit Device(std::uint16_t port) : app(data.Path(), MenuApp::Options{.current = false}) {
        app.On([&] { rooms::ServerPreference::Save({"127.0.0.1", port}); });
    }
    bool Clickable(const std::string& path) { return app.ui.WhyNotClickable(path).empty(); }
    net::RoomClient& Client() {
        return app.On([]() -> net::RoomClient& { return net::Network::Client(); });
    }
    bool InGameScene() {
        return app.driver.GetApp().GetScenes().ActiveSceneName() == content::GameScene::NAME;
    }
    // The loop's phase, or IGNORE_UPDATE before the game scene is up.
    Phase MatchPhase() {
        return app.On([&] {
            if (!InGameScene()) {
                return Phase::IGNORE_UPDATE;
            }
            engine::SceneObject* object = app.driver.Find("GameManager");
            auto* manager =
                object != nullptr ? object->GetComponent<match::GameManager>() : nullptr;
            return manager != nullptr ? manager->Phase() : Phase::IGNORE_UPDATE;
        });
    }

    engine::TempDir data;
    MenuApp app;
    testing::TapPlayer taps;
    bool playing = false;
};

// Steps the devices together until the condition holds: paced, one frame each per 1/60 s of
// wall time; else as fast as they go, with a breath for the network thread. Returns the frames.
class Stepper {
  public:
    explicit Stepper(bool paced) : paced(paced) {}

    int Until(std::vector<Device*> devices, const std::function<bool()>& condition,
              const std::string& what) {
        const auto start = Clock::now();
        const auto frame = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(engine::TestDriver::DEFAULT_STEP));
        frames = 0;
        while (!condition()) {
            if (Clock::now() - start > CEILING) {
                throw std::runtime_error("timed out waiting for " + what);
            }
            for (Device* device : devices) {
                if (device->playing) {
                    device->taps.Play(device->app.driver);
                }
                device->app.driver.Step();
            }
            ++frames;
            if (paced) {
                std::this_thread::sleep_until(start + frame * frames);
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        return frames;
    }
    // Frames stepped so far by the running Until.
    int Frames() const { return frames; }

  private:
    bool paced;
    int frames = 0;
};

std::unique_ptr<net::testing::ServerProcess> StartServer() {
    // Run from anywhere: the server binary is found in this build tree.
    ::setenv("GALLOP_BUILD_DIR", GALLOP_BUILD_DIR, 0);
    return std::make_unique<net::testing::ServerProcess>();
}

void ReachHome(Device& device) {
    Stepper(false).Until(
        {&device}, [&] { return device.Clickable(content::MenuScene::PLAY_ONLINE); }, "home");
}
void ToLobby(Device& device) {
    ReachHome(device);
    device.app.ui.Click(content::MenuScene::PLAY_ONLINE);
    Stepper(false).Until(
        {&device}, [&] { return device.Clickable(LOBBY + "BtnCreate"); }, "the lobby");
}
std::string MakeRoom(Device& host) {
    ToLobby(host);
    host.app.ui.Click(LOBBY + "BtnCreate");
    Stepper(false).Until(
        {&host}, [&] { return host.Clickable(ROOM + "BtnReady"); }, "the room");
    return host.Client().CurrentRoom()->Name;
}

void PlayOnlineToRoomList(benchmark::State& state) {
    framework::LogUtils::EnableLog(false);
    const bool paced = state.range(0) != 0;
    auto server = StartServer();
    Device host(server->port);
    const std::string row = LOBBY + "Rooms/List/Content/" + MakeRoom(host);
    int frames = 0;
    for (auto _ : state) {
        Device player(server->port);
        ReachHome(player);
        const auto start = Clock::now();
        player.app.ui.Click(content::MenuScene::PLAY_ONLINE);
        frames = Stepper(paced).Until(
            {&player, &host}, [&] { return player.Clickable(row); }, "the room's row");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(PlayOnlineToRoomList)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("paced")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void StartToFirstThrow(benchmark::State& state) {
    framework::LogUtils::EnableLog(false);
    const bool paced = state.range(0) != 0;
    auto server = StartServer();
    int frames = 0;
    for (auto _ : state) {
        Device host(server->port);
        Device guest(server->port);
        const std::string row = LOBBY + "Rooms/List/Content/" + MakeRoom(host);
        ToLobby(guest);
        Stepper(false).Until(
            {&host, &guest}, [&] { return guest.Clickable(row); }, "the row");
        guest.app.ui.Click(row);
        Stepper(false).Until(
            {&host, &guest}, [&] { return guest.Clickable(ROOM + "BtnReady"); },
            "the guest's room");
        guest.app.ui.Click(ROOM + "BtnReady");
        Stepper(false).Until(
            {&host, &guest}, [&] { return host.app.ui.IsShown(ROOM + "Slots/Slot2/Active/Ready"); },
            "the guest's tick");
        host.playing = true;
        guest.playing = true;
        const auto reached = [](Device& device, Phase from) {
            const Phase phase = device.MatchPhase();
            return phase >= from && phase <= Phase::FINISH_GAME;
        };
        // The frames at which both devices got to each step on the way.
        const auto countdown = [](Device& device) {
            return device.app.On([] {
                return engine::SceneObject::FindComponentOfType<rooms::PopupGameStart>() != nullptr;
            });
        };
        Stepper stepper(paced);
        std::map<std::string, int> steps;
        const auto mark = [&](const std::string& step, bool both) {
            if (both && !steps.contains(step)) {
                steps[step] = stepper.Frames();
            }
        };
        const auto start = Clock::now();
        host.app.ui.Click(ROOM + "BtnReady");
        frames = stepper.Until(
            {&host, &guest},
            [&] {
                mark("countdownFrame", countdown(host) && countdown(guest));
                mark("sceneFrame", host.InGameScene() && guest.InGameScene());
                mark("turnFrame",
                     reached(host, Phase::NEW_TURN) && reached(guest, Phase::NEW_TURN));
                return reached(host, Phase::DICE_ROLLING) && reached(guest, Phase::DICE_ROLLING);
            },
            "the first throw on both devices");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        for (const auto& [step, frame] : steps) {
            state.counters[step] = frame;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(StartToFirstThrow)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("paced")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace gallop

BENCHMARK_MAIN();
