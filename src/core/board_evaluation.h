#pragma once

#include "core/board.h"
#include "core/move_list.h"
#include "core/piece_movement_dto.h"
#include "core/team_enum.h"

namespace gallop::core {

// The bot's one-move look-ahead: try every legal move, score the resulting board from the
// mover's point of view, keep the best.
class BoardEvaluation {
  public:
    static constexpr int MOVEMENT_POSITION_SCORE = 100;
    static constexpr int MOVEMENT_POSITION_STEP_SCORE = 1;
    static constexpr int IDEAL_CHASING_ENEMY_DISTANCE_MIN = 2;
    static constexpr int IDEAL_CHASING_ENEMY_DISTANCE_MAX = 14;
    static constexpr int IDEAL_DISTANCE_TO_FINISH_DOOR_MAX = 20;
    static constexpr int IDEAL_STICK_TOGETHER_DISTANCE_MIN = 6;
    static constexpr int IDEAL_STICK_TOGETHER_DISTANCE_MAX = 28;
    static constexpr int FINISH_ORDER_1_BONUS_SCORE = -80;
    static constexpr int FINISH_ORDER_2_BONUS_SCORE = -10;
    static constexpr int FINISH_ORDER_3_BONUS_SCORE = 60;
    static constexpr int FINISH_ORDER_4_BONUS_SCORE = 80;
    static constexpr int FINISH_ORDER_5_BONUS_SCORE = 90;
    static constexpr int FINISH_ORDER_6_BONUS_SCORE = 100;
    static constexpr int WEIGHT_REACHING_FINISH_DOOR = 4;
    static constexpr int WEIGHT_CHASING_ENEMY = 4;
    static constexpr int UNKNOWN_SCORE = 0;

    // The chosen move; ties keep the earlier move. Every trial move is undone, so the board's
    // cells are unchanged afterwards. Throws std::invalid_argument for an empty list.
    static PieceMovementDto BestMove(Board& board, const MoveList& availableMoves);

    static int EvaluateBoard(const Board& board, TeamEnum team);
    static int ScoreOfPosition(const Board& board, TeamEnum team, int position);
    static int FinishPositionScore();
    static int BonusScoreOfFinishPosition(int finishOrder);
    static int BonusScoreReachingFinishDoor(const Board& board, TeamEnum team, int position);
    static int BonusScoreOfChasingEnemy(const Board& board, TeamEnum team, int position);
    static int BonusScoreOfStickTogether(const Board& board, TeamEnum team, int position);
    static int BonusScoreOfMovementPosition(TeamEnum team, int position);
};

}  // namespace gallop::core
