/*
 * Moves one ad through its phases under a single mutex: a request sets LOADING, its answer LOADED
 * or FAILED, and a show goes through SHOWING to USED. DESTROYED is final, since no method leaves
 * it.
 */
#include "services/ads/house_ad.h"

#include <utility>

namespace gallop::services::ads {

void HouseAd::SetCallbacks(LoadCallbacks value) {
    const std::lock_guard lock(mutex);
    if (phase != Phase::DESTROYED) {
        callbacks = std::move(value);
    }
}

std::optional<std::uint64_t> HouseAd::BeginLoad() {
    const std::lock_guard lock(mutex);
    if (phase == Phase::DESTROYED) {
        return std::nullopt;
    }
    phase = Phase::LOADING;
    creative.reset();
    return ++request;
}

void HouseAd::CompleteLoad(std::uint64_t answered, std::optional<std::size_t> filled,
                           const AdError& error) {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failed;
    {
        const std::lock_guard lock(mutex);
        // With requests 1 and 2 started in turn, an answer to 1 finds request at 2 and is dropped.
        // A second answer to 2 is dropped too, as the phase has left LOADING.
        if (phase != Phase::LOADING || answered != request) {
            return;
        }
        creative = filled;
        phase = filled ? Phase::LOADED : Phase::FAILED;
        // Copied under the lock, so the calls below stay valid if Destroy clears callbacks
        // meanwhile.
        loaded = callbacks.OnLoaded;
        failed = callbacks.OnFailed;
    }
    // Outside the lock: a listener may ask the ad about itself.
    if (filled) {
        if (loaded) {
            loaded();
        }
    } else if (failed) {
        failed(error);
    }
}

HouseAd::Phase HouseAd::GetPhase() const {
    const std::lock_guard lock(mutex);
    return phase;
}

bool HouseAd::IsLoaded() const {
    const std::lock_guard lock(mutex);
    return phase == Phase::LOADED || phase == Phase::SHOWING;
}

std::optional<std::size_t> HouseAd::Creative() const {
    const std::lock_guard lock(mutex);
    return creative;
}

bool HouseAd::BeginShow() {
    const std::lock_guard lock(mutex);
    if (phase != Phase::LOADED) {
        return false;
    }
    phase = Phase::SHOWING;
    return true;
}

void HouseAd::EndShow() {
    const std::lock_guard lock(mutex);
    // A load begun during the show has already changed the phase, and that newer state is kept.
    if (phase == Phase::SHOWING) {
        phase = Phase::USED;
    }
}

void HouseAd::Destroy() {
    const std::lock_guard lock(mutex);
    phase = Phase::DESTROYED;
    callbacks = {};
}

}  // namespace gallop::services::ads
