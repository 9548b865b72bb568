#pragma once

namespace gallop::engine::inline animation {

// A key of an animation curve: value at a time, with the slopes on its two sides.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

}  // namespace gallop::engine::animation
