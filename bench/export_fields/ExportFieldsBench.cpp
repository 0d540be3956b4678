// The GIS export of the example whose first source holds n field lines more than its own (a
// hand-made or generated project): the one reading of the text, the generic reader under the
// export, which puts every field line into the element (the export's field insertion), and
// the whole export from the project file to the written GIS set (its information lines are
// not shown; a box it would show is written to stderr). Each field line searched every key read before it, so n lines cost
// n * n / 2 key comparisons (30,000 lines took the export 7.8 s); now ten times the lines take
// about ten times as long.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/BenchFiles.h"
#include "formats/ProjectText.h"
#include "formats/WlpData.h"
#include "foundation/UiServices.h"
#include "project/gis/GisStructure.h"
#include "project/gis/ImportExport.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The example's project with n field lines after the name of its first source.
std::string ManyFieldsProject(const std::string& example, int n)
{
    const std::string m = "\xA8";
    const std::string name = m + "Name" + m + "\tStand 300m" + m + "\r\n";
    const std::size_t at = example.find(name);
    if (at == std::string::npos)
        return std::string();
    std::string fields;
    for (int i = 0; i < n; ++i)
        fields += m + "Feld" + std::to_string(i) + m + "\t" + std::to_string(i) + "\r\n";
    std::string text = example;
    text.insert(at + name.size(), fields);
    return text;
}

// The project folder: the example's files, the project text replaced.
bool MakeProject(const std::string& folder, const std::string& text)
{
    std::error_code error;
    fs::create_directories(folder, error);
    for (const auto& entry : fs::directory_iterator(QUARVEL_EXAMPLE_PROJECT, error))
        fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(), fs::copy_options::overwrite_existing,
                      error);
    return !error && bench::WriteText(folder + "/Schiessanlage.wlp", text);
}

// The export's information lines are left out of the figures; a box is an answer the
// benchmark did not foresee: it is named and answered No, as the console programs answer.
class CQuietUi : public CUiServices {
public:
    int32_t Box(EBoxKind, const std::string& text, const std::string& caption) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return 7;
    }
    void InfoClear() override {}
    void InfoAddLine(const std::string&) override {}
    void InfoShow() override {}
    void ProcessEvents() override {}
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts = bench::CountsFromArguments(argc, argv);
    if (argc < 2)
        counts = {3000, 10000, 30000, 60000};
    const std::string example = FileText(fs::path(QUARVEL_EXAMPLE_PROJECT) / "Schiessanlage.wlp");
    const std::string folder = bench::MakeBenchFolder("quarvel-export-fields-bench");
    if (folder.empty())
        return 1;
    CQuietUi quiet;
    SetUiServices(&quiet);
    int status = 0;
    for (const int n : counts) {
        const std::string text = ManyFieldsProject(example, n);
        const std::string project = folder + "/Projekt/";
        if (n < 1 || text.empty() || !MakeProject(project, text)) {
            std::fprintf(stderr, "cannot write a project of %d fields\n", n);
            status = 1;
            break;
        }
        auto start = std::chrono::steady_clock::now();
        const CProjectText reading = CProjectText::FromFile(project + "Schiessanlage.wlp");
        const double textRead = bench::Seconds(start);
        start = std::chrono::steady_clock::now();
        CWlpData data;
        const bool taken = data.ReadWlpText(reading, IsExchangedNumber);
        const double insertion = bench::Seconds(start);

        start = std::chrono::steady_clock::now();
        CImportExport exporter;
        std::string areas, buildings, topo, topo2, topo3, image, image2, image3, message;
        int32_t code = exporter.ExportProjectPrepare(project + "Schiessanlage.wlp", "", areas, buildings, topo, topo2,
                                                     topo3, image, image2, image3, message);
        const std::string exportFolder = folder + "/GIS-" + std::to_string(n) + "/";
        if (code == 0) {
            fs::create_directories(exportFolder);
            code = exporter.ExportProject("", "", "", "", "", exportFolder, message);
        }
        const double whole = bench::Seconds(start);
        const std::string failed = code == 0 ? std::string() : " (code " + std::to_string(code) + ")";
        std::printf("%6d fields: reading %.3f s%s, field insertion %.3f s%s, whole export %.3f s%s\n", n, textRead,
                    reading.Fault() ? " (refused)" : "", insertion, taken ? "" : " (failed)", whole, failed.c_str());
        std::fflush(stdout);
    }
    SetUiServices(nullptr);
    std::error_code error;
    fs::remove_all(folder, error);
    return status;
}
