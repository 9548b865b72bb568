#pragma once

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <string>
#include <string_view>

namespace gallop::server {

// The server's answer to a WebSocket opening handshake: 101 with the accept key for a proper
// upgrade request, otherwise 400 (not an upgrade, or a malformed key) or 426 (a protocol
// version other than 13, naming the one we speak).
class WebSocketHandshake {
  public:
    using Request = boost::beast::http::request<boost::beast::http::empty_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    // The Sec-WebSocket-Accept value for a client's Sec-WebSocket-Key.
    static std::string AcceptKey(std::string_view clientKey);
    static Response Answer(const Request& request);
    static bool Accepted(const Response& response);
};

}  // namespace gallop::server
