#include "server/session.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <utility>

namespace gallop::server {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
// Frames up to this many times the core's limit reach the core, which answers them with an
// error; larger ones end the connection in the transport.
constexpr std::size_t TRANSPORT_FRAME_FACTOR = 4;
// Read buffers above this are given back after each frame, so idle connections stay small.
constexpr std::size_t KEPT_BUFFER_BYTES = 4096;
// A batch of queued messages written as one frame takes up to the queue limit, at least
// this much; a buffer above it is not kept once written.
constexpr std::size_t MAX_BATCH_BYTES = 64 * 1024;
}  // namespace

Session::Session(Socket&& socket, IHost& host, const ServerLimits& limits, std::size_t worker)
    : stream(std::move(socket)), host(host), limits(limits), worker(worker) {}

void Session::Run() {
    boost::asio::dispatch(stream.get_executor(), [self = shared_from_this()] {
        // The WebSocket layer has its own timeouts: handshake, and a
        // heartbeat of pings on an idle connection.
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = std::chrono::seconds(10);
        timeout.idle_timeout = self->limits.heartbeatTimeout;
        timeout.keep_alive_pings = true;
        self->stream.set_option(timeout);
        self->stream.read_message_max(self->limits.maxFrameBytes * TRANSPORT_FRAME_FACTOR);
        self->stream.text(true);
        self->stream.async_accept(beast::bind_front_handler(&Session::OnAccept, self));
    });
}

void Session::OnAccept(beast::error_code error) {
    if (error) {
        End();
        return;
    }
    host.OnSessionOpen(shared_from_this());
}

void Session::Begin(ConnectionId connection) {
    id = connection;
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

bool Session::Queue(const ServerCore::Frame& frame) {
    if (closing || ended) {
        return false;
    }
    queuedBytes += frame->size();
    // Only what waits behind a write still out counts: a batch the core has just handed
    // over all at once leaves in the next write.
    if (writing && queuedBytes > limits.maxQueuedBytes) {
        // A reader this slow would hold the memory of everything its room says.
        queue.clear();
        queuedBytes = 0;
        beast::error_code ignored;
        beast::get_lowest_layer(stream).close(ignored);
        End();
        return false;
    }
    queue.push_back(frame);
    if (writing || flushPending) {
        return false;
    }
    flushPending = true;
    return true;
}

void Session::Flush() {
    flushPending = false;
    if (!writing && !queue.empty() && !ended) {
        Write();
    }
}

void Session::Send(const ServerCore::Frame& frame) {
    if (Queue(frame)) {
        Flush();
    }
}

void Session::Write() {
    writing = true;
    // What piled up while the last write was out leaves as one frame of newline-separated
    // messages: one system call instead of one per message when a room is busy.
    inFlight = queue.front();
    queue.pop_front();
    if (!queue.empty()) {
        batch.assign(*inFlight);
        const std::size_t most = std::max(MAX_BATCH_BYTES, limits.maxQueuedBytes);
        while (!queue.empty() && batch.size() + queue.front()->size() < most) {
            batch.push_back('\n');
            batch.append(*queue.front());
            queuedBytes -= queue.front()->size();
            queue.pop_front();
        }
    } else {
        batch.clear();
    }
    queuedBytes -= inFlight->size();
    const boost::asio::const_buffer buffer =
        batch.empty() ? boost::asio::buffer(*inFlight) : boost::asio::buffer(std::as_const(batch));
    stream.async_write(buffer, beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
}

void Session::OnWrite(beast::error_code error, std::size_t /*bytes*/) {
    writing = false;
    inFlight.reset();
    if (error) {
        queue.clear();
        End();
        return;
    }
    if (batch.capacity() > MAX_BATCH_BYTES) {
        batch = std::string();  // a burst's buffer is not kept by an idle connection
    }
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
    } else if (!writing) {
        Write();  // what was queued leaves first; the write's end starts the close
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
