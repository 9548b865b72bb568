#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gallop::engine::inline platform {

// Opens http(s) links in the user's browser without a shell: the URL is handed to the
// launcher program as one argument (posix_spawn), so nothing in it is ever interpreted.
// Anything but a well-formed http or https URL is refused.
class UrlOpener {
  public:
    // Starts a program with arguments; true when it started.
    using Launcher =
        std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

    static constexpr const char* DEFAULT_PROGRAM = "xdg-open";

    explicit UrlOpener(std::string program = DEFAULT_PROGRAM);

    // http:// or https:// (any case), a host, and no spaces or control characters.
    static bool IsAllowed(std::string_view url);

    // False (and logged) for a refused URL or a launcher that failed.
    bool Open(std::string_view url);

    // Tests replace the launcher to see what would run.
    void SetLauncher(Launcher value) { launcher = std::move(value); }
    static bool Spawn(const std::string& program, const std::vector<std::string>& arguments);

  private:
    std::string program;
    Launcher launcher;
};

}  // namespace gallop::engine::platform
