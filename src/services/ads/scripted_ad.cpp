/*
 * Keeps the state of one simulated ad: flags and counters behind a mutex, plus the callbacks to
 * run. The ad layer's calls record requests, while the answers (Fill, Open, Close and the like)
 * change the flags and then run the matching callback on the calling thread. Once destroyed is set
 * it is never cleared, and every later answer returns without effect.
 */
#include "services/ads/scripted_ad.h"

#include <utility>

namespace gallop::services::ads {

ScriptedAd::ScriptedAd(AdFormat format, std::string adUnitId, int number, AdSize size,
                       AdPosition position)
    : format(format),
      adUnitId(std::move(adUnitId)),
      label(std::string(AdFormatName(format)) + "#" + std::to_string(number)),
      size(size),
      position(position) {}

int ScriptedAd::Loads() const {
    const std::lock_guard lock(mutex);
    return loads;
}

int ScriptedAd::Shows() const {
    const std::lock_guard lock(mutex);
    return shows;
}

// Destroy leaves awaitingLoad and loaded as they were, so the getters combine them with destroyed.
bool ScriptedAd::AwaitingLoad() const {
    const std::lock_guard lock(mutex);
    return awaitingLoad && !destroyed;
}

bool ScriptedAd::IsLoaded() const {
    const std::lock_guard lock(mutex);
    return loaded && !destroyed;
}

bool ScriptedAd::IsShowing() const {
    const std::lock_guard lock(mutex);
    return showing && !destroyed;
}

bool ScriptedAd::IsDestroyed() const {
    const std::lock_guard lock(mutex);
    return destroyed;
}

// The bare flag: true from construction, and changed only by SetVisible, not by loading or
// destruction.
bool ScriptedAd::IsVisible() const {
    const std::lock_guard lock(mutex);
    return visible;
}

bool ScriptedAd::IsDisplayed() const {
    const std::lock_guard lock(mutex);
    return loaded && visible && !destroyed;
}

// The callback is copied under the lock but run after it is released. A callback that asks the ad
// something, such as IsLoaded, locks the same non-recursive mutex and would otherwise deadlock.
// The other answers follow the same pattern.
void ScriptedAd::Fill() {
    std::function<void()> callback;
    {
        const std::lock_guard lock(mutex);
        if (destroyed) {
            return;
        }
        awaitingLoad = false;
        loaded = true;
        callback = callbacks.OnLoaded;
    }
    if (callback) {
        callback();
    }
}

void ScriptedAd::FailToLoad(const std::string& message, AdError::ErrorCode code) {
    std::function<void(const AdError&)> callback;
    {
        const std::lock_guard lock(mutex);
        if (destroyed) {
            return;
        }
        awaitingLoad = false;
        loaded = false;
        callback = callbacks.OnFailedToLoad;
    }
    if (callback) {
        callback({code, message});
    }
}

void ScriptedAd::Open() {
    std::function<void()> callback;
    {
        const std::lock_guard lock(mutex);
        if (destroyed) {
            return;
        }
        showing = true;
        callback = callbacks.OnOpened;
    }
    if (callback) {
        callback();
    }
}

void ScriptedAd::FailToShow(const std::string& message) {
    std::function<void(const AdError&)> callback;
    {
        const std::lock_guard lock(mutex);
        if (destroyed) {
            return;
        }
        // loaded is left alone, so unlike Close, a failed show does not use the ad up.
        showing = false;
        callback = callbacks.OnFailedToShow;
    }
    if (callback) {
        callback({AdError::ErrorCode::NOT_READY, message});
    }
}

// Changes no flag, so a reward may be given before or after Close, as long as the ad is not
// destroyed.
void ScriptedAd::EarnReward(const Reward& reward) {
    std::function<void(const Reward&)> callback;
    {
        const std::lock_guard lock(mutex);
        if (destroyed) {
            return;
        }
        callback = callbacks.OnEarnedReward;
    }
    if (callback) {
        callback(reward);
    }
}

void ScriptedAd::Close() {
    std::function<void()> callback;
    {
        const std::lock_guard lock(mutex);
        if (destroyed) {
            return;
        }
        // A full-screen ad is used up by its show.
        showing = false;
        loaded = false;
        callback = callbacks.OnClosed;
    }
    if (callback) {
        callback();
    }
}

void ScriptedAd::SetCallbacks(Callbacks value) {
    const std::lock_guard lock(mutex);
    // Without this check, a late call would bring back callbacks that Destroy has dropped.
    if (!destroyed) {
        callbacks = std::move(value);
    }
}

void ScriptedAd::BeginLoad() {
    const std::lock_guard lock(mutex);
    ++loads;
    awaitingLoad = true;
    // A new request withdraws an earlier fill: after Fill and another BeginLoad, IsLoaded is false
    // until the next Fill.
    loaded = false;
}

// Counts requests, including those answered with a failure; showing turns true only in Open.
void ScriptedAd::BeginShow() {
    const std::lock_guard lock(mutex);
    ++shows;
}

void ScriptedAd::SetVisible(bool value) {
    const std::lock_guard lock(mutex);
    visible = value;
}

void ScriptedAd::Destroy() {
    const std::lock_guard lock(mutex);
    destroyed = true;
    showing = false;
    callbacks = {};
}

}  // namespace gallop::services::ads
