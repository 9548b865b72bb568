#include "match/game_player.h"

#include <fmt/format.h>

#include "core/board_evaluation.h"

namespace gallop::match {

GamePlayer::GamePlayer(int playerIndex, core::TeamEnum team, PlayerTypeEnum type)
    : playerIndex(playerIndex), team(team), type(type) {}

void GamePlayer::RollDice(const core::DiceData& expectResult) {
    if (playerActionListener != nullptr) {
        playerActionListener->OnPlayerRollDice(expectResult.Dice1, expectResult.Dice2);
    }
}

void GamePlayer::MakeMove(const core::PieceMovementDto& pieceMovement) {
    if (playerActionListener != nullptr) {
        playerActionListener->OnPlayerMakeMove(pieceMovement);
    }
}

core::PieceMovementDto GamePlayer::FindBestMove(core::Board& board,
                                                const core::MoveList& availableMoves) const {
    return core::BoardEvaluation::BestMove(board, availableMoves);
}

void GamePlayer::ResetRuntimeValues() {
    IdleCount = 0;
    KickingCount = 0;
    KickedCount = 0;
}

std::string GamePlayer::ToString() const {
    return fmt::format("{0}: {1}, {2}", playerIndex, core::ToString(team), match::ToString(type));
}

}  // namespace gallop::match
