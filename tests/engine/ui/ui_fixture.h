#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/display.h"
#include "engine/app/null_backend.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/test_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace gallop::engine::ui::testing {

inline AppConfig HeadlessConfig() {
    AppConfig config;
    config.dataDirectory = std::filesystem::temp_directory_path() / "gallop-ui-tests";
    return config;
}

// A headless app with one overlay canvas scaled from the phone reference resolution and an
// event system: the set-up every screen of the game has.
class UiFixture {
  public:
    explicit UiFixture(glm::ivec2 screen = {1080, 1920}, double step = TestDriver::DEFAULT_STEP)
        : driver(HeadlessConfig(), step),
          canvasObject(SceneObject::Create("Canvas")),
          canvas(canvasObject.AddComponent<Canvas>()),
          scaler(canvasObject.AddComponent<CanvasScaler>()),
          events(SceneObject::Create("EventSystem").AddComponent<EventSystem>()) {
        SetScreen(screen);
    }

    // The screen a phone or window reports, with an optional safe area.
    void SetScreen(glm::ivec2 screen, std::optional<Rect> safeArea = std::nullopt) {
        Display::Metrics metrics;
        metrics.size = screen;
        metrics.safeArea = safeArea;
        driver.GetApp().GetDisplay().SetOverride(metrics);
    }

    // An element with a rectangle (and an image when asked) under a parent (the canvas).
    RectTransform& Element(const std::string& name, SceneObject* parent = nullptr,
                           bool image = false) {
        SceneObject& object = SceneObject::Create(name, parent != nullptr ? parent : &canvasObject);
        RectTransform& rect = object.AddComponent<RectTransform>();
        if (image)
            object.AddComponent<Image>();
        return rect;
    }

    // Settles layout now (the canvas rebuilds in every frame's LateUpdate as well).
    void Layout() { canvas.Rebuild(); }

    glm::vec2 Center(const RectTransform& rect) { return RectTransformUtility::ScreenCenter(rect); }
    void Tap(const RectTransform& rect) { driver.TapScreen(Center(rect)); }

    TestDriver driver;
    SceneObject& canvasObject;
    Canvas& canvas;
    CanvasScaler& scaler;
    EventSystem& events;
};

}  // namespace gallop::engine::ui::testing
