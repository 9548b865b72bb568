#pragma once

#include <cstdint>
#include <vector>

namespace gallop::bench {

// Latencies in microseconds gathered from many clients, summarised in milliseconds.
class LatencyStats {
  public:
    void Add(const std::vector<std::int64_t>& micros);

    // Sorts what was added; call once everything is in.
    void Finish();

    // Nearest-rank percentile, p in [0, 1]; 0 when nothing was added.
    double PercentileMs(double p) const;
    double MaxMs() const;

  private:
    std::vector<std::int64_t> latencies;
};

}  // namespace gallop::bench
