#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"

namespace gallop::engine::inline render {

// An RGBA8 image on the CPU, row 0 at the bottom (as GL samples it). Procedural content
// paints it; a backend uploads it when its version changes.
class Texture {
  public:
    enum class Filter { LINEAR, NEAREST };

    // Sizes must be positive; others throw std::invalid_argument.
    Texture(int width, int height, const Color& fill = {1, 1, 1, 1});

    int Width() const { return width; }
    int Height() const { return height; }
    Filter GetFilter() const { return filter; }
    void SetFilter(Filter value) { filter = value; }
    // Clamped to the edge when false.
    bool Repeat() const { return repeat; }
    void SetRepeat(bool value) { repeat = value; }

    // Out-of-range pixels are ignored on write and read as transparent black.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    // Every pixel to one colour. The version still grows, so a cleared atlas is uploaded
    // again (assigning a new texture would restart the version and could match an old one).
    void Fill(const Color& color);
    // Alpha-blends the colour over the pixel, weighted by coverage (0..1).
    void BlendPixel(int x, int y, const Color& color, float coverage);
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::uint64_t Version() const { return version; }

  private:
    int width;
    int height;
    Filter filter = Filter::LINEAR;
    bool repeat = false;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 0;
};

}  // namespace gallop::engine::render
