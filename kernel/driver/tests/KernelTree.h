// Test support of the kernel driver: a kernel folder "prog/" with its path file and tables,
// and a project folder "proj/" with the project "site.wlp", its parameter file (the
// shooting product's defaults with the test's changes), a 4 x 4 terrain grid and a
// ground-cover file. Every text is written with CR LF. And the bundled example as a run
// folder, for the tests that run the built kernel on it.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/parameters/LanguageCommonParameter.h"
#include "foundation/tests/support/ReaderNoticePipe.h"
#include "platform/Spawn.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SharedSweep.h"
#include "platform/tests/support/TempFolder.h"

namespace kernel_test {

inline const std::string kMarker = "\xA8";

inline std::string CrLf(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The lines of a text, split at CR LF (a last line without it is kept).
inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

inline bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// One field line of the tagged project format.
inline std::string Field(const std::string& name, const std::string& value)
{
    return kMarker + name + kMarker + "\t" + value + "\r\n";
}

// Runs `argv` in `workingFolder` with standard input /dev/null; its console output goes to
// `consoleFile` and then into `console`. The exit code, -1 when it could not start.
inline int RunProgram(const std::vector<std::string>& argv, const std::string& workingFolder,
                      const std::string& consoleFile, std::string& console, bool* noticed = nullptr)
{
    const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = workingFolder;
    // With `noticed`, as the front end starts it: the reader notice's pipe.
    const test_support::ReaderNoticePipe notice;
    if (noticed != nullptr)
        notice.PassTo(options);
    const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
    close(fd);
    console = test_support::ReadBytes(consoleFile);
    if (noticed != nullptr)
        *noticed = notice.Given();
    return result.started ? result.exitCode : -1;
}

// The bundled example (examples/Schiessanlage) ready to run: its kernel files with the built
// kernel, the ballistics library and its table in the folder `prog`, a copy of its project in
// the folder `proj` (both ending in "/", their parent folders there).
inline void CopyExample(const std::string& prog, const std::string& proj)
{
    namespace fs = std::filesystem;
    const fs::path example = fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage");
    fs::copy(example / "Programm", prog, fs::copy_options::recursive);
    fs::copy(example / "Projekt", proj, fs::copy_options::recursive);
    for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"}) {
        fs::copy_file(fs::path(QUARVEL_BIN_DIR) / file, prog + file);
    }
}

// Replaces the first `from` in the file by `to`, byte for byte; false (the file unchanged)
// when it does not hold `from`.
inline bool ReplaceInFile(const std::string& file, const std::string& from, const std::string& to)
{
    std::string text = test_support::ReadBytes(file);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    text.replace(at, from.size(), to);
    return test_support::WriteBytes(file, text);
}

// The example's terrain, 150 x 120 cells of 10 m from (2612000, 1198000), as an ESRI grid of
// one ground type everywhere: rock (TYPE_ID 4), which gives the example's levels that no
// forest or meadow gives.
inline std::string ExampleRockGrid()
{
    std::string grid = "ncols 150\r\nnrows 120\r\nxllcorner 2612000\r\nyllcorner 1198000\r\ncellsize 10\r\n"
                       "NODATA_value -9999\r\n";
    for (int row = 0; row < 120; ++row) {
        for (int column = 0; column < 150; ++column) {
            grid += column == 0 ? "4" : " 4";
        }
        grid += "\r\n";
    }
    return grid;
}

// A twin with the head of `twin` (a real one of root's run: its fingerprint, sizes and count)
// and rock in every cell.
inline std::string RockTwinOf(const std::string& twin)
{
    std::string rock = twin.substr(0, 24);
    for (std::size_t cell = 24; cell + 1 < twin.size(); cell += 2) {
        rock += std::string("\x04\x00", 2);
    }
    return rock;
}

// nobody, or root, puts `bytes` under `name` with `mode`: over what stands there when the folder
// lets them (a file made beside it and renamed over it). 0 when done.
inline int PutBeside(const std::string& name, const std::string& bytes, mode_t mode, bool nobodys)
{
    const auto put = [&name, &bytes, mode] {
        const std::string made = name + ".neu";
        if (!test_support::WriteBytes(made, bytes) || chmod(made.c_str(), mode) != 0) {
            return 1;
        }
        if (rename(made.c_str(), name.c_str()) != 0) {
            unlink(made.c_str());
            return 2;
        }
        return 0;
    };
    return nobodys ? test_support::RunAsNobody(put) : put();
}

struct RProjectSpec {
    std::string Terrain = "dtm.asc";
    std::string Areas = "areas.txt";
    std::string Buildings;
    // The field lines of one shooting-house element (name first); none when empty.
    std::vector<std::string> House;
};

class KernelTree {
public:
    explicit KernelTree(const test_support::TempFolder& temp) : mTemp(temp) {}

    std::string Prog() const { return mTemp.File("prog/"); }
    std::string Proj() const { return mTemp.File("proj/"); }
    std::string ProjectFile() const { return Proj() + "site.wlp"; }
    std::string LogFolder() const { return Proj() + "Log/"; }
    std::string OutFolder() const { return Proj() + "Out/"; }

    // The kernel folder: path file, band table, ground types, weapons and the four
    // surface tables; `withAreaDefs` names the ground-type table as "Flaechen-DB".
    void WriteProgramFolder(bool withAreaDefs = true) const
    {
        std::vector<std::string> paths = {
            "// Path file of the kernel driver tests", "Parameter = param.txt",
            "Frequenztabellen = Freq.txt", "Oberflaechentypen = surf.txt",
            "Schallabsorption = absorption.txt", "Schalldaemmung = insulation.txt",
            "Oberflaechenstrukturen = structures.txt", "Waffen = Waffen.txt",
            "Logdateipfad = Log", "Errdateipfad = Log", "Statusdateipfad = Log",
            "OutDetailsPfad = Out", "OutBasicPfad = Out", "OutMeteoPfad = Out",
            "OutReflePfad = Out", "OutWaldPfad = Out", "Plotpfad = Out"};
        if (withAreaDefs) {
            paths.push_back("Flaechen-DB = Boden.txt");
        }
        std::string text;
        for (const std::string& line : paths) {
            text += line + "\r\n";
        }
        mTemp.Write("prog/PathsQuarvel.txt", text);
        for (const char* table : {"Freq.txt", "Boden.txt", "Waffen.txt"}) {
            mTemp.Write(std::string("prog/") + table,
                        test_support::ReadBytes(test_support::DataFile(table)));
        }
        mTemp.Write("prog/surf.txt", CrLf({"OBJECTID\tDK_SCHAABS\tDK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID",
                                           "1\t10\t20\t30\tBeton\t101", "END", "END"}));
        mTemp.Write("prog/absorption.txt", CrLf({"VALUE\tTYPE_ID", "A2\t10", "END", "END"}));
        mTemp.Write("prog/insulation.txt", CrLf({"VALUE\tTYPE_ID", "D1\t20", "END", "END"}));
        mTemp.Write("prog/structures.txt", CrLf({"VALUE\tTYPE_ID", "glatt\t30", "END", "END"}));
    }

    // The project with "Globale_Daten" and empty source and receiver groups; its terrain
    // and ground-cover files.
    void WriteProject(const RProjectSpec& spec = {}) const
    {
        std::string text = CrLf({"Projekt der Kerntests", kMarker + "Start" + kMarker, "",
                                 kMarker + kMarker + kMarker + "Globale_Daten",
                                 kMarker + "N" + kMarker + "\t1", "",
                                 kMarker + kMarker + "Globale_Daten"});
        text += Field("TOPO", spec.Terrain) + Field("KARTENBILD", "") +
                Field("PRIM\xE4RFL\xE4" "CHEN", spec.Areas) + Field("GEBAEUDE", spec.Buildings);
        // No source; one receiver in the middle of the terrain, 2 m above it.
        text += CrLf({"", kMarker + kMarker + kMarker + "Quelle", kMarker + "N" + kMarker + "\t0",
                      "", kMarker + kMarker + kMarker + "Empfangspunkt",
                      kMarker + "N" + kMarker + "\t1", "", kMarker + kMarker + "Empfangspunkt"});
        text += Field("NAME", "E1") + Field("GEB\xE4UDE", "") + Field("KOOR", "600150\t200150\t2");
        for (const char* group : {"Hindernis", "Hochblende"}) {
            text += CrLf({"", kMarker + kMarker + kMarker + group, kMarker + "N" + kMarker + "\t0"});
        }
        text += CrLf({"", kMarker + kMarker + kMarker + "Sch\xFCtzenhaus",
                      kMarker + "N" + kMarker + (spec.House.empty() ? "\t0" : "\t1")});
        if (!spec.House.empty()) {
            text += CrLf({"", kMarker + kMarker + "Sch\xFCtzenhaus"});
            for (const std::string& line : spec.House) {
                const std::size_t tab = line.find('\t');
                text += Field(line.substr(0, tab), line.substr(tab + 1));
            }
        }
        text += CrLf({"", kMarker + kMarker + kMarker + "Meteosituation", kMarker + "N" + kMarker + "\t0"});
        mTemp.Write("proj/site.wlp", text);
        // 30 x 30 cells of 10 m from (600000, 200000), rising 1 m per cell eastwards.
        std::string grid = CrLf({"ncols 30", "nrows 30", "xllcorner 600000", "yllcorner 200000",
                                 "cellsize 10", "NODATA_value -9999"});
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 30; ++column) {
                grid += (column == 0 ? "" : " ") + std::to_string(400 + column);
            }
            grid += "\r\n";
        }
        mTemp.Write("proj/dtm.asc", grid);
        mTemp.Write("proj/areas.txt", CrLf({"// no area"}));
    }

    // The shooting product's default parameters, with `changes` applied: a value replaces
    // the key's value, nullopt drops the key; keys not in the defaults are appended.
    void WriteParameters(const std::map<std::string, std::optional<std::string>>& changes) const
    {
        const std::string defaults = mTemp.File("defaults.txt");
        CLanguageCommonParams catalogue;
        ASSERT_TRUE(catalogue.WriteDefaultParameters(defaults, kShootingProduct));
        std::map<std::string, std::optional<std::string>> left = changes;
        std::string text;
        for (const std::string& line : LinesOf(test_support::ReadBytes(defaults))) {
            const std::string key = line.substr(0, line.find(' '));
            const auto change = left.find(key);
            if (change == left.end()) {
                text += line + "\r\n";
                continue;
            }
            if (change->second) {
                text += key + "     " + *change->second + "\r\n";
            }
            left.erase(change);
        }
        for (const auto& [key, value] : left) {
            if (value) {
                text += key + "     " + *value + "\r\n";
            }
        }
        mTemp.Write("proj/param.txt", text);
    }

    // A tree the built kernel runs on: the kernel folder with the kernel, the project and
    // the quiet parameters.
    void WriteRunnable() const
    {
        WriteProgramFolder();
        std::filesystem::copy_file(std::filesystem::path(QUARVEL_BIN_DIR) / "quarvel_Kernel", Prog() + "quarvel_Kernel");
        WriteProject();
        WriteParameters(QuietParameters());
    }

    // The parameters every test starts from: no pop-up, no numbering, no deletion.
    static std::map<std::string, std::optional<std::string>> QuietParameters()
    {
        return {{"ErrorPopUp", "0"}, {"FileNameNumbers", "0"}, {"DeleteOutput", "0"},
                {"MaxThreads", "0"}};
    }

    static constexpr int32_t kShootingProduct = 1;

private:
    const test_support::TempFolder& mTemp;
};

// The fixture of the tests between users: they run only as root (who may act as "nobody"),
// with the umask 022 of a usual account, put back afterwards; the sweep's own.
using TwoUsersTest = test_support::sweep::CSweepTest;

} // namespace kernel_test
