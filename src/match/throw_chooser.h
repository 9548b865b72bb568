#pragma once

#include <string>
#include <string_view>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/dice_roll_utils.h"
#include "match/game_mode_enum.h"
#include "match/game_player.h"
#include "match/game_state.h"

namespace gallop::match {

// Decides the result of a throw before the player acts, and keeps the idle counter that the
// choice depends on. Shared by the game loop and the simulator, so both play the same dice.
class ThrowChooser {
  public:
    // Lines are logged under logTag (the game loop's own tag).
    ThrowChooser(core::DiceRollUtils& diceRoll, std::string logTag);

    // appLaunchCount is the launch counter of this run (1 on the first launch ever).
    core::DiceData ChooseThrow(GameModeEnum mode, const GameState& state, const core::Board& board,
                               int appLaunchCount);

    // After the moves of a throw are known. Only a local human's counter moves: a throw with a
    // move resets it; one without adds 1, wrapping to 0 from the mode's bound (4 offline,
    // 6 online).
    static void UpdateIdleCount(GamePlayer& player, bool hasMoves, bool online);

    // The first throw of every seat in round 1 of a single-player match is a double on the first
    // launch and on every even-numbered one.
    static bool IsLuckyLaunch(int appLaunchCount) {
        return appLaunchCount == 1 || appLaunchCount % 2 == 0;
    }

  private:
    core::DiceRollUtils& diceRoll;
    std::string logTag;
};

}  // namespace gallop::match
