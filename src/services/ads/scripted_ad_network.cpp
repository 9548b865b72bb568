/*
 * Simulates an ad network whose answers are scripted. Creating an ad stores a shared ScriptedAd
 * here and returns a handle, which reports its calls back through Record, AnswerLoad and
 * AnswerShow. Those two pick an outcome from a queue or the default and play it on a short-lived
 * thread. One mutex guards the lists, scripts and counters, and it is released before an answer is
 * played, because callbacks may call into the network again.
 */
#include "services/ads/scripted_ad_network.h"

#include <thread>

#include "services/ads/ad_constants.h"
#include "services/ads/scripted_ad_handle.h"

namespace gallop::services::ads {

void ScriptedAdNetwork::ScriptLoad(LoadScript script) {
    const std::lock_guard lock(mutex);
    loadScript.push_back(std::move(script));
}

void ScriptedAdNetwork::ScriptShow(ShowScript script) {
    const std::lock_guard lock(mutex);
    showScript.push_back(std::move(script));
}

void ScriptedAdNetwork::SetDefaultLoad(LoadScript script) {
    const std::lock_guard lock(mutex);
    defaultLoad = std::move(script);
}

void ScriptedAdNetwork::SetDefaultShow(ShowScript script) {
    const std::lock_guard lock(mutex);
    defaultShow = std::move(script);
}

// The join means the answer has finished when this returns, which is why the lambdas here may
// capture locals by reference. The caller is blocked meanwhile, so an answer that waits for the
// calling thread would hang.
void ScriptedAdNetwork::OnNetworkThread(const std::function<void()>& answer) {
    std::thread thread(answer);
    thread.join();
}

std::size_t ScriptedAdNetwork::AdCount() const {
    const std::lock_guard lock(mutex);
    return ads.size();
}

// An index past the end gives null.
std::shared_ptr<ScriptedAd> ScriptedAdNetwork::Ad(std::size_t index) const {
    const std::lock_guard lock(mutex);
    return index < ads.size() ? ads[index] : nullptr;
}

std::shared_ptr<ScriptedAd> ScriptedAdNetwork::Last(AdFormat format) const {
    const std::lock_guard lock(mutex);
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
        if ((*it)->Format() == format) {
            return *it;
        }
    }
    return nullptr;
}

std::vector<std::string> ScriptedAdNetwork::Calls() const {
    const std::lock_guard lock(mutex);
    return calls;
}

RequestConfiguration ScriptedAdNetwork::Configuration() const {
    const std::lock_guard lock(mutex);
    return configuration;
}

int ScriptedAdNetwork::Initializations() const {
    const std::lock_guard lock(mutex);
    return initializations;
}

void ScriptedAdNetwork::SetRequestConfiguration(const RequestConfiguration& value) {
    const std::lock_guard lock(mutex);
    configuration = value;
}

void ScriptedAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    {
        const std::lock_guard lock(mutex);
        ++initializations;
    }
    if (onComplete) {
        // Runs outside the lock, so onComplete may query this network.
        OnNetworkThread([&onComplete] { onComplete({std::string(NAME), "ready"}); });
    }
}

std::shared_ptr<ScriptedAd> ScriptedAdNetwork::Make(AdFormat format, const std::string& adUnitId,
                                                    AdSize size, AdPosition position) {
    // Numbering and insertion share one lock, so two simultaneous calls cannot get the same
    // number.
    const std::lock_guard lock(mutex);
    int number = 1;
    for (const auto& ad : ads) {
        // Numbers count per format: after an interstitial, a rewarded ad and another interstitial,
        // the next interstitial is number 3 and the next rewarded ad number 2. Destroyed ads stay
        // in the list, so a number is not reused.
        number += ad->Format() == format ? 1 : 0;
    }
    auto ad = std::make_shared<ScriptedAd>(format, adUnitId, number, size, position);
    ads.push_back(ad);
    calls.push_back("create " + ad->Label() + " " + adUnitId);
    return ad;
}

std::unique_ptr<BannerView> ScriptedAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                                AdSize size, AdPosition position) {
    // The handle gets only a weak reference, so it does not keep the network alive. If no
    // shared_ptr owned the network, that reference would be empty and calls would go unlogged and
    // unanswered.
    return std::make_unique<ScriptedAdHandle>(weak_from_this(),
                                              Make(AdFormat::BANNER, adUnitId, size, position));
}

std::unique_ptr<InterstitialAd> ScriptedAdNetwork::CreateInterstitialAd(
    const std::string& adUnitId) {
    // ScriptedAd takes a size and position for every format; full-screen ads get these fixed
    // values, as the caller supplies none.
    return std::make_unique<ScriptedAdHandle>(
        weak_from_this(),
        Make(AdFormat::INTERSTITIAL, adUnitId, AdSize::Banner(), AdPosition::CENTER));
}

std::unique_ptr<RewardedAd> ScriptedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<ScriptedAdHandle>(
        weak_from_this(), Make(AdFormat::REWARDED, adUnitId, AdSize::Banner(), AdPosition::CENTER));
}

void ScriptedAdNetwork::Record(std::string call) {
    const std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

void ScriptedAdNetwork::AnswerLoad(ScriptedAd& ad) {
    // Checked before the queue is touched, so a rejected load uses up no script. With NO_FILL
    // queued, a rejected load leaves it for the next load of another unit.
    if (ad.AdUnitId() == AdConstants::AD_UNEXPECTED_PLATFORM) {
        OnNetworkThread(
            [&ad] { ad.FailToLoad(REJECTED_MESSAGE, AdError::ErrorCode::INVALID_REQUEST); });
        return;
    }
    LoadScript script;
    {
        const std::lock_guard lock(mutex);
        if (!loadScript.empty()) {
            // Taken off the queue before answering, so a load started from within the callback
            // gets the following entry rather than this one.
            script = std::move(loadScript.front());
            loadScript.pop_front();
        } else {
            script = defaultLoad;
        }
    }
    switch (script.Outcome) {
        case LoadOutcome::FILL:
            OnNetworkThread([&ad] { ad.Fill(); });
            break;
        case LoadOutcome::NO_FILL:
            OnNetworkThread([&ad] { ad.FailToLoad(NO_FILL_MESSAGE, AdError::ErrorCode::NO_FILL); });
            break;
        case LoadOutcome::ERROR:
            // No code is passed, so the error carries FailToLoad's default, INTERNAL_ERROR.
            OnNetworkThread([&ad, &script] { ad.FailToLoad(script.Message); });
            break;
        // The ad keeps AwaitingLoad true until the test calls Fill or FailToLoad on it.
        case LoadOutcome::NEVER:
            break;
    }
}

void ScriptedAdNetwork::AnswerShow(ScriptedAd& ad) {
    // As with a rejected load, this failure leaves the show queue untouched.
    if (!ad.IsLoaded()) {
        OnNetworkThread([&ad] { ad.FailToShow(NOT_READY_MESSAGE); });
        return;
    }
    ShowScript script;
    {
        const std::lock_guard lock(mutex);
        if (!showScript.empty()) {
            script = std::move(showScript.front());
            showScript.pop_front();
        } else {
            script = defaultShow;
        }
    }
    switch (script.Outcome) {
        case ShowOutcome::OPEN:
            OnNetworkThread([&ad] { ad.Open(); });
            break;
        case ShowOutcome::OPEN_AND_CLOSE:
            // Both answers run on one thread, in order. Close clears loaded, so another show
            // without a new load gets NOT_READY_MESSAGE.
            OnNetworkThread([&ad] {
                ad.Open();
                ad.Close();
            });
            break;
        case ShowOutcome::OPEN_REWARD_AND_CLOSE:
            OnNetworkThread([&ad, &script] {
                ad.Open();
                // Granted between opening and closing; an unchanged ShowScript grants 10 coins.
                ad.EarnReward(script.RewardGranted);
                ad.Close();
            });
            break;
        case ShowOutcome::ERROR:
            // The ad stays loaded, so a repeated show takes the next script entry instead of
            // failing as not ready.
            OnNetworkThread([&ad, &script] { ad.FailToShow(script.Message); });
            break;
        // The handle has already counted the show, but IsShowing stays false until the test calls
        // Open.
        case ShowOutcome::NEVER:
            break;
    }
}

}  // namespace gallop::services::ads
