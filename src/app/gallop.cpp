// gallop: the game's window, or a headless run of the same app.
//
//   gallop [--scene NAME] [--seats human,bot,bot,bot] [--screenshot FILE --frames N]
//          [--size WxH] [engine flags]

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/content_library.h"
#include "content/game_scene.h"
#include "content/showcase_scene.h"
#include "engine/app.h"
#include "engine/app_scope.h"
#include "engine/command_line_options.h"
#include "engine/gl/gl_backend.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/shared_state_store.h"
#include "framework/framework_resources.h"
#include "match/app_data.h"
#include "match/game_state.h"
#include "match/game_ui_events.h"
#include "services/crashlytics_manager.h"

namespace {

constexpr const char* LOG_TAG = "gallop";

// The seats of a match opened straight into the game scene (no menu fills them then):
// "human", "bot" or "none" per seat in team order, e.g. "human,bot,none,bot".
std::optional<std::vector<gallop::match::PlayerTypeEnum>> ParseSeats(const std::string& text) {
    using gallop::match::PlayerTypeEnum;
    std::vector<PlayerTypeEnum> seats;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        if (item == "human") {
            seats.push_back(PlayerTypeEnum::LOCAL_PLAYER);
        } else if (item == "bot") {
            seats.push_back(PlayerTypeEnum::BOT);
        } else if (item == "none") {
            seats.push_back(PlayerTypeEnum::NOT_JOINED);
        } else {
            return std::nullopt;
        }
    }
    if (seats.empty() || seats.size() > gallop::match::AppData::SEAT_COUNT) {
        return std::nullopt;
    }
    return seats;
}

void FillSeats(gallop::match::AppData& appData,
               const std::vector<gallop::match::PlayerTypeEnum>& seats) {
    using gallop::match::PlayerTypeEnum;
    appData.CurrentGameMode = gallop::match::GameModeEnum::SINGLE_OFFLINE;  // refined by the scene
    for (int seat = 0; seat < gallop::match::AppData::SEAT_COUNT; ++seat) {
        const PlayerTypeEnum type = seat < static_cast<int>(seats.size())
                                        ? seats[static_cast<std::size_t>(seat)]
                                        : PlayerTypeEnum::NOT_JOINED;
        if (type == PlayerTypeEnum::NOT_JOINED) {
            appData.ClearPlayerData(seat);
        } else {
            const std::string name =
                type == PlayerTypeEnum::BOT ? "Bot " + std::to_string(seat + 1) : "Player";
            appData.SetPlayerData(seat, type, name, seat, seat == 0, true);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace gallop;
    CLI::App cli{"Gallop, a dice race board game"};
    engine::CommandLineOptions engineOptions;
    engineOptions.AddTo(cli);
    std::string scene = content::GameScene::NAME;
    std::string screenshot;
    int frames = 0;
    int width = 1280;
    int height = 720;
    bool noSound = false;
    bool hidden = false;
    std::string seatsText = "human,bot,bot,bot";
    cli.add_option("--scene", scene, "Scene to open");
    cli.add_option("--seats", seatsText,
                   "Seats of a match opened in GameScene, in team order: human, bot or none");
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
    const bool gameScene = scene == content::GameScene::NAME;
    const auto seats = ParseSeats(seatsText);
    if (gameScene && (!seats || std::count_if(seats->begin(), seats->end(), [](auto type) {
                                    return type != match::PlayerTypeEnum::NOT_JOINED;
                                }) < 2)) {
        std::fprintf(stderr,
                     "gallop: --seats needs two to four of human, bot or none, e.g. "
                     "human,bot,none,bot\n");
        return 2;
    }

    engine::App app(std::move(config));
    const engine::AppScope scope(app);
    if (app.QuitRequested()) {
        return app.ExitCode();  // the start check failed (the log says why)
    }
    framework::FrameworkResources::Register(app);
    content::ContentLibrary::Register(app);
    // Crash reports from the first frame on; the initializer is kept across scene loads.
    services::CrashlyticsManager::InitCrashlyticsInitializer();
    if (gameScene) {
        FillSeats(app.SharedState().Get<match::AppData>(content::GameScene::APP_DATA), *seats);
    }
    // Without the menu's in-game UI, the match starts once the scene's components have started.
    bool matchStarted = !gameScene;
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
        if (!matchStarted) {
            auto& state = app.SharedState().Get<match::GameState>(content::GameScene::GAME_STATE);
            if (state.GameManagerInvoker != nullptr) {
                state.GameManagerInvoker->OnUIReady();
                matchStarted = true;
            }
        }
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
