// The weather classes the example's statistics hand out, as the browser names their profile
// files ("SP_<class>.txt"): each file lies in the example's meteo folder, is listed with a
// description in the German and the French meteo list, and is read by the kernel's lin-log
// reader as one profile per ground type of the example. The profiles it builds are checked
// against the statistics: at 10 m over the meadow they hold the class's temperature and
// humidity of the range's region, the wind grows with the wind class, and the potential
// temperature falls with height in the unstable classes, stays in the neutral ones and rises
// in the stable ones. Over every ground type, each class's record holds the near-ground
// gradient and the heat flux of its stability, its energy balance closes, and the calmer the
// wind the stronger the gradient; the gradient is evaluated here from the record's coefficients.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The potential temperature of a lin-log record at height z above ground, evaluated here from
// its coefficients: the ground value up to the displacement height d, then the lin-log zone
// a0 + a1 z' + a2 ln((z' + z0)/z0) (z' = z - d) up to its thickness c = s min(|Leff|, h), then
// the slope at its top bending over the length p |Leff| towards the far gradient a3.
double EmpPotentialAt(const RMvpRec& r, double z)
{
    const RLinLogPara& t = r.LinLogT;
    if (z <= r.d)
        return t.a0;
    const double zone = r.s * std::min(std::fabs(r.Leff), r.h);
    const auto linLog = [&](double zz) { return t.a0 + t.a1 * zz + t.a2 * std::log((zz + r.z0) / r.z0); };
    if (z - r.d <= zone)
        return linLog(z - r.d);
    const double above = z - r.d - zone;
    const double bend = std::fabs(r.p * r.Leff);
    const double slopeAtTop = t.a1 + t.a2 / (zone + r.z0);
    return linLog(zone) + t.a3 * above + (slopeAtTop - t.a3) * bend * (1.0 - std::exp(-above / bend));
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

namespace {

// Each class of the statistics is a state of the surface layer that its name promises, over
// every ground type of the example: by day with sunshine the air near the ground is warmer
// than above and the surface heats the air; overcast it is neutral; in a clear night a ground
// inversion forms over a cooling surface. The calmer, the stronger the gradient.
TEST_F(ExampleMeteoProfiles, EveryClassHasTheGradientAndTheHeatFluxOfItsStability)
{
    struct Group {
        char name;
        double minRise, maxRise; // K, potential temperature from 0.5 m to 20 m above d
        double minQh, maxQh;     // W/m2
        int fallingSize;         // +1: |rise| falls from class 0 to class 4; 0: no order
    };
    const Group groups[] = {{'L', -4.0, -0.5, 50.0, 350.0, 1},
                            {'N', -0.3, 0.3, -20.0, 20.0, 0},
                            {'S', 0.3, 6.0, -80.0, -5.0, 1}};
    // Heat capacity of air per volume (J/(m3 K)), von Karman's constant, gravity.
    constexpr double cRhoCp = 1.225 * 1005.0;
    constexpr double cKappa = 0.4;
    constexpr double cGravity = 9.81;

    const int32_t warningsBefore = gWarnCountFiles;
    for (const Group& group : groups) {
        SCOPED_TRACE(std::string(1, group.name));
        // Per ground type: the rise of each wind class.
        std::map<std::string, std::array<double, 5>> rises;
        for (int k = 0; k < 5; ++k) {
            const std::string file = "SP_" + std::string(1, group.name) + std::to_string(k) + ".txt";
            SCOPED_TRACE(file);
            CMeteoListLinLog list(*mFreqs, *mParams);
            ASSERT_TRUE(list.ReadMeteoFile(mRun + "meteo/" + file));
            // Record 0 is the reader's default; one record per ground type of the example follows.
            ASSERT_EQ(list.mMvp.size(), mGrounds->mDefs.size());
            for (std::size_t i = 1; i < list.mMvp.size(); ++i) {
                const RMvpRec& r = list.mMvp[i];
                SCOPED_TRACE(r.Name);
                const double rise = EmpPotentialAt(r, r.d + 20.0) - EmpPotentialAt(r, r.d + 0.5);
                EXPECT_GE(rise, group.minRise);
                EXPECT_LE(rise, group.maxRise);
                EXPECT_GE(r.Qh, group.minQh);
                EXPECT_LE(r.Qh, group.maxQh);
                // The net radiation goes into the air as sensible and latent heat and into the ground.
                EXPECT_NEAR(r.Qnet, r.Qh + r.Qe + r.Qg, 0.01);
                // The temperature scale and the Obukhov length belong to the flux and the friction velocity.
                const double theta = r.T + 273.15 + cAdiabatic * r.zm;
                EXPECT_NEAR(r.Th_ * r.u_ * cRhoCp, -r.Qh, 0.01 * std::fabs(r.Qh) + 1e-6);
                if (r.Qh != 0.0) {
                    EXPECT_NEAR(r.L, -cRhoCp * theta * std::pow(r.u_, 3) / (cKappa * cGravity * r.Qh),
                                0.01 * std::fabs(r.L));
                }
                // The lin-log zone covers the lowest tens of metres, not a layer a few centimetres thick.
                EXPECT_GE(r.s * std::min(std::fabs(r.Leff), r.h), 20.0);
                rises[r.Name][static_cast<std::size_t>(k)] = rise;
            }
        }
        EXPECT_EQ(rises.size(), mGrounds->mDefs.size() - 1);
        if (group.fallingSize == 0)
            continue;
        for (const auto& [ground, rise] : rises) {
            SCOPED_TRACE(ground);
            for (std::size_t k = 1; k < rise.size(); ++k)
                EXPECT_LT(std::fabs(rise[k]), std::fabs(rise[k - 1])) << "class " << k << " against class " << k - 1;
        }
    }
    EXPECT_EQ(gWarnCountFiles, warningsBefore);
}

} // namespace
