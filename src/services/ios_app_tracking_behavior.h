#pragma once

#include <string>
#include <string_view>

#include "engine/base/event_types.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace gallop::services {

// Starts the tracking-consent step from a scene and tells the scene how it ended:
// OnRequestDone always, once per request, after OnNewAuthorizationAllowed or
// OnNewAuthorizationDenied when a prompt was answered.
class IosAppTrackingBehavior : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "IosAppTrackingBehavior";

    // Hands the explanation template (when set) to the manager, then asks after delayShowSecs
    // of real time (at once for 0 or less).
    void RequestAuthorizationIfNeeded();

    // A template path; empty: the prompt comes without an explanation.
    std::string popupExplainTemplate;
    bool invokeOnStart = false;
    float delayShowSecs = 0.4f;
    engine::VoidEvent OnRequestDone;
    engine::VoidEvent OnNewAuthorizationAllowed;
    engine::VoidEvent OnNewAuthorizationDenied;

  protected:
    void Start() override;

  private:
    static engine::Routine RequestLater(IosAppTrackingBehavior* self, float delay);
    void Request();
};

}  // namespace gallop::services
