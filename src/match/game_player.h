#pragma once

#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/move_list.h"
#include "core/piece_movement_dto.h"
#include "core/team_enum.h"
#include "match/player_type_enum.h"

namespace gallop::match {

// One occupied seat of the running match.
class GamePlayer {
  public:
    // Receives what the player does; the game manager.
    class IPlayerActionListener {
      public:
        virtual ~IPlayerActionListener() = default;
        virtual void OnPlayerRollDice(int diceResult1, int diceResult2) = 0;
        virtual void OnPlayerMakeMove(const core::PieceMovementDto& pieceMovement) = 0;
    };

    GamePlayer(int playerIndex, core::TeamEnum team, PlayerTypeEnum type);

    int playerIndex;
    core::TeamEnum team;
    PlayerTypeEnum type;
    std::uint8_t IdleCount = 0;  // this local human's consecutive throws without a move
    int KickingCount = 0;        // opponents this player kicked in the current game
    int KickedCount = 0;         // times this player's pieces were kicked
    IPlayerActionListener* playerActionListener = nullptr;  // not owned

    void RegisterListener(IPlayerActionListener* listener) { playerActionListener = listener; }
    // Both do nothing without a listener.
    void RollDice(const core::DiceData& expectResult);
    void MakeMove(const core::PieceMovementDto& pieceMovement);

    bool IsLocalPlayer() const { return type == PlayerTypeEnum::LOCAL_PLAYER; }
    core::PieceMovementDto FindBestMove(core::Board& board,
                                        const core::MoveList& availableMoves) const;
    void ResetRuntimeValues();

    // "0: RED, LOCAL_PLAYER"
    std::string ToString() const;
};

}  // namespace gallop::match
