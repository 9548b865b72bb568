#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/server_core.h"
#include "server/session.h"

namespace gallop::server {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 7350;  // 0 picks a free port
    ServerLimits limits;
    std::uint64_t seed = 0;  // 0 seeds from the system's random source
    // I/O threads; 0 sizes them to the machine (DefaultThreads). With one, the core and the
    // sockets share that thread; with more, the core has a thread of its own and each socket
    // belongs to one I/O thread.
    int threads = 1;
};

// The room service on a WebSocket listener. The core runs on one thread, so it needs no
// locks and every room sees one order. Each session lives on one I/O thread and only moves
// frames between its socket and the core. The threads hand each other work in batches: the
// frames a session reads wait in the core's inbox, the frames the core produces in each I/O
// thread's outbox (in the core's order), and one wake-up carries a whole batch. Frames for
// one connection leave in the core's order; what piles up for one connection while the core
// works through a batch leaves in one write.
class RoomServer : private ServerCore::IOutput, private Session::IHost {
  public:
    static constexpr const char* LOG_TAG = "RoomServer";

    // I/O threads for this machine: half its cores, at least one and at most eight.
    static int DefaultThreads();

    explicit RoomServer(ServerOptions options);
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;
    ~RoomServer() override;

    // Binds and listens; returns the port (the chosen one when the options asked for 0).
    // Throws boost::system::system_error when the address cannot be bound.
    std::uint16_t Listen();
    // Runs the service on this thread (and its I/O threads) until it has stopped.
    void Run();
    // Runs the service on threads of its own.
    void Start();
    // From any thread: tells every client the service stops, closes the connections and ends
    // Run (at the latest after a short grace period). Waits for the own threads, if any.
    void Stop(const std::string& reason = "server stopping");

    // The core's context: signal handlers and timers that talk to the core run here.
    boost::asio::io_context& Context() { return coreContext; }
    std::uint16_t Port() const { return boundPort; }
    std::string Address() const;
    int Threads() const { return static_cast<int>(workers.size()); }
    // From any thread while the service runs.
    ServerCore::Stats GetStats();

  private:
    // One I/O thread: its context and the work the core handed it.
    struct Worker {
        struct Item {
            enum class Kind { BEGIN, FRAME, CLOSE } kind;
            std::shared_ptr<Session> session;
            ServerCore::Frame frame;
            ConnectionId id = 0;
            std::uint16_t code = 0;
        };
        boost::asio::io_context context{1};
        boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{
            context.get_executor()};
        std::mutex mutex;
        std::vector<Item> outbox;    // guarded by mutex
        bool drainPosted = false;    // guarded by mutex
        std::vector<Item> staged;    // the core's side, handed over at the end of a batch
        std::vector<Item> draining;  // the worker's side
        std::vector<std::shared_ptr<Session>> toFlush;  // the worker's side
        bool flushPosted = false;                       // single-thread mode
    };
    struct Inbound {
        enum class Kind { OPEN, FRAME, CLOSING, END } kind;
        std::shared_ptr<Session> session;
        ConnectionId id = 0;
        std::string text;
    };

    void Send(ConnectionId connection, const ServerCore::Frame& frame) override;
    void Close(ConnectionId connection, CloseReason reason) override;
    void OnSessionOpen(const std::shared_ptr<Session>& session) override;
    void OnSessionFrame(ConnectionId id, std::string_view frame) override;
    void OnSessionClosing(ConnectionId id) override;
    void OnSessionEnd(ConnectionId id) override;

    bool SingleThread() const { return workers.size() == 1; }
    void Deliver(Worker::Item item);
    // Core side: hands every worker what the last batch produced, one wake-up each.
    void HandOver();
    // Worker side: runs what the core handed over, then flushes the touched sessions.
    void Drain(Worker& worker);
    void QueueFrame(Worker& worker, const std::shared_ptr<Session>& session,
                    const ServerCore::Frame& frame);
    // Single-thread mode: queues now and flushes once the handlers ready now have run.
    void QueueAndScheduleFlush(Worker& worker, const std::shared_ptr<Session>& session,
                               const ServerCore::Frame& frame);
    void FlushSessions(Worker& worker);
    void ToCore(Inbound inbound);
    void DrainInbox();
    void CoreOpen(const std::shared_ptr<Session>& session);
    // The player leaves; the session stays known until its socket has ended.
    void CoreClosing(ConnectionId id);
    void CoreEnd(ConnectionId id);
    // After the core has handled something: the lobby flush and the match timer.
    void AfterCoreWork();
    // After a batch: room-list changes go out now, or when the lobby interval has passed.
    void ScheduleLobbyFlush();
    // Keeps the match timer on the core's next referee deadline.
    void ScheduleMatchTimer();
    void FlushLobby();
    void Accept();
    void ScheduleTick();
    void DoStop(const std::string& reason);
    void StopContexts();

    ServerOptions options;
    // With one thread the core shares worker 0's context; otherwise it has its own.
    std::vector<std::unique_ptr<Worker>> workers;
    std::unique_ptr<boost::asio::io_context> ownCoreContext;
    boost::asio::io_context& coreContext;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>
        coreGuard;
    std::optional<Session::Socket> pendingSocket;  // the next accepted connection
    boost::asio::ip::tcp::acceptor acceptor;
    boost::asio::steady_timer ticker;
    boost::asio::steady_timer graceTimer;
    boost::asio::steady_timer lobbyTimer;
    boost::asio::steady_timer matchTimer;
    std::optional<std::chrono::steady_clock::time_point> matchTimerDue;
    ServerCore core;
    std::mutex inboxMutex;
    std::vector<Inbound> inbox;  // guarded by inboxMutex
    bool inboxPosted = false;    // guarded by inboxMutex
    std::vector<Inbound> inboxDraining;
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions;  // the core's
    std::size_t nextWorker = 0;
    bool lobbyFlushPending = false;
    std::chrono::steady_clock::time_point lastLobbyFlush;
    std::vector<std::thread> threads;
    std::uint16_t boundPort = 0;
    bool stopping = false;
};

}  // namespace gallop::server
