/*
 * Runs one WebSocket client connection on its own thread: resolve, TCP connect and handshake
 * follow one another, then a read loop runs beside a write queue and a ping timer. Send, Close and
 * Abort only post work to the context, so the code here touches the queue and the state flags on
 * that thread alone and needs no lock. The handlers are called on that thread too. The end of the
 * connection goes through Finish, which reports just the first cause it is given.
 */
#include "net/web_socket_transport.h"

#include <algorithm>
#include <string_view>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>

#include "engine/platform/thread_signal_stack.h"

namespace gallop::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

WebSocketTransport::WebSocketTransport(Handlers handlers, Options options)
    : handlers(std::move(handlers)),
      options(options),
      resolver(context),
      stream(context),
      pingTimer(context) {}

WebSocketTransport::~WebSocketTransport() {
    // Pending work captures this, so the thread must have left run() before any member is
    // destroyed. Handlers still queued are dropped, so destruction itself reports no close.
    context.stop();
    if (thread.joinable()) {
        thread.join();
    }
}

std::int64_t WebSocketTransport::SteadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Call this once per object: assigning to a std::thread that is still joinable terminates the
// program. Host and port are stored before the thread starts, so it reads them without a lock.
void WebSocketTransport::Connect(const std::string& hostName, std::uint16_t portNumber) {
    host = hostName;
    port = portNumber;
    asio::post(context, [this] {
        resolver.async_resolve(host, std::to_string(port),
                               beast::bind_front_handler(&WebSocketTransport::OnResolve, this));
    });
    thread = std::thread([this] {
        const engine::ThreadSignalStack signalStack;  // a crash here still gets its report
        // Keeps run() from returning when nothing is pending, so the thread lasts until the
        // destructor stops the context.
        const auto work = asio::make_work_guard(context);
        context.run();
    });
}

void WebSocketTransport::OnResolve(beast::error_code error,
                                   const asio::ip::tcp::resolver::results_type& results) {
    if (error) {
        Finish({CloseInfo::Kind::CONNECT_FAILED, 0, error.message()});
        return;
    }
    beast::get_lowest_layer(stream).expires_after(options.connectTimeout);
    beast::get_lowest_layer(stream).async_connect(
        results, [this](beast::error_code connectError, const auto&) { OnConnect(connectError); });
}

void WebSocketTransport::OnConnect(beast::error_code error) {
    if (error) {
        Finish({CloseInfo::Kind::CONNECT_FAILED, 0, error.message()});
        return;
    }
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    // The WebSocket stream has its own timeouts, set next, so the deadline of the TCP connect must
    // not stay armed.
    beast::get_lowest_layer(stream).expires_never();
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = options.connectTimeout;
    timeout.idle_timeout = options.timeout;
    // Beast pings a silent peer halfway through the idle timeout: with 10 seconds, after about 5.
    timeout.keep_alive_pings = true;
    stream.set_option(timeout);
    stream.text(true);
    stream.async_handshake(host + ":" + std::to_string(port), "/",
                           beast::bind_front_handler(&WebSocketTransport::OnHandshake, this));
}

void WebSocketTransport::OnHandshake(beast::error_code error) {
    if (error) {
        Finish({CloseInfo::Kind::CONNECT_FAILED, 0, error.message()});
        return;
    }
    open = true;
    if (handlers.onOpen) {
        handlers.onOpen();
    }
    Read();
    SchedulePing();
    // Frames sent while connecting were only queued, and would otherwise wait for the next Send or
    // ping.
    if (!queue.empty() && !writing) {
        Write();
    }
}

void WebSocketTransport::Read() {
    stream.async_read(buffer, beast::bind_front_handler(&WebSocketTransport::OnRead, this));
}

void WebSocketTransport::OnRead(beast::error_code error, std::size_t bytes) {
    if (error) {
        Finish(InfoFor(error));
        return;
    }
    // A server frame holds one or more messages separated by newlines.
    const std::string_view frame(static_cast<const char*>(buffer.cdata().data()), bytes);
    std::size_t start = 0;
    // For "a\n\nb" the pieces are "a", an empty one that is skipped, and "b"; start then becomes
    // 5, past the size of 4, and the loop ends.
    while (start <= frame.size() && handlers.onFrame) {
        const std::size_t end = std::min(frame.find('\n', start), frame.size());
        if (end > start) {
            handlers.onFrame(std::string(frame.substr(start, end - start)));
        }
        start = end + 1;
    }
    // The view points into the buffer, so it is emptied only after the last piece is copied. Bytes
    // left here would come before the next message.
    buffer.consume(buffer.size());
    Read();
}

WebSocketTransport::CloseInfo WebSocketTransport::InfoFor(beast::error_code error) const {
    if (error == websocket::error::closed) {
        const auto& reason = stream.reason();
        return {
            closeRequested ? CloseInfo::Kind::CLOSED_BY_CLIENT : CloseInfo::Kind::CLOSED_BY_PEER,
            static_cast<std::uint16_t>(reason.code), std::string(reason.reason.c_str())};
    }
    // Tested before the timeout, so a close this side asked for that then times out still counts
    // as closed by the client.
    if (closeRequested) {
        return {CloseInfo::Kind::CLOSED_BY_CLIENT, 0, error.message()};
    }
    if (error == beast::error::timeout) {
        return {CloseInfo::Kind::TIMEOUT, 0, error.message()};
    }
    return {CloseInfo::Kind::BROKEN, 0, error.message()};
}

void WebSocketTransport::Send(std::string frame) {
    asio::post(context, [this, frame = std::move(frame)]() mutable {
        // Checked on the context thread, so a frame posted after a close request or the end is
        // dropped silently.
        if (closeRequested || finished) {
            return;
        }
        queue.push_back(std::move(frame));
        if (open && !writing) {
            Write();
        }
    });
}

// Beast allows one write at a time, which the writing flag ensures. The frame stays at the front
// until the write completes because the buffer only points at its bytes; pushing to the back of
// the queue meanwhile does not move it.
void WebSocketTransport::Write() {
    writing = true;
    stream.async_write(asio::buffer(queue.front()), [this](beast::error_code error, std::size_t) {
        writing = false;
        if (error) {
            return;  // the read side reports the broken connection
        }
        queue.pop_front();
        if (!queue.empty() && !closeRequested) {
            Write();
        }
    });
}

void WebSocketTransport::SchedulePing() {
    pingTimer.expires_after(options.pingInterval);
    pingTimer.async_wait([this](beast::error_code error) {
        // A cancelled timer arrives with an error, but one that had already expired does not,
        // hence the two flags.
        if (error || finished || closeRequested) {
            return;
        }
        std::string ping = R"({"op":"ping","t":)" + std::to_string(SteadyMillis()) + "}";
        queue.push_back(std::move(ping));
        if (!writing) {
            Write();
        }
        SchedulePing();
    });
}

void WebSocketTransport::Close() {
    asio::post(context, [this] {
        if (closeRequested || finished) {
            return;
        }
        closeRequested = true;
        pingTimer.cancel();
        if (!open) {
            // Still connecting: give up on it.
            resolver.cancel();
            beast::get_lowest_layer(stream).cancel();
            // A step cancelled above completes later with an error and calls Finish again, which
            // ignores it.
            Finish({CloseInfo::Kind::CLOSED_BY_CLIENT, 0, "closed while connecting"});
            return;
        }
        // The read loop sees the close complete and reports it.
        stream.async_close(websocket::close_code::normal, [this](beast::error_code error) {
            if (error) {
                Finish({CloseInfo::Kind::CLOSED_BY_CLIENT, 0, error.message()});
            }
        });
    });
}

void WebSocketTransport::Abort() {
    asio::post(context, [this] {
        if (finished) {
            return;
        }
        pingTimer.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(stream).socket().shutdown(asio::ip::tcp::socket::shutdown_both,
                                                          ignored);
        beast::get_lowest_layer(stream).socket().close(ignored);
        // Reported here directly, before the pending read fails: after an earlier Close, that read
        // would be classed as closed by the client.
        Finish({CloseInfo::Kind::BROKEN, 0, "the socket was closed under the connection"});
    });
}

void WebSocketTransport::Finish(CloseInfo info) {
    if (finished) {
        return;
    }
    finished = true;
    open = false;
    pingTimer.cancel();
    if (handlers.onClose) {
        handlers.onClose(info);
    }
}

}  // namespace gallop::net
