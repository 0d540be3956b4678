// Tests of the lin-log lists: parameters, the MVP reader and its warnings, matching to the
// ground types, the analytic profile (zones, continuity, humidity), the built heights, the
// canopy enhancement, and the file names of the control and gradient-sum files.

#include "acoustics/MeteoListLinLog.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"

namespace {

using namespace acoustics_test;

// Follows CMeteoListLinLog from its parameters over the MVP reader to built profiles and written
// files, and checks CLinLogProfile by itself. Record 0 of mMvp is the default record and those
// read from a file follow from index 1, so ground type i belongs to record i. ReadMeteoFile fills
// mMvp, PreProcess builds mProfiles from it, and the look-up tables, canopy change and output work
// on those profiles, which fixes the order of calls in the tests.
const char* const cParams = "MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 1000\r\n"
                            "AatmDelta 100\r\nLinLogProfilesHeight 100\r\nLogSize 0\r\n"
                            "LinLogProfilesDelta 0.5\r\n";

// One MVP record: name, comment, the three coefficient lines and the 29 numbers.
std::string MvpRecord(const std::string& name, double qh = 184.573, const std::string& tail = "END\r\n")
{
    // The coefficient lines are wind, temperature and humidity, with a value at the ground first
    // in each. Of the 29 numbers, qh is the 17th; the last four are s and p for Qh from 0 up, then
    // s and p for Qh below 0. An empty tail leaves the record without its END.
    return name + "\r\nGemessen 2026\r\n0 -0.101460119 0.560631532 0\r\n"
                  "293.781848 0.22383045 -1.23680525 0\r\n0.00825987472 3.43330449e-05 -0.000189711856 0\r\n"
                  "10 15 70 0 2.5 1.5 2.5 300 0.15 0.5 0.25 25\r\n0.224252613 -0.668543377 -0.000102546949 45 " +
           std::to_string(qh) + " 70.427 -5.525634 -5.525634 1000 -1 10 0.025 0.125 0.8 0.5 0.6 0.7\r\n" + tail;
}

class MeteoListLinLogTest : public testing::Test {
protected:
    void SetUp() override
    {
        mParams = MakeParams(mScratch, cParams);
        mFreqs = MakeFreqs(*mParams, "M");
        mList = std::make_unique<CMeteoListLinLog>(*mFreqs, *mParams);
    }

    static std::vector<RGroundTypeDef> Grounds(const std::vector<std::string>& names)
    {
        // Just the name is filled in, since records and ground types are matched by name.
        std::vector<RGroundTypeDef> g;
        for (const std::string& n : names) {
            RGroundTypeDef d;
            d.Name = n;
            g.push_back(d);
        }
        return g;
    }

    // Members are destroyed in reverse order, so the list goes first, then the frequencies and the
    // parameters it was built from. Keep this order when adding members.
    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CMeteoListLinLog> mList;
};

TEST_F(MeteoListLinLogTest, ParameterChecks)
{
    EXPECT_TRUE(mList->mIsLinLog);
    // A new list already holds one record, the default, before any file is read.
    ASSERT_EQ(mList->mMvp.size(), 1U);
    EXPECT_EQ(mList->mMvp[0].Comment, msgDefault.Text());
    struct Row {
        const char* name;
        std::string params;
        std::string message;
    };
    const std::string base = "MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 1000\r\n"
                             "AatmDelta 100\r\nLogSize 0\r\n";
    // The height limit itself is allowed: SetUp builds its list with 100, while 99 is refused.
    const Row rows[] = {
        {"height below 100", base + "LinLogProfilesHeight 99\r\nLinLogProfilesDelta 0.5\r\n", msg1242.Text()},
        {"delta below 0.01", base + "LinLogProfilesHeight 100\r\nLinLogProfilesDelta 0.005\r\n",
         msg1243.Text()},
        {"delta missing", base + "LinLogProfilesHeight 100\r\n", Format(msgParamLacks, {"LinLogProfilesDelta"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto params = MakeParams(mScratch, row.params);
        try {
            CMeteoListLinLog list(*mFreqs, *params);
            FAIL();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), row.message);
        }
    }
}

TEST_F(MeteoListLinLogTest, ReadsAndReordersRecords)
{
    // The line before the one starting with MVP is skipped; the third word of the MVP line becomes
    // Word2, which the warnings quote.
    const std::string file = mScratch.Write(
        "lage.mvp", "Lin-log Profile\r\nMVP Sommer Lage1\r\n" + MvpRecord("Wald") + MvpRecord("Wiese", -20));
    EXPECT_TRUE(CheckMeteoFileType(file, "MVP"));
    // The type is compared with regard to case.
    EXPECT_FALSE(CheckMeteoFileType(file, "mvp"));
    EXPECT_FALSE(CheckMeteoFileType(mScratch.File("none.mvp"), "MVP"));
    ASSERT_TRUE(mList->ReadMeteoFile(file));
    EXPECT_EQ(mList->mMvpHeader.Word2, "Lage1");
    ASSERT_EQ(mList->mMvp.size(), 3U);
    EXPECT_EQ(mList->mMvp[1].Comment, "Gemessen 2026");
    EXPECT_DOUBLE_EQ(mList->mMvp[1].s, 0.8);
    // Qh below 0 takes s2 and p2.
    EXPECT_DOUBLE_EQ(mList->mMvp[2].s, 0.6);
    EXPECT_DOUBLE_EQ(mList->mMvp[2].p, 0.7);
    EXPECT_DOUBLE_EQ(mList->mMvp[2].vMes, 2.5);
    EXPECT_DOUBLE_EQ(mList->mMvp[2].hr, 0.25);
    EXPECT_TRUE(mList->CopyToDefault("Wiese"));
    EXPECT_EQ(mList->mMvp[0].Name, "Wiese");
    EXPECT_FALSE(mList->CopyToDefault("Fels"));

    // The file gave Wald at index 1 and Wiese at index 2. The sort swaps them to follow the ground
    // types, while index 0 stays the default record, now a copy of Wiese.
    EXPECT_TRUE(mList->SortMeteoRecords(Grounds({"Wiese", "Wiese", "Wald"})));
    EXPECT_EQ(mList->mMvp[1].Name, "Wiese");
    EXPECT_EQ(mList->mMvp[2].Name, "Wald");
    std::string text;
    EXPECT_TRUE(mList->CrossCheck(Grounds({"Wiese", "Wiese", "Wald"}), text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(mList->CrossCheck(Grounds({"Wiese", "Wald", "Wiese"}), text));
    // Positions 1 and 2 both differ here, but the text holds a single message.
    EXPECT_EQ(text, Format(msg1255, {"Wald", "Wiese"}));
    EXPECT_FALSE(mList->CrossCheck(Grounds({"Wiese"}), text));
    // Counts are reported as records, then ground types: the default and two read records against
    // one ground type.
    EXPECT_EQ(text, Format(msg1253, {3, 1}));

    EXPECT_FALSE(mList->SortMeteoRecords(Grounds({"Wiese", "Fels", "Wald"})));
    EXPECT_NE(mScratch.Text().find(Format(msg1248, {"Fels", "Lage1"})), std::string::npos);
    EXPECT_FALSE(mList->SortMeteoRecords(Grounds({"Wiese"})));
    EXPECT_EQ(gWarnCountFiles, 2);
}

// The reader answers in three ways: false with a counted warning when the file or its MVP line is
// missing, true with the record dropped when a number is bad, and an exception when END is
// missing.
TEST_F(MeteoListLinLogTest, ReadFailures)
{
    EXPECT_FALSE(mList->ReadMeteoFile(mScratch.File("none.mvp")));
    const std::string noHeader = mScratch.Write("a.mvp", "nothing here\r\n");
    EXPECT_FALSE(mList->ReadMeteoFile(noHeader));
    EXPECT_EQ(gWarnCountFiles, 2);
    // A record broken in its numbers: a warning naming the item, the record is dropped.
    const std::string broken = mScratch.Write(
        "b.mvp", "MVP x Lage2\r\n" + MvpRecord("Wald") + "Wiese\r\nKommentar\r\n1 2 3 4\r\n5 6 x 8\r\n");
    EXPECT_TRUE(mList->ReadMeteoFile(broken));
    // The default record and Wald remain; the bad x stands in the second coefficient line, hence
    // the item LinLog.T.
    EXPECT_EQ(mList->mMvp.size(), 2U);
    EXPECT_NE(mScratch.Text().find(Format(msg1256, {"LinLog.T", "Lage2"})), std::string::npos);
    const std::string noEnd = mScratch.Write("c.mvp", "MVP x y\r\n" + MvpRecord("Wald", 1, ""));
    try {
        mList->ReadMeteoFile(noEnd);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg1257.Text());
    }
}

TEST(LinLogProfileTest, ZonesOfTheDefaultRecord)
{
    const RMvpRec r = DefaultMvpRecord();
    const CLinLogProfile profile(r);
    // The height of the lin-log zone above d is s times the absolute value of the length
    // -5.525634, about 4.42. With d = 0.125 the zone ends near 4.55 m, so height 1 lies inside it
    // and height 10 above.
    EXPECT_NEAR(profile.mC, 0.8 * 5.525634, 1e-12);
    RMeteoAbs e;
    profile.GetElement(e, 0);
    EXPECT_EQ(e.V, 0.0);
    EXPECT_DOUBLE_EQ(e.T, 293.781848);
    // The relative humidity is taken at a fixed 100000 Pa, although the element itself reports a
    // pressure of 0.
    EXPECT_DOUBLE_EQ(e.RF, RelF(0.00825987472, 293.781848, 100000));
    EXPECT_EQ(e.P, 0.0);
    profile.GetElement(e, 0.1);
    EXPECT_EQ(e.V, 0.0) << "zone 0 below d";
    profile.GetElement(e, 1);
    // lambda is ln(0.9 / 0.025) = ln 36, about 3.58, so the wind at 1 m comes to about -0.089 +
    // 2.009 = 1.92 m/s.
    const double lambda = std::log((1 - 0.125 + 0.025) / 0.025);
    EXPECT_NEAR(e.V, -0.101460119 * 0.875 + 0.560631532 * lambda, 1e-12);
    profile.GetElement(e, 10);
    EXPECT_GT(e.V, 0.0);
}

TEST(LinLogProfileTest, ContinuousAtTheTopOfTheLinLogZone)
{
    RMvpRec r = DefaultMvpRecord();
    // The default a3 are 0. Values other than 0 bring that term into the check, so losing it on
    // one side of the border would show.
    r.LinLogV.a3 = 0.01;
    r.LinLogT.a3 = -0.005;
    r.LinLogQ.a3 = -1e-6;
    const CLinLogProfile profile(r);
    const double top = r.d + profile.mC;
    // The compared points lie 2e-6 m apart, so a slope of less than 5 per metre moves the value by
    // less than the 1e-5 allowed, and only a jump fails.
    const double eps = 1e-6;
    RMeteoAbs below, at, above, below2, above2;
    profile.GetElement(below, top - eps);
    profile.GetElement(at, top);
    profile.GetElement(above, top + eps);
    profile.GetElement(below2, top - 2 * eps);
    profile.GetElement(above2, top + 2 * eps);
    const auto check = [&](double RMeteoAbs::*f, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(above.*f, below.*f, 1e-5);
        // Slopes are one-sided differences, each taken wholly on its own side of the border, so a
        // kink is not averaged away.
        const double slopeBelow = (below.*f - below2.*f) / eps;
        const double slopeAbove = (above2.*f - above.*f) / eps;
        EXPECT_NEAR(slopeAbove, slopeBelow, 1e-3 * (1 + std::fabs(slopeBelow)));
    };
    check(&RMeteoAbs::V, "V");
    check(&RMeteoAbs::T, "T");
    check(&RMeteoAbs::RF, "RF");
}

TEST(LinLogProfileTest, HumidityRoutinesAndBadRecords)
{
    // Too much humidity is cut at 100 %, but a negative one is passed on with its sign.
    EXPECT_EQ(RelF(1.0, 290, 100000), 100.0);
    EXPECT_LT(RelF(-0.001, 290, 100000), 0.0);
    // The pressure cancels in the ratio, so 90000 could be any value above 0.
    EXPECT_NEAR(Fqsat1ByFqsat2(290, 280), fqsat(290, 90000) / fqsat(280, 90000), 1e-12);
    // The fall is 0.0097 K per metre: 300 - 100 * 0.0097 = 299.03.
    EXPECT_DOUBLE_EQ(TAbs(300, 100), 299.03);
    EXPECT_THROW(fqsat(290, 0), EMathError);
    RMvpRec r = DefaultMvpRecord();
    // z0 is a divisor in the logarithm, so the constructor refuses 0 before any element is
    // computed.
    r.z0 = 0;
    EXPECT_THROW(CLinLogProfile{r}, ERangeError);
    r = DefaultMvpRecord();
    r.p = 0;
    EXPECT_THROW(CLinLogProfile{r}, ERangeError);
}

TEST_F(MeteoListLinLogTest, BuildAndCanopy)
{
    mList->PreProcess(0);
    ASSERT_EQ(mList->mProfiles.size(), 1U);
    const AMeteoAbs& abs = mList->mProfiles[0].Abs;
    // 100 m in steps of 0.5 m are 200 steps, plus the element at the ground.
    ASSERT_EQ(abs.size(), 201U);
    EXPECT_DOUBLE_EQ(abs.back().Z, 100.0);
    EXPECT_DOUBLE_EQ(mList->mProfiles[0].TopZ, 100.0);
    // hr 0.25 with delta 0.5: k = Round(0.5) = 0, nothing changes.
    const CLinLogProfile profile(mList->mMvp[0]);
    RMeteoAbs e;
    profile.GetElement(e, 2.0);
    EXPECT_DOUBLE_EQ(abs[4].V, e.V);

    // hr 2 with delta 0.5: k = 4; f = Round(0.5/0.5) = 1: a ramp from 0 through element 1.
    AMvpRec records{mList->mMvp[0]};
    records[0].hr = 2;
    // The canopy change works in place on mProfiles, so the profiles are built anew before each
    // case.
    mList->BuildLinLog(records, 100, 0.5);
    // Element 4 lies at 4 * 0.5 = 2 m, the canopy height. It is the reference for the elements
    // below and must keep its own wind.
    const double v4 = mList->mProfiles[0].Abs[4].V;
    mList->CanopyLayerEnhancement(records, 0.5);
    const AMeteoAbs& c = mList->mProfiles[0].Abs;
    EXPECT_DOUBLE_EQ(c[4].V, v4);
    // The factor at 1.5 m is exp(-0.5), about 0.61; at 0.5 m it is exp(-1.5), about 0.22.
    EXPECT_DOUBLE_EQ(c[3].V, v4 * std::exp(-2 * (1 - 1.5 / 2)));
    EXPECT_DOUBLE_EQ(c[0].V, 0.0);
    EXPECT_DOUBLE_EQ(c[1].V, v4 * std::exp(-2 * (1 - 0.5 / 2)));

    // hr 3 with delta 1.5: f = Round(1/3) = 0; element 0 gets no wind, nothing is divided.
    records[0].hr = 3;
    mList->BuildLinLog(records, 100, 1.5);
    mList->CanopyLayerEnhancement(records, 1.5);
    EXPECT_EQ(mList->mProfiles[0].Abs[0].V, 0.0);
    EXPECT_GT(mList->mProfiles[0].Abs[1].V, 0.0);
}

TEST_F(MeteoListLinLogTest, FileNamesAndGradientRows)
{
    const std::string file = mScratch.Write(
        "lage.mvp", "MVP Sommer Lage1\r\n" + MvpRecord("Wald/Rand") + MvpRecord("Wiese"));
    ASSERT_TRUE(mList->ReadMeteoFile(file));
    mList->PreProcess(0);
    mList->MakeAirLookup(-1000, -1, 10);
    mList->WriteMeteoAbs(file, -1000, -1, 10, true, 0);
    // The slash of Wald/Rand becomes an underscore, as it would otherwise name a folder. The
    // default record gets no control file.
    EXPECT_TRUE(std::filesystem::exists(mScratch.File("lage Wald_Rand Kontrolle.txt")));
    EXPECT_TRUE(std::filesystem::exists(mScratch.File("lage Wiese Kontrolle.txt")));
    EXPECT_FALSE(std::filesystem::exists(mScratch.File("lage Default Kontrolle.txt")));

    // The flags drop record 1 (Wald/Rand) and move Wiese from index 2 to 1. This precedes
    // PreCalcRtMeteo, so that tables are made for the remaining profiles.
    mList->RemoveUnusedGndDefs(Aboolean{true, false, true});
    mList->PreCalcRtMeteo();
    mList->WriteMeteoGradients(file);
    const std::string text = test_support::ReadBytes(mScratch.File("lage " + msg1249.Text()));
    EXPECT_NE(text.find("\r\n1\tWiese\t"), std::string::npos) << "row 1 came from record 2";
    EXPECT_EQ(text.find("Wald/Rand"), std::string::npos);
    EXPECT_NE(text.find("\r\n\tWinkel \t0\t5\t"), std::string::npos);
}

} // namespace
