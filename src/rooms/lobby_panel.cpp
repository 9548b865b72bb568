/*
 * Builds the lobby's widgets from nested definitions and wires the components that drive them: the
 * panel itself, the room row, the notice and the code popup. Each definition first describes a
 * tree of named children, then its setup function adds components to the finished root and finds
 * the children by path. The child names are therefore a contract: renaming one means changing the
 * paths in the setup that looks it up. Build creates a new object under a parent, while the three
 * template builders fill a root they are given.
 */
#include "rooms/lobby_panel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "framework/ui/popup_notification.h"
#include "framework/ui/ui_panel.h"
#include "menu/menu_popup_templates.h"
#include "menu/menu_state.h"
#include "rooms/lobby.h"
#include "rooms/lobby_layout.h"
#include "rooms/popup_join_code.h"
#include "rooms/room_item_list.h"
#include "rooms/room_item_sprites.h"

namespace gallop::rooms {
namespace {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::ColumnDef;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RowDef;
using engine::ui::ScrollListDef;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::Widgets;
using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

// The look's neutral panel and its ink, the sky blue of neutral actions, the green of "go".
constexpr engine::Color CREAM{0.985f, 0.958f, 0.895f, 1.0f};
// Behind the room list, where it shows as a rim 8 units wide because the cream list is inset by
// that much, and on the back button.
constexpr engine::Color WOOD{0.50f, 0.31f, 0.19f, 1.0f};
constexpr engine::Color INK{0.20f, 0.15f, 0.11f, 1.0f};
// Captions and hints use this paler ink, so the values and titles in INK stand out beside them.
constexpr engine::Color SOFT_INK{0.42f, 0.32f, 0.24f, 1.0f};
constexpr engine::Color SKY{0.18f, 0.52f, 0.86f, 1.0f};
// Marks the ways into an existing room (quick join, join by code and the popup's own button),
// while the two create buttons are SKY.
constexpr engine::Color GO{0.22f, 0.66f, 0.30f, 1.0f};
// Slightly see-through, so what lies under a notice still shows faintly.
constexpr engine::Color NOTICE{0.16f, 0.12f, 0.10f, 0.92f};
// A refusal on a popup: a dark red that reads on the cream.
constexpr engine::Color ERROR_INK{0.72f, 0.16f, 0.12f, 1.0f};
constexpr float PANEL_FADE_SECONDS = 0.2f;

// Called while a definition is being put together, so the lookup happens each time the panel or a
// template is built and not once at program start.
SpriteRef Sprite(const std::string& name) {
    return engine::TextureLibrary::AppSprite(name);
}

// A statistic's icon on a sky disc.
ImageDef StatIcon(std::string icon) {
    // The glyph is inset by 12 on each side, so at the preferred size it has 60 - 24 = 36 units.
    // It keeps its proportions there, whatever the shape of the icon.
    return ImageDef{.name = "Icon",
                    .sprite = Sprite("Sprites/Disc"),
                    .color = SKY,
                    .sizing = {.preferredWidth = 60.0f, .preferredHeight = 60.0f},
                    .children = {ImageDef{.name = "Glyph",
                                          .rect = Placement::Fill(12.0f),
                                          .sprite = Sprite(std::move(icon)),
                                          .preserveAspect = true}}};
}

// One statistic: an icon on a sky disc, its caption and the value on the right.
RectDef Stat(std::string name, std::string captionTerm, std::string icon) {
    // The name becomes part of a path: the setup in Build reaches the number as "Stats/Ping/Value"
    // for the row named "Ping". The caption is the flexible part and takes the width that the icon
    // and the value leave over, which pushes the value to the right edge. The dash stands there
    // until the lobby writes a number.
    return RectDef{.name = std::move(name),
                   .layout = RowDef{.spacing = 16.0f,
                                    .childAlignment = TextAnchor::MIDDLE_LEFT,
                                    .expandWidth = false},
                   .children = {
                       StatIcon(std::move(icon)),
                       TextDef{.name = "Caption",
                               .term = std::move(captionTerm),
                               .fontSize = 28.0f,
                               .color = SOFT_INK,
                               .alignment = TextAnchor::MIDDLE_LEFT,
                               .wrap = false,
                               .sizing = {.flexibleWidth = 1.0f}},
                       TextDef{.name = "Value",
                               .text = "-",
                               .fontSize = 40.0f,
                               .bold = true,
                               .color = INK,
                               .alignment = TextAnchor::MIDDLE_RIGHT,
                               .wrap = false,
                               .sizing = {.preferredWidth = 200.0f}},
                   }};
}

// While this game hosts: where friends connect, the caption over the addresses (cut at the
// panel when there are more than its width holds).
RectDef HostStat() {
    // Starts inactive, and LobbyLayout makes the statistics taller when it turns active. The
    // caption (26) and the value (38) fill the 64 units of "Lines". Shown, the row needs those 64
    // plus the column's spacing of 8, so 72, while HOST_ROW_HEIGHT adds 68. The difference fits
    // because, with rows as high as their 60 unit discs, the other three leave 240 - 32 - 180 - 16
    // = 12 units spare. The value has rich text off, so an address is shown as written.
    return RectDef{
        .name = "Host",
        .layout =
            RowDef{
                .spacing = 16.0f, .childAlignment = TextAnchor::MIDDLE_LEFT, .expandWidth = false},
        .active = false,
        .children = {
            StatIcon("Sprites/Icon_Host"),
            RectDef{
                .name = "Lines",
                .sizing = {.preferredHeight = 64.0f, .flexibleWidth = 1.0f},
                .clip = true,
                .children = {TextDef{.name = "Caption",
                                     .rect = {.anchor = Anchor::FILL_TOP, .size = {0.0f, 26.0f}},
                                     .term = "lobby_stat_host",
                                     .fontSize = 22.0f,
                                     .color = SOFT_INK,
                                     .alignment = TextAnchor::MIDDLE_LEFT,
                                     .wrap = false},
                             TextDef{.name = "Value",
                                     .rect = {.anchor = Anchor::FILL_BOTTOM, .size = {0.0f, 38.0f}},
                                     .fontSize = 32.0f,
                                     .bold = true,
                                     .color = INK,
                                     .alignment = TextAnchor::MIDDLE_LEFT,
                                     .wrap = false,
                                     .richText = false}}},
        }};
}

// The lobby binds the clicks once its component exists (see Build).
ButtonDef MainButton(std::string name, std::string term, engine::Color color) {
    // No placement is given here: LobbyLayout finds the button by its name's reference and sets
    // both position and size.
    return ButtonDef{.name = std::move(name),
                     .sprite = Sprite("Sprites/GlossyButton"),
                     .color = color,
                     .term = std::move(term),
                     .fontSize = 34.0f};
}

}  // namespace

// The new object belongs to the scene under the parent; the caller gets a reference to its Lobby
// component and owns nothing. The callbacks such as OnRoomJoined are left unset here and are for
// the caller to fill in.
Lobby& LobbyPanel::Build(SceneObject& parent) {
    // The title, statistics, room list and five buttons carry no rectangle of their own, since
    // LobbyLayout places them for the shape of the screen. They are direct children of the root
    // because those placements are measured from its edges. What lies inside them is placed here,
    // relative to its own parent, and so follows along when they are resized.
    SceneObject& built = Widgets::Create(
        RectDef{
            .name = NAME,
            .rect = Placement::Fill(),
            .group = GroupDef{},
            .children =
                {
                    ImageDef{.name = "Title",
                             .sprite = Sprite("Sprites/TitleRibbon"),
                             .type = Image::Type::SLICED,
                             .children = {TextDef{.name = "Text",
                                                  .rect = Placement::Fill(12.0f),
                                                  .term = "lobby_title",
                                                  .fontSize = 56.0f,
                                                  .bold = true,
                                                  .wrap = false}}},
                    ImageDef{.name = "Stats",
                             .sprite = Sprite("Sprites/Panel"),
                             .color = CREAM,
                             .type = Image::Type::SLICED,
                             .layout = ColumnDef{.padding = {24.0f, 24.0f, 16.0f, 16.0f},
                                                 .spacing = 8.0f},
                             .children = {Stat("Ping", "lobby_stat_ping", "Sprites/Icon_Ping"),
                                          Stat("Online", "lobby_stat_online",
                                               "Sprites/Icon_People"),
                                          Stat("InRooms", "lobby_stat_in_rooms",
                                               "Sprites/Icon_Rooms"),
                                          HostStat()}},
                    ImageDef{
                        .name = "Rooms",
                        .sprite = Sprite("Sprites/Panel"),
                        .color = WOOD,
                        .type = Image::Type::SLICED,
                        .children =
                            {ScrollListDef{.name = "List",
                                           .rect = Placement::Fill(8.0f),
                                           .sprite = Sprite("Sprites/Panel"),
                                           .color = CREAM,
                                           .padding = {16.0f, 16.0f, 16.0f, 16.0f},
                                           .spacing = 16.0f},
                             TextDef{.name = "Empty",
                                     .rect = Placement::Fill(48.0f),
                                     .term = "lobby_empty_list",
                                     .fontSize = 30.0f,
                                     .color = SOFT_INK}}},
                    MainButton("BtnQuickJoin", "lobby_btn_quick_join", GO),
                    MainButton("BtnCreate", "lobby_btn_create", SKY),
                    MainButton("BtnJoinCode", "lobby_btn_join_code", GO),
                    MainButton("BtnCreatePrivate", "lobby_btn_create_private", SKY),
                    ButtonDef{.name = "BtnBack",
                              .sprite = Sprite("Sprites/GlossyButton"),
                              .color = WOOD,
                              .children = {ImageDef{.name = "Icon",
                                                    .rect = Placement::Fill(28.0f),
                                                    .sprite = Sprite("Sprites/Icon_Back"),
                                                    .preserveAspect = true}}},
                },
            .setup =
                [](SceneObject& root) {
                    // Sits on the same root that LobbyLayout measures, so the parts are arranged
                    // within the safe area without knowing about it.
                    root.AddComponent<framework::ui::loading::SafeAreaFrame>();
                    // Added before the panel, which is handed its address below.
                    auto& fader = root.AddComponent<framework::ui::AnimFadeCanvasGroup>();
                    fader.fadeInDuration = PANEL_FADE_SECONDS;
                    fader.fadeOutDuration = PANEL_FADE_SECONDS;
                    // Has to be on the same object as the Lobby: Lobby::Panel looks for it there
                    // and throws std::logic_error when it is missing.
                    auto& panel = root.AddComponent<framework::ui::UIPanel>();
                    panel.SetFader(&fader);
                    // Building the lobby does not bring it on screen; the panel stays hidden until
                    // it is shown.
                    panel.initialVisible = false;
                    auto& source = root.AddComponent<engine::AudioSource>();

                    // The fields are filled after AddComponent returns, so code that runs as part
                    // of the adding itself would still find them empty.
                    auto& component = root.AddComponent<Lobby>();
                    // A plain pointer to the shared state, not a copy: the lobby sees changes made
                    // elsewhere, and the state has to outlive the lobby.
                    component.MenuState = &menu::MenuState::Shared();
                    // "Content" appears in no definition here: it is the child that the scroll
                    // list makes for its rows. The rows belong under it, not under "List", to be
                    // stacked and scrolled.
                    component.ListContent = engine::Ref<SceneObject>(
                        &Widgets::Find(root, "Rooms/List/Content"));
                    // A sibling of the list and not one of its rows, so it stays in place when the
                    // rows are cleared and takes no part in their stacking.
                    component.EmptyListHint =
                        engine::Ref<SceneObject>(&Widgets::Find(root, "Rooms/Empty"));
                    component.TxtNetworkPing = Widgets::RefTo<engine::ui::Text>(root, "Stats/Ping/Value");
                    component.TxtOnlinePlayers =
                        Widgets::RefTo<engine::ui::Text>(root, "Stats/Online/Value");
                    component.TxtPlayerInRooms =
                        Widgets::RefTo<engine::ui::Text>(root, "Stats/InRooms/Value");
                    // LobbyLayout gets the same object further down. The row's active flag is all
                    // that connects the two: when the lobby switches it, the layout notices in its
                    // next Update and moves the room list to make space.
                    component.HostRow = engine::Ref<SceneObject>(&Widgets::Find(root, "Stats/Host"));
                    component.TxtHostAddress =
                        Widgets::RefTo<engine::ui::Text>(root, "Stats/Host/Lines/Value");
                    component.AudioSource = engine::Ref<engine::AudioSource>(&source);
                    // Looked up once, at build time. The lobby holds a shared pointer, so the clip
                    // stays alive for as long as the lobby does.
                    component.SoundKicked =
                        engine::Resources::Shared<engine::AudioClipLibrary>(
                            engine::AudioClipLibrary::NAME)
                            .Find(SOUND_KICKED);
                    // These are names only. Rows, notices and the code popup are made from them
                    // later, so the templates must be registered by the time the first one is
                    // needed.
                    component.roomItemTemplate = ROOM_ITEM_TEMPLATE;
                    component.notificationTemplate = NOTIFICATION_TEMPLATE;
                    component.joinCodeTemplate = JOIN_CODE_TEMPLATE;

                    // References to the widgets are collected here once, so that laying out does
                    // not search the tree by name. A reference left empty would not fail: the
                    // layout skips it and that part keeps the rectangle it was built with.
                    auto& layout = root.AddComponent<LobbyLayout>();
                    using engine::ui::RectTransform;
                    layout.Back = Widgets::RefTo<RectTransform>(root, "BtnBack");
                    layout.Title = Widgets::RefTo<RectTransform>(root, "Title");
                    layout.Stats = Widgets::RefTo<RectTransform>(root, "Stats");
                    layout.Rooms = Widgets::RefTo<RectTransform>(root, "Rooms");
                    layout.QuickJoin = Widgets::RefTo<RectTransform>(root, "BtnQuickJoin");
                    layout.Create = Widgets::RefTo<RectTransform>(root, "BtnCreate");
                    layout.CreatePrivate = Widgets::RefTo<RectTransform>(root, "BtnCreatePrivate");
                    layout.JoinCode = Widgets::RefTo<RectTransform>(root, "BtnJoinCode");
                    layout.HostRow = engine::Ref<SceneObject>(&Widgets::Find(root, "Stats/Host"));

                    // The click listeners hold this reference and not the component's address, and
                    // ask it again on each click, so a click that comes after the lobby is gone
                    // does nothing.
                    const engine::Ref<Lobby> ref(&component);
                    // Captures the root by reference, which is fine for a helper used only within
                    // this setup. The listener it stores lives longer and therefore copies what it
                    // needs, the lobby's reference and the method to call.
                    const auto bind = [&root, ref](const char* path, void (Lobby::*click)()) {
                        Widgets::Get<engine::ui::Button>(root, path).onClick.AddListener(
                            [ref, click] {
                                if (Lobby* target = ref.Get()) {
                                    (target->*click)();
                                }
                            });
                    };
                    // Bound here are the methods that take no argument. OnRoomItemClicked needs a
                    // room's name and so cannot go through this helper; it belongs to the rows,
                    // which do not exist yet.
                    bind("BtnQuickJoin", &Lobby::OnBtnJoinQuickClicked);
                    bind("BtnCreate", &Lobby::OnBtnCreateRoomClicked);
                    bind("BtnCreatePrivate", &Lobby::OnBtnCreatePrivateRoomClicked);
                    bind("BtnJoinCode", &Lobby::OnBtnJoinCodeClicked);
                    bind("BtnBack", &Lobby::OnBtnBackClicked);
                }},
        &parent);
    // Not null, because the setup above added the component to this very object before Create
    // returned.
    return *built.GetComponent<Lobby>();
}

// Fills the given root with one row of the room list; the whole row is the button. From the left,
// the avatar covers 56 to 160 and the title box starts at 184, a gap of 24. From the right, the
// player count covers 40 to 190 and the title box ends at 200, a gap of 10. The title gets the
// width between, so moving or widening either neighbour means changing the box's insets too.
void LobbyPanel::BuildRoomItem(SceneObject& root) {
    Widgets::Build(
        root,
        ButtonDef{.sprite = Sprite("Sprites/Panel"),
                  .color = CREAM,
                  .sizing = {.preferredHeight = ROW_HEIGHT},
                  .children = {ImageDef{.name = "Frame",
                                        .rect = Placement::Fill(),
                                        .sprite = Sprite("Sprites/Frame"),
                                        .type = Image::Type::SLICED},
                               ImageDef{.name = "Avatar",
                                        .rect = {.anchor = Anchor::LEFT,
                                                 .position = {56.0f, 0.0f},
                                                 .size = {104.0f, 104.0f}},
                                        .preserveAspect = true},
                               RectDef{.name = "TitleBox",
                                       .rect = {.anchor = Anchor::FILL,
                                                .inset = {184.0f, 200.0f, 8.0f, 8.0f}},
                                       .clip = true,
                                       // A host name is whatever another device sent: shown as
                                       // written, never read as markup, cut at the box.
                                       .children = {TextDef{.name = "Title",
                                                            .term = "label_room_title",
                                                            .fontSize = 34.0f,
                                                            .bold = true,
                                                            .color = INK,
                                                            .alignment = TextAnchor::MIDDLE_LEFT,
                                                            .wrap = false,
                                                            .richText = false}}},
                               TextDef{.name = "Players",
                                       .rect = {.anchor = Anchor::RIGHT,
                                                .position = {-40.0f, 0.0f},
                                                .size = {150.0f, 80.0f}},
                                       .fontSize = 40.0f,
                                       .bold = true,
                                       .color = INK,
                                       .alignment = TextAnchor::MIDDLE_RIGHT,
                                       .wrap = false}},
                  .setup = [](SceneObject& object) {
                      auto& row = object.AddComponent<RoomItemList>();
                      // The asset that LobbyManifest registers under this name; it has to be
                      // available before the first row is built.
                      row.RoomItemSprites =
                          engine::Resources::Load<rooms::RoomItemSprites>(RoomItemSprites::NAME);
                      // Referenced as LocalizedText and not as Text, because the title is made
                      // from a term: the row works with the translated label, not with a fixed
                      // string.
                      row.TxtRoomTitle =
                          Widgets::RefTo<engine::ui::LocalizedText>(object, "TitleBox/Title");
                      // The definition gives the avatar no sprite, so the picture has to come from
                      // the row once it knows its room.
                      row.ImgHostAvatar = Widgets::RefTo<engine::ui::Image>(object, "Avatar");
                      row.ImgFrame = Widgets::RefTo<engine::ui::Image>(object, "Frame");
                      row.TxtJoinedPlayers = Widgets::RefTo<engine::ui::Text>(object, "Players");
                      row.Button = Widgets::RefTo<engine::ui::Button>(object, "");
                      // Thousands of rooms may be listed: the rows out of view cost nothing.
                      if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) {
                          // Holds as long as the children stay inside the row's rectangle. One
                          // that reached beyond it would disappear together with the row while
                          // still partly in view.
                          rect->SetBoundsChildren(true);
                      }
                  }});
}

// A strip of 880 by 150, set 240 above the centre of its parent. With the inset of 24 on each side
// the message has 832 by 102 units to fit in. It is built without text, which the popup fills in
// through the reference it gets below.
void LobbyPanel::BuildNotification(SceneObject& root) {
    Widgets::Build(
        root,
        RectDef{.rect = {.anchor = Anchor::CENTER,
                         .position = {0.0f, 240.0f},
                         .size = {880.0f, 150.0f}},
                .children = {ImageDef{.name = "Box",
                                      .rect = Placement::Fill(),
                                      .sprite = Sprite("Sprites/Panel"),
                                      .color = NOTICE,
                                      .type = Image::Type::SLICED,
                                      .children = {TextDef{.name = "Message",
                                                           .rect = Placement::Fill(24.0f),
                                                           .fontSize = 32.0f,
                                                           .bold = true}}}},
                .setup = [](SceneObject& object) {
                    auto& popup = object.AddComponent<framework::ui::PopupNotification>();
                    popup.SetTxtMessage(&Widgets::Get<engine::ui::Text>(object, "Box/Message"));
                }});
}

// Builds the popup in which a room's code is typed. The body is a stack of five parts, and the
// popup's outer size is worked out from their heights, so the two must be changed together.
void LobbyPanel::BuildJoinCode(SceneObject& root) {
    using menu::MenuPopupTemplates;
    // These heights are used twice, in the definitions and in the total below, so a change here
    // reaches both.
    constexpr float FIELD_HEIGHT = 120.0f;
    constexpr float HINT_HEIGHT = 76.0f;
    constexpr float MESSAGE_HEIGHT = 76.0f;
    constexpr float BUTTONS_HEIGHT = 100.0f;
    constexpr float WIDTH = 860.0f;
    // The width left inside the box once border and padding are taken off on both sides. The hint
    // and the message ask for exactly this much.
    constexpr float INNER =
        WIDTH - 2.0f * (MenuPopupTemplates::BOX_BORDER + MenuPopupTemplates::BOX_PADDING);
    // The component does not exist yet when the buttons are defined, since the setup at the end
    // adds it. The lookup therefore waits for the click. It refers to the root itself, which the
    // buttons live under, and needs the PopupJoinCode to stay on it.
    const auto popup = [&root] { return root.GetComponent<PopupJoinCode>(); };
    // Listed from top to bottom. The character limit comes from PopupJoinCode, so the field and
    // the popup's own code share one number. The message starts without text but has its height
    // reserved, so the button below does not move when a refusal appears.
    std::vector<engine::ui::WidgetDef> body = {
        MenuPopupTemplates::Title("lobby_join_code_title"),
        TextDef{.name = "Hint",
                .term = "lobby_join_code_hint",
                .fontSize = 28.0f,
                .color = SOFT_INK,
                .sizing = {.preferredWidth = INNER, .preferredHeight = HINT_HEIGHT}},
        engine::ui::InputFieldDef{.name = "CodeField",
                                  .sprite = Sprite("Sprites/Panel"),
                                  .hintTerm = "lobby_join_code_field_hint",
                                  .characterLimit = PopupJoinCode::CHARACTER_LIMIT,
                                  .fontSize = 56.0f,
                                  .textColor = INK,
                                  .padding = 28.0f,
                                  .sizing = {.preferredHeight = FIELD_HEIGHT}},
        TextDef{.name = "Message",
                .fontSize = 28.0f,
                .bold = true,
                .color = ERROR_INK,
                .sizing = {.preferredWidth = INNER, .preferredHeight = MESSAGE_HEIGHT}},
        RectDef{
            .name = "Buttons",
            .sizing = {.preferredHeight = BUTTONS_HEIGHT},
            .children = {MenuPopupTemplates::MainButton("BtnJoin", "lobby_join_code_join", GO,
                                                        360.0f, [popup] { popup()->Submit(); })}},
    };
    // Five parts have four gaps between them. The heights add up to 72 + 76 + 120 + 76 + 100 =
    // 444, and the border, padding and spacing come on top. Another part in the body needs its
    // height and one more gap here, or the stack no longer fits the box.
    const float height = 2.0f * (MenuPopupTemplates::BOX_BORDER + MenuPopupTemplates::BOX_PADDING) +
                         72.0f + HINT_HEIGHT + FIELD_HEIGHT + MESSAGE_HEIGHT + BUTTONS_HEIGHT +
                         4.0f * MenuPopupTemplates::BOX_SPACING;
    // The body is moved away here and must not be used afterwards. The close button is passed
    // separately from the stack, which is why the height above does not count it.
    Widgets::Build(root, MenuPopupTemplates::PopupRoot(
                             {WIDTH, height}, std::move(body),
                             {MenuPopupTemplates::CloseButton([popup] { popup()->Hide(); })},
                             [](SceneObject& object) {
                                 // Comes first because AddAnimation is given the component, and
                                 // because the buttons' lookup needs it to be on the root.
                                 auto& joinCode = object.AddComponent<PopupJoinCode>();
                                 MenuPopupTemplates::AddAnimation(object, joinCode);
                                 // "Content" and "Body" are levels that PopupRoot puts around the
                                 // parts; the last name in the path is the one given in the body
                                 // above.
                                 joinCode.inputField = Widgets::RefTo<engine::ui::InputField>(
                                     object, "Content/Body/CodeField");
                                 joinCode.txtMessage = Widgets::RefTo<engine::ui::Text>(
                                     object, "Content/Body/Message");
                             }));
}

}  // namespace gallop::rooms
