#pragma once

#include <string_view>

#include "engine/base/log_level.h"

namespace gallop::engine::inline base {

// Static facade over the current app's console. With no current app (static set-up, another
// thread) lines go straight to standard error.
class Log {
  public:
    static void Debug(std::string_view tag, std::string_view message);
    static void Info(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message);
    static void Write(LogLevel level, std::string_view tag, std::string_view message);
    // Reports a repeating fault once per app; the key tells the faults apart.
    static void ErrorOnce(std::string_view key, std::string_view tag, std::string_view message);
    static void WarningOnce(std::string_view key, std::string_view tag, std::string_view message);
};

}  // namespace gallop::engine::base
