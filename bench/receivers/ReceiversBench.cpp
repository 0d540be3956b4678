// The reading of a project's receivers at two sizes: the kernel's reading of the group
// "Empfangspunkt" (the group reader with its check for two receivers of one name) and the
// front end's save check (what the reading would refuse, asked of the same reader), each on a
// project of n receivers written into a temporary folder. A check that compared every
// receiver with every other grew with the square of n: ten times the receivers took a hundred
// times as long. Now the time grows about tenfold.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/common/BenchFiles.h"
#include "formats/TriFormInputs.h"
#include "project/Inputstriformcombined.h"

namespace {

// A project as the front end writes it, with n receivers of distinct names on a grid.
std::string ReceiverProject(int n)
{
    const std::string m = "\xA8";
    std::string text = "// Quarvel Projektdatei\r\n\r\n" + m + "Start" + m + "\r\n\r\n\r\n" + m + m + m +
                       "Empfangspunkt\r\n" + m + "N" + m + "\t" + std::to_string(n) + "\r\n";
    for (int i = 0; i < n; ++i) {
        text += "\r\n" + m + m + "Empfangspunkt\r\n" + m + "Name" + m + "\tEP " + std::to_string(i) + m +
                "\r\n#" + m + "Bemerkung" + m + "\t" + m + "\r\n" + m + "Geb\xE4ude" + m + "\t" + m + "\r\n" + m +
                "Koor" + m + "\t" + std::to_string(2600000 + 10 * (i % 500)) + "\t" +
                std::to_string(1200000 + 10 * (i / 500)) + "\t 4\r\n";
    }
    return text + "\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<int> counts = bench::CountsFromArguments(argc, argv);
    const std::string folder = bench::MakeBenchFolder("quarvel-receivers-bench");
    if (folder.empty()) {
        return 1;
    }
    const std::string file = folder + "/receivers.wlp";
    int status = 0;
    for (const int n : counts) {
        if (n < 1 || !bench::WriteText(file, ReceiverProject(n))) {
            std::fprintf(stderr, "cannot write a project of %d receivers\n", n);
            status = 1;
            break;
        }
        auto start = std::chrono::steady_clock::now();
        CTriFormInputs reader("Empfangspunkt");
        reader.SwitchLoggerOff();
        const bool read = reader.ReadInputs(file, "NAME GEB\xE4UDE KOOR");
        const double reading = bench::Seconds(start);

        start = std::chrono::steady_clock::now();
        const std::vector<std::string> refused = CTriformCombinedInputs::RefusedElements(file);
        const double check = bench::Seconds(start);
        std::printf("%6d receivers: kernel's reading %.3f s (%zu read%s), save check %.3f s (%zu refused)\n", n,
                    reading, reader.mInputs.size(), read ? "" : ", failed", check, refused.size());
    }
    std::remove(file.c_str());
    rmdir(folder.c_str());
    return status;
}
