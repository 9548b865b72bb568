#pragma once

#include <cstdint>

namespace gallop::server {

// WebSocket frame opcodes (RFC 6455), the low four bits of a frame's first byte.
enum class WsOpcode : std::uint8_t {
    CONTINUATION = 0x0,
    TEXT = 0x1,
    BINARY = 0x2,
    CLOSE = 0x8,
    PING = 0x9,
    PONG = 0xA,
};

}  // namespace gallop::server
