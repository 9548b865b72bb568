/*
 * Keeps the load state the ad units share: a pending flag, a deadline and a generation number.
 * BeginAd sets the deadline, the two load handlers clear the flag and raise the events, and Update
 * turns a missed deadline into a failure. BeginAd and EndAd both advance the generation, which
 * stops callbacks dispatched for an earlier ad.
 */
#include "services/ads/abstract_ad_behavior.h"

#include <fmt/format.h>

#include "engine/app/time.h"
#include "engine/platform/platform.h"
#include "services/ads/ad_constants.h"

namespace gallop::services::ads {

std::string AbstractAdBehavior::AdUnitIdFor(engine::RuntimePlatform platform,
                                            const std::string& android, const std::string& ios) {
    switch (platform) {
        case engine::RuntimePlatform::ANDROID:
            return android;
        case engine::RuntimePlatform::IOS:
            return ios;
        default:
            return AdConstants::AD_UNEXPECTED_PLATFORM;
    }
}

std::string AbstractAdBehavior::ChooseAdUnitId(const std::string& android, const std::string& ios) {
    return AdUnitIdFor(engine::Platform::Current(), android, ios);
}

void AbstractAdBehavior::BeginAd() {
    ++generation;
    loadPending = true;
    loadDeadline = engine::Time::UnscaledTime() + timeouts.LoadSeconds;
}

void AbstractAdBehavior::EndAd() {
    ++generation;
    loadPending = false;
}

void AbstractAdBehavior::HandleAdLoaded() {
    // Cleared before the event, so a listener that starts a new load keeps that load's flag.
    loadPending = false;
    OnAdLoaded.Invoke();
}

void AbstractAdBehavior::HandleAdFailedToLoad(const AdError& args) {
    loadPending = false;
    OnAdFailedToLoad.Invoke(args.Message);
}

void AbstractAdBehavior::Update() {
    if (!loadPending || engine::Time::UnscaledTime() < loadDeadline) {
        return;
    }
    // The network may still answer; the ad is released so a late answer is never raised.
    ReleaseAd();
    // Ends the ad before the failure is raised; done afterwards, it would cancel a load started by
    // a listener.
    EndAd();
    HandleAdFailedToLoad(
        {AdError::ErrorCode::TIMEOUT,
         fmt::format("The ad network did not answer in {0} s", timeouts.LoadSeconds)});
}

void AbstractAdBehavior::OnDestroy() {
    ReleaseAd();
    EndAd();
}

}  // namespace gallop::services::ads
