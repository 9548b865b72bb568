#include "rooms/room_templates.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/popup_notification.h"

namespace gallop::rooms {

using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::RectDef;
using engine::ui::TextDef;
using engine::ui::Widgets;

void RoomTemplates::BuildNotification(engine::SceneObject& root) {
    const auto& library = engine::App::Require().SharedState().Get<engine::TextureLibrary>(
        engine::TextureLibrary::NAME);
    Widgets::Build(
        root,
        RectDef{.rect = {.position = {0.0f, -260.0f}, .size = {900.0f, 120.0f}},
                .group = GroupDef{.alpha = 0.0f, .interactable = false, .blocksRaycasts = false},
                .children = {ImageDef{.name = "Pill",
                                      .rect = Placement::Fill(),
                                      .sprite = library.Sprite("Sprites/Panel"),
                                      .color = {0.13f, 0.17f, 0.29f, 0.92f},
                                      .type = Image::Type::SLICED},
                             TextDef{.name = "Message",
                                     .rect = Placement::Fill(24.0f),
                                     .fontSize = 34.0f,
                                     .bold = true}},
                .setup = [](engine::SceneObject& object) {
                    auto& notification = object.AddComponent<framework::ui::PopupNotification>();
                    notification.SetTxtMessage(&Widgets::Get<engine::ui::Text>(object, "Message"));
                }});
}

}  // namespace gallop::rooms
