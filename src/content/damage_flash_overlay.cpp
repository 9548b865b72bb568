/*
 * Puts a full-screen, translucent red image under the given parent and returns the flash component
 * that sits on it. The image's group starts at alpha 0, so nothing shows until that alpha is
 * raised.
 */
#include "content/damage_flash_overlay.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "game_ui/damage_screen_fx.h"

namespace gallop::content {

game_ui::DamageScreenFX& DamageFlashOverlay::Build(engine::SceneObject& parent) {
    using engine::ui::GroupDef;
    using engine::ui::ImageDef;
    using engine::ui::Placement;
    using engine::ui::PointerFilter;
    engine::SceneObject& overlay = engine::ui::Widgets::Create(
        ImageDef{.name = NAME,
                 .rect = Placement::Fill(),
                 .color = {0.86f, 0.06f, 0.04f, 0.38f},
                 .pointerFilter = PointerFilter::IGNORE,
                 .group = GroupDef{.alpha = 0.0f, .interactable = false, .blocksRaycasts = false},
                 .setup =
                     [](engine::SceneObject& object) {
                         object.AddComponent<game_ui::DamageScreenFX>();
                     }},
        &parent);
    // The dereference relies on the setup callback above having added the component before Create
    // returns.
    return *overlay.GetComponent<game_ui::DamageScreenFX>();
}

}  // namespace gallop::content
