// gallop: the game's window, or a headless run of the same app.
//
//   gallop [--scene GameScene|Showcase|MenuScene] [--seats human,bot,bot,bot] [--server HOST:PORT]
//          [--screenshot FILE] [--frames N] [--width W --height H] [--no-sound] [--hidden]
//          [engine flags: --headless, --data-dir, --assets, --language, --fixed-step]
//
// With neither --scene nor --seats the app starts as a player sees it: the logo, the consent
// step where the platform asks, the preload bar, then the menu. --seats opens a match at once
// and --scene the named scene, both without the splash.
//
// Main only reads the flags, builds the app and runs its frames; what a run does at start is
// the boot scene's (content/boot_scene.h).

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/boot_scene.h"
#include "content/game_manifests.h"
#include "engine/app/app.h"
#include "engine/app/app_scope.h"
#include "engine/app/command_line_options.h"
#include "engine/base/log.h"
#include "engine/gl/gl_backend.h"
#include "match/match_launcher.h"
#include "rooms/server_address.h"

namespace {

constexpr const char* LOG_TAG = "gallop";
// Exit code of a command line that cannot run.
constexpr int USAGE = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace gallop;
    CLI::App cli{"Gallop, a dice race board game"};
    engine::CommandLineOptions engineOptions;
    engineOptions.AddTo(cli);
    content::BootScene::Settings boot;
    std::string screenshot;
    int frames = 0;
    int width = 1280;
    int height = 720;
    bool noSound = false;
    bool hidden = false;
    const std::vector<std::string> scenes(content::BootScene::FIRST_SCENES.begin(),
                                          content::BootScene::FIRST_SCENES.end());
    CLI::Option* sceneOption = cli.add_option("--scene", boot.firstScene,
                                              "Scene to open at once, without the splash: "
                                              "GameScene (a match), Showcase (the content "
                                              "viewer) or MenuScene (the menus)")
                                   ->check(CLI::IsMember(scenes))
                                   ->capture_default_str();
    std::string seatsText = "human,bot,bot,bot";
    CLI::Option* seatsOption =
        cli.add_option("--seats", seatsText,
                       "Seats of a match opened at once (GameScene), in team order: human, bot or "
                       "none; two to four taken")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    return match::MatchLauncher::ParseSeats(text)
                               ? std::string()
                               : "needs two to four of human, bot or none, e.g. human,bot,none,bot";
                },
                "SEATS"))
            ->capture_default_str();
    std::string serverText;
    cli.add_option("--server", serverText,
                   "Room service for online play, HOST:PORT (default: the menu's setting, else "
                   "the service this computer hosts)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                try {
                    rooms::ServerAddress::Parse(text);
                    return std::string();
                } catch (const std::invalid_argument& error) {
                    return std::string(error.what());
                }
            },
            "HOST:PORT"));
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG and quit");
    cli.add_option("--frames", frames, "Frames to run before quitting (0: until closed)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--width", width, "Window width in points")->check(CLI::PositiveNumber);
    cli.add_option("--height", height, "Window height in points")->check(CLI::PositiveNumber);
    cli.add_flag("--no-sound", noSound, "Do not open the sound device");
    bool noAds = false;
    cli.add_flag("--no-ads", noAds, "Request and show no ads");
    cli.add_flag("--hidden", hidden, "Do not show the window (screenshots)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : USAGE;
    }
    boot.seats = *match::MatchLauncher::ParseSeats(seatsText);
    if (sceneOption->count() == 0 && seatsOption->count() == 0) {
        boot.firstScene = content::MenuScene::NAME;
        boot.splash = true;
    }
    if (!serverText.empty()) {
        boot.server = rooms::ServerAddress::Parse(serverText);
    }

    if (!screenshot.empty() && engineOptions.Headless()) {
        std::fprintf(stderr, "gallop: --screenshot needs the window backend, not --headless\n");
        return USAGE;
    }
    // Nobody can tap for a human seat without a window: such a run would wait for ever.
    const bool humanSeat = std::find(boot.seats.begin(), boot.seats.end(),
                                     match::PlayerTypeEnum::LOCAL_PLAYER) != boot.seats.end();
    if (engineOptions.Headless() && frames == 0 && humanSeat &&
        boot.firstScene == content::GameScene::NAME) {
        std::fprintf(stderr,
                     "gallop: a headless run cannot play a human seat; give --frames N to stop "
                     "after N frames, or seats without a human, e.g. --seats bot,bot,bot,bot\n");
        return USAGE;
    }
    // Nor go through the menus: they wait for a person's taps.
    if (engineOptions.Headless() && frames == 0 && boot.firstScene == content::MenuScene::NAME) {
        std::fprintf(stderr,
                     "gallop: a headless run cannot use the menus; give --frames N to stop after "
                     "N frames, or a match of bots, e.g. --seats bot,bot,bot,bot\n");
        return USAGE;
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

    boot.adsEnabled = !noAds;
    engine::App app(std::move(config));
    const engine::AppScope scope(app);
    if (app.QuitRequested()) {
        return app.ExitCode();  // the start check failed (the log says why)
    }
    content::GameManifests::Register(app);
    if (!content::BootScene::Boot(app, std::move(boot))) {
        return 1;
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
    return app.ExitCode();
}
