#pragma once

#include <boost/asio/buffer.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::server {

// The server's side of WebSocket framing (RFC 6455) for what a client sends: bytes in, whole
// messages and control frames out. Every client frame must be masked; fragmented messages are
// put together (control frames may come between their fragments); a text message must be
// valid UTF-8. It reads in place: the session receives straight into Prepare's space, so a
// burst of small messages costs no copies beyond the unmasking.
class WsFrameReader {
  public:
    enum class EventKind {
        NONE,     // no whole frame yet: receive more
        MESSAGE,  // a whole text or binary message
        PING,
        PONG,
        CLOSE,   // the peer's close frame
        FAILED,  // the peer broke the protocol; answer with `code` and close
    };
    struct Event {
        EventKind kind = EventKind::NONE;
        bool text = true;          // MESSAGE: text (else binary)
        std::string_view payload;  // MESSAGE, PING, PONG; CLOSE: the reason text
        // CLOSE: the peer's code (1005 when the frame had none). FAILED: the close code to
        // answer with: 1002 protocol error, 1007 invalid UTF-8, 1009 message too big.
        std::uint16_t code = 0;
        std::string_view why;  // FAILED: what was wrong, for the log
    };

    // Messages (after putting fragments together) above maxMessageBytes fail with 1009.
    explicit WsFrameReader(std::size_t maxMessageBytes);

    // Space for at least `bytes` more received bytes.
    boost::asio::mutable_buffer Prepare(std::size_t bytes);
    // `bytes` of the prepared space now hold received data.
    void Commit(std::size_t bytes);
    // Received bytes that arrived another way (what the handshake read past its request).
    void Append(std::string_view bytes);

    // The next event from the bytes received so far. Views stay valid until the next call
    // of Next, Prepare, Append or ReleaseIdleMemory. After FAILED every call returns FAILED.
    Event Next();

    // Gives back buffers larger than `keep` bytes when nothing is pending, so an idle
    // connection stays small after a burst.
    void ReleaseIdleMemory(std::size_t keep);
    std::size_t BufferedBytes() const;

  private:
    // Makes room for `bytes` more after writePos: reuses the space before readPos first and
    // grows only when the unread tail and the new bytes do not fit.
    void Reserve(std::size_t bytes);
    Event Fail(std::uint16_t code, std::string_view why);
    Event Close(std::string_view payload);
    // Once the peer closed or broke the protocol, received bytes are dropped unread.
    bool Finished() const { return closed || failure.kind == EventKind::FAILED; }

    std::size_t maxMessageBytes;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::size_t readPos = 0;
    std::size_t writePos = 0;
    // The fragmented message being put together; kept until the next call once delivered.
    std::string assembled;
    bool assembling = false;
    bool assembledText = false;
    bool assembledDelivered = false;
    bool closed = false;
    Event failure;
};

}  // namespace gallop::server
