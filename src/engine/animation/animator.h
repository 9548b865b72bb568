#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_system.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace gallop::engine::inline animation {

// Plays clips on its object through named states arranged in layers (later layers are
// applied over earlier ones). Each layer has one current state and a normalised time (0 at
// the clip's start, 1 at its end; looping clips keep counting up). Transitions switch a
// layer's state when a trigger is set, or when a non-looping clip ends.
class Animator : public Component, public AnimationSystem::Animated {
  public:
    enum class UpdateMode { SCALED, UNSCALED };

    // Adds a state to a layer (layers are created as needed). The first state of a layer is
    // its default state, entered when the animator starts.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0,
                  float speed = 1.0f);
    // From "" means from any state. An empty trigger means "when the clip ends".
    void AddTransition(std::string from, std::string to, std::string trigger, int layer = 0);

    // Plays a state from a normalised time; layer -1 finds the layer holding the state.
    // Returns false (and logs) for an unknown state.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    std::string CurrentState(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    int LayerCount() const { return static_cast<int>(layers.size()); }

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    void SetUpdateMode(UpdateMode mode) { updateMode = mode; }
    // The latest value of a float channel written by the playing clips.
    float Channel(std::string_view name, float fallback = 0.0f) const;

    // Raised with the state's name when its clip reaches its end (each loop for looping clips).
    Event<const std::string&> clipEnded;

    void Animate(double deltaTime, double unscaledDeltaTime) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;
    };
    struct Layer {
        std::vector<State> states;
        std::vector<Transition> transitions;
        int current = -1;
        float normalizedTime = 0.0f;
        bool endReported = false;
    };

    Layer& LayerAt(int index);
    int FindState(const Layer& layer, std::string_view name) const;
    void Enter(Layer& layer, int state, float normalizedTime);
    void Sample(Layer& layer);
    bool TakeTransition(Layer& layer, bool clipEnded);

    std::vector<Layer> layers;
    std::set<std::string, std::less<>> triggers;
    std::map<std::string, float, std::less<>> channels;
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::SCALED;
};

}  // namespace gallop::engine::animation
