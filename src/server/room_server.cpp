#include "server/room_server.h"

#include <future>
#include <random>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <fmt/format.h>

#include "net/protocol.h"
#include "server/server_log.h"

namespace gallop::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using net::Protocol;

namespace {

constexpr auto TICK_INTERVAL = std::chrono::seconds(1);
constexpr auto SHUTDOWN_GRACE = std::chrono::seconds(3);

std::uint64_t SeedFrom(std::uint64_t seed) {
    if (seed != 0) {
        return seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint16_t CloseCode(CloseReason reason) {
    switch (reason) {
        case CloseReason::NORMAL: return Protocol::CLOSE_NORMAL;
        case CloseReason::POLICY: return Protocol::CLOSE_POLICY;
        case CloseReason::TOO_BIG: return Protocol::CLOSE_TOO_BIG;
        case CloseReason::TIMEOUT: return Protocol::CLOSE_TIMEOUT;
        case CloseReason::SHUTDOWN: return Protocol::CLOSE_GOING_AWAY;
        case CloseReason::SERVER_FULL: return Protocol::CLOSE_TRY_AGAIN;
    }
    return Protocol::CLOSE_NORMAL;
}

}  // namespace

RoomServer::RoomServer(ServerOptions options)
    : options(std::move(options)),
      coreStrand(asio::make_strand(context)),
      acceptor(coreStrand),
      ticker(coreStrand),
      graceTimer(coreStrand),
      core(this->options.limits, *this, SeedFrom(this->options.seed)) {}

RoomServer::~RoomServer() {
    Stop();
}

std::uint16_t RoomServer::Listen() {
    const tcp::endpoint endpoint(asio::ip::make_address(options.bindAddress), options.port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
    boundPort = acceptor.local_endpoint().port();
    Accept();
    ScheduleTick();
    ServerLog::Info(LOG_TAG, "listening", {{"address", Address()}});
    return boundPort;
}

std::string RoomServer::Address() const {
    return fmt::format("ws://{}:{}/", options.bindAddress, boundPort);
}

void RoomServer::Run() {
    std::vector<std::thread> helpers;
    for (int i = 1; i < options.threads; ++i) {
        helpers.emplace_back([this] { context.run(); });
    }
    context.run();
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

void RoomServer::Start() {
    threads.emplace_back([this] { Run(); });
}

void RoomServer::Stop(const std::string& reason) {
    if (!context.stopped()) {
        asio::post(coreStrand, [this, reason] { DoStop(reason); });
    }
    for (std::thread& thread : threads) {
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
            thread.join();
        }
    }
    threads.clear();
}

void RoomServer::DoStop(const std::string& reason) {
    if (stopping) {
        return;
    }
    stopping = true;
    ServerLog::Info(LOG_TAG, "stopping", {{"reason", reason}, {"connections", sessions.size()}});
    boost::system::error_code ignored;
    acceptor.close(ignored);
    ticker.cancel();
    core.Shutdown(reason);
    // Clients that do not answer the close handshake do not hold the process.
    graceTimer.expires_after(SHUTDOWN_GRACE);
    graceTimer.async_wait([this](boost::system::error_code error) {
        if (!error) {
            context.stop();
        }
    });
    if (sessions.empty()) {
        graceTimer.cancel();
    }
}

ServerCore::Stats RoomServer::GetStats() {
    if (context.stopped() || threads.empty()) {
        return core.GetStats();
    }
    std::promise<ServerCore::Stats> promise;
    auto future = promise.get_future();
    asio::post(coreStrand, [this, &promise] { promise.set_value(core.GetStats()); });
    return future.get();
}

void RoomServer::Accept() {
    acceptor.async_accept(asio::make_strand(context), [this](boost::system::error_code error,
                                                             tcp::socket socket) {
        if (error) {
            if (!stopping) {
                ServerLog::Warning(LOG_TAG, "accept_failed", {{"error", error.message()}});
                Accept();
            }
            return;
        }
        socket.set_option(tcp::no_delay(true), error);
        Session::IHost& host = *this;
        std::make_shared<Session>(std::move(socket), host, options.limits)->Run();
        Accept();
    });
}

void RoomServer::ScheduleTick() {
    ticker.expires_after(TICK_INTERVAL);
    ticker.async_wait([this](boost::system::error_code error) {
        if (error || stopping) {
            return;
        }
        core.Tick(std::chrono::steady_clock::now());
        ScheduleTick();
    });
}

// Called on a session's strand; the core's work moves to the core's strand. With a single
// I/O thread nothing runs concurrently, so the hops are skipped: they would only cost.
template <class Work>
void RoomServer::OnCore(Work work) {
    if (options.threads <= 1) {
        work();
    } else {
        asio::post(coreStrand, std::move(work));
    }
}

template <class Work>
void RoomServer::OnSession(const std::shared_ptr<Session>& session, Work work) {
    if (options.threads <= 1) {
        work();
    } else {
        asio::post(session->Executor(), std::move(work));
    }
}

void RoomServer::OnSessionOpen(const std::shared_ptr<Session>& session) {
    OnCore([this, session] {
        ConnectionId id = 0;
        if (!stopping) {
            id = core.Open(std::chrono::steady_clock::now());
            if (id == 0) {
                ServerLog::Warning(LOG_TAG, "connection_refused", {{"reason", "server full"}});
            } else {
                sessions.emplace(id, session);
            }
        }
        OnSession(session, [session, id] { session->Begin(id); });
    });
}

void RoomServer::OnSessionFrame(ConnectionId id, std::string_view frame) {
    if (options.threads <= 1) {
        core.Receive(id, frame, std::chrono::steady_clock::now());
        return;
    }
    asio::post(coreStrand, [this, id, text = std::string(frame)] {
        core.Receive(id, text, std::chrono::steady_clock::now());
    });
}

void RoomServer::OnSessionEnd(ConnectionId id) {
    OnCore([this, id] {
        core.Closed(id);
        sessions.erase(id);
        if (stopping && sessions.empty()) {
            graceTimer.cancel();
        }
    });
}

void RoomServer::Send(ConnectionId connection, const ServerCore::Frame& frame) {
    const auto found = sessions.find(connection);
    if (found == sessions.end()) {
        return;
    }
    const std::shared_ptr<Session>& session = found->second;
    if (options.threads <= 1) {
        session->Send(frame);
        return;
    }
    asio::post(session->Executor(), [session, frame] { session->Send(frame); });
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
    const std::shared_ptr<Session> session = found->second;
    const std::uint16_t code = CloseCode(reason);
    OnSession(session, [session, code] { session->CloseAfterWrites(code); });
}

}  // namespace gallop::server
