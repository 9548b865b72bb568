// Fuzz entry for the room service's message handling. The input is a script of frames
// separated by NUL bytes; each frame's first byte picks the connection (low two bits), what
// happens (next bits: a frame, the socket dropping, a reconnect) and how far the clock moves.
// Four greeted connections, two of them in a room, give the fuzzer deep states to start from;
// a seated room's game scene starts a refereed match.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/server_core.h"

namespace {

using gallop::server::CloseReason;
using gallop::server::ConnectionId;
using gallop::server::ServerCore;

// Every frame the core sends must be a JSON object with an op; anything else is a bug.
class CheckingOutput : public ServerCore::IOutput {
  public:
    void Send(ConnectionId, const ServerCore::Frame& frame) override {
        const auto message = nlohmann::json::parse(*frame, nullptr, false);
        if (message.is_discarded() || !message.is_object() || !message.contains("op")) {
            std::abort();
        }
    }
    void Close(ConnectionId, CloseReason) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingOutput output;
    gallop::server::ServerLimits limits;
    limits.abuseStrikes = 1000;  // keep the fuzzer's connections alive to go deeper
    ServerCore core(limits, output, 1);
    // Reproducible dice, so that an input replays the same match.
    core.SetMatchSeedSource([] { return gallop::net::FairDice::Seed{}; });
    auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
    ConnectionId ids[4] = {};
    for (auto& id : ids) {
        id = core.Open(now);
        core.Receive(id, R"({"op":"hello","protocol":2,"version":"1","nickname":"f"})", now);
    }
    core.Receive(ids[0], R"({"op":"createRoom","name":"r","options":{"maxPlayers":3}})", now);
    core.Receive(ids[1], R"({"op":"joinRoom","name":"r"})", now);
    core.Receive(ids[2], R"({"op":"joinLobby"})", now);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const std::string_view chunk = input.substr(start, end - start);
        start = end + 1;
        if (chunk.empty()) {
            continue;
        }
        const auto control = static_cast<std::uint8_t>(chunk[0]);
        ConnectionId& id = ids[control & 3u];
        now += std::chrono::milliseconds((control >> 5) * 400);
        switch ((control >> 2) & 7u) {
            case 6:
                core.Closed(id);
                break;
            case 7:
                id = core.Open(now);
                break;
            default:
                core.Receive(id, chunk.substr(1), now);
                break;
        }
        if ((control & 0xE0u) == 0xE0u) {
            core.Tick(now);
        }
        // The referee's calls for dropped players and the ends of their grace periods.
        core.RunMatchTimers(now);
    }
    const auto stats = core.GetStats();
    if (stats.playersInRooms > stats.playersOnline || stats.playersOnline > stats.connections) {
        std::abort();
    }
    return 0;
}
