#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio/strand.hpp>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/server_core.h"
#include "server/session.h"

namespace gallop::server {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 7350;  // 0 picks a free port
    ServerLimits limits;
    std::uint64_t seed = 0;  // 0 seeds from the system's random source
    // I/O threads. The core always runs on one strand; more threads spread the sockets'
    // reads and writes over more cores.
    int threads = 1;
};

// The room service on a WebSocket listener. The core runs on one strand, so it needs no
// locks and every room sees one order; each session has a strand of its own and only moves
// frames between its socket and the core. Frames for one connection are posted to its
// strand in the core's order, so they leave in that order.
class RoomServer : private ServerCore::IOutput, private Session::IHost {
public:
    static constexpr const char* LOG_TAG = "RoomServer";

    explicit RoomServer(ServerOptions options);
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;
    ~RoomServer() override;

    // Binds and listens; returns the port (the chosen one when the options asked for 0).
    // Throws boost::system::system_error when the address cannot be bound.
    std::uint16_t Listen();
    // Runs the service on this thread until it has stopped.
    void Run();
    // Runs the service on a thread of its own.
    void Start();
    // From any thread: tells every client the service stops, closes the connections and ends
    // Run (at the latest after a short grace period). Waits for the own thread, if any.
    void Stop(const std::string& reason = "server stopping");

    boost::asio::io_context& Context() { return context; }
    std::uint16_t Port() const { return boundPort; }
    std::string Address() const;
    // From any thread while the service runs.
    ServerCore::Stats GetStats();

private:
    void Send(ConnectionId connection, const ServerCore::Frame& frame) override;
    void Close(ConnectionId connection, CloseReason reason) override;
    void OnSessionOpen(const std::shared_ptr<Session>& session) override;
    void OnSessionFrame(ConnectionId id, std::string_view frame) override;
    void OnSessionEnd(ConnectionId id) override;

    template <class Work>
    void OnCore(Work work);
    template <class Work>
    void OnSession(const std::shared_ptr<Session>& session, Work work);
    void Accept();
    void ScheduleTick();
    void DoStop(const std::string& reason);

    ServerOptions options;
    boost::asio::io_context context;
    boost::asio::strand<boost::asio::io_context::executor_type> coreStrand;
    boost::asio::ip::tcp::acceptor acceptor;
    boost::asio::steady_timer ticker;
    boost::asio::steady_timer graceTimer;
    ServerCore core;
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions;
    std::vector<std::thread> threads;
    std::uint16_t boundPort = 0;
    bool stopping = false;
};

}  // namespace gallop::server
