#pragma once

#include <array>
#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/server_core.h"
#include "server/web_socket_handshake.h"
#include "server/ws_frame_reader.h"
#include "server/ws_frame_writer.h"

namespace gallop::server {

// One WebSocket connection of the server. It only moves frames: what it reads goes to its
// host, what the host sends leaves in order. The opening handshake goes through Beast's HTTP
// parser; the frames are read and written here, so that every whole message a read brings in
// reaches the host in that one go (a busy client's messages do not wait a turn each). It
// keeps itself alive through its pending operations (the usual shared_from_this pattern) and
// tells the host once when it starts closing of its own accord and once when it ends.
// Everything but construction runs on the session's I/O thread.
class Session : public std::enable_shared_from_this<Session> {
  public:
    // A plain socket bound to its I/O thread's context: no polymorphic executor on the hot
    // path.
    using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp,
                                                    boost::asio::io_context::executor_type>;

    class IHost {
      public:
        virtual ~IHost() = default;
        // The handshake is done; the host answers with Begin, on the session's executor.
        virtual void OnSessionOpen(const std::shared_ptr<Session>& session) = 0;
        virtual void OnSessionFrame(ConnectionId id, std::string_view frame) = 0;
        // The session closes on its own account (the peer broke the protocol or sent its
        // close): the connection is over for the host, though the socket stays for the
        // close handshake. Not called for a close the host asked for; at most once, and
        // before OnSessionEnd.
        virtual void OnSessionClosing(ConnectionId id) = 0;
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
    using Clock = std::chrono::steady_clock;

    void OnRequest(boost::system::error_code error);
    void OnResponse(boost::system::error_code error);
    void Read();
    void OnRead(boost::system::error_code error, std::size_t bytes);
    // Hands the host every whole message received; false when reading must stop.
    bool TakeMessages();
    void SendControl(std::string frame);
    void BeginClose(std::uint16_t code);
    void Write();
    void OnWrite(boost::system::error_code error, std::size_t bytes);
    void ScheduleHeartbeat();
    void OnHeartbeat();
    void Expire(Clock::duration after);
    void End();

    Socket socket;
    boost::asio::steady_timer timer;
    IHost& host;
    const ServerLimits& limits;
    std::size_t worker = 0;
    ConnectionId id = 0;

    // The opening handshake; released once it is done.
    std::unique_ptr<boost::beast::flat_buffer> handshakeBuffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> request;
    std::optional<WebSocketHandshake::Response> response;

    WsFrameReader reader;
    Clock::time_point lastReceived;
    bool pingOut = false;

    std::deque<ServerCore::Frame> queue;
    ServerCore::Frame inFlight;
    std::string batch;
    std::string control;          // pongs waiting for the next write
    std::string controlInFlight;  // the pongs of the write out
    std::string closeFrame;
    std::uint8_t header[WsFrameWriter::MAX_HEADER_BYTES] = {};
    std::vector<boost::asio::const_buffer> writeBuffers;
    std::size_t queuedBytes = 0;
    bool writing = false;
    bool flushPending = false;
    bool closing = false;  // no more frames from the host; the close frame follows them
    bool closeSent = false;
    bool closeAfterWrite = false;  // the connection ends once the write out is done
    bool hostKnowsClose = false;   // the host asked for the close or was told of it
    bool failed = false;           // the peer broke the protocol; its bytes are dropped
    static constexpr std::size_t DISCARD_BYTES = 1024;
    std::unique_ptr<std::array<char, DISCARD_BYTES>> discardBuffer;
    bool reading = false;
    bool ended = false;
    std::uint16_t closeCode = 1000;
};

}  // namespace gallop::server
