/*
 * Splits a batch of match numbers over several workers and folds their tallies into one report.
 * Workers claim chunks from a shared atomic counter and add results to a tally of their own, so
 * playing takes no lock. The calling thread is worker 0; once it finishes, the others are joined
 * before the tallies are read, and a caught exception is rethrown in place of a report.
 */
#include "sim/match_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/random_source.h"
#include "sim/match_simulator.h"

namespace gallop::sim {

MatchRunner::MatchRunner(MatchSetup setup, std::uint64_t seed, int threads)
    : setup(setup), seed(seed), threads(std::max(1, threads)) {}

MatchRunner::Report MatchRunner::Run(std::int64_t count) const {
    const MatchSimulator simulator(setup);
    // No more workers than matches, but at least one: 8 threads and 3 matches give 3, a count of 0
    // gives 1.
    const int workers =
        static_cast<int>(std::min<std::int64_t>(threads, std::max<std::int64_t>(count, 1)));
    std::vector<SimStatistics> partial(static_cast<std::size_t>(workers));
    // Matches are handed out in small chunks so that threads finish together.
    constexpr std::int64_t CHUNK = 64;
    std::atomic<std::int64_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;

    const auto work = [&](std::size_t worker) {
        try {
            while (true) {
                // With a count of 150 the claims start at 0, 64 and 128, the last one cut to end
                // at 150; a claim of 192 ends the worker.
                const std::int64_t begin = next.fetch_add(CHUNK);
                if (begin >= count) {
                    return;
                }
                const std::int64_t end = std::min(count, begin + CHUNK);
                for (std::int64_t match = begin; match < end; ++match) {
                    partial[worker].Add(simulator.Play(
                        core::RandomSource::DeriveSeed(seed, static_cast<std::uint64_t>(match))));
                }
            }
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            failure = std::current_exception();
            // Later claims now find nothing left; a chunk already claimed by another worker still
            // runs on.
            next.store(count);
        }
    };

    const auto started = std::chrono::steady_clock::now();
    std::vector<std::jthread> pool;
    for (int worker = 1; worker < workers; ++worker) {
        pool.emplace_back(work, static_cast<std::size_t>(worker));
    }
    work(0);
    pool.clear();  // joins
    const auto elapsed = std::chrono::steady_clock::now() - started;
    if (failure) {
        std::rethrow_exception(failure);
    }

    Report report;
    for (const auto& stats : partial) {
        report.statistics.Merge(stats);
    }
    report.seconds = std::chrono::duration<double>(elapsed).count();
    report.threads = workers;
    return report;
}

}  // namespace gallop::sim
