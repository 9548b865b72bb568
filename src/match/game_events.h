#pragma once

#include <string>
#include <vector>

#include "core/team_enum.h"
#include "match/chat_type_enum.h"
#include "match/dice_verdict.h"
#include "match/player_data.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine

namespace gallop::board {
class PieceBehavior;
}

namespace gallop::match {

// What the game loop tells the in-game UI, step by step. Reached through
// GameState::GameUIManagerInvoker; BaseGameManager::IGameEvents names the same interface.
class IGameEvents {
  public:
    virtual ~IGameEvents() = default;
    // Once per game, when the loop starts.
    virtual void OnNewGame() = 0;
    virtual void OnNewTurn(core::TeamEnum teamTurn) = 0;
    // Before each throw is chosen, extra throws included.
    virtual void OnPrepareRollDice() = 0;
    // When a local human taps to throw, and on every device when the throw arrives.
    virtual void OnStartRollDice() = 0;
    virtual void OnDiceRolled(core::TeamEnum team, int dice1, int dice2) = 0;
    // The scene objects of the movable pieces, one per move, in move-list order.
    virtual void OnPrepareGoPiece(const std::vector<engine::SceneObject*>& availableMovePieces) = 0;
    // When a local human picks a piece.
    virtual void OnStartGoPiece() = 0;
    virtual void OnPieceKick(board::PieceBehavior& kickPiece,
                             board::PieceBehavior& kickedPiece) = 0;
    // The seats' records from first to last.
    virtual void OnGameFinish(const std::vector<PlayerData>& orderedPlayerData) = 0;
    // The answer to a quit request: true while a game is still running.
    virtual void OnQuitReady(bool needConfirmQuit) = 0;
    // The match is over and the UI may leave the scene.
    virtual void QuitFinalize() = 0;
    virtual void OnChatReceived(int playerIndex, ChatTypeEnum chatType, int chatItemIndex) = 0;
    virtual void OnOtherPlayerDisconnected(const std::string& playerName, core::TeamEnum team) = 0;
    virtual void OnNetworkFailure() = 0;
    // Online, when the referee revealed the dice seed at the end of the match (before or after
    // the finish): whether the match's dice were the committed ones.
    virtual void OnDiceVerdict(const DiceVerdict& verdict) = 0;
    // A refereed match: another player's connection dropped (the referee plays its seat until
    // it is back) and its return.
    virtual void OnPlayerInactive(core::TeamEnum /*team*/) {}
    virtual void OnPlayerActive(core::TeamEnum /*team*/) {}
    // This device's connection dropped and it tries to get back into the match; then it is
    // back, the board, turn and clock as the referee has them.
    virtual void OnReconnecting() {}
    virtual void OnReconnected() {}
};

}  // namespace gallop::match
