#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/ui/widget_def.h"

namespace gallop::engine {
inline namespace scene {
class SceneObject;
}
}  // namespace gallop::engine
namespace gallop::engine::ui {
class Sprite;
}

namespace gallop::content {

// The shared look of the game screen's popups (sizes at the phone reference resolution):
// colours, the cream panel with its wood border, a title bar, and an icon button.
class PopupStyle {
  public:
    static constexpr engine::Color INK{0.20f, 0.15f, 0.11f, 1.0f};
    static constexpr engine::Color SOFT_INK{0.42f, 0.32f, 0.24f, 1.0f};
    static constexpr engine::Color CREAM{0.985f, 0.958f, 0.895f, 1.0f};
    static constexpr engine::Color WOOD{0.50f, 0.31f, 0.19f, 1.0f};
    static constexpr engine::Color SKY{0.18f, 0.52f, 0.86f, 1.0f};
    static constexpr engine::Color GO{0.22f, 0.66f, 0.30f, 1.0f};
    static constexpr engine::Color DANGER{0.86f, 0.22f, 0.20f, 1.0f};
    static constexpr engine::Color DIM{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr float TITLE_SIZE = 56.0f;
    static constexpr float HEADING_SIZE = 40.0f;
    static constexpr float BUTTON_SIZE = 34.0f;
    static constexpr float BODY_SIZE = 28.0f;
    static constexpr float TITLE_HEIGHT = 112.0f;

    // A sprite of the app's texture library (registered on first use with the popups' art).
    static std::shared_ptr<const engine::ui::Sprite> Sprite(const std::string& name);
    // "Dim": the screen darkened behind a popup, taking the clicks meant for what lies below.
    static engine::ui::WidgetDef Dim();
    // "Content": the wood-bordered panel of a popup, a column of its children (its PanelFill and
    // TitleBar first) centred at the top and as tall as they need.
    static engine::ui::ImageDef Panel(glm::vec2 size, engine::ui::LayoutGroup::Padding padding,
                                      float spacing,
                                      std::optional<engine::ui::PointerFilter> pointerFilter,
                                      std::vector<engine::ui::WidgetDef> children);
    // The wood-bordered cream fill behind a panel's content (ignored by its layout).
    static engine::ui::WidgetDef PanelFill();
    // A title bar centred on the top edge of its parent, half above it.
    static engine::ui::WidgetDef TitleBar(const std::string& name, const std::string& term,
                                          float width, const std::string& sprite);
    // The soft click a game popup plays when it shows (its root's AudioSource).
    static void AddShowSound(engine::SceneObject& root);
    // A 600 x 112 glossy button with a white icon at its left end and a term as its label.
    static engine::ui::ButtonDef IconButton(const std::string& name, const std::string& term,
                                            const std::string& icon, const engine::Color& color,
                                            std::function<void()> onClick);
};

}  // namespace gallop::content
