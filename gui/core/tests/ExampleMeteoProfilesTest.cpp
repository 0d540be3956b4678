// The weather classes the example's statistics hand out, as the browser names their profile
// files ("SP_<class>.txt"): each file lies in the example's meteo folder, is listed with a
// description in the German and the French meteo list, and is read by the kernel's lin-log
// reader as one profile per ground type of the example. The profiles it builds are checked
// against the statistics: at 10 m over the meadow they hold the class's temperature and
// humidity of the range's region, the wind grows with the wind class, and the potential
// temperature falls with height in the unstable classes, stays in the neutral ones and rises
// in the stable ones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acoustics/Freqs.h"
#include "acoustics/GroundList.h"
#include "acoustics/MeteoAreaShape.h"
#include "acoustics/MeteoListLinLog.h"
#include "acoustics/MeteoSituationsList.h"
#include "acoustics/MeteoStatisticsShape.h"
#include "catalogues/Language.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/OpMode.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/BrowserLists.h"
#include "gui/core/FrmVersionState.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The example's first firing position: the statistics region holding it is the range's.
constexpr double cStandX = 2612595;
constexpr double cStandY = 1198500;
// The dry-adiabatic lapse rate (K/m): the temperature of air that keeps its potential temperature.
constexpr double cAdiabatic = 0.0097;

std::string EmpExampleFolder()
{
    return fs::canonical(fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").string() + "/";
}

// The wind of a built profile at height z, linear between its records.
double EmpWindAt(const RSingleRtMeteo& profile, double z)
{
    const std::vector<RMeteoAbs>& abs = profile.Abs;
    for (std::size_t i = 1; i < abs.size(); ++i)
        if (abs[i].Z >= z) {
            const double w = (z - abs[i - 1].Z) / (abs[i].Z - abs[i - 1].Z);
            return abs[i - 1].V + w * (abs[i].V - abs[i - 1].V);
        }
    return abs.empty() ? NAN : abs.back().V;
}

class ExampleMeteoProfiles : public testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        fs::copy(EmpExampleFolder() + "Programm", mTemp.File("run"), fs::copy_options::recursive);
        mRun = mTemp.File("run/");
        bool anyRead = false;
        mParams = std::make_unique<CFileValues>(EmpExampleFolder() + "Projekt/Parameter.txt", anyRead);
        ASSERT_TRUE(anyRead);
        mOpMode.SetOperationMode("M", "");
        RFreqsSources sources;
        sources.freqTableFile = mRun + "Frequenztabelle.txt";
        sources.opMode = &mOpMode;
        sources.params = mParams.get();
        mFreqs = std::make_unique<CFreqs>(sources, 2500);
        mGrounds = std::make_unique<CGroundList>(*mParams, mRun + "Bodentypen.txt");
        // No run log here: the reader writes none.
        mGrounds->SwitchLoggerOff();
        ASSERT_TRUE(mGrounds->ReadGroundDefsFile());
        ASSERT_GT(mGrounds->mDefs.size(), 1u);
    }
    void TearDown() override { gLang = 0; }

    // Every situation the statistics build, for each of its regions, in the weather
    // dialog's reading order; `range` gets the situations of the range's region.
    std::vector<RMeteoSituation> AllSituations(std::vector<RMeteoSituation>& range) const
    {
        const std::string folder = mRun + "MeteoStat/";
        CMeteoAreaShape areas;
        CMeteoStatShape statistics;
        EXPECT_TRUE(areas.ReadMeteoAreaShp(folder + "Meteogebiete"));
        using Reader = bool (CMeteoStatShape::*)(const std::string&);
        const std::pair<Reader, const char*> tables[] = {
            {&CMeteoStatShape::ReadTemperatures, "Temperatur"}, {&CMeteoStatShape::ReadHumidities, "Feuchte"},
            {&CMeteoStatShape::ReadWindsDay, "WindDir-Tag"},     {&CMeteoStatShape::ReadWindsEve, "WindDir-Abend"},
            {&CMeteoStatShape::ReadFrequenciesDay, "Haeuf-Tag"}, {&CMeteoStatShape::ReadFrequenciesEve, "Haeuf-Abend"}};
        for (const auto& [read, table] : tables)
            EXPECT_TRUE((statistics.*read)(folder + table)) << table;
        EXPECT_TRUE(areas.MakeSortedIndexFrom(statistics));
        std::vector<RMeteoSituation> all;
        for (int32_t n = 0; n < static_cast<int32_t>(areas.mSelected.size()); ++n) {
            CMeteoSituationsList situations;
            EXPECT_TRUE(situations.MakeSituationsTable(n, areas, statistics));
            all.insert(all.end(), situations.mSituations.begin(), situations.mSituations.end());
        }
        // The region of the range: the only one around the firing position.
        areas.SetRectangle(cStandX - 1, cStandY - 1, cStandX + 1, cStandY + 1);
        EXPECT_EQ(areas.mSelected.size(), 1u);
        CMeteoSituationsList situations;
        EXPECT_TRUE(situations.MakeSituationsTable(0, areas, statistics));
        range = situations.mSituations;
        return all;
    }

    test_support::TempFolder mTemp{"example-meteo-profiles"};
    std::string mRun;
    std::unique_ptr<CFileValues> mParams;
    COperationMode mOpMode;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CGroundList> mGrounds;
};

TEST_F(ExampleMeteoProfiles, EveryStatisticsClassHasAListedProfileOfTheExamplesGroundTypes)
{
    std::vector<RMeteoSituation> range;
    const std::vector<RMeteoSituation> all = AllSituations(range);
    // The profile file the browser writes for each class, and the class's values in the range's region.
    std::map<std::string, std::string> fileOfClass;
    for (const RMeteoSituation& s : all)
        fileOfClass[s.ClassName] = BrowserLists::WeatherFieldsOf(s).MeteoFile;
    ASSERT_EQ(fileOfClass.size(), 15u);
    std::map<std::string, RMeteoSituation> rangeClass;
    for (const RMeteoSituation& s : range)
        rangeClass[s.ClassName] = s;
    ASSERT_EQ(rangeClass.size(), 15u);

    // Listed in both languages' lists with a description of their own.
    test_support::ScriptedUi ui;
    CFrmVersionState state(mRun);
    std::map<int32_t, Astring> lists;
    for (int32_t lang : {0, 1}) {
        gLang = lang;
        ASSERT_TRUE(BrowserLists::LoadMeteoFileList(&state, lists[lang]));
    }
    gLang = 0;
    EXPECT_TRUE(ui.boxes.empty());

    const int32_t warningsBefore = gWarnCountFiles;
    std::map<std::string, double> wind10;
    for (const auto& [cls, file] : fileOfClass) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(fs::is_regular_file(mRun + "meteo/" + file));
        std::set<std::string> descriptions;
        for (const auto& [lang, list] : lists) {
            const int32_t index = BrowserLists::IndexByName(list, file);
            ASSERT_GE(index, 0);
            const std::string& entry = list[static_cast<std::size_t>(index)];
            EXPECT_EQ(BrowserLists::PartBeforeEquals(entry), file) << "language " << lang;
            EXPECT_NE(BrowserLists::PartAfterEquals(entry).find(cls), std::string::npos) << entry;
            descriptions.insert(BrowserLists::PartAfterEquals(entry));
        }
        EXPECT_EQ(descriptions.size(), 2u) << "German and French descriptions";

        // The kernel's reading steps for a weather situation's lin-log file.
        const std::string path = mRun + "meteo/" + file;
        ASSERT_TRUE(CheckMeteoFileType(path, "MVP"));
        CMeteoListLinLog list(*mFreqs, *mParams);
        ASSERT_TRUE(list.ReadMeteoFile(path));
        EXPECT_EQ(list.mMvp.size(), mGrounds->mDefs.size()) << "the default and one record per ground type";
        ASSERT_TRUE(list.CopyToDefault("PorousNaturalGround"));
        ASSERT_TRUE(list.SortMeteoRecords(mGrounds->mDefs));
        list.PreProcess(250);
        std::string error;
        EXPECT_TRUE(list.CrossCheck(mGrounds->mDefs, error)) << error;
        ASSERT_EQ(list.mProfiles.size(), mGrounds->mDefs.size());
        for (const RSingleRtMeteo& profile : list.mProfiles)
            EXPECT_NEAR(profile.TopZ, list.mLinLogProfilesHeight, 0.2);

        // At 10 m over the meadow (the default ground): the class's temperature and humidity
        // in the range's region.
        const RMeteoSituation& s = rangeClass.at(cls);
        const auto at = [&](double z) {
            double humidity = 0, temperature = 0, pressure = 0;
            list.GetAatmParamsMeteo(0, z, humidity, temperature, pressure);
            return std::pair{temperature, humidity};
        };
        EXPECT_NEAR(at(10).first, s.Temp, 0.02);
        EXPECT_NEAR(at(10).second, s.RF, 0.2);
        // The potential temperature's change from 2 m to 10 m.
        const double rise = at(10).first - at(2).first + cAdiabatic * 8;
        switch (cls[0]) {
        case 'L':
            EXPECT_LT(rise, -0.02) << "unstable";
            break;
        case 'N':
            EXPECT_NEAR(rise, 0.0, 0.02) << "neutral";
            break;
        default:
            EXPECT_GT(rise, 0.02) << "stable";
            break;
        }
        wind10[cls] = EmpWindAt(list.mProfiles[0], 10);
    }
    EXPECT_EQ(gWarnCountFiles, warningsBefore);
    for (const char group : {'L', 'N', 'S'}) {
        SCOPED_TRACE(group);
        const std::string calm = std::string(1, group) + "0";
        const std::string strong = std::string(1, group) + "4";
        EXPECT_LT(wind10[calm], 1.0);
        EXPECT_GT(wind10[strong], 5.0);
        for (char k = '1'; k <= '4'; ++k)
            EXPECT_GT(wind10[std::string(1, group) + k], wind10[std::string(1, group) + static_cast<char>(k - 1)]);
    }
}

} // namespace
