#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace gallop::core {

// Shuffles driven by the caller's random source (anything with Next(bound) returning a uniform
// integer in 0..bound-1), so that two devices with the same generator state shuffle alike.
class RandomUtils {
  public:
    // Fisher-Yates from the end: draws exactly size - 1 numbers, largest bound first.
    template <class Random, class List>
    static void Shuffle(Random& random, List& list) {
        auto n = static_cast<int>(std::size(list));
        while (n > 1) {
            const int k = random.Next(n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // A two-dimensional array shuffled over all cells in row-major order.
    template <class Random, class T, std::size_t Rows, std::size_t Columns>
    static void Shuffle(Random& random, std::array<std::array<T, Columns>, Rows>& grid) {
        constexpr int columns = static_cast<int>(Columns);
        for (int i = static_cast<int>(Rows * Columns) - 1; i >= 1; --i) {
            const int j = random.Next(i + 1);
            using std::swap;
            swap(
                grid[static_cast<std::size_t>(i / columns)][static_cast<std::size_t>(i % columns)],
                grid[static_cast<std::size_t>(j / columns)][static_cast<std::size_t>(j % columns)]);
        }
    }
};

}  // namespace gallop::core
