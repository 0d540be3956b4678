// The browser's surface-type and meteo-file lists on CR LF fixtures, the pick by identifier
// and the weather-situation fields of a statistics situation.
#include "gui/core/BrowserLists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/FrmVersionState.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace BrowserLists;

// Twelve tab-separated columns with the identifier, TYPE_ID, in the last one. Row must keep the
// same number and order of columns.
const std::string kHeader =
    "OBJECTID\tALIAS_DE\tALIAS_FR\tALIAS_IT\tDESCR_DE\tDESCR_FR\tDESCR_IT\tDK_SCHAABS\t"
    "DK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID\r\n";

std::string Row(const std::string& id, const std::string& de, const std::string& fr,
                const std::string& it)
{
    return "1\t" + de + "\t" + fr + "\t" + it + "\td\td\td\t10\t20\t30\tv\t" + id + "\r\n";
}

// Builds a folder tree of its own for each test, with the paths file in place but no surface
// table, so a test that needs the table writes it first.
class BrowserListsTest : public testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        mGui = mTemp.Folder() + "gui/";
        mKernel = mTemp.Folder() + "Kernel/Bin/";
        std::filesystem::create_directories(mGui);
        std::filesystem::create_directories(mKernel);
        mState = std::make_unique<CFrmVersionState>(mGui);
        mState->mKernelDir = mKernel;
        // The entry is relative to Kernel/Bin, so "../Tab/surf.txt" leads to Kernel/Tab/surf.txt,
        // the file that mTable names.
        test_support::WriteBytes(mKernel + "PathsQuarvel.txt", "Oberflaechentypen ../Tab/surf.txt\r\n");
        std::filesystem::create_directories(mTemp.Folder() + "Kernel/Tab");
        mTable = mTemp.Folder() + "Kernel/Tab/surf.txt";
    }
    // The language is a global, so it is put back to keep a test that changes it from affecting
    // the next one.
    void TearDown() override { gLang = 0; }

    // Declared first, so it is constructed before the members that use its path and destroyed
    // after mState.
    test_support::TempFolder mTemp{"browser-lists"};
    std::string mGui, mKernel, mTable;
    std::unique_ptr<CFrmVersionState> mState;
};

TEST_F(BrowserListsTest, SurfaceTypesTable)
{
    struct Case {
        const char* name;
        std::string text;
        int32_t lang;
        Astring expected;
        bool headerBox;
    };
    // The last case cuts the two characters CR LF off the header, so that EXTRA joins the same
    // line as a thirteenth column.
    const Case cases[] = {
        {"comments and empty lines before the header; END lines skipped, rows after them kept",
         "\r\n// Oberflaechen\r\n\r\n" + kHeader + Row("101", "Beton", "beton", "calcestruzzo") +
             "END\r\n" + Row("102", "Holz", "bois", "legno") + "END\r\nEND\r\n",
         0, {"101=Beton", "102=Holz"}, false},
        {"Italian alias", kHeader + Row("101", "Beton", "beton", "calcestruzzo") + "END\r\n", 2,
         {"101=calcestruzzo"}, false},
        {"first significant line is no header: empty, no box",
         "101\tBeton\r\n" + kHeader + Row("101", "Beton", "b", "c"), 0, {}, false},
        {"an extra header column is shown, rows still read",
         kHeader.substr(0, kHeader.size() - 2) + "\tEXTRA\r\n" + Row("7", "Glas", "verre", "vetro"), 0,
         {"7=Glas"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLang = c.lang;
        test_support::WriteBytes(mTable, c.text);
        // A new object for every case, so the count of boxes starts at 0 each time.
        test_support::ScriptedUi ui;
        Astring list{"old"};
        // Loading succeeds in all four cases, even where the first significant line is no header
        // and the list ends up empty.
        EXPECT_TRUE(LoadSurfaceTypes(mState.get(), list));
        EXPECT_EQ(list, c.expected);
        ASSERT_EQ(ui.boxes.size(), c.headerBox ? 1U : 0U);
        if (c.headerBox) {
            EXPECT_EQ(ui.boxes[0].caption, msg8393.Text());
            EXPECT_NE(ui.boxes[0].text.find(msg8649.Text() + cSurfaceTypeHeader + " \n\r"), std::string::npos);
            EXPECT_NE(ui.boxes[0].text.find(msg8650.Text() + std::string(cSurfaceTypeHeader) + " EXTRA \n\r"),
                      std::string::npos);
            // rfind with position 0 can only match at the start, so this checks that the text
            // begins with the message and the table's path.
            EXPECT_EQ(ui.boxes[0].text.rfind(msg8648.Text() + mTable + " \n\r", 0), 0U);
        }
    }
}

TEST_F(BrowserListsTest, MissingTableKeepsTheListAndWithoutStateNothingHappens)
{
    test_support::ScriptedUi ui;
    Astring list{"101=Beton"};
    // No test step has written the table yet, so this is the plain case of a missing file.
    EXPECT_FALSE(LoadSurfaceTypes(mState.get(), list));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, msg8085.Text() + mKernel + "../Tab/surf.txt");
    EXPECT_EQ(list, Astring{"101=Beton"});
    // A folder of that name is no table either; neither is a missing key.
    std::filesystem::create_directories(mTable);
    EXPECT_FALSE(LoadSurfaceTypes(mState.get(), list));
    test_support::WriteBytes(mKernel + "PathsQuarvel.txt", "Waffen w.txt\r\n");
    EXPECT_FALSE(LoadSurfaceTypes(mState.get(), list));
    // Each of the three failures shows one box of its own. The null state below returns false
    // without a fourth.
    EXPECT_EQ(ui.boxes.size(), 3U);
    EXPECT_FALSE(LoadSurfaceTypes(nullptr, list));
    EXPECT_EQ(ui.boxes.size(), 3U);
    EXPECT_EQ(SurfaceTypeEntry(nullptr, "101"), "");
}

TEST_F(BrowserListsTest, EntryAndIndexByIdentifier)
{
    test_support::WriteBytes(mTable, kHeader + Row("101", "Beton", "b", "c") + Row("102", "Holz", "b", "l"));
    test_support::ScriptedUi ui;
    EXPECT_EQ(SurfaceTypeEntry(mState.get(), "102"), "102=Holz");
    // An identifier none has is shown as written and marked, never as another entry.
    EXPECT_EQ(SurfaceTypeEntry(mState.get(), "999"), "999 (nicht in der Liste)") << "unknown";
    EXPECT_EQ(SurfaceTypeEntry(mState.get(), ""), "") << "empty";
    gLang = 1;
    EXPECT_EQ(SurfaceTypeEntry(mState.get(), "7"), "7 (pas dans la liste)");
    gLang = 2;
    EXPECT_EQ(SurfaceTypeEntry(mState.get(), "7"), "7 (non nell'elenco)");
    gLang = 0;
    // The first two entries also begin with "10", so a prefix match would return 0 instead of 2.
    // The last entry has an empty identifier, and still a search for an empty value must give -1.
    const Astring entries{"101=Beton", "102=Holz", "10=Glas", "=ohne Kennung"};
    EXPECT_EQ(IndexByName(entries, "10"), 2) << "the whole identifier, not a prefix";
    EXPECT_EQ(IndexByName(entries, "102"), 1);
    EXPECT_EQ(IndexByName(entries, ""), -1) << "an empty value is none of the entries";
    EXPECT_EQ(IndexByName(entries, "1"), -1) << "nor is a value that is no identifier";
    EXPECT_EQ(IndexByName(entries, "102 "), -1) << "exactly as written";
    EXPECT_EQ(IndexByName({}, "101"), -1) << "nothing to select in an empty list";
    EXPECT_EQ(PartBeforeEquals("SP_L0.txt=Labil"), "SP_L0.txt");
    // The split is at the first equals sign; later ones stay in the second part.
    EXPECT_EQ(PartAfterEquals("SP_L0.txt=Labil = windig"), "Labil = windig");
    EXPECT_EQ(PartBeforeEquals("ohne"), "ohne");
    EXPECT_EQ(PartAfterEquals("ohne"), "");
}

TEST_F(BrowserListsTest, MeteoFileListByLanguage)
{
    // The second line ends in LF alone, so both line endings have to be read without leaving a CR
    // in the entry.
    test_support::WriteBytes(mGui + "MeteoFiles.txt", "SP_N0.txt=Neutral\r\nSP_L1.txt=Labil\n");
    test_support::WriteBytes(mGui + "MeteoFilesFR.txt", "SP_N0.txt=neutre\r\n");
    test_support::ScriptedUi ui;
    Astring list{"x"};
    // Languages 0 and 2 share MeteoFiles.txt; just language 1 has a file of its own here.
    for (int32_t lang : {0, 2}) {
        gLang = lang;
        ASSERT_TRUE(LoadMeteoFileList(mState.get(), list));
        EXPECT_EQ(list, (Astring{"SP_N0.txt=Neutral", "SP_L1.txt=Labil"}));
    }
    gLang = 1;
    ASSERT_TRUE(LoadMeteoFileList(mState.get(), list));
    EXPECT_EQ(list, Astring{"SP_N0.txt=neutre"});
    // MeteoFiles.txt still exists, but there is no falling back to it: the call fails, names the
    // French file and keeps the list from the previous load.
    std::filesystem::remove(mGui + "MeteoFilesFR.txt");
    EXPECT_FALSE(LoadMeteoFileList(mState.get(), list));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, msg8086.Text() + mGui + "MeteoFilesFR.txt");
    EXPECT_EQ(list, Astring{"SP_N0.txt=neutre"});
}

TEST(BrowserLists, WeatherFieldsOfAStatisticsSituation)
{
    RMeteoSituation s;
    s.Name = "101_L0t_a_";
    s.ClassName = "L0";
    s.WindDir = 358.0F;
    // 0.05 has no exact single-precision form. The nearest value is about 0.05000000074505806,
    // which gives 0.0500000007450581 at 15 significant digits, while 0.25 is exact and stays
    // short.
    s.FreqDay = 0.05F;
    s.FreqEvening = 0.25F;
    s.Temp = 12.5F;
    s.RF = 70.0F;
    const RWeatherFields f = WeatherFieldsOf(s);
    EXPECT_EQ(f.Name, "101_L0t_a_");
    // The file name is built from ClassName, L0, and not from the longer Name.
    EXPECT_EQ(f.MeteoFile, "SP_L0.txt");
    EXPECT_EQ(f.WindDir, "358");
    // The single-precision value widened, not the decimal the statistics meant.
    EXPECT_EQ(f.FreqDay, "0.0500000007450581");
    EXPECT_EQ(f.FreqEvening, "0.25");
    // FreqNight was not assigned above, so this relies on its initial value being 0.
    EXPECT_EQ(f.FreqNight, "0");
    EXPECT_EQ(f.Temp, "12.5");
    EXPECT_EQ(f.RF, "70");
}

} // namespace
