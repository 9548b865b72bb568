/*
 * Checks how the server answers a WebSocket upgrade request, without any socket: requests are
 * built in memory, passed to Answer, and the response's status and headers are inspected. Upgrade
 * builds a correct request, and the refusal cases each spoil one thing about it or start from a
 * plain GET.
 */
#include "server/web_socket_handshake.h"

#include <gtest/gtest.h>

#include <string>

namespace gallop::server {
namespace {

namespace http = boost::beast::http;

WebSocketHandshake::Request Upgrade(const std::string& key, const std::string& version = "13") {
    // The 11 is Beast's way of writing HTTP/1.1.
    WebSocketHandshake::Request request{http::verb::get, "/", 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::sec_websocket_key, key);
    request.set(http::field::sec_websocket_version, version);
    return request;
}

TEST(WebSocketHandshakeTest, AnswersAnUpgradeWithTheAcceptKey) {
    // The worked example of the WebSocket standard.
    EXPECT_EQ(WebSocketHandshake::AcceptKey("dGhlIHNhbXBsZSBub25jZQ=="),
              "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    const auto response = WebSocketHandshake::Answer(Upgrade("dGhlIHNhbXBsZSBub25jZQ=="));
    EXPECT_TRUE(WebSocketHandshake::Accepted(response));
    EXPECT_EQ(response.result(), http::status::switching_protocols);
    EXPECT_EQ(response[http::field::sec_websocket_accept], "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    EXPECT_EQ(response[http::field::upgrade], "websocket");
}

TEST(WebSocketHandshakeTest, RefusesWhatIsNoProperUpgrade) {
    WebSocketHandshake::Request plain{http::verb::get, "/", 11};
    WebSocketHandshake::Request post = Upgrade("dGhlIHNhbXBsZSBub25jZQ==");
    post.method(http::verb::post);
    // The short key is well-formed base64 but decodes to 10 bytes, not the required 16. In the
    // stray-bits case R replaces Q: before two pads the last character's low four bits must be
    // zero, which holds for Q (010000) but not R (010001).
    const struct {
        const char* name;
        WebSocketHandshake::Request request;
        http::status status;
    } cases[] = {
        {"plain GET", plain, http::status::bad_request},
        {"POST", post, http::status::bad_request},
        {"old protocol version", Upgrade("dGhlIHNhbXBsZSBub25jZQ==", "8"),
         http::status::upgrade_required},
        {"no key", Upgrade(""), http::status::bad_request},
        {"short key", Upgrade("dGhlIHNhbXBsZQ=="), http::status::bad_request},
        {"not base64", Upgrade("dGhlIHNhbXBsZSBub25jZ!=="), http::status::bad_request},
        {"stray bits before the pads", Upgrade("dGhlIHNhbXBsZSBub25jZR=="),
         http::status::bad_request},
    };
    for (const auto& c : cases) {
        const auto response = WebSocketHandshake::Answer(c.request);
        EXPECT_FALSE(WebSocketHandshake::Accepted(response)) << c.name;
        EXPECT_EQ(response.result(), c.status) << c.name;
    }
    // A refusal over the version must also name the supported one, so the client can retry with
    // it.
    EXPECT_EQ(WebSocketHandshake::Answer(
                  Upgrade("dGhlIHNhbXBsZSBub25jZQ==", "8"))[http::field::sec_websocket_version],
              "13");
}

}  // namespace
}  // namespace gallop::server
