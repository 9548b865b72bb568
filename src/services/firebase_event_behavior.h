#pragma once

#include <string>

#include "engine/scene/component.h"

namespace gallop::services {

// Logs a fixed analytics event, for wiring to a button or another scene event.
class FirebaseEventBehavior : public engine::Component {
  public:
    std::string EventName;

    void LogEvent();
};

}  // namespace gallop::services
