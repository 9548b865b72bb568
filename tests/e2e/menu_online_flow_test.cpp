// Online play through the real menu on two devices, each a whole app from the boot scene
// against a real gallop-server process: a room made in one lobby and joined from the list in
// the other, ready, start, the countdown, a match played by taps in step to its finish and
// both back in the menu; the server going while both are in the lobby; a host whose app goes
// in the room, or during the countdown.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "board/board_behavior.h"
#include "content/game_scene.h"
#include "content/menu_scene.h"
#include "core/board.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/temp_dir.h"
#include "engine/ui/text.h"
#include "framework/ui/popup_notification.h"
#include "match/app_data.h"
#include "match/game_manager.h"
#include "match/game_state.h"
#include "menu/app_prefs.h"
#include "menu/menu_enum.h"
#include "menu_app.h"
#include "net/network.h"
#include "net/network_view.h"
#include "net/room_client.h"
#include "net/server_process.h"
#include "rooms/popup_game_start.h"
#include "rooms/server_preference.h"
#include "support/quiet_log.h"
#include "support/tap_player.h"

namespace gallop::menu {
namespace {

using content::MenuScene;
using gallop::testing::MenuApp;
using OnlinePhase = match::BaseGameManager::GamePhrase;

const std::string ONLINE_LOBBY = "MainCanvas/Lobby/";
const std::string ONLINE_ROOM = "MainCanvas/RoomOnline/";
constexpr const char* FINISH_POPUP = "CanvasMainUI/DynamicPopupParent/PopupFinish";

std::string OnlineSeat(int seat, const std::string& part) {
    return ONLINE_ROOM + "Slots/Slot" + std::to_string(seat) + "/" + part;
}

// One person's device: the app as `gallop` starts it, the taps that play its seat, and the
// distinct boards its match went through.
struct OnlinePlayer : net::RoomClient::IRpcTarget {
    OnlinePlayer(const std::string& name, std::uint16_t port)
        : app(data.Path(), MenuApp::Options{.current = false, .step = 1.0 / 30.0}) {
        app.On([&] {
            AppPrefs::SavePlayerName(name);
            rooms::ServerPreference::Save({"127.0.0.1", port});
        });
    }

    net::RoomClient& Client() {
        return app.On([]() -> net::RoomClient& { return net::Network::Client(); });
    }
    MenuEnum CurrentMenu() {
        return app.On([&] { return app.State().CurrentMenu; });
    }
    bool Clickable(const std::string& path) { return app.ui.WhyNotClickable(path).empty(); }
    match::GameManager* Manager() {
        return app.On([&]() -> match::GameManager* {
            engine::SceneObject* object = app.driver.Find("GameManager");
            return object != nullptr ? object->GetComponent<match::GameManager>() : nullptr;
        });
    }
    bool InMatch() {
        return app.driver.GetApp().GetScenes().ActiveSceneName() == content::GameScene::NAME &&
               Manager() != nullptr;
    }
    bool Finished() {
        match::GameManager* manager = Manager();
        return manager != nullptr && manager->Phase() == OnlinePhase::FINISH_GAME;
    }
    // The messages of the notices on screen.
    std::vector<std::string> Notices() {
        return app.On([&] {
            std::vector<std::string> messages;
            engine::Transform& canvas = app.driver.Require(MenuScene::CANVAS).GetTransform();
            for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
                engine::SceneObject& child = canvas.Child(i)->Object();
                if (auto* notice = child.GetComponent<framework::ui::PopupNotification>()) {
                    messages.push_back(notice->TxtMessage()->GetText());
                }
            }
            return messages;
        });
    }

    // The calls to the game manager pass through here, so that the board each one leaves is
    // recorded: a device that lags runs all the calls that piled up in one frame.
    void WatchCalls() {
        app.On([&] {
            auto* view = app.driver.Require("GameManager").GetComponent<net::NetworkView>();
            ASSERT_NE(view, nullptr);
            managerView = view;
            callWatch = net::Network::Client().RegisterRpcTarget(view->ViewId(), *this);
        });
    }
    // Before the scene goes with the view the calls are passed on to.
    void StopWatching() {
        callWatch = {};
        managerView = nullptr;
    }
    void OnRpc(const std::string& method, const nlohmann::json& args, int sender) override {
        managerView->OnRpc(method, args, sender);
        Record();
    }
    void Record() {
        match::GameManager* manager = Manager();
        if (manager == nullptr) {
            return;
        }
        const auto& cells = manager->BoardBehavior->GetBoardLogicInfo().Positions();
        if (boards.empty() || boards.back() != cells) {
            boards.push_back(cells);
        }
    }

    engine::TempDir data;
    MenuApp app;
    gallop::testing::TapPlayer taps;
    bool playing = false;  // its taps play its seat each frame
    std::vector<core::Board::PositionArray> boards;
    net::RoomClient::IRpcTarget* managerView = nullptr;
    net::TargetRegistration callWatch;
};

class MenuOnlineFlowTest : public ::testing::Test {
  protected:
    // Only a hung wait trips these; they stay below the test runner's timeout.
    static constexpr std::chrono::seconds WAIT_CEILING{90};
    static constexpr std::chrono::seconds STALL_CEILING{90};

    OnlinePlayer& Add(const std::string& name) {
        players.push_back(std::make_unique<OnlinePlayer>(name, server->port));
        return *players.back();
    }

    // One frame on every device, with a breath for the network; the devices in a match play
    // their own seats.
    void StepAll() {
        for (auto& player : players) {
            if (player->playing) {
                player->taps.Play(player->app.driver);
            }
            player->app.driver.Step();
            player->Record();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepAll();
        }
    }
    void WaitUntil(const std::function<bool()>& condition, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + WAIT_CEILING;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("timed out waiting for " + what);
            }
            StepAll();
        }
    }
    // As WaitUntil for a whole match: it goes on while some device's board changes.
    void WaitForMatch(const std::function<bool()>& condition, const std::string& what) {
        const auto moves = [&] {
            std::size_t count = 0;
            for (auto& player : players) {
                count += player->boards.size() + static_cast<std::size_t>(player->taps.throwTaps);
            }
            return count;
        };
        std::size_t seen = moves();
        auto deadline = std::chrono::steady_clock::now() + STALL_CEILING;
        while (!condition()) {
            if (moves() != seen) {
                seen = moves();
                deadline = std::chrono::steady_clock::now() + STALL_CEILING;
            } else if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("no device moved on for 90 s waiting for " + what);
            }
            StepAll();
        }
    }

    void ReachHome(OnlinePlayer& player) {
        WaitUntil([&] { return player.Clickable(MenuScene::PLAY_ONLINE); }, "home");
    }
    // Play online, through the connect popup, to the lobby's buttons.
    void ToLobby(OnlinePlayer& player) {
        ReachHome(player);
        player.app.ui.Click(MenuScene::PLAY_ONLINE);
        WaitUntil([&] { return player.Clickable(ONLINE_LOBBY + "BtnCreate"); }, "the lobby");
    }
    std::string MakeRoom(OnlinePlayer& host) {
        ToLobby(host);
        host.app.ui.Click(ONLINE_LOBBY + "BtnCreate");
        WaitUntil([&] { return host.Clickable(ONLINE_ROOM + "BtnReady"); }, "the host's room");
        return host.Client().CurrentRoom()->Name;
    }
    // Into the room from its row in the lobby's list.
    void JoinFromList(OnlinePlayer& guest, const std::string& room) {
        ToLobby(guest);
        const std::string row = ONLINE_LOBBY + "Rooms/List/Content/" + room;
        WaitUntil([&] { return guest.Clickable(row); }, "the room's row");
        guest.app.ui.Click(row);
        WaitUntil([&] { return guest.Clickable(ONLINE_ROOM + "BtnReady"); }, "the guest's room");
    }
    bool SeatShows(OnlinePlayer& player, int seat, const std::string& name) {
        return player.app.ui.IsShown(OnlineSeat(seat, "Active")) &&
               player.app.ui.ReadText(OnlineSeat(seat, "Active/Name/Text")) == name;
    }

    framework::testing::QuietLog quiet;
    // The devices play game time many times faster than real time, so a match's calls reach
    // the server faster than its real-time rate limit allows a real device; the limit goes up.
    std::unique_ptr<net::testing::ServerProcess> server =
        std::make_unique<net::testing::ServerProcess>(
            std::vector<std::string>{"--messages-per-second", "10000", "--message-burst", "10000"});
    std::vector<std::unique_ptr<OnlinePlayer>> players;
};

TEST_F(MenuOnlineFlowTest, ARoomJoinedFromTheListPlaysAWholeMatchInStepAndBothReturnToTheMenu) {
    OnlinePlayer& host = Add("Ana");
    OnlinePlayer& guest = Add("Bình");
    const std::string room = MakeRoom(host);
    EXPECT_EQ(host.app.ui.ReadText(ONLINE_ROOM + "BtnReady/Label"), "Bắt đầu");
    JoinFromList(guest, room);
    WaitUntil(
        [&] {
            return SeatShows(host, 2, "Bình") && SeatShows(guest, 0, "Ana") &&
                   SeatShows(guest, 2, "Bình");
        },
        "both seats on both devices");
    EXPECT_EQ(guest.app.ui.ReadText(ONLINE_ROOM + "BtnReady/Label"), "Sẵn sàng");

    guest.app.ui.Click(ONLINE_ROOM + "BtnReady");
    WaitUntil([&] { return host.app.ui.IsShown(OnlineSeat(2, "Active/Ready")); },
              "the guest's tick");
    host.app.ui.Click(ONLINE_ROOM + "BtnReady");
    for (OnlinePlayer* player : {&host, &guest}) {
        WaitUntil(
            [&] {
                return player->app.On([] {
                    return engine::SceneObject::FindComponentOfType<rooms::PopupGameStart>();
                }) != nullptr;
            },
            "the countdown");
        EXPECT_NE(player->app.ui.WhyNotClickable(ONLINE_ROOM + "BtnReady"), "");
    }
    WaitUntil([&] { return host.InMatch() && guest.InMatch(); }, "the match on both devices");
    for (OnlinePlayer* player : {&host, &guest}) {
        player->WatchCalls();
        player->playing = true;
        EXPECT_TRUE(player->app.On([] {
            return engine::App::Require()
                .SharedState()
                .Get<match::AppData>(content::GameScene::APP_DATA)
                .IsOnlineGame();
        }));
    }

    WaitForMatch(
        [&] {
            for (OnlinePlayer* player : {&host, &guest}) {
                const OnlinePhase phase = player->Manager()->Phase();
                if (phase == OnlinePhase::DISCONNECTED || phase == OnlinePhase::QUIT) {
                    throw std::runtime_error("a match ended before its finish");
                }
            }
            return host.Finished() && guest.Finished();
        },
        "the finish on both devices");
    for (OnlinePlayer* player : {&host, &guest}) {
        player->playing = false;
        player->StopWatching();
        EXPECT_GT(player->taps.throwTaps, 0) << "each device threw for its own seat";
    }
    // The same boards, move by move, on both devices.
    ASSERT_GT(host.boards.size(), 20u);
    ASSERT_EQ(guest.boards.size(), host.boards.size());
    for (std::size_t i = 0; i < host.boards.size(); ++i) {
        ASSERT_EQ(guest.boards[i], host.boards[i]) << "board " << i;
    }
    const auto ranking = [](OnlinePlayer& player) {
        return player.Manager()->BoardBehavior->GetOrderedTeamResult();
    };
    ASSERT_EQ(ranking(host), ranking(guest));
    const bool hostWon = ranking(host).front() == core::TeamEnum::RED;

    // The finish popup's prompt waits its seconds; a tap on each leaves for the menu.
    for (OnlinePlayer* player : {&host, &guest}) {
        WaitUntil([&] { return player->app.ui.IsShown(FINISH_POPUP); }, "the finish popup");
    }
    StepFrames(110);
    for (OnlinePlayer* player : {&host, &guest}) {
        player->app.driver.TapScreen({40.0f, 40.0f});
    }
    for (OnlinePlayer* player : {&host, &guest}) {
        ReachHome(*player);
        EXPECT_EQ(player->CurrentMenu(), MenuEnum::Home);
        EXPECT_FALSE(player->Client().IsConnected());
        player->app.On([&] {
            EXPECT_EQ(AppPrefs::LoadTotalMatchesNumber(false), 1);
            EXPECT_EQ(AppPrefs::LoadWinNumber(false), (player == &host) == hostWon ? 1 : 0);
            EXPECT_EQ(AppPrefs::LoadTotalMatchesNumber(true), 0);
        });
    }
}

TEST_F(MenuOnlineFlowTest, TheServerGoingWhileBothAreInTheLobbyTakesEachHomeWithANotice) {
    OnlinePlayer& ana = Add("Ana");
    OnlinePlayer& binh = Add("Bình");
    ToLobby(ana);
    ToLobby(binh);
    server->Kill();
    for (OnlinePlayer* player : {&ana, &binh}) {
        WaitUntil(
            [&] {
                return player->CurrentMenu() == MenuEnum::Home &&
                       player->Clickable(MenuScene::PLAY_ONLINE);
            },
            "home");
        EXPECT_EQ(player->Notices(), std::vector<std::string>{"Mất kết nối với máy chủ."});
        EXPECT_FALSE(player->app.ui.IsShown(ONLINE_LOBBY + "BtnBack"));
    }
    // Play online again meets the connect popup's failure, which its cancel closes.
    ana.app.ui.Click(MenuScene::PLAY_ONLINE);
    const std::string popup = "MainCanvas/PopupProgress/Content/Body/";
    WaitUntil(
        [&] {
            return ana.app.ui.Exists(popup + "Message") &&
                   ana.app.ui.ReadText(popup + "Message") ==
                       "Không kết nối được. Hãy kiểm tra mạng rồi thử lại.";
        },
        "the connect popup's failure");
    ana.app.ui.Click(popup + "Buttons/BtnOk");
    WaitUntil([&] { return !ana.app.ui.Exists("MainCanvas/PopupProgress"); }, "the popup gone");
    EXPECT_EQ(ana.CurrentMenu(), MenuEnum::Home);
}

TEST_F(MenuOnlineFlowTest, AHostWhoseAppGoesBeforeTheStartLeavesTheRoomToTheGuestWhoCanStartIt) {
    OnlinePlayer& binh = Add("Bình");
    const std::string room = [&] {
        OnlinePlayer& ana = Add("Ana");
        const std::string made = MakeRoom(ana);
        JoinFromList(binh, made);
        WaitUntil([&] { return SeatShows(ana, 2, "Bình"); }, "the guest's seat");
        return made;
    }();
    binh.app.ui.Click(ONLINE_ROOM + "BtnReady");
    StepFrames(20);
    // The host's app ends with its room open: its connection closes with it.
    players.pop_back();
    WaitUntil([&] { return binh.app.ui.ReadText(ONLINE_ROOM + "BtnReady/Label") == "Bắt đầu"; },
              "the guest given the start");
    WaitUntil([&] { return SeatShows(binh, 0, "Bình"); }, "the guest in seat 0");
    EXPECT_FALSE(binh.app.ui.IsShown(OnlineSeat(2, "Active")));
    binh.app.ui.Click(ONLINE_ROOM + "BtnReady");
    StepFrames(10);
    EXPECT_EQ(binh.Notices(), std::vector<std::string>{"Cần ít nhất 2 người chơi để bắt đầu"});

    // The room is still listed and open: a newcomer joins it and the new host starts.
    OnlinePlayer& chi = Add("Chi");
    JoinFromList(chi, room);
    WaitUntil([&] { return SeatShows(binh, 2, "Chi"); }, "the newcomer's seat");
    chi.app.ui.Click(ONLINE_ROOM + "BtnReady");
    WaitUntil([&] { return binh.app.ui.IsShown(OnlineSeat(2, "Active/Ready")); }, "the tick");
    StepFrames(120);  // the refusal's notice is gone
    binh.app.ui.Click(ONLINE_ROOM + "BtnReady");
    WaitUntil([&] { return binh.InMatch() && chi.InMatch(); }, "the match on both devices");
}

// The start event went out, so the room is closed: the guest must not be left on the countdown
// or the versus screen waiting for a host whose load will never come.
TEST_F(MenuOnlineFlowTest, AHostWhoseAppGoesDuringTheCountdownLeavesTheGuestAMatchThatPlaysOn) {
    OnlinePlayer& binh = Add("Bình");
    {
        OnlinePlayer& ana = Add("Ana");
        JoinFromList(binh, MakeRoom(ana));
        WaitUntil([&] { return SeatShows(ana, 2, "Bình"); }, "the guest's seat");
        binh.app.ui.Click(ONLINE_ROOM + "BtnReady");
        WaitUntil([&] { return ana.app.ui.IsShown(OnlineSeat(2, "Active/Ready")); }, "the tick");
        ana.app.ui.Click(ONLINE_ROOM + "BtnReady");
        WaitUntil(
            [&] {
                return binh.app.On([] {
                    return engine::SceneObject::FindComponentOfType<rooms::PopupGameStart>();
                }) != nullptr;
            },
            "the guest's countdown");
    }
    players.pop_back();
    binh.playing = true;
    WaitUntil([&] { return binh.InMatch(); }, "the guest's match");
    WaitForMatch(
        [&] {
            const OnlinePhase phase = binh.Manager()->Phase();
            return phase == OnlinePhase::FINISH_GAME || phase == OnlinePhase::DISCONNECTED;
        },
        "the end of the guest's match");
    EXPECT_EQ(binh.Manager()->Phase(), OnlinePhase::FINISH_GAME);
    EXPECT_GT(binh.taps.throwTaps, 0);
}
}  // namespace
}  // namespace gallop::menu
