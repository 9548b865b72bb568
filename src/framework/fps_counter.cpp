/*
 * Counts frames and unscaled time in Update, and passes their quotient to Show once the window
 * exceeds 1 / m_updateRate seconds; both totals then restart.
 */
#include "framework/fps_counter.h"

#include <cmath>

#include "engine/app/time.h"
#include "engine/scene/scene_object.h"

namespace gallop::framework {

void FpsCounter::Awake() {
    engine::SceneObject::KeepAcrossLoads(&Object());
}

void FpsCounter::Update() {
    m_deltaTime += engine::Time::UnscaledDeltaTime();
    ++m_frameCount;
    // At rate 3 the window is just over a third of a second: 21 frames in 0.35 s read as 60. A
    // rate of zero or less gives no readings.
    if (m_updateRate > 0.0f && m_deltaTime > 1.0f / m_updateRate) {
        Show(static_cast<float>(m_frameCount) / m_deltaTime);
        m_frameCount = 0;
        m_deltaTime = 0.0f;
    }
}

void FpsCounter::Show(float fps) {
    m_fps = fps;
    // nearbyint rounds halves to even in the default rounding mode: 59.5 shows 60, 58.5 58.
    displayedText = std::to_string(static_cast<long long>(std::nearbyint(fps)));
    // Strict comparisons: exactly 60 gets the caution colour, exactly 30 the critical one.
    displayedColor = fps > m_goodFpsThreshold      ? m_goodFpsColor
                     : fps > m_cautionFpsThreshold ? m_cautionFpsColor
                                                   : m_criticalFpsColor;
    if (engine::ui::Text* text = txtFps.Get()) {
        text->SetText(displayedText);
        text->SetColor(displayedColor);
    }
}

}  // namespace gallop::framework
