#pragma once

#include <cstdint>

namespace gallop::engine {
inline namespace app {
class App;
}
}  // namespace gallop::engine

namespace gallop::engine::gl {

// A hash of everything a frame would show: the camera, the render settings, every drawn
// mesh's transform, mesh and material (with mesh and texture versions), live particles and
// the UI canvases' draw lists (with the versions of the textures they use) and the overlay's
// commands. Two equal signatures mean the frame would look the same, so a
// window can keep showing the last one instead of drawing it again.
class FrameSignature {
  public:
    static std::uint64_t Scene(App& app);
    static std::uint64_t Ui(App& app);
    static std::uint64_t Overlay(App& app);
};

}  // namespace gallop::engine::gl
