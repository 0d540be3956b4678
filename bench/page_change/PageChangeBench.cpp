// The front end's page change on a project of many receivers (the steps are described with
// RunPageChange). Each size runs in a process of its own, so that one size's forms and memory
// do not weigh on the next; the first size's times are the measure of the others': ten times
// the receivers should take about ten times as long, not a hundred.
//
//   page_change_bench [receiver counts, default 5000 50000]
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/common/BenchFiles.h"
#include "gui/main/tests/support/PageChangeScenario.h"

namespace {

using front_end_test::RPageChangeFigures;

// One size in this process: a line for the user on standard output, the figures as they are
// in memory to the parent's pipe `figuresOut`.
int RunOne(int argc, char** argv, int n, int figuresOut)
{
    RPageChangeFigures f;
    const std::string failure = front_end_test::RunPageChange(argc, argv, QUARVEL_EXAMPLE_DIR, n, f);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    std::printf("%6d receivers: open %.2f s, to the receivers %.2f s, heights list %.2f s (%zu heights "
                "changed), next page after it %.2f s, save %.2f s, page menu to the receivers %.2f s, "
                "next page again %.2f s\n",
                n, f.open, f.toReceivers, f.heightsList, f.heightsChanged, f.down, f.save, f.menu, f.downAgain);
    std::fflush(stdout);
    return write(figuresOut, &f, sizeof f) == static_cast<ssize_t>(sizeof f) ? 0 : 1;
}

// Runs one size in a child process of this program; its figures, or false when it failed.
bool RunChild(const char* self, int n, RPageChangeFigures& figures)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(pipeEnds[0]);
        const std::string count = std::to_string(n);
        const std::string out = std::to_string(pipeEnds[1]);
        execl("/proc/self/exe", self, "--one", count.c_str(), out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    const ssize_t got = read(pipeEnds[0], &figures, sizeof figures);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == static_cast<ssize_t>(sizeof figures) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--one")
        return RunOne(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    std::vector<int> counts = bench::CountsFromArguments(argc, argv);
    if (argc == 1)
        counts = {5000, 50000};
    std::printf("Display: %s; load before: ", std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "none");
    std::fflush(stdout);
    std::system("cut -d' ' -f1-3 /proc/loadavg");
    std::vector<RPageChangeFigures> figures;
    for (const int n : counts) {
        if (n < 1) {
            std::fprintf(stderr, "no receiver count: %d\n", n);
            return 2;
        }
        RPageChangeFigures f;
        if (!RunChild(argv[0], n, f)) {
            std::fprintf(stderr, "the run of %d receivers failed\n", n);
            return 1;
        }
        figures.push_back(f);
    }
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const RPageChangeFigures& a = figures.front();
        const RPageChangeFigures& b = figures[i];
        std::printf("%d against %d receivers (%.0f times as many): next page %.1f times as long, "
                    "page menu after the save %.1f times as long (goal: under 15)\n",
                    b.receivers, a.receivers, double(b.receivers) / a.receivers, a.down > 0 ? b.down / a.down : 0.0,
                    a.menu > 0 ? b.menu / a.menu : 0.0);
    }
    return 0;
}
