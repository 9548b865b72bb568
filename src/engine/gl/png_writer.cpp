/*
 * Checks the pixel count, puts the rows in top-first order if needed and hands them to
 * stb_image_write.
 */
#include "engine/gl/png_writer.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
// Must come before the include; stb's own assertions then expand to nothing.
#define STBIW_ASSERT(x)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace gallop::engine::gl {

bool PngWriter::Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& rgba, bool bottomUp) {
    // Widening before multiplying keeps the expected byte count from overflowing int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    const int stride = width * 4;
    if (!bottomUp) {
        return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), stride) != 0;
    }
    std::vector<std::uint8_t> flipped(rgba.size());
    // With height 3 and width 2 the stride is 8, so row 0 is copied from byte 16 and row 2 from
    // byte 0.
    for (int row = 0; row < height; ++row) {
        const auto from =
            static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(stride);
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), stride,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row) * stride);
    }
    return stbi_write_png(file.c_str(), width, height, 4, flipped.data(), stride) != 0;
}

}  // namespace gallop::engine::gl
