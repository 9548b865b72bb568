#pragma once

// The GL window at a fixed step, drawing every frame, so clips and fades play their authored
// lengths however long a frame takes to draw.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/app/app.h"
#include "engine/gl/gl_backend.h"

namespace gallop::test_support {

class FixedStepBackend final : public engine::Backend {
  public:
    FixedStepBackend(std::unique_ptr<engine::gl::GlBackend> window, double step)
        : gl(std::move(window)), step(step) {}

    std::string_view Name() const override { return "fixed-step gl"; }
    void Attach(engine::App& app) override { gl->Attach(app); }
    double BeginFrame(engine::App& app) override {
        gl->BeginFrame(app);
        return step;
    }
    void Render(engine::App& app) override { gl->Render(app); }
    void RenderOverlay(engine::App& app) override { gl->RenderOverlay(app); }
    void EndFrame(engine::App& app) override { gl->EndFrame(app); }
    bool QuitRequested() const override { return false; }

    // Steps the app once, writing that frame to file (replacing an older one); true if the PNG
    // was written.
    bool CaptureFrame(engine::App& app, const std::filesystem::path& file) {
        std::filesystem::remove(file);
        gl->RequestScreenshot(file);
        app.Step();
        return gl->ScreenshotWritten();
    }

  private:
    std::unique_ptr<engine::gl::GlBackend> gl;
    double step;
};

}  // namespace gallop::test_support
