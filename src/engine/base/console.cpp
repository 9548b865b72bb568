#include "engine/base/console.h"

#include <cstdio>
#include <string>

namespace gallop::engine::inline base {

Console::Console() : sink(&Console::WriteToStandardError) {}

Console::Sink Console::SetSink(Sink newSink) {
    Sink previous = std::move(sink);
    sink = newSink ? std::move(newSink) : Sink(&Console::WriteToStandardError);
    return previous;
}

void Console::Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (level < minimumLevel) {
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
    if (onceKeys.emplace(key).second) {
        Write(level, tag, message);
    }
}

void Console::WriteToStandardError(LogLevel level, std::string_view line) {
    std::fprintf(stderr, "%s %.*s\n", LogLevelName(level), static_cast<int>(line.size()),
                 line.data());
}

}  // namespace gallop::engine::base
