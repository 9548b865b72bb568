/*
 * Forwards settings and control to a tween that the handle refers to but does not own. Once the
 * tween is gone or killed, setters do nothing and still return the handle, so chains need no
 * checks.
 */
#include "engine/tween/tween_handle.h"

namespace gallop::engine::inline tween {

std::shared_ptr<Tween> TweenHandle::Get() const {
    auto locked = tween.lock();
    // Treats a killed tween as gone even while another owner still holds it.
    return locked && !locked->IsKilled() ? locked : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Get()) {
        t->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = Get()) {
        t->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, Tween::LoopType type) {
    if (auto t = Get()) {
        t->SetLoops(count, type);
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto t = Get()) {
        t->SetUnscaled(unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(SceneObject* object) {
    if (auto t = Get()) {
        t->SetTarget(object);
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (auto t = Get()) {
        // There is one callback for each event, so a second call replaces the first.
        t->SetOnStart(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto t = Get()) {
        t->SetOnUpdate(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = Get()) {
        t->SetOnComplete(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (auto t = Get()) {
        t->SetOnKill(std::move(callback));
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto t = Get()) {
        // The local shared pointer keeps the tween alive while its callbacks run, even if they
        // release the last other owner.
        t->Kill(complete);
    }
}

void TweenHandle::Pause() {
    if (auto t = Get()) {
        // Pausing stops Advance but not Goto, so a tween nested in a sequence still follows the
        // sequence's timeline.
        t->SetPaused(true);
    }
}

void TweenHandle::Play() {
    if (auto t = Get()) {
        t->SetPaused(false);
    }
}

bool TweenHandle::IsActive() const {
    auto t = Get();
    return t && t->IsActive();
}

bool TweenHandle::IsComplete() const {
    // Locks directly instead of using Get, so a tween that completed and was then killed still
    // reports true while the object exists.
    auto t = tween.lock();
    return t && t->IsComplete();
}

bool TweenHandle::IsPlaying() const {
    auto t = Get();
    // A tween still waiting out its delay counts as playing, since whether it has started is not
    // asked.
    return t && t->IsActive() && !t->IsPaused();
}

}  // namespace gallop::engine::tween
