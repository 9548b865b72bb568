/*
 * Keeps the state of a four-team race game as 96 cells of piece numbers and answers what a throw
 * allows. Cells 0 to 55 are a circular track, 56 to 71 the yards with four cells a team, and 72 to
 * 95 the ladders with six. Static functions do the arithmetic between teams, pieces and cells, and
 * the searches and rule queries build on it. GenerateAvailableMoves and AcceptsMove judge a move
 * against the dice; MakeMove does not look at the dice, so ask one of them first. Its result is
 * what UndoMove needs to restore the board.
 */
#include "core/board.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/data_utils.h"
#include "core/enum_utils.h"

namespace gallop::core {
namespace {

constexpr int TRACK = Board::TOTAL_MOVEMENT_POSITIONS;

// Bit i of the result is flags[i] (each 0 or 1), for the 56 track squares.
std::uint64_t PackFlags(const std::array<std::uint8_t, Board::TOTAL_MOVEMENT_POSITIONS>& flags) {
    std::uint64_t bits = 0;
    // The 56 squares make exactly seven groups of eight. A size that is not a multiple of 8 would
    // lose its last flags here.
    for (std::size_t group = 0; group < flags.size() / 8; ++group) {
        std::uint64_t eight;
        // Copying the bytes avoids alignment and aliasing trouble. In the multiply, byte i starts
        // at bit 8i and is shifted by 56 - 7i, so it lands on bit 56 + i; the other products fall
        // below bit 56 or overflow away. A flag larger than 1 would spill into its neighbours'
        // bits.
        std::memcpy(&eight, flags.data() + group * 8, sizeof eight);
        // Little-endian bytes b0..b7, each 0 or 1: the multiply gathers them into the top byte.
        bits |= ((eight * 0x0102040810204080ULL) >> 56) << (group * 8);
    }
    return bits;
}

// One subtraction is enough because callers step a single square at a time: 55 + 1 becomes 0. It
// does not handle negative positions or those of 112 and more.
constexpr int WrapTrack(int position) {
    return position >= TRACK ? position - TRACK : position;
}

[[noreturn]] void ThrowPosition(int position) {
    throw std::out_of_range("Board: position " + std::to_string(position) + " is outside 0..95");
}

void RequireTrack(int position, const char* operation) {
    if (!Board::IsMovementPosition(position)) {
        throw std::invalid_argument(std::string("Board::") + operation + ": position " +
                                    std::to_string(position) + " is not a track position");
    }
}

void RequireTeam(TeamEnum team, const char* operation) {
    if (!IsPlayingTeam(team)) {
        throw std::invalid_argument(std::string("Board::") + operation + ": team " +
                                    std::to_string(ToInt(team)) + " is not a playing team");
    }
}

const std::array<TeamEnum, 4> ALL_TEAMS = {TeamEnum::RED, TeamEnum::BLUE, TeamEnum::YELLOW,
                                           TeamEnum::GREEN};

}  // namespace

Board::Board() : Board(std::span<const TeamEnum>(ALL_TEAMS)) {}

Board::Board(std::span<const TeamEnum> seatTeams)
    : positions(std::make_shared<PositionArray>()),
      playTeams(std::make_shared<std::vector<TeamEnum>>()) {
    // The teams must be known before the yards are filled, and the cells must be emptied before
    // the pieces go in.
    InitJoinedTeams(seatTeams);
    positions->fill(PIECE_EMPTY_VALUE);
    for (const TeamEnum team : *playTeams) {
        InitDefaultHomePosition(team);
    }
}

// Both arrays are allocated anew, so moves tried on the clone leave this board as it was. They are
// held by shared pointers, and copying just the pointers would leave both boards writing to the
// same cells.
Board Board::Clone() const {
    Board copy(*this);
    copy.positions = std::make_shared<PositionArray>(*positions);
    copy.playTeams = std::make_shared<std::vector<TeamEnum>>(*playTeams);
    return copy;
}

bool Board::IsPlayTeam(TeamEnum team) const {
    return std::find(playTeams->begin(), playTeams->end(), team) != playTeams->end();
}

void Board::InitJoinedTeams(std::span<const TeamEnum> seatTeams) {
    playTeams->clear();
    for (const TeamEnum team : seatTeams) {
        // UNKNOWN stands for a seat without a player and is skipped. Other values that are not
        // playing teams throw, by which time the old list has already been cleared. A team given
        // twice is kept twice; PlayTeamsOrder filters that out.
        if (team != TeamEnum::UNKNOWN) {
            RequireTeam(team, "InitJoinedTeams");
            playTeams->push_back(team);
        }
    }
}

// Writes the four pieces into their yard cells but clears nothing, so the caller empties the board
// first. Otherwise a piece standing elsewhere would appear twice.
void Board::InitDefaultHomePosition(TeamEnum team) {
    RequireTeam(team, "InitDefaultHomePosition");
    for (const PieceEnum piece : EnumUtils::TeamPieces(team)) {
        CheckedCell(HomePositionOfPiece(piece)) = ToInt(piece);
    }
}

void Board::ResetBoard() {
    positions->fill(PIECE_EMPTY_VALUE);
    for (const TeamEnum team : *playTeams) {
        InitDefaultHomePosition(team);
    }
}

void Board::SetBoardPositions(std::span<const int> boardPositions) {
    if (boardPositions.size() != TOTAL_POSITIONS) {
        throw std::invalid_argument("Board::SetBoardPositions: expected 96 cells, got " +
                                    std::to_string(boardPositions.size()));
    }
    // The cells go into a new array that then replaces the old one, so another holder of the old
    // array sees no change. The size is checked, the piece numbers are not.
    auto installed = std::make_shared<PositionArray>();
    std::copy(boardPositions.begin(), boardPositions.end(), installed->begin());
    positions = std::move(installed);
}

void Board::GenerateRandomPositions() {
    RandomSource random;
    GenerateRandomPositions(random);
}

void Board::GenerateRandomPositions(RandomSource& random) {
    positions->fill(PIECE_EMPTY_VALUE);
    for (const TeamEnum team : *playTeams) {
        RandomPosition(team, random);
    }
}

void Board::RandomPosition(TeamEnum team, RandomSource& random) {
    RequireTeam(team, "RandomPosition");
    for (const PieceEnum piece : EnumUtils::TeamPieces(team)) {
        RandomPosition(piece, random);
    }
}

// Draws cells until one is both empty and open to the piece: a track square, or a yard or ladder
// cell of its own team. The piece is not removed from an earlier cell, so the board is cleared
// beforehand by GenerateRandomPositions.
void Board::RandomPosition(PieceEnum piece, RandomSource& random) {
    const TeamEnum team = EnumUtils::TeamOfPiece(piece);
    RequireTeam(team, "RandomPosition");
    while (true) {
        const int cell = random.Range(0, TOTAL_POSITIONS);
        if (Cell(cell) != PIECE_EMPTY_VALUE) {
            continue;
        }
        if (IsMovementPosition(cell) || TeamAreaOfPosition(cell) == team) {
            (*positions)[static_cast<std::size_t>(cell)] = ToInt(piece);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Cell queries

int& Board::CheckedCell(int position) {
    if (position < 0 || position >= TOTAL_POSITIONS) {
        ThrowPosition(position);
    }
    return (*positions)[static_cast<std::size_t>(position)];
}

int Board::CheckedCell(int position) const {
    if (position < 0 || position >= TOTAL_POSITIONS) {
        ThrowPosition(position);
    }
    return Cell(position);
}

bool Board::CellIsTeam(int position, TeamEnum team) const {
    return EnumUtils::TeamOfPiece(Cell(position)) == team;
}

// A linear search that returns the first match. Without the test for a valid piece, 0 would match
// the first empty cell and look like a position.
int Board::PositionOfPiece(PieceEnum piece) const {
    if (!IsValidPiece(ToInt(piece))) {
        return UNKNOWN_POSITION;  // 0 is an empty cell, not a piece
    }
    const auto it = std::find(positions->begin(), positions->end(), ToInt(piece));
    return it == positions->end() ? UNKNOWN_POSITION
                                  : static_cast<int>(std::distance(positions->begin(), it));
}

int Board::CurrentPieceAtPosition(int position) const {
    return CheckedCell(position);
}

bool Board::HasPieceAtPosition(int position) const {
    return CheckedCell(position) != PIECE_EMPTY_VALUE;
}

bool Board::HasFinishedAt(int finishPosition) const {
    return HasPieceAtPosition(finishPosition);
}

// Compares the owners of two cells, so two empty cells count as the same team. ActivatePiece and
// MovePiece therefore also refuse a move from an empty cell to an empty one. The overload for a
// team tests for an empty cell explicitly.
bool Board::IsSameTeam(int position1, int position2) const {
    return EnumUtils::TeamOfPiece(CheckedCell(position1)) ==
           EnumUtils::TeamOfPiece(CheckedCell(position2));
}

bool Board::IsSameTeam(TeamEnum team, int checkPosition) const {
    const int piece = CheckedCell(checkPosition);
    return piece != PIECE_EMPTY_VALUE && EnumUtils::TeamOfPiece(piece) == team;
}

void Board::RemovePieceFromBoard(PieceEnum pieceId) {
    const int position = PositionOfPiece(pieceId);
    if (position == UNKNOWN_POSITION) {
        throw std::out_of_range("Board::RemovePieceFromBoard: piece " +
                                std::to_string(ToInt(pieceId)) + " is not on the board");
    }
    CheckedCell(position) = PIECE_EMPTY_VALUE;
}

void Board::ChangePiecePosition(int fromPos, int toPos) {
    // Both cells are checked before anything is written, so a bad target throws and leaves the
    // board unchanged. Whatever stands on the target is overwritten; a kicked piece has to be
    // moved away first. Emptying the source before writing the target also keeps the piece when
    // both positions are equal.
    int& from = CheckedCell(fromPos);
    int& to = CheckedCell(toPos);
    const int piece = from;
    from = PIECE_EMPTY_VALUE;
    to = piece;
}

// ---------------------------------------------------------------------------------------------
// Static position operations

int Board::TeamActivatePosition(TeamEnum team) {
    return IsPlayingTeam(team) ? (ToInt(team) - 1) * TEAM_START_POSITION_DIFFERENT : 0;
}

// The door is the last track square before a team's ladder. The doors lie 14 squares apart, a
// quarter of the 56, with RED's at the end of the numbering.
int Board::TeamFinishDoorPosition(TeamEnum team) {
    switch (team) {
        case TeamEnum::RED:
            return 55;
        case TeamEnum::BLUE:
            return 13;
        case TeamEnum::YELLOW:
            return 27;
        case TeamEnum::GREEN:
            return 41;
        case TeamEnum::UNKNOWN:
            break;
    }
    return UNKNOWN_POSITION;
}

int Board::HomePositionOfPiece(PieceEnum piece) {
    const TeamEnum team = EnumUtils::TeamOfPiece(piece);
    if (team == TeamEnum::UNKNOWN) {
        return UNKNOWN_POSITION;
    }
    // Pieces are numbered from 1 in blocks of four by team, and the yards follow the same order.
    // Piece 7 of team 2 gets 52 + 8 + 6 % 4 = 62, the third cell of the yard 60 to 63.
    return 52 + 4 * ToInt(team) + (ToInt(piece) - 1) % 4;
}

int Board::HomeOrderOfHomePosition(int homePosition) {
    return (homePosition - BOARD_START_HOME_POS) % 4;
}

// Orders run from 0 at the foot to 5 at the top, so team 2 has 78 to 83. NextPosition relies on an
// order past the top giving UNKNOWN_POSITION instead of the next team's ladder.
int Board::FinishPositionOfTeam(TeamEnum team, int finishOrder) {
    if (finishOrder < 0 || finishOrder >= TEAM_FINISH_POSITION_COUNT || !IsPlayingTeam(team)) {
        return UNKNOWN_POSITION;
    }
    return 66 + 6 * ToInt(team) + finishOrder;
}

int Board::FinishOrderOfFinishPosition(int finishPosition) {
    return (finishPosition - BOARD_START_FINISH_POS) % TEAM_FINISH_POSITION_COUNT;
}

int Board::MovementPositionFromStepAmount(int fromPosition, int stepAmount) {
    if (!IsMovementPosition(fromPosition)) {
        return UNKNOWN_POSITION;
    }
    // Steps may be negative or larger than the track. Reducing them first keeps the sum small, and
    // since the remainder keeps its sign a negative result is lifted afterwards: from 3, -5 steps
    // give -2 and then 54.
    const int position = (fromPosition + stepAmount % TRACK) % TRACK;
    return position < 0 ? position + TRACK : position;
}

// Yard and ladder cells belong to their owner. On the track each quarter starts at its team's
// door, so BLUE has 13 to 26. RED's quarter wraps round, 55 and 0 to 12, and is what remains at
// the end; a position off the board also ends up there, so callers check the range.
TeamEnum Board::TeamAreaOfPosition(int position) {
    if (IsHomePosition(position)) {
        return static_cast<TeamEnum>((position - BOARD_START_HOME_POS) / 4 + 1);
    }
    if (IsFinishPosition(position)) {
        return static_cast<TeamEnum>((position - BOARD_START_FINISH_POS) / 6 + 1);
    }
    if (position >= 13 && position <= 26) {
        return TeamEnum::BLUE;
    }
    if (position >= 27 && position <= 40) {
        return TeamEnum::YELLOW;
    }
    if (position >= 41 && position <= 54) {
        return TeamEnum::GREEN;
    }
    return TeamEnum::RED;
}

int Board::NextPosition(TeamEnum team, int currentPosition) {
    // The door is tested before the general track case because it is a track square too. In the
    // other order a piece would walk past its own ladder.
    if (currentPosition == TeamFinishDoorPosition(team)) {
        return FinishPositionOfTeam(team, 0);
    }
    if (IsFinishPosition(currentPosition)) {
        const int order = FinishOrderOfFinishPosition(currentPosition);
        return FinishPositionOfTeam(team, order + 1);  // -1 past the top or for UNKNOWN
    }
    if (IsHomePosition(currentPosition)) {
        return TeamActivatePosition(team);
    }
    if (IsMovementPosition(currentPosition)) {
        return WrapTrack(currentPosition + 1);
    }
    return UNKNOWN_POSITION;
}

int Board::DistanceFromActivatePoint(TeamEnum team, int currentPosition) {
    RequireTeam(team, "DistanceFromActivatePoint");
    RequireTrack(currentPosition, "DistanceFromActivatePoint");
    return DistanceBetweenMovementPositions(TeamActivatePosition(team), currentPosition);
}

int Board::DistanceToFinishDoorPoint(TeamEnum team, int currentPosition) {
    RequireTeam(team, "DistanceToFinishDoorPoint");
    RequireTrack(currentPosition, "DistanceToFinishDoorPoint");
    return DistanceBetweenMovementPositions(currentPosition, TeamFinishDoorPosition(team));
}

// Counted in the direction of travel, so the order of the arguments matters: 50 to 3 is 9, while 3
// to 50 is 47. The result lies between 0 and 55, and equal positions give 0.
int Board::DistanceBetweenMovementPositions(int fromPos, int toPos) {
    RequireTrack(fromPos, "DistanceBetweenMovementPositions");
    RequireTrack(toPos, "DistanceBetweenMovementPositions");
    const int distance = toPos - fromPos;
    return distance < 0 ? distance + TRACK : distance;
}

// ---------------------------------------------------------------------------------------------
// Searches

int Board::SearchForward(TeamEnum team, int currentPosition, bool opponent) const {
    RequireTeam(team, "NearestPosition");
    RequireTrack(currentPosition, "NearestPosition");
    const int door = TeamFinishDoorPosition(team);
    // From the door itself the search runs once round the whole track back to the door.
    int squares = DistanceBetweenMovementPositions(currentPosition, door);
    if (squares == 0) {
        squares = TRACK;
    }
    int position = currentPosition;
    for (int step = 0; step < squares; ++step) {
        position = WrapTrack(position + 1);
        const int piece = Cell(position);
        if (piece == PIECE_EMPTY_VALUE) {
            continue;
        }
        if ((EnumUtils::TeamOfPiece(piece) != team) == opponent) {
            return position;
        }
    }
    return UNKNOWN_POSITION;
}

int Board::NearestOpponentPosition(TeamEnum team, int currentPosition) const {
    return SearchForward(team, currentPosition, true);
}

int Board::NearestTeammatePosition(TeamEnum team, int currentPosition) const {
    return SearchForward(team, currentPosition, false);
}

// The door itself must be empty as well. A piece already standing on its door has no squares to
// check and gets 0.
int Board::DistanceClearToFinishDoor(TeamEnum team, int currentPosition) const {
    const int distance = DistanceToFinishDoorPoint(team, currentPosition);
    int position = currentPosition;
    for (int step = 0; step < distance; ++step) {
        position = WrapTrack(position + 1);
        if (Cell(position) != PIECE_EMPTY_VALUE) {
            return UNKNOWN_POSITION;
        }
    }
    return distance;
}

// Checks the squares strictly between the two positions; the target counts when checkToPosClear is
// set. FindExpectedMoves passes false because its target is the opponent it wants to reach.
int Board::ClearMovementDistance(int fromPos, int toPos, bool checkToPosClear) const {
    const int distance = DistanceBetweenMovementPositions(fromPos, toPos);
    if (distance == 0) {
        return 0;
    }
    int position = fromPos;
    for (int step = 1; step < distance; ++step) {
        position = WrapTrack(position + 1);
        if (Cell(position) != PIECE_EMPTY_VALUE) {
            return UNKNOWN_POSITION;
        }
    }
    if (checkToPosClear && Cell(toPos) != PIECE_EMPTY_VALUE) {
        return UNKNOWN_POSITION;
    }
    return distance;
}

// ---------------------------------------------------------------------------------------------
// Applying moves

std::optional<PieceMoveResultDto> Board::ActivatePiece(const PieceMovementDto& move) {
    if (!IsHomePosition(move.fromPosition) || IsSameTeam(move.fromPosition, move.toPosition)) {
        return std::nullopt;
    }
    return MoveKickingOpponent(move);
}

std::optional<PieceMoveResultDto> Board::MovePiece(const PieceMovementDto& move) {
    if (!IsMovementPosition(move.fromPosition) || IsSameTeam(move.fromPosition, move.toPosition)) {
        return std::nullopt;
    }
    return MoveKickingOpponent(move);
}

PieceMoveResultDto Board::MoveKickingOpponent(const PieceMovementDto& move) {
    PieceMoveResultDto result{move, PieceEnum::UNKNOWN, 0};
    const int target = CheckedCell(move.toPosition);
    // The kicked piece goes home before the mover arrives. In the other order the mover would
    // overwrite it, and the search for its position would find nothing.
    if (target != PIECE_EMPTY_VALUE) {
        result.kickedPiece = static_cast<PieceEnum>(target);
        result.kickedToHomePos = ReturnPieceToHome(result.kickedPiece);
    }
    ChangePiecePosition(move.fromPosition, move.toPosition);
    return result;
}

// Ladder moves never kick, so the result carries no kicked piece. The target is not tested here: a
// piece standing on it would be overwritten.
PieceMoveResultDto Board::FinishPiece(const PieceMovementDto& move) {
    ChangePiecePosition(move.fromPosition, move.toPosition);
    return {move, PieceEnum::UNKNOWN, 0};
}

PieceMoveResultDto Board::IncreaseFinishPiece(const PieceMovementDto& move) {
    ChangePiecePosition(move.fromPosition, move.toPosition);
    return {move, PieceEnum::UNKNOWN, 0};
}

std::optional<PieceMoveResultDto> Board::MakeMove(const PieceMovementDto& pieceMovementDto) {
    switch (pieceMovementDto.movementType) {
        case PieceMovementEnum::ACTIVATE_MOVE:
            return ActivatePiece(pieceMovementDto);
        case PieceMovementEnum::NORMAL_MOVE:
            return MovePiece(pieceMovementDto);
        case PieceMovementEnum::FINISH_MOVE:
            return FinishPiece(pieceMovementDto);
        case PieceMovementEnum::INCREASE_FINISH_ORDER:
            return IncreaseFinishPiece(pieceMovementDto);
        // Going home is a consequence of a kick, not a move a player can make.
        case PieceMovementEnum::RETURN_HOME:
            break;
    }
    return std::nullopt;
}

// The mover steps back first, which empties the target for the kicked piece. The reverse order
// would overwrite the mover. Several moves must be undone newest first, as each undo expects the
// pieces where that move left them.
void Board::UndoMove(const PieceMoveResultDto& recentMoveResult) {
    const PieceMovementDto& move = recentMoveResult.move;
    ChangePiecePosition(move.toPosition, move.fromPosition);
    if (recentMoveResult.HasKick()) {
        ChangePiecePosition(recentMoveResult.kickedToHomePos, move.toPosition);
    }
}

// The piece must be on the board: otherwise its position is UNKNOWN_POSITION and
// ChangePiecePosition throws.
int Board::ReturnPieceToHome(PieceEnum piece) {
    const int home = HomePositionOfPiece(piece);
    ChangePiecePosition(PositionOfPiece(piece), home);
    return home;
}

void Board::ActivatePiece(PieceEnum piece) {
    ActivatePiece(PieceMovementDto::CreateActivateMove(
        piece, PositionOfPiece(piece), TeamActivatePosition(EnumUtils::TeamOfPiece(piece))));
}

// Steps along the track without regard to the door, the dice or pieces in between. For a piece off
// the track the target is UNKNOWN_POSITION, but MovePiece refuses the start before it looks at the
// target. The result is dropped, so a refusal shows only in the unchanged board.
void Board::MovePieceByStep(PieceEnum piece, int stepAmount) {
    const int from = PositionOfPiece(piece);
    MovePiece(PieceMovementDto::CreateNormalMove(piece, from,
                                                 MovementPositionFromStepAmount(from, stepAmount)));
}

void Board::MovePieceToPosition(PieceEnum piece, int position) {
    MovePiece(PieceMovementDto::CreateNormalMove(piece, PositionOfPiece(piece), position));
}

// A finishPlace outside 0 to 5 becomes UNKNOWN_POSITION, which throws before a cell is written.
void Board::FinishPiece(PieceEnum piece, int finishPlace) {
    FinishPiece(PieceMovementDto::CreateFinishMove(
        piece, PositionOfPiece(piece),
        FinishPositionOfTeam(EnumUtils::TeamOfPiece(piece), finishPlace)));
}

void Board::IncreaseFinishPiece(PieceEnum piece) {
    const int from = PositionOfPiece(piece);
    IncreaseFinishPiece(PieceMovementDto::CreateIncreaseFinishOrderMove(piece, from, from + 1));
}

// ---------------------------------------------------------------------------------------------
// Rules queries

MoveList Board::GenerateAvailableMoves(TeamEnum team, int dice1, int dice2) const {
    RequireTeam(team, "GenerateAvailableMoves");
    MoveList moves;
    const int total = dice1 + dice2;
    const bool isDouble = dice1 == dice2;
    const int start = TeamActivatePosition(team);
    const int ladder0 = FinishPositionOfTeam(team, 0);

    // 1. Ladder climbs, lowest cell first.
    std::uint64_t ladderOccupied = 0;  // bit k: ladder order k holds a piece
    for (int order = 0; order < TEAM_FINISH_POSITION_COUNT; ++order) {
        const int cell = ladder0 + order;
        const int piece = Cell(cell);
        if (piece == PIECE_EMPTY_VALUE) {
            continue;
        }
        ladderOccupied |= std::uint64_t{1} << order;
        // A climb is a single rung, given by a double or by a total equal to the rung reached,
        // counted from 1. From order 2 a total of 4 fits, as 4 - 1 = 2 + 1, and leads to order 3,
        // the fourth rung. The top rung has nowhere to go.
        if (order < TEAM_FINISH_POSITION_COUNT - 1 && (isDouble || total - 1 == order + 1) &&
            Cell(cell + 1) == PIECE_EMPTY_VALUE) {
            moves.push_back(PieceMovementDto::CreateIncreaseFinishOrderMove(
                static_cast<PieceEnum>(piece), cell, cell + 1));
        }
    }

    // 2. Activations: only the kind of throw matters, not its total.
    const bool oneAndSix = (dice1 == 1 && dice2 == 6) || (dice1 == 6 && dice2 == 1);
    // A teammate on the start square blocks the whole yard, while an opponent there does not and
    // will be kicked. Each piece still in the yard gets its own move.
    if ((isDouble || oneAndSix) && !CellIsTeam(start, team)) {
        const int firstHome = 52 + 4 * ToInt(team);
        for (int cell = firstHome; cell < firstHome + 4; ++cell) {
            const int piece = Cell(cell);
            if (piece != PIECE_EMPTY_VALUE) {
                moves.push_back(PieceMovementDto::CreateActivateMove(static_cast<PieceEnum>(piece),
                                                                     cell, start));
            }
        }
    }

    // 3. Track moves, by position.
    //
    // A piece walks square by square: each square it passes must be empty, it may not end on its
    // own team, and from its door it turns onto its ladder. This runs for every throw and every
    // bot trial, so instead of walking, the squares ahead of a piece are read as one bit mask of
    // its path (track squares up to its door, then its six ladder cells): a move of n steps is
    // possible when the first n - 1 bits are clear and the n-th square is not its own.
    if (total <= 0) {
        return moves;
    }
    const int firstPiece = 4 * ToInt(team) - 3;
    const auto isOwn = [firstPiece](int piece) {
        // One comparison covers both ends of the range. For team 2 the pieces 5 to 8 become 0 to
        // 3, and an empty cell becomes -5, which is huge as an unsigned number.
        return static_cast<unsigned>(piece - firstPiece) < 4u;
    };
    const int* cells = positions->data();
    // One flag byte per square (a loop the compiler turns into vector compares), then eight
    // flags at a time packed into bits.
    std::array<std::uint8_t, TRACK> occupiedFlags;
    std::array<std::uint8_t, TRACK> ownFlags;
    for (int cell = 0; cell < TRACK; ++cell) {
        occupiedFlags[static_cast<std::size_t>(cell)] = cells[cell] != PIECE_EMPTY_VALUE;
        ownFlags[static_cast<std::size_t>(cell)] = isOwn(cells[cell]);
    }
    const std::uint64_t occupied = PackFlags(occupiedFlags);  // bit i: square i holds a piece
    std::uint64_t own = PackFlags(ownFlags);  // bit i: square i holds a piece of this team
    constexpr std::uint64_t TRACK_MASK = (std::uint64_t{1} << TRACK) - 1;
    const int door = TeamFinishDoorPosition(team);
    const int half = total / 2;
    while (own != 0) {
        // Takes the lowest set bit and clears it, so the loop runs once for each own piece on the
        // track, in order of square.
        const int from = std::countr_zero(own);
        own &= own - 1;
        // Steps 1..doorDistance stay on the track (the door is step doorDistance); step
        // doorDistance + 1 + k is ladder order k. A piece on its door has doorDistance = 0 and goes
        // straight up.
        const int doorDistance = door - from < 0 ? door - from + TRACK : door - from;
        const int shift = from + 1;
        // Turns the 56-bit ring so that bit 0 is the square after the piece. For a piece on 54,
        // square 55 becomes bit 0 and square 0 bit 1. The next line drops the squares beyond the
        // door, and with them the piece's own bit, which has come round to bit 55.
        std::uint64_t ahead = ((occupied >> shift) | (occupied << (TRACK - shift))) & TRACK_MASK;
        ahead &= doorDistance == 0 ? 0 : (std::uint64_t{1} << doorDistance) - 1;
        // The ladder bits follow directly after the door. With the door 3 squares ahead, bits 0 to
        // 2 are track and bits 3 to 8 the ladder, so 5 steps need bits 0 to 3 clear and end on
        // ladder order 1. The longest path has 55 + 6 = 61 bits and fits.
        const std::uint64_t path = ahead | (ladderOccupied << doorDistance);
        const int pathLength = doorDistance + TEAM_FINISH_POSITION_COUNT;

        const auto cellAtStep = [&](int step) {
            return step <= doorDistance ? (from + step) % TRACK
                                        : ladder0 + (step - doorDistance - 1);
        };
        const auto reachable = [&](int step) {
            // Nothing on the first step - 1 squares, no overshoot past the top, not onto own.
            const std::uint64_t before = (std::uint64_t{1} << (step - 1)) - 1;
            // The length is tested first, because cellAtStep would run off the ladder for a longer
            // step. An opponent on the last square is allowed and gets kicked.
            return step <= pathLength && (path & before) == 0 && !isOwn(cells[cellAtStep(step)]);
        };
        int target = UNKNOWN_POSITION;
        int steps = 0;
        // The full total has priority, and half of a double is a fallback: with two fours a piece
        // tries 8 steps and turns to 4 if 8 are not possible.
        if (reachable(total)) {
            steps = total;
        } else if (isDouble && half > 0 && reachable(half)) {
            steps = half;
        }
        if (steps > 0) {
            target = cellAtStep(steps);
            const auto id = static_cast<PieceEnum>(cells[from]);
            moves.push_back(steps > doorDistance
                                ? PieceMovementDto::CreateFinishMove(id, from, target)
                                : PieceMovementDto::CreateNormalMove(id, from, target));
        }
    }
    return moves;
}

// Tests one given move without building the list, starting from its claims: the piece must belong
// to the team and stand where the move says. The range tests come before the cells are read, since
// Cell does not check. An own piece on the target refuses any kind of move here, so the cases
// below need not look for it again.
bool Board::AcceptsMove(TeamEnum team, int dice1, int dice2, const PieceMovementDto& move) const {
    const int from = move.fromPosition;
    const int to = move.toPosition;
    if (!IsPlayingTeam(team) || EnumUtils::TeamOfPiece(move.piece) != team ||
        !DataUtils::IsDiceNumberValid(dice1) || !DataUtils::IsDiceNumberValid(dice2) || from < 0 ||
        from >= TOTAL_POSITIONS || to < 0 || to >= TOTAL_POSITIONS ||
        Cell(from) != ToInt(move.piece) || CellIsTeam(to, team)) {
        return false;
    }
    const int total = dice1 + dice2;
    const bool isDouble = DataUtils::DiceResultDouble(dice1, dice2);
    const auto throwGives = [&](int steps) {
        return steps == total || (isDouble && steps == total / 2);
    };
    // Any of the `count` track squares after `start` holds a piece of the team.
    const auto ownAhead = [&](int start, int count) {
        int position = start;
        for (int step = 0; step < count; ++step) {
            position = WrapTrack(position + 1);
            if (CellIsTeam(position, team)) {
                return true;
            }
        }
        return false;
    };
    const int ladder0 = FinishPositionOfTeam(team, 0);
    const auto isOwnLadder = [ladder0](int position) {
        return position >= ladder0 && position < ladder0 + TEAM_FINISH_POSITION_COUNT;
    };
    switch (move.movementType) {
        case PieceMovementEnum::ACTIVATE_MOVE:
            return (isDouble || DataUtils::DiceResultOneAndSix(dice1, dice2)) &&
                   from == HomePositionOfPiece(move.piece) && to == TeamActivatePosition(team);
        case PieceMovementEnum::NORMAL_MOVE: {
            if (!IsMovementPosition(from) || !IsMovementPosition(to)) {
                return false;
            }
            // From its door a piece goes up its ladder, never on along the track.
            const int steps = DistanceBetweenMovementPositions(from, to);
            // The target was checked above, so steps - 1 squares are left to look at. ownAhead
            // reacts to the team's own pieces only.
            return steps > 0 && steps <= DistanceToFinishDoorPoint(team, from) &&
                   throwGives(steps) && !ownAhead(from, steps - 1);
        }
        case PieceMovementEnum::FINISH_MOVE: {
            if (!IsMovementPosition(from) || !isOwnLadder(to)) {
                return false;
            }
            const int doorDistance = DistanceToFinishDoorPoint(team, from);
            // The step onto the ladder counts as one: with the door 3 squares away, order 1 takes
            // 3 + 1 + 1 = 5 steps. Here ownAhead covers the door too, as the piece passes over it.
            if (!throwGives(doorDistance + 1 + (to - ladder0)) || ownAhead(from, doorDistance)) {
                return false;
            }
            // Each rung up to and including the target must be empty, since a piece cannot pass
            // another on the ladder.
            for (int cell = ladder0; cell <= to; ++cell) {
                if (Cell(cell) != PIECE_EMPTY_VALUE) {
                    return false;
                }
            }
            return true;
        }
        case PieceMovementEnum::INCREASE_FINISH_ORDER: {
            const int order = from - ladder0;
            return isOwnLadder(from) && order < TEAM_FINISH_POSITION_COUNT - 1 && to == from + 1 &&
                   Cell(to) == PIECE_EMPTY_VALUE && (isDouble || total - 1 == order + 1);
        }
        case PieceMovementEnum::RETURN_HOME:
            break;
    }
    return false;
}

bool Board::IsWin(TeamEnum team) const {
    RequireTeam(team, "IsWin");
    const int ladder0 = FinishPositionOfTeam(team, 0);
    // A team has won when its four pieces fill the four top rungs, orders 2 to 5. The check asks
    // whether those cells are occupied, not by whom.
    for (int order = 5; order >= 2; --order) {
        if (Cell(ladder0 + order) == PIECE_EMPTY_VALUE) {
            return false;
        }
    }
    return true;
}

// Rungs score 100 to 600 and track squares 1 to 56 by distance from the start, so a single rung
// outweighs any track square. Yard pieces score nothing. A piece on the top rung and one on the
// start square make 601.
int Board::CountTeamScore(TeamEnum team) const {
    RequireTeam(team, "CountTeamScore");
    int score = 0;
    const int ladder0 = FinishPositionOfTeam(team, 0);
    for (int order = 0; order < TEAM_FINISH_POSITION_COUNT; ++order) {
        if (Cell(ladder0 + order) != PIECE_EMPTY_VALUE) {
            score += 100 * (order + 1);
        }
    }
    const int start = TeamActivatePosition(team);
    for (int cell = 0; cell < TRACK; ++cell) {
        if (Cell(cell) != PIECE_EMPTY_VALUE && CellIsTeam(cell, team)) {
            const int steps = cell - start;
            score += (steps < 0 ? steps + TRACK : steps) + 1;
        }
    }
    return score;
}

std::vector<TeamEnum> Board::PlayTeamsOrder() const {
    std::vector<std::pair<TeamEnum, int>> scores;
    scores.reserve(playTeams->size());
    for (const TeamEnum team : *playTeams) {
        // A team seated twice is scored once, at its first seat.
        const bool seen = std::any_of(scores.begin(), scores.end(),
                                      [team](const auto& entry) { return entry.first == team; });
        if (!seen) {
            scores.emplace_back(team, CountTeamScore(team));
        }
    }
    // Highest score first. The sort is stable, so teams with equal scores stay in seat order.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<TeamEnum> order;
    order.reserve(scores.size());
    for (const auto& entry : scores) {
        order.push_back(entry.first);
    }
    return order;
}

// Collects the step counts the team is hoping for, in order of cell and not of piece number. A
// track piece without a clear target adds no entry, so the values close up and the unused places
// at the end keep -1.
std::array<int, 4> Board::FindExpectedMoves(TeamEnum team) const {
    RequireTeam(team, "FindExpectedMoves");
    std::array<int, 4> expected = {-1, -1, -1, -1};
    std::size_t fill = 0;
    for (int cell = 0; cell < TOTAL_POSITIONS && fill < expected.size(); ++cell) {
        if (Cell(cell) == PIECE_EMPTY_VALUE || !CellIsTeam(cell, team)) {
            continue;
        }
        if (!IsMovementPosition(cell)) {
            expected[fill++] = 0;  // yard or ladder: any double frees or lifts it
            continue;
        }
        // An opponent before the door comes first, as long as nothing stands in between. Failing
        // that, the distance to the door counts if the way there is empty.
        const int opponent = NearestOpponentPosition(team, cell);
        if (opponent != UNKNOWN_POSITION) {
            const int steps = ClearMovementDistance(cell, opponent, false);
            if (steps != UNKNOWN_POSITION) {
                expected[fill++] = steps;
                continue;
            }
        }
        const int doorDistance = DistanceClearToFinishDoor(team, cell);
        if (doorDistance != UNKNOWN_POSITION) {
            expected[fill++] = doorDistance;
        }
    }
    return expected;
}

}  // namespace gallop::core
