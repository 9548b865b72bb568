#pragma once

#include <memory>
#include <string>

#include "core/team_enum.h"
#include "engine/base/color.h"
#include "engine/ui/text_anchor.h"

namespace gallop::engine {
inline namespace scene { class SceneObject; }
}

namespace gallop::engine::ui {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace gallop::engine::ui

namespace gallop::services::ads {

// The few building blocks the house creatives are made of, on the engine's UI toolkit.
class HouseAdWidgets {
  public:
    // A child object with a rectangle.
    static engine::ui::RectTransform& Element(engine::SceneObject& parent, const std::string& name);
    // An image in the rectangle: the named sprite of the app's texture library, sliced when it
    // has a border, or a plain fill of the colour when there is no such sprite.
    static engine::ui::Image& Fill(engine::ui::RectTransform& rect, const engine::Color& color,
                                   const std::string& sprite = {});
    // A text showing a term of the terms table in the current language.
    static engine::ui::Text& Label(engine::ui::RectTransform& rect, const std::string& term,
                                   float size, bool bold, const engine::Color& color,
                                   engine::ui::TextAnchor alignment);
    static std::shared_ptr<const engine::ui::Sprite> FindSprite(const std::string& name);
    // "Sprites/HorseHead_Red" and so on: the piece's head on its team's disc.
    static std::string HorseHeadSprite(core::TeamEnum team);
};

}  // namespace gallop::services::ads
