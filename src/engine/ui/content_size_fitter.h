#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::ui {

// Sizes its own rectangle to its content along each axis: to the minimum or the preferred
// size its layout elements report (a layout group's children, a text's measured size). The
// fitted axis should have equal anchors; with stretched anchors the size still comes out
// right because the size delta absorbs the parent's part.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };

    FitMode HorizontalFit() const { return horizontalFit; }
    FitMode VerticalFit() const { return verticalFit; }
    void SetHorizontalFit(FitMode mode) { horizontalFit = mode; }
    void SetVerticalFit(FitMode mode) { verticalFit = mode; }

    // Sizes the rectangle now (the canvas calls it during layout).
    void Fit();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    FitMode horizontalFit = FitMode::UNCONSTRAINED;
    FitMode verticalFit = FitMode::UNCONSTRAINED;
};

}  // namespace gallop::engine::ui
