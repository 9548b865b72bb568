#pragma once

#include <chrono>

namespace gallop::server {

// How long the referee waits before each call it makes for a dropped player's seat, so that
// the other devices see the bot play at the game's own pace: each value is the game's
// (the game loop, the dice and the board), copied here because the server links none of them.
// docs/protocol.md ("Dropped players") lists them.
struct MatchTiming {
    using Duration = std::chrono::milliseconds;

    // The loop's wait before its first turn.
    static constexpr Duration LOOP_START{500};
    // The loop's wait at the start of a turn that is not this device's human's.
    static constexpr Duration OTHER_TURN{100};
    // The dice's roll animation, from the throw until they rest.
    static constexpr Duration DICE_ROLL{1450};
    // The bot's thinking before it moves.
    static constexpr Duration BOT_THINK{200};
    // One square of a piece's walk.
    static constexpr Duration PIECE_STEP{200};
    // A kicked piece's flight back to its yard.
    static constexpr Duration KICKED_HOME{450};
    // The loop's pause between a move (or a throw without one) and the next throw or turn.
    static constexpr Duration MOVE_MADE{500};
};

}  // namespace gallop::server
