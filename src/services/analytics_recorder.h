#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace gallop::services {

// The recorder could not store an event.
class AnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The analytics back end: every event becomes one JSON line
//   {"name":..., "params":[[name, value], ...], "timestamp":"2026-12-23T02:19:59.123Z",
//    "app_version":"0.1.0"}
// appended to <directory>/events.jsonl. When a line would take the file past the size limit,
// the file is first renamed to events.1.jsonl (replacing the older one), so the events take at
// most twice the limit on disk. Every line of the file is whole JSON: a line that cannot be
// written whole is cut off again, and a torn last line found before an append is cut first.
// Any I/O failure throws AnalyticsError. Main thread only.
class AnalyticsRecorder {
  public:
    using Parameter = std::pair<std::string, std::string>;

    static constexpr const char* DIRECTORY_NAME = "analytics";
    static constexpr const char* FILE_NAME = "events.jsonl";
    static constexpr const char* ROTATED_FILE_NAME = "events.1.jsonl";
    static constexpr std::uintmax_t DEFAULT_MAX_FILE_BYTES = 1024 * 1024;

    AnalyticsRecorder(std::filesystem::path directory, std::string appVersion,
                      std::uintmax_t maxFileBytes = DEFAULT_MAX_FILE_BYTES);

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view parameterValue);
    void LogEvent(std::string_view name, std::span<const Parameter> parameters);

    std::filesystem::path FilePath() const { return directory / FILE_NAME; }
    std::filesystem::path RotatedFilePath() const { return directory / ROTATED_FILE_NAME; }

  private:
    void Append(const std::string& line);
    void RotateIfFull(std::uintmax_t incomingBytes);

    std::filesystem::path directory;
    std::string appVersion;
    std::uintmax_t maxFileBytes;
};

}  // namespace gallop::services
