#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gallop::rooms {

// Where a room service listens: a host (a name, an IPv4 address, or an IPv6 address) and a
// port. Written "HOST:PORT", an IPv6 host in brackets: "[::1]:7350".
struct ServerAddress {
    std::string Host;
    std::uint16_t Port = 0;

    // Throws std::invalid_argument with a message a player can act on (what is wrong and an
    // example) for anything else: no port, a port outside 1-65535, an empty host, spaces or
    // characters no host name has.
    static ServerAddress Parse(std::string_view text);
    std::string ToString() const;
    // 127.x.x.x, localhost or ::1: this computer.
    bool IsLoopback() const;

    bool operator==(const ServerAddress&) const = default;
};

}  // namespace gallop::rooms
