#pragma once

namespace gallop::core {

// The six ladder cells of a team by order: FINISH_1 is entered from the finish door,
// FINISH_6 is the top.
enum class FinishPlaceEnum : int {
    FINISH_1 = 0,
    FINISH_2 = 1,
    FINISH_3 = 2,
    FINISH_4 = 3,
    FINISH_5 = 4,
    FINISH_6 = 5,
};

constexpr int ToInt(FinishPlaceEnum place) {
    return static_cast<int>(place);
}

}  // namespace gallop::core
