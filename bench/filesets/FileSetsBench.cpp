// The judgement of a set's record at two sizes: a record beside a result names n members (a
// record planted there, or left by a set of many files), each missing, and the readers ask
// whether the result belongs to a set replaced in part (platform::IncompleteSetOf); the wall
// time of that question is printed. When each member line was compared with every line read
// before it, 40,000 members took 3.96 s; now ten times the members take about ten times as long.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TempFiles.h"

namespace {

namespace fs = std::filesystem;

// A whole record of `n` members that all are missing now and were before: "-" before and after.
std::string Record(int n)
{
    std::string text = "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)\r\nDateien: " + std::to_string(n) + "\r\n";
    for (int i = 1; i <= n; ++i) {
        text += std::to_string(i) + "\t-\t0/0000000000000000\tGrid_" + std::to_string(i) + ".wlm\r\n";
    }
    return text + "Ende\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {4000, 40000};
    }
    const fs::path folder = fs::temp_directory_path() / ("quarvel-filesets-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "Result.wlr") << "rows\r\n";
    double first = 0.0;
    for (const int n : counts) {
        std::ofstream(folder / "Result.wlr.~quarvelset", std::ios::binary) << Record(n);
        const auto start = std::chrono::steady_clock::now();
        const std::string record = platform::IncompleteSetOf(folder.string() + "/Result.wlr");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%6d members: %.3f s (%s)\n", n, seconds, record.empty() ? "whole" : "named");
        if (first == 0.0) {
            first = seconds;
        } else {
            std::printf("ratio to the first: %.1f (goal: about %.0f)\n", seconds / first,
                        static_cast<double>(n) / counts.front());
        }
    }
    fs::remove_all(folder);
    return 0;
}
