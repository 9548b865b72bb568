#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::inline render {

// Turns its object parallel to the main camera's view every LateUpdate, so a label or a glow
// quad built in the XY plane always faces the viewer (its +Z points into the screen).
class Billboard : public Component {
  protected:
    void LateUpdate() override;
};

}  // namespace gallop::engine::render
