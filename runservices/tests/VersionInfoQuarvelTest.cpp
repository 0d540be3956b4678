// Tests of the kernel's identity: the command-line check over counts, run kinds, modes and
// language letters, the language set on construction, the title box bytes, the syntax help
// and the program-info block with the run figures and the six warning counters. Standard
// input is /dev/null, so no syntax pause happens.
#include "runservices/VersionInfoQuarvel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "runservices/OpModeQuarvel.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ProgramConsole.h"
#include "platform/tests/support/TempFolder.h"

namespace {

// Cuts the text at each CR LF by moving start two characters past the pair found, so a blank line
// comes back as an empty string: "a", CR LF, CR LF gives "a" and "".
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // start reaches the text's size only when the last pair ends the text. A tail without CR LF is
    // not in the returned lines, so this check is what reports it. Empty text passes and gives no
    // lines.
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return lines;
}

// The kernel's checks with no terminal attached and the console lines caught.
class VersionInfoQuarvelTest : public test_support::ProgramConsoleTest {
protected:
    VersionInfoQuarvelTest() : ProgramConsoleTest("quarvel_Kernel") {}
};

TEST_F(VersionInfoQuarvelTest, CommandLineCheck)
{
    // Selects the last console line a refused command line must end with: msg1466 for Count,
    // msg1468 for Contents, and the closing rule of 77 dashes for None.
    enum class Reason { None, Count, Contents };
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int32_t result;
        // Index into the language tables: 0 is German and the default, 1 follows from f or F, 2
        // from i or I.
        int32_t lang;
        Reason reason;
    };
    // The language letter counts only as the sole parameter or as the fourth of exactly four. That
    // is why "five parameters" expects 0 although its fourth is f, and why "single f" expects 1
    // although the count is wrong.
    const Row rows[] = {
        {"no parameter", {}, 1, 0, Reason::None},
        {"single f", {"f"}, 1, 1, Reason::Count},
        {"single I", {"I"}, 1, 2, Reason::Count},
        {"single other letter", {"x"}, 1, 0, Reason::Count},
        {"two parameters", {"a.wlp", "p"}, 1, 0, Reason::Count},
        {"points and letters", {"a.wlp", "p", "bm"}, 0, 0, Reason::None},
        {"raster in lower case", {"a.wlp", "r", "bm"}, 0, 0, Reason::None},
        {"raster in upper case", {"a.wlp", "R", "meteo"}, 0, 0, Reason::None},
        {"unknown run kind", {"a.wlp", "x", "bm"}, 1, 0, Reason::Contents},
        {"run kind of two letters", {"a.wlp", "pr", "bm"}, 1, 0, Reason::Contents},
        {"modes are checked later", {"a.wlp", "p", "xyz"}, 0, 0, Reason::None},
        {"fourth parameter i", {"a.wlp", "p", "b", "i"}, 0, 2, Reason::None},
        {"fourth parameter I", {"a.wlp", "p", "b", "I"}, 0, 2, Reason::None},
        {"fourth parameter F", {"a.wlp", "P", "b", "F"}, 0, 1, Reason::None},
        {"fourth parameter e", {"a.wlp", "p", "b", "e"}, 0, 0, Reason::None},
        {"fourth parameter fr", {"a.wlp", "p", "b", "fr"}, 0, 0, Reason::None},
        {"four, wrong run kind, French", {"a.wlp", "q", "b", "f"}, 1, 1, Reason::Contents},
        {"five parameters", {"a.wlp", "p", "b", "f", "x"}, 1, 0, Reason::Count},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetArgs(row.args);
        // Starting from 2 makes the rows that expect 0 or 1 show that the constructor itself
        // writes the language.
        gLang = 2;
        // The checks below use fixed positions and the last line, so lines left over from the row
        // before would falsify them.
        mConsole.lines.clear();
        // Must follow SetArgs, because the constructor already reads the command line to choose
        // the language and, with it, the text of mProgramKind.
        CVersionInfoQuarvel info;
        EXPECT_EQ(gLang, row.lang);
        EXPECT_EQ(info.mProgramKind, msgConsole[row.lang]);
        EXPECT_EQ(info.CheckProgramParams(), row.result);
        if (row.result == 0) {
            EXPECT_TRUE(mConsole.lines.empty());
            continue;
        }
        // The kernel's syntax help in the language of the command line, then the reason.
        ASSERT_GE(mConsole.lines.size(), 4u);
        // Safe to index only after the ASSERT above, which leaves the whole test when it fails, so
        // the remaining rows are then not run.
        EXPECT_EQ(mConsole.lines[3], msg1434[row.lang] + "quarvel_Kernel");
        const std::string reason = row.reason == Reason::Count ? msg1466[row.lang]
            : row.reason == Reason::Contents                   ? msg1468[row.lang]
                                                               : std::string(77, '-');
        EXPECT_EQ(mConsole.lines.back(), reason);
    }
}

// Two parameters are fewer than the minimum of three, yet construction succeeds: the count is
// judged only in CheckProgramParams. With no language letter present, the 2 set beforehand falls
// back to 0.
TEST_F(VersionInfoQuarvelTest, ConstructionResetsTheLanguageAndKeepsTheLibrary)
{
    SetArgs({"a.wlp", "p"});
    gLang = 2;
    CVersionInfoQuarvel info;
    EXPECT_EQ(gLang, 0);
    EXPECT_EQ(info.mProgramName, "quarvel_Kernel");
    EXPECT_EQ(info.mVersion, "V6.1.0");
    EXPECT_EQ(info.mDate, "17.12.2025");
    EXPECT_EQ(info.mLibName, "ZevodiRurade");
    EXPECT_EQ(info.mLibVersion, "V7.1.0");
    EXPECT_EQ(info.mLibDate, "17.12.2025");
    EXPECT_EQ(info.mMinParamCount, 3);
    EXPECT_EQ(info.mMaxParamCount, 4);
    // The sum of the character codes of version and date: "V6.1.0" gives 329 and "17.12.2025"
    // gives 496, together 825. A new version or date therefore changes this number too.
    EXPECT_EQ(info.GetVersionHash(), 825u);

    // SetLanguageParam reads the command line again.
    SetArgs({"a.wlp", "p", "b", "i"});
    info.SetLanguageParam();
    EXPECT_EQ(gLang, 2);
}

// Here gLang starts at 0 and the letter f must turn it into 1, so the constructor that takes build
// texts is shown to read the command line as well. Names and parameter limits must match those of
// the default constructor.
TEST_F(VersionInfoQuarvelTest, BuildTextsReplaceTheVersionsAndDatesOnly)
{
    SetArgs({"a.wlp", "p", "b", "f"});
    gLang = 0;
    CVersionInfoQuarvel info(RBuildTexts{"V9.8.7", "02.03.2031", "V5.4.3", "04.05.2032"});
    EXPECT_EQ(gLang, 1);
    EXPECT_EQ(info.mProgramName, "quarvel_Kernel");
    EXPECT_EQ(info.mVersion, "V9.8.7");
    EXPECT_EQ(info.mDate, "02.03.2031");
    EXPECT_EQ(info.mLibName, "ZevodiRurade");
    EXPECT_EQ(info.mLibVersion, "V5.4.3");
    EXPECT_EQ(info.mLibDate, "04.05.2032");
    EXPECT_EQ(info.mProgramKind, msgConsole[1]);
    EXPECT_EQ(info.mMinParamCount, 3);
    EXPECT_EQ(info.mMaxParamCount, 4);
    // The hash: the sum of the characters of the build's own version and date.
    uint32_t hash = 0;
    // The cast keeps a character with a negative char value from being added as a huge unsigned
    // number.
    for (const char c : std::string("V9.8.7") + "02.03.2031")
        hash += static_cast<unsigned char>(c);
    EXPECT_EQ(info.GetVersionHash(), hash);
    info.ShowTitleBox();
    ASSERT_EQ(mConsole.lines.size(), 9u);
    EXPECT_EQ(mConsole.lines[2], "|" + std::string(8, ' ') + "quarvel_Kernel" + std::string(18, ' ') + "V9.8.7     |");
    EXPECT_EQ(mConsole.lines[3], "|" + std::string(36, ' ') + "02.03.2031     |");
    EXPECT_EQ(mConsole.lines[5].substr(41), "V5.4.3     |");
    EXPECT_EQ(mConsole.lines[6], "|" + std::string(36, ' ') + "04.05.2032     |");
}

TEST_F(VersionInfoQuarvelTest, TitleBoxBytes)
{
    CVersionInfoQuarvel info;
    info.ShowTitleBox();
    // Versions start at column 41 and dates at column 37, counted from zero. With 6 and 10
    // characters both end at column 47, which leaves five blanks and the border for a width of 53.
    const std::vector<std::string> expected{
        "+---------------------------------------------------+",
        "|                                                   |",
        "|" + std::string(8, ' ') + "quarvel_Kernel" + std::string(18, ' ') + "V6.1.0     |",
        "|" + std::string(36, ' ') + "17.12.2025     |",
        "|                                                   |",
        "|" + std::string(7, ' ') + "basiert auf ZevodiRurade" + std::string(9, ' ') + "V7.1.0     |",
        "|" + std::string(36, ' ') + "17.12.2025     |",
        "|                                                   |",
        "+---------------------------------------------------+",
    };
    ASSERT_EQ(mConsole.lines, expected);
    for (const std::string& line : mConsole.lines)
        EXPECT_EQ(line.size(), 53u) << line;
}

// The name is replaced after construction, so ShowTitleBox must read the member when it is called.
// Against the 14-character name, the leading blanks drop from 8 to 3 while the name gains 9
// characters and the 18 blanks after it stay: 53 - 5 + 9 = 57.
TEST_F(VersionInfoQuarvelTest, LongProgramNameWidensItsLine)
{
    CVersionInfoQuarvel info;
    info.mProgramName = "a_program_name_of_23_ch";
    info.ShowTitleBox();
    ASSERT_EQ(mConsole.lines.size(), 9u);
    EXPECT_EQ(mConsole.lines[2],
              "|   a_program_name_of_23_ch" + std::string(18, ' ') + "V6.1.0     |");
    EXPECT_EQ(mConsole.lines[2].size(), 57u);
}

TEST_F(VersionInfoQuarvelTest, SyntaxHelpOfTheKernel)
{
    CVersionInfoQuarvel info;
    info.ShowSyntax();
    const auto& lines = mConsole.lines;
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[6], " Versionsnummer:    V6.1.0");
    EXPECT_EQ(lines[7], " Versionsdatum:     17.12.2025");
    // The library's version and date, right-aligned so that the colons stand in column 42.
    EXPECT_EQ(lines[8], std::string(23, ' ') + "Basiert auf Nadrix: V7.1.0");
    EXPECT_EQ(lines[9], std::string(38, ' ') + "vom: 17.12.2025");
    // find counts from zero, so column 42 is index 41: 38 blanks and the three letters of "vom"
    // here, 23 blanks and the 18 characters of "Basiert auf Nadrix" in the line before.
    EXPECT_EQ(lines[9].find(':'), 41u);
    EXPECT_EQ(lines[10], " Programmtyp:       Konsolenprogramm");
    EXPECT_EQ(lines[14], " Schreibweise:      quarvel_Kernel Projekt.wlp p|r Modul [f|i]");
    const std::vector<std::string> explanations(lines.begin() + 15, lines.begin() + 23);
    EXPECT_EQ(explanations, (std::vector<std::string>{msg4259, msg4260, msg4261, msg4262,
                                                      msg4263, msg4264, msg4265, msg4265a}));
    EXPECT_EQ(lines.back(), std::string(77, '-'));
}

// The block of the project "/p/Projekt.wlp" as written to a file of a temporary folder,
// split into lines.
std::vector<std::string> WrittenBlock(CVersionInfoQuarvel& info, const COperationMode& mode,
                                      const std::string& resultFile, const std::string& started,
                                      const std::string& title, bool runFigures)
{
    const test_support::TempFolder temp("versioninfoquarvel");
    const std::string name = temp.File("block.txt");
    {
        TextFile file;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a vector.
        EXPECT_TRUE(file.Open(name, TextFile::Mode::Write));
        info.WriteProgramInfo(file, "/p/Projekt.wlp", mode, resultFile, started, title, runFigures);
        // The file has to be closed before it is read back below, so that the whole block has been
        // written out.
        file.Close();
    }
    return SplitCrLf(test_support::ReadBytes(name));
}

// The block with a result file, start time and title, as the result files carry it.
std::vector<std::string> WrittenBlock(CVersionInfoQuarvel& info, const COperationMode& mode,
                                      bool runFigures)
{
    // These literals are repeated in the expectations of the run-figures test, so a change here
    // must be made there too.
    return WrittenBlock(info, mode, "/p/Projekt.wlr", "01.02.2025 10:11:12", "Resultate",
                        runFigures);
}

TEST_F(VersionInfoQuarvelTest, ProgramInfoBlockWithRunFigures)
{
    SetArgs({"/p/Projekt.wlp", "p", "bm", "f"});
    CVersionInfoQuarvel info;
    // Switched after construction on purpose: the labels are looked up while the block is written
    // and come out in German, whereas the program kind stored in the object stays French.
    gLang = 0;
    COpModeQuarvel mode;
    ASSERT_TRUE(mode.SetOperationMode("p", "bm"));
    // The first figure appears under msg4287 and the second under msg4286, in reverse order of the
    // lines. Their product 2800000000 exceeds the signed 32-bit maximum of 2147483647, so it must
    // be formed in a wider type.
    info.SetMoreProgramInfo(70000, 40000, 12, "1 h 2 min");
    // The six counters are globals. Each gets a different value, so two exchanged lines would be
    // noticed.
    gWarnCountFiles = 1;
    gWarnCountBuild = 2;
    gWarnCountWalls = 3;
    gWarnCountRT = 4;
    gWarnCountBallist = 5;
    // Six digits are wider than the five-character field that pads the other counters, and the
    // number must still be written in full.
    gWarnCountRemaining = 123456;

    const std::vector<std::string> lines = WrittenBlock(info, mode, true);
    const std::string rule(87, '-');
    // Three lines of title and rules, twelve of run data, ten of figures and counters, then a rule
    // and two blank lines.
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[1], std::string(39, ' ') + "Resultate");
    EXPECT_EQ(lines[2], rule);
    EXPECT_EQ(lines[3], "Gestartet:                         01.02.2025 10:11:12");
    // The end time: dd.mm.yyyy hh:mm:ss after the 35-character label.
    const std::string ended = lines[4];
    ASSERT_EQ(ended.size(), 35u + 19u);
    EXPECT_EQ(ended.substr(0, 35), msg4269.Text());
    // The end time comes from the clock, so only its shape is checked. The offsets are the label's
    // 35 plus the place in dd.mm.yyyy hh:mm:ss: dots at 2 and 5, the blank at 10, colons at 13 and
    // 16.
    for (std::size_t i : {37u, 40u})
        EXPECT_EQ(ended[i], '.');
    EXPECT_EQ(ended[45], ' ');
    EXPECT_EQ(ended[48], ':');
    EXPECT_EQ(ended[51], ':');
    EXPECT_EQ(lines[5], "Zeit seit Programmstart:           1 h 2 min");
    EXPECT_EQ(lines[6], "Version Rechenkern:                quarvel_Kernel V6.1.0 vom 17.12.2025");
    EXPECT_EQ(lines[7], "Basiert auf nadrix:                V7.1.0 vom 17.12.2025");
    // The program kind was taken when the object was made, in the command line's French.
    EXPECT_EQ(lines[8], "Programmtyp:                       Programme de console");
    EXPECT_EQ(lines[9].substr(0, 35), msg4274.Text());
    EXPECT_EQ(lines[10], "Compiler:                          " + info.mBuildTool);
    EXPECT_EQ(lines[11], "Projektdatei:                      /p/Projekt.wlp");
    EXPECT_EQ(lines[12], "Resultatdatei:                     /p/Projekt.wlr");
    // The project file, the first parameter, is left out here since it has its own line above.
    EXPECT_EQ(lines[13], "Kommandozeilenparameter:           p bm f");
    EXPECT_EQ(lines[14], "Arbeitsmodus:                      Punkt-Punkt Modus (.wlr und .wld)");
    const std::vector<std::string> counts(lines.begin() + 15, lines.begin() + 25);
    EXPECT_EQ(counts, (std::vector<std::string>{
                          msg4286.Text() + "40000",
                          msg4287.Text() + "70000",
                          // 2.8E9: beyond 32 bits, written whole.
                          msg4288.Text() + "2800000000",
                          msg4289.Text() + "   12",
                          msg4290.Text() + "    1",
                          msg4291.Text() + "    2",
                          msg4292.Text() + "    3",
                          msg4293.Text() + "    4",
                          msg4294.Text() + "    5",
                          msg4295.Text() + "123456",
                      }));
    // The escape is the single Latin-1 byte for the umlaut, so the label still takes 35 bytes and
    // the figures stay aligned.
    EXPECT_EQ(lines[15], "Empf\xE4nger:                         40000");
    EXPECT_EQ(lines[25], rule);
    EXPECT_EQ(lines[26], "");
    EXPECT_EQ(lines[27], "");
}

TEST_F(VersionInfoQuarvelTest, ProgramInfoBlockOfTheLog)
{
    SetArgs({"/p/Projekt.wlp", "R", "reflect"});
    CVersionInfoQuarvel info;
    COpModeQuarvel mode;
    ASSERT_TRUE(mode.SetOperationMode("R", "reflect"));
    // A counter that is not zero shows that the flag, and not an empty count, keeps the counters
    // out of the block.
    gWarnCountFiles = 7;

    const std::vector<std::string> lines = WrittenBlock(info, mode, "", "start", "", false);

    // Without a title, run figures and counters; three parameters end the line with a blank.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], std::string(87, '-'));
    EXPECT_EQ(lines[1], "Gestartet:                         start");
    EXPECT_EQ(lines[2].substr(0, 19), "Version Rechenkern:");
    EXPECT_EQ(lines[9], "Kommandozeilenparameter:           R reflect ");
    EXPECT_EQ(lines[10], "Arbeitsmodus:                      Raster Modus (.wlm)");
    EXPECT_EQ(lines[11], std::string(87, '-'));
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "");
}

// The mode object is never given a run kind, so the mode line carries msg1468, the same text that
// refuses wrong contents on the command line. It stands at index 12 because the title adds two
// lines while the end and elapsed times are absent.
TEST_F(VersionInfoQuarvelTest, ProgramInfoBlockWithoutRunKind)
{
    CVersionInfoQuarvel info;
    COpModeQuarvel mode;
    const std::vector<std::string> lines = WrittenBlock(info, mode, false);
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[12], msg4285.Text() + msg1468.Text());
}

TEST_F(VersionInfoQuarvelTest, ProgramInfoBlockNeedsTheKernelsMode)
{
    CVersionInfoQuarvel info;
    // The base class, not COpModeQuarvel: WriteProgramInfo must refuse it with CAkuErr.
    COperationMode mode;
    const test_support::TempFolder temp("versioninfoquarvel");
    TextFile file;
    ASSERT_TRUE(file.Open(temp.File("x.txt"), TextFile::Mode::Write));
    EXPECT_THROW(info.WriteProgramInfo(file, "p", mode, "r", "s", "t", false), CAkuErr);
    // The file was opened here and stays the test's to close after the exception.
    file.Close();
}

} // namespace
