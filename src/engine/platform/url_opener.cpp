/*
 * Checks a link, then hands it to a launcher, which is Spawn unless replaced. Spawn starts the
 * program and returns without waiting for it, leaving a detached thread to collect the exit
 * status. A true result therefore means that the program started, not that a page was shown.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/thread_signal_stack.h"

extern char** environ;

namespace gallop::engine::inline platform {

namespace {
constexpr const char* LOG_TAG = "UrlOpener";
}

UrlOpener::UrlOpener(std::string program)
    : program(std::move(program)), launcher(&UrlOpener::Spawn) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    // Eight characters cover the longer scheme, and substr clips shorter input.
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t hostStart = 0;
    if (lower.starts_with("https://")) {
        hostStart = 8;
    } else if (lower.starts_with("http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // Bytes above 0x7F pass, so unescaped UTF-8 is accepted.
    const bool clean = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7F;
    });
    if (!clean) {
        return false;
    }
    const std::string_view rest = url.substr(hostStart);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != ':' && host.front() != '@';
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error(LOG_TAG, "refused to open '" + std::string(url) + "'");
        return false;
    }
    if (!launcher || !launcher(program, {std::string(url)})) {
        Log::Error(LOG_TAG, "could not start " + program + " for " + std::string(url));
        return false;
    }
    Log::Info(LOG_TAG, "opened " + std::string(url));
    return true;
}

bool UrlOpener::Spawn(const std::string& program, const std::vector<std::string>& arguments) {
    // argv needs mutable strings, and its pointers lead into these copies, so storage must not
    // change once argv is filled.
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(program);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // The program is looked up on PATH. Errors come back as the return value, not through errno,
    // hence strerror(status) below.
    const int status =
        ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (status != 0) {
        Log::Error(LOG_TAG, "posix_spawnp(" + program + "): " + std::strerror(status));
        return false;
    }
    // Reaped off the main thread so the browser launcher never becomes a zombie.
    std::thread([child] {
        const ThreadSignalStack signalStack;
        ::waitpid(child, nullptr, 0);
    }).detach();
    return true;
}

}  // namespace gallop::engine::platform
