#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/ref.h"
#include "engine/tween/ease.h"

namespace gallop::engine::inline scene {
class SceneObject;
}

namespace gallop::engine::inline tween {

// One animated change over time. The timeline of a tween is: delay, then `loops` runs of
// `duration` (RESTART starts each run over, YOYO runs every other one backwards). The start
// value is read when the delay has passed (the tween "starts"), not when it is created.
// A tween with a target object is killed, without completing, when that object is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    enum class LoopType { RESTART, YOYO };
    static constexpr int INFINITE_LOOPS = -1;

    explicit Tween(float duration);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    void SetEase(Ease value) { ease = value; }
    void SetDelay(float seconds);
    // loops < 0 repeats forever; 0 counts as 1.
    void SetLoops(int count, LoopType type);
    // Unscaled tweens run on real time, also while the time scale is 0.
    void SetUnscaled(bool value) { unscaled = value; }
    void SetTarget(SceneObject* object);
    void SetOnStart(std::function<void()> callback) { onStart = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { onKill = std::move(callback); }
    void SetPaused(bool value) { paused = value; }

    Ease GetEase() const { return ease; }
    float Delay() const { return delay; }
    float Duration() const { return duration; }
    int Loops() const { return loops; }
    bool Unscaled() const { return unscaled; }
    bool IsPaused() const { return paused; }
    bool IsStarted() const { return started; }
    bool IsComplete() const { return complete; }
    bool IsKilled() const { return killed; }
    bool IsActive() const { return !killed && !complete; }
    bool InSequence() const { return inSequence; }
    // Delay plus all loops; infinite for endless loops.
    float TotalDuration() const;
    float Elapsed() const { return static_cast<float>(elapsed); }
    bool HasTarget() const { return hasTarget; }
    SceneObject* Target() const;
    bool TargetLost() const;
    std::int64_t CreatedFrame() const { return createdFrame; }

    // Moves the tween forward by seconds of its own time stream.
    void Advance(double seconds);
    // Puts the tween at a time of its timeline (delay included) and applies the value.
    void Goto(double position);
    // Ends the tween; with complete it first jumps to the end (and completes).
    void Kill(bool complete = false);

  protected:
    // Reads the start value; called once, when the delay has passed.
    virtual void Startup() {}
    // Applies the eased progress of the current run (0..1, may overshoot); `run` counts runs.
    virtual void Apply(float eased, int run) = 0;

  private:
    friend class Sequence;
    friend class TweenManager;

    void Finish();

    float duration;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::RESTART;
    Ease ease = Ease::OUT_QUAD;
    bool unscaled = false;
    bool paused = false;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;
    bool hasTarget = false;
    int lastRun = -1;
    double elapsed = 0.0;
    std::int64_t createdFrame = 0;
    Ref<SceneObject> target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

}  // namespace gallop::engine::tween
