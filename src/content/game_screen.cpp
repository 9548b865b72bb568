/*
 * Builds the match's user interface as a declarative widget tree and then connects a GameUIManager
 * to it. The manager component is created first because the button callbacks need a handle to it,
 * then the canvas, then the HUD layer and damage flash that fill two of the canvas's empty rects.
 * Only after that are the manager's fields set, mostly by looking widgets up through their names
 * and paths. Those names therefore tie the tree and the wiring together. The board, camera, dice
 * and match data come from the caller and are only passed on.
 */
#include "content/game_screen.h"

#include <string>

#include "board/board_behavior.h"
#include "board/camera_manager.h"
#include "board/dice_simulated.h"
#include "content/board_props.h"
#include "content/confirm_popup_template.h"
#include "content/damage_flash_overlay.h"
#include "content/finish_popup_template.h"
#include "content/finished_label.h"
#include "content/game_hud.h"
#include "content/notification_popup_template.h"
#include "content/pause_popup_template.h"
#include "content/popup_style.h"
#include "content/tooltips_popup_template.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/content_fitter_refresh.h"
#include "framework/ui/game/screen_dim.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "game_ui/arrow_pointers.h"
#include "game_ui/damage_screen_fx.h"
#include "game_ui/game_ui_manager.h"
#include "game_ui/kick_markers.h"
#include "game_ui/player_huds.h"
#include "game_ui/popup_game_turn.h"
#include "game_ui/time_counter.h"
#include "game_ui/time_panel.h"
#include "rooms/chat_spawner.h"

namespace gallop::content {

using engine::Ref;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::CanvasDef;
using engine::ui::ColumnDef;
using engine::ui::Fit;
using engine::ui::GroupDef;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::Widgets;

namespace {

// The alpha of 0.78 lets the scene behind the clock show through faintly.
constexpr engine::Color CLOCK_BACK{0.12f, 0.1f, 0.14f, 0.78f};
// Despite the name, this also colours the two kick counts; CLOCK_STATS is for their labels.
constexpr engine::Color CLOCK_TIME{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color CLOCK_STATS{1.0f, 0.86f, 0.3f, 1.0f};
constexpr engine::Color BUTTON_FACE{0.18f, 0.52f, 0.86f, 1.0f};
// Used in two ways that have to agree: as the downward offset of the button columns and as extra
// height above the clock box. Both therefore start 16 units below the top of the safe area.
constexpr float EDGE_GAP = 16.0f;
// Applies to the music source alone; the jingle source keeps its default volume.
constexpr float MUSIC_VOLUME = 0.6f;

// A round blue button with a white icon.
ButtonDef SideButton(const std::string& name, const std::string& icon,
                     std::function<void()> onClick) {
    // The rect and the preferred size both say 132, so the size drawn and the size the column's
    // layout counts agree. The icon takes 0.56 of that, about 74 units, centred on the disc. The
    // name matters too, since widgets are looked up by it later.
    return ButtonDef{.name = name,
                     .rect = {.size = {GameScreen::BUTTON_SIZE, GameScreen::BUTTON_SIZE}},
                     .sprite = PopupStyle::Sprite("Sprites/Disc"),
                     .color = BUTTON_FACE,
                     .type = engine::ui::Image::Type::SIMPLE,
                     .onClick = std::move(onClick),
                     .sizing = {.preferredWidth = GameScreen::BUTTON_SIZE,
                                .preferredHeight = GameScreen::BUTTON_SIZE},
                     .children = {ImageDef{.name = "Icon",
                                           .rect = {.size = {0.56f * GameScreen::BUTTON_SIZE,
                                                             0.56f * GameScreen::BUTTON_SIZE}},
                                           .sprite = PopupStyle::Sprite(icon)}}};
}

// Describes a column of buttons hung from a top corner; nothing is created until the definition
// reaches Widgets::Create. The height given is that of one button, and PREFERRED_HEIGHT then fits
// it to the content: the right column with two buttons needs 2 * 132 + 20 = 284 units. The layout
// leaves button sizes alone and centres them, which leaves (168 - 132) / 2 = 18 units on each
// side.
RectDef ButtonColumn(const std::string& name, Anchor corner, float x,
                     std::vector<engine::ui::WidgetDef> buttons) {
    return RectDef{.name = name,
                   .rect = {.anchor = corner,
                            .position = {x, -EDGE_GAP},
                            .size = {GameScreen::COLUMN_WIDTH, GameScreen::BUTTON_SIZE}},
                   .layout = ColumnDef{.spacing = GameScreen::BUTTON_SPACING,
                                       .childAlignment = TextAnchor::UPPER_CENTER,
                                       .controlWidth = false,
                                       .controlHeight = false},
                   .fit = Fit::PREFERRED_HEIGHT,
                   .children = std::move(buttons),
                   .setup = [](SceneObject& object) {
                       object.AddComponent<framework::ui::ContentFitterRefresh>();
                   }};
}

}  // namespace

// Returns the manager fully wired, but the component stays owned by the scene. The Board members
// default to null; only CameraManager is dereferenced here, and it is checked first.
game_ui::GameUIManager& GameScreen::Build(const Board& board) {
    SceneObject& managerObject = SceneObject::Create(MANAGER);
    // Music and jingle live on separate children so that a jingle can play without stopping or
    // altering the looping music.
    SceneObject& musicObject = SceneObject::Create("AudioMusic", &managerObject);
    SceneObject& jingleObject = SceneObject::Create("AudioJingle", &managerObject);
    // From here until the assignments further down, the manager exists with its fields still at
    // their defaults, so nothing in between may rely on it being wired.
    auto& manager = managerObject.AddComponent<game_ui::GameUIManager>();
    const Ref<game_ui::GameUIManager> ui(manager);
    // Turns a GameUIManager member function into a click handler without arguments. The handler
    // copies both the Ref and the member pointer, so it can outlive this function, and it looks
    // the manager up at each press, so a press after the manager is gone does nothing.
    const auto call = [ui](void (game_ui::GameUIManager::*press)()) {
        return [ui, press] {
            if (game_ui::GameUIManager* target = ui.Get())
                (target->*press)();
        };
    };

    // Siblings are listed from back to front, so moving an entry changes what covers what: popups
    // come last and lie over the dim, which lies over the buttons and clock. The names form the
    // paths used below, so a renamed or re-parented widget needs its lookups changed as well.
    // "Flash" and "ScreenDim" cover the whole canvas but block no raycasts; otherwise they would
    // swallow presses meant for the widgets beneath them.
    SceneObject& canvasObject = Widgets::Create(CanvasDef{
        .name = CANVAS,
        .matchWidthOrHeight = 0.75f,
        .eventSystem = true,
        .children = {
            RectDef{.name = "Hud", .rect = Placement::Fill()},
            // The flash covers the cards and pointers but not the buttons and popups.
            RectDef{.name = "Flash",
                    .rect = Placement::Fill(),
                    .group = GroupDef{.interactable = false, .blocksRaycasts = false}},
            RectDef{
                .name = "SafeArea",
                .rect = Placement::Fill(),
                .children =
                    {
                        RectDef{
                            .name = "ButtonsSafeArea",
                            .rect = Placement::Fill(),
                            .children =
                                {
                                    ButtonColumn("ButtonsLeft", Anchor::TOP_LEFT, 0.0f,
                                                 {SideButton("BtnPause", "Sprites/Icon_Pause",
                                                             call(&game_ui::GameUIManager::
                                                                      OnBtnPauseClicked))}),
                                    ButtonColumn(
                                        "ButtonsRight", Anchor::TOP_RIGHT, 0.0f,
                                        {SideButton(
                                             "BtnCamera", "Sprites/Icon_Camera",
                                             call(&game_ui::GameUIManager::OnBtnCameraClicked)),
                                         SideButton(
                                             "BtnChat", "Sprites/Icon_Chat",
                                             call(&game_ui::GameUIManager::OnBtnChatClicked))}),
                                }},
                        // The gap above the box is part of the panel, so that hiding it by
                        // its own height takes the whole box off the screen.
                        RectDef{
                            .name = "ClockPanel",
                            .rect = {.anchor = Anchor::TOP,
                                     .size = {CLOCK_WIDTH, CLOCK_HEIGHT + EDGE_GAP}},
                            .children = {ImageDef{
                            .name = "Box",
                            .rect = {.anchor = Anchor::BOTTOM,
                                     .size = {CLOCK_WIDTH, CLOCK_HEIGHT}},
                            .sprite = PopupStyle::Sprite("Sprites/Panel"),
                            .color = CLOCK_BACK,
                            .type = engine::ui::Image::Type::SLICED,
                            .pointerFilter = PointerFilter::IGNORE,
                            .children =
                                {
                                    TextDef{.name = "TxtTime",
                                            .rect = {.anchor = Anchor::LEFT,
                                                     .position = {20.0f, 0.0f},
                                                     .size = {200.0f, 96.0f}},
                                            .text = "00:00",
                                            .fontSize = 56.0f,
                                            .bold = true,
                                            .color = CLOCK_TIME,
                                            .wrap = false},
                                    TextDef{.name = "LblKick",
                                            .rect = {.anchor = Anchor::TOP_RIGHT,
                                                     .position = {-84.0f, -10.0f},
                                                     .size = {140.0f, 48.0f}},
                                            .term = "label_kick_count",
                                            .fontSize = 30.0f,
                                            .color = CLOCK_STATS,
                                            .alignment = TextAnchor::MIDDLE_RIGHT,
                                            .wrap = false},
                                    TextDef{.name = "TxtKickCount",
                                            .rect = {.anchor = Anchor::TOP_RIGHT,
                                                     .position = {-20.0f, -10.0f},
                                                     .size = {56.0f, 48.0f}},
                                            .text = "0",
                                            .fontSize = 34.0f,
                                            .bold = true,
                                            .color = CLOCK_TIME,
                                            .alignment = TextAnchor::MIDDLE_RIGHT,
                                            .wrap = false},
                                    TextDef{.name = "LblKicked",
                                            .rect = {.anchor = Anchor::BOTTOM_RIGHT,
                                                     .position = {-84.0f, 10.0f},
                                                     .size = {140.0f, 48.0f}},
                                            .term = "label_kicked_count",
                                            .fontSize = 30.0f,
                                            .color = CLOCK_STATS,
                                            .alignment = TextAnchor::MIDDLE_RIGHT,
                                            .wrap = false},
                                    TextDef{.name = "TxtKickedCount",
                                            .rect = {.anchor = Anchor::BOTTOM_RIGHT,
                                                     .position = {-20.0f, 10.0f},
                                                     .size = {56.0f, 48.0f}},
                                            .text = "0",
                                            .fontSize = 34.0f,
                                            .bold = true,
                                            .color = CLOCK_TIME,
                                            .alignment = TextAnchor::MIDDLE_RIGHT,
                                            .wrap = false},
                                }}},
                            .setup =
                                [](SceneObject& object) {
                                    // This setup looks up children by path, so it depends on
                                    // running after the children are built. The box is laid out
                                    // tightly: from the left the time spans 20 to 220, the labels
                                    // start at 460 - 84 - 140 = 236, and the counts start at 460 -
                                    // 20 - 56 = 384. Vertically, two rows of 48 with insets of 10
                                    // leave 120 - 116 = 4 units between them, so larger text rects
                                    // would overlap.
                                    object.AddComponent<game_ui::TimeCounter>();
                                    auto& panel = object.AddComponent<game_ui::TimePanel>();
                                    // The order of the three texts is time, kicks, kicked.
                                    // Swapping the last two would still compile but show each
                                    // number beside the wrong label.
                                    panel.SetTexts(
                                        {&Widgets::Get<engine::ui::Text>(object, "Box/TxtTime"),
                                         &Widgets::Get<engine::ui::Text>(object,
                                                                         "Box/TxtKickCount"),
                                         &Widgets::Get<engine::ui::Text>(object,
                                                                         "Box/TxtKickedCount")});
                                }},
                    },
                .setup =
                    [](SceneObject& object) {
                        // Placed on "SafeArea" so that it governs only the buttons and the clock.
                        // The HUD, flash, dim and popup parent are siblings and keep filling the
                        // whole canvas.
                        object.AddComponent<framework::ui::loading::SafeAreaFrame>();
                    }},
            ImageDef{.name = "ScreenDim",
                     .rect = Placement::Fill(),
                     .color = {0.0f, 0.0f, 0.0f, 1.0f},
                     .pointerFilter = PointerFilter::IGNORE,
                     .group = GroupDef{.alpha = 0.0f, .interactable = false,
                                       .blocksRaycasts = false},
                     .setup =
                         [](SceneObject& object) {
                             // The image itself is opaque black while its group starts at alpha 0,
                             // so the group's alpha alone decides how dark the screen gets, and
                             // the dim is invisible at first.
                             object.AddComponent<framework::ui::game::ScreenDim>();
                         }},
            RectDef{.name = "DynamicPopupParent", .rect = Placement::Fill()},
        }});

    auto* canvas = canvasObject.GetComponent<engine::ui::Canvas>();
    // Without a camera manager the HUD layer is built with a null world camera instead of failing
    // here.
    engine::Camera* worldCamera =
        board.CameraManager != nullptr ? board.CameraManager->CameraWorld.Get() : nullptr;
    // Fills the empty "Hud" rect, so it has to follow the creation of the canvas. The returned
    // layer holds the pointers to the HUD parts that the manager takes over below.
    const GameHud::Layer layer =
        GameHud::BuildLayer(Widgets::Find(canvasObject, "Hud"), worldCamera, canvas);
    // The effect is built inside "Flash", whose group already ignores input, so the flash can
    // cover the HUD without taking its touches.
    game_ui::DamageScreenFX& flash =
        DamageFlashOverlay::Build(Widgets::Find(canvasObject, "Flash"));

    // Shorthand for a RectTransform handle by path from the canvas root. It captures the canvas
    // object by reference, so it must not be kept beyond this function.
    const auto rect = [&canvasObject](const std::string& path) {
        return Ref<RectTransform>(Widgets::Get<RectTransform>(canvasObject, path));
    };
    // AppData and GameState are plain pointers and must outlive the manager, whereas AudioData is
    // shared, so the manager helps keep it alive.
    manager.AppData = board.AppData;
    manager.GameState = board.GameState;
    manager.AudioData = board.AudioData;
    manager.CameraManager = Ref<board::CameraManager>(board.CameraManager);
    manager.CanvasMainUI = Ref<engine::ui::Canvas>(canvas);
    manager.ButtonsSafeArea = rect("SafeArea/ButtonsSafeArea");
    // The columns are handed over as whole rects, so moving one takes all its buttons along.
    manager.ButtonsLeft = rect("SafeArea/ButtonsSafeArea/ButtonsLeft");
    manager.ButtonsRight = rect("SafeArea/ButtonsSafeArea/ButtonsRight");
    // The chat button is the only one passed on individually, as an object, so it can be addressed
    // without affecting the camera button in the same column.
    manager.BtnChat = Ref<SceneObject>(
        Widgets::Find(canvasObject, "SafeArea/ButtonsSafeArea/ButtonsRight/BtnChat"));
    manager.PlayerHuds = Ref<game_ui::PlayerHuds>(layer.PlayerHuds);
    manager.ArrowPointers = Ref<game_ui::ArrowPointers>(layer.ArrowPointers);
    manager.KickMarkers = Ref<game_ui::KickMarkers>(layer.KickMarkers);
    manager.PopupGameTurn = Ref<game_ui::PopupGameTurn>(layer.PopupGameTurn);
    manager.ChatSpawner = Ref<rooms::ChatSpawner>(layer.ChatSpawner);
    manager.DamageScreenFX = Ref<game_ui::DamageScreenFX>(flash);
    // Finds the component that the clock's setup callback added, so the path must name the object
    // with that setup, "ClockPanel", and not its "Box" child.
    manager.TimePanel = Ref<game_ui::TimePanel>(
        Widgets::Get<game_ui::TimePanel>(canvasObject, "SafeArea/ClockPanel"));
    manager.ScreenDim = Ref<framework::ui::game::ScreenDim>(
        Widgets::Get<framework::ui::game::ScreenDim>(canvasObject, "ScreenDim"));
    // Popups created under this object are drawn over everything else on the canvas, because it is
    // the last child.
    manager.DynamicPopupParent =
        Ref<SceneObject>(Widgets::Find(canvasObject, "DynamicPopupParent"));
    manager.boardBehavior = Ref<board::BoardBehavior>(board.BoardBehavior);
    manager.Dice1 = Ref<board::DiceSimulated>(board.Dice1);
    manager.Dice2 = Ref<board::DiceSimulated>(board.Dice2);

    auto& music = musicObject.AddComponent<engine::AudioSource>();
    // Keeps the source silent when the scene starts; playback has to be started explicitly.
    music.SetPlayOnAwake(false);
    music.SetLoop(true);
    music.SetVolume(MUSIC_VOLUME);
    music.SetClip(engine::AudioClipLibrary::AppClip("Sounds/MatchMusic"));
    // This source gets neither a clip nor looping here, so whoever plays a jingle must supply the
    // clip.
    auto& jingle = jingleObject.AddComponent<engine::AudioSource>();
    jingle.SetPlayOnAwake(false);
    manager.AudioMusic = Ref<engine::AudioSource>(music);
    // The manager's general AudioSource field is the jingle source; the music has its own field,
    // AudioMusic.
    manager.AudioSource = Ref<engine::AudioSource>(jingle);

    // Only template identifiers are stored from here on; no popup, label or light is created yet.
    // Each must match the name its template is registered under, and a mismatch wouldn't show
    // while the screen is being built.
    manager.popupPauseTemplate = PausePopupTemplate::TEMPLATE;
    manager.popupFinishTemplate = FinishPopupTemplate::TEMPLATE;
    manager.popupConfirmTemplate = ConfirmPopupTemplate::TEMPLATE;
    manager.popupNotificationTemplate = NotificationPopupTemplate::TEMPLATE;
    manager.popupChatWheelTemplate = GameHud::CHAT_WHEEL;
    manager.finishedLabelTemplate = FinishedLabel::TEMPLATE;
    manager.finishLightTemplate = BoardProps::FINISH_LIGHT;
    manager.popupTooltipsTemplate = TooltipsPopupTemplate::TEMPLATE;
    return manager;
}

}  // namespace gallop::content
