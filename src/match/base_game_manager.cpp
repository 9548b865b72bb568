/*
 * Runs a match as a state machine over gamePhrase. One routine, started by NewGame, passes through
 * the phases and waits in them, while taps, dice, board and UI calls arrive between its steps and
 * move the phase on. A turn leads from NEW_TURN over the throw and the search for moves to
 * MOVE_MADE. initData has to bind the match state before the pieces and listeners are set up and
 * before a loop starts. The phase can change during a wait, so code that resumes tests it again
 * before setting the next one.
 */
#include "match/base_game_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "board/board_position_highlight.h"
#include "board/camera_manager.h"
#include "board/dice_simulated.h"
#include "board/piece_behavior.h"
#include "board/tarn_audio_data.h"
#include "core/data_utils.h"
#include "core/enum_utils.h"
#include "engine/app/app.h"
#include "engine/app/time.h"
#include "engine/audio/audio_source.h"
#include "engine/input/finger.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/routine/wait.h"
#include "engine/scene/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "framework/app_common_manager.h"
#include "framework/log_utils.h"
#include "match/game_data.h"
#include "services/event_analytics.h"

namespace gallop::match {

using engine::Routine;
using engine::Wait;
using framework::LogUtils;
using services::EventAnalytics;

std::string_view BaseGameManager::ToString(GamePhrase phase) {
    switch (phase) {
        case GamePhrase::IGNORE_UPDATE:
            return "IGNORE_UPDATE";
        case GamePhrase::NEW_TURN:
            return "NEW_TURN";
        case GamePhrase::PREPARE_ROLL_DICE:
            return "PREPARE_ROLL_DICE";
        case GamePhrase::WAIT_ROLL_DICE:
            return "WAIT_ROLL_DICE";
        case GamePhrase::DICE_ROLLING:
            return "DICE_ROLLING";
        case GamePhrase::DICE_ROLLED:
            return "DICE_ROLLED";
        case GamePhrase::MAKE_MOVE:
            return "MAKE_MOVE";
        case GamePhrase::PIECE_MOVING:
            return "PIECE_MOVING";
        case GamePhrase::MOVE_MADE:
            return "MOVE_MADE";
        case GamePhrase::FINISH_GAME:
            return "FINISH_GAME";
        case GamePhrase::DISCONNECTED:
            return "DISCONNECTED";
        case GamePhrase::QUIT:
            return "QUIT";
    }
    return "UNKNOWN";
}

BaseGameManager::~BaseGameManager() = default;

// ---- lifecycle

void BaseGameManager::Awake() {
    initData();
}

void BaseGameManager::OnEnable() {
    // The handler captures this, so the connection must not outlast the enabled state; OnDisable
    // drops it, and a disabled manager gets no taps.
    fingerTapConnection = engine::Input::GestureLayer().fingerTap.Connect(
        [this](const engine::Finger& finger) { OnPlayerFingerTap(finger); });
}

void BaseGameManager::OnDisable() {
    fingerTapConnection.Disconnect();
}

void BaseGameManager::Start() {
    initComponents();
}

void BaseGameManager::OnDestroy() {
    // The match state outlives the scene: it must not point at a manager that is gone.
    gameManagerBinding.Unbind();
}

void BaseGameManager::Update() {
    // The drag binding: the gesture layer reports this frame's movement of the dragging
    // fingers. A drag's first report carries the whole way its fingers came since they went
    // down (they had to pass the swipe threshold to drag at all); the movement then reaches
    // OnPlayerFingerDrag whenever it adds up to the threshold again.
    const engine::Gestures& gestures = engine::Input::GestureLayer();
    const glm::vec2 delta = gestures.DragDelta();
    if (delta == glm::vec2(0.0f)) {
        pendingDrag = glm::vec2(0.0f);
        dragging = false;
        return;
    }
    if (!dragging) {
        dragging = true;
        glm::vec2 sum(0.0f);
        int count = 0;
        // Only fingers that count as swiped and went down outside the UI enter the average: two
        // that have moved 30 and 50 to the right give 40. If none qualifies, this frame's delta is
        // the start.
        for (const engine::Finger& finger : gestures.Fingers()) {
            if (finger.swiped && !finger.startedOverUi) {
                sum += finger.position - finger.startPosition;
                ++count;
            }
        }
        pendingDrag = count > 0 ? sum / static_cast<float>(count) : delta;
    } else {
        pendingDrag += delta;
    }
    const float threshold = gestures.SwipeThreshold(GetApp().GetDisplay());
    // One axis alone has to reach the threshold. With a threshold of 50, steps of 20, 20 and 15
    // along x add up to 55; all 55 are reported and the sum starts again at 0, so no remainder is
    // carried over.
    if (std::abs(pendingDrag.x) >= threshold || std::abs(pendingDrag.y) >= threshold) {
        OnPlayerFingerDrag(pendingDrag);
        pendingDrag = glm::vec2(0.0f);
    }
}

void BaseGameManager::initData() {
    if (AppData == nullptr || GameState == nullptr || !BoardBehavior) {
        LogUtils::Error(LOG_TAG, "the scene did not set AppData, GameState and BoardBehavior");
        return;
    }
    diceRoll.InitRandomRollData();
    // The order matters: the players are built from the seats, the board from the players, and the
    // check of a saved layout further down asks GameState for its seat teams.
    gameManagerBinding = GameState->BindGameManager(*this);
    GameState->InitGamePlayers(AppData->PlayerData);
    BoardBehavior->InitBoard(GameState->Players);
    AppData->RefineGameMode();

    // A game to resume: an empty board text installs no layout (the pieces start in their
    // yards) but the turn, round and time still come from it. A text that does not decode is
    // no saved game at all.
    std::shared_ptr<GameData> custom = AppData->CustomGameData;
    std::optional<core::Board::PositionArray> layout;
    if (custom && custom->BoardState && !custom->BoardState->empty()) {
        layout = GameData::DecodeBoardState(*custom->BoardState);
        if (layout && !GameData::FitsSeats(*layout, GameState->SeatTeams())) {
            layout.reset();
        }
        if (!layout) {
            LogUtils::Warning(LOG_TAG,
                              "The saved board is not one this match can play; a new game starts");
            // Clears only the local pointer; AppData keeps its own. The code below then takes the
            // path of a new game.
            custom = nullptr;
        }
    }
    if (custom) {
        if (layout) {
            BoardBehavior->SetCustomBoardPos(std::move(layout));
        }
        GameState->InitGameData(*custom);
        // A save made with other seats may name an empty seat or a round before the first.
        if (!GameState->CurrentPlayer()) {
            LogUtils::Warning(LOG_TAG, fmt::format("The saved turn {0} has no player",
                                                   GameState->CurrentPlayerTurn));
            GameState->CurrentPlayerTurn = GameState->FirstTurnPlayerIndex;
        }
        GameState->RoundNum = std::max(GameState->RoundNum, 1);
        GameState->printInfo();
        // Online the game data is a refereed match taken up again, which no event counts.
        if (!IsOnline()) {
            EventAnalytics::GameOfflineLoad(custom->RoundNum, AppData->CountLocalPlayer(),
                                            AppData->CountBotPlayer());
        }
        return;
    }
    GameState->InitGameData();
    GameState->printInfo();
    if (IsOnline()) {
        EventAnalytics::GameOnlineStart(AppData->CountJoinedTeam());
    } else {
        EventAnalytics::GameOfflineStart(AppData->CountLocalPlayer(), AppData->CountBotPlayer());
    }
}

// Called from Start, after Awake has run initData, since InitPieces needs the players made there.
// Registering as listener is what brings dice stops, found moves and finished moves back into this
// class. Either die may be missing here, and HandleDiceStop then never gets past its first test.
void BaseGameManager::initComponents() {
    if (GameState == nullptr || !BoardBehavior) {
        return;
    }
    BoardBehavior->InitPieces(GameState->Players);
    BoardBehavior->RegisterBoardListener(this);
    if (const auto player = CurrentPlayer()) {
        BoardBehavior->ShowTurnMarker(player->team);
    }
    if (dice1) {
        dice1->RegisterListener(this);
    }
    if (dice2) {
        dice2->RegisterListener(this);
    }
}

// ---- queries

std::shared_ptr<GamePlayer> BaseGameManager::CurrentPlayer() const {
    return GameState != nullptr ? GameState->CurrentPlayer() : nullptr;
}

std::shared_ptr<GamePlayer> BaseGameManager::FirstLocalPlayer() const {
    return GameState != nullptr ? GameState->FirstLocalPlayer : nullptr;
}

bool BaseGameManager::IsLocalPlayerTurn() const {
    return GameState != nullptr && GameState->IsLocalPlayerTurn();
}

bool BaseGameManager::IsBotTurn() const {
    const auto player = CurrentPlayer();
    return player && player->type == PlayerTypeEnum::BOT;
}

bool BaseGameManager::IsOtherOnlinePlayerTurn() const {
    const auto player = CurrentPlayer();
    return player && player->type == PlayerTypeEnum::ONLINE_PLAYER;
}

// Reads the numbers the dice hold at the time of the call, so it is meant to be asked after a
// throw has stopped and before the next one. Without both dice the answer is no.
bool BaseGameManager::IsRollAgain() const {
    if (!dice1 || !dice2) {
        return false;
    }
    return core::DataUtils::DiceResultDouble(dice1->number, dice2->number) ||
           core::DataUtils::DiceResultOneAndSix(dice1->number, dice2->number);
}

// IGNORE_UPDATE counts as running: a loop that is just starting may still be in that phase and has
// to pass this test to reach OnLoopStarted.
bool BaseGameManager::IsGameRunning() const {
    return gamePhrase != GamePhrase::FINISH_GAME && gamePhrase != GamePhrase::DISCONNECTED &&
           gamePhrase != GamePhrase::QUIT;
}

bool BaseGameManager::IsOnline() const {
    return AppData != nullptr && AppData->IsOnlineGame();
}

// A loop that ends by itself leaves its id in gameLoopRoutine, so the id alone proves nothing and
// the routine's state has to be asked for as well.
bool BaseGameManager::IsLoopRunning() const {
    return gameLoopRoutine && IsRoutineRunning(*gameLoopRoutine);
}

IGameEvents* BaseGameManager::Events() const {
    return GameState != nullptr ? GameState->GameUIManagerInvoker() : nullptr;
}

void BaseGameManager::EndMatchOnFailure(std::string_view where, std::string_view what) {
    LogUtils::Error(LOG_TAG, fmt::format("{0} failed: {1}", where, what));
    // A match that is already over keeps its end phase, so a second failure is logged but brings
    // no second notice.
    if (!IsGameRunning()) {
        return;
    }
    // The loop cannot know what the failure left half done: the match ends as after a lost
    // connection, with the same notice, and the player leaves through the UI as then.
    LogUtils::Error(LOG_TAG, "The match cannot go on: the match ends");
    if (BoardBehavior && BoardBehavior->boardPositionHighlight) {
        BoardBehavior->boardPositionHighlight->Hide();
    }
    // The phase changes before the UI is told, so OnNetworkFailure already finds IsGameRunning
    // false. The catch below is needed because this method runs inside GameLoop's own catch
    // blocks: an exception from the handler would escape from them.
    SetGamePhrase(GamePhrase::DISCONNECTED);
    if (IGameEvents* events = Events()) {
        try {
            events->OnNetworkFailure();
        } catch (const std::exception& error) {
            LogUtils::Error(LOG_TAG, fmt::format("OnNetworkFailure failed: {0}", error.what()));
        }
    }
}

void BaseGameManager::SetGamePhrase(GamePhrase pGamePhrase) {
    gamePhrase = pGamePhrase;
    LogUtils::Log(LOG_TAG, fmt::format("SetGamePhrase: {0}", ToString(pGamePhrase)));
}

// ---- the loop

void BaseGameManager::NewGame() {
    if (GameState == nullptr || !BoardBehavior || !CurrentPlayer()) {
        LogUtils::Error(LOG_TAG, "NewGame: the match has no player on turn");
        return;
    }
    // An older loop has to go first, or two routines would drive the same phase. An id of 0 from
    // StartRoutine is stored as no loop, so StopGameLoop and IsLoopRunning do not work with it.
    StopGameLoop();
    const engine::RoutineId id = StartRoutine(GameLoop());
    gameLoopRoutine = id != 0 ? std::optional(id) : std::nullopt;
}

void BaseGameManager::StopGameLoop() {
    if (gameLoopRoutine) {
        StopRoutine(*gameLoopRoutine);
        gameLoopRoutine.reset();
    }
}

Routine BaseGameManager::GameLoop() {
    // A failure anywhere in the loop or in a phase ends the match, not only the routine.
    Routine loop = RunGameLoop();
    try {
        co_await std::move(loop);
    } catch (const std::exception& error) {
        EndMatchOnFailure("GameLoop", error.what());
    } catch (...) {
        EndMatchOnFailure("GameLoop", "unknown exception");
    }
}

Routine BaseGameManager::RunGameLoop() {
    LogUtils::Log(LOG_TAG, "GameLoop start...");
    Wait startDelay = Wait::Seconds(LOOP_START_DELAY);
    co_await startDelay;
    // The player may have left during the wait.
    if (!IsGameRunning()) {
        LogUtils::Log("BaseGameManager - GameLoop stopped.");
        co_return;
    }
    if (IGameEvents* events = Events()) {
        events->OnNewGame();
    }
    OnLoopStarted();

    // The tests are separate ifs, not else branches, so one pass can carry a turn through several
    // phases in the order written: PhaseNewTurn may set PREPARE_ROLL_DICE, whose test comes next.
    // A phase set back to an earlier one waits for the next pass, where IsGameRunning is asked
    // first.
    while (true) {
        if (!IsGameRunning()) {
            LogUtils::Log("BaseGameManager - GameLoop stopped.");
            co_return;
        }
        // A phase routine ends at the earliest in the frame after it started, so the loop
        // never spins within one frame, also when the routine has nothing to wait for.
        if (gamePhrase == GamePhrase::IGNORE_UPDATE) {
            co_yield nullptr;
        }
        if (gamePhrase == GamePhrase::NEW_TURN) {
            // The frame number tells whether the phase routine waited. If it returned in the frame
            // it started in, one yield is added; if it already took a frame, another yield would
            // only delay the next phase.
            const std::int64_t started = engine::Time::FrameCount();
            Routine phase = PhaseNewTurn();
            co_await std::move(phase);
            if (engine::Time::FrameCount() == started) {
                co_yield nullptr;
            }
        }
        if (gamePhrase == GamePhrase::PREPARE_ROLL_DICE) {
            const std::int64_t started = engine::Time::FrameCount();
            Routine phase = PhasePrepareRollDice();
            co_await std::move(phase);
            if (engine::Time::FrameCount() == started) {
                co_yield nullptr;
            }
        }
        if (gamePhrase == GamePhrase::WAIT_ROLL_DICE) {
            const std::int64_t started = engine::Time::FrameCount();
            Routine phase = PhaseStartRollDice();
            co_await std::move(phase);
            if (engine::Time::FrameCount() == started) {
                co_yield nullptr;
            }
        }
        if (gamePhrase == GamePhrase::DICE_ROLLING) {
            co_yield nullptr;
        }
        if (gamePhrase == GamePhrase::DICE_ROLLED) {
            co_yield nullptr;
        }
        if (gamePhrase == GamePhrase::MAKE_MOVE) {
            const std::int64_t started = engine::Time::FrameCount();
            Routine phase = PhaseMakeMove();
            co_await std::move(phase);
            if (engine::Time::FrameCount() == started) {
                co_yield nullptr;
            }
        }
        // Only waits. OnPieceMoveDone sets MOVE_MADE, or FINISH_GAME through FinishGame, and the
        // test at the top of the loop then ends the routine.
        if (gamePhrase == GamePhrase::PIECE_MOVING) {
            co_yield nullptr;
        }
        if (gamePhrase == GamePhrase::MOVE_MADE) {
            const std::int64_t started = engine::Time::FrameCount();
            Routine phase = PhaseMoveMade();
            co_await std::move(phase);
            if (engine::Time::FrameCount() == started) {
                co_yield nullptr;
            }
        }
    }
}

void BaseGameManager::OnLoopStarted() {
    // Online, the first calls of the match may arrive before this device's UI was ready; the
    // loop then goes on from where they put the match.
    if (gamePhrase == GamePhrase::IGNORE_UPDATE) {
        SetGamePhrase(GamePhrase::NEW_TURN);
    }
}

Routine BaseGameManager::PhaseNewTurn() {
    const auto player = CurrentPlayer();
    if (!player) {
        LogUtils::Error(
            LOG_TAG, fmt::format("No player at the turn's seat {0}", GameState->CurrentPlayerTurn));
        co_return;
    }
    const core::TeamEnum team = player->team;
    // Taken before the wait, so the comparison after it can tell this turn from a later one in the
    // same phase. If it was 12 here and is 13 after the delay, the phase is left alone.
    const std::uint64_t turn = GameState->TurnCount;
    BoardBehavior->ShowTurnMarker(team);
    if (IGameEvents* events = Events()) {
        events->OnNewTurn(team);
    }
    if (IsLocalPlayerTurn()) {
        Wait delay = Wait::Seconds(LOCAL_TURN_DELAY);
        co_await delay;
    } else {
        BoardBehavior->PlaySoundChangeTurn();
        Wait delay = Wait::Seconds(OTHER_TURN_DELAY);
        co_await delay;
    }
    // A quit, a failure or a call that arrived during the wait has the last word. A turn
    // passed meanwhile (its player left) has set the same phase again: the loop then starts
    // that turn afresh, with its own event, marker and wait.
    if (gamePhrase == GamePhrase::NEW_TURN && GameState->TurnCount == turn) {
        SetGamePhrase(GamePhrase::PREPARE_ROLL_DICE);
    }
}

Routine BaseGameManager::PhasePrepareRollDice() {
    if (IGameEvents* events = Events()) {
        events->OnPrepareRollDice();
    }
    // When ChoosesThrows is false, TargetDiceResult keeps the value it had. It has to be settled
    // before WAIT_ROLL_DICE, because both the bot in PhaseStartRollDice and the tap in
    // HandleFingerTap pass it to RollDice.
    if (ChoosesThrows()) {
        TargetDiceResult = throwChooser.ChooseThrow(AppData->CurrentGameMode, *GameState,
                                                    BoardBehavior->GetBoardLogicInfo(),
                                                    framework::AppCommonManager::AppLaunchCount());
    }
    // The event handler above may have changed the phase, for example to QUIT, which must not be
    // overwritten.
    if (gamePhrase == GamePhrase::PREPARE_ROLL_DICE) {
        SetGamePhrase(GamePhrase::WAIT_ROLL_DICE);
    }
    co_yield nullptr;
}

Routine BaseGameManager::PhaseStartRollDice() {
    // On a local or online player's turn this only waits, frame by frame, until something else
    // changes the phase. A bot is asked to throw, and asked again in the next frame if the phase
    // is still WAIT_ROLL_DICE.
    while (gamePhrase == GamePhrase::WAIT_ROLL_DICE) {
        if (!IsLocalPlayerTurn() && IsBotTurn()) {
            CurrentPlayer()->RollDice(TargetDiceResult);
        }
        co_yield nullptr;
    }
}

Routine BaseGameManager::PhaseMakeMove() {
    while (gamePhrase == GamePhrase::MAKE_MOVE) {
        if (!IsLocalPlayerTurn() && IsBotTurn()) {
            const auto player = CurrentPlayer();
            const std::uint64_t turn = GameState->TurnCount;
            // The move is chosen before the pause, from the moves known then, so it has to be
            // checked afterwards: same phase, same turn, same player, and the move still in the
            // list. If one of these fails nothing is played, and the while condition decides
            // whether to choose again. The shared_ptr keeps the player alive over the wait.
            const core::PieceMovementDto best = player->FindBestMove(
                BoardBehavior->GetBoardLogicInfo(), BoardBehavior->GetRecentAvailableMoves());
            Wait think = Wait::Seconds(BOT_THINK_DELAY);
            co_await think;
            // The player may have quit or restarted while the bot was thinking, or the moves
            // may have been found again: the bot then thinks anew.
            const core::MoveList& moves = BoardBehavior->GetRecentAvailableMoves();
            if (gamePhrase == GamePhrase::MAKE_MOVE && GameState->TurnCount == turn &&
                CurrentPlayer() == player &&
                std::find(moves.begin(), moves.end(), best) != moves.end()) {
                player->MakeMove(best);
            }
        }
        co_yield nullptr;
    }
}

// Takes one frame and leaves the phase as it is, so the loop comes back here until something else
// sets a new phase.
Routine BaseGameManager::PhaseMoveMade() {
    co_yield nullptr;
}

// ---- input

void BaseGameManager::OnPlayerFingerTap(const engine::Finger& finger) {
    Guarded("OnPlayerFingerTap", [&] { HandleFingerTap(finger); });
}

// A tap counts only on a local turn and away from the UI, both where the finger went down and
// where it is now. In MAKE_MOVE it picks a piece, in WAIT_ROLL_DICE it throws. In other phases it
// does nothing, so tapping on during a roll or a move has no effect.
void BaseGameManager::HandleFingerTap(const engine::Finger& finger) {
    const engine::Gestures& gestures = engine::Input::GestureLayer();
    if (finger.startedOverUi || gestures.IsOverUi(finger.position) || !IsLocalPlayerTurn()) {
        return;
    }
    if (gamePhrase == GamePhrase::MAKE_MOVE) {
        const engine::Camera* camera = CameraManager ? CameraManager->CameraWorld.Get() : nullptr;
        if (camera == nullptr) {
            return;
        }
        const auto hit = engine::Physics::RaycastFromScreen(finger.position, camera);
        if (!hit || hit->collider == nullptr) {
            return;
        }
        // The ray hits a collider whose parent object carries the PieceBehavior. Each missing link
        // ends the tap quietly, and so does a piece without a PieceMovement, which has no move to
        // make.
        const engine::Transform* parent = hit->collider->GetTransform().Parent();
        if (parent == nullptr) {
            return;
        }
        const board::PieceBehavior* piece = parent->Object().GetComponent<board::PieceBehavior>();
        if (piece == nullptr || !piece->PieceMovement) {
            return;
        }
        // Copied before the event goes out, so the move played is the tapped one even if a handler
        // clears PieceMovement.
        const core::PieceMovementDto move = *piece->PieceMovement;
        if (IGameEvents* events = Events()) {
            events->OnStartGoPiece();
        }
        CurrentPlayer()->MakeMove(move);
    } else if (gamePhrase == GamePhrase::WAIT_ROLL_DICE) {
        if (IGameEvents* events = Events()) {
            events->OnStartRollDice();
        }
        CurrentPlayer()->RollDice(TargetDiceResult);
    }
}

// Update calls this only with a movement that reaches the threshold; the same test here keeps out
// shorter ones from other callers.
void BaseGameManager::OnPlayerFingerDrag(glm::vec2 delta) {
    const float threshold = engine::Input::GestureLayer().SwipeThreshold(GetApp().GetDisplay());
    if (std::abs(delta.x) < threshold && std::abs(delta.y) < threshold) {
        return;
    }
    if (!CameraManager) {
        return;
    }
    if (CameraManager->IsTopView) {
        CameraManager->SwitchView();
    }
    CameraManager->RotateByDrag(delta);
}

// ---- dice and board

void BaseGameManager::OnDiceStopFromRoll() {
    Guarded("OnDiceStopFromRoll", [this] { HandleDiceStop(); });
}

void BaseGameManager::HandleDiceStop() {
    // Each die reports its own stop, so a report that finds the other die still rolling returns.
    // The one that finds both at rest goes on, and setting DICE_ROLLED at once makes a further
    // report for the same throw end here.
    if (!dice1 || !dice2 || !dice1->IsStopped() || !dice2->IsStopped() ||
        gamePhrase != GamePhrase::DICE_ROLLING) {
        return;
    }
    SetGamePhrase(GamePhrase::DICE_ROLLED);
    const auto player = CurrentPlayer();
    if (!player) {
        return;
    }
    const core::TeamEnum team = player->team;
    const int number1 = dice1->number;
    const int number2 = dice2->number;
    if (IGameEvents* events = Events()) {
        events->OnDiceRolled(team, number1, number2);
    }
    if (!core::DataUtils::IsDiceNumberValid(number1) ||
        !core::DataUtils::IsDiceNumberValid(number2)) {
        LogUtils::Error(LOG_TAG,
                        fmt::format("Invalid roll dice numbers: {0}_{1}", number1, number2));
        LogUtils::Error(LOG_TAG, "OnDiceStopFromRoll: no move search for dice outside 1..6");
        if (IsLocalPlayerTurn()) {
            SetGamePhrase(GamePhrase::PREPARE_ROLL_DICE);
        }
        return;
    }
    if (IsLocalPlayerTurn() || IsBotTurn()) {
        BoardBehavior->FindAvailableMoves(team, number1, number2);
    }
}

// Repeats the search for the numbers the dice still show. The highlight and the pieces' old moves
// are cleared first, so they cannot mix with the new ones. A bot that is thinking meanwhile
// compares its choice with the new list in PhaseMakeMove.
void BaseGameManager::FindMovesAgain() {
    const auto player = CurrentPlayer();
    if (!player || !dice1 || !dice2 || !core::DataUtils::IsDiceNumberValid(dice1->number) ||
        !core::DataUtils::IsDiceNumberValid(dice2->number)) {
        return;
    }
    if (BoardBehavior->boardPositionHighlight) {
        BoardBehavior->boardPositionHighlight->Hide();
    }
    BoardBehavior->ClearPieceMovement(player->team);
    LogUtils::Log(LOG_TAG, fmt::format("The moves of {0} are found again for {1}_{2}",
                                       core::ToString(player->team), dice1->number, dice2->number));
    BoardBehavior->FindAvailableMoves(player->team, dice1->number, dice2->number);
}

void BaseGameManager::OnAvailableMovesFound(const core::MoveList& availableMoves) {
    Guarded("OnAvailableMovesFound", [&] { HandleMovesFound(availableMoves); });
}

void BaseGameManager::HandleMovesFound(const core::MoveList& availableMoves) {
    const auto player = CurrentPlayer();
    // With nothing to choose, the turn goes straight to MOVE_MADE and skips MAKE_MOVE. The idle
    // count is updated only on a local player's turn, in both outcomes.
    if (availableMoves.empty()) {
        if (player && IsLocalPlayerTurn()) {
            ThrowChooser::UpdateIdleCount(*player, false, IsOnline());
        }
        SetGamePhrase(GamePhrase::MOVE_MADE);
        return;
    }
    if (player && IsLocalPlayerTurn()) {
        ThrowChooser::UpdateIdleCount(*player, true, IsOnline());
    }
    std::vector<engine::SceneObject*> pieces;
    pieces.reserve(availableMoves.size());
    // One entry per move, so a piece with two possible moves appears twice. A move whose piece has
    // no object is logged and left out here, but stays in availableMoves.
    for (const core::PieceMovementDto& move : availableMoves) {
        if (engine::SceneObject* piece = BoardBehavior->GetPieceObj(move.piece)) {
            pieces.push_back(piece);
        } else {
            LogUtils::Warning(LOG_TAG, "No piece object for " + move.ToString());
        }
    }
    if (IGameEvents* events = Events()) {
        events->OnPrepareGoPiece(pieces);
    }
    SetGamePhrase(GamePhrase::MAKE_MOVE);
}

void BaseGameManager::OnPieceKicked(board::PieceBehavior& kickPiece,
                                    board::PieceBehavior& kickedPiece) {
    Guarded("OnPieceKicked", [&] {
        if (IGameEvents* events = Events()) {
            events->OnPieceKick(kickPiece, kickedPiece);
        }
    });
}

void BaseGameManager::OnPieceMoveDone(const core::PieceMovementDto& /*pieceMovement*/,
                                      bool gameFinished) {
    // A move that a restart, a quit or a leaver's turn change overtook ends nothing.
    if (gamePhrase != GamePhrase::PIECE_MOVING) {
        return;
    }
    Guarded("OnPieceMoveDone", [&] {
        if (gameFinished) {
            FinishGame();
        } else {
            SetGamePhrase(GamePhrase::MOVE_MADE);
        }
    });
}

// Copies the seat records in the order given, so the winner's record comes first when the ranking
// starts with the winner. GetPlayerData throws std::out_of_range for a team without a seat.
std::vector<PlayerData> BaseGameManager::BuildOrderedPlayers(
    const std::vector<core::TeamEnum>& teams) const {
    std::vector<PlayerData> ordered;
    ordered.reserve(teams.size());
    for (const core::TeamEnum team : teams) {
        ordered.push_back(AppData->GetPlayerData(team));
    }
    return ordered;
}

void BaseGameManager::FinishGame() {
    // Set first, so the handlers already see a match that is over, and the loop ends at its next
    // test. An empty ranking is allowed: the winner is then reported as UNKNOWN.
    SetGamePhrase(GamePhrase::FINISH_GAME);
    const std::vector<PlayerData> ordered =
        BuildOrderedPlayers(BoardBehavior->GetOrderedTeamResult());
    const core::TeamEnum teamWin = ordered.empty() ? core::TeamEnum::UNKNOWN : ordered[0].team;
    if (IGameEvents* events = Events()) {
        events->OnGameFinish(ordered);
    }
    LogUtils::Log(
        fmt::format("{0} - Game finished. {1} has won!", LOG_TAG, core::ToString(teamWin)));
    if (IsOnline()) {
        EventAnalytics::GameOnlineFinish(GameState->RoundNum, AppData->CountJoinedTeam(), teamWin);
    } else {
        EventAnalytics::GameOfflineFinish(GameState->RoundNum, teamWin,
                                          GameState->IsLocalPlayerTurn(),
                                          AppData->CountLocalPlayer(), AppData->CountBotPlayer());
    }
}

// ---- UI requests

void BaseGameManager::OnUIReady() {
    LogUtils::Log(LOG_TAG, "BaseGameManager OnUIReady");
}

void BaseGameManager::OnUIPrepareRestart() {
    // In IGNORE_UPDATE taps do nothing, and a move that ends late fails the PIECE_MOVING test.
    // OnLoopStarted also needs this phase to begin the first turn, so this call has to come before
    // OnUIRestart: after a finished match the new loop would otherwise find FINISH_GAME and stop.
    SetGamePhrase(GamePhrase::IGNORE_UPDATE);
    StopGameLoop();
    Guarded("OnUIPrepareRestart", [this] {
        GameData::DeleteSavedGame();
        // Reported here, while GameState still holds the match that is given up; Restart resets
        // it.
        EventAnalytics::GameOfflineRestart(*GameState, *AppData);
    });
}

void BaseGameManager::OnUIRestart() {
    Guarded("OnUIRestart", [this] { Restart(); });
}

void BaseGameManager::Restart() {
    BoardBehavior->ResetBoard();
    // The delayed call keeps its own references to the source and the sounds and tests them when
    // it runs, because the source may be gone by then.
    const engine::Ref<engine::AudioSource> source = AudioSource;
    const std::shared_ptr<const board::TarnAudioData> audio = AudioData;
    engine::Tweens::DelayedCall(RESET_SOUND_DELAY, [source, audio] {
        if (source && audio && audio->soundResetBoard) {
            source->PlayOneShot(audio->soundResetBoard);
        }
    }).SetTarget(&Object());
    GameState->GameCount += 1;
    GameState->ResetGameData();
    // Real time: the restart popup may still hold the game's time scale at 0.
    engine::Tweens::DelayedCall(
        RESTART_DELAY_REAL, [this] { Guarded("NewGame", [this] { NewGame(); }); }, true)
        .SetTarget(&Object());
}

void BaseGameManager::OnUIPrepareQuit() {
    if (IGameEvents* events = Events()) {
        // Tells the UI whether the match is still running and changes no phase, so the loop goes
        // on until OnUIQuit is called.
        events->OnQuitReady(IsGameRunning());
    }
}

void BaseGameManager::OnUIQuit() {
    if (BoardBehavior && BoardBehavior->boardPositionHighlight) {
        BoardBehavior->boardPositionHighlight->Hide();
    }
    // The loop is not stopped here: it finds QUIT at its next IsGameRunning test and ends. A phase
    // routine still in its wait leaves QUIT in place, since it tests the phase before it sets the
    // next one.
    SetGamePhrase(GamePhrase::QUIT);
}

void BaseGameManager::OnUIChat(ChatTypeEnum /*chatTypeEnum*/, int /*itemIndex*/) {}

}  // namespace gallop::match
