/*
 * Recomputes the frame's anchors and offsets when it wakes and again on each update, from the
 * current screen size, safe area and canvas scale. Nothing is cached between calls.
 */
#include "framework/ui/loading/safe_area_frame.h"

#include <glm/vec2.hpp>

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace gallop::framework::ui::loading {

void SafeAreaFrame::Awake() {
    Apply();
}

void SafeAreaFrame::Update() {
    // The screen turns and windows resize: follow it before this frame's layout.
    Apply();
}

void SafeAreaFrame::Apply() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 screen{static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height())};
    // Without a root canvas or a scaler, one canvas unit counts as one pixel.
    float scale = 1.0f;
    if (engine::ui::Canvas* canvas = engine::ui::Canvas::RootCanvasOf(Object())) {
        if (auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>()) {
            scale = scaler->ComputeScaleFactor(screen);
        }
    }
    // Leaves the last layout in place rather than dividing by a zero scale.
    if (scale <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    const engine::Rect safe = engine::Screen::SafeArea();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin(glm::vec2{safe.x, safe.y} / scale);
    // The far edges need negative offsets: height 2400, safe y 60 and safe height 2220 leave 120
    // pixels, which at scale 2 gives -60.
    rect->SetOffsetMax(-glm::vec2{screen.x - safe.x - safe.width, screen.y - safe.y - safe.height} /
                       scale);
}

}  // namespace gallop::framework::ui::loading
