#pragma once

#include <cstdint>
#include <functional>

#include "core/board.h"
#include "core/dice_data.h"
#include "core/move_list.h"
#include "core/piece_move_result_dto.h"
#include "sim/match_result.h"
#include "sim/match_setup.h"

namespace gallop::sim {

// Plays whole matches with the real rules, the real throw choice and the game loop's turn
// bookkeeping, without any presentation: throw, find the moves, choose, apply, then another
// throw or the next turn, until a team wins.
class MatchSimulator {
  public:
    // What a caller may watch, one call per throw, after its move (if any) has been applied.
    struct ThrowEvent {
        int seat;
        int round;
        core::DiceData dice;
        const core::MoveList& moves;
        const core::PieceMoveResultDto* applied;  // none when the throw had no move
        const core::Board& board;
    };
    using Observer = std::function<void(const ThrowEvent&)>;

    explicit MatchSimulator(MatchSetup setup);

    // The same seed always plays the same match.
    MatchResult Play(std::uint64_t seed, const Observer& observer = {}) const;

    const MatchSetup& Setup() const { return setup; }

  private:
    MatchSetup setup;
};

}  // namespace gallop::sim
