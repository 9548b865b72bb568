/*
 * Connects WebSocket sessions on I/O threads to one ServerCore, which is driven from a single
 * context and so needs no locks of its own. Session callbacks put events into the inbox, and
 * DrainInbox feeds them to the core in batches. The core answers through Send and Close, whose
 * items are staged per worker, passed on by HandOver and written by Drain. With one thread both
 * queues are bypassed and everything shares one context. Code that runs the core outside
 * DrainInbox must itself call AfterCoreWork to set the timers, and HandOver to release the output.
 */
#include "server/room_server.h"

#include <fmt/format.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <future>
#include <iterator>
#include <random>

#include "engine/platform/thread_signal_stack.h"
#include "net/protocol.h"
#include "server/server_log.h"

namespace gallop::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using net::Protocol;

namespace {

constexpr auto TICK_INTERVAL = std::chrono::seconds(1);
constexpr auto SHUTDOWN_GRACE = std::chrono::seconds(3);
// Room-list changes reach a busy lobby at most this often, batched.
constexpr auto LOBBY_FLUSH_INTERVAL = std::chrono::milliseconds(10);

// Zero asks for a random seed, put together from two 32-bit draws as high and low half; any other
// value is used as given, which makes a run repeatable.
std::uint64_t SeedFrom(std::uint64_t seed) {
    if (seed != 0) {
        return seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint16_t CloseCode(CloseReason reason) {
    switch (reason) {
        case CloseReason::NORMAL:
            return Protocol::CLOSE_NORMAL;
        case CloseReason::POLICY:
            return Protocol::CLOSE_POLICY;
        case CloseReason::TOO_BIG:
            return Protocol::CLOSE_TOO_BIG;
        case CloseReason::TIMEOUT:
            return Protocol::CLOSE_TIMEOUT;
        case CloseReason::SHUTDOWN:
            return Protocol::CLOSE_GOING_AWAY;
        case CloseReason::SERVER_FULL:
            return Protocol::CLOSE_TRY_AGAIN;
    }
    return Protocol::CLOSE_NORMAL;
}

}  // namespace

// Half the cores, kept within 1 to 8: 6 cores give 3 threads and 32 give 8. hardware_concurrency
// may return 0 when it can't tell, and the lower bound turns that into 1.
int RoomServer::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, 8);
}

namespace {

ServerOptions Resolved(ServerOptions options) {
    if (options.threads <= 0) {
        options.threads = RoomServer::DefaultThreads();
    }
    return options;
}

}  // namespace

// Members are initialised in the order of their declaration, and each step here needs the one
// before: the resolved thread count sizes `workers`, and `coreContext` refers either to a context
// of its own or, with one thread, to that of the only worker. The acceptor and the timers are
// bound to `coreContext`, so their handlers run on the core's thread.
RoomServer::RoomServer(ServerOptions givenOptions)
    : options(Resolved(std::move(givenOptions))),
      workers([this] {
          std::vector<std::unique_ptr<Worker>> made;
          for (int i = 0; i < options.threads; ++i) {
              made.push_back(std::make_unique<Worker>());
          }
          return made;
      }()),
      ownCoreContext(options.threads > 1 ? std::make_unique<asio::io_context>(1) : nullptr),
      coreContext(ownCoreContext ? *ownCoreContext : workers.front()->context),
      acceptor(coreContext),
      ticker(coreContext),
      graceTimer(coreContext),
      lobbyTimer(coreContext),
      matchTimer(coreContext),
      core(this->options.limits, *this, SeedFrom(this->options.seed)) {
    // Keeps run() from returning while there is nothing to do; StopContexts lets go of it.
    coreGuard.emplace(coreContext.get_executor());
    // A busy lobby gets one room-list frame per batch instead of one per change.
    core.SetBatchedLobbyUpdates(true);
}

RoomServer::~RoomServer() {
    Stop();
}

// The port is read back after binding, because with port 0 the system picks one. Accept and
// ScheduleTick just queue work here: nothing is served until Run or Start. Failures to open, bind
// or listen are thrown.
std::uint16_t RoomServer::Listen() {
    const tcp::endpoint endpoint(asio::ip::make_address(options.bindAddress), options.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    boundPort = acceptor.local_endpoint().port();
    Accept();
    ScheduleTick();
    ServerLog::Info(LOG_TAG, "listening", {{"address", Address()}, {"threads", options.threads}});
    return boundPort;
}

std::string RoomServer::Address() const {
    return fmt::format("ws://{}:{}/", options.bindAddress, boundPort);
}

// Blocks until the contexts are stopped. The calling thread serves the core and one helper serves
// each worker; the helpers are joined before returning, so joining the thread made by Start covers
// them too.
void RoomServer::Run() {
    if (SingleThread()) {
        coreContext.run();
        return;
    }
    std::vector<std::thread> helpers;
    for (auto& worker : workers) {
        helpers.emplace_back([&context = worker->context] {
            const engine::ThreadSignalStack signalStack;
            context.run();
        });
    }
    coreContext.run();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

void RoomServer::Start() {
    // Inside the game (the embedded server) a crash on these threads is reported too.
    threads.emplace_back([this] {
        const engine::ThreadSignalStack signalStack;
        Run();
    });
}

// The shutdown is posted, not called, because sessions, timers and the core belong to the core's
// thread.
void RoomServer::Stop(const std::string& reason) {
    if (!coreContext.stopped()) {
        asio::post(coreContext, [this, reason] { DoStop(reason); });
    }
    for (std::thread& thread : threads) {
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
            thread.join();
        }
    }
    threads.clear();
}

// `stopping` is set first, so that handlers still to come neither accept nor set timers again.
// Shutdown's last output needs its own HandOver, as no batch may follow. The contexts then stop at
// once if there is no session, when CoreEnd removes the last one, or after 3 s at the latest.
void RoomServer::DoStop(const std::string& reason) {
    if (stopping) {
        return;
    }
    stopping = true;
    ServerLog::Info(LOG_TAG, "stopping", {{"reason", reason}, {"connections", sessions.size()}});
    boost::system::error_code ignored;
    acceptor.close(ignored);
    ticker.cancel();
    lobbyTimer.cancel();
    matchTimer.cancel();
    core.Shutdown(reason);
    HandOver();
    // Clients that do not answer the close handshake do not hold the process.
    graceTimer.expires_after(SHUTDOWN_GRACE);
    graceTimer.async_wait([this](boost::system::error_code error) {
        if (!error) {
            StopContexts();
        }
    });
    if (sessions.empty()) {
        StopContexts();
    }
}

void RoomServer::StopContexts() {
    graceTimer.cancel();
    coreGuard.reset();
    for (auto& worker : workers) {
        worker->guard.reset();
        worker->context.stop();
    }
    coreContext.stop();
}

// Reads the core directly when no thread of Start's is running it. Otherwise the read is posted to
// take its turn among the core's handlers while the caller waits. The core's own thread must not
// call this then: it would wait for a handler that only it can run.
ServerCore::Stats RoomServer::GetStats() {
    if (coreContext.stopped() || threads.empty()) {
        return core.GetStats();
    }
    std::promise<ServerCore::Stats> promise;
    auto future = promise.get_future();
    asio::post(coreContext, [this, &promise] { promise.set_value(core.GetStats()); });
    return future.get();
}

// One accept is pending at a time, and its handler starts the next. The worker index is captured,
// since `nextWorker` has already moved on when the handler runs; with three workers the sockets go
// to 0, 1, 2, 0. The session gets the same index, so its output is staged for the thread that owns
// its socket.
void RoomServer::Accept() {
    // Sockets go to the I/O threads in turn, each made on its thread's context.
    const std::size_t worker = nextWorker;
    nextWorker = (nextWorker + 1) % workers.size();
    pendingSocket.emplace(workers[worker]->context.get_executor());
    acceptor.async_accept(*pendingSocket, [this, worker](boost::system::error_code error) {
        if (error) {
            pendingSocket.reset();
            if (!stopping) {
                ServerLog::Warning(LOG_TAG, "accept_failed", {{"error", error.message()}});
                Accept();
            }
            return;
        }
        Session::Socket socket = std::move(*pendingSocket);
        pendingSocket.reset();
        socket.set_option(tcp::no_delay(true), error);
        Session::IHost& host = *this;
        std::make_shared<Session>(std::move(socket), host, options.limits, worker)->Run();
        Accept();
    });
}

// The timer is set again after the work, so a tick comes one second after the previous one has
// finished and ticks never pile up.
void RoomServer::ScheduleTick() {
    ticker.expires_after(TICK_INTERVAL);
    ticker.async_wait([this](boost::system::error_code error) {
        if (error || stopping) {
            return;
        }
        core.Tick(std::chrono::steady_clock::now());
        AfterCoreWork();
        HandOver();
        ScheduleTick();
    });
}

// ---- I/O threads to the core

void RoomServer::OnSessionOpen(const std::shared_ptr<Session>& session) {
    if (SingleThread()) {
        CoreOpen(session);
        return;
    }
    ToCore(Inbound{Inbound::Kind::OPEN, session, 0, {}});
}

void RoomServer::OnSessionFrame(ConnectionId id, std::string_view frame) {
    if (SingleThread()) {
        core.Receive(id, frame, std::chrono::steady_clock::now());
        AfterCoreWork();
        return;
    }
    // The frame is copied because the view would have to outlive this call to be read later on the
    // core's thread.
    ToCore(Inbound{Inbound::Kind::FRAME, nullptr, id, std::string(frame)});
}

void RoomServer::OnSessionClosing(ConnectionId id) {
    if (SingleThread()) {
        // As for an end: the core is not re-entered from within its own output.
        asio::post(coreContext, [this, id] { CoreClosing(id); });
        return;
    }
    ToCore(Inbound{Inbound::Kind::CLOSING, nullptr, id, {}});
}

void RoomServer::OnSessionEnd(ConnectionId id) {
    if (SingleThread()) {
        // A session can end inside a send the core makes (a slow reader dropped); the core
        // must not be re-entered from its own output, so its departure waits its turn.
        asio::post(coreContext, [this, id] { CoreEnd(id); });
        return;
    }
    ToCore(Inbound{Inbound::Kind::END, nullptr, id, {}});
}

// The first item after a drain posts the handler and later ones just join the queue, so a hundred
// frames arriving together cost one post. The queue keeps the order in which a session reported
// its events.
void RoomServer::ToCore(Inbound inbound) {
    const std::lock_guard lock(inboxMutex);
    inbox.push_back(std::move(inbound));
    if (!inboxPosted) {
        inboxPosted = true;
        asio::post(coreContext, [this] { DrainInbox(); });
    }
}

void RoomServer::DrainInbox() {
    {
        // The lock is held for the swap alone, so I/O threads never wait for the core's work. The
        // flag is cleared under the same lock: an item added after the swap posts a new drain and
        // can't be left behind. `inboxDraining` must be empty here, which the clear below ensures.
        const std::lock_guard lock(inboxMutex);
        inboxDraining.swap(inbox);
        inboxPosted = false;
    }
    const auto now = std::chrono::steady_clock::now();
    for (Inbound& inbound : inboxDraining) {
        switch (inbound.kind) {
            case Inbound::Kind::OPEN:
                CoreOpen(inbound.session);
                break;
            case Inbound::Kind::FRAME:
                core.Receive(inbound.id, inbound.text, now);
                break;
            case Inbound::Kind::CLOSING:
                CoreClosing(inbound.id);
                break;
            case Inbound::Kind::END:
                CoreEnd(inbound.id);
                break;
        }
    }
    inboxDraining.clear();
    AfterCoreWork();
    HandOver();
}

// An id of 0 means refused, because the core is full or the server is stopping. Such a session is
// not entered in `sessions`, yet it still gets its BEGIN with that 0.
void RoomServer::CoreOpen(const std::shared_ptr<Session>& session) {
    ConnectionId id = 0;
    if (!stopping) {
        id = core.Open(std::chrono::steady_clock::now());
        if (id == 0) {
            ServerLog::Warning(LOG_TAG, "connection_refused", {{"reason", "server full"}});
        } else {
            sessions.emplace(id, session);
        }
    }
    Deliver(Worker::Item{Worker::Item::Kind::BEGIN, session, nullptr, id, 0});
}

// Tells the core that the connection is gone but keeps the session in the map until CoreEnd, so a
// shutdown still waits for its socket.
void RoomServer::CoreClosing(ConnectionId id) {
    core.Closed(id, std::chrono::steady_clock::now());
    if (SingleThread()) {
        AfterCoreWork();  // with several threads the batch schedules it
    }
}

void RoomServer::CoreEnd(ConnectionId id) {
    core.Closed(id, std::chrono::steady_clock::now());
    sessions.erase(id);
    if (SingleThread()) {
        AfterCoreWork();  // with several threads the batch schedules it
    }
    if (stopping && sessions.empty()) {
        StopContexts();
    }
}

void RoomServer::AfterCoreWork() {
    ScheduleLobbyFlush();
    ScheduleMatchTimer();
}

// `matchTimerDue` mirrors the expiry the timer is set to, so the many calls that change nothing
// return early. If the next due time moves from 2 s ahead to 600 ms ahead, the timer is set anew;
// if none is left, it is cancelled.
void RoomServer::ScheduleMatchTimer() {
    if (stopping) {
        return;
    }
    const auto due = core.NextMatchDue();
    if (!due) {
        if (matchTimerDue) {
            matchTimer.cancel();
            matchTimerDue.reset();
        }
        return;
    }
    if (matchTimerDue == due) {
        return;
    }
    // Setting the expiry cancels the wait for the previous one.
    matchTimerDue = due;
    matchTimer.expires_at(*due);
    matchTimer.async_wait([this](boost::system::error_code error) {
        // A cancelled wait must leave `matchTimerDue` alone, as it may already hold the newer
        // expiry.
        if (error || stopping) {
            return;
        }
        matchTimerDue.reset();
        core.RunMatchTimers(std::chrono::steady_clock::now());
        AfterCoreWork();
        HandOver();
    });
}

// One flush at most is pending. If the last was 4 ms ago, the next waits the remaining 6 ms; after
// 10 ms or more it is posted at once.
void RoomServer::ScheduleLobbyFlush() {
    if (!core.HasLobbyUpdates() || lobbyFlushPending || stopping) {
        return;
    }
    lobbyFlushPending = true;
    const auto due = lastLobbyFlush + LOBBY_FLUSH_INTERVAL;
    if (std::chrono::steady_clock::now() >= due) {
        // A quiet lobby hears at once, after the handlers ready now.
        asio::post(coreContext, [this] { FlushLobby(); });
        return;
    }
    // A busy one at most every interval, with everything that changed meanwhile.
    lobbyTimer.expires_at(due);
    lobbyTimer.async_wait([this](boost::system::error_code error) {
        if (!error) {
            FlushLobby();
        }
    });
}

void RoomServer::FlushLobby() {
    lobbyFlushPending = false;
    lastLobbyFlush = std::chrono::steady_clock::now();
    core.FlushLobbyUpdates();
    HandOver();
}

// ---- the core to the I/O threads

void RoomServer::Send(ConnectionId connection, const ServerCore::Frame& frame) {
    const auto found = sessions.find(connection);
    if (found == sessions.end()) {
        return;
    }
    if (SingleThread()) {
        // The hot path of one thread: straight into the session's queue.
        QueueAndScheduleFlush(*workers.front(), found->second, frame);
        return;
    }
    // `staged` is touched by the core's thread alone and needs no lock; HandOver later moves the
    // whole batch under one.
    workers[found->second->Worker()]->staged.push_back(
        Worker::Item{Worker::Item::Kind::FRAME, found->second, frame, connection, 0});
}

void RoomServer::Close(ConnectionId connection, CloseReason reason) {
    const auto found = sessions.find(connection);
    if (found == sessions.end()) {
        return;
    }
    if (reason == CloseReason::POLICY || reason == CloseReason::TIMEOUT) {
        ServerLog::Info(LOG_TAG, "connection_closed",
                        {{"connection", connection},
                         {"reason", reason == CloseReason::POLICY ? "abuse" : "timeout"}});
    }
    // The close travels the same way as the frames, so it can't overtake those sent before it. The
    // session stays in the map until its end is reported.
    Deliver(Worker::Item{Worker::Item::Kind::CLOSE, found->second, nullptr, connection,
                         CloseCode(reason)});
}

void RoomServer::Deliver(Worker::Item item) {
    Worker& worker = *workers[item.session->Worker()];
    if (!SingleThread()) {
        worker.staged.push_back(std::move(item));
        return;
    }
    switch (item.kind) {
        case Worker::Item::Kind::BEGIN:
            item.session->Begin(item.id);
            break;
        case Worker::Item::Kind::FRAME:
            QueueAndScheduleFlush(worker, item.session, item.frame);
            break;
        case Worker::Item::Kind::CLOSE:
            item.session->CloseAfterWrites(item.code);
            break;
    }
}

// Frames staged for workers stay where they are until this runs. An outbox not yet drained is
// appended to, never replaced: two waiting items and three staged ones give five in order.
void RoomServer::HandOver() {
    if (SingleThread()) {
        return;
    }
    for (auto& owned : workers) {
        Worker& worker = *owned;
        if (worker.staged.empty()) {
            continue;
        }
        const std::lock_guard lock(worker.mutex);
        if (worker.outbox.empty()) {
            worker.outbox.swap(worker.staged);
        } else {
            std::move(worker.staged.begin(), worker.staged.end(),
                      std::back_inserter(worker.outbox));
            worker.staged.clear();
        }
        if (!worker.drainPosted) {
            worker.drainPosted = true;
            asio::post(worker.context, [this, &worker] { Drain(worker); });
        }
    }
}

void RoomServer::Drain(Worker& worker) {
    {
        const std::lock_guard lock(worker.mutex);
        worker.draining.swap(worker.outbox);
        worker.drainPosted = false;
    }
    for (Worker::Item& item : worker.draining) {
        switch (item.kind) {
            case Worker::Item::Kind::BEGIN:
                item.session->Begin(item.id);
                break;
            case Worker::Item::Kind::FRAME:
                QueueFrame(worker, item.session, item.frame);
                break;
            case Worker::Item::Kind::CLOSE:
                item.session->CloseAfterWrites(item.code);
                break;
        }
    }
    worker.draining.clear();
    // Flushing after the whole batch lets several frames for one session go out together.
    FlushSessions(worker);
}

void RoomServer::QueueFrame(Worker& worker, const std::shared_ptr<Session>& session,
                            const ServerCore::Frame& frame) {
    if (session->Queue(frame)) {
        worker.toFlush.push_back(session);
    }
}

void RoomServer::QueueAndScheduleFlush(Worker& worker, const std::shared_ptr<Session>& session,
                                       const ServerCore::Frame& frame) {
    QueueFrame(worker, session, frame);
    // Everything the handlers ready now produce joins before the write.
    if (!worker.toFlush.empty() && !worker.flushPosted) {
        worker.flushPosted = true;
        asio::post(worker.context, [this, &worker] {
            worker.flushPosted = false;
            FlushSessions(worker);
        });
    }
}

// A session may end inside Flush. OnSessionEnd and OnSessionClosing defer that news, so the core
// can't send and append to `toFlush` while this loop walks it.
void RoomServer::FlushSessions(Worker& worker) {
    for (const std::shared_ptr<Session>& session : worker.toFlush) {
        session->Flush();
    }
    worker.toFlush.clear();
}

}  // namespace gallop::server
