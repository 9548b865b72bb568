/*
 * Holds the rules model of the match and makes the piece objects in the scene follow it. InitBoard
 * builds the model and turns the board to the local seat, a custom layout may then replace the
 * cells, and InitPieces creates the pieces where the model has them. A move enters through GoPiece
 * and runs in MoveRoutine, which changes the model first, walks the piece square by square, sends
 * a kicked piece home and then tells the listener. World points depend on the measured radius and
 * red's direction, so both must be set before pieces are placed.
 */
#include "board/board_behavior.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "board/board_direction_utils.h"
#include "core/board_utils.h"
#include "core/enum_utils.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log_utils.h"
#include "framework/routine_utils.h"
#include "framework/string_utils.h"
#include "match/game_player.h"

namespace gallop::board {

using core::Board;
using core::TeamEnum;
using Utils = BoardDirectionUtils;

namespace {

constexpr std::array<TeamEnum, 4> TEAMS = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW,
                                           TeamEnum::GREEN};

// Degrees about the up axis that bring a team's base direction to world right. For blue, 90 turns
// red's direction from (1, 0, 0) to (0, 0, -1), and blue, which lies a left turn from red, then
// faces (1, 0, 0). Red and an unknown team get no turn.
float SeatAngle(TeamEnum team) {
    switch (team) {
        case TeamEnum::BLUE:
            return 90.0f;
        case TeamEnum::YELLOW:
            return 180.0f;
        case TeamEnum::GREEN:
            return 270.0f;
        default:
            return 0.0f;
    }
}

std::string Tagged(std::string_view message) {
    return std::string(BoardBehavior::LOG_TAG) + " - " + std::string(message);
}

}  // namespace

void BoardBehavior::Awake() {
    MeasureBoardRadius();
}

void BoardBehavior::MeasureBoardRadius() {
    // Measuring again drops the seat turn, which is why InitBoard measures before it sets the
    // turned direction.
    redActivatedDirection = Utils::MainViewDirection();
    const engine::MeshRenderer* renderer =
        boardModelObj ? boardModelObj->GetComponent<engine::MeshRenderer>() : nullptr;
    // Without a renderer the radius keeps its old value, 0 at the start, and InitBoard then tries
    // once more.
    if (renderer == nullptr) {
        return;
    }
    boardRadius = renderer->WorldBounds().Extents().x;
    pieceDistance = BoardGeometry::PIECE_SPREAD * boardRadius;
}

// --- geometry ---

glm::vec3 BoardBehavior::BaseDirection(TeamEnum team) const {
    // Geometry() is built anew from the current radius and red direction on each call, so this
    // method and the wrappers below need no refresh when either changes.
    return Geometry().BaseDirection(team);
}

glm::vec3 BoardBehavior::GetTeamHomeCenterPoint(TeamEnum team) const {
    return Geometry().HomeCenter(team);
}

glm::vec3 BoardBehavior::GetTeamTurnMarkerPoint(TeamEnum team) const {
    return Geometry().TurnMarkerPoint(team);
}

glm::vec3 BoardBehavior::ActivatePointOfTeam(TeamEnum team) const {
    return Geometry().ActivatePoint(team);
}

glm::vec3 BoardBehavior::FinishDoorPoint(TeamEnum team) const {
    return Geometry().FinishDoorPoint(team);
}

glm::vec3 BoardBehavior::FinishPointOfTeam(TeamEnum team, int finishOrder) const {
    return Geometry().FinishPoint(team, finishOrder);
}

glm::vec3 BoardBehavior::HomePointOfPiece(TeamEnum team, int homeOrder) const {
    return Geometry().HomePoint(team, homeOrder);
}

glm::vec3 BoardBehavior::NextMovePoint(glm::vec3 fromPoint, int fromPosition) const {
    return Geometry().NextMovePoint(fromPoint, fromPosition);
}

glm::vec3 BoardBehavior::PositionPoint(int boardPosition) const {
    return Geometry().PositionPoint(boardPosition);
}

glm::vec3 BoardBehavior::DirectionOfPosition(int position, TeamEnum team) const {
    return Geometry().DirectionOfPosition(position, team);
}

// --- set-up and layout ---

void BoardBehavior::InitBoard(std::span<const std::shared_ptr<match::GamePlayer>> players) {
    if (boardRadius <= 0.0f) {
        MeasureBoardRadius();
    }
    std::vector<TeamEnum> seatTeams;
    seatTeams.reserve(players.size());
    for (const auto& player : players) {
        // An empty seat still takes a cell, so that the index in this list stays the seat number.
        seatTeams.push_back(player ? player->team : TeamEnum::UNKNOWN);
    }
    board = Board(seatTeams);
    // This forgets the references but destroys nothing; the old objects under pieceParent go when
    // InitPieces runs.
    pieceDic.clear();
    hasModified = false;
    for (const auto& player : players) {
        if (player && player->IsLocalPlayer()) {
            // The scene object and red's direction must turn by the same angle, or the computed
            // points would no longer lie on the squares of the visible model. The first local
            // player decides; without one, neither is turned here.
            const float angle = SeatAngle(player->team);
            GetTransform().Rotate({0.0f, angle, 0.0f});
            redActivatedDirection = Utils::GetRotatedDirection(Utils::MainViewDirection(), angle);
            break;
        }
    }
}

void BoardBehavior::SetCustomBoardPos(std::optional<Board::PositionArray> boardPosArray) {
    if (!boardPosArray) {
        return;
    }
    // Only the model changes here. Pieces that already exist stay where they are until InitPieces
    // or ArrangePiecesByBoardArray places them again.
    board.Positions() = *boardPosArray;
    hasModified = true;
}

void BoardBehavior::InitPieces(std::span<const std::shared_ptr<match::GamePlayer>> players) {
    if (!pieceResources) {
        pieceResources = engine::Resources::Load<board::PieceResources>(PieceResources::NAME);
    }
    if (pieceParent) {
        engine::Transform& parent = pieceParent->GetTransform();
        const std::size_t count = parent.ChildCount();
        // Each destroyed child leaves the list at once and the next one moves up to index 0, so
        // index 0 is taken every time. The count read beforehand ends the loop even if a child
        // should stay attached.
        for (std::size_t i = 0; i < count && parent.ChildCount() > 0; ++i) {
            engine::SceneObject& child = parent.Child(0)->Object();
            framework::LogUtils::Log(Tagged("Destroy piece: " + child.Name()));
            engine::SceneObject::DestroyImmediate(&child);
        }
    }
    pieceDic.clear();
    for (const auto& player : players) {
        if (!player || player->team == TeamEnum::UNKNOWN) {
            continue;
        }
        const std::string& templatePath =
            pieceTemplates[static_cast<std::size_t>(core::EnumUtils::IndexOfTeam(player->team))];
        for (const core::PieceEnum pieceId : core::EnumUtils::TeamPieces(player->team)) {
            engine::SceneObject* object =
                engine::Resources::Instantiate(templatePath, pieceParent.Get());
            if (object == nullptr) {
                framework::LogUtils::Error(LOG_TAG, "no piece template at '" + templatePath +
                                                        "' for " +
                                                        std::string(core::ToString(pieceId)));
                // A piece without an object gets no entry in pieceDic, so GetPiece gives null for
                // it and MoveRoutine refuses its moves before they touch the model.
                continue;
            }
            PieceBehavior* piece = object->GetComponent<PieceBehavior>();
            if (piece == nullptr) {
                piece = &object->AddComponent<PieceBehavior>();
            }
            // References already set on the template are kept; the child names "model" and
            // "shadow" serve as the fallback.
            if (!piece->model) {
                if (engine::Transform* model = object->GetTransform().Find("model")) {
                    piece->model = model->Object().GetRef();
                }
            }
            if (!piece->shadow) {
                if (engine::Transform* shadowTransform = object->GetTransform().Find("shadow")) {
                    engine::SceneObject& shadowObject = shadowTransform->Object();
                    auto* shadow = shadowObject.GetComponent<PieceShadowBehavior>();
                    if (shadow == nullptr) {
                        shadow = &shadowObject.AddComponent<PieceShadowBehavior>();
                    }
                    piece->shadow = engine::Ref<PieceShadowBehavior>(shadow);
                }
            }
            piece->PieceResources = pieceResources;
            piece->PieceId = pieceId;
            if (!player->IsLocalPlayer()) {
                piece->RemovePhysicsComponents();
            }
            pieceDic[pieceId] = engine::Ref<PieceBehavior>(piece);
            // The position comes from the model, so a layout set before InitPieces shows from the
            // start.
            ArrangePiece(*piece, board.PositionOfPiece(pieceId));
        }
    }
}

// Puts a piece on a square at once, without a hop, and leaves the model alone. The direction
// depends on the piece's own team, because a team's finish door square turns its own pieces toward
// the finish lane.
void BoardBehavior::ArrangePiece(PieceBehavior& piece, int position) {
    piece.SetBoardPos(position);
    piece.GetTransform().SetPosition(PositionPoint(position));
    piece.SettleModel();
    piece.SetDirection(DirectionOfPosition(position, piece.Team()));
}

void BoardBehavior::ArrangePiecesByBoardArray() {
    for (auto& [pieceId, piece] : pieceDic) {
        if (!piece) {
            continue;
        }
        // A move offered for the old layout may not fit the new one, so it is dropped.
        piece->PieceMovement.reset();
        ArrangePiece(*piece, board.PositionOfPiece(pieceId));
    }
}

// Leaves hasModified as it was, unlike SetCustomBoardPos and RandomBoardPositions, which set it.
void BoardBehavior::SetBoardPositions(const Board::PositionArray& boardPositions) {
    board.ResetBoard();
    board.SetBoardPositions(boardPositions);
    ArrangePiecesByBoardArray();
}

void BoardBehavior::RandomBoardPositions() {
    board.GenerateRandomPositions();
    ArrangePiecesByBoardArray();
    hasModified = true;
}

void BoardBehavior::InitBoardDebug(int templateIndex) {
    switch (templateIndex) {
        case 0:
            board.ResetBoard();
            break;
        case 1:
            core::BoardUtils::InitBoardForTestFinishGame(board);
            break;
        case 2:
            core::BoardUtils::InitBoardForTestKickPiece(board);
            break;
        case 3:
            core::BoardUtils::InitBoardForAppIcon(board);
            break;
        case 4:
            core::BoardUtils::InitBoardTestHighlightMove(board);
            break;
        default:
            // An unknown index leaves the model as it is; the pieces are still laid out from it
            // below.
            break;
    }
    ArrangePiecesByBoardArray();
}

void BoardBehavior::SetPiecePositionInstantly(core::PieceEnum pieceId, int toPos) {
    const int from = board.PositionOfPiece(pieceId);
    // A piece that has no valid cell in the model cannot be placed this way, and the target must
    // lie in 0 to TOTAL_POSITIONS - 1.
    if (!Board::IsValid(from) || toPos < 0 || toPos >= Board::TOTAL_POSITIONS) {
        return;
    }
    board.ChangePiecePosition(from, toPos);
    // The model jumps at once while the object hops there. If the object is missing, the model's
    // change still stands.
    if (PieceBehavior* piece = GetPiece(pieceId)) {
        piece->SetBoardPos(toPos);
        piece->StartHop(PositionPoint(toPos), DirectionOfPosition(toPos, piece->Team()));
    }
}

void BoardBehavior::RemoveTeamPiecesFromBoard(TeamEnum team) {
    if (team == TeamEnum::UNKNOWN) {
        return;
    }
    // The loop runs over the team's piece ids and not over pieceDic, so erasing an entry inside it
    // breaks no iterator. Pieces already gone from the model or the map are skipped, which lets
    // the call be repeated.
    for (const core::PieceEnum pieceId : core::EnumUtils::TeamPieces(team)) {
        if (Board::IsValid(board.PositionOfPiece(pieceId))) {
            board.RemovePieceFromBoard(pieceId);
        }
        const auto found = pieceDic.find(pieceId);
        if (found == pieceDic.end()) {
            continue;
        }
        if (found->second) {
            engine::SceneObject::Destroy(&found->second->Object());
        }
        pieceDic.erase(found);
    }
}

void BoardBehavior::ResetBoard() {
    if (boardPositionHighlight) {
        boardPositionHighlight->Hide();
    }
    // The walk must end before the model is reset; otherwise it would go on moving its piece
    // toward the old destination.
    StopPieceMovement();
    board.ResetBoard();
    for (auto& [pieceId, piece] : pieceDic) {
        if (!piece) {
            continue;
        }
        piece->PieceMovement.reset();
        // Read after the reset, so this is the piece's starting cell.
        const int home = board.PositionOfPiece(pieceId);
        piece->SetBoardPos(home);
        piece->StartHop(PositionPoint(home), DirectionOfPosition(home, piece->Team()));
    }
    hasModified = false;
}

std::string BoardBehavior::BoardStateString() const {
    return framework::StringUtils::StringFromIntArray(board.Positions());
}

engine::SceneObject* BoardBehavior::GetPieceObj(core::PieceEnum pieceId) const {
    PieceBehavior* piece = GetPiece(pieceId);
    return piece != nullptr ? &piece->Object() : nullptr;
}

PieceBehavior* BoardBehavior::GetPiece(core::PieceEnum pieceId) const {
    const auto found = pieceDic.find(pieceId);
    return found != pieceDic.end() ? found->second.Get() : nullptr;
}

std::array<int, 4> BoardBehavior::ExpectedDiceNumbers(TeamEnum team) const {
    return board.FindExpectedMoves(team);
}

std::vector<TeamEnum> BoardBehavior::GetOrderedTeamResult() const {
    return board.PlayTeamsOrder();
}

// --- movement and events ---

void BoardBehavior::GoPiece(const core::PieceMovementDto& pieceMovement) {
    if (boardPositionHighlight) {
        boardPositionHighlight->Hide();
    }
    if (IsPieceMoving()) {
        // A move that comes while the last one still walks (a device catching up on calls
        // that piled up) overtakes it: the last one ends at once, its kick included, so every
        // piece stands where the rules have it. A kicked piece left on its square would hide
        // the one that comes there next from the player's taps.
        StopPieceMovement();
        // The model already holds the result of the stopped move, so laying out from it finishes
        // both the walk and the kick.
        ArrangePiecesByBoardArray();
    }
    const engine::RoutineId started = StartRoutine(MoveRoutine(pieceMovement));
    // A refused move is reported before StartRoutine returns, and the listener may already
    // have started the next move: that one is the running move then.
    if (IsRoutineRunning(started)) {
        moveRoutine = started;
    }
}

void BoardBehavior::StopPieceMovement() {
    if (moveRoutine) {
        StopRoutine(*moveRoutine);
        moveRoutine.reset();
        // A stopped walk has ended too: the next one starts with the first running clip.
        playRun1Sound = true;
    }
}

bool BoardBehavior::IsPieceMoving() const {
    // A stored id is not enough, since the routine behind it may have ended.
    return moveRoutine.has_value() && IsRoutineRunning(*moveRoutine);
}

// Plays one move from the model change to the report. The move is taken by value because the
// routine outlives the call that started it, and a reference could dangle after the first wait.
engine::Routine BoardBehavior::MoveRoutine(core::PieceMovementDto pieceMovement) {
    // Held as a Ref and tested again after waits, because RemoveTeamPiecesFromBoard may destroy
    // the piece while it walks.
    const engine::Ref<PieceBehavior> piece(GetPiece(pieceMovement.piece));
    std::optional<core::PieceMoveResultDto> result;
    if (piece) {
        try {
            // From here on the model shows the finished move, kick included; what follows only
            // catches up on screen. Without a piece object this is not reached, and the model
            // stays unchanged.
            result = board.MakeMove(pieceMovement);
        } catch (const std::exception& error) {
            // A cell off the board: refused like any move the rules do not allow.
            framework::LogUtils::Error(LOG_TAG, error.what());
        }
    }
    if (!result) {
        // Nothing to animate, but the loop waits for the move to be reported done.
        framework::LogUtils::Error(
            LOG_TAG,
            (piece ? "refused move " : "no piece object for move ") + pieceMovement.ToString());
        if (piece) {
            ClearPieceMovement(pieceMovement.Team());
        }
        moveRoutine.reset();
        if (boardListener != nullptr) {
            boardListener->OnPieceMoveDone(pieceMovement, false);
        }
        co_return;
    }
    piece->SetDestination(pieceMovement.toPosition);
    hasModified = true;

    // A walk never needs more steps than there are cells; more means a move the walk cannot
    // make (such as one back to the yard), which is then placed at once.
    int steps = 0;
    while (piece && !piece->IsReachDestination()) {
        if (++steps > Board::TOTAL_POSITIONS) {
            framework::LogUtils::Error(LOG_TAG, "cannot walk " + pieceMovement.ToString());
            ArrangePiece(*piece, pieceMovement.toPosition);
            break;
        }
        engine::Routine step = StepRoutine(piece);
        co_await std::move(step);
    }
    playRun1Sound = true;

    // The kicked piece already stands in its yard in the model: it flies there even when the
    // kicker's team has just left the match.
    if (result->HasKick()) {
        engine::Routine kick = KickRoutine(piece, *result);
        co_await std::move(kick);
    }

    // For other kinds of move the result is false without asking the model.
    const bool gameFinished =
        (pieceMovement.IsFinishMove() || pieceMovement.IsIncreaseFinishOrderMove()) &&
        board.IsWin(pieceMovement.Team());
    // The offers are cleared before the listener is told: it may look for the next moves in that
    // call, and clearing afterwards would wipe the new offers.
    ClearPieceMovement(pieceMovement.Team());
    // Reset before the listener call too, so that a move started from inside it finds no running
    // move and does not stop this routine.
    moveRoutine.reset();
    if (boardListener != nullptr) {
        boardListener->OnPieceMoveDone(pieceMovement, gameFinished);
    }
}

// Moves the piece one square. From the yard it goes to the team's activation square; on the track
// it goes to the next square, with the last one wrapping to 0; in the finish lane it goes one slot
// further. A position with no onward square stays the same, and the step limit in MoveRoutine ends
// such a walk.
engine::Routine BoardBehavior::StepRoutine(engine::Ref<PieceBehavior> piece) {
    // Kept in a local because the piece may be gone after the hop; the code behind the wait uses
    // locals and not the piece.
    const TeamEnum team = piece->Team();
    const int m = piece->GetMovingPosition();
    int n = m;
    if (Board::IsHomePosition(m)) {
        n = Board::TeamActivatePosition(team);
    } else if (Board::IsMovementPosition(m)) {
        n = (m + 1) % Board::TOTAL_MOVEMENT_POSITIONS;
        // Reaching its own activation square from the track means the lap is complete, so the
        // piece turns into finish slot 0 instead.
        if (n == Board::TeamActivatePosition(team)) {
            n = Board::FinishPositionOfTeam(team, 0);
        }
    } else if (Board::IsFinishPosition(m) &&
               Board::FinishOrderOfFinishPosition(m) + 1 < Board::TEAM_FINISH_POSITION_COUNT) {
        n = Board::FinishPositionOfTeam(team, Board::FinishOrderOfFinishPosition(m) + 1);
    }
    // Stored before the hop, as the next step reads its starting square from here.
    piece->SetMovingPosition(n);
    const glm::vec3 destination = PositionPoint(n);
    engine::Routine hop = piece->Hop(destination, DirectionOfPosition(n, team));
    co_await std::move(hop);

    // A piece gets here only from its yard, since a step from the track onto this square was
    // replaced by the finish slot above.
    if (Board::IsMovementPosition(n) && n == Board::TeamActivatePosition(team)) {
        PlaySoundHorseActivate();
        if (boardVisualEffects) {
            boardVisualEffects->ShowActivateEffect(destination);
        }
    } else if (Board::IsMovementPosition(n)) {
        PlaySoundHorseRun();
        if (boardVisualEffects) {
            boardVisualEffects->ShowMoveEffect(destination);
        }
    } else if (Board::IsFinishPosition(n)) {
        PlaySoundHorseFinishStep();
    }
}

// Plays the kick and flies the kicked piece home. The model has moved it already, so this changes
// only the object. If the kicker is gone, the listener is not called, but effect, sound and flight
// still run.
engine::Routine BoardBehavior::KickRoutine(engine::Ref<PieceBehavior> kicker,
                                           core::PieceMoveResultDto result) {
    const engine::Ref<PieceBehavior> kicked(GetPiece(result.kickedPiece));
    if (!kicked) {
        co_return;
    }
    if (boardVisualEffects) {
        // Shown before the flight starts, while the piece still stands on the square where it was
        // hit.
        boardVisualEffects->ShowKickEffect(kicked->GetTransform().Position());
    }
    if (boardListener != nullptr && kicker) {
        boardListener->OnPieceKicked(*kicker, *kicked);
    }
    PlaySoundHorseKick();
    engine::Wait pause = framework::RoutineUtils::WAIT_FOR_FRAMES_5;
    co_await pause;
    // The piece may have been removed during the pause.
    if (!kicked) {
        co_return;
    }
    engine::Routine send = SendRoutine(kicked, result.kickedToHomePos);
    co_await std::move(send);
    PlaySoundHorseFinishStep();
}

engine::Routine BoardBehavior::SendRoutine(engine::Ref<PieceBehavior> piece, int toPosition) {
    if (!piece) {
        co_return;
    }
    // The piece takes its new position before the hop, so it already reports its yard cell while
    // it is in the air.
    piece->SetBoardPos(toPosition);
    engine::Routine hop =
        piece->Hop(PositionPoint(toPosition), DirectionOfPosition(toPosition, piece->Team()));
    co_await std::move(hop);
}

void BoardBehavior::ShowTurnMarker(TeamEnum team) {
    if (turnMarker) {
        turnMarker->UpdatePosition(BaseDirection(team), GetTeamTurnMarkerPoint(team));
    }
}

void BoardBehavior::PlaySoundChangeTurn() {
    if (turnMarker) {
        turnMarker->PlaySound();
    }
}

void BoardBehavior::PlayOnSource1(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (AudioSource1 && clip) {
        AudioSource1->PlayOneShot(clip);
    }
}

// Alternates two clips on two sources. A walk over three track squares asks for clip 1, clip 2 and
// clip 1 again. Clip 1 is skipped while AudioSource1 is busy, as that source also plays the kick,
// start and finish sounds. The flag flips even when nothing is played, so the rhythm follows the
// steps.
void BoardBehavior::PlaySoundHorseRun() {
    if (!playRun1Sound) {
        if (AudioSource2 && AudioData && AudioData->audioHorseRun2) {
            AudioSource2->PlayOneShot(AudioData->audioHorseRun2);
        }
    } else if (AudioSource1 && !AudioSource1->IsPlaying() && AudioData) {
        PlayOnSource1(AudioData->audioHorseRun1);
    }
    playRun1Sound = !playRun1Sound;
}

void BoardBehavior::PlaySoundHorseKick() {
    if (AudioData) {
        PlayOnSource1(AudioData->audioHorseKick);
    }
}

void BoardBehavior::PlaySoundHorseFinishStep() {
    if (AudioData) {
        PlayOnSource1(AudioData->audioHorseFinishStep);
    }
}

void BoardBehavior::PlaySoundHorseActivate() {
    if (AudioData) {
        PlayOnSource1(AudioData->audioHorseStart);
    }
}

// --- highlighting and picking ---

void BoardBehavior::FindAvailableMoves(TeamEnum team, int dice1, int dice2) {
    // The pieces get their offers before the listener is told, so it can read them at once. A
    // piece with several moves keeps the last one in the list, while recentAvailableMoves holds
    // them all. An empty list is reported too.
    recentAvailableMoves = board.GenerateAvailableMoves(team, dice1, dice2);
    for (const core::PieceMovementDto& move : recentAvailableMoves) {
        if (PieceBehavior* piece = GetPiece(move.piece)) {
            piece->PieceMovement = move;
        }
    }
    if (boardListener != nullptr) {
        boardListener->OnAvailableMovesFound(recentAvailableMoves);
    }
}

template <class Visit>
void BoardBehavior::ForEachDistinctMove(Visit visit) const {
    const core::PieceMovementDto* last = nullptr;
    for (const core::PieceMovementDto& move : recentAvailableMoves) {
        // Compares with the last visited move only, so equal targets must be neighbours to be
        // merged: targets 10, 10, 14, 10 give visits for 10, 14 and 10.
        if (last != nullptr && last->toPosition == move.toPosition) {
            continue;
        }
        last = &move;
        visit(move);
    }
}

// Draws the moves last stored by FindAvailableMoves. The team only steers the path, so it must be
// the one those moves were found for. A move three squares long adds three points: the start is
// left out and the target comes last.
void BoardBehavior::HighlightMoves(TeamEnum team) {
    std::vector<glm::vec3> pathPoints;
    std::vector<glm::vec3> kickPoints;
    ForEachDistinctMove([&](const core::PieceMovementDto& move) {
        int p = move.fromPosition;
        // Bounded: a move the rules never make must not hang the board.
        for (int guard = 0; p != move.toPosition && guard < Board::TOTAL_POSITIONS; ++guard) {
            p = Board::NextPosition(team, p);
            if (!Board::IsValid(p)) {
                break;
            }
            pathPoints.push_back(PositionPoint(p));
        }
        // This must be asked before the move is made; afterwards the moving piece itself would
        // occupy the target.
        if (board.HasPieceAtPosition(move.toPosition)) {
            kickPoints.push_back(PositionPoint(move.toPosition));
        }
    });
    if (boardPositionHighlight) {
        boardPositionHighlight->Show(pathPoints, kickPoints);
    }
}

// Uses the same test as HighlightMoves and so holds for the same time: after FindAvailableMoves
// and before one of its moves is applied.
std::vector<glm::vec3> BoardBehavior::GetKickedPiecePositions() const {
    std::vector<glm::vec3> points;
    ForEachDistinctMove([&](const core::PieceMovementDto& move) {
        if (board.HasPieceAtPosition(move.toPosition)) {
            points.push_back(PositionPoint(move.toPosition));
        }
    });
    return points;
}

// Withdraws the offers from the pieces but leaves recentAvailableMoves as it is.
void BoardBehavior::ClearPieceMovement(TeamEnum team) {
    if (team == TeamEnum::UNKNOWN) {
        return;
    }
    for (const core::PieceEnum pieceId : core::EnumUtils::TeamPieces(team)) {
        if (PieceBehavior* piece = GetPiece(pieceId)) {
            piece->PieceMovement.reset();
        }
    }
}

}  // namespace gallop::board
