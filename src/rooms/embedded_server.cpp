/*
 * Keeps one room server in a slot of the app's shared state, bound either to loopback or to all
 * interfaces. EnsureRunning is content with whichever server runs, while Host accepts only a
 * hosted one on a fitting port and otherwise stops what is there and starts anew. Both go through
 * Start, and the slot's hosted flag tells the two kinds apart.
 */
#include "rooms/embedded_server.h"

#include <stdexcept>
#include <string>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "framework/log_utils.h"
#include "server/room_server.h"
#include "server/server_log.h"

namespace gallop::rooms {

namespace {
constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* ALL_INTERFACES = "0.0.0.0";

struct ServerSlot {
    std::unique_ptr<server::RoomServer> server;
    bool hosted = false;
};

ServerSlot& Slot() {
    return engine::App::Require().SharedState().Get<ServerSlot>(EmbeddedServer::SHARED_STATE_NAME);
}

// Listens and starts a server at the address; throws what the bind threw.
std::uint16_t Start(ServerSlot& slot, const char* bindAddress, std::uint16_t port, bool hosted) {
    server::ServerOptions options;
    options.bindAddress = bindAddress;
    options.port = port;
    server::ServerLog::SetEnabled(false);
    // The candidate moves into the slot only after Listen and Start have succeeded. If either
    // throws, it is destroyed here and the slot stays as it was.
    auto candidate = std::make_unique<server::RoomServer>(options);
    const std::uint16_t bound = candidate->Listen();
    candidate->Start();
    slot.server = std::move(candidate);
    slot.hosted = hosted;
    framework::LogUtils::Log(EmbeddedServer::LOG_TAG,
                             "Room service started on " + slot.server->Address());
    return bound;
}
}  // namespace

std::uint16_t EmbeddedServer::EnsureRunning(std::uint16_t port) {
    ServerSlot& slot = Slot();
    if (slot.server) {
        // The port asked for does not matter once a server runs: the caller must connect to the
        // returned one.
        return slot.server->Port();
    }
    try {
        return Start(slot, LOOPBACK, port, false);
    } catch (const std::exception& error) {
        framework::LogUtils::Log(
            LOG_TAG,
            "Port " + std::to_string(port) + " is taken, using the service there: " + error.what());
        // The slot stays empty, so the next call tries to start a server again.
        return port;
    }
}

std::uint16_t EmbeddedServer::Host(std::uint16_t port) {
    ServerSlot& slot = Slot();
    // With a server hosted on 7000, Host(0) and Host(7000) return 7000 and keep its clients, while
    // Host(7001) replaces it.
    if (slot.server && slot.hosted && (port == 0 || slot.server->Port() == port)) {
        return slot.server->Port();
    }
    // This app's own loopback service holds the port: the hosted one takes its place.
    Stop();
    try {
        return Start(slot, ALL_INTERFACES, port, true);
    } catch (const std::exception& error) {
        framework::LogUtils::Warning(
            LOG_TAG, "Cannot host on port " + std::to_string(port) + ": " + error.what());
        // The earlier server is already stopped by now, so after this throw the app has none and
        // HostedPort is empty.
        throw std::runtime_error("port " + std::to_string(port) + " is in use");
    }
}

std::optional<std::uint16_t> EmbeddedServer::HostedPort() {
    const ServerSlot& slot = Slot();
    if (slot.server && slot.hosted) {
        return slot.server->Port();
    }
    return std::nullopt;
}

void EmbeddedServer::Stop() {
    ServerSlot& slot = Slot();
    if (slot.server) {
        slot.server->Stop("the host game stopped");
        slot.server.reset();
    }
    slot.hosted = false;
}

}  // namespace gallop::rooms
