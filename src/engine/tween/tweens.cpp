/*
 * Builds tweens and hands them to an app's TweenManager, which steps them each frame. The move,
 * rotate and scale methods differ in the getter and setter they wrap around the object's
 * Transform; the generic ones take that pair from the caller. Apart from sequences, new tweens
 * pass through Register, which sets the target, picks the app and returns a handle. Handles hold
 * weak references, so the manager's list is what keeps a tween alive.
 */
#include "engine/tween/tweens.h"

#include "engine/app/app.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/property_tween.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween_manager.h"

namespace gallop::engine::inline tween {

namespace {

// A tween on an object runs in that object's app; others in the current app.
template <class T>
TweenHandle Register(std::shared_ptr<T> tween, SceneObject* target = nullptr) {
    tween->SetTarget(target);
    App& app = target != nullptr ? target->GetApp() : App::Require();
    app.Tweens().Add(tween);
    return TweenHandle(std::move(tween));
}

}  // namespace

TweenHandle Tweens::Move(SceneObject& object, glm::vec3 to, float duration) {
    // The lambdas hold a bare pointer, so they depend on the object being the tween's target:
    // TweenManager::Update kills a tween whose target is lost before it would advance it.
    Transform* t = &object.GetTransform();
    return Register(std::make_shared<PropertyTween<glm::vec3>>(
                        [t] { return t->Position(); },
                        [t](const glm::vec3& v) { t->SetPosition(v); }, to, duration),
                    &object);
}

TweenHandle Tweens::LocalMove(SceneObject& object, glm::vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return Register(std::make_shared<PropertyTween<glm::vec3>>(
                        [t] { return t->LocalPosition(); },
                        [t](const glm::vec3& v) { t->SetLocalPosition(v); }, to, duration),
                    &object);
}

TweenHandle Tweens::Rotate(SceneObject& object, glm::vec3 toEuler, float duration) {
    Transform* t = &object.GetTransform();
    // Interpolates quaternions, not angles: from 0 degrees, a target of 270 about one axis is
    // reached by turning 90 the other way, and a target of 360 is no turn at all.
    return Register(
        std::make_shared<PropertyTween<glm::quat>>([t] { return t->Rotation(); },
                                                   [t](const glm::quat& q) { t->SetRotation(q); },
                                                   Transform::EulerToQuat(toEuler), duration),
        &object);
}

TweenHandle Tweens::LocalRotate(SceneObject& object, glm::vec3 toEuler, float duration) {
    Transform* t = &object.GetTransform();
    return Register(
        std::make_shared<PropertyTween<glm::quat>>(
            [t] { return t->LocalRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); },
            Transform::EulerToQuat(toEuler), duration),
        &object);
}

TweenHandle Tweens::Scale(SceneObject& object, glm::vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return Register(std::make_shared<PropertyTween<glm::vec3>>(
                        [t] { return t->LocalScale(); },
                        [t](const glm::vec3& v) { t->SetLocalScale(v); }, to, duration),
                    &object);
}

TweenHandle Tweens::FloatTo(std::function<float()> getter, std::function<void(const float&)> setter,
                            float to, float duration) {
    // No target is given, so the tween runs in the current app and Kill on an object does not find
    // it; whatever the functions capture must outlive it.
    return Register(
        std::make_shared<PropertyTween<float>>(std::move(getter), std::move(setter), to, duration));
}

TweenHandle Tweens::VectorTo(std::function<glm::vec3()> getter,
                             std::function<void(const glm::vec3&)> setter, glm::vec3 to,
                             float duration) {
    return Register(std::make_shared<PropertyTween<glm::vec3>>(std::move(getter), std::move(setter),
                                                               to, duration));
}

TweenHandle Tweens::ColorTo(std::function<Color()> getter, std::function<void(const Color&)> setter,
                            Color to, float duration) {
    return Register(
        std::make_shared<PropertyTween<Color>>(std::move(getter), std::move(setter), to, duration));
}

TweenHandle Tweens::Virtual(float from, float to, float duration,
                            std::function<void(float)> onValue) {
    // There is no getter to read a start from, so SetFrom below supplies it. With linear ease, 0
    // to 10 over 2 seconds passes 5 after 1 second; the returned handle can still change the ease.
    auto tween = std::make_shared<PropertyTween<float>>(
        nullptr,
        [onValue = std::move(onValue)](const float& v) {
            if (onValue) {
                onValue(v);
            }
        },
        to, duration);
    tween->SetFrom(from);
    tween->SetEase(Ease::LINEAR);
    return Register(std::move(tween));
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // Nothing is animated: the duration is 0, the delay does the waiting and completion runs the
    // callback.
    auto tween = std::make_shared<PropertyTween<float>>(nullptr, nullptr, 0.0f, 0.0f);
    tween->SetDelay(delay);
    tween->SetUnscaled(ignoreTimeScale);
    tween->SetOnComplete(std::move(callback));
    return Register(std::move(tween));
}

TweenHandle Tweens::ShakePosition(SceneObject& object, float duration, glm::vec3 strength,
                                  int vibrato, float randomness, bool fadeOut) {
    App& app = object.GetApp();
    // Takes one draw from the random source of the same app that Register picks.
    return Register(std::make_shared<ShakeTween>(object.GetTransform(), duration, strength, vibrato,
                                                 randomness, fadeOut, app.Random()()),
                    &object);
}

SequenceHandle Tweens::NewSequence() {
    // Skips Register, as a sequence gets no target here and needs its own handle type.
    auto sequence = std::make_shared<Sequence>();
    App::Require().Tweens().Add(sequence);
    return SequenceHandle(std::move(sequence));
}

int Tweens::Kill(SceneObject& object, bool complete) {
    // Asks the object's own app, where Register put its tweens, which need not be the current one.
    return object.GetApp().Tweens().KillTarget(&object, complete);
}

}  // namespace gallop::engine::tween
