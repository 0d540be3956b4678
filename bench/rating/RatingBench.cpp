// The rating program at two sizes: quarvelLr (an optimised copy, with the limit-value tables
// beside it) rates the day and evening point results of n receivers, four sources each, by
// annex 7 ("A7P") and by annex 9 ("A9P"); the wall time of each run is printed. When each
// result row looked its receiver up among all receivers, ten times the receivers took a
// hundred times as long (4,000: 1.5 s, 40,000: 153 s); now the time grows about tenfold.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/BenchFiles.h"
#include "platform/Spawn.h"

namespace {

namespace fs = std::filesystem;

const char* const kSources[] = {"Stand 300m", "Stand 50m", "Stand 25m", "Pistole"};

// A point-result file as the kernel writes it: the time group, the table of n receivers with
// the four sources each, the project with the receivers appended.
std::string Results(int n, const std::string& period)
{
    const std::string m = "\xA8";
    std::string text = "+------------------------------------------------------------+\r\n"
                       "| quarvel_Kernel - Berechnungsresultate                      |\r\n"
                       "+------------------------------------------------------------+\r\n\r\n"
                       "Zeitgruppe: " + period + "\r\n\r\n"
                       "Empf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe\tElevation\tLAE(MK)\tLAE(GK)\tLAE(Det)\tLAE\tLAFmax\r\n";
    for (int i = 0; i < n; ++i) {
        int s = 0;
        for (const char* source : kSources) {
            const std::string level = std::to_string(50 + (i + 3 * s) % 30) + ".25";
            text += "EP " + std::to_string(i) + ";" + std::to_string(i % 7) + "\tB" + std::to_string(i % 50) + "\t" +
                    source + "\tGEW90\t    0.0\t" + level + "\t    0.0\t    0.0\t" + level + "\t" + level + "\r\n";
            ++s;
        }
    }
    text += "\r\nQuarvel Projektdatei\r\n\r\n" + m + "Start" + m + "\r\n\r\n" + m + m + m + "Empfangspunkt\r\n" + m +
            "N" + m + "\t" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i) {
        text += "\r\n" + m + m + "Empfangspunkt\r\n" + m + "NAME" + m + "\tEP " + std::to_string(i) + ";" +
                std::to_string(i % 7) + "\r\n" + m + "GEB\xC4UDE" + m + "\tB" + std::to_string(i % 50) + "\r\n" + m +
                "KOOR" + m + "\t" + std::to_string(2600000 + 10 * (i % 500)) + "\t" +
                std::to_string(1200000 + 10 * (i / 500)) + "\t4\r\n";
    }
    return text + "\r\n";
}

// Runs the copy in the folder; the exit code, -1 when it did not start.
int Rate(const std::string& folder, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {folder + "/bin/quarvelLr"};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string console = folder + "/console.txt";
    const int fd = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = folder;
    const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
    close(fd);
    return result.started ? result.exitCode : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> counts = bench::CountsFromArguments(argc, argv);
    const std::string folder = bench::MakeBenchFolder("quarvel-rating-bench");
    if (folder.empty()) {
        return 1;
    }
    fs::create_directories(folder + "/bin");
    fs::copy_file(QUARVEL_RATING_PROGRAM, folder + "/bin/quarvelLr");
    const std::string limits = "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\tII\tWOHNEN\t55\t60\t65\r\nEND\r\n";
    std::string a7 = "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\nWerkHalbtage\t40\t10\t0\t0\t0\t0\r\n"
                     "SonnHalbtage\t4\t2\t0\t0\t0\t0\r\n";
    std::string a9 = "QUELLE\tTAG\tABEND\r\n";
    for (const char* source : kSources) {
        a7 += std::string(source) + "\t1000\t200\t0\t0\t0\t0\r\n";
        a9 += std::string(source) + "\t100\t20\r\n";
    }
    std::string buildings = "OBJECTID\tGEMEINDE\tADRESSE\tES\tPLZ\tORT\tNUTZUNG\r\n";
    for (int b = 0; b < 50; ++b)
        buildings += "B" + std::to_string(b) + "\tTalheim\tFeldweg " + std::to_string(b) + "\tII\t9999\tTalheim\tWOHNEN\r\nEND\r\n";
    if (!bench::WriteText(folder + "/bin/GrenzwerteA7.txt", limits) ||
        !bench::WriteText(folder + "/bin/GrenzwerteA9.txt", limits) ||
        !bench::WriteText(folder + "/betrieb7.txt", a7 + "END\r\n") ||
        !bench::WriteText(folder + "/betrieb9.txt", a9 + "END\r\n") ||
        !bench::WriteText(folder + "/gebaeude.txt", buildings + "END\r\n")) {
        std::fprintf(stderr, "cannot write the inputs into %s\n", folder.c_str());
        return 1;
    }
    int status = 0;
    std::printf("%10s %10s %10s\n", "receivers", "A7P [s]", "A9P [s]");
    for (const int n : counts) {
        if (n < 1 || !bench::WriteText(folder + "/day.wlr", Results(n, "Tag")) ||
            !bench::WriteText(folder + "/eve.wlr", Results(n, "Abend"))) {
            std::fprintf(stderr, "cannot write the results of %d receivers\n", n);
            status = 1;
            continue;
        }
        auto start = std::chrono::steady_clock::now();
        const int code7 = Rate(folder, {"A7P", "gebaeude.txt", "betrieb7.txt", "day.wlr", "eve.wlr", "80", "20", "lr7.txt"});
        const double a7Seconds = bench::Seconds(start);
        start = std::chrono::steady_clock::now();
        const int code9 = Rate(folder, {"A9P", "gebaeude.txt", "betrieb9.txt", "day.wlr", "eve.wlr", "lr9.txt"});
        const double a9Seconds = bench::Seconds(start);
        std::printf("%10d %10.2f %10.2f\n", n, a7Seconds, a9Seconds);
        if (code7 != 0 || code9 != 0) {
            std::fprintf(stderr, "quarvelLr ended with %d (A7P) and %d (A9P); see %s/console.txt\n", code7, code9,
                         folder.c_str());
            status = 1;
        }
    }
    std::error_code ignored;
    if (status == 0)
        fs::remove_all(folder, ignored);
    return status;
}
