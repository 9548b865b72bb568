// The cost of one headless frame of a running four-bot match in the game scene. Run:
//   taskset -c 9 build/release/bench/match/match_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <memory>

#include "core/board.h"
#include "match/game_manager.h"
#include "support/game_scene_harness.h"
#include "support/quiet_log.h"

namespace gallop::match {
namespace {

using testing::GameSceneHarness;
using testing::Phase;

// Mid-game: this many pieces out of their yards.
constexpr int MID_GAME_PIECES_OUT = 8;
constexpr int MID_GAME_FRAME_BUDGET = 100000;

int PiecesOut(board::BoardBehavior& board) {
    int out = 0;
    for (int id = 1; id <= 16; ++id) {
        const board::PieceBehavior* piece = board.GetPiece(static_cast<core::PieceEnum>(id));
        if (piece != nullptr && !core::Board::IsHomePosition(piece->BoardPosition())) {
            ++out;
        }
    }
    return out;
}

// A new match of four bots, played until it is mid-game.
std::unique_ptr<GameSceneHarness> MidGameMatch() {
    auto game = std::make_unique<GameSceneHarness>();
    game->Seat(
        {PlayerTypeEnum::BOT, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT});
    game->Load();
    game->Ready();
    game->RunUntil([&] { return PiecesOut(game->Board()) >= MID_GAME_PIECES_OUT; },
                   MID_GAME_FRAME_BUDGET);
    return game;
}

void BM_MidGameFrameFourBots(benchmark::State& state) {
    const framework::testing::QuietLog quiet;
    auto game = MidGameMatch();
    for (auto _ : state) {
        game->driver.Step();
        if (game->CurrentPhase() == Phase::FINISH_GAME) {
            // The finish is not mid-game: measure the frames of a fresh match instead.
            state.PauseTiming();
            game.reset();
            game = MidGameMatch();
            state.ResumeTiming();
        }
    }
    state.counters["pieces_out"] = static_cast<double>(PiecesOut(game->Board()));
}
BENCHMARK(BM_MidGameFrameFourBots)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gallop::match

BENCHMARK_MAIN();
