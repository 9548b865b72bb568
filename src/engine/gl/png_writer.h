#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gallop::engine::gl {

// Writes RGBA8 pixels to a PNG file.
class PngWriter {
  public:
    // Rows as GL reads them (bottom row first) are flipped when bottomUp is true. Returns
    // false when the file cannot be written or the sizes do not match the pixels.
    static bool Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba, bool bottomUp);
};

}  // namespace gallop::engine::gl
