#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "framework/ui/loading/screen_loading_indeterminate.h"

namespace gallop::framework::ui::loading {

class VersusPlayer;

// The loading screen into a match: one card per seat, in seat order, while the game scene
// loads behind it.
class VersusScreen : public ScreenLoadingIndeterminate {
  public:
    std::vector<engine::Ref<VersusPlayer>> Players;
};

}  // namespace gallop::framework::ui::loading
