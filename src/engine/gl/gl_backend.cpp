/*
 * Runs an app in an SDL window, from input events to the presented picture. BeginFrame turns SDL
 * events into engine input, Render and RenderOverlay draw if something changed, and EndFrame takes
 * a pending screenshot, swaps the buffers and sleeps. The calls must come in that order, since
 * drawnThisFrame carries the decision to draw from Render through RenderOverlay to EndFrame, which
 * clears it. The cached drawable and window sizes are shared by input mapping, drawing and pixel
 * reading, and are refreshed in ReportDisplay.
 */
#include "engine/gl/gl_backend.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <stdexcept>

#include "engine/app/app.h"
#include "engine/app/clock.h"
#include "engine/app/display.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/log.h"
#include "engine/gl/frame_signature.h"
#include "engine/gl/png_writer.h"
#include "engine/gl/scene_renderer.h"
#include "engine/gl/sdl_key_map.h"
#include "engine/gl/sdl_window.h"
#include "engine/gl/sound_device.h"
#include "engine/input/input_state.h"

namespace gallop::engine::gl {
namespace {
// Maps SDL's button numbers to the engine's, where right is 1 and middle is 2. Other buttons give
// -1, which HandleEvent drops.
int ToEngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

GlBackend::GlBackend(Options options) : options(std::move(options)) {
    // The parameter hides the member and has been moved from, so the options must be read through
    // this. The window comes first because it brings the GL context that the renderer and
    // glGetString need.
    window = std::make_unique<SdlWindow>(this->options.title, this->options.windowSize,
                                         this->options.hidden);
    if (this->options.vsync && !window->SetVsync(true)) {
        Log::Info(LOG_TAG, "no vsync; pacing by sleeping only");
    }
    renderer = std::make_unique<SceneRenderer>();
    drawableSize = window->DrawableSize();
    windowSize = window->WindowSize();
    Log::Info(LOG_TAG, std::string("OpenGL ") +
                           reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlBackend::~GlBackend() {
    // GL objects go while the context still exists.
    sound.reset();
    renderer.reset();
    window.reset();
}

void GlBackend::Detach(App& /*app*/) {
    // The sound device's thread mixes from the app's mixer, which dies with the app.
    sound.reset();
}

bool GlBackend::SoundOpen() const {
    return sound && sound->IsOpen();
}

void GlBackend::ReportDisplay(App& app) {
    drawableSize = window->DrawableSize();
    windowSize = window->WindowSize();
    Display::Metrics metrics;
    metrics.size = drawableSize;
    // High-DPI: the drawable has more pixels than the window has points.
    const float scale = windowSize.x > 0
                            ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x)
                            : 1.0f;
    // A 2560-pixel drawable in a 1280-point window gives a scale of 2 and so doubles the window's
    // dpi.
    metrics.dpi = window->Dpi() * scale;
    app.GetDisplay().SetReported(metrics);
}

void GlBackend::Attach(App& app) {
    ReportDisplay(app);
    if (options.sound) {
        sound = std::make_unique<SoundDevice>(app.Audio());
    }
}

glm::vec2 GlBackend::ToScreen(float windowX, float windowY) const {
    // SDL reports window points from the top-left; the engine wants drawable pixels from the
    // bottom-left.
    const float sx = windowSize.x > 0
                         ? static_cast<float>(drawableSize.x) / static_cast<float>(windowSize.x)
                         : 1.0f;
    const float sy = windowSize.y > 0
                         ? static_cast<float>(drawableSize.y) / static_cast<float>(windowSize.y)
                         : 1.0f;
    // With a 1280x720 window and a 2560x1440 drawable, window point (100, 50) becomes (200, 1440 -
    // 100) = (200, 1340).
    return {windowX * sx, static_cast<float>(drawableSize.y) - windowY * sy};
}

void GlBackend::HandleEvent(App& app, const SDL_Event& event) {
    InputState& input = app.GetInput();
    switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Refreshes the cached sizes at once, so pointer events later in the same queue
                // are mapped with the new ones.
                ReportDisplay(app);
                forceRedraw = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                forceRedraw = true;
            }
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. They are skipped here and
            // below because the finger events already deliver them; otherwise one tap would arrive
            // twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.PushMouseMove(ToScreen(static_cast<float>(event.motion.x),
                                             static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                const int button = ToEngineButton(event.button.button);
                if (button >= 0) {
                    // The position goes in before the button, so the press or release happens
                    // where the event says, even if no motion event came first.
                    input.PushMouseMove(ToScreen(static_cast<float>(event.button.x),
                                                 static_cast<float>(event.button.y)));
                    input.PushMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // SDL negates the wheel values when the direction is flipped; multiplying by -1
                // brings them back to one sign convention.
                const float steps =
                    static_cast<float>(event.wheel.y) *
                    (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                input.PushWheel(steps);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 of the window, top-left origin.
            const glm::vec2 point{event.tfinger.x * static_cast<float>(drawableSize.x),
                                  (1.0f - event.tfinger.y) * static_cast<float>(drawableSize.y)};
            // SDL finger ids are 64-bit and can be large; the engine keeps ints, and ids only
            // need to stay distinct among fingers down at once.
            const int id = static_cast<int>(event.tfinger.fingerId & 0x3FFFFFFF);
            if (event.type == SDL_FINGERDOWN) {
                input.PushTouchDown(id, point);
            } else if (event.type == SDL_FINGERMOTION) {
                input.PushTouchMove(id, point);
            } else {
                input.PushTouchUp(id, point);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Key repeats from the system are dropped, so a held key gives one press and one
            // release.
            if (event.key.repeat != 0) {
                break;
            }
            const bool down = event.type == SDL_KEYDOWN;
            const Key key = SdlKeyMap::FromSdl(event.key.keysym.sym);
            if (key != Key::UNKNOWN) {
                input.PushKey(key, down);
            }
            // Escape doubles as the phone's back button on desktops.
            if (key == Key::ESCAPE) {
                input.PushKey(Key::BACK, down);
            }
            break;
        }
        case SDL_TEXTINPUT:
            input.PushText(event.text.text);
            break;
        default:
            break;
    }
}

double GlBackend::BeginFrame(App& app) {
    SDL_Event event;
    // Empties the whole event queue before the frame time is measured, so the app's step sees the
    // input that has arrived so far.
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(app, event);
    }
    return pacer.MeasureFrame();
}

void GlBackend::Render(App& app) {
    const std::uint64_t scene = FrameSignature::Scene(app);
    const std::uint64_t ui = FrameSignature::Ui(app);
    // A screenshot forces a draw because it reads the back buffer, whose contents are undefined
    // after a swap.
    drawnThisFrame =
        forceRedraw || screenshotFile.has_value() || scene != lastScene || ui != lastUi;
    // Stored whether or not the frame is drawn, so the next comparison is with the frame just
    // before it.
    lastScene = scene;
    lastUi = ui;
    if (drawnThisFrame) {
        renderer->Render(app, drawableSize);
        renderer->RenderUi(app, drawableSize);
    }
}

void GlBackend::RenderOverlay(App& app) {
    const std::uint64_t overlay = FrameSignature::Overlay(app);
    // Needed when Render skipped its layers. If it drew them, the overlay goes on top without
    // drawing them a second time.
    if (!drawnThisFrame && overlay != lastOverlay) {
        // Only the overlay changed: the layers under it must be drawn again too.
        renderer->Render(app, drawableSize);
        renderer->RenderUi(app, drawableSize);
        drawnThisFrame = true;
    }
    lastOverlay = overlay;
    if (drawnThisFrame) {
        renderer->RenderOverlay(app, drawableSize);
    }
}

bool GlBackend::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const {
    size = drawableSize;
    if (size.x <= 0 || size.y <= 0) {
        return false;
    }
    // Four bytes per pixel, so 1280x720 needs 3,686,400 bytes. The casts come before the
    // multiplication so that it is done in size_t, not int.
    rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The finished frame sits in the back buffer until the swap, which is why EndFrame reads it
    // first.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::EndFrame(App& app) {
    if (screenshotFile) {
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size{0};
        // Opaque: the window's alpha channel is meaningless once blended decals wrote to it.
        if (ReadPixels(rgba, size)) {
            // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
            for (std::size_t i = 3; i < rgba.size(); i += 4) {
                rgba[i] = 255;
            }
        }
        screenshotWritten = PngWriter::Write(*screenshotFile, size.x, size.y, rgba, true);
        if (screenshotWritten) {
            Log::Info(LOG_TAG, "screenshot " + screenshotFile->string());
        } else {
            Log::Error(LOG_TAG, "cannot write screenshot " + screenshotFile->string());
        }
        // A request is used up by one attempt; after a failure it has to be made again.
        screenshotFile.reset();
    }
    // Without a swap the window keeps its last picture. A forced redraw stays pending until a
    // frame has been presented.
    if (drawnThisFrame) {
        window->Swap();
        ++drawnFrames;
        forceRedraw = false;
    }
    drawnThisFrame = false;
    // Also runs for skipped frames; without it a still scene would loop without a pause.
    pacer.WaitForNextFrame(app.GetClock().TargetFrameRate());
}

}  // namespace gallop::engine::gl
