// Tests of the shooting-noise run-file names: the path file, the project's "Globale_Daten",
// result names per run kind, mode, period and number, per-mode numbers, split lists,
// deletions that must keep the open log, the project and its inputs, and the names of all a
// project's run and the rating program write.
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/RunOutputNames.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "platform/DynamicLibrary.h"
#include "foundation/Globals.h"
#include "runservices/OpModeQuarvel.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "acoustics/Filesplit.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/RunFolders.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace {

using Names = CFileNameProcessingQuarvel;
using NameField = std::string Names::*;

// One raw byte, not a UTF-8 sequence. Its repetition gives the level in the project layout: one on
// each side of a field name, two before an element, three before a group.
const std::string kMarker = "\xA8";

using test_support::DataFile;
using test_support::ReadBytes;

// One field line of the tagged project layout.
std::string Field(const std::string& name, const std::string& value)
{
    // Field("TOPO", "dtm.asc") gives the marked name, a tab, the value and CR LF.
    return kMarker + name + kMarker + "\t" + value + "\r\n";
}

// One element of "Globale_Daten" with the usual five fields.
std::string GlobalElement(const std::string& topo = "dtm.asc")
{
    // The literal of the areas field is split before "CHEN" because a hex escape takes every hex
    // digit that follows: unsplit, the C would be read as part of the \xE4 escape.
    return "\r\n" + kMarker + kMarker + "Globale_Daten\r\n" + Field("TOPO", topo) +
           Field("KARTENBILD", "map.tif") + Field("PRIM\xE4RFL\xE4" "CHEN", "areas.txt") +
           Field("GEBAEUDE", "bldg.txt") + Field("GENEIGTEFLAECHEN", "slopes.txt");
}

// A project file whose group "Globale_Daten" announces `count` elements.
std::string Project(int count, const std::string& elements)
{
    // `count` is written as given and not compared with `elements`, so a caller has to keep the
    // two in step. The empty group "Quelle" after it gives "Globale_Daten" a following group to
    // end at.
    return "quarvel project\r\n" + kMarker + "Start" + kMarker + "\r\n\r\n" + kMarker +
           kMarker + kMarker + "Globale_Daten\r\n" + kMarker + "N" + kMarker + "\t" +
           std::to_string(count) + "\r\n" + elements + "\r\n" + kMarker + kMarker + kMarker +
           "Quelle\r\n" + kMarker + "N" + kMarker + "\t0\r\n";
}

// A kernel folder "prog/" with its path file and tables, a project "proj/site.wlp" with its
// parameter file and the files of "Globale_Daten"; console text captured.
class QuarvelRun : public test_support::RunFoldersTest {
protected:
    QuarvelRun() : RunFoldersTest("fnpq") {}

    void SetUp() override
    {
        // The base goes first: the folders mProg and mProj used below are the base fixture's.
        RunFoldersTest::SetUp();
        fs::create_directories(mProg + "data");
        mKernel = Write(mProg + "quarvel_Kernel", "");
        // These are the tables that the path file names. A test that removes one of them makes the
        // check of the run fail, as PathFileFailures does with the weapons.
        for (const char* table : {"data/freq.txt", "data/surf.txt", "data/absorption.txt",
                                  "data/insulation.txt", "data/structures.txt", "weapons.txt"}) {
            Write(mProg + table, "x\r\n");
        }
        // The same five names that GlobalElement uses by default, so that the default project
        // finds its inputs.
        for (const char* input : {"dtm.asc", "map.tif", "areas.txt", "bldg.txt", "slopes.txt"}) {
            Write(mProj + input, "x\r\n");
        }
        // copy_file without an option fails if the target exists. Tests that want another path
        // file overwrite this one or remove it first.
        fs::copy_file(DataFile("paths_equals.txt"), mProg + "PathsQuarvel.txt");
        WriteParams("FileNameNumbers 0\r\n");
        WriteProject(Project(1, GlobalElement()));
        // This is the details folder that paths_equals.txt leads to. A test that writes a path
        // file of its own gets another one, so mDetails does not apply there.
        mDetails = mProj + "out/details/";
    }

    void WriteProject(const std::string& text) { Write(mProj + "site.wlp", text); }
    void WritePaths(const std::string& text) { Write(mProg + "PathsQuarvel.txt", text); }
    // A path file with the kernel's tables and `folders` (lines ending with CR LF).
    void WritePathsWithFolders(const std::string& folders)
    {
        // The parameter file is looked up from the project folder, the tables from the kernel
        // folder. With an empty `folders` the output folders all fall back to the project folder,
        // which is what the deletion tests need.
        WritePaths("Parameter param.txt\r\nFrequenztabellen data\\freq.txt\r\n"
                   "Oberflaechentypen data\\surf.txt\r\nSchallabsorption data\\absorption.txt\r\n"
                   "Schalldaemmung data\\insulation.txt\r\n"
                   "Oberflaechenstrukturen data\\structures.txt\r\nWaffen weapons.txt\r\n" +
                   folders);
    }

    // The names object reads the path and parameter files while it is constructed, so a test has
    // to write them before it calls this. A second call in one test resets the shared mOpMode, and
    // with it the mode that an earlier names object looks at.
    std::unique_ptr<Names> Make(const std::string& kind, const std::string& modes,
                                const std::string& project = "site.wlp")
    {
        mOpMode.SetOperationMode(kind, modes);
        return std::make_unique<Names>(nullptr, &mOpMode, mKernel, mProj + project);
    }

    std::string mKernel, mDetails;
    // The names object holds a pointer to this. Tests step it with SetNextMode and then call
    // ConvertRunModeToOutFileNames to bring the names up to date. As a fixture member it outlives
    // the names objects, which are local to the tests.
    COpModeQuarvel mOpMode;
};

// ---- The path file ----

TEST_F(QuarvelRun, PathFileReadIntoItsKeys)
{
    // Two ways of writing the path file, one table of expectations: both must be read into exactly
    // the same names.
    for (const char* fixture : {"paths_equals.txt", "paths_blanks.txt"}) {
        SCOPED_TRACE(fixture);
        fs::copy_file(DataFile(fixture), mProg + "PathsQuarvel.txt",
                      fs::copy_options::overwrite_existing);
        const auto names = Make("P", "B");
        std::string error;
        ASSERT_TRUE(names->Check(error)) << error;
        // Pairs of member pointer and value, so that one loop can compare fields which have
        // nothing else in common. An empty value means that the key must leave its field empty.
        const std::vector<std::pair<NameField, std::string>> expected = {
            {&Names::mPathsFile, mProg + "PathsQuarvel.txt"},
            // Files relative to the kernel folder, the parameter file to the project's.
            {&Names::mParameterFile, mProj + "param.txt"},
            {&Names::mFreqTableFile, mProg + "data/freq.txt"},
            {&Names::mAreaDbFile, ""},
            {&Names::mSurfaceTypesFile, mProg + "data/surf.txt"},
            {&Names::mAbsorptionFile, mProg + "data/absorption.txt"},
            {&Names::mInsulationFile, mProg + "data/insulation.txt"},
            {&Names::mSurfaceStructuresFile, mProg + "data/structures.txt"},
            {&Names::mWeaponsFile, mProg + "weapons.txt"},
            {&Names::mMeteoProfilesFile, mProg + "meteo/profiles.txt"},
            // Folders relative to the project folder, with their final "/"; an empty or
            // absent one is the project folder.
            {&Names::mLogFolder, mProj + "logs/"},
            {&Names::mErrFolder, mProj + "logs/err/"},
            {&Names::mStatusFolder, mProj},
            {&Names::mPlotFolder, mProj + "plot/"},
            {&Names::mOutDetailsFolder, mProj + "out/details/"},
            {&Names::mOutBasicFolder, mProj + "out/basic/"},
            {&Names::mOutMeteoFolder, mProj + "out/meteo/"},
            {&Names::mOutReflectFolder, mProj + "out/reflect/"},
            {&Names::mOutForestFolder, mProj + "out/forest/"},
            // Groups of the project itself; keys the shooting-noise programs do not use.
            {&Names::mSourcesFile, mProj + "site.wlp"},
            {&Names::mReceiversFile, mProj + "site.wlp"},
            {&Names::mObstaclesFile, mProj + "site.wlp"},
            {&Names::mSourceGroundDbFile, ""},
            {&Names::mMeteoLinkFile, ""},
        };
        for (const auto& [field, value] : expected) {
            EXPECT_EQ((*names).*field, value);
        }
        // The output folder must by now exist on disk, not just as a name.
        EXPECT_TRUE(fs::is_directory(mProj + "out/forest"));
    }
}

TEST_F(QuarvelRun, AbsoluteAndClimbingPathValues)
{
    fs::create_directories(mRoot + "params");
    Write(mRoot + "params/p.txt", "FileNameNumbers 0\r\n");
    Write(mRoot + "arms.txt", "x\r\n");
    // Three kinds of value in one file: one that climbs out of the project folder, several
    // relative to the kernel folder and two absolute ones. The backslashes must come out as "/".
    WritePaths("Parameter ..\\params\\p.txt\r\nFrequenztabellen data\\freq.txt\r\n"
               "Oberflaechentypen data\\surf.txt\r\nSchallabsorption data\\absorption.txt\r\n"
               "Schalldaemmung data\\insulation.txt\r\n"
               "Oberflaechenstrukturen data\\structures.txt\r\n"
               "Waffen " + mRoot + "arms.txt\r\n"
               "OutDetailsPfad " + mRoot + "results\r\n");
    const auto names = Make("P", "B");
    std::string error;
    ASSERT_TRUE(names->Check(error)) << error;
    // The ".." stays in the name as it was written; the path is joined to the project folder but
    // not shortened to mRoot + "params/p.txt".
    EXPECT_EQ(names->mParameterFile, mProj + "../params/p.txt");
    EXPECT_EQ(names->mWeaponsFile, mRoot + "arms.txt");
    // The value had no final separator. It is added because file names are appended directly to
    // the folder name.
    EXPECT_EQ(names->mOutDetailsFolder, mRoot + "results/");
}

TEST_F(QuarvelRun, PathFileFailures)
{
    fs::remove(mProg + "PathsQuarvel.txt");
    // A missing path file does not make the constructor throw; it comes back as an error text. The
    // next case, a file that exists but has no name-value line, does throw.
    EXPECT_EQ(ErrorOf(*Make("P", "B")), mProg + "PathsQuarvel.txt: existiert nicht");

    // This works without overwrite_existing because the file was removed above.
    fs::copy_file(DataFile("paths_comments_only.txt"), mProg + "PathsQuarvel.txt");
    EXPECT_THROW(Make("P", "B"), EListError);

    WritePathsWithFolders("");
    // The path file itself is in order again here, so the text must name the table that is gone
    // and the full path where it was looked for.
    fs::remove(mProg + "weapons.txt");
    EXPECT_EQ(ErrorOf(*Make("P", "B")), "Waffen nicht gefunden: " + mProg + "weapons.txt.");
}

// The path file names the tables and the output folders of a run: it is read only when it is
// the running user's own or root's and no one else may write it, whatever its folder; else the
// check fails naming the file, whose it is and what to do, and nothing of it is taken.
TEST_F(QuarvelRun, APathFileAnotherUserCanHavePutThereIsNotRead)
{
    struct Row {
        const char* name;
        bool nobodys;
        fs::perms mode;
        platform::EUntrusted why; // None: read
    };
    // Mode 0644. The rows add one write bit at a time to it, so each refusal has a single cause.
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read;
    const Row rows[] = {
        {"another user's file", true, readable, platform::EUntrusted::ForeignFile},
        {"the user's own file that everyone may write", false, readable | fs::perms::others_write,
         platform::EUntrusted::OthersWriteFile},
        {"the user's own file that its group may write", false, readable | fs::perms::group_write,
         platform::EUntrusted::OthersWriteFile},
        {"the user's own file no one else may write", false, readable, platform::EUntrusted::None},
    };
    // getpwnam returns null on a system without such a user; the row that needs it is then left
    // out.
    const passwd* nobody = getpwnam("nobody");
    for (const Row& row : rows) {
        // Only root can give a file to another user. Run by anyone else, the test leaves this row
        // out and still covers the three rows about the user's own file.
        if (row.nobodys && (geteuid() != 0 || nobody == nullptr))
            continue;
        SCOPED_TRACE(row.name);
        const std::string file = mProg + "PathsQuarvel.txt";
        // The file of the previous row may have another owner or other permissions. Removing it
        // makes the next write create a new file that belongs to the running user.
        fs::remove(file);
        WritePathsWithFolders("");
        // This replaces the permissions as a whole, so the umask of the running user has no
        // influence on the row.
        fs::permissions(file, row.mode);
        if (row.nobodys) {
            ASSERT_EQ(chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        const auto names = Make("P", "B");
        // The last row is the counterpart to the refusals: without it a reader that refused every
        // file would pass the test.
        if (row.why == platform::EUntrusted::None) {
            std::string error;
            EXPECT_TRUE(names->Check(error)) << error;
            EXPECT_EQ(names->mWeaponsFile, mProg + "weapons.txt");
            continue;
        }
        EXPECT_EQ(ErrorOf(*names),
                  UntrustedFileText(file, platform::RUntrusted{row.why, "", row.nobodys ? nobody->pw_uid : 0}));
        // The reason is kept on the object besides being put into the text. The empty lines and
        // the empty weapons name then show that the content was not taken over before the refusal.
        EXPECT_EQ(names->mPathsRefused.Why, row.why);
        EXPECT_TRUE(names->mPathsLines.empty());
        EXPECT_EQ(names->mWeaponsFile, "") << "nothing of the file is taken";
    }
}

TEST_F(QuarvelRun, MissingProjectEndsWithAnEmptyErrorText)
{
    const auto names = Make("P", "B", "none.wlp");
    // An empty error text is no sign of success here: the check has failed and the explanation
    // went to the console. A caller has to go by the result and not by the text.
    EXPECT_EQ(ErrorOf(*names), "");
    EXPECT_NE(mConsole.str().find(mProj + "none.wlp"), std::string::npos);
}

// ---- The project's "Globale_Daten" ----

TEST_F(QuarvelRun, GlobalDataNamesTheProjectFiles)
{
    fs::create_directories(mRoot + "shared");
    Write(mRoot + "shared/dtm.asc", "x\r\n");
    fs::create_directories(mProj + "maps");
    // The element varies the usual one on purpose: a field name in lower case, a value that climbs
    // out of the project folder, a value with a blank and no field for the sloped areas.
    WriteProject(Project(1, "\r\n" + kMarker + kMarker + "Globale_Daten\r\n" +
                                Field("topo", "..\\shared\\dtm.asc") +
                                Field("KARTENBILD", "maps\\my map.tif") +
                                Field("PRIM\xE4RFL\xE4" "CHEN", "areas.txt") +
                                Field("GEBAEUDE", "bldg.txt")));
    const auto names = Make("P", "B");
    std::string error;
    // maps/my map.tif is never written, so this also shows that a missing map image does not make
    // the check fail.
    ASSERT_TRUE(names->Check(error)) << error;
    EXPECT_EQ(names->mTerrainFile, mProj + "../shared/dtm.asc");
    EXPECT_EQ(names->mTerrainFile2, "");
    EXPECT_EQ(names->mMapImageFile, mProj + "maps/my map.tif");
    EXPECT_EQ(names->mPrimaryAreasFile, mProj + "areas.txt");
    EXPECT_EQ(names->mBuildingsFile, mProj + "bldg.txt");
    // The name of the triage file comes from the buildings file: "bldg.txt" gives "bldg_ok.txt" in
    // the same folder.
    EXPECT_EQ(names->mBuildingsOkFile, mProj + "bldg_ok.txt");
    // The optional sloped areas are absent.
    EXPECT_EQ(names->mSlopedAreasFile, "");
}

// More than one element gives msg4076 even if both have the same key. No element gives msg4075,
// whether the group announces 0 or is absent altogether.
TEST_F(QuarvelRun, GlobalDataRefused)
{
    const std::string project = mProj + "site.wlp";
    const std::string areas = "PRIM\xE4RFL\xE4" "CHEN";
    // Just the element's head line, so that a row can choose its own fields.
    const std::string element = "\r\n" + kMarker + kMarker + "Globale_Daten\r\n";
    struct Row {
        const char* name;
        std::string text;
        std::string error;
    };
    const Row rows[] = {
        // Only a to z are upper-cased: a capital umlaut is another field name, so the field
        // the run needs is missing (fields are found by their key, in any order).
        {"capital umlaut",
         Project(1, element + Field("TOPO", "dtm.asc") + Field("KARTENBILD", "map.tif") +
                        Field("PRIM\xC4RFL\xC4" "CHEN", "areas.txt") + Field("GEBAEUDE", "bldg.txt")),
         msgBadErrReading.Text() + project + "; " +
             Format(msg4101g, {7, "dtm.asc", "\xA8" + areas + "\xA8"})},
        {"two elements", Project(2, GlobalElement("a.asc") + GlobalElement("b.asc")),
         msg4076.Text() + project},
        {"two elements with one key", Project(2, GlobalElement() + GlobalElement()),
         msg4076.Text() + project},
        {"no element", Project(0, ""), msg4075.Text() + project},
        {"no group", "quarvel project\r\n" + kMarker + "Start" + kMarker + "\r\n",
         msg4075.Text() + project},
        {"empty terrain", Project(1, GlobalElement("")), "Gelaende sind beide ohne Dateinamen."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Written before Make, since each row needs a names object that starts from its own
        // project file.
        WriteProject(row.text);
        EXPECT_EQ(ErrorOf(*Make("P", "B")), row.error);
    }
}

// ---- Result names ----

struct ResultRow {
    // Shown by SCOPED_TRACE when a row fails.
    const char* name;
    const char* kind;
    const char* mode;
    // The complete text of the parameter file. FileNameNumbers switches the run number on,
    // ResMeteoMinMax the "Min" or "Max" ending.
    const char* params;
    std::vector<std::pair<NameField, std::string>> expected;   // below the details folder
    std::vector<NameField> untouched;                          // stay empty
};

// The parts of a name follow in a fixed order: project, result kind for rasters, period, number,
// then Min or Max, as in "site_LAFmax_Eve_001Max.wlm". The Min or Max ending belongs to the METEO
// period files; the other modes ignore the parameter, so "point BASIC numbered" expects
// "site_001.wld" although it is set to 1.
TEST_F(QuarvelRun, ResultNamesByKindModeAndNumber)
{
    using N = Names;
    // No number and no ending: the shortest form of each name.
    const char* plain = "FileNameNumbers 0\r\nResMeteoMinMax 0\r\n";
    const ResultRow rows[] = {
        {"point BASIC", "P", "B", plain,
         {{&N::mResultFile, "site.wld"}, {&N::mWltFile, "site.wlt"}, {&N::mWlrFile, "site.wlr"},
          {&N::mDatFile, "siteBasis.dat"}, {&N::mNdxFile, "siteBasis.ndx"}},
         {&N::mLaeFile, &N::mDayResultFile, &N::mWlrDayFile}},
        {"point BASIC numbered", "P", "B", "FileNameNumbers 1\r\nResMeteoMinMax 1\r\n",
         {{&N::mResultFile, "site_001.wld"}, {&N::mWltFile, "site_001.wlt"},
          {&N::mWlrFile, "site_001.wlr"}, {&N::mDatFile, "siteBasis_001.dat"}},
         {&N::mDayResultFile}},
        {"point METEO with maximum", "P", "M", "FileNameNumbers 0\r\nResMeteoMinMax 1\r\n",
         {{&N::mDayResultFile, "site_DayMax.wld"}, {&N::mEveResultFile, "site_EveMax.wld"},
          {&N::mNigResultFile, "site_NigMax.wld"}, {&N::mWltDayFile, "site_DayMax.wlt"},
          {&N::mWltEveFile, "site_EveMax.wlt"}, {&N::mWltNigFile, "site_NigMax.wlt"},
          {&N::mWlrDayFile, "site_DayMax.wlr"}, {&N::mWlrEveFile, "site_EveMax.wlr"},
          {&N::mWlrNigFile, "site_NigMax.wlr"}, {&N::mResultFile, "siteMeteo.res"},
          {&N::mDatFile, "siteMeteo.dat"}},
         {&N::mWltFile, &N::mWlrFile, &N::mLaeDayFile}},
        {"point METEO numbered with minimum", "P", "M",
         "FileNameNumbers 1\r\nResMeteoMinMax -2\r\n",
         {{&N::mDayResultFile, "site_Day_001Min.wld"}, {&N::mWltEveFile, "site_Eve_001Min.wlt"},
          {&N::mWlrNigFile, "site_Nig_001Min.wlr"}, {&N::mResultFile, "siteMeteo_001.res"}},
         {&N::mWlrFile}},
        {"point FOREST", "P", "F", plain,
         {{&N::mResultFile, "site.wld"}, {&N::mWlrFile, "site.wlr"}, {&N::mDatFile, "siteWald.dat"}},
         {&N::mDayResultFile}},
        {"point FOREST numbered", "P", "F", "FileNameNumbers 1\r\n",
         {{&N::mResultFile, "site_001.wld"}, {&N::mWltFile, "site_001.wlt"},
          {&N::mNdxFile, "siteWald_001.ndx"}},
         {&N::mDayResultFile}},
        {"point REFLECT", "P", "R", plain,
         {{&N::mResultFile, "site.wld"}, {&N::mWltFile, "site.wlt"},
          {&N::mDatFile, "siteReflexion.dat"}},
         {&N::mRasterTxtFile}},
        {"point REFLECT numbered", "P", "R", "FileNameNumbers 1\r\nResMeteoMinMax 1\r\n",
         {{&N::mResultFile, "site_001.wld"}, {&N::mWlrFile, "site_001.wlr"},
          {&N::mDatFile, "siteReflexion_001.dat"}},
         {&N::mDayResultFile}},
        {"raster BASIC", "R", "B", plain,
         {{&N::mResultFile, "site_LAFmax.wlm"}, {&N::mLaeFile, "site_LAE.wlm"},
          {&N::mRasterTxtFile, "site.txt"}, {&N::mDatFile, "siteBasis.dat"}},
         {&N::mWltFile, &N::mWlrFile, &N::mLaeDayFile}},
        {"raster BASIC numbered", "R", "B", "FileNameNumbers 1\r\nResMeteoMinMax 1\r\n",
         {{&N::mResultFile, "site_LAFmax_001.wlm"}, {&N::mLaeFile, "site_LAE_001.wlm"},
          {&N::mRasterTxtFile, "site_001.txt"}},
         {&N::mLaeDayFile}},
        {"raster METEO", "R", "M", plain,
         {{&N::mDayResultFile, "site_LAFmax_Day.wlm"}, {&N::mEveResultFile, "site_LAFmax_Eve.wlm"},
          {&N::mNigResultFile, "site_LAFmax_Nig.wlm"}, {&N::mLaeDayFile, "site_LAE_Day.wlm"},
          {&N::mLaeEveFile, "site_LAE_Eve.wlm"}, {&N::mLaeNigFile, "site_LAE_Nig.wlm"},
          {&N::mRasterTxtDayFile, "site_Day.txt"}, {&N::mRasterTxtEveFile, "site_Eve.txt"},
          {&N::mRasterTxtNigFile, "site_Nig.txt"}, {&N::mResultFile, "siteMeteo.res"}},
         {&N::mLaeFile, &N::mRasterTxtFile, &N::mWltDayFile}},
        {"raster METEO numbered with maximum", "R", "M", "FileNameNumbers 1\r\nResMeteoMinMax 1\r\n",
         {{&N::mEveResultFile, "site_LAFmax_Eve_001Max.wlm"},
          {&N::mLaeNigFile, "site_LAE_Nig_001Max.wlm"},
          {&N::mRasterTxtDayFile, "site_Day_001Max.txt"}},
         {&N::mLaeFile}},
        {"raster FOREST", "R", "F", plain,
         {{&N::mResultFile, "site_LAFmax.wlm"}, {&N::mLaeFile, "site_LAE.wlm"},
          {&N::mRasterTxtFile, "site.txt"}},
         {&N::mLaeDayFile}},
        {"raster FOREST numbered", "R", "F", "FileNameNumbers 1\r\n",
         {{&N::mResultFile, "site_LAFmax_001.wlm"}, {&N::mRasterTxtFile, "site_001.txt"},
          {&N::mDatFile, "siteWald_001.dat"}},
         {&N::mWlrFile}},
        {"raster REFLECT", "R", "R", plain,
         {{&N::mResultFile, "site_LAFmax.wlm"}, {&N::mLaeFile, "site_LAE.wlm"}},
         {&N::mWltFile}},
        {"raster REFLECT numbered", "R", "R", "FileNameNumbers 1\r\nResMeteoMinMax -1\r\n",
         {{&N::mLaeFile, "site_LAE_001.wlm"}, {&N::mRasterTxtFile, "site_001.txt"},
          {&N::mNdxFile, "siteReflexion_001.ndx"}},
         {&N::mRasterTxtEveFile}},
    };
    for (const ResultRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The numbered rows can all expect "_001" because the test writes no log file;
        // EachModeKeepsItsOwnNumber shows that an existing log moves the number on.
        WriteParams(row.params);
        const auto names = Make(row.kind, row.mode);
        std::string error;
        ASSERT_TRUE(names->Check(error)) << error;
        for (const auto& [field, value] : row.expected) {
            EXPECT_EQ((*names).*field, mDetails + value);
        }
        // The empty fields matter to other code: InternalFileName takes the day form exactly when
        // the plain point or raster name is empty. A METEO run that also filled mWlrFile would get
        // a different ".wli" name.
        for (const NameField field : row.untouched) {
            EXPECT_EQ((*names).*field, "");
        }
    }
}

// What counts is whether METEO is among the selected modes, not which mode is current. "BMFR" has
// to give the three period files already in its BASIC step.
TEST_F(QuarvelRun, RunResultsAreWhatTheCombinationWritesInEveryStep)
{
    struct Row {
        const char* name;
        const char* kind;
        const char* modes;
        const char* params;
        std::vector<std::string> expected;
    };
    const char* plain = "FileNameNumbers 0\r\nResMeteoMinMax 0\r\n";
    const Row rows[] = {
        {"raster with METEO: the three LAFmax grids", "R", "BMFR", plain,
         {"site_LAFmax_Day.wlm", "site_LAFmax_Eve.wlm", "site_LAFmax_Nig.wlm"}},
        {"raster METEO with maximum", "R", "M", "FileNameNumbers 0\r\nResMeteoMinMax 1\r\n",
         {"site_LAFmax_DayMax.wlm", "site_LAFmax_EveMax.wlm", "site_LAFmax_NigMax.wlm"}},
        {"raster without METEO", "R", "BFR", plain, {"site_LAFmax.wlm"}},
        {"points with METEO", "P", "BM", plain, {"site_Day.wld", "site_Eve.wld", "site_Nig.wld"}},
        {"points without METEO", "P", "BR", plain, {"site.wld"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteParams(row.params);
        // All the modes of the row are selected at once here, unlike in the test above, which
        // takes one mode at a time.
        const auto names = Make(row.kind, row.modes);
        std::string error;
        ASSERT_TRUE(names->Check(error)) << error;
        Astring expected;
        for (const std::string& file : row.expected)
            expected.push_back(mDetails + file);
        // The same files from the first step to the final one.
        for (bool more = true; more; more = mOpMode.SetNextMode()) {
            // In the first round this repeats the conversion for the mode already current, which
            // must change nothing. For "BMFR" the body runs four times, once for each mode.
            names->ConvertRunModeToOutFileNames();
            EXPECT_EQ(names->RunResultFiles(), expected) << names->mRunMode;
        }
        // SetNextMode has returned false, so no mode is current any more. Converting in this state
        // gives the names of the final stage.
        names->ConvertRunModeToOutFileNames();
        EXPECT_EQ(names->mRunMode, "Final");
        EXPECT_EQ(names->RunResultFiles(), expected);
    }
}

TEST_F(QuarvelRun, EachModeKeepsItsOwnNumber)
{
    // A dot in the project name is taken as an extension when the log numbers are chosen,
    // so every mode of this project picks the next number of one shared log name.
    Write(mProj + "my.proj.wlp", Project(1, GlobalElement()));
    WriteParams("FileNameNumbers 1\r\n");
    // The modes B and M make three stages with the final one, and so three numbers.
    const auto names = Make("P", "BM", "my.proj.wlp");
    std::string error;
    ASSERT_TRUE(names->Check(error)) << error;
    // Everything after the first dot of "my.proj" is missing from the log name, while the result
    // names below keep "my.proj" in full.
    EXPECT_EQ(names->mLogFile, mProj + "logs/my_001Log.txt");
    // The number is taken once a log of that name exists. Without this file the next mode would be
    // given 001 again and the test would not tell the modes apart.
    Write(names->mLogFile, "");

    ASSERT_TRUE(mOpMode.SetNextMode());
    names->ConvertRunModeToOutFileNames();
    // The first free number after my_001Log.txt. The second log, written next, makes the final
    // stage move on to 003 in the same way.
    EXPECT_EQ(names->mFileNr, "_002");
    Write(names->mLogFile, "");
    EXPECT_EQ(names->mDatFile, mDetails + "my.projMeteo_002.dat");

    // False means that no further mode was selected; the conversion that follows is the one for
    // the final stage.
    EXPECT_FALSE(mOpMode.SetNextMode());
    names->ConvertRunModeToOutFileNames();
    EXPECT_EQ(names->mRunMode, "Final");
    EXPECT_EQ(names->mFileNr, "_003");
    // The combination opens each mode's results under the number the mode wrote them with.
    EXPECT_EQ(names->mBasicDatFile, mDetails + "my.projBasis_001.dat");
    EXPECT_EQ(names->mBasicNdxFile, mDetails + "my.projBasis_001.ndx");
    EXPECT_EQ(names->mMeteoDatFile, mDetails + "my.projMeteo_002.dat");
    EXPECT_EQ(names->mMeteoNdxFile, mDetails + "my.projMeteo_002.ndx");
    // The getter must agree with the field, that is, give the number of the BASIC run and not the
    // current 003.
    EXPECT_EQ(names->GetBinBasicFileName(), mDetails + "my.projBasis_001.dat");
    EXPECT_EQ(names->mBasicTxtFile, mProj + "out/basic/my.projBasis_001.txt");
    EXPECT_EQ(names->mMeteoTxtFile, mProj + "out/meteo/my.projMeteo_002.txt");
    // A mode that never ran takes the current number.
    EXPECT_EQ(names->mForestDatFile, mDetails + "my.projWald_003.dat");
    // The stage word comes between project and number. The final stage has its own number, so its
    // status file carries 003.
    EXPECT_EQ(names->mStatusFile, mProj + "my.projFinal_003Status.txt");
}

// ---- Split lists ----

TEST_F(QuarvelRun, SplitListFollowsTheCurrentMode)
{
    const auto names = Make("P", "BMFR");
    // Check is not called here: the split lists exist as soon as the constructor has succeeded.
    ASSERT_TRUE(names->mOK);
    ASSERT_NE(names->mBasicSplit, nullptr);
    EXPECT_TRUE(names->mBasicSplit->Files.empty());
    // -1 stands for no current entry, which fits the empty list.
    EXPECT_EQ(names->mBasicSplit->Current, -1);
    // mSplit owns nothing. It points to one of the four split objects that the names object holds,
    // so the test compares addresses and not contents.
    EXPECT_EQ(names->mSplit, names->mBasicSplit.get());
    // In the order in which "BMFR" is stepped through after BASIC.
    const CSplitCtrl* const expected[] = {names->mMeteoSplit.get(), names->mForestSplit.get(),
                                          names->mReflectSplit.get()};
    for (const CSplitCtrl* split : expected) {
        ASSERT_TRUE(mOpMode.SetNextMode());
        names->ConvertRunModeToOutFileNames();
        EXPECT_EQ(names->mSplit, split);
    }
    // With no mode current the split list stays.
    EXPECT_FALSE(mOpMode.SetNextMode());
    names->ConvertRunModeToOutFileNames();
    EXPECT_EQ(names->mSplit, names->mReflectSplit.get());
    // The setters work without regard to the current mode; at this point there is none, and each
    // of them must still switch.
    names->SetMeteoSplit();
    EXPECT_EQ(names->mSplit, names->mMeteoSplit.get());
    names->SetBasicSplit();
    EXPECT_EQ(names->mSplit, names->mBasicSplit.get());
    names->SetForestSplit();
    EXPECT_EQ(names->mSplit, names->mForestSplit.get());
}

// ---- Deletions ----

TEST_F(QuarvelRun, DelOutFilesKeepsTheOpenLogAndTheProject)
{
    // No details or log folder: both are the project folder. The project is named so
    // that the raster text output of BASIC has the project's own name.
    WritePathsWithFolders("");
    // With this name the raster text output, project name plus ".txt" in the project folder, is
    // the project file itself. Deleting the outputs blindly would delete the project.
    Write(mProj + "site.txt", Project(1, GlobalElement()));
    const auto names = Make("R", "B", "site.txt");
    std::string error;
    ASSERT_TRUE(names->Check(error)) << error;
    // The clash of names is what the test is about. If it ever went away, the checks below would
    // pass without proving anything, hence the assertion.
    ASSERT_EQ(names->mRasterTxtFile, names->mListFile);
    // The raster text name is left out of this list because it is the project file and must
    // survive.
    const std::vector<std::string> outputs = {names->mPlotFile, names->mDatFile,
                                              names->mNdxFile, names->mLogFile,
                                              names->mResultFile, names->mLaeFile};
    for (const std::string& out : outputs) {
        Write(out, "old");
    }
    // Opened through the global log, as a run has it when a later mode clears the old outputs.
    ASSERT_TRUE(gLogFile.Open(names->mLogTmpFile, TextFile::Mode::Write));
    gLogFile.WriteLn("first mode");

    names->DelOutFiles();
    for (const std::string& out : outputs) {
        EXPECT_FALSE(fs::exists(out)) << out;
    }
    EXPECT_TRUE(fs::exists(names->mListFile));
    gLogFile.WriteLn("still logging");
    gLogFile.Close();
    // Read back by name on purpose: on this platform a deleted file that is still open goes on
    // accepting lines, so a successful write alone would not show that the log was kept.
    EXPECT_EQ(ReadBytes(names->mLogTmpFile), "first mode\r\nstill logging\r\n");

    // A working copy that no log holds open is an old output like any other.
    names->DelOutFiles();
    EXPECT_FALSE(fs::exists(names->mLogTmpFile));
    EXPECT_TRUE(fs::exists(names->mListFile));
}

TEST_F(QuarvelRun, DelOutFilesOfAMeteoPointRun)
{
    const auto names = Make("P", "M");
    ASSERT_TRUE(names->mOK);
    // The nine period files of a point run in METEO: three kinds of result for day, evening and
    // night.
    const std::vector<std::string> periods = {
        names->mDayResultFile, names->mEveResultFile, names->mNigResultFile,
        names->mWltDayFile,    names->mWltEveFile,    names->mWltNigFile,
        names->mWlrDayFile,    names->mWlrEveFile,    names->mWlrNigFile};
    for (const std::string& out : periods) {
        Write(out, "old");
    }
    // The per-mode binary results stay for the combination.
    Write(names->mBasicDatFile, "keep");
    names->DelOutFiles();
    for (const std::string& out : periods) {
        EXPECT_FALSE(fs::exists(out)) << out;
    }
    // BASIC is not among the modes of this run, and yet its binary name is set. DelOutFiles must
    // leave that file alone, because the combination reads the results of the single modes.
    EXPECT_TRUE(fs::exists(names->mBasicDatFile));
}

TEST_F(QuarvelRun, DeleteOutputNeverWipesTheProjectFolder)
{
    WritePathsWithFolders("");
    const auto names = Make("P", "B");
    ASSERT_TRUE(names->mOK);
    // Without a folder in the path file the details folder is the project folder, the case in
    // which clearing it would do the greatest harm.
    ASSERT_EQ(names->mOutDetailsFolder, mProj);
    EXPECT_TRUE(names->FolderHoldsRunInputs(mProj));
    // The files are named explicitly and lie in the folder, and still nothing goes: a folder that
    // holds inputs of the run is refused as a whole, with false as the result.
    EXPECT_FALSE(names->DelProjectOutDetailsFiles({mProj + "site.wlp", mProj + "param.txt"}));
    EXPECT_TRUE(fs::exists(mProj + "site.wlp"));
    EXPECT_TRUE(fs::exists(mProj + "param.txt"));
    EXPECT_TRUE(fs::exists(mProj + "dtm.asc"));
    // The catalogue texts are in code page 1252 and the captured console text is UTF-8, so the
    // message has to be converted before it is searched for.
    EXPECT_NE(mConsole.str().find(platform::Cp1252ToUtf8(msg8571.Text()) + "(details) " + mProj),
              std::string::npos);
}

TEST_F(QuarvelRun, DeleteOutputRefusesTheKernelFolder)
{
    // mProg is given as an absolute path, so the details folder becomes the kernel folder with its
    // tables.
    WritePathsWithFolders("OutDetailsPfad " + mProg + "\r\n");
    const auto names = Make("P", "B");
    ASSERT_TRUE(names->mOK);
    Write(mProg + "site.wld", "old");
    // site.wld is a real result of the project and would be deleted in a folder of its own. Here
    // the kernel's tables beside it make the whole folder out of bounds.
    EXPECT_FALSE(names->DelProjectOutDetailsFiles({mProg + "site.wld"}));
    EXPECT_TRUE(fs::exists(mProg + "site.wld"));
    EXPECT_TRUE(fs::exists(mProg + "weapons.txt"));
    EXPECT_TRUE(fs::exists(mKernel));
}

TEST_F(QuarvelRun, DeleteOutputTakesOnlyTheProjectsOwnFilesFromASeparateDetailsFolder)
{
    const auto names = Make("P", "B");
    ASSERT_TRUE(names->mOK);
    Write(mDetails + "site.wld", "old");
    // Another project's result and a user's document share the folder.
    Write(mDetails + "other.wld", "other");
    Write(mDetails + "Bericht.docx", "user");
    // A name of the project outside the details folder is not the folder's to clear.
    Write(mProj + "site.wlt", "elsewhere");
    fs::create_directories(mDetails + "sub");
    EXPECT_FALSE(names->FolderHoldsRunInputs(mDetails));
    // Two conditions must both hold before a file goes: it is in the list and it lies in the
    // details folder. site.wld meets both, other.wld and Bericht.docx fail the first, site.wlt the
    // second. The name outside the folder is passed over and does not turn the result into false.
    EXPECT_TRUE(names->DelProjectOutDetailsFiles({mDetails + "site.wld", mProj + "site.wlt"}));
    EXPECT_FALSE(fs::exists(mDetails + "site.wld"));
    EXPECT_TRUE(fs::exists(mDetails + "other.wld"));
    EXPECT_TRUE(fs::exists(mDetails + "Bericht.docx"));
    EXPECT_TRUE(fs::exists(mProj + "site.wlt"));
    // Subfolders stay as well.
    EXPECT_TRUE(fs::is_directory(mDetails + "sub"));
    EXPECT_TRUE(fs::exists(mProj + "site.wlp"));
}

// ---- Warnings ----

TEST_F(QuarvelRun, InternalDataWarning)
{
    struct Row {
        const char* name;
        const char* params;
        int warnings;
    };
    // The parameter counts as set only if it rounds to something other than 0, so 0.4 gives no
    // warning. The first row also sets SimpleMeteo, to show that this adds no second warning.
    const Row rows[] = {
        {"set", "FileNameNumbers 0\r\nTeskWriteInternalData 1\r\nSimpleMeteo 1\r\n", 1},
        {"rounds to 0", "FileNameNumbers 0\r\nTeskWriteInternalData 0.4\r\n", 0},
        {"absent", "FileNameNumbers 0\r\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The counters are global and keep their values from row to row and from other tests, so
        // they have to start at 0 here.
        gClearWarnCounts();
        WriteParams(row.params);
        const auto names = Make("P", "M");
        TextFile log;
        ASSERT_TRUE(log.Open(mProj + "warn.txt", TextFile::Mode::Write));
        names->WarnForMoreParameters(log);
        // Closed before it is read, so that buffered lines are in the file.
        log.Close();
        // The base's SimpleMeteo warning is not given by the shooting-noise programs.
        EXPECT_EQ(ReadBytes(mProj + "warn.txt"),
                  row.warnings == 1 ? msg4078.Text() + "\r\n" : std::string());
        // The line in the log and the counter go together: a warning that was written but not
        // counted would be missing from the program-info block.
        EXPECT_EQ(gWarnCountRemaining.load(), row.warnings);
    }
}

TEST_F(QuarvelRun, NoPathLinesOnTheConsole)
{
    const auto names = Make("P", "B");
    ASSERT_TRUE(names->mOK);
    // The label of the path lines must not turn up in the captured console text after
    // construction.
    EXPECT_EQ(mConsole.str().find("Projektname:"), std::string::npos);
}

// ---- The names of a project's outputs ----

// A run visits each selected mode and then the final stage, the combination; each stage names
// the outputs of its own mode, and the project's outputs are those of every stage.
TEST_F(QuarvelRun, EveryStageOfARunIsVisitedAndNamesTheOutputsOfItsMode)
{
    // Without numbers a name does not depend on which logs exist, so the names gathered from the
    // visits can be compared with those of the later ProjectOutputFiles call.
    WriteParams("FileNameNumbers 0\r\n");
    COpModeQuarvel mode;
    mode.SetOperationMode("P", "BM");
    std::vector<std::string> stages;
    std::vector<std::vector<std::string>> outputs;
    VisitRunStages(nullptr, mode, mKernel, mProj + "site.wlp",
                   [&](const CFileNameProcessingQuarvel& names, const COpModeQuarvel& steps) {
                       // One names object serves all the stages and is renamed between them. What
                       // a visit wants to keep it has to copy, as these two lines do; a stored
                       // reference would end up showing the final stage.
                       stages.push_back(names.mRunMode);
                       outputs.push_back(ModeOutputFiles(names, steps));
                       return true;
                   });
    // An assertion, because outputs[0] and outputs[1] are used below: BASIC, METEO and then the
    // final stage.
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages.back(), "Final");
    const auto holds = [](const std::vector<std::string>& files, const std::string& file) {
        return std::find(files.begin(), files.end(), file) != files.end();
    };
    // The meteo mode writes its text output and the text output of its basic part.
    EXPECT_TRUE(holds(outputs[1], mProj + "out/meteo/siteMeteo.txt")) << testing::PrintToString(outputs[1]);
    EXPECT_TRUE(holds(outputs[1], mProj + "out/meteo/siteMeteoBasis.txt")) << testing::PrintToString(outputs[1]);
    // The counterpart for the BASIC stage: ModeOutputFiles adds a mode's text outputs only while
    // that mode is current, since the names of the others may be out of date.
    EXPECT_FALSE(holds(outputs[0], mProj + "out/meteo/siteMeteoBasis.txt"));

    // This list does not depend on the modes chosen above. It goes through all four modes and the
    // final stage for points and again for rasters, ten stages in all, without removing names that
    // occur in several of them.
    const std::vector<std::string> project = ProjectOutputFiles(nullptr, mKernel, mProj + "site.wlp");
    // One sample each from the final stage, from the text outputs of METEO and from its period
    // results.
    for (const char* file : {"siteFinalStatus.txt", "out/meteo/siteMeteoBasis.txt", "out/details/site_Day.wld"}) {
        EXPECT_TRUE(holds(project, mProj + file)) << file;
    }
    // The outputs of a run with fewer modes must be contained in the project's list; otherwise a
    // deletion that goes by that list would leave files of this run behind.
    for (const std::vector<std::string>& stage : outputs) {
        for (const std::string& file : stage) {
            EXPECT_TRUE(holds(project, file)) << file;
        }
    }
}

// Beside the kernel's results the rating program writes its text tables, its point tables and
// the level corrections, each table with its code-page file: all of them are the project's.
TEST_F(QuarvelRun, TheRatingProgramsOutputsHoldEveryTableWithItsCodePageFile)
{
    std::vector<std::string> files = RatingOutputFiles(mDetails, "site");
    // The order of the list is not part of what is promised, so both sides are sorted. Comparing
    // the whole vectors also catches a name too many or one given twice, which a search for single
    // names would miss.
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected;
    // Ten names: four text tables, and three ".dbf" tables with one ".cpg" file each.
    for (const char* name : {"site_A7p.txt", "site_A7r.txt", "site_A9p.txt", "site_A9r.txt", "site_A7p.dbf",
                             "site_A7p.cpg", "site_A9p.dbf", "site_A9p.cpg", "site_BetriebA7_PegelKorr.dbf",
                             "site_BetriebA7_PegelKorr.cpg"}) {
        // mDetails already ends with "/", which RatingOutputFiles needs, as it joins folder,
        // project name and ending without a separator.
        expected.push_back(mDetails + name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
}

} // namespace
