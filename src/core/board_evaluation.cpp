#include "core/board_evaluation.h"

#include <stdexcept>

#include "core/enum_utils.h"

namespace gallop::core {

PieceMovementDto BoardEvaluation::BestMove(Board& board, const MoveList& availableMoves) {
    if (availableMoves.empty()) {
        throw std::invalid_argument("BoardEvaluation::BestMove: no moves to choose from");
    }
    if (availableMoves.size() == 1) {
        return availableMoves.front();
    }
    const TeamEnum team = availableMoves.front().Team();
    const PieceMovementDto* best = nullptr;
    int bestScore = -9999;
    for (const PieceMovementDto& move : availableMoves) {
        const auto result = board.MakeMove(move);
        if (!result) {
            continue;  // not a legal move on this board: never chosen
        }
        const int score = EvaluateBoard(board, team);
        board.UndoMove(*result);
        if (score > bestScore) {
            best = &move;
            bestScore = score;
        }
    }
    return best != nullptr ? *best : availableMoves.front();
}

int BoardEvaluation::EvaluateBoard(const Board& board, TeamEnum team) {
    const auto& cells = board.Positions();
    int total = 0;
    for (int position = 0; position < Board::TOTAL_POSITIONS; ++position) {
        const int piece = cells[static_cast<std::size_t>(position)];
        if (piece == Board::PIECE_EMPTY_VALUE || Board::IsHomePosition(position)) {
            continue;
        }
        const TeamEnum pieceTeam = EnumUtils::TeamOfPiece(piece);
        const int score = ScoreOfPosition(board, pieceTeam, position);
        total += pieceTeam == team ? score : -2 * score;
    }
    return total;
}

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

int BoardEvaluation::BonusScoreOfFinishPosition(int finishOrder) {
    switch (finishOrder) {
        case 1: return FINISH_ORDER_2_BONUS_SCORE;
        case 2: return FINISH_ORDER_3_BONUS_SCORE;
        case 3: return FINISH_ORDER_4_BONUS_SCORE;
        case 4: return FINISH_ORDER_5_BONUS_SCORE;
        case 5: return FINISH_ORDER_6_BONUS_SCORE;
        default: return FINISH_ORDER_1_BONUS_SCORE;
    }
}

int BoardEvaluation::BonusScoreReachingFinishDoor(const Board& board, TeamEnum team, int position) {
    const int remaining = board.DistanceClearToFinishDoor(team, position);
    if (remaining >= 0 && remaining <= IDEAL_DISTANCE_TO_FINISH_DOOR_MAX) {
        return IDEAL_DISTANCE_TO_FINISH_DOOR_MAX - remaining;
    }
    return 0;
}

int BoardEvaluation::BonusScoreOfChasingEnemy(const Board& board, TeamEnum team, int position) {
    const int opponent = board.NearestOpponentPosition(team, position);
    if (opponent == Board::UNKNOWN_POSITION || opponent == position) {
        return 0;
    }
    const int distance = Board::DistanceBetweenMovementPositions(position, opponent);
    if (distance < IDEAL_CHASING_ENEMY_DISTANCE_MIN || distance > IDEAL_CHASING_ENEMY_DISTANCE_MAX) {
        return 0;
    }
    const TeamEnum opponentTeam = EnumUtils::TeamOfPiece(board.CurrentPieceAtPosition(opponent));
    const int opponentToDoor = Board::DistanceToFinishDoorPoint(opponentTeam, opponent);
    if (opponentToDoor > IDEAL_DISTANCE_TO_FINISH_DOOR_MAX) {
        return 0;
    }
    return (IDEAL_CHASING_ENEMY_DISTANCE_MAX - distance) +
           (IDEAL_DISTANCE_TO_FINISH_DOOR_MAX - opponentToDoor);
}

int BoardEvaluation::BonusScoreOfStickTogether(const Board& board, TeamEnum team, int position) {
    const int teammate = board.NearestTeammatePosition(team, position);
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

int BoardEvaluation::BonusScoreOfMovementPosition(TeamEnum team, int position) {
    return MOVEMENT_POSITION_STEP_SCORE * Board::DistanceFromActivatePoint(team, position);
}

}  // namespace gallop::core
