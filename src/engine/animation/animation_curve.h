#pragma once

#include <vector>

#include "engine/animation/keyframe.h"

namespace gallop::engine::inline assets {
class AssetReader;
}

namespace gallop::engine::inline animation {

// A curve of Hermite segments between keys sorted by time. Before the first key the curve
// holds the first value, after the last key the last value.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line between two points (tangents are the slope).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // Flat tangents at both ends: eases in and out.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime,
                                    float endValue);
    static AnimationCurve Constant(float value);
    // {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0}, ...]}; tangents
    // default to 0. Throws AssetError naming the field.
    static AnimationCurve FromAsset(const AssetReader& reader);

    // Inserts keeping the order; a key at an existing time replaces it.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    float StartTime() const;
    float EndTime() const;

    // 0 for an empty curve.
    float Evaluate(float time) const;

  private:
    std::vector<Keyframe> keys;
};

}  // namespace gallop::engine::animation
