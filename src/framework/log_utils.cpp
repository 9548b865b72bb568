#include "framework/log_utils.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace gallop::framework {
namespace {

std::atomic<bool> enabled{true};
std::mutex sinkMutex;

void DefaultSink(LogUtils::Level level, std::string_view line) {
    const char* prefix = level == LogUtils::Level::WARNING ? "warning: "
                         : level == LogUtils::Level::ERROR ? "error: "
                                                           : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

LogUtils::Sink& CurrentSink() {
    static LogUtils::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

void LogUtils::Write(Level level, std::string_view tag, std::string_view message) {
    if (!enabled.load(std::memory_order_relaxed)) {
        return;
    }
    std::string line;
    line.reserve(tag.size() + message.size() + 2);
    if (!tag.empty()) {
        line.append(tag).append(": ");
    }
    line.append(message);
    const std::lock_guard lock(sinkMutex);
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

void LogUtils::EnableLog(bool logEnabled) {
    enabled.store(logEnabled, std::memory_order_relaxed);
}

bool LogUtils::IsEnabled() {
    return enabled.load(std::memory_order_relaxed);
}

LogUtils::Sink LogUtils::SetSink(Sink sink) {
    const std::lock_guard lock(sinkMutex);
    Sink previous = std::exchange(CurrentSink(), sink ? std::move(sink) : Sink(DefaultSink));
    return previous;
}

}  // namespace gallop::framework
