// gallop: the game's window, or a headless run of the same app.
//
//   gallop [--scene NAME] [--screenshot FILE --frames N] [--size WxH] [engine flags]

#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "content/content_library.h"
#include "content/showcase_scene.h"
#include "engine/app.h"
#include "engine/app_scope.h"
#include "engine/command_line_options.h"
#include "engine/gl/gl_backend.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace {

constexpr const char* LOG_TAG = "gallop";

}  // namespace

int main(int argc, char** argv) {
    using namespace gallop;
    CLI::App cli{"Gallop, a dice race board game"};
    engine::CommandLineOptions engineOptions;
    engineOptions.AddTo(cli);
    std::string scene = content::ShowcaseScene::NAME;
    std::string screenshot;
    int frames = 0;
    int width = 1280;
    int height = 720;
    bool noSound = false;
    bool hidden = false;
    cli.add_option("--scene", scene, "Scene to open");
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG and quit");
    cli.add_option("--frames", frames, "Frames to run before quitting (0: until closed)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--width", width, "Window width in points")->check(CLI::PositiveNumber);
    cli.add_option("--height", height, "Window height in points")->check(CLI::PositiveNumber);
    cli.add_flag("--no-sound", noSound, "Do not open the sound device");
    cli.add_flag("--hidden", hidden, "Do not show the window (screenshots)");
    CLI11_PARSE(cli, argc, argv);

    if (!screenshot.empty() && engineOptions.Headless()) {
        std::fprintf(stderr, "gallop: --screenshot needs the window backend, not --headless\n");
        return 2;
    }
    if (!screenshot.empty() && frames == 0) {
        frames = 1;
    }

    engine::AppConfig config;
    engineOptions.ApplyTo(config);
    engine::gl::GlBackend* window = nullptr;
    if (!config.backend) {
        engine::gl::GlBackend::Options options;
        options.windowSize = {width, height};
        options.sound = !noSound;
        options.hidden = hidden;
        try {
            auto backend = std::make_unique<engine::gl::GlBackend>(options);
            window = backend.get();
            config.backend = std::move(backend);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "gallop: %s\n", error.what());
            return 1;
        }
    }
    engine::App app(std::move(config));
    const engine::AppScope scope(app);
    content::ContentLibrary::Register(app);
    if (!app.GetScenes().LoadScene(scene)) {
        std::fprintf(stderr, "gallop: no scene named %s\n", scene.c_str());
        return 2;
    }
    for (int frame = 1; !app.QuitRequested(); ++frame) {
        const bool last = frames > 0 && frame == frames;
        if (last && window != nullptr && !screenshot.empty()) {
            window->RequestScreenshot(screenshot);
        }
        app.Step();
        if (last) {
            break;
        }
    }
    if (window != nullptr && !screenshot.empty() && !window->ScreenshotWritten()) {
        engine::Log::Error(LOG_TAG, "no screenshot written");
        return 1;
    }
    return 0;
}
