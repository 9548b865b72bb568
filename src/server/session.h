#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "server/server_core.h"

namespace gallop::server {

// One WebSocket connection of the server. It only moves frames: what it reads goes to its
// host, what the host sends leaves in order. It keeps itself alive through its pending
// operations (the usual shared_from_this pattern) and tells the host once when it ends.
// Everything but construction runs on the session's I/O thread.
class Session : public std::enable_shared_from_this<Session> {
  public:
    // A plain socket bound to its I/O thread's context: no polymorphic executor and no
    // per-operation timer on the hot path (the WebSocket layer keeps its own timeouts).
    using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp,
                                                    boost::asio::io_context::executor_type>;

    class IHost {
      public:
        virtual ~IHost() = default;
        // The handshake is done; the host answers with Begin, on the session's executor.
        virtual void OnSessionOpen(const std::shared_ptr<Session>& session) = 0;
        virtual void OnSessionFrame(ConnectionId id, std::string_view frame) = 0;
        virtual void OnSessionEnd(ConnectionId id) = 0;
    };

    // `worker` names the I/O thread whose context owns the socket; the host routes by it.
    Session(Socket&& socket, IHost& host, const ServerLimits& limits, std::size_t worker);

    void Run();
    // The host's answer to OnSessionOpen: the connection id, or 0 to refuse the connection.
    void Begin(ConnectionId connection);
    std::size_t Worker() const { return worker; }
    // Queues a frame without writing; a reader that lets too much pile up is dropped. True
    // when the caller must call Flush (the first frame queued since the last flush), so that
    // what several messages queue for one connection leaves in one write.
    bool Queue(const ServerCore::Frame& frame);
    // Starts writing what is queued, unless a write is out already.
    void Flush();
    // Queues and flushes at once.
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

    boost::beast::websocket::stream<Socket> stream;
    boost::beast::flat_buffer buffer;
    IHost& host;
    const ServerLimits& limits;
    std::size_t worker = 0;
    ConnectionId id = 0;
    std::deque<ServerCore::Frame> queue;
    ServerCore::Frame inFlight;
    std::string batch;
    std::size_t queuedBytes = 0;
    bool writing = false;
    bool flushPending = false;
    bool closing = false;
    bool closeStarted = false;
    bool ended = false;
    std::uint16_t closeCode = 1000;
};

}  // namespace gallop::server
