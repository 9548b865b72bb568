#pragma once

#include <string>

#include "core/data_utils.h"
#include "core/random_source.h"

namespace gallop::core {

// A pair of die values, 1..6 each (0 when disabled). A small value, copied, never shared.
struct DiceData {
    int Dice1 = 0;
    int Dice2 = 0;

    constexpr DiceData() = default;
    constexpr DiceData(int dice1, int dice2) : Dice1(dice1), Dice2(dice2) {}

    constexpr void Set(int dice1, int dice2) {
        Dice1 = dice1;
        Dice2 = dice2;
    }
    constexpr void Disable() { Set(0, 0); }

    static constexpr DiceData Double(int number) { return {number, number}; }
    static DiceData RandomDouble(RandomSource& random) { return Double(random.Range(1, 7)); }

    constexpr bool IsValid() const {
        return DataUtils::IsDiceNumberValid(Dice1) && DataUtils::IsDiceNumberValid(Dice2);
    }
    constexpr bool IsDouble() const { return DataUtils::DiceResultDouble(Dice1, Dice2); }
    constexpr bool IsOneSix() const { return DataUtils::DiceResultOneAndSix(Dice1, Dice2); }
    // A double or a one-and-six earns the same player another throw.
    constexpr bool IsRollAgain() const { return IsDouble() || IsOneSix(); }
    constexpr int Total() const { return Dice1 + Dice2; }

    // "[3,5]"
    std::string ToString() const {
        return "[" + std::to_string(Dice1) + "," + std::to_string(Dice2) + "]";
    }

    friend constexpr bool operator==(const DiceData&, const DiceData&) = default;
};

}  // namespace gallop::core
