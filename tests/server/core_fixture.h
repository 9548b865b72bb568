/*
 * Drives a server core directly from a test, with no network: messages go in as JSON text through
 * Receive, and what the core sends back is parsed and kept per connection. A test connects, which
 * includes the hello and its welcome, then creates or joins rooms and reads the answers with Last
 * or Take. Time is a plain field handed to the core with each call, so it stands still until a
 * test changes it. Last leaves the recorded frames in place, while Take and TakeOps empty them.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/server_core.h"

namespace gallop::server::testing {

// Records what the core sends, per connection, and which connections it closed.
class RecordingOutput : public ServerCore::IOutput {
  public:
    void Send(ConnectionId connection, const ServerCore::Frame& frame) override {
        // A frame that is not valid JSON throws here, inside the core's call, instead of being
        // recorded.
        frames[connection].push_back(nlohmann::json::parse(*frame));
    }
    void Close(ConnectionId connection, CloseReason reason) override {
        // A second close of the same connection would replace the first reason.
        closed[connection] = reason;
    }

    std::map<ConnectionId, std::vector<nlohmann::json>> frames;
    std::map<ConnectionId, CloseReason> closed;
};

// A core on a hand-driven clock with helpers that speak the protocol.
class CoreFixture : public ::testing::Test {
  protected:
    using json = nlohmann::json;

    explicit CoreFixture(ServerLimits limits = {}) : core(limits, output, 7) {}

    ConnectionId Connect(const std::string& nickname = "player",
                         const std::string& version = "1.0") {
        const ConnectionId id = core.Open(now);
        Send(id, json{{"op", "hello"},
                      {"protocol", net::Protocol::VERSION},
                      {"version", version},
                      {"nickname", nickname}});
        // Connecting is complete only once the welcome has come. That frame stays recorded, so
        // Take the connection first when counting later ones.
        EXPECT_EQ(Last(id).value("op", ""), "welcome");
        return id;
    }
    void Send(ConnectionId id, const json& message) { core.Receive(id, message.dump(), now); }
    void SendRaw(ConnectionId id, std::string_view frame) { core.Receive(id, frame, now); }
    // The reference points into the recorded list, so copy the frame if more may be sent to this
    // connection before it is used. With nothing recorded it is a null value, on which value()
    // throws.
    const json& Last(ConnectionId id) {
        static const json NONE;
        const auto& list = output.frames[id];
        return list.empty() ? NONE : list.back();
    }
    // Frames of a connection since the last call for it.
    std::vector<json> Take(ConnectionId id) {
        std::vector<json> taken = std::move(output.frames[id]);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        output.frames[id].clear();
        return taken;
    }
    // Frames with another op are dropped as well, not left for a later Take.
    std::vector<json> TakeOps(ConnectionId id, std::string_view op) {
        std::vector<json> result;
        for (json& frame : Take(id)) {
            if (frame.value("op", "") == op) {
                result.push_back(std::move(frame));
            }
        }
        return result;
    }
    std::string CreateRoom(ConnectionId id, json options = json{{"maxPlayers", 4}}) {
        Send(id, json{{"op", "createRoom"}, {"options", std::move(options)}});
        const json& joined = Last(id);
        EXPECT_EQ(joined.value("op", ""), "joined") << joined.dump();
        // Gives an empty name when the answer carries no room. The check comes first because the
        // const operator[] must not be asked for a missing key.
        return joined.contains("room") ? joined["room"].value("name", "") : "";
    }
    void JoinRoom(ConnectionId id, const std::string& name) {
        Send(id, json{{"op", "joinRoom"}, {"name", name}});
    }
    // Three players a, b, c (actors 1, 2, 3) in a room a created, with what they were sent so
    // far taken away.
    struct ThreePlayers {
        ConnectionId a;
        ConnectionId b;
        ConnectionId c;
        std::string room;
    };
    ThreePlayers SeatThreePlayers() {
        // Braces evaluate from left to right, so the connections open in the order a, b, c.
        ThreePlayers players{Connect("a"), Connect("b"), Connect("c"), {}};
        players.room = CreateRoom(players.a);
        JoinRoom(players.b, players.room);
        JoinRoom(players.c, players.room);
        Take(players.a);
        Take(players.b);
        Take(players.c);
        return players;
    }
    // Gives -1 both for a frame that is no error and for an error without a code.
    int ErrorCodeOf(const json& frame) {
        return frame.value("op", "") == "error" ? frame.value("code", -1) : -1;
    }

    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
    // Declared before the core, which is constructed with it, so it exists first and is destroyed
    // last.
    RecordingOutput output;
    ServerCore core;
};

}  // namespace gallop::server::testing
