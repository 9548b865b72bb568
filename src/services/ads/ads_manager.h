#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "services/ads/ad_position.h"
#include "services/ads/ad_settings.h"
#include "services/ads/banner_ad_size.h"

namespace gallop::services::ads {

class BannerAdBehavior;
class InterstitialAdBehavior;
class RewardedAdBehavior;

// The app's single entry point for ads: a banner and an interstitial unit per scene, and a
// rewarded unit. The manager is made on first use, one per app (in its shared state): it reads
// "AdSettings" and starts the app's ad network (AdSdk) whether or not ads are enabled. While
// ads are disabled, by the settings or by the app (SetAdsEnabled(false), the --no-ads switch),
// every create, load, show and visibility call does nothing, and a show that expects the ad
// to close runs its close action at once. Main thread only.
class AdsManager {
  public:
    static constexpr std::string_view LOG_TAG = "AdsManager";
    static constexpr const char* AdSettingsDir = "AdSettings";
    static constexpr const char* BannerAdBehaviorResDir = "Prefabs/BannerAdBehavior";
    static constexpr const char* InterstitialAdBehaviorResDir = "Prefabs/InterstitialAdBehavior";
    static constexpr const char* RewardAdBehaviorResDir = "Prefabs/RewardAdBehavior";

    static AdsManager& Instance();

    // The settings' switch, unless the app has turned ads off.
    static bool AdsEnabled();
    // The app's own switch, on by default; ads show only when it and the settings' AdEnabled
    // are both on. It does not start the ad network, so the app can call it at boot, before
    // the start-up consent step. Turning ads off releases the current units (a showing
    // interstitial's close action runs).
    static void SetAdsEnabled(bool enabled);

    static void CreateBannerAdMenu(BannerAdSize bannerAdSize, AdPosition adPosition);
    static void CreateBannerAdGame(BannerAdSize bannerAdSize, AdPosition adPosition);
    static void CreateInterstitialAdMenu();
    static void CreateInterstitialAdGame();
    static void CreateRewardAd();
    // An empty object name names the object after its template.
    static void CreateBannerAd(const std::string& androidAdUnitId, const std::string& iOSAdUnitId,
                               AdPosition adPosition, BannerAdSize bannerAdSize,
                               const std::string& objectName = "BannerAdBehavior");
    static void CreateInterstitialAd(const std::string& androidAdUnitId,
                                     const std::string& iOSAdUnitId,
                                     const std::string& objectName = "InterstitialAdBehavior");
    static void CreateRewardAd(const std::string& androidAdUnitId, const std::string& iOSAdUnitId,
                               const std::string& objectName = "RewardedAdBehavior");

    static void LoadBannerAd(bool autoShow);
    static void LoadInterstitialAd();
    static void LoadInterstitialAd(const std::string& androidAdUnitId,
                                   const std::string& iOSAdUnitId);
    static void LoadRewardAd();

    static void SetBannerAdVisible(bool visibility);
    static void ShowBannerAd() { SetBannerAdVisible(true); }
    static void HideBannerAd() { SetBannerAdVisible(false); }

    // Shows the interstitial. A close action runs exactly once: when the ad closes (or is
    // given up on), at once when no ad is loaded, there is no unit or ads are disabled. A
    // second call before the ad closes replaces the first call's action.
    static void ShowInterstitialAd(std::function<void()> OnAdClosed = {});
    static bool HasCurrentInterstitialShown();
    static void ShowRewardAd();
    static bool IsRewardAdLoaded();

    static void DestroyBannerAd();
    static void DestroyInterstitialAd();
    static void DestroyRewardedAd();

    // The current units; null when none was created or it has been destroyed.
    static ads::BannerAdBehavior* BannerAdBehavior();
    static ads::InterstitialAdBehavior* InterstitialAdBehavior();
    static ads::RewardedAdBehavior* RewardedAdBehavior();
    static std::vector<ads::BannerAdBehavior*> FindAllBannerAdBehaviors();
    static std::vector<ads::InterstitialAdBehavior*> FindAllInterstitialAdBehaviors();
    static std::vector<ads::RewardedAdBehavior*> FindRewardedAdBehaviors();

    const AdSettings& Settings() const { return *adSettings; }

  private:
    static AdsManager& Slot();
    static void CreateInstance(AdsManager& manager);
    static void InitializeSdk(const AdSettings& settings);
    // Makes a unit's object from its template at the scene root and wires it; null (logged)
    // when the template is missing or holds no unit of the type.
    template <class Unit>
    static Unit* CreateUnit(const char* templatePath, const std::string& objectName,
                            const std::string& androidAdUnitId, const std::string& iOSAdUnitId);
    static void PrintFailure(const std::string& message);

    bool created = false;
    bool enabledByApp = true;
    std::shared_ptr<const AdSettings> adSettings;
    engine::Ref<ads::BannerAdBehavior> bannerAdBehavior;
    engine::Ref<ads::InterstitialAdBehavior> interstitialAdBehavior;
    engine::Ref<ads::RewardedAdBehavior> rewardedAdBehavior;
};

}  // namespace gallop::services::ads
