// The server's WebSocket transport seen from the wire: handshake answers, frames a real
// client may send (fragments, several messages in one segment, pings), the close codes for
// broken frames, the close handshake and the heartbeat.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/room_server.h"
#include "server/server_log.h"
#include "server/ws_opcode.h"

namespace gallop::server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using json = nlohmann::json;
using namespace std::chrono_literals;

// A fixed key makes the accept value the server derives from it fixed too, so the handshake test
// can compare it with a literal.
constexpr const char* KEY = "dGhlIHNhbXBsZSBub25jZQ==";

// A client that writes bytes as they are and reads the server's frames one by one.
class WireClient {
  public:
    struct Frame {
        WsOpcode opcode = WsOpcode::CONTINUATION;
        std::string payload;
        // The code is the first two payload bytes, high byte first: 0x03 0xEA gives 3 * 256 + 234
        // = 1002. The casts to unsigned char matter where char is signed, as 0xEA would otherwise
        // turn negative and set all the high bits. A payload too short for a code gives 0.
        std::uint16_t CloseCode() const {
            return payload.size() >= 2
                       ? static_cast<std::uint16_t>((static_cast<unsigned char>(payload[0]) << 8) |
                                                    static_cast<unsigned char>(payload[1]))
                       : 0;
        }
    };

    // Only the TCP connection is made here. Nothing is sent until the test does so, which lets a
    // test stay silent or send half a request.
    explicit WireClient(std::uint16_t port) : socket(context) {
        socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    }

    // The opening handshake; returns the status line and headers.
    std::string Upgrade(const std::string& request = UpgradeRequest()) {
        Write(request);
        return ReadHead();
    }
    static std::string UpgradeRequest() {
        return std::string("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n") +
               "Connection: Upgrade\r\nSec-WebSocket-Key: " + KEY +
               "\r\nSec-WebSocket-Version: 13\r\n\r\n";
    }
    std::string ReadHead() {
        std::optional<std::string> head;
        // The read may take in more than the head, such as a frame sent right behind it. Here
        // bytes counts up to and including the blank line, so only that much is cut off and the
        // rest stays in received for Next. After an error or 5 seconds head stays empty and the
        // caller gets an empty string.
        asio::async_read_until(socket, asio::dynamic_buffer(received), "\r\n\r\n",
                               [&](boost::system::error_code error, std::size_t bytes) {
                                   if (!error) {
                                       head = received.substr(0, bytes);
                                       received.erase(0, bytes);
                                   }
                               });
        Run(5s);
        return head.value_or("");
    }

    void Write(const std::string& bytes) { asio::write(socket, asio::buffer(bytes)); }

    // A client frame: masked unless told otherwise.
    static std::string MakeFrame(WsOpcode opcode, const std::string& payload, bool fin = true,
                                 bool masked = true) {
        std::string frame;
        // The top bit marks the last fragment and the low four bits hold the opcode: 0x81 is a
        // whole text message, 0x01 the first part of one. The opcode is not checked, so a test can
        // send one that does not exist.
        frame.push_back(static_cast<char>((fin ? 0x80 : 0) | static_cast<std::uint8_t>(opcode)));
        const char mask = masked ? static_cast<char>(0x80) : 0;
        // The length takes one of three forms, with the mask bit on top of its first byte. 4 bytes
        // of payload give just 4; 300 gives 126 and then 0x01 0x2C; 70000 gives 127 and then eight
        // bytes ending in 0x01 0x11 0x70. Longer forms are written high byte first.
        if (payload.size() < 126) {
            frame.push_back(static_cast<char>(mask | static_cast<char>(payload.size())));
        } else if (payload.size() <= 0xFFFF) {
            frame.push_back(static_cast<char>(mask | 126));
            frame.push_back(static_cast<char>(payload.size() >> 8));
            frame.push_back(static_cast<char>(payload.size() & 0xFF));
        } else {
            frame.push_back(static_cast<char>(mask | 127));
            for (int shift = 56; shift >= 0; shift -= 8) {
                frame.push_back(static_cast<char>((payload.size() >> shift) & 0xFF));
            }
        }
        const char key[4] = {0x11, 0x22, 0x33, 0x44};
        if (masked) {
            frame.append(key, 4);
        }
        // Masking XORs the payload with the four key bytes in turn, so byte 5 meets key[1]. The
        // same XOR undoes it on the server. The key may be constant because it is sent along in
        // the frame.
        for (std::size_t i = 0; i < payload.size(); ++i) {
            frame.push_back(masked ? static_cast<char>(payload[i] ^ key[i % 4]) : payload[i]);
        }
        return frame;
    }
    static std::string Text(const json& message) {
        return MakeFrame(WsOpcode::TEXT, message.dump());
    }

    // The next server frame; nothing when the connection ended or nothing came in time.
    std::optional<Frame> Next(std::chrono::milliseconds timeout = 5000ms) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // What is already in received is used up before the socket is read. Since ended is
            // looked at only afterwards, frames that arrived just ahead of the connection's end
            // are still handed out.
            if (auto frame = Parse()) {
                return frame;
            }
            if (ended || std::chrono::steady_clock::now() >= deadline) {
                return std::nullopt;
            }
            ReadSome(deadline - std::chrono::steady_clock::now());
        }
    }
    // The next text message, skipping control frames; several may share a frame, a line each.
    std::optional<json> NextMessage() {
        // Messages left over from an earlier frame go first. Each call to Next below has its own 5
        // seconds, so skipped control frames prolong the wait.
        while (pending.empty()) {
            auto frame = Next();
            if (!frame) {
                return std::nullopt;
            }
            // This drops close frames as well. A test that wants to see a ping, pong or close has
            // to call Next instead.
            if (frame->opcode != WsOpcode::TEXT) {
                continue;
            }
            std::size_t start = 0;
            // For the payload {}\n{} the pieces are 0 to 2 and 3 to 5, after which start is 6,
            // past the size of 5, and the loop ends. When no newline is left, min turns npos into
            // the payload's end. An empty piece, as after a trailing newline, would make
            // json::parse throw.
            while (start <= frame->payload.size()) {
                const std::size_t end =
                    std::min(frame->payload.find('\n', start), frame->payload.size());
                pending.push_back(json::parse(frame->payload.substr(start, end - start)));
                start = end + 1;
            }
        }
        json next = pending.front();
        pending.erase(pending.begin());
        return next;
    }
    // True once the server has closed the connection (within the timeout).
    bool EndsWithin(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // Unread bytes are thrown away, so frames a test still wants must be fetched before this
        // call. A connection already known to have ended gives true at once.
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            received.clear();
            ReadSome(deadline - std::chrono::steady_clock::now());
        }
        return ended;
    }

  private:
    // Takes one frame off the front of received, or leaves received untouched when the frame is
    // not complete, so that the next read can add to it. The final bit is not reported: a fragment
    // would come out as a frame of its own.
    std::optional<Frame> Parse() {
        if (received.size() < 2) {
            return std::nullopt;
        }
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(received[at]); };
        // The mask bit is cut off and no key is looked for, because a server's frames are
        // unmasked. A header of 0x81 0x7E 0x01 0x2C gives length 300 and at 4, so 304 bytes have
        // to be there.
        std::size_t length = byte(1) & 0x7F;
        std::size_t at = 2;
        if (length == 126) {
            if (received.size() < 4) {
                return std::nullopt;
            }
            length = (std::size_t{byte(2)} << 8) | byte(3);
            at = 4;
        } else if (length == 127) {
            if (received.size() < 10) {
                return std::nullopt;
            }
            length = 0;
            for (std::size_t i = 2; i < 10; ++i) {
                length = (length << 8) | byte(i);
            }
            at = 10;
        }
        if (received.size() < at + length) {
            return std::nullopt;
        }
        Frame frame{static_cast<WsOpcode>(byte(0) & 0x0F), received.substr(at, length)};
        // Only this frame goes; whatever follows in the same segment is the start of the next one.
        received.erase(0, at + length);
        return frame;
    }
    void ReadSome(std::chrono::steady_clock::duration timeout) {
        // The read writes into this local array and its handler refers to locals. That holds
        // because Run does not return before the handler has been called.
        char chunk[4096];
        socket.async_read_some(asio::buffer(chunk),
                               [&](boost::system::error_code error, std::size_t bytes) {
                                   if (error) {
                                       // A read cut short by the timeout is no end.
                                       ended = error != asio::error::operation_aborted;
                                       return;
                                   }
                                   received.append(chunk, bytes);
                               });
        Run(timeout);
    }
    // Runs the one pending operation to its end, by completion or by cancelling it, so no handler
    // is left over to touch the caller's locals.
    void Run(std::chrono::steady_clock::duration timeout) {
        // A context that ran out of work counts as stopped, and without the restart run_for would
        // return immediately.
        context.restart();
        context.run_for(timeout);
        // Not stopped means the time ran out with the operation still open. The cancel completes
        // it with operation_aborted, and the second run delivers that to the handler, which
        // ReadSome tells apart from a real end.
        if (!context.stopped()) {
            socket.cancel();
            context.restart();
            context.run();
        }
    }

    // Declared before the socket, which is built on it and has to be destroyed first.
    asio::io_context context;
    tcp::socket socket;
    // Bytes read but not yet handed out, shared by ReadHead, Next and EndsWithin.
    std::string received;
    std::vector<json> pending;
    bool ended = false;
};

// Starts a fresh server for each test, with the test parameter as its number of threads.
class ServerTransportTest : public ::testing::TestWithParam<int> {
  protected:
    ServerTransportTest() {
        ServerLog::SetEnabled(false);
        ServerOptions options;
        options.port = 0;
        options.threads = GetParam();
        // Short enough to test: a silent client is pinged after about 400 ms and dropped after
        // about 800. This holds for the other tests on this server too, so their clients must not
        // idle that long without answering pings.
        options.limits.heartbeatTimeout = 800ms;
        server = std::make_unique<RoomServer>(options);
        // Listen returns the port that was picked for 0, which the clients need.
        port = server->Listen();
        server->Start();
    }
    static json Hello(const std::string& nickname) {
        return {{"op", "hello"}, {"protocol", 2}, {"version", "1.0"}, {"nickname", nickname}};
    }
    // A client past the handshake and the hello.
    std::unique_ptr<WireClient> Greeted(const std::string& nickname) {
        auto client = std::make_unique<WireClient>(port);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_NE(client->Upgrade().find("101 Switching Protocols"), std::string::npos);
        client->Write(WireClient::Text(Hello(nickname)));
        // When no message came, value_or supplies a null json whose "op" is null too. The
        // comparison then fails as a normal test failure instead of reading an empty optional.
        EXPECT_EQ(client->NextMessage().value_or(json{})["op"], "welcome");
        return client;
    }

    std::unique_ptr<RoomServer> server;
    std::uint16_t port = 0;
};

TEST_P(ServerTransportTest, TheHandshakeIsAnsweredAndWhatIsNoUpgradeRefused) {
    WireClient good(port);
    const std::string head = good.Upgrade();
    EXPECT_NE(head.find("101 Switching Protocols"), std::string::npos) << head;
    // The accept value belonging to KEY; it changes if KEY does.
    EXPECT_NE(head.find("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="), std::string::npos) << head;

    WireClient plain(port);
    EXPECT_NE(plain.Upgrade("GET / HTTP/1.1\r\nHost: x\r\n\r\n").find("400 Bad Request"),
              std::string::npos);
    EXPECT_TRUE(plain.EndsWithin(2000ms));

    // A hello sent right behind the request, before the answer, is not lost.
    WireClient eager(port);
    // One write carries the request and the hello, so the server may read both together. ReadHead
    // is called alone because Upgrade would send the request a second time.
    eager.Write(WireClient::UpgradeRequest() + WireClient::Text(Hello("eager")));
    EXPECT_NE(eager.ReadHead().find("101"), std::string::npos);
    EXPECT_EQ(eager.NextMessage().value_or(json{})["op"], "welcome");
}

TEST_P(ServerTransportTest, FragmentsAndSeveralMessagesInOneSegmentAreAllTaken) {
    auto client = std::make_unique<WireClient>(port);
    client->Upgrade();
    const std::string hello = Hello("frag").dump();
    // The hello in three fragments with a ping between them, then two pings of the protocol
    // in one segment.
    client->Write(WireClient::MakeFrame(WsOpcode::TEXT, hello.substr(0, 10), false) +
                  WireClient::MakeFrame(WsOpcode::PING, "beat") +
                  WireClient::MakeFrame(WsOpcode::CONTINUATION, hello.substr(10, 10), false) +
                  WireClient::MakeFrame(WsOpcode::CONTINUATION, hello.substr(20), true) +
                  WireClient::Text({{"op", "ping"}, {"t", 1}}) +
                  WireClient::Text({{"op", "ping"}, {"t", 2}}));
    // The pong comes before the welcome because the hello is complete only with its last fragment,
    // while a ping between fragments is answered on its own. Next is needed here, since
    // NextMessage would skip the pong.
    const auto pong = client->Next();
    ASSERT_TRUE(pong.has_value());
    EXPECT_EQ(pong->opcode, WsOpcode::PONG);
    EXPECT_EQ(pong->payload, "beat");
    EXPECT_EQ(client->NextMessage().value_or(json{})["op"], "welcome");
    // The echoed t shows that both pings were answered and in order. NextMessage copes with the
    // answers sharing a frame or coming in separate ones.
    EXPECT_EQ(client->NextMessage().value_or(json{})["t"], 1);
    EXPECT_EQ(client->NextMessage().value_or(json{})["t"], 2);
}

TEST_P(ServerTransportTest, BrokenFramesGetTheirCloseCode) {
    // 1002 is a protocol error, 1007 bad text and 1009 a message too big. Opcode 3 is reserved in
    // the protocol. In the bad text 0xC3 opens a two-byte character that 0x28 cannot continue.
    // Apart from the first case the frames are properly masked, so a missing mask is not what gets
    // them refused.
    const struct {
        const char* name;
        std::string bytes;
        std::uint16_t code;
    } cases[] = {
        {"unmasked frame", WireClient::MakeFrame(WsOpcode::TEXT, "{}", true, false), 1002},
        {"unknown opcode", WireClient::MakeFrame(static_cast<WsOpcode>(0x3), "{}"), 1002},
        {"invalid UTF-8", WireClient::MakeFrame(WsOpcode::TEXT, "\xC3\x28"), 1007},
        {"far over the frame limit", WireClient::MakeFrame(WsOpcode::TEXT, std::string(70000, ' ')),
         1009},
    };
    for (const auto& c : cases) {
        // Every case needs a new client, as the server ends the connection over the broken frame.
        auto client = Greeted("broken");
        client->Write(c.bytes);
        std::optional<WireClient::Frame> frame;
        // Passes over anything sent ahead of the close, such as a ping. The loop also ends when
        // Next gives nothing, which the ASSERT then reports.
        while ((frame = client->Next()) && frame->opcode != WsOpcode::CLOSE) {
        }
        ASSERT_TRUE(frame.has_value()) << c.name;
        EXPECT_EQ(frame->CloseCode(), c.code) << c.name;
        EXPECT_TRUE(client->EndsWithin(5000ms)) << c.name;
    }
    // The server goes on.
    Greeted("after");
}

TEST_P(ServerTransportTest, APeersCloseIsAnsweredAndItsPlayerLeaves) {
    namespace websocket = boost::beast::websocket;
    // Beast's own client stands in for WireClient here, so the close handshake is judged by an
    // independent implementation.
    asio::io_context context;
    websocket::stream<tcp::socket> stream(context);
    stream.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    stream.handshake("127.0.0.1", "/");
    stream.write(asio::buffer(Hello("polite").dump()));
    boost::beast::flat_buffer buffer;
    stream.read(buffer);
    EXPECT_NE(boost::beast::buffers_to_string(buffer.data()).find("welcome"), std::string::npos);
    // Beast's close waits for the server's answering close frame and the end of the socket.
    boost::system::error_code error;
    stream.close(websocket::close_code::normal, error);
    EXPECT_FALSE(error) << error.message();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // The server drops the connection on its own threads, possibly a little after the client's
    // close has returned, so the count is polled for up to 5 seconds.
    while (server->GetStats().connections != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(server->GetStats().connections, 0u);
}

TEST_P(ServerTransportTest, ASilentPeerIsPingedAndThenDropped) {
    // After the hello this client sends nothing more, not even a pong, which is what makes it
    // count as silent.
    auto client = Greeted("quiet");
    // Half the heartbeat in silence brings a ping; the whole of it ends the connection.
    const auto ping = client->Next(2000ms);
    ASSERT_TRUE(ping.has_value());
    EXPECT_EQ(ping->opcode, WsOpcode::PING);
    EXPECT_TRUE(client->EndsWithin(3000ms));

    // One that answers the pings stays.
    auto lively = Greeted("lively");
    // Four pings at about 400 ms apart take some 1.6 seconds, twice the heartbeat timeout. The
    // connection can last that long only if the pongs count as a sign of life.
    for (int i = 0; i < 4; ++i) {
        const auto frame = lively->Next(2000ms);
        ASSERT_TRUE(frame.has_value());
        ASSERT_EQ(frame->opcode, WsOpcode::PING);
        lively->Write(WireClient::MakeFrame(WsOpcode::PONG, frame->payload));
    }
    // An answer to an ordinary message shows that the connection is still served and not merely
    // open.
    lively->Write(WireClient::Text({{"op", "ping"}, {"t", 3}}));
    EXPECT_EQ(lively->NextMessage().value_or(json{})["t"], 3);
}

TEST_P(ServerTransportTest, AFullServerClosesANewConnectionWithTryAgain) {
    ServerOptions options;
    options.port = 0;
    options.threads = GetParam();
    // With room for one, the first client fills the server. It stays in scope to the end of the
    // test and so keeps its place while the second tries.
    options.limits.maxConnections = 1;
    RoomServer full(options);
    const std::uint16_t fullPort = full.Listen();
    full.Start();
    WireClient first(fullPort);
    first.Upgrade();
    first.Write(WireClient::Text(Hello("first")));
    ASSERT_EQ(first.NextMessage().value_or(json{})["op"], "welcome");

    WireClient second(fullPort);
    // The refusal comes after a successful upgrade, as a close frame with code 1013, so the 101 is
    // expected even from a full server.
    EXPECT_NE(second.Upgrade().find("101"), std::string::npos);
    const auto close = second.Next();
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->opcode, WsOpcode::CLOSE);
    EXPECT_EQ(close->CloseCode(), 1013);
    // It answers the close; the server ends the connection.
    second.Write(WireClient::MakeFrame(WsOpcode::CLOSE, close->payload));
    EXPECT_TRUE(second.EndsWithin(2000ms));
}

// A server of its own with the given limits, for the cases that need other timeouts.
class OwnServer {
  public:
    // Takes the limits as given, so whatever a test does not set keeps the default of
    // ServerLimits, not the fixture's short heartbeat.
    OwnServer(int threads, const ServerLimits& limits) {
        ServerOptions options;
        options.port = 0;
        options.threads = threads;
        options.limits = limits;
        server = std::make_unique<RoomServer>(options);
        port = server->Listen();
        server->Start();
    }
    std::unique_ptr<WireClient> Greeted(const std::string& nickname) {
        auto client = std::make_unique<WireClient>(port);
        EXPECT_NE(client->Upgrade().find("101 Switching Protocols"), std::string::npos);
        client->Write(WireClient::Text(
            {{"op", "hello"}, {"protocol", 2}, {"version", "1.0"}, {"nickname", nickname}}));
        EXPECT_EQ(client->NextMessage().value_or(json{})["op"], "welcome");
        return client;
    }
    // The next message of the op, skipping others; nothing when none came.
    static std::optional<json> NextOp(WireClient& client, const std::string& op) {
        // Messages passed over are gone for good, so several ops have to be asked for in the order
        // in which they arrive. The search ends when NextMessage runs out of time or the
        // connection ends.
        while (auto message = client.NextMessage()) {
            if ((*message)["op"] == op) {
                return message;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<RoomServer> server;
    std::uint16_t port = 0;
};

TEST_P(ServerTransportTest, AConnectionTheServerClosesLeavesItsRoomAtOnce) {
    // The close handshake may take its time (a peer that never answers holds the socket a
    // minute here); the seat must not wait for it.
    ServerLimits limits;
    // Far longer than the 5 seconds a client here waits for a frame. If the seat were freed only
    // when the closing is over, the wait for playerLeft below would fail.
    limits.closeTimeout = 60s;
    OwnServer own(GetParam(), limits);
    std::string abuse;
    // The loop includes the limit itself, so it makes one frame more than abuseStrikes: a limit of
    // 3 would give 4 frames. They are joined into one string and sent in a single write.
    for (int i = 0; i <= static_cast<int>(limits.abuseStrikes); ++i) {
        abuse += WireClient::MakeFrame(WsOpcode::TEXT, "garbage");
    }
    const struct {
        const char* name;
        std::string bytes;
        std::uint16_t code;
    } cases[] = {
        {"repeated abuse", abuse, 1008},
        {"unmasked frame", WireClient::MakeFrame(WsOpcode::TEXT, "{}", true, false), 1002},
        {"invalid UTF-8", WireClient::MakeFrame(WsOpcode::TEXT, "\xC3\x28"), 1007},
        {"far over the frame limit", WireClient::MakeFrame(WsOpcode::TEXT, std::string(70000, ' ')),
         1009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto broken = own.Greeted("broken");
        // Two places only: with broken and other inside, the room is full. The late client further
        // down can therefore join only if the broken one's seat is really free.
        broken->Write(WireClient::Text({{"op", "createRoom"}, {"options", {{"maxPlayers", 2}}}}));
        const auto joined = OwnServer::NextOp(*broken, "joined");
        ASSERT_TRUE(joined.has_value());
        // The server names the room, and the others need that name to join it.
        const std::string room = (*joined)["room"]["name"];
        auto other = own.Greeted("other");
        other->Write(WireClient::Text({{"op", "joinRoom"}, {"name", room}}));
        ASSERT_TRUE(OwnServer::NextOp(*other, "joined").has_value());

        broken->Write(c.bytes);
        std::optional<WireClient::Frame> frame;
        while ((frame = broken->Next()) && frame->opcode != WsOpcode::CLOSE) {
        }
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->CloseCode(), c.code);
        // The broken peer neither answers nor hangs up: its socket lingers, its seat does not.
        const auto left = OwnServer::NextOp(*other, "playerLeft");
        ASSERT_TRUE(left.has_value());
        // The creator was actor 1 and master, so its leaving also hands the room over to actor 2.
        EXPECT_EQ((*left)["actor"], 1);
        EXPECT_EQ((*left)["master"], 2);
        auto late = own.Greeted("late");
        late->Write(WireClient::Text({{"op", "joinRoom"}, {"name", room}}));
        const auto lateJoined = OwnServer::NextOp(*late, "joined");
        ASSERT_TRUE(lateJoined.has_value());
        // The two are other and late; a seat still held by the broken client would have kept late
        // out.
        EXPECT_EQ((*lateJoined)["room"]["players"].size(), 2u);
        other->Write(WireClient::Text({{"op", "ping"}, {"t", 1}}));
        const auto pong = OwnServer::NextOp(*other, "pong");
        ASSERT_TRUE(pong.has_value());
        // The counts agree with the room: other and late are online and in it, while the broken
        // client is in neither number although its socket is still open on its side.
        EXPECT_EQ((*pong)["online"], 2);
        EXPECT_EQ((*pong)["inRooms"], 2);
    }
}

TEST_P(ServerTransportTest, AnUnfinishedHandshakeIsDroppedAfterTheHandshakeTimeout) {
    ServerLimits limits;
    // Counts against the 5 seconds allowed below, so a slow machine still passes.
    limits.handshakeTimeout = 300ms;
    OwnServer own(GetParam(), limits);
    WireClient half(own.port);
    // The blank line that ends a request is missing, so the server keeps waiting for the rest. The
    // silent client covers the other case, a connection on which not one byte arrives.
    half.Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n");
    WireClient silent(own.port);
    // Well past the short setting and well before the default one.
    EXPECT_TRUE(half.EndsWithin(5000ms));
    EXPECT_TRUE(silent.EndsWithin(5000ms));

    // Once the handshake is done its timeout no longer applies.
    WireClient upgraded(own.port);
    EXPECT_NE(upgraded.Upgrade().find("101"), std::string::npos);
    // More than three times the handshake timeout. If its timer were still running after the 101,
    // the hello that follows would find the connection closed.
    std::this_thread::sleep_for(1s);
    upgraded.Write(WireClient::Text(Hello("upgraded")));
    EXPECT_EQ(upgraded.NextMessage().value_or(json{})["op"], "welcome");
}

// Runs the tests with one server thread, where the server's work shares a single thread, and with
// four, where it can overlap. The name function makes the runs end in threads1 and threads4
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(ServerThreads, ServerTransportTest, ::testing::Values(1, 4),
                         [](const auto& info) { return "threads" + std::to_string(info.param); });

}  // namespace
}  // namespace gallop::server
