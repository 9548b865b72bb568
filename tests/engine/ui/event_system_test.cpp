#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/gestures.h"
#include "engine/input.h"
#include "engine/input_state.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_handler.h"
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
        panel = &ui.Element("Panel", nullptr, true);
        panel->SetSizeDelta({600.0f, 600.0f});
        button = &ui.Element("Button", &panel->Object(), true);
        button->SetSizeDelta({200.0f, 100.0f});
        clicks = &button->Object().AddComponent<Button>();
        label = &ui.Element("Label", &button->Object(), true);
        label->SetSizeDelta({100.0f, 50.0f});
        clicks->onClick.AddListener([this] { ++clickCount; });
        ui.driver.Step();
    }

    UiFixture ui;
    RectTransform* panel = nullptr;
    RectTransform* button = nullptr;
    RectTransform* label = nullptr;
    Button* clicks = nullptr;
    int clickCount = 0;
};

TEST_F(EventSystemTest, TheTopmostGraphicIsHitAndItsAncestorHandles) {
    EXPECT_EQ(EventSystem::RaycastAll(ui.Center(*label)), label->Object().GetComponent<Graphic>());
    ui.Tap(*label);  // the label has no handler: the button above it clicks
    EXPECT_EQ(clickCount, 1);
    // Off the button but on the panel: the panel is hit, nothing clicks.
    ui.driver.TapScreen({540.0f + 250.0f, 960.0f});
    EXPECT_EQ(clickCount, 1);
    EXPECT_TRUE(Input::GestureLayer().IsOverUi({540.0f + 250.0f, 960.0f}));
    EXPECT_FALSE(Input::GestureLayer().IsOverUi({10.0f, 10.0f}));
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
    label->Object().GetComponent<Image>()->SetRaycastTarget(false);
    ui.driver.Step();
    EXPECT_EQ(EventSystem::RaycastAll(ui.Center(*label)), button->Object().GetComponent<Graphic>());

    // A popup over the button that does not block: the button is still reachable.
    RectTransform& cover = ui.Element("Cover", nullptr, true);
    cover.Stretch();
    CanvasGroup& group = cover.Object().AddComponent<CanvasGroup>();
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
    SceneObject& blocker = SceneObject::Create("Blocker", &overlayObject);
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>();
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
    Recorder& recorder = label->Object().AddComponent<Recorder>();
    ui.Tap(*label);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(clickCount, 0);  // the label's own handler took the click
}

TEST_F(EventSystemTest, DestroyedTargetsAreNeverCalled) {
    const std::vector<std::string>& log = label->Object().AddComponent<Recorder>().log;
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
