// Tests of the surface-type look-up: the join of the four tables, the absorption classes,
// and the failures of each file.

#include "acoustics/LookupAbsorb.h"

#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"

namespace {

using namespace acoustics_test;

// Reads four small tab-separated tables into CLookupAbsorb and checks what a look-up by TYPE_ID
// returns. SetUp writes the tables anew for each test; the DK_ columns of the surface table hold
// the TYPE_IDs of rows in the other three. ReadLookupFiles has to run before LookupFrom, which
// follows these keys and turns the absorption text into alpha by the same classes as
// AlphaFromAbsorptionStr. Surfaces 101 and 102 join completely, 103 leads to a class without an
// alpha, and 104 names an insulation row that does not exist.
class LookupAbsorbTest : public testing::Test {
protected:
    void SetUp() override
    {
        mSurfaces = mScratch.Write(
            "surfaces.txt",
            "OBJECTID\tDK_SCHAABS\tDK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID\r\n"
            "1\t10\t20\t30\tBeton\t101\r\nEND\r\n"
            "2\t11\t21\t31\tHolz\t102\r\nEND\r\n"
            "3\t15\t20\t30\tSpezial\t103\r\nEND\r\n"
            "4\t10\t99\t30\tOhneDaemmung\t104\r\nEND\r\nEND\r\n");
        // The class a4 is in lower case on purpose: the look-up gives the text back as written,
        // yet finds its alpha 0.94.
        mAbsorption = mScratch.Write(
            "absorption.txt", "VALUE\tTYPE_ID\r\nA2\t10\r\nEND\r\na4\t11\r\nEND\r\nA5\t15\r\nEND\r\nEND\r\n");
        mInsulation = mScratch.Write("insulation.txt",
                                         "VALUE\tTYPE_ID\r\nD1\t20\r\nEND\r\nD2\t21\r\nEND\r\nEND\r\n");
        mStructures = mScratch.Write("structures.txt",
                                         "VALUE\tTYPE_ID\r\nglatt\t30\r\nEND\r\nrau\t31\r\nEND\r\nEND\r\n");
    }
    ScratchLog mScratch;
    std::string mSurfaces, mAbsorption, mInsulation, mStructures;
};

TEST(AlphaFromAbsorptionStrTest, Classes)
{
    // Case and outer blanks do not matter (" a3 " gives 0.87), but a blank inside the text does
    // ("A 2" is refused).
    struct Row {
        const char* text;
        bool ok;
        double alpha;
    } rows[] = {{"A1", true, 0.0},  {"A2", true, 0.68}, {" a3 ", true, 0.87}, {"A4", true, 0.94},
                {"A5", false, 0.0}, {"", false, 0.0},   {"A 2", false, 0.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Starts at -1, a value no row expects, so the refused texts prove that alpha is set to 0
        // and not left alone.
        double alpha = -1;
        EXPECT_EQ(AlphaFromAbsorptionStr(row.text, alpha), row.ok);
        EXPECT_EQ(alpha, row.alpha);
    }
}

TEST_F(LookupAbsorbTest, JoinsTheFourTables)
{
    CLookupAbsorb lookup;
    lookup.ReadLookupFiles(mSurfaces, mAbsorption, mInsulation, mStructures);
    int32_t id = 0;
    std::string absorption, insulation, structure;
    double alpha = 0;
    ASSERT_TRUE(lookup.LookupFrom("101", id, absorption, insulation, structure, alpha));
    EXPECT_EQ(id, 101);
    EXPECT_EQ(absorption, "A2");
    EXPECT_EQ(insulation, "D1");
    EXPECT_EQ(structure, "glatt");
    EXPECT_EQ(alpha, 0.68);
    ASSERT_TRUE(lookup.LookupFrom("102", id, absorption, insulation, structure, alpha));
    EXPECT_EQ(absorption, "a4");
    EXPECT_EQ(structure, "rau");
    EXPECT_EQ(alpha, 0.94);
    // Without an insulation class the text stays empty; the type is still found.
    ASSERT_TRUE(lookup.LookupFrom("104", id, absorption, insulation, structure, alpha));
    EXPECT_EQ(insulation, "");
}

TEST_F(LookupAbsorbTest, TypesThatAreNotFound)
{
    CLookupAbsorb lookup;
    lookup.ReadLookupFiles(mSurfaces, mAbsorption, mInsulation, mStructures);
    // Type 103 fails as a whole because A5 has no alpha, whereas the missing insulation of 104 is
    // tolerated. The id is compared untrimmed: "101 " is not found although 101 exists.
    for (const char* typeId : {"103" /* class A5 */, "105", "101 ", ""}) {
        SCOPED_TRACE(typeId);
        // The outputs start with values other than the expected ones, so the checks show that a
        // failed look-up clears them all.
        int32_t id = 7;
        std::string absorption = "x", insulation = "x", structure = "x";
        double alpha = 1;
        EXPECT_FALSE(lookup.LookupFrom(typeId, id, absorption, insulation, structure, alpha));
        EXPECT_EQ(id, 0);
        EXPECT_EQ(absorption, "");
        EXPECT_EQ(insulation, "");
        EXPECT_EQ(structure, "");
        EXPECT_EQ(alpha, 0.0);
    }
}

TEST_F(LookupAbsorbTest, UnreadableFiles)
{
    const std::string missing = mScratch.File("missing.txt");
    struct Row {
        const char* name;
        int which;
        const char* prefix;
    } rows[] = {
        {"surfaces", 0, "Fehler beim Einlesen der Oberfl"},
        {"absorption", 1, "Fehler beim Einlesen der Schallabsorptions-Definitionen aus Datei: "},
        {"insulation", 2, "Fehler beim Einlesen der Schalld"},
        {"structures", 3, "Fehler beim Einlesen der Oberfl"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Copied for each row, so that exactly one of the four paths is missing at a time.
        std::string files[] = {mSurfaces, mAbsorption, mInsulation, mStructures};
        files[row.which] = missing;
        CLookupAbsorb lookup;
        try {
            lookup.ReadLookupFiles(files[0], files[1], files[2], files[3]);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.find(row.prefix), 0u) << what;
            // The message ends with the path. It must be at least as long as the path, or the
            // unsigned difference wraps and substr throws.
            EXPECT_EQ(what.substr(what.size() - missing.size()), missing);
        }
    }
}

TEST_F(LookupAbsorbTest, ReadingAgainStartsAfresh)
{
    CLookupAbsorb lookup;
    // Has to come before the first read, as the last check wants an empty log.
    lookup.SwitchLoggerOff();
    lookup.ReadLookupFiles(mSurfaces, mAbsorption, mInsulation, mStructures);
    lookup.ReadLookupFiles(mSurfaces, mAbsorption, mInsulation, mStructures);
    int32_t id = 0;
    std::string absorption, insulation, structure;
    double alpha = 0;
    EXPECT_TRUE(lookup.LookupFrom("102", id, absorption, insulation, structure, alpha));
    EXPECT_EQ(structure, "rau");
    // The logger is off: no records-read lines.
    EXPECT_EQ(mScratch.Text(), "");
}

} // namespace
