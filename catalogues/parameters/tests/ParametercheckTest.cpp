// Tests of the parameter check dialog's logic: the key list under its two filters, the memo
// lines of a selected key, the warning about doubled and missing keys, and writing the default
// parameter file from the dialog and on demand. Files go to a temporary folder.
#include "catalogues/parameters/Parametercheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/FileValues.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The path carries no closing slash, so each use adds "/" before the file name, unlike mRoot
// below.
const std::string kDataFolder = QUARVEL_TEST_DATA;
using Lines = std::vector<std::string>;

using test_support::ReadBytes;

// GoogleTest builds a new fixture for each test, so every test starts with an empty temporary
// folder and a form on which no Init has run. Tests choose the starting state themselves, by Init,
// by CreateParameterFile or by ForceWriteStandardParams.
class ParameterCheckTest : public ::testing::Test {
protected:
    // gLang is a global shared by all tests of the program. A test that sets it to 1 or 2 would
    // otherwise leave French or Italian to the next one, whose expected texts are German.
    void TearDown() override { gLang = 0; }

    // Returns the full path, ready for Init. Writing the same name a second time replaces the
    // contents, which the recheck test and the loop over the warning rows depend on.
    std::string MakeFile(const std::string& name, const std::string& contents)
    {
        return mTemp.Write(name, contents);
    }

    test_support::TempFolder mTemp{"parametercheck-test"};
    // Members are initialised in the order of declaration, so mTemp must stay above this line.
    // Names are appended directly, as in mRoot + "params.txt", so the folder text has to end with
    // a slash.
    const std::string mRoot = mTemp.Folder();
    CParameterCheck mForm;
};

TEST_F(ParameterCheckTest, ListLinesOfAFileWithDoubledLackingAndUnknownKeys)
{
    mForm.Init(kDataFolder + "/params_check.txt");
    EXPECT_FALSE(mForm.QuarvelParamsOK());

    // A line is name, value with unit, the default in brackets, then the state. Known keys come in
    // catalogue order, unknown ones last. MaxDistance equals its default and is listed only
    // because it is doubled; RtDeltaX is listed for its value, 3 instead of 2, and ends in the
    // blank after the bracket because no state word follows.
    const Lines deviations{"ForestHeight = 0 m (20 m) fehlt!", "MaxDistance = 2000 m (2000 m) mehrfach!",
                           "RtDeltaX = 3 m (2 m) ", "FutureKey = 7 (unbekannt)"};
    EXPECT_EQ(mForm.ListLines(true, true), deviations);

    // Without the product filter the keys of the other products lack too; their default in
    // brackets is still the shooting product's.
    const Lines all = mForm.ListLines(true, false);
    // The 26 lines are the 4 deviations above plus 22 keys that belong only to other products and
    // are absent from this file. A missing key shows the value 0, whatever its default is.
    ASSERT_EQ(all.size(), 26u);
    EXPECT_EQ(all[0], "TerrainTypeGridLarge = 0 m (50 m) fehlt!");
    EXPECT_EQ(all[1], "ForestHeight = 0 m (20 m) fehlt!");
    EXPECT_EQ(all[4], "OutPutsDetail = 0 (0) fehlt!");
    EXPECT_EQ(all[24], "LaneWidth = 0 m (7.5 m) fehlt!");
    EXPECT_EQ(all[25], "FutureKey = 7 (unbekannt)");

    const Lines shooting = mForm.ListLines(false, true);
    // 96 lines are the 95 shooting keys plus the unknown FutureKey, which the product filter lets
    // through. Without either filter the 22 keys of the other products join them: 96 + 22 = 118.
    ASSERT_EQ(shooting.size(), 96u);
    EXPECT_EQ(shooting[0], "InputTriage = 0 (0) ");
    EXPECT_EQ(shooting[2], "DxfMinHeightGnd = 0.001 m (0.001 m) ");
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows;
    // the C would otherwise become part of the character code.
    EXPECT_EQ(shooting[30], "AatmGradCelsius = 8 \xB0" "C (8 \xB0" "C) ");
    EXPECT_EQ(mForm.ListLines(false, false).size(), 118u);
}

TEST_F(ParameterCheckTest, DefaultFileShowsOnlyTheAllDefaultLine)
{
    mForm.Init(kDataFolder + "/params_default_shooting.txt");
    EXPECT_TRUE(mForm.QuarvelParamsOK());
    // With both filters set nothing is left to list, and one message line stands in for the empty
    // list. It is therefore not a key line, and MemoLines gives no value for it.
    EXPECT_EQ(mForm.ListLines(true, true), Lines{msg8591.Text()});
    // The keys of the other products are missing, which counts as a deviation.
    EXPECT_EQ(mForm.ListLines(true, false).size(), 22u);
    EXPECT_FALSE(mForm.DuplicatesLackingMessage().has_value());
}

TEST_F(ParameterCheckTest, ListLinesInFrench)
{
    // The index 2 line is left out of the checks below: RtDeltaX only deviates in value, so its
    // line holds no word that changes with the language.
    gLang = 1;
    mForm.Init(kDataFolder + "/params_check.txt");
    const Lines lines = mForm.ListLines(true, true);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ForestHeight = 0 m (20 m) manque!");
    EXPECT_EQ(lines[1], "MaxDistance = 2000 m (2000 m) plusieurs fois!");
    EXPECT_EQ(lines[3], "FutureKey = 7 (inconnue)");
}

TEST_F(ParameterCheckTest, DoubledUnknownKeyIsMarkedInItsLineAndMemo)
{
    // The two spellings differ only in case and count as one key. The line keeps the name and the
    // value of the first occurrence, futurekey and 7, and the second one only adds the mark for
    // doubled keys.
    mForm.Init(MakeFile("params.txt", "futurekey 7\r\nFUTUREKEY 8\r\n"));
    const Lines lines = mForm.ListLines(true, true);
    ASSERT_FALSE(lines.empty());
    // The file holds no catalogue key, so the lines of the missing keys fill the list first. The
    // unknown key is found at the end.
    EXPECT_EQ(lines.back(), "futurekey = 7 (unbekannt), mehrfach!");
    EXPECT_EQ(mForm.MemoLines(lines.back()), (Lines{msg8592.Text(), "", msg8600.Text()}));
}

TEST_F(ParameterCheckTest, MemoLinesOfASelectedKey)
{
    mForm.Init(kDataFolder + "/params_check.txt");
    const std::string allProducts[3] = {msg8594.Text(), msg8595.Text(), msg8596.Text()};
    struct Row {
        const char* name;
        std::string line;
        Lines expected;
    };
    // A memo is built from the product lines, the state if the key is missing or doubled, and the
    // help text, with an empty line between the parts. The last row shows what is taken from the
    // line: the name before the equals sign, without regard to case or outer blanks. Its state
    // still says doubled although the line does not, so it comes from the checked file.
    const Row rows[] = {
        {"doubled key",
         "MaxDistance = 2000 m (2000 m) mehrfach!",
         {allProducts[0], allProducts[1], allProducts[2], "", msg8600.Text(), "",
          "Maximale Distanz f\xFCr die Ausbreitungsrechnung von Direktschall (BASIC und METEO) in m."}},
        {"missing key",
         "ForestHeight = 0 m (20 m) fehlt!",
         {allProducts[0], allProducts[1], allProducts[2], "", msg8599.Text(), "", "Waldh\xF6he"}},
        {"deviating key",
         "RtDeltaX = 3 m (2 m) ",
         {allProducts[0], allProducts[1], allProducts[2], "", "Raytracing - Betrifft nur den METEO Modus.",
          "X-Rastergr\xF6sse f\xFCr das Raster-Bodenrelief."}},
        {"shooting key only",
         "Abuild = 0 dB (0 dB) ",
         {allProducts[1], "",
          "Empf\xE4nger mit Geb\xE4udesituation: Der Parameter Abuild legt fest, welche Verst\xE4rkung bei einem "
          "Empfangspunkt im offenen Fenster bei einem Geb\xE4ude gesetzt wird. Das Feld 'Geb\xE4ude' beim "
          "Empf\xE4nger (*.wlp) ist:",
          "a) leer: Detailresultat Abuild = 0, 0, 0, 0, ....",
          "b) gef\xFCllt: Detailresultat Abuild = Abuild, Abuild, ...."}},
        {"railway key, missing",
         "OutputDbPrecision = 0 (2) fehlt!",
         {allProducts[0], "", msg8599.Text(), "",
          "Anzahl Nachkommastellen der dB-Werte in den ausgegebenen D\xE4mpfungsspektren."}},
        {"unknown key", "FutureKey = 7 (unbekannt)", {msg8592.Text()}},
        {"key written otherwise", " maxdistance=", {allProducts[0], allProducts[1], allProducts[2], "",
                                                     msg8600.Text(), "",
                                                     "Maximale Distanz f\xFCr die Ausbreitungsrechnung von "
                                                     "Direktschall (BASIC und METEO) in m."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The optional is checked before it is dereferenced. A failing ASSERT leaves the whole
        // test, so the rows after it are not run.
        const std::optional<Lines> memo = mForm.MemoLines(row.line);
        ASSERT_TRUE(memo.has_value());
        EXPECT_EQ(*memo, row.expected);
    }
}

TEST_F(ParameterCheckTest, LinesThatNameNoKeyLeaveTheMemo)
{
    mForm.Init(kDataFolder + "/params_default_shooting.txt");
    // No value differs from an empty memo: it tells the caller to keep what the memo shows now.
    EXPECT_FALSE(mForm.MemoLines(msg8591.Text()).has_value());
    EXPECT_FALSE(mForm.MemoLines("NoSuchKey = 1 (unbekannt)").has_value());
    EXPECT_FALSE(mForm.MemoLines("").has_value());
    // No key-less elements in this file: an empty name matches nothing.
    EXPECT_FALSE(mForm.MemoLines(" = 5").has_value());
    // On a form without Init even the name of a known key must give no value rather than fail.
    const CParameterCheck fresh;
    EXPECT_FALSE(fresh.MemoLines("MaxDistance = 1").has_value());
}

TEST_F(ParameterCheckTest, HelpTextFillsOneMemoLinePerTextLine)
{
    mForm.Init(kDataFolder + "/params_default_shooting.txt");
    const std::optional<Lines> memo = mForm.MemoLines("PlotRelief = 0 (0) ");
    ASSERT_TRUE(memo.has_value());
    // Three product lines, an empty line, then five text lines.
    ASSERT_EQ(memo->size(), 9u);
    EXPECT_EQ(memo->at(3), "");
    EXPECT_EQ(memo->back(), "Achtung: Bei lang laufenden Projekten kann die Datei > 2GByte werden.");
    for (size_t i = 4; i < memo->size(); ++i) {
        EXPECT_FALSE(memo->at(i).empty());
        EXPECT_EQ(memo->at(i).find_first_of("\r\n"), std::string::npos);
    }
    // The language changes after Init and the file is not read again, yet the next memo is
    // Italian. The texts are thus picked when MemoLines runs, not when the file is checked.
    gLang = 2;
    const std::optional<Lines> italian = mForm.MemoLines("MaxThreads = 512 (512) ");
    ASSERT_TRUE(italian.has_value());
    EXPECT_EQ(*italian, (Lines{msg8595[2], "", "Numero massimo di threads. E' limitato internamente",
                               "dal numero di CPU disponibili."}));
}

// HelpLines is a free function, so no fixture is needed. For "a\r\r\nb" the first CR ends "a", the
// second ends an empty line, the LF is dropped and "b" is the rest. An empty rest adds no line,
// which is why "a\r\n" gives one line and an empty text none.
TEST(HelpLinesTest, EveryCrEndsALineAndLfIsSkipped)
{
    struct Row {
        const char* name;
        std::string text;
        Lines expected;
    };
    const Row rows[] = {
        {"CR LF between lines", "a\r\nb", {"a", "b"}},
        {"single line", "a", {"a"}},
        {"line break at the end", "a\r\n", {"a"}},
        {"bare CR", "a\rb", {"a", "b"}},
        {"bare LF joins", "a\nb", {"ab"}},
        {"two CR give an empty line", "a\r\r\nb", {"a", "", "b"}},
        {"empty text", "", {}},
        {"blanks are kept", " a \r\n  b  ", {" a ", "  b  "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HelpLines(row.text), row.expected);
    }
}

TEST_F(ParameterCheckTest, WarningNamesTheDoubledAndTheMissingKey)
{
    mForm.Init(kDataFolder + "/params_check.txt");
    const std::optional<RBoxText> box = mForm.DuplicatesLackingMessage();
    ASSERT_TRUE(box.has_value());
    // The box names one doubled and one missing key. The deviating RtDeltaX and the unknown
    // FutureKey are in the same file but are no reason for this warning.
    EXPECT_EQ(box->Text, "Mindestens dieser Parameter kommt mehr als einmal vor: MaxDistance \n\r"
                         "Mindestens dieser Parameter fehlt: ForestHeight");
    EXPECT_EQ(box->Caption, "Vorsicht");
}

TEST_F(ParameterCheckTest, WarningWithOnlyOneOfTheTwo)
{
    struct Row {
        const char* name;
        std::string contents;
        std::string expected;
    };
    // The second row appends a line to this text, which works only while the data file ends with a
    // line break; otherwise the new key would run into the last line.
    std::string complete = ReadBytes(kDataFolder + "/params_default_shooting.txt");
    // The separator " \n\r" stays when one half is empty, at the start in the first row and at the
    // end in the second. InputTriage is present there, so the next key in order, DxfMaxHeightGnd,
    // is the one named. The added RtDeltaX holds its default 2, so doubling alone is enough for
    // the warning.
    const Row rows[] = {
        {"only a key missing", "InputTriage 0\r\n", " \n\r" + msg8609.Text() + "DxfMaxHeightGnd"},
        {"only a key doubled", complete + "RtDeltaX 2\r\n", msg8608.Text() + "RtDeltaX \n\r"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same form is initialised again for each row, so Init must replace the findings of
        // the row before.
        mForm.Init(MakeFile("params.txt", row.contents));
        const std::optional<RBoxText> box = mForm.DuplicatesLackingMessage();
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->Text, row.expected);
    }
}

TEST_F(ParameterCheckTest, MissingFileIsReportedAndListsNothing)
{
    // The folder kernel is not there either. An absent file gives empty lists, not one line per
    // missing key as a file without keys would.
    const std::string name = mRoot + "kernel/quarvel_Params.txt";
    mForm.Init(name);
    EXPECT_FALSE(mForm.FileExists());
    EXPECT_FALSE(mForm.QuarvelParamsOK());
    EXPECT_TRUE(mForm.ListLines(true, true).empty());
    EXPECT_TRUE(mForm.ListLines(false, false).empty());
    const std::optional<RBoxText> box = mForm.DuplicatesLackingMessage();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->Text, msgFileNotFound.Text() + name);
    EXPECT_EQ(box->Caption, msg8610.Text());
}

TEST_F(ParameterCheckTest, UnreadableFileNamesTheFirstKeyAsMissing)
{
    // A folder stands where the file should be: it exists but cannot be read.
    fs::create_directory(mRoot + "params.txt");
    // Because the path exists, the message is the one for a missing key and not the one for a
    // missing file. Nothing was read, so the first key of the catalogue is named.
    mForm.Init(mRoot + "params.txt");
    EXPECT_TRUE(mForm.FileExists());
    EXPECT_TRUE(mForm.ListLines(false, false).empty());
    const std::optional<RBoxText> box = mForm.DuplicatesLackingMessage();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->Text, " \n\r" + msg8609.Text() + "InputTriage");
}

TEST_F(ParameterCheckTest, CreateButtonWritesTheDefaultFileAndChecksIt)
{
    const std::string name = mRoot + "kernel/sub/quarvel_Params.txt";
    mForm.Init(name);
    // Neither kernel nor sub exists yet, so the call has to make both. The checks below follow
    // without another Init or Recheck: the call itself must bring the form's state up to date.
    const RCreateResult result = mForm.CreateParameterFile();
    EXPECT_TRUE(result.Written);
    EXPECT_EQ(result.MemoText, msgParamFcreated.Text() + name);
    EXPECT_EQ(ReadBytes(name), ReadBytes(kDataFolder + "/params_default_shooting.txt"));
    EXPECT_TRUE(mForm.FileExists());
    EXPECT_TRUE(mForm.QuarvelParamsOK());
    EXPECT_FALSE(mForm.DuplicatesLackingMessage().has_value());
    EXPECT_EQ(mForm.ListLines(true, true), Lines{msg8591.Text()});
    // With the deviation filter cleared the 95 shooting keys show, each with its default.
    const Lines lines = mForm.ListLines(false, true);
    // One less than the 96 lines of the first test, because the default file has no unknown key.
    ASSERT_EQ(lines.size(), 95u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.back(), ' ') << line;
}

TEST_F(ParameterCheckTest, CreateButtonReportsAFileThatCannotBeWritten)
{
    // A file blocks the folder the parameter file needs: named as a file where a folder should be.
    MakeFile("blocker", "x");
    // The failure text names the requested parameter file, not the blocker, and gives as cause
    // that a part of the path is no folder.
    const std::string name = mRoot + "blocker/quarvel_Params.txt";
    mForm.Init(name);
    const RCreateResult result = mForm.CreateParameterFile();
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.MemoText, msgWriteErr.Text() + name + " (" + msgFileFailNotFolder.Text() + ")");
    EXPECT_FALSE(mForm.FileExists());
}

TEST_F(ParameterCheckTest, RecheckSeesTheEditedFile)
{
    const std::string name = MakeFile("params.txt", ReadBytes(kDataFolder + "/params_check.txt"));
    mForm.Init(name);
    // This makes sure there is a warning at first; without it the last check would also pass if
    // the file had never been found faulty.
    ASSERT_TRUE(mForm.DuplicatesLackingMessage().has_value());
    MakeFile("params.txt", ReadBytes(kDataFolder + "/params_default_shooting.txt"));
    // The form works from what it read at Init, so a changed file shows only after this call,
    // which reads again under the stored name.
    mForm.Recheck();
    EXPECT_EQ(mForm.FileName(), name);
    EXPECT_FALSE(mForm.DuplicatesLackingMessage().has_value());
}

TEST_F(ParameterCheckTest, InitWithAFileAlreadyReadDoesNotCheckIt)
{
    bool anyRead = false;
    const std::string name = MakeFile("params.txt", "MaxDistance 2000\r\n");
    // Ownership of the values passes to the form, which takes its file name from them.
    mForm.Init(std::make_unique<CFileValues>(name, anyRead));
    EXPECT_EQ(mForm.FileName(), name);
    ASSERT_NE(mForm.Catalogue(), nullptr);
    ASSERT_NE(mForm.Catalogue()->RawParams(), nullptr);
    // The raw values are held, but counting the keys is part of the check, which this Init leaves
    // out. For the same reason QuarvelParamsOK is false until a check has run.
    EXPECT_EQ(mForm.Catalogue()->CheckList()[43].Count, 0);
    EXPECT_FALSE(mForm.QuarvelParamsOK());
}

TEST_F(ParameterCheckTest, ForceWriteMakesTheFolderAndWritesOverAnExistingFile)
{
    const std::string fresh = mRoot + "a/b/quarvel_Params.txt";
    // No Init comes before this: writing the defaults on demand must work on a new form, and the
    // catalogue exists afterwards.
    EXPECT_TRUE(mForm.ForceWriteStandardParams(fresh));
    EXPECT_NE(mForm.Catalogue(), nullptr);
    EXPECT_EQ(ReadBytes(fresh), ReadBytes(kDataFolder + "/params_default_shooting.txt"));

    const std::string existing = MakeFile("old.txt", "MaxDistance 1\r\n");
    // The old contents are replaced as a whole, not merged, so MaxDistance 1 is gone.
    EXPECT_TRUE(mForm.ForceWriteStandardParams(existing));
    EXPECT_EQ(ReadBytes(existing), ReadBytes(kDataFolder + "/params_default_shooting.txt"));
}

TEST_F(ParameterCheckTest, ForceWriteTellsAFailure)
{
    MakeFile("blocker", "x");
    std::string failure;
    // The first name needs a new folder below a plain file, the second has the plain file as its
    // direct parent. Both must give the same cause, and since one string serves both rounds, each
    // call has to replace its contents.
    for (const std::string& name : {mRoot + "blocker/sub/quarvel_Params.txt", mRoot + "blocker/quarvel_Params.txt"}) {
        EXPECT_FALSE(mForm.ForceWriteStandardParams(name, &failure));
        EXPECT_EQ(failure, msgWriteErr.Text() + name + " (" + msgFileFailNotFolder.Text() + ")");
    }
    EXPECT_EQ(ReadBytes(mRoot + "blocker"), "x");
}

// Another user's link on the way in a program folder others may write leads to a private
// folder of the user: no folder is made there, and the failure names the link and why.
TEST_F(ParameterCheckTest, NoFolderIsMadeBehindAnotherUsersLink)
{
    // Giving a link to another user takes root rights, so the test is skipped without them.
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "a link of another user needs root";
    const passwd* nobody = getpwnam("nobody");
    const uid_t otherUser = nobody != nullptr ? nobody->pw_uid : 65534;
    fs::create_directory(mRoot + "Privat");
    fs::create_directory(mRoot + "Programme");
    // Both modes are set explicitly because create_directory is subject to the umask, which could
    // take away the write right for others that the second folder needs.
    fs::permissions(mRoot + "Privat", fs::perms::owner_all);
    fs::permissions(mRoot + "Programme", fs::perms::all);
    const std::string link = mRoot + "Programme/Kern";
    fs::create_directory_symlink(mRoot + "Privat", link);
    // lchown changes the owner of the link itself, where chown would follow it to Privat. The
    // group value -1 leaves the group as it is.
    ASSERT_EQ(lchown(link.c_str(), otherUser, static_cast<gid_t>(-1)), 0);
    const std::string name = link + "/neu/quarvel_Params.txt";
    const std::string refused = msgWriteErr.Text() + link + " (" + msgFileFailForeignLink.Text() + ")";
    std::string failure;
    EXPECT_FALSE(mForm.ForceWriteStandardParams(name, &failure));
    EXPECT_EQ(failure, refused);
    // The dialog's way of writing must refuse the same path with the same text as the call on
    // demand.
    mForm.Init(name);
    const RCreateResult result = mForm.CreateParameterFile();
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.MemoText, refused);
    // Neither the folder neu nor the file may have been made through the link.
    EXPECT_TRUE(fs::is_empty(mRoot + "Privat"));
}

// On a full disk the default file is named with the cause, and the file that was there stays
// as it was, without a temporary beside it.
TEST_F(ParameterCheckTest, ForceWriteOnAFullDiskLeavesTheFileAsItWas)
{
    test_support::SmallFileSystem disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "needs root for a small file system";
    const std::string name = disk.Folder() + "quarvel_Params.txt";
    {
        // The inner block closes the stream, so the old contents are written out before the disk
        // is filled.
        std::ofstream old(name, std::ios::binary);
        old << "MaxDistance 1\r\n";
    }
    // Filling comes after the old file is in place, since no room is left for it later.
    ASSERT_TRUE(disk.FillLeaving(0));
    std::string failure;
    EXPECT_FALSE(mForm.ForceWriteStandardParams(name, &failure));
    EXPECT_EQ(failure, msgWriteErr.Text() + name + " (" + msgFileFailNoSpace.Text() + ")");
    EXPECT_EQ(ReadBytes(name), "MaxDistance 1\r\n");
    mForm.Init(name);
    const RCreateResult result = mForm.CreateParameterFile();
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.MemoText, msgWriteErr.Text() + name + " (" + msgFileFailNoSpace.Text() + ")");
    EXPECT_EQ(ReadBytes(name), "MaxDistance 1\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(disk.Path()))
        names.push_back(entry.path().filename().string());
    // A directory is read in no fixed order, so the names are sorted before comparing.
    // Fuellung.bin is what fills the disk; any third name would be a temporary left behind by one
    // of the two attempts.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Fuellung.bin", "quarvel_Params.txt"}));
}

} // namespace
