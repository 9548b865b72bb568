/*
 * Turns a WebSocket upgrade request into the response to send back. Answer tests the upgrade, the
 * version and the key in that order, and the first failure decides the refusal; the accept key is
 * computed once all three pass. That key is the client's key with a fixed GUID appended, hashed
 * with SHA-1 and written as Base64. No state is kept between calls.
 */
#include "server/web_socket_handshake.h"

#include <array>
#include <boost/beast/core/string.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <cstdint>

namespace gallop::server {

namespace http = boost::beast::http;

namespace {

constexpr std::string_view KEY_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr std::string_view BASE64_ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// bits must lie in 1..31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// SHA-1 as the handshake defines the accept key with it (no secrecy rests on it).
std::array<std::uint8_t, 20> Sha1(std::string_view text) {
    std::array<std::uint32_t, 5> state{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u,
                                       0xC3D2E1F0u};
    std::string message(text);
    const std::uint64_t bitLength = static_cast<std::uint64_t>(text.size()) * 8u;
    // Padding is a 0x80 byte, zeros up to 56 modulo 64, then the length in bits as eight
    // big-endian bytes, so the message ends on a block boundary. A 24-character key with the
    // 36-character GUID makes 60 bytes: the 0x80 brings it to 61, the zeros to 120 and the length
    // to 128, which is two blocks.
    message.push_back(static_cast<char>(0x80));
    while (message.size() % 64 != 56) {
        message.push_back('\0');
    }
    for (int shift = 56; shift >= 0; shift -= 8) {
        message.push_back(static_cast<char>((bitLength >> shift) & 0xFFu));
    }
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::array<std::uint32_t, 80> words{};
        for (std::size_t i = 0; i < 16; ++i) {
            const auto byte = [&](std::size_t at) {
                // The step through unsigned char matters: a negative char would sign-extend and
                // spill ones over the other bytes of the word.
                return static_cast<std::uint32_t>(static_cast<unsigned char>(message[at]));
            };
            const std::size_t at = block + i * 4;
            words[i] = (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
        }
        // Each new word draws on words up to 16 places back, so they must be filled in ascending
        // order.
        for (std::size_t i = 16; i < 80; ++i) {
            words[i] = RotateLeft(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
        }
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
        for (std::size_t i = 0; i < 80; ++i) {
            std::uint32_t f = 0;
            std::uint32_t k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999u;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1u;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDCu;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6u;
            }
            const std::uint32_t next = RotateLeft(a, 5) + f + e + k + words[i];
            e = d;
            d = c;
            c = RotateLeft(b, 30);
            b = a;
            a = next;
        }
        // The result is added to the state, not stored over it, which chains each block to the
        // ones before.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }
    std::array<std::uint8_t, 20> digest{};
    for (std::size_t i = 0; i < 20; ++i) {
        // Bytes leave each word from the top down: i = 5 takes state[1] shifted right by 16.
        digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
    }
    return digest;
}

// Fits only lengths that leave two bytes after the groups of three. Here six groups give 24
// characters and the tail four more, 28 in all.
std::string Base64(const std::array<std::uint8_t, 20>& bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t group =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) {
            out.push_back(BASE64_ALPHABET[(group >> shift) & 0x3Fu]);
        }
    }
    // 20 bytes leave two: three characters and one pad.
    const std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out.push_back(BASE64_ALPHABET[(group >> 18) & 0x3Fu]);
    out.push_back(BASE64_ALPHABET[(group >> 12) & 0x3Fu]);
    // This character holds the last 4 bits of the second byte, followed by two zero bits.
    out.push_back(BASE64_ALPHABET[(group >> 6) & 0x3Fu]);
    out.push_back('=');
    return out;
}

// A key is the base64 form of 16 bytes: 22 characters and two pads.
bool WellFormedKey(std::string_view key) {
    // The size test must come first, since substr(22) throws on a view shorter than 22.
    if (key.size() != 24 || key.substr(22) != "==") {
        return false;
    }
    for (const char c : key.substr(0, 22)) {
        if (BASE64_ALPHABET.find(c) == std::string_view::npos) {
            return false;
        }
    }
    // The last character before the pads carries 4 unused bits, which must be zero.
    return BASE64_ALPHABET.find(key[21]) % 16 == 0;
}

WebSocketHandshake::Response Refusal(const WebSocketHandshake::Request& request,
                                     http::status status, std::string_view why) {
    WebSocketHandshake::Response response{status, request.version()};
    response.set(http::field::server, "gallop-server");
    response.set(http::field::content_type, "text/plain");
    response.set(http::field::connection, "close");
    response.body() = std::string(why);
    // Runs after the body is set, because it derives Content-Length from it.
    response.prepare_payload();
    return response;
}

}  // namespace

std::string WebSocketHandshake::AcceptKey(std::string_view clientKey) {
    std::string text(clientKey);
    text.append(KEY_GUID);
    return Base64(Sha1(text));
}

WebSocketHandshake::Response WebSocketHandshake::Answer(const Request& request) {
    if (!boost::beast::websocket::is_upgrade(request)) {
        return Refusal(request, http::status::bad_request, "a WebSocket upgrade request only\n");
    }
    // A missing header reads as an empty string, so a request without a version gets 426, and one
    // without a key fails the key check below.
    if (request[http::field::sec_websocket_version] != "13") {
        Response response = Refusal(request, http::status::upgrade_required,
                                    "WebSocket protocol version 13 only\n");
        response.set(http::field::sec_websocket_version, "13");
        return response;
    }
    const auto key = request[http::field::sec_websocket_key];
    if (!WellFormedKey(std::string_view(key.data(), key.size()))) {
        return Refusal(request, http::status::bad_request, "malformed Sec-WebSocket-Key\n");
    }
    // A 101 has no body, so there is no prepare_payload here; what follows its header on the
    // connection is already WebSocket frames.
    Response response{http::status::switching_protocols, request.version()};
    response.set(http::field::server, "gallop-server");
    response.set(http::field::upgrade, "websocket");
    response.set(http::field::connection, "Upgrade");
    response.set(http::field::sec_websocket_accept,
                 AcceptKey(std::string_view(key.data(), key.size())));
    return response;
}

bool WebSocketHandshake::Accepted(const Response& response) {
    return response.result() == http::status::switching_protocols;
}

}  // namespace gallop::server
