#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/runtime_platform.h"
#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "service_device_test.h"
#include "services/ads/abstract_ad_behavior.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/interstitial_ad_behavior.h"
#include "services/ads/reward.h"
#include "services/ads/rewarded_ad_behavior.h"
#include "services/ads/scripted_ad_network.h"
#include "support/log_capture.h"

namespace gallop::services::ads {

// One device whose ads go through a scripted network, on a phone platform unless told.
struct AdsTest : ServiceDeviceTest {
    std::shared_ptr<ScriptedAdNetwork> network;

    void Boot(const nlohmann::json& settings = nlohmann::json::object(),
              engine::RuntimePlatform platform = engine::RuntimePlatform::ANDROID) {
        // The old device goes first: each device makes its app current and restores the one
        // before it when it goes.
        device.reset();
        BootDevice("AdSettings.json", settings.dump());
        engine::Platform::SetOverride(platform);
        network = std::make_shared<ScriptedAdNetwork>();
        ASSERT_TRUE(AdSdk::Install(network));
    }

    // The unit on an object of its own, created as the manager's templates are.
    template <class Unit>
    Unit& MakeUnit(const std::string& android = "android-unit",
                   const std::string& ios = "ios-unit") {
        auto& unit = engine::SceneObject::Create("Unit").AddComponent<Unit>();
        unit.SetAndroidAdUnitId(android);
        unit.SetIosAdUnitId(ios);
        return unit;
    }

    static std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
};

// Every event of a unit, with the thread each ran on.
struct UnitEvents {
    int loaded = 0;
    std::vector<std::string> failures;
    int afterAd = 0;
    int closed = 0;
    std::vector<Reward> rewards;
    // In order: "loaded", "failed", "after", "closed", "reward".
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;

    void Watch(AbstractAdBehavior& unit) {
        unit.OnAdLoaded.AddListener([this] {
            Note("loaded");
            ++loaded;
        });
        unit.OnAdFailedToLoad.AddListener([this](const std::string& message) {
            Note("failed");
            failures.push_back(message);
        });
    }
    void Watch(InterstitialAdBehavior& unit) {
        Watch(static_cast<AbstractAdBehavior&>(unit));
        unit.AfterAdAction.AddListener([this] {
            Note("after");
            ++afterAd;
        });
    }
    void Watch(RewardedAdBehavior& unit) {
        Watch(static_cast<AbstractAdBehavior&>(unit));
        unit.OnAdClosed.AddListener([this] {
            Note("closed");
            ++closed;
        });
        unit.OnUserEarnedReward.AddListener([this](const Reward& reward) {
            Note("reward");
            rewards.push_back(reward);
        });
    }

  private:
    void Note(const char* what) {
        order.emplace_back(what);
        threads.push_back(std::this_thread::get_id());
    }
};

}  // namespace gallop::services::ads
