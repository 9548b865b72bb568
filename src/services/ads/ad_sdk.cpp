/*
 * Holds one ad network per app and forwards start-up and request settings to it. Install fills the
 * slot only while it is empty; otherwise the first call to Network, also when made through
 * SetRequestConfiguration or Initialize, fills it with the house network. A custom network
 * therefore has to be installed before any of those calls.
 */
#include "services/ads/ad_sdk.h"

#include <utility>

#include "engine/app/app.h"
#include "engine/app/app_config.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/resources.h"
#include "engine/base/main_thread_queue.h"
#include "framework/log_utils.h"
#include "services/ads/ad_network.h"
#include "services/ads/ad_settings.h"
#include "services/ads/house_ad_network.h"

namespace gallop::services::ads {

namespace {

struct SdkState {
    std::shared_ptr<AdNetwork> network;
};

SdkState& State() {
    return engine::Resources::Shared<SdkState>(AdSdk::NAME);
}

}  // namespace

bool AdSdk::Install(std::shared_ptr<AdNetwork> network) {
    SdkState& state = State();
    if (state.network) {
        framework::LogUtils::Error(LOG_TAG, "an ad network is already in use; " +
                                                std::string(network ? network->Name() : "none") +
                                                " not installed");
        return false;
    }
    state.network = std::move(network);
    // A null argument leaves the slot empty and gives false, so Network can still make the house
    // network later.
    return state.network != nullptr;
}

bool AdSdk::HasNetwork() {
    // Only looks: unlike Network, it never creates one.
    return State().network != nullptr;
}

AdNetwork& AdSdk::Network() {
    SdkState& state = State();
    if (!state.network) {
        engine::App& app = engine::App::Require();
        std::shared_ptr<const AdSettings> settings;
        // Without the asset, the settings stay null and a default AdSettings is used below.
        if (app.Assets().Has(AdSettings::ASSET_NAME)) {
            settings = app.Assets().Load<AdSettings>(AdSettings::ASSET_NAME);
        }
        // Seeded from the app's seed without drawing from the app's own random source, so
        // ads change nothing else a run does.
        state.network = std::make_shared<HouseAdNetwork>(
            HouseAdNetwork::OptionsFrom(settings ? *settings : AdSettings{}),
            app.Config().randomSeed ^ 0x5EEDAD5Eu);
    }
    return *state.network;
}

void AdSdk::SetRequestConfiguration(const RequestConfiguration& configuration) {
    Network().SetRequestConfiguration(configuration);
}

void AdSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Looked up here, on the calling thread, because the callback may run on another one.
    engine::MainThreadQueue* queue = &engine::App::Require().MainThread();
    Network().Initialize(
        [queue, onComplete = std::move(onComplete)](const InitializationStatus& status) {
            if (onComplete) {
                // Posts copies, since the status reference need not outlive the callback.
                queue->Post([onComplete, status] { onComplete(status); });
            }
        });
}

}  // namespace gallop::services::ads
