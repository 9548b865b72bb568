/*
 * Compares the screen's width-to-height ratio with the last one applied and, when it differs,
 * activates one layout object and deactivates the other. Awake and each Update take the same path
 * into Apply, which holds the state and the checks.
 */
#include "framework/ui/auto_switch_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"

namespace gallop::framework::ui {

namespace {

// The tolerance is a millionth of the larger value, about 1.8e-06 for 1920 / 1080 = 1.778. The
// tiny lower bound keeps it above zero, so that two zeros count as equal.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::min() * 8.0f);
}

}  // namespace

void AutoSwitchLayout::SetLayouts(engine::SceneObject* portrait, engine::SceneObject* landscape) {
    portraitModeLayoutTransform = engine::Ref<engine::SceneObject>(portrait);
    landscapeModeLayoutTransform = engine::Ref<engine::SceneObject>(landscape);
}

// The first frame already shows the layout that fits, before anything is drawn.
void AutoSwitchLayout::Awake() {
    Update();
}

void AutoSwitchLayout::Update() {
    const float height = static_cast<float>(engine::Screen::Height());
    // Guards the division below while the screen has no height.
    if (height <= 0.0f) {
        return;
    }
    Apply(static_cast<float>(engine::Screen::Width()) / height);
}

void AutoSwitchLayout::Apply(float aspectRatio) {
    // With a layout missing the ratio is not recorded, so the switch still happens on the first
    // call after both are set. The initial ratio of 0 differs from that of a real screen, which
    // lets the first call through.
    if (Approximately(aspectRatio, m_PreviousAspectRatio) || !portraitModeLayoutTransform ||
        !landscapeModeLayoutTransform) {
        return;
    }
    m_PreviousAspectRatio = aspectRatio;
    // A square screen gives exactly 1 and counts as portrait.
    const bool landscape = aspectRatio > 1.0f;
    landscapeModeLayoutTransform->SetActive(landscape);
    portraitModeLayoutTransform->SetActive(!landscape);
}

}  // namespace gallop::framework::ui
