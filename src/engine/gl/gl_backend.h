#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/backend.h"
#include "engine/app/frame_pacer.h"

union SDL_Event;

namespace gallop::engine::gl {

class SceneRenderer;
class SdlWindow;
class SoundDevice;

// The windowed backend: an SDL2 window with an OpenGL 3.3 core context (through libepoxy),
// SDL input pushed into the app, the SDL sound device, and the forward renderer. Frames are
// paced by vsync where the driver honours it and always by sleeping to the app's target
// frame rate, so an idle window never spins. A frame that would look like the last one
// (same FrameSignature) is not drawn again: the window keeps showing it, so a still scene
// costs only the engine's step.
class GlBackend final : public Backend {
  public:
    struct Options {
        glm::ivec2 windowSize{1280, 720};
        std::string title = "Gallop";
        bool vsync = true;
        bool sound = true;
        // Hidden windows still render (screenshots on a desktop without flashing a window).
        bool hidden = false;
    };

    // Opens the window and the GL context; throws std::runtime_error when SDL or GL 3.3
    // core is not available.
    explicit GlBackend(Options options);
    ~GlBackend() override;

    std::string_view Name() const override { return "gl"; }
    void Attach(App& app) override;
    void Detach(App& app) override;
    double BeginFrame(App& app) override;
    void Render(App& app) override;
    void RenderOverlay(App& app) override;
    void EndFrame(App& app) override;
    bool QuitRequested() const override { return quitRequested; }

    // Writes the next finished frame (3D, UI and overlay) to a PNG before it is shown.
    void RequestScreenshot(std::filesystem::path file) { screenshotFile = std::move(file); }
    // True once the last requested screenshot was written.
    bool ScreenshotWritten() const { return screenshotWritten; }
    // The last frame's pixels as RGBA, bottom row first (what the screenshot holds).
    bool ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;
    glm::ivec2 DrawableSize() const { return drawableSize; }
    const SceneRenderer& Renderer() const { return *renderer; }
    bool SoundOpen() const;
    // Frames actually drawn and presented (the rest were unchanged and skipped).
    std::uint64_t DrawnFrames() const { return drawnFrames; }

  private:
    static constexpr const char* LOG_TAG = "GlBackend";
    void HandleEvent(App& app, const SDL_Event& event);
    glm::vec2 ToScreen(float windowX, float windowY) const;
    void ReportDisplay(App& app);

    Options options;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<SoundDevice> sound;
    FramePacer pacer;
    glm::ivec2 drawableSize{0};
    glm::ivec2 windowSize{0};
    std::optional<std::filesystem::path> screenshotFile;
    bool screenshotWritten = false;
    bool quitRequested = false;
    // Redraw whatever the signatures say (exposed or resized windows lose their pixels).
    bool forceRedraw = true;
    bool drawnThisFrame = false;
    std::uint64_t lastScene = 0;
    std::uint64_t lastUi = 0;
    std::uint64_t lastOverlay = 0;
    std::uint64_t drawnFrames = 0;
};

}  // namespace gallop::engine::gl
