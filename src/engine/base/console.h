#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/base/log_level.h"

namespace gallop::engine::inline base {

// The app's console: every log line of the engine and the game goes through it to a sink.
// The default sink writes "LEVEL tag: message" lines to standard error.
class Console {
  public:
    using Sink = std::function<void(LogLevel level, std::string_view line)>;

    Console();

    // Replaces where lines go; returns the previous sink. An empty sink restores the default.
    Sink SetSink(Sink sink);
    void SetMinimumLevel(LogLevel level) { minimumLevel = level; }
    LogLevel MinimumLevel() const { return minimumLevel; }

    void Write(LogLevel level, std::string_view tag, std::string_view message);
    // Writes the line only the first time this key is seen (per console), so a fault that
    // repeats every frame is reported once.
    void WriteOnce(std::string_view key, LogLevel level, std::string_view tag,
                   std::string_view message);

    static void WriteToStandardError(LogLevel level, std::string_view line);

    // The process-wide switch of every console, and of the lines written with no app: off,
    // nothing is logged at all (a simulator playing thousands of matches a second, a quiet
    // release build). Safe from any thread.
    static void SetEnabled(bool enabled);
    static bool Enabled();

  private:
    Sink sink;
    LogLevel minimumLevel = LogLevel::DEBUG;
    std::unordered_set<std::string> onceKeys;
};

}  // namespace gallop::engine::base
