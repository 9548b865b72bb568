/*
 * Describes the notice as one nested definition: a nine-sliced box anchored to the bottom edge,
 * holding a single bold text. Widgets::Build turns that into objects under the root and runs the
 * setup callback, which attaches the PopupNotification component and hands it the text to write
 * into. The box starts at alpha 0, so a freshly built notice is not visible until its group's
 * alpha is raised.
 */
#include "content/notification_popup_template.h"

#include "content/popup_style.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/game/popup_notification.h"

namespace gallop::content {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::Fit;
using engine::ui::GroupDef;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::TextDef;
using engine::ui::Widgets;

namespace {

constexpr engine::Color BOX{0.12f, 0.1f, 0.14f, 0.9f};
constexpr float BOX_WIDTH = 820.0f;
constexpr float BOX_HEIGHT = 132.0f;
// Low on the screen, where the board leaves room in every shape: the notice rises 150 units
// from here while it shows.
constexpr float BOX_Y = 24.0f;

}  // namespace

void NotificationPopupTemplate::Build(SceneObject& root) {
    // The IGNORE filter and the group's blocksRaycasts = false both keep the box out of pointer
    // handling, so raising the alpha does not make it catch taps.
    Widgets::Build(
        root,
        ImageDef{.name = "Box",
                 .rect = {.anchor = Anchor::BOTTOM,
                          .position = {0.0f, BOX_Y},
                          .size = {BOX_WIDTH, BOX_HEIGHT}},
                 .sprite = PopupStyle::Sprite("Sprites/Panel"),
                 .color = BOX,
                 .type = engine::ui::Image::Type::SLICED,
                 .pointerFilter = PointerFilter::IGNORE,
                 .group = GroupDef{.alpha = 0.0f, .interactable = false, .blocksRaycasts = false},
                 .children = {TextDef{.name = "Message",
                                      .rect = Placement::Fill(20.0f),
                                      .fontSize = PopupStyle::BODY_SIZE + 4.0f,
                                      .bold = true}},
                 .setup = [](SceneObject& object) {
                     auto& notice = object.AddComponent<framework::ui::game::PopupNotification>();
                     // The text is found by the name given to the TextDef above, so the two
                     // strings must change together.
                     notice.SetTxtMessage(&Widgets::Get<engine::ui::Text>(object, "Message"));
                 }});
}

}  // namespace gallop::content
