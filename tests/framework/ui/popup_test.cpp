/*
 * Drives popups through a UI fixture in small time steps and checks when they show, hide and get
 * destroyed, what their buttons do and what opening returns when it can't succeed. Two fixtures
 * register a template built in code, so a test gets an instance from Open(), which keeps a Ref to
 * the object and hooks the shown and hide events to a Timeline. The tests then advance the driver
 * and compare the order and times of the events. A Ref that tests false is how they see
 * destruction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/app/clock.h"
#include "engine/assets/resources.h"
#include "engine/localisation/localizer.h"
#include "engine/scene/object_store.h"
#include "engine/scene/template_registry.h"
#include "engine/testing/ui_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets.h"
#include "framework/ui/anim_popup_common.h"
#include "framework/ui/base_alpha_popup.h"
#include "framework/ui/game/base_popup.h"
#include "framework/ui/game/popup_confirm.h"
#include "framework/ui/popup_confirm.h"
#include "framework/ui/popup_opener.h"
#include "support/log_capture.h"

namespace gallop::framework::ui {
namespace {

using engine::SceneObject;
using engine::ui::Anchor;
using engine::ui::ButtonDef;
using engine::ui::CanvasGroup;
using engine::ui::GroupDef;
using engine::ui::Image;
using engine::ui::ImageDef;
using engine::ui::Placement;
using engine::ui::PointerFilter;
using engine::ui::RectDef;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextDef;
using engine::ui::Widgets;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Events land on step boundaries, so the time checks allow two or three steps of slack: 0.02 s or
// 0.03 s.
constexpr double STEP = 0.01;  // fine steps make the animation lengths visible
constexpr engine::Color GREEN{0.2f, 0.7f, 0.3f, 1.0f};
constexpr engine::Color RED{0.9f, 0.2f, 0.2f, 1.0f};

// Records events with the time they happened.
struct Timeline {
    // Parallel lists: Add() pushes to both, so times[i] is the moment of events[i].
    std::vector<std::string> events;
    std::vector<double> times;
    // Reads the unscaled clock because some tests set the time scale to 0, under which game time
    // can't measure an animation's length.
    void Add(const std::string& name, const engine::App& app) {
        events.push_back(name);
        times.push_back(app.GetClock().UnscaledTime());
    }
};

class FrameworkPopupTest : public ::testing::Test {
  protected:
    // The builder captures the fixture and runs when a popup is instantiated, so it sees the
    // fixture's fields as they are at Open(), not as they are here.
    FrameworkPopupTest() {
        ui.driver.GetApp().Templates().Register("UI/Popups/PopupConfirm",
                                                [this](SceneObject& root) { BuildPopup(root); });
    }

    // A confirm popup: a dim over the screen, and a content box with a title and two buttons.
    void BuildPopup(SceneObject& root) {
        // Looked up at each click, since the buttons are described before setup adds the
        // PopupConfirm component.
        const auto popup = [&root] { return root.GetComponent<PopupConfirm>(); };
        Widgets::Build(root, RectDef{
            .rect = Placement::Fill(),
            .children = {
                ImageDef{.name = "Dim",
                         .rect = Placement::Fill(),
                         .color = {0.0f, 0.0f, 0.0f, 0.7f},
                         .pointerFilter = PointerFilter::STOP},
                ImageDef{.name = "Content",
                         .rect = {.size = {800.0f, 500.0f}},
                         .pointerFilter = PointerFilter::STOP,
                         .group = GroupDef{},
                         .children = {
                             TextDef{.name = "Title"},
                             ButtonDef{.name = "Yes",
                                       .rect = {.position = {-200.0f, -150.0f}},
                                       .onClick = [popup] { popup()->OnBtnYesClicked(); }},
                             ButtonDef{.name = "No",
                                       .rect = {.position = {200.0f, -150.0f}},
                                       .onClick = [popup] { popup()->OnBtnNoClicked(); }},
                         }},
            },
            .setup = [this](SceneObject& object) { AddPopup(object); }});
    }

    // Runs as the setup of the widget tree and needs the children in place, because it finds them
    // by paths relative to the popup's root. Renaming a widget in BuildPopup means changing its
    // path here and in the tests.
    void AddPopup(SceneObject& root) {
        AnimPopupCommon& anim = root.AddComponent<AnimPopupCommon>();
        PopupConfirm& popup = root.AddComponent<PopupConfirm>();
        // The animation fades the dim and scales the content; DimAlpha() and ContentScale() read
        // these same two objects.
        anim.SetDimBackground(&Widgets::Get<Image>(root, "Dim"));
        anim.SetContentRectTrans(&Widgets::Get<RectTransform>(root, "Content"));
        PopupConfirm::Parts parts;
        parts.txtTitle = &Widgets::Get<Text>(root, "Content/Title");
        parts.ImgBtnYes = &Widgets::Get<Image>(root, "Content/Yes");
        parts.spriteBtnMainGreen = engine::ui::Sprite::Create("green", 2u, {64, 32});
        parts.spriteBtnMainRed = engine::ui::Sprite::Create("red", 3u, {64, 32});
        parts.colorBtnMainGreen = GREEN;
        parts.colorBtnMainRed = RED;
        popup.SetParts(parts);
        // Copied once per instance, so a test that wants the popup to survive hiding has to set
        // the fixture's flag before Open().
        popup.autoDestroy = autoDestroy;
    }

    // Opens through a PopupOpener and returns the component. The listeners are added after the
    // opener is done, so the Timeline holds just the events raised from then on. The returned
    // reference dangles once the popup is destroyed; test root before using it late in a test.
    PopupConfirm& Open() {
        PopupOpener& opener = SceneObject::Create("Opener").AddComponent<PopupOpener>();
        opener.popupTemplate = "UI/Popups/PopupConfirm";
        SceneObject* object = opener.Open();
        EXPECT_NE(object, nullptr);
        root = engine::Ref<SceneObject>(object);
        PopupConfirm& popup = *object->GetComponent<PopupConfirm>();
        popup.OnPopupShown.AddListener([this] { timeline.Add("shown", ui.driver.GetApp()); });
        popup.OnPopupHide.AddListener([this] { timeline.Add("hide", ui.driver.GetApp()); });
        return popup;
    }

    // Like the helpers below, this walks from root on each call, so it needs a popup that is still
    // alive.
    CanvasGroup& ContentGroup() {
        return *root->GetTransform().Find("Content")->Object().GetComponent<CanvasGroup>();
    }
    // The dim fades through its image's own colour, while the content fades through a CanvasGroup,
    // hence two ways to read an alpha.
    float DimAlpha() {
        return root->GetTransform().Find("Dim")->Object().GetComponent<Image>()->GetColor().a;
    }
    float ContentScale() { return root->GetTransform().Find("Content")->LocalScale().x; }
    RectTransform& Part(const std::string& path) {
        return *root->GetTransform().Find(path)->Object().GetComponent<RectTransform>();
    }

    // Declared first because person is built from its driver, and so that it is destroyed last,
    // after the Ref and the Timeline.
    engine::ui::testing::UiFixture ui{{1080, 1920}, STEP};
    engine::UiDriver person{ui.driver};
    engine::Ref<SceneObject> root;
    Timeline timeline;
    bool autoDestroy = true;
};

TEST_F(FrameworkPopupTest, ShowsWithDimAndPopThenHidesAndIsDestroyedEvenWhileTimeIsFrozen) {
    // Frozen before opening, so any part of the show or hide that ran on game time would never
    // finish and the checks below would fail.
    ui.driver.GetApp().GetClock().SetTimeScale(0.0f);
    PopupConfirm& popup = Open();
    EXPECT_EQ(root->Name(), "PopupConfirm");
    EXPECT_EQ(root->Parent(), &ui.canvasObject);
    // Created hidden: no dimming, transparent content at 60 %.
    EXPECT_FLOAT_EQ(DimAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(ContentGroup().Alpha(), 0.0f);
    // Also the start of the pop: the content grows from 0.6 to 1 by the time "shown" is raised.
    EXPECT_FLOAT_EQ(ContentScale(), 0.6f);

    // 0.1 s lies between the end of the dim and the "shown" event at 0.25 s, so the dim is
    // complete while the Timeline is still empty. The full alpha of 1 also shows that the
    // animation replaces the 0.7 given in the template.
    ui.driver.FastForward(0.1f);
    EXPECT_FLOAT_EQ(DimAlpha(), 1.0f);  // the dim is done after 0.08 s
    EXPECT_TRUE(timeline.events.empty());
    ui.driver.FastForward(0.2f);
    ASSERT_EQ(timeline.events, (std::vector<std::string>{"shown"}));
    // Compared without subtracting a start time, which works because the popup opens before the
    // test advances the clock.
    EXPECT_NEAR(timeline.times[0], 0.25, 2 * STEP);
    EXPECT_FLOAT_EQ(ContentScale(), 1.0f);
    EXPECT_FLOAT_EQ(ContentGroup().Alpha(), 1.0f);

    popup.Hide();
    // Read after Hide() but before the next step, so it is still the time at which the hide began.
    const double hideStart = ui.driver.GetApp().GetClock().UnscaledTime();
    ui.driver.FastForward(0.15f);
    ASSERT_EQ(timeline.events, (std::vector<std::string>{"shown", "hide"}));
    EXPECT_NEAR(timeline.times[1] - hideStart, 0.08, 2 * STEP);
    EXPECT_FALSE(root);  // destroyed after hiding
}

TEST_F(FrameworkPopupTest, HidingDuringTheShowLetsBothAnimationsRunSideBySide) {
    // With destruction left on, the object would go when the hide ends and the show could not
    // finish.
    autoDestroy = false;
    PopupConfirm& popup = Open();
    ui.driver.FastForward(0.05f);
    // At 0.05 s the show has about 0.2 s left and the hide needs 0.08 s. The hide thus ends near
    // 0.13 s and the show near 0.25 s, which gives the order checked below.
    popup.Hide();
    ui.driver.FastForward(0.5f);
    // The hide ended first, then the show that was never stopped: the content is back on.
    EXPECT_EQ(timeline.events, (std::vector<std::string>{"hide", "shown"}));
    EXPECT_FLOAT_EQ(ContentScale(), 1.0f);
    EXPECT_FLOAT_EQ(ContentGroup().Alpha(), 1.0f);
    EXPECT_TRUE(root);
}

// Yes just raises its event and leaves closing to the listener; No raises its event and then
// closes or stays according to AutoHidePopupOnNo.
TEST_F(FrameworkPopupTest, YesNeverHidesAndNoHidesOnlyWhenAsked) {
    PopupConfirm& popup = Open();
    int yes = 0;
    int no = 0;
    popup.OnBtnYesClickEvent.AddListener([&] { ++yes; });
    popup.OnBtnNoClickEvent.AddListener([&] { ++no; });
    // While it pops in, its buttons are not there to press yet.
    EXPECT_THAT([&] { person.Click("Canvas/PopupConfirm/Content/Yes"); },
                ThrowsMessage<engine::UiDriverError>(HasSubstr("has alpha 0")));
    person.WaitShown("Canvas/PopupConfirm/Content/Yes");
    // Longer than the whole 0.25 s show, so the click meets a popup at rest.
    ui.driver.FastForward(0.4f);
    person.Click("Canvas/PopupConfirm/Content/Yes");
    // Far more than the 0.08 s a hide takes, so a popup that had started hiding would be destroyed
    // by the check of root.
    ui.driver.FastForward(0.3f);
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(root);
    // Changed on the open popup: the flag takes effect at the next click on No, without reopening.
    popup.AutoHidePopupOnNo = false;
    person.Click("Canvas/PopupConfirm/Content/No");
    ui.driver.FastForward(0.3f);
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(root);
    popup.AutoHidePopupOnNo = true;
    person.Click("Canvas/PopupConfirm/Content/No");
    person.WaitHidden("Canvas/PopupConfirm", 30);
    EXPECT_EQ(no, 2);
    EXPECT_FALSE(root);
}

TEST_F(FrameworkPopupTest, TheDimKeepsPressesFromWhatLiesBehind) {
    int behind = 0;
    Widgets::Create(ButtonDef{.name = "Behind",
                              .rect = {.anchor = Anchor::BOTTOM, .position = {0.0f, 100.0f}},
                              .onClick = [&behind] { ++behind; }},
                    &ui.canvasObject);
    // Opened after the button and under the same canvas, so the popup lies over it.
    Open();
    ui.driver.FastForward(0.4f);
    EXPECT_THAT(
        [&] { person.Click("Canvas/Behind"); },
        ThrowsMessage<engine::UiDriverError>(HasSubstr("covered by 'Canvas/PopupConfirm/Dim'")));
    // The refused click must not have reached the button either.
    EXPECT_EQ(behind, 0);
}

TEST_F(FrameworkPopupTest, TextsAndTheConfirmButtonLook) {
    PopupConfirm& popup = Open();
    popup.SetTitle("Quit?");
    EXPECT_EQ(Part("Content/Title").Object().GetComponent<Text>()->GetText(), "Quit?");
    Image& yes = *Part("Content/Yes").Object().GetComponent<Image>();
    // Hides the button's whole object. The red look below has to switch it back on as well as set
    // sprite and colour.
    popup.HideBtnYes();
    EXPECT_FALSE(yes.Object().ActiveSelf());
    popup.UseButtonPositiveRed();
    EXPECT_TRUE(yes.Object().ActiveSelf());
    EXPECT_EQ(yes.GetSprite()->Name(), "red");
    EXPECT_EQ(yes.GetColor(), RED);
    popup.UseButtonPositiveGreen();
    EXPECT_EQ(yes.GetSprite()->Name(), "green");
    EXPECT_EQ(yes.GetColor(), GREEN);
}

TEST_F(FrameworkPopupTest, OpenerWithoutTemplateOrCanvasGivesNothing) {
    // Has to exist before the first Open(), so that the error line is captured.
    testing::LogCapture log;
    PopupOpener& opener = SceneObject::Create("Opener").AddComponent<PopupOpener>();
    opener.popupTemplate = "UI/Popups/Missing";
    EXPECT_EQ(opener.Open(), nullptr);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back(), "Error: UI/Popups/Missing prefab not found!");
    // This template is registered, so a null result now comes from the lack of an active canvas.
    ui.canvasObject.SetActive(false);
    opener.popupTemplate = "UI/Popups/PopupConfirm";
    EXPECT_EQ(opener.Open(), nullptr);
    // With a parent set, no canvas is needed.
    opener.SetPopupParent(&SceneObject::Create("Holder"));
    // The canvas is still inactive here, so the parent alone makes the opening succeed.
    EXPECT_NE(opener.Open(), nullptr);
}

// Neither popup is animated, so a plain list of events is enough and no times are recorded.
TEST(SimplePopupTest, AlphaPopupAndGameBasePopupShowAtStartAndDestroyWhenHidden) {
    engine::ui::testing::UiFixture ui;
    BaseAlphaPopup* alpha = nullptr;
    game::BasePopup* basic = nullptr;
    std::vector<std::string> events;
    Widgets::Create(
        ImageDef{.name = "AlphaPopup",
                 .rect = Placement::Fill(),
                 .pointerFilter = PointerFilter::STOP,
                 .group = GroupDef{},
                 .setup =
                     [&](SceneObject& a) {
                         // The listeners are added during setup, before the first frame, so they
                         // hear the events that this frame raises.
                         alpha = &a.AddComponent<BaseAlphaPopup>();
                         alpha->OnPopupShown.AddListener([&] { events.push_back("alpha shown"); });
                         alpha->OnPopupHide.AddListener([&] { events.push_back("alpha hide"); });
                     }},
        &ui.canvasObject);
    Widgets::Create(
        RectDef{.name = "BasePopup",
                .setup =
                    [&](SceneObject& b) {
                        basic = &b.AddComponent<game::BasePopup>();
                        basic->OnPanelShown.AddListener([&] { events.push_back("base shown"); });
                        basic->OnPanelHide.AddListener([&] { events.push_back("base hide"); });
                    }},
        &ui.canvasObject);
    CanvasGroup& group = *alpha->PopupCanvasGroup();
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);  // invisible when created
    EXPECT_FALSE(group.BlocksRaycasts());
    ui.driver.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"alpha shown", "base shown"}));
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);  // at once, no animation
    EXPECT_TRUE(group.Interactable());
    // Taken while both popups are alive; after Hide() the raw pointers may no longer be used to
    // ask.
    const engine::Ref<SceneObject> a(alpha->Object());
    const engine::Ref<SceneObject> b(basic->Object());
    // Starts outside the range of an alpha, so the 0 expected below proves that the listener ran
    // and that the group was already invisible when the event was raised.
    float alphaAtHide = -1.0f;
    alpha->OnPopupHide.AddListener([&] { alphaAtHide = group.Alpha(); });
    alpha->Hide();  // between frames the destruction is immediate
    EXPECT_FLOAT_EQ(alphaAtHide, 0.0f);
    basic->Hide();
    ui.driver.Step();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

// The game family: a template with a two-state clip animation.
class GamePopupTest : public ::testing::Test {
  protected:
    // Used both to build the clips and to compute the expected event times, so a change here moves
    // both together.
    static constexpr float SHOW_LENGTH = 0.3f;
    static constexpr float HIDE_LENGTH = 0.2f;

    GamePopupTest() {
        engine::Localizer& localizer = ui.driver.GetApp().GetLocalizer();
        // Loaded before a popup opens. The test sets no title itself, so the "Warning" it reads
        // comes from this term.
        EXPECT_TRUE(localizer.LoadText("term,en\ndialog_title_warning,Warning\n"));
        ui.driver.GetApp().Templates().Register(
            "UI/Popups/GamePopupConfirm", [](SceneObject& root) {
                Widgets::Build(root, RectDef{.rect = Placement::Fill(),
                                             .children = {TextDef{.name = "Title"}},
                                             .setup = &AddPopup});
            });
    }

    // The popup's two-state clip animation and its title.
    static void AddPopup(SceneObject& root) {
        // The tests ask the animator for its states by name, so "Show" and "Hide" have to keep
        // their spelling.
        engine::Animator& animator = root.AddComponent<engine::Animator>();
        auto show = std::make_shared<engine::AnimationClip>("Show", SHOW_LENGTH);
        // Linear from half to full size: at 0.15 s, midway, the scale is 0.75. The hide clip runs
        // the same way back in 0.2 s.
        show->SetCurve("", engine::AnimationClip::Property::SCALE_X,
                       engine::AnimationCurve::Linear(0.0f, 0.5f, SHOW_LENGTH, 1.0f));
        auto hide = std::make_shared<engine::AnimationClip>("Hide", HIDE_LENGTH);
        hide->SetCurve("", engine::AnimationClip::Property::SCALE_X,
                       engine::AnimationCurve::Linear(0.0f, 1.0f, HIDE_LENGTH, 0.5f));
        animator.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
        animator.AddState("Show", show);
        animator.AddState("Hide", hide);
        game::PopupConfirm::Parts parts;
        parts.txtTitle = &Widgets::Get<Text>(root, "Title");
        // Just the title is wired and the template has no buttons, so the tests call the click
        // handlers directly.
        root.AddComponent<game::PopupConfirm>().SetParts(parts);
    }

    game::PopupConfirm& Open() {
        SceneObject* object =
            engine::Resources::Instantiate("UI/Popups/GamePopupConfirm", &ui.canvasObject);
        root = engine::Ref<SceneObject>(object);
        auto& popup = *object->GetComponent<game::PopupConfirm>();
        popup.OnPanelShown.AddListener([this] { timeline.Add("shown", ui.driver.GetApp()); });
        popup.OnPanelHide.AddListener([this] { timeline.Add("hide", ui.driver.GetApp()); });
        return popup;
    }

    engine::ui::testing::UiFixture ui{{1080, 1920}, STEP};
    engine::Ref<SceneObject> root;
    Timeline timeline;
};

// Timeline in seconds: "Show" ends at 0.3, the click comes at 0.4, "Hide" ends at 0.6 and the
// object goes at about 1.1. The last two checks of root fall at 1.05 and 1.2, on either side of
// that.
TEST_F(GamePopupTest, ClipEndsRaiseTheEventsAndTheObjectGoesHalfASecondAfterHiding) {
    ui.driver.GetApp().GetClock().SetTimeScale(0.0f);  // an offline pause
    game::PopupConfirm& popup = Open();
    EXPECT_EQ(root->GetTransform().Find("Title")->Object().GetComponent<Text>()->GetText(),
              "Warning");
    ui.driver.FastForward(0.2f);
    EXPECT_TRUE(timeline.events.empty());  // nothing before the end of "Show"
    ui.driver.FastForward(0.2f);
    ASSERT_EQ(timeline.events, (std::vector<std::string>{"shown"}));
    EXPECT_NEAR(timeline.times[0], SHOW_LENGTH, 3 * STEP);

    std::vector<std::string> seenAtClick;
    popup.OnBtnYesClickEvent.AddListener([&] {
        // The hide has already started when listeners hear the click.
        seenAtClick.push_back(root->GetComponent<engine::Animator>()->CurrentState());
    });
    // No step runs between this and the click, so the difference below is the length of the hide
    // alone.
    const double clicked = ui.driver.GetApp().GetClock().UnscaledTime();
    popup.OnBtnYesClicked();
    EXPECT_EQ(seenAtClick, (std::vector<std::string>{"Hide"}));
    ui.driver.FastForward(HIDE_LENGTH + 0.05f);
    ASSERT_EQ(timeline.events, (std::vector<std::string>{"shown", "hide"}));
    EXPECT_NEAR(timeline.times[1] - clicked, HIDE_LENGTH, 3 * STEP);
    ui.driver.FastForward(0.4f);
    EXPECT_TRUE(root);  // still on screen: destroyed 0.5 s after the hide clip
    ui.driver.FastForward(0.15f);
    EXPECT_FALSE(root);
}

TEST_F(GamePopupTest, NoButtonAlsoHidesFirstAndAutoDestroyOffKeepsTheObject) {
    game::PopupConfirm& popup = Open();
    // Set on the live instance, which is early enough as long as it happens before the hide.
    popup.autoDestroy = false;
    ui.driver.FastForward(0.4f);
    bool hidingAtClick = false;
    popup.OnBtnNoClickEvent.AddListener(
        [&] { hidingAtClick = root->GetComponent<engine::Animator>()->IsInState("Hide"); });
    popup.OnBtnNoClicked();
    EXPECT_TRUE(hidingAtClick);
    // Covers the 0.2 s clip and the 0.5 s wait, after which the object would be gone with
    // autoDestroy on.
    ui.driver.FastForward(1.0f);
    EXPECT_EQ(timeline.events.back(), "hide");
    EXPECT_TRUE(root);
}

}  // namespace
}  // namespace gallop::framework::ui
