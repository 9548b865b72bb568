#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace gallop::services {

// Logs a fixed analytics event with one parameter whose value the scene event supplies.
class FirebaseEventWithParamBehavior : public engine::Component {
  public:
    std::string EventName;
    std::string ParamName;

    void LogEventWithParam(std::string_view paramValue);
};

}  // namespace gallop::services
