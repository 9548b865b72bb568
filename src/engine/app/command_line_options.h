#pragma once

#include <filesystem>
#include <string>

#include "engine/app/app_config.h"

namespace CLI {
class App;
}

namespace gallop::engine::inline app {

// The engine's command-line flags, for a program that parses its arguments with CLI11:
//   --headless            no window, GPU or sound (the NullBackend)
//   --data-dir <dir>      where preferences live (default: $XDG_DATA_HOME/gallop)
//   --assets <dir>        data assets and the localisation table (default: found from where
//                         the program is, see AssetRoot)
//   --language <code>     language instead of the process locale
//   --fixed-step <s>      the headless frame step (default 1/60)
class CommandLineOptions {
  public:
    void AddTo(CLI::App& cli);
    // Fills the config from the parsed flags; with --headless it installs a NullBackend with
    // the fixed step, otherwise it leaves the backend to the program. A program's app requires
    // its assets (AppConfig::requireAssets): without them it stops at start with an error.
    void ApplyTo(AppConfig& config) const;

    bool Headless() const { return headless; }

  private:
    bool headless = false;
    std::string dataDirectory;
    std::string assetsRoot;
    std::string language;
    double fixedStep = 1.0 / 60.0;
};

}  // namespace gallop::engine::app
