#pragma once

#include <cstdint>
#include <optional>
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
    // A host name (dot-separated labels of letters, digits and inner hyphens, each 1-63 long,
    // 253 in all), an IPv4 address in dotted form, or an IPv6 address (without brackets).
    static bool IsValidHost(std::string_view host);
    // A port number as typed: digits only, 1-65535.
    static std::optional<std::uint16_t> ParsePort(std::string_view text);
    std::string ToString() const;
    // 127.x.x.x, localhost or ::1: this computer.
    bool IsLoopback() const;

    bool operator==(const ServerAddress&) const = default;
};

}  // namespace gallop::rooms
