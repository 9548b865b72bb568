#include "net/network_view.h"

#include "engine/base/log.h"
#include "net/network.h"

namespace gallop::net {

void NetworkView::Awake() {
    client = &Network::Client();
    registration = client->RegisterRpcTarget(viewId, *this);
}

void NetworkView::OnDestroy() {
    // The handlers belong to the object's other components, destroyed with it: calls stop
    // here, not only when the view's memory goes.
    registration.Unregister();
    client = nullptr;
}

void NetworkView::SetViewId(int id) {
    if (client != nullptr) {
        registration = client->RegisterRpcTarget(id, *this);
    }
    viewId = id;
}

void NetworkView::RegisterRpc(const std::string& method, RpcHandler handler) {
    handlers[method] = std::move(handler);
}

bool NetworkView::Rpc(const std::string& method, RpcTarget target, const nlohmann::json& args) {
    RoomClient& owner = client != nullptr ? *client : Network::Client();
    return owner.Rpc(viewId, method, args, target);
}

void NetworkView::OnRpc(const std::string& method, const nlohmann::json& args, int sender) {
    const auto found = handlers.find(method);
    if (found == handlers.end()) {
        engine::Log::Warning(LOG_TAG, "No handler for remote call " + method);
        return;
    }
    found->second(args, sender);
}

}  // namespace gallop::net
