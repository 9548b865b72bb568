#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/shared_state_store.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/game_events.h"
#include "match/game_state.h"
#include "match/game_ui_events.h"
#include "net/device_fixture.h"
#include "net/network.h"
#include "net/room_client.h"
#include "net/target_registration.h"

namespace gallop::match {
namespace {

using json = nlohmann::json;
using net::testing::Device;

// What the listeners heard, one line each, prefixed with the listener's name. Kept by the test,
// so it can be read after the listeners are gone.
using Heard = std::vector<std::string>;

// The in-game UI's side of the match, writing each call it gets.
class HeardGameEvents : public IGameEvents {
  public:
    HeardGameEvents(std::string name, Heard& heard) : name(std::move(name)), heard(heard) {}

    void OnNewGame() override { Note("newGame"); }
    void OnNewTurn(core::TeamEnum) override { Note("newTurn"); }
    void OnPrepareRollDice() override { Note("prepareRollDice"); }
    void OnStartRollDice() override { Note("startRollDice"); }
    void OnDiceRolled(core::TeamEnum, int, int) override { Note("diceRolled"); }
    void OnPrepareGoPiece(const std::vector<engine::SceneObject*>&) override {
        Note("prepareGoPiece");
    }
    void OnStartGoPiece() override { Note("startGoPiece"); }
    void OnPieceKick(board::PieceBehavior&, board::PieceBehavior&) override { Note("pieceKick"); }
    void OnGameFinish(const std::vector<PlayerData>&) override { Note("gameFinish"); }
    void OnQuitReady(bool) override { Note("quitReady"); }
    void QuitFinalize() override { Note("quitFinalize"); }
    void OnChatReceived(int, ChatTypeEnum, int) override { Note("chat"); }
    void OnOtherPlayerDisconnected(const std::string&, core::TeamEnum) override {
        Note("otherPlayerDisconnected");
    }
    void OnNetworkFailure() override { Note("networkFailure"); }
    void OnDiceVerdict(const DiceVerdict&) override { Note("diceVerdict"); }

  protected:
    // Reads the listener's own members: a call after it is freed is a use after free.
    virtual void Note(const std::string& what) { heard.push_back(name + " " + what); }

    std::string name;
    Heard& heard;
};

// The game loop's side of the match.
class IdleGameLoop : public IGameUIEvents {
  public:
    void OnUIReady() override {}
    void OnUIPrepareRestart() override {}
    void OnUIRestart() override {}
    void OnUIPrepareQuit() override {}
    void OnUIQuit() override {}
    void OnUIChat(ChatTypeEnum, int) override {}
};

TEST(GameStateInvokersTest, ABindingSetsItsFieldWhileItLivesAndEndsOnlyItsOwnSetting) {
    Heard heard;
    HeardGameEvents first("first", heard);
    HeardGameEvents second("second", heard);
    IdleGameLoop loop;
    GameState state;
    EXPECT_EQ(state.GameUIManagerInvoker(), nullptr);
    EXPECT_EQ(state.GameManagerInvoker(), nullptr);

    GameState::InvokerRegistration firstUi = state.BindGameUI(first);
    const GameState::InvokerRegistration loopBinding = state.BindGameManager(loop);
    EXPECT_EQ(state.GameUIManagerInvoker(), &first);
    EXPECT_EQ(state.GameManagerInvoker(), &loop);

    // A later binding takes the field over; the earlier one ending leaves it alone.
    GameState::InvokerRegistration secondUi = state.BindGameUI(second);
    EXPECT_FALSE(firstUi.IsBound());
    firstUi.Unbind();
    EXPECT_EQ(state.GameUIManagerInvoker(), &second);

    // A binding moved into another holder ends with that one.
    GameState::InvokerRegistration moved = std::move(secondUi);
    secondUi.Unbind();
    EXPECT_TRUE(moved.IsBound());
    EXPECT_EQ(state.GameUIManagerInvoker(), &second);
    moved.Unbind();
    EXPECT_EQ(state.GameUIManagerInvoker(), nullptr);
    EXPECT_EQ(state.GameManagerInvoker(), &loop) << "the two sides are bound apart";

    // Binding the same side again through the same holder keeps it bound.
    moved = state.BindGameUI(first);
    moved = state.BindGameUI(first);
    EXPECT_EQ(state.GameUIManagerInvoker(), &first);
}

TEST(GameStateInvokersTest, BindingsOutliveTheirState) {
    Heard heard;
    HeardGameEvents ui("ui", heard);
    IdleGameLoop loop;
    auto state = std::make_unique<GameState>();
    GameState::InvokerRegistration uiBinding = state->BindGameUI(ui);
    GameState::InvokerRegistration loopBinding = state->BindGameManager(loop);
    state.reset();
    EXPECT_FALSE(uiBinding.IsBound());
    EXPECT_FALSE(loopBinding.IsBound());
    uiBinding.Unbind();
}

// ---- a screen destroyed during a scene load while the room talks on

constexpr const char* GAME_STATE = "GameState";
constexpr int SCREEN_VIEW = 7;
constexpr const char* ROOM_SCENE = "RoomScene";
constexpr const char* NEXT_SCENE = "NextScene";
constexpr int LOAD_FRAMES = 20;
constexpr const char* DURING_LOAD = " (loading)";

// A screen written as the room and match screens are: when it wakes it registers as a
// callback target of the room client, as the call target of its view and as the match's
// in-game UI, and it does nothing when it goes: the registrations end with it. It may close
// itself on a room change it hears while a scene loads, once the game loop has called it
// during the load too.
class ListeningScreen : public engine::Component,
                        public HeardGameEvents,
                        public net::RoomClient::ICallbacks,
                        public net::RoomClient::IRpcTarget {
  public:
    ListeningScreen(std::string name, Heard& heard, bool closeDuringLoad)
        : HeardGameEvents(std::move(name), heard), closeDuringLoad(closeDuringLoad) {}

    void OnPrepareRollDice() override {
        HeardGameEvents::OnPrepareRollDice();
        loopCalledDuringLoad = loopCalledDuringLoad || GetApp().GetScenes().IsLoading();
    }
    void OnRoomPropertiesUpdate(const json& changed) override {
        Note("roomProps:" + changed.dump());
        if (closeDuringLoad && loopCalledDuringLoad && GetApp().GetScenes().IsLoading()) {
            closeDuringLoad = false;
            engine::SceneObject::Destroy(&Object());
        }
    }
    void OnPlayerPropertiesUpdate(const net::Player&, const json& changed) override {
        Note("playerProps:" + changed.dump());
    }
    void OnEvent(const net::EventData& event) override {
        Note(fmt::format("event:{}", event.CustomData.dump()));
    }
    void OnRpc(const std::string& method, const json& args, int) override {
        Note(method + args.dump());
    }

  protected:
    void Awake() override {
        net::RoomClient& client = net::Network::Client();
        callbacks = client.AddCallbackTarget(*this);
        calls = client.RegisterRpcTarget(SCREEN_VIEW, *this);
        gameUI = GetApp().SharedState().Get<GameState>(GAME_STATE).BindGameUI(*this);
    }
    void OnDestroy() override { Note("destroyed"); }

    void Note(const std::string& what) override {
        HeardGameEvents::Note(what + (GetApp().GetScenes().IsLoading() ? DURING_LOAD : ""));
    }

  private:
    bool closeDuringLoad;
    bool loopCalledDuringLoad = false;
    net::TargetRegistration callbacks;
    net::TargetRegistration calls;
    GameState::InvokerRegistration gameUI;
};

// Stands in for the game loop, which calls the in-game UI through the match state in its
// frames; kept across loads, so it calls on through the load and after.
class LoopStandIn : public engine::Component {
  protected:
    void Update() override {
        const GameState& state = GetApp().SharedState().Get<GameState>(GAME_STATE);
        if (IGameEvents* ui = state.GameUIManagerInvoker()) {
            ui->OnPrepareRollDice();
        }
    }
};

// The master sends several messages a frame, far above a player's rate.
server::ServerLimits Unthrottled() {
    server::ServerLimits limits;
    limits.messagesPerSecond = 1e6;
    limits.messageBurst = 1e6;
    return limits;
}

class ListenerLifetimeTest : public net::testing::OnlineFixture {
  protected:
    ListenerLifetimeTest() : OnlineFixture(Service::IN_PROCESS, 1, Unthrottled()) {}
    // The devices' screens write into heard until they go.
    ~ListenerLifetimeTest() override { devices.clear(); }

    static bool HasLine(const Heard& heard, const std::string& prefix, const std::string& suffix) {
        return std::any_of(heard.begin(), heard.end(), [&](const std::string& line) {
            return line.starts_with(prefix) && line.ends_with(suffix);
        });
    }
    // The numbers of a listener's lines for one message kind, in the order heard.
    static std::vector<int> Numbers(const Heard& heard, const std::string& prefix) {
        std::vector<int> numbers;
        for (const std::string& line : heard) {
            if (line.starts_with(prefix)) {
                numbers.push_back(std::stoi(line.substr(prefix.size())));
            }
        }
        return numbers;
    }

    Heard heard;
};

TEST_F(ListenerLifetimeTest, AScreenGoneDuringASceneLoadHearsNothingMoreWhileTheRoomTalksOn) {
    struct Case {
        const char* name;
        bool closeDuringLoad;  // the screen closes itself on a room change heard during the load
        bool nextHasScreen;    // the loaded scene brings a screen of its own
    };
    const Case cases[] = {
        {"the room's load replaces its scene by one with a new screen", false, true},
        {"it closes on a room change during the load; the next scene has no screen", true, false},
        {"it closes during the load; the next scene brings a new screen", true, true},
    };
    constexpr int MESSAGES = 3 * LOAD_FRAMES;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        Device& master = Connected("master");
        Device& guest = Connected("guest");
        for (Device* device : {&master, &guest}) {
            device->client->SetAutomaticallySyncScene(true);
            engine::SceneManager& scenes = device->driver.GetApp().GetScenes();
            const bool screens = device == &guest;
            scenes.Register(ROOM_SCENE, [this, screens, &c] {
                if (screens) {
                    engine::SceneObject::Create("Screen").AddComponent<ListeningScreen>(
                        "old", heard, c.closeDuringLoad);
                }
            });
            scenes.Register(NEXT_SCENE, [this, screens, &c] {
                if (screens && c.nextHasScreen) {
                    engine::SceneObject::Create("Screen").AddComponent<ListeningScreen>(
                        "new", heard, false);
                }
            });
            scenes.SetAsyncLoadFrames(LOAD_FRAMES);
            device->driver.LoadScene(ROOM_SCENE);
        }
        {
            const engine::AppScope scope(guest.driver.GetApp());
            engine::SceneObject& loop = engine::SceneObject::Create("GameLoop");
            engine::SceneObject::KeepAcrossLoads(&loop);
            loop.AddComponent<LoopStandIn>();
        }
        MakeRoom({&master, &guest});
        GameState& guestState = guest.driver.GetApp().SharedState().Get<GameState>(GAME_STATE);
        ASSERT_NE(guestState.GameUIManagerInvoker(), nullptr);

        // The master sends every kind of message each frame, from before the load until well
        // after it: room and player changes (delivered at once, also during the load), events
        // and calls to the screen's view (held while the scene loads, then delivered).
        const auto sendAll = [&master](int n) {
            master.client->SetRoomProperties({{"tick", n}});
            master.client->SetLocalPlayerProperties({{"tick", n}});
            master.client->RaiseEvent(1, json::array({n}), net::ReceiverGroup::OTHERS);
            master.client->Rpc(SCREEN_VIEW, "RpcTick", json::array({n}), net::RpcTarget::OTHERS);
        };
        int sent = 0;
        sendAll(sent);
        master.client->LoadLevel(NEXT_SCENE);
        bool heldDuringLoad = false;
        // One round of messages per frame (the condition runs before each frame's step).
        WaitUntil(
            [&] {
                sendAll(++sent);
                heldDuringLoad = heldDuringLoad || guest.client->HeldMessageCount() > 0;
                return sent >= MESSAGES &&
                       guest.driver.GetApp().GetScenes().ActiveSceneName() == NEXT_SCENE;
            },
            "the guest loads the next scene while the master sends");
        WaitUntil(
            [&] {
                return guest.log.Has(fmt::format("event:1:1:[{}]", sent)) &&
                       guest.client->HeldMessageCount() == 0;
            },
            "the guest hears the last event");
        guest.driver.Step(3);

        EXPECT_EQ(guest.driver.GetApp().GetScenes().ActiveSceneName(), NEXT_SCENE);
        EXPECT_TRUE(heldDuringLoad) << "events and calls arrived while the scene loaded";
        // The old screen heard the room and the game loop during the load, then nothing.
        EXPECT_TRUE(HasLine(heard, "old roomProps:", DURING_LOAD));
        EXPECT_TRUE(HasLine(heard, "old prepareRollDice", DURING_LOAD));
        const auto destroyed = std::find_if(heard.begin(), heard.end(), [](const std::string& l) {
            return l.starts_with("old destroyed");
        });
        ASSERT_NE(destroyed, heard.end());
        EXPECT_EQ(c.closeDuringLoad, destroyed->ends_with(DURING_LOAD));
        EXPECT_TRUE(std::none_of(std::next(destroyed), heard.end(),
                                 [](const std::string& l) { return l.starts_with("old "); }));

        // Whatever the old screen did not run went to the new one, in order, or nowhere.
        const std::vector<int> oldCalls = Numbers(heard, "old RpcTick[");
        const std::vector<int> newCalls = Numbers(heard, "new RpcTick[");
        EXPECT_FALSE(oldCalls.empty());
        EXPECT_EQ(newCalls.empty(), !c.nextHasScreen);
        if (c.nextHasScreen) {
            std::vector<int> all = oldCalls;
            all.insert(all.end(), newCalls.begin(), newCalls.end());
            std::vector<int> expected(static_cast<std::size_t>(sent + 1));
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(all, expected) << "the held calls run on the screen that took the view";
            EXPECT_TRUE(HasLine(heard, "new prepareRollDice", ""));
        }
        const engine::AppScope scope(guest.driver.GetApp());
        engine::SceneObject* screen = engine::SceneObject::Find("Screen");
        const IGameEvents* expectedUi =
            screen != nullptr ? screen->GetComponent<ListeningScreen>() : nullptr;
        EXPECT_EQ(screen != nullptr, c.nextHasScreen);
        EXPECT_EQ(guestState.GameUIManagerInvoker(), expectedUi);
        devices.clear();
    }
}

}  // namespace
}  // namespace gallop::match
