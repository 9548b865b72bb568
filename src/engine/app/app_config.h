#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/backend.h"

namespace gallop::engine::inline app {

// How an app is set up. Everything has a default that suits a headless test.
struct AppConfig {
    std::string productName = "gallop";
    std::string version = "0.1.0";
    bool developmentBuild = false;
    // Null means a NullBackend with its default fixed step.
    std::unique_ptr<Backend> backend;
    // Where data assets and the localisation table live.
    std::filesystem::path assetsRoot = "assets";
    // A program's run cannot go on without its assets: a missing or unreadable terms table
    // stops the app at start, a data asset that cannot be loaded stops it before the next
    // frame (App::ExitCode turns non-zero). Off, as in tests, the callers' fallbacks apply.
    bool requireAssets = false;
    // Where the preference store lives; empty means $XDG_DATA_HOME/gallop
    // (or ~/.local/share/gallop).
    std::filesystem::path dataDirectory;
    // Language code to use; empty follows the process locale.
    std::string language;
    // Seeds the app's random source (shakes, particles) so headless runs repeat exactly.
    std::uint32_t randomSeed = 20261222u;
};

}  // namespace gallop::engine::app
