/*
 * Declares the widget tree of a yes/no popup on a given root and wires it to a PopupConfirm
 * component. The tree comes first; the setup callback then adds the animation, the component and
 * the show sound, and looks up the texts and the Yes image by path. Those paths are spelled from
 * the names used in the tree, so a renamed part has to be renamed in both places. Clicks fetch the
 * component only when they run, because it does not exist yet while the handlers are being made.
 */
#include "content/confirm_popup_template.h"

#include "content/popup_clips.h"
#include "content/popup_style.h"
#include "engine/localisation/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/game/popup_confirm.h"

namespace gallop::content {

using engine::SceneObject;
using engine::ui::ButtonDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RowDef;
using engine::ui::TextDef;
using engine::ui::Widgets;

namespace {

// Both answers share this size and the row is derived from it: 2 * 300 + 40 of spacing = 640. That
// fits the 664 the message uses, which is the panel's 760 less 48 of padding on either side. A
// wider button has to stay within that sum.
constexpr float BUTTON_WIDTH = 300.0f;
constexpr float BUTTON_HEIGHT = 112.0f;

}  // namespace

void ConfirmPopupTemplate::Build(SceneObject& root) {
    // The reference captured is to the object itself, not to a local, so it stays good after Build
    // returns, for as long as that object lives.
    const auto popup = [&root] { return root.GetComponent<framework::ui::game::PopupConfirm>(); };
    // The name becomes part of the paths looked up in setup ("Content/Buttons/Yes"). The label is
    // resolved while the tree is being built, not at click time.
    const auto button = [](const char* name, const char* term, const engine::Color& color,
                           std::function<void()> onClick) {
        return ButtonDef{.name = name,
                         .rect = {.size = {BUTTON_WIDTH, BUTTON_HEIGHT}},
                         .sprite = PopupStyle::Sprite("Sprites/GlossyButton"),
                         .color = color,
                         // Plain text, not a term: the game screen writes its own answers.
                         .text = engine::Localization::Get(term),
                         .fontSize = PopupStyle::BUTTON_SIZE,
                         .onClick = std::move(onClick)};
    };
    Widgets::Build(
        root,
        RectDef{
            .rect = Placement::Fill(),
            .children =
                {
                    PopupStyle::Dim(),
                    PopupStyle::Panel(
                        {760.0f, 480.0f}, {48.0f, 48.0f, 88.0f, 48.0f}, 32.0f,
                        PointerFilter::STOP,
                        {
                            PopupStyle::PanelFill(),
                            PopupStyle::TitleBar("Title", framework::ui::game::PopupConfirm::TITLE_TERM,
                                                 520.0f, "Sprites/TitleRibbon"),
                            TextDef{.name = "Message",
                                    .rect = {.size = {664.0f, 150.0f}},
                                    .fontSize = PopupStyle::HEADING_SIZE,
                                    .color = PopupStyle::INK},
                            RectDef{.name = "Buttons",
                                    .rect = {.size = {2.0f * BUTTON_WIDTH + 40.0f, BUTTON_HEIGHT}},
                                    .layout = RowDef{.spacing = 40.0f,
                                                     .controlWidth = false,
                                                     .controlHeight = false},
                                    .children =
                                        {
                                            button("Yes", "label_yes", PopupStyle::DANGER,
                                                   [popup] { popup()->OnBtnYesClicked(); }),
                                            button("No", "label_no", PopupStyle::SKY,
                                                   [popup] { popup()->OnBtnNoClicked(); }),
                                        }},
                        }),
                },
            .setup =
                [](SceneObject& object) {
                    // These two names are not set in the tree above; they come with the parts that
                    // PopupStyle::Panel and PopupStyle::Dim supply.
                    PopupClips::AddPopupAnimation(object, "Content", "Dim");
                    auto& confirm = object.AddComponent<framework::ui::game::PopupConfirm>();
                    PopupStyle::AddShowSound(object);
                    framework::ui::ConfirmContent::Parts parts;
                    parts.txtTitle = &Widgets::Get<engine::ui::Text>(object, "Content/Title/Text");
                    parts.txtMessage = &Widgets::Get<engine::ui::Text>(object, "Content/Message");
                    parts.txtBtnYes =
                        &Widgets::Get<engine::ui::Text>(object, "Content/Buttons/Yes/Label");
                    parts.txtBtnNo =
                        &Widgets::Get<engine::ui::Text>(object, "Content/Buttons/No/Label");
                    // The image sits on the button object itself, while its text is a child called
                    // "Label", hence the shorter path.
                    parts.ImgBtnYes =
                        &Widgets::Get<engine::ui::Image>(object, "Content/Buttons/Yes");
                    // One glossy face in the answer's colour: red for a yes that ends or
                    // loses something (the default), green for one that goes on.
                    parts.spriteBtnMainGreen = PopupStyle::Sprite("Sprites/GlossyButton");
                    parts.spriteBtnMainRed = parts.spriteBtnMainGreen;
                    parts.colorBtnMainGreen = PopupStyle::GO;
                    // The tree also builds the Yes button in DANGER, so its first look agrees with
                    // the red variant given here.
                    parts.colorBtnMainRed = PopupStyle::DANGER;
                    confirm.SetParts(parts);
                }});
}

}  // namespace gallop::content
