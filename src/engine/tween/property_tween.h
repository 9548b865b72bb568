#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/base/color.h"
#include "engine/tween/tween.h"

namespace gallop::engine::inline tween {

// Tweens a value reached through a getter and a setter, from the value it has when the tween
// starts (or a fixed start) to an end value. Quaternions turn along the shortest arc.
template <class T>
class PropertyTween final : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter getter, Setter setter, T end, float duration)
        : Tween(duration), getter(std::move(getter)), setter(std::move(setter)), end(end) {}

    // Starts from this value instead of the one read at start.
    void SetFrom(T value) {
        from = value;
        hasFrom = true;
    }
    const T& StartValue() const { return start; }
    const T& EndValue() const { return end; }

  protected:
    void Startup() override { start = hasFrom || !getter ? from : getter(); }
    void Apply(float eased, int /*run*/) override {
        if (setter) {
            setter(Interpolate(start, end, eased));
        }
    }

  private:
    static T Interpolate(const T& a, const T& b, float t) {
        if constexpr (std::is_same_v<T, glm::quat>) {
            return glm::slerp(a, b, t);
        } else if constexpr (std::is_same_v<T, Color>) {
            return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                         a.a + (b.a - a.a) * t};
        } else {
            return a + (b - a) * t;
        }
    }

    Getter getter;
    Setter setter;
    T start{};
    T end;
    T from{};
    bool hasFrom = false;
};

}  // namespace gallop::engine::tween
