#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"

namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::engine::inline animation {

// Keyed properties over time: local position, rotation (Euler degrees) and scale of the
// animated object or of a descendant (by relative path, "" for the object itself), and named
// float channels the animator exposes. A property without a curve is left alone.
class AnimationClip {
  public:
    enum class Property {
        POSITION_X,
        POSITION_Y,
        POSITION_Z,
        ROTATION_X,
        ROTATION_Y,
        ROTATION_Z,
        SCALE_X,
        SCALE_Y,
        SCALE_Z,
    };

    explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);

    const std::string& Name() const { return name; }
    // The length given, or the last key's time when that is later.
    float Length() const { return length; }
    void SetLength(float seconds);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    void SetCurve(std::string path, Property property, AnimationCurve curve);
    void SetChannel(std::string name, AnimationCurve curve);
    const std::map<std::string, AnimationCurve>& Channels() const { return channels; }

    // Applies the clip at a time (seconds) to the object and its descendants.
    void Sample(SceneObject& root, float time) const;
    float SampleChannel(std::string_view channel, float time) const;

  private:
    struct Binding {
        std::string path;
        Property property;
        AnimationCurve curve;
    };

    void Extend(const AnimationCurve& curve);

    std::string name;
    float length;
    bool loop;
    std::vector<Binding> bindings;
    std::map<std::string, AnimationCurve> channels;
};

}  // namespace gallop::engine::animation
