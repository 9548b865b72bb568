#pragma once

#include <string_view>

#include "engine/base/event_types.h"
#include "engine/scene/component.h"
#include "framework/app_common_data.h"

namespace gallop::framework {

// The component on the persistent common object: counts the launch when it is created and
// applies the frame rate when it starts.
class AppCommonBehavior : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "AppCommonBehavior";

    engine::VoidEvent OnCreated;
    engine::VoidEvent OnStart;
    // The settings asset as loaded, with this run's launch count and fresh-start flag.
    AppCommonData appCommonData;

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace gallop::framework
