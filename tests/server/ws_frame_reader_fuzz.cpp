// Fuzz entry for the server's WebSocket frame reader. The first byte picks the message size
// limit (low bits) and whether idle memory is given back after every chunk (top bit); the
// next four give the sizes of the chunks the rest arrives in, in turn (top bit: through
// Append, as the handshake's leftover bytes would). Every event is checked against what the
// reader promises.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/ws_frame_reader.h"

namespace {

using gallop::server::WsFrameReader;
using Kind = WsFrameReader::EventKind;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Decodes code point by code point, unlike the reader, so the two can disagree.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        while (length < 5 && (lead & (0x80 >> length)) != 0) {
            ++length;
        }
        if (length == 0) {
            ++i;
            continue;
        }
        if (length == 1 || length > 4 || text.size() - i < static_cast<std::size_t>(length)) {
            return false;
        }
        std::uint32_t codePoint = lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        const std::uint32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

bool IsSendableCloseCode(std::uint16_t code) {
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) ||
           (code >= 3000 && code <= 4999);
}

}  // namespace

int WsFrameReaderFuzzInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return 0;
    }
    const std::size_t maxMessageBytes = std::size_t{1} << (4 + data[0] % 14);
    const bool release = (data[0] & 0x80) != 0;
    const std::uint8_t* chunks = data + 1;
    const std::string_view stream(reinterpret_cast<const char*>(data + 5), size - 5);

    WsFrameReader reader(maxMessageBytes);
    bool closed = false;
    bool failed = false;
    std::uint16_t failedCode = 0;
    std::size_t at = 0;
    for (int turn = 0; at < stream.size(); ++turn) {
        const std::uint8_t chunkByte = chunks[turn % 4];
        const std::size_t length =
            std::min<std::size_t>((chunkByte & 0x7F) + 1u, stream.size() - at);
        const std::string_view part = stream.substr(at, length);
        at += length;
        if ((chunkByte & 0x80) != 0) {
            reader.Append(part);
        } else {
            const auto space = reader.Prepare(part.size());
            Require(space.size() >= part.size());
            std::copy(part.begin(), part.end(), static_cast<char*>(space.data()));
            reader.Commit(part.size());
        }
        Require(reader.BufferedBytes() <= at);

        for (;;) {
            const WsFrameReader::Event event = reader.Next();
            if (closed) {
                Require(event.kind == Kind::NONE);
            }
            if (failed) {
                Require(event.kind == Kind::FAILED && event.code == failedCode);
            }
            if (event.kind == Kind::NONE || failed) {
                break;
            }
            switch (event.kind) {
                case Kind::MESSAGE:
                    Require(event.payload.size() <= maxMessageBytes);
                    Require(!event.text || IsUtf8(event.payload));
                    break;
                case Kind::PING:
                case Kind::PONG:
                    Require(event.payload.size() <= 125);
                    break;
                case Kind::CLOSE:
                    Require(event.payload.size() <= 123 && IsUtf8(event.payload));
                    Require(event.code == 1005 ? event.payload.empty()
                                               : IsSendableCloseCode(event.code));
                    closed = true;
                    break;
                case Kind::FAILED:
                    Require(event.code == 1002 || event.code == 1007 || event.code == 1009);
                    Require(!event.why.empty());
                    failed = true;
                    failedCode = event.code;
                    break;
                case Kind::NONE:
                    break;
            }
        }
        if (release) {
            reader.ReleaseIdleMemory(64);
        }
    }
    return 0;
}

// The test build replays this through WsFrameReaderFuzzInput; only the fuzzer binary has
// the libFuzzer entry, which the server-core fuzz target already defines there.
#ifndef GALLOP_WS_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return WsFrameReaderFuzzInput(data, size);
}
#endif
