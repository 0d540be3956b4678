// Tests of the kernel's calculation modes: run kinds, the stricter mode text, the texts with
// the run kind in every language.
#include "runservices/OpModeQuarvel.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"

namespace {

// Checks how COpModeQuarvel turns a run-kind text and a mode text into flags, a list of selected
// modes and a current mode that SetNextMode advances. SetOperationMode comes first in each test,
// since the texts and the stepping depend on what it selected. The run-kind prefix also depends on
// the global gLang, so the fixture sets it to 0 before and after each test to keep a language
// chosen in one from reaching the next.
class OpModeQuarvelTest : public ::testing::Test {
protected:
    void SetUp() override { gLang = 0; }
    void TearDown() override { gLang = 0; }
};

TEST_F(OpModeQuarvelTest, RunKindsAndModeTexts)
{
    struct Row {
        const char* name;
        const char* kind;
        const char* modes;
        bool result;
        bool point;
        bool raster;
    };
    // The run kind is judged apart from the mode text: "p" with "std" returns false yet leaves
    // mPoint true, so a set flag alone does not mean the call succeeded.
    const Row rows[] = {
        {"points, letters", "p", "rb", true, true, false},
        {"raster, letters", "R", "BMFR", true, false, true},
        {"mode word in lower case", "P", "meteo", true, true, false},
        {"mode word in mixed case", "r", "Forest", true, false, true},
        {"unknown run kind", "x", "b", false, false, false},
        {"run kind of two letters", "PR", "b", false, false, false},
        {"empty run kind", "", "b", false, false, false},
        {"std refused", "p", "std", false, true, false},
        {"other character refused", "p", "bmx", false, true, false},
        {"blank refused", "p", "b m", false, true, false},
        {"no mode", "p", "", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh object for each row keeps flags set by one row out of the next.
        COpModeQuarvel mode;
        EXPECT_EQ(mode.SetOperationMode(row.kind, row.modes), row.result);
        EXPECT_EQ(mode.mPoint, row.point);
        EXPECT_EQ(mode.mRaster, row.raster);
    }
}

TEST_F(OpModeQuarvelTest, UnknownRunKindSelectsNoMode)
{
    COpModeQuarvel mode;
    // The mode letters are all valid here, so the refusal comes from the run kind alone, and no
    // mode may be left selected.
    EXPECT_FALSE(mode.SetOperationMode("x", "bmfr"));
    EXPECT_TRUE(mode.AllOpModeStr().empty());
    EXPECT_EQ(mode.mModeCount, 0);
    EXPECT_FALSE(mode.CurrentOpModeOK());
}

TEST_F(OpModeQuarvelTest, MeteoWordSelectsAsTheLetterDoes)
{
    COpModeQuarvel word;
    COpModeQuarvel letter;
    ASSERT_TRUE(word.SetOperationMode("p", "mEtEo"));
    ASSERT_TRUE(letter.SetOperationMode("p", "m"));
    EXPECT_EQ(word.AllOpModeStr(), letter.AllOpModeStr());
    EXPECT_EQ(word.AllOpModeStr(), (Astring{"PunktMETEO"}));
    EXPECT_TRUE(word.mSingleMode);
}

TEST_F(OpModeQuarvelTest, PointRunPassesWithRunKindText)
{
    COpModeQuarvel mode;
    ASSERT_TRUE(mode.SetOperationMode("p", "rb"));
    EXPECT_TRUE(mode.CurrentOpModeOK());
    // Modes come out in a fixed order, not as typed: "rb" gives BASIC before REFLECT.
    EXPECT_EQ(mode.AllOpModeStr(), (Astring{"PunktBASIC", "PunktREFLECT"}));
    EXPECT_EQ(mode.CurrentOpModeStr(), "PunktBASIC");
    EXPECT_TRUE(mode.SetNextMode());
    EXPECT_EQ(mode.CurrentOpModeStr(), "PunktREFLECT");
    // Stepping past the last mode returns false and leaves no valid current mode, though the
    // run-kind prefix stays.
    EXPECT_FALSE(mode.SetNextMode());
    EXPECT_FALSE(mode.CurrentOpModeOK());
    EXPECT_EQ(mode.CurrentOpModeStr(), "PunktINVALID_OPMODE");
}

TEST_F(OpModeQuarvelTest, RunKindTextsFollowTheLanguage)
{
    struct Row {
        int32_t lang;
        const char* point;
        const char* raster;
    };
    const Row rows[] = {{0, "PunktFOREST", "RasterFOREST"},
                        {1, "PointFOREST", "GrilleFOREST"},
                        {2, "PuntoFOREST", "GrigliaFOREST"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lang);
        gLang = row.lang;
        COpModeQuarvel point;
        COpModeQuarvel raster;
        ASSERT_TRUE(point.SetOperationMode("P", "F"));
        ASSERT_TRUE(raster.SetOperationMode("R", "F"));
        EXPECT_EQ(point.CurrentOpModeStr(), row.point);
        EXPECT_EQ(raster.CurrentOpModeStr(), row.raster);
    }
}

TEST_F(OpModeQuarvelTest, BothRunKindsOrNoneIsNonsense)
{
    COpModeQuarvel mode;
    ASSERT_TRUE(mode.SetOperationMode("p", "b"));
    // The flag is set directly because SetOperationMode takes a single run kind; the selected mode
    // stays listed and just its prefix changes.
    mode.mRaster = true;
    EXPECT_FALSE(mode.CurrentOpModeOK());
    EXPECT_EQ(mode.CurrentOpModeStr(), "QuatschINVALID_OPMODE");
    EXPECT_EQ(mode.AllOpModeStr(), (Astring{"QuatschBASIC"}));
}

} // namespace
