// The bundled example (examples/Schiessanlage) rated as a user does after the kernel: the
// built kernel computes the project in a copy of its program folder, then the built rating
// program turns the results into rating levels by annex 7 and annex 9, both as processes
// with standard input /dev/null. The levels are recomputed here from the kernel's result
// tables and the example's operating data with the ordinance's formulas; the building and
// limit columns are checked against the example's building and limit tables.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ShapeFile.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/TextLines.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::TextLines;

std::vector<std::string> TabFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

double ValueOf(const std::string& text)
{
    return std::stod(text);
}

// One row of a kernel's point-result table.
struct RExampleLevel {
    std::string receiver;
    std::string source;
    double lae = 0;
    double lafMax = 0;
};

// The rows of the overview table of a point-result file (receiver, building, source, weapon,
// elevation, three partial LAE, LAE, LAFmax).
std::vector<RExampleLevel> KernelLevels(const std::string& file)
{
    std::vector<RExampleLevel> rows;
    bool inTable = false;
    for (const std::string& line : TextLines(ReadBytes(file))) {
        const std::vector<std::string> f = TabFields(line);
        if (f.size() == 10 && f[2] == "Quelle") {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (f.size() != 10)
            break;
        rows.push_back({f[0], f[2], ValueOf(f[8]), ValueOf(f[9])});
    }
    return rows;
}

// A tab-separated table of the example: every row of at least `columns` fields that is no
// comment and not the closing "END", the header included.
std::vector<std::vector<std::string>> ExampleTable(const std::string& file, std::size_t columns)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : TextLines(ReadBytes(file))) {
        if (line.starts_with("//") || line == "END")
            continue;
        std::vector<std::string> f = TabFields(line);
        if (f.size() >= columns)
            rows.push_back(std::move(f));
    }
    return rows;
}

std::string Capitals(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The rating program's result table: receiver name -> column name -> text.
std::map<std::string, std::map<std::string, std::string>> RatingTable(const std::string& file)
{
    std::map<std::string, std::map<std::string, std::string>> table;
    std::vector<std::string> head;
    for (const std::string& line : TextLines(ReadBytes(file))) {
        if (line == "END")
            break;
        const std::vector<std::string> f = TabFields(line);
        if (head.empty()) {
            head = f;
            continue;
        }
        for (std::size_t i = 0; i < f.size() && i < head.size(); ++i)
            table[f[0]][head[i]] = f[i];
    }
    return table;
}

// A result grid: its header and its rows from north to south.
struct RExampleGrid {
    std::map<std::string, double> head;
    std::vector<std::vector<double>> rows;

    double At(double x, double y) const
    {
        const double cell = head.at("cellsize");
        const auto column = static_cast<std::size_t>(std::lround((x - head.at("xllcorner")) / cell - 0.5));
        const auto fromSouth = std::lround((y - head.at("yllcorner")) / cell - 0.5);
        const auto row = static_cast<std::size_t>(static_cast<long>(rows.size()) - 1 - fromSouth);
        return rows.at(row).at(column);
    }
};

RExampleGrid ResultGrid(const std::string& file)
{
    RExampleGrid grid;
    const std::vector<std::string> lines = TextLines(ReadBytes(file));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        if (i < 6) {
            std::string key;
            double value = 0;
            words >> key >> value;
            grid.head[key] = value;
            continue;
        }
        std::vector<double> row;
        double value = 0;
        while (words >> value)
            row.push_back(value);
        if (!row.empty())
            grid.rows.push_back(row);
    }
    return grid;
}

// 10 lg of a sum of energies; an empty sum gives the program's floor of -200 dB.
double EnergyLevel(double energy)
{
    return energy > 0 ? 10 * std::log10(energy) : -200.0;
}

class ExampleRunRating : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../examples/Schiessanlage").lexically_normal();
        fs::copy(example / "Programm", Prog(), fs::copy_options::recursive);
        fs::copy(example / "Projekt", Proj(), fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt", "quarvelLr"})
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, Prog() + file);
    }

    std::string Prog() const { return mTemp.File("Programm/"); }
    std::string Proj() const { return mTemp.File("Projekt/"); }
    std::string Results() const { return Proj() + "Ausgabe/Resultate/"; }

    // Runs a program of the program folder in the project folder; its console in mConsole.
    int Run(const std::string& program, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{Prog() + program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::string console = mTemp.File("console.txt");
        platform::SpawnOptions options;
        options.workingFolder = Proj();
        options.outputFd = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
        close(options.outputFd);
        mConsole = ReadBytes(console);
        return result.started ? result.exitCode : -1;
    }

    int Kernel(const std::string& kind, const std::string& modes)
    {
        return Run("quarvel_Kernel", {Proj() + "Schiessanlage.wlp", kind, modes});
    }

    // The limits (PW, IGW, AW) of a building of the example, from its sensitivity level and use;
    // the sensitivity level and use are returned too.
    std::vector<std::string> BuildingLimits(const std::string& limitFile, const std::string& building) const
    {
        std::string es, use;
        for (const auto& f : ExampleTable(Proj() + "Gebaeude.txt", 10))
            if (f[0] == building) {
                es = f[6];
                use = f[9];
            }
        for (const auto& f : ExampleTable(Prog() + limitFile, 6))
            if (f[1] == es && f[2] == use)
                return {es, use, f[3], f[4], f[5]};
        return {es, use};
    }

    TempFolder mTemp{"example-rating"};
    std::string mConsole;
};

// The excess columns of a rating level over a limit: the difference with two decimals, empty
// when the level stays below.
std::string Excess(const std::string& lr, const std::string& limit)
{
    const double d = ValueOf(lr) - ValueOf(limit);
    if (d < 0)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", d);
    return text;
}

TEST_F(ExampleRunRating, AnnexSevenAndNineAtTheReceiversFollowTheOrdinance)
{
    ASSERT_EQ(Kernel("P", "BM"), 0) << mConsole;
    const std::string day = Results() + "Schiessanlage_Day.wlr";
    const std::string evening = Results() + "Schiessanlage_Eve.wlr";
    const std::vector<RExampleLevel> dayRows = KernelLevels(day);
    const std::vector<RExampleLevel> eveRows = KernelLevels(evening);
    ASSERT_EQ(dayRows.size(), 18U) << "six receivers, three sources";
    ASSERT_EQ(eveRows.size(), dayRows.size());

    // Annex 7 with 80 % day and 20 % evening.
    const std::string a7 = Results() + "Schiessanlage_A7p.txt";
    ASSERT_EQ(Run("quarvelLr", {"A7P", Proj() + "Gebaeude.txt", Proj() + "Schiessanlage_BetriebA7.txt", day, evening,
                                "80", "20", a7}),
              0)
        << mConsole;
    EXPECT_EQ(mConsole.find(msg7002.Text()), std::string::npos) << "the operating data name every source";
    EXPECT_TRUE(fs::is_regular_file(Results() + "Schiessanlage_A7p.dbf"));

    // The operating data: half-days per category and yearly shots of each source.
    std::map<std::string, std::vector<double>> shots;
    std::vector<double> workDays, sundays;
    for (const auto& f : ExampleTable(Proj() + "Schiessanlage_BetriebA7.txt", 7)) {
        std::vector<double> v;
        for (std::size_t c = 1; c < 7; ++c)
            v.push_back(f[0] == "Quelle" ? 0 : ValueOf(f[c]));
        if (f[0] == "WerkHalbtage")
            workDays = v;
        else if (f[0] == "SonnHalbtage")
            sundays = v;
        else if (f[0] != "Quelle")
            shots[Capitals(f[0])] = v;
    }
    ASSERT_EQ(workDays.size(), 6U);
    ASSERT_EQ(sundays.size(), 6U);
    ASSERT_EQ(shots.size(), 3U);
    std::vector<double> totals(6, 0.0), k(6, 0.0);
    for (const auto& [name, v] : shots)
        for (std::size_t c = 0; c < 6; ++c)
            totals[c] += v[c];
    for (std::size_t c = 0; c < 6; ++c)
        if (totals[c] > 0)
            k[c] = 10 * std::log10(workDays[c] + 3 * sundays[c]) + 3 * std::log10(totals[c]) - 44;

    // The level corrections of the categories in use, beside the result.
    CShapeDBF corrections;
    corrections.SetFieldDefs({{"KA", ftString, 20, 0}, {"KB", ftString, 20, 0}});
    ASSERT_TRUE(corrections.ReadDBF(Results() + "Schiessanlage_BetriebA7_PegelKorr.dbf"));
    ASSERT_EQ(corrections.Records.size(), 1U);
    EXPECT_NEAR(ValueOf(corrections.Records[0][0]), k[0], 0.006);
    EXPECT_NEAR(ValueOf(corrections.Records[0][1]), k[1], 0.006);

    const auto table7 = RatingTable(a7);
    ASSERT_EQ(table7.size(), 6U);
    for (const auto& [receiver, columns] : table7) {
        std::vector<double> energy(6, 0.0);
        for (std::size_t r = 0; r < dayRows.size(); ++r) {
            if (dayRows[r].receiver != receiver)
                continue;
            const std::vector<double>& s = shots.at(Capitals(dayRows[r].source));
            for (std::size_t c = 0; c < 6; ++c)
                if (totals[c] > 0)
                    energy[c] += s[c] / totals[c] *
                                 (0.8 * std::pow(10.0, dayRows[r].lafMax / 10) + 0.2 * std::pow(10.0, eveRows[r].lafMax / 10));
        }
        double sum = 0;
        for (std::size_t c = 0; c < 6; ++c)
            if (totals[c] > 0)
                sum += std::pow(10.0, (EnergyLevel(energy[c]) + k[c]) / 10);
        EXPECT_NEAR(ValueOf(columns.at("Lr")), EnergyLevel(sum), 0.011) << receiver;
        EXPECT_NEAR(ValueOf(columns.at("Li(a)")), EnergyLevel(energy[0]), 0.011) << receiver;
        EXPECT_NEAR(ValueOf(columns.at("Lri(b)")), EnergyLevel(energy[1]) + k[1], 0.011) << receiver;
    }

    // Annex 9 with the shots by day and evening.
    const std::string a9 = Results() + "Schiessanlage_A9p.txt";
    ASSERT_EQ(Run("quarvelLr", {"A9P", Proj() + "Gebaeude.txt", Proj() + "Schiessanlage_BetriebA9.txt", day, evening, a9}), 0)
        << mConsole;
    EXPECT_EQ(mConsole.find(msg7002.Text()), std::string::npos) << "the operating data name every source";
    std::map<std::string, std::pair<double, double>> counts;
    for (const auto& f : ExampleTable(Proj() + "Schiessanlage_BetriebA9.txt", 3))
        if (f[0] != "Quelle")
            counts[Capitals(f[0])] = {ValueOf(f[1]), ValueOf(f[2])};
    ASSERT_EQ(counts.size(), 3U);
    const auto table9 = RatingTable(a9);
    ASSERT_EQ(table9.size(), 6U);
    for (const auto& [receiver, columns] : table9) {
        double sumDay = 0, sumEvening = 0;
        for (std::size_t r = 0; r < dayRows.size(); ++r) {
            if (dayRows[r].receiver != receiver)
                continue;
            const auto [n1, n2] = counts.at(Capitals(dayRows[r].source));
            const double l1 = (n1 > 0 ? 10 * std::log10(n1) : -200) + dayRows[r].lae;
            const double l2 = (n2 > 0 ? 10 * std::log10(n2) : -200) + eveRows[r].lae + 5;
            sumDay += l1 > 55.51 ? std::pow(10.0, l1 / 10) : 0;
            sumEvening += l2 > 55.51 ? std::pow(10.0, l2 / 10) : 0;
        }
        EXPECT_NEAR(ValueOf(columns.at("LAE1")), EnergyLevel(sumDay), 0.011) << receiver;
        EXPECT_NEAR(ValueOf(columns.at("LAE2")), EnergyLevel(sumEvening), 0.011) << receiver;
        EXPECT_NEAR(ValueOf(columns.at("Lr")), EnergyLevel(sumDay + sumEvening) - 55.5, 0.011) << receiver;
    }

    // The farm's receiver carries its building: both annexes find its limits.
    const std::string farm = "EP3 Hof Sonnhalde";
    for (const auto& [table, limitFile] : {std::pair{&table7, "GrenzwerteA7.txt"}, std::pair{&table9, "GrenzwerteA9.txt"}}) {
        const std::map<std::string, std::string>& row = table->at(farm);
        EXPECT_EQ(row.at("GebName"), "Hof Sonnhalde") << limitFile;
        const std::vector<std::string> limits = BuildingLimits(limitFile, "Hof Sonnhalde");
        ASSERT_EQ(limits.size(), 5U) << limitFile << ": no limit row for the farm";
        EXPECT_EQ(row.at("ES"), limits[0]);
        EXPECT_EQ(row.at("Nutzung"), limits[1]);
        EXPECT_EQ(row.at("UeberPW"), Excess(row.at("Lr"), limits[2])) << limitFile;
        EXPECT_EQ(row.at("UeberIGW"), Excess(row.at("Lr"), limits[3])) << limitFile;
        EXPECT_EQ(row.at("UeberAW"), Excess(row.at("Lr"), limits[4])) << limitFile;
    }
    // A free-field receiver has no building and no limits.
    EXPECT_EQ(table7.at("EP1 Feld").at("GebName"), "");
    EXPECT_EQ(table9.at("EP1 Feld").at("UeberPW"), "");
}

TEST_F(ExampleRunRating, RasterRatingsMatchTheReceiverOnACellCentre)
{
    // Without weather periods the kernel writes one set of results: day and evening alike.
    ASSERT_EQ(Kernel("P", "B"), 0) << mConsole;
    const std::string points = Results() + "Schiessanlage.wlr";
    ASSERT_EQ(Run("quarvelLr", {"A7P", Proj() + "Gebaeude.txt", Proj() + "Schiessanlage_BetriebA7.txt", points, points,
                                "100", "0", Results() + "a7p.txt"}),
              0)
        << mConsole;
    ASSERT_EQ(Run("quarvelLr", {"A9P", Proj() + "Gebaeude.txt", Proj() + "Schiessanlage_BetriebA9.txt", points, points,
                                Results() + "a9p.txt"}),
              0)
        << mConsole;
    ASSERT_EQ(Kernel("R", "B"), 0) << mConsole;
    const std::string lafMax = Results() + "Schiessanlage_LAFmax.wlm";
    const std::string lae = Results() + "Schiessanlage_LAE.wlm";
    ASSERT_EQ(Run("quarvelLr", {"A7R", Proj() + "Schiessanlage_BetriebA7.txt", lafMax, lafMax, "100", "0",
                                Results() + "a7r.txt"}),
              0)
        << mConsole;
    ASSERT_EQ(Run("quarvelLr", {"A9R", Proj() + "Schiessanlage_BetriebA9.txt", lae, lae, Results() + "a9r.txt"}), 0) << mConsole;

    // EP5 stands on the centre of a cell of the noise map, at the map's height.
    for (const auto& [point, raster] : {std::pair{"a7p.txt", "a7r.txt"}, std::pair{"a9p.txt", "a9r.txt"}}) {
        const RExampleGrid grid = ResultGrid(Results() + raster);
        ASSERT_EQ(grid.rows.size(), 11U) << raster;
        for (const auto& row : grid.rows)
            ASSERT_EQ(row.size(), 11U) << raster;
        const double receiver = ValueOf(RatingTable(Results() + point).at("EP5 Rasterpunkt").at("Lr"));
        EXPECT_GT(receiver, 0) << point;
        // Both inputs hold levels with one decimal.
        EXPECT_NEAR(grid.At(2612690, 1198570), receiver, 0.15) << raster;
    }
}

} // namespace
