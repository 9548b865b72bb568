#pragma once

#include <functional>
#include <string_view>

namespace gallop::framework {

// Console logging with a tag: a line is the tag, ": " and the message, written to the engine
// console of the current app. Logging stays on in every build; the simulator switches it off
// for speed. Safe to call from any thread.
class LogUtils {
  public:
    enum class Level { INFO, WARNING, ERROR };
    using Sink = std::function<void(Level level, std::string_view line)>;

    static void Log(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Log(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Switches the whole console off (or on again): these lines, the engine's, every app's
    // and those written with no app. Process-wide, like the console of a shipped game.
    static void EnableLog(bool logEnabled);
    // Callers that build an expensive message test this first.
    static bool IsEnabled();

    // Sends lines to `sink` instead of the engine console; returns the previous sink. An empty
    // sink restores the console.
    static Sink SetSink(Sink sink);

  private:
    static void Write(Level level, std::string_view tag, std::string_view message);
};

}  // namespace gallop::framework
