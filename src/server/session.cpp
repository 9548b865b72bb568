#include "server/session.h"

#include <boost/asio/dispatch.hpp>

namespace gallop::server {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
// Frames up to this many times the core's limit reach the core, which answers them with an
// error; larger ones end the connection in the transport.
constexpr std::size_t TRANSPORT_FRAME_FACTOR = 4;
// Read buffers above this are given back after each frame, so idle connections stay small.
constexpr std::size_t KEPT_BUFFER_BYTES = 4096;
}  // namespace

Session::Session(boost::asio::ip::tcp::socket&& socket, IHost& host, const ServerLimits& limits)
    : stream(std::move(socket)), host(host), limits(limits) {}

void Session::Run() {
    boost::asio::dispatch(stream.get_executor(),
                          [self = shared_from_this()] {
                              // The WebSocket layer has its own timeouts: handshake, and a
                              // heartbeat of pings on an idle connection.
                              beast::get_lowest_layer(self->stream).expires_never();
                              websocket::stream_base::timeout timeout{};
                              timeout.handshake_timeout = std::chrono::seconds(10);
                              timeout.idle_timeout = self->limits.heartbeatTimeout;
                              timeout.keep_alive_pings = true;
                              self->stream.set_option(timeout);
                              self->stream.read_message_max(self->limits.maxFrameBytes *
                                                            TRANSPORT_FRAME_FACTOR);
                              self->stream.text(true);
                              self->stream.async_accept(beast::bind_front_handler(
                                  &Session::OnAccept, self));
                          });
}

void Session::OnAccept(beast::error_code error) {
    if (error) {
        End();
        return;
    }
    id = host.OnSessionOpen(shared_from_this());
    if (id == 0) {
        ended = true;  // never known to the host
        CloseAfterWrites(1013);
        return;
    }
    Read();
}

void Session::Read() {
    stream.async_read(buffer, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
}

void Session::OnRead(beast::error_code error, std::size_t bytes) {
    if (error) {
        End();
        return;
    }
    if (!closing) {
        const auto data = buffer.cdata();
        host.OnSessionFrame(id, std::string_view(static_cast<const char*>(data.data()), bytes));
    }
    buffer.consume(buffer.size());
    if (buffer.capacity() > KEPT_BUFFER_BYTES) {
        buffer.shrink_to_fit();
    }
    Read();
}

void Session::Send(const ServerCore::Frame& frame) {
    if (closing || ended) {
        return;
    }
    queuedBytes += frame->size();
    if (queuedBytes > limits.maxQueuedBytes) {
        // A reader this slow would hold the memory of everything its room says.
        queue.clear();
        queuedBytes = 0;
        beast::get_lowest_layer(stream).socket().close();
        End();
        return;
    }
    queue.push_back(frame);
    if (!writing) {
        Write();
    }
}

void Session::Write() {
    writing = true;
    stream.async_write(boost::asio::buffer(*queue.front()),
                       beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
}

void Session::OnWrite(beast::error_code error, std::size_t /*bytes*/) {
    writing = false;
    if (error) {
        queue.clear();
        End();
        return;
    }
    queuedBytes -= queue.front()->size();
    queue.pop_front();
    if (!queue.empty()) {
        Write();
    } else if (closing) {
        StartClose();
    }
}

void Session::CloseAfterWrites(std::uint16_t code) {
    if (closing) {
        return;
    }
    closing = true;
    closeCode = code;
    if (!writing && queue.empty()) {
        StartClose();
    }
}

void Session::StartClose() {
    if (closeStarted || !stream.is_open()) {
        return;
    }
    closeStarted = true;
    stream.async_close(websocket::close_reason(closeCode),
                       [self = shared_from_this()](beast::error_code) { self->End(); });
}

void Session::End() {
    if (ended) {
        return;
    }
    ended = true;
    host.OnSessionEnd(id);
}

}  // namespace gallop::server
