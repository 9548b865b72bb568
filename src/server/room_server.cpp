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
      acceptor(context),
      ticker(context),
      graceTimer(context),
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
    context.run();
}

void RoomServer::Start() {
    thread = std::thread([this] { Run(); });
}

void RoomServer::Stop(const std::string& reason) {
    if (!context.stopped()) {
        asio::post(context, [this, reason] { DoStop(reason); });
    }
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
        thread.join();
    }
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
    if (context.stopped() || !thread.joinable()) {
        return core.GetStats();
    }
    std::promise<ServerCore::Stats> promise;
    auto future = promise.get_future();
    asio::post(context, [this, &promise] { promise.set_value(core.GetStats()); });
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

ConnectionId RoomServer::OnSessionOpen(const std::shared_ptr<Session>& session) {
    if (stopping) {
        return 0;
    }
    const ConnectionId id = core.Open(std::chrono::steady_clock::now());
    if (id == 0) {
        ServerLog::Warning(LOG_TAG, "connection_refused", {{"reason", "server full"}});
        return 0;
    }
    sessions.emplace(id, session);
    return id;
}

void RoomServer::OnSessionFrame(ConnectionId id, std::string_view frame) {
    core.Receive(id, frame, std::chrono::steady_clock::now());
}

void RoomServer::OnSessionEnd(ConnectionId id) {
    core.Closed(id);
    sessions.erase(id);
    if (stopping && sessions.empty()) {
        graceTimer.cancel();
    }
}

void RoomServer::Send(ConnectionId connection, const ServerCore::Frame& frame) {
    const auto found = sessions.find(connection);
    if (found == sessions.end()) {
        return;
    }
    if (const auto session = found->second.lock()) {
        session->Send(frame);
    }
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
    if (const auto session = found->second.lock()) {
        session->CloseAfterWrites(CloseCode(reason));
    }
}

}  // namespace gallop::server
