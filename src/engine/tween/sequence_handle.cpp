/*
 * Passes timeline calls on to the sequence while it exists and is not killed, and otherwise does
 * nothing. The result of the sequence's own call is dropped, so a chain carries on past a refused
 * item.
 */
#include "engine/tween/sequence_handle.h"

namespace gallop::engine::inline tween {

std::shared_ptr<Sequence> SequenceHandle::Lock() const {
    auto locked = sequence.lock();
    // A killed sequence may still be held by another owner, so the lock alone is not enough.
    return locked && !locked->IsKilled() ? locked : nullptr;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (auto s = Lock()) {
        // An empty handle or a killed tween yields null here, which the sequence refuses, leaving
        // the timeline unchanged.
        s->Append(tween.Get());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto s = Lock()) {
        s->Join(tween.Get());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (auto s = Lock()) {
        s->Insert(time, tween.Get());
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto s = Lock()) {
        s->AppendInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto s = Lock()) {
        s->AppendCallback(std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback) {
    if (auto s = Lock()) {
        s->InsertCallback(time, std::move(callback));
    }
    return *this;
}

}  // namespace gallop::engine::tween
