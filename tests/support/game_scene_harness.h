#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_behavior.h"
#include "board/camera_manager.h"
#include "board/dice_simulated.h"
#include "board/piece_behavior.h"
#include "content/game_manifests.h"
#include "content/game_scene.h"
#include "content/game_screen.h"
#include "core/dice_data.h"
#include "core/enum_utils.h"
#include "engine/app/shared_state_store.h"
#include "engine/base/console.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"
#include "framework/app_common_manager.h"
#include "game_ui/game_ui_manager.h"
#include "match/app_data.h"
#include "match/game_events.h"
#include "match/game_manager.h"
#include "match/game_state.h"
#include "net/network.h"
#include "net/room_client.h"

// Readable values in the tests' failure messages.
namespace gallop::core {
inline void PrintTo(const PieceMovementDto& move, std::ostream* out) {
    *out << move.ToString();
}
inline void PrintTo(TeamEnum team, std::ostream* out) {
    *out << ToString(team);
}
}  // namespace gallop::core

namespace gallop::match {
inline void PrintTo(BaseGameManager::GamePhrase phase, std::ostream* out) {
    *out << BaseGameManager::ToString(phase);
}
}  // namespace gallop::match

namespace gallop::testing {

using Phase = match::BaseGameManager::GamePhrase;

// Stands in for the in-game UI, or listens in on the real one: records every event of the loop as a
// line and keeps what the tests check (the ranking, the quit answers).
class RecordingGameEvents : public match::IGameEvents {
  public:
    void OnNewGame() override {
        Add("newGame");
        if (forward != nullptr)
            forward->OnNewGame();
    }
    void OnNewTurn(core::TeamEnum teamTurn) override {
        Add(fmt::format("newTurn:{}", core::ToString(teamTurn)));
        newTurns.push_back(teamTurn);
        if (state != nullptr) {
            newTurnRounds.push_back(state->RoundNum);
        }
        if (forward != nullptr)
            forward->OnNewTurn(teamTurn);
    }
    void OnPrepareRollDice() override {
        Add("prepareRollDice");
        if (forward != nullptr)
            forward->OnPrepareRollDice();
    }
    void OnStartRollDice() override {
        Add("startRollDice");
        if (forward != nullptr)
            forward->OnStartRollDice();
    }
    void OnDiceRolled(core::TeamEnum team, int dice1, int dice2) override {
        Add(fmt::format("diceRolled:{}:{}:{}", core::ToString(team), dice1, dice2));
        Throw thrown{team, dice1, dice2, 0, 0};
        if (state != nullptr) {
            thrown.round = state->RoundNum;
            thrown.rollNum = state->RollNum;
        }
        throws.push_back(thrown);
        if (forward != nullptr)
            forward->OnDiceRolled(team, dice1, dice2);
    }
    void OnPrepareGoPiece(const std::vector<engine::SceneObject*>& pieces) override {
        Add(fmt::format("prepareGoPiece:{}", pieces.size()));
        movablePieces.assign(pieces.begin(), pieces.end());
        if (state != nullptr) {
            prepareGoPieceSeats.push_back(state->CurrentPlayerTurn);
        }
        if (forward != nullptr)
            forward->OnPrepareGoPiece(pieces);
    }
    void OnStartGoPiece() override {
        Add("startGoPiece");
        if (forward != nullptr)
            forward->OnStartGoPiece();
    }
    void OnPieceKick(board::PieceBehavior& kickPiece, board::PieceBehavior& kickedPiece) override {
        Add(fmt::format("pieceKick:{}:{}", core::ToString(kickPiece.PieceId),
                        core::ToString(kickedPiece.PieceId)));
        if (forward != nullptr)
            forward->OnPieceKick(kickPiece, kickedPiece);
    }
    void OnGameFinish(const std::vector<match::PlayerData>& ordered) override {
        Add("gameFinish");
        finishOrder.clear();
        for (const auto& player : ordered) {
            finishOrder.push_back(player.team);
        }
        ++finishCount;
        if (forward != nullptr)
            forward->OnGameFinish(ordered);
    }
    void OnQuitReady(bool needConfirmQuit) override {
        Add(fmt::format("quitReady:{}", needConfirmQuit));
        quitReady.push_back(needConfirmQuit);
        if (forward != nullptr)
            forward->OnQuitReady(needConfirmQuit);
    }
    void QuitFinalize() override {
        Add("quitFinalize");
        if (forward != nullptr)
            forward->QuitFinalize();
    }
    void OnChatReceived(int playerIndex, match::ChatTypeEnum chatType, int item) override {
        Add(fmt::format("chat:{}:{}:{}", playerIndex, match::ToString(chatType), item));
        if (forward != nullptr)
            forward->OnChatReceived(playerIndex, chatType, item);
    }
    void OnOtherPlayerDisconnected(const std::string& name, core::TeamEnum team) override {
        Add(fmt::format("otherDisconnected:{}:{}", name, core::ToString(team)));
        if (forward != nullptr)
            forward->OnOtherPlayerDisconnected(name, team);
    }
    void OnNetworkFailure() override {
        Add("networkFailure");
        if (forward != nullptr)
            forward->OnNetworkFailure();
    }
    void OnPlayerInactive(core::TeamEnum team) override {
        Add(fmt::format("playerInactive:{}", core::ToString(team)));
        if (forward != nullptr)
            forward->OnPlayerInactive(team);
    }
    void OnPlayerActive(core::TeamEnum team) override {
        Add(fmt::format("playerActive:{}", core::ToString(team)));
        if (forward != nullptr)
            forward->OnPlayerActive(team);
    }
    void OnReconnecting() override {
        Add("reconnecting");
        if (forward != nullptr)
            forward->OnReconnecting();
    }
    void OnReconnected() override {
        Add("reconnected");
        if (forward != nullptr)
            forward->OnReconnected();
    }
    void OnDiceVerdict(const match::DiceVerdict& verdict) override {
        Add(verdict.verified ? "diceVerdict:verified" : "diceVerdict:failed:" + verdict.reason);
        verdicts.push_back(verdict);
        if (forward != nullptr)
            forward->OnDiceVerdict(verdict);
    }

    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    int CountStarting(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    struct Throw {
        core::TeamEnum team;
        int dice1;
        int dice2;
        int round;
        int rollNum;
    };

    const match::GameState* state = nullptr;
    // The game screen's controller, when the scene has one: every event goes on to it.
    match::IGameEvents* forward = nullptr;
    std::vector<std::string> lines;
    std::vector<core::TeamEnum> newTurns;
    std::vector<int> newTurnRounds;
    std::vector<Throw> throws;
    std::vector<engine::SceneObject*> movablePieces;
    std::vector<int> prepareGoPieceSeats;  // the seat on turn at each move search
    std::vector<core::TeamEnum> finishOrder;
    std::vector<bool> quitReady;
    std::vector<match::DiceVerdict> verdicts;
    int finishCount = 0;
    // An event starting with this fails once, thrown as from a broken UI.
    std::string failOn;

  private:
    void Add(std::string line) {
        lines.push_back(line);
        if (!failOn.empty() && line.rfind(failOn, 0) == 0) {
            failOn.clear();
            throw std::runtime_error("the UI failed on " + line);
        }
    }
};

// One device showing the game scene, headless: the seats are filled in AppData, the scene is
// loaded and started, and a recording UI receives the loop's events. Local humans are played
// the way a player plays: a tap anywhere throws, a tap on a highlighted piece moves it.
class GameSceneHarness {
  public:
    // A coarser step than the default keeps whole matches quick; the dice and hops measure
    // their progress in time, not frames.
    static constexpr double STEP = 1.0 / 30.0;

    explicit GameSceneHarness(bool makeCurrent = true, engine::AppConfig config = DefaultConfig())
        : driver(std::move(config), STEP, makeCurrent) {
        const engine::AppScope scope(driver.GetApp());
        // The engine's own lines stay out of the test output; the last ones are kept.
        driver.GetApp().GetConsole().SetSink([this](engine::LogLevel, std::string_view line) {
            if (engineLog.size() >= ENGINE_LOG_KEEP) {
                engineLog.erase(engineLog.begin(), engineLog.begin() + ENGINE_LOG_KEEP / 2);
            }
            engineLog.emplace_back(line);
        });
        content::GameManifests::Register(driver.GetApp());
    }

    static engine::AppConfig DefaultConfig() {
        engine::AppConfig config;
        config.assetsRoot = GALLOP_ASSETS_DIR;
        return config;
    }

    match::AppData& AppData() {
        return driver.GetApp().SharedState().Get<match::AppData>(content::GameScene::APP_DATA);
    }
    match::GameState& GameState() {
        return driver.GetApp().SharedState().Get<match::GameState>(content::GameScene::GAME_STATE);
    }

    // Seats in seat order; NOT_JOINED leaves one empty.
    void Seat(const std::vector<match::PlayerTypeEnum>& types,
              match::GameModeEnum mode = match::GameModeEnum::SINGLE_OFFLINE) {
        match::AppData& app = AppData();
        app.CurrentGameMode = mode;
        for (int seat = 0; seat < match::AppData::SEAT_COUNT; ++seat) {
            const auto type = seat < static_cast<int>(types.size())
                                  ? types[static_cast<std::size_t>(seat)]
                                  : match::PlayerTypeEnum::NOT_JOINED;
            if (type == match::PlayerTypeEnum::NOT_JOINED) {
                app.ClearPlayerData(seat);
            } else {
                app.SetPlayerData(seat, type, fmt::format("Player {}", seat + 1), seat, seat == 0,
                                  true);
            }
        }
    }

    // The recording UI receives the events of the next scene visit.
    void AttachUi() {
        events.state = &GameState();
        uiBinding = GameState().BindGameUI(events);
    }

    // Loads the scene and runs its first frame (the components start). With the game screen
    // the recorder listens in on the screen's controller, which starts the match by itself.
    void Load() {
        const engine::AppScope scope(driver.GetApp());
        driver.GetApp()
            .SharedState()
            .Get<content::GameScene::Settings>(content::GameScene::SETTINGS)
            .gameScreen = gameScreen;
        AttachUi();
        driver.LoadScene(content::GameScene::NAME);
        ListenIn();
        driver.Step();
    }

    // The whole game screen over the board from the next load of the game scene on. Without
    // the tips, the app is as after a first visit to the menu: no first-play tips.
    void UseGameScreen(bool firstPlayTips = false) {
        const engine::AppScope scope(driver.GetApp());
        gameScreen = true;
        driver.GetApp()
            .SharedState()
            .Get<content::GameScene::Settings>(content::GameScene::SETTINGS)
            .gameScreen = true;
        if (!firstPlayTips) {
            framework::AppCommonManager::FreshStartOff();
        }
    }

    // After a load of the game scene that the harness did not start itself (the versus
    // screen's): the recorder goes between the loop and the screen's controller.
    void ListenIn() {
        const engine::AppScope scope(driver.GetApp());
        events.forward = nullptr;
        if (engine::SceneObject* object = driver.Find(content::GameScreen::MANAGER)) {
            events.forward = object->GetComponent<game_ui::GameUIManager>();
        }
        if (events.forward != nullptr) {
            events.state = &GameState();
            uiBinding = GameState().BindGameUI(events);
        }
    }

    game_ui::GameUIManager* Screen() {
        const engine::AppScope scope(driver.GetApp());
        engine::SceneObject* object = driver.Find(content::GameScreen::MANAGER);
        return object != nullptr ? object->GetComponent<game_ui::GameUIManager>() : nullptr;
    }

    bool HasManager() {
        const engine::AppScope scope(driver.GetApp());
        engine::SceneObject* object = driver.Find("GameManager");
        return object != nullptr && object->GetComponent<match::GameManager>() != nullptr;
    }

    match::GameManager& Manager() {
        const engine::AppScope scope(driver.GetApp());
        auto* manager = driver.Require("GameManager").GetComponent<match::GameManager>();
        if (manager == nullptr) {
            throw std::runtime_error("the scene has no GameManager");
        }
        return *manager;
    }
    board::BoardBehavior& Board() { return *Manager().BoardBehavior; }
    Phase CurrentPhase() { return Manager().Phase(); }

    void Ready() {
        const engine::AppScope scope(driver.GetApp());
        Manager().OnUIReady();
    }

    // One frame, with the local humans played first.
    void Step() {
        PlayHumans();
        driver.Step();
    }

    // Steps until the condition holds; false when the frame budget runs out first.
    bool RunUntil(const std::function<bool()>& condition, int frameBudget) {
        for (int frame = 0; frame < frameBudget; ++frame) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }

    bool RunToFinish(int frameBudget = 200000) {
        return RunUntil([this] { return CurrentPhase() == Phase::FINISH_GAME; }, frameBudget);
    }

    // A tap on the piece's model, as a player picks it; false when it has no model.
    bool TapPiece(core::PieceEnum pieceId) {
        const engine::AppScope scope(driver.GetApp());
        match::GameManager& manager = Manager();
        board::PieceBehavior* piece = manager.BoardBehavior->GetPiece(pieceId);
        if (piece == nullptr || !piece->model) {
            return false;
        }
        const glm::vec3 point =
            piece->model->GetTransform().Position() + glm::vec3(0.0f, 0.3f, 0.0f);
        driver.TapWorld(point, manager.CameraManager->CameraWorld.Get());
        return true;
    }

    // The whole game screen over the board (its controller starts the match); off, the
    // recorder stands in for it and the test starts the loop (Ready).
    bool gameScreen = false;
    // The local humans' taps; off when a test drives the taps itself.
    bool playHumans = true;
    // Off: the humans throw but leave the choice of a move to the test.
    bool pickPieces = true;
    // Throws the test chose, thrown in this order by the humans' next taps.
    std::deque<core::DiceData> scriptedThrows;
    // Online: the next throw of a local human goes out once as a request with these dice, as
    // a modified client would send it; the human taps once the referee has answered it (a tap
    // before would make the refusal look like the answer to the tap's own request).
    std::optional<core::DiceData> forgeNextThrow;
    int forgedThrows = 0;
    int humanThrowTaps = 0;
    int humanPieceTaps = 0;
    int choiceTaps = 0;  // taps on pieces for the choice now asked for

    static constexpr std::size_t ENGINE_LOG_KEEP = 4000;
    std::vector<std::string> engineLog;
    RecordingGameEvents events;
    match::GameState::InvokerRegistration uiBinding;  // events as the in-game UI
    engine::TestDriver driver;

  private:
    // Hears the referee's refusal of a forged request.
    struct ForgeAnswer : net::RoomClient::ICallbacks {
        explicit ForgeAnswer(net::RoomClient& client)
            : registration(client.AddCallbackTarget(*this)) {}
        void OnRequestRefused(int, const std::string&, const std::string&) override {
            answered = true;
        }
        bool answered = false;
        net::TargetRegistration registration;
    };
    std::unique_ptr<ForgeAnswer> forgeAnswer;

    void PlayHumans() {
        if (!playHumans || !HasManager()) {
            return;
        }
        const engine::AppScope scope(driver.GetApp());
        match::GameManager& manager = Manager();
        if (!manager.IsLocalPlayerTurn() || manager.Phase() != Phase::MAKE_MOVE) {
            choiceTaps = 0;
        }
        if (!manager.IsLocalPlayerTurn()) {
            return;
        }
        if (manager.Phase() == Phase::WAIT_ROLL_DICE) {
            if (forgeNextThrow) {
                // A modified client: its throw request carries the dice it wants.
                forgeAnswer = std::make_unique<ForgeAnswer>(net::Network::Client());
                net::Network::Client().Rpc(
                    content::GameScene::GAME_MANAGER_VIEW_ID, match::GameManager::RPC_ROLL_DICE,
                    nlohmann::json::array({forgeNextThrow->Dice1, forgeNextThrow->Dice2}),
                    net::RpcTarget::OTHERS);
                forgeNextThrow.reset();
                ++forgedThrows;
                return;
            }
            if (forgeAnswer != nullptr && !forgeAnswer->answered) {
                return;
            }
            forgeAnswer.reset();
            if (!scriptedThrows.empty()) {
                manager.TargetDiceResult = scriptedThrows.front();
                scriptedThrows.pop_front();
            }
            ++humanThrowTaps;
            driver.TapScreen({40.0f, 40.0f});
        } else if (manager.Phase() == Phase::MAKE_MOVE && pickPieces) {
            const core::MoveList& moves = manager.BoardBehavior->GetRecentAvailableMoves();
            if (moves.empty()) {
                return;
            }
            // Another movable piece on every attempt, in case one hides behind a neighbour.
            const core::PieceMovementDto& move =
                moves[static_cast<std::size_t>(humanPieceTaps) % moves.size()];
            ++humanPieceTaps;
            // A piece hidden behind others from this side: the top view shows every piece.
            if (++choiceTaps > 2 * static_cast<int>(moves.size()) && manager.CameraManager &&
                !manager.CameraManager->IsTopView) {
                manager.CameraManager->SwitchView();
            }
            TapPiece(move.piece);
        }
    }
};

}  // namespace gallop::testing
