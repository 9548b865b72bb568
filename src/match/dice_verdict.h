#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace gallop::match {

// What a device found when the referee of an online match revealed the dice seed: whether the
// seed is the one committed to at the start and reproduces every throw the device applied.
struct DiceVerdict {
    bool verified = false;
    // The first throw that does not match, when that is the failure.
    std::optional<std::size_t> failedThrow;
    // Empty when verified.
    std::string reason;
};

}  // namespace gallop::match
