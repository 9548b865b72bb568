#pragma once

// Running one of the project's programs from a test the way a user's shell does.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace gallop::test_support {

// The exit status of a run (-1 if it did not exit normally or could not start) and what it
// printed on standard output.
struct ProcessRun {
    int status;
    std::string out;
};

// Runs command through the shell, which does any redirections it names.
inline ProcessRun RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, {}};
    }
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace gallop::test_support
