#pragma once

namespace gallop::engine::inline base {

// A linear RGBA colour with channels in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace gallop::engine::base
