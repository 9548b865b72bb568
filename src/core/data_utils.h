#pragma once

namespace gallop::core {

// Tests on a pair of die values.
class DataUtils {
  public:
    static constexpr bool DiceResultDouble(int dice1, int dice2) { return dice1 == dice2; }
    static constexpr bool DiceResultOneAndSix(int dice1, int dice2) {
        return (dice1 == 1 && dice2 == 6) || (dice1 == 6 && dice2 == 1);
    }
    static constexpr bool IsDiceNumberValid(int number) { return number >= 1 && number <= 6; }
};

}  // namespace gallop::core
