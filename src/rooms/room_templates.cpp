/*
 * Fills two popup templates, the short notice and the match countdown. Both builders work alike:
 * they fetch the texture library, describe the widgets for Widgets::Build to lay out on the root
 * they are given, and in the setup step add the behaviour component and connect it to the text it
 * writes. The setup finds that text by path, so it depends on the children being in place and on
 * their names.
 */
#include "rooms/room_templates.h"

#include <string>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/popup_notification.h"
#include "game_ui/time_counter.h"
#include "rooms/popup_game_start.h"

namespace gallop::rooms {

using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::RectDef;
using engine::ui::TextDef;
using engine::ui::Widgets;

// The notice starts fully transparent and lets touches through, so it stays out of the way until
// its alpha is raised. The message sits 24 inside the pill, which leaves 900 - 48 = 852 by 120 -
// 48 = 72 for the text.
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
                    // The text is a child of the same object, so the plain pointer handed over
                    // here lives as long as the popup's own tree.
                    notification.SetTxtMessage(&Widgets::Get<engine::ui::Text>(object, "Message"));
                }});
}

// A dimming layer fills the root and the card comes after it in the child list. The title's
// wording comes from a term, while the seconds have no text of their own and are left for the
// popup to write.
void RoomTemplates::BuildGameStart(engine::SceneObject& root) {
    const auto& library = engine::App::Require().SharedState().Get<engine::TextureLibrary>(
        engine::TextureLibrary::NAME);
    Widgets::Build(
        root,
        RectDef{.rect = Placement::Fill(),
                .group = GroupDef{},
                .children = {ImageDef{.name = "Dim",
                                      .rect = Placement::Fill(),
                                      .color = {0.0f, 0.0f, 0.0f, 0.55f}},
                             ImageDef{
                                 .name = "Card",
                                 .rect = {.size = {620.0f, 420.0f}},
                                 .sprite = library.Sprite("Sprites/Panel"),
                                 .color = {0.13f, 0.17f, 0.29f, 0.95f},
                                 .type = Image::Type::SLICED,
                                 .children = {TextDef{.name = "Title",
                                                      .rect = {.anchor =
                                                                   engine::ui::Anchor::FILL_TOP,
                                                               .position = {0.0f, -32.0f},
                                                               .size = {0.0f, 80.0f},
                                                               .inset = {24.0f, 24.0f, 0.0f, 0.0f}},
                                                      .term = "room_game_starting",
                                                      .fontSize = 44.0f,
                                                      .bold = true},
                                              TextDef{.name = "Seconds",
                                                      .rect = {.position = {0.0f, -40.0f},
                                                               .size = {400.0f, 220.0f}},
                                                      .fontSize = 160.0f,
                                                      .bold = true,
                                                      .color = {1.0f, 0.78f, 0.2f, 1.0f}}}}},
                .setup = [](engine::SceneObject& object) {
                    // The counter is added before the popup because the popup is given a reference
                    // to it. Its starting value is set here, so the length of the countdown is
                    // decided by COUNTDOWN_SECONDS alone in this template.
                    auto& counter = object.AddComponent<game_ui::TimeCounter>();
                    counter.InitSeconds = COUNTDOWN_SECONDS;
                    auto& popup = object.AddComponent<PopupGameStart>();
                    popup.TimeCounter = engine::Ref<game_ui::TimeCounter>(counter);
                    // The path goes through the card because the seconds are its child, not a
                    // direct child of the root; moving them in the layout means changing this path
                    // too.
                    popup.TxtSeconds = engine::Ref<engine::ui::Text>(
                        Widgets::Get<engine::ui::Text>(object, "Card/Seconds"));
                }});
}

}  // namespace gallop::rooms
