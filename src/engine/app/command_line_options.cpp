/*
 * Binds the flags to this object's fields, then copies the parsed values into an AppConfig. AddTo
 * must come before parsing and ApplyTo after it.
 */
#include "engine/app/command_line_options.h"

#include <CLI/CLI.hpp>

#include "engine/app/null_backend.h"
#include "engine/assets/asset_root.h"

namespace gallop::engine::inline app {

// CLI11 keeps references to the fields, so this object must stay alive and in place until parsing
// is done.
void CommandLineOptions::AddTo(CLI::App& cli) {
    cli.add_flag("--headless", headless, "Run without a window, GPU or sound");
    cli.add_option("--data-dir", dataDirectory, "Directory of the preference store");
    cli.add_option("--assets", assetsRoot, "Directory of the data assets");
    cli.add_option("--language", language, "Language code instead of the locale's");
    // A step of 0 is refused while parsing, before NullBackend would throw on it.
    cli.add_option("--fixed-step", fixedStep, "Seconds per frame when headless")
        ->check(CLI::PositiveNumber);
}

void CommandLineOptions::ApplyTo(AppConfig& config) const {
    if (!dataDirectory.empty()) {
        config.dataDirectory = dataDirectory;
    }
    // Unlike the data directory and language, this overwrites the config's value even without the
    // flag.
    config.assetsRoot = assetsRoot.empty() ? AssetRoot::Find(AssetRoot::Executable())
                                           : std::filesystem::path(assetsRoot);
    config.requireAssets = true;
    if (!language.empty()) {
        config.language = language;
    }
    if (headless) {
        config.backend = std::make_unique<NullBackend>(fixedStep);
    }
}

}  // namespace gallop::engine::app
