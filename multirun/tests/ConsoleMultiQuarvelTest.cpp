// Tests of the driver's parts that need no process: the source split, the stage status
// reading in three languages, the table words and the elapsed-time text.
#include "multirun/ConsoleMultiQuarvel.h"

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/TitleBlocks.h"
#include "foundation/tests/support/ProgramConsole.h"
#include "multirun/VersionInfoMultiQuarvel.h"
#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/tests/support/TempFolder.h"
#include "runservices/OpModeQuarvel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;
using test_support::TempFolder;

// The language index for the life of the object.
class LanguageSwap {
public:
    explicit LanguageSwap(int32_t language) : mSaved(gLang) { gLang = language; }
    ~LanguageSwap() { gLang = mSaved; }
    LanguageSwap(const LanguageSwap&) = delete;
    LanguageSwap& operator=(const LanguageSwap&) = delete;

private:
    int32_t mSaved;
};

// Sizes of the ranges, checking that they cover 0..n-1 in order without gaps.
std::vector<int32_t> Sizes(const Ranges& ranges, int32_t n)
{
    std::vector<int32_t> sizes;
    int32_t next = 0;
    for (const auto& [first, count] : ranges) {
        EXPECT_EQ(first, next);
        sizes.push_back(count);
        next = first + count;
    }
    EXPECT_EQ(next, n);
    return sizes;
}

TEST(SplitRanges, ChunksOfTheTaskCountKeepEachWeaponSourceWhole)
{
    struct Row {
        const char* name;
        std::vector<int32_t> groups;
        int32_t tasks;
        std::vector<int32_t> sizes;
    };
    const Row rows[] = {
        {"10 in 4", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, {3, 3, 2, 2}},
        {"8 in 4", {0, 1, 2, 3, 4, 5, 6, 7}, 4, {2, 2, 2, 2}},
        {"3 in 4", {0, 1, 2}, 4, {1, 1, 1}},
        // A, B, B, C, D, D, D, E in 3 tasks: the boundaries 3 and 6 fall at C and inside
        // the run of D; the second moves to its end.
        {"groups in 3", {0, 1, 1, 2, 3, 3, 3, 4}, 3, {3, 4, 1}},
        {"boundary inside a pair", {0, 1, 1, 2}, 3, {3, 1}},
        {"one group only", {0, 0, 0, 0}, 4, {4}},
        {"no sources", {}, 4, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Ranges ranges = CConsoleMultiQuarvel::SplitRanges(row.groups, row.tasks);
        EXPECT_EQ(Sizes(ranges, static_cast<int32_t>(row.groups.size())), row.sizes);
    }
}

TEST(SplitRanges, SourceGroupsAreRunsOfNameAndWeapon)
{
    const std::vector<std::pair<std::string, std::string>> sources = {
        {"A", "Stgw 90"}, {"B", "Stgw 57"}, {"B", " stgw 57 "}, {"b", "Stgw 57"}, {"B", "Stgw 57"}, {"B", "Pistole"}};
    // Names compare exactly, weapons trimmed and folded.
    EXPECT_EQ(CConsoleMultiQuarvel::SourceGroups(sources), (std::vector<int32_t> {0, 1, 1, 2, 3, 4}));
}

TEST(StageStatus, FirstLineIsComparedWithTheStateTextsOfTheRunLanguage)
{
    TempFolder temp("quarvel-stage");
    struct Row {
        const char* name;
        int32_t language;
        std::string line;
        int32_t code;
    };
    const Row rows[] = {
        {"started", 0, "Gestartet am\t14.12.2026\t09:00\t  0 %\tnoch\tam Bestimmen der Gesamtrechenzeit", 3},
        {"running", 0, "L\xE4uft seit\t14.12.2026\t09:00\t 50 %\tnoch\t0.300 h", 2},
        {"aborted", 0, "Abgebrochen am\t14.12.2026\t09:10\t 50 %\tZeitaufwand\t0.200 h", 1},
        {"finished", 0, "Beendet am\t14.12.2026\t09:10\t100 %\tZeitaufwand\t0.200 h", 0},
        {"french finished", 1, "Termin\xE9 au\t14.12.2026\t09:10\t100 %", 0},
        {"french running", 1, "Tourne depuis\t14.12.2026", 2},
        {"italian aborted", 2, "Interrotto il\t14.12.2026", 1},
        {"italian started", 2, "Avviato il\t14.12.2026", 3},
        // A German line in a French run is not recognised: never read as finished.
        {"other language", 1, "Beendet am\t14.12.2026", 2},
        {"empty line", 0, "", 2},
        {"unknown line", 0, "Beende", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LanguageSwap language(row.language);
        const std::string file = temp.Write("status.txt", row.line + "\r\n");
        EXPECT_EQ(CConsoleMultiQuarvel::ReadStageStatus(file), row.code);
    }
    EXPECT_EQ(CConsoleMultiQuarvel::ReadStageStatus(temp.File("missing.txt")), 5);
    const std::string locked = temp.Write("locked.txt", "Beendet am\r\n");
    chmod(locked.c_str(), 0);
    if (geteuid() != 0) {
        EXPECT_EQ(CConsoleMultiQuarvel::ReadStageStatus(locked), 4);
    }
    // A folder of that name cannot be read as a file either.
    std::filesystem::create_directory(temp.File("folder.txt"));
    EXPECT_EQ(CConsoleMultiQuarvel::ReadStageStatus(temp.File("folder.txt")), 4);
}

TEST(StageStatus, TableWordsAreTheFirstFiveCharactersOfTheStateTexts)
{
    LanguageSwap language(1);
    CConsoleMultiQuarvel console;
    console.mTaskStatus = {55320};
    EXPECT_EQ(console.StageStatusWord(0, 1), "-----");
    EXPECT_EQ(console.StageStatusWord(0, 2), "-----");
    EXPECT_EQ(console.StageStatusWord(0, 3), "D\xE9mar");
    EXPECT_EQ(console.StageStatusWord(0, 4), "Tourn");
    EXPECT_EQ(console.StageStatusWord(0, 5), "Termi");
}

TEST(KernelErrorLine, LastLineWithTextBeforeTheClosingLines)
{
    struct Row {
        const char* name;
        Astring lines;
        int32_t language;
        std::string expected; // Windows-1252
    };
    const std::string progress = "       1 von        4   25.0 %" + std::string(30, '\b') + "       2 von        4   50.0 %";
    const Row rows[] = {
        {"reason before the memory line",
         {"Laden von Dateien: ", "Abbruch. Projektdatei ist fehlerhaft. x", "", "Der Speicher wurde korrekt freigegeben."},
         0, "Abbruch. Projektdatei ist fehlerhaft. x"},
        {"umlaut back to Windows-1252",
         {"Es braucht die Ballistik DLL f\xC3\xBCr diese Waffe: Stand 300m.", "", "Beenden mit Entertaste: "},
         0, "Es braucht die Ballistik DLL f\xFCr diese Waffe: Stand 300m."},
        {"prompt and memory line on one line",
         {"  Fehler im Modul X  ", "Beenden mit Entertaste: Der Speicher wurde korrekt freigegeben."}, 0,
         "Fehler im Modul X"},
        {"pre-check prompt", {"Abbruch. Fehler bei den Inputs der Projektdatei. y", "Zum Beenden bitte die Eingabetaste dr\xC3\xBC" "cken."},
         0, "Abbruch. Fehler bei den Inputs der Projektdatei. y"},
        {"progress overwritten in place is its last text", {progress}, 0, "2 von        4   50.0 %"},
        {"French closing line", {"Erreur z", platform::Cp1252ToUtf8(msg4137[1])}, 1, "Erreur z"},
        {"only closing lines", {"", "Der Speicher wurde korrekt freigegeben."}, 0, ""},
        {"empty console", {}, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LanguageSwap language(row.language);
        EXPECT_EQ(CConsoleMultiQuarvel::KernelErrorLine(row.lines), row.expected);
    }
}

TEST(ElapsedTime, LongestUnitFirstWithSingularWordsPadded)
{
    LanguageSwap language(0);
    struct Row {
        const char* name;
        double days;
        std::string text;
    };
    const Row rows[] = {
        {"1.5 days", 1.5, "  1 Tag  12 Stunden"},
        {"90 seconds", 90.0 / 86400, " 1 Minute  30 Sekunden"},
        {"5 seconds", 5.0 / 86400, " 5 Sekunden"},
        // A float day of 3 s lies a little below 3 s: whole milliseconds keep the 3.
        {"3 seconds", static_cast<double>(3.0f / 86400.0f), " 3 Sekunden"},
        {"1 second", 1.0 / 86400, " 1 Sekunde "},
        {"2 hours 1 minute", (2 * 3600 + 60) / 86400.0, " 2 Stunden  1 Minute "},
        {"nothing", 0.0, " 0 Sekunde "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CConsoleMultiQuarvel::FormatElapsedTime(row.days), row.text);
    }
}

TEST(CopyFiles, AbsentOrUnnamedFilesCountAsCopiedNamedOnesAreCopiedWithTheirMode)
{
    TempFolder temp("quarvel-copy");
    const std::string program = temp.Write("src/prog", "#!/bin/sh\n");
    chmod(program.c_str(), 0755);
    std::filesystem::create_directory(temp.File("dst"));
    EXPECT_TRUE(CConsoleMultiQuarvel::CopyFileToFolder(temp.File("src/missing.txt"), temp.File("dst")));
    EXPECT_TRUE(CConsoleMultiQuarvel::CopyFileToFolder(temp.File("src/"), temp.File("dst")));
    // The mode is the source's, but no one but the owner may change a copied program,
    // whatever the source allowed, and others read it only as far as the umask lets them.
    const std::string open = temp.Write("src/open", "#!/bin/sh\n");
    chmod(open.c_str(), 0777);
    const std::string own = temp.Write("src/own", "#!/bin/sh\n");
    chmod(own.c_str(), 0700);
    const mode_t umaskBefore = umask(022);
    for (const std::string& source : {program, open, own}) {
        EXPECT_TRUE(CConsoleMultiQuarvel::CopyFileToFolder(source, temp.File("dst")));
    }
    umask(umaskBefore);
    const struct {
        const char* copy;
        mode_t mode;
    } copies[] = {{"dst/prog", 0755}, {"dst/open", 0755}, {"dst/own", 0700}};
    for (const auto& copy : copies) {
        struct stat info {};
        ASSERT_EQ(stat(temp.File(copy.copy).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, copy.mode) << copy.copy;
    }
    EXPECT_FALSE(CConsoleMultiQuarvel::CopyNamedFile(temp.File("src"), "missing.txt", temp.File("dst")));
    EXPECT_FALSE(CConsoleMultiQuarvel::CopyNamedFile(temp.File("src"), "prog", temp.File("nowhere")));
}

// What the disk routines report while a test watches: the folders flushed.
std::vector<std::string> gFlushedFolders;

void NoteFlushedFolder(std::string_view event, const std::string& name)
{
    if (event == "flush folder") {
        gFlushedFolders.push_back(name);
    }
}

int FailFolderFlush(platform::EFaultyCall call)
{
    return call == platform::EFaultyCall::FlushFolder ? EIO : 0;
}

// A copy into a folder reached by its name is put in place with its folder flushed: the
// rename reaches the disk. A flush of the folder that fails (a lost connection, a disk that
// fails) fails the copy with its cause, never quietly.
TEST(CopyFiles, TheFolderOfACopyIsFlushedAndAFailedFlushFailsTheCopy)
{
    TempFolder temp("quarvel-copy-flush");
    temp.Write("src/Waffen.txt", "Waffe 1\r\n");
    std::filesystem::create_directory(temp.File("dst"));
    gFlushedFolders.clear();
    platform::SetDiskEventObserverForTests(&NoteFlushedFolder);
    const bool copied = CConsoleMultiQuarvel::CopyNamedFile(temp.File("src"), "Waffen.txt", temp.File("dst"));
    platform::SetDiskEventObserverForTests(nullptr);
    EXPECT_TRUE(copied);
    EXPECT_EQ(gFlushedFolders, std::vector<std::string>{temp.File("dst")});

    const platform::FaultChoice before = platform::SetFaultChoiceForTests(&FailFolderFlush);
    CConsoleMultiQuarvel::RCopyFailure failure;
    const bool failedCopy =
        CConsoleMultiQuarvel::CopyNamedFile(temp.File("src"), "Waffen.txt", temp.File("dst"), &failure);
    platform::SetFaultChoiceForTests(before);
    EXPECT_FALSE(failedCopy);
    EXPECT_EQ(failure.File, temp.File("dst/Waffen.txt"));
    EXPECT_EQ(failure.Cause, EIO);
    EXPECT_FALSE(failure.Reading);
}

} // namespace

namespace {

TEST(MergedHeader, FrenchRunAddsTheGermanKindLineThatGridReadersLookFor)
{
    test_support::SetCommandLineOf("MultiQuarvel", {"p.wlp", "R", "B", "F"});
    LanguageSwap language(0);
    CVersionInfoMultiQuarvel version; // sets the French language from the command line
    ASSERT_EQ(gLang, 1);
    CConsoleMultiQuarvel console;
    console.mVersion = &version;
    console.mOpMode = std::make_unique<COpModeQuarvel>();
    ASSERT_TRUE(console.mOpMode->SetOperationMode("R", "B"));
    console.mKernelName = "quarvel_Kernel";
    CWlpGeneric model;
    console.SetMergedHeader(model, "LAE", "/t/x_LAE.wlm", " 5 Secondes", "Jour");
    const std::string& text = model.mOpeningText;
    EXPECT_EQ(text.rfind(MakeTitle("MultiQuarvel - " + msgCalcResults[1]), 0), 0u);
    EXPECT_NE(text.find("/t/x_LAE.wlm\r\n"), std::string::npos);
    EXPECT_NE(text.find("quarvel_Kernel\r\n"), std::string::npos);
    const std::string tail = std::string(62, '-') + "\r\n" + msg4244[1] + "LAE\r\n" + msg4245[1] + "Jour\r\n"
        + std::string(62, '-') + "\r\n" + msg4244[0] + "LAE";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(model.mClosingText, "");
    test_support::SetCommandLineOf("multirun_tests", {});
}

} // namespace
