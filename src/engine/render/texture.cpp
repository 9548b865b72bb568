/*
 * Stores an image as a flat byte array, four bytes per pixel and row after row from y = 0,
 * converting between float colours and bytes on the way in and out. Fill and SetPixel do the
 * writing and raise the version. BlendPixel reads through GetPixel and writes through SetPixel, so
 * it shares their bounds checks.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gallop::engine::inline render {
namespace {

std::uint8_t ToByte(float channel) {
    // Rounds to nearest (the value is never negative).
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, const Color& fill) : width(width), height(height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Texture: sizes must be positive");
    }
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    Fill(fill);
    // Fill has just counted itself as a change; a new texture starts at 0.
    version = 0;
}

void Texture::Fill(const Color& color) {
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b),
                                  ToByte(color.a)};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = rgba[i % 4];
    }
    ++version;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    // Computed in size_t so large images do not overflow int. With width 4, pixel (1, 2) starts at
    // byte (2 * 4 + 1) * 4 = 36.
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
    pixels[at] = ToByte(color.r);
    pixels[at + 1] = ToByte(color.g);
    pixels[at + 2] = ToByte(color.b);
    pixels[at + 3] = ToByte(color.a);
    ++version;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f,
            pixels[at + 3] / 255.0f};
}

void Texture::BlendPixel(int x, int y, const Color& color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    if (a >= 1.0f) {
        // Opaque paint hides what was under it.
        SetPixel(x, y, {color.r, color.g, color.b, 1.0f});
        return;
    }
    const Color under = GetPixel(x, y);
    // Source-over blending on colours that are not premultiplied, hence the division by outA in
    // mix. White at a = 0.5 over black with alpha 0.5 gives outA = 0.75 and channels of 0.5 /
    // 0.75, about 0.67.
    const float outA = a + under.a * (1.0f - a);
    auto mix = [&](float top, float bottom) {
        return outA > 0.0f ? (top * a + bottom * under.a * (1.0f - a)) / outA : 0.0f;
    };
    SetPixel(x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA});
}

}  // namespace gallop::engine::render
