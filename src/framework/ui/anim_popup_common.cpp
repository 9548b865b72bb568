/*
 * Builds the two tween sequences that open and close a popup out of a dim image, a content
 * rectangle and the group on that content. Init has to run before AnimShow: it looks up the group
 * and puts the parts in the hidden pose from which the show starts. Both sequences insert their
 * tweens at time 0, so these run side by side and the longest one decides when the done callback
 * fires.
 */
#include "framework/ui/anim_popup_common.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/log_utils.h"
#include "framework/ui/animations.h"

namespace gallop::framework::ui {

using engine::Ref;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectTransform;

Image* AnimPopupCommon::DimBackground() const {
    return dimBackground.Get();
}
void AnimPopupCommon::SetDimBackground(Image* image) {
    dimBackground = Ref<Image>(image);
}
RectTransform* AnimPopupCommon::ContentRectTrans() const {
    return contentRectTrans.Get();
}
void AnimPopupCommon::SetContentRectTrans(RectTransform* rect) {
    contentRectTrans = Ref<RectTransform>(rect);
}
CanvasGroup* AnimPopupCommon::ContentCanvasGroup() const {
    return contentCanvasGroup.Get();
}

// Only the alpha of the dim image changes, so its tint survives. The group is looked up just here;
// after SetContentRectTrans the old group stays in use until Init runs again.
void AnimPopupCommon::Init() {
    if (Image* dim = dimBackground.Get()) {
        engine::Color color = dim->GetColor();
        color.a = 0.0f;
        dim->SetColor(color);
    }
    RectTransform* content = contentRectTrans.Get();
    if (content == nullptr) {
        LogUtils::Error(LOG_TAG, "'" + Object().Path() + "' has no content rectangle");
        return;
    }
    content->GetTransform().SetLocalScale({PopupContentScaleInit, PopupContentScaleInit, 1.0f});
    contentCanvasGroup = Ref<CanvasGroup>(content->Object().GetComponent<CanvasGroup>());
    if (CanvasGroup* group = contentCanvasGroup.Get()) {
        group->SetAlpha(0.0f);
    } else {
        LogUtils::Error(LOG_TAG, "the content of '" + Object().Path() + "' has no group");
    }
}

// Without a dim image this returns an empty tween of the same duration, so the sequence keeps its
// length and its done callback still comes at the usual time.
engine::TweenHandle AnimPopupCommon::DimTo(float alpha, float duration) {
    Image* dim = dimBackground.Get();
    if (dim == nullptr)
        return engine::Tweens::Virtual(0.0f, 1.0f, duration, [](float) {}).SetUnscaled(true);
    const Ref<Image> image(dim);
    engine::TweenHandle tween =
        engine::Tweens::FloatTo([image] { return image ? image->GetColor().a : 0.0f; },
                                [image](const float& a) {
                                    if (!image)
                                        return;
                                    // The colour is read again on each step and only its alpha
                                    // replaced, so a tint set by other code during the fade is
                                    // kept.
                                    engine::Color color = image->GetColor();
                                    color.a = a;
                                    image->SetColor(color);
                                },
                                alpha, duration);
    tween.SetTarget(&dim->Object()).SetUnscaled(true);
    return tween;
}

engine::SequenceHandle AnimPopupCommon::AnimShow() {
    engine::SequenceHandle sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(&Object()).SetUnscaled(true);
    sequence.Insert(0.0f, DimTo(DimBgAlphaIn, AnimDimBgDuration));
    if (CanvasGroup* group = contentCanvasGroup.Get()) {
        sequence.Insert(0.0f, Animations::FadeGroup(*group, 1.0f, AnimScaleContentDuration));
    }
    if (RectTransform* content = contentRectTrans.Get()) {
        sequence.Insert(0.0f, engine::Tweens::Scale(content->Object(), {1.0f, 1.0f, 1.0f},
                                                    AnimScaleContentDuration)
                                  .SetUnscaled(true));
    }
    const Ref<engine::Component> self(this);
    // The reference is tested before OnShowAnimDone is read, because that callback is a member of
    // the component and must not be touched once the component is gone.
    sequence.OnComplete([self, this] {
        if (self && OnShowAnimDone)
            OnShowAnimDone();
    });
    return sequence;
}

// The content fades over the dimming time, so both end together at 0.08 s by default. Its scale is
// left as it is: a later AnimShow pops again only if Init has reset the scale first.
engine::SequenceHandle AnimPopupCommon::AnimHide() {
    engine::SequenceHandle sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(&Object()).SetUnscaled(true);
    sequence.Insert(0.0f, DimTo(0.0f, AnimDimBgDuration));
    if (CanvasGroup* group = contentCanvasGroup.Get()) {
        sequence.Insert(0.0f, Animations::FadeGroup(*group, 0.0f, AnimDimBgDuration));
    }
    const Ref<engine::Component> self(this);
    sequence.OnComplete([self, this] {
        if (self && OnHideAnimDone)
            OnHideAnimDone();
    });
    return sequence;
}

}  // namespace gallop::framework::ui
