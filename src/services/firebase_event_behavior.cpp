/*
 * Sends the component's current EventName to BaseEventAnalytics::LogEvent, with no parameters.
 */
#include "services/firebase_event_behavior.h"

#include "services/base_event_analytics.h"

namespace gallop::services {

void FirebaseEventBehavior::LogEvent() {
    BaseEventAnalytics::LogEvent(EventName);
}

}  // namespace gallop::services
