// The table of what each program and run reads of a project: a file lacking a group or a
// field is refused by the runs that read it, first in the order they read, and taken by the
// others.
#include "formats/ProjectNeeds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/tests/support/ProjectTextRows.h"

namespace project_needs_test {

using namespace test_support::project_text;

// The base project without the lines of a group (its group line up to the next group line).
std::vector<std::string> WithoutGroup(std::vector<std::string> lines, const std::string& key)
{
    const std::size_t from = IndexOf(lines, M + M + M + key);
    std::size_t to = from + 1;
    while (to < lines.size() && !lines[to].starts_with(M + M + M)) {
        ++to;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(to));
    return lines;
}

std::vector<std::string> WithoutLine(std::vector<std::string> lines, const std::string& line)
{
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(IndexOf(lines, line)));
    return lines;
}

const RProjectRun kPointBasic{EProjectReader::Kernel, false, false};
const RProjectRun kPointMeteo{EProjectReader::Kernel, false, true};
const RProjectRun kRasterBasic{EProjectReader::Kernel, true, false};
const RProjectRun kDriverRasterBasic{EProjectReader::Driver, true, false};
const RProjectRun kFrontEnd{EProjectReader::FrontEnd, false, false};
const RProjectRun kGisExport{EProjectReader::GisExport, true, true};

struct RNeedRow {
    const char* Name;
    std::vector<std::string> Lines;
    RProjectRun Run;
    // Empty: nothing lacks. Else the group, the field ("" for the group itself) and the
    // element line a missing field is named with.
    std::string Group;
    std::string Field;
    std::string ElementLine;
};

std::vector<RNeedRow> NeedRows()
{
    const std::vector<std::string> base = BaseLines();
    const std::vector<std::string> noWeather = WithoutGroup(base, "Meteosituation");
    const std::vector<std::string> noMap = WithoutGroup(base, "L\xE4rmkarte");
    const std::vector<std::string> noMapNoWalls = WithoutGroup(noMap, "Hindernis");
    const std::vector<std::string> noRaster = WithoutLine(base, Field("Raster", "10"));
    const std::vector<std::string> noHumidity = WithoutLine(base, Field("RF_10m", "80"));
    const std::string map = M + M + "L\xE4rmkarte";
    const std::string winter = M + M + "Meteosituation";
    return {
        {"the project as written, point run", base, kPointMeteo, "", "", ""},
        {"the project as written, raster run by the driver", base, kDriverRasterBasic, "", "", ""},
        {"the project as written, front end", base, kFrontEnd, "", "", ""},
        {"no weather, point run without weather", noWeather, kPointBasic, "", "", ""},
        {"no weather, raster run without weather", noWeather, kRasterBasic, "", "", ""},
        {"no weather, point run with weather", noWeather, kPointMeteo, "Meteosituation", "", ""},
        {"no weather, front end", noWeather, kFrontEnd, "Meteosituation", "", ""},
        {"no weather, GIS export", noWeather, kGisExport, "Meteosituation", "", ""},
        {"no noise map, point run", noMap, kPointMeteo, "", "", ""},
        {"no noise map, raster run", noMap, kRasterBasic, "L\xE4rmkarte", "", ""},
        {"no noise map, driver", noMap, kDriverRasterBasic, "L\xE4rmkarte", "", ""},
        // The kernel reads the noise map before the obstacles, the front end after them.
        {"no noise map nor obstacles, raster run", noMapNoWalls, kRasterBasic, "L\xE4rmkarte", "", ""},
        {"no noise map nor obstacles, point run", noMapNoWalls, kPointBasic, "Hindernis", "", ""},
        {"no noise map nor obstacles, front end", noMapNoWalls, kFrontEnd, "Hindernis", "", ""},
        {"the noise map without its spacing, point run", noRaster, kPointBasic, "", "", ""},
        {"the noise map without its spacing, raster run", noRaster, kRasterBasic, "L\xE4rmkarte", "RASTER", map},
        {"the noise map without its spacing, GIS export", noRaster, kGisExport, "L\xE4rmkarte", "RASTER", map},
        // The weather situations are judged by their fields in every run.
        {"a weather situation without its humidity, point run without weather", noHumidity, kPointBasic,
         "Meteosituation", "RF_10M", winter},
        {"a weather situation without its humidity, point run with weather", noHumidity, kPointMeteo,
         "Meteosituation", "RF_10M", winter},
    };
}

TEST(ProjectNeedsTest, EveryRunRefusesTheFirstGroupOrFieldItReadsThatTheFileLacks)
{
    const std::string file = "/p/Anlage.wlp";
    for (const RNeedRow& row : NeedRows()) {
        SCOPED_TRACE(row.Name);
        const CProjectText text = CProjectText::FromBytes(Join(row.Lines));
        ASSERT_FALSE(text.Fault().has_value()) << text.Fault()->Text();
        const std::optional<RProjectLack> lack = FirstLack(text, row.Run, file);
        if (row.Group.empty()) {
            EXPECT_FALSE(lack.has_value()) << lack->Text;
            continue;
        }
        ASSERT_TRUE(lack.has_value());
        EXPECT_EQ(lack->Group, row.Group);
        EXPECT_EQ(lack->Field, row.Field);
        const bool kernel = row.Run.Reader == EProjectReader::Kernel || row.Run.Reader == EProjectReader::Driver;
        if (row.Field.empty()) {
            EXPECT_EQ(lack->Kind, EProjectLack::Group);
            ASSERT_NE(lack->Refusal, nullptr);
            EXPECT_EQ(lack->Text, kernel ? lack->Refusal->Text() + file : Format(msg8469d, {row.Group, file}));
            continue;
        }
        // The element named by its line and its name, as every reader names it.
        EXPECT_EQ(lack->Kind, EProjectLack::Field);
        const int64_t elementLine = NumberOf(row.Lines, row.ElementLine, row.ElementLine == M + M + "Meteosituation" ? 1 : 0);
        EXPECT_EQ(lack->LineNumber, elementLine);
        const std::string name = row.Group == "Meteosituation" ? "Winter" : "Karte";
        EXPECT_EQ(lack->Fault, Format(msg4101g, {elementLine, name, M + row.Field + M}));
        EXPECT_EQ(lack->Text, msgBadErrReading.Text() + file + "; " + lack->Fault);
    }
}

// The kernel's groups in its order; the weather situations required only with METEO.
TEST(ProjectNeedsTest, TheKernelReadsItsGroupsInItsOrder)
{
    const auto keys = [](const RProjectRun& run) {
        std::vector<std::string> read;
        for (const RProjectGroupNeed& need : ProjectNeeds(run)) {
            read.push_back(std::string(need.Key) + (need.Use == EProjectGroupUse::Required ? "" : "?"));
        }
        return read;
    };
    EXPECT_EQ(keys(kPointBasic), (std::vector<std::string>{"Globale_Daten", "Quelle", "Empfangspunkt", "Hindernis",
                                                           "Hochblende", "Sch\xFCtzenhaus", "Meteosituation?"}));
    EXPECT_EQ(keys(kRasterBasic)[2], "L\xE4rmkarte");
    EXPECT_EQ(keys(kPointMeteo).back(), "Meteosituation");
    EXPECT_EQ(keys(kFrontEnd), keys(kGisExport));
    EXPECT_EQ(ProjectGroupFields("QUELLE"), "NAME KOOR ZIEL WAFFE");
    EXPECT_EQ(ProjectGroupFields("Strasse"), "");
}

// Every value a run reads by the table's rule: a share outside 0 to 1, a direction, a
// temperature, a humidity or a height out of range, a count that is no whole number, a value
// the run needs and not given, a second value where one is read, a target given in part and a
// group without the element a run needs: refused naming the line, the field, the value and
// the range, by a point run with and without the weather alike, and by a raster run where it
// reads the field; every other value is taken.
TEST(ProjectNeedsTest, EveryValueARunReadsIsGivenWhereNeededAndInItsRange)
{
    const struct {
        const char* name;
        RProjectRun run;
        bool point;
    } runs[] = {{"P B", kPointBasic, true}, {"P BM", kPointMeteo, true},
                {"R B", RProjectRun{EProjectReader::Kernel, true, false}, false},
                {"R BM (driver)", RProjectRun{EProjectReader::Driver, true, true}, false}};
    const std::vector<test_support::RValueRow> rows = test_support::ValueRows();
    EXPECT_GE(rows.size(), 30U);
    for (const test_support::RValueRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const CProjectText text = CProjectText::FromBytes(row.Bytes);
        if (row.Reading) {
            ASSERT_TRUE(text.Fault().has_value());
            EXPECT_EQ(text.Fault()->Text(), row.Refusal);
            continue;
        }
        ASSERT_FALSE(text.Fault().has_value()) << text.Fault()->Text();
        for (const auto& r : runs) {
            SCOPED_TRACE(r.name);
            std::string refusal;
            if (const std::optional<RProjectLack> lack = FirstLack(text, r.run, "Anlage.wlp")) {
                refusal = lack->Fault;
                // Said in the kernel's words where it has always said them, else naming the line.
                EXPECT_EQ(lack->Text, row.Words != nullptr ? row.Said("Anlage.wlp")
                                                           : msgBadErrReading.Text() + row.Said("Anlage.wlp"));
            } else if (const std::optional<RWlpLayoutFault> fault = FirstValueFault(text, r.run)) {
                refusal = fault->Text();
            }
            EXPECT_EQ(refusal, (r.point ? row.Point : row.Raster) ? row.Refusal : std::string());
        }
        // The front end and the export take a project being built: a group without elements,
        // but not a value its run would refuse. The export needs the global data the map is
        // drawn from, in the kernel's words; the front end opens them to be mended.
        const RProjectRun all{EProjectReader::FrontEnd, false, false};
        EXPECT_FALSE(FirstLack(text, all, "Anlage.wlp").has_value());
        const std::optional<RProjectLack> exported = FirstLack(text, kGisExport, "Anlage.wlp");
        EXPECT_EQ(exported ? exported->Text : std::string(), row.Export ? row.Said("Anlage.wlp") : std::string());
        const std::optional<RWlpLayoutFault> fault = FirstValueFault(text, all);
        EXPECT_EQ(fault ? fault->Text() : std::string(), row.Name.starts_with("no ") ? std::string() : row.Refusal);
    }
}

} // namespace project_needs_test
