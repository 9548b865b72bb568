/*
 * Shows a row of pages one at a time and turns them by swipe. Two values carry the state: page is
 * the whole page that is chosen, position is the strip's place and may lie between two pages.
 * Drags and the slide write only position, ShowPage picks the page, and LateUpdate turns position
 * into coordinates. SetParts has to come first, because the page count is read from the strip's
 * children.
 */
#include "game_ui/tooltips_pager.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace gallop::game_ui {

using engine::ui::RectTransform;

void TooltipsPager::SetParts(RectTransform* pages,
                             const std::vector<engine::ui::Image*>& pageDots) {
    strip = engine::Ref<RectTransform>(pages);
    dots.clear();
    for (engine::ui::Image* dot : pageDots)
        dots.emplace_back(dot);
}

int TooltipsPager::PageCount() const {
    const RectTransform* row = strip.Get();
    return row == nullptr ? 0 : static_cast<int>(row->GetTransform().ChildCount());
}

void TooltipsPager::Start() {
    ShowPage(0, false);
}

void TooltipsPager::ShowPage(int index, bool animate) {
    // With no pages last is 0, so the clamp range stays valid and page becomes 0. With three pages
    // an index of 5 becomes 2.
    const int last = std::max(PageCount() - 1, 0);
    page = std::clamp(index, 0, last);
    slide.Kill();
    const float target = static_cast<float>(page);
    if (animate) {
        // The callbacks hold a Ref and test it on each call, so a slide that outlasts the pager
        // touches nothing.
        const engine::Ref<TooltipsPager> self(*this);
        slide = engine::Tweens::FloatTo([self] { return self ? self->position : 0.0f; },
                                        [self](const float& value) {
                                            if (self)
                                                self->position = value;
                                        },
                                        target, SLIDE_DURATION)
                    .SetEase(engine::Ease::OUT_CUBIC)
                    .SetUnscaled(true)
                    .SetTarget(&Object());
    } else {
        position = target;
    }
    UpdateDots();
}

void TooltipsPager::UpdateDots() {
    for (std::size_t i = 0; i < dots.size(); ++i) {
        engine::ui::Image* dot = dots[i].Get();
        if (dot == nullptr)
            continue;
        const bool on = static_cast<int>(i) == page;
        dot->SetColor(on ? dotOn : dotOff);
        // Bigger as well as coloured, so the page reads without colour.
        const float scale = on ? 1.0f : 0.7f;
        dot->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

float TooltipsPager::PageWidth() const {
    const RectTransform* view = GetComponent<RectTransform>();
    return view == nullptr ? 0.0f : view->Size().x;
}

float TooltipsPager::UnitsPerPixel() const {
    const RectTransform* view = GetComponent<RectTransform>();
    if (view == nullptr)
        return 1.0f;
    const auto corners = view->GetWorldCorners();
    const float pixels = corners[2].x - corners[0].x;
    // A view 600 units wide that covers 1200 pixels gives 0.5.
    return pixels > 0.0f ? view->Size().x / pixels : 1.0f;
}

void TooltipsPager::OnBeginDrag(const engine::ui::PointerEventData& /*data*/) {
    // A running slide has to stop, or it and the finger would both write position. Starting from
    // position rather than page keeps the strip from jumping.
    slide.Kill();
    dragStart = position;
}

void TooltipsPager::OnDrag(const engine::ui::PointerEventData& data) {
    const float width = PageWidth();
    if (width <= 0.0f)
        return;
    const float moved = (data.position.x - data.pressPosition.x) * UnitsPerPixel() / width;
    // Past the first or the last page the strip follows at a third of the finger.
    const float last = static_cast<float>(std::max(PageCount() - 1, 0));
    // A finger going left makes moved negative and position larger: 0.4 of a page from page 1
    // gives 1.4. Past a last page of 2, a wanted 2.6 becomes 2.2.
    float wanted = dragStart - moved;
    if (wanted < 0.0f)
        wanted /= 3.0f;
    if (wanted > last)
        wanted = last + (wanted - last) / 3.0f;
    position = wanted;
}

void TooltipsPager::OnEndDrag(const engine::ui::PointerEventData& data) {
    const float width = PageWidth();
    const float moved =
        width > 0.0f ? (data.position.x - data.pressPosition.x) * UnitsPerPixel() / width : 0.0f;
    // Counted from page, so one swipe turns at most one page. A swipe that is too short, or one
    // past either end, slides back through the clamp in ShowPage.
    int next = page;
    if (moved <= -TURN_SHARE)
        next = page + 1;
    else if (moved >= TURN_SHARE)
        next = page - 1;
    ShowPage(next, true);
}

void TooltipsPager::LateUpdate() {
    RectTransform* row = strip.Get();
    const float width = PageWidth();
    if (row == nullptr)
        return;
    engine::Transform& transform = row->GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        if (auto* pageRect = transform.Child(i)->Object().GetComponent<RectTransform>())
            pageRect->SetAnchoredPosition({static_cast<float>(i) * width, 0.0f});
    }
    row->SetAnchoredPosition({-position * width, 0.0f});
}

}  // namespace gallop::game_ui
