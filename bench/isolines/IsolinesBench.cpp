// Contour tracing on a large noisy grid: the time of tracing and joining one level, with the
// number of pieces and lines. A join that rescans its list per point takes hours here; the
// indexed one takes seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "gui/core/isolines_b.h"

int main(int argc, char** argv)
{
    const int side = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (side < 2) {
        std::fprintf(stderr, "grid side must be at least 2\n");
        return 1;
    }
    // A gentle slope with noise: many short closed lines and a few long ones.
    std::mt19937 random(42);
    std::normal_distribution<double> noise(0.0, 2.0);
    std::vector<double> heights(static_cast<size_t>(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            heights[static_cast<size_t>(j) * side + i] = 0.01 * (i + j) + noise(random);
    RGridSize size;
    size.Set(side, side);
    for (double level : {5.0, 0.01 * side}) {
        CIsoLines iso;
        std::vector<AV2> lines;
        const auto start = std::chrono::steady_clock::now();
        iso.Compute(heights, size, level, lines);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("grid %d x %d, level %g: %zu pieces, %zu lines, %.2f s\n", side, side, level,
                    iso.segments.size(), lines.size(), seconds);
    }
    return 0;
}
