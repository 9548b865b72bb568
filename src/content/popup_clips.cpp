/*
 * Creates the animation clips in code and wires them to a scene object. For popups, scale curves
 * act directly on the content child, while opacity travels through named channels that
 * ClipGroupAlpha passes on to the canvas groups bound here. The children named by the paths must
 * therefore exist before AddPopupAnimation runs. AddPulse is independent of this and scales the
 * object it is given.
 */
#include "content/popup_clips.h"

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "framework/ui/game/clip_group_alpha.h"

namespace gallop::content {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// X and Y share one curve so the part keeps its proportions. An empty path means the animated
// object itself, as AddPulse uses it.
void Scale(AnimationClip& clip, const std::string& path, const AnimationCurve& curve) {
    clip.SetCurve(path, AnimationClip::Property::SCALE_X, curve);
    clip.SetCurve(path, AnimationClip::Property::SCALE_Y, curve);
}

// Reuses a group the part already has and adds one otherwise. Returns null when the path leads to
// no child, which callers treat as nothing to fade.
engine::ui::CanvasGroup* GroupAt(engine::SceneObject& root, const std::string& path) {
    engine::Transform* part = root.GetTransform().Find(path);
    if (part == nullptr)
        return nullptr;
    engine::SceneObject& object = part->Object();
    if (auto* group = object.GetComponent<engine::ui::CanvasGroup>())
        return group;
    return &object.AddComponent<engine::ui::CanvasGroup>();
}

}  // namespace

void PopupClips::AddPopupAnimation(engine::SceneObject& root, const std::string& contentPath,
                                   const std::string& dimPath) {
    // Holds the very values Show starts from, scale 0.6 and alpha 0, so going from one to the
    // other causes no jump.
    auto hidden = std::make_shared<AnimationClip>("Hidden", 0.0f);
    Scale(*hidden, contentPath, AnimationCurve::Constant(0.6f));
    hidden->SetChannel(CONTENT_CHANNEL, AnimationCurve::Constant(0.0f));

    // Growing by 0.46 in 0.17 s needs an average slope of about 2.7. Leaving at 3.2 makes the
    // start quicker than that, and the zero slopes flatten the curve at the peak and at the end.
    auto show = std::make_shared<AnimationClip>("Show", SHOW_LENGTH);
    // 60 % to 106 % in the first two thirds, settling on 100 %.
    Scale(*show, contentPath,
          AnimationCurve({Keyframe{0.0f, 0.6f, 0.0f, 3.2f}, Keyframe{0.17f, 1.06f, 0.0f, 0.0f},
                          Keyframe{SHOW_LENGTH, 1.0f, 0.0f, 0.0f}}));
    show->SetChannel(CONTENT_CHANNEL, AnimationCurve::Linear(0.0f, 0.0f, 0.12f, 1.0f));

    // Starts from full scale and alpha, where Show ends; a popup hidden partway through Show would
    // jump to those values first.
    auto hide = std::make_shared<AnimationClip>("Hide", HIDE_LENGTH);
    Scale(*hide, contentPath, AnimationCurve::Linear(0.0f, 1.0f, HIDE_LENGTH, 0.85f));
    hide->SetChannel(CONTENT_CHANNEL, AnimationCurve::Linear(0.0f, 1.0f, HIDE_LENGTH, 0.0f));

    if (!dimPath.empty()) {
        hidden->SetChannel(DIM_CHANNEL, AnimationCurve::Constant(0.0f));
        show->SetChannel(DIM_CHANNEL, AnimationCurve::Linear(0.0f, 0.0f, 0.1f, 1.0f));
        hide->SetChannel(DIM_CHANNEL, AnimationCurve::Linear(0.0f, 1.0f, HIDE_LENGTH, 0.0f));
    }

    auto& animator = root.AddComponent<engine::Animator>();
    // "Hidden" has to be added first, since the first state is the default.
    animator.AddState("Hidden", hidden);
    animator.AddState("Show", show);
    animator.AddState("Hide", hide);

    auto& fades = root.AddComponent<framework::ui::game::ClipGroupAlpha>();
    if (engine::ui::CanvasGroup* content = GroupAt(root, contentPath)) {
        // Sets the group transparent at once, so the part is not seen at full alpha before the
        // clips have driven the channel.
        content->SetAlpha(0.0f);
        fades.Bind(CONTENT_CHANNEL, content);
    }
    if (!dimPath.empty()) {
        if (engine::ui::CanvasGroup* dim = GroupAt(root, dimPath)) {
            dim->SetAlpha(0.0f);
            fades.Bind(DIM_CHANNEL, dim);
        }
    }
}

void PopupClips::AddPulse(engine::SceneObject& object) {
    constexpr float PERIOD = 1.2f;
    auto idle = std::make_shared<AnimationClip>("Idle", 0.0f);
    auto pulse = std::make_shared<AnimationClip>("Pulse", PERIOD, true);
    // Peaks at 0.6 s and ends on its starting value, so the loop restarts without a visible step.
    const AnimationCurve swell(
        {Keyframe{0.0f, 1.0f}, Keyframe{PERIOD * 0.5f, 1.08f}, Keyframe{PERIOD, 1.0f}});
    Scale(*pulse, "", swell);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.AddState("Idle", idle);
    animator.AddState("Pulse", pulse);
    // Pulses on while the game's time scale is anything.
    animator.SetUpdateMode(engine::Animator::UpdateMode::UNSCALED);
}

}  // namespace gallop::content
