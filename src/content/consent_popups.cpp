/*
 * Declares three popups, each on a canvas with its own sorting order: an explanation in two
 * layouts, an alert in the style of a system prompt, and a privacy text. Each builder first makes
 * its click handlers, then describes the tree, and in setup adds the animation and the services
 * component those handlers call. The card, button and text helpers are shared, and so is OnPopup,
 * which ties a click to a component that is added later. Setup finds parts by the names given in
 * the tree, so names and paths must change together.
 */
#include "content/consent_popups.h"

#include <functional>
#include <memory>
#include <string>

#include "content/splash_art.h"
#include "content/splash_screens.h"
#include "content/team_palette.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/app/app.h"
#include "engine/app/shared_state_store.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/ui/anim_popup_common.h"
#include "framework/ui/auto_switch_layout.h"
#include "services/popup_app_tracking_privacy.h"
#include "services/popup_dummy_app_tracking_native.h"
#include "services/popup_ios_app_tracking_explain.h"

namespace gallop::content {
namespace {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::CanvasDef;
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

// Above the splash and the preload screen; the system's prompt above the app's own popups.
constexpr int EXPLAIN_SORTING = 100;
// The explanation popup is handed this popup's template, so the privacy text has to be able to
// cover it: 110 against 100.
constexpr int PRIVACY_SORTING = 110;
constexpr int NATIVE_SORTING = 120;

// Used as the face of a Primary button and as the text colour of a Link, so the two kinds of
// button stay matched.
constexpr engine::Color SKY_BLUE{0.20f, 0.50f, 0.86f, 1.0f};
// The alpha is used twice in BuildExplain: in the colour of the Dim image and as the animation's
// DimBgAlphaIn.
constexpr engine::Color DIM{0.05f, 0.06f, 0.1f, 0.55f};

// A button's click: calls handler on the popup's component T, unless the popup is gone.
template <class T>
std::function<void()> OnPopup(SceneObject& root, void (T::*handler)()) {
    // The closure keeps its own Ref instead of a plain reference, which is what lets it notice at
    // click time that the object has gone. T is also looked up at that moment, since the builders
    // call OnPopup before their setup has added the component.
    const engine::Ref<SceneObject> self(root);
    return [self, handler] {
        // Only the object is tested. T is taken for granted, so a builder that uses OnPopup<T> has
        // to add T to the same root in its setup.
        if (self) {
            (self->GetComponent<T>()->*handler)();
        }
    };
}

// A cream card with a wood border: the look of every neutral panel.
ImageDef Card(std::string name, Placement rect, std::vector<WidgetDef> inner,
              engine::ui::LayoutDef layout) {
    // Two nested images make the border: the outer one is tinted as wood, and the cream Body is
    // inset by 8 on each side. A 920 x 1220 card therefore leaves a body of 904 x 1204. The layout
    // and the inner widgets go to Body, so their paths run through "<name>/Body". The outer image
    // stops the pointer, which keeps presses on the card from going on to whatever lies behind it.
    return ImageDef{.name = std::move(name),
                    .rect = rect,
                    .sprite = SplashArt::Sprite("Sprites/Panel"),
                    .color = TeamPalette::ToColor(TeamPalette::WOOD),
                    .type = Image::Type::SLICED,
                    .pointerFilter = PointerFilter::STOP,
                    .children = {ImageDef{.name = "Body",
                                          .rect = Placement::Fill(8.0f),
                                          .sprite = SplashArt::Sprite("Sprites/Panel"),
                                          .color = TeamPalette::ToColor(TeamPalette::CREAM),
                                          .type = Image::Type::SLICED,
                                          .layout = std::move(layout),
                                          .children = std::move(inner)}}};
}

ButtonDef Primary(std::string name, std::string term, std::function<void()> onClick, float width) {
    // The size is given twice, as the rect and as the preferred size, so it holds whether or not
    // the surrounding layout controls its children. The landscape button row, for one, has both
    // controls off and leaves the rect as it is.
    return ButtonDef{.name = std::move(name),
                     .rect = {.size = {width, 112.0f}},
                     .sprite = SplashArt::Sprite("Sprites/Button"),
                     .color = SKY_BLUE,
                     .term = std::move(term),
                     .onClick = std::move(onClick),
                     .sizing = {.preferredWidth = width, .preferredHeight = 112.0f}};
}

// A quiet button: the text alone, in the primary colour.
ButtonDef Link(std::string name, std::string term, std::function<void()> onClick, float width) {
    // The face is still an image, only with alpha 0, so the button keeps its full rect of width by
    // 96 although nothing but the text shows. The height counts in the callers' sums: see the 216
    // of the button columns.
    return ButtonDef{.name = std::move(name),
                     .rect = {.size = {width, 96.0f}},
                     .sprite = SplashArt::Sprite("Sprites/Button"),
                     .color = {1.0f, 1.0f, 1.0f, 0.0f},
                     .term = std::move(term),
                     .fontSize = 30.0f,
                     .textColor = SKY_BLUE,
                     .onClick = std::move(onClick),
                     .sizing = {.preferredWidth = width, .preferredHeight = 96.0f}};
}

TextDef Title(std::string term, float height) {
    // Only the height is asked for; the width is left to the layout. The name is fixed, which
    // works because the two titles of the explanation popup sit under different parents.
    return TextDef{.name = "Title",
                   .term = std::move(term),
                   .fontSize = 56.0f,
                   .bold = true,
                   .color = TeamPalette::ToColor(TeamPalette::INK),
                   .sizing = {.preferredHeight = height}};
}

TextDef Message(std::string term) {
    // The flexible height lets the text grow into space the fixed parts leave. In the portrait
    // card the body is 1204 high; padding takes 96, the logo 220, the title 80, the buttons 216
    // and three gaps 72, so 520 remain for the layout to hand out.
    return TextDef{
        .name = "Message",
        .term = std::move(term),
        .fontSize = 34.0f,
        .color = TeamPalette::ToColor(TeamPalette::INK),
        // Its one-line width would push the card apart: it takes the card's width
        // and wraps in it.
        .sizing = {.preferredWidth = 1.0f, .flexibleWidth = 1.0f, .flexibleHeight = 1.0f}};
}

// The popup's pop: from 60 % with a small overshoot; the hide shrinks it back. Real time.
void AddPopClips(SceneObject& root, const std::string& content) {
    using engine::AnimationClip;
    using engine::AnimationCurve;
    using engine::Keyframe;
    // SHOW is both the length of the clip and the time of its last key, and HIDE likewise ends
    // both its clip and its curves, so changing either constant keeps clip and curve in step.
    constexpr float SHOW = 0.25f;
    constexpr float HIDE = 0.12f;
    // The animator sits on the root while the curves address the child named by content, so the
    // root itself and the dim beside that child are not scaled.
    auto& animator = root.AddComponent<engine::Animator>();
    // Each key holds a time, a value and two slopes. The scale goes from 0.6 to 1.05 at 0.17 s and
    // settles at 1.0 at 0.25 s. With all slopes zero it eases in and out of each key, so 1.05 is
    // the true peak and the motion ends at rest. The middle key must stay earlier than SHOW.
    const AnimationCurve pop({Keyframe{0.0f, 0.6f, 0.0f, 0.0f}, Keyframe{0.17f, 1.05f, 0.0f, 0.0f},
                              Keyframe{SHOW, 1.0f, 0.0f, 0.0f}});
    auto show = std::make_shared<AnimationClip>("Show", SHOW);
    // X and Y get the same curve, which keeps the content's proportions during the pop.
    show->SetCurve(content, AnimationClip::Property::SCALE_X, pop);
    show->SetCurve(content, AnimationClip::Property::SCALE_Y, pop);
    auto hide = std::make_shared<AnimationClip>("Hide", HIDE);
    // Runs straight from 1.0 down to 0.6, passing 0.8 at 0.06 s. It ends at the scale where the
    // show curve begins, so the two clips meet without a jump.
    hide->SetCurve(content, AnimationClip::Property::SCALE_X,
                   AnimationCurve::Linear(0.0f, 1.0f, HIDE, 0.6f));
    hide->SetCurve(content, AnimationClip::Property::SCALE_Y,
                   AnimationCurve::Linear(0.0f, 1.0f, HIDE, 0.6f));
    animator.AddState("Show", show);
    animator.AddState("Hide", hide);
}

}  // namespace

// Both layouts are built in full, as "Portrait" and "Landscape" under one Content, and
// AutoSwitchLayout receives the pair. A text or button added to one card must be added to the
// other as well, or it will be missing in that orientation. The handlers are copied into both sets
// of buttons, so either card leads to the same component.
void ConsentPopups::BuildExplain(SceneObject& root) {
    using services::PopupIosAppTrackingExplain;
    const auto ok = OnPopup(root, &PopupIosAppTrackingExplain::OnBtnOKClicked);
    const auto privacy = OnPopup(root, &PopupIosAppTrackingExplain::OnBtnPrivacyClicked);
    // This is a description and not a widget, so using it in both cards gives two separate images.
    const ImageDef logo{.name = "Logo",
                        .rect = {.size = {220.0f, 220.0f}},
                        .sprite = SplashArt::Sprite(SplashArt::LOGO),
                        .preserveAspect = true,
                        .sizing = {.preferredWidth = 220.0f, .preferredHeight = 220.0f}};
    // The sizes are sums to keep in step. The portrait button block is 112 + 8 + 96 = 216 high. In
    // landscape the buttons need 440 + 24 + 480 = 944, while the text column has 1040: the 1500
    // card less 16 of border, 112 of padding, 300 for the logo side and a 32 gap. The order also
    // differs: the main button comes first in the column but last in the row.
    Widgets::Build(
        root,
        CanvasDef{
            .matchWidthOrHeight = SplashScreens::MATCH,
            .sortingOrder = EXPLAIN_SORTING,
            .children =
                {
                    ImageDef{.name = "Dim", .rect = Placement::Fill(), .color = DIM,
                             .pointerFilter = PointerFilter::STOP},
                    RectDef{
                        .name = "Content",
                        .rect = Placement::Fill(),
                        .group = GroupDef{},
                        .children =
                            {
                                Card("Portrait", {.size = {920.0f, 1220.0f}},
                                     {logo, Title("consent_explain_title", 80.0f),
                                      Message("consent_explain_message"),
                                      RectDef{.name = "Buttons",
                                              .layout = ColumnDef{.spacing = 8.0f,
                                                                  .childAlignment = engine::ui::TextAnchor::MIDDLE_CENTER,
                                                                  .controlWidth = false,
                                                                  .expandWidth = false},
                                              .sizing = {.preferredHeight = 216.0f},
                                              .children = {Primary("BtnOK", "consent_btn_continue", ok, 640.0f),
                                                           Link("BtnPrivacy", "consent_btn_privacy", privacy, 640.0f)}}},
                                     ColumnDef{.padding = {64, 64, 56, 40}, .spacing = 24.0f,
                                               .childAlignment = engine::ui::TextAnchor::UPPER_CENTER}),
                                Card("Landscape", {.size = {1500.0f, 820.0f}},
                                     {RectDef{.name = "Side",
                                              .layout = ColumnDef{.childAlignment = engine::ui::TextAnchor::MIDDLE_CENTER,
                                                                  .controlWidth = false,
                                                                  .controlHeight = false},
                                              .sizing = {.preferredWidth = 300.0f},
                                              .children = {logo}},
                                      RectDef{.name = "Text",
                                              .layout = ColumnDef{.spacing = 20.0f},
                                              .sizing = {.flexibleWidth = 1.0f},
                                              .children =
                                                  {Title("consent_explain_title", 80.0f),
                                                   Message("consent_explain_message"),
                                                   RectDef{.name = "Buttons",
                                                           .layout = RowDef{.spacing = 24.0f,
                                                                            .childAlignment = engine::ui::TextAnchor::MIDDLE_CENTER,
                                                                            .controlWidth = false,
                                                                            .controlHeight = false,
                                                                            .expandWidth = false},
                                                           .sizing = {.preferredHeight = 120.0f},
                                                           .children = {Link("BtnPrivacy", "consent_btn_privacy", privacy, 440.0f),
                                                                        Primary("BtnOK", "consent_btn_continue", ok, 480.0f)}}}}},
                                     RowDef{.padding = {48, 64, 56, 48}, .spacing = 32.0f}),
                            }},
                },
            .setup = [](SceneObject& object) {
                // The animation is given Content, the common parent of both cards, so it does not
                // depend on which layout is showing. Dim is a sibling of Content and is handed
                // over separately.
                auto& anim = object.AddComponent<framework::ui::AnimPopupCommon>();
                anim.SetDimBackground(&Widgets::Get<Image>(object, "Dim"));
                anim.SetContentRectTrans(&Widgets::Get<engine::ui::RectTransform>(object, "Content"));
                // Taken from DIM so that the animation and the image as built agree on one alpha,
                // 0.55.
                anim.DimBgAlphaIn = DIM.a;
                // The order matters: portrait first, landscape second. Whole objects are passed
                // here, not components, because each card is switched as a unit.
                object.AddComponent<framework::ui::AutoSwitchLayout>().SetLayouts(
                    &Widgets::Find(object, "Content/Portrait"), &Widgets::Find(object, "Content/Landscape"));
                // This component is the target of the ok and privacy handlers above. The path it
                // receives is the same constant under which ContentManifest registers
                // BuildPrivacy, so the two cannot drift apart.
                object.AddComponent<PopupIosAppTrackingExplain>().privacyTemplate = PRIVACY_TEMPLATE;
            }});
}

// Unlike the other two popups, this one does not use Card or the shared buttons: it sets its own
// greys, text sizes and flat choices. It has one fixed layout, and Content is the alert panel
// itself, so the animation scales the panel directly.
void ConsentPopups::BuildDummyNative(SceneObject& root) {
    using services::PopupDummyAppTrackingNative;
    const auto allow = OnPopup(root, &PopupDummyAppTrackingNative::OnBtnAllowClicked);
    const auto deny = OnPopup(root, &PopupDummyAppTrackingNative::OnBtnDenyClicked);
    const engine::Color alert{0.97f, 0.97f, 0.98f, 1.0f};
    const engine::Color rule{0.80f, 0.80f, 0.84f, 1.0f};
    const engine::Color grey{0.30f, 0.30f, 0.34f, 1.0f};
    // No rect is given, only a preferred height of 100, because the column around it is to set the
    // width. The transparent face lets the alert's own background show through. The bold flag is
    // what sets the two answers apart.
    const auto choice = [&](std::string name, std::string term, std::function<void()> onClick,
                            bool bold) {
        return ButtonDef{.name = std::move(name),
                         .sprite = SplashArt::Sprite("Sprites/Panel"),
                         .color = {1.0f, 1.0f, 1.0f, 0.0f},
                         .term = std::move(term),
                         .fontSize = 32.0f,
                         .bold = bold,
                         .textColor = {0.0f, 0.42f, 0.95f, 1.0f},
                         .onClick = std::move(onClick),
                         .sizing = {.preferredHeight = 100.0f}};
    };
    // A 2 high strip, placed once before each choice. It depends on the column not stretching its
    // children, or it would turn into a thick band.
    const ImageDef line{.name = "Rule", .color = rule, .sizing = {.preferredHeight = 2.0f}};
    // The texts take 40 + 160 + 12 + 84 + 16 = 312, exactly the preferred height of their block.
    // With two rules and two choices the panel holds 312 + 2 + 100 + 2 + 100 = 516 of its 520.
    // Turning expandHeight off leaves the last 4 empty instead of sharing them out. A taller text
    // needs both the 312 and the 520 raised.
    Widgets::Build(root,
                   CanvasDef{
                       .matchWidthOrHeight = SplashScreens::MATCH,
                       .sortingOrder = NATIVE_SORTING,
                       .children =
                           {
                               ImageDef{.name = "Dim",
                                        .rect = Placement::Fill(),
                                        .color = {0, 0, 0, 0.4f},
                                        .pointerFilter = PointerFilter::STOP},
                               ImageDef{.name = "Content",
                                        .rect = {.size = {640.0f, 520.0f}},
                                        .sprite = SplashArt::Sprite("Sprites/Panel"),
                                        .color = alert,
                                        .type = Image::Type::SLICED,
                                        .pointerFilter = PointerFilter::STOP,
                                        .group = GroupDef{},
                                        .layout = ColumnDef{.expandHeight = false},
                                        .children =
                                            {
                                                RectDef{
                                                    .name = "Texts", .layout = ColumnDef{.padding = {44, 44, 40, 16}, .spacing = 12.0f, .expandHeight = false}, .sizing = {.preferredHeight = 312.0f}, .children = {TextDef{.name = "Title", .term = "consent_native_title", .fontSize = 32.0f, .bold = true, .color = {0.05f, 0.05f, 0.07f, 1.0f}, .sizing = {.preferredWidth = 1.0f, .preferredHeight = 160.0f, .flexibleWidth = 1.0f}}, TextDef{.name = "Message", .term = "consent_native_message", .fontSize = 26.0f, .color = grey, .sizing = {.preferredWidth = 1.0f, .preferredHeight = 84.0f, .flexibleWidth = 1.0f}}}},
                                                line,
                                                choice(
                                                    "BtnDeny", "consent_native_deny", deny, false),
                                                line,
                                                choice(
                                                    "BtnAllow", "consent_native_allow", allow, true),
                                            }},
                           },
                       .setup = [](SceneObject& object) {
                           auto& anim = object.AddComponent<framework::ui::AnimPopupCommon>();
                           anim.SetDimBackground(&Widgets::Get<Image>(object, "Dim"));
                           anim.SetContentRectTrans(
                               &Widgets::Get<engine::ui::RectTransform>(object, "Content"));
                           // Has to equal the alpha of the Dim image above, which is written there
                           // as a literal and not taken from DIM.
                           anim.DimBgAlphaIn = 0.4f;
                           // The system's alert appears with a quick fade and barely grows.
                           anim.PopupContentScaleInit = 0.9f;
                           anim.AnimScaleContentDuration = 0.15f;
                           // The allow and deny handlers look for this component on the root.
                           object.AddComponent<PopupDummyAppTrackingNative>();
                       }});
}

// There is a single card here, itself named "Content", with no separate landscape version, so it
// has to suit both orientations at 820 x 800. It moves by the Show and Hide clips of AddPopClips
// and not by AnimPopupCommon, which the other two popups use.
void ConsentPopups::BuildPrivacy(SceneObject& root) {
    using services::PopupAppTrackingPrivacy;
    // The policy button is served by the method named OnBtnTermsOfServiceClicked; the labels and
    // object names say "policy" throughout.
    const auto policy = OnPopup(root, &PopupAppTrackingPrivacy::OnBtnTermsOfServiceClicked);
    const auto close = OnPopup(root, &PopupAppTrackingPrivacy::OnBtnCloseClicked);
    // The body is 784 high. Padding takes 96, the title 80, the buttons 216 and two gaps 48, which
    // leaves 344 for the layout to hand out, chiefly to hold a message that wraps. The buttons,
    // 560 wide, fit the 676 between the side paddings.
    Widgets::Build(
        root,
        CanvasDef{
            .matchWidthOrHeight = SplashScreens::MATCH,
            .sortingOrder = PRIVACY_SORTING,
            .children =
                {
                    ImageDef{.name = "Dim",
                             .rect = Placement::Fill(),
                             .color = DIM,
                             .pointerFilter = PointerFilter::STOP},
                    Card("Content", {.size = {820.0f, 800.0f}},
                         {Title("privacy_title", 80.0f), Message("privacy_message"),
                          RectDef{.name = "Buttons",
                                  .layout = ColumnDef{.spacing = 8.0f,
                                                      .childAlignment =
                                                          engine::ui::TextAnchor::MIDDLE_CENTER,
                                                      .controlWidth = false,
                                                      .expandWidth = false},
                                  .sizing = {.preferredHeight = 216.0f},
                                  .children = {Primary("BtnPolicy", "privacy_btn_policy", policy, 560.0f),
                                               Link(
                                                   "BtnClose", "privacy_btn_close", close, 560.0f)}}},
                         ColumnDef{.padding = {64, 64, 56, 40}, .spacing = 24.0f}),
                },
            .setup = [](SceneObject& object) {
                // "Content" is the card's outer image, so the border and the body scale together
                // while the dim stays still.
                AddPopClips(object, "Content");
                object.AddComponent<PopupAppTrackingPrivacy>();
            }});
}

}  // namespace gallop::content
