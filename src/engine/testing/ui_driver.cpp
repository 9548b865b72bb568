/*
 * Drives UI widgets by path, the way a player's finger would, and explains in words why a widget
 * can't be reached. An action resolves the path, then passes through Reach, which asks Blocker
 * whether the widget is shown, interactable and hit at its visible centre; only then does the test
 * driver tap or drag at that point. The checks return a reason as text, and an empty string means
 * nothing is in the way, so the same code serves the throwing actions and the Why queries. Nothing
 * here waits for a widget except WaitShown and WaitHidden, which step frames within a budget.
 */
#include "engine/testing/ui_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/display.h"
#include "engine/input/input_state.h"
#include "engine/scene/object_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/testing/test_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace gallop::engine::inline testing {

namespace {

using ui::PointerHandler;

std::string Quoted(const SceneObject& object) {
    return "'" + object.Path() + "'";
}

// Rectangles that don't overlap give a size of 0, not a negative one: spans 0..10 and 20..30 give
// x0 = 20, x1 = 10 and width 0. Empty relies on this, and counts rectangles that merely touch as
// not overlapping.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Empty(const Rect& r) {
    return r.width <= 0.0f || r.height <= 0.0f;
}

// The screen-aligned bounds of a rectangle as its canvas last laid it out.
Rect ScreenBounds(const ui::RectTransform& rect, const ui::Canvas& canvas) {
    const Camera* camera = canvas.RenderCamera();
    // Starting from inverted infinite bounds lets the first corner set both ends. For a rotated
    // rectangle the result is the box around it, which is larger than the rectangle itself.
    glm::vec2 low{INFINITY};
    glm::vec2 high{-INFINITY};
    for (const glm::vec3& corner : rect.GetWorldCorners()) {
        const glm::vec2 p = ui::RectTransformUtility::WorldToScreenPoint(camera, corner);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Climbs from the candidate towards the root, so the cost is the depth of the candidate and not
// the size of the tree below `root`.
bool IsSelfOrBelow(const SceneObject& candidate, const SceneObject& root) {
    for (const Transform* t = &candidate.GetTransform(); t != nullptr; t = t->Parent()) {
        if (&t->Object() == &root) {
            return true;
        }
    }
    return false;
}

// Destroyed components can still be in the list, so they are skipped before the cast.
bool HasPointerHandler(const SceneObject& object) {
    return std::any_of(object.Components().begin(), object.Components().end(), [](const auto& c) {
        return !c->IsDestroyed() && dynamic_cast<const PointerHandler*>(c.get()) != nullptr;
    });
}

const char* ControlName(const ui::Selectable& control) {
    if (dynamic_cast<const ui::Button*>(&control) != nullptr) {
        return "Button";
    }
    if (dynamic_cast<const ui::InputField*>(&control) != nullptr) {
        return "InputField";
    }
    if (dynamic_cast<const ui::Slider*>(&control) != nullptr) {
        return "Slider";
    }
    return "control";
}

// "it" for the widget itself, its path for anything else.
std::string Who(const SceneObject& object, const SceneObject& widget) {
    return &object == &widget ? "it" : Quoted(object);
}

std::string Point(glm::vec2 p) {
    // snprintf cuts an overlong number short instead of writing past the buffer.
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

}  // namespace

UiDriver::UiDriver(TestDriver& driver) : driver(driver) {}

// Returns the object or throws a message meant to show a mistyped path, such as "no widget at
// 'Menu/Plya' ('Menu' holds Play, Quit)". It does not check that the widget is visible.
SceneObject& UiDriver::Find(std::string_view path) {
    const AppScope current(driver.GetApp());
    if (SceneObject* found = driver.Find(path)) {
        return *found;
    }
    // Say how far the path holds, and what there is instead.
    std::string_view known = path;
    SceneObject* deepest = nullptr;
    // Drops one segment at a time from the end: "A/B/C" tries "A/B", then "A". When no slash is
    // left, `deepest` stays null and the scene's roots are listed instead.
    while (deepest == nullptr) {
        const std::size_t slash = known.rfind('/');
        if (slash == std::string_view::npos) {
            break;
        }
        known = known.substr(0, slash);
        deepest = driver.Find(known);
    }
    std::string message = "no widget at '" + std::string(path) + "'";
    std::vector<std::string> names;
    if (deepest != nullptr) {
        for (const Transform* child : deepest->GetTransform().Children()) {
            names.push_back(child->Object().Name());
        }
        message += " ('" + std::string(known) + "' holds ";
    } else {
        for (const SceneObject* root : driver.GetApp().Objects().Roots()) {
            names.push_back(root->Name());
        }
        message += " (the roots are ";
    }
    if (names.empty()) {
        message += "nothing";
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        message += (i == 0 ? "" : ", ") + names[i];
    }
    throw UiDriverError(message + ")");
}

bool UiDriver::Exists(std::string_view path) {
    const AppScope current(driver.GetApp());
    return driver.Find(path) != nullptr;
}

// Adds what the caller was trying to do in front of Find's message, so a failed click reads
// "cannot click 'A/B': no widget at ...".
SceneObject& UiDriver::Require(std::string_view path, std::string_view verb) {
    try {
        return Find(path);
    } catch (const UiDriverError& error) {
        throw UiDriverError("cannot " + std::string(verb) + " '" + std::string(path) +
                            "': " + error.what());
    }
}

// Runs its checks from cheap and general to geometric and returns the first reason found, or an
// empty string when some part of the widget is on screen. The order matters: the later checks use
// the rectangle and canvas that the earlier ones have proved to exist. `visible` is optional and
// is written only on success.
std::string UiDriver::HiddenReason(SceneObject& object, Rect* visible) {
    if (!object.ActiveInHierarchy()) {
        // Names the nearest object, starting at the widget, whose own flag is off; that is the one
        // to activate first.
        for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
            if (!o->ActiveSelf()) {
                return Who(*o, object) + " is inactive";
            }
        }
        return "it is inactive";
    }
    const auto* rect = object.GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return "it has no rectangle: not a UI widget";
    }
    const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(object);
    if (canvas == nullptr) {
        return "it is under no enabled canvas";
    }
    // Only a graphic on the widget itself counts. A widget without one, such as a plain container,
    // passes this check.
    if (const ui::Graphic* graphic = object.GetComponent<ui::Graphic>();
        graphic != nullptr && !graphic->Enabled()) {
        return "its graphic is disabled";
    }
    // The groups' alpha, from the canvas down, as the canvas draws it.
    std::vector<const SceneObject*> chain;
    // Collected upwards from the widget and read in reverse below, since alpha builds up from the
    // canvas to the widget.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        chain.push_back(o);
        if (o == &canvas->Object()) {
            break;
        }
    }
    float alpha = 1.0f;
    const SceneObject* faded = nullptr;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto* group = (*it)->GetComponent<ui::CanvasGroup>();
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        // Nested groups multiply: 0.5 on a panel inside a group of 0.5 gives 0.25. A group that
        // ignores its parents starts again from its own alpha, so it can be visible inside a faded
        // panel.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        // Remembers which group to blame: the lowest one with alpha 0. A group that ignores its
        // parents and has alpha of its own clears the blame, because the zero above it no longer
        // matters.
        if (group->Alpha() <= 0.0f || group->IgnoreParentGroups()) {
            faded = group->Alpha() <= 0.0f ? *it : nullptr;
        }
    }
    // Without a single zero group, the product can still reach 0 when many tiny alphas are
    // multiplied, hence the second wording.
    if (alpha <= 0.0f) {
        return faded != nullptr ? "the group on " + Who(*faded, object) + " has alpha 0"
                                : "its groups' alpha is 0";
    }
    Rect bounds = ScreenBounds(*rect, *canvas);
    if (Empty(bounds)) {
        return "it has no size on screen (not laid out yet? step a frame)";
    }
    // Starts at the parent, so a mask on the widget does not clip the widget itself. The bounds
    // shrink with each mask on the way up, so the one named is where the last visible part
    // vanished, even if several masks contributed.
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        const auto* mask = o->GetComponent<ui::RectMask>();
        const auto* maskRect = o->GetComponent<ui::RectTransform>();
        if (mask == nullptr || !mask->Enabled() || maskRect == nullptr) {
            continue;
        }
        bounds = Intersect(bounds, ScreenBounds(*maskRect, *canvas));
        if (Empty(bounds)) {
            return "it is clipped away by " + Quoted(*o);
        }
        if (o == &canvas->Object()) {
            break;
        }
    }
    // A widget that is partly off screen still counts as shown; its bounds are cut down to the
    // part inside.
    const glm::ivec2 screen = driver.GetApp().GetDisplay().Size();
    bounds =
        Intersect(bounds, {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)});
    if (Empty(bounds)) {
        return "it is off screen";
    }
    // Hands back what is left after masks and screen edges, which is the area Blocker aims at.
    if (visible != nullptr) {
        *visible = bounds;
    }
    return {};
}

std::string UiDriver::NotInteractableReason(const SceneObject& object) {
    // The control the press is for: on the widget, or the nearest one above it (a label's
    // button).
    const ui::Selectable* control = nullptr;
    // The loop stops at the first Selectable found, so a label inside a button is judged by that
    // button.
    for (const SceneObject* o = &object; o != nullptr && control == nullptr; o = o->Parent()) {
        control = o->GetComponent<ui::Selectable>();
    }
    // Comes before the test for a missing control, so it also applies to widgets that have none,
    // such as a plain draggable panel.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const auto* group = o->GetComponent<ui::CanvasGroup>();
        if (group != nullptr && group->Enabled() && !group->BlocksRaycasts()) {
            return "the group on " + Who(*o, object) + " lets pointers through";
        }
    }
    if (control == nullptr) {
        return {};
    }
    // Gives "its Button" when the control is on the widget, and "the Button of 'Menu/Play'" when
    // it was found on an ancestor.
    const std::string subject =
        &control->Object() == &object
            ? "its " + std::string(ControlName(*control))
            : "the " + std::string(ControlName(*control)) + " of " + Quoted(control->Object());
    if (!control->Enabled()) {
        return subject + " is disabled";
    }
    if (!control->Interactable()) {
        return subject + " is not interactable";
    }
    // Begins at the control and not at the widget, as it is the control that has to react. A
    // group's own flag is tested before IgnoreParentGroups ends the climb, so such a group can
    // still lock its content but shields it from groups above.
    for (const SceneObject* o = &control->Object(); o != nullptr; o = o->Parent()) {
        const auto* group = o->GetComponent<ui::CanvasGroup>();
        if (group != nullptr && group->Enabled()) {
            if (!group->Interactable()) {
                return "the group on " + Who(*o, object) + " is not interactable";
            }
            if (group->IgnoreParentGroups()) {
                break;
            }
        }
    }
    return {};
}

// Works out whether a press on the widget would arrive, without sending any input. The checks run
// from visibility through interactability to an actual hit test, and the first failure is
// returned. `place` may be null and is filled only when nothing blocks.
std::string UiDriver::Blocker(SceneObject& object, unsigned events, ScreenPlace* place) {
    Rect visible;
    if (std::string hidden = HiddenReason(object, &visible); !hidden.empty()) {
        return "hidden: " + hidden;
    }
    if (std::string locked = NotInteractableReason(object); !locked.empty()) {
        return "not interactable: " + locked;
    }
    if (ui::EventSystem::Current() == nullptr) {
        return "there is no event system to deliver the press";
    }
    // The centre of the visible part, not of the whole widget: with x = 100 and a width of 50 left
    // after clipping, the press lands at x = 125. Aiming at the full rectangle could hit a spot
    // that is masked away.
    const glm::vec2 point{visible.x + visible.width * 0.5f, visible.y + visible.height * 0.5f};
    const ui::Graphic* target = ui::EventSystem::TargetAt(point, events);
    if (target == nullptr) {
        return "nothing at " + Point(point) + " catches pointers (its graphics ignore them)";
    }
    // There are three outcomes. A hit on the widget or a descendant is fine, a hit on an ancestor
    // depends on the check below, and a hit on anything else means the widget is covered.
    const SceneObject& hit = target->Object();
    if (!IsSelfOrBelow(hit, object)) {
        if (!IsSelfOrBelow(object, hit)) {
            return "covered by " + Quoted(hit) + " at " + Point(point);
        }
        // The press falls through the widget to a rectangle it lies on: fine for a label on
        // its button, not for a control of its own.
        if (HasPointerHandler(object)) {
            return "its graphic ignores pointers, so the press goes to " + Quoted(hit);
        }
    }
    if (place != nullptr) {
        const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(object);
        place->point = point;
        // Lets Drag turn a distance in canvas units into screen pixels.
        place->unitsToPixels = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    }
    return {};
}

// Common gate for the pointer actions: it throws with the verb in the message, or returns a point
// that is good for the current frame only. It neither steps nor waits, so a widget that is still
// appearing must be awaited first.
UiDriver::ScreenPlace UiDriver::Reach(std::string_view path, std::string_view verb,
                                      unsigned events) {
    SceneObject& object = Require(path, verb);
    const AppScope current(driver.GetApp());
    ScreenPlace place;
    if (std::string blocker = Blocker(object, events, &place); !blocker.empty()) {
        throw UiDriverError("cannot " + std::string(verb) + " '" + std::string(path) +
                            "': " + blocker);
    }
    return place;
}

// A missing widget simply counts as not shown, without an exception, so this can be polled before
// the widget has been created.
bool UiDriver::IsShown(std::string_view path) {
    return Exists(path) && WhyHidden(path).empty();
}

std::string UiDriver::WhyHidden(std::string_view path) {
    const AppScope current(driver.GetApp());
    SceneObject* object = driver.Find(path);
    if (object == nullptr) {
        return "no widget at '" + std::string(path) + "'";
    }
    return HiddenReason(*object, nullptr);
}

// Applies the same checks as Click, but reports the reason instead of throwing and presses
// nothing.
std::string UiDriver::WhyNotClickable(std::string_view path) {
    const AppScope current(driver.GetApp());
    SceneObject* object = driver.Find(path);
    if (object == nullptr) {
        return "no widget at '" + std::string(path) + "'";
    }
    return Blocker(*object, PointerHandler::CLICK, nullptr);
}

// Reach throws before any input is pushed, so a refused click leaves the app without a
// half-finished touch.
void UiDriver::Click(std::string_view path) {
    const ScreenPlace place = Reach(path, "click", PointerHandler::CLICK);
    driver.TapScreen(place.point);
}

void UiDriver::Type(std::string_view path, std::string_view text) {
    SceneObject& object = Require(path, "type into");
    ui::InputField* field = nullptr;
    {
        const AppScope current(driver.GetApp());
        field = object.GetComponent<ui::InputField>();
    }
    if (field == nullptr) {
        throw UiDriverError("cannot type into '" + std::string(path) +
                            "': it is not an input field");
    }
    // A field that already has the focus is not tapped again, so the checks in Reach are skipped
    // for it.
    if (!field->IsFocused()) {
        driver.TapScreen(Reach(path, "type into", PointerHandler::DOWN).point);
        // The tap has stepped the press and the release by now, so the focus should have changed;
        // if not, the text would go elsewhere or be lost.
        if (!field->IsFocused()) {
            throw UiDriverError("cannot type into '" + std::string(path) +
                                "': it did not take the focus");
        }
    }
    // End goes first so that the place where the tap landed does not decide where the text is
    // inserted. Existing text is not cleared.
    driver.PressKey(Key::END);
    driver.TypeText(std::string(text));
}

void UiDriver::PressKey(Key key) {
    driver.PressKey(key);
}

void UiDriver::Drag(std::string_view path, glm::vec2 by, int frames) {
    const ScreenPlace place = Reach(path, "drag", PointerHandler::DRAG);
    // `by` is in canvas units: (100, 0) on a canvas with a scale factor of 2 moves the finger 200
    // pixels to the right.
    driver.Drag(place.point, place.point + by * place.unitsToPixels, frames);
}

int UiDriver::WaitShown(std::string_view path, int frameBudget) {
    try {
        return driver.WaitFor([&] { return IsShown(path); }, frameBudget);
    } catch (const TestDriverTimeout&) {
        // The reason is asked for after the last frame, so the message tells what still hid the
        // widget when the budget ran out.
        throw TestDriverTimeout("waited " + std::to_string(frameBudget) + " frames for '" +
                                std::string(path) + "' to be shown, in vain: " + WhyHidden(path));
    }
}

int UiDriver::WaitHidden(std::string_view path, int frameBudget) {
    try {
        // Satisfied as well when the widget has been destroyed or never existed, so a mistyped
        // path returns 0 at once.
        return driver.WaitFor([&] { return !IsShown(path); }, frameBudget);
    } catch (const TestDriverTimeout&) {
        throw TestDriverTimeout("waited " + std::to_string(frameBudget) + " frames for '" +
                                std::string(path) + "' to be hidden, in vain: it is still shown");
    }
}

// Looks for an input field first, then a text on the widget, then one below it, so the path of a
// button gives its label. Visibility is not checked, so hidden text can be read too, and an empty
// text is returned as it is; only a widget with no text component at all throws.
std::string UiDriver::ReadText(std::string_view path) {
    SceneObject& object = Require(path, "read the text of");
    const AppScope current(driver.GetApp());
    if (const auto* field = object.GetComponent<ui::InputField>()) {
        return field->GetText();
    }
    if (const auto* text = object.GetComponent<ui::Text>()) {
        return text->GetText();
    }
    if (const auto* text = object.GetComponentInChildren<ui::Text>()) {
        return text->GetText();
    }
    throw UiDriverError("cannot read the text of '" + std::string(path) + "': it shows none");
}

}  // namespace gallop::engine::testing
