#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class LocalizedText;
}

namespace gallop::framework::ui::loading {

// Fills a named parameter of a localised text with a progress in whole percent (truncated:
// 0.999 shows 99); listens to a loading bar.
class LocalizeProgressText : public engine::Component {
  public:
    void SetParamValue(float progress);

    engine::Ref<engine::ui::LocalizedText> ParamsManager;
    std::string ParamName;
};

}  // namespace gallop::framework::ui::loading
