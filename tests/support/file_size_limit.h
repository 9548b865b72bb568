#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace gallop::engine::testing {

// Regular files this process writes may not grow past `bytes` until the limit goes out of
// scope: a write that crosses it is cut short by the kernel and the next one fails, as on a
// disk that has just filled up. SIGXFSZ is ignored meanwhile so the failure is an error
// (EFBIG), not the end of the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before);
        previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before);
        ::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit before{};
    void (*previousHandler)(int) = nullptr;
};

}  // namespace gallop::engine::testing
