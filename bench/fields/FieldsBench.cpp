// The reading of a project whose one source holds n field lines (a hand-made or generated
// file): the one reading of the text, the same file asked for again as a run asks for it once
// per group, and the kernel's group reader of the sources. A check for doubled fields that
// compared every field line with every other one grew with the square of n; now ten times the
// lines take about ten times as long, and a second reading of unchanged bytes costs the read.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/BenchFiles.h"
#include "formats/ProjectText.h"
#include "formats/TriFormInputs.h"

namespace {

std::string FieldsProject(int n)
{
    const std::string m = "\xA8";
    std::string text = "// Quarvel Projektdatei\r\n\r\n" + m + "Start" + m + "\r\n\r\n" + m + m + m + "Quelle\r\n" + m +
                       "N" + m + "\t1\r\n\r\n" + m + m + "Quelle\r\n" + m + "Name" + m + "\tStand" + m + "\r\n" + m +
                       "Koor" + m + "\t2612595\t1198500\t1.2\r\n" + m + "Ziel" + m + "\t2612895\t1198500\t1\r\n" + m +
                       "Waffe" + m + "\tGP90" + m + "\r\n";
    for (int i = 0; i < n; ++i) {
        text += m + "Feld" + std::to_string(i) + m + "\t" + std::to_string(i) + "\r\n";
    }
    return text + "\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> counts = bench::CountsFromArguments(argc, argv);
    const std::string folder = bench::MakeBenchFolder("quarvel-fields-bench");
    if (folder.empty()) {
        return 1;
    }
    const std::string file = folder + "/fields.wlp";
    int status = 0;
    for (const int n : counts) {
        if (n < 1 || !bench::WriteText(file, FieldsProject(n))) {
            std::fprintf(stderr, "cannot write a project of %d fields\n", n);
            status = 1;
            break;
        }
        auto start = std::chrono::steady_clock::now();
        const CProjectText text = CProjectText::FromFile(file);
        const double first = bench::Seconds(start);
        start = std::chrono::steady_clock::now();
        const CProjectText again = CProjectText::FromFile(file);
        const double second = bench::Seconds(start);
        start = std::chrono::steady_clock::now();
        CTriFormInputs reader("Quelle");
        reader.SwitchLoggerOff();
        const bool read = reader.ReadInputs(file, "NAME KOOR ZIEL WAFFE");
        const double group = bench::Seconds(start);
        std::printf("%6d fields: reading %.3f s%s, again %.3f s, group reader %.3f s%s\n", n, first,
                    text.Fault() ? " (refused)" : "", second, group, read ? "" : " (failed)");
        (void)again;
    }
    std::remove(file.c_str());
    rmdir(folder.c_str());
    return status;
}
