/*
 * Places its object on the parent's local Z axis: the setters and LateUpdate change the stored
 * distance or its limits, then Apply clamps the distance and writes the position.
 */
#include "engine/input/distance_keeper.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/input/gestures.h"
#include "engine/scene/scene_object.h"

namespace gallop::engine::inline input {

void DistanceKeeper::Awake() {
    Apply();
}

void DistanceKeeper::SetDistance(float value) {
    distance = value;
    Apply();
}

void DistanceKeeper::SetLimits(float minimum, float maximum) {
    // Swapped limits are put in order and a negative minimum becomes 0: (8, -3) gives 0 to 8.
    minDistance = std::max(0.0f, std::min(minimum, maximum));
    maxDistance = std::max(minimum, maximum);
    Apply();
}

void DistanceKeeper::LateUpdate() {
    if (useGestures) {
        const float scale = GetApp().GetGestures().PinchScale(true);
        // A scale of 2 turns a distance of 10 into 5; a scale of 0 could not be divided by.
        if (scale > 0.0f && scale != 1.0f) {
            distance /= scale;  // fingers apart: move closer
        }
    }
    // Runs without a pinch too, so a local position written earlier in the frame is overwritten.
    Apply();
}

void DistanceKeeper::Apply() {
    distance = std::clamp(distance, minDistance, maxDistance);
    GetTransform().SetLocalPosition({0.0f, 0.0f, -distance});
}

}  // namespace gallop::engine::input
