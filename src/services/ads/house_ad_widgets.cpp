/*
 * Turns a team into a sprite name, and a sprite name into a sprite from the shared texture
 * library.
 */
#include "services/ads/house_ad_widgets.h"

#include "engine/assets/resources.h"
#include "engine/render/texture_library.h"
#include "engine/ui/sprite.h"

namespace gallop::services::ads {

std::shared_ptr<const engine::ui::Sprite> HouseAdWidgets::FindSprite(const std::string& name) {
    return engine::Resources::Shared<engine::TextureLibrary>(engine::TextureLibrary::NAME)
        .Sprite(name);
}

std::string HouseAdWidgets::HorseHeadSprite(core::TeamEnum team) {
    switch (team) {
        case core::TeamEnum::RED:
            return "Sprites/HorseHead_Red";
        case core::TeamEnum::BLUE:
            return "Sprites/HorseHead_Blue";
        case core::TeamEnum::YELLOW:
            return "Sprites/HorseHead_Yellow";
        case core::TeamEnum::GREEN:
            return "Sprites/HorseHead_Green";
        case core::TeamEnum::UNKNOWN:
            break;
    }
    // Reached for UNKNOWN and for a value outside the enum. With no default case above, compilers
    // can warn when a new team is left out.
    return {};
}

}  // namespace gallop::services::ads
