#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_geometry.h"
#include "board/board_position_highlight.h"
#include "board/board_visual_effects.h"
#include "board/piece_behavior.h"
#include "board/piece_resources.h"
#include "board/tarn_audio_data.h"
#include "board/turn_marker.h"
#include "core/board.h"
#include "core/move_list.h"
#include "core/piece_move_result_dto.h"
#include "engine/base/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::engine {
inline namespace audio {
class AudioSource;
}
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::match {
class GamePlayer;
}

namespace gallop::board {

// The 3D board: owns the match's rules model and mirrors it with one piece object per piece of
// every joined team. Every world point is computed from the board radius R and red's base
// direction, which turns so that the first local player's team sits where red sits on an
// unturned board.
class BoardBehavior : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "BoardBehavior";

    class IBoardListener {
      public:
        virtual ~IBoardListener() = default;
        virtual void OnAvailableMovesFound(const core::MoveList& availableMoves) = 0;
        virtual void OnPieceKicked(PieceBehavior& kickPiece, PieceBehavior& kickedPiece) = 0;
        virtual void OnPieceMoveDone(const core::PieceMovementDto& pieceMovement,
                                     bool gameFinished) = 0;
    };

    // Set by the scene description.
    engine::Ref<engine::SceneObject> boardModelObj;  // its renderer's world bounds give R
    engine::Ref<engine::SceneObject> pieceParent;
    engine::Ref<TurnMarker> turnMarker;
    engine::Ref<BoardPositionHighlight> boardPositionHighlight;
    engine::Ref<BoardVisualEffects> boardVisualEffects;
    engine::Ref<engine::AudioSource> AudioSource1, AudioSource2;
    std::shared_ptr<const TarnAudioData> AudioData;
    // Template paths by team index, 0 red .. 3 green.
    std::array<std::string, 4> pieceTemplates;
    // Given to every piece; loaded from the asset "PieceResources" when not set.
    std::shared_ptr<const board::PieceResources> pieceResources;
    IBoardListener* boardListener = nullptr;  // not owned; the game manager

    // --- geometry (world points and directions in the plane y = 0) ---
    float BoardRadius() const { return boardRadius; }
    // Measures R from the board model; done when the component is created.
    void MeasureBoardRadius();
    glm::vec3 BaseDirection(core::TeamEnum team) const;
    glm::vec3 DirectionOfPosition(int position, core::TeamEnum team) const;
    glm::vec3 PositionPoint(int boardPosition) const;
    glm::vec3 HomePointOfPiece(core::TeamEnum team, int homeOrder) const;
    glm::vec3 ActivatePointOfTeam(core::TeamEnum team) const;
    glm::vec3 FinishDoorPoint(core::TeamEnum team) const;
    glm::vec3 FinishPointOfTeam(core::TeamEnum team, int finishOrder) const;
    glm::vec3 NextMovePoint(glm::vec3 fromPoint, int fromPosition) const;
    glm::vec3 GetTeamHomeCenterPoint(core::TeamEnum team) const;
    glm::vec3 GetTeamTurnMarkerPoint(core::TeamEnum team) const;

    // --- set-up and layout ---
    // One cell per seat, null for an empty seat.
    void InitBoard(std::span<const std::shared_ptr<match::GamePlayer>> players);
    // A loaded or custom layout becomes the model's cells; none changes nothing.
    void SetCustomBoardPos(std::optional<core::Board::PositionArray> boardPosArray);
    void InitPieces(std::span<const std::shared_ptr<match::GamePlayer>> players);
    void ArrangePiece(PieceBehavior& piece, int position);
    void ArrangePiecesByBoardArray();
    void SetBoardPositions(const core::Board::PositionArray& boardPositions);
    void ResetBoard();
    void RemoveTeamPiecesFromBoard(core::TeamEnum team);
    void RandomBoardPositions();
    void InitBoardDebug(int templateIndex);
    void SetPiecePositionInstantly(core::PieceEnum piece, int toPos);
    // The model's cells joined by ";".
    std::string BoardStateString() const;
    engine::SceneObject* GetPieceObj(core::PieceEnum piece) const;
    PieceBehavior* GetPiece(core::PieceEnum piece) const;
    bool HasModified() const { return hasModified; }
    core::Board& GetBoardLogicInfo() { return board; }
    const core::Board& GetBoardLogicInfo() const { return board; }
    const core::MoveList& GetRecentAvailableMoves() const { return recentAvailableMoves; }
    std::array<int, 4> ExpectedDiceNumbers(core::TeamEnum team) const;
    std::vector<core::TeamEnum> GetOrderedTeamResult() const;
    void RegisterBoardListener(IBoardListener* listener) { boardListener = listener; }

    // --- movement and events ---
    // Applies the move to the model at once, then animates it and reports it done.
    void GoPiece(const core::PieceMovementDto& pieceMovement);
    // No listener call follows a stopped move.
    void StopPieceMovement();
    bool IsPieceMoving() const;
    void ShowTurnMarker(core::TeamEnum team);
    void PlaySoundChangeTurn();
    void PlaySoundHorseRun();
    void ResetSoundHorseRun() { playRun1Sound = true; }
    void PlaySoundHorseKick();
    void PlaySoundHorseFinishStep();
    void PlaySoundHorseActivate();

    // --- highlighting and picking ---
    void FindAvailableMoves(core::TeamEnum team, int dice1, int dice2);
    void HighlightMoves(core::TeamEnum team);
    std::vector<glm::vec3> GetKickedPiecePositions() const;
    void ClearPieceMovement(core::TeamEnum team);

  protected:
    void Awake() override;

  private:
    // The geometry of this board: its measured radius and the seat-turned red direction.
    BoardGeometry Geometry() const { return BoardGeometry(boardRadius, redActivatedDirection); }
    // Moves listed together that land on the same square are highlighted once.
    template <class Visit>
    void ForEachDistinctMove(Visit visit) const;
    void PlayOnSource1(const std::shared_ptr<const engine::AudioClip>& clip);

    engine::Routine MoveRoutine(core::PieceMovementDto pieceMovement);
    engine::Routine StepRoutine(engine::Ref<PieceBehavior> piece);
    engine::Routine KickRoutine(engine::Ref<PieceBehavior> kicker, core::PieceMoveResultDto result);
    engine::Routine SendRoutine(engine::Ref<PieceBehavior> piece, int toPosition);

    core::Board board;
    float boardRadius = 0.0f;
    float pieceDistance = 0.0f;
    bool hasModified = false;
    std::map<core::PieceEnum, engine::Ref<PieceBehavior>> pieceDic;
    std::optional<engine::RoutineId> moveRoutine;
    core::MoveList recentAvailableMoves;
    bool playRun1Sound = true;
    glm::vec3 redActivatedDirection{1.0f, 0.0f, 0.0f};
};

}  // namespace gallop::board
