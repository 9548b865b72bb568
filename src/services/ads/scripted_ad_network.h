#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/ad_format.h"
#include "services/ads/ad_network.h"
#include "services/ads/reward.h"
#include "services/ads/scripted_ad.h"

namespace gallop::services::ads {

// An ad network for tests, which script each request's outcome. Every ad it makes is kept as
// a ScriptedAd, with what was asked of it; a load or show takes the next scripted outcome (or
// the default one) and gives its answers at once from a thread of the network's own, or gives
// none (NEVER), leaving the test to answer by hand later (a slow load) or never. Like a
// phone-only network it rejects the desktop's "unexpected_platform" unit id with a load
// failure, and it fails a show of an ad that has not loaded. Made with std::make_shared.
class ScriptedAdNetwork final : public AdNetwork,
                                public std::enable_shared_from_this<ScriptedAdNetwork> {
  public:
    static constexpr std::string_view NAME = "scripted";
    static constexpr const char* REJECTED_MESSAGE = "Invalid ad unit id: unexpected_platform";
    static constexpr const char* NO_FILL_MESSAGE = "No fill";
    static constexpr const char* NOT_READY_MESSAGE = "The ad has not loaded";

    enum class LoadOutcome { FILL, NO_FILL, ERROR, NEVER };
    enum class ShowOutcome { OPEN, OPEN_AND_CLOSE, OPEN_REWARD_AND_CLOSE, ERROR, NEVER };
    struct LoadScript {
        LoadOutcome Outcome = LoadOutcome::FILL;
        std::string Message = "Internal error";
    };
    struct ShowScript {
        ShowOutcome Outcome = ShowOutcome::OPEN;
        std::string Message = "The ad could not be shown";
        Reward RewardGranted{"coins", 10.0};
    };

    // The outcomes of the next loads and shows, in order, across all ads.
    void ScriptLoad(LoadScript script);
    void ScriptShow(ShowScript script);
    // The outcome once the script has run out: FILL and OPEN unless set.
    void SetDefaultLoad(LoadScript script);
    void SetDefaultShow(ShowScript script);

    // Runs `answer` on a thread of its own and returns once it has run.
    static void OnNetworkThread(const std::function<void()>& answer);

    std::size_t AdCount() const;
    // The ads in the order they were made.
    std::shared_ptr<ScriptedAd> Ad(std::size_t index) const;
    // The newest ad of the format, or null.
    std::shared_ptr<ScriptedAd> Last(AdFormat format) const;
    // Everything the ad layer asked, in order: "create interstitial#1 <unit id>",
    // "load interstitial#1", "show ...", "hide ...", "destroy ...".
    std::vector<std::string> Calls() const;
    RequestConfiguration Configuration() const;
    int Initializations() const;

    std::string_view Name() const override { return NAME; }
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // What the ads' handles report.
    void Record(std::string call);
    void AnswerLoad(ScriptedAd& ad);
    void AnswerShow(ScriptedAd& ad);

  private:
    std::shared_ptr<ScriptedAd> Make(AdFormat format, const std::string& adUnitId, AdSize size,
                                     AdPosition position);

    mutable std::mutex mutex;
    std::vector<std::shared_ptr<ScriptedAd>> ads;
    std::vector<std::string> calls;
    std::deque<LoadScript> loadScript;
    std::deque<ShowScript> showScript;
    LoadScript defaultLoad;
    ShowScript defaultShow;
    RequestConfiguration configuration;
    int initializations = 0;
};

}  // namespace gallop::services::ads
