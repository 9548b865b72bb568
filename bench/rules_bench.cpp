// Rules model costs: move generation, the bot's choice, board evaluation and whole matches.
//   build/release/bench/rules_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include <benchmark/benchmark.h>

#include "core/board.h"
#include "core/board_evaluation.h"
#include "framework/log_utils.h"
#include "sim/match_simulator.h"

namespace {

using gallop::core::Board;
using gallop::core::BoardEvaluation;
using gallop::core::MoveList;
using gallop::core::TeamEnum;
using enum gallop::core::PieceEnum;

Board Place(std::initializer_list<std::pair<gallop::core::PieceEnum, int>> placed) {
    Board board;
    for (const auto& [piece, cell] : placed) {
        board.ChangePiecePosition(board.PositionOfPiece(piece), cell);
    }
    return board;
}

// Two red pieces out, the others in the yards.
Board Opening() {
    return Place({{R1, 4}, {R2, 9}, {B1, 16}});
}

// Every team has pieces on the track and some on the ladder.
Board MidGame() {
    return Place({{R1, 5},
                  {R2, 23},
                  {R3, 44},
                  {B1, 20},
                  {B2, 31},
                  {B3, 79},
                  {Y1, 35},
                  {Y2, 50},
                  {G1, 47},
                  {G2, 3},
                  {G3, 12},
                  {G4, 91}});
}

// Sixteen pieces on the track.
Board Crowded() {
    Board board;
    int cell = 1;
    for (int piece = 1; piece <= 16; ++piece) {
        board.ChangePiecePosition(
            board.PositionOfPiece(static_cast<gallop::core::PieceEnum>(piece)), cell);
        cell += 3;
    }
    return board;
}

void GenerateMoves(benchmark::State& state, Board board, int dice1, int dice2) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.GenerateAvailableMoves(TeamEnum::RED, dice1, dice2));
    }
}
BENCHMARK_CAPTURE(GenerateMoves, opening_double, Opening(), 3, 3);
BENCHMARK_CAPTURE(GenerateMoves, midgame, MidGame(), 4, 5);
BENCHMARK_CAPTURE(GenerateMoves, midgame_double, MidGame(), 2, 2);
BENCHMARK_CAPTURE(GenerateMoves, crowded, Crowded(), 6, 5);

// BestMove over the first n moves of a double on the mid-game board.
void BestMove(benchmark::State& state) {
    Board board = MidGame();
    board.ChangePiecePosition(75, 0);  // keep the yards holding pieces for the activations
    const MoveList all = board.GenerateAvailableMoves(TeamEnum::RED, 1, 1);
    MoveList moves;
    for (std::size_t i = 0; i < static_cast<std::size_t>(state.range(0)) && i < all.size(); ++i) {
        moves.push_back(all[i]);
    }
    if (moves.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the board does not give enough moves");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoardEvaluation::BestMove(board, moves));
    }
}
BENCHMARK(BestMove)->Arg(1)->Arg(2)->Arg(4);

void EvaluateBoard(benchmark::State& state) {
    const Board board = MidGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoardEvaluation::EvaluateBoard(board, TeamEnum::BLUE));
    }
}
BENCHMARK(EvaluateBoard);

void FourBotMatch(benchmark::State& state) {
    const gallop::sim::MatchSimulator simulator(gallop::sim::MatchSetup{});
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(simulator.Play(seed++));
    }
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FourBotMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The game logs every throw choice; a benchmark measures the rules, not the console.
    gallop::framework::LogUtils::EnableLog(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
