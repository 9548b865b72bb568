// The room client against a scripted server that sends what a broken or hostile service might:
// every malformed referee message is dropped whole, nothing crashes, and a well-formed one
// after them is taken.

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/device_fixture.h"
#include "net/protocol.h"

namespace gallop::net {
namespace {

using json = nlohmann::json;
namespace websocket = boost::beast::websocket;

// Accepts one client, answers its hello and its room request, then sends the script's frames
// one by one, each when the test asks for it.
class ScriptedServer {
  public:
    // Port 0 lets the system pick a free port, read back into port for the test. The acceptor
    // listens from here on, so a client may connect before the thread reaches accept. The thread
    // starts last, once the members Run uses are built.
    ScriptedServer() : acceptor(context, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        port = acceptor.local_endpoint().port();
        thread = std::thread([this] { Run(); });
    }
    // Run looks at stop only in its send loop, so the join returns after a client has got through
    // the hello and the room request. Joining before the members go keeps the thread from using a
    // dead socket or mutex.
    ~ScriptedServer() {
        stop = true;
        thread.join();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // Called on the test's thread while Run works on its own, hence the lock. A frame pushed
    // before the client has joined waits in outgoing until the send loop starts.
    void Push(std::string frame) {
        const std::lock_guard lock(mutex);
        outgoing.push_back(std::move(frame));
    }

    std::uint16_t port = 0;

  private:
    void Run() {
        boost::asio::ip::tcp::socket socket(context);
        acceptor.accept(socket);
        websocket::stream<boost::asio::ip::tcp::socket> stream(std::move(socket));
        stream.accept();
        stream.text(true);
        boost::beast::flat_buffer buffer;
        stream.read(buffer);  // hello
        // A read appends to the buffer, so the hello is cleared out first. Neither request is
        // examined: the answers are fixed, and only the order of the two reads matters.
        buffer.clear();
        stream.write(boost::asio::buffer(
            json{{"op", "welcome"}, {"protocol", Protocol::VERSION}, {"connection", 1}}.dump()));
        stream.read(buffer);  // createRoom
        // The client is told it is actor 1 and master, with actor 2 beside it. The second player
        // is there so that a later playerInactive for 2 names somebody in the room, while one for
        // 9 does not.
        stream.write(boost::asio::buffer(
            json{{"op", "joined"},
                 {"created", true},
                 {"actor", 1},
                 {"room",
                  {{"name", "scripted"},
                   {"master", 1},
                   {"players", json::array({json{{"actor", 1}, {"nickname", "me"}},
                                            json{{"actor", 2}, {"nickname", "other"}}})}}}}
                .dump()));
        while (!stop) {
            std::vector<std::string> frames;
            {
                // The swap empties the queue in one short step and the socket writes happen after
                // the lock is released, so Push does not wait for the network. Frames keep the
                // order in which they were pushed.
                const std::lock_guard lock(mutex);
                frames.swap(outgoing);
            }
            for (const std::string& frame : frames) {
                stream.write(boost::asio::buffer(frame));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // With an error code the close does not throw if the client has already gone, as it has
        // when the test's device is destroyed before the server. An exception leaving the thread
        // function would end the whole test program.
        boost::beast::error_code ignored;
        stream.close(websocket::close_code::normal, ignored);
    }

    boost::asio::io_context context;
    boost::asio::ip::tcp::acceptor acceptor;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<std::string> outgoing;
};

// Writes down the callbacks as lines in the order they come. A malformed message that got through
// would leave an extra line, so comparing the whole list checks both what was dropped and what was
// taken.
class Heard : public RoomClient::ICallbacks, public RoomClient::IRpcTarget {
  public:
    void OnMatchStart(const MatchStart&) override { lines.push_back("matchStart"); }
    void OnMatchEnd(const MatchEnd&) override { lines.push_back("matchEnd"); }
    void OnMatchState(const MatchState&) override { lines.push_back("matchState"); }
    void OnPlayerInactive(const Player& p) override {
        lines.push_back(fmt::format("inactive:{}", p.ActorNumber));
    }
    void OnPlayerActive(const Player& p) override {
        lines.push_back(fmt::format("active:{}", p.ActorNumber));
    }
    void OnRoomListUpdate(const std::vector<RoomInfo>&) override { lines.push_back("roomList"); }
    // The arguments are left out; method and sender make the line, so a call from sender 0 reads
    // "call:RpcRollDice:0".
    void OnRpc(const std::string& method, const json&, int sender) override {
        lines.push_back(fmt::format("call:{}:{}", method, sender));
    }
    std::vector<std::string> lines;
};

const std::string HASH(64, 'c');

// A complete matchStart whose seats name the two actors of the joined answer. The test breaks a
// copy in one field, so that field alone is what makes the copy malformed.
json Start() {
    return json{
        {"op", "matchStart"},
        {"commitment", HASH},
        {"seats", json::array({json{{"seat", 0}, {"actor", 1}}, json{{"seat", 1}, {"actor", 2}}})},
        {"firstSeat", 0},
        {"graceSeconds", 60},
        {"rejoinToken", "token"}};
}

// All frames travel over one connection in order, the broken ones first. Once the closing matchEnd
// has been heard, everything before it has reached the client too, so no wait is needed to show
// that nothing came of the broken ones.
TEST(ScriptedServerTest, MalformedMessagesAreDroppedAndAWellFormedOneAfterThemIsTaken) {
    ScriptedServer server;
    Device device("me");
    Heard heard;
    const TargetRegistration callbacks = device.client->AddCallbackTarget(heard);
    // View 7 is the one the scripted rpc frames address, so a broken call is not missed merely for
    // want of a target.
    const TargetRegistration calls = device.client->RegisterRpcTarget(7, heard);
    // The client is driven by hand: without Step nothing is processed here. The condition is
    // tested once more at the end, so a result that arrives with the last step still counts, and
    // after 20 seconds the answer is false instead of a hang.
    const auto stepUntil = [&](const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            device.driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    };
    device.client->Connect("127.0.0.1", server.port);
    ASSERT_TRUE(stepUntil([&] { return device.client->IsConnectedAndReady(); }));
    device.client->CreateRoom("", RoomOptions{});
    ASSERT_TRUE(stepUntil([&] { return device.client->InRoom(); }));

    json badSeats = Start();
    badSeats["seats"] = "all";
    // Its fields are reused for the good end below; here it is out of place because no match has
    // started.
    json badEnd = {{"op", "matchEnd"}, {"seed", HASH}, {"throws", 1}, {"reason", "finished"}};
    const std::vector<std::string> broken = {
        badSeats.dump(),
        json{{"op", "matchStart"}}.dump(),
        // An end before any match.
        badEnd.dump(),
        json{{"op", "matchState"}, {"commitment", 5}}.dump(),
        json{{"op", "playerInactive"}, {"actor", "2"}}.dump(),
        json{{"op", "playerInactive"}, {"actor", 9}, {"master", 9}}.dump(),
        json{{"op", "playerActive"}}.dump(),
        // Calls without a sender, with a text for one, a negative one, args not an array.
        json{{"op", "rpc"}, {"view", 7}, {"method", "RpcRollDice"}, {"args", json::array()}}.dump(),
        json{{"op", "rpc"}, {"view", 7}, {"method", "RpcRollDice"}, {"sender", "0"}}.dump(),
        json{{"op", "rpc"}, {"view", 7}, {"method", "RpcRollDice"}, {"sender", -1}}.dump(),
        json{{"op", "rpc"}, {"view", 7}, {"method", "X"}, {"sender", 0}, {"args", 3}}.dump(),
        // Fields of other types in messages that were already there.
        json{{"op", "roomList"}, {"rooms", json::array({json{{"name", "a"}, {"open", "yes"}}})}}
            .dump(),
        json{{"op", "roomProps"}, {"open", 1}}.dump(),
        "not json",
        "[1,2]",
    };
    for (const std::string& frame : broken) {
        server.Push(frame);
    }
    // Then the well-formed ones: a start, the player's drop, a referee's call and the end.
    server.Push(Start().dump());
    server.Push(json{{"op", "playerInactive"}, {"actor", 2}, {"master", 1}}.dump());
    server.Push(json{
        {"op", "rpc"},
        {"view", 7},
        {"method", "RpcRollDice"},
        {"args", json::array({3, 4})},
        {"sender",
         0}}.dump());
    json end = badEnd;
    end["seed"] = std::string(64, '0');
    server.Push(end.dump());
    // The emptiness test comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(
        stepUntil([&] { return !heard.lines.empty() && heard.lines.back() == "matchEnd"; }));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"matchStart", "inactive:2",
                                                     "call:RpcRollDice:0", "matchEnd"}));
    EXPECT_TRUE(device.client->InRoom());
    // The match and its end stay readable after matchEnd. ASSERT stops the test on a null pointer
    // before the next line dereferences it.
    ASSERT_NE(device.client->CurrentMatch(), nullptr);
    EXPECT_EQ(device.client->CurrentMatch()->commitment, HASH);
    ASSERT_NE(device.client->CurrentMatchEnd(), nullptr);
    EXPECT_EQ(device.client->CurrentMatchEnd()->throws, 1);
    EXPECT_TRUE(device.client->CurrentRoom()->GetPlayer(2)->IsInactive);
}

}  // namespace
}  // namespace gallop::net
