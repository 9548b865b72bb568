/*
 * Gives the network benchmarks a steady microsecond timestamp and a higher limit on open
 * descriptors.
 */
#include "bench_process.h"

#include <sys/resource.h>

namespace gallop::bench {

std::int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

void RaiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        // A process may raise its soft limit to the hard one without privileges.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace gallop::bench
