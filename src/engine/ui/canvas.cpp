/*
 * Turns a tree of rectangles into a draw list and a list of pointer targets. Rebuild runs three
 * steps that depend on each other: PlaceRoot fixes the scale, root size and world-to-screen
 * matrix, LayoutNode computes rectangles from parent to child, and DrawNode walks the laid-out
 * tree. The last two share the subtreeCulled flag: drawing sets it on a subtree out of view, and
 * the next layout skips its inside. Raycast reads the stored targets, so it answers for the latest
 * rebuild.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/app.h"
#include "engine/app/display.h"
#include "engine/scene/camera.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/draw_context.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace gallop::engine::ui {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Works for the convex quads rectangles become under any rotation, scale or projection.
bool QuadContains(const std::array<glm::vec2, 4>& c, glm::vec2 p) {
    // The sign of the cross product tells which side of an edge the point is on; inside, all four
    // agree, whichever way the corners wind. Zero sets neither flag, so points on the border count
    // as inside. For the unit square, (2, 0.5) gives both signs and is outside.
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const float side = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
        positive = positive || side > 0.0f;
        negative = negative || side < 0.0f;
    }
    return !(positive && negative);
}

Rect Bounds(const std::array<glm::vec2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const glm::vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet would get a negative size: x spans 0..10 and 20..30 give 10 -
    // 20, held at 0, which DrawNode reads as out of view.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool ClipContains(const Rect& clip, glm::vec2 p) {
    return p.x >= clip.x && p.x <= clip.x + clip.width && p.y >= clip.y &&
           p.y <= clip.y + clip.height;
}

}  // namespace

void Canvas::Awake() {
    if (Object().GetComponent<RectTransform>() == nullptr) {
        Object().AddComponent<RectTransform>();
    }
}

void Canvas::LateUpdate() {
    if (IsRootCanvas())
        Rebuild();
}

Camera* Canvas::WorldCamera() const {
    return worldCamera.Get();
}
void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera = Ref<Camera>(camera);
}

Camera* Canvas::RenderCamera() const {
    return renderMode == RenderMode::SCREEN_SPACE_CAMERA ? worldCamera.Get() : nullptr;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        // The walk starts at the parent and disabled canvases do not count, so a canvas below a
        // disabled one can act as a root.
        const Canvas* canvas = t->Object().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->Enabled())
            return false;
    }
    return true;
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        Canvas* canvas = t->Object().GetComponent<Canvas>();
        // No early exit: later matches lie further out, so the last one kept is the outermost.
        if (canvas != nullptr && canvas->Enabled())
            root = canvas;
    }
    return root;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : App::Require().Objects().FindComponents<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void Canvas::PlaceRoot(RectTransform& root, glm::vec2 screen) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor =
        scaler != nullptr && scaler->Enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // Size in UI units: a 1920x1080 screen at factor 2 gives a 960x540 root, which the scale set
    // below enlarges again.
    root.SetRootRect(screen / scaleFactor);
    Transform& t = GetTransform();
    const Camera* camera = RenderCamera();
    if (camera == nullptr) {
        // Overlay: world space is screen pixels.
        t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale({scaleFactor, scaleFactor, 1.0f});
        worldToScreen = glm::mat4(1.0f);
        return;
    }
    // Camera: a plane filling the view at planeDistance; one screen pixel spans the frustum
    // height there divided by the screen height.
    const Transform& eye = camera->GetTransform();
    // Held just beyond the near plane, which would otherwise cut the canvas away.
    const float distance = std::max(planeDistance, camera->NearClip() * 1.01f);
    const float frustumHeight =
        2.0f * distance * std::tan(glm::radians(camera->FieldOfView()) * 0.5f);
    // With a 60 degree field of view at distance 100 the frustum is about 115.5 high; at 1080
    // pixels and factor 2 a unit is about 0.214, and the root's 540 units fill those 115.5.
    const float unit = frustumHeight / std::max(1.0f, screen.y) * scaleFactor;
    t.SetPosition(eye.Position() + eye.Forward() * distance);
    t.SetRotation(eye.Rotation());
    t.SetLocalScale({unit, unit, unit});
    // Maps -1..1 to pixels: scaled first, then shifted, so on a 1920 wide screen -1 lands on 0 and
    // 1 on 1920.
    const glm::mat4 viewport =
        glm::scale(glm::translate(glm::mat4(1.0f), {screen.x * 0.5f, screen.y * 0.5f, 0.0f}),
                   {screen.x * 0.5f, screen.y * 0.5f, 1.0f});
    worldToScreen = viewport * camera->ProjectionMatrix() * camera->ViewMatrix();
}

void Canvas::LayoutNode(RectTransform& rect, const Rect* parentRect) {
    if (parentRect != nullptr) {
        // The fitter comes after Layout, so it has the last word on the size derived from the
        // parent, and before the children, which read the result.
        rect.Layout(*parentRect);
        if (ContentSizeFitter* fitter = rect.GetParts().fitter;
            fitter != nullptr && fitter->Enabled()) {
            fitter->Fit();
        }
    }
    // Still out of view, as the drawing below finds out; it lays the inside out once shown.
    if (rect.subtreeCulled)
        return;
    LayoutInside(rect);
}

void Canvas::LayoutInside(RectTransform& rect) {
    if (LayoutGroup* group = rect.GetParts().layoutGroup; group != nullptr && group->Enabled()) {
        group->SetLayoutHorizontal();
        group->SetLayoutVertical();
    }
    for (RectTransform* child : rect.RectChildren()) {
        if (child != nullptr && child->Object().ActiveSelf())
            LayoutNode(*child, &rect.GetRect());
    }
}

void Canvas::DrawNode(RectTransform& rect, float alpha, bool blocks, Rect clip, bool clipped) {
    SceneObject& object = rect.Object();
    const RectTransform::Parts& parts = rect.GetParts();
    // The arguments are copies, so changes reach this subtree but not its siblings. Under an alpha
    // of 0.5 a group of 0.5 gives 0.25, or 0.5 if it ignores its parents. Blocking switched off
    // above stays off even then.
    if (const CanvasGroup* group = parts.group; group != nullptr && group->Enabled()) {
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        blocks = blocks && group->BlocksRaycasts();
    }
    DrawContext context;
    context.localToScreen = worldToScreen * rect.GetTransform().LocalToWorld();
    context.alpha = alpha;
    context.objectId = object.Id();
    const Rect& r = rect.GetRect();
    const std::array<glm::vec2, 4> corners{
        context.ToScreen({r.x, r.y}), context.ToScreen({r.x, r.y + r.height}),
        context.ToScreen({r.x + r.width, r.y + r.height}), context.ToScreen({r.x + r.width, r.y})};
    if (const RectMask* mask = parts.mask; mask != nullptr && mask->Enabled()) {
        // The clip is an axis-aligned box, so a rotated mask clips to the bounds of its corners.
        // The mask's own graphic is clipped as well.
        const Rect bounds = Bounds(corners);
        clip = clipped ? Intersect(clip, bounds) : bounds;
        clipped = true;
    }
    if (rect.boundsChildren) {
        // The whole subtree is judged by this one rectangle, so a child sticking out of it into
        // view would vanish too.
        const Rect shown = clipped ? Intersect(clip, Bounds(corners)) : Rect{};
        const bool away = clipped && (shown.width <= 0.0f || shown.height <= 0.0f);
        if (away) {
            rect.subtreeCulled = true;
            return;
        }
        if (rect.subtreeCulled) {
            // Back in view: its inside was last laid out before it left.
            rect.subtreeCulled = false;
            LayoutInside(rect);
        }
    }
    context.clip = clip;
    context.clipped = clipped;

    // A graphic wholly outside its clip (a row scrolled out of a list) is neither drawn nor hit.
    const Rect visible = clipped ? Intersect(clip, Bounds(corners)) : Rect{};
    // Only this graphic is skipped; the children are still visited, since they may lie outside
    // this rectangle and inside the clip.
    const bool culled = clipped && (visible.width <= 0.0f || visible.height <= 0.0f);
    if (Graphic* graphic = parts.graphic; graphic != nullptr && graphic->Enabled() && !culled) {
        // Invisible graphics still catch pointers, as their groups say; they only skip drawing.
        if (alpha > 0.0f)
            graphic->Populate(drawList, context);
        if (const PointerFilter filter = graphic->GetPointerFilter();
            filter != PointerFilter::IGNORE && blocks) {
            hitTargets.push_back({Ref<Graphic>(graphic), filter, corners, clip, clipped});
        }
    }
    for (RectTransform* child : rect.RectChildren()) {
        if (child != nullptr && child->Object().ActiveSelf())
            DrawNode(*child, alpha, blocks, clip, clipped);
    }
}

void Canvas::Rebuild() {
    RectTransform* root = GetComponent<RectTransform>();
    // Cleared before the early return, so an inactive canvas leaves nothing to draw or hit.
    drawList.Clear();
    hitTargets.clear();
    if (root == nullptr || !Object().ActiveInHierarchy())
        return;
    const glm::ivec2 size = GetApp().GetDisplay().Size();
    PlaceRoot(*root, glm::vec2(static_cast<float>(size.x), static_cast<float>(size.y)));
    LayoutNode(*root, nullptr);
    DrawNode(*root, 1.0f, true, Rect{}, false);
}

bool Canvas::HitTarget::Contains(glm::vec2 point) const {
    // Checked when asked, since the graphic may have gone or been disabled after the rebuild that
    // stored it.
    const Graphic* target = graphic.Get();
    if (target == nullptr || !target->IsActiveAndEnabled())
        return false;
    if (clipped && !ClipContains(clip, point))
        return false;
    return QuadContains(corners, point);
}

Graphic* Canvas::Raycast(glm::vec2 point) const {
    // Parents are stored before their children, so going backwards meets the topmost first. PASS
    // targets are returned like STOP ones.
    for (auto it = hitTargets.rbegin(); it != hitTargets.rend(); ++it) {
        if (it->Contains(point))
            return it->graphic.Get();
    }
    return nullptr;
}

}  // namespace gallop::engine::ui
