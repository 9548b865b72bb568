/*
 * Starts a tracking authorization request, at scene start or on demand, and passes the manager's
 * callbacks on as the component's events. The path runs from RequestAuthorizationIfNeeded to
 * Request, either directly or through a routine that waits first.
 */
#include "services/ios_app_tracking_behavior.h"

#include "engine/base/ref.h"
#include "engine/routine/wait.h"
#include "services/app_tracking_manager.h"

namespace gallop::services {

void IosAppTrackingBehavior::Start() {
    if (invokeOnStart) {
        RequestAuthorizationIfNeeded();
    }
}

void IosAppTrackingBehavior::RequestAuthorizationIfNeeded() {
    // The template reaches the manager before either path can make the request.
    if (!popupExplainTemplate.empty()) {
        AppTrackingManager::SetPopupExplainTemplate(popupExplainTemplate);
    }
    if (delayShowSecs > 0.0f) {
        StartRoutine(RequestLater(this, delayShowSecs));
    } else {
        Request();
    }
}

// The delay is a by-value parameter, so changing delayShowSecs during the wait does not affect a
// request already under way.
engine::Routine IosAppTrackingBehavior::RequestLater(IosAppTrackingBehavior* self, float delay) {
    engine::Wait wait = engine::Wait::RealSeconds(delay);
    co_await wait;
    self->Request();
}

void IosAppTrackingBehavior::Request() {
    // The answer may come after this component is gone (its scene replaced): then nobody hears.
    const engine::Ref<IosAppTrackingBehavior> self(this);
    AppTrackingManager::RequestAppTrackingAuthorization(
        [self] {
            if (self) {
                self->OnRequestDone.Invoke();
            }
        },
        [self](bool allowed) {
            // Each callback checks the Ref for itself, since the component can disappear between
            // them.
            if (!self) {
                return;
            }
            if (allowed) {
                self->OnNewAuthorizationAllowed.Invoke();
            } else {
                self->OnNewAuthorizationDenied.Invoke();
            }
        });
}

}  // namespace gallop::services
