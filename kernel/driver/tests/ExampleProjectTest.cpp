// The bundled example project (examples/Schiessanlage) computed by the built kernel as a
// process: a run folder with the example's kernel files, the kernel and the ballistics
// library in "Programm/" and a copy of the project in "Projekt/", standard input /dev/null.
// The runs must not depend on the number of job threads; at the free-field receiver the
// levels are checked against physics computed here (spherical spreading, ISO 9613-1 air
// absorption, IEC 61672 A-weighting, the Fast time weighting of a short impulse).
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::LinesOf;
using test_support::ReadBytes;
using test_support::TempFolder;

// The modes of the full example run.
const std::string kModes = "BMFR";
const std::string kRule87(87, '-');

std::vector<std::string> Split(const std::string& line, char separator = '\t')
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end = line.find(separator); end != std::string::npos;
         end = line.find(separator, start)) {
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

double Number(const std::string& text)
{
    return std::stod(Trim(text));
}

class ExampleRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GE(Proj().size(), 220U);
        fs::create_directories(Deep());
        kernel_test::CopyExample(Prog(), Proj());
        mParameters = ReadBytes(Proj() + "Parameter.txt");
    }

    // The programs and the project lie deep, as on a shared drive: the log's names grow
    // with the path, and a run must not report memory it did not keep.
    static constexpr const char* kDeep = "Schiessanlagen der Gemeinde mit langem Ordnernamen/"
                                         "Variante mit Wall und Blende beim Stand 300m und beim Pistolenstand/"
                                         "Unterlagen zur Baubewilligung, Stand Dezember/Akustische Berechnungen/";
    std::string Deep() const { return mTemp.File(kDeep); }
    std::string Prog() const { return Deep() + "Programm/"; }
    std::string Proj() const { return Deep() + "Projekt/"; }
    std::string Results() const { return Proj() + "Ausgabe/Resultate/"; }
    std::string Logs() const { return Proj() + "Ausgabe/Log/"; }
    std::string Status() const { return Proj() + "Ausgabe/Status/"; }

    // The example's parameter file with the values of `changes` (keys that are there).
    void SetParameters(const std::map<std::string, std::string>& changes)
    {
        std::string text;
        for (const std::string& line : LinesOf(mParameters)) {
            const std::string key = line.substr(0, line.find(' '));
            const auto change = changes.find(key);
            text += (change == changes.end() ? line : key + "     " + change->second + " ") + "\r\n";
        }
        for (const auto& [key, value] : changes) {
            ASSERT_TRUE(Contains(mParameters, "\r\n" + key + " ")) << key;
        }
        mTemp.Write(std::string(kDeep) + "Projekt/Parameter.txt", text);
    }

    // Runs the kernel on the project copy; the exit code, the console in mConsole.
    int Run(const std::string& kind, const std::string& modes)
    {
        return kernel_test::RunProgram({Prog() + "quarvel_Kernel", Proj() + "Schiessanlage.wlp",
                                        kind, modes},
                                       Proj(), mTemp.File("console.txt"), mConsole);
    }

    TempFolder mTemp{"quarvel-example"};
    std::string mParameters;
    std::string mConsole;
};

// The lines of a result file outside the program-info block at its start and outside the
// appended parameter file (which names the thread count of the run).
std::vector<std::string> ComparedLines(const std::string& text)
{
    const std::vector<std::string> lines = LinesOf(text);
    std::size_t begin = 0;
    int rules = 0;
    while (begin < lines.size() && rules < 3) {
        rules += lines[begin++] == kRule87 ? 1 : 0;
    }
    std::size_t end = lines.size();
    for (std::size_t i = begin + 1; i < lines.size(); ++i) {
        if (lines[i - 1] == kRule87 && Trim(lines[i]).ends_with("/Parameter.txt")) {
            end = i - 1;
            break;
        }
    }
    return {lines.begin() + static_cast<std::ptrdiff_t>(begin),
            lines.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::map<std::string, std::string> FilesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    return files;
}

TEST_F(ExampleRun, PointRunDoesNotDependOnTheThreadCount)
{
    SetParameters({{"MaxThreads", "1"}});
    ASSERT_EQ(Run("P", kModes), 0) << mConsole;
    const std::map<std::string, std::string> one = FilesIn(Results());

    // Every mode: its box, its log and its finished status; then the final stage.
    std::size_t boxes = 0;
    for (std::size_t at = mConsole.find(msg1029.Text()); at != std::string::npos;
         at = mConsole.find(msg1029.Text(), at + 1)) {
        ++boxes;
    }
    EXPECT_EQ(boxes, kModes.size());
    int statusFiles = 0;
    for (const auto& [name, text] : FilesIn(Status())) {
        EXPECT_TRUE(name.ends_with("Status.txt")) << name;
        EXPECT_EQ(text.substr(0, text.find('\t')), msg1313.Text()) << name;
        ++statusFiles;
    }
    EXPECT_EQ(statusFiles, static_cast<int>(kModes.size()) + 1);
    int logs = 0;
    for (const auto& [name, text] : FilesIn(Logs())) {
        EXPECT_TRUE(name.ends_with("Log.txt")) << name;
        ++logs;
    }
    EXPECT_EQ(logs, static_cast<int>(kModes.size()) + 1);
    EXPECT_TRUE(fs::exists(Logs() + "SchiessanlageFinalLog.txt"));
    for (const auto& entry : fs::recursive_directory_iterator(Proj())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
    EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg4137.Text()))) << mConsole;
    EXPECT_FALSE(fs::exists(Logs() + "MemoryLeak.txt"));

    SetParameters({{"MaxThreads", "4"}});
    ASSERT_EQ(Run("P", kModes), 0) << mConsole;
    const std::map<std::string, std::string> four = FilesIn(Results());
    ASSERT_EQ(one.size(), four.size());
    std::size_t compared = 0;
    for (const auto& [name, text] : one) {
        if (!(name.ends_with(".wlr") || name.ends_with(".wld") || name.ends_with(".wlt"))) {
            continue;
        }
        ASSERT_EQ(four.count(name), 1U) << name;
        const std::vector<std::string> a = ComparedLines(text);
        const std::vector<std::string> b = ComparedLines(four.at(name));
        EXPECT_GT(a.size(), 10U) << name;
        EXPECT_EQ(a, b) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 9U) << "three periods, three kinds of file";
    EXPECT_FALSE(fs::exists(Logs() + "MemoryLeak.txt"));

    // No weather situation has a share at night: the night table holds its head only.
    const std::vector<std::string> night = LinesOf(one.at("Schiessanlage_Nig.wlr"));
    const std::string head = "Empf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe\t";
    std::size_t at = 0;
    while (at < night.size() && !night[at].starts_with(head)) {
        ++at;
    }
    ASSERT_LT(at + 1, night.size());
    EXPECT_EQ(night[at + 1], "");
}

// ---- Physics at the free-field receiver ----

// One block of the detail file: its head fields and its rows by label.
struct RBlock {
    std::vector<std::string> Head;
    std::map<std::string, std::vector<double>> Rows;
};

std::vector<RBlock> DetailBlocks(const std::string& text, const std::string& receiver)
{
    std::vector<RBlock> blocks;
    RBlock* current = nullptr;
    for (const std::string& line : LinesOf(text)) {
        const std::vector<std::string> fields = Split(line);
        if (fields.size() > 4 && fields[0] == receiver) {
            blocks.push_back({fields, {}});
            current = &blocks.back();
            continue;
        }
        if (current == nullptr || fields.size() < 25 || Trim(fields[0]).empty()) {
            continue;
        }
        std::vector<double> values;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            values.push_back(Trim(fields[i]).empty() ? NAN : Number(fields[i]));
        }
        current->Rows[Trim(fields[0])] = values;
        if (Trim(fields[0]) == "Ltot") {
            current = nullptr;
        }
    }
    return blocks;
}

// Air absorption in dB/m after ISO 9613-1 at frequency f (Hz), temperature (deg C),
// relative humidity (%) and pressure (hPa).
double AlphaIso9613(double f, double celsius, double humidity, double hectoPascal)
{
    const double t = celsius + 273.15;
    const double t0 = 293.15;
    const double pr = hectoPascal / 1013.25;
    const double c = -6.8346 * std::pow(273.16 / t, 1.261) + 4.6151;
    const double h = humidity * std::pow(10.0, c) / pr;
    const double frO = pr * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h));
    const double frN = pr * std::pow(t / t0, -0.5) *
                       (9.0 + 280.0 * h * std::exp(-4.170 * (std::pow(t / t0, -1.0 / 3.0) - 1.0)));
    return 8.686 * f * f *
           (1.84e-11 / pr * std::sqrt(t / t0) +
            std::pow(t / t0, -2.5) * (0.01275 * std::exp(-2239.1 / t) / (frO + f * f / frO) +
                                      0.1068 * std::exp(-3352.0 / t) / (frN + f * f / frN)));
}

// IEC 61672-1 A-weighting of the 24 bands 25 Hz .. 5 kHz.
const double kAWeight[24] = {-44.7, -39.4, -34.6, -30.2, -26.2, -22.5, -19.1, -16.1,
                             -13.4, -10.9, -8.6,  -6.6,  -4.8,  -3.2,  -1.9,  -0.8,
                             0.0,   0.6,   1.0,   1.2,   1.3,   1.2,   1.0,   0.5};

// Height of the ESRI grid at (x, y), bilinear between the cell centres.
double GridHeight(const std::string& text, double x, double y)
{
    std::istringstream in(text);
    std::map<std::string, double> head;
    for (int i = 0; i < 6; ++i) {
        std::string key;
        double value = 0;
        in >> key >> value;
        head[key] = value;
    }
    const int nx = static_cast<int>(head["ncols"]);
    const int ny = static_cast<int>(head["nrows"]);
    const double cell = head["cellsize"];
    std::vector<double> z(static_cast<std::size_t>(nx) * ny);
    for (double& v : z) {
        in >> v;
    }
    const double north = head["yllcorner"] + ny * cell;
    const double u = (x - head["xllcorner"]) / cell - 0.5;
    const double w = (north - y) / cell - 0.5;
    const int i = static_cast<int>(std::floor(u));
    const int j = static_cast<int>(std::floor(w));
    const double fu = u - i, fw = w - j;
    const auto at = [&](int c, int r) { return z[static_cast<std::size_t>(r) * nx + c]; };
    return (1 - fw) * ((1 - fu) * at(i, j) + fu * at(i + 1, j)) +
           fw * ((1 - fu) * at(i, j + 1) + fu * at(i + 1, j + 1));
}

TEST_F(ExampleRun, FreeFieldReceiverFollowsSpreadingAirAbsorptionAndWeighting)
{
    ASSERT_EQ(Run("P", "B"), 0) << mConsole;
    const std::string wld = ReadBytes(Results() + "Schiessanlage.wld");
    const std::string wlr = ReadBytes(Results() + "Schiessanlage.wlr");
    // EP1 stands 4 m above the plain north of the stands, nothing between.
    const double rx = 2612600, ry = 1198700;
    const double rz = GridHeight(ReadBytes(Proj() + "Gelaende.txt"), rx, ry) + 4.0;
    const std::vector<RBlock> blocks = DetailBlocks(wld, "EP1 Feld");
    ASSERT_EQ(blocks.size(), 4U) << "muzzle blast and bang of the rifle, pistol, charge";

    int checked = 0;
    std::map<std::string, std::map<std::string, double>> laeByWeapon;
    for (const RBlock& block : blocks) {
        const std::string& kind = block.Head[4];
        const bool muzzle = kind == "M\xFCndungsknall";
        const bool detonation = kind == "Detonation";
        if (!muzzle && !detonation) {
            continue;
        }
        ASSERT_GE(block.Head.size(), 10U);
        const double dx = Number(block.Head[6]) - rx;
        const double dy = Number(block.Head[7]) - ry;
        const double dz = Number(block.Head[8]) - rz;
        const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
        const std::vector<double>& adiv = block.Rows.at("Adiv");
        const std::vector<double>& aatm = block.Rows.at("Aatm");
        const std::vector<double>& agr = block.Rows.at("AgrBar");
        const std::vector<double>& ltot = block.Rows.at("Ltot");
        double energyA = 0;
        for (int k = 0; k < 24; ++k) {
            const std::size_t b = static_cast<std::size_t>(k);
            EXPECT_NEAR(adiv[b], 20 * std::log10(r) + 10.79, 0.06) << block.Head[2] << " band " << k;
            const double f = 1000.0 * std::pow(2.0, (k - 16) / 3.0);
            const double expected = r * AlphaIso9613(f, 8.0, 76.0, 1013.0);
            EXPECT_NEAR(aatm[b], expected, 0.06 + 0.01 * expected) << block.Head[2] << " " << f << " Hz";
            EXPECT_GE(agr[b], -6.1) << block.Head[2] << " band " << k;
            energyA += std::pow(10.0, (ltot[b] + kAWeight[k]) / 10.0);
        }
        laeByWeapon[block.Head[3]][muzzle ? "MK" : "Det"] = 10 * std::log10(energyA);
        ++checked;
    }
    EXPECT_EQ(checked, 3);

    // The overview: LAE(MK), LAE(GK), LAE(Det), LAE, LAFmax per weapon.
    int rows = 0;
    for (const std::string& line : LinesOf(wlr)) {
        const std::vector<std::string> f = Split(line);
        if (f.size() != 10 || f[0] != "EP1 Feld") {
            continue;
        }
        const std::string& weapon = f[3];
        const double laeMk = Number(f[5]), laeDet = Number(f[7]);
        const double lae = Number(f[8]), lafMax = Number(f[9]);
        if (laeByWeapon[weapon].count("MK")) {
            EXPECT_NEAR(laeMk, laeByWeapon[weapon]["MK"], 0.1) << weapon;
        }
        if (laeByWeapon[weapon].count("Det")) {
            EXPECT_NEAR(laeDet, laeByWeapon[weapon]["Det"], 0.1) << weapon;
        }
        if (weapon == "PI09") {
            // One short impulse: LAFmax - LAE = 10 lg(1 s / 0.125 s).
            EXPECT_NEAR(lafMax - lae, 10 * std::log10(8.0), 0.15);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 3);
}

// The cell of `source`'s layer at (x, y) in a noise-map grid file, as stored (x 10).
int GridCell(const std::string& text, const std::string& source, double x, double y)
{
    const std::string m = "\xA8";
    std::map<std::string, double> head;
    std::vector<int> cells;
    bool inLayer = false;
    for (const std::string& line : LinesOf(text)) {
        const std::vector<std::string> f = Split(line);
        if (f.size() == 2 && f[0].size() > 2 && f[0].front() == m[0] && f[0].back() == m[0]) {
            const std::string key = f[0].substr(1, f[0].size() - 2);
            if (key == "Quelle") {
                inLayer = f[1] == source + m;
            } else if (key != "Karte" && key != "Quelle") {
                try {
                    head[key] = std::stod(f[1]);
                } catch (const std::exception&) {
                }
            }
            continue;
        }
        if (inLayer && !f.empty() && f[0].empty()) {
            for (std::size_t i = 1; i < f.size(); ++i) {
                cells.push_back(std::stoi(f[i]));
            }
        }
    }
    const int nx = static_cast<int>(head["SizeX"]);
    const int column = static_cast<int>(std::lround((x - head["KoordW"]) / head["Grid"]));
    const int row = static_cast<int>(std::lround((head["KoordN"] - y) / head["Grid"]));
    const std::size_t index = static_cast<std::size_t>(row) * nx + column;
    return index < cells.size() ? cells[index] : -99999;
}

TEST_F(ExampleRun, ReceiverOnACellCentreMatchesItsNoiseMapCell)
{
    ASSERT_EQ(Run("P", "B"), 0) << mConsole;
    std::map<std::string, double> lae;
    for (const std::string& line : LinesOf(ReadBytes(Results() + "Schiessanlage.wlr"))) {
        const std::vector<std::string> f = Split(line);
        if (f.size() == 10 && f[0] == "EP5 Rasterpunkt") {
            lae[f[2]] = Number(f[8]);
        }
    }
    ASSERT_EQ(lae.size(), 3U);
    ASSERT_EQ(Run("R", "B"), 0) << mConsole;
    const std::string grid = ReadBytes(Results() + "Schiessanlage_LAE.wlm");
    for (const auto& [source, level] : lae) {
        EXPECT_NEAR(GridCell(grid, source, 2612690, 1198570), level * 10, 1.0) << source;
    }
}

TEST_F(ExampleRun, PairsBeyondMaxDistanceAreSilentAndAFailedRunReportsNoLeak)
{
    // EP1 is 200 m from the rifle and 260 m from the pistol.
    SetParameters({{"MaxDistance", "230"}});
    ASSERT_EQ(Run("P", "B"), 0) << mConsole;
    std::map<std::string, std::string> lae;
    for (const std::string& line : LinesOf(ReadBytes(Results() + "Schiessanlage.wlr"))) {
        const std::vector<std::string> f = Split(line);
        if (f.size() == 10 && f[0] == "EP1 Feld") {
            lae[f[3]] = Trim(f[8]);
        }
    }
    EXPECT_EQ(lae["PI09"], "0.0");
    EXPECT_NE(lae["GP90"], "0.0");
    EXPECT_FALSE(lae["GP90"].empty());

    std::string withoutKey;
    for (const std::string& line : LinesOf(mParameters)) {
        if (!line.starts_with("Abuild ")) {
            withoutKey += line + "\r\n";
        }
    }
    mTemp.Write(std::string(kDeep) + "Projekt/Parameter.txt", withoutKey);
    EXPECT_EQ(Run("P", "B"), 3) << mConsole;
    EXPECT_FALSE(fs::exists(Logs() + "MemoryLeak.txt"));
}

// A building with a corner off the map is left out of the run and counted among its warnings;
// when those are too many the run is refused, and its message names the building and the
// corner at fault (the log is no longer the only place that does) by the coordinates the table
// writes, in the map's frame or in the other one (which the run moves into the map's frame).
TEST_F(ExampleRun, TooManyBuildingWarningsNameTheBuildingAndItsCorner)
{
    const std::string example = ReadBytes(Proj() + "Gebaeude.txt");
    const std::string corner = "2613010.0\t1198640.0\t6.0";
    ASSERT_EQ(example.find(corner), example.rfind(corner));
    // The terrain reaches east to x = 2613500.
    // A corner in the other frame is warned of once more, as a table of mixed frames.
    const struct {
        const char* name;
        std::string written;
        double x, y;
        int64_t warnings;
    } rows[] = {
        {"map frame", "2613600.0\t1198640.0\t6.0", 2613600.0, 1198640.0, 1},
        {"other frame", "613600.0\t198640.0\t6.0", 613600.0, 198640.0, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string buildings = example;
        buildings.replace(buildings.find(corner), corner.size(), row.written);
        mTemp.Write(std::string(kDeep) + "Projekt/Gebaeude.txt", buildings);
        EXPECT_EQ(Run("P", "B"), 4) << mConsole;
        const std::string refusal =
            Format(msg1067, {int64_t{4}, row.warnings, 100.0 * static_cast<double>(row.warnings) / 4, 10.0}) + " " +
            Format(msg1067a, {"Werkhof", 2, row.x, row.y});
        EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(refusal))) << mConsole;
    }
}

} // namespace
