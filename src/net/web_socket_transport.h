#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace gallop::net {

// The client's one network thread: a WebSocket connection that only moves frames. Its
// handlers run on the network thread; the owner hands their work to the main thread.
class WebSocketTransport {
  public:
    struct CloseInfo {
        enum class Kind { CONNECT_FAILED, CLOSED_BY_PEER, CLOSED_BY_CLIENT, TIMEOUT, BROKEN };
        Kind kind = Kind::BROKEN;
        std::uint16_t code = 0;  // the peer's close code, when it sent one
        std::string message;
    };
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::string frame)> onFrame;
        std::function<void(const CloseInfo& info)> onClose;  // once, last
    };
    struct Options {
        // The transport sends {"op":"ping","t":<steady ms>} at this cadence.
        std::chrono::milliseconds pingInterval{1000};
        // Silence from the server for this long ends the connection.
        std::chrono::milliseconds timeout{10000};
        std::chrono::milliseconds connectTimeout{5000};
    };

    WebSocketTransport(Handlers handlers, Options options);
    WebSocketTransport(const WebSocketTransport&) = delete;
    WebSocketTransport& operator=(const WebSocketTransport&) = delete;
    // Drops the connection (no handler runs any more) and joins the thread.
    ~WebSocketTransport();

    void Connect(const std::string& host, std::uint16_t port);
    // From any thread; frames leave in the order of the calls.
    void Send(std::string frame);
    // From any thread: the close handshake, then onClose with CLOSED_BY_CLIENT.
    void Close();
    // From any thread: the socket closed at once, no close handshake, as when the network goes
    // away under the app; onClose reports a broken connection.
    void Abort();

    static std::int64_t SteadyMillis();

  private:
    using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

    void OnResolve(boost::beast::error_code error,
                   const boost::asio::ip::tcp::resolver::results_type& results);
    void OnConnect(boost::beast::error_code error);
    void OnHandshake(boost::beast::error_code error);
    void Read();
    void OnRead(boost::beast::error_code error, std::size_t bytes);
    void Write();
    void SchedulePing();
    void Finish(CloseInfo info);
    CloseInfo InfoFor(boost::beast::error_code error) const;

    Handlers handlers;
    Options options;
    boost::asio::io_context context;
    boost::asio::ip::tcp::resolver resolver;
    Stream stream;
    boost::asio::steady_timer pingTimer;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> queue;
    std::string host;
    std::uint16_t port = 0;
    bool open = false;
    bool writing = false;
    bool closeRequested = false;
    bool finished = false;
    std::thread thread;
};

}  // namespace gallop::net
