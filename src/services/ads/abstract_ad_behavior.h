#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/base/event_types.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/ref.h"
#include "engine/platform/runtime_platform.h"
#include "engine/scene/component.h"
#include "services/ads/ad_error.h"
#include "services/ads/ad_failed_to_load_event.h"
#include "services/ads/ad_timeouts.h"

namespace gallop::services::ads {

// One ad unit: a component that wraps one ad of the app's network (AdSdk). It picks the
// platform's ad unit id, (re)creates and loads the network's ad, shows and releases it, and
// turns the network's callbacks, which may come on any thread, into events raised on the main
// thread in the frame after the callback. Events of an ad the unit has released are dropped.
//
// A load the network never answers is given up after Timeouts().LoadSeconds of real time and
// reported as a failure, and the ad is released.
class AbstractAdBehavior : public engine::Component {
  public:
    const std::string& AndroidAdUnitId() const { return androidAdUnitId; }
    void SetAndroidAdUnitId(std::string id) { androidAdUnitId = std::move(id); }
    const std::string& IosAdUnitId() const { return iosAdUnitId; }
    void SetIosAdUnitId(std::string id) { iosAdUnitId = std::move(id); }
    const AdTimeouts& Timeouts() const { return timeouts; }
    void SetTimeouts(const AdTimeouts& value) { timeouts = value; }

    engine::VoidEvent OnAdLoaded;
    AdFailedToLoadEvent OnAdFailedToLoad;

    virtual void Load(bool autoShow) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void AddCallbacks() = 0;
    // Releases the network's ad, if any.
    virtual void Destroy() = 0;

    // The id a platform loads: Android's on Android, iOS's on iPhone, and
    // AdConstants::AD_UNEXPECTED_PLATFORM anywhere else.
    static std::string AdUnitIdFor(engine::RuntimePlatform platform, const std::string& android,
                                   const std::string& ios);
    // True from a load until the network answers it (or the unit gives up on it).
    bool IsLoading() const { return loadPending; }

  protected:
    // The current platform's id of the given pair.
    static std::string ChooseAdUnitId(const std::string& android, const std::string& ios);
    std::string ChooseAdUnitId() const { return ChooseAdUnitId(androidAdUnitId, iosAdUnitId); }

    // The derived unit has made a new network ad and is about to request it: callbacks
    // dispatched from now on belong to it, those of earlier ads are dropped, and the wait for
    // the answer starts.
    void BeginAd();
    // The derived unit has released its network ad: its pending callbacks are dropped.
    void EndAd();
    // Drops the network's ad without a log line (a load given up on).
    virtual void ReleaseAd() = 0;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const AdError& args);

    // A network callback for the current ad: callable on any thread, it hands `handler` (with
    // copies of the arguments) to the main-thread queue, which runs it in the frame's
    // main-thread pass, if this unit still exists and the ad is still its current one.
    template <class Self, class... Args>
    std::function<void(const Args&...)> Dispatch(void (Self::*handler)(const Args&...));

    void Update() override;
    void OnDestroy() override;

  private:
    std::string androidAdUnitId;
    std::string iosAdUnitId;
    AdTimeouts timeouts;
    std::uint64_t generation = 0;
    bool loadPending = false;
    double loadDeadline = 0.0;
};

template <class Self, class... Args>
std::function<void(const Args&...)> AbstractAdBehavior::Dispatch(
    void (Self::*handler)(const Args&...)) {
    engine::MainThreadQueue* queue = &GetApp().MainThread();
    const engine::Ref<Self> self(static_cast<Self*>(this));
    const std::uint64_t current = generation;
    return [queue, self, current, handler](const Args&... args) {
        queue->Post([self, current, handler, args...] {
            Self* unit = self.Get();
            if (unit != nullptr && unit->generation == current) {
                (unit->*handler)(args...);
            }
        });
    };
}

}  // namespace gallop::services::ads
