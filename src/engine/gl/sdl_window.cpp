/*
 * Opens an SDL window with an OpenGL 3.3 core context and owns both until destruction. The
 * constructor sets up the video subsystem, the window and the context in that order. A failed step
 * undoes the earlier ones before throwing, because the destructor does not run for an object whose
 * constructor threw. The other methods query the window or its display, set the swap interval or
 * present the frame.
 */
#include "engine/gl/sdl_window.h"

#include <stdexcept>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace gallop::engine::gl {

SdlWindow::SdlWindow(const std::string& title, glm::ivec2 size, bool hidden) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    // Touch screens deliver real finger events; the backend does its own mouse-as-finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With high DPI the drawable can have more pixels than the window has units, so DrawableSize
    // and WindowSize may differ.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                              size.y, flags);
    if (window == nullptr) {
        // Some servers offer no multisampled visual: try again without it.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  size.x, size.y, flags);
    }
    if (window == nullptr) {
        // Copied before the cleanup, which could change SDL's error text.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("SDL window: " + reason);
    }
    context = SDL_GL_CreateContext(window);
    // Creating the context also makes it current, which the version query needs. Epoxy reports
    // major * 10 + minor, so 33 is 3.3.
    if (context == nullptr || epoxy_gl_version() < 33) {
        const std::string reason = context == nullptr ? SDL_GetError() : "OpenGL 3.3 core needed";
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("GL context: " + reason);
    }
    if (epoxy_has_gl_extension("GL_ARB_multisample") || epoxy_gl_version() >= 13) {
        glEnable(GL_MULTISAMPLE);
    }
}

SdlWindow::~SdlWindow() {
    // Reverse order of creation: the context goes before the window it was made for.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

bool SdlWindow::SetVsync(bool on) {
    // Interval 1 waits for the vertical blank and 0 swaps at once; false means the interval could
    // not be set.
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

float SdlWindow::Dpi() const {
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    // The display index is negative on failure, and a reported value of 0 counts as unknown too.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        return dpi;
    }
    // Desktop default when the display does not say.
    return 96.0f;
}

}  // namespace gallop::engine::gl
