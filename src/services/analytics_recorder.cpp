#include "services/analytics_recorder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

namespace gallop::services {
namespace {

// ISO-8601 UTC with milliseconds.
std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{0}.{1:03}Z", std::string_view(text, length), millis);
}

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Where the file's last whole line ends: its size when it ends with a line break (or is
// empty), else just after the last line break, so a torn last line can be cut off. -1 when
// the file cannot be read.
off_t EndOfLastWholeLine(int fd, off_t size) {
    char chunk[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start = std::max<off_t>(0, end - static_cast<off_t>(sizeof chunk));
        const auto wanted = static_cast<std::size_t>(end - start);
        const ssize_t got = ::pread(fd, chunk, wanted, start);
        if (got != static_cast<ssize_t>(wanted)) {
            return -1;
        }
        for (std::size_t i = wanted; i > 0; --i) {
            if (chunk[i - 1] == '\n') {
                return start + static_cast<off_t>(i);
            }
        }
        end = start;
    }
    return 0;
}

}  // namespace

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path directory, std::string appVersion,
                                     std::uintmax_t maxFileBytes)
    : directory(std::move(directory)),
      appVersion(std::move(appVersion)),
      maxFileBytes(maxFileBytes) {}

void AnalyticsRecorder::LogEvent(std::string_view name) {
    LogEvent(name, std::span<const Parameter>{});
}

void AnalyticsRecorder::LogEvent(std::string_view name, std::string_view parameterName,
                                 std::string_view parameterValue) {
    const Parameter parameter{std::string(parameterName), std::string(parameterValue)};
    LogEvent(name, std::span<const Parameter>(&parameter, 1));
}

void AnalyticsRecorder::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    nlohmann::ordered_json event;
    event["name"] = name;
    auto params = nlohmann::ordered_json::array();
    for (const auto& [parameterName, value] : parameters) {
        params.push_back({parameterName, value});
    }
    event["params"] = std::move(params);
    event["timestamp"] = UtcTimestamp();
    event["app_version"] = appVersion;
    // Names and values are the game's texts; a byte that is not UTF-8 must not lose the event.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line.push_back('\n');
    Append(line);
}

void AnalyticsRecorder::RotateIfFull(std::uintmax_t incomingBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(), error);
    if (error || size == 0 || size + incomingBytes <= maxFileBytes) {
        return;  // no file yet, or room left
    }
    std::filesystem::rename(FilePath(), RotatedFilePath(), error);
    if (error) {
        throw AnalyticsError(
            fmt::format("cannot rotate {0}: {1}", FilePath().string(), error.message()));
    }
}

void AnalyticsRecorder::Append(const std::string& line) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw AnalyticsError(
            fmt::format("cannot create {0}: {1}", directory.string(), error.message()));
    }
    RotateIfFull(line.size());
    const std::string path = FilePath().string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw AnalyticsError(fmt::format("cannot open {0}: {1}", path, ErrnoText(errno)));
    }
    // Every line of the file stays whole JSON. A line left torn by an earlier run (a writer
    // killed mid-line, a truncation that failed) is cut off before this one goes after it.
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int statError = errno;
        ::close(fd);
        throw AnalyticsError(fmt::format("cannot read {0}: {1}", path, ErrnoText(statError)));
    }
    off_t start = status.st_size;
    if (start > 0) {
        const off_t whole = EndOfLastWholeLine(fd, start);
        if (whole < 0 || (whole != start && ::ftruncate(fd, whole) != 0)) {
            const int repairError = errno;
            ::close(fd);
            throw AnalyticsError(fmt::format("cannot cut the torn last line of {0}: {1}", path,
                                             ErrnoText(repairError)));
        }
        start = whole;
    }
    // A line goes out in one write (a short write continues it): with O_APPEND it lands at
    // the end of the file whole. When the rest cannot be written (a full disk), what went
    // out is taken back, so the next event does not end up glued to half a line.
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t result = ::write(fd, line.data() + written, line.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            const int writeError = result < 0 ? errno : ENOSPC;
            const bool undone = written == 0 || ::ftruncate(fd, start) == 0;
            ::close(fd);
            throw AnalyticsError(fmt::format("cannot write {0}: {1}{2}", path,
                                             ErrnoText(writeError),
                                             undone ? "" : " (the next event cuts the torn line)"));
        }
        written += static_cast<std::size_t>(result);
    }
    if (::close(fd) != 0) {
        throw AnalyticsError(fmt::format("cannot close {0}: {1}", path, ErrnoText(errno)));
    }
}

}  // namespace gallop::services
