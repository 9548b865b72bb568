#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {
class Text;
}

namespace gallop::game_ui {

// A small text bubble: the look lives in its template, the words are set at run time.
class SpeechBubble : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> TxtMessage;

    void SetText(const std::string& message);
};

}  // namespace gallop::game_ui
