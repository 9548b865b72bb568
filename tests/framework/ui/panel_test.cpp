/*
 * Builds small UI scenes in a fixture, moves its clock by fixed steps and checks when alpha, input
 * flags, events and object lifetime change. Each scene's setup callback adds the components under
 * test and hands their addresses back to the test body. The tests then call show, hide or toggle
 * methods, advance time and compare the state at moments chosen to fall before, inside or after a
 * fade. Listeners append to vectors, so both the number and the order of events can be checked.
 * Where an object should destroy itself, an engine Ref is taken beforehand and tested afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/clock.h"
#include "engine/scene/object_store.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets.h"
#include "framework/ui/anim_fade_canvas_group.h"
#include "framework/ui/animations.h"
#include "framework/ui/dim_background.h"
#include "framework/ui/game/fade_image_behavior.h"
#include "framework/ui/game/screen_dim.h"
#include "framework/ui/game/toggle_button.h"
#include "framework/ui/popup_notification.h"
#include "framework/ui/show_hide_canvas_group.h"
#include "framework/ui/toggle_button.h"
#include "framework/ui/ui_panel.h"
#include "support/log_capture.h"

namespace gallop::framework::ui {
namespace {

using engine::SceneObject;
using engine::ui::ButtonDef;
using engine::ui::CanvasGroup;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RectTransform;
using engine::ui::TextDef;
using engine::ui::Widgets;

// Seconds per step. It is small against the 0.1 s and 0.2 s fades set in MakePanel, so a check can
// land in the middle of a fade.
constexpr double PANEL_STEP = 0.01;

// Shared scene state for the panel tests. Each MakePanel call points group at the newest panel's
// CanvasGroup, and fader too if one is requested, while events gathers entries from every panel
// built in the test.
class PanelTest : public ::testing::Test {
  protected:
    // A panel as a scene builds it: fields set before the components wake.
    UIPanel& MakePanel(bool withFader, bool initialVisible = false) {
        // Filled in by the setup callback, which has to run before Widgets::Create returns because
        // the pointer is dereferenced right after it.
        UIPanel* panel = nullptr;
        Widgets::Create(
            ImageDef{.name = "Panel",
                     .rect = Placement::Fill(),
                     .pointerFilter = PointerFilter::STOP,
                     .group = GroupDef{},
                     .setup =
                         [&](SceneObject& object) {
                             group = object.GetComponent<CanvasGroup>();
                             if (withFader) {
                                 // Added before the UIPanel, with its durations already set.
                                 // fadeOutAlpha is 0.1 rather than 0 so that tests can tell the
                                 // immediate hidden state (0.1) from the end of an animated
                                 // fade-out (0).
                                 fader = &object.AddComponent<AnimFadeCanvasGroup>();
                                 fader->fadeInDuration = 0.2f;
                                 fader->fadeOutDuration = 0.1f;
                                 fader->fadeOutAlpha = 0.1f;
                             }
                             panel = &object.AddComponent<UIPanel>();
                             panel->initialVisible = initialVisible;
                             // Subscribed during setup, so an event raised while the panel is
                             // being created would be recorded too. The check for empty events
                             // after creation depends on this.
                             panel->OnShown.AddListener([this] { events.push_back("shown"); });
                             panel->OnHide.AddListener([this] { events.push_back("hide"); });
                         }},
            &ui.canvasObject);
        return *panel;
    }

    // Declared before person, which is constructed from ui.driver; members initialize in
    // declaration order, so swapping the two would use an unbuilt driver.
    engine::ui::testing::UiFixture ui{{1080, 1920}, PANEL_STEP};
    engine::UiDriver person{ui.driver};
    // Non-owning, like fader: both point at components of the scene object and are valid just as
    // long as that object lives.
    CanvasGroup* group = nullptr;
    AnimFadeCanvasGroup* fader = nullptr;
    std::vector<std::string> events;
};

TEST_F(PanelTest, CreationAppliesTheImmediateStateOfInitialVisible) {
    MakePanel(true, false);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.1f);  // fadeOutAlpha: the immediate hidden state
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    // This call repoints group, so the checks below read the second panel and no longer the hidden
    // first one.
    UIPanel& shown = MakePanel(true, true);
    EXPECT_TRUE(shown.Visible());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(events.empty());  // immediate states raise nothing
}

TEST_F(PanelTest, DelayedShowSetsVisibleAtOnceAndFadesLaterAndFlagsChangeAtTheEnd) {
    UIPanel& panel = MakePanel(true);
    ui.driver.Step();
    // The 0.5 s delay plus the 0.2 s fade-in ends at 0.70 s. The checks fall at 0.45 s (waiting),
    // 0.60 s (halfway through the fade) and 0.80 s (finished).
    panel.Show(0.5f);
    EXPECT_TRUE(panel.Visible());
    ui.driver.FastForward(0.45f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.1f);  // not started yet
    ui.driver.FastForward(0.15f);
    EXPECT_GT(group->Alpha(), 0.1f);
    EXPECT_FALSE(group->BlocksRaycasts());  // flags wait for the end of the fade-in
    ui.driver.FastForward(0.2f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);  // the animated fade ends at 1, not fadeInAlpha
    EXPECT_TRUE(group->Interactable());
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    panel.Hide(0.0f);
    // Halfway through the 0.1 s fade-out; the next advance brings the total to 0.15 s, past its
    // end.
    ui.driver.FastForward(0.05f);
    EXPECT_TRUE(group->Interactable());  // still usable while fading out
    ui.driver.FastForward(0.1f);
    // The animated fade-out ends at 0, although fadeOutAlpha is 0.1.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hide"}));
}

TEST_F(PanelTest, PanelWithoutFaderOnlyChangesItsFlag) {
    // Created before the panel so that lines logged during creation are captured as well as those
    // from the show and hide calls.
    testing::LogCapture log;
    UIPanel& panel = MakePanel(false);
    // A value that neither the shown nor the hidden state would give, so finding it unchanged
    // proves that SetVisibility left the group alone.
    group->SetAlpha(0.3f);
    panel.SetVisibility(true);
    EXPECT_TRUE(panel.Visible());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.3f);
    panel.Hide(0.0f);
    EXPECT_FALSE(panel.Visible());
    // Gives a delayed event time to arrive before the list is checked for being empty.
    ui.driver.FastForward(0.2f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(PanelTest, AutoShowOnStartAndAutoDestroyOnHide) {
    UIPanel* panel = nullptr;
    {
        // MakePanel has no parameters for these two flags, so they are set after it returns but
        // inside the build scope, before any frame runs.
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        panel = &MakePanel(true);
        panel->autoShowOnStart = true;
        panel->autoDestroyOnHide = true;
    }
    // Tests false once the object is destroyed. The raw panel pointer can't be used for that
    // check, as it dangles after the hide completes.
    const engine::Ref<SceneObject> object(panel->Object());
    ui.driver.FastForward(0.3f);
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    panel->Hide(0.0f);
    ui.driver.FastForward(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(PanelTest, ShowHideCanvasGroupIndexesItsPanels) {
    UIPanel& first = MakePanel(true);
    UIPanel& second = MakePanel(true);
    ShowHideCanvasGroup& panels = SceneObject::Create("Menu").AddComponent<ShowHideCanvasGroup>();
    panels.SetPanels({&first, &second});
    // Indexes start at zero, and one past the end or below zero gives null instead of failing.
    EXPECT_EQ(panels.Panel(1), &second);
    EXPECT_EQ(panels.Panel(2), nullptr);
    EXPECT_EQ(panels.Panel(-1), nullptr);
}

TEST_F(PanelTest, DimBackgroundShowsOnStartAndDestroysItselfAfterHiding) {
    DimBackground* dim = nullptr;
    Widgets::Create(
        ImageDef{.name = "Dim",
                 .rect = Placement::Fill(),
                 .pointerFilter = PointerFilter::STOP,
                 .group = GroupDef{},
                 .setup =
                     [&](SceneObject& object) {
                         group = object.GetComponent<CanvasGroup>();
                         // Keeps its default durations, unlike the fader in MakePanel.
                         object.AddComponent<AnimFadeCanvasGroup>();
                         dim = &object.AddComponent<DimBackground>();
                         dim->OnShown.AddListener([this] { events.push_back("shown"); });
                         dim->OnHide.AddListener([this] { events.push_back("hide"); });
                     }},
        &ui.canvasObject);
    const engine::Ref<SceneObject> object(dim->Object());
    // Four steps are 0.04 s, and the shown event has to arrive within them without any call to
    // Show from the test.
    ui.driver.Step(4);
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_FALSE(dim->Visible());  // Show does not touch the flag
    dim->Hide();
    ui.driver.Step(4);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hide"}));
    EXPECT_FALSE(object);
}

TEST_F(PanelTest, TogglesRaiseOnlyOnSetStateAndClicks) {
    auto on = engine::ui::Sprite::Create("on", 1u, {8, 8});
    auto off = engine::ui::Sprite::Create("off", 2u, {8, 8});
    ToggleButton* sound = nullptr;
    game::ToggleButton* music = nullptr;
    // Builds one toggle of each class. Sound sits on a button and is clicked through the driver;
    // Music sits on a plain image, so it is told which image to swap and its click handler is
    // called directly.
    Widgets::Create(
        RectDef{.name = "Settings",
                .rect = Placement::Fill(),
                .children =
                    {
                        ButtonDef{.name = "Sound",
                                  .rect = {.position = {0.0f, 200.0f}},
                                  .setup =
                                      [&](SceneObject& object) {
                                          sound = &object.AddComponent<ToggleButton>();
                                          sound->spriteOn = on;
                                          sound->spriteOff = off;
                                      }},
                        ImageDef{.name = "Music",
                                 .setup =
                                     [&](SceneObject& object) {
                                         music = &object.AddComponent<game::ToggleButton>();
                                         music->SetTargetSwapImage(object.GetComponent<Image>());
                                         music->spriteOn = on;
                                         music->spriteOff = off;
                                     }},
                    }},
        &ui.canvasObject);
    ToggleButton& toggle = *sound;
    std::vector<bool> changes;
    toggle.OnStateChanged.AddListener([&](bool value) { changes.push_back(value); });
    // Sets the state and the sprite without raising OnStateChanged.
    toggle.InitState(true);
    EXPECT_TRUE(changes.empty());
    const Image& soundImage = Widgets::Get<Image>(ui.canvasObject, "Settings/Sound");
    EXPECT_EQ(soundImage.ActiveSprite(), on.get());
    ui.driver.Step();
    person.Click("Canvas/Settings/Sound");  // its own button is bound when created
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    EXPECT_EQ(soundImage.ActiveSprite(), off.get());

    game::ToggleButton& gameToggle = *music;
    std::vector<bool> gameChanges;
    gameToggle.OnStateChanged.AddListener([&](bool value) { gameChanges.push_back(value); });
    gameToggle.InitState(false);
    // Flips false to true and raises the first event. The SetState(true) that follows raises again
    // although the state is already true, so listeners must cope with repeated values.
    gameToggle.OnBtnClicked();
    gameToggle.SetState(true);
    EXPECT_EQ(gameChanges, (std::vector<bool>{true, true}));
}

TEST_F(PanelTest, ScreenDimStopsBlockingAtOnceWhenFadingOut) {
    game::ScreenDim* screenDim = nullptr;
    Widgets::Create(ImageDef{.name = "ScreenDim",
                             .rect = Placement::Fill(),
                             .pointerFilter = PointerFilter::STOP,
                             .group = GroupDef{},
                             .setup =
                                 [&](SceneObject& object) {
                                     screenDim = &object.AddComponent<game::ScreenDim>();
                                 }},
                    &ui.canvasObject);
    game::ScreenDim& dim = *screenDim;
    CanvasGroup& dimGroup = *dim.CanvasGroup();
    // Adding the component is enough to reach the hidden state: no frame has run and no method has
    // been called yet.
    EXPECT_FALSE(dim.IsShowing);
    EXPECT_FLOAT_EQ(dimGroup.Alpha(), 0.0f);
    bool done = false;
    // Fades to alpha 0.5 over 0.25 s. Raycast blocking switches on at once, before the alpha has
    // moved.
    dim.AnimVisibility(0.5f, 0.25f, [&] { done = true; });
    EXPECT_TRUE(dimGroup.BlocksRaycasts());
    ui.driver.FastForward(0.125f);
    // Half the duration gives half the target, 0.25. One 0.01 s step moves the alpha by 0.02, so
    // the tolerance allows for being a frame off.
    EXPECT_NEAR(dimGroup.Alpha(), 0.25f, 0.03f);  // linear
    ui.driver.FastForward(0.15f);
    EXPECT_TRUE(done);
    dim.AnimVisibility(0.0f, 0.25f);
    EXPECT_FALSE(dimGroup.BlocksRaycasts());  // before the fade ends
    EXPECT_GT(dimGroup.Alpha(), 0.4f);
    ui.driver.Step();
    // The centre of the 1080 by 1920 canvas, which the dim still covers while it fades out; the
    // raycast must pass through it.
    EXPECT_EQ(engine::ui::EventSystem::RaycastAll({540.0f, 960.0f}), nullptr);
    dim.IsShowing = true;
    // Applies the state chosen by IsShowing straight away, with no frame in between.
    dim.UpdateState();
    EXPECT_FLOAT_EQ(dimGroup.Alpha(), 0.5f);
}

TEST_F(PanelTest, AnimationsFadeAndBubbleInRealTime) {
    // Scaled time stands still from here on, so whatever progress the animations make comes from
    // real time.
    ui.driver.GetApp().GetClock().SetTimeScale(0.0f);
    RectTransform& rect = ui.Element("Bubble", nullptr, true);
    rect.SetAnchoredPosition({0.0f, 100.0f});
    const engine::Ref<SceneObject> object(rect.Object());
    Animations::AnimBubbleMessage(rect, 0.5f, 0.2f);
    // Fetched after AnimBubbleMessage because the test adds no CanvasGroup to the bubble itself.
    // The reference must not be used once the bubble is destroyed.
    CanvasGroup& bubbleGroup = *rect.Object().GetComponent<CanvasGroup>();
    ui.driver.FastForward(0.15f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 100.0f);  // still waiting for the delay
    // Brings the total to about 0.683 s, when the bubble rests 75 units above its start. The next
    // advance reaches about 1.517 s, after a second rise of 75 and the destruction.
    ui.driver.FastForward(0.2f + 1.0f / 3.0f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 175.0f, 0.01f);
    EXPECT_NEAR(bubbleGroup.Alpha(), 1.0f, 1e-3f);
    ui.driver.FastForward(0.5f + 1.0f / 3.0f);
    EXPECT_FALSE(object);  // risen to 250, faded and destroyed

    RectTransform& panel = ui.Element("Faded", nullptr, true);
    CanvasGroup& faded = panel.Object().AddComponent<CanvasGroup>();
    faded.SetAlpha(0.0f);
    faded.SetInteractable(false);
    bool done = false;
    // Stores the flag as the callback sees it, so done becomes true just when the callback ran and
    // the group was already interactable.
    Animations::AnimFadeIn(faded, 0.1f, [&] { done = faded.Interactable(); });
    ui.driver.FastForward(0.12f);
    EXPECT_TRUE(done);  // flags set before the callback runs
}

TEST_F(PanelTest, NotificationStartsTransparent) {
    SceneObject& rect = Widgets::Create(
        ImageDef{.name = "Notice", .children = {TextDef{.name = "Message"}}}, &ui.canvasObject);
    engine::ui::Text& text = Widgets::Get<engine::ui::Text>(rect, "Message");
    // The definition above asks for no group, yet CanvasGroup() must return one after this
    // component is added.
    PopupNotification& notice = rect.AddComponent<PopupNotification>();
    // Has to come before SetMessage, which writes into this text.
    notice.SetTxtMessage(&text);
    notice.SetMessage("Connection lost");
    EXPECT_FLOAT_EQ(notice.CanvasGroup()->Alpha(), 0.0f);
    EXPECT_EQ(text.GetText(), "Connection lost");
}

// Kept apart from PanelTest because comparing the alpha of single frames needs its own step
// length.
class FadeImageTest : public ::testing::Test {
  protected:
    // Steps of 1/8 s keep the frame times exact.
    engine::ui::testing::UiFixture ui{{1080, 1920}, 0.125};
};

TEST_F(FadeImageTest, FadesFrameByFrameThenDestroysAfterFadingOut) {
    game::FadeImageBehavior* fade = nullptr;
    {
        const engine::ObjectStore::BuildScope build(ui.driver.GetApp().Objects());
        RectTransform& rect = ui.Element("Flash", nullptr, true);
        // Starts opaque with three different colour channels, so the test can see the alpha drop
        // to 0 on creation and the red channel stay as it was.
        rect.Object().GetComponent<Image>()->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
        fade = &rect.Object().AddComponent<game::FadeImageBehavior>();
        fade->fadeInDuration = 0.5f;
        fade->fadeInAlpha = 0.8f;
        fade->fadeOutDuration = 0.25f;
    }
    Image& image = *fade->Image();
    const engine::Ref<SceneObject> object(fade->Object());
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    std::vector<float> alphas;
    for (int i = 0; i < 7; ++i) {
        // The first step shows t = 0, so step n shows t = (n - 1)/8. The third gives 0.25 × 0.8 /
        // 0.5 = 0.4.
        ui.driver.Step();
        alphas.push_back(image.GetColor().a);
    }
    // t = 0, 1/8 … 4/8 give alpha = t × 0.8 / 0.5; t = 5/8 is past: 0.8; then the fade ends.
    const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f, 0.8f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(image.GetColor().r, 1.0f);  // only the alpha changes

    // Leaves the alpha at 0.8 until the next frame. That frame already counts 1/8 s, unlike the
    // first one of the fade-in: 0.8 × (1 - 0.125 / 0.25) = 0.4.
    fade->AnimHide();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.8f);
    ui.driver.Step();
    EXPECT_NEAR(image.GetColor().a, 0.4f, 1e-5f);
    ui.driver.Step(2);  // t = 2/8 → 0, t = 3/8 past → 0
    EXPECT_NEAR(image.GetColor().a, 0.0f, 1e-5f);
    // Reaching alpha 0 doesn't remove the object at once; it has to be gone two steps later.
    EXPECT_TRUE(object);
    ui.driver.Step(2);
    EXPECT_FALSE(object);
}

TEST_F(FadeImageTest, ZeroLengthFadeLandsAtOnceInsteadOfDividingByZero) {
    RectTransform& rect = ui.Element("Flash", nullptr, true);
    game::FadeImageBehavior& fade = rect.Object().AddComponent<game::FadeImageBehavior>();
    fade.fadeInDuration = 0.0f;
    // Keeps the explicit AnimShow call as the one that starts the fade.
    fade.autoShow = false;
    fade.AnimShow();
    // Checked without a single step: the full alpha must be there when AnimShow returns.
    EXPECT_FLOAT_EQ(fade.Image()->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace gallop::framework::ui
