/*
 * Copies animator channels into the opacity of the bound groups, once on Awake and again in
 * LateUpdate, skipping groups that no longer exist.
 */
#include "framework/ui/game/clip_group_alpha.h"

#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"

namespace gallop::framework::ui::game {

void ClipGroupAlpha::Bind(std::string channel, engine::ui::CanvasGroup* group) {
    bindings.push_back({std::move(channel), engine::Ref<engine::ui::CanvasGroup>(group)});
}

void ClipGroupAlpha::Awake() {
    Apply();
}

void ClipGroupAlpha::LateUpdate() {
    Apply();
}

void ClipGroupAlpha::Apply() {
    const engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr)
        return;
    for (const Binding& binding : bindings) {
        // Passing the group's present opacity as the second argument leaves it unchanged while the
        // animator has not written that channel.
        if (engine::ui::CanvasGroup* group = binding.group.Get())
            group->SetAlpha(animator->Channel(binding.channel, group->Alpha()));
    }
}

}  // namespace gallop::framework::ui::game
