// Tests of the run-file names of a list-file run: the path rules, the names resolved from
// the list file, the existence checks, numbered names and the per-mode names, the
// parameter warnings and the failures that leave the constructor.
#include "foundation/FileNameProcessing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/RunFolders.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadBytes;

// A program folder "prog/" and a project folder "proj/" in a scratch folder, the list file
// "proj/site.lst" with the inputs the base class requires, console text captured.
class ListRun : public test_support::RunFoldersTest {
protected:
    ListRun() : RunFoldersTest("fnp") {}

    // The base class sets up first because the folder members used below, mProg and mProj, come
    // from it. The files are written before a test makes an object, since a run with a mode fails
    // without its list, parameter and input files.
    void SetUp() override
    {
        RunFoldersTest::SetUp();
        // The kernel file stays empty because its path is what counts: the program folder is taken
        // from it, and NamesResolvedFromTheList expects mBaseFolder to equal mProg.
        mKernel = Write(mProg + "kernel", "");
        for (const char* input : {"dtm.asc", "sources.txt", "receivers.txt", "bldg.txt"}) {
            Write(mProj + input, "x\r\n");
        }
        // A parameter file without FileNameNumbers makes the constructor throw once a mode is set,
        // so the default file has to hold this key. The value 0 gives names without a number, such
        // as siteBasisLog.txt.
        WriteParams("FileNameNumbers 0\r\n");
        WriteList("");
    }

    // The list with the required keys, then `more` (lines ending with CR LF).
    void WriteList(const std::string& more)
    {
        // `more` goes behind the required keys and the first line of a name wins, so a test can
        // add keys here but not override these four. A test that must replace or drop one of them
        // writes site.lst itself.
        Write(mProj + "site.lst", "Parameter param.txt\r\n"
                                  "Gelaende dtm.asc\r\n"
                                  "Quellen sources.txt\r\n"
                                  "Empfaenger receivers.txt\r\n" +
                                      more);
    }
    std::unique_ptr<CFileNameProcessing> Make(const std::string& modes)
    {
        // The mode is set before the object is made because the constructor already forms the
        // output names from it. The object works on the fixture's mOpMode, so a later SetNextMode
        // in a test changes what it sees, and a second Make resets the mode for objects made
        // earlier.
        mOpMode.SetOperationMode(modes, "");
        return std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mKernel,
                                                     mProj + "site.lst");
    }
    // A path-only object (no version info, no mode) for the path rules.
    std::unique_ptr<CFileNameProcessing> PathsOnly()
    {
        // Without an operation mode the parameter file is not demanded:
        // ListFileRelativeToTheProgramFolder builds such an object from a list whose param.txt it
        // does not write. The list file is still read, so the names from its keys are there to
        // compare.
        return std::make_unique<CFileNameProcessing>(nullptr, nullptr, mKernel,
                                                     mProj + "site.lst");
    }

    std::string mKernel;
    // One mode object serves the whole test. As a fixture member it outlives the objects that
    // tests hold in local variables and that point to it.
    COperationMode mOpMode;
};

// Two names count as the same folder when their texts agree apart from an ending slash, or when
// both lead to one folder on disk. The first row works by text, as the test makes no folder a/b;
// the dot, link and up-and-down rows differ in text and need the disk.
TEST(SameFolder, SameTextOrSameFolderOnDisk)
{
    test_support::TempFolder temp("samefolder");
    fs::create_directories(temp.File("proj/sub"));
    // The link must exist before the rows are checked: "link" and "proj" share no text, so
    // following the link is the one way to find them equal.
    fs::create_directory_symlink(temp.File("proj"), temp.File("link"));
    struct Row {
        const char* name;
        std::string a, b;
        bool same;
    } rows[] = {
        {"same text", "a/b", "a/b/", true},
        {"dot step", temp.File("proj/."), temp.File("proj/"), true},
        {"link to the folder", temp.File("link"), temp.File("proj"), true},
        {"up and down", temp.File("proj/sub/.."), temp.File("proj"), true},
        {"sub-folder", temp.File("proj/sub"), temp.File("proj"), false},
        {"missing folders of other names", temp.File("x"), temp.File("y"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SameFolder(row.a, row.b), row.same);
    }
}

// Each row puts one folder and one path through all three joining methods, so that their
// differences show side by side. They agree on turning backslashes into slashes and on letting an
// absolute path replace the folder.
TEST_F(ListRun, PathRules)
{
    const auto names = PathsOnly();
    ASSERT_TRUE(names->mOK);
    struct Row {
        const char* name;
        const char* folder;
        const char* path;
        // PP joins folder and path: "/p/" and "sub\a.txt" give "/p/sub/a.txt". An empty path gives
        // the folder itself.
        const char* pp;
        // PE differs from PP for an empty path, which stays empty instead of becoming the folder.
        // A file key that is absent from the list therefore ends up as "no file" and not as the
        // name of a folder.
        const char* pe;
        // PPD gives a folder name: the joined path with one slash at its end. "out/" keeps its
        // single slash, and an empty folder with an empty path stays empty rather than turning
        // into "/", which would be the root.
        const char* ppd;
    };
    const Row rows[] = {
        {"plain name", "/p/", "a.txt", "/p/a.txt", "/p/a.txt", "/p/a.txt/"},
        {"relative with backslashes", "/p/", "sub\\a.txt", "/p/sub/a.txt", "/p/sub/a.txt",
         "/p/sub/a.txt/"},
        {"climbing", "/p/", "..\\x\\a.txt", "/p/../x/a.txt", "/p/../x/a.txt",
         "/p/../x/a.txt/"},
        {"absolute", "/p/", "/data/a.txt", "/data/a.txt", "/data/a.txt", "/data/a.txt/"},
        {"network path", "/p/", "\\\\srv\\share", "//srv/share", "//srv/share",
         "//srv/share/"},
        // A drive path is no absolute path here: it is simply not found later.
        {"drive letter", "/p/", "C:\\data", "/p/C:/data", "/p/C:/data", "/p/C:/data/"},
        {"empty path", "/p/", "", "/p/", "", "/p/"},
        {"folder already ending", "/p/", "out/", "/p/out/", "/p/out/", "/p/out/"},
        {"empty folder and path", "", "", "", "", ""},
        {"empty folder", "", "a", "a", "a", "a/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(names->PP(row.folder, row.path), row.pp);
        EXPECT_EQ(names->PE(row.folder, row.path), row.pe);
        EXPECT_EQ(names->PPD(row.folder, row.path), row.ppd);
    }
    // Blanks and tabs at both ends are cut off as well, and slashes already in the text stay as
    // they are, so mixed spellings come out uniform.
    EXPECT_EQ(names->BackSlash("  C:/a\\b/c.txt \t"), "C:/a/b/c.txt");
    EXPECT_TRUE(names->PathIsAbsolute("/a"));
    // A leading backslash counts as absolute too. That is why a network path written with two
    // backslashes in the list is not put behind the project folder.
    EXPECT_TRUE(names->PathIsAbsolute("\\a"));
    EXPECT_FALSE(names->PathIsAbsolute("a/b"));
    EXPECT_FALSE(names->PathIsAbsolute("C:\\a"));
    EXPECT_FALSE(names->PathIsAbsolute(""));
}

// Each key in the list takes another form of path, so the expectations below show the joining
// rules at work on the members: files keep their plain name, folders gain a slash at the end.
TEST_F(ListRun, NamesResolvedFromTheList)
{
    WriteList("Gebaeude bldg.txt\r\n"
              "Flaechen-DB ..\\shared\\areas.db\r\n"
              "Galerien \\\\srv\\galleries.txt\r\n"
              "Tunnels C:\\data\\tunnels.txt\r\n"
              "OutDetailsPfad out\\details\r\n"
              "Plotpfad " + mRoot + "plot\r\n");
    const auto names = PathsOnly();
    EXPECT_TRUE(names->mOK);
    EXPECT_EQ(names->mBaseFolder, mProg);
    EXPECT_EQ(names->mListFile, mProj + "site.lst");
    EXPECT_EQ(names->mProjectFolder, mProj);
    EXPECT_EQ(names->mProjectName, "site");
    EXPECT_EQ(names->mParameterFile, mProj + "param.txt");
    // The step up stays in the name as written. Code that compares such a name with another one
    // has to allow for two spellings of the same file.
    EXPECT_EQ(names->mAreaDbFile, mProj + "../shared/areas.db");
    EXPECT_EQ(names->mGalleriesFile, "//srv/galleries.txt");
    EXPECT_EQ(names->mTunnelsFile, mProj + "C:/data/tunnels.txt");
    EXPECT_EQ(names->mOutDetailsFolder, mProj + "out/details/");
    EXPECT_EQ(names->mPlotFolder, mRoot + "plot/");
    // Absent keys: files are not named, folders are the project folder with its "/".
    EXPECT_EQ(names->mBridgesFile, "");
    // An absent folder key is an empty path joined to the project folder, which gives the project
    // folder itself. Output whose folder the user does not name therefore lands beside the list
    // file.
    EXPECT_EQ(names->mLogFolder, mProj);
    EXPECT_EQ(names->mOutForestFolder, mProj);
}

// A relative list file name is joined to the folder of the kernel, not to the working folder. All
// other relative names then follow from the list file's own folder, so mProjectFolder becomes
// mProg for local.lst.
TEST_F(ListRun, ListFileRelativeToTheProgramFolder)
{
    Write(mProg + "local.lst", "Parameter param.txt\r\n");
    const CFileNameProcessing relative(nullptr, nullptr, mKernel, "local.lst");
    EXPECT_EQ(relative.mListFile, mProg + "local.lst");
    EXPECT_EQ(relative.mProjectFolder, mProg);
    const CFileNameProcessing absolute(nullptr, nullptr, mKernel, mProj + "site.lst");
    EXPECT_EQ(absolute.mListFile, mProj + "site.lst");
    // The project name is the list file's name without folder and extension, so the way the path
    // climbs has no effect on it: "..\proj\site.lst" still gives "site".
    const CFileNameProcessing climbing(nullptr, nullptr, mKernel, "..\\proj\\site.lst");
    EXPECT_EQ(climbing.mListFile, mProg + "../proj/site.lst");
    EXPECT_EQ(climbing.mProjectName, "site");
}

// One complete run in mode BASIC pins down the name patterns. Most outputs are made of folder,
// project name, mode name and kind: "logs/" + "site" + "Basis" + "Log.txt".
TEST_F(ListRun, CompleteRunNamesItsOutputs)
{
    WriteList("Gebaeude bldg.txt\r\nOutDetailsPfad out\\details\r\nLogdateipfad logs\r\n");
    const auto names = Make("B");
    std::string error;
    // Check returns true and leaves the text empty when nothing failed. The assertion prints the
    // text, so a failing check tells its own cause.
    ASSERT_TRUE(names->Check(error)) << error;
    EXPECT_EQ(error, "");
    // The output folders were made.
    EXPECT_TRUE(fs::is_directory(mProj + "out/details"));
    EXPECT_TRUE(fs::is_directory(mProj + "logs"));
    // The triage names put the suffix between the input's name and its extension, in the input's
    // folder: bldg.txt gives bldg_ok.txt and bldg_err.txt.
    EXPECT_EQ(names->mBuildingsOkFile, mProj + "bldg_ok.txt");
    EXPECT_EQ(names->mBuildingsErrFile, mProj + "bldg_err.txt");
    // No obstacle file: the bare triage names.
    EXPECT_EQ(names->mObstaclesOkFile, "_ok.txt");
    EXPECT_EQ(names->mObstaclesErrFile, "_err.txt");
    EXPECT_EQ(names->mRunMode, "Basis");
    EXPECT_EQ(names->mLogFile, mProj + "logs/siteBasisLog.txt");
    EXPECT_EQ(names->mLogTmpFile, mProj + "logs/siteBasisLog.tmp");
    // The log names are also copied to globals, which have to match the members, or code that logs
    // through the globals would use another file.
    EXPECT_EQ(gFileNameLog, names->mLogFile);
    EXPECT_EQ(gFileNameLogTmp, names->mLogTmpFile);
    EXPECT_EQ(names->mErrFile, mProj + "siteBasisErr.txt");
    EXPECT_EQ(names->mStatusFile, mProj + "siteBasisStatus.txt");
    EXPECT_EQ(names->mPlotFile, mProj + "siteBasisPlot.txt");
    // The three binary outputs follow OutDetailsPfad, while the status, plot and error files stay
    // in the project folder because the list names no folder for them.
    EXPECT_EQ(names->mResultFile, mProj + "out/details/siteBasis.res");
    EXPECT_EQ(names->mDatFile, mProj + "out/details/siteBasis.dat");
    EXPECT_EQ(names->mNdxFile, mProj + "out/details/siteBasis.ndx");
    EXPECT_EQ(names->mBasicTxtFile, mProj + "siteBasis.txt");
    // The text outputs of the modes carry the name of their own mode whatever the current one is,
    // so all of them are known while BASIC runs.
    EXPECT_EQ(names->mMeteoTxtFile, mProj + "siteMeteo.txt");
    EXPECT_EQ(names->mForestTxtFile, mProj + "siteWald.txt");
    EXPECT_EQ(names->mReflectTxtFile, mProj + "siteReflexion.txt");
    // In mode BASIC this member holds a placeholder name. FinalNamesAfterTheLastMode shows the
    // real one, siteMeteoBasis.txt, once METEO is current.
    EXPECT_EQ(names->mMeteoBasicTxtFile, mProj + "MustNotExist.txt");
    EXPECT_EQ(names->GetBinBasicFileName(), mProj + "out/details/siteBasis.dat");
}

// With "F" the run has one mode and its error file is named after it. With "BF" one error file
// serves both modes, so the name carries neither.
TEST_F(ListRun, ErrorFileNamesTheModeOnlyForASingleMode)
{
    EXPECT_EQ(Make("F")->mErrFile, mProj + "siteWaldErr.txt");
    EXPECT_EQ(Make("BF")->mErrFile, mProj + "siteErr.txt");
}

// The names follow the mode in two steps: SetNextMode moves on, then ConvertRunModeToOutFileNames
// forms the names again. Without the second call the members would still carry the previous mode's
// names.
TEST_F(ListRun, FinalNamesAfterTheLastMode)
{
    const auto names = Make("BM");
    ASSERT_TRUE(names->mOK);
    ASSERT_TRUE(mOpMode.SetNextMode());
    names->ConvertRunModeToOutFileNames();
    EXPECT_EQ(names->mRunMode, "Meteo");
    EXPECT_EQ(names->mMeteoBasicTxtFile, mProj + "siteMeteoBasis.txt");
    // METEO was the last mode, so there is no next one and the call returns false. The names made
    // after that use "Final" in place of a mode, while the error file of a run with several modes
    // keeps its name.
    EXPECT_FALSE(mOpMode.SetNextMode());
    names->ConvertRunModeToOutFileNames();
    EXPECT_EQ(names->mRunMode, "Final");
    EXPECT_EQ(names->mStatusFile, mProj + "siteFinalStatus.txt");
    EXPECT_EQ(names->mErrFile, mProj + "siteErr.txt");
}

// The log file decides which number is free: with the logs 001 and 002 present the run gets _003,
// and its other numbered outputs share that number so that they can be matched up.
TEST_F(ListRun, NumberedNamesTakeTheFirstFreeNumber)
{
    WriteParams("FileNameNumbers 1\r\n");
    Write(mProj + "siteBasis_001Log.txt", "");
    Write(mProj + "siteBasis_002Log.txt", "");
    const auto names = Make("B");
    ASSERT_TRUE(names->mOK);
    EXPECT_EQ(names->mFileNr, "_003");
    EXPECT_EQ(names->mLogFile, mProj + "siteBasis_003Log.txt");
    EXPECT_EQ(names->mLogTmpFile, mProj + "siteBasis_003Log.tmp");
    EXPECT_EQ(names->mStatusFile, mProj + "siteBasis_003Status.txt");
    EXPECT_EQ(names->mPlotFile, mProj + "siteBasis_003Plot.txt");
    EXPECT_EQ(names->mResultFile, mProj + "siteBasis_003.res");
    EXPECT_EQ(names->mBasicTxtFile, mProj + "siteBasis_003.txt");
    // The error file takes no number, so its name is the same for each run of this list file and
    // mode.
    EXPECT_EQ(names->mErrFile, mProj + "siteBasisErr.txt");
}

// The number is searched upwards from _001 by testing whether base name, number and ending form an
// existing file. This covers both ends of the range: nothing taken, and everything taken.
TEST_F(ListRun, GetFileNrStopsAtTheLastNumber)
{
    const auto names = PathsOnly();
    std::string number;
    std::string file;
    // The base name's extension (a dot in the name) is dropped.
    names->GetFileNr(mProj + "my.projBasis", "Log.txt", number, file);
    EXPECT_EQ(number, "_001");
    EXPECT_EQ(file, mProj + "my_001Log.txt");
    for (int i = 1; i <= 999; ++i) {
        std::string digits = std::to_string(i);
        // Pads to three digits, so 7 becomes "007" and 42 becomes "042". The loop ends at 999,
        // which keeps the count of added zeros from going below zero.
        digits.insert(0, 3 - digits.size(), '0');
        Write(mProj + "r_" + digits + "Log.txt", "");
    }
    names->GetFileNr(mProj + "r", "Log.txt", number, file);
    // With all 999 names taken the search ends and hands back the last one, although that file
    // exists. A caller cannot conclude from the result that the name is free.
    EXPECT_EQ(number, "_999");
    EXPECT_EQ(file, mProj + "r_999Log.txt");
}

// A missing input does not make the constructor throw. The object is made, and Check returns false
// with a text that names the key and the full path.
TEST_F(ListRun, ExistenceChecks)
{
    struct Row {
        const char* name;
        std::string more;
        // Empty when the row expects success, so this one field gives both the expected result of
        // Check and the expected text.
        std::string error;
    };
    const Row rows[] = {
        {"optional named but missing", "Bruecken bridges.txt\r\n",
         "Bruecken nicht gefunden: " + mProj + "bridges.txt."},
        {"optional not named", "Bruecken \r\n", ""},
        {"required missing", "Empfaenger none.txt\r\n",
         "Empfaenger nicht gefunden: " + mProj + "none.txt."},
        // An optional file is checked before the required ones.
        {"first failure wins", "Empfaenger none.txt\r\nTunnels t.txt\r\n",
         "Tunnels nicht gefunden: " + mProj + "t.txt."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The first line of a name wins, so the extra lines go in front.
        Write(mProj + "site.lst", row.more + "Parameter param.txt\r\nGelaende dtm.asc\r\n"
                                             "Quellen sources.txt\r\nEmpfaenger receivers.txt\r\n");
        const auto names = Make("B");
        std::string error;
        EXPECT_EQ(names->Check(error), row.error.empty());
        EXPECT_EQ(error, row.error);
    }
}

// The list lacks Gelaende and Empfaenger. The terrain key is reported because it is checked
// earlier, and as no path was given the text has nothing between the colon and the full stop.
TEST_F(ListRun, RequiredKeyAbsentNamesNoFile)
{
    Write(mProj + "site.lst", "Parameter param.txt\r\nQuellen sources.txt\r\n");
    const auto names = Make("B");
    EXPECT_EQ(ErrorOf(*names), "Gelaende nicht gefunden: .");
}

TEST_F(ListRun, OutputFolderThatCannotBeMade)
{
    // A plain file stands where a parent folder is needed, so making "blocker/status/" has to
    // fail, whatever rights the user running the test has.
    Write(mProj + "blocker", "");
    WriteList("Statusdateipfad blocker\\status\r\n");
    // The key is German in every language: French and Italian name the folder by what it
    // holds, with the key the user finds in the path file beside it.
    const std::string texts[3] = {
        "Statusdateipfad konnte nicht erstellt werden: " + mProj + "blocker/status/ (ist kein Verzeichnis).",
        "Le r\xE9pertoire des fichiers d'\xE9tat (Statusdateipfad) ne peut pas \xEAtre cr\xE9\xE9: " + mProj +
            "blocker/status/ (n'est pas un r\xE9pertoire).",
        "Non \xE8 stato possibile creare la cartella dei file di stato (Statusdateipfad): " + mProj +
            "blocker/status/ (non \xE8 una cartella).",
    };
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        // The language is set before the object is made, so construction and check both run in it.
        // An object kept from the previous round could still hold the other language's text.
        gLang = lang;
        const auto names = Make("B");
        EXPECT_EQ(ErrorOf(*names), texts[lang]);
    }
    // gLang is a global. Left at 2 it would turn the German texts that other tests in this program
    // expect into Italian ones.
    gLang = 0;
}

// A missing list file is handled differently from a missing input: the constructor prints the
// message itself and does not throw, and the error text afterwards is empty.
TEST_F(ListRun, MissingListFileIsReportedOnTheConsole)
{
    mOpMode.SetOperationMode("B", "");
    CFileNameProcessing names(nullptr, &mOpMode, mKernel, mProj + "none.lst");
    EXPECT_EQ(ErrorOf(names), "");
    // The console shows the text as UTF-8.
    EXPECT_NE(mConsole.str().find(platform::Cp1252ToUtf8(msg1101.Text()) + mProj + "none.lst"),
              std::string::npos);
}

// Three defects end construction with an exception: a parameter file without FileNameNumbers, no
// parameter file, and a list file without a single entry. No object exists afterwards, so there is
// no Check to ask, and a caller has to catch these.
TEST_F(ListRun, ConstructionFailuresThatLeaveTheConstructor)
{
    WriteParams("LogSize 1\r\n");
    mOpMode.SetOperationMode("B", "");
    try {
        CFileNameProcessing names(nullptr, &mOpMode, mKernel, mProj + "site.lst");
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Der Parameter FileNameNumbers fehlt in der Parameterdatei.");
    }
    fs::remove(mProj + "param.txt");
    EXPECT_THROW(CFileNameProcessing(nullptr, &mOpMode, mKernel, mProj + "site.lst"),
                 EInOutError);
    // The file exists but holds nothing besides a comment and a blank line. That gives EListError,
    // whereas a list file that is missing altogether is merely reported on the console.
    Write(mProj + "site.lst", "// only a comment\r\n\r\n");
    EXPECT_THROW(CFileNameProcessing(nullptr, &mOpMode, mKernel, mProj + "site.lst"),
                 EListError);
}

// Two calls of WarnForMoreParameters, one in each mode, show that the current mode matters. Over
// the whole test three warnings are written, in the order compared below.
TEST_F(ListRun, ParameterWarnings)
{
    WriteParams("FileNameNumbers 0\r\nPlotRelief 1\r\nLogSize 2\r\nSimpleMeteo 1\r\n");
    const auto names = Make("BM");
    ASSERT_TRUE(names->mOK);
    TextFile log;
    ASSERT_TRUE(log.Open(mProj + "warn.txt", TextFile::Mode::Write));
    names->WarnForParameters(log);
    // SimpleMeteo matters only while METEO is current.
    names->WarnForMoreParameters(log);
    ASSERT_TRUE(mOpMode.SetNextMode());
    names->WarnForMoreParameters(log);
    // Closing first makes sure that the lines have reached the disk before the file is read back.
    log.Close();
    EXPECT_EQ(ReadBytes(mProj + "warn.txt"),
              msg1109.Text() + "\r\n" + msg1110.Text() + "\r\n" + msg1112.Text() + "\r\n");
    // Each of the three warnings is counted as well as written, so the counter has to agree with
    // the number of lines in the log.
    EXPECT_EQ(gWarnCountRemaining.load(), 3);
    EXPECT_NE(mConsole.str().find("WARN: Der Parameter 'LogSize'"), std::string::npos);
}

// The mode is METEO on purpose: there SimpleMeteo would matter, but the key is absent, and an
// absent key gives no warning.
TEST_F(ListRun, NoWarningsForHarmlessValues)
{
    WriteParams("FileNameNumbers 0\r\nPlotRelief 0\r\nLogSize 1\r\n");
    const auto names = Make("M");
    TextFile log;
    ASSERT_TRUE(log.Open(mProj + "warn.txt", TextFile::Mode::Write));
    names->WarnForParameters(log);
    names->WarnForMoreParameters(log);
    log.Close();
    EXPECT_EQ(ReadBytes(mProj + "warn.txt"), "");
    // The counter is a global, so this 0 also relies on it having been reset since an earlier test
    // that warned.
    EXPECT_EQ(gWarnCountRemaining.load(), 0);
}

// The list names no OutDetailsPfad, so the console shows the project folder, the value really
// used, rather than an empty entry.
TEST_F(ListRun, PathInfoOnTheConsole)
{
    const auto names = Make("B");
    ASSERT_TRUE(names->mOK);
    EXPECT_NE(mConsole.str().find("Projektname:     site\n"), std::string::npos);
    EXPECT_NE(mConsole.str().find("OutDetailsPfad:  " + mProj + "\n"), std::string::npos);
}

TEST_F(ListRun, DelOutFilesDeletesTheModeOutputs)
{
    WriteList("OutBasicPfad basic\r\n");
    const auto names = Make("B");
    ASSERT_TRUE(names->mOK);
    // The files are written under the names the object itself holds, so the test stays valid if a
    // name pattern changes. The last one belongs to another mode and serves as the counter-check.
    for (const std::string* out : {&names->mBasicTxtFile, &names->mPlotFile,
                                   &names->mResultFile, &names->mLogFile,
                                   &names->mForestTxtFile}) {
        Write(*out, "old");
    }
    names->DelOutFiles();
    EXPECT_FALSE(fs::exists(names->mBasicTxtFile));
    EXPECT_FALSE(fs::exists(names->mPlotFile));
    EXPECT_FALSE(fs::exists(names->mResultFile));
    EXPECT_FALSE(fs::exists(names->mLogFile));
    // Outputs of a mode that is not current stay.
    EXPECT_TRUE(fs::exists(names->mForestTxtFile));
}

// An output whose name is also an input has to survive the deletion, or a run would destroy the
// user's data. Comparing the texts is not enough, as the rows reach the same file through "./" and
// through links.
TEST_F(ListRun, DelOutFilesKeepsAnOutputThatIsAnInput)
{
    // The plot file of mode BASIC, an output that DelOutFiles deletes.
    const std::string plot = mProj + "siteBasisPlot.txt";
    struct Row {
        const char* name;
        std::string buildings; // the list's "Gebaeude" value, the input
        std::string link;      // made a symbolic link, when not empty ...
        std::string target;    // ... to this
        bool linkAfterNames;   // ... only after the names were made
    };
    const Row rows[] = {
        {"input named exactly as the output", "siteBasisPlot.txt", "", "", false},
        {"input named with ./", "./siteBasisPlot.txt", "", "", false},
        {"input a link to the output", "bldg-link.txt", mProj + "bldg-link.txt", plot, false},
        // The input was there when the names were made; now its name is a link to a drive
        // that is not mounted: the name is still the input's, and the link the user's.
        {"input name leading nowhere now", "siteBasisPlot.txt", plot, mProj + "unmounted/bldg.txt", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row left. Removing a symbolic link takes away the link itself
        // and not its target, so this works for files and links alike.
        fs::remove(plot);
        fs::remove(mProj + "bldg-link.txt");
        Write(plot, "buildings\r\n");
        // A link that is the input has to be there before the names are made, since it is then the
        // buildings file of the run.
        if (!row.link.empty() && !row.linkAfterNames) {
            fs::create_symlink(row.target, row.link);
        }
        WriteList("Gebaeude " + row.buildings + "\r\n");
        const auto names = Make("B");
        // Makes sure that the fixed path is still the object's plot file. If the name pattern
        // changed, the checks below would pass without testing anything.
        ASSERT_EQ(names->mPlotFile, plot);
        // A plain output beside the protected one. Its deletion proves that DelOutFiles did its
        // work and did not simply leave everything alone.
        Write(names->mBasicTxtFile, "old");
        if (row.linkAfterNames) {
            // The file is swapped for a link with a missing target after the names were made. The
            // path can no longer be resolved on disk, so the protection has to work from the name.
            fs::remove(row.link);
            fs::create_symlink(row.target, row.link);
        }

        names->DelOutFiles();
        EXPECT_FALSE(fs::exists(names->mBasicTxtFile)) << "an output that is no input is deleted";
        // exists() follows a link and would report false here because the target is missing, so
        // the link itself is tested.
        if (row.linkAfterNames) {
            EXPECT_TRUE(fs::is_symlink(plot)) << "the link stays";
        } else {
            EXPECT_EQ(ReadBytes(plot), "buildings\r\n");
        }
    }
}

} // namespace
