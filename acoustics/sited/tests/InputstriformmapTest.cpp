// Tests of the group reader with repeated fields: the noise-map group of a ".wlm" file laid
// out as the kernel writes it, repetitions with their tables, tables over several lines, and
// the warnings for a wrong field and a wrong value count.

#include "acoustics/sited/Inputstriformmap.h"

#include <string>

#include <gtest/gtest.h>

#include "acoustics/sited/tests/SitedTestSupport.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/Globals.h"

namespace {

using namespace acoustics_test;
using test_support::ReadBytes;
using sited_test::Replaced;

// The text is Latin-1, so the umlaut is the single byte E4 rather than a UTF-8 pair.
const std::string cGroup = "L\xE4rmkarten";
// The reader checks the fields in this order, so a position in this list is also an index into
// Values. The literal is split after \xFC because the B that follows is a hex digit and would be
// taken into the escape.
const std::string cDefs = "KOORDW KOORDN KOORDO KOORDS SIZEX SIZEY GRID H\xFC" "B KARTEN QUELLE KARTE";
const std::string cMarker = "\xA8\xA8\xA8" "L\xE4RMKARTEN";

std::string MapFixture()
{
    return ReadBytes(DataFile("Testanlage_LAE.wlm"));
}

class InputstriformmapTest : public ::testing::Test {
protected:
    // Keeps the path in mFile because the expected warnings contain it.
    bool Read(const std::string& text)
    {
        mFile = mScratch.Write("map.wlm", text);
        // Counted from zero, 8 is KARTEN. Its value says how often the fields after it, QUELLE and
        // KARTE, are repeated.
        mReader.SetRepeaterField(8);
        return mReader.ReadInputs(mFile, cDefs);
    }

    ScratchLog mScratch;
    CTriFormInputsMap mReader{cGroup};
    std::string mFile;
};

TEST_F(InputstriformmapTest, StartsWithoutRepetitions)
{
    EXPECT_EQ(mReader.RepeaterField, -1);
    EXPECT_EQ(mReader.RepeatCount, 0);
    EXPECT_EQ(mReader.TableIndex, -1);
    EXPECT_TRUE(mReader.Repetitions.empty());
}

TEST_F(InputstriformmapTest, ReadsTheLayersOfANoiseMap)
{
    ASSERT_TRUE(Read(MapFixture()));
    ASSERT_EQ(mReader.mInputs.size(), 1u);
    const Astring& v = mReader.mInputs[0].Values;
    EXPECT_EQ(v[0], "KoordW\t2600000.0");
    EXPECT_EQ(v[7], "H\xFC" "B\t4.0");
    EXPECT_EQ(v[8], "Karten\t2");
    EXPECT_EQ(mReader.RepeatCount, 2);
    ASSERT_EQ(mReader.Repetitions.size(), 2u);
    // The repeated fields are kept here as name, tab and value, one list per repetition, and
    // Karte's value 9 is the stated length of its table.
    EXPECT_EQ(mReader.Repetitions[0], (Astring{"Quelle\tStand_300m", "Karte\t9"}));
    EXPECT_EQ(mReader.Repetitions[1], (Astring{"Quelle\tPistole 25m", "Karte\t9"}));
    // The 1 matches the place of Karte within a repetition, behind Quelle at 0.
    EXPECT_EQ(mReader.TableIndex, 1);
    // Tables is indexed by input record, then by repetition, then by value, and the values stay
    // text.
    ASSERT_EQ(mReader.Tables.size(), 1u);
    ASSERT_EQ(mReader.Tables[0].size(), 2u);
    EXPECT_EQ(mReader.Tables[0][0],
              (Astring{"652", "640", "631", "622", "610", "-1000", "601", "598", "590"}));
    EXPECT_EQ(mReader.Tables[0][1].size(), 9u);
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(InputstriformmapTest, ThreeRepetitionsGiveThreeTablesOverSeveralLines)
{
    std::string text = Replaced(MapFixture(), "\xA8" "Karten" "\xA8\t2", "\xA8" "Karten" "\xA8\t3");
    // The third table has ten values on one line and two on the next. They must be joined to the
    // stated 12, or a count warning would appear.
    text = Replaced(text, "\t529\t525\t520\r\n",
                    "\t529\t525\t520\r\n\xA8Quelle\xA8\tSprengplatz\xA8\r\n\xA8Karte\xA8\t12\r\n"
                    "\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\r\n\t11\t12\r\n");
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(mReader.Repetitions.size(), 3u);
    EXPECT_EQ(mReader.Repetitions[2][0], "Quelle\tSprengplatz");
    ASSERT_EQ(mReader.Tables[0].size(), 3u);
    EXPECT_EQ(mReader.Tables[0][2].size(), 12u);
    EXPECT_EQ(mReader.Tables[0][2].back(), "12");
    EXPECT_EQ(gWarnCountFiles, 0);
}

TEST_F(InputstriformmapTest, ValueCountOtherThanStatedOnlyWarns)
{
    // Takes the last value from the first layer, so 8 values stand against the stated 9.
    ASSERT_TRUE(Read(Replaced(MapFixture(), "\t598\t590\r\n", "\t598\r\n")));
    EXPECT_EQ(mReader.Tables[0][0].size(), 8u);
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(mScratch.Text().find(Format(msg7009, {cMarker, "KARTE", 9, 8, mFile})),
              std::string::npos);
}

TEST_F(InputstriformmapTest, WrongFieldWarnsAndReadingGoesOn)
{
    ASSERT_TRUE(Read(Replaced(MapFixture(), "\xA8Grid\xA8", "\xA8Grad\xA8")));
    // Fields are stored by position, so the wrong name stays in slot 6 together with its value.
    EXPECT_EQ(mReader.mInputs[0].Values[6], "Grad\t10.00");
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(mScratch.Text().find(Format(msg7008, {cMarker, "\xA8GRAD\xA8", "GRID", mFile})),
              std::string::npos);
    // With the reader's log off the warning is counted, not written.
    CTriFormInputsMap quiet(cGroup);
    quiet.SwitchLoggerOff();
    quiet.SetRepeaterField(8);
    const std::string before = mScratch.Text();
    ASSERT_TRUE(quiet.ReadInputs(mFile, cDefs));
    EXPECT_EQ(gWarnCountFiles, 2);
    EXPECT_EQ(mScratch.Text(), before);
}

TEST_F(InputstriformmapTest, FileEndingInsideATableFails)
{
    const std::string text = MapFixture();
    // The 12 is the length of the search text, three times a tab and three digits. The cut falls
    // directly behind 590, so the line end and the second announced layer are gone.
    const std::string cut = text.substr(0, text.find("\t601\t598\t590") + 12);
    EXPECT_FALSE(Read(cut));
}

} // namespace
