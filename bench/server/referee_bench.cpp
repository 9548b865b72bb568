// What the room service spends on one refereed call: the frame read, the rules judged on the
// referee's board, the answer written for every player. Measured through ServerCore::Receive,
// the path a player's request takes, and on the referee alone. Each iteration times one call
// of the kind (manual time); the calls that bring the match there are not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "server/match_referee.h"
#include "server/server_core.h"

namespace {

using gallop::net::FairDice;
using gallop::server::ConnectionId;
using gallop::server::MatchReferee;
using gallop::server::ServerCore;
using gallop::server::ServerLimits;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using Phase = MatchReferee::Phase;

class NullOutput : public ServerCore::IOutput {
  public:
    void Send(ConnectionId, const ServerCore::Frame& frame) override { bytes += frame->size(); }
    void Close(ConnectionId, gallop::server::CloseReason) override {}
    std::size_t bytes = 0;
};

FairDice::Seed SeedOf(std::uint64_t n) {
    FairDice::Seed seed{};
    for (std::size_t i = 0; i < 8; ++i) {
        seed[i] = static_cast<std::uint8_t>(n >> (8 * i));
    }
    return seed;
}

struct Call {
    int actor = 0;
    std::string method;
    json args;
    std::string frame;
};

// The call the player on turn makes next, read off a referee's state.
Call NextCall(const MatchReferee& referee) {
    Call call;
    call.actor = referee.Turn() + 1;  // seat i is actor i + 1 below
    switch (referee.CurrentPhase()) {
        case Phase::THROW:
            call.method = "RpcRollDice";
            call.args = json::array();
            break;
        case Phase::MOVE: {
            const auto& move = referee.Moves().front();
            call.method = "RpcPlayerSelectGoPiece";
            call.args = json::array({gallop::core::ToInt(move.piece),
                                     gallop::core::ToInt(move.movementType), move.fromPosition,
                                     move.toPosition});
            break;
        }
        default:
            if (referee.Dice().IsRollAgain()) {
                call.method = "RpcPlayerContinueTurn";
                call.args = json::array();
            } else {
                const MatchReferee::TurnChange next = referee.NextTurn();
                call.method = "RpcNewTurn";
                call.args = json::array({next.seat, next.round});
            }
    }
    call.frame = fmt::format(R"({{"op":"rpc","view":1001,"method":"{}","args":{}}})", call.method,
                             call.args.dump());
    return call;
}

const std::vector<MatchReferee::Seat> SEATS = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};

// Four players in a room of a core, and beside it a referee given the same seed and calls,
// whose state says what the next call is.
class RefereedRoom {
  public:
    RefereedRoom() : core(Limits(), output, 1) {
        core.SetMatchSeedSource([this] { return SeedOf(matches); });
        for (int i = 0; i < 4; ++i) {
            const ConnectionId id = core.Open(now);
            Receive(id, R"({"op":"hello","protocol":2,"version":"bench","nickname":"p"})");
            Receive(id, i == 0 ? R"({"op":"createRoom","name":"r","options":{"maxPlayers":4}})"
                               : R"({"op":"joinRoom","name":"r"})");
            Receive(id,
                    fmt::format(R"({{"op":"setPlayerProps","props":{{"playerIndex":{}}}}})", i));
            players.push_back(id);
        }
        Restart();
    }

    // Plays on until the player on turn is to make a call of this phase; returns that call.
    Call Prepare(Phase wanted) {
        while (true) {
            if (shadow->IsEnded()) {
                Restart();
            }
            Call call = NextCall(*shadow);
            if (shadow->CurrentPhase() == wanted) {
                return call;
            }
            Play(call);
        }
    }
    // The call through the core (timed), then on the shadow.
    Clock::duration Play(const Call& call) {
        now += std::chrono::milliseconds(1);
        const auto start = Clock::now();
        core.Receive(players[static_cast<std::size_t>(call.actor - 1)], call.frame, now);
        const auto took = Clock::now() - start;
        shadow->Play(call.actor, call.method, call.args, now);
        return took;
    }

    NullOutput output;

  private:
    static ServerLimits Limits() {
        ServerLimits limits;
        limits.messagesPerSecond = 1e9;
        limits.messageBurst = 1e9;
        return limits;
    }
    void Receive(ConnectionId id, std::string_view frame) {
        now += std::chrono::milliseconds(1);
        core.Receive(id, frame, now);
    }
    void Restart() {
        ++matches;
        Receive(players[0], R"({"op":"loadLevel","scene":"GameScene"})");
        shadow =
            std::make_unique<MatchReferee>(SEATS, SeedOf(matches), std::chrono::seconds(60), now);
    }

    ServerCore core;
    std::vector<ConnectionId> players;
    Clock::time_point now{};
    std::uint64_t matches = 0;
    std::unique_ptr<MatchReferee> shadow;
};

void ThroughTheServer(benchmark::State& state, Phase phase) {
    RefereedRoom room;
    for (auto _ : state) {
        const Call call = room.Prepare(phase);
        state.SetIterationTime(std::chrono::duration<double>(room.Play(call)).count());
    }
    benchmark::DoNotOptimize(room.output.bytes);
}

void BM_ServerRefereedThrow(benchmark::State& state) {
    ThroughTheServer(state, Phase::THROW);
}
void BM_ServerRefereedMove(benchmark::State& state) {
    ThroughTheServer(state, Phase::MOVE);
}
void BM_ServerRefereedTurnEnd(benchmark::State& state) {
    ThroughTheServer(state, Phase::TURN_END);
}
BENCHMARK(BM_ServerRefereedThrow)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServerRefereedMove)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServerRefereedTurnEnd)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The referee alone: the rules and the dice, no JSON frame read or written.
void RefereeAlone(benchmark::State& state, Phase phase) {
    std::uint64_t matches = 0;
    auto now = Clock::time_point{};
    auto referee =
        std::make_unique<MatchReferee>(SEATS, SeedOf(++matches), std::chrono::seconds(60), now);
    for (auto _ : state) {
        Call call;
        while (true) {
            if (referee->IsEnded()) {
                referee = std::make_unique<MatchReferee>(SEATS, SeedOf(++matches),
                                                         std::chrono::seconds(60), now);
            }
            call = NextCall(*referee);
            if (referee->CurrentPhase() == phase) {
                break;
            }
            referee->Play(call.actor, call.method, call.args, now);
        }
        const auto start = Clock::now();
        const MatchReferee::Outcome outcome =
            referee->Play(call.actor, call.method, call.args, now);
        const auto took = Clock::now() - start;
        benchmark::DoNotOptimize(outcome.calls.data());
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}

void BM_RefereeThrow(benchmark::State& state) {
    RefereeAlone(state, Phase::THROW);
}
void BM_RefereeMove(benchmark::State& state) {
    RefereeAlone(state, Phase::MOVE);
}
BENCHMARK(BM_RefereeThrow)->UseManualTime();
BENCHMARK(BM_RefereeMove)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
