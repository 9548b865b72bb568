/*
 * Picks a throw by testing cases in a fixed order, where the first match wins: online play, the
 * lucky launch, the idle player, then an ordinary roll at the current luck level. UpdateIdleCount
 * feeds the third case, since the counter it leaves on the player is what ChooseThrow reads for a
 * later throw.
 */
#include "match/throw_chooser.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "framework/log_utils.h"

namespace gallop::match {

using core::DiceData;
using core::DiceRollUtils;
using framework::LogUtils;

ThrowChooser::ThrowChooser(DiceRollUtils& diceRoll, std::string logTag)
    : diceRoll(diceRoll), logTag(std::move(logTag)) {}

DiceData ThrowChooser::ChooseThrow(GameModeEnum mode, const GameState& state,
                                   const core::Board& board, int appLaunchCount) {
    // Tested first, so an online throw rolls at level 0 and the helping cases below do not touch
    // it.
    if (mode == GameModeEnum::MULTI_ONLINE) {
        return diceRoll.RollRandom(0);
    }
    // Launches 1, 2, 4 and 6 pass, 3 and 5 do not.
    if (mode == GameModeEnum::SINGLE_OFFLINE && state.RoundNum == 1 && state.RollNum == 0 &&
        IsLuckyLaunch(appLaunchCount)) {
        LogUtils::Log(logTag, "Lucky roll for fresh & loyal players!");
        return diceRoll.RandomDouble();
    }
    const auto player = state.CurrentPlayer();
    // Without a current player the choice falls through to the ordinary roll.
    if (player && player->IdleCount >= DiceRollUtils::ROLL_ON_DEMAND_IDLE_COUNT_OFFLINE) {
        const auto expected = board.FindExpectedMoves(player->team);
        if (LogUtils::IsEnabled()) {
            LogUtils::Log(logTag, fmt::format("RollRandomOneInExpectNumbers, roll EXPECT in: {}",
                                              fmt::join(expected, ", ")));
        }
        return diceRoll.RollRandomOneInExpectNumbers(expected);
    }
    const int level = diceRoll.HumanLuckyLevelBonus();
    if (LogUtils::IsEnabled()) {
        LogUtils::Log(logTag, fmt::format("Roll random lucky level {0}", level));
    }
    return diceRoll.RollRandom(static_cast<std::uint8_t>(level));
}

void ThrowChooser::UpdateIdleCount(GamePlayer& player, bool hasMoves, bool online) {
    if (!player.IsLocalPlayer()) {
        return;
    }
    if (hasMoves) {
        player.IdleCount = 0;
        return;
    }
    const int bound =
        online ? DiceRollUtils::MAX_LUCKY_LEVEL_ONLINE : DiceRollUtils::MAX_LUCKY_LEVEL_OFFLINE;
    // Compared before adding, so the bound itself is reached: offline, throws without a move give
    // 1, 2, 3, 4 and then 0.
    player.IdleCount = player.IdleCount >= bound ? std::uint8_t{0}
                                                 : static_cast<std::uint8_t>(player.IdleCount + 1);
}

}  // namespace gallop::match
