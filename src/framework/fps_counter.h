#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/event_types.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace gallop::framework {

// Shows the measured frame rate, coloured by how good it is, on its text element. Kept across
// scene loads from creation, so it may outlive that element: it holds it by a reference that
// turns null when the element is destroyed, and then only keeps measuring. The reading is also
// kept in `displayedText` and `displayedColor`.
class FpsCounter : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> txtFps;  // set in the scene
    engine::Color m_goodFpsColor{118.0f / 255.0f, 212.0f / 255.0f, 58.0f / 255.0f, 1.0f};
    float m_goodFpsThreshold = 60.0f;
    engine::Color m_cautionFpsColor{243.0f / 255.0f, 232.0f / 255.0f, 0.0f, 1.0f};
    float m_cautionFpsThreshold = 30.0f;
    engine::Color m_criticalFpsColor{0.87f, 0.19f, 0.16f, 1.0f};
    float m_updateRate = 3.0f;  // readings per second
    engine::VoidEvent OnClickEvent;

    std::string displayedText;
    engine::Color displayedColor;

    void OnClicked() { OnClickEvent.Invoke(); }
    float Fps() const { return m_fps; }

    // Shows a reading: the rate rounded to the nearest integer (halves to even), coloured by
    // the thresholds.
    void Show(float fps);

  protected:
    void Awake() override;
    void Update() override;

  private:
    int m_frameCount = 0;
    float m_deltaTime = 0.0f;
    float m_fps = 0.0f;
};

}  // namespace gallop::framework
