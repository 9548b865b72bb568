/*
 * Puts one marker over each given world point and keeps it there while the camera or canvas
 * changes. Show creates the markers under this object and places them, LateUpdate places them
 * again each frame, and Hide destroys them. The points and the markers are two lists that share an
 * index, so they are filled and cleared together.
 */
#include "game_ui/kick_markers.h"

#include "engine/assets/resources.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/log_utils.h"
#include "framework/ui/rect_transform_utils.h"

namespace gallop::game_ui {

using engine::Ref;
using engine::ui::RectTransform;

void KickMarkers::Awake() {
    parentRectTransform = Ref<RectTransform>(GetComponent<RectTransform>());
}

void KickMarkers::Show(std::span<const glm::vec3> points) {
    // Clears both lists first; otherwise the new points would be added behind the old ones.
    if (isShowing) {
        Hide();
    }
    for (const glm::vec3& point : points) {
        engine::SceneObject* marker = engine::Resources::Instantiate(markerTemplate, &Object());
        RectTransform* rect = marker != nullptr ? marker->GetComponent<RectTransform>() : nullptr;
        if (rect == nullptr) {
            framework::LogUtils::Error("KickMarkers", "no marker from '" + markerTemplate + "'");
            engine::SceneObject::Destroy(marker);
            continue;
        }
        // Added only once the marker exists, so a failed one is missing from both lists and index
        // i still pairs a marker with its point.
        targetPositions.push_back(point);
        markers.emplace_back(rect);
    }
    // Placed at once, so the new markers don't wait for the next LateUpdate to reach their points.
    PlaceMarkers();
    isShowing = true;
}

void KickMarkers::Hide() {
    if (!isShowing) {
        return;
    }
    for (const Ref<RectTransform>& marker : markers) {
        if (RectTransform* rect = marker.Get()) {
            engine::SceneObject::Destroy(&rect->Object());
        }
    }
    markers.clear();
    targetPositions.clear();
    isShowing = false;
}

// Skips markers destroyed elsewhere, so an index in the result may differ from the index of the
// point.
std::vector<RectTransform*> KickMarkers::Markers() const {
    std::vector<RectTransform*> live;
    for (const Ref<RectTransform>& marker : markers) {
        if (RectTransform* rect = marker.Get()) {
            live.push_back(rect);
        }
    }
    return live;
}

void KickMarkers::LateUpdate() {
    if (isShowing) {
        PlaceMarkers();
    }
}

void KickMarkers::PlaceMarkers() {
    const RectTransform* parent = parentRectTransform.Get();
    if (parent == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (RectTransform* rect = markers[i].Get()) {
            const glm::vec2 point =
                framework::ui::RectTransformUtils::WorldPointToLocalPointInRectangle(
                    targetPositions[i], CameraWorld.Get(), RenderCanvas.Get(), *parent);
            // The offset is added after the projection, so it is the same distance in the parent's
            // units however far the camera is.
            rect->SetAnchoredPosition(point + glm::vec2(0.0f, markerOffsetY));
        }
    }
}

}  // namespace gallop::game_ui
