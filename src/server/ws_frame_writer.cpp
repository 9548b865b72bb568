/*
 * Builds outgoing WebSocket frames as bytes and keeps no state between calls. Close turns a status
 * code into a payload and hands it to Control, which cuts the payload, asks Header for the leading
 * bytes and joins the two.
 */
#include "server/ws_frame_writer.h"

#include <algorithm>

namespace gallop::server {

namespace {
constexpr std::uint8_t FIN = 0x80;
constexpr std::size_t MAX_CONTROL_PAYLOAD = 125;
constexpr std::uint16_t NO_STATUS = 1005;
}  // namespace

std::size_t WsFrameWriter::Header(Opcode opcode, std::size_t payloadBytes,
                                  std::uint8_t (&out)[MAX_HEADER_BYTES]) {
    out[0] = static_cast<std::uint8_t>(FIN | static_cast<std::uint8_t>(opcode));
    // The second byte holds lengths up to 125 itself; 126 and 127 there announce a 16-bit or
    // 64-bit length instead.
    if (payloadBytes < 126) {
        out[1] = static_cast<std::uint8_t>(payloadBytes);
        return 2;
    }
    if (payloadBytes <= 0xFFFF) {
        out[1] = 126;
        // High byte first: a payload of 300 bytes gives 126, 1, 44.
        out[2] = static_cast<std::uint8_t>(payloadBytes >> 8);
        out[3] = static_cast<std::uint8_t>(payloadBytes);
        return 4;
    }
    out[1] = 127;
    const auto length = static_cast<std::uint64_t>(payloadBytes);
    for (int i = 0; i < 8; ++i) {
        out[2 + i] = static_cast<std::uint8_t>(length >> (56 - 8 * i));
    }
    return 10;
}

std::string WsFrameWriter::Control(Opcode opcode, std::string_view payload) {
    // Cut before Header is called, so the announced length matches the bytes appended.
    payload = payload.substr(0, std::min(payload.size(), MAX_CONTROL_PAYLOAD));
    std::uint8_t header[MAX_HEADER_BYTES];
    const std::size_t length = Header(opcode, payload.size(), header);
    std::string frame(reinterpret_cast<const char*>(header), length);
    frame.append(payload);
    return frame;
}

std::string WsFrameWriter::Close(std::uint16_t code) {
    if (code == NO_STATUS) {
        return Control(Opcode::CLOSE, {});
    }
    const char payload[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    return Control(Opcode::CLOSE, std::string_view(payload, 2));
}

}  // namespace gallop::server
