// The cost of one headless frame of a running four-bot match in the game scene: the board
// alone, and with the whole game screen over it (cards, pointers, clock, buttons and their
// controller; ads off, as they are another layer's). Run:
//   taskset -c 9 build/release/bench/match/match_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <memory>

#include "core/board.h"
#include "match/game_manager.h"
#include "services/ads/ads_manager.h"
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

// A new match of four bots, played until it is mid-game; with the game screen its controller
// starts the match.
std::unique_ptr<GameSceneHarness> MidGameMatch(bool gameScreen) {
    auto game = std::make_unique<GameSceneHarness>();
    if (gameScreen) {
        services::ads::AdsManager::SetAdsEnabled(false);
        game->UseGameScreen();
    }
    game->Seat(
        {PlayerTypeEnum::BOT, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT, PlayerTypeEnum::BOT});
    game->Load();
    if (!gameScreen) {
        game->Ready();
    }
    game->RunUntil([&] { return PiecesOut(game->Board()) >= MID_GAME_PIECES_OUT; },
                   MID_GAME_FRAME_BUDGET);
    return game;
}

void MidGameFrames(benchmark::State& state, bool gameScreen) {
    const framework::testing::QuietLog quiet;
    auto game = MidGameMatch(gameScreen);
    for (auto _ : state) {
        game->driver.Step();
        if (game->CurrentPhase() == Phase::FINISH_GAME) {
            // The finish is not mid-game: measure the frames of a fresh match instead.
            state.PauseTiming();
            game.reset();
            game = MidGameMatch(gameScreen);
            state.ResumeTiming();
        }
    }
    state.counters["pieces_out"] = static_cast<double>(PiecesOut(game->Board()));
}
void BM_MidGameFrameFourBots(benchmark::State& state) {
    MidGameFrames(state, false);
}
BENCHMARK(BM_MidGameFrameFourBots)->Unit(benchmark::kMicrosecond);

void BM_MidGameFrameFourBotsWithGameScreen(benchmark::State& state) {
    MidGameFrames(state, true);
}
BENCHMARK(BM_MidGameFrameFourBotsWithGameScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gallop::match

BENCHMARK_MAIN();
