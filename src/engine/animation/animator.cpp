/*
 * Runs a small state machine per layer and applies the current state's clip to the object. Each
 * Animate goes through the layers in order: it takes a triggered transition, advances the
 * normalised time, samples the clip, then reports a clip end and tries the transitions again.
 * Triggers and channel values are shared by all layers, so layer order decides who consumes a
 * trigger and whose channel value stays.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/base/log.h"

namespace gallop::engine::inline animation {

namespace {
constexpr const char* LOG_TAG = "Animator";
}

Animator::Layer& Animator::LayerAt(int index) {
    // Negative indices fall back to layer 0. Growing the vector can move the layers, so a Layer
    // reference held from before this call may dangle.
    if (index < 0) {
        index = 0;
    }
    if (static_cast<std::size_t>(index) >= layers.size()) {
        layers.resize(static_cast<std::size_t>(index) + 1);
    }
    return layers[static_cast<std::size_t>(index)];
}

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer,
                        float stateSpeed) {
    Layer& target = LayerAt(layer);
    target.states.push_back(State{std::move(name), std::move(clip), stateSpeed});
    // An animator that is already enabled enters its first state at once; otherwise OnEnable does
    // it.
    if (target.current < 0 && IsActiveAndEnabled()) {
        Enter(target, 0, 0.0f);
    }
}

void Animator::AddTransition(std::string from, std::string to, std::string trigger, int layer) {
    LayerAt(layer).transitions.push_back(
        Transition{std::move(from), std::move(to), std::move(trigger)});
}

int Animator::FindState(const Layer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Makes a state current and samples it immediately, so the pose changes without waiting for the
// next Animate. Clearing endReported lets a non-looping clip report its end again when it is
// replayed.
void Animator::Enter(Layer& layer, int state, float normalizedTime) {
    layer.current = state;
    layer.normalizedTime = normalizedTime;
    layer.endReported = false;
    Sample(layer);
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    // With layer -1 the lowest layer that has a state of this name wins.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layer >= 0 && static_cast<std::size_t>(layer) != i) {
            continue;
        }
        const int index = FindState(layers[i], state);
        if (index >= 0) {
            Enter(layers[i], index, normalizedTime);
            return true;
        }
    }
    Log::Error(LOG_TAG, "'" + Object().Name() + "' has no state '" + std::string(state) + "'");
    return false;
}

void Animator::SetTrigger(std::string_view trigger) {
    triggers.emplace(trigger);
}
void Animator::ResetTrigger(std::string_view trigger) {
    if (const auto found = triggers.find(trigger); found != triggers.end()) {
        triggers.erase(found);
    }
}
bool Animator::IsTriggerSet(std::string_view trigger) const {
    return triggers.contains(trigger);
}

std::string Animator::CurrentState(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) {
        return {};
    }
    const Layer& l = layers[static_cast<std::size_t>(layer)];
    return l.current < 0 ? std::string() : l.states[static_cast<std::size_t>(l.current)].name;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) {
        return 0.0f;
    }
    return layers[static_cast<std::size_t>(layer)].normalizedTime;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    return CurrentState(layer) == state;
}

float Animator::Channel(std::string_view name, float fallback) const {
    const auto found = channels.find(name);
    return found == channels.end() ? fallback : found->second;
}

void Animator::OnEnable() {
    GetApp().Animation().Register(*this, *this);
    for (Layer& layer : layers) {
        // Disabling does not reset the layers, so one that already has a state resumes at its old
        // time.
        if (layer.current < 0 && !layer.states.empty()) {
            Enter(layer, 0, 0.0f);
        }
    }
}

void Animator::OnDisable() {
    GetApp().Animation().Unregister(*this);
}

void Animator::Sample(Layer& layer) {
    if (layer.current < 0) {
        return;
    }
    const State& state = layer.states[static_cast<std::size_t>(layer.current)];
    if (!state.clip) {
        return;
    }
    const float length = state.clip->Length();
    float normalized = layer.normalizedTime;
    if (state.clip->Loop()) {
        // Keeps the fractional part: 2.25 samples at 0.25, and exactly 1 wraps to the clip's
        // start.
        normalized -= std::floor(normalized);
    } else {
        normalized = std::min(normalized, 1.0f);
    }
    const float time = normalized * length;
    state.clip->Sample(Object(), time);
    for (const auto& [name, curve] : state.clip->Channels()) {
        // Values stay after their state is left, until a clip with the same channel name
        // overwrites them.
        channels[name] = curve.Evaluate(time);
    }
}

// Takes the first transition, in the order added, whose source matches and whose condition holds.
// At most one is taken per call.
bool Animator::TakeTransition(Layer& layer, bool clipEnded) {
    const std::string current = layer.current < 0
                                    ? std::string()
                                    : layer.states[static_cast<std::size_t>(layer.current)].name;
    for (const Transition& transition : layer.transitions) {
        if (!transition.from.empty() && transition.from != current) {
            continue;
        }
        // An untriggered transition needs both an ended clip and a named source; one from ""
        // without a trigger does not fire. A triggered one can fire in either of Animate's two
        // calls.
        const bool fires = transition.trigger.empty() ? clipEnded && !transition.from.empty()
                                                      : triggers.contains(transition.trigger);
        if (!fires) {
            continue;
        }
        const int target = FindState(layer, transition.to);
        if (target < 0) {
            Log::ErrorOnce("animator-transition-" + transition.to, LOG_TAG,
                           "transition to unknown state '" + transition.to + "'");
            continue;
        }
        if (!transition.trigger.empty()) {
            // Consumes the trigger, so later layers no longer see it. A transition with an unknown
            // target is passed over before this point and leaves the trigger set.
            triggers.erase(transition.trigger);
        }
        Enter(layer, target, 0.0f);
        return true;
    }
    return false;
}

void Animator::Animate(double deltaTime, double unscaledDeltaTime) {
    const double step = (updateMode == UpdateMode::UNSCALED ? unscaledDeltaTime : deltaTime) *
                        static_cast<double>(speed);
    const Ref<Animator> self(this);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Comes before the time step, so a newly entered state already advances in this frame.
        TakeTransition(layers[i], false);
        Layer& layer = layers[i];
        if (layer.current < 0) {
            continue;
        }
        const State& state = layer.states[static_cast<std::size_t>(layer.current)];
        const float length = state.clip ? state.clip->Length() : 0.0f;
        const float before = layer.normalizedTime;
        if (length > 0.0f) {
            // Converts seconds to a share of the clip: a step of 0.1 at state speed 2 on a 0.5
            // second clip adds 0.4.
            layer.normalizedTime += static_cast<float>(step * static_cast<double>(state.speed) /
                                                       static_cast<double>(length));
        } else {
            // A state with no clip or a clip of zero length counts as finished at once, so
            // transitions that wait for its end can still fire.
            layer.normalizedTime = 1.0f;
        }
        Sample(layer);
        const bool loops = state.clip && state.clip->Loop();
        // Copied because a listener may add states or layers, which can move the original string.
        const std::string name = state.name;
        bool ended = false;
        if (loops) {
            // Compares whole loops: 0.9 to 1.1 is an end, 1.1 to 1.9 is not. A step across several
            // loops reports one end.
            ended = std::floor(layer.normalizedTime) > std::floor(before);
        } else if (layer.normalizedTime >= 1.0f && !layer.endReported) {
            // The time stays past 1 on later frames; this flag stops the end from being raised on
            // each of them.
            layer.endReported = true;
            ended = true;
        }
        if (ended) {
            clipEnded.Invoke(name);
            if (!self) {
                return;  // a listener destroyed the animator
            }
            // Indexes the vector again because the listener may have made it grow, leaving the
            // layer reference invalid.
            TakeTransition(layers[i], true);
        }
    }
}

}  // namespace gallop::engine::animation
