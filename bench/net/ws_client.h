#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gallop::bench {

// One WebSocket connection to the room service: connects, sends its greeting, queues writes and
// hands every newline-separated frame it receives to its owner. Lives as a shared_ptr so that
// pending I/O keeps it alive.
class WsClient : public std::enable_shared_from_this<WsClient> {
  public:
    using OnFrame = std::function<void(std::string_view frame)>;

    WsClient(boost::asio::io_context& context, std::string host, std::uint16_t port,
             std::string hello);

    // Both callbacks run on the connection's io_context thread.
    void Start(OnFrame handler, std::function<void()> onFailure);
    void Write(std::string frame);

  private:
    void Handshake();
    void DoWrite();
    void Read();

    boost::beast::websocket::stream<boost::beast::tcp_stream> stream;
    boost::asio::ip::tcp::resolver resolver;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> queue;
    std::string host;
    std::uint16_t port;
    std::string hello;
    OnFrame onFrame;
    std::function<void()> onFail;
};

}  // namespace gallop::bench
