#include "net/network.h"

#include <memory>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "net/room_client.h"

namespace gallop::net {

namespace {
// The app's shared-state entry that owns its client.
struct ClientSlot {
    std::unique_ptr<RoomClient> client;
};
}  // namespace

RoomClient& Network::Client() {
    engine::App& app = engine::App::Require();
    ClientSlot& slot = app.SharedState().Get<ClientSlot>(SHARED_STATE_NAME);
    if (!slot.client) {
        slot.client = std::make_unique<RoomClient>(app);
    }
    return *slot.client;
}

}  // namespace gallop::net
