/*
 * Builds the start-up screens as trees of widget definitions, then wires behaviours to the
 * finished objects. BuildLogo fills a root it is given, while the other two methods create
 * canvases of their own. The definitions carry the layout and the art, which SplashArt registers
 * on first request. Setup callbacks then look children up by name and hand them to the reveal or
 * preload behaviour, so the names in a tree and the paths in its callback must change together.
 */
#include "content/splash_screens.h"

#include <string>

#include "content/splash_art.h"
#include "content/team_palette.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "framework/splash/anim_logo_reveal.h"
#include "framework/splash/app_preload_behavior.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/ui_panel.h"

namespace gallop::content {
namespace {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::CanvasDef;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::RectDef;
using engine::ui::TextDef;
using engine::ui::Widgets;

// Puts the preload canvas in front, so that its sky can cover what the next scene builds; a canvas
// of that scene that must stay hidden during the load has to sort below this.
constexpr int PRELOAD_SORTING = 50;
constexpr float PRELOAD_FADE_IN = 0.2f;
constexpr float PRELOAD_FADE_OUT = 0.3f;

}  // namespace

// Only decorates: the root's group is neither interactable nor a raycast target, so pointer input
// is not held up by the logo. The emblem and the wordmark each get a group of their own besides
// the root's, which lets the reveal treat the two parts separately.
void SplashScreens::BuildLogo(SceneObject& root) {
    Widgets::Build(
        root,
        RectDef{.rect = Placement::Fill(),
                .group = GroupDef{.interactable = false, .blocksRaycasts = false},
                .children =
                    {
                        RectDef{.name = "Emblem",
                                .rect = {.position = {0.0f, 110.0f}, .size = {460.0f, 460.0f}},
                                .group = GroupDef{},
                                .children = {ImageDef{.name = "Image",
                                                      .rect = Placement::Fill(),
                                                      .sprite = SplashArt::Sprite(SplashArt::LOGO),
                                                      .preserveAspect = true}}},
                        RectDef{.name = "Wordmark",
                                .rect = {.position = {0.0f, -230.0f}, .size = {900.0f, 170.0f}},
                                .group = GroupDef{},
                                .children = {TextDef{.name = "Text",
                                                     .text = "Gallop",
                                                     .fontSize = 132.0f,
                                                     .bold = true,
                                                     .color =
                                                         TeamPalette::ToColor(TeamPalette::WOOD)}}},
                    },
                .setup = [](SceneObject& object) {
                    // Needs the children and the root's group to be in place already, since it
                    // fetches all three here. Renaming "Emblem" or "Wordmark" above breaks these
                    // lookups.
                    object.AddComponent<framework::splash::AnimLogoReveal>().SetParts(
                        object.GetComponent<engine::ui::CanvasGroup>(),
                        &Widgets::Find(object, "Emblem"), &Widgets::Find(object, "Wordmark"));
                }});
}

// The event system is requested here and not by the preload canvas, so the preload screen brings
// none of its own when it outlives this canvas.
SceneObject& SplashScreens::CreateSplashCanvas() {
    return Widgets::Create(
        CanvasDef{.name = SPLASH_CANVAS,
                  .matchWidthOrHeight = MATCH,
                  .eventSystem = true,
                  .children = {ImageDef{.name = "Sky",
                                        .rect = Placement::Fill(),
                                        .sprite = SplashArt::Sprite(SplashArt::SKY)}}});
}

// Returns the behaviour and not the canvas, so the caller can go on to work with the load. The bar
// is nested as Track, Inner and Fill: each inner layer is inset by 6, so the 56-unit track leaves
// 56 - 12 - 12 = 32 units of height for the fill. Track and label take 56 and 60 of the bar's 150
// units, leaving a gap of 34 between them.
framework::splash::AppPreloadBehavior& SplashScreens::CreatePreloadScreen(
    const std::string& nextScene, std::function<bool()> isConsentUndetermined) {
    using framework::splash::AppPreloadBehavior;
    const engine::Color ink = TeamPalette::ToColor(TeamPalette::INK);
    SceneObject&
        screen =
            Widgets::
                Create(CanvasDef{.name = PRELOAD_SCREEN,
                                 .matchWidthOrHeight = MATCH,
                                 .sortingOrder = PRELOAD_SORTING,
                                 .group = GroupDef{},
                                 .children =
                                     {
                                         // It covers whatever the next scene builds until it has
                                         // faded out.
                                         ImageDef{.name = "Sky",
                                                  .rect = Placement::Fill(),
                                                  .sprite = SplashArt::Sprite(SplashArt::SKY),
                                                  .pointerFilter = engine::ui::PointerFilter::STOP},
                                         ImageDef{
                                             .name = "Logo",
                                             .rect = {.position = {0.0f, 190.0f}, .size = {320.0f, 320.0f}},
                                             .sprite = SplashArt::Sprite(SplashArt::LOGO),
                                             .preserveAspect = true},
                                         TextDef{
                                             .name = "Title", .rect = {.position = {0.0f, -60.0f}, .size = {900.0f, 130.0f}}, .text = "Gallop", .fontSize = 100.0f, .bold = true, .color = TeamPalette::ToColor(TeamPalette::WOOD)},
                                         RectDef{.name = "Bar",
                                                 // Low enough to stay clear of the name on a
                                                 // landscape screen.
                                                 .rect = {.anchor = Anchor::BOTTOM, .position = {0.0f, 110.0f}, .size = {760.0f, 150.0f}},
                                                 .children =
                                                     {
                                                         ImageDef{.name = "Track", .rect = {.anchor = Anchor::TOP, .size = {760.0f, 56.0f}}, .sprite = SplashArt::Sprite("Sprites/Panel"), .color = TeamPalette::ToColor(TeamPalette::WOOD), .type = Image::Type::SLICED, .children = {ImageDef{.name = "Inner", .rect = Placement::Fill(6.0f), .sprite = SplashArt::Sprite("Sprites/Panel"), .color = TeamPalette::ToColor(TeamPalette::CREAM), .type = Image::Type::SLICED, .children = {ImageDef{.name = "Fill", .rect = Placement::Fill(6.0f), .sprite = SplashArt::Sprite(SplashArt::BAR_FILL), .fillMethod = Image::FillMethod::HORIZONTAL, .fillAmount = 0.0f}}}}},
                                                         TextDef{.name = "Label",
                                                                 .rect = {.anchor = Anchor::BOTTOM,
                                                                          .size = {760.0f, 60.0f}},
                                                                 .term = "preload_loading",
                                                                 .fontSize = 34.0f,
                                                                 .bold = true,
                                                                 .color = ink},
                                                     }},
                                     },
                                 .setup = [&nextScene,
                                           &isConsentUndetermined](SceneObject& object) {
                                     // This callback holds nextScene and isConsentUndetermined by
                                     // reference, so it must run before Create returns and must
                                     // not be kept for later. It must also run only once, because
                                     // the consent function is moved out of the parameter below.
                                     auto& fader =
                                         object.AddComponent<framework::ui::AnimFadeCanvasGroup>();
                                     fader.fadeInDuration = PRELOAD_FADE_IN;
                                     fader.fadeOutDuration = PRELOAD_FADE_OUT;
                                     auto& panel = object.AddComponent<framework::ui::UIPanel>();
                                     // The screen outlives the scene that made it, so hiding has
                                     // to end its life too; otherwise the hidden canvas would stay
                                     // behind.
                                     panel.autoDestroyOnHide = true;
                                     auto& preload = object.AddComponent<AppPreloadBehavior>();
                                     // The whole bar is passed, so that track and label can be
                                     // hidden together while the consent question is open. The
                                     // fill is passed by its full path and starts at amount 0,
                                     // growing horizontally from empty as the amount is raised.
                                     preload.SetParts(
                                         &panel, &Widgets::Find(object, "Bar"),
                                         &Widgets::Get<Image>(object, "Bar/Track/Inner/Fill"));
                                     preload.NextScene = nextScene;
                                     // Moving is fine because the function was taken by value and
                                     // is not used again here; nextScene is a const reference and
                                     // is copied.
                                     preload.IsConsentUndetermined =
                                         std::move(isConsentUndetermined);
                                 }});
    // Relies on the setup having added the behaviour during Create. The reference is good only
    // until the panel destroys the screen on hiding, so callers must not keep it past that.
    return *screen.GetComponent<AppPreloadBehavior>();
}

}  // namespace gallop::content
