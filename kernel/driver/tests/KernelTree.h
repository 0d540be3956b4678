// Test support of the kernel driver: a kernel folder "prog/" with its path file and tables,
// and a project folder "proj/" with the project "site.wlp", its parameter file (the
// shooting product's defaults with the test's changes), a 4 x 4 terrain grid and a
// ground-cover file. Every text is written with CR LF.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/parameters/LanguageCommonParameter.h"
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

struct RProjectSpec {
    std::string Terrain = "dtm.asc";
    std::string Areas = "areas.txt";
    std::string Buildings;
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
        for (const char* table : {"surf.txt", "absorption.txt", "insulation.txt", "structures.txt"}) {
            mTemp.Write(std::string("prog/") + table, CrLf({"// not read by these tests"}));
        }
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
        text += CrLf({"", kMarker + kMarker + kMarker + "Quelle", kMarker + "N" + kMarker + "\t0",
                      "", kMarker + kMarker + kMarker + "Empfangspunkt",
                      kMarker + "N" + kMarker + "\t0"});
        mTemp.Write("proj/site.wlp", text);
        mTemp.Write("proj/dtm.asc",
                    CrLf({"ncols 4", "nrows 4", "xllcorner 600000", "yllcorner 200000",
                          "cellsize 10", "NODATA_value -9999", "400 401 402 403",
                          "400 401 402 403", "400 401 402 403", "400 401 402 403"}));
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

} // namespace kernel_test
