#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "net/receiver_group.h"
#include "net/room_client.h"
#include "net/target_registration.h"

namespace gallop::net {

// A networked scene object: remote calls addressed to its view id run the handlers
// registered here, on every device of the room that has the same view id.
class NetworkView : public engine::Component, public RoomClient::IRpcTarget {
  public:
    static constexpr const char* LOG_TAG = "NetworkView";
    using RpcHandler = std::function<void(const nlohmann::json& args, int sender)>;

    int ViewId() const { return viewId; }
    void SetViewId(int id);
    void RegisterRpc(const std::string& method, RpcHandler handler);
    bool Rpc(const std::string& method, RpcTarget target,
             const nlohmann::json& args = nlohmann::json::array());

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnRpc(const std::string& method, const nlohmann::json& args, int sender) override;

    int viewId = 1;
    RoomClient* client = nullptr;
    TargetRegistration registration;  // this view as the call target of its id
    std::map<std::string, RpcHandler, std::less<>> handlers;
};

}  // namespace gallop::net
