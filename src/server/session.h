#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "server/server_core.h"

namespace gallop::server {

// One WebSocket connection of the server. It only moves frames: what it reads goes to its
// host, what the host sends leaves in order. It keeps itself alive through its pending
// operations (the usual shared_from_this pattern) and tells the host once when it ends.
// Everything but construction runs on the session's own strand.
class Session : public std::enable_shared_from_this<Session> {
public:
    class IHost {
    public:
        virtual ~IHost() = default;
        // The handshake is done; the host answers with Begin, on the session's executor.
        virtual void OnSessionOpen(const std::shared_ptr<Session>& session) = 0;
        virtual void OnSessionFrame(ConnectionId id, std::string_view frame) = 0;
        virtual void OnSessionEnd(ConnectionId id) = 0;
    };

    Session(boost::asio::ip::tcp::socket&& socket, IHost& host, const ServerLimits& limits);

    void Run();
    // The host's answer to OnSessionOpen: the connection id, or 0 to refuse the connection.
    void Begin(ConnectionId connection);
    boost::asio::any_io_executor Executor() { return stream.get_executor(); }
    // Queues a frame; a reader that lets too much pile up is dropped.
    void Send(const ServerCore::Frame& frame);
    // Sends what is queued, then closes with the WebSocket close code.
    void CloseAfterWrites(std::uint16_t code);

private:
    void OnAccept(boost::beast::error_code error);
    void Read();
    void OnRead(boost::beast::error_code error, std::size_t bytes);
    void Write();
    void OnWrite(boost::beast::error_code error, std::size_t bytes);
    void StartClose();
    void End();

    boost::beast::websocket::stream<boost::beast::tcp_stream> stream;
    boost::beast::flat_buffer buffer;
    IHost& host;
    const ServerLimits& limits;
    ConnectionId id = 0;
    std::deque<ServerCore::Frame> queue;
    ServerCore::Frame inFlight;
    std::string batch;
    std::size_t queuedBytes = 0;
    bool writing = false;
    bool closing = false;
    bool closeStarted = false;
    bool ended = false;
    std::uint16_t closeCode = 1000;
};

}  // namespace gallop::server
