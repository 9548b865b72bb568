/*
 * Sends the component's EventName with a single parameter, keyed by ParamName and valued by the
 * caller.
 */
#include "services/firebase_event_with_param_behavior.h"

#include "services/base_event_analytics.h"

namespace gallop::services {

void FirebaseEventWithParamBehavior::LogEventWithParam(std::string_view paramValue) {
    BaseEventAnalytics::LogEvent(EventName, ParamName, paramValue);
}

}  // namespace gallop::services
