#pragma once

#include <string>
#include <vector>

#include "framework/log_utils.h"

namespace gallop::framework::testing {

// Collects every log line while it lives, then puts the previous sink back.
class LogCapture {
  public:
    LogCapture() {
        previous = LogUtils::SetSink([this](LogUtils::Level level, std::string_view line) {
            lines.emplace_back(line);
            levels.push_back(level);
        });
        LogUtils::EnableLog(true);
    }
    ~LogCapture() { LogUtils::SetSink(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    std::vector<LogUtils::Level> levels;

  private:
    LogUtils::Sink previous;
};

}  // namespace gallop::framework::testing
