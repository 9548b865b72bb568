#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace gallop::framework {

// When enabled, plays its object's "Fade" animation trigger as the scene starts.
class StartEnabled : public engine::Component {
  public:
    static constexpr std::string_view FADE_TRIGGER = "Fade";

    bool startEnabled = true;

  protected:
    void Start() override;
};

}  // namespace gallop::framework
