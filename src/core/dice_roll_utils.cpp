/*
 * Produces throws by picking a ready pair from a table or by splitting a wanted total into two
 * dice. The raw tables are built at compile time with doubles and one-and-sixes repeated, which
 * raises the odds of a throw that earns another. Each object draws from its own copies, and
 * shuffling them changes which pair an index yields but not the odds. RollRandomOneInExpectNumbers
 * picks a slot and hands it to RollExpectNumberAsTotal, which falls back to the more-luck table
 * when the slot names no usable total.
 */
#include "core/dice_roll_utils.h"

#include <stdexcept>

#include "core/random_utils.h"

namespace gallop::core {
namespace {

// All 36 ordered pairs in row order, then the six doubles and both one-and-sixes again.
constexpr std::array<DiceData, DiceRollUtils::NORMAL_TABLE_SIZE> MakeNormalTable() {
    std::array<DiceData, DiceRollUtils::NORMAL_TABLE_SIZE> table{};
    // The pushes must fill the table exactly: a write past the end would not compile, as the
    // result is a constexpr constant, but a slot left over would silently stay the invalid pair
    // 0,0.
    std::size_t i = 0;
    for (int a = 1; a <= 6; ++a) {
        for (int b = 1; b <= 6; ++b) {
            table[i++] = {a, b};
        }
    }
    for (int n = 1; n <= 6; ++n) {
        table[i++] = DiceData::Double(n);
    }
    // This completes 36 + 6 + 2 = 44 slots. The eight pairs that earn another throw now hold 16 of
    // 44, against 8 of 36 with fair dice.
    table[i++] = {1, 6};
    table[i++] = {6, 1};
    return table;
}

// The normal table followed once more by the doubles and the one-and-sixes.
constexpr std::array<DiceData, DiceRollUtils::MORE_LUCK_TABLE_SIZE> MakeMoreLuckTable() {
    std::array<DiceData, DiceRollUtils::MORE_LUCK_TABLE_SIZE> table{};
    const auto normal = MakeNormalTable();
    std::size_t i = 0;
    for (const auto& pair : normal) {
        table[i++] = pair;
    }
    for (int n = 1; n <= 6; ++n) {
        table[i++] = DiceData::Double(n);
    }
    // The count is now 44 + 6 + 2 = 52, and the same eight pairs hold three slots each, 24 of 52.
    table[i++] = {1, 6};
    table[i++] = {6, 1};
    return table;
}

constexpr auto RAW_NORMAL = MakeNormalTable();
constexpr auto RAW_MORE_LUCK = MakeMoreLuckTable();

}  // namespace

const std::array<DiceData, DiceRollUtils::NORMAL_TABLE_SIZE>& DiceRollUtils::RawDiceDataNormal() {
    return RAW_NORMAL;
}

const std::array<DiceData, DiceRollUtils::MORE_LUCK_TABLE_SIZE>&
DiceRollUtils::RawDiceDataMoreLuck() {
    return RAW_MORE_LUCK;
}

DiceRollUtils::DiceRollUtils(RandomSource& random)
    : random(random), RollDiceDataNormal(RAW_NORMAL), RollDiceDataMoreLuck(RAW_MORE_LUCK) {}

void DiceRollUtils::InitRandomRollData() {
    RandomSource shuffleRandom;
    InitRandomRollData(shuffleRandom);
}

void DiceRollUtils::InitRandomRollData(RandomSource& shuffleRandom) {
    // Starting again from the raw order makes the result depend on the generator alone and not on
    // earlier shuffles.
    RollDiceDataNormal = RAW_NORMAL;
    RollDiceDataMoreLuck = RAW_MORE_LUCK;
    // Both shuffles draw from one generator, so swapping them would change the tables that a given
    // seed produces.
    RandomUtils::Shuffle(shuffleRandom, RollDiceDataNormal);
    RandomUtils::Shuffle(shuffleRandom, RollDiceDataMoreLuck);
}

DiceData DiceRollUtils::RollRandom(std::uint8_t luckyLevel) {
    if (luckyLevel == 1) {
        return RollDiceDataMoreLuck[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(RollDiceDataMoreLuck.size())))];
    }
    return RollDiceDataNormal[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(RollDiceDataNormal.size())))];
}

DiceData DiceRollUtils::RollExpectNumberAsTotal(int expectNumber) {
    // -1 marks a slot with no wanted total, and two dice cannot reach 13 or more.
    if (expectNumber == -1 || expectNumber >= 13) {
        return RollRandom(1);
    }
    // No pair totals 1, so this value gives the double one, whose total is 2.
    if (expectNumber == 1) {
        return {1, 1};
    }
    if (expectNumber == 0) {
        return RandomDouble();
    }
    if (expectNumber >= 2 && expectNumber <= 6) {
        // The upper bound is exclusive, which leaves at least 1 for the second die: a total of 5
        // draws 1..4 and pairs it with 4..1.
        const int dice1 = random.Range(1, expectNumber);
        return {dice1, expectNumber - dice1};
    }
    if (expectNumber >= 7 && expectNumber <= 12) {
        // Starting at half the total keeps the second die at 6 or below: 7 draws 3..6 with 4..1,
        // 11 draws 5..6 with 6..5, and 12 can only give 6,6.
        const int dice1 = random.Range(expectNumber / 2, 7);
        return {dice1, expectNumber - dice1};
    }
    // Below -1 never comes from the board; treat it like an unused slot.
    return RollRandom(1);
}

DiceData DiceRollUtils::RollRandomOneInExpectNumbers(std::span<const int> expectNumbers) {
    // Range(0, 0) returns 0, so without this check an empty span would be read at index 0.
    if (expectNumbers.empty()) {
        throw std::invalid_argument("DiceRollUtils::RollRandomOneInExpectNumbers: empty array");
    }
    // Slots are equally likely, so a number that occurs twice is twice as likely to be chosen.
    const int index = random.Range(0, static_cast<int>(expectNumbers.size()));
    return RollExpectNumberAsTotal(expectNumbers[static_cast<std::size_t>(index)]);
}

int DiceRollUtils::HumanLuckyLevelBonus() {
    return HumanLuckyLevelBonusValues[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(HumanLuckyLevelBonusValues.size())))];
}

DiceData DiceRollUtils::RandomDouble() {
    return DiceData::RandomDouble(random);
}

}  // namespace gallop::core
