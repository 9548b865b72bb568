#pragma once

#include "engine/scene/component.h"

namespace gallop::engine::ui {

// An opacity group over a UI subtree: its alpha multiplies down the tree (unless a group
// below ignores its parents), interactable off disables every control below, and
// blocksRaycasts off lets pointers pass through the whole subtree.
class CanvasGroup : public Component {
  public:
    float Alpha() const { return alpha; }
    // Kept within 0..1.
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // Whether the groups on the object and above it let its controls be used.
    static bool AllowsInteraction(const SceneObject& object);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace gallop::engine::ui
