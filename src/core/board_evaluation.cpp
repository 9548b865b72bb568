/*
 * Picks a move for a computer player by playing each candidate on the board, scoring the layout
 * that results and taking the move back. A layout's score sums its pieces on the track and the
 * finish ladders: the mover's pieces add their value, other teams' pieces subtract twice theirs,
 * and pieces in the yards add nothing. EvaluateBoard scores track pieces through a TrackView
 * snapshot and ladder pieces through ScoreOfPosition. The track rules exist twice, in
 * TrackView::Score and in the BonusScore functions built on Board's searches, so a change to one
 * must be made in the other.
 */
#include "core/board_evaluation.h"

#include <stdexcept>

#include "core/enum_utils.h"

namespace gallop::core {

// Trial moves are made on the caller's board, so any Board sharing its cells sees them until they
// are undone. A lone move is returned without being tried. Equal scores keep the earlier move,
// because only a strictly higher score replaces the best.
PieceMovementDto BoardEvaluation::BestMove(Board& board, const MoveList& availableMoves) {
    if (availableMoves.empty()) {
        throw std::invalid_argument("BoardEvaluation::BestMove: no moves to choose from");
    }
    if (availableMoves.size() == 1) {
        return availableMoves.front();
    }
    // Every candidate is scored from the first move's team, so the list must hold moves of one
    // team only.
    const TeamEnum team = availableMoves.front().Team();
    const PieceMovementDto* best = nullptr;
    // A move is chosen only if it scores above this floor, so changed weights must keep reachable
    // totals higher.
    int bestScore = -9999;
    for (const PieceMovementDto& move : availableMoves) {
        const auto result = board.MakeMove(move);
        if (!result) {
            continue;  // not a legal move on this board: never chosen
        }
        const int score = EvaluateBoard(board, team);
        // Undone before the next candidate is tried, so that each one starts from the same layout.
        board.UndoMove(*result);
        if (score > bestScore) {
            best = &move;
            bestScore = score;
        }
    }
    // best is still null here when the board refused every move; the first one is then returned.
    return best != nullptr ? *best : availableMoves.front();
}

namespace {

// Steps forward on the circular track, 0 to 55 for two track squares. From 50 to 3 the difference
// is -47, and adding 56 gives 9.
constexpr int Forward(int from, int to) {
    const int distance = to - from;
    return distance < 0 ? distance + Board::TOTAL_MOVEMENT_POSITIONS : distance;
}

// The door is the square just before the team's start: 13, 27 and 41 for teams 2 to 4. Team 1
// starts at 0, where the formula would give -1, so it wraps to 55.
constexpr int DoorOf(int team) {
    return team == 1 ? 55 : (team - 1) * 14 - 1;
}

// The occupied track squares in increasing order. The bot scores a board thousands of times a
// match, and every track bonus asks "what is the next piece ahead": answering from this short
// list instead of walking the track square by square makes a board evaluation several times
// cheaper. Gives exactly what the square-by-square searches of Board give.
class TrackView {
  public:
    // Takes a snapshot, so a view must be rebuilt after any move. Ids run from 1 with four to a
    // team: 4 gives team 1 and 5 gives team 2.
    explicit TrackView(const Board::PositionArray& cells) {
        for (int position = 0; position < Board::TOTAL_MOVEMENT_POSITIONS; ++position) {
            const int piece = cells[static_cast<std::size_t>(position)];
            if (piece != Board::PIECE_EMPTY_VALUE) {
                squares[count] = position;
                teams[count] = (piece - 1) / 4 + 1;
                ++count;
            }
        }
    }

    // The track score of a piece of `team` (1..4) on `position`, entry `self` of the list.
    int Score(int team, int self) const {
        const int position = squares[self];
        const int door = DoorOf(team);
        const int doorDistance = Forward(position, door);
        // Searches end at the door; from the door itself they go once round, back to it.
        const int searchLength = doorDistance == 0 ? Board::TOTAL_MOVEMENT_POSITIONS : doorDistance;

        int firstAhead = -1;  // distance to the next piece of any team
        int opponent = -1;    // entry of the nearest opponent within the search
        int teammate = -1;    // distance to the nearest teammate within the search
        // Walks the list circularly from the next entry; at k == count it arrives back at the
        // piece itself.
        for (int k = 1; k <= count; ++k) {
            const int entry = (self + k) % count;
            // Forward would return 0 for the piece's own square, but coming back to it means a
            // full lap of 56.
            const int distance =
                entry == self ? Board::TOTAL_MOVEMENT_POSITIONS : Forward(position, squares[entry]);
            // Squares are stored in increasing order, so distances grow with k and no later entry
            // can be in range.
            if (distance > searchLength) {
                break;
            }
            if (firstAhead < 0) {
                firstAhead = distance;
            }
            if (teams[entry] != team) {
                if (opponent < 0) {
                    opponent = entry;
                }
            } else if (teammate < 0) {
                teammate = distance;
            }
            // Stopping early is safe for firstAhead, which the first entry in range has already
            // set.
            if (opponent >= 0 && teammate >= 0) {
                break;
            }
        }

        // Progress counts from the team's own start square: team 2 starts at 14, so a piece on 10
        // has gone 52 steps.
        int score = BoardEvaluation::MOVEMENT_POSITION_SCORE +
                    BoardEvaluation::MOVEMENT_POSITION_STEP_SCORE *
                        Forward((team - 1) * Board::TEAM_START_POSITION_DIFFERENT, position);

        // Door: clear when no piece stands after this one up to and including the door.
        const bool clear = doorDistance == 0 || firstAhead < 0 || firstAhead > doorDistance;
        // For team 1 on 50 the door is 5 away. A piece on 53 or on 55 itself blocks the bonus.
        // Standing on the door earns the full amount.
        if (clear && doorDistance <= BoardEvaluation::IDEAL_DISTANCE_TO_FINISH_DOOR_MAX) {
            score += BoardEvaluation::WEIGHT_REACHING_FINISH_DOOR *
                     (BoardEvaluation::IDEAL_DISTANCE_TO_FINISH_DOOR_MAX - doorDistance);
        }

        if (opponent >= 0 && squares[opponent] != position) {
            const int distance = Forward(position, squares[opponent]);
            const int opponentDoorDistance = Forward(squares[opponent], DoorOf(teams[opponent]));
            // Chasing pays only when the target is also close to its own door. The bonus grows as
            // either distance shrinks.
            if (distance >= BoardEvaluation::IDEAL_CHASING_ENEMY_DISTANCE_MIN &&
                distance <= BoardEvaluation::IDEAL_CHASING_ENEMY_DISTANCE_MAX &&
                opponentDoorDistance <= BoardEvaluation::IDEAL_DISTANCE_TO_FINISH_DOOR_MAX) {
                score +=
                    BoardEvaluation::WEIGHT_CHASING_ENEMY *
                    ((BoardEvaluation::IDEAL_CHASING_ENEMY_DISTANCE_MAX - distance) +
                     (BoardEvaluation::IDEAL_DISTANCE_TO_FINISH_DOOR_MAX - opponentDoorDistance));
            }
        }

        // A teammate found at distance 56 is the piece itself: no bonus.
        if (teammate >= BoardEvaluation::IDEAL_STICK_TOGETHER_DISTANCE_MIN &&
            teammate <= BoardEvaluation::IDEAL_STICK_TOGETHER_DISTANCE_MAX) {
            score += BoardEvaluation::IDEAL_STICK_TOGETHER_DISTANCE_MAX - teammate;
        }
        return score;
    }

    int Count() const { return count; }
    int TeamAt(int entry) const { return teams[entry]; }

  private:
    // squares and teams are parallel arrays, and only their first count entries are meaningful.
    int squares[Board::TOTAL_POSITIONS]{};
    int teams[Board::TOTAL_POSITIONS]{};
    int count = 0;
};

}  // namespace

// An own piece worth 100 and an opposing one worth 60 total 100 - 120 = -20. Sending an opponent
// to its yard therefore removes its doubled deduction.
int BoardEvaluation::EvaluateBoard(const Board& board, TeamEnum team) {
    const auto& cells = board.Positions();
    const int own = ToInt(team);
    int total = 0;
    const TrackView track(cells);
    for (int entry = 0; entry < track.Count(); ++entry) {
        const int pieceTeam = track.TeamAt(entry);
        // Each piece is scored by its own team's start and door; whose side it is on matters only
        // for the sign below.
        const int score = track.Score(pieceTeam, entry);
        total += pieceTeam == own ? score : -2 * score;
    }
    for (int position = Board::BOARD_START_FINISH_POS; position < Board::TOTAL_POSITIONS;
         ++position) {
        const int piece = cells[static_cast<std::size_t>(position)];
        if (piece == Board::PIECE_EMPTY_VALUE) {
            continue;
        }
        const int score = ScoreOfPosition(board, EnumUtils::TeamOfPiece(piece), position);
        total += EnumUtils::TeamOfPiece(piece) == team ? score : -2 * score;
    }
    return total;
}

// Here team is the owner of the piece on position, not the side being evaluated. Yard cells and
// invalid positions get UNKNOWN_SCORE.
int BoardEvaluation::ScoreOfPosition(const Board& board, TeamEnum team, int position) {
    if (Board::IsFinishPosition(position)) {
        return FinishPositionScore() +
               BonusScoreOfFinishPosition(Board::FinishOrderOfFinishPosition(position));
    }
    if (Board::IsMovementPosition(position)) {
        return MOVEMENT_POSITION_SCORE + BonusScoreOfMovementPosition(team, position) +
               WEIGHT_REACHING_FINISH_DOOR * BonusScoreReachingFinishDoor(board, team, position) +
               WEIGHT_CHASING_ENEMY * BonusScoreOfChasingEnemy(board, team, position) +
               BonusScoreOfStickTogether(board, team, position);
    }
    return UNKNOWN_SCORE;
}

int BoardEvaluation::FinishPositionScore() {
    return 236;  // the base of every ladder cell; the order bonus is added on top
}

// The order counts from 0, one behind the constants' names: 1 selects the ORDER_2 bonus. Order 0
// and any unexpected value take the default.
int BoardEvaluation::BonusScoreOfFinishPosition(int finishOrder) {
    switch (finishOrder) {
        case 1:
            return FINISH_ORDER_2_BONUS_SCORE;
        case 2:
            return FINISH_ORDER_3_BONUS_SCORE;
        case 3:
            return FINISH_ORDER_4_BONUS_SCORE;
        case 4:
            return FINISH_ORDER_5_BONUS_SCORE;
        case 5:
            return FINISH_ORDER_6_BONUS_SCORE;
        default:
            return FINISH_ORDER_1_BONUS_SCORE;
    }
}

// A negative distance earns nothing, while 0 earns the whole maximum.
int BoardEvaluation::BonusScoreReachingFinishDoor(const Board& board, TeamEnum team, int position) {
    const int remaining = board.DistanceClearToFinishDoor(team, position);
    if (remaining >= 0 && remaining <= IDEAL_DISTANCE_TO_FINISH_DOOR_MAX) {
        return IDEAL_DISTANCE_TO_FINISH_DOOR_MAX - remaining;
    }
    return 0;
}

int BoardEvaluation::BonusScoreOfChasingEnemy(const Board& board, TeamEnum team, int position) {
    const int opponent = board.NearestOpponentPosition(team, position);
    // This must precede the distance call, which throws for anything but track positions.
    if (opponent == Board::UNKNOWN_POSITION || opponent == position) {
        return 0;
    }
    const int distance = Board::DistanceBetweenMovementPositions(position, opponent);
    if (distance < IDEAL_CHASING_ENEMY_DISTANCE_MIN ||
        distance > IDEAL_CHASING_ENEMY_DISTANCE_MAX) {
        return 0;
    }
    const TeamEnum opponentTeam = EnumUtils::TeamOfPiece(board.CurrentPieceAtPosition(opponent));
    const int opponentDoorDistance = Board::DistanceToFinishDoorPoint(opponentTeam, opponent);
    if (opponentDoorDistance > IDEAL_DISTANCE_TO_FINISH_DOOR_MAX) {
        return 0;
    }
    return (IDEAL_CHASING_ENEMY_DISTANCE_MAX - distance) +
           (IDEAL_DISTANCE_TO_FINISH_DOOR_MAX - opponentDoorDistance);
}

int BoardEvaluation::BonusScoreOfStickTogether(const Board& board, TeamEnum team, int position) {
    const int teammate = board.NearestTeammatePosition(team, position);
    // A search that comes back to the piece's own square has found no teammate; TrackView sees the
    // same case as distance 56.
    if (teammate == Board::UNKNOWN_POSITION || teammate == position) {
        return 0;
    }
    const int distance = Board::DistanceBetweenMovementPositions(position, teammate);
    if (distance >= IDEAL_STICK_TOGETHER_DISTANCE_MIN &&
        distance <= IDEAL_STICK_TOGETHER_DISTANCE_MAX) {
        return IDEAL_STICK_TOGETHER_DISTANCE_MAX - distance;
    }
    return 0;
}

// Throws std::invalid_argument off the track, so ScoreOfPosition checks the position first.
int BoardEvaluation::BonusScoreOfMovementPosition(TeamEnum team, int position) {
    return MOVEMENT_POSITION_STEP_SCORE * Board::DistanceFromActivatePoint(team, position);
}

}  // namespace gallop::core
