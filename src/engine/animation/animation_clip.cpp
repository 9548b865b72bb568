/*
 * Holds keyed curves and turns them into values at a given time. Transform curves are bound by
 * path and property, float curves are kept by channel name, and storing either kind stretches the
 * clip's length to cover it. Sample looks the paths up under the object it is given and writes the
 * transforms, while channel values only go back to the caller.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace gallop::engine::inline animation {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name(std::move(name)), length(std::max(length, 0.0f)), loop(loop) {}

void AnimationClip::SetLength(float seconds) {
    length = std::max(seconds, 0.0f);
}

void AnimationClip::Extend(const AnimationCurve& curve) {
    length = std::max(length, curve.EndTime());
}

void AnimationClip::SetCurve(std::string path, Property property, AnimationCurve curve) {
    // Runs before the curve is moved from. The length only grows here: a clip of 1 second given a
    // curve ending at 2.5 becomes 2.5 long, and replacing that curve by a shorter one leaves it at
    // 2.5.
    Extend(curve);
    for (Binding& binding : bindings) {
        if (binding.path == path && binding.property == property) {
            binding.curve = std::move(curve);
            return;
        }
    }
    bindings.push_back(Binding{std::move(path), property, std::move(curve)});
}

void AnimationClip::SetChannel(std::string channel, AnimationCurve curve) {
    Extend(curve);
    channels[std::move(channel)] = std::move(curve);
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    // Per target, the keyed axes are gathered first and written once, so a rotation keyed on
    // one axis does not go through a lossy Euler read of the others every frame.
    struct Pose {
        Transform* target = nullptr;
        glm::vec3 values[3]{};
        bool keyed[3][3]{};
        bool anyRotation = false;
    };
    std::vector<Pose> poses;
    for (const Binding& binding : bindings) {
        Transform* target =
            binding.path.empty() ? &root.GetTransform() : root.GetTransform().Find(binding.path);
        // A path with no match under this root is skipped, so the remaining bindings still apply.
        if (target == nullptr) {
            continue;
        }
        auto pose = std::find_if(poses.begin(), poses.end(),
                                 [target](const Pose& p) { return p.target == target; });
        if (pose == poses.end()) {
            Pose fresh;
            fresh.target = target;
            poses.push_back(fresh);
            pose = poses.end() - 1;
        }
        // Relies on the order of Property, three axes per group: ROTATION_Y is 4, giving group 1
        // and axis 1. Reordering the enum would send curves to the wrong place.
        const int group = static_cast<int>(binding.property) / 3;
        const int axis = static_cast<int>(binding.property) % 3;
        pose->values[group][axis] = binding.curve.Evaluate(time);
        pose->keyed[group][axis] = true;
        pose->anyRotation = pose->anyRotation || group == 1;
    }
    for (Pose& pose : poses) {
        Transform& t = *pose.target;
        // The setters take whole vectors, so axes without a key are written back with the value
        // read here.
        glm::vec3 current[3] = {t.LocalPosition(),
                                pose.anyRotation ? t.LocalEulerAngles() : glm::vec3(0.0f),
                                t.LocalScale()};
        for (int group = 0; group < 3; ++group) {
            bool any = false;
            for (int axis = 0; axis < 3; ++axis) {
                if (pose.keyed[group][axis]) {
                    current[group][axis] = pose.values[group][axis];
                    any = true;
                }
            }
            // Keeps the zero placeholder for an unkeyed rotation from reaching the transform.
            if (!any) {
                continue;
            }
            if (group == 0) {
                t.SetLocalPosition(current[0]);
            } else if (group == 1) {
                t.SetLocalEulerAngles(current[1]);
            } else {
                t.SetLocalScale(current[2]);
            }
        }
    }
}

float AnimationClip::SampleChannel(std::string_view channel, float time) const {
    const auto found = channels.find(std::string(channel));
    return found == channels.end() ? 0.0f : found->second.Evaluate(time);
}

}  // namespace gallop::engine::animation
