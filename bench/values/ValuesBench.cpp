// The reading of a project whose one source's place line holds n values after its own three
// (a hand-made or generated file): the one reading of the text, the check of every value a run
// reads (numbers and the table of needs), the reader under the GIS export and the kernel's
// group reader of the sources. Each of them asked for a value by splitting the whole line
// again, so a line of n values cost n times its length; now ten times the values take about
// ten times as long.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/BenchFiles.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpData.h"

namespace {

std::string ValuesProject(int n)
{
    const std::string m = "\xA8";
    std::string place = m + "Koor" + m + "\t2612595\t1198500\t1.2";
    for (int i = 0; i < n; ++i) {
        place += "\t1";
    }
    return "// Quarvel Projektdatei\r\n\r\n" + m + "Start" + m + "\r\n\r\n" + m + m + m + "Quelle\r\n" + m + "N" + m +
           "\t1\r\n\r\n" + m + m + "Quelle\r\n" + m + "Name" + m + "\tStand" + m + "\r\n" + place + "\r\n" + m +
           "Ziel" + m + "\t2612895\t1198500\t1\r\n" + m + "Waffe" + m + "\tGP90" + m + "\r\n\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> counts = bench::CountsFromArguments(argc, argv);
    const std::string folder = bench::MakeBenchFolder("quarvel-values-bench");
    if (folder.empty()) {
        return 1;
    }
    const std::string file = folder + "/values.wlp";
    int status = 0;
    for (const int n : counts) {
        if (n < 1 || !bench::WriteText(file, ValuesProject(n))) {
            std::fprintf(stderr, "cannot write a project of %d values\n", n);
            status = 1;
            break;
        }
        auto start = std::chrono::steady_clock::now();
        const CProjectText text = CProjectText::FromFile(file);
        const double reading = bench::Seconds(start);
        start = std::chrono::steady_clock::now();
        const bool faulty = FirstValueFault(text, RProjectRun{EProjectReader::Kernel, false, false}).has_value();
        const double check = bench::Seconds(start);
        start = std::chrono::steady_clock::now();
        CWlpData data;
        const bool taken = data.ReadWlpText(text, [](std::string_view, std::string_view key) { return key == "Koor"; });
        const double generic = bench::Seconds(start);
        start = std::chrono::steady_clock::now();
        CTriFormInputs reader("Quelle");
        reader.SwitchLoggerOff();
        const bool read = reader.ReadInputs(file, "NAME KOOR ZIEL WAFFE");
        const double group = bench::Seconds(start);
        std::printf("%7d values: reading %.3f s%s, value check %.3f s%s, generic reader %.3f s%s, group reader %.3f s%s\n",
                    n, reading, text.Fault() ? " (refused)" : "", check, faulty ? " (a fault)" : "", generic,
                    taken ? "" : " (failed)", group, read ? "" : " (failed)");
    }
    std::remove(file.c_str());
    rmdir(folder.c_str());
    return status;
}
