// Tests of the meteo profile list: parameters, the absolute profile file, checks,
// normalisation, ground-type bookkeeping, the gradient tables (against finite differences
// of the effective sound speed), the wind-angle index, MeteoModify, the air look-up tables
// (against ISO 9613-1 written out here) and the control and gradient-sum files.

#include "acoustics/MeteoList.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/Globals.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/tests/support/CurrentFolderGuard.h"

namespace {

using namespace acoustics_test;

// Exercises CMeteoList from its parameters over profile reading, gradient tables and air look-up
// tables to the written files. SetUp builds a fresh list; SetProfile then puts records straight
// into mProfiles, so a test can do without a profile file. PreCalcRtMeteo turns Abs into Rt, one
// gradient table per 5 degrees counted from downwind, and MakeAirLookup turns Abs into mAirLookup,
// so both have to run again after the records change. The scratch log and gWarnCountFiles tell a
// logged warning from a thrown error.
const char* const cMeteoParams = "MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 1000\r\n"
                                 "AatmDelta 100\r\nLinLogProfilesHeight 100\r\nLogSize 0\r\n";

std::string ReadAll(const std::string& path)
{
    return test_support::ReadBytes(path);
}

class MeteoListTest : public testing::Test {
protected:
    void SetUp() override { MakeList(cMeteoParams); }

    // Replaces the list together with its profiles and tables, so a test with parameters of its
    // own has to call this before SetProfile.
    void MakeList(const std::string& meteoParams)
    {
        mParams = MakeParams(mScratch, meteoParams);
        mFreqs = MakeFreqs(*mParams, "M");
        mList = std::make_unique<CMeteoList>(*mFreqs, *mParams);
    }

    // Profile `p` set to records (z, v, T K, RF %, P Pa).
    void SetProfile(std::size_t p, const AMeteoAbs& records)
    {
        // The list grows but does not shrink. An existing profile keeps its TopZ and tables, since
        // just Abs is replaced.
        if (mList->mProfiles.size() <= p)
            mList->mProfiles.resize(p + 1);
        mList->mProfiles[p].Abs = records;
    }

    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
    std::unique_ptr<CFreqs> mFreqs;
    std::unique_ptr<CMeteoList> mList;
};

TEST_F(MeteoListTest, EveryMissingParameterIsNamed)
{
    const char* const keys[] = {"MeteoModify", "WriteAbsMeteoProfiles", "AatmMaxHeight",
                                "AatmDelta", "LinLogProfilesHeight", "LogSize"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        std::string text = cMeteoParams;
        const std::size_t at = text.find(key);
        // Removes the whole line of the key; the 2 takes its line end along, so the lines around
        // it stay intact.
        text.erase(at, text.find("\r\n", at) + 2 - at);
        auto params = MakeParams(mScratch, text);
        try {
            CMeteoList list(*mFreqs, *params);
            FAIL() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), Format(msgParamLacks, {key}));
        }
    }
    EXPECT_EQ(mList->mProfiles.size(), 1U);
    EXPECT_FALSE(mList->mIsLinLog);
    EXPECT_EQ(mList->mAatmMaxHeight, 1000.0);
}

TEST_F(MeteoListTest, ReadsTheAbsoluteProfile)
{
    const std::string file = mScratch.Write(
        "profil.txt", "Messung Sommer\r\nZ\tV\tT\tRF\tP\r\n0\t0\t288.15\t70\t101325\r\n"
                      "10\t2.5\t288.0\t65\t101200\r\nEND\r\n");
    EXPECT_TRUE(mList->ReadMeteoFile(file));
    // The title is the file's name, not its first line "Messung Sommer".
    EXPECT_EQ(mList->mFileTitle, "profil.txt");
    ASSERT_EQ(mList->mProfiles[0].Abs.size(), 2U);
    EXPECT_EQ(mList->mProfiles[0].Abs[1].V, 2.5);
    EXPECT_EQ(mList->mProfiles[0].Abs[1].P, 101200.0);
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(MeteoListTest, ImplausibleUnitsAndBadCells)
{
    struct Row {
        const char* name;
        const char* body;
        bool accepted;
    };
    // Numbers that read well can still be in the wrong unit. Pressures that are all 0 count as not
    // given and pass, while 1013 is refused because Pa is expected.
    const Row rows[] = {
        {"celsius instead of kelvin", "0\t0\t25\t70\t0\r\n10\t1\t24\t70\t0\r\n", false},
        {"all pressures 0 pass", "0\t0\t288\t70\t0\r\n10\t1\t287\t70\t0\r\n", true},
        {"hectopascal instead of pascal", "0\t0\t288\t70\t1013\r\n10\t1\t287\t70\t1012\r\n", false},
        {"fraction instead of percent", "0\t0\t288\t0.7\t0\r\n10\t1\t287\t0.6\t0\r\n", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file =
            mScratch.Write("p.txt", std::string("Z\tV\tT\tRF\tP\r\n") + row.body + "END\r\n");
        if (row.accepted) {
            EXPECT_TRUE(mList->ReadMeteoFile(file));
            continue;
        }
        try {
            mList->ReadMeteoFile(file);
            FAIL() << "accepted";
        } catch (const ERangeError& e) {
            // A wrong unit is a range error for the file as a whole; a cell that is no number is
            // an EInOutError with its position.
            EXPECT_EQ(e.what(), msg1481.Text() + file);
        }
    }
    EXPECT_THROW(mList->ReadMeteoFile(mScratch.File("missing.txt")), EInOutError);

}

// A cell of the profile is read by the one number rule: a decimal comma is a decimal point; a
// cell that is no number, or empty in a column the file has, is refused naming file, line,
// column and cell, never computed as a calm or a temperature of 0 K.
TEST_F(MeteoListTest, CellsReadByTheOneNumberRule)
{
    const struct {
        const char* v;
        const char* p;
        const char* refused; // the column named, or null
        double value;
    } rows[] = {
        {"2,5", "101200", nullptr, 2.5},
        {"2.5", "", nullptr, 2.5},
        {"2.5", "NaN", nullptr, 2.5},
        {"x", "0", "V", 0.0},
        {"n/a", "0", "V", 0.0},
        {"2 000", "0", "V", 0.0},
        {"", "0", "V", 0.0},
        {"NaN", "0", "V", 0.0},
        {"2.5", "1013,2x", "P", 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("V \"") + row.v + "\", P \"" + row.p + "\"");
        const std::string file = mScratch.Write("bad.txt", std::string("Z\tV\tT\tRF\tP\r\n0\t0\t288\t70\t101325\r\n10\t") +
                                                              row.v + "\t287\t70\t" + row.p + "\r\nEND\r\n");
        if (row.refused == nullptr) {
            EXPECT_TRUE(mList->ReadMeteoFile(file));
            EXPECT_EQ(mList->mProfiles[0].Abs[1].V, row.value);
            EXPECT_EQ(mList->mProfiles[0].Abs[1].T, 287.0);
            continue;
        }
        try {
            mList->ReadMeteoFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const EInOutError& e) {
            const std::string cell = row.refused[0] == 'V' ? row.v : row.p;
            EXPECT_EQ(std::string(e.what()), Format(msg7068, {file, 3, std::string(row.refused), cell}));
        }
    }
    // Refused cells throw and accepted ones pass silently, so no warning is counted in either
    // case.
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(MeteoListTest, AbsentPressureColumnIsNoCellError)
{
    const std::string file =
        mScratch.Write("np.txt", "Z\tV\tT\tRF\r\n0\t0\t288\t70\r\n10\t1\t287\t70\r\nEND\r\n");
    EXPECT_TRUE(mList->ReadMeteoFile(file));
    // Without a P column the pressures are 0 and the log must not hold msg1473.
    EXPECT_EQ(mScratch.Text().find(Format(msg1473, {1, file})), std::string::npos);
    EXPECT_EQ(mList->mProfiles[0].Abs[0].P, 0.0);
}

TEST_F(MeteoListTest, MeteoCheckTable)
{
    struct Row {
        const char* name;
        AMeteoAbs records;
        const Alangu* message;
    };
    // The height bound is exclusive: exactly 1e6 m is already refused, with the same message as
    // two equal heights.
    const Row rows[] = {
        {"one record", {{0, 0, 288, 70, 0}}, &msg1223},
        {"negative start", {{-1, 0, 288, 70, 0}, {10, 0, 288, 70, 0}}, &msg1224},
        {"equal heights", {{0, 0, 288, 70, 0}, {0, 0, 288, 70, 0}}, &msg1225},
        {"beyond 1000 km", {{0, 0, 288, 70, 0}, {1e6, 0, 288, 70, 0}}, &msg1225},
        {"good", {{0, 0, 288, 70, 0}, {10, 0, 288, 70, 0}}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetProfile(0, row.records);
        if (!row.message) {
            EXPECT_NO_THROW(mList->MeteoCheck(0));
            continue;
        }
        try {
            mList->MeteoCheck(0);
            FAIL() << "no error";
        } catch (const ERangeError& e) {
            // Messages are told apart by address. Only msg1225 has a place to fill in, so the
            // others are compared as plain text.
            const std::string expected =
                row.message == &msg1225 ? Format(msg1225, {0}) : row.message->Text();
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST_F(MeteoListTest, PreProcessAndWindAngles)
{
    struct Row {
        double windDir, phi;
    };
    // phi is the direction the wind blows to, in the mathematical sense: 270 degrees minus the
    // compass direction it comes from. East wind (90) gives 180 degrees, west wind (270) gives 0.
    for (const Row& row : {Row{0, 1.5 * std::numbers::pi}, Row{90, std::numbers::pi}, Row{270, 0}}) {
        mList->PreProcess(row.windDir);
        EXPECT_NEAR(mList->mPhiWind, row.phi, 1e-12);
    }
    mList->PreProcess(0);
    // Wind from the north blows toward -y: that direction is downwind.
    EXPECT_EQ(mList->GetWindAngleIndex(0, -1), 0);
    // One index step is 5 degrees, so straight upwind is 180 / 5 = 36 and a full circle has 72
    // steps.
    EXPECT_EQ(mList->GetWindAngleIndex(0, 1), 36);
    // The index runs against the mathematical sense: +x is 270 degrees past downwind.
    EXPECT_EQ(mList->GetWindAngleIndex(1, 0), 54);
    EXPECT_EQ(mList->GetWindAngleIndex(-1, 0), 18);
    // A wind direction of 360 has to give the same index as 0, without running past the table.
    mList->PreProcess(360);
    EXPECT_EQ(mList->GetWindAngleIndex(0, -1), 0);
}

TEST_F(MeteoListTest, ReduceMeteoAbs)
{
    SetProfile(0, {{0, 0, 288, 70, 0}, {50, 1, 288, 70, 0}, {100, 2, 288, 70, 0}, {200, 3, 288, 70, 0}});
    SetProfile(1, {{0, 0, 288, 70, 0}, {50, 1, 288, 70, 0}});
    mList->mProfiles[1].TopZ = 7;
    // A first record at the height: nothing is kept, TopZ 0, and the check says so.
    SetProfile(2, {{100, 0, 288, 70, 0}, {150, 1, 288, 70, 0}});
    mList->ReduceMeteoAbs();
    // The height is 100 m from LinLogProfilesHeight, and a record exactly there is dropped as
    // well. The last kept record, at 50 m, becomes TopZ.
    EXPECT_EQ(mList->mProfiles[0].Abs.size(), 2U);
    EXPECT_EQ(mList->mProfiles[0].TopZ, 50.0);
    EXPECT_EQ(mList->mProfiles[1].Abs.size(), 2U);
    // A profile wholly below the height is left alone, so even the made-up TopZ of 7 survives.
    EXPECT_EQ(mList->mProfiles[1].TopZ, 7.0);
    EXPECT_TRUE(mList->mProfiles[2].Abs.empty());
    EXPECT_EQ(mList->mProfiles[2].TopZ, 0.0);
    EXPECT_THROW(mList->MeteoCheck(2), ERangeError);
}

TEST_F(MeteoListTest, GroundTypeBookkeeping)
{
    SetProfile(0, {{0, 0, 288, 70, 0}, {10, 1, 287, 70, 0}});
    mList->mProfiles[0].TopZ = 10;
    mList->mAirLookup.assign(1, Aair(2));
    // A mark in the second layer, to show later that the copies take the air table along with the
    // profile.
    mList->mAirLookup[0][1].ZMax = 5;
    mList->CopyDefaultProfile(Aboolean{true});
    EXPECT_EQ(mList->mProfiles.size(), 1U) << "one flag: nothing to copy";
    // A copy is made for every flag whatever its value: the false one gets a profile too. Leaving
    // out unused types is the job of RemoveUnusedGndDefs.
    mList->CopyDefaultProfile(Aboolean{true, false, true});
    EXPECT_EQ(gWarnCountFiles, 1);
    ASSERT_EQ(mList->mProfiles.size(), 3U);
    ASSERT_EQ(mList->mAirLookup.size(), 3U);
    EXPECT_EQ(mList->mProfiles[2].Abs[1].V, 1.0);
    EXPECT_EQ(mList->mAirLookup[2][1].ZMax, 5.0F);
    // Three profiles against two flags: with more than the default profile present, the counts
    // have to agree.
    EXPECT_THROW(mList->CopyDefaultProfile(Aboolean{true, true}), ERangeError);

    // Different TopZ values act as labels, so that the checks below can tell which profiles were
    // kept after the indices moved.
    mList->mProfiles[1].TopZ = 11;
    mList->mProfiles[2].TopZ = 12;
    mList->RemoveUnusedGndDefs(Aboolean{true, false, true});
    ASSERT_EQ(mList->mProfiles.size(), 2U);
    EXPECT_EQ(mList->mProfiles[0].TopZ, 10.0);
    EXPECT_EQ(mList->mProfiles[1].TopZ, 12.0);
    EXPECT_EQ(mList->mAirLookup.size(), 2U);
    try {
        // Two profiles are left by now, so one flag no longer matches.
        mList->RemoveUnusedGndDefs(Aboolean{true});
        FAIL();
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), msg1236.Text());
    }
}

TEST_F(MeteoListTest, NormalizedProfiles)
{
    SetProfile(0, {{0, 0, 289.15, 70, 900}, {10, 1, 289.15, 95, 900}, {20, 2, 288.15, 5, 900}});
    ASingleRtMeteo out;
    // A temperature of -1000 and a humidity of -1 mean that this quantity is not normalised. The
    // pressure of 900 is not carried over in either case.
    mList->GetNormalizedProfiles(out, -1000, -1, 10);
    EXPECT_EQ(out[0].Abs[1].T, 289.15);
    EXPECT_EQ(out[0].Abs[2].RF, 5.0);
    EXPECT_EQ(out[0].Abs[0].P, 0.0);
    // Reference at 10 m: 16 degrees C, 95 % become 20 degrees C, 80 %.
    mList->GetNormalizedProfiles(out, 20, 80, 10);
    EXPECT_NEAR(out[0].Abs[1].T, 293.15, 1e-9);
    EXPECT_NEAR(out[0].Abs[0].T, 293.15, 1e-9);
    EXPECT_NEAR(out[0].Abs[0].RF, 55.0, 1e-9);
    EXPECT_EQ(out[0].Abs[2].RF, 0.0) << "a negative humidity becomes 0";
    // Only the humidity moves here: 110 - 95 = 15, so the record at 10 m would reach 110 %.
    mList->GetNormalizedProfiles(out, -1000, 110, 10);
    EXPECT_EQ(out[0].Abs[1].RF, 100.0) << "clamped to 100";
    // H below the first record: the first record is the reference.
    SetProfile(0, {{2, 0, 289.15, 70, 0}, {10, 1, 289.15, 60, 0}});
    // The record at 2 m is the reference: 50 - 70 = -20 turns the 60 % at 10 m into 40 %.
    mList->GetNormalizedProfiles(out, 20, 50, 1);
    EXPECT_NEAR(out[0].Abs[0].T, 293.15, 1e-9);
    EXPECT_NEAR(out[0].Abs[1].RF, 40.0, 1e-9);
}

TEST_F(MeteoListTest, AatmParamsInterpolate)
{
    double hum = 0, temp = 0, pres = 0;
    // Without records the call falls back to 20 degrees C and 70 % instead of failing.
    mList->mProfiles[0].Abs.clear();
    mList->GetAatmParamsMeteo(0, 5, hum, temp, pres);
    EXPECT_EQ(temp, 20.0);
    EXPECT_EQ(hum, 70.0);
    SetProfile(0, {{0, 0, 293.15, 60, 0}, {10, 1, 283.15, 80, 0}});
    // 2.5 m is a quarter of the way up: 293.15 - 2.5 = 290.65 K, returned as 17.5 degrees C, and
    // 60 + 5 = 65 %.
    mList->GetAatmParamsMeteo(0, 2.5, hum, temp, pres);
    EXPECT_NEAR(temp, 17.5, 1e-9);
    EXPECT_NEAR(hum, 65.0, 1e-9);
    // The records hold no pressure, so the standard value is given, in hPa.
    EXPECT_EQ(pres, 1013.25);
    // Outside the records the nearest end value holds; nothing is extrapolated, neither above nor
    // below.
    mList->GetAatmParamsMeteo(0, 50, hum, temp, pres);
    EXPECT_NEAR(temp, 10.0, 1e-9);
    mList->GetAatmParamsMeteo(0, -5, hum, temp, pres);
    EXPECT_NEAR(temp, 20.0, 1e-9);
}

// ---------------------------------------------------------------------------------------
// Gradient tables.

TEST_F(MeteoListTest, GradientWorkedExample)
{
    SetProfile(0, {{0, 0, 283.15, 70, 0}, {10, 5, 283.15, 70, 0}});
    mList->PreProcess(0);
    mList->PreCalcRtMeteo();
    const ArtMeteo& rt = mList->mProfiles[0].Rt;
    ASSERT_EQ(rt.size(), 72U);
    // The unit is 1/250000 per metre. The sound speed is 20.05 * sqrt(283.15), about 337.4 m/s,
    // and 250000 * 5 / (10 * 337.4) is about 370.5, stored as 370.
    EXPECT_EQ(rt[0].Layers[0].Grad, 370);
    EXPECT_EQ(rt[36].Layers[0].Grad, -370);
    EXPECT_EQ(rt[18].Layers[0].Grad, 0);
    // Layer heights are in centimetres. The outermost bounds are -32767 and 32767, so that any
    // height within that range falls into a layer; the top one has gradient 0.
    EXPECT_EQ(rt[0].Layers[0].Z, -32767);
    EXPECT_EQ(rt[0].Layers[1].Z, 32767);
    EXPECT_EQ(rt[0].Layers[1].Grad, 0);
    EXPECT_EQ(rt[0].PropagType, 2);
    EXPECT_EQ(rt[36].PropagType, 1);
    // Across the wind the gradient is 0, which counts as type 2 like a favourable one; type 1 is
    // the unfavourable case.
    EXPECT_EQ(rt[18].PropagType, 2);
}

TEST_F(MeteoListTest, GradientsMatchFiniteDifferences)
{
    const AMeteoAbs records = {{0, 0, 290, 70, 0},   {2, 1.5, 289.2, 70, 0}, {7, 3.1, 289.9, 70, 0},
                               {20, 4.0, 288.1, 70, 0}, {60, 6.5, 286.0, 70, 0}, {150, 7.0, 285.5, 70, 0}};
    SetProfile(0, records);
    mList->PreCalcRtMeteo();
    // Every fifth table, that is steps of 25 degrees. PreProcess is not needed, because the tables
    // are counted from the wind's own direction.
    for (int j = 0; j < 72; j += 5)
        for (std::size_t k = 1; k < records.size(); ++k) {
            const RMeteoAbs& a = records[k - 1];
            const RMeteoAbs& b = records[k];
            const double cosj = std::cos(j * 5.0 * std::numbers::pi / 180.0);
            const auto ceff = [&](const RMeteoAbs& r) { return 20.05 * std::sqrt(r.T) + r.V * cosj; };
            const double c = 20.05 * std::sqrt((a.T + b.T) / 2);
            // The difference of the effective sound speed over the layer, divided by its thickness
            // and by the sound speed at the mean temperature.
            const double expected = 250000.0 * (ceff(b) - ceff(a)) / ((b.Z - a.Z) * c);
            // The table linearises sqrt(T) over the layer; one unit covers that and the rounding.
            EXPECT_NEAR(mList->mProfiles[0].Rt[j].Layers[k - 1].Grad, expected, 1.0)
                << "angle " << j << " layer " << k;
            // The lowest layer is left out because it starts at -32767 and not at its record's
            // height.
            if (k > 1) {
                EXPECT_EQ(mList->mProfiles[0].Rt[j].Layers[k - 1].Z, std::lround(a.Z * 100));
            }
        }
}

TEST_F(MeteoListTest, GradientRangeErrors)
{
    // 400 m would be 40000 cm, beyond the 32767 a layer height may reach. Only records that start
    // a layer are stored as heights, so the last one may lie higher.
    SetProfile(0, {{0, 0, 288, 70, 0}, {400, 0, 288, 70, 0}});
    EXPECT_NO_THROW(mList->PreCalcRtMeteo()) << "400 m as the last record starts no layer";
    SetProfile(0, {{0, 0, 288, 70, 0}, {400, 0, 288, 70, 0}, {500, 0, 288, 70, 0}});
    try {
        mList->PreCalcRtMeteo();
        FAIL();
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg1226, {0, 400.0}));
    }
    // 0 K (a cell that did not convert) gives no finite gradient.
    SetProfile(0, {{0, 0, 0, 70, 0}, {10, 1, 0, 70, 0}});
    try {
        mList->PreCalcRtMeteo();
        FAIL();
    } catch (const ERangeError& e) {
        // Just the first 40 characters are compared, up to where the text may depend on the
        // gradient's value.
        EXPECT_EQ(std::string(e.what()).rfind(Format(msg1228, {0, 0.0}).substr(0, 40), 0), 0U);
    }
    // A steep wind gradient: 60 m/s over 1 m is about 0.177 1/m.
    SetProfile(0, {{0, 0, 288, 70, 0}, {1, 60, 288, 70, 0}});
    // 250000 * 60 / 340 is about 44100, more than the 32767 a stored gradient may reach.
    EXPECT_THROW(mList->PreCalcRtMeteo(), ERangeError);
}

TEST_F(MeteoListTest, MeteoModifyTwoFollowsTheStandardProfile)
{
    MakeList(std::string(cMeteoParams) + "MeteoModify 2\r\n");
    // Set directly, so that the test does not depend on which of the two MeteoModify lines in the
    // parameter file counts.
    mList->mMeteoModify = 2;
    mList->mLogSize = 2;
    // Profile 0: wind grows with height (favourable downwind); profile 1: wind falls.
    SetProfile(0, {{0, 0, 288, 70, 0}, {10, 5, 288, 70, 0}, {20, 6, 288, 70, 0}});
    SetProfile(1, {{0, 4, 288, 70, 0}, {10, 2, 288, 70, 0}, {20, 1, 288, 70, 0}});
    mList->PreCalcRtMeteo();
    // Downwind, profile 0 is favourable, so the negative gradients of profile 1 are set to 0.
    // PropagType still tells what profile 1 was before the change.
    const RrtMeteo& own = mList->mProfiles[1].Rt[0];
    EXPECT_EQ(own.PropagType, 1) << "its own type stays";
    EXPECT_EQ(own.Layers[0].Grad, 0);
    EXPECT_EQ(own.Layers[1].Grad, 0);
    // Upwind profile 0 is unfavourable: profile 1's positive gradients go.
    EXPECT_EQ(mList->mProfiles[1].Rt[36].Layers[0].Grad, 0);
    // Profile 0 sets the rule and keeps its own negative gradients upwind.
    EXPECT_LT(mList->mProfiles[0].Rt[36].Layers[0].Grad, 0);
    EXPECT_NE(mScratch.Text().find(msg1484.Text().substr(0, 20)), std::string::npos);
}

TEST_F(MeteoListTest, MeteoModifyOneAndPropagationType)
{
    SetProfile(0, {{0, 0, 288, 70, 0}, {10, 5, 288, 70, 0}, {20, 4, 288, 70, 0}});
    SetProfile(1, {{0, 4, 288, 70, 0}, {10, 2, 288, 70, 0}});
    // In this mode a table is changed according to its own type, without regard to profile 0.
    mList->mMeteoModify = 1;
    mList->PreCalcRtMeteo();
    EXPECT_EQ(mList->mProfiles[0].Rt[0].PropagType, 2);
    EXPECT_EQ(mList->mProfiles[0].Rt[0].Layers[1].Grad, 0) << "negative gradient of a favourable table";
    EXPECT_GT(mList->mProfiles[0].Rt[0].Layers[0].Grad, 0);

    // The list names the profile under each part of the path. Profile 1 is of type 1 and profile 0
    // of type 2, so {1, 1, 0} gives 1 and {0, 1} gives 2; an empty path gives 0.
    EXPECT_EQ(mList->GetPropagationType(Abyte{}, 0), 0);
    EXPECT_EQ(mList->GetPropagationType(Abyte{1, 1, 0}, 0), 1);
    EXPECT_EQ(mList->GetPropagationType(Abyte{0, 1}, 0), 2);
    mList->mProfiles[1].Rt[0].PropagType = 0;
    // With type 0 for profile 1 the types are 0, 0, 2 and the answer is 2: a part of type 0 does
    // not decide.
    EXPECT_EQ(mList->GetPropagationType(Abyte{1, 1, 0}, 0), 2);
    // Both indices are checked: there is no profile 2, and the angles run from 0 to 71.
    EXPECT_THROW(mList->GetPropagationType(Abyte{2}, 0), ERangeError);
    EXPECT_THROW(mList->GetPropagationType(Abyte{0}, 72), ERangeError);
}

// ---------------------------------------------------------------------------------------
// Air look-up tables.

// ISO 9613-1 pure-tone absorption in dB/m, written out from the standard.
double IsoAlpha(double f, double tK, double rf, double pKpa)
{
    // Takes kelvin, percent and kilopascal. The pressure enters as a ratio to the reference
    // 101.325 kPa, so callers holding Pa have to divide by 1000 first.
    const double pr = pKpa / 101.325;
    const double t0 = 293.15;
    const double c = -6.8346 * std::pow(273.16 / tK, 1.261) + 4.6151;
    const double h = rf * std::pow(10.0, c) / pr;
    // The relaxation frequencies of oxygen and nitrogen, both depending on the water vapour
    // content h.
    const double frO = pr * (24.0 + 4.04e4 * h * (0.02 + h) / (0.391 + h));
    const double frN = pr * std::pow(tK / t0, -0.5) *
                       (9.0 + 280.0 * h * std::exp(-4.170 * (std::pow(tK / t0, -1.0 / 3.0) - 1.0)));
    // The factor 8.686 is 20 / ln 10 and turns nepers into decibels.
    return 8.686 * f * f *
           (1.84e-11 / pr * std::sqrt(tK / t0) +
            std::pow(tK / t0, -2.5) * (0.01275 * std::exp(-2239.1 / tK) / (frO + f * f / frO) +
                                       0.1068 * std::exp(-3352.0 / tK) / (frN + f * f / frN)));
}

TEST_F(MeteoListTest, LayerBounds)
{
    MakeList("MeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\nAatmMaxHeight 100\r\nAatmDelta 100\r\n"
             "LinLogProfilesHeight 100\r\nLogSize 0\r\n");
    mList->mAirLookup.resize(1);
    mList->SetAirLookUpHeights(0);
    ASSERT_EQ(mList->mAirLookup[0].size(), 7U);
    EXPECT_FLOAT_EQ(mList->mAirLookup[0][6].ZMax, 99.99F);
    mList->mAatmMaxHeight = 1000;
    mList->SetAirLookUpHeights(0);
    // The 7 lower layers reach to 100 m; above them come 9 layers of AatmDelta = 100 m up to 1000
    // m, which makes 16.
    ASSERT_EQ(mList->mAirLookup[0].size(), 16U);
    EXPECT_FLOAT_EQ(mList->mAirLookup[0][15].ZMax, 999.99F);
    // A step of 0, or one too small to change the bound it is added to, would not bring the
    // heights to the top, so both are refused.
    mList->mAatmDelta = 0;
    EXPECT_THROW(mList->SetAirLookUpHeights(0), ERangeError);
    mList->mAatmDelta = 1e-300;
    EXPECT_THROW(mList->SetAirLookUpHeights(0), ERangeError);
}

TEST_F(MeteoListTest, MeansAndExtrapolation)
{
    SetProfile(0, {{0, 0, 290, 60, 0}, {1, 0, 292, 62, 0}, {2, 0, 289, 64, 0}, {10, 0, 287, 66, 90000}});
    mList->mAirLookup.resize(1);
    mList->SetAirLookUpHeights(0);
    int32_t layer = -1, pending = -1;
    mList->SetAirLookUpFromMeteoAbs(0, layer, pending);
    // The index of the first layer still to be filled, from which SetAirLookUpFromConst goes on.
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(pending, 0);
    const Aair& t = mList->mAirLookup[0];
    EXPECT_FLOAT_EQ(t[0].T, 291);
    EXPECT_FLOAT_EQ(t[0].RF, 61);
    // The record at 10 m lies above this layer's top of 2.99 m but still counts in its mean: (289
    // + 287) / 2 = 288. The pressure is averaged with the missing 0 of the record at 2 m, hence
    // 45000.
    EXPECT_FLOAT_EQ(t[1].T, 288);
    EXPECT_FLOAT_EQ(t[1].P, 45000);
    // Mind the order: pending and layer change places compared with the call above.
    mList->SetAirLookUpFromConst(0, pending, layer);
    // Layer 2 from 2.99 m to 5.99 m, extrapolated from the record at 10 m (dry-adiabatic).
    const double tHigh2 = 287 - (5.99 - 2.99) * 0.00976;
    EXPECT_NEAR(t[2].T, (287 + tHigh2) / 2, 1e-4);
    EXPECT_FLOAT_EQ(t[2].P, 90000);

    float tMean = 0, rfMean = 0;
    double tHigh = 0, rfHigh = 0;
    CMeteoList::AverageHighZ(0, 288.15, 50, 100, tMean, rfMean, tHigh, rfHigh);
    // Air below saturation cools by 0.00976 K per metre: 288.15 - 0.976 = 287.174.
    EXPECT_NEAR(tHigh, 287.174, 1e-9);
    EXPECT_GT(rfHigh, 50);
    // The specific humidity stays: RF times saturation humidity is the same at both heights.
    const auto esat = [](double tK) { return std::exp(17.67 * (tK - 273.16) / (tK - 29.66)); };
    EXPECT_NEAR(rfHigh * esat(tHigh), 50 * esat(288.15), 1e-9 * esat(288.15));
    CMeteoList::AverageHighZ(0, 288.15, 100, 100, tMean, rfMean, tHigh, rfHigh);
    // Saturated air cools more slowly, by 0.0065 K per metre, which is 0.65 K over the 100 m.
    EXPECT_NEAR(tHigh, 288.15 - 0.65, 1e-9);
}

TEST_F(MeteoListTest, NormalisationShiftAndIsoValues)
{
    SetProfile(0, {{0, 0, 290.15, 72, 0}, {5, 0, 289.65, 71, 0}, {10, 0, 289.15, 70, 0},
                   {30, 0, 288.15, 68, 95000}});
    mList->MakeAirLookup(-1000, -1, 10);
    // A copy, not a reference: the next call fills the same table anew.
    const Aair base = mList->mAirLookup[0];
    mList->MakeAirLookup(20, 60, 10);
    const Aair& shifted = mList->mAirLookup[0];
    ASSERT_EQ(shifted.size(), base.size());
    const int k1 = mFreqs->mNdx1k;
    for (std::size_t k = 0; k < shifted.size(); ++k) {
        SCOPED_TRACE(k);
        // The profile has 16 degrees C and 70 % at 10 m, so asking for 20 and 60 shifts the layers
        // by +4 K and -10 %.
        EXPECT_NEAR(shifted[k].T - base[k].T, 4.0, 1e-4);
        // Above the profile the extrapolated humidity may reach the clamp at 100 %.
        if (base[k].RF < 99.0F) {
            EXPECT_NEAR(shifted[k].RF - base[k].RF, -10.0, 1e-4);
        }
        // A stored pressure of 0 means not given, and the standard pressure takes its place;
        // otherwise Pa is turned into kPa.
        const double pKpa = shifted[k].P != 0 ? shifted[k].P / 1000.0 : 101.325;
        // Attenuation per metre within 0.5 % of the standard's formula.
        const double iso = IsoAlpha(1000.0, shifted[k].T, shifted[k].RF, pKpa);
        EXPECT_NEAR(shifted[k].Aatm[k1], iso, 0.005 * iso);
        EXPECT_EQ(shifted[k].Aatm.size(), static_cast<std::size_t>(mFreqs->mNbands));
    }
    // The last record at 30 m now lies above the top of the table, which is an error and not a cut
    // profile.
    mList->mAatmMaxHeight = 20;
    try {
        mList->MakeAirLookup(20, 60, 10);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg1240.Text());
    }
}

TEST_F(MeteoListTest, ReadOperationsClampLayers)
{
    SetProfile(0, {{0, 0, 290, 70, 0}, {10, 0, 289, 70, 0}});
    mList->MakeAirLookup(-1000, -1, 10);
    const Aair& t = mList->mAirLookup[0];
    double delay = 0;
    const AReal a = mList->FastGetAatmMeteo(0, 10, 4.0F, delay);
    // The height of 4 m falls into layer 2, from 2.99 to 5.99 m. The table holds values per metre,
    // so attenuation and delay are multiplied by the length of 10.
    EXPECT_DOUBLE_EQ(a[3], 10 * t[2].Aatm[3]);
    EXPECT_DOUBLE_EQ(delay, 10 * static_cast<double>(t[2].Delay));
    const AReal top = mList->FastGetAatmMeteo(0, 1, 1e30F, delay);
    EXPECT_DOUBLE_EQ(top[0], t.back().Aatm[0]);
    const AReal low = mList->FastGetAatmMeteo(0, 1, -3.0F, delay);
    EXPECT_DOUBLE_EQ(low[0], t[0].Aatm[0]);

    // The sum has just two bands, fewer than the table; its own size limits what is added.
    AReal sum(2, 1.0);
    double d = 0.5;
    // This call takes the layer index and then the length, where FastGetAatmMeteo takes the length
    // and then a height. Index 99 means the last layer, -3 the first.
    mList->FastGetAatmMeteoAddTo(sum, d, 0, 99, 2.0F);
    EXPECT_DOUBLE_EQ(sum[1], 1.0 + 2.0 * t.back().Aatm[1]);
    mList->FastGetAatmMeteoAddTo(sum, d, 0, -3, 1.0F);
    EXPECT_DOUBLE_EQ(sum[0], 1.0 + 2.0 * t.back().Aatm[0] + t[0].Aatm[0]);
    EXPECT_THROW(mList->FastGetAatmMeteo(1, 1, 1, delay), ERangeError);
}

TEST_F(MeteoListTest, BasicTable)
{
    // Needs no profile: all layers get constant air, here 20 degrees C and 70 %.
    mList->MakeAirLookupBasic();
    ASSERT_EQ(mList->mAirLookup.size(), 1U);
    EXPECT_EQ(mList->mAirLookup[0].size(), 16U);
    EXPECT_EQ(mList->mAirLookup[0][3].T, 20.0F);
    EXPECT_NEAR(mList->mAirLookup[0][3].Aatm[mFreqs->mNdx1k], IsoAlpha(1000, 293.15, 70, 101.325),
                0.005 * IsoAlpha(1000, 293.15, 70, 101.325));
}

TEST(FindLayerTest, Table)
{
    Aair air(4);
    const float bounds[] = {1, 3, 6, 12};
    // A layer reaches from the bound below it to its own ZMax, so 5 m lies in layer 2, between 3
    // and 6.
    for (int i = 0; i < 4; ++i)
        air[i].ZMax = bounds[i];
    struct Row {
        const char* name;
        int64_t start;
        double h;
        int32_t limited, plain;
    };
    // The start index is a hint for the search and does not change the result. FindLayer shows a
    // height outside by -1 or 4, FindLayerLimited by the nearest layer. A bound belongs to the
    // layer below it, and a height a hair under 0 counts as 0.
    const Row rows[] = {
        {"above the top", 0, 50, 3, 4},       {"negative", 3, -5, 0, -1},
        {"on a bound", 3, 3, 1, 1},           {"search up", 0, 5, 2, 2},
        {"search down", 3, 0.5, 0, 0},        {"start clamped", 99, 2, 1, 1},
        {"just below 0", 2, -0.0005, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindLayerLimited(row.start, air, row.h), row.limited);
        EXPECT_EQ(FindLayer(row.start, air, row.h), row.plain);
    }
    EXPECT_THROW(FindLayerLimited(0, Aair{}, 1), ERangeError);
}

TEST_F(MeteoListTest, ModifyPlusBoundsEachProfile)
{
    mList->mMeteoModify = 2;
    // Profile 0 has more layers than profile 1: only profile 1's own pairs are touched.
    SetProfile(0, {{0, 0, 288, 70, 0}, {10, 5, 288, 70, 0}, {20, 6, 288, 70, 0}, {30, 7, 288, 70, 0}});
    SetProfile(1, {{0, 4, 288, 70, 0}, {10, 2, 288, 70, 0}});
    mList->PreCalcRtMeteo();
    // Two records give two entries: the layer between them and the closing one at 32767.
    EXPECT_EQ(mList->mProfiles[1].Rt[0].Layers.size(), 2U);
    EXPECT_EQ(mList->mProfiles[1].Rt[0].Layers[0].Grad, 0);
    EXPECT_EQ(mList->mProfiles[1].Rt[0].Layers[1].Z, 32767);
}

TEST_F(MeteoListTest, EveryProfileMustFitBelowTheTableTop)
{
    SetProfile(0, {{0, 0, 290, 70, 0}, {10, 0, 289, 70, 0}});
    // Profile 0 fits below the 1000 m, so the error can only come from the second profile.
    SetProfile(1, {{0, 0, 290, 70, 0}, {1500, 0, 280, 70, 0}});
    try {
        mList->MakeAirLookup(-1000, -1, 10);
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg1240.Text());
    }
}

TEST_F(MeteoListTest, NormalisationHeightBelowTheFirstRecord)
{
    // The first record (at 2 m) is the reference; without values nothing is looked up.
    SetProfile(0, {{2, 0, 289.15, 70, 0}, {10, 0, 288.15, 60, 0}});
    mList->MakeAirLookup(-1000, -1, 0.5);
    const Aair base = mList->mAirLookup[0];
    mList->MakeAirLookup(20, -1, 0.5);
    // The shift is 20 - 16 = 4 K from the record at 2 m; a humidity of -1 leaves RF untouched.
    EXPECT_NEAR(mList->mAirLookup[0][0].T - base[0].T, 4.0, 1e-4);
    EXPECT_EQ(mList->mAirLookup[0][0].RF, base[0].RF);
}

TEST_F(MeteoListTest, FirstParametersMissing)
{
    const std::string all = "AatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\nAatmHumidityPercent 70\r\n" +
                            std::string(cMeteoParams);
    for (const char* key : {"AatmMilliBar", "AatmGradCelsius", "AatmHumidityPercent"}) {
        SCOPED_TRACE(key);
        std::string text = all;
        const std::size_t at = text.find(key);
        text.erase(at, text.find("\r\n", at) + 2 - at);
        bool anyRead = false;
        // Built without MakeParams, which supplies these three keys itself and so would hide that
        // one is missing.
        CFileValues params(mScratch.Write("only.txt", text), anyRead);
        try {
            CMeteoList list(*mFreqs, params);
            FAIL();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), Format(msgParamLacks, {key}));
        }
    }
}


// ---------------------------------------------------------------------------------------
// Files.

TEST_F(MeteoListTest, ControlFilesAreByteExact)
{
    SetProfile(0, {{0, 0, 289.15, 70, 0}, {10, 2.5, 288.15, 60, 95000}});
    // The file may be empty: the records come from mProfiles, and only the path is used to form
    // the control file's name.
    const std::string meteo = mScratch.Write("Sommer.prf", "");
    mList->WriteMeteoAbs(meteo, 20, 50, 10, true, 0);
    EXPECT_EQ(ReadAll(mScratch.File("Sommer Kontrolle.txt")), ReadAll(DataFile("control_before.txt")));
    // The flag selects the values before or after normalisation. Both calls write the same file,
    // so the first result has to be compared before the second call replaces it.
    mList->WriteMeteoAbs(meteo, 20, 50, 10, false, 0);
    EXPECT_EQ(ReadAll(mScratch.File("Sommer Kontrolle.txt")), ReadAll(DataFile("control_after.txt")));
}

TEST_F(MeteoListTest, GradientSumFileIsByteExact)
{
    SetProfile(0, {{0, 0, 283.15, 70, 0}, {10, 5, 283.15, 70, 0}, {30, 6, 283.15, 70, 0}});
    mList->PreCalcRtMeteo();
    const std::string meteo = mScratch.Write("Sommer.prf", "");
    mList->WriteMeteoGradients(meteo);
    const std::string written = ReadAll(mScratch.File("Sommer " + msg1249.Text()));
    const std::string expected = ReadAll(DataFile("gradient_sums.txt"));
    // The fixture names the file in a folder of its own; the rest is compared byte by byte.
    const std::string target = mScratch.File("Sommer " + msg1249.Text());
    std::string normalised = written;
    // The path must occur in the text; if it did not, find would return npos and replace would
    // throw.
    normalised.replace(normalised.find(target), target.size(), "TARGET");
    EXPECT_EQ(normalised, expected);
}

TEST_F(MeteoListTest, UnwritableControlFileWarnsThenFails)
{
    SetProfile(0, {{0, 0, 289.15, 70, 0}, {10, 2.5, 288.15, 60, 0}});
    EXPECT_THROW(mList->WriteMeteoAbs(mScratch.File("no/such/folder/a.prf"), 20, 50, 10, true, 0),
                 EInOutError);
    // The warning naming the file is logged and counted before the exception leaves the call.
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(mScratch.Text().find("no/such/folder/a Kontrolle.txt"), std::string::npos);
}

TEST_F(MeteoListTest, GradientsFileAppends)
{
    SetProfile(0, {{0, 0, 283.15, 70, 0}, {10, 5, 283.15, 70, 0}});
    mList->PreProcess(0);
    mList->PreCalcRtMeteo();
    {
        // GRADIENTS.TXT is written to the current folder, so that is moved to the scratch folder
        // for the length of this block.
        test_support::CurrentFolderGuard inScratch(mScratch.Folder());
        // Downwind twice: the file grows by the same block.
        mList->WriteGradients("Q1", CV2{0, 0}, CV2{0, -10});
        mList->WriteGradients("Q1", CV2{0, 0}, CV2{0, -10});
    }
    const std::string text = ReadAll(mScratch.File("GRADIENTS.TXT"));
    // The numbers are the stored ones converted back: 32767 cm is 327.67 m, and 370 / 250000 is
    // 0.00148 per metre. The degree sign is the single byte B0, not UTF-8.
    const std::string block = msgAngle.Text() + " [\xB0] = \t0.0000\r\nFastCos    = \t1.000000000\r\n"
                              "Cos()      = \t1.000000000\r\nQ1_" + msgGround.Text() +
                              "0\r\nz = \t-327.67\tGradient = \t0.00148\r\nz = \t327.67\tGradient = \t0\r\n";
    EXPECT_EQ(text, block + block);
}

} // namespace
