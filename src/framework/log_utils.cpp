/*
 * Sends every log call through Write, which drops the line when the engine console is off, then
 * picks the destination: the installed sink if there is one, else the engine log. One mutex covers
 * both the choice and the delivery, and SetSink takes it too, so a sink is not swapped out while a
 * line is being delivered.
 */
#include "framework/log_utils.h"

#include <mutex>
#include <string>
#include <utility>

#include "engine/base/console.h"
#include "engine/base/log.h"
#include "engine/base/log_level.h"

namespace gallop::framework {
namespace {

std::mutex sinkMutex;

engine::LogLevel EngineLevel(LogUtils::Level level) {
    switch (level) {
        case LogUtils::Level::WARNING:
            return engine::LogLevel::WARNING;
        case LogUtils::Level::ERROR:
            return engine::LogLevel::ERROR;
        case LogUtils::Level::INFO:
            break;
    }
    // INFO breaks out to here, as does a value outside the enumeration.
    return engine::LogLevel::INFO;
}

// Empty: lines go to the engine console of the current app (standard error without one).
LogUtils::Sink& CurrentSink() {
    static LogUtils::Sink sink;
    return sink;
}

}  // namespace

void LogUtils::Write(Level level, std::string_view tag, std::string_view message) {
    if (!IsEnabled()) {
        return;
    }
    // Still held while the sink runs, and std::mutex is not recursive, so a sink must not call
    // back into LogUtils to log or to change sinks.
    const std::lock_guard lock(sinkMutex);
    if (!CurrentSink()) {
        engine::Log::Write(EngineLevel(level), tag, message);
        return;
    }
    std::string line;
    // The 2 is for ": "; tag "A" and message "hi" give "A: hi", an empty tag just "hi".
    line.reserve(tag.size() + message.size() + 2);
    if (!tag.empty()) {
        line.append(tag).append(": ");
    }
    line.append(message);
    CurrentSink()(level, line);
}

void LogUtils::Log(std::string_view tag, std::string_view message) {
    Write(Level::INFO, tag, message);
}
void LogUtils::Warning(std::string_view tag, std::string_view message) {
    Write(Level::WARNING, tag, message);
}
void LogUtils::Error(std::string_view tag, std::string_view message) {
    Write(Level::ERROR, tag, message);
}
void LogUtils::Log(std::string_view message) {
    Write(Level::INFO, {}, message);
}
void LogUtils::Warning(std::string_view message) {
    Write(Level::WARNING, {}, message);
}
void LogUtils::Error(std::string_view message) {
    Write(Level::ERROR, {}, message);
}

// The engine's switch, so that the engine's own lines and every app's console go quiet too.
void LogUtils::EnableLog(bool logEnabled) {
    engine::Console::SetEnabled(logEnabled);
}

bool LogUtils::IsEnabled() {
    return engine::Console::Enabled();
}

LogUtils::Sink LogUtils::SetSink(Sink sink) {
    const std::lock_guard lock(sinkMutex);
    Sink previous = std::exchange(CurrentSink(), std::move(sink));
    return previous;
}

}  // namespace gallop::framework
