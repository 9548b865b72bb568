/*
 * Sends a log line to the console of the current app, or to standard error when no app is current.
 * The four level methods just pick a level and meet in Write. The two Once methods go to the app's
 * console directly with their key, and fall back to Write without one.
 */
#include "engine/base/log.h"

#include <string>

#include "engine/app/app.h"
#include "engine/base/console.h"

namespace gallop::engine::inline base {

void Log::Debug(std::string_view tag, std::string_view message) {
    Write(LogLevel::DEBUG, tag, message);
}
void Log::Info(std::string_view tag, std::string_view message) {
    Write(LogLevel::INFO, tag, message);
}
void Log::Warning(std::string_view tag, std::string_view message) {
    Write(LogLevel::WARNING, tag, message);
}
void Log::Error(std::string_view tag, std::string_view message) {
    Write(LogLevel::ERROR, tag, message);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (App* app = App::Current()) {
        app->GetConsole().Write(level, tag, message);
        return;
    }
    // Asked on this path alone: with a current app the line has already gone to its console.
    if (!Console::Enabled()) {
        return;
    }
    std::string line(tag);
    line.append(": ").append(message);
    Console::WriteToStandardError(level, line);
}

void Log::ErrorOnce(std::string_view key, std::string_view tag, std::string_view message) {
    if (App* app = App::Current()) {
        app->GetConsole().WriteOnce(key, LogLevel::ERROR, tag, message);
        return;
    }
    // The key is dropped here, so without an app a repeating fault is printed at every call.
    Write(LogLevel::ERROR, tag, message);
}

void Log::WarningOnce(std::string_view key, std::string_view tag, std::string_view message) {
    if (App* app = App::Current()) {
        app->GetConsole().WriteOnce(key, LogLevel::WARNING, tag, message);
        return;
    }
    Write(LogLevel::WARNING, tag, message);
}

}  // namespace gallop::engine::base
