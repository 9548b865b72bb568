#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "board/board_behavior.h"
#include "board/dice_abstract.h"
#include "core/dice_data.h"
#include "core/dice_roll_utils.h"
#include "core/random_source.h"
#include "engine/base/connection.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "match/app_data.h"
#include "match/game_events.h"
#include "match/game_state.h"
#include "match/game_ui_events.h"
#include "match/throw_chooser.h"

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
inline namespace input {
struct Finger;
}
}  // namespace gallop::engine

namespace gallop::board {
class CameraManager;
class DiceSimulated;
struct TarnAudioData;
}  // namespace gallop::board

namespace gallop::match {

// The component of the game scene that drives a match: it builds the match from the session,
// sets up the board and the dice, and runs the game loop, one phase after the other per
// throw, until a team wins or the player leaves. What a player does and how the turn passes
// go through GameManager, which sends them to every device.
class BaseGameManager : public engine::Component,
                        public IGameUIEvents,
                        public board::BoardBehavior::IBoardListener,
                        public board::DiceAbstract::IDiceListener {
  public:
    static constexpr std::string_view LOG_TAG = "BaseGameManager";
    using IGameEvents = match::IGameEvents;

    // The phase of the loop.
    enum class GamePhrase : int {
        IGNORE_UPDATE = 0,
        NEW_TURN = 1,
        PREPARE_ROLL_DICE = 2,
        WAIT_ROLL_DICE = 3,
        DICE_ROLLING = 4,
        DICE_ROLLED = 5,
        MAKE_MOVE = 6,
        PIECE_MOVING = 7,
        MOVE_MADE = 8,
        FINISH_GAME = 9,
        DISCONNECTED = 10,
        QUIT = 11,
    };
    static std::string_view ToString(GamePhrase phase);

    // Loop timings, in seconds of game time unless noted.
    static constexpr float LOOP_START_DELAY = 0.5f;
    static constexpr float LOCAL_TURN_DELAY = 0.6f;
    static constexpr float OTHER_TURN_DELAY = 0.1f;
    static constexpr float BOT_THINK_DELAY = 0.2f;
    static constexpr float RESET_SOUND_DELAY = 0.25f;
    static constexpr float RESTART_DELAY_REAL = 0.75f;

    // Set by the scene description (the two data assets are the app's shared state).
    match::AppData* AppData = nullptr;
    match::GameState* GameState = nullptr;
    std::shared_ptr<const board::TarnAudioData> AudioData;
    engine::Ref<board::CameraManager> CameraManager;
    engine::Ref<board::BoardBehavior> BoardBehavior;
    engine::Ref<board::DiceSimulated> dice1;
    engine::Ref<board::DiceSimulated> dice2;
    engine::Ref<engine::AudioSource> AudioSource;

    // The result chosen for the next throw.
    core::DiceData TargetDiceResult;

    ~BaseGameManager() override;

    std::shared_ptr<GamePlayer> CurrentPlayer() const;
    std::shared_ptr<GamePlayer> FirstLocalPlayer() const;
    bool IsLocalPlayerTurn() const;
    bool IsBotTurn() const;
    bool IsOtherOnlinePlayerTurn() const;
    // The dice on this device show a double or a one-and-six.
    bool IsRollAgain() const;
    bool IsGameRunning() const;

    GamePhrase Phase() const { return gamePhrase; }
    void SetGamePhrase(GamePhrase pGamePhrase);
    bool IsLoopRunning() const;

    // Starts the game loop (stopping one that still runs).
    void NewGame();

    void OnPlayerFingerTap(const engine::Finger& finger);
    // A drag in screen units: turns the camera once it is at least the swipe threshold.
    void OnPlayerFingerDrag(glm::vec2 delta);

    // IGameUIEvents
    void OnUIReady() override;
    void OnUIPrepareRestart() override;
    void OnUIRestart() override;
    void OnUIPrepareQuit() override;
    void OnUIQuit() override;
    void OnUIChat(ChatTypeEnum chatTypeEnum, int itemIndex) override;

    // BoardBehavior::IBoardListener
    void OnAvailableMovesFound(const core::MoveList& availableMoves) override;
    void OnPieceKicked(board::PieceBehavior& kickPiece, board::PieceBehavior& kickedPiece) override;
    void OnPieceMoveDone(const core::PieceMovementDto& pieceMovement, bool gameFinished) override;

    // DiceAbstract::IDiceListener
    void OnDiceStopFromRoll() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void initComponents();
    // Decides between another throw and the next turn; the base only waits a frame.
    virtual engine::Routine PhaseMoveMade();
    // Whether the loop chooses the throws itself (not when a referee draws them).
    virtual bool ChoosesThrows() const { return true; }
    // Right after OnNewGame, before the first phase runs: the base starts the first turn unless
    // calls that came before the loop have put the match on already.
    virtual void OnLoopStarted();

    void initData();
    void FinishGame();
    // The moves of the player on turn for the dice shown, found again on the board as it stands
    // now (after a leaver's pieces were taken off): the old highlight and the moves the pieces
    // carried go, and the new ones are offered as after the throw.
    void FindMovesAgain();
    std::vector<PlayerData> BuildOrderedPlayers(const std::vector<core::TeamEnum>& teams) const;
    // The in-game UI, or null while there is none.
    IGameEvents* Events() const;
    bool IsOnline() const;

    // Runs one callback of the loop. An exception escaping it would leave the loop in a phase
    // that nothing ends any more (the engine only logs it): it ends the match instead.
    template <class Body>
    void Guarded(std::string_view where, Body&& body) {
        try {
            std::forward<Body>(body)();
        } catch (const std::exception& error) {
            EndMatchOnFailure(where, error.what());
        } catch (...) {
            EndMatchOnFailure(where, "unknown exception");
        }
    }
    // Logs the failure; while the match runs, ends it as a lost connection does: the highlight
    // goes, the phase becomes DISCONNECTED (the loop stops) and the UI shows the failure notice.
    virtual void EndMatchOnFailure(std::string_view where, std::string_view what);

  private:
    void HandleFingerTap(const engine::Finger& finger);
    void HandleDiceStop();
    void HandleMovesFound(const core::MoveList& availableMoves);
    void Restart();
    engine::Routine GameLoop();
    engine::Routine RunGameLoop();
    engine::Routine PhaseNewTurn();
    engine::Routine PhasePrepareRollDice();
    engine::Routine PhaseStartRollDice();
    engine::Routine PhaseMakeMove();
    void StopGameLoop();

    GamePhrase gamePhrase = GamePhrase::IGNORE_UPDATE;
    std::optional<engine::RoutineId> gameLoopRoutine;
    engine::Connection fingerTapConnection;
    match::GameState::InvokerRegistration gameManagerBinding;  // this as the match's game loop
    glm::vec2 pendingDrag{0.0f};                               // drag movement not yet handed on
    bool dragging = false;

    core::RandomSource random;
    core::DiceRollUtils diceRoll{random};
    ThrowChooser throwChooser{diceRoll, std::string(LOG_TAG)};
};

}  // namespace gallop::match
