#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "services/ads/ad_error.h"
#include "services/ads/ad_format.h"
#include "services/ads/ad_network.h"
#include "services/ads/house_ad_server.h"
#include "services/ads/request_configuration.h"
#include "services/ads/reward.h"

namespace gallop::services::ads {

class HouseAd;
class HouseAdHost;
struct AdSettings;

// Gallop's own ad network: it serves the game's creatives about its ways to play, as banners
// and full-screen cards drawn by a host object above the game. Loads are answered from the
// network's server thread after a delay drawn from the options' range (in the app's real
// time); a share of them (1 − fill rate) gets no fill. It serves the unit ids it is given,
// each for its format, and the desktop's "unexpected_platform" id when ServesDesktop is on:
// the house creatives are the same on every platform, so a desktop build still shows ads.
//
// Made with std::make_shared (its ads hold weak references to it), on the main thread of the
// app whose ads it serves.
class HouseAdNetwork final : public AdNetwork, public std::enable_shared_from_this<HouseAdNetwork> {
  public:
    static constexpr std::string_view NAME = "house";

    struct Options {
        double FillRate = 0.9;
        double LoadDelayMinSeconds = 0.2;
        double LoadDelayMaxSeconds = 0.8;
        double CloseButtonDelaySeconds = 2.0;
        double RewardSeconds = 5.0;
        bool ServesDesktop = true;
        // The unit ids served, each for one format.
        std::map<std::string, AdFormat> AdUnits;
        Reward RewardGranted{"bonus", 1.0};
    };

    // The options the "AdSettings" asset gives: its house fields, and every Android and iOS
    // unit id with its format.
    static Options OptionsFrom(const AdSettings& settings);

    HouseAdNetwork(Options options, std::uint32_t seed);
    ~HouseAdNetwork() override;

    std::string_view Name() const override { return NAME; }
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    const Options& GetOptions() const { return options; }
    const RequestConfiguration& Configuration() const { return configuration; }
    // Decides the answer to the ad's new request now and has the server give it when due.
    void RequestLoad(const std::shared_ptr<HouseAd>& ad);
    // The host, made in the current app on first use.
    HouseAdHost& Host();
    // Moves the server's clock to the app's real time; the host calls it each frame.
    void Advance(double now) { server.Advance(now); }
    std::size_t PendingAnswers() const { return server.Pending(); }

  private:
    struct Answer {
        std::optional<std::size_t> creative;
        AdError error;
        double delay = 0.0;
    };

    Answer Decide(AdFormat format, const std::string& adUnitId);
    std::optional<AdError> Refusal(AdFormat format, const std::string& adUnitId) const;
    std::optional<std::size_t> NextCreative();

    Options options;
    RequestConfiguration configuration;
    std::mt19937 random;
    std::size_t nextCreative = 0;
    engine::Ref<HouseAdHost> host;
    // Last: its thread stops before the rest goes.
    HouseAdServer server;
};

}  // namespace gallop::services::ads
