#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "services/ads/initialization_status.h"
#include "services/ads/request_configuration.h"

namespace gallop::services::ads {

class AdNetwork;

// The current app's advertising network, as the ad units and the ads manager reach it: the
// one a test or the app installed, or else the house network made from the "AdSettings" asset
// on first use. One per app, in its shared state, so several apps in one process each have
// their own.
class AdSdk {
  public:
    static constexpr std::string_view LOG_TAG = "AdSdk";
    static constexpr const char* NAME = "AdSdk";

    // Makes `network` the app's network. Refused (false, with an error line) once a network is
    // in use, since units hold ads of that one.
    static bool Install(std::shared_ptr<AdNetwork> network);
    static bool HasNetwork();
    static AdNetwork& Network();

    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    // Starts the network; onComplete runs on the main thread, in the frame after the network
    // reports that it is ready (its own report may come on any thread).
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

}  // namespace gallop::services::ads
