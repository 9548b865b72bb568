/*
 * Compares the screen's size with the safe area's on each axis, reading both afresh on every call.
 * Only the sizes count, not the safe area's position: a height of 2400 with a safe height of 2220
 * gives a vertical distance of 90.
 */
#include "framework/ui/safe_area_utils.h"

#include "engine/app/screen.h"
#include "engine/base/rect.h"

namespace gallop::framework::ui {

bool SafeAreaUtils::HasSafeAreaDistanceHorizontal() {
    return static_cast<float>(engine::Screen::Width()) - engine::Screen::SafeArea().width > 0.0f;
}

bool SafeAreaUtils::HasSafeAreaDistanceVertical() {
    return static_cast<float>(engine::Screen::Height()) - engine::Screen::SafeArea().height > 0.0f;
}

float SafeAreaUtils::DistanceSafeAreaToScreenHorizontal() {
    return (static_cast<float>(engine::Screen::Width()) - engine::Screen::SafeArea().width) * 0.5f;
}

float SafeAreaUtils::DistanceSafeAreaToScreenVertical() {
    return (static_cast<float>(engine::Screen::Height()) - engine::Screen::SafeArea().height) *
           0.5f;
}

}  // namespace gallop::framework::ui
