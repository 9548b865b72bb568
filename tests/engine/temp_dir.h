/*
 * Gives a test a private directory on disk: the constructor makes it empty, Write fills it, and
 * the destructor deletes it. Copying is off because two owners would delete the same directory.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace gallop::engine {

// A fresh directory under the system temp folder (or another parent), removed with its
// contents at scope end.
class TempDir {
  public:
    explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        // The process id keeps test processes apart; the shared atomic counter keeps objects
        // within one process apart.
        static std::atomic<int> counter = 0;
        path = parent /
               ("gallop-engine-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left files here.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // The error_code overload reports failure without throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }

    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path;
};

}  // namespace gallop::engine
