#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "framework/target_framerate_enum.h"

namespace gallop::framework {

// Applies a frame rate when its scene starts.
class AppFramerate : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "AppFramerate";

    TargetFramerateEnum targetFramerate = TargetFramerateEnum::FPS_60;

  protected:
    void Start() override;
};

}  // namespace gallop::framework
