#pragma once

#include <string>

namespace gallop::services::ads {

// What a rewarded ad grants once it has been watched to the end.
struct Reward {
    std::string Type;
    double Amount = 0.0;

    friend bool operator==(const Reward&, const Reward&) = default;
};

}  // namespace gallop::services::ads
