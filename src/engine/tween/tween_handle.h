#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace gallop::engine::inline tween {

// A safe reference to a tween: every call on a finished or killed tween does nothing, so
// code may keep handles as long as it likes. The setters chain:
//   Tweens::Move(piece, to, 0.3f).SetEase(Ease::OUT_BACK).OnComplete(done);
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int count, Tween::LoopType type = Tween::LoopType::RESTART);
    // True: real time, running on while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& SetTarget(SceneObject* object);
    TweenHandle& OnStart(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);

    void Kill(bool complete = false);
    void Pause();
    void Play();

    // Alive and neither complete nor killed.
    bool IsActive() const;
    bool IsComplete() const;
    bool IsPlaying() const;
    // The tween while its manager or sequence still holds it, else null.
    std::shared_ptr<Tween> Get() const;

  private:
    std::weak_ptr<Tween> tween;
};

}  // namespace gallop::engine::tween
