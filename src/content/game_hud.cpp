/*
 * Builds the widget trees of the game screen's cards, arrows, kick markers, chat bubbles, chat
 * wheel and turn banner, and wires their components. A builder describes a tree of nested
 * definitions, hands it to Widgets::Build, and a setup callback adds the component and looks up
 * its parts by path, so names in the tree and paths in the callback must agree. BuildLayer makes
 * the containers on the canvas and gives four of them the name of a template to use. It registers
 * the sprites before describing its tree, because the description looks them up by name. Show and
 * hide effects are scale clips made from small key lists.
 */
#include "content/game_hud.h"

#include <memory>
#include <string>
#include <vector>

#include "content/content_library.h"
#include "content/hud_sprites.h"
#include "content/scene_audio.h"
#include "content/team_palette.h"
#include "content/turn_banners.h"
#include "core/team_enum.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/render/texture_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui_sprites.h"
#include "game_ui/arrow_pointers.h"
#include "game_ui/kick_markers.h"
#include "game_ui/player_hud.h"
#include "game_ui/player_huds.h"
#include "game_ui/popup_game_turn.h"
#include "game_ui/speech_bubble.h"
#include "rooms/chat_bubble.h"
#include "rooms/chat_data.h"
#include "rooms/chat_spawner.h"
#include "rooms/popup_chat_wheel.h"

namespace gallop::content {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Ref;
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
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;

namespace {

// Used for the words in a chat bubble; the names on the player cards are given no colour in this
// code.
constexpr engine::Color NAME_INK{0.2f, 0.16f, 0.14f, 1};
constexpr engine::Color CREAM{0.985f, 0.958f, 0.895f, 1};
constexpr engine::Color WOOD{0.5f, 0.31f, 0.19f, 1};
constexpr engine::Color SKY{0.24f, 0.6f, 0.92f, 1};
constexpr engine::Color CUE_PANEL{0.12f, 0.1f, 0.14f, 0.92f};
constexpr engine::Color CUE_TEXT{1.0f, 0.86f, 0.3f, 1};
constexpr engine::Color RECONNECTING_DIM{0.05f, 0.05f, 0.08f, 0.6f};

// Yards' cards sit beyond the board's corners: a yard centre lies at 0.6 R along its corner
// and the frame ends a little past R (R = 5). The corners nearer the camera look larger in
// the normal view, so their cards need less of a push to clear the frame.
constexpr float HUD_MARGIN_FAR = 4.5f;
// The near corners need different pushes sideways and in depth, while the far ones use 4.5 for
// both. These values are plain distances; BuildLayer adds the signs that point them away from the
// board.
constexpr float HUD_MARGIN_NEAR_X = 3.2f;
constexpr float HUD_MARGIN_NEAR_Z = 3.8f;

// Sprites are found by name when a definition is put together, not when it is drawn, so they have
// to be registered before a tree that names them is described.
std::shared_ptr<const engine::ui::Sprite> Sprite(const std::string& name) {
    return engine::TextureLibrary::AppSprite(name);
}

// Smooth keys (flat tangents): each stretch eases in and out.
AnimationCurve Keys(std::vector<std::pair<float, float>> keys) {
    // Keys are passed on in the order given, so callers list them by rising time.
    std::vector<engine::Keyframe> frames;
    for (const auto& [time, value] : keys) {
        // The two zeros are the tangents on either side of the key. With both flat, a stretch
        // between two equal values stays level, which lets {0, 1}, {0.7, 1} hold a scale of 1
        // throughout.
        frames.push_back({time, value, 0.0f, 0.0f});
    }
    return AnimationCurve(std::move(frames));
}

// X and Y share one curve, so a part grows and shrinks without losing its proportions. Z gets no
// curve, which is why the builders set a start scale with Z already at 1. The length is passed
// apart from the keys: when the last key moves, the length has to move with it, or the clip is cut
// short or idles at the end.
std::shared_ptr<AnimationClip> ScaleClip(const std::string& name, const AnimationCurve& scale,
                                         float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->SetCurve("", AnimationClip::Property::SCALE_X, scale);
    clip->SetCurve("", AnimationClip::Property::SCALE_Y, scale);
    return clip;
}

// Paths run from the given root through the names in the tree, with slashes between them, as in
// "Cue/Text". They are plain strings, so the compiler does not notice when a part is renamed or
// moved; change the path together with the tree.
template <class T>
Ref<T> Part(SceneObject& root, std::string_view path) {
    return Ref<T>(Widgets::Get<T>(root, path));
}

// Over the card while the player's connection is down: the card dimmed, and why, over its
// lower half.
engine::ui::WidgetDef ReconnectingPart(float nameLeft) {
    // With nameLeft at 128 the label is 320 - 128 - 12 = 180 wide, the same column as the name. It
    // reaches from 8 to 62 above the card's bottom edge, and the name frame begins at 132 - 14 -
    // 54 = 64, so the name stays uncovered by the panel.
    const Placement label{.anchor = Anchor::BOTTOM_LEFT,
                          .position = {nameLeft, 8.0f},
                          .size = {GameHud::CARD_WIDTH - nameLeft - 12.0f, 54.0f}};
    // Wrapping is off because the panel is 54 high and meant for one line; a longer text does not
    // break into a second one.
    const TextDef text{.name = "Text",
                       .rect = Placement::Fill(4.0f),
                       .fontSize = 22.0f,
                       .bold = true,
                       .color = CUE_TEXT,
                       .wrap = false};
    // The part starts invisible through its group's alpha, so dimming and label can be shown
    // together by changing one value. It takes no raycasts, as it covers the whole card even while
    // unseen.
    return RectDef{.name = "Reconnecting",
                   .rect = Placement::Fill(),
                   .group = GroupDef{.alpha = 0.0f, .blocksRaycasts = false},
                   .children = {ImageDef{.name = "Dim",
                                         .rect = Placement::Fill(),
                                         .sprite = Sprite("Sprites/HudCard"),
                                         .color = RECONNECTING_DIM,
                                         .type = Image::Type::SLICED},
                                ImageDef{.name = "Panel",
                                         .rect = label,
                                         .sprite = Sprite("Sprites/Panel"),
                                         .color = CUE_PANEL,
                                         .type = Image::Type::SLICED,
                                         .children = {text}}}};
}

}  // namespace

// Describes the card from back to front, since children are drawn in the order they are listed:
// the turn halo lies under the background, and the cue and the reconnecting part lie over the
// name. The setup callback then connects the finished parts to PlayerHud, which is what changes
// them during play.
void GameHud::BuildPlayerHud(SceneObject& root) {
    // Left edge of the text column. The avatar starts at 12 and is 106 wide, so it ends at 118 and
    // leaves a gap of 10.
    const float nameLeft = 128.0f;
    // Shared by the name frame and the cue, so the cue covers the name exactly. Giving one of them
    // its own rectangle would let the name show at the edges of the cue.
    const Placement nameRect{.anchor = Anchor::TOP_LEFT,
                             .position = {nameLeft, -14.0f},
                             .size = {CARD_WIDTH - nameLeft - 12.0f, 54.0f}};
    // A negative fill margin grows a part beyond its parent. The halo's -22 makes it 364 x 176
    // around the 320 x 132 card, and the ring, set in by 14 from that, still stands out by 8 on
    // every side. Both would vanish behind the card if the margins were brought to zero.
    Widgets::Build(
        root, RectDef{.rect = {.size = {CARD_WIDTH, CARD_HEIGHT}},
                      .children =
                          {
                              // Behind the card: its team's halo and a white ring, while the team
                              // is on turn.
                              RectDef{.name = "TurnFocus",
                                      .rect = Placement::Fill(-22.0f),
                                      .group = GroupDef{.alpha = 0.0f, .blocksRaycasts = false},
                                      .children = {ImageDef{.name = "BackGlow",
                                                            .rect = Placement::Fill(),
                                                            .sprite = Sprite("Sprites/HudGlow"),
                                                            .type = Image::Type::SLICED},
                                                   ImageDef{.name = "Ring",
                                                            .rect = Placement::Fill(14.0f),
                                                            .sprite = Sprite("Sprites/HudRing"),
                                                            .type = Image::Type::SLICED}}},
                              ImageDef{.name = "Background",
                                       .rect = Placement::Fill(),
                                       .sprite = Sprite("Sprites/HudCard"),
                                       .type = Image::Type::SLICED},
                              ImageDef{.name = "BottomFade",
                                       .rect = {.anchor = Anchor::FILL_BOTTOM,
                                                .size = {0.0f, 60.0f}},
                                       .sprite = Sprite("Sprites/HudCard"),
                                       .type = Image::Type::SLICED},
                              ImageDef{
                                  .name = "Avatar",
                                  .rect = {.anchor = Anchor::LEFT,
                                           .position = {12.0f, 0.0f},
                                           .size = {106.0f, 106.0f}},
                                  .preserveAspect = true},
                              ImageDef{.name = "NameFrame",
                                       .rect = nameRect,
                                       .type = Image::Type::SLICED,
                                       .children = {TextDef{.name = "Name", .rect = Placement::Fill(6.0f), .fontSize = 28.0f, .bold = true, .wrap = false}}},
                              // Over the name for a moment: why the turn passed or goes on.
                              RectDef{.name = "Cue",
                                      .rect = nameRect,
                                      .group = GroupDef{.alpha = 0.0f, .blocksRaycasts = false},
                                      .children = {ImageDef{.name = "Panel",
                                                            .rect = Placement::Fill(),
                                                            .sprite = Sprite("Sprites/Panel"),
                                                            .color = CUE_PANEL,
                                                            .type = Image::Type::SLICED},
                                                   TextDef{
                                                       .name = "Text", .rect = Placement::Fill(4.0f), .fontSize = 24.0f, .bold = true, .color = CUE_TEXT, .wrap = false}}},
                              RectDef{.name = "DiceResult",
                                      .rect = {.anchor = Anchor::BOTTOM_LEFT,
                                               .position = {nameLeft + 8.0f, 8.0f},
                                               .size = {116.0f, 54.0f}},
                                      .group = GroupDef{.alpha = 0.0f, .blocksRaycasts = false},
                                      .layout =
                                          RowDef{
                                              .spacing = 8.0f, .controlWidth = false, .controlHeight = false},
                                      .children = {ImageDef{.name = "Dice1",
                                                            .rect = {.size = {54.0f, 54.0f}}},
                                                   ImageDef{.name = "Dice2",
                                                            .rect = {.size = {54.0f, 54.0f}}}}},
                              ReconnectingPart(nameLeft),
                              RectDef{.name = "ChatBubbleAnchored", .rect = {.size = {0.0f, 0.0f}}},
                          },
                      .setup = [](SceneObject& card) {
                          // The lookups below need the children, so they belong in the setup
                          // callback and cannot run while the tree is still being described.
                          auto& hud = card.AddComponent<game_ui::PlayerHud>();
                          // The avatar, the name frame and the two dice are described without a
                          // sprite; this shared sprite set is loaded by name and handed to the
                          // card's component.
                          hud.UISprites = engine::Resources::Load<framework::UISprites>(
                              framework::UISprites::NAME);
                          hud.ImgBackgroundColor = Part<Image>(card, "Background");
                          hud.ImgBackGlow = Part<Image>(card, "TurnFocus/BackGlow");
                          hud.ImgBottomFade = Part<Image>(card, "BottomFade");
                          hud.ImgFrameName = Part<Image>(card, "NameFrame");
                          hud.ImgAvatar = Part<Image>(card, "Avatar");
                          // A lookup of a CanvasGroup depends on the part having a .group in its
                          // definition. Here the group sits above the halo and the ring, so both
                          // fade as one.
                          hud.TurnFocus = Part<engine::ui::CanvasGroup>(card, "TurnFocus");
                          hud.TxtName = Part<engine::ui::Text>(card, "NameFrame/Name");
                          hud.DiceResult = Part<engine::ui::CanvasGroup>(card, "DiceResult");
                          // The dice row keeps its children's own sizes, and its width is exactly
                          // two dice and the gap: 54 + 8 + 54 = 116. A change to the die size or
                          // the spacing needs a new row width as well.
                          hud.ImgDice1 = Part<Image>(card, "DiceResult/Dice1");
                          hud.ImgDice2 = Part<Image>(card, "DiceResult/Dice2");
                          // This part has no size: it marks a point on the card and draws nothing
                          // itself.
                          hud.ChatBubbleAnchored =
                              Part<engine::ui::RectTransform>(card, "ChatBubbleAnchored");
                          hud.Cue = Part<engine::ui::CanvasGroup>(card, "Cue");
                          hud.TxtCue = Part<engine::ui::Text>(card, "Cue/Text");
                          // The group is the whole overlay, dimming included, while the text
                          // reference below reaches through the panel to the words alone.
                          hud.Reconnecting = Part<engine::ui::CanvasGroup>(card, "Reconnecting");
                          hud.TxtReconnecting =
                              Part<engine::ui::Text>(card, "Reconnecting/Panel/Text");
                      }});
}

// Builds an arrow whose visibility is its scale. Hidden holds it at 0, Show holds it at 1 and
// loops the bounce, and Hide shrinks it and passes on to Hidden. The object itself stays active
// throughout, so its animator can keep running.
void GameHud::BuildArrowPointer(SceneObject& root) {
    Widgets::Build(
        root,
        RectDef{
            // The tip is the rectangle's bottom middle: the point it is placed at.
            .rect = {.size = {84.0f, 105.0f}, .pivot = glm::vec2(0.5f, 0.0f)},
            .children = {ImageDef{
                .name = "Image", .rect = Placement::Fill(), .sprite = Sprite("Sprites/ArrowDown")}},
            .setup = [](SceneObject& arrow) {
                // The arrow starts at no size, so it cannot flash up at full size before the
                // animator has first applied a state.
                arrow.GetTransform().SetLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
                auto& animator = arrow.AddComponent<engine::Animator>();
                animator.AddState("Hidden",
                                  ScaleClip("Hidden", AnimationCurve::Constant(0.0f), 1.0f, true));
                // The constant scale of 1 is not idle: the arrow comes from a state that holds it
                // at 0, and without this curve it would bounce unseen.
                auto show = ScaleClip("Show", Keys({{0.0f, 1.0f}, {0.7f, 1.0f}}), 0.7f, true);
                // The bounce is a named channel instead of a position curve, so the clip does not
                // overwrite where the arrow is placed. It rises to 28 at 0.35 s and is back at 0
                // at 0.7 s; equal first and last values let the loop repeat without a jump.
                show->SetChannel(game_ui::ArrowPointers::BOUNCE_CHANNEL,
                                 Keys({{0.0f, 0.0f}, {0.35f, 28.0f}, {0.7f, 0.0f}}));
                // The names of Show and Hide come from ArrowPointers, so the states and the class
                // that refers to them cannot drift apart.
                animator.AddState(game_ui::ArrowPointers::SHOW_STATE, show);
                animator.AddState(game_ui::ArrowPointers::HIDE_STATE,
                                  ScaleClip("Hide", Keys({{0.0f, 1.0f}, {0.15f, 0.0f}}), 0.15f));
                // Hide ends at scale 0 and Hidden holds 0, so the change between them cannot be
                // seen.
                animator.AddTransition(game_ui::ArrowPointers::HIDE_STATE, "Hidden", "");
            }});
}

// A marker is a single image on the root, without children, a setup callback or a component of its
// own. BuildLayer gives KickMarkers the name of this template.
void GameHud::BuildKickMarker(SceneObject& root) {
    Widgets::Build(
        root, ImageDef{.rect = {.size = {80.0f, 80.0f}}, .sprite = Sprite("Sprites/KickMarker")});
}

// One bubble serves both words and emojis. The emoji is listed after the text and starts inactive,
// so a new bubble shows its text; at 88 units it leaves 8 above and below within the body's height
// of 104.
void GameHud::BuildChatBubble(SceneObject& root) {
    Widgets::Build(root, RectDef{.rect = {.size = {300.0f, 104.0f}},
                                 .group = GroupDef{.blocksRaycasts = false},
                                 .children = {ImageDef{.name = "Body",
                                                       .rect = Placement::Fill(),
                                                       .sprite = Sprite("Sprites/Bubble"),
                                                       .type = Image::Type::SLICED},
                                              TextDef{.name = "Text",
                                                      .rect = Placement::Fill(16.0f),
                                                      .fontSize = 28.0f,
                                                      .bold = true,
                                                      .color = NAME_INK},
                                              ImageDef{.name = "Emoji",
                                                       .rect = {.size = {88.0f, 88.0f}},
                                                       .preserveAspect = true,
                                                       .active = false}},
                                 .setup = [](SceneObject& object) {
                                     // Two components share this object. SpeechBubble comes first
                                     // because ChatBubble takes over its text reference.
                                     auto& speech = object.AddComponent<game_ui::SpeechBubble>();
                                     speech.TxtMessage = Part<engine::ui::Text>(object, "Text");
                                     auto& bubble = object.AddComponent<rooms::ChatBubble>();
                                     // Both components point at the same text part, so words
                                     // written by one replace those of the other. Copying before
                                     // TxtMessage is set would leave this reference empty.
                                     bubble.txtContent = speech.TxtMessage;
                                     bubble.imgEmoji = Part<Image>(object, "Emoji");
                                     // The group exists because the root's definition has a
                                     // .group; removing it there would leave nothing to find here.
                                     bubble.canvasGroup = Ref<engine::ui::CanvasGroup>(
                                         object.GetComponent<engine::ui::CanvasGroup>());
                                     bubble.audioSource = Ref<engine::AudioSource>(
                                         SceneAudio::AddSource(object, "Sounds/Click"));
                                 }});
}

// Builds the popup with its text buttons in columns and its emojis in a row, then lists the
// buttons in PopupChatWheel by number. The panel's height is filled exactly: 504 for the texts, 88
// for the emojis and three gaps of 44 make 724.
void GameHud::BuildChatWheel(SceneObject& root) {
    // Being constexpr, these two can be used in the setup callback below without being captured.
    // The same pair drives the naming of the buttons and their lookup, so the two stay in step.
    constexpr int TEXT_ROWS = 5;
    constexpr int TEXT_COLUMNS = 2;
    // The component is looked up at the moment of the click, because it does not exist yet when
    // the buttons are described; setup adds it later. The lambda refers to the root object itself,
    // not to a local copy, so it stays usable after this method returns for as long as that object
    // lives.
    const auto wheel = [&root] { return root.GetComponent<rooms::PopupChatWheel>(); };
    std::vector<WidgetDef> columns;
    for (int column = 0; column < TEXT_COLUMNS; ++column) {
        std::vector<WidgetDef> buttons;
        for (int row = 0; row < TEXT_ROWS; ++row) {
            // Numbers run down a column before moving to the next one: column 1, row 2 gives 1 * 5
            // + 2 = Text_7. The child's name comes from PopupChatWheel, so that class and this
            // tree agree on where the label is.
            buttons.push_back(
                ButtonDef{.name = "Text_" + std::to_string(column * TEXT_ROWS + row),
                          .sprite = Sprite("Sprites/Button"),
                          .color = SKY,
                          .children = {TextDef{.name = rooms::PopupChatWheel::TEXT_CHILD,
                                               .rect = Placement::Fill(12.0f),
                                               .fontSize = 30.0f,
                                               .bold = true}}});
        }
        // Four gaps of 16 take 64 of the 504 units of height, which leaves 440, or 88 for each of
        // five buttons when shared evenly. More rows make the buttons lower unless the panel grows
        // too.
        columns.push_back(RectDef{.name = "Column_" + std::to_string(column),
                                  .layout = ColumnDef{.spacing = 16.0f},
                                  .children = std::move(buttons)});
    }
    std::vector<WidgetDef> emojis;
    for (int i = 0; i < HudSprites::EMOJI_COUNT; ++i) {
        // These buttons carry no sprite yet and keep their fixed size in the row. The row is 900 -
        // 80 = 820 wide, enough for eight of them: 8 * 88 + 7 * 16 = 816. A higher EMOJI_COUNT
        // needs smaller buttons or a wider panel.
        emojis.push_back(ButtonDef{.name = "Emoji_" + std::to_string(i),
                                   .rect = {.size = {88.0f, 88.0f}},
                                   .type = Image::Type::SIMPLE});
    }
    // The dimmed button fills the screen and is listed first, so it lies under the panel. The
    // panel stops the pointer itself; otherwise a tap between its buttons could reach the dimmed
    // area and close the wheel. The close button sticks out of the top right corner by 30 units.
    Widgets::Build(root, RectDef{
        .rect = Placement::Fill(),
        .children = {
            // A tap beside the wheel closes it.
            ButtonDef{.name = "Dim",
                      .rect = Placement::Fill(),
                      .color = {0.0f, 0.0f, 0.0f, 0.5f},
                      .type = Image::Type::SIMPLE,
                      .onClick = [wheel] { wheel()->OnBtnCloseClicked(); }},
            ImageDef{.name = "Content",
                     .rect = {.size = {900.0f, 724.0f}},
                     .sprite = Sprite("Sprites/Panel"),
                     .color = CREAM,
                     .type = Image::Type::SLICED,
                     .pointerFilter = PointerFilter::STOP,
                     .children = {
                         ImageDef{.name = "Border",
                                  .rect = Placement::Fill(),
                                  .sprite = Sprite("Sprites/Frame"),
                                  .color = WOOD,
                                  .type = Image::Type::SLICED},
                         RectDef{.name = "Texts",
                                 .rect = {.anchor = Anchor::FILL_TOP,
                                          .position = {0.0f, -44.0f},
                                          .size = {0.0f, 504.0f},
                                          .inset = {40.0f, 40.0f, 0.0f, 0.0f}},
                                 .layout = RowDef{.spacing = 20.0f},
                                 .children = std::move(columns)},
                         RectDef{.name = "Emojis",
                                 .rect = {.anchor = Anchor::FILL_BOTTOM,
                                          .position = {0.0f, 44.0f},
                                          .size = {0.0f, 88.0f},
                                          .inset = {40.0f, 40.0f, 0.0f, 0.0f}},
                                 .layout = RowDef{.spacing = 16.0f,
                                                  .childAlignment = engine::ui::TextAnchor::MIDDLE_CENTER,
                                                  .controlWidth = false,
                                                  .controlHeight = false},
                                 .children = std::move(emojis)},
                         ButtonDef{.name = "BtnClose",
                                   .rect = {.anchor = Anchor::TOP_RIGHT,
                                            .position = {30.0f, 30.0f},
                                            .size = {88.0f, 88.0f}},
                                   .sprite = Sprite("Sprites/Panel"),
                                   .color = {0.86f, 0.22f, 0.2f, 1.0f},
                                   .onClick = [wheel] { wheel()->OnBtnCloseClicked(); },
                                   .children = {ImageDef{.name = "Icon",
                                                         .rect = Placement::Fill(20.0f),
                                                         .sprite = Sprite("Sprites/Icon_Close")}}},
                     }},
        },
        .setup = [](SceneObject& object) {
            auto& animator = object.AddComponent<engine::Animator>();
            // Real time keeps the popup moving when the game's own time is slowed or stopped.
            animator.SetUpdateMode(engine::Animator::UpdateMode::UNSCALED);
            // Idle has no curves, so it changes nothing while it plays.
            auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
            auto show = std::make_shared<AnimationClip>("Show", 0.25f);
            auto hide = std::make_shared<AnimationClip>("Hide", 0.15f);
            // The panel overshoots to 1.05 at 0.17 s and settles at 1 at 0.25 s, the length of
            // Show.
            const AnimationCurve pop = Keys({{0.0f, 0.6f}, {0.17f, 1.05f}, {0.25f, 1.0f}});
            // Hide stops at a scale of 0.6 and touches no alpha, so the clip by itself does not
            // make the wheel disappear.
            const AnimationCurve shrink = Keys({{0.0f, 1.0f}, {0.15f, 0.6f}});
            // The curves are bound to the panel, not to the root, so the dimmed area keeps
            // covering the whole screen while the panel changes size.
            for (const auto property :
                 {AnimationClip::Property::SCALE_X, AnimationClip::Property::SCALE_Y}) {
                show->SetCurve("Content", property, pop);
                hide->SetCurve("Content", property, shrink);
            }
            animator.AddState("Idle", idle);
            animator.AddState("Show", show);
            animator.AddState("Hide", hide);
            auto& popup = object.AddComponent<rooms::PopupChatWheel>();
            popup.ChatData = engine::Resources::Load<rooms::ChatData>(rooms::ChatData::NAME);
            // The list position is the number in the button's name. For i = 7 the column is 7 / 5
            // = 1, which gives Column_1/Text_7, the button named in the loop above. Pushing in
            // another order would tie a button to the wrong index.
            for (int i = 0; i < TEXT_ROWS * TEXT_COLUMNS; ++i) {
                const int column = i / TEXT_ROWS;
                popup.TextButtons.push_back(Part<engine::ui::Button>(
                    object, "Content/Texts/Column_" + std::to_string(column) + "/Text_" +
                                std::to_string(i)));
            }
            // Follows the same rule as the texts, with a single row and therefore no column to
            // work out.
            for (int i = 0; i < HudSprites::EMOJI_COUNT; ++i) {
                popup.EmojiButtons.push_back(Part<engine::ui::Button>(
                    object, "Content/Emojis/Emoji_" + std::to_string(i)));
            }
        }});
}

// The returned pointers are borrowed: the components belong to the objects built under parent, and
// the pointers are good only as long as those objects are. The camera and the canvas are passed on
// to the cards, kick markers and arrows, while the chat bubbles and the turn popup get neither.
GameHud::Layer GameHud::BuildLayer(SceneObject& parent, engine::Camera* worldCamera,
                                   engine::ui::Canvas* canvas) {
    // Needs a running app, as the sprites are registered with it.
    engine::App& app = engine::App::Require();
    // Has to come before the tree below, whose description already asks for the turn banner by
    // name.
    ContentLibrary::RegisterSprites(app);
    const Ref<engine::Camera> camera(worldCamera);
    const Ref<engine::ui::Canvas> renderCanvas(canvas);
    // The setup callbacks capture this and the two references above by reference. That works
    // because they run inside Widgets::Build, before this method returns; a callback kept for
    // later would refer to locals that are gone.
    Layer layer;
    // Later children are drawn over earlier ones: the cards lie lowest, then markers, arrows and
    // chat bubbles, with the turn banner on top. Moving an entry changes what covers what.
    Widgets::Build(
        parent,
        RectDef{.rect = Placement::Fill(),
                .children = {
                    RectDef{.name = "PlayerHuds",
                            .rect = Placement::Fill(),
                            .group = GroupDef{.blocksRaycasts = false},
                            .setup =
                                [&](SceneObject& object) {
                                    auto& huds = object.AddComponent<game_ui::PlayerHuds>();
                                    huds.CameraWorld = camera;
                                    huds.RenderCanvas = renderCanvas;
                                    huds.CanvasGroup = Ref<engine::ui::CanvasGroup>(
                                        object.GetComponent<engine::ui::CanvasGroup>());
                                    // The template is handed over by name, so the cards themselves
                                    // are not created here. The markers, arrows and bubbles below
                                    // work the same way.
                                    huds.hudTemplate = PLAYER_HUD;
                                    // The first number is sideways and the second is depth, with
                                    // negative depth towards the camera. Red is near left, blue
                                    // near right, yellow far right and green far left; a wrong
                                    // sign would pull a card over the board instead of away from
                                    // it.
                                    huds.RedHudMargin = {-HUD_MARGIN_NEAR_X, -HUD_MARGIN_NEAR_Z};
                                    huds.BlueHudMargin = {HUD_MARGIN_NEAR_X, -HUD_MARGIN_NEAR_Z};
                                    huds.YellowHudMargin = {HUD_MARGIN_FAR, HUD_MARGIN_FAR};
                                    huds.GreenHudMargin = {-HUD_MARGIN_FAR, HUD_MARGIN_FAR};
                                    layer.PlayerHuds = &huds;
                                }},
                    RectDef{.name = "KickMarkers",
                            .rect = Placement::Fill(),
                            .setup =
                                [&](SceneObject& object) {
                                    auto& markers = object.AddComponent<game_ui::KickMarkers>();
                                    markers.CameraWorld = camera;
                                    markers.RenderCanvas = renderCanvas;
                                    markers.markerTemplate = KICK_MARKER;
                                    layer.KickMarkers = &markers;
                                }},
                    RectDef{.name = "ArrowPointers",
                            .rect = Placement::Fill(),
                            .setup =
                                [&](SceneObject& object) {
                                    auto& arrows = object.AddComponent<game_ui::ArrowPointers>();
                                    arrows.CameraWorld = camera;
                                    arrows.RenderCanvas = renderCanvas;
                                    arrows.arrowTemplate = ARROW_POINTER;
                                    // The source is added to the container, not to an arrow, so it
                                    // does not depend on a single arrow's life.
                                    arrows.AudioSource = Ref<engine::AudioSource>(
                                        SceneAudio::AddSource(object, "Sounds/Click"));
                                    layer.ArrowPointers = &arrows;
                                }},
                    RectDef{.name = "ChatBubbles",
                            .rect = Placement::Fill(),
                            .setup =
                                [&](SceneObject& object) {
                                    auto& spawner = object.AddComponent<rooms::ChatSpawner>();
                                    // This is the same resource the chat wheel loads, so the wheel
                                    // and the bubbles draw on one set of chat data.
                                    spawner.ChatData = engine::Resources::Load<rooms::ChatData>(
                                        rooms::ChatData::NAME);
                                    spawner.bubbleTemplate = CHAT_BUBBLE;
                                    // The container serves as the parent of the bubbles, which
                                    // places them above the cards and arrows but below the turn
                                    // banner.
                                    spawner.ChatBubbleParent = Ref<engine::ui::RectTransform>(
                                        object.GetComponent<engine::ui::RectTransform>());
                                    layer.ChatSpawner = &spawner;
                                }},
                    RectDef{.name = "PopupGameTurn",
                            .rect = Placement::Fill(),
                            .children = {ImageDef{
                                .name = "ImgTurnNotice",
                                .rect = {.position = {0.0f, 120.0f},
                                         .size = {TurnBanners::MIN_WIDTH, TurnBanners::HEIGHT}},
                                .sprite = Sprite(TurnBanners::YourTurnBannerName("vi")),
                                .nativeSize = true}},
                            .setup =
                                [&](SceneObject& object) {
                                    // The animator goes on the banner image and the popup
                                    // component on its container, so the scaling affects the
                                    // picture and leaves the full-screen rectangle alone.
                                    SceneObject& banner = Widgets::Find(object, "ImgTurnNotice");
                                    // Keeps the banner out of sight until a state has been
                                    // applied, as with the arrow.
                                    banner.GetTransform().SetLocalScale(
                                        glm::vec3(0.0f, 0.0f, 1.0f));
                                    auto& animator = banner.AddComponent<engine::Animator>();
                                    // Like every popup of the game, in real time.
                                    animator.SetUpdateMode(engine::Animator::UpdateMode::UNSCALED);
                                    animator.AddState(
                                        "Hidden",
                                        ScaleClip("Hidden", AnimationCurve::Constant(0.0f), 1.0f,
                                                  true));
                                    // The banner pops up to 1.08, settles at 0.24 s, stands still
                                    // until 1.2 s and has shrunk to nothing at 1.4 s. That is
                                    // almost a second at full size; to show it longer, move the
                                    // last two keys and the length together.
                                    animator.AddState(game_ui::PopupGameTurn::SHOW_STATE,
                                                      ScaleClip("Show",
                                                                Keys({{0.0f, 0.6f},
                                                                      {0.14f, 1.08f},
                                                                      {0.24f, 1.0f},
                                                                      {1.2f, 1.0f},
                                                                      {1.4f, 0.0f}}),
                                                                1.4f));
                                    // Show already ends at 0, the value Hidden keeps, so the
                                    // banner stays gone until Show is played again.
                                    animator.AddTransition(game_ui::PopupGameTurn::SHOW_STATE,
                                                           "Hidden", "");
                                    auto& turn = object.AddComponent<game_ui::PopupGameTurn>();
                                    turn.ImgTurnNotice = Part<Image>(object, "ImgTurnNotice");
                                    // The animator is a part of the child, so it is passed on from
                                    // the local variable instead of being looked up on this
                                    // object.
                                    turn.Animator = Ref<engine::Animator>(animator);
                                    turn.AudioSource = Ref<engine::AudioSource>(
                                        SceneAudio::AddSource(object, "Sounds/PlayerJoin"));
                                    // Shortens the list below: it turns a team and a language code
                                    // into the name of a banner and fetches its sprite.
                                    const auto team = [](core::TeamEnum t, const char* language) {
                                        return Sprite(TurnBanners::TeamBannerName(t, language));
                                    };
                                    // Both languages are handed over while the layer is built, so
                                    // the popup holds the team banners for either one from the
                                    // start. A new language needs its own set of fields and lines
                                    // here.
                                    turn.spriteRedTurnVi = team(core::TeamEnum::RED, "vi");
                                    turn.spriteBlueTurnVi = team(core::TeamEnum::BLUE, "vi");
                                    turn.spriteYellowTurnVi = team(core::TeamEnum::YELLOW, "vi");
                                    turn.spriteGreenTurnVi = team(core::TeamEnum::GREEN, "vi");
                                    turn.spriteRedTurnEn = team(core::TeamEnum::RED, "en");
                                    turn.spriteBlueTurnEn = team(core::TeamEnum::BLUE, "en");
                                    turn.spriteYellowTurnEn = team(core::TeamEnum::YELLOW, "en");
                                    turn.spriteGreenTurnEn = team(core::TeamEnum::GREEN, "en");
                                    // The Vietnamese banner for the player's own turn has no line
                                    // here: it is the sprite the image is described with above.
                                    turn.spriteYourTurnEn =
                                        Sprite(TurnBanners::YourTurnBannerName("en"));
                                    layer.PopupGameTurn = &turn;
                                }},
                }});
    // By now the callbacks have run and filled the five pointers; they start as null in Layer.
    return layer;
}

}  // namespace gallop::content
