// Tests of the common program identity: the stored command line (UTF-8 converted, the
// program's absolute path first), the parameter-count check with its syntax help, the
// program-info text, TitleLine and the version hash. Standard input is /dev/null, so no
// syntax pause happens.
#include "foundation/VersionInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/AsmRoutines.h"
#include "base/Exceptions.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ProgramConsole.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/CodePage.h"

namespace fs = std::filesystem;

namespace {

// The program's checks with no terminal attached and the console lines caught.
class VersionInfoTest : public test_support::ProgramConsoleTest {
protected:
    // The base class supplies SetArgs, which replaces the stored command line, and mConsole, which
    // collects the lines written.
    VersionInfoTest() : ProgramConsoleTest("test-program") {}
};

TEST_F(VersionInfoTest, CommandLineIsConvertedAndStartsWithTheProgramPath)
{
    SetArgs({"Proj\xC3\xA4kt.wlp", "p", "bad\xFF", "check\xE2\x9C\x93"});
    // The count leaves out the program path, so four parameters make five entries in the list
    // below.
    EXPECT_EQ(ParamCount(), 4);
    const Astring params = CVersionInfo().GetCommandlineParams();
    ASSERT_EQ(params.size(), 5u);
    // The link gives the absolute path however the test was started, and it passes through the
    // same conversion as the parameters.
    const std::string exe = platform::Utf8ToCp1252(fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(params[0], exe);
    EXPECT_EQ(params[0].front(), '/');
    EXPECT_EQ(params[1], "Proj\xE4kt.wlp");
    EXPECT_EQ(params[2], "p");
    // Not UTF-8, and a character Windows-1252 lacks: each becomes "?", so that a file named
    // so is reported as missing.
    EXPECT_EQ(params[3], "bad?");
    // The check mark takes three bytes in UTF-8 but is one character, so it leaves a single
    // question mark.
    EXPECT_EQ(params[4], "check?");
    EXPECT_EQ(ParamStr(0), exe);
    // An index past the end or below zero gives an empty string, not an error.
    EXPECT_EQ(ParamStr(5), "");
    EXPECT_EQ(ParamStr(-1), "");
}

// Each parameter is also kept as it was given, so that a message can name a file whose letters
// Windows-1252 lacks as the system names it.
TEST_F(VersionInfoTest, ParametersAreKeptAsGivenBesideTheirConversion)
{
    SetArgs({"Proj\xC3\xA4kt.wlp", "\xCE\x95\xCE\xBB.txt", "bad\xFF"});
    const std::string given[] = {"Proj\xC3\xA4kt.wlp", "\xCE\x95\xCE\xBB.txt", "bad\xFF"};
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(ParamAsGiven(i), given[i - 1]) << i;
    // Two Greek letters of two bytes each become two question marks.
    EXPECT_EQ(ParamStr(2), "??.txt");
    // False because the conversion lost characters; a message then has to use the form kept as
    // given.
    EXPECT_FALSE(ParamHeldWhole(2));
    // Unlike ParamStr, index 0 gives nothing here: the program path is not a given parameter.
    EXPECT_EQ(ParamAsGiven(0), "");
    EXPECT_EQ(ParamAsGiven(4), "");
    EXPECT_EQ(ParamAsGiven(-1), "");
}

TEST_F(VersionInfoTest, IdentityOfTheLibrary)
{
    // Set before the object is built, because the program kind expected below is the entry for
    // language 1.
    gLang = 1;
    const CVersionInfo info;
    EXPECT_EQ(info.mProgramName, "ZevodiRurade");
    EXPECT_EQ(info.mVersion, "V7.1.0");
    EXPECT_EQ(info.mDate, "17.12.2025");
    EXPECT_EQ(info.mProgramKind, msgConsole[1]);
    // Building the object must not change the global language.
    EXPECT_EQ(gLang, 1);
    EXPECT_EQ(info.mMinParamCount, 2);
    EXPECT_EQ(info.mMaxParamCount, 2);
#if defined(__GNUC__) && !defined(__clang__)
    // The test's own compiler version is expected, so library and test have to be built with the
    // same g++. Clang is excluded above because it defines __GNUC__ too.
    EXPECT_EQ(info.mBuildTool, std::string("g++ ") + __VERSION__);
#endif
    EXPECT_FALSE(RangeChecksAreOn());
}

TEST_F(VersionInfoTest, CheckOfTheParameterCount)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int32_t result;
        bool reasonShown;
    };
    // Exactly two parameters pass. Any other count returns 1 and shows the help, but the reason
    // line is added only if at least one parameter was given; a bare call simply gets the help.
    const Row rows[] = {
        {"no parameter", {}, 1, false},
        {"one parameter", {"a"}, 1, true},
        {"two parameters", {"a", "b"}, 0, false},
        {"three parameters", {"a", "b", "c"}, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetArgs(row.args);
        // The lines pile up from row to row otherwise, and the check for silence on success would
        // fail.
        mConsole.lines.clear();
        CVersionInfo info;
        EXPECT_EQ(info.CheckProgramParams(), row.result);
        if (row.result == 0) {
            EXPECT_TRUE(mConsole.lines.empty());
            continue;
        }
        // Ensures that the index size - 2 used below exists.
        ASSERT_GE(mConsole.lines.size(), 2u);
        const bool reasonLast = mConsole.lines.back() == msg1466.Text();
        EXPECT_EQ(reasonLast, row.reasonShown);
        // The help ends with its rule, directly before the reason line or as the last line.
        const std::string& rule = mConsole.lines[mConsole.lines.size() - (reasonLast ? 2 : 1)];
        EXPECT_EQ(rule, std::string(77, '-'));
    }
}

TEST_F(VersionInfoTest, SyntaxHelpOfTheLibrary)
{
    CVersionInfo info;
    const auto start = std::chrono::steady_clock::now();
    info.ShowSyntax();
    // No terminal, no pause.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Processor and compiler differ between machines, so those lines are built from the same
    // sources as the help. The notice at index 2 is copied from the output, which leaves its
    // wording open; the check at the end only demands that it is not empty.
    const std::vector<std::string> expected{
        "",
        std::string(77, '-'),
        mConsole.lines.at(2), // the rights notice
        " Programm:          ZevodiRurade",
        msg1435.Text(),
        msg1436.Text(),
        " Versionsnummer:    V7.1.0",
        " Versionsdatum:     17.12.2025",
        " Programmtyp:       Konsolenprogramm",
        " Prozessor mit:     " + CPUinfoStr(),
        " Compiler:          " + info.mBuildTool,
        " Gleitkommazahlen:  Doppelte Pr\xE4zision",
        " Schreibweise:      ZevodiRurade Modul Projektpfad",
        msg1445.Text(),
        msg1446.Text(),
        msg1447.Text(),
        msg1448.Text(),
        msg1449.Text(),
        std::string(77, '-'),
    };
    EXPECT_EQ(mConsole.lines, expected);
    EXPECT_FALSE(mConsole.lines.at(2).empty());
}

TEST_F(VersionInfoTest, SyntaxHelpNamesTheProgramWithoutExtension)
{
    CVersionInfo info;
    // Only the part after the last dot is an extension: Some.Tool.exe becomes Some.Tool.
    info.mProgramName = "Some.Tool.exe";
    info.ShowSyntax();
    // Index 12 is the usage line, as the complete list in the previous test shows; a line added
    // before it shifts this number.
    EXPECT_EQ(mConsole.lines.at(12), " Schreibweise:      Some.Tool Modul Projektpfad");
}

TEST_F(VersionInfoTest, ProgramInfoText)
{
    CVersionInfo info;
    COperationMode mode;
    // The mode "m" is what appears as METEO in the last line of the expected text.
    ASSERT_TRUE(mode.SetOperationMode("m", ""));
    const std::string text =
        info.ProgramInfo("/p/Projekt.wlp", mode, "/p/out.wlr", "01.02.2025 10:11:12", "Titel", true);
    const std::string rule = std::string(87, '-') + "\r\n";
    // Five title characters leave (87 - 5) / 2 = 41 blanks.
    const std::string expected = rule + std::string(41, ' ') + "Titel\r\n" + rule +
        "Gestartet:           01.02.2025 10:11:12\r\n"
        "Version Rechenkern:  ZevodiRurade V7.1.0 vom 17.12.2025\r\n"
        "Programmtyp:         Konsolenprogramm\r\n"
        "Prozessor mit:       " + CPUinfoStr() + "\r\n"
        "Compiler:            " + info.mBuildTool + "\r\n"
        "Gleitkommazahlen:    Doppelte Pr\xE4zision\r\n"
        "Projektdatei:        /p/Projekt.wlp\r\n"
        "Resultatdatei:       /p/out.wlr\r\n"
        "Arbeitsmodus:        METEO\r\n" + rule + "\r\n\r\n";
    EXPECT_EQ(text, expected);
    // Without a title only the rule heads the text; the run figures change nothing.
    const std::string untitled = info.ProgramInfo("a", mode, "b", "c", "", false);
    // The 10 is the length of "Gestartet:", which must follow the first rule directly.
    EXPECT_EQ(untitled.substr(0, rule.size() + 10), rule + "Gestartet:");
    EXPECT_EQ(info.ProgramInfo("a", mode, "b", "c", "", false),
              info.ProgramInfo("a", mode, "b", "c", "", true));
}

TEST_F(VersionInfoTest, WriteProgramInfoToFileAndStream)
{
    CVersionInfo info;
    COperationMode mode;
    // The stream and the file must both receive exactly this text, so ProgramInfo serves as the
    // reference for WriteProgramInfo.
    const std::string expected = info.ProgramInfo("p", mode, "r", "s", "t", false);
    // No mode set: the text says so.
    EXPECT_NE(expected.find("Arbeitsmodus:        INVALID_OPMODE\r\n"), std::string::npos);

    std::ostringstream stream;
    info.WriteProgramInfo(stream, "p", mode, "r", "s", "t", false);
    EXPECT_EQ(stream.str(), expected);

    const test_support::TempFolder temp("versioninfo-test");
    const std::string name = temp.File("info.txt");
    {
        TextFile file;
        ASSERT_TRUE(file.Open(name, TextFile::Mode::Write));
        info.WriteProgramInfo(file, "p", mode, "r", "s", "t", false);
        // Closed before the comparison, so that buffered text has reached the disk.
        file.Close();
    }
    EXPECT_EQ(test_support::ReadBytes(name), expected);

    std::ostringstream failed;
    // A stream that is already bad must lead to an exception, not to silently lost text.
    failed.setstate(std::ios::badbit);
    EXPECT_THROW(info.WriteProgramInfo(failed, "p", mode, "r", "s", "t", false), EInOutError);
}

TEST_F(VersionInfoTest, TitleLine)
{
    struct Row {
        const char* name;
        const char* left;
        int32_t indent;
        const char* right;
        int32_t width;
        const char* expected;
    };
    // The gap is the width less the indent and both texts: 10 - 2 - 2 - 2 = 4 blanks in the first
    // row. If nothing is left, the texts touch and are not cut, so "abcdefgh" and "ij" give ten
    // characters for a width of 9. A negative indent counts as 0, which leaves 3 - 1 - 1 = 1 blank
    // in the last row.
    const Row rows[] = {
        {"padded between the texts", "ab", 2, "cd", 10, "  ab    cd"},
        {"texts reach the width", "abcdefgh", 0, "ij", 9, "abcdefghij"},
        {"texts exactly the width", "abc", 1, "de", 6, " abcde"},
        {"one blank short", "abc", 1, "de", 7, " abc de"},
        {"negative indent", "a", -3, "b", 3, "a b"},
    };
    const CVersionInfo info;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(info.TitleLine(row.left, row.indent, row.right, row.width), row.expected);
    }
}

TEST_F(VersionInfoTest, VersionHash)
{
    CVersionInfo info;
    // The hash is the sum of the character codes of version and date: "V7.1.0" gives 330 and
    // "17.12.2025" gives 496, together 826. A new version or date therefore changes this number,
    // while the order of the characters does not matter.
    EXPECT_EQ(info.GetVersionHash(), 826u);
    // A Windows-1252 character counts with its UTF-16 code unit: the euro sign is 0x20AC.
    info.mVersion = "\x80";
    // Emptied so that the single version character makes up the whole sum.
    info.mDate = "";
    EXPECT_EQ(info.GetVersionHash(), 0x20ACu);
}

} // namespace
