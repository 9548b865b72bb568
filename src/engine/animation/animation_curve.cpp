/*
 * Builds keyframe curves and evaluates them by cubic Hermite interpolation. Every way of creating
 * a curve with keys goes through AddKey, which keeps the times sorted and distinct; Evaluate
 * depends on both for its binary search and its division by the segment's length.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

#include "engine/assets/asset_reader.h"

namespace gallop::engine::inline animation {

AnimationCurve::AnimationCurve(std::vector<Keyframe> initial) {
    // Adding keys one at a time lets the input come in any order; of two keys with the same time,
    // the later one in the list wins.
    for (const Keyframe& key : initial) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime,
                                      float endValue) {
    const float span = endTime - startTime;
    // With equal times the slope falls back to 0 and the second key then replaces the first,
    // leaving a constant endValue.
    const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return AnimationCurve(
        {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime,
                                         float endValue) {
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::FromAsset(const AssetReader& reader) {
    AnimationCurve curve;
    for (const AssetReader& key : reader.Items("keys")) {
        curve.AddKey({key.Get<float>("time"), key.Get<float>("value"),
                      key.Get<float>("inTangent", 0.0f), key.Get<float>("outTangent", 0.0f)});
    }
    return curve;
}

void AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) {
        *at = key;
        return;
    }
    keys.insert(at, key);
}

float AnimationCurve::StartTime() const {
    return keys.empty() ? 0.0f : keys.front().time;
}
float AnimationCurve::EndTime() const {
    return keys.empty() ? 0.0f : keys.back().time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than time. The two checks above guarantee that it exists and has a
    // key before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for s in 0..1. Tangents are slopes per second, hence the factor span below.
    // EaseInOut(0, 0, 2, 10) at 0.5 has s = 0.25 and h01 = 0.15625, which gives 1.5625.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace gallop::engine::animation
