/*
 * Builds the menu's popups in code, as trees of widget definitions sharing one look: a dim, a
 * bordered box, a padded column and tinted sprites. Each Build method first describes the body,
 * then passes it through PopupRoot to Widgets::Build with a setup hook. The hook adds the popup's
 * component to the root, gives it the show and hide animation and wires its references by looking
 * children up by path. Click handlers fetch that component only when clicked, since it does not
 * exist while the body is described. Names in the definitions and paths in the hooks must
 * therefore change together.
 */
#include "menu/menu_popup_templates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/animation/keyframe.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/game/base_animation_popup.h"
#include "framework/ui_sprites.h"
#include "menu/popup_edit_name.h"
#include "menu/popup_host.h"
#include "menu/popup_player_type.h"
#include "menu/popup_profile_user.h"
#include "menu/popup_progress.h"
#include "menu/popup_select_avatar.h"
#include "menu/popup_server_settings.h"

namespace gallop::menu {
namespace {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::ColumnDef;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::InputFieldDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RowDef;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;
using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

// The look's neutral panel: cream in a wood-brown border, near-black brown text.
constexpr engine::Color CREAM{1.0f, 0.965f, 0.89f, 1.0f};
// Serves as the box's border and also as the tint of neutral buttons such as close and reset, so a
// change here shows in both.
constexpr engine::Color WOOD{0.55f, 0.35f, 0.17f, 1.0f};
constexpr engine::Color INK{0.23f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color ROW{0.96f, 0.90f, 0.78f, 1.0f};
constexpr engine::Color SKY{0.22f, 0.62f, 0.93f, 1.0f};
constexpr engine::Color GREEN{0.2f, 0.69f, 0.34f, 1.0f};
constexpr engine::Color DIM{0.0f, 0.0f, 0.0f, 0.6f};
constexpr engine::Color SOFT_INK{0.42f, 0.32f, 0.24f, 1.0f};
constexpr engine::Color RED{0.86f, 0.26f, 0.22f, 1.0f};
// Border and padding together set the space around a popup's column: 2 * (8 + 40) = 96 units are
// lost in each direction, so a box 920 wide leaves 824 for its content. The height sums below
// start from the same 96.
constexpr float BORDER = 8.0f;
constexpr float PADDING = 40.0f;
constexpr float TOUCH = 96.0f;

constexpr float SHOW_SECONDS = 0.25f;
// Has to stay below SHOW_SECONDS, because it is the time of the middle key and the keys of a curve
// run in time order.
constexpr float SHOW_PEAK_SECONDS = 0.18f;
constexpr float HIDE_SECONDS = 0.12f;
constexpr float SCALE_FROM = 0.6f;
constexpr float SCALE_PEAK = 1.04f;

SpriteRef Sprite(const std::string& name) {
    return engine::TextureLibrary::AppSprite(name);
}

std::shared_ptr<const framework::UISprites> Sprites() {
    return engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
}

// Finds the popup's component on its root, at the moment of the call. The click handlers use the
// result without a null check, so the setup hook of the same Build method must add a component of
// exactly the type asked for here.
template <class T>
T* PopupOf(SceneObject& root) {
    return root.GetComponent<T>();
}

// The content's scale over a clip, one curve per axis.
void ScaleContent(engine::AnimationClip& clip, std::vector<engine::Keyframe> keys) {
    using Property = engine::AnimationClip::Property;
    // Both axes get the same keys, so the box grows and shrinks evenly. "Content" is the path from
    // the animated root to the box and must match the name PopupRoot gives it; the dim is a
    // sibling and keeps its full size.
    for (const Property axis : {Property::SCALE_X, Property::SCALE_Y}) {
        clip.SetCurve("Content", axis, engine::AnimationCurve(keys));
    }
}

// The popup's two states, and its vanishing once "Hide" has played: the object itself stays
// for the half second before it is destroyed.
void AddAnimation(SceneObject& root, framework::ui::game::BasePopup& popup) {
    // The animator sits on the root, beside the popup component, because the clips address the box
    // by a path that starts there.
    auto& animator = root.AddComponent<engine::Animator>();
    auto show = std::make_shared<engine::AnimationClip>("Show", SHOW_SECONDS);
    // Each key is a time, a value and two tangents. The box starts at 0.6, overshoots to 1.04 at
    // 0.18 s and settles at 1.0 at 0.25 s; the flat tangents make it ease into and out of every
    // key instead of turning sharply at the peak.
    ScaleContent(*show, {{0.0f, SCALE_FROM, 0.0f, 0.0f},
                         {SHOW_PEAK_SECONDS, SCALE_PEAK, 0.0f, 0.0f},
                         {SHOW_SECONDS, 1.0f, 0.0f, 0.0f}});
    auto hide = std::make_shared<engine::AnimationClip>("Hide", HIDE_SECONDS);
    // Begins at 1.0, where "Show" ends, so the box does not jump when hiding starts, and shrinks
    // to the 0.6 that showing started from.
    ScaleContent(*hide, {{0.0f, 1.0f, 0.0f, 0.0f}, {HIDE_SECONDS, SCALE_FROM, 0.0f, 0.0f}});
    // This clip has no curves, so it moves nothing while it runs.
    animator.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    animator.AddState("Show", show);
    animator.AddState("Hide", hide);
    // Zero alpha alone would leave an invisible popup that still swallows touches, so raycasts are
    // switched off as well and the menu beneath can be used at once. The listener holds the root
    // by reference, which works because the popup raising the event is a component of that root
    // and does not outlive it.
    popup.OnPanelHide.AddListener([&root] {
        if (auto* group = root.GetComponent<engine::ui::CanvasGroup>()) {
            group->SetAlpha(0.0f);
            group->SetBlocksRaycasts(false);
        }
    });
}

// The fixed 72 units of height are counted as a literal 72 in the popups' height sums; a change
// here has to be carried into each of them. An empty term leaves the text to be set later, as the
// progress popup does.
TextDef Title(std::string term) {
    return TextDef{.name = "Title",
                   .term = std::move(term),
                   .fontSize = 56.0f,
                   .bold = true,
                   .color = INK,
                   .sizing = {.preferredHeight = 72.0f}};
}

// A round button in the content's top-right corner that closes the popup.
ButtonDef CloseButton(std::function<void()> onClick) {
    // The negative offsets pull the button 20 units in from the corner. The icon is inset by 26 on
    // each side of the 96 unit button, which leaves it 96 - 52 = 44 units square. The button is
    // passed to PopupRoot as an extra, so it stays out of the body's column and takes no height
    // there.
    return ButtonDef{
        .name = "BtnClose",
        .rect = {.anchor = Anchor::TOP_RIGHT, .position = {-20.0f, -20.0f}, .size = {TOUCH, TOUCH}},
        .sprite = Sprite("Sprites/Panel"),
        .color = WOOD,
        .onClick = std::move(onClick),
        .children = {ImageDef{.name = "Icon",
                              .rect = Placement::Fill(26.0f),
                              .sprite = Sprite("Sprites/Icon_Close")}}};
}

ButtonDef MainButton(std::string name, std::string term, engine::Color color, float width,
                     std::function<void()> onClick) {
    // The size is set on the button's own rect, so it holds only under a parent that does not size
    // its children: ButtonRow turns that control off, and the plain "Buttons" frames have no
    // layout at all. The height of 100 matches the height those rows reserve.
    return ButtonDef{.name = std::move(name),
                     .rect = {.size = {width, 100.0f}},
                     .sprite = Sprite("Sprites/Button"),
                     .color = color,
                     .term = std::move(term),
                     .onClick = std::move(onClick)};
}

// A popup's answers: main buttons side by side, centred, at their own size.
constexpr float BUTTON_ROW_HEIGHT = 100.0f;
// The row neither stretches nor shrinks its buttons, so the caller must see that they fit. Two of
// 340 with a gap of 24 take 704, which fits the 764 left inside a box 860 wide.
RectDef ButtonRow(float spacing, std::vector<WidgetDef> buttons) {
    return RectDef{.name = "Buttons",
                   .layout = RowDef{.spacing = spacing,
                                    .childAlignment = TextAnchor::MIDDLE_CENTER,
                                    .controlWidth = false,
                                    .controlHeight = false,
                                    .expandWidth = false},
                   .sizing = {.preferredHeight = BUTTON_ROW_HEIGHT},
                   .children = std::move(buttons)};
}

// Root: the dim and the bordered content box holding `body` as a column, plus `extras` laid
// over the box (placed by their own rects).
RectDef PopupRoot(glm::vec2 size, std::vector<WidgetDef> body, std::vector<WidgetDef> extras,
                  engine::ui::SetupHook setup) {
    // The children go in drawing order: the body first, then the extras, so that an extra such as
    // the close button lies above the body and gets the touch where the two overlap.
    std::vector<WidgetDef> content;
    // Filling the wooden box with an inset of BORDER is what makes the border: the outer 8 units
    // of the box stay visible around the cream. The column keeps its children at their preferred
    // heights, packed from the top, so a box taller than the sum shows the spare space at the
    // bottom.
    content.push_back(ImageDef{.name = "Body",
                               .rect = Placement::Fill(BORDER),
                               .sprite = Sprite("Sprites/Panel"),
                               .color = CREAM,
                               .type = Image::Type::SLICED,
                               .layout = ColumnDef{.padding = {PADDING, PADDING, PADDING, PADDING},
                                                   .spacing = 24.0f,
                                                   .childAlignment = TextAnchor::UPPER_CENTER,
                                                   .expandHeight = false},
                               .children = std::move(body)});
    for (WidgetDef& extra : extras) {
        content.push_back(std::move(extra));
    }
    // The dim stops pointers over the whole screen, so nothing under the popup reacts while it is
    // up, and it has no click handler, so a tap outside the box does not close it. The group gives
    // the hide listener in AddAnimation something to fade and to release touches with. The hook
    // belongs to the root and looks children up by path, so it depends on the tree being in place
    // when it runs.
    return RectDef{.rect = Placement::Fill(),
                   .group = GroupDef{},
                   .children = {ImageDef{.name = "Dim",
                                         .rect = Placement::Fill(),
                                         .color = DIM,
                                         .pointerFilter = PointerFilter::STOP},
                                ImageDef{.name = "Content",
                                         .rect = {.size = size},
                                         .sprite = Sprite("Sprites/Panel"),
                                         .color = WOOD,
                                         .type = Image::Type::SLICED,
                                         .pointerFilter = PointerFilter::STOP,
                                         .children = std::move(content)}},
                   .setup = std::move(setup)};
}

// A row of the statistics table: a label and one cell per mode.
ImageDef StatRow(std::string name, std::string labelTerm, bool header) {
    // Affects only the two mode cells; the label keeps its size of 30 in both kinds of row.
    const float size = header ? 28.0f : 34.0f;
    // The header is the same row made transparent and 56 high instead of 72, so its captions line
    // up with the values below them. The two cells are fixed at 250 and the label takes the rest:
    // in a row 824 wide, 824 - 48 padding - 32 gaps - 500 = 244. In a value row the cells start
    // without a term, and BuildProfileUser finds them by the names "Online" and "Offline" to let
    // the popup fill them.
    return ImageDef{
        .name = std::move(name),
        .sprite = Sprite("Sprites/Panel"),
        .color = header ? engine::Color{0, 0, 0, 0} : ROW,
        .type = Image::Type::SLICED,
        .layout =
            RowDef{.padding = {24.0f, 24.0f, 0.0f, 0.0f}, .spacing = 16.0f, .expandWidth = false},
        .sizing = {.preferredHeight = header ? 56.0f : 72.0f},
        .children = {
            TextDef{.name = "Label",
                    .term = std::move(labelTerm),
                    .fontSize = 30.0f,
                    .color = INK,
                    .alignment = TextAnchor::MIDDLE_LEFT,
                    .sizing = {.flexibleWidth = 1.0f}},
            TextDef{.name = "Online",
                    .term = header ? "profile_stats_online" : "",
                    .fontSize = size,
                    .bold = true,
                    .color = INK,
                    .sizing = {.preferredWidth = 250.0f, .flexibleWidth = 0.0f}},
            TextDef{.name = "Offline",
                    .term = header ? "profile_stats_offline" : "",
                    .fontSize = size,
                    .bold = true,
                    .color = INK,
                    .sizing = {.preferredWidth = 250.0f, .flexibleWidth = 0.0f}},
        }};
}

}  // namespace

RectDef MenuPopupTemplates::PopupRoot(glm::vec2 size, std::vector<WidgetDef> body,
                                      std::vector<WidgetDef> extras, engine::ui::SetupHook setup) {
    // The namespace qualifier is needed here and in the four forwarders below. Inside a member
    // function the plain name finds the member itself before the helper of the same name, so
    // without "menu::" the call would recurse without end.
    return menu::PopupRoot(size, std::move(body), std::move(extras), std::move(setup));
}

void MenuPopupTemplates::AddAnimation(SceneObject& root, framework::ui::game::BasePopup& popup) {
    menu::AddAnimation(root, popup);
}

TextDef MenuPopupTemplates::Title(std::string term) {
    return menu::Title(std::move(term));
}

ButtonDef MenuPopupTemplates::CloseButton(std::function<void()> onClick) {
    return menu::CloseButton(std::move(onClick));
}

ButtonDef MenuPopupTemplates::MainButton(std::string name, std::string term, engine::Color color,
                                         float width, std::function<void()> onClick) {
    return menu::MainButton(std::move(name), std::move(term), color, width, std::move(onClick));
}

void MenuPopupTemplates::BuildProfileUser(SceneObject& root) {
    // Captures the root, not the component, which the setup hook adds only later. The buttons that
    // hold this lambda are children of that root, so the reference stays valid for as long as they
    // can be clicked.
    const auto popup = [&root] { return PopupOf<PopupProfileUser>(root); };
    // The avatar picture and the name start empty and are reached through the references set in
    // the hook. The name is shown on one line with rich text off, so markup characters typed by a
    // player appear as they are. Its side insets of 96 clear the edit icon, which reaches 16 + 68
    // = 84 units in from the right, and being equal they keep the name centred. The "Stats" height
    // covers a 56 unit header, three rows of 72 and the three gaps of 8 between the four: 56 + 216
    // + 24 = 296.
    std::vector<WidgetDef> body = {
        Title("profile_title"),
        RectDef{.name = "AvatarRow",
                .sizing = {.preferredHeight = 248.0f},
                .children = {ButtonDef{
                    .name = "BtnAvatar",
                    .rect = {.size = {248.0f, 248.0f}},
                    .sprite = Sprite("Sprites/Frame"),
                    .color = WOOD,
                    .onClick = [popup] { popup()->OnBtnAvatarClicked(); },
                    .children = {
                        ImageDef{.name = "Avatar", .rect = Placement::Fill(12.0f)},
                        ImageDef{.name = "Badge",
                                 .rect = {.anchor = Anchor::BOTTOM_RIGHT,
                                          .position = {8.0f, -8.0f},
                                          .size = {80.0f, 80.0f}},
                                 .sprite = Sprite("Sprites/Panel"),
                                 .color = SKY,
                                 .type = Image::Type::SLICED,
                                 .children = {ImageDef{.name = "Icon",
                                                       .rect = Placement::Fill(18.0f),
                                                       .sprite = Sprite("Sprites/Icon_Edit")}}},
                    }}}},
        RectDef{.name = "NameRow",
                .sizing = {.preferredHeight = 100.0f},
                .children = {ButtonDef{
                    .name = "BtnName",
                    .rect = {.size = {720.0f, 100.0f}},
                    .sprite = Sprite("Sprites/Panel"),
                    .color = {1.0f, 1.0f, 1.0f, 1.0f},
                    .onClick = [popup] { popup()->OnBtnEditNameClicked(); },
                    .children = {
                        TextDef{.name = "Name",
                                .rect = {.anchor = Anchor::FILL, .inset = {96, 96, 8, 8}},
                                .fontSize = 40.0f,
                                .bold = true,
                                .color = INK,
                                .wrap = false,
                                .richText = false},
                        ImageDef{.name = "Icon",
                                 .rect = {.anchor = Anchor::RIGHT,
                                          .position = {-16.0f, 0.0f},
                                          .size = {68.0f, 68.0f}},
                                 .sprite = Sprite("Sprites/Panel"),
                                 .color = SKY,
                                 .type = Image::Type::SLICED,
                                 .children = {ImageDef{.name = "Glyph",
                                                       .rect = Placement::Fill(14.0f),
                                                       .sprite = Sprite("Sprites/Icon_Edit")}}},
                    }}}},
        TextDef{.name = "StatsTitle",
                .term = "profile_statistics",
                .fontSize = 40.0f,
                .bold = true,
                .color = INK,
                .sizing = {.preferredHeight = 56.0f}},
        RectDef{.name = "Stats",
                .layout = ColumnDef{.spacing = 8.0f, .expandHeight = false},
                .sizing = {.preferredHeight = 56.0f + 3 * 72.0f + 3 * 8.0f},
                .children = {StatRow("Header", "", true),
                             StatRow("Wins", "profile_stats_wins", false),
                             StatRow("Matches", "profile_stats_matches", false),
                             StatRow("Rate", "profile_stats_win_rate", false)}},
    };
    // The height is a literal that has to cover the column: 96 for border and padding, 72 + 248 +
    // 100 + 56 + 296 for the five children and 4 * 24 for the gaps make 964, which leaves 8 to
    // spare. Adding or enlarging a child means raising it.
    Widgets::Build(
        root, PopupRoot({920.0f, 972.0f}, std::move(body),
                        {CloseButton([popup] { popup()->Hide(); })}, [](SceneObject& object) {
                            auto& profile = object.AddComponent<PopupProfileUser>();
                            // Comes after AddComponent because it subscribes to the popup's own
                            // hide event and so needs the component.
                            AddAnimation(object, profile);
                            profile.UISprites = Sprites();
                            const std::string base = "Content/Body/";
                            profile.txtPlayerName =
                                engine::Ref<engine::ui::Text>(Widgets::Get<engine::ui::Text>(
                                    object, base + "NameRow/BtnName/Name"));
                            profile.ImgAvatar = engine::Ref<Image>(
                                Widgets::Get<Image>(object, base + "AvatarRow/BtnAvatar/Avatar"));
                            // These strings are path segments: they must match the names given to
                            // StatRow above, and their order decides the slots in TxtStats.
                            const char* rows[] = {"Wins", "Matches", "Rate"};
                            // The first three slots hold the online values and the next three the
                            // offline ones, each in the order wins, matches, rate. For "Matches",
                            // i is 1, so its online text goes to slot 1 and its offline text to
                            // slot 4.
                            for (int i = 0; i < 3; ++i) {
                                const std::string row = base + "Stats/" + rows[i] + "/";
                                profile.TxtStats[static_cast<std::size_t>(i)] =
                                    engine::Ref<engine::ui::Text>(
                                        Widgets::Get<engine::ui::Text>(object, row + "Online"));
                                profile.TxtStats[static_cast<std::size_t>(i + 3)] =
                                    engine::Ref<engine::ui::Text>(
                                        Widgets::Get<engine::ui::Text>(object, row + "Offline"));
                            }
                            // The popup is given only the names of the two templates, so neither
                            // of those popups is built here.
                            profile.editNameTemplate = EDIT_NAME;
                            profile.selectAvatarTemplate = SELECT_AVATAR;
                        }));
}

void MenuPopupTemplates::BuildEditName(SceneObject& root) {
    const auto popup = [&root] { return PopupOf<PopupEditName>(root); };
    // Apply calls ApplyPlayerName and nothing else from here, so whether the popup then closes is
    // up to that method; the close button goes straight to Hide and applies nothing. The field
    // enforces NAME_CHARACTER_LIMIT while typing.
    std::vector<WidgetDef> body = {
        Title("profile_edit_name_title"),
        InputFieldDef{.name = "NameField",
                      .sprite = Sprite("Sprites/Panel"),
                      .hintTerm = "profile_edit_name_hint",
                      .characterLimit = NAME_CHARACTER_LIMIT,
                      .fontSize = 40.0f,
                      .textColor = INK,
                      .padding = 24.0f,
                      .sizing = {.preferredHeight = 100.0f}},
        RectDef{.name = "Buttons",
                .sizing = {.preferredHeight = 100.0f},
                .children = {MainButton("BtnOk", "profile_btn_apply", GREEN, 360.0f,
                                        [popup] { popup()->ApplyPlayerName(); })}},
    };
    // The column needs 96 + 72 + 100 + 100 + 2 * 24 = 416 of the 420 units given, so there is no
    // room for another line without a taller box.
    Widgets::Build(
        root,
        PopupRoot({860.0f, 420.0f}, std::move(body), {CloseButton([popup] { popup()->Hide(); })},
                  [](SceneObject& object) {
                      auto& editor = object.AddComponent<PopupEditName>();
                      AddAnimation(object, editor);
                      editor.inputField = engine::Ref<engine::ui::InputField>(
                          Widgets::Get<engine::ui::InputField>(object, "Content/Body/NameField"));
                  }));
}

void MenuPopupTemplates::BuildSelectAvatar(SceneObject& root) {
    // Edge of one avatar and the gap between avatars. The grid's height, the box's width, the
    // row's size and the item's size are all worked out from these two, so the grid can be
    // rescaled here alone.
    constexpr float ITEM = 168.0f;
    constexpr float GAP = 24.0f;
    constexpr int COLUMNS = PopupSelectAvatar::ITEMS_PER_ROW;
    const auto popup = [&root] { return PopupOf<PopupSelectAvatar>(root); };
    const auto sprites = Sprites();
    // The first preservedAvatarCount entries of the collection are not offered for choosing and
    // are left out of the count. Without a sprite collection the count is 0 and the picker gets no
    // icons.
    const int choosable =
        sprites ? static_cast<int>(sprites->Avatars.size()) - PopupProfileUser::preservedAvatarCount
                : 0;
    // Integer division rounded up, so that a partly filled last row still counts. If a row held 4
    // items, 9 avatars would give (9 + 3) / 4 = 3 rows, and 8 would give 11 / 4 = 2.
    const int rows = (choosable + COLUMNS - 1) / COLUMNS;
    // There is one gap fewer than there are rows: three rows take 3 * 168 + 2 * 24 = 552 units.
    const float gridHeight = static_cast<float>(rows) * ITEM + static_cast<float>(rows - 1) * GAP;
    // "Marker" is a sibling of "Grid", not a child, so the grid's column does not try to place it
    // and it is not counted among the rows. Coming after the grid, it is drawn above the avatars.
    // The grid is left empty here; the rows and items come from the two template functions set in
    // the hook.
    std::vector<WidgetDef> body = {
        Title("profile_select_avatar_title"),
        RectDef{
            .name = "GridFrame",
            .sizing = {.preferredHeight = gridHeight},
            .children = {RectDef{.name = "Grid",
                                 .rect = Placement::Fill(),
                                 .layout = ColumnDef{.spacing = GAP,
                                                     .childAlignment = TextAnchor::UPPER_CENTER,
                                                     .controlWidth = false,
                                                     .controlHeight = false}},
                         ImageDef{.name = "Marker",
                                  .rect = {.size = {72.0f, 72.0f}},
                                  .sprite = Sprite("Sprites/Panel"),
                                  .color = GREEN,
                                  .type = Image::Type::SLICED,
                                  .children = {ImageDef{.name = "Icon",
                                                        .rect = Placement::Fill(12.0f),
                                                        .sprite = Sprite("Sprites/Icon_Check")}}}}},
        RectDef{.name = "Buttons",
                .sizing = {.preferredHeight = 100.0f},
                .children = {MainButton("BtnDone", "profile_btn_done", SKY, 360.0f,
                                        [popup] { popup()->Hide(); })}},
    };
    // Border and padding, title, grid, button row and the two gaps between those three children.
    // With a grid of 552 this gives 96 + 72 + 552 + 100 + 48 = 868.
    const float height = 2 * (BORDER + PADDING) + 72.0f + gridHeight + 100.0f + 2 * 24.0f;
    // The width follows the grid too, with 80 units added so that 40 stay free on each side of a
    // full row. No close button is passed, so "Done" is the one button that hides this popup. The
    // hook captures the sprites by shared pointer and the count by value, and so does not depend
    // on this function's locals.
    Widgets::Build(
        root,
        PopupRoot(
            {2 * (BORDER + PADDING) + COLUMNS * ITEM + (COLUMNS - 1) * GAP + 80.0f, height},
            std::move(body), {}, [sprites, choosable](SceneObject& object) {
                auto& picker = object.AddComponent<PopupSelectAvatar>();
                AddAnimation(object, picker);
                // Shifts past the preserved avatars: entry 0 of the picker's list is entry
                // preservedAvatarCount of the full collection. An index into one list must not be
                // used on the other without that offset. With no collection the count is 0, so the
                // null pointer is never followed.
                for (int i = 0; i < choosable; ++i) {
                    picker.SelectableAvatarIcons.push_back(
                        sprites->Avatars[static_cast<std::size_t>(
                            i + PopupProfileUser::preservedAvatarCount)]);
                }
                picker.ItemParent =
                    engine::Ref<SceneObject>(Widgets::Find(object, "Content/Body/GridFrame/Grid"));
                picker.IconSelect =
                    engine::Ref<engine::ui::RectTransform>(Widgets::Get<engine::ui::RectTransform>(
                        object, "Content/Body/GridFrame/Marker"));
                // Makes one empty row under the grid and returns it, ready to be passed to
                // itemTemplate as the parent. It captures nothing, since the sizes are
                // compile-time constants, so the picker can keep it after the build has finished.
                picker.rowTemplate = [](SceneObject& grid) -> SceneObject& {
                    // Read before the new row is created, so the count of existing rows is the new
                    // row's index: the first is "Row_0", the second "Row_1". The row is as wide as
                    // a full one even when it holds fewer items.
                    const std::size_t row = grid.GetTransform().ChildCount();
                    return Widgets::Create(
                        RectDef{.name = "Row_" + std::to_string(row),
                                .rect = {.size = {COLUMNS * ITEM + (COLUMNS - 1) * GAP, ITEM}},
                                .layout = RowDef{.spacing = GAP,
                                                 .controlWidth = false,
                                                 .controlHeight = false}},
                        &grid);
                };
                // Makes one clickable avatar in a row. The icon itself is the button's image, and
                // the index only goes into the object's name; what a click does is decided by the
                // callback the caller passes in.
                picker.itemTemplate = [](SceneObject& row, SpriteRef icon, int index,
                                         std::function<void()> onClick) -> SceneObject& {
                    // SIMPLE scales the picture as a whole, where SLICED would keep its corners at
                    // their own size, which suits panels but would distort an avatar.
                    return Widgets::Create(ButtonDef{.name = "Item_" + std::to_string(index),
                                                     .rect = {.size = {ITEM, ITEM}},
                                                     .sprite = std::move(icon),
                                                     .type = Image::Type::SIMPLE,
                                                     .onClick = std::move(onClick)},
                                           &row);
                };
            }));
}

void MenuPopupTemplates::BuildPlayerType(SceneObject& root) {
    const auto popup = [&root] { return PopupOf<PopupPlayerType>(root); };
    // The two answers take 2 * 300 + 32 = 632 units of the 704 that a box 800 wide leaves inside
    // its padding.
    std::vector<WidgetDef> body = {
        Title("player_type_title"),
        ButtonRow(32.0f, {MainButton("BtnHuman", "player_type_human", SKY, 300.0f,
                                     [popup] { popup()->OnBtnHumanClicked(); }),
                          MainButton("BtnBot", "player_type_bot", SKY, 300.0f,
                                     [popup] { popup()->OnBtnBotClicked(); })}),
    };
    // No close button is passed, so the popup offers only its two answers. The column needs 96 +
    // 72 + 100 + 24 = 292 of the 300 units of height.
    Widgets::Build(root, PopupRoot({800.0f, 300.0f}, std::move(body), {}, [](SceneObject& object) {
                       auto& chooser = object.AddComponent<PopupPlayerType>();
                       AddAnimation(object, chooser);
                   }));
}

void MenuPopupTemplates::BuildProgress(SceneObject& root) {
    const auto popup = [&root] { return PopupOf<PopupProgress>(root); };
    // The title, message and button label are all filled in later through the references below, so
    // this tree fixes only their place and size. The icon sits in a frame of its own, 128 high, so
    // that the column sizes the frame and leaves the icon's 120 by 120 rect alone, which also lets
    // it turn freely.
    std::vector<WidgetDef> body = {
        Title(""),
        RectDef{.name = "IconFrame",
                .sizing = {.preferredHeight = 128.0f},
                .children = {ImageDef{.name = "Icon",
                                      .rect = {.size = {120.0f, 120.0f}},
                                      .sprite = Sprite(ICON_LOADING),
                                      .color = SKY,
                                      .preserveAspect = true}}},
        TextDef{.name = "Message",
                .fontSize = 34.0f,
                .color = INK,
                .sizing = {.preferredHeight = 96.0f}},
        RectDef{.name = "Buttons",
                .sizing = {.preferredHeight = 100.0f},
                // Its label is the opener's (SetBtnText), not a term.
                .children = {ButtonDef{.name = "BtnOk",
                                       .rect = {.size = {360.0f, 100.0f}},
                                       .sprite = Sprite("Sprites/Button"),
                                       .color = WOOD,
                                       .text = " ",
                                       .onClick = [popup] { popup()->OnBtnOkClicked(); }}}},
    };
    // Four children and three gaps: 96 + 72 + 128 + 96 + 100 + 72 = 564. A long message has to fit
    // its 96 units, because the box does not grow with the text.
    Widgets::Build(
        root,
        PopupRoot(
            {820.0f, 2 * (BORDER + PADDING) + 72.0f + 128.0f + 96.0f + 100.0f + 3 * 24.0f},
            std::move(body), {}, [](SceneObject& object) {
                auto& progress = object.AddComponent<PopupProgress>();
                AddAnimation(object, progress);
                const std::string base = "Content/Body/";
                progress.txtTitle = engine::Ref<engine::ui::Text>(
                    Widgets::Get<engine::ui::Text>(object, base + "Title"));
                progress.txtMessage = engine::Ref<engine::ui::Text>(
                    Widgets::Get<engine::ui::Text>(object, base + "Message"));
                // "Label" does not appear in the definition above: it is the child that the button
                // makes for its own text.
                progress.txtBtnOk = engine::Ref<engine::ui::Text>(
                    Widgets::Get<engine::ui::Text>(object, base + "Buttons/BtnOk/Label"));
                // Taken as a plain reference first because it is needed twice: for the popup's own
                // reference and to reach the object that gets the spinning animator.
                auto& icon = Widgets::Get<Image>(object, base + "IconFrame/Icon");
                progress.IconLoading = engine::Ref<Image>(icon);
                // Loaded along with the popup, so the error picture is already at hand when the
                // popup has to swap it in.
                progress.spriteIconNetworkError = Sprite(ICON_NETWORK_ERROR);
                // A whole turn clockwise per second, for as long as it waits.
                auto spin = std::make_shared<engine::AnimationClip>("Spin", SPIN_SECONDS, true);
                // The empty path means the object carrying the animator, here the icon. Negative
                // degrees turn clockwise. The tangents equal the slope of the line, -360 degrees
                // over one second, so the speed is constant and the jump from -360 back to 0 at
                // the loop cannot be seen. If SPIN_SECONDS changes, the tangents must become -360
                // / SPIN_SECONDS, or the icon will speed up and slow down within each turn.
                spin->SetCurve("", engine::AnimationClip::Property::ROTATION_Z,
                               engine::AnimationCurve({{0.0f, 0.0f, -360.0f, -360.0f},
                                                       {SPIN_SECONDS, -360.0f, -360.0f, -360.0f}}));
                // A second animator, apart from the one AddAnimation puts on the root, so the spin
                // runs on its own while the box is shown or hidden.
                auto& animator = icon.Object().AddComponent<engine::Animator>();
                // Unscaled time keeps the icon turning even when game time is slowed or stopped.
                animator.SetUpdateMode(engine::Animator::UpdateMode::UNSCALED);
                animator.AddState("Spin", spin);
                progress.IconAnimation = engine::Ref<engine::Animator>(animator);
            }));
}

void MenuPopupTemplates::BuildGameRules(SceneObject& root) {
    constexpr float PICTURE = 128.0f;
    constexpr float ROW_SPACING = 24.0f;  // the body column's
    // This popup has no class of its own: the handlers only need Hide, so the base popup is used
    // directly, and the hook below adds that same type.
    const auto popup = [&root] { return PopupOf<framework::ui::game::BaseAnimationPopup>(root); };
    std::vector<WidgetDef> body = {Title("rules_title")};
    // RULE_TERMS sets the number of rows and RULE_PICTURES is read with the same index, so the two
    // lists must be kept in the same order and the second must not be shorter. The text's left
    // inset of 168 is the picture's 16 offset plus its 128 width plus a gap of 24. A row is 152
    // high, which leaves 12 units above and below the picture.
    for (std::size_t i = 0; i < std::size(RULE_TERMS); ++i) {
        // Picture and text placed by their own rects: the text wraps in what the picture
        // leaves of the row.
        body.push_back(
            ImageDef{.name = "Rule_" + std::to_string(i),
                     .sprite = Sprite("Sprites/Panel"),
                     .color = ROW,
                     .type = Image::Type::SLICED,
                     .sizing = {.preferredHeight = PICTURE + 24.0f},
                     .children = {ImageDef{.name = "Picture",
                                           .rect = {.anchor = Anchor::LEFT,
                                                    .position = {16.0f, 0.0f},
                                                    .size = {PICTURE, PICTURE}},
                                           .sprite = Sprite(RULE_PICTURES[i]),
                                           .preserveAspect = true},
                                  TextDef{.name = "Text",
                                          .rect = {.anchor = Anchor::FILL,
                                                   .inset = {PICTURE + 40.0f, 24.0f, 12.0f, 12.0f}},
                                          .term = RULE_TERMS[i],
                                          .fontSize = 28.0f,
                                          .color = INK,
                                          .alignment = TextAnchor::MIDDLE_LEFT}}});
    }
    body.push_back(RectDef{.name = "Buttons",
                           .sizing = {.preferredHeight = 100.0f},
                           .children = {MainButton("BtnOk", "rules_btn_ok", GREEN, 360.0f,
                                                   [popup] { popup()->Hide(); })}});
    const float rows = static_cast<float>(std::size(RULE_TERMS));
    // The column holds the title, the rules and the button row, so there is one gap more than
    // there are rules. Each rule adds 152 + 24 = 176 units to a fixed 292; three rules would make
    // a box 820 high. ROW_SPACING must equal the spacing that PopupRoot gives the body column.
    const float height = 2 * (BORDER + PADDING) + 72.0f + rows * (PICTURE + 24.0f) + 100.0f +
                         (rows + 1.0f) * ROW_SPACING;
    Widgets::Build(root,
                   PopupRoot({920.0f, height}, std::move(body),
                             {CloseButton([popup] { popup()->Hide(); })}, [](SceneObject& object) {
                                 auto& rules =
                                     object.AddComponent<framework::ui::game::BaseAnimationPopup>();
                                 AddAnimation(object, rules);
                             }));
}

namespace {

// A caption above its field, in a column that takes `share` of the row.
RectDef LabelledField(std::string name, std::string labelTerm, std::size_t limit, float share) {
    // The inner names "Label" and "Field" are the same for every use, and only the outer name
    // differs, so a hook reaches the input as, for example, "Fields/Host/Field". The height comes
    // to 40 + 8 + 96 = 144, which is what BuildServerSettings reserves as FIELDS. The share is a
    // weight against the neighbours in the row, not a width.
    return RectDef{.name = std::move(name),
                   .layout = ColumnDef{.spacing = 8.0f},
                   .sizing = {.flexibleWidth = share},
                   .children = {TextDef{.name = "Label",
                                        .term = std::move(labelTerm),
                                        .fontSize = 28.0f,
                                        .bold = true,
                                        .color = INK,
                                        .alignment = TextAnchor::MIDDLE_LEFT,
                                        .sizing = {.preferredHeight = 40.0f}},
                                InputFieldDef{.name = "Field",
                                              .sprite = Sprite("Sprites/Panel"),
                                              .characterLimit = limit,
                                              .fontSize = 36.0f,
                                              .textColor = INK,
                                              .padding = 20.0f,
                                              .sizing = {.preferredHeight = 96.0f}}}};
}

// A line or two of text across a box of that width, wrapped inside its padding.
TextDef BodyText(std::string name, std::string term, float size, float height, float boxWidth) {
    // The text needs a preferred width to wrap against, so it is given the inside of the box: 900
    // - 96 = 804. The boxWidth passed in must therefore be the width that is also passed to
    // PopupRoot.
    return TextDef{
        .name = std::move(name),
        .term = std::move(term),
        .fontSize = size,
        .color = SOFT_INK,
        .sizing = {.preferredWidth = boxWidth - 2 * (BORDER + PADDING), .preferredHeight = height}};
}

}  // namespace

void MenuPopupTemplates::BuildServerSettings(SceneObject& root) {
    // Heights of the body's parts, named because each is used twice: once in the part's own
    // definition and once in the sum for the box.
    constexpr float HINT = 76.0f;
    constexpr float FIELDS = 144.0f;
    constexpr float OVERRIDE = 40.0f;
    constexpr float MESSAGE = 72.0f;
    constexpr float WIDTH = 900.0f;
    const auto popup = [&root] { return PopupOf<PopupServerSettings>(root); };
    // "Override" and "Message" start without text but keep their preferred heights, so the buttons
    // do not move when the popup writes into them. With shares of 2 and 1, the host field gets
    // twice as much of the row's free width as the port field: of 804 - 24 = 780 units, that is
    // 520 and 260 when neither asks for a width of its own.
    std::vector<WidgetDef> body = {
        Title("server_settings_title"),
        BodyText("Hint", "server_settings_hint", 28.0f, HINT, WIDTH),
        RectDef{.name = "Fields",
                .layout = RowDef{.spacing = 24.0f},
                .sizing = {.preferredHeight = FIELDS},
                .children = {LabelledField("Host", "server_settings_host",
                                           PopupServerSettings::HOST_CHARACTER_LIMIT, 2.0f),
                             LabelledField("Port", "server_settings_port",
                                           PopupServerSettings::PORT_CHARACTER_LIMIT, 1.0f)}},
        BodyText("Override", "", 24.0f, OVERRIDE, WIDTH),
        TextDef{.name = "Message",
                .fontSize = 28.0f,
                .bold = true,
                .color = INK,
                .sizing = {.preferredWidth = WIDTH - 2 * (BORDER + PADDING),
                           .preferredHeight = MESSAGE}},
        ButtonRow(24.0f, {MainButton("BtnReset", "server_settings_reset", WOOD, 340.0f,
                                     [popup] { popup()->Reset(); }),
                          MainButton("BtnSave", "server_settings_save", GREEN, 340.0f,
                                     [popup] { popup()->Save(); })}),
    };
    // Six children and five gaps: 96 + 72 + 76 + 144 + 40 + 72 + 100 + 120 = 720. A new part needs
    // both its height and another 24 added here.
    const float height = 2 * (BORDER + PADDING) + 72.0f + HINT + FIELDS + OVERRIDE + MESSAGE +
                         BUTTON_ROW_HEIGHT + 5 * 24.0f;
    Widgets::Build(root,
                   PopupRoot({WIDTH, height}, std::move(body),
                             {CloseButton([popup] { popup()->Hide(); })}, [](SceneObject& object) {
                                 auto& settings = object.AddComponent<PopupServerSettings>();
                                 AddAnimation(object, settings);
                                 const std::string base = "Content/Body/";
                                 // The paths follow the nesting above: the row "Fields", the outer
                                 // name given to LabelledField, then its inner "Field".
                                 settings.hostField = Widgets::RefTo<engine::ui::InputField>(
                                     object, base + "Fields/Host/Field");
                                 settings.portField = Widgets::RefTo<engine::ui::InputField>(
                                     object, base + "Fields/Port/Field");
                                 settings.txtMessage =
                                     Widgets::RefTo<engine::ui::Text>(object, base + "Message");
                                 settings.txtOverride =
                                     Widgets::RefTo<engine::ui::Text>(object, base + "Override");
                             }));
}

void MenuPopupTemplates::BuildHost(SceneObject& root) {
    constexpr float MESSAGE = 76.0f;
    constexpr float ADDRESSES = 168.0f;
    constexpr float NOTE = 64.0f;
    constexpr float WIDTH = 860.0f;
    const auto popup = [&root] { return PopupOf<PopupHost>(root); };
    // The addresses sit in a tinted panel whose text is empty until the popup fills it. An inset
    // of 16 leaves that text 168 - 32 = 136 units of height, and with rich text off the string is
    // shown exactly as given.
    std::vector<WidgetDef> body = {
        Title("menu_host_title"),
        BodyText("Message", "menu_host_message", 28.0f, MESSAGE, WIDTH),
        ImageDef{.name = "Addresses",
                 .sprite = Sprite("Sprites/Panel"),
                 .color = ROW,
                 .type = Image::Type::SLICED,
                 .sizing = {.preferredHeight = ADDRESSES},
                 .children = {TextDef{.name = "Text",
                                      .rect = Placement::Fill(16.0f),
                                      .fontSize = 48.0f,
                                      .bold = true,
                                      .color = INK,
                                      .richText = false}}},
        BodyText("Note", "menu_host_note", 24.0f, NOTE, WIDTH),
        ButtonRow(24.0f, {MainButton("BtnStop", "menu_host_stop", RED, 340.0f,
                                     [popup] { popup()->OnBtnStopClicked(); }),
                          MainButton("BtnOpen", "menu_host_open", GREEN, 340.0f,
                                     [popup] { popup()->OnBtnOpenLobbyClicked(); })}),
    };
    // Five children and four gaps: 96 + 72 + 76 + 168 + 64 + 100 + 96 = 672.
    const float height =
        2 * (BORDER + PADDING) + 72.0f + MESSAGE + ADDRESSES + NOTE + BUTTON_ROW_HEIGHT + 4 * 24.0f;
    // No close button is passed, so the player leaves through "Stop" or "Open", and it is up to
    // those two handlers to hide the popup.
    Widgets::Build(root, PopupRoot({WIDTH, height}, std::move(body), {}, [](SceneObject& object) {
                       auto& host = object.AddComponent<PopupHost>();
                       AddAnimation(object, host);
                       host.txtAddresses =
                           Widgets::RefTo<engine::ui::Text>(object, "Content/Body/Addresses/Text");
                   }));
}

}  // namespace gallop::menu
