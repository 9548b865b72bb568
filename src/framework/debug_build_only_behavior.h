#pragma once

#include "engine/scene/component.h"

namespace gallop::framework {

// Removes its object at start unless this is a development build.
class DebugBuildOnlyBehavior : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace gallop::framework
