/*
 * Plays a small menu the way a person would, by clicking, typing and dragging, and checks both the
 * effects and the words used when an action is refused. The fixture builds one widget tree and
 * runs a frame on it; its button callbacks bump counters or record a row number, which the tests
 * read back. Widgets are named by their path from the canvas down. Waiting is counted in frames,
 * and a wait that runs out throws TestDriverTimeout, while an impossible click, read or typing
 * throws UiDriverError.
 */
#include "engine/testing/ui_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace gallop::engine {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using ui::Anchor;
using ui::Button;
using ui::ButtonDef;
using ui::CanvasDef;
using ui::CanvasGroup;
using ui::GroupDef;
using ui::ImageDef;
using ui::InputFieldDef;
using ui::Placement;
using ui::PointerFilter;
using ui::RectDef;
using ui::ScrollListDef;
using ui::TextDef;
using ui::WidgetDef;
using ui::Widgets;

// Switches an object on after a number of frames (a popup that opens later).
class ShowLater : public Component {
  public:
    // Not owned; it must be set before the countdown reaches zero and still be alive then.
    SceneObject* target = nullptr;
    int frames = 0;

  protected:
    void Update() override {
        // With frames = 5 the fifth Update shows the target. Left at the default 0, the first
        // decrement gives -1 and nothing is shown.
        if (--frames == 0) {
            target->SetActive(true);
        }
    }
};

// A menu with two buttons, a name field and a list of rooms taller than its viewport, and a
// popup (closed) with a dim behind it.
class UiDriverTest : public ::testing::Test {
  protected:
    UiDriverTest() {
        std::vector<WidgetDef> rooms;
        for (int i = 0; i < 10; ++i) {
            // Ten rows of 100 make the content at least 1000 high against a viewport of 300, so
            // the list has something to scroll. The callback copies i, so each row reports its own
            // number.
            rooms.push_back(ButtonDef{.name = "Room" + std::to_string(i),
                                      .text = "Room " + std::to_string(i),
                                      .onClick = [this, i] { joined.push_back(i); },
                                      .sizing = {.preferredHeight = 100.0f}});
        }
        // The popup comes after the menu, so once it is active its full-size Dim lies over the
        // buttons; the "covered" click case depends on that order. BtnQuit has no callback, which
        // makes it a harmless place to click when a test just wants to move the focus.
        Widgets::Create(CanvasDef{
            .name = "MainCanvas",
            .eventSystem = true,
            .children = {
                RectDef{.name = "Menu",
                        .rect = Placement::Fill(),
                        .children = {
                            TextDef{.name = "Title",
                                    .rect = {.anchor = Anchor::FILL_TOP, .size = {0, 160}},
                                    .text = "Gallop",
                                    .fontSize = 56.0f},
                            ButtonDef{.name = "BtnPlay",
                                      .rect = {.position = {0, 500}, .size = {400, 120}},
                                      .text = "Play",
                                      .onClick = [this] { ++plays; }},
                            ButtonDef{.name = "BtnQuit",
                                      .rect = {.position = {0, 340}, .size = {400, 120}},
                                      .text = "Quit"},
                            InputFieldDef{.name = "NameField",
                                          .rect = {.position = {0, 180}, .size = {600, 88}},
                                          .hint = "Your name"},
                            ScrollListDef{.name = "Rooms",
                                          .rect = {.position = {0, -300}, .size = {600, 300}},
                                          .inertia = false,
                                          .children = rooms},
                        }},
                RectDef{.name = "Popup",
                        .rect = Placement::Fill(),
                        .active = false,
                        .children = {
                            ImageDef{.name = "Dim",
                                     .rect = Placement::Fill(),
                                     .color = {0, 0, 0, 0.6f},
                                     .pointerFilter = PointerFilter::STOP},
                            ImageDef{.name = "Content",
                                     .rect = {.size = {700, 400}},
                                     .pointerFilter = PointerFilter::STOP,
                                     .group = GroupDef{},
                                     .children = {
                                         TextDef{.name = "Message", .text = "Join the room?"},
                                         ButtonDef{.name = "BtnOk",
                                                   .rect = {.anchor = Anchor::BOTTOM,
                                                            .position = {0, 40}},
                                                   .text = "OK",
                                                   .onClick = [this] { ++oks; }},
                                     }},
                        }},
            }});
        // Runs a frame on the new tree so that widgets have their places before a test clicks
        // them.
        driver.Step();
    }

    // Reaches inactive objects too: tests fetch the closed popup this way in order to open it.
    SceneObject& Object(const std::string& path) { return ui.Find(path); }

    // Must stay above ui, which is built from it: members are initialised in the order they are
    // declared and destroyed in reverse.
    TestDriver driver;
    UiDriver ui{driver};
    int plays = 0;
    int oks = 0;
    std::vector<int> joined;
};

TEST_F(UiDriverTest, ClicksThroughTheEventSystemAndReadsTexts) {
    ui.Click("MainCanvas/Menu/BtnPlay");
    EXPECT_EQ(plays, 1);
    // A label passes its press to its button, as a finger on the word would.
    ui.Click("MainCanvas/Menu/BtnPlay/Label");
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(ui.ReadText("MainCanvas/Menu/Title"), "Gallop");
    EXPECT_EQ(ui.ReadText("MainCanvas/Menu/BtnQuit"), "Quit");  // its label
    // Dim is a plain image with no text in it or below it, so the read is refused rather than
    // answered with an empty string.
    EXPECT_THAT([&] { ui.ReadText("MainCanvas/Popup/Dim"); },
                ThrowsMessage<UiDriverError>(HasSubstr("it shows none")));
}

TEST_F(UiDriverTest, TypesIntoAFieldAfterWhatItHolds) {
    // The three escapes are the UTF-8 bytes of the one letter ễ. The n that follows is not a hex
    // digit, so the last escape ends before it.
    ui.Type("MainCanvas/Menu/NameField", "Nguy\xe1\xbb\x85n");
    EXPECT_EQ(ui.ReadText("MainCanvas/Menu/NameField"), "Nguy\xe1\xbb\x85n");
    // The hint gives way as soon as the field holds text.
    EXPECT_FALSE(ui.IsShown("MainCanvas/Menu/NameField/Hint"));
    ui.Click("MainCanvas/Menu/BtnQuit");  // the field loses the focus
    // Type has to focus the field again here, and it adds to the text that is there instead of
    // replacing it.
    ui.Type("MainCanvas/Menu/NameField", " Lan");
    EXPECT_EQ(ui.ReadText("MainCanvas/Menu/NameField"), "Nguy\xe1\xbb\x85n Lan");
    EXPECT_THAT([&] { ui.Type("MainCanvas/Menu/BtnPlay", "x"); },
                ThrowsMessage<UiDriverError>(HasSubstr(
                    "cannot type into 'MainCanvas/Menu/BtnPlay': it is not an input field")));
}

TEST_F(UiDriverTest, DragsAListToShowRowsBelowItsViewport) {
    // Three rows fit; the sixth lies below the viewport, clipped away.
    EXPECT_TRUE(ui.IsShown("MainCanvas/Menu/Rooms/Content/Room2"));
    // Room5 spans 500 to 600 from the top of the content, while the viewport shows 0 to 300.
    EXPECT_EQ(ui.WhyHidden("MainCanvas/Menu/Rooms/Content/Room5"),
              "it is clipped away by 'MainCanvas/Menu/Rooms'");
    EXPECT_THAT([&] { ui.Click("MainCanvas/Menu/Rooms/Content/Room5"); },
                ThrowsMessage<UiDriverError>(HasSubstr("hidden: it is clipped away")));
    // Moving the content up by about 350 brings 350 to 650 into view: Room0 (0 to 100) is gone and
    // Room5 (500 to 600) is inside. The list was built without inertia, so it rests where the drag
    // leaves it and the next click meets a still target.
    ui.Drag("MainCanvas/Menu/Rooms", {0.0f, 350.0f});
    EXPECT_TRUE(joined.empty());  // the drag started on a row but clicked nothing
    EXPECT_FALSE(ui.IsShown("MainCanvas/Menu/Rooms/Content/Room0"));
    ui.Click("MainCanvas/Menu/Rooms/Content/Room5");
    EXPECT_EQ(joined, (std::vector<int>{5}));
}

TEST_F(UiDriverTest, WaitsInFramesForWidgetsToShowAndHide) {
    SceneObject& popup = Object("MainCanvas/Popup");
    // The countdown sits on an object of its own, since the popup it opens is still inactive.
    auto& later = SceneObject::Create("Opener").AddComponent<ShowLater>();
    later.target = &popup;
    later.frames = 5;
    // The result is the number of frames waited: the fifth Update opens the popup, so the wait
    // ends at 5.
    EXPECT_EQ(ui.WaitShown("MainCanvas/Popup/Content/BtnOk"), 5);
    ui.Click("MainCanvas/Popup/Content/BtnOk");
    EXPECT_EQ(oks, 1);

    // Alpha 0 on the group hides the button below it although both objects stay active.
    popup.GetTransform().Find("Content")->Object().GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    // A budget of 0 leaves no frame to step, so this passes because the button already counts as
    // hidden.
    EXPECT_EQ(ui.WaitHidden("MainCanvas/Popup/Content/BtnOk", 0), 0);
    try {
        // The timeout text ends with the reason the widget is still hidden, so a failing test
        // tells what to look at.
        ui.WaitShown("MainCanvas/Popup/Content/BtnOk", 3);
        FAIL() << "no timeout";
    } catch (const TestDriverTimeout& e) {
        EXPECT_STREQ(e.what(),
                     "waited 3 frames for 'MainCanvas/Popup/Content/BtnOk' to be shown, in vain: "
                     "the group on 'MainCanvas/Popup/Content' has alpha 0");
    }
    SceneObject::Destroy(&popup);
    EXPECT_EQ(ui.WaitHidden("MainCanvas/Popup"), 0);  // gone counts as hidden
    // The play button stays in view, so the two frames run out and the wait throws.
    EXPECT_THAT([&] { ui.WaitHidden("MainCanvas/Menu/BtnPlay", 2); },
                ThrowsMessage<TestDriverTimeout>(HasSubstr("to be hidden, in vain")));
}

// Every click a person could not make fails, says why, and presses nothing.
TEST_F(UiDriverTest, AClickThatCannotReachItsWidgetSaysWhy) {
    // One obstacle: arrange puts it in place, path is the widget then clicked, and message is a
    // part of the expected error, as it is matched with HasSubstr. The name in what shows up in
    // the trace if the case fails.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* path;
        const char* message;
    };
    // Reuses the object's group or adds one. The menu is built without a group, so the cases that
    // need one create it here and the loop below takes it away again.
    const auto group = [this](const std::string& path) -> CanvasGroup& {
        SceneObject& object = Object(path);
        CanvasGroup* existing = object.GetComponent<CanvasGroup>();
        return existing != nullptr ? *existing : object.AddComponent<CanvasGroup>();
    };
    // The points in the messages follow from a screen of 1080 by 1920 with y upwards. BtnPlay sits
    // 500 above the centre (540, 960), hence (540, 1460). Title is a band 160 high at the top
    // edge, so its middle is 80 below 1920, hence (540, 1840). The cases share one menu and run in
    // this order, so each relies on the loop having undone the one before.
    const Case cases[] = {
        {"missing", [] {}, "MainCanvas/Menu/BtnPaly",
         "cannot click 'MainCanvas/Menu/BtnPaly': no widget at 'MainCanvas/Menu/BtnPaly' "
         "('MainCanvas/Menu' holds Title, BtnPlay, BtnQuit, NameField, Rooms)"},
        {"inactive", [this] { Object("MainCanvas/Menu/BtnPlay").SetActive(false); },
         "MainCanvas/Menu/BtnPlay",
         "cannot click 'MainCanvas/Menu/BtnPlay': hidden: it is inactive"},
        {"inactive parent", [this] { Object("MainCanvas/Menu").SetActive(false); },
         "MainCanvas/Menu/BtnPlay",
         "cannot click 'MainCanvas/Menu/BtnPlay': hidden: 'MainCanvas/Menu' is inactive"},
        {"faded out", [&] { group("MainCanvas/Menu").SetAlpha(0.0f); }, "MainCanvas/Menu/BtnPlay",
         "cannot click 'MainCanvas/Menu/BtnPlay': hidden: the group on 'MainCanvas/Menu' has "
         "alpha 0"},
        {"covered", [this] { Object("MainCanvas/Popup").SetActive(true); },
         "MainCanvas/Menu/BtnPlay",
         "cannot click 'MainCanvas/Menu/BtnPlay': covered by 'MainCanvas/Popup/Dim' at (540, "
         "1460)"},
        {"button off",
         [this] {
             // The button stays visible and reachable; it is switched off, so the reason differs
             // from the hidden cases.
             Object("MainCanvas/Menu/BtnPlay").GetComponent<Button>()->SetInteractable(false);
         },
         "MainCanvas/Menu/BtnPlay",
         "cannot click 'MainCanvas/Menu/BtnPlay': not interactable: its Button is not "
         "interactable"},
        {"label of a button that is off",
         [this] {
             // The click aims at the label, which passes presses to its button, so the reason
             // names the button by its path instead of saying "its Button".
             Object("MainCanvas/Menu/BtnPlay").GetComponent<Button>()->SetInteractable(false);
         },
         "MainCanvas/Menu/BtnPlay/Label",
         "not interactable: the Button of 'MainCanvas/Menu/BtnPlay' is not interactable"},
        {"group off", [&] { group("MainCanvas/Menu").SetInteractable(false); },
         "MainCanvas/Menu/BtnPlay",
         "cannot click 'MainCanvas/Menu/BtnPlay': not interactable: the group on "
         "'MainCanvas/Menu' is not interactable"},
        {"group lets pointers through", [&] { group("MainCanvas/Menu").SetBlocksRaycasts(false); },
         "MainCanvas/Menu/BtnPlay",
         "not interactable: the group on 'MainCanvas/Menu' lets pointers through"},
        {"decoration only", [] {}, "MainCanvas/Menu/Title",
         "cannot click 'MainCanvas/Menu/Title': nothing at (540, 1840) catches pointers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Lets the arranged change take effect in a frame before the click is tried.
        driver.Step();
        EXPECT_THAT([&] { ui.Click(c.path); }, ThrowsMessage<UiDriverError>(HasSubstr(c.message)));
        // Gives the reason without throwing; an empty string means the widget can be clicked.
        EXPECT_EQ(ui.WhyNotClickable(c.path).empty(), false);
        EXPECT_EQ(plays, 0);
        // Back to the menu as built.
        Object("MainCanvas/Menu").SetActive(true);
        // The reset covers what the different cases touch, whichever one just ran. Setting a state
        // that already holds does no harm here, so the loop needs no undo step per case.
        Object("MainCanvas/Menu/BtnPlay").SetActive(true);
        Object("MainCanvas/Popup").SetActive(false);
        Object("MainCanvas/Menu/BtnPlay").GetComponent<Button>()->SetInteractable(true);
        // Removed instead of reset, so the next case starts from a menu without a group, as built.
        if (auto* menuGroup = Object("MainCanvas/Menu").GetComponent<CanvasGroup>()) {
            SceneObject::Destroy(menuGroup);
        }
        driver.Step();
        // Proves that the reset worked. Without this check a leftover obstacle could make the next
        // case fail, or pass, for the wrong reason.
        EXPECT_EQ(ui.WhyNotClickable("MainCanvas/Menu/BtnPlay"), "");
    }
}

}  // namespace
}  // namespace gallop::engine
