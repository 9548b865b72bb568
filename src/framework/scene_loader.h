#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace gallop::framework {

// Loads a scene once it has started: how a scene that only sets the app up (the boot scene)
// hands over to the next. The load activates at the end of that first frame, after every
// component of the frame has started.
class SceneLoader : public engine::Component {
  public:
    static constexpr std::string_view LOG_TAG = "SceneLoader";

    std::string sceneName;

  protected:
    void Start() override;
};

}  // namespace gallop::framework
