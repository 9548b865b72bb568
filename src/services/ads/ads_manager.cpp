/*
 * Runs an app's ads through one manager, which holds the settings and a reference to the current
 * unit of each format. A unit is created from a template, then loaded, then shown, and the later
 * steps act on whichever unit is current. The first access through Instance loads the settings and
 * starts the network. Calls that create, load or show a unit first ask AdsEnabled and do nothing
 * when ads are off, except that ShowInterstitialAd still runs the caller's action, so the game can
 * go on.
 */
#include "services/ads/ads_manager.h"

#include <utility>

#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "framework/log_utils.h"
#include "framework/resource_utils.h"
#include "services/ads/ad_sdk.h"
#include "services/ads/banner_ad_behavior.h"
#include "services/ads/interstitial_ad_behavior.h"
#include "services/ads/rewarded_ad_behavior.h"

namespace gallop::services::ads {

using framework::LogUtils;

// Gives the manager without starting it, so that SetAdsEnabled can change the app's switch before
// the settings are loaded or the network is started.
AdsManager& AdsManager::Slot() {
    // Each app has its own manager, so several apps (devices) in one process stay apart.
    return engine::Resources::Shared<AdsManager>(std::string(LOG_TAG));
}

AdsManager& AdsManager::Instance() {
    AdsManager& manager = Slot();
    if (!manager.created) {
        CreateInstance(manager);
    }
    return manager;
}

void AdsManager::CreateInstance(AdsManager& manager) {
    manager.created = true;  // first: a re-entrant call finds the instance
    LogUtils::Log("AdsManager CreateInstance");
    manager.adSettings = engine::Resources::Load<AdSettings>(AdSettingsDir);
    // From here on the settings are never null, which lets the other methods dereference them
    // without a check.
    if (!manager.adSettings) {
        LogUtils::Warning(LOG_TAG, "no AdSettings; using the defaults");
        manager.adSettings = std::make_shared<const AdSettings>();
    }
    InitializeSdk(*manager.adSettings);
}

// The configuration goes in before the start because it applies only to requests made after it.
// These are also calls that make AdSdk choose its network, so another network has to be installed
// before the manager is first used.
void AdsManager::InitializeSdk(const AdSettings& settings) {
    RequestConfiguration configuration;
    configuration.MaxContentRating = MaxAdContentRating::G;
    configuration.TestDeviceIds = settings.TestDeviceIds();
    AdSdk::SetRequestConfiguration(configuration);
    AdSdk::Initialize([](const InitializationStatus& status) {
        LogUtils::Log(
            LOG_TAG, "ad network initialized: " + status.Network + " (" + status.Description + ")");
    });
}

// Both switches must be on: the app's own and the one in the settings asset. Asking goes through
// Instance, so the first question already loads the settings and starts the network.
bool AdsManager::AdsEnabled() {
    const AdsManager& manager = Instance();
    return manager.enabledByApp && manager.adSettings->AdEnabled;
}

void AdsManager::SetAdsEnabled(bool enabled) {
    // Uses Slot, not Instance, so switching ads off before their first use is remembered without
    // starting the network.
    AdsManager& manager = Slot();
    manager.enabledByApp = enabled;
    // The destroy calls go through Instance and would create the manager if it did not exist yet.
    // Switching ads on again does not bring the units back; they have to be created anew.
    if (!enabled && manager.created) {
        DestroyBannerAd();
        DestroyInterstitialAd();
        DestroyRewardedAd();
    }
}

// Only logs: the unit stays current after a failed load and can be asked to load again.
void AdsManager::PrintFailure(const std::string& message) {
    LogUtils::Warning("OnAdFailToLoad: " + message);
}

// Makes an object from the template and returns its ad unit, configured but not yet loaded. The
// result is null if the object cannot be made or carries no such unit, so callers must check it
// before making it current.
template <class Unit>
Unit* AdsManager::CreateUnit(const char* templatePath, const std::string& objectName,
                             const std::string& androidAdUnitId, const std::string& iOSAdUnitId) {
    engine::SceneObject* object = framework::ResourceUtils::CreateObjectFromTemplate(templatePath);
    if (object == nullptr) {
        return nullptr;
    }
    Unit* unit = object->GetComponent<Unit>();
    if (unit == nullptr) {
        LogUtils::Error(LOG_TAG, std::string("the template ") + templatePath + " has no ad unit");
        // Destroyed here because no reference to it is kept, and it would otherwise stay in the
        // scene.
        engine::SceneObject::Destroy(object);
        return nullptr;
    }
    // An empty name leaves the object with the name it got from the template.
    if (!objectName.empty()) {
        object->SetName(objectName);
    }
    unit->SetAndroidAdUnitId(androidAdUnitId);
    unit->SetIosAdUnitId(iOSAdUnitId);
    // Set before any load, since the unit works out its load deadline from these values when the
    // load begins.
    const AdSettings& settings = Instance().Settings();
    unit->SetTimeouts({settings.AdLoadTimeoutSeconds, settings.AdOpenTimeoutSeconds,
                       settings.AdShowTimeoutSeconds});
    unit->OnAdFailedToLoad.AddListener(&AdsManager::PrintFailure);
    return unit;
}

void AdsManager::CreateBannerAdMenu(BannerAdSize bannerAdSize, AdPosition adPosition) {
    const AdSettings& settings = Instance().Settings();
    CreateBannerAd(settings.AndroidBannerAdUnitIdMenu, settings.IosBannerAdUnitIdMenu, adPosition,
                   bannerAdSize, "BannerAdMenu");
}

void AdsManager::CreateBannerAdGame(BannerAdSize bannerAdSize, AdPosition adPosition) {
    const AdSettings& settings = Instance().Settings();
    CreateBannerAd(settings.AndroidBannerAdUnitIdGame, settings.IosBannerAdUnitIdGame, adPosition,
                   bannerAdSize, "BannerAdGame");
}

void AdsManager::CreateInterstitialAdMenu() {
    const AdSettings& settings = Instance().Settings();
    CreateInterstitialAd(settings.AndroidInterstitialAdUnitIdMenu,
                         settings.IosInterstitialAdUnitIdMenu, "InterstitialAdMenu");
}

void AdsManager::CreateInterstitialAdGame() {
    const AdSettings& settings = Instance().Settings();
    CreateInterstitialAd(settings.AndroidInterstitialAdUnitIdGame,
                         settings.IosInterstitialAdUnitIdGame, "InterstitialAdGame");
}

void AdsManager::CreateRewardAd() {
    const AdSettings& settings = Instance().Settings();
    CreateRewardAd(settings.AndroidRewardAdUnitId, settings.IosRewardAdUnitId, "RewardedAd");
}

// The reference is replaced only after the new unit has been made, so a failed creation leaves the
// earlier one current.
void AdsManager::CreateBannerAd(const std::string& androidAdUnitId, const std::string& iOSAdUnitId,
                                AdPosition adPosition, BannerAdSize bannerAdSize,
                                const std::string& objectName) {
    if (!AdsEnabled()) {
        return;
    }
    auto* unit = CreateUnit<ads::BannerAdBehavior>(BannerAdBehaviorResDir, objectName,
                                                   androidAdUnitId, iOSAdUnitId);
    if (unit == nullptr) {
        return;
    }
    // Position and size are set before the unit becomes current, and so before LoadBannerAd can
    // reach it.
    unit->SetBannerAdPosition(adPosition);
    unit->SetBannerAdSize(bannerAdSize);
    Instance().bannerAdBehavior = engine::Ref<ads::BannerAdBehavior>(unit);
}

void AdsManager::CreateInterstitialAd(const std::string& androidAdUnitId,
                                      const std::string& iOSAdUnitId,
                                      const std::string& objectName) {
    if (!AdsEnabled()) {
        return;
    }
    auto* unit = CreateUnit<ads::InterstitialAdBehavior>(InterstitialAdBehaviorResDir, objectName,
                                                         androidAdUnitId, iOSAdUnitId);
    if (unit != nullptr) {
        Instance().interstitialAdBehavior = engine::Ref<ads::InterstitialAdBehavior>(unit);
    }
}

void AdsManager::CreateRewardAd(const std::string& androidAdUnitId, const std::string& iOSAdUnitId,
                                const std::string& objectName) {
    if (!AdsEnabled()) {
        return;
    }
    auto* unit = CreateUnit<ads::RewardedAdBehavior>(RewardAdBehaviorResDir, objectName,
                                                     androidAdUnitId, iOSAdUnitId);
    if (unit != nullptr) {
        Instance().rewardedAdBehavior = engine::Ref<ads::RewardedAdBehavior>(unit);
    }
}

void AdsManager::LoadBannerAd(bool autoShow) {
    if (!AdsEnabled()) {
        return;
    }
    // Without a current unit a load is silently skipped, whereas the calls that show an ad log an
    // error.
    if (ads::BannerAdBehavior* unit = BannerAdBehavior()) {
        unit->Load(autoShow);
    }
}

void AdsManager::LoadInterstitialAd() {
    if (!AdsEnabled()) {
        return;
    }
    if (ads::InterstitialAdBehavior* unit = InterstitialAdBehavior()) {
        // No automatic show: the loaded ad waits for ShowInterstitialAd.
        unit->Load(false);
    }
}

void AdsManager::LoadInterstitialAd(const std::string& androidAdUnitId,
                                    const std::string& iOSAdUnitId) {
    if (!AdsEnabled()) {
        return;
    }
    if (ads::InterstitialAdBehavior* unit = InterstitialAdBehavior()) {
        unit->Load(androidAdUnitId, iOSAdUnitId);
    }
}

void AdsManager::LoadRewardAd() {
    if (!AdsEnabled()) {
        return;
    }
    if (ads::RewardedAdBehavior* unit = RewardedAdBehavior()) {
        unit->Load(false);
    }
}

void AdsManager::SetBannerAdVisible(bool visibility) {
    if (!AdsEnabled()) {
        return;
    }
    ads::BannerAdBehavior* unit = BannerAdBehavior();
    if (unit == nullptr) {
        LogUtils::Error(LOG_TAG, "bannerAdBehavior is null!");
        return;
    }
    unit->SetVisibility(visibility);
}

// Shows the current interstitial and runs the action afterwards. If ads are off or there is no
// unit, the action runs at once, inside this call, so a caller must be ready for it before the
// call returns.
void AdsManager::ShowInterstitialAd(std::function<void()> OnAdClosed) {
    // Without an action, the listeners of AfterAdAction are left as they are, so one attached by
    // an earlier show may be raised again; the emptied holder below makes that harmless.
    if (!OnAdClosed) {
        if (!AdsEnabled()) {
            return;
        }
        if (ads::InterstitialAdBehavior* unit = InterstitialAdBehavior()) {
            unit->Show();
        }
        return;
    }
    if (!AdsEnabled()) {
        OnAdClosed();
        return;
    }
    ads::InterstitialAdBehavior* unit = InterstitialAdBehavior();
    if (unit == nullptr) {
        LogUtils::Error(LOG_TAG, "interstitialAdBehavior is null!");
        OnAdClosed();
        return;
    }
    // The action runs once even if the unit raises AfterAdAction again for a later show that
    // brought no action of its own.
    auto action = std::make_shared<std::function<void()>>(std::move(OnAdClosed));
    // Keeps only the newest action attached. One from an earlier show that has not run yet is
    // dropped here.
    unit->AfterAdAction.RemoveAllListeners();
    // The holder is shared because copying the listener would otherwise copy the action too, and
    // emptying one copy would leave the other able to run it.
    unit->AfterAdAction.AddListener([action] {
        // Emptied before the action runs, so that a second raise, even one made from within the
        // action, finds nothing to call.
        std::function<void()> run = std::exchange(*action, nullptr);
        if (run) {
            run();
        }
    });
    // Comes after the listener is attached, so a show that ends within this call still runs the
    // action.
    unit->Show();
}

bool AdsManager::HasCurrentInterstitialShown() {
    // Does not ask AdsEnabled; without a current unit the answer is simply false.
    const ads::InterstitialAdBehavior* unit = InterstitialAdBehavior();
    return unit != nullptr && unit->HasShown();
}

void AdsManager::ShowRewardAd() {
    if (!AdsEnabled()) {
        return;
    }
    ads::RewardedAdBehavior* unit = RewardedAdBehavior();
    if (unit == nullptr) {
        LogUtils::Error(LOG_TAG, "rewardedAdBehavior is null!");
        return;
    }
    unit->Show();
}

bool AdsManager::IsRewardAdLoaded() {
    const ads::RewardedAdBehavior* unit = RewardedAdBehavior();
    return unit != nullptr && unit->IsLoaded();
}

namespace {

// Releases the unit's network ad, destroys its object and forgets it.
template <class Unit>
void DestroyUnit(engine::Ref<Unit>& current) {
    Unit* unit = current.Get();
    // Forgotten before the release, so code that runs during it already finds no current unit. The
    // plain pointer taken above keeps the unit reachable for the steps below.
    current.Reset();
    if (unit == nullptr) {
        return;
    }
    // The network's ad is released while the unit that owns it still exists; only then does the
    // object go.
    unit->Destroy();
    engine::SceneObject::Destroy(&unit->Object());
}

}  // namespace

// The destroy calls must not ask AdsEnabled, because SetAdsEnabled makes them after it has turned
// the switch off.
void AdsManager::DestroyBannerAd() {
    DestroyUnit(Instance().bannerAdBehavior);
}

void AdsManager::DestroyInterstitialAd() {
    DestroyUnit(Instance().interstitialAdBehavior);
}

void AdsManager::DestroyRewardedAd() {
    DestroyUnit(Instance().rewardedAdBehavior);
}

// The type is written with its namespace because, inside the class, the plain name means this
// method. The result is null when no unit has been created or the current one is gone.
ads::BannerAdBehavior* AdsManager::BannerAdBehavior() {
    return Instance().bannerAdBehavior.Get();
}

ads::InterstitialAdBehavior* AdsManager::InterstitialAdBehavior() {
    return Instance().interstitialAdBehavior.Get();
}

ads::RewardedAdBehavior* AdsManager::RewardedAdBehavior() {
    return Instance().rewardedAdBehavior.Get();
}

// Searches the app's objects instead of the manager's reference, so the result can include units
// other than the current one.
std::vector<ads::BannerAdBehavior*> AdsManager::FindAllBannerAdBehaviors() {
    return engine::App::Require().Objects().FindComponents<ads::BannerAdBehavior>();
}

std::vector<ads::InterstitialAdBehavior*> AdsManager::FindAllInterstitialAdBehaviors() {
    return engine::App::Require().Objects().FindComponents<ads::InterstitialAdBehavior>();
}

std::vector<ads::RewardedAdBehavior*> AdsManager::FindRewardedAdBehaviors() {
    return engine::App::Require().Objects().FindComponents<ads::RewardedAdBehavior>();
}

}  // namespace gallop::services::ads
