/*
 * Measures frames and sleeps between them, with separate time points so that neither disturbs the
 * other.
 */
#include "engine/app/frame_pacer.h"

#include <thread>

namespace gallop::engine::inline app {

FramePacer::FramePacer() : lastMeasure(SteadyClock::now()), nextDeadline(lastMeasure) {}

double FramePacer::MeasureFrame() {
    const auto now = SteadyClock::now();
    const std::chrono::duration<double> elapsed = now - lastMeasure;
    lastMeasure = now;
    return elapsed.count();
}

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    if (framesPerSecond <= 0) {
        return;
    }
    const auto period = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    // Counting from the old deadline keeps oversleeping from adding up. At 50 frames per second a
    // deadline of 1000 ms becomes 1020: at 1008 it sleeps 12 ms, at 1025 it restarts from 1025.
    nextDeadline += period;
    const auto now = SteadyClock::now();
    if (nextDeadline < now) {
        nextDeadline = now;
        return;
    }
    std::this_thread::sleep_until(nextDeadline);
}

}  // namespace gallop::engine::app
