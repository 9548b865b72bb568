#include "server/session.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <utility>

namespace gallop::server {

namespace asio = boost::asio;
namespace http = boost::beast::http;

namespace {
// Frames up to this many times the core's limit reach the core, which answers them with an
// error; larger ones end the connection here (close 1009) before they are buffered.
constexpr std::size_t TRANSPORT_FRAME_FACTOR = 4;
constexpr std::size_t MAX_REQUEST_HEADER_BYTES = 8 * 1024;
// How long what is queued has to leave before the close frame.
constexpr auto FLUSH_BEFORE_CLOSE_TIMEOUT = std::chrono::seconds(5);
// Each read asks for this much room; a busy connection's buffer grows past it as needed.
constexpr std::size_t READ_BYTES = 2048;
// Read buffers above this are given back when nothing is pending, so idle connections stay
// small after a burst.
constexpr std::size_t KEPT_BUFFER_BYTES = 8 * 1024;
// A batch of queued messages written as one frame takes up to the queue limit, at least
// this much; a buffer above it is not kept once written.
constexpr std::size_t MAX_BATCH_BYTES = 64 * 1024;
constexpr std::uint16_t CLOSE_TRY_AGAIN = 1013;
}  // namespace

Session::Session(Socket&& socket, IHost& host, const ServerLimits& limits, std::size_t worker)
    : socket(std::move(socket)),
      timer(this->socket.get_executor()),
      host(host),
      limits(limits),
      worker(worker),
      reader(limits.maxFrameBytes * TRANSPORT_FRAME_FACTOR) {}

void Session::Run() {
    asio::dispatch(socket.get_executor(), [self = shared_from_this()] {
        self->handshakeBuffer = std::make_unique<boost::beast::flat_buffer>();
        self->request.emplace();
        self->request->header_limit(MAX_REQUEST_HEADER_BYTES);
        self->Expire(self->limits.handshakeTimeout);
        http::async_read(
            self->socket, *self->handshakeBuffer, *self->request,
            [self](boost::system::error_code error, std::size_t) { self->OnRequest(error); });
    });
}

void Session::OnRequest(boost::system::error_code error) {
    if (error || ended) {
        End();
        return;
    }
    response.emplace(WebSocketHandshake::Answer(request->get()));
    http::async_write(socket, *response,
                      [self = shared_from_this()](boost::system::error_code e, std::size_t) {
                          self->OnResponse(e);
                      });
}

void Session::OnResponse(boost::system::error_code error) {
    timer.cancel();
    if (error || ended || !WebSocketHandshake::Accepted(*response)) {
        End();
        return;
    }
    // A client may send its first frames right behind the request.
    const auto left = handshakeBuffer->cdata();
    reader.Append(std::string_view(static_cast<const char*>(left.data()), left.size()));
    handshakeBuffer.reset();
    request.reset();
    response.reset();
    lastReceived = Clock::now();
    host.OnSessionOpen(shared_from_this());
}

void Session::Begin(ConnectionId connection) {
    if (ended) {
        return;
    }
    id = connection;
    if (id == 0) {
        // Refused: the host never knew it. Reading goes on only for the peer's close.
        CloseAfterWrites(CLOSE_TRY_AGAIN);
        Read();
        return;
    }
    ScheduleHeartbeat();
    // What came in behind the handshake request is taken first.
    if (!TakeMessages()) {
        return;
    }
    Read();
}

void Session::Read() {
    if (reading || ended) {
        return;
    }
    reading = true;
    auto handler = [self = shared_from_this()](boost::system::error_code error, std::size_t bytes) {
        self->OnRead(error, bytes);
    };
    if (failed) {
        // Past a protocol failure nothing is parsed: what the peer still sends is read and
        // dropped until it closes, so that our close frame is not lost to a reset.
        if (!discardBuffer) {
            discardBuffer = std::make_unique<std::array<char, DISCARD_BYTES>>();
        }
        socket.async_read_some(asio::buffer(*discardBuffer), std::move(handler));
        return;
    }
    socket.async_read_some(reader.Prepare(READ_BYTES), std::move(handler));
}

void Session::OnRead(boost::system::error_code error, std::size_t bytes) {
    reading = false;
    if (error || ended) {
        End();
        return;
    }
    if (failed) {
        Read();
        return;
    }
    reader.Commit(bytes);
    lastReceived = Clock::now();
    pingOut = false;
    if (!TakeMessages()) {
        return;
    }
    reader.ReleaseIdleMemory(KEPT_BUFFER_BYTES);
    Read();
}

bool Session::TakeMessages() {
    for (;;) {
        const WsFrameReader::Event event = reader.Next();
        switch (event.kind) {
            case WsFrameReader::EventKind::NONE:
                return true;
            case WsFrameReader::EventKind::MESSAGE:
                if (!closing) {
                    host.OnSessionFrame(id, event.payload);
                }
                if (ended) {
                    return false;
                }
                break;
            case WsFrameReader::EventKind::PING:
                SendControl(WsFrameWriter::Control(WsFrameWriter::Opcode::PONG, event.payload));
                break;
            case WsFrameReader::EventKind::PONG:
                break;
            case WsFrameReader::EventKind::CLOSE:
                // Our own close was answered: done. Otherwise answer theirs, then end.
                closeAfterWrite = true;
                if (closeSent) {
                    End();
                    return false;
                }
                queue.clear();
                queuedBytes = 0;
                if (!closing) {
                    BeginClose(event.code);
                } else if (!writing) {
                    Write();
                }
                return false;
            case WsFrameReader::EventKind::FAILED:
                failed = true;
                if (closeSent && !writing) {
                    End();
                } else if (!closing) {
                    BeginClose(event.code);
                }
                return false;
        }
    }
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
    if (!writing && !ended && (!queue.empty() || !control.empty())) {
        Write();
    }
}

void Session::Send(const ServerCore::Frame& frame) {
    if (Queue(frame)) {
        Flush();
    }
}

void Session::SendControl(std::string frame) {
    if (closeSent || ended) {
        return;
    }
    control.append(frame);
    if (!writing) {
        Write();
    }
}

void Session::Write() {
    writeBuffers.clear();
    controlInFlight.swap(control);  // the pongs go first
    if (!controlInFlight.empty()) {
        writeBuffers.push_back(asio::buffer(controlInFlight));
    }
    if (!closeSent && !queue.empty()) {
        // What piled up while the last write was out leaves as one frame of
        // newline-separated messages: one system call instead of one per message.
        inFlight = queue.front();
        queue.pop_front();
        queuedBytes -= inFlight->size();
        batch.clear();
        if (!queue.empty()) {
            batch.assign(*inFlight);
            const std::size_t most = std::max(MAX_BATCH_BYTES, limits.maxQueuedBytes);
            while (!queue.empty() && batch.size() + queue.front()->size() < most) {
                batch.push_back('\n');
                batch.append(*queue.front());
                queuedBytes -= queue.front()->size();
                queue.pop_front();
            }
        }
        const std::string& payload = batch.empty() ? *inFlight : batch;
        const std::size_t headerBytes =
            WsFrameWriter::Header(WsFrameWriter::Opcode::TEXT, payload.size(), header);
        writeBuffers.push_back(asio::buffer(header, headerBytes));
        writeBuffers.push_back(asio::buffer(payload));
    }
    if (closing && !closeSent && queue.empty()) {
        closeFrame = WsFrameWriter::Close(closeCode);
        closeSent = true;
        writeBuffers.push_back(asio::buffer(closeFrame));
        // From here the close must be done in time, also when the peer reads nothing and
        // the write never ends.
        Expire(limits.closeTimeout);
    }
    if (writeBuffers.empty()) {
        return;
    }
    writing = true;
    asio::async_write(
        socket, writeBuffers,
        [self = shared_from_this()](boost::system::error_code error, std::size_t bytes) {
            self->OnWrite(error, bytes);
        });
}

void Session::OnWrite(boost::system::error_code error, std::size_t /*bytes*/) {
    writing = false;
    inFlight.reset();
    controlInFlight.clear();
    if (error || ended) {
        End();
        return;
    }
    if (batch.capacity() > MAX_BATCH_BYTES) {
        batch = std::string();  // a burst's buffer is not kept by an idle connection
    }
    if (closeSent && closeAfterWrite) {
        End();
        return;
    }
    if (closeSent && failed) {
        boost::system::error_code ignored;
        socket.shutdown(Socket::shutdown_send, ignored);
        Read();
        return;
    }
    if ((!queue.empty() && !closeSent) || !control.empty() || (closing && !closeSent)) {
        Write();
    } else if (closeSent) {
        Read();  // the peer answers our close, or the close deadline drops it
    }
}

void Session::CloseAfterWrites(std::uint16_t code) {
    if (closing || ended) {
        return;
    }
    hostKnowsClose = true;
    BeginClose(code);
}

void Session::BeginClose(std::uint16_t code) {
    closing = true;
    closeCode = code;
    // What is queued has this long to leave; a peer that reads nothing is dropped.
    Expire(FLUSH_BEFORE_CLOSE_TIMEOUT);
    if (!writing) {
        Write();  // what was queued leaves first, then the close frame
    }
    // The player goes now: its seat and its place online do not wait for the handshake.
    if (!hostKnowsClose && id != 0 && !ended) {
        hostKnowsClose = true;
        host.OnSessionClosing(id);
    }
}

void Session::ScheduleHeartbeat() {
    // Checked four times per timeout: a ping goes out after half of it in silence, the
    // connection ends after all of it.
    timer.expires_after(limits.heartbeatTimeout / 4);
    timer.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (!error) {
            self->OnHeartbeat();
        }
    });
}

void Session::OnHeartbeat() {
    if (ended || closing) {
        return;  // a closing connection runs on its close deadline instead
    }
    const auto silent = Clock::now() - lastReceived;
    if (silent >= limits.heartbeatTimeout) {
        End();
        return;
    }
    if (silent >= limits.heartbeatTimeout / 2 && !pingOut) {
        pingOut = true;
        SendControl(WsFrameWriter::Control(WsFrameWriter::Opcode::PING, {}));
    }
    ScheduleHeartbeat();
}

void Session::Expire(Clock::duration after) {
    timer.expires_after(after);
    timer.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (!error) {
            self->End();
        }
    });
}

void Session::End() {
    if (ended) {
        return;
    }
    ended = true;
    queue.clear();
    queuedBytes = 0;
    timer.cancel();
    boost::system::error_code ignored;
    socket.shutdown(Socket::shutdown_both, ignored);
    socket.close(ignored);
    if (id != 0) {
        host.OnSessionEnd(id);
    }
}

}  // namespace gallop::server
