/*
 * Builds each log line on the calling thread and takes the shared lock just to print it.
 */
#include "server/server_log.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace gallop::server {

namespace {
std::atomic<bool> enabledFlag{true};
std::mutex writeMutex;
}  // namespace

void ServerLog::SetEnabled(bool enabled) {
    enabledFlag = enabled;
}

void ServerLog::Write(Level level, std::string_view tag, std::string_view event,
                      const nlohmann::json& fields) {
    if (!enabledFlag) {
        return;
    }
    // The keys set below overwrite a caller's field of the same name; fields that are not an
    // object are dropped.
    nlohmann::json line = fields.is_object() ? fields : nlohmann::json::object();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    line["ts"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    line["level"] = level == Level::INFO ? "info" : level == Level::WARNING ? "warning" : "error";
    line["tag"] = tag;
    line["event"] = event;
    // Invalid UTF-8 is replaced; the default handler would throw out of the log call.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Locked after ts is read, so lines from several threads can print out of time order.
    const std::lock_guard lock(writeMutex);
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace gallop::server
