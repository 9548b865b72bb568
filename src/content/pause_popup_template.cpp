/*
 * Builds the pause popup from the shared PopupStyle pieces: a full-screen dim, a panel that stacks
 * its children in a column, an info line and three icon buttons. Control runs in two stages. Build
 * first describes the tree, with click callbacks that only know the root; the setup callback then
 * adds the animation, the PopupGamePause component and the sound, and passes the component the
 * parts it changes. A click later looks that component up on the root and calls its handler.
 */
#include "content/pause_popup_template.h"

#include "content/popup_clips.h"
#include "content/popup_style.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game_ui/popup_game_pause.h"

namespace gallop::content {

using engine::SceneObject;
using engine::ui::ColumnDef;
using engine::ui::Fit;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::Widgets;

void PausePopupTemplate::Build(SceneObject& root) {
    // The lookup is put off until a click because the component does not exist yet while the tree
    // is being described; setup adds it. The capture refers to the scene object itself, so the
    // callbacks stay usable after Build returns for as long as the root lives.
    const auto popup = [&root] { return root.GetComponent<game_ui::PopupGamePause>(); };
    // The numbers fit together. The panel's 760 width less 48 of padding on each side leaves the
    // info line's 664. Three buttons of 112 with two gaps of 24 make the button column's 384.
    // Hiding Restart takes away one button and one gap, 136 units, and the PREFERRED_HEIGHT fit on
    // both column and panel lets the popup shrink by that much.
    Widgets::Build(
        root,
        RectDef{
            .rect = Placement::Fill(),
            .children =
                {
                    PopupStyle::Dim(),
                    PopupStyle::Panel(
                        {760.0f, 600.0f}, {48.0f, 48.0f, 88.0f, 56.0f}, 24.0f,
                        PointerFilter::STOP,
                            {
                                PopupStyle::PanelFill(),
                                PopupStyle::TitleBar("Title", "title_pause", 520.0f,
                                                     "Sprites/TitleRibbon"),
                                TextDef{.name = "Info",
                                        .rect = {.size = {664.0f, 56.0f}},
                                        .fontSize = PopupStyle::HEADING_SIZE,
                                        .bold = true,
                                        .color = PopupStyle::SOFT_INK},
                                RectDef{
                                    .name = "Buttons",
                                    .rect = {.size = {600.0f, 384.0f}},
                                    .layout = ColumnDef{.spacing = 24.0f,
                                                        .childAlignment =
                                                            TextAnchor::UPPER_CENTER,
                                                        .controlWidth = false,
                                                        .controlHeight = false},
                                    .fit = Fit::PREFERRED_HEIGHT,
                                    .children =
                                        {
                                            PopupStyle::IconButton(
                                                "Resume", "btn_resume", "Sprites/Icon_Play",
                                                PopupStyle::GO,
                                                [popup] { popup()->OnBtnResumeClicked(); }),
                                            PopupStyle::IconButton(
                                                "Restart", "btn_restart",
                                                "Sprites/Icon_Restart", PopupStyle::SKY,
                                                [popup] { popup()->OnBtnRestartClicked(); }),
                                            PopupStyle::IconButton(
                                                "Quit", "btn_quit", "Sprites/Icon_Home",
                                                PopupStyle::DANGER,
                                                [popup] { popup()->OnBtnQuitClicked(); }),
                                        }},
                            }),
                },
            .setup =
                [](SceneObject& object) {
                    // "Content" and "Dim" are the names PopupStyle::Panel and PopupStyle::Dim give
                    // their widgets. A path that matches no child is skipped without an error when
                    // the fades are bound, so a renamed part would simply stop fading.
                    PopupClips::AddPopupAnimation(object, "Content", "Dim");
                    auto& pause = object.AddComponent<game_ui::PopupGamePause>();
                    PopupStyle::AddShowSound(object);
                    // Restart is handed over as a whole object, not as a button component, so it
                    // can be taken out of the column together with its label and icon.
                    pause.SetParts(&Widgets::Find(object, "Content/Buttons/Restart"),
                                   &Widgets::Get<engine::ui::Text>(object, "Content/Info"));
                }});
}

}  // namespace gallop::content
