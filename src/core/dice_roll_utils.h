#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/dice_data.h"
#include "core/random_source.h"

namespace gallop::core {

// Draws the result of a throw before the player taps: from a normal weighted table, from a
// luckier one, or as a pair that produces a wanted total. One instance per match, drawing from
// the match's random source, so that simulations on several threads never share state.
class DiceRollUtils {
  public:
    static constexpr int ROLL_ON_DEMAND_IDLE_COUNT_OFFLINE = 4;
    static constexpr int MAX_LUCKY_LEVEL_OFFLINE = 4;
    static constexpr int MAX_LUCKY_LEVEL_ONLINE = 6;
    static constexpr std::array<int, 2> HumanLuckyLevelBonusValues = {0, 1};

    static constexpr std::size_t NORMAL_TABLE_SIZE = 44;
    static constexpr std::size_t MORE_LUCK_TABLE_SIZE = 52;

    static const std::array<DiceData, NORMAL_TABLE_SIZE>& RawDiceDataNormal();
    static const std::array<DiceData, MORE_LUCK_TABLE_SIZE>& RawDiceDataMoreLuck();

    // Draws come from random, which must outlive this object. The roll tables start as copies of
    // the raw tables, so draws are valid even before InitRandomRollData.
    explicit DiceRollUtils(RandomSource& random);

    // Copies both raw tables and shuffles them with one new generator seeded from the clock.
    void InitRandomRollData();
    // The same with the caller's generator, for reproducible matches.
    void InitRandomRollData(RandomSource& shuffleRandom);

    std::span<const DiceData> RollDataNormal() const { return RollDiceDataNormal; }
    std::span<const DiceData> RollDataMoreLuck() const { return RollDiceDataMoreLuck; }

    // Level 1 draws from the more-luck table, every other level from the normal one.
    DiceData RollRandom(std::uint8_t luckyLevel);
    DiceData RollExpectNumberAsTotal(int expectNumber);
    // Every slot counts, -1 slots included. Throws std::invalid_argument on an empty array.
    DiceData RollRandomOneInExpectNumbers(std::span<const int> expectNumbers);
    // 0 or 1 with equal chance.
    int HumanLuckyLevelBonus();
    DiceData RandomDouble();

  private:
    RandomSource& random;
    std::array<DiceData, NORMAL_TABLE_SIZE> RollDiceDataNormal;
    std::array<DiceData, MORE_LUCK_TABLE_SIZE> RollDiceDataMoreLuck;
};

}  // namespace gallop::core
