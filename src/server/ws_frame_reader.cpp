/*
 * Parses client frames out of one growing buffer, where the bytes from readPos to writePos are
 * received but unread. The caller fills it through Prepare and Commit, or Append, and then calls
 * Next until it returns NONE. Next unmasks a whole frame in place and moves readPos past it; an
 * unfragmented payload is handed out as a view into the buffer, while fragments gather in
 * assembled. An incomplete frame leaves readPos at its header, so the next call parses it again
 * from the start. A failure or a close frame finishes the reader for good.
 */
#include "server/ws_frame_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "server/ws_opcode.h"

namespace gallop::server {

namespace {

constexpr std::size_t MAX_CONTROL_PAYLOAD = 125;
constexpr std::size_t MIN_CAPACITY = 4096;

constexpr std::uint16_t PROTOCOL_ERROR = 1002;
constexpr std::uint16_t INVALID_DATA = 1007;
constexpr std::uint16_t TOO_BIG = 1009;
// Reported to the caller for a close frame that carries no code. It must not appear on the wire,
// so IsSendableCloseCode refuses it.
constexpr std::uint16_t NO_STATUS = 1005;

// RFC 6455 gives control frames the opcodes 0x8 to 0xF, so this one bit tells them from data
// frames.
bool IsControl(WsOpcode opcode) {
    return (static_cast<std::uint8_t>(opcode) & 0x8) != 0;
}

// The value is cast from four wire bits and may match no enumerator; such a value falls out of the
// switch to the final return.
bool IsKnown(WsOpcode opcode) {
    switch (opcode) {
        case WsOpcode::CONTINUATION:
        case WsOpcode::TEXT:
        case WsOpcode::BINARY:
        case WsOpcode::CLOSE:
        case WsOpcode::PING:
        case WsOpcode::PONG:
            return true;
    }
    return false;
}

// Codes a peer may put in its close frame: the assigned ones it is allowed to send, and the
// ranges left to libraries and applications.
bool IsSendableCloseCode(std::uint16_t code) {
    if (code >= 1000 && code <= 1003) {
        return true;
    }
    // 1004 is reserved, and 1005, 1006 and 1015 are for local reporting, so the ranges leave them
    // out.
    if (code >= 1007 && code <= 1014) {
        return true;
    }
    return code >= 3000 && code <= 4999;
}

// Repeats the 4-byte key in a 64-bit word and XORs eight bytes at a time. Copying with memcpy
// keeps the key bytes in memory order on either endianness and needs no alignment. The tail may
// index the key with i & 3 because i is then a multiple of 8: for 13 bytes, one word is done and
// bytes 8 to 12 use key bytes 0, 1, 2, 3, 0.
void Unmask(char* data, std::size_t size, const unsigned char key[4]) {
    std::uint64_t wide = 0;
    std::memcpy(&wide, key, 4);
    std::memcpy(reinterpret_cast<char*>(&wide) + 4, key, 4);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        word ^= wide;
        std::memcpy(data + i, &word, 8);
    }
    for (; i < size; ++i) {
        data[i] = static_cast<char>(data[i] ^ static_cast<char>(key[i & 3]));
    }
}

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Most chat and JSON text is ASCII: skip it eight bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            // A set top bit marks a non-ASCII byte somewhere in the eight; the code below then
            // advances one character before this loop tries again.
            if ((word & 0x8080808080808080ull) != 0) {
                break;
            }
            i += 8;
        }
        if (i >= size) {
            break;
        }
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;  // the range of the first continuation byte
        unsigned char high = 0xBF;
        // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so they
        // end in the final else with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) {
                low = 0xA0;  // overlong below U+0800
            } else if (lead == 0xED) {
                high = 0x9F;  // surrogates
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) {
                low = 0x90;  // overlong below U+10000
            } else if (lead == 0xF4) {
                high = 0x8F;  // above U+10FFFF
            }
        } else {
            return false;
        }
        if (size - i < length) {
            return false;
        }
        // The narrowed range settles the special cases without decoding: ED A0 80 would be the
        // surrogate U+D800, and A0 is above the 9F allowed after ED.
        if (bytes[i + 1] < low || bytes[i + 1] > high) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace

WsFrameReader::WsFrameReader(std::size_t maxMessageBytes) : maxMessageBytes(maxMessageBytes) {}

void WsFrameReader::Reserve(std::size_t bytes) {
    // With nothing unread, both positions return to the front without a copy.
    if (readPos == writePos) {
        readPos = 0;
        writePos = 0;
    }
    if (capacity - writePos >= bytes) {
        return;
    }
    const std::size_t unread = writePos - readPos;
    if (capacity - unread >= bytes) {
        // The old and new places of the unread tail may overlap, hence memmove.
        std::memmove(buffer.get(), buffer.get() + readPos, unread);
    } else {
        // Doubling keeps repeated growth from copying too often. With capacity 4096, 1000 unread
        // and 5000 requested, the candidates are 6000, 8192 and 4096, so 8192 is allocated.
        const std::size_t wanted = std::max({unread + bytes, capacity * 2, MIN_CAPACITY});
        auto grown = std::make_unique_for_overwrite<char[]>(wanted);
        if (unread > 0) {
            std::memcpy(grown.get(), buffer.get() + readPos, unread);
        }
        buffer = std::move(grown);
        capacity = wanted;
    }
    readPos = 0;
    writePos = unread;
}

// Offers the whole free tail, which may be larger than requested, so one receive can bring in
// more.
boost::asio::mutable_buffer WsFrameReader::Prepare(std::size_t bytes) {
    Reserve(bytes);
    return boost::asio::mutable_buffer(buffer.get() + writePos, capacity - writePos);
}

void WsFrameReader::Commit(std::size_t bytes) {
    if (Finished()) {
        return;
    }
    // The clamp keeps writePos within capacity even if the count is too large.
    writePos += std::min(bytes, capacity - writePos);
}

void WsFrameReader::Append(std::string_view bytes) {
    if (Finished() || bytes.empty()) {
        return;
    }
    // The source must not lie in this reader's own buffer, since Reserve may move its contents or
    // free it.
    Reserve(bytes.size());
    std::memcpy(buffer.get() + writePos, bytes.data(), bytes.size());
    writePos += bytes.size();
}

std::size_t WsFrameReader::BufferedBytes() const {
    return writePos - readPos;
}

void WsFrameReader::ReleaseIdleMemory(std::size_t keep) {
    if (readPos == writePos && capacity > keep) {
        buffer.reset();
        capacity = 0;
        readPos = 0;
        writePos = 0;
    }
    // A message still being assembled is kept whatever its size. Swapping with an empty string
    // gives the memory back, which clear would not do.
    if (!assembling && assembled.capacity() > keep) {
        std::string().swap(assembled);
        assembledDelivered = false;
    }
}

WsFrameReader::Event WsFrameReader::Fail(std::uint16_t code, std::string_view why) {
    // The event is stored so that later calls of Next can repeat it. Its why stays a view, so
    // callers must pass text that outlives the reader, as the string literals here do.
    failure = Event{};
    failure.kind = EventKind::FAILED;
    failure.code = code;
    failure.why = why;
    readPos = writePos;
    return failure;
}

WsFrameReader::Event WsFrameReader::Close(std::string_view payload) {
    Event event;
    event.kind = EventKind::CLOSE;
    if (payload.empty()) {
        event.code = NO_STATUS;
    } else if (payload.size() == 1) {
        return Fail(PROTOCOL_ERROR, "close frame with a one-byte payload");
    } else {
        // The code is big-endian: 03 E8 gives 1000. The casts keep a byte above 7F from turning
        // negative.
        event.code = static_cast<std::uint16_t>((static_cast<unsigned char>(payload[0]) << 8) |
                                                static_cast<unsigned char>(payload[1]));
        if (!IsSendableCloseCode(event.code)) {
            return Fail(PROTOCOL_ERROR, "close code a peer may not send");
        }
        event.payload = payload.substr(2);
        if (!IsValidUtf8(event.payload)) {
            return Fail(INVALID_DATA, "close reason is not valid UTF-8");
        }
    }
    closed = true;
    // The peer must not send after its close: whatever follows is dropped.
    readPos = writePos;
    return event;
}

WsFrameReader::Event WsFrameReader::Next() {
    if (failure.kind == EventKind::FAILED) {
        return failure;
    }
    if (closed) {
        return Event{};
    }
    if (assembledDelivered) {
        assembled.clear();
        assembledDelivered = false;
    }
    for (;;) {
        const std::size_t available = writePos - readPos;
        if (available < 2) {
            return Event{};
        }
        const auto* header = reinterpret_cast<const unsigned char*>(buffer.get() + readPos);
        const bool fin = (header[0] & 0x80) != 0;
        const auto opcode = static_cast<WsOpcode>(header[0] & 0x0F);
        if ((header[0] & 0x70) != 0) {
            return Fail(PROTOCOL_ERROR, "reserved bits set without an extension");
        }
        if (!IsKnown(opcode)) {
            return Fail(PROTOCOL_ERROR, "unknown opcode");
        }
        if ((header[1] & 0x80) == 0) {
            return Fail(PROTOCOL_ERROR, "client frame without a mask");
        }
        const bool control = IsControl(opcode);
        if (control && !fin) {
            return Fail(PROTOCOL_ERROR, "fragmented control frame");
        }
        if (opcode == WsOpcode::CONTINUATION && !assembling) {
            return Fail(PROTOCOL_ERROR, "continuation without a message to continue");
        }
        if ((opcode == WsOpcode::TEXT || opcode == WsOpcode::BINARY) && assembling) {
            return Fail(PROTOCOL_ERROR, "new message inside a fragmented one");
        }

        std::size_t headerSize = 2;
        // The low seven bits are the length itself up to 125; 126 and 127 announce a 16-bit or
        // 64-bit big-endian length after them. A second byte of FE followed by 01 00 means masked
        // with 256 bytes of payload.
        std::uint64_t length = header[1] & 0x7F;
        if (length == 126) {
            headerSize += 2;
            if (available < headerSize) {
                return Event{};
            }
            length = (std::uint64_t{header[2]} << 8) | header[3];
        } else if (length == 127) {
            headerSize += 8;
            if (available < headerSize) {
                return Event{};
            }
            if ((header[2] & 0x80) != 0) {
                return Fail(PROTOCOL_ERROR, "64-bit payload length with its top bit set");
            }
            length = 0;
            for (std::size_t k = 2; k < 10; ++k) {
                length = (length << 8) | header[k];
            }
        }
        if (control && length > MAX_CONTROL_PAYLOAD) {
            return Fail(PROTOCOL_ERROR, "control frame payload over 125 bytes");
        }
        // Decided from the header so an oversized message is never buffered.
        const std::size_t held = opcode == WsOpcode::CONTINUATION ? assembled.size() : 0;
        // Compares with the room left instead of adding, because held plus a huge length could
        // wrap. With a limit of 1000 and 900 held, a fragment of 100 passes and one of 101 fails.
        if (!control && length > maxMessageBytes - std::min(held, maxMessageBytes)) {
            return Fail(TOO_BIG, "message over the size limit");
        }
        const std::size_t maskAt = headerSize;
        headerSize += 4;
        const auto payloadSize = static_cast<std::size_t>(length);
        // The first test guards the subtraction in the second, which would wrap while the mask is
        // still incomplete.
        if (available < headerSize || available - headerSize < payloadSize) {
            return Event{};
        }

        unsigned char key[4];
        std::memcpy(key, header + maskAt, 4);
        char* payload = buffer.get() + readPos + headerSize;
        // Must stay after the last return for missing bytes: XORing the same payload twice would
        // mask it again.
        Unmask(payload, payloadSize, key);
        readPos += headerSize + payloadSize;
        const std::string_view data(payload, payloadSize);

        // Control frames return without touching the assembly state, so a ping between two
        // fragments leaves the message intact.
        if (control) {
            if (opcode == WsOpcode::CLOSE) {
                return Close(data);
            }
            Event event;
            event.kind = opcode == WsOpcode::PING ? EventKind::PING : EventKind::PONG;
            event.payload = data;
            return event;
        }

        Event event;
        event.kind = EventKind::MESSAGE;
        if (opcode != WsOpcode::CONTINUATION && fin) {
            event.text = opcode == WsOpcode::TEXT;
            event.payload = data;
        } else if (opcode != WsOpcode::CONTINUATION) {
            assembling = true;
            assembledText = opcode == WsOpcode::TEXT;
            // Fragments are copied out, because the buffer may be moved or reused before the last
            // one arrives.
            assembled.assign(data);
            continue;
        } else {
            assembled.append(data);
            if (!fin) {
                continue;
            }
            assembling = false;
            assembledDelivered = true;
            event.text = assembledText;
            event.payload = assembled;
        }
        // Checked on the whole message, since a fragment may end in the middle of a character.
        if (event.text && !IsValidUtf8(event.payload)) {
            return Fail(INVALID_DATA, "text message is not valid UTF-8");
        }
        return event;
    }
}

}  // namespace gallop::server
