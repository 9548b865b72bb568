/*
 * Works out how many screen pixels one UI unit spans, either as a fixed factor or from the
 * screen's ratio to a reference size.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gallop::engine::ui {

void CanvasScaler::SetReferenceResolution(glm::vec2 value) {
    // Written as a negation so that NaN is rejected too; ComputeScaleFactor divides by both
    // values.
    if (!(value.x > 0.0f) || !(value.y > 0.0f)) {
        throw std::invalid_argument("CanvasScaler: the reference resolution must be positive");
    }
    referenceResolution = value;
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    match = std::clamp(value, 0.0f, 1.0f);
}

void CanvasScaler::SetScaleFactor(float value) {
    if (!(value > 0.0f)) {
        throw std::invalid_argument("CanvasScaler: the scale factor must be positive");
    }
    scaleFactor = value;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    if (scaleMode == ScaleMode::CONSTANT_PIXEL_SIZE)
        return scaleFactor;
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f))
        return 1.0f;
    const float wide = screen.x / referenceResolution.x;
    const float high = screen.y / referenceResolution.y;
    // With wide 2 and high 1, EXPAND gives 1 and SHRINK gives 2.
    switch (screenMatchMode) {
        case ScreenMatchMode::EXPAND:
            return std::min(wide, high);
        case ScreenMatchMode::SHRINK:
            return std::max(wide, high);
        case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT:
            break;
    }
    // Blending in log space makes a window twice as wide and half as high come out at 1.
    const float logWidth = std::log2(wide);
    const float logHeight = std::log2(high);
    // A match of 0 gives the width ratio and 1 the height ratio; halfway between ratios 2 and 0.5
    // the logs 1 and -1 meet at 0, so the factor is 1.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace gallop::engine::ui
