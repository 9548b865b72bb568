#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <sstream>
#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include "net/protocol.h"

namespace gallop::net::testing {

// A bare WebSocket client that speaks the protocol by hand: it sends what a modified or
// broken client would, and reads what the server answers.
class RawClient {
  public:
    // A receive buffer size (bytes, 0: the system's) makes a reader that stops reading
    // back up into the server quickly.
    explicit RawClient(std::uint16_t port, int receiveBuffer = 0) : stream(context) {
        boost::asio::ip::tcp::resolver resolver(context);
        const auto endpoint = resolver.resolve("127.0.0.1", std::to_string(port))->endpoint();
        auto& socket = boost::beast::get_lowest_layer(stream).socket();
        socket.open(endpoint.protocol());
        if (receiveBuffer > 0) {
            socket.set_option(boost::asio::socket_base::receive_buffer_size(receiveBuffer));
        }
        socket.connect(endpoint);
        stream.handshake("127.0.0.1", "/");
        stream.text(true);
    }

    void SendText(const std::string& frame) { stream.write(boost::asio::buffer(frame)); }
    void Send(const nlohmann::json& message) { SendText(message.dump()); }
    void Hello(const std::string& nickname, const std::string& version = "1.0") {
        Send({{"op", "hello"},
              {"protocol", net::Protocol::VERSION},
              {"version", version},
              {"nickname", nickname}});
        Expect("welcome");
    }

    // The next frame, or nothing when the connection ended or nothing came in time.
    std::optional<nlohmann::json> Receive(std::chrono::seconds timeout = std::chrono::seconds(20)) {
        if (!pending.empty()) {
            nlohmann::json next = std::move(pending.front());
            pending.pop_front();
            return next;
        }
        boost::beast::flat_buffer buffer;
        bool done = false;
        boost::beast::error_code result;
        stream.async_read(buffer, [&](boost::beast::error_code error, std::size_t) {
            result = error;
            done = true;
        });
        context.restart();
        context.run_for(timeout);
        if (!done) {
            boost::beast::get_lowest_layer(stream).cancel();
            context.restart();
            context.run();
            closed = true;
            return std::nullopt;
        }
        if (result) {
            closed = true;
            closeCode = static_cast<int>(stream.reason().code);
            return std::nullopt;
        }
        // One frame may carry several messages, one a line.
        std::istringstream lines(boost::beast::buffers_to_string(buffer.data()));
        for (std::string line; std::getline(lines, line);) {
            pending.push_back(nlohmann::json::parse(line));
        }
        return Receive(timeout);
    }
    // Reads until a frame with the op arrives; throws when the connection ends first.
    nlohmann::json Expect(const std::string& op) {
        while (auto frame = Receive()) {
            if (frame->value("op", "") == op) {
                return *frame;
            }
        }
        throw std::runtime_error("connection ended before '" + op + "'");
    }

    bool closed = false;
    int closeCode = 0;

  private:
    std::deque<nlohmann::json> pending;
    boost::asio::io_context context;
    boost::beast::websocket::stream<boost::beast::tcp_stream> stream;
};

}  // namespace gallop::net::testing
