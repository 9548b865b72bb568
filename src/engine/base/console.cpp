/*
 * Filters log lines by level and by a process-wide switch, joins tag and message, and hands the
 * result to one sink. WriteOnce adds a per-console set of used keys in front of Write.
 */
#include "engine/base/console.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace gallop::engine::inline base {
namespace {

std::atomic<bool> consolesEnabled{true};

}  // namespace

Console::Console() : sink(&Console::WriteToStandardError) {}

Console::Sink Console::SetSink(Sink newSink) {
    Sink previous = std::move(sink);
    // The sink is never left empty, so Write can call it unchecked; calling an empty std::function
    // throws.
    sink = newSink ? std::move(newSink) : Sink(&Console::WriteToStandardError);
    return previous;
}

void Console::Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (level < minimumLevel || !Enabled()) {
        return;
    }
    std::string line;
    line.reserve(tag.size() + message.size() + 2);
    if (!tag.empty()) {
        line.append(tag).append(": ");
    }
    line.append(message);
    sink(level, line);
}

void Console::WriteOnce(std::string_view key, LogLevel level, std::string_view tag,
                        std::string_view message) {
    // A line dropped while logging is off has not been reported: the key stays unused.
    if (Enabled() && onceKeys.emplace(key).second) {
        Write(level, tag, message);
    }
}

void Console::WriteToStandardError(LogLevel level, std::string_view line) {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "%s %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
                 line.data());
}

void Console::SetEnabled(bool enabled) {
    // Relaxed order is enough because the flag guards no other data.
    consolesEnabled.store(enabled, std::memory_order_relaxed);
}

bool Console::Enabled() {
    return consolesEnabled.load(std::memory_order_relaxed);
}

}  // namespace gallop::engine::base
