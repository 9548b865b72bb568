#pragma once

#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

namespace gallop::server {

// Structured server logs: one JSON object a line on standard error, with time, level, tag
// and event, so that a log shipper can index them. Safe from any thread.
class ServerLog {
  public:
    enum class Level { INFO, WARNING, ERROR };

    static void Write(Level level, std::string_view tag, std::string_view event,
                      const nlohmann::json& fields = nlohmann::json::object());
    static void Info(std::string_view tag, std::string_view event,
                     const nlohmann::json& fields = nlohmann::json::object()) {
        Write(Level::INFO, tag, event, fields);
    }
    static void Warning(std::string_view tag, std::string_view event,
                        const nlohmann::json& fields = nlohmann::json::object()) {
        Write(Level::WARNING, tag, event, fields);
    }
    // Tests and the embedded server turn the lines off.
    static void SetEnabled(bool enabled);
};

}  // namespace gallop::server
