/*
 * Pools raw latencies and reads percentiles by position, so Finish must sort after the last Add
 * and before either getter.
 */
#include "latency_stats.h"

#include <algorithm>
#include <cstddef>

namespace gallop::bench {

void LatencyStats::Add(const std::vector<std::int64_t>& micros) {
    latencies.insert(latencies.end(), micros.begin(), micros.end());
}

void LatencyStats::Finish() {
    std::sort(latencies.begin(), latencies.end());
}

double LatencyStats::PercentileMs(double p) const {
    if (latencies.empty()) {
        return 0.0;
    }
    // The fraction is cut off: with 101 values, p 0.99 gives index 99.
    const auto index = static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1));
    return static_cast<double>(latencies[index]) / 1000.0;
}

double LatencyStats::MaxMs() const {
    return latencies.empty() ? 0.0 : static_cast<double>(latencies.back()) / 1000.0;
}

}  // namespace gallop::bench
