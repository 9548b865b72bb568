#pragma once

#include <chrono>
#include <cstddef>

namespace gallop::server {

// What one connection may do. Every limit is on by default and each has a gallop-server flag.
struct ServerLimits {
    std::size_t maxFrameBytes = 16 * 1024;
    // Nesting of arrays and objects in one frame; deep nesting costs stack, not bytes.
    std::size_t maxJsonDepth = 32;
    // Token bucket per connection: sustained messages per second and the burst on top.
    double messagesPerSecond = 60.0;
    double messageBurst = 120.0;
    // Bad messages forgiven before the connection is closed, and how fast that allowance
    // comes back (per second).
    double abuseStrikes = 10.0;
    double abuseStrikesPerSecond = 0.2;
    std::size_t maxProperties = 32;
    std::size_t maxPropertyKeyLength = 32;
    std::size_t maxPropertyValueBytes = 1024;
    std::size_t maxNicknameLength = 32;
    std::size_t maxRoomNameLength = 64;
    std::size_t maxVersionLength = 32;
    std::size_t maxSceneNameLength = 64;
    std::size_t maxMethodNameLength = 64;
    int maxPlayersPerRoom = 16;
    std::size_t maxRooms = 10000;
    std::size_t maxConnections = 20000;
    // A connection that sends nothing for this long is closed; one that has not said hello
    // by the hello timeout too.
    std::chrono::milliseconds idleTimeout{30000};
    std::chrono::milliseconds helloTimeout{10000};
    // WebSocket ping cadence of the network layer: a peer silent for this long is dropped.
    std::chrono::milliseconds heartbeatTimeout{20000};
    // The opening HTTP upgrade must be complete within this, from the connection's accept.
    std::chrono::milliseconds handshakeTimeout{10000};
    // How long the peer has to answer the server's close frame before the socket goes.
    std::chrono::milliseconds closeTimeout{3000};
    // Bytes queued for one slow reader before the server gives up on it.
    std::size_t maxQueuedBytes = 1024 * 1024;
    // How long a refereed match keeps a dropped player's seat for its rejoin.
    std::chrono::milliseconds rejoinGrace{60000};
};

}  // namespace gallop::server
