#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/ws_opcode.h"

namespace gallop::server {

// Server frames (RFC 6455): unmasked, never fragmented.
class WsFrameWriter {
  public:
    enum class Opcode : std::uint8_t {
        TEXT = 0x1,
        BINARY = 0x2,
        CLOSE = 0x8,
        PING = 0x9,
        PONG = 0xA
    };
    static constexpr std::size_t MAX_HEADER_BYTES = 10;

    // Writes the header of a final frame with this payload length into `out`; returns its
    // length (2, 4 or 10 bytes).
    static std::size_t Header(Opcode opcode, std::size_t payloadBytes,
                              std::uint8_t (&out)[MAX_HEADER_BYTES]);
    // A whole control frame (payload cut to the 125 bytes a control frame may carry).
    static std::string Control(Opcode opcode, std::string_view payload);
    // A close frame with the code (none for 1005, which may not be sent).
    static std::string Close(std::uint16_t code);
};

}  // namespace gallop::server
