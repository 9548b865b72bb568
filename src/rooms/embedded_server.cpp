#include "rooms/embedded_server.h"

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "framework/log_utils.h"
#include "server/room_server.h"
#include "server/server_log.h"

namespace gallop::rooms {

namespace {
struct ServerSlot {
    std::unique_ptr<server::RoomServer> server;
};

ServerSlot& Slot() {
    return engine::App::Require().SharedState().Get<ServerSlot>(EmbeddedServer::SHARED_STATE_NAME);
}
}  // namespace

std::uint16_t EmbeddedServer::EnsureRunning(std::uint16_t port) {
    ServerSlot& slot = Slot();
    if (slot.server) {
        return slot.server->Port();
    }
    server::ServerOptions options;
    options.bindAddress = "127.0.0.1";
    options.port = port;
    server::ServerLog::SetEnabled(false);
    auto candidate = std::make_unique<server::RoomServer>(options);
    try {
        const std::uint16_t bound = candidate->Listen();
        candidate->Start();
        slot.server = std::move(candidate);
        framework::LogUtils::Log(LOG_TAG, "Room service started on " + slot.server->Address());
        return bound;
    } catch (const std::exception& error) {
        framework::LogUtils::Log(
            LOG_TAG,
            "Port " + std::to_string(port) + " is taken, using the service there: " + error.what());
        return port;
    }
}

void EmbeddedServer::Stop() {
    ServerSlot& slot = Slot();
    if (slot.server) {
        slot.server->Stop("the host game stopped");
        slot.server.reset();
    }
}

}  // namespace gallop::rooms
