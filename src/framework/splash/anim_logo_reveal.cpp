/*
 * Plays the start-up logo as one tween sequence and reports its end. SetParts has to come before
 * Awake, which puts the parts into their starting pose; Start reads that pose and builds the
 * timeline back to the finished logo. A part that is not set is skipped, and the times of the
 * others do not move, because they come from the duration fields alone. Completion raises
 * OnAnimDone, and OnDestroy kills the sequence.
 */
#include "framework/splash/anim_logo_reveal.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/animations.h"

namespace gallop::framework::splash {

namespace {

constexpr float EMBLEM_START_SCALE = 0.6f;

}  // namespace

void AnimLogoReveal::SetParts(engine::ui::CanvasGroup* canvasGroup,
                              engine::SceneObject* emblemObject,
                              engine::SceneObject* wordmarkObject) {
    group = engine::Ref<engine::ui::CanvasGroup>(canvasGroup);
    emblem = engine::Ref<engine::SceneObject>(emblemObject);
    wordmark = engine::Ref<engine::SceneObject>(wordmarkObject);
}

// Emblem and wordmark overlap, so the later end counts: max(0.45, 0.25 + 0.35) = 0.6 s, and with
// 0.9 s of hold and 0.25 s of fade the defaults give 1.75 s. Start repeats this arithmetic, so
// change both together.
float AnimLogoReveal::TotalDuration() const {
    const float revealed = std::max(emblemDuration, wordmarkDelay + wordmarkDuration);
    return revealed + holdDuration + fadeOutDuration;
}

// The first frame already shows the start of the reveal, not the finished logo.
void AnimLogoReveal::Awake() {
    if (emblem) {
        emblem->GetTransform().SetLocalScale({EMBLEM_START_SCALE, EMBLEM_START_SCALE, 1.0f});
        if (auto* emblemGroup = emblem->GetComponent<engine::ui::CanvasGroup>()) {
            emblemGroup->SetAlpha(0.0f);
        }
    }
    if (wordmark) {
        if (auto* wordmarkGroup = wordmark->GetComponent<engine::ui::CanvasGroup>()) {
            wordmarkGroup->SetAlpha(0.0f);
        }
        // Lowers the name by wordmarkRise from its laid-out place; Start adds the same distance
        // back, so the field must not change between the two calls.
        if (auto* rect = wordmark->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0.0f, wordmarkRise));
        }
    }
}

void AnimLogoReveal::Start() {
    sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(&Object()).SetUnscaled(true);
    if (emblem) {
        sequence.Insert(0.0f, engine::Tweens::Scale(*emblem, {1.0f, 1.0f, 1.0f}, emblemDuration)
                                  .SetEase(engine::Ease::OUT_BACK)
                                  .SetUnscaled(true));
        // Fades in over 60% of the pop (0.27 s of 0.45 s), so the emblem is opaque while the scale
        // still settles from its overshoot.
        if (auto* emblemGroup = emblem->GetComponent<engine::ui::CanvasGroup>()) {
            sequence.Insert(0.0f,
                            ui::Animations::FadeGroup(*emblemGroup, 1.0f, emblemDuration * 0.6f));
        }
    }
    if (wordmark) {
        if (auto* wordmarkGroup = wordmark->GetComponent<engine::ui::CanvasGroup>()) {
            sequence.Insert(wordmarkDelay,
                            ui::Animations::FadeGroup(*wordmarkGroup, 1.0f, wordmarkDuration));
        }
        if (auto* rect = wordmark->GetComponent<engine::ui::RectTransform>()) {
            const engine::Ref<engine::ui::RectTransform> target(rect);
            // This is the lowered position from Awake, so t = 1 ends exactly at the laid-out
            // place.
            const glm::vec2 from = rect->AnchoredPosition();
            const float rise = wordmarkRise;
            sequence.Insert(wordmarkDelay,
                            engine::Tweens::Virtual(0.0f, 1.0f, wordmarkDuration,
                                                    [target, from, rise](float t) {
                                                        if (target) {
                                                            target->SetAnchoredPosition(
                                                                from + glm::vec2(0.0f, rise * t));
                                                        }
                                                    })
                                .SetEase(engine::Ease::OUT_CUBIC)
                                .SetUnscaled(true));
        }
    }
    const float revealed = std::max(emblemDuration, wordmarkDelay + wordmarkDuration);
    if (group) {
        sequence.Insert(revealed + holdDuration,
                        ui::Animations::FadeGroup(*group, 0.0f, fadeOutDuration));
    } else {
        // Without a group to fade, an empty callback marks the same end time, so OnAnimDone still
        // comes after TotalDuration.
        sequence.InsertCallback(revealed + holdDuration + fadeOutDuration, [] {});
    }
    const engine::Ref<AnimLogoReveal> self(this);
    sequence.OnComplete([self] {
        if (self) {
            self->OnAnimDone.Invoke();
        }
    });
}

void AnimLogoReveal::OnDestroy() {
    sequence.Kill();
}

}  // namespace gallop::framework::splash
