#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/move_list.h"
#include "core/piece_enum.h"
#include "core/piece_move_result_dto.h"
#include "core/piece_movement_dto.h"
#include "core/random_source.h"
#include "core/team_enum.h"

namespace gallop::core {

// The match as numbers: 96 cells (track 0-55, home yards 56-71, finish ladders 72-95), each
// holding a piece id or 0, and the teams that play.
//
// Every operation that takes a position checks it: an index outside 0..95 throws
// std::out_of_range and never touches memory outside the array. Refused moves and absent pieces
// are reported with an empty result or -1, never by throwing.
class Board {
  public:
    using PositionArray = std::array<int, 96>;

    static constexpr std::uint8_t MAX_TEAM_NUMBER = 4;
    static constexpr std::uint8_t TEAM_FINISH_POSITION_COUNT = 6;
    static constexpr std::uint8_t TEAM_START_POSITION_DIFFERENT = 14;
    static constexpr std::uint8_t TOTAL_MOVEMENT_POSITIONS = 56;
    static constexpr std::uint8_t TOTAL_HOME_POSITIONS = 16;
    static constexpr std::uint8_t TOTAL_FINISH_POSITIONS = 24;
    static constexpr std::uint8_t BOARD_START_MOVE_POS = 0;
    static constexpr std::uint8_t BOARD_END_MOVE_POS = 55;
    static constexpr std::uint8_t BOARD_START_HOME_POS = 56;
    static constexpr std::uint8_t BOARD_START_FINISH_POS = 72;
    static constexpr std::uint8_t RED_START_POSITION = 0;
    static constexpr std::uint8_t BLUE_START_POSITION = 14;
    static constexpr std::uint8_t YELLOW_START_POSITION = 28;
    static constexpr std::uint8_t GREEN_START_POSITION = 42;
    static constexpr std::uint8_t PIECE_EMPTY_VALUE = 0;
    static constexpr int UNKNOWN_POSITION = -1;
    static constexpr std::uint8_t TOTAL_POSITIONS = 96;

    // All four teams, every piece in its yard.
    Board();

    // From the match's seats in seat order; UNKNOWN marks an empty seat and is skipped.
    explicit Board(std::span<const TeamEnum> seatTeams);

    // A second board sharing this one's cells and team list: a move made through either is seen
    // by both. Copying a Board therefore never copies the cells; use Clone() for that.
    Board(const Board& other) = default;
    Board& operator=(const Board& other) = default;

    // A board with its own copy of the cells and the team list.
    Board Clone() const;

    // --- state ---
    PositionArray& Positions() { return *positions; }
    const PositionArray& Positions() const { return *positions; }
    const std::vector<TeamEnum>& PlayTeams() const { return *playTeams; }
    bool IsPlayTeam(TeamEnum team) const;

    void InitJoinedTeams(std::span<const TeamEnum> seatTeams);
    void InitDefaultHomePosition(TeamEnum team);
    void ResetBoard();
    // Installs a loaded or custom layout; throws std::invalid_argument unless it has 96 cells.
    void SetBoardPositions(std::span<const int> boardPositions);
    void GenerateRandomPositions();
    void GenerateRandomPositions(RandomSource& random);
    void RandomPosition(TeamEnum team, RandomSource& random);
    void RandomPosition(PieceEnum piece, RandomSource& random);

    // --- cell queries ---
    int PositionOfPiece(PieceEnum piece) const;
    int CurrentPieceAtPosition(int position) const;
    bool HasPieceAtPosition(int position) const;
    bool HasFinishedAt(int finishPosition) const;
    bool IsSameTeam(int position1, int position2) const;
    bool IsSameTeam(TeamEnum team, int checkPosition) const;
    static constexpr bool IsValid(int positionValue) { return positionValue != UNKNOWN_POSITION; }
    // Throws std::out_of_range when the piece is not on the board.
    void RemovePieceFromBoard(PieceEnum pieceId);
    void ChangePiecePosition(int fromPos, int toPos);

    // --- static position operations ---
    static int TeamActivatePosition(TeamEnum team);
    static int TeamFinishDoorPosition(TeamEnum team);
    static int HomePositionOfPiece(PieceEnum piece);
    static int HomeOrderOfHomePosition(int homePosition);
    static int FinishPositionOfTeam(TeamEnum team, int finishOrder);
    static int FinishOrderOfFinishPosition(int finishPosition);
    static constexpr bool IsMovementPosition(int position) {
        return position >= 0 && position <= 55;
    }
    static constexpr bool IsHomePosition(int position) { return position >= 56 && position <= 71; }
    static constexpr bool IsFinishPosition(int position) {
        return position >= 72 && position <= 95;
    }
    static int MovementPositionFromStepAmount(int fromPosition, int stepAmount);
    static TeamEnum TeamAreaOfPosition(int position);
    static int NextPosition(TeamEnum team, int currentPosition);
    // The three distances are defined for track positions and playing teams only; anything else
    // throws std::invalid_argument.
    static int DistanceFromActivatePoint(TeamEnum team, int currentPosition);
    static int DistanceToFinishDoorPoint(TeamEnum team, int currentPosition);
    static int DistanceBetweenMovementPositions(int fromPos, int toPos);

    // --- searches forward from the square after currentPosition (track positions only) ---
    int NearestOpponentPosition(TeamEnum team, int currentPosition) const;
    int NearestTeammatePosition(TeamEnum team, int currentPosition) const;
    int DistanceClearToFinishDoor(TeamEnum team, int currentPosition) const;
    int ClearMovementDistance(int fromPos, int toPos, bool checkToPosClear) const;

    // --- applying moves ---
    std::optional<PieceMoveResultDto> ActivatePiece(const PieceMovementDto& move);
    std::optional<PieceMoveResultDto> MovePiece(const PieceMovementDto& move);
    PieceMoveResultDto FinishPiece(const PieceMovementDto& move);
    PieceMoveResultDto IncreaseFinishPiece(const PieceMovementDto& move);
    std::optional<PieceMoveResultDto> MakeMove(const PieceMovementDto& pieceMovementDto);
    void UndoMove(const PieceMoveResultDto& recentMoveResult);
    int ReturnPieceToHome(PieceEnum piece);

    // Convenience forms of the fixed layouts; results are discarded.
    void ActivatePiece(PieceEnum piece);
    void MovePieceByStep(PieceEnum piece, int stepAmount);
    void MovePieceToPosition(PieceEnum piece, int position);
    void FinishPiece(PieceEnum piece, int finishPlace);
    void IncreaseFinishPiece(PieceEnum piece);

    // --- rules queries ---
    MoveList GenerateAvailableMoves(TeamEnum team, int dice1, int dice2) const;
    // Whether a chosen move of `team` for this throw may be applied to the board as it stands:
    // MakeMove would not refuse it, the named piece is the team's and stands on the move's first
    // cell, and the move has the shape of its kind for these dice (an activation from the
    // piece's yard cell to the team's start square on a double or a one-and-six; a track or
    // finish move of the throw's total, or half of it on a double, with no piece of the team on
    // its way and its ladder cells free; a climb of one free rung that the throw allows). Other
    // teams' pieces on the way are not judged, so a move stays accepted when an opponent's
    // pieces are taken off the board after it was chosen.
    bool AcceptsMove(TeamEnum team, int dice1, int dice2, const PieceMovementDto& move) const;
    bool IsWin(TeamEnum team) const;
    int CountTeamScore(TeamEnum team) const;
    std::vector<TeamEnum> PlayTeamsOrder() const;
    std::array<int, 4> FindExpectedMoves(TeamEnum team) const;

  private:
    // Unchecked cell read for loops whose indices are in range by construction.
    int Cell(int position) const { return (*positions)[static_cast<std::size_t>(position)]; }
    int& CheckedCell(int position);
    int CheckedCell(int position) const;
    bool CellIsTeam(int position, TeamEnum team) const;
    int SearchForward(TeamEnum team, int currentPosition, bool opponent) const;
    // Sends whatever stands on the target to its yard, then moves the piece.
    PieceMoveResultDto MoveKickingOpponent(const PieceMovementDto& move);

    std::shared_ptr<PositionArray> positions;
    std::shared_ptr<std::vector<TeamEnum>> playTeams;
};

}  // namespace gallop::core
