/*
 * Turns an easing curve and a normalised time into eased progress by closed formulas, one case of
 * a switch per curve. Time is clamped first, so the formulas only ever see 0..1. Most in-out
 * curves are two half-size pieces that meet at 0.5, and the bounce curves share one piecewise
 * helper. Nothing is stored, so calls do not depend on each other.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gallop::engine::inline tween {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, each shifted to its own centre, with the added constant as
// the lowest point of its arc. They join at height 1: at t = 1/2.75 the first gives 7.5625 /
// 7.5625 = 1, and the second gives 0.25 + 0.75 = 1. Changing one constant alone opens a gap
// between arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // Beyond 1 the circular curves would take the square root of a negative number and return NaN.
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float s = BACK_OVERSHOOT;
    // About 2.595; only the in-out Back curve uses this larger overshoot.
    constexpr float s2 = BACK_OVERSHOOT * 1.525f;
    switch (ease) {
        case Ease::LINEAR:
            return t;
        case Ease::IN_SINE:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OUT_SINE:
            return std::sin(t * PI / 2.0f);
        case Ease::IN_OUT_SINE:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::IN_QUAD:
            return t * t;
        case Ease::OUT_QUAD:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::IN_OUT_QUAD:
            // The second half is the first one turned round the middle: t = 0.25 gives 0.125 and t
            // = 0.75 gives 0.875. In the higher powers the leading factor (4, 8, 16) likewise
            // makes the first half end at 0.5.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::IN_CUBIC:
            return t * t * t;
        case Ease::OUT_CUBIC:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::IN_OUT_CUBIC:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::IN_QUART:
            return t * t * t * t;
        case Ease::OUT_QUART:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::IN_OUT_QUART:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::IN_QUINT:
            return t * t * t * t * t;
        case Ease::OUT_QUINT:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::IN_OUT_QUINT:
            return t < 0.5f ? 16.0f * t * t * t * t * t
                            : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::IN_EXPO:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the exact 0 is returned
            // separately; OUT_EXPO does the same for its 1.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OUT_EXPO:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::IN_OUT_EXPO:
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::IN_CIRC:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OUT_CIRC:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::IN_OUT_CIRC:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::IN_ELASTIC: {
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            constexpr float c4 = 2.0f * PI / 3.0f;
            // The sine swings under a growing power of two. At t = 1 its angle is -0.75 * c4, a
            // quarter turn back, so the result is -1 * -1 = 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        }
        case Ease::OUT_ELASTIC: {
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            constexpr float c4 = 2.0f * PI / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::IN_OUT_ELASTIC: {
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            constexpr float c5 = 2.0f * PI / 4.5f;
            // Both halves use the same sine, which is -1 at t = 0.5, so they meet at 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * c5)) /
                                  2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) *
                               std::sin((20.0f * t - 11.125f) * c5)) /
                                      2.0f +
                                  1.0f;
        }
        case Ease::IN_BACK:
            // Negative until t reaches s / (s + 1), about 0.63: the value first pulls back below
            // the start.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OUT_BACK: {
            // u runs from -1 to 0, which mirrors IN_BACK so that the overshoot comes past the end.
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::IN_OUT_BACK: {
            const float u = t * 2.0f;
            if (u < 1.0f) {
                return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            }
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s2 + 1.0f) * v + s2) + 2.0f);
        }
        case Ease::IN_BOUNCE:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OUT_BOUNCE:
            return OutBounce(t);
        case Ease::IN_OUT_BOUNCE:
            // Each half is a whole bounce at half size: t = 0.25 gives (1 - OutBounce(0.5)) / 2 =
            // 0.1171875.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then acts as linear.
    return t;
}

}  // namespace gallop::engine::tween
