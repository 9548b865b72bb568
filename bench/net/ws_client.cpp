/*
 * Drives a WebSocket connection as a chain of asynchronous steps: resolve, connect, handshake,
 * then the greeting and a read loop. Each pending step holds a shared_ptr to the client, so the
 * object lives while I/O is outstanding. Failures up to the handshake reach onFail; later read or
 * write errors just end their own chain. The members have no lock, so Start and Write must run on
 * the io_context's thread.
 */
#include "ws_client.h"

#include <algorithm>
#include <utility>

namespace gallop::bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

WsClient::WsClient(asio::io_context& context, std::string host, std::uint16_t port,
                   std::string hello)
    : stream(context),
      resolver(context),
      host(std::move(host)),
      port(port),
      hello(std::move(hello)) {}

void WsClient::Start(OnFrame handler, std::function<void()> onFailure) {
    onFrame = std::move(handler);
    onFail = std::move(onFailure);
    resolver.async_resolve(
        host, std::to_string(port),
        [self = shared_from_this()](beast::error_code error, tcp::resolver::results_type found) {
            if (error) {
                return self->onFail();
            }
            beast::get_lowest_layer(self->stream)
                .async_connect(found, [self](beast::error_code e, auto) {
                    e ? self->onFail() : self->Handshake();
                });
        });
}

void WsClient::Write(std::string frame) {
    queue.push_back(std::move(frame));
    // A size of one means nothing was being written; otherwise the running chain picks the frame
    // up, since Beast allows one write at a time.
    if (queue.size() == 1) {
        DoWrite();
    }
}

void WsClient::Handshake() {
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().set_option(tcp::no_delay(true), ignored);
    stream.text(true);
    stream.async_handshake(host, "/", [self = shared_from_this()](beast::error_code e) {
        if (e) {
            return self->onFail();
        }
        self->Write(self->hello);
        self->Read();
    });
}

void WsClient::DoWrite() {
    // The frame stays at the front until the write completes, because the buffer only points at
    // its bytes.
    stream.async_write(asio::buffer(queue.front()),
                       [self = shared_from_this()](beast::error_code e, std::size_t) {
                           if (e) {
                               return;
                           }
                           self->queue.pop_front();
                           if (!self->queue.empty()) {
                               self->DoWrite();
                           }
                       });
}

void WsClient::Read() {
    stream.async_read(buffer, [self = shared_from_this()](beast::error_code e, std::size_t) {
        if (e) {
            return;
        }
        // The server may batch several messages into one frame, a line each.
        const std::string_view frame(static_cast<const char*>(self->buffer.cdata().data()),
                                     self->buffer.size());
        std::size_t start = 0;
        while (start < frame.size()) {
            // Without a further newline find gives npos, which min turns into the frame's size, so
            // the last line needs no terminator.
            const std::size_t end = std::min(frame.find('\n', start), frame.size());
            self->onFrame(frame.substr(start, end - start));
            start = end + 1;
        }
        self->buffer.consume(self->buffer.size());
        self->Read();
    });
}

}  // namespace gallop::bench
