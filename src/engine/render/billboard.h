#pragma once

#include "engine/component.h"

namespace gallop::engine {

// Turns its object parallel to the main camera's view every LateUpdate, so a label or a glow
// quad built in the XY plane always faces the viewer (its +Z points into the screen).
class Billboard : public Component {
protected:
    void LateUpdate() override;
};

}  // namespace gallop::engine
