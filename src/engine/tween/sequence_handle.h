/*
 * Builds a sequence's timeline through chained calls on a handle that does not own it. The
 * inherited setters return a TweenHandle&, so in one chain the timeline calls must come before
 * them.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_handle.h"

namespace gallop::engine::inline tween {

// A handle to a sequence, with the timeline calls; they chain like the tween setters.
class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Sequence> sequence)
        : TweenHandle(sequence), sequence(sequence) {}

    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float time, std::function<void()> callback);

  private:
    std::shared_ptr<Sequence> Lock() const;

    // Refers to the same object as the base handle, but with its full type, so no downcast is
    // needed.
    std::weak_ptr<Sequence> sequence;
};

}  // namespace gallop::engine::tween
