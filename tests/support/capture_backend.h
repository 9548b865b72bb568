#pragma once

// What the GL frame tests share besides reading PNGs: the hidden window they draw into, the
// names of the PNGs they write, and a backend that draws only the frames a test captures.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/gl/gl_backend.h"
#include "support/png_frame.h"

namespace gallop::test_support {

// A hidden GL window of the given size, without sound or vsync.
inline std::unique_ptr<engine::gl::GlBackend> OpenHiddenGlWindow(glm::ivec2 size) {
    engine::gl::GlBackend::Options options;
    options.windowSize = size;
    options.sound = false;
    options.hidden = true;
    options.vsync = false;
    auto window = std::make_unique<engine::gl::GlBackend>(options);
    KeepGlDriverLoaded();
    return window;
}

// "<moment>_<width>x<height>.png" in frames, so both orientations of a moment are kept.
inline std::filesystem::path FrameFile(const std::filesystem::path& frames,
                                       const std::string& moment, glm::ivec2 size) {
    return frames / (moment + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
}

// The GL window, drawn only on the frames a test captures: the app between them runs at a
// fixed step without the rasteriser's cost.
class CaptureBackend final : public engine::Backend {
  public:
    CaptureBackend(std::unique_ptr<engine::gl::GlBackend> window, double step)
        : gl(std::move(window)), step(step) {}

    std::string_view Name() const override { return "capture"; }
    void Attach(engine::App& app) override { gl->Attach(app); }
    double BeginFrame(engine::App& app) override {
        gl->BeginFrame(app);
        return step;
    }
    void Render(engine::App& app) override {
        if (capturing) {
            gl->Render(app);
        }
    }
    void RenderOverlay(engine::App& app) override {
        if (capturing) {
            gl->RenderOverlay(app);
        }
    }
    void EndFrame(engine::App& app) override {
        if (capturing) {
            gl->EndFrame(app);
            capturing = false;
        }
    }
    bool QuitRequested() const override { return false; }

    // Steps the app once, drawing that frame into file (replacing an older one); true if the
    // PNG was written.
    bool CaptureFrame(engine::App& app, const std::filesystem::path& file) {
        std::filesystem::remove(file);
        capturing = true;
        gl->RequestScreenshot(file);
        app.Step();
        return gl->ScreenshotWritten();
    }

  private:
    std::unique_ptr<engine::gl::GlBackend> gl;
    double step;
    bool capturing = false;
};

}  // namespace gallop::test_support
