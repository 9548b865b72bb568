#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Text;
}

namespace gallop::framework::ui::loading {

// Shows a progress as a percentage ("42%", or a prefix before it); listens to a loading bar.
class SimpleTextProgress : public engine::Component {
  public:
    void SetProgress(float progress);

    engine::Ref<engine::ui::Text> TxtProgress;
    engine::Ref<engine::ui::Text> PrefixText;
};

}  // namespace gallop::framework::ui::loading
