#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace gallop::net::testing {

// A real gallop-server process on a port it picks, read back from its first output line; the
// extra arguments set its limits ("--max-rooms", "1").
class ServerProcess {
  public:
    explicit ServerProcess(const std::vector<std::string>& extra = {}) {
        const char* buildDir = std::getenv("GALLOP_BUILD_DIR");
        const std::string binary =
            std::string(buildDir != nullptr ? buildDir : ".") + "/src/server/gallop-server";
        // Made before the fork: the child only calls what is safe there.
        std::vector<std::string> arguments = {binary, "--port", "0", "--quiet"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        char line[256] = {};
        const bool read = std::fgets(line, sizeof line, out) != nullptr;
        std::fclose(out);
        const std::string text = read ? line : "";
        const auto colon = text.rfind(':');
        if (text.rfind("listening on ws://", 0) != 0 || colon == std::string::npos) {
            Kill();
            throw std::runtime_error("gallop-server did not start: " + binary);
        }
        port = static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1)));
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() { Kill(); }

    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    // SIGTERM, then the exit status once it has stopped.
    int Terminate() {
        ::kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return status;
    }

    std::uint16_t port = 0;

  private:
    pid_t pid = -1;
};

}  // namespace gallop::net::testing
