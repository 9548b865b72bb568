#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

// Overrides the sizes a layout group or fitter reads for its object. A negative value keeps
// what the content asks for. With ignoreLayout the object is left out of its parent's group.
class LayoutElement : public Component {
  public:
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { ignoreLayout = value; }
    float MinWidth() const { return minWidth; }
    float MinHeight() const { return minHeight; }
    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }
    float FlexibleWidth() const { return flexibleWidth; }
    float FlexibleHeight() const { return flexibleHeight; }
    void SetMinWidth(float value) { minWidth = value; }
    void SetMinHeight(float value) { minHeight = value; }
    void SetPreferredWidth(float value) { preferredWidth = value; }
    void SetPreferredHeight(float value) { preferredHeight = value; }
    void SetFlexibleWidth(float value) { flexibleWidth = value; }
    void SetFlexibleHeight(float value) { flexibleHeight = value; }

  protected:
    void Awake() override { RectTransform::Register(*this); }
    void OnDestroy() override { RectTransform::Unregister(*this); }

  private:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace gallop::engine::ui
