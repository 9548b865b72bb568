#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"

namespace gallop::engine::ui {

// How big one UI unit is on the screen. With SCALE_WITH_SCREEN_SIZE a layout authored for the
// reference resolution (a phone, 1080×1920) keeps its proportions on any window: the scale is
// the width ratio, the height ratio, or a blend of the two in log space (match 0 = width,
// 1 = height), or the smaller (EXPAND: everything stays visible) or larger (SHRINK) ratio.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };
    enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT, EXPAND, SHRINK };

    ScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(ScaleMode mode) { scaleMode = mode; }
    glm::vec2 ReferenceResolution() const { return referenceResolution; }
    // Both sides must be positive; otherwise std::invalid_argument.
    void SetReferenceResolution(glm::vec2 value);
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode = mode; }
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    // The factor of CONSTANT_PIXEL_SIZE; must be positive.
    float ScaleFactorSetting() const { return scaleFactor; }
    void SetScaleFactor(float value);

    // Screen pixels per UI unit for a screen of this size.
    float ComputeScaleFactor(glm::vec2 screenSize) const;

  private:
    ScaleMode scaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    float match = 0.0f;
    float scaleFactor = 1.0f;
};

}  // namespace gallop::engine::ui
