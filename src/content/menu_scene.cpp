/*
 * Builds the menu scene: one canvas with the home and offline-mode panels, the lobby and the two
 * rooms, the music source, and the controllers that drive them. Helper functions return widget
 * definitions as plain data; Widgets::Create turns them into objects, and setup hooks then add
 * components and look children up by path. Build runs the whole sequence: art first, then the
 * canvas, the room panels, the panel group and last the MenuManager, which gets handles to all of
 * it. Names given to widgets are used again as lookup paths, so the two must change together.
 */
#include "content/menu_scene.h"

#include <string>
#include <utility>
#include <vector>

#include "content/banner_space.h"
#include "content/confirm_popup_template.h"
#include "content/content_library.h"
#include "content/game_hud.h"
#include "content/game_scene.h"
#include "content/popup_art.h"
#include "content/splash_art.h"
#include "content/team_palette.h"
#include "core/team_enum.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/texture_library.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/common_tags.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "framework/ui/show_hide_canvas_group.h"
#include "framework/ui/ui_panel.h"
#include "match/app_data.h"
#include "menu/menu_enum.h"
#include "menu/menu_home.h"
#include "menu/menu_manager.h"
#include "menu/menu_offline_modes.h"
#include "rooms/chat_spawner.h"
#include "rooms/lobby.h"
#include "rooms/lobby_panel.h"
#include "rooms/room_offline.h"
#include "rooms/room_offline_panel.h"
#include "rooms/room_online.h"
#include "rooms/room_online_panel.h"

namespace gallop::content {

using engine::Ref;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::CanvasDef;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::RectDef;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;
using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

namespace {

// The menus' canvas is matched half by width and half by height, as the splash's: a portrait
// phone sees 1080 x 1920 units, a landscape one 1920 x 1080, and everything below fits both.
constexpr float MATCH = 0.5f;
// On a 1080-unit wide canvas this leaves 130 units on either side. The home panel's rows are
// worked out from these two sizes.
constexpr float BIG_BUTTON_WIDTH = 820.0f;
constexpr float BIG_BUTTON_HEIGHT = 156.0f;
constexpr float ROUND_BUTTON = 112.0f;
// Serves both as the distance from the screen's edge and as the gap between neighbouring buttons.
constexpr float EDGE = 24.0f;
// Disabled: the same shape at 40 % opacity.
constexpr float DISABLED_ALPHA = 0.4f;

const engine::Color TEXT_INK = TeamPalette::ToColor(TeamPalette::INK);
const engine::Color WOOD = TeamPalette::ToColor(TeamPalette::WOOD);
const engine::Color CREAM = TeamPalette::ToColor(TeamPalette::CREAM);
constexpr engine::Color SKY{0.22f, 0.62f, 0.93f, 1.0f};
constexpr engine::Color SOFT_WHITE{1.0f, 1.0f, 1.0f, 0.9f};

// The lookup happens while a definition is being put together, not when it is shown, so the art
// has to be in the library before any function below that names a sprite is called.
SpriteRef Sprite(const std::string& name) {
    return engine::TextureLibrary::AppSprite(name);
}

// A white glyph on a darker disc, the look's icon.
ImageDef IconDisc(const std::string& glyph, float size, engine::Color disc) {
    // The glyph is inset by a fifth of the disc on each side: a disc of 104 holds a glyph of 62.4.
    // The name "Icon" is part of a path that OfflineModesPanel looks up.
    return ImageDef{
        .name = "Icon",
        .rect = {.anchor = Anchor::LEFT, .position = {28.0f, 0.0f}, .size = {size, size}},
        .sprite = Sprite("Sprites/Disc"),
        .color = disc,
        .children = {ImageDef{.name = "Glyph",
                              .rect = Placement::Fill(size * 0.2f),
                              .sprite = Sprite(glyph),
                              .preserveAspect = true}}};
}

// Scales the three colour channels and forces the result opaque, whatever alpha came in.
engine::Color Darker(engine::Color color) {
    return {color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, 1.0f};
}

// One way in: a wide glossy button with its icon, its name and a line saying what it leads to.
ButtonDef BigChoice(std::string name, float y, engine::Color color, const std::string& glyph,
                    std::string labelTerm, std::string captionTerm, float x = 0.0f,
                    float width = BIG_BUTTON_WIDTH) {
    // Where the texts start: the disc's offset of 28, its width of 104 and a gap of 24 make 156.
    // The 104 is passed to IconDisc again below, so change both. The label and caption meet
    // without overlapping: the label's far inset leaves 156 - 68 = 88, which is where the caption
    // begins.
    const float text = 28.0f + 104.0f + 24.0f;
    return ButtonDef{
        .name = std::move(name),
        .rect = {.position = {x, y}, .size = {width, BIG_BUTTON_HEIGHT}},
        .sprite = Sprite("Sprites/GlossyButton"),
        .color = color,
        .children = {IconDisc(glyph, 104.0f, Darker(color)),
                     TextDef{.name = "Label",
                             .rect = {.anchor = Anchor::FILL, .inset = {text, 32.0f, 20.0f, 68.0f}},
                             .term = std::move(labelTerm),
                             .fontSize = 48.0f,
                             .bold = true,
                             .alignment = TextAnchor::MIDDLE_LEFT,
                             .wrap = false},
                     TextDef{.name = "Caption",
                             .rect = {.anchor = Anchor::FILL, .inset = {text, 32.0f, 88.0f, 18.0f}},
                             .term = std::move(captionTerm),
                             .fontSize = 28.0f,
                             .color = SOFT_WHITE,
                             .alignment = TextAnchor::MIDDLE_LEFT,
                             .wrap = false}}};
}

// Hosting beside the online way in: a square of the same height, its glyph over a short name.
ButtonDef HostChoice(float y) {
    // Puts the square's right edge on the column's right edge: the centre is at (820 - 156) / 2 =
    // 332, and half its width more gives 410. HomePanel narrows the online button to 640 and
    // shifts it left by 90, so that one spans -410 to 230 and a gap of 24 remains before this one
    // starts at 254.
    const float x = (BIG_BUTTON_WIDTH - BIG_BUTTON_HEIGHT) / 2.0f;
    return ButtonDef{.name = "BtnHost",
                     .rect = {.position = {x, y}, .size = {BIG_BUTTON_HEIGHT, BIG_BUTTON_HEIGHT}},
                     .sprite = Sprite("Sprites/GlossyButton"),
                     .color = Darker(SKY),
                     .children = {ImageDef{.name = "Glyph",
                                           .rect = {.anchor = Anchor::TOP,
                                                    .position = {0.0f, -16.0f},
                                                    .size = {76.0f, 76.0f}},
                                           .sprite = Sprite("Sprites/Icon_Host"),
                                           .preserveAspect = true},
                                  TextDef{.name = "Label",
                                          .rect = {.anchor = Anchor::FILL_BOTTOM,
                                                   .position = {0.0f, 14.0f},
                                                   .size = {0.0f, 44.0f},
                                                   .inset = {8.0f, 8.0f, 0.0f, 0.0f}},
                                          .term = "menu_host",
                                          .fontSize = 28.0f,
                                          .bold = true,
                                          .wrap = false}}};
}

ButtonDef RoundButton(std::string name, Anchor anchor, glm::vec2 position, const std::string& glyph,
                      engine::Color color, std::function<void()> onClick) {
    // SIMPLE draws the disc as one picture, not in nine slices. The glyph keeps 112 - 2 * 26 = 60
    // units. Callers in these panels pass an empty onClick, because their handlers are attached in
    // the panel's setup hook, once the controller exists.
    return ButtonDef{
        .name = std::move(name),
        .rect = {.anchor = anchor, .position = position, .size = {ROUND_BUTTON, ROUND_BUTTON}},
        .sprite = Sprite("Sprites/Disc"),
        .color = color,
        .type = Image::Type::SIMPLE,
        .onClick = std::move(onClick),
        .children = {ImageDef{.name = "Glyph",
                              .rect = Placement::Fill(26.0f),
                              .sprite = Sprite(glyph),
                              .preserveAspect = true}}};
}

ButtonDef SmallButton(std::string name, float x, const std::string& glyph, std::string term,
                      std::function<void()> onClick) {
    // Two of these fill the bottom bar: at x -210 and 210 they span -410 to -10 and 10 to 410. The
    // label's left inset of 96 is the icon's offset and size, 24 + 56, and a gap of 16.
    return ButtonDef{
        .name = std::move(name),
        .rect = {.position = {x, 0.0f}, .size = {400.0f, 100.0f}},
        .sprite = Sprite("Sprites/Button"),
        .color = WOOD,
        .onClick = std::move(onClick),
        .children = {
            ImageDef{
                .name = "Icon",
                .rect = {.anchor = Anchor::LEFT, .position = {24.0f, 0.0f}, .size = {56.0f, 56.0f}},
                .sprite = Sprite(glyph),
                .preserveAspect = true},
            TextDef{.name = "Label",
                    .rect = {.anchor = Anchor::FILL, .inset = {96.0f, 20.0f, 8.0f, 8.0f}},
                    .term = std::move(term),
                    .fontSize = 32.0f,
                    .bold = true,
                    .alignment = TextAnchor::MIDDLE_LEFT,
                    .wrap = false}}};
}

// A full-screen panel that fades, hidden until the controller shows it; what a person reads or
// taps goes inside its "Safe" frame.
RectDef Panel(std::string name, std::vector<WidgetDef> safeChildren,
              engine::ui::SetupHook setup = {}) {
    std::vector<WidgetDef> children;
    // Everything passed in goes under "Safe", so the lookup paths of the panels here start with
    // "Safe/". Without children the frame is left out.
    if (!safeChildren.empty()) {
        children.push_back(RectDef{.name = "Safe",
                                   .rect = Placement::Fill(),
                                   .children = std::move(safeChildren),
                                   .setup = [](SceneObject& object) {
                                       object.AddComponent<framework::ui::loading::SafeAreaFrame>();
                                   }});
    }
    // The panel covers the whole screen even while hidden, so the group starts with raycasts and
    // interaction off as well as fully transparent; otherwise a hidden panel could take taps meant
    // for the visible one.
    return RectDef{.name = std::move(name),
                   .rect = Placement::Fill(),
                   .group = GroupDef{.alpha = 0.0f, .interactable = false, .blocksRaycasts = false},
                   .children = std::move(children),
                   .setup = [setup = std::move(setup)](SceneObject& object) {
                       // The order here matters: the fader takes the canvas group declared above,
                       // and the UIPanel then takes the fader. Both come from this same object.
                       auto& fader = object.AddComponent<framework::ui::AnimFadeCanvasGroup>();
                       fader.SetCanvasGroup(object.GetComponent<engine::ui::CanvasGroup>());
                       fader.fadeInDuration = MenuScene::PANEL_FADE;
                       fader.fadeOutDuration = MenuScene::PANEL_FADE;
                       auto& panel = object.AddComponent<framework::ui::UIPanel>();
                       panel.SetFader(&fader);
                       // Matches the group's starting alpha of 0, so the panel's own state and
                       // what is on screen agree from the start.
                       panel.initialVisible = false;
                       // The panel's own hook is optional and runs last, when the fader and the
                       // UIPanel are already on the object.
                       if (setup) {
                           setup(object);
                       }
                   }};
}

// The profile card on the home panel's top bar: avatar, name and the pencil that opens the
// profile.
ButtonDef ProfileButton() {
    // The name and the avatar picture have no content here; HomePanel's hook hands both widgets to
    // MenuHome. Rich text is off so that markup typed into a name shows as characters. The name's
    // insets clear its neighbours: 12 + 112 + 20 = 144 on the left and 16 + 64 + 8 = 88 on the
    // right.
    return ButtonDef{
        .name = "BtnProfile",
        .rect = {.anchor = Anchor::LEFT, .size = {600.0f, 136.0f}},
        .sprite = Sprite("Sprites/Panel"),
        .color = CREAM,
        .children = {
            ImageDef{.name = "Avatar",
                     .rect = {.anchor = Anchor::LEFT,
                              .position = {12.0f, 0.0f},
                              .size = {112.0f, 112.0f}},
                     .sprite = Sprite("Sprites/Frame"),
                     .color = WOOD,
                     .type = Image::Type::SLICED,
                     .children = {ImageDef{.name = "Image", .rect = Placement::Fill(8.0f)}}},
            TextDef{.name = "Name",
                    .rect = {.anchor = Anchor::FILL, .inset = {144.0f, 88.0f, 12.0f, 12.0f}},
                    .fontSize = 40.0f,
                    .bold = true,
                    .color = TEXT_INK,
                    .alignment = TextAnchor::MIDDLE_LEFT,
                    .wrap = false,
                    .richText = false},
            ImageDef{.name = "Edit",
                     .rect = {.anchor = Anchor::RIGHT,
                              .position = {-16.0f, 0.0f},
                              .size = {64.0f, 64.0f}},
                     .sprite = Sprite("Sprites/Disc"),
                     .color = SKY,
                     .children = {ImageDef{.name = "Glyph",
                                           .rect = Placement::Fill(14.0f),
                                           .sprite = Sprite("Sprites/Icon_Edit")}}},
        }};
}

RectDef HomePanel() {
    // The middle block is laid out by hand around its centre: logo from 360 down to 140, title to
    // 20, the offline button from -12 to -168 and the online row from -192 to -348. On a landscape
    // canvas 1080 units high, with no safe-area inset, the top bar ends at 380 and the bottom bar
    // at -416, so there is little room for another row.
    return Panel(
        "Home",
        {
            RectDef{.name = "TopBar",
                    .rect = {.anchor = Anchor::FILL_TOP,
                             .position = {0.0f, -EDGE},
                             .size = {0.0f, 136.0f},
                             .inset = {EDGE, EDGE, 0.0f, 0.0f}},
                    .children =
                        {
                            ProfileButton(),
                            RoundButton("BtnRules", Anchor::RIGHT, {0.0f, 0.0f},
                                        "Sprites/Icon_Rules", WOOD, {}),
                            RoundButton("BtnServer", Anchor::RIGHT, {-(ROUND_BUTTON + EDGE), 0.0f},
                                        "Sprites/Icon_Settings", WOOD, {}),
                        }},
            RectDef{
                .name = "Main",
                .rect = {.size = {BIG_BUTTON_WIDTH, 720.0f}},
                .children =
                    {
                        ImageDef{.name = "Logo",
                                 .rect = {.position = {0.0f, 250.0f}, .size = {220.0f, 220.0f}},
                                 .sprite = Sprite(SplashArt::LOGO),
                                 .preserveAspect = true},
                        TextDef{
                            .name = "Title",
                            .rect = {.position = {0.0f, 80.0f}, .size = {BIG_BUTTON_WIDTH, 120.0f}},
                            .text = "Gallop",
                            .fontSize = 96.0f,
                            .bold = true,
                            .color = WOOD},
                        BigChoice("BtnPlayOffline", -90.0f,
                                  TeamPalette::ToColor(TeamPalette::Main(core::TeamEnum::GREEN)),
                                  "Sprites/Icon_Play", "menu_play_offline",
                                  "menu_play_offline_caption"),
                        BigChoice("BtnPlayOnline", -270.0f, SKY, "Sprites/Icon_Online",
                                  "menu_play_online", "menu_play_online_caption",
                                  -(BIG_BUTTON_HEIGHT + EDGE) / 2.0f,
                                  BIG_BUTTON_WIDTH - BIG_BUTTON_HEIGHT - EDGE),
                        HostChoice(-270.0f),
                    }},
            RectDef{
                .name = "BottomBar",
                .rect = {.anchor = Anchor::BOTTOM,
                         .position = {0.0f, EDGE},
                         .size = {BIG_BUTTON_WIDTH, 100.0f}},
                .children = {SmallButton("BtnRate", -210.0f, "Sprites/Icon_Star", "menu_rate", {}),
                             SmallButton("BtnMoreGames", 210.0f, "Sprites/Icon_MoreGames",
                                         "menu_more_games", {})}},
        },
        [](SceneObject& object) {
            // Runs on the finished panel, so the children named in the paths below can already be
            // found.
            auto& home = object.AddComponent<menu::MenuHome>();
            home.txtPlayerName = Ref<engine::ui::Text>(
                Widgets::Get<engine::ui::Text>(object, "Safe/TopBar/BtnProfile/Name"));
            home.ImgPlayerAvatar =
                Ref<Image>(Widgets::Get<Image>(object, "Safe/TopBar/BtnProfile/Avatar/Image"));
            // The click handlers hold a Ref and not a plain reference, so a click that comes after
            // the MenuHome is gone finds null and does nothing.
            const Ref<menu::MenuHome> ref(home);
            // `object` is captured by reference but used only while bind itself runs, inside this
            // hook. The listener that stays on the button keeps copies of `ref` and `act` alone.
            const auto bind = [&object, ref](const std::string& path,
                                             std::function<void(menu::MenuHome&)> act) {
                Widgets::Get<engine::ui::Button>(object, path).onClick.AddListener([ref, act] {
                    if (menu::MenuHome* target = ref.Get()) {
                        act(*target);
                    }
                });
            };
            // Small lambdas are used in place of method pointers because ShowPopup needs the
            // popup's name as an argument.
            bind("Safe/TopBar/BtnProfile",
                 [](menu::MenuHome& h) { h.ShowPopup(menu::MenuHome::POPUP_PROFILE_USER); });
            bind("Safe/TopBar/BtnRules",
                 [](menu::MenuHome& h) { h.ShowPopup(menu::MenuHome::POPUP_GAME_RULES); });
            bind("Safe/Main/BtnPlayOffline",
                 [](menu::MenuHome& h) { h.OnBtnPlayOfflineClicked(); });
            bind("Safe/Main/BtnPlayOnline", [](menu::MenuHome& h) { h.OnBtnPlayOnlineClicked(); });
            bind("Safe/Main/BtnHost", [](menu::MenuHome& h) { h.OnBtnHostClicked(); });
            bind("Safe/TopBar/BtnServer",
                 [](menu::MenuHome& h) { h.ShowPopup(menu::MenuHome::POPUP_SERVER_SETTINGS); });
            bind("Safe/BottomBar/BtnRate", [](menu::MenuHome& h) { h.OnBtnRateGameClicked(); });
            bind("Safe/BottomBar/BtnMoreGames",
                 [](menu::MenuHome& h) { h.OnBtnMoreGamesClicked(); });
        });
}

RectDef OfflineModesPanel() {
    return Panel(
        "OfflineModes",
        {
            RoundButton("BtnBack", Anchor::TOP_LEFT, {EDGE, -EDGE}, "Sprites/Icon_Back", WOOD, {}),
            TextDef{.name = "Title",
                    .rect = {.anchor = Anchor::TOP,
                             .position = {0.0f, -EDGE},
                             .size = {760.0f, ROUND_BUTTON}},
                    .term = "menu_offline_title",
                    .fontSize = 56.0f,
                    .bold = true,
                    .color = WOOD,
                    .wrap = false},
            RectDef{
                .name = "Modes",
                .rect = {.size = {BIG_BUTTON_WIDTH, 400.0f}},
                .children = {BigChoice(
                                 "BtnNewGame", 95.0f,
                                 TeamPalette::ToColor(TeamPalette::Main(core::TeamEnum::GREEN)),
                                 "Sprites/Icon_NewGame", "menu_new_game", "menu_new_game_caption"),
                             BigChoice("BtnLoadGame", -95.0f, SKY, "Sprites/Icon_Continue",
                                       "menu_continue", "menu_continue_caption")}},
        },
        [](SceneObject& object) {
            auto& modes = object.AddComponent<menu::MenuOfflineModes>();
            // Both the button's own path and the prefix for its label and icon, which BigChoice
            // names "Label" and "Icon".
            const std::string load = "Safe/Modes/BtnLoadGame";
            modes.BtnLoadGame =
                Ref<engine::ui::Button>(Widgets::Get<engine::ui::Button>(object, load));
            modes.TxtLoadGame =
                Ref<engine::ui::Text>(Widgets::Get<engine::ui::Text>(object, load + "/Label"));
            // This is the disc, not the glyph on it, so the disabled colour below is worked out
            // from the disc's colour.
            modes.ImgLoadGameIcon = Ref<Image>(Widgets::Get<Image>(object, load + "/Icon"));
            // The disabled colours are taken from the widgets as built, changing only the alpha,
            // so a new button colour carries over by itself. The disc here is the darkened sky
            // blue, about (0.16, 0.45, 0.67), and its alpha goes from 1 to 0.4. The refs above
            // must be set before this point.
            engine::Color text = modes.TxtLoadGame->GetColor();
            text.a = DISABLED_ALPHA;
            modes.colorTextDisabled = text;
            engine::Color icon = modes.ImgLoadGameIcon->GetColor();
            icon.a = DISABLED_ALPHA;
            modes.colorIconDisabled = icon;
            const Ref<menu::MenuOfflineModes> ref(modes);
            // The same guard as in HomePanel, but with method pointers, since all three handlers
            // take no arguments.
            const auto bind = [&object, ref](const std::string& path,
                                             void (menu::MenuOfflineModes::*method)()) {
                Widgets::Get<engine::ui::Button>(object, path).onClick.AddListener([ref, method] {
                    if (menu::MenuOfflineModes* target = ref.Get()) {
                        (target->*method)();
                    }
                });
            };
            bind("Safe/BtnBack", &menu::MenuOfflineModes::OnBtnBackClicked);
            bind("Safe/Modes/BtnNewGame", &menu::MenuOfflineModes::OnBtnNewGameClicked);
            bind(load, &menu::MenuOfflineModes::OnBtnLoadGameClicked);
        });
}

}  // namespace

// Puts the scene's sprites into the app's shared library. It has to come before any widget
// definition is built, because Sprite looks names up at once.
void MenuScene::PaintArt(engine::App& app) {
    ContentLibrary::RegisterSprites(app);
    SplashArt::Register(app);
    PopupArt::Ensure(app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME));
}

void MenuScene::Build() {
    engine::App& app = engine::App::Require();
    PaintArt(app);
    // The data lives in the app's shared state, not in this scene, under a key that belongs to
    // GameScene. The manager gets only a pointer to it.
    auto* appData = &app.SharedState().Get<match::AppData>(GameScene::APP_DATA);
    // One scope for the whole scene: the controller's settings are wired before anything wakes.
    const engine::ObjectStore::BuildScope scope(app.Objects());
    // The lobby and the rooms are not among these children: their builders take a finished canvas
    // and are called afterwards.
    SceneObject& canvas = Widgets::Create(CanvasDef{
        .name = CANVAS,
        .matchWidthOrHeight = MATCH,
        .eventSystem = true,
        .children =
            {
                ImageDef{
                    .name = "Sky", .rect = Placement::Fill(), .sprite = Sprite(SplashArt::SKY)},
                HomePanel(),
                OfflineModesPanel(),
                RectDef{.name = "Music",
                        .setup =
                            [](SceneObject& object) {
                                auto& music = object.AddComponent<engine::AudioSource>();
                                // The clip is looked up by name in the shared audio library.
                                // Nothing is played here; the source is handed to the manager as
                                // AudioMusic further down.
                                music.SetClip(engine::App::Require()
                                                  .SharedState()
                                                  .Get<engine::AudioClipLibrary>(
                                                      engine::AudioClipLibrary::NAME)
                                                  .Find(ContentLibrary::MENU_MUSIC));
                                music.SetLoop(true);
                            }},
            },
        .setup = [](SceneObject& object) {
            object.SetTag(std::string(framework::CommonTags::MainCanvas));
        }});
    // Each builder attaches its panel to the canvas and returns the controller, which is kept for
    // the manager. The panels themselves are found again by their NAME constants when the group is
    // filled.
    rooms::Lobby& lobby = rooms::LobbyPanel::Build(canvas);
    rooms::RoomOffline& roomOffline = rooms::RoomOfflinePanel::Build(canvas);
    // The menu's banner shows over the rooms: the room keeps clear of it.
    roomOffline.Object().AddComponent<BannerSpace>();
    rooms::RoomOnline& roomOnline = rooms::RoomOnlinePanel::Build(canvas);
    roomOnline.Object().AddComponent<BannerSpace>();
    // The room gets its templates by name from here. The chat wheel and the bubble are the ones
    // the game HUD names, so a change to them shows in both places.
    roomOnline.chatWheelTemplate = GameHud::CHAT_WHEEL;
    roomOnline.confirmTemplate = ConfirmPopupTemplate::TEMPLATE;
    // The room's spawner is a Ref that may be empty; in that case there is no bubble template to
    // set.
    if (rooms::ChatSpawner* spawner = roomOnline.ChatSpawner.Get()) {
        spawner->bubbleTemplate = GameHud::CHAT_BUBBLE;
    }

    auto& group = canvas.AddComponent<framework::ui::ShowHideCanvasGroup>();
    // In MenuEnum order: the controller takes them by value.
    std::vector<framework::ui::UIPanel*> panels;
    // A panel's place in this list is its number. Adding or moving a menu means changing the enum
    // and this list together; a mismatch still compiles but opens the wrong panel.
    for (const char* name : {"Home", "OfflineModes", rooms::LobbyPanel::NAME,
                             rooms::RoomOfflinePanel::NAME, rooms::RoomOnlinePanel::NAME}) {
        // Home and OfflineModes get their UIPanel from Panel's hook. A name listed here needs an
        // object of that name with a UIPanel on it.
        panels.push_back(Widgets::Find(canvas, name).GetComponent<framework::ui::UIPanel>());
    }
    group.SetPanels(panels);
    // Added last, when everything it refers to exists. The build scope is still open, so the
    // fields below are filled in before the manager wakes.
    auto& manager = canvas.AddComponent<menu::MenuManager>();
    manager.AppData = appData;
    manager.confirmPopupTemplate = ConfirmPopupTemplate::TEMPLATE;
    // The result is dereferenced without a check, which relies on the Music hook above having
    // added the source. The two lookups below rely in the same way on the Home and OfflineModes
    // hooks.
    manager.AudioMusic = Ref<engine::AudioSource>(
        *Widgets::Find(canvas, "Music").GetComponent<engine::AudioSource>());
    manager.Canvas = Ref<SceneObject>(canvas);
    manager.ShowHideCanvasGroup = Ref<framework::ui::ShowHideCanvasGroup>(group);
    manager.MenuHome =
        Ref<menu::MenuHome>(*Widgets::Find(canvas, "Home").GetComponent<menu::MenuHome>());
    manager.MenuOfflineModes = Ref<menu::MenuOfflineModes>(
        *Widgets::Find(canvas, "OfflineModes").GetComponent<menu::MenuOfflineModes>());
    // These three come straight from the builders, so no path or component lookup is needed.
    manager.Lobby = Ref<rooms::Lobby>(lobby);
    manager.RoomOffline = Ref<rooms::RoomOffline>(roomOffline);
    manager.RoomOnline = Ref<rooms::RoomOnline>(roomOnline);
}

}  // namespace gallop::content
