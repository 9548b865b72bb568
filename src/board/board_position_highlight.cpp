/*
 * Instantiates a marker for each given point and raises their alpha together from one routine.
 * Show fills highlightItems, which the routine walks on every frame, so the list and the routine
 * are replaced together. Hide works from this object's children rather than from that list. The
 * list holds Refs, so a marker destroyed during a fade is skipped.
 */
#include "board/board_position_highlight.h"

#include <vector>

#include "board/highlight_kick.h"
#include "board/highlight_move.h"
#include "engine/app/time.h"
#include "engine/assets/resources.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace gallop::board {

// Returns null when the template can't be instantiated, and Show then leaves that point without a
// marker. A HighlightItem already on the template is kept whatever kick says.
HighlightItem* BoardPositionHighlight::CreateItem(const std::string& templatePath, bool kick,
                                                  glm::vec3 point) {
    engine::SceneObject* marker = engine::Resources::Instantiate(templatePath, &Object());
    if (marker == nullptr) {
        return nullptr;
    }
    // The marker templates are plain meshes; the component that fades them is added here.
    HighlightItem* item = marker->GetComponent<HighlightItem>();
    if (item == nullptr) {
        // The casts give both branches one type, since pointers to two sibling classes have no
        // common type for the conditional.
        item = kick ? static_cast<HighlightItem*>(&marker->AddComponent<HighlightKick>())
                    : static_cast<HighlightItem*>(&marker->AddComponent<HighlightMove>());
    }
    item->SetPosition(point);
    // Sets the starting alpha now, because the fade routine is started only after all markers
    // exist.
    item->SetAlphaStart();
    return item;
}

void BoardPositionHighlight::Show(std::span<const glm::vec3> highlightPoints,
                                  std::span<const glm::vec3> kickPiecePoints) {
    // This only forgets the earlier markers; the objects stay children of this one until Hide
    // destroys them.
    highlightItems.clear();
    for (const glm::vec3& point : highlightPoints) {
        if (HighlightItem* item = CreateItem(moveHighlightTemplate, false, point)) {
            highlightItems.emplace_back(item);
        }
    }
    for (const glm::vec3& point : kickPiecePoints) {
        if (HighlightItem* item = CreateItem(kickHighlightTemplate, true, point)) {
            highlightItems.emplace_back(item);
        }
    }
    // An earlier fade is stopped first, so two routines never drive the same new markers.
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeIn());
}

void BoardPositionHighlight::Hide() {
    // Between frames Destroy acts at once and detaches the child, so take the list first.
    std::vector<engine::Ref<engine::SceneObject>> children;
    // Taking all children also catches markers that a later Show dropped from highlightItems.
    for (engine::Transform* child : GetTransform().Children()) {
        children.push_back(child->Object().GetRef());
    }
    for (const auto& child : children) {
        if (child) {
            engine::SceneObject::Destroy(child.Get());
        }
    }
    highlightItems.clear();
    // Nothing is left to fade.
    StopRoutine(fadeRoutine);
}

// With frames of 0.1 s the markers get the fractions 0, 0.4 and 0.8; at t = 0.3 the loop ends and
// SetAlphaEnd supplies the final value, which the loop itself never reaches.
engine::Routine BoardPositionHighlight::FadeIn() {
    float t = 0.0f;
    while (t < FADE_DURATION) {
        for (const auto& item : highlightItems) {
            if (item) {
                item->AnimFadeIn(t / FADE_DURATION);
            }
        }
        engine::Wait frame = engine::Wait::NextFrame();
        co_await frame;
        t += engine::Time::DeltaTime();
    }
    for (const auto& item : highlightItems) {
        if (item) {
            item->SetAlphaEnd();
        }
    }
    engine::Wait frame = engine::Wait::NextFrame();
    co_await frame;
}

}  // namespace gallop::board
