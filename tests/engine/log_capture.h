/*
 * Installs a console sink that writes through this object into a vector, so a test can count the
 * captured lines or search them.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/console.h"

namespace gallop::engine {

// Collects an app's console lines of a level and above for assertions.
class LogCapture {
  public:
    explicit LogCapture(App& app, LogLevel minimum = LogLevel::WARNING) {
        app.GetConsole().SetSink([this, minimum](LogLevel level, std::string_view line) {
            // Relies on the LogLevel values rising with severity.
            if (level >= minimum) {
                lines.emplace_back(line);
            }
        });
    }

    // Looks within single lines, so text spread over two is not found.
    bool Contains(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace gallop::engine
