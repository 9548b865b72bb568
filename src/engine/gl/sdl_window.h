#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace gallop::engine::gl {

// Owns SDL's video subsystem, one resizable high-DPI window and its OpenGL 3.3 core context;
// everything is released in reverse order on destruction.
class SdlWindow {
  public:
    // Throws std::runtime_error with SDL's reason when the window or context cannot be made.
    SdlWindow(const std::string& title, glm::ivec2 size, bool hidden);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Get() const { return window; }
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    // Returns whether the driver accepted the swap interval.
    bool SetVsync(bool on);
    void Swap();
    float Dpi() const;

  private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace gallop::engine::gl
