#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "services/ads/ad_error.h"
#include "services/ads/ad_format.h"
#include "services/ads/ad_position.h"
#include "services/ads/ad_size.h"
#include "services/ads/reward.h"

namespace gallop::services::ads {

// One ad made by ScriptedAdNetwork: what the ad layer asked of it, and the network's answers,
// which a test gives by hand (or the network's script gives for it). An answer is given on the
// calling thread; ScriptedAdNetwork::OnNetworkThread gives it from another one, as a real
// network would. Answers to a destroyed ad go nowhere.
class ScriptedAd {
  public:
    // The listener of whichever kind of ad this is, as one set of callbacks.
    struct Callbacks {
        std::function<void()> OnLoaded;
        std::function<void(const AdError&)> OnFailedToLoad;
        std::function<void()> OnOpened;
        std::function<void(const AdError&)> OnFailedToShow;
        std::function<void(const Reward&)> OnEarnedReward;
        std::function<void()> OnClosed;
    };

    ScriptedAd(AdFormat format, std::string adUnitId, int number, AdSize size, AdPosition position);

    AdFormat Format() const { return format; }
    const std::string& AdUnitId() const { return adUnitId; }
    // "interstitial#2": the format and the how-many-th ad of the network it is.
    const std::string& Label() const { return label; }
    AdSize Size() const { return size; }
    AdPosition Position() const { return position; }

    int Loads() const;
    int Shows() const;
    // A request waits for its answer.
    bool AwaitingLoad() const;
    // Loaded and not yet used up by a show that closed.
    bool IsLoaded() const;
    bool IsShowing() const;
    bool IsDestroyed() const;
    // Banners: not hidden.
    bool IsVisible() const;
    // Banners: on screen, which takes a loaded ad and a view that is not hidden.
    bool IsDisplayed() const;

    // The network's answers.
    void Fill();
    void FailToLoad(const std::string& message,
                    AdError::ErrorCode code = AdError::ErrorCode::INTERNAL_ERROR);
    void Open();
    void FailToShow(const std::string& message);
    void EarnReward(const Reward& reward);
    void Close();

    // What the ad layer calls, through the network's handles.
    void SetCallbacks(Callbacks callbacks);
    void BeginLoad();
    void BeginShow();
    void SetVisible(bool visible);
    void Destroy();

  private:
    const AdFormat format;
    const std::string adUnitId;
    const std::string label;
    const AdSize size;
    const AdPosition position;
    mutable std::mutex mutex;
    Callbacks callbacks;
    int loads = 0;
    int shows = 0;
    bool awaitingLoad = false;
    bool loaded = false;
    bool showing = false;
    bool visible = true;
    bool destroyed = false;
};

}  // namespace gallop::services::ads
