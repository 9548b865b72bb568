#pragma once

#include <string_view>

#include "engine/base/event_types.h"
#include "engine/scene/component.h"

namespace gallop::framework {

// Raises OnTapTriggered on every click. The UI calls OnClick.
class SingleTapHandler : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "SingleTapHandler";

    engine::VoidEvent OnTapTriggered;

    void OnClick();
};

}  // namespace gallop::framework
