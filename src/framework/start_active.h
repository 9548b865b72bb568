#pragma once

#include "engine/scene/component.h"

namespace gallop::framework {

// Sets its object active or inactive when the scene starts.
class StartActive : public engine::Component {
  public:
    bool Active = false;

  protected:
    void Start() override;
};

}  // namespace gallop::framework
