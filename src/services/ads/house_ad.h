#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "services/ads/ad_error.h"
#include "services/ads/ad_format.h"

namespace gallop::services::ads {

// What one ad of the house network shares between the main thread, which requests, shows and
// destroys it, and the server thread, which answers its requests. Every request gets a number;
// an answer to an older request, or to a destroyed ad, is dropped.
class HouseAd {
  public:
    enum class Phase { EMPTY, LOADING, LOADED, FAILED, SHOWING, USED, DESTROYED };

    // Called on the server thread.
    struct LoadCallbacks {
        std::function<void()> OnLoaded;
        std::function<void(const AdError&)> OnFailed;
    };

    HouseAd(AdFormat format, std::string adUnitId)
        : format(format), adUnitId(std::move(adUnitId)) {}

    AdFormat Format() const { return format; }
    const std::string& AdUnitId() const { return adUnitId; }

    void SetCallbacks(LoadCallbacks callbacks);
    // Starts a request: the ad has no creative until it is answered. Returns its number, or
    // nothing for a destroyed ad.
    std::optional<std::uint64_t> BeginLoad();
    // The server's answer: a creative (by catalogue index) or an error.
    void CompleteLoad(std::uint64_t request, std::optional<std::size_t> creative,
                      const AdError& error);

    Phase GetPhase() const;
    bool IsLoaded() const;
    // The loaded creative; none before an answer with one.
    std::optional<std::size_t> Creative() const;
    // LOADED → SHOWING; false from any other phase.
    bool BeginShow();
    // SHOWING → USED.
    void EndShow();
    void Destroy();

  private:
    const AdFormat format;
    const std::string adUnitId;
    mutable std::mutex mutex;
    Phase phase = Phase::EMPTY;
    std::uint64_t request = 0;
    std::optional<std::size_t> creative;
    LoadCallbacks callbacks;
};

}  // namespace gallop::services::ads
