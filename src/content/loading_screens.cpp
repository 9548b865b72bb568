/*
 * Builds the two loading screens, the versus screen and the return to the menu, as trees of widget
 * definitions handed to Widgets::Build. The definitions give layout and looks, while their setup
 * callbacks add the components that run the screen and connect them to child widgets found by
 * name. Children must therefore be built and set up before the setup of the object that holds
 * them: a card's setup adds the VersusPlayer that the canvas setup later looks up. Both screens
 * share the fading panel, the tip line and the sprite library, which is filled before it is used.
 */
#include "content/loading_screens.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "content/loading_art.h"
#include "content/team_palette.h"
#include "core/team_enum.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/assets/resources.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/loading/card_grid.h"
#include "framework/ui/loading/game_tips_text.h"
#include "framework/ui/loading/loading_bar.h"
#include "framework/ui/loading/safe_area_frame.h"
#include "framework/ui/loading/screen_loading_determinate.h"
#include "framework/ui/loading/simple_text_progress.h"
#include "framework/ui/loading/versus_player.h"
#include "framework/ui/loading/versus_screen.h"
#include "framework/ui/loading/versus_ui_data.h"
#include "framework/ui/ui_panel.h"
#include "framework/ui_sprites.h"

namespace gallop::content {

using engine::Ref;
using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::CanvasDef;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RowDef;
using engine::ui::TextAnchor;
using engine::ui::TextDef;
using engine::ui::WidgetDef;
using engine::ui::Widgets;
using framework::ui::loading::VersusPlayer;
using framework::ui::loading::VersusUIData;

namespace {

// A team's position here is its index in each list that VersusData fills, so changing the order
// changes which entry belongs to which team.
constexpr core::TeamEnum TEAMS[] = {core::TeamEnum::RED, core::TeamEnum::BLUE,
                                    core::TeamEnum::YELLOW, core::TeamEnum::GREEN};
// Opaque, so the scene behind is hidden once the screen has faded in.
constexpr engine::Color NIGHT{0.09f, 0.10f, 0.16f, 1.0f};
// Little more than half opaque: it darkens the card under the name but lets the team's colours
// through.
constexpr engine::Color PLATE{0.05f, 0.05f, 0.09f, 0.55f};
constexpr engine::Color CAPTION_WHITE{1.0f, 1.0f, 1.0f, 0.85f};
constexpr int RAY_COUNT = 10;

// Towards white: the light colours of the rays and names, readable on the dark plate.
engine::Color Lighter(const glm::vec4& c, float amount) {
    // Moves each channel the given part of the way to 1: 0.5 with amount 0.6 becomes 0.5 + 0.5 *
    // 0.6 = 0.8. An amount of 0 keeps the colour and 1 gives white, so it should stay in that
    // range. The input's alpha is dropped and the result is opaque.
    return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount,
            1.0f};
}

// Registers the art before handing out the library, so the sprites can be looked up by name
// straight away. Calling it again is fine, as LoadingArt::Register doesn't add its textures twice.
// The library belongs to the app's shared state and callers just borrow it.
engine::TextureLibrary& Library() {
    engine::App& app = engine::App::Require();
    LoadingArt::Register(app);
    return app.SharedState().Get<engine::TextureLibrary>(engine::TextureLibrary::NAME);
}

// The result can be null, which VersusData checks before it asks for the horse heads.
std::shared_ptr<const framework::UISprites> UiSprites() {
    return engine::Resources::Load<framework::UISprites>(framework::UISprites::NAME);
}

// The screen's panel: the root's group fades, the panel shows itself when it starts and goes
// once it has faded out.
framework::ui::UIPanel& AddPanel(SceneObject& root) {
    // The fader works on the CanvasGroup that the canvas definition puts on the root, so this has
    // to run from the canvas setup, when that group exists. The group's alpha starts at 0, which
    // keeps the screen from flashing up before the fade in.
    auto& fader = root.AddComponent<framework::ui::AnimFadeCanvasGroup>();
    fader.SetCanvasGroup(root.GetComponent<engine::ui::CanvasGroup>());
    fader.fadeInDuration = LoadingScreens::FADE_IN;
    fader.fadeOutDuration = LoadingScreens::FADE_OUT;
    auto& panel = root.AddComponent<framework::ui::UIPanel>();
    // The panel is given the address of a component on the same object, so the two belong together
    // and neither should be removed alone.
    panel.SetFader(&fader);
    panel.initialVisible = false;
    panel.autoDestroyOnHide = true;
    return panel;
}

// The rays turn slowly while the screen waits: a sign that something is under way. Real time,
// and bound to the object, so the tween goes with the screen.
void SpinForever(SceneObject& object) {
    const Ref<SceneObject> target(object);
    // Drives a plain number from 0 to 360 and applies it as a rotation. 360 degrees looks the same
    // as 0, so the repeat has no jump, and the linear ease keeps the speed constant across it. A
    // loop count of -1 repeats without end, and unscaled time keeps the rays moving while game
    // time is slowed or paused.
    engine::Tweens::Virtual(0.0f, 360.0f, LoadingScreens::RAY_TURN_SECONDS,
                            [target](float angle) {
                                // The callback holds a Ref and not a bare pointer, so a step that
                                // comes after the object has gone does nothing.
                                if (SceneObject* rays = target.Get()) {
                                    // The minus sign turns the rays clockwise: a quarter of the
                                    // way through, the angle is 90 and the rotation about z is
                                    // -90.
                                    rays->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -angle});
                                }
                            })
        .SetEase(engine::Ease::LINEAR)
        .SetLoops(-1)
        .SetUnscaled(true)
        .SetTarget(&object);
}

// The line of advice at the bottom of both screens. It starts with the first tip's term, so there
// is text from the beginning, and the GameTipsText added in setup takes over from there.
WidgetDef Tip() {
    return TextDef{.name = "Tip",
                   .rect = {.anchor = Anchor::FILL_BOTTOM,
                            .position = {0.0f, 24.0f},
                            .size = {0.0f, 96.0f},
                            .inset = {60.0f, 60.0f, 0.0f, 0.0f}},
                   .term = framework::ui::loading::GameTipsText::TIP_TERMS[0].data(),
                   .fontSize = 32.0f,
                   .color = CAPTION_WHITE,
                   .setup = [](SceneObject& object) {
                       object.AddComponent<framework::ui::loading::GameTipsText>();
                   }};
}

// The heading of the versus screen, stretched across the top with 40 units free on each side. The
// return screen doesn't use it: its own title sits near the middle, above the bar.
WidgetDef Title(const char* term) {
    return TextDef{.name = "Title",
                   .rect = {.anchor = Anchor::FILL_TOP,
                            .position = {0.0f, -24.0f},
                            .size = {0.0f, 110.0f},
                            .inset = {40.0f, 40.0f, 0.0f, 0.0f}},
                   .term = term,
                   .fontSize = 60.0f,
                   .bold = true};
}

// Describes one player's card without creating anything yet; the objects appear when BuildVersus
// passes the definition to Widgets::Build. Sprites are looked up here and now, so the library must
// already hold them. The team colours, character and name aren't known at this point, which is why
// those widgets are left plain and handed to the VersusPlayer in setup.
WidgetDef Card(int seat, const engine::TextureLibrary& library) {
    const auto sprite = [&library](const std::string& name) { return library.Sprite(name); };
    std::vector<WidgetDef> rays;
    for (int i = 0; i < RAY_COUNT; ++i) {
        // Spreads the rays evenly round the circle: with ten of them they stand at 0, 36, 72 and
        // so on up to 324 degrees. The angle is captured by value because setup runs after this
        // loop has moved on.
        const float angle = 360.0f * static_cast<float>(i) / RAY_COUNT;
        // The pivot is the middle of the bottom edge, the narrow end of the wedge, so each ray
        // fans out from the shared centre. These rotations are local and stay fixed; the spin is
        // applied to the parent, FxLightRays, and carries the whole fan round.
        rays.push_back(ImageDef{.name = fmt::format("Ray_{}", i),
                                .rect = {.size = {90.0f, 260.0f}, .pivot = glm::vec2{0.5f, 0.0f}},
                                .sprite = sprite(LoadingArt::LIGHT_RAY),
                                .setup = [angle](SceneObject& object) {
                                    object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
                                }});
    }
    // The children are listed from back to front: the two backgrounds, the glow, the rays, the
    // character, then the texts. The glow is wider than the card and hangs below its edge, and
    // clip cuts off what sticks out. FxLightRays has no size of its own, being just the point the
    // rays turn about, and it shares the character's centre at y 50. WinNumberObj and
    // IconPlayerType both sit at y -172 and would overlap if shown together.
    return RectDef{
        .name = fmt::format("Player_{}", seat + 1),
        .clip = true,
        .children =
            {
                ImageDef{.name = "Bg1",
                         .rect = Placement::Fill(),
                         .sprite = sprite("Sprites/Panel"),
                         .type = Image::Type::SLICED},
                ImageDef{.name = "Bg2",
                         .rect = Placement::Fill(8.0f),
                         .sprite = sprite(LoadingArt::VERTICAL_FADE)},
                ImageDef{.name = "BottomGlow",
                         .rect = {.anchor = Anchor::FILL_BOTTOM,
                                  .position = {0.0f, -90.0f},
                                  .size = {0.0f, 260.0f},
                                  .inset = {-40.0f, -40.0f, 0.0f, 0.0f}},
                         .sprite = sprite(LoadingArt::GLOW)},
                RectDef{.name = "FxLightRays",
                        .rect = {.position = {0.0f, 50.0f}, .size = {0.0f, 0.0f}},
                        .children = rays,
                        .setup = [](SceneObject& object) { SpinForever(object); }},
                ImageDef{.name = "Character",
                         .rect = {.position = {0.0f, 50.0f}, .size = {200.0f, 200.0f}},
                         .preserveAspect = true,
                         .children = {ImageDef{.name = "Avatar",
                                               .rect = {.anchor = Anchor::BOTTOM_RIGHT,
                                                        .position = {30.0f, -24.0f},
                                                        .size = {96.0f, 96.0f}},
                                               .preserveAspect = true}}},
                ImageDef{.name = "NamePlate",
                         .rect = {.anchor = Anchor::FILL_WIDTH,
                                  .position = {0.0f, -105.0f},
                                  .size = {0.0f, 64.0f},
                                  .inset = {24.0f, 24.0f, 0.0f, 0.0f}},
                         .sprite = sprite("Sprites/Panel"),
                         .color = PLATE,
                         .type = Image::Type::SLICED,
                         .children = {TextDef{.name = "TxtName",
                                              .rect = Placement::Fill(8.0f),
                                              .fontSize = 38.0f,
                                              .bold = true,
                                              .wrap = false}}},
                RectDef{.name = "WinNumberObj",
                        .rect = {.position = {0.0f, -172.0f}, .size = {320.0f, 48.0f}},
                        .layout = RowDef{.spacing = 12.0f,
                                         .childAlignment = TextAnchor::MIDDLE_CENTER,
                                         .expandWidth = false},
                        .children = {TextDef{
                                         .name = "Label", .term = "versus_wins", .fontSize = 32.0f, .color = CAPTION_WHITE},
                                     TextDef{.name = std::string(VersusPlayer::WIN_NUMBER_TEXT),
                                             .fontSize = 36.0f,
                                             .bold = true}}},
                // The icon, and beside it what it stands for.
                ImageDef{.name = "IconPlayerType",
                         .rect = {.position = {-48.0f, -172.0f}, .size = {56.0f, 56.0f}},
                         .sprite = sprite("Sprites/Avatar_Bot"),
                         .preserveAspect = true,
                         .children = {TextDef{.name = std::string(VersusPlayer::PLAYER_TYPE_TEXT),
                                              .rect = {.anchor = Anchor::LEFT,
                                                       .position = {72.0f, 0.0f},
                                                       .size = {220.0f, 50.0f}},
                                              .term = VersusPlayer::BOT_TERM,
                                              .fontSize = 32.0f,
                                              .color = CAPTION_WHITE,
                                              .alignment = TextAnchor::MIDDLE_LEFT,
                                              .wrap = false}}},
            },
        .setup = [](SceneObject& object) {
            // Hands the finished widgets to the component that fills them in. The lookups go by
            // name and path, such as "Character/Avatar" for a child of a child, so renaming or
            // moving a widget above means changing its path here as well.
            auto& player = object.AddComponent<VersusPlayer>();
            // Every card gets data of its own, built afresh by this call; nothing is shared
            // between seats.
            player.UIData = LoadingScreens::VersusData();
            player.Sprites = UiSprites();
            // Color1 is the full panel and Color2 the fading image over it, so the card runs from
            // the second colour at the top to the first at the bottom.
            player.BackgroundColor.Color1 = Ref<Image>(&Widgets::Get<Image>(object, "Bg1"));
            player.BackgroundColor.Color2 = Ref<Image>(&Widgets::Get<Image>(object, "Bg2"));
            // The holder is passed, not the single rays, so the fan can be addressed as one
            // object.
            player.FxLightRays = Ref<SceneObject>(Widgets::Find(object, "FxLightRays"));
            player.ImgCharacter = Ref<Image>(&Widgets::Get<Image>(object, "Character"));
            player.ImgAvatar = Ref<Image>(&Widgets::Get<Image>(object, "Character/Avatar"));
            player.BottomGlow = Ref<Image>(&Widgets::Get<Image>(object, "BottomGlow"));
            player.TxtName =
                Ref<engine::ui::Text>(&Widgets::Get<engine::ui::Text>(object, "NamePlate/TxtName"));
            player.WinNumberObj = Ref<SceneObject>(Widgets::Find(object, "WinNumberObj"));
            player.IconPlayerType = Ref<SceneObject>(Widgets::Find(object, "IconPlayerType"));
        }};
}

}  // namespace

// Collects the looks of the four teams for the versus cards in parallel lists: entry i of each
// list belongs to TEAMS[i]. Each pass of the loop must therefore add exactly one entry to every
// list, even when there is nothing to show. The result is a new object on each call, so a caller
// can keep it as long as it likes.
std::shared_ptr<const VersusUIData> LoadingScreens::VersusData() {
    const engine::TextureLibrary& library = Library();
    auto data = std::make_shared<VersusUIData>();
    const auto sprites = UiSprites();
    for (const core::TeamEnum team : TEAMS) {
        // Without the UI sprites a null entry is still added, otherwise this list would be shorter
        // than the colour lists and the indices would no longer match.
        data->Characters.push_back(sprites != nullptr ? sprites->TeamHorseHead(team) : nullptr);
        // Dark goes into the first colour and the main shade into the second, the pair that makes
        // up the card's gradient.
        data->BgColor1.push_back(TeamPalette::ToColor(TeamPalette::Dark(team)));
        data->BgColor2.push_back(TeamPalette::ToColor(TeamPalette::Main(team)));
        // Both start from the team's light shade, but the rays go further towards white: a channel
        // of 0.5 becomes 0.65 for the glow and 0.8 for the rays.
        data->BottomGlowColor.push_back(Lighter(TeamPalette::Light(team), 0.3f));
        data->FxLightRayColor.push_back(Lighter(TeamPalette::Light(team), 0.6f));
    }
    data->spritesOfflinePlayer = library.Sprite("Sprites/Avatar_Guest");
    return data;
}

// Builds the versus screen on root with one card per player. The cards are described first, then
// the canvas around them, and the canvas setup connects them to the VersusScreen. With players at
// 0 the screen is still built, just without cards.
void LoadingScreens::BuildVersus(SceneObject& root, int players) {
    const engine::TextureLibrary& library = Library();
    std::vector<WidgetDef> cards;
    for (int seat = 0; seat < players; ++seat) {
        // Seats count from 0 but the cards are named from 1: seat 0 becomes "Player_1". The canvas
        // setup below uses the same numbering to find them.
        cards.push_back(Card(seat, library));
    }
    // The background is a sibling of "Safe", not a child, so it fills the whole canvas while
    // title, cards and tip stay inside the safe area. It also stops pointer input from reaching
    // what lies underneath. The title takes 24 + 110 = 134 units at the top and the tip 24 + 96 =
    // 120 at the bottom, so the insets of 150 and 140 keep the cards clear of both.
    Widgets::Build(root,
                   CanvasDef{.referenceResolution = {1080.0f, 1920.0f},
                             .matchWidthOrHeight = 0.5f,
                             .sortingOrder = SORTING_ORDER,
                             .group = GroupDef{.alpha = 0.0f},
                             .children =
                                 {
                                     ImageDef{.name = "Background",
                                              .rect = Placement::Fill(),
                                              .color = NIGHT,
                                              .pointerFilter = PointerFilter::STOP},
                                     RectDef{.name = "Safe",
                                             .rect = Placement::Fill(),
                                             .children = {Title("versus_title"),
                                                          RectDef{.name = "Cards",
                                                                  .rect = {.anchor = Anchor::FILL,
                                                                           .inset =
                                                                               {
                                                                                   24.0f, 24.0f, 150.0f, 140.0f}},
                                                                  .children = cards,
                                                                  .setup =
                                                                      [](SceneObject& object) {
                                                                          // The cards carry no position or size of their own;
                                                                          // arranging them is left to the grid on their
                                                                          // parent.
                                                                          object.AddComponent<
                                                                              framework::ui::
                                                                                  loading::
                                                                                      CardGrid>();
                                                                      }},
                                                          Tip()},
                                             .setup =
                                                 [](SceneObject& object) {
                                                     object.AddComponent<
                                                         framework::ui::loading::SafeAreaFrame>();
                                                 }},
                                 },
                             .setup = [players](SceneObject& object) {
                                 // Comes first because the screen component needs the panel it
                                 // returns.
                                 framework::ui::UIPanel& panel = AddPanel(object);
                                 auto& screen =
                                     object.AddComponent<framework::ui::loading::VersusScreen>();
                                 screen.MenuPanel = Ref<framework::ui::UIPanel>(panel);
                                 for (int seat = 0; seat < players; ++seat) {
                                     // Collected in seat order, so Players[0] is "Player_1". The
                                     // path starts at the canvas object, and the VersusPlayer is
                                     // there to be found because the card's own setup has already
                                     // added it. A change to the names "Safe", "Cards" or
                                     // "Player_" has to be made here too.
                                     screen.Players.push_back(
                                         Ref<VersusPlayer>(&Widgets::Get<VersusPlayer>(
                                             object,
                                             fmt::format("Safe/Cards/Player_{}", seat + 1))));
                                 }
                             }});
}

// Builds the screen shown on the way back to the menu: a horse, a title, a progress bar with its
// percentage, and a tip. Progress passes from the ScreenLoadingDeterminate to the LoadingBar,
// which has the slider to move and reports each update to the percentage text through an event.
void LoadingScreens::BuildReturnToMenu(SceneObject& root) {
    const engine::TextureLibrary& library = Library();
    const auto sprite = [&library](const std::string& name) { return library.Sprite(name); };
    // The same frame as the versus screen: a background over the full canvas that stops pointer
    // input, the content in a safe area, and a group that starts at alpha 0 for the fade in. The
    // "0%" is a starting text, there until the first progress update replaces it.
    Widgets::Build(
        root,
        CanvasDef{
            .referenceResolution = {1080.0f, 1920.0f},
            .matchWidthOrHeight = 0.5f,
            .sortingOrder = SORTING_ORDER,
            .group = GroupDef{.alpha = 0.0f},
            .children =
                {
                    ImageDef{.name = "Background",
                             .rect = Placement::Fill(),
                             .color = NIGHT,
                             .pointerFilter = PointerFilter::STOP},
                    RectDef{
                        .name = "Safe",
                        .rect = Placement::Fill(),
                        .children =
                            {
                                ImageDef{.name = "Horse",
                                         .rect = {.position = {0.0f, 150.0f},
                                                  .size = {220.0f, 220.0f}},
                                         .sprite = sprite("Sprites/HorseHead_Red"),
                                         .preserveAspect = true},
                                TextDef{.name = "Title",
                                        .rect = {.position = {0.0f, -10.0f},
                                                 .size = {900.0f, 80.0f}},
                                        .term = "loading_return_to_menu",
                                        .fontSize = 48.0f,
                                        .bold = true},
                                ImageDef{
                                    .name = "Bar",
                                    .rect = {.position = {0.0f, -110.0f}, .size = {720.0f, 40.0f}},
                                    .sprite = sprite("Sprites/Panel"),
                                    .color = {1.0f, 1.0f, 1.0f, 0.18f},
                                    .type = Image::Type::SLICED,
                                    .children =
                                        {
                                            ImageDef{.name = "Fill",
                                                     .rect = Placement::Fill(4.0f),
                                                     .sprite = sprite("Sprites/Panel"),
                                                     .color = TeamPalette::ToColor(TeamPalette::Main(
                                                         core::TeamEnum::YELLOW)),
                                                     .type = Image::Type::SLICED},
                                            TextDef{.name = "Percent",
                                                    .rect = {.anchor = Anchor::BOTTOM,
                                                             .position = {0.0f, -64.0f},
                                                             .size = {300.0f, 50.0f}},
                                                    .text = "0%",
                                                    .fontSize = 34.0f,
                                                    .bold = true,
                                                    .color = CAPTION_WHITE},
                                        },
                                    .setup =
                                        [](SceneObject& object) {
                                            // Three components on the bar work together, and the
                                            // order matters: the slider and the text have to exist
                                            // before the LoadingBar can be connected to them.
                                            auto& slider =
                                                object.AddComponent<engine::ui::Slider>();
                                            slider.SetFillRect(
                                                &Widgets::Get<engine::ui::RectTransform>(object,
                                                                                         "Fill"));
                                            // The slider serves purely as a display here, so the
                                            // player must not be able to drag it.
                                            slider.SetInteractable(false);
                                            auto& text = object.AddComponent<
                                                framework::ui::loading::SimpleTextProgress>();
                                            text.TxtProgress = Ref<engine::ui::Text>(
                                                &Widgets::Get<engine::ui::Text>(object,
                                                                                "Percent"));
                                            auto& bar = object.AddComponent<
                                                framework::ui::loading::LoadingBar>();
                                            bar.slider = Ref<engine::ui::Slider>(slider);
                                            // The listener captures this Ref by value, because the
                                            // local reference is gone by the time the event fires.
                                            const Ref<framework::ui::loading::SimpleTextProgress>
                                                percent(text);
                                            bar.OnProgressUpdated.AddListener([percent](float p) {
                                                // Skips the update when the text component no longer
                                                // exists, for example while the screen is being torn
                                                // down.
                                                if (auto* shown = percent.Get()) {
                                                    shown->SetProgress(p);
                                                }
                                            });
                                        }},
                                Tip(),
                            },
                        .setup =
                            [](SceneObject& object) {
                                object.AddComponent<framework::ui::loading::SafeAreaFrame>();
                            }},
                },
            .setup =
                [](SceneObject& object) {
                    framework::ui::UIPanel& panel = AddPanel(object);
                    auto& screen =
                        object.AddComponent<framework::ui::loading::ScreenLoadingDeterminate>();
                    screen.MenuPanel = Ref<framework::ui::UIPanel>(panel);
                    // Found by its path from the canvas, which works because the bar's setup has
                    // added the LoadingBar by now. Renaming "Safe" or "Bar" above would break this
                    // lookup.
                    screen.LoadingBar = Ref<framework::ui::loading::LoadingBar>(
                        &Widgets::Get<framework::ui::loading::LoadingBar>(object, "Safe/Bar"));
                }});
}

}  // namespace gallop::content
