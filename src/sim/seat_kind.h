#pragma once

#include <optional>
#include <string_view>

namespace gallop::sim {

// How a simulated seat chooses among the legal moves of a throw.
enum class SeatKind {
    NONE,    // empty seat
    BOT,     // the bot's board evaluation
    RANDOM,  // a uniform choice among the legal moves
    FIRST,   // the first legal move
};

constexpr std::string_view ToString(SeatKind kind) {
    switch (kind) {
        case SeatKind::NONE:
            return "none";
        case SeatKind::BOT:
            return "bot";
        case SeatKind::RANDOM:
            return "random";
        case SeatKind::FIRST:
            return "first";
    }
    return "none";
}

constexpr std::optional<SeatKind> SeatKindFromString(std::string_view text) {
    for (const SeatKind kind : {SeatKind::NONE, SeatKind::BOT, SeatKind::RANDOM, SeatKind::FIRST}) {
        if (text == ToString(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace gallop::sim
