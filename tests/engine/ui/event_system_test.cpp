#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/scene/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_field_caret.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "ui_fixture.h"

namespace gallop::engine::ui {
namespace {

using testing::UiFixture;

// Records the pointer events it gets, in order.
class Recorder : public Component, public PointerHandler {
  public:
    unsigned PointerEvents() const override { return events; }
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }

    unsigned events = DOWN | UP | CLICK | DRAG;
    std::vector<std::string> log;
};

class EventSystemTest : public ::testing::Test {
  protected:
    EventSystemTest() {
        // A panel that catches pointers, a button on it and a decorative label on the button.
        Widgets::Create(
            ImageDef{
                .name = "Panel",
                .rect = {.size = {600.0f, 600.0f}},
                .pointerFilter = PointerFilter::STOP,
                .children = {ButtonDef{
                    .name = "Button",
                    .rect = {.size = {200.0f, 100.0f}},
                    .onClick = [this] { ++clickCount; },
                    .children = {ImageDef{.name = "Label", .rect = {.size = {100.0f, 50.0f}}}}}}},
            &ui.canvasObject);
        panel = &Rect("Panel");
        button = &Rect("Panel/Button");
        label = &Rect("Panel/Button/Label");
        clicks = button->Object().GetComponent<Button>();
        ui.driver.Step();
    }

    RectTransform& Rect(const std::string& path) {
        return Widgets::Get<RectTransform>(ui.canvasObject, path);
    }

    UiFixture ui;
    RectTransform* panel = nullptr;
    RectTransform* button = nullptr;
    RectTransform* label = nullptr;
    Button* clicks = nullptr;
    int clickCount = 0;
};

TEST_F(EventSystemTest, TheTopmostGraphicIsHitAndItsAncestorHandles) {
    label->Object().GetComponent<Image>()->SetPointerFilter(PointerFilter::STOP);
    ui.driver.Step();
    EXPECT_EQ(EventSystem::RaycastAll(ui.Center(*label)), label->Object().GetComponent<Graphic>());
    ui.Tap(*label);  // the label has no handler: the button above it clicks
    EXPECT_EQ(clickCount, 1);
    // Off the button but on the panel: the panel is hit, nothing clicks.
    ui.driver.TapScreen({540.0f + 250.0f, 960.0f});
    EXPECT_EQ(clickCount, 1);
    EXPECT_TRUE(Input::GestureLayer().IsOverUi({540.0f + 250.0f, 960.0f}));
    EXPECT_FALSE(Input::GestureLayer().IsOverUi({10.0f, 10.0f}));
}

// Each kind of graphic starts with the filter that suits it: the face of a control stops,
// everything else is decoration; a filter that is set wins, and a reset goes back.
TEST_F(EventSystemTest, GraphicsDefaultToTheFilterOfTheirKind) {
    struct Case {
        const char* name;
        std::function<Graphic&(SceneObject&)> make;
        PointerFilter expected;
    };
    const Case cases[] = {
        {"image", [](SceneObject& o) -> Graphic& { return o.AddComponent<Image>(); },
         PointerFilter::IGNORE},
        {"text", [](SceneObject& o) -> Graphic& { return o.AddComponent<Text>(); },
         PointerFilter::IGNORE},
        {"button face",
         [](SceneObject& o) -> Graphic& {
             Image& face = o.AddComponent<Image>();
             o.AddComponent<Button>();
             return face;
         },
         PointerFilter::STOP},
        {"text link",
         [](SceneObject& o) -> Graphic& {
             o.AddComponent<Button>();
             return o.AddComponent<Text>();
         },
         PointerFilter::STOP},
        {"scroll viewport",
         [](SceneObject& o) -> Graphic& {
             Image& view = o.AddComponent<Image>();
             o.AddComponent<ScrollRect>();
             return view;
         },
         PointerFilter::STOP},
        {"input box",
         [](SceneObject& o) -> Graphic& {
             Image& box = o.AddComponent<Image>();
             o.AddComponent<InputField>();
             return box;
         },
         PointerFilter::STOP},
        {"caret", [](SceneObject& o) -> Graphic& { return o.AddComponent<InputFieldCaret>(); },
         PointerFilter::IGNORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& object = SceneObject::Create(c.name, &ui.canvasObject);
        Graphic& graphic = c.make(object);
        EXPECT_EQ(graphic.GetPointerFilter(), c.expected);
        graphic.SetPointerFilter(PointerFilter::PASS);
        EXPECT_EQ(graphic.GetPointerFilter(), PointerFilter::PASS);
        graphic.ResetPointerFilter();
        EXPECT_EQ(graphic.GetPointerFilter(), c.expected);
    }
    // The default follows the object's components as they come and go.
    Image& icon = *label->Object().GetComponent<Image>();
    Recorder& recorder = label->Object().AddComponent<Recorder>();
    EXPECT_EQ(icon.GetPointerFilter(), PointerFilter::STOP);
    SceneObject::Destroy(&recorder);
    ui.driver.Step();
    EXPECT_EQ(icon.GetPointerFilter(), PointerFilter::IGNORE);
}

// A strip laid over the button with PASS: taps reach the button beneath, while the drags the
// strip's own handler takes stay with it; with STOP it swallows the taps.
TEST_F(EventSystemTest, APassGraphicTakesOnlyWhatItsHandlersTake) {
    SceneObject& strip = Widgets::Create(ImageDef{.name = "Strip",
                                                  .rect = {.size = {600.0f, 120.0f}},
                                                  .pointerFilter = PointerFilter::PASS},
                                         &ui.canvasObject);
    Recorder& recorder = strip.AddComponent<Recorder>();
    recorder.events = PointerHandler::DRAG;
    ui.driver.Step();
    const glm::vec2 center = ui.Center(*button);
    EXPECT_EQ(EventSystem::TargetAt(center, PointerHandler::CLICK),
              button->Object().GetComponent<Graphic>());
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 1);
    ui.driver.Drag(center, center + glm::vec2(200.0f, 0.0f), 4);
    EXPECT_EQ(clickCount, 1);
    ASSERT_FALSE(recorder.log.empty());
    EXPECT_EQ(recorder.log.front(), "begin");
    // Where nothing handles taps beneath the strip, it is not UI for the world under it.
    panel->Object().GetComponent<Image>()->SetPointerFilter(PointerFilter::IGNORE);
    ui.driver.Step();
    const glm::vec2 offButton = center + glm::vec2(250.0f, 0.0f);
    EXPECT_EQ(EventSystem::HandlerAt(offButton, PointerHandler::CLICK), nullptr);
    EXPECT_TRUE(EventSystem::IsPointerOverUi(offButton));  // its drag handler is there
    SceneObject::Destroy(&recorder);
    ui.driver.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUi(offButton));

    strip.GetComponent<Image>()->SetPointerFilter(PointerFilter::STOP);
    ui.driver.Step();
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverUi(offButton));
}

TEST_F(EventSystemTest, TheOverUiQueryFollowsTheLiveEventSystem) {
    const glm::vec2 onPanel = ui.Center(*panel);
    EventSystem& second = SceneObject::Create("Second").AddComponent<EventSystem>();
    SceneObject::Destroy(&ui.events.Object());
    EXPECT_TRUE(Input::GestureLayer().IsOverUi(onPanel));  // the other one answers
    SceneObject::Destroy(&second.Object());
    EXPECT_FALSE(Input::GestureLayer().IsOverUi(onPanel));  // none left: nothing is UI
}

TEST_F(EventSystemTest, PointersPassThroughNonTargetsAndNonBlockingGroups) {
    EXPECT_EQ(EventSystem::RaycastAll(ui.Center(*label)), button->Object().GetComponent<Graphic>());

    // A popup over the button that does not block: the button is still reachable.
    SceneObject& cover = Widgets::Create(ImageDef{.name = "Cover",
                                                  .rect = Placement::Fill(),
                                                  .pointerFilter = PointerFilter::STOP,
                                                  .group = GroupDef{}},
                                         &ui.canvasObject);
    CanvasGroup& group = *cover.GetComponent<CanvasGroup>();
    ui.driver.Step();
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 0);  // blocked by the cover
    group.SetBlocksRaycasts(false);
    ui.driver.Step();
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 1);

    // A group that does not block hides its whole subtree from pointers, nested groups too.
    CanvasGroup& panelGroup = panel->Object().AddComponent<CanvasGroup>();
    panelGroup.SetBlocksRaycasts(false);
    button->Object().AddComponent<CanvasGroup>();
    ui.driver.Step();
    EXPECT_EQ(EventSystem::RaycastAll(ui.Center(*button)), nullptr);
}

TEST_F(EventSystemTest, NonInteractableButtonsAndGroupsDoNotClickAndShowDisabled) {
    clicks->SetInteractable(false);
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 0);
    EXPECT_EQ(button->Object().GetComponent<Graphic>()->Tint(), clicks->Colors().disabled);
    clicks->SetInteractable(true);
    CanvasGroup& group = panel->Object().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 0);
    group.SetInteractable(true);
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 1);
}

TEST_F(EventSystemTest, ReleasingElsewhereOrDraggingIsNoClick) {
    Recorder& recorder = panel->Object().AddComponent<Recorder>();
    recorder.events = PointerHandler::DRAG;
    const glm::vec2 start = ui.Center(*button);
    // Slide off the button and release on the panel: no click.
    ui.driver.Drag(start, start + glm::vec2(0.0f, 200.0f), 6);
    EXPECT_EQ(clickCount, 0);
    // The drag went to the nearest drag handler, the panel, while the button got its press.
    ASSERT_GE(recorder.log.size(), 3u);
    EXPECT_EQ(recorder.log.front(), "begin");
    EXPECT_EQ(recorder.log.back(), "end");
    // A wobble under the drag threshold still clicks.
    recorder.log.clear();
    ui.driver.Drag(start, start + glm::vec2(3.0f, 0.0f), 3);
    EXPECT_EQ(clickCount, 1);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_FALSE(clicks->IsPressed());
}

TEST_F(EventSystemTest, ACanvasSortedAboveTakesThePointerFirst) {
    SceneObject& overlayObject = SceneObject::Create("Overlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    SceneObject& blocker = Widgets::Create(
        ImageDef{
            .name = "Blocker", .rect = Placement::Fill(), .pointerFilter = PointerFilter::STOP},
        &overlayObject);
    overlay.SetSortingOrder(-1);  // below the game canvas: the button still clicks
    ui.driver.Step();
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 1);
    overlay.SetSortingOrder(10);
    ui.driver.Step();
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 1);
    EXPECT_EQ(EventSystem::RaycastAll(ui.Center(*button)), blocker.GetComponent<Graphic>());
}

TEST_F(EventSystemTest, ButtonsOnACameraCanvasAreHitWhereTheyAppear) {
    SceneObject& eye = SceneObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});  // the canvas faces the camera anyway
    ui.canvas.SetRenderMode(Canvas::RenderMode::SCREEN_SPACE_CAMERA);
    ui.canvas.SetWorldCamera(&camera);
    ui.canvas.SetPlaneDistance(10.0f);
    button->SetAnchoredPosition({150.0f, -200.0f});
    ui.driver.Step();
    const glm::vec2 center = ui.Center(*button);
    EXPECT_NEAR(center.x, 540.0f + 150.0f, 0.5f);
    EXPECT_NEAR(center.y, 960.0f - 200.0f, 0.5f);
    ui.Tap(*button);
    EXPECT_EQ(clickCount, 1);
    ui.driver.TapScreen(center + glm::vec2(0.0f, 60.0f));  // just above it, on the panel
    EXPECT_EQ(clickCount, 1);
}

TEST_F(EventSystemTest, HandlerSeesDownUpClickInOrder) {
    // A handler makes the label a control's face: it catches pointers from the next frame on.
    Recorder& recorder = label->Object().AddComponent<Recorder>();
    ui.driver.Step();
    ui.Tap(*label);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(clickCount, 0);  // the label's own handler took the click
}

TEST_F(EventSystemTest, DestroyedTargetsAreNeverCalled) {
    const std::vector<std::string>& log = label->Object().AddComponent<Recorder>().log;
    ui.driver.Step();
    std::vector<std::string> downs;
    ui.driver.GetApp().GetInput().PushTouchDown(0, ui.Center(*label));
    ui.driver.Step();
    downs = log;
    SceneObject::Destroy(&label->Object());
    ui.driver.Step();
    // The release finds its down handler gone and the click target changed: nothing runs
    // on freed components (the sanitizer build checks), and the button does not click.
    ui.driver.GetApp().GetInput().PushTouchUp(0, ui.Center(*button));
    ui.driver.Step(2);
    EXPECT_EQ(downs, (std::vector<std::string>{"down"}));
    EXPECT_EQ(clickCount, 0);
}

}  // namespace
}  // namespace gallop::engine::ui
