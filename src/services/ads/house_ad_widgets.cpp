#include "services/ads/house_ad_widgets.h"

#include "engine/render/texture_library.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace gallop::services::ads {

engine::ui::RectTransform& HouseAdWidgets::Element(engine::SceneObject& parent,
                                                   const std::string& name) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    return object.AddComponent<engine::ui::RectTransform>();
}

engine::ui::Image& HouseAdWidgets::Fill(engine::ui::RectTransform& rect,
                                        const engine::Color& color, const std::string& sprite) {
    auto& image = rect.Object().AddComponent<engine::ui::Image>();
    image.SetColor(color);
    if (!sprite.empty()) {
        if (auto found = FindSprite(sprite)) {
            image.SetType(found->HasBorder() ? engine::ui::Image::Type::SLICED
                                             : engine::ui::Image::Type::SIMPLE);
            image.SetSprite(std::move(found));
        }
    }
    return image;
}

engine::ui::Text& HouseAdWidgets::Label(engine::ui::RectTransform& rect, const std::string& term,
                                        float size, bool bold, const engine::Color& color,
                                        engine::ui::TextAnchor alignment) {
    auto& text = rect.Object().AddComponent<engine::ui::Text>();
    text.SetFontSize(size);
    text.SetBold(bold);
    text.SetColor(color);
    text.SetAlignment(alignment);
    auto& localized = rect.Object().AddComponent<engine::ui::LocalizedText>();
    localized.SetTerm(term);
    localized.Localize();
    return text;
}

std::shared_ptr<const engine::ui::Sprite> HouseAdWidgets::FindSprite(const std::string& name) {
    return engine::Resources::Shared<engine::TextureLibrary>(engine::TextureLibrary::NAME)
        .Sprite(name);
}

std::string HouseAdWidgets::HorseHeadSprite(core::TeamEnum team) {
    switch (team) {
        case core::TeamEnum::RED: return "Sprites/HorseHead_Red";
        case core::TeamEnum::BLUE: return "Sprites/HorseHead_Blue";
        case core::TeamEnum::YELLOW: return "Sprites/HorseHead_Yellow";
        case core::TeamEnum::GREEN: return "Sprites/HorseHead_Green";
        case core::TeamEnum::UNKNOWN: break;
    }
    return {};
}

}  // namespace gallop::services::ads
