#pragma once

namespace gallop::engine::inline base {

// Severity of a console line; a console drops lines below its minimum level.
enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

// Upper-case name of a level ("INFO"), for sinks that print it.
constexpr const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return "DEBUG";
        case LogLevel::INFO:
            return "INFO";
        case LogLevel::WARNING:
            return "WARNING";
        case LogLevel::ERROR:
            return "ERROR";
    }
    return "?";
}

}  // namespace gallop::engine::base
