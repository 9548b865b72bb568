#pragma once

// What the GL tests share: a PNG frame read back for checking pixels at screen points, and
// keeping the GL driver mapped until exit for the leak checker.

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <glm/vec2.hpp>

#include "core/team_enum.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace gallop::test_support {

struct Pixel {
    int r, g, b;
};

// Coarse colour classes a test sorts pixels into (each test has its own thresholds for what it
// draws).
enum class Hue { RED, BLUE, YELLOW, GREEN, WHITE, SKY, DARK, OTHER };

inline const char* HueName(Hue hue) {
    constexpr const char* NAMES[] = {"red",   "blue", "yellow", "green",
                                     "white", "sky",  "dark",   "other"};
    return NAMES[static_cast<int>(hue)];
}

inline Hue TeamHue(core::TeamEnum team) {
    switch (team) {
        case core::TeamEnum::RED:
            return Hue::RED;
        case core::TeamEnum::BLUE:
            return Hue::BLUE;
        case core::TeamEnum::YELLOW:
            return Hue::YELLOW;
        default:
            return Hue::GREEN;
    }
}

// An RGB PNG; screen points count from the bottom-left, as the engine's cameras give them.
class PngFrame {
  public:
    explicit PngFrame(const std::filesystem::path& file) {
        int channels = 0;
        data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    }
    ~PngFrame() { stbi_image_free(data); }
    PngFrame(const PngFrame&) = delete;
    PngFrame& operator=(const PngFrame&) = delete;

    bool Loaded() const { return data != nullptr; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Points outside the frame read its nearest edge pixel.
    Pixel At(glm::vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
        const unsigned char* p =
            data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                       3;
        return {p[0], p[1], p[2]};
    }

  private:
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
};

// Marks the loaded GL driver modules (Mesa's *_dri.so and its GLX vendor library) never to be
// unloaded. SDL unloads libGL when the window closes, which would unmap the driver; its globals
// still hold memory that the leak checker then reports from frames of an unknown module, which
// no suppression can name.
inline void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr ||
                                    std::strstr(name, "libGLX_mesa") != nullptr)) {
                // RTLD_NOLOAD only takes another reference on the loaded module, kept for good.
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace gallop::test_support
