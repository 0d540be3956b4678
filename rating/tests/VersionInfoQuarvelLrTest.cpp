// Tests of the rating program's identity: command-line check per mode, language of the last
// parameter, title box and program-info block. The console is caught; no terminal attached.
#include "rating/VersionInfoQuarvelLr.h"

#include "catalogues/Language.h"
#include "foundation/TextFile.h"
#include "foundation/tests/support/ProgramConsole.h"
#include "platform/tests/support/TempFolder.h"
#include "runservices/OpModeQuarvel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VersionInfoQuarvelLrTest : public test_support::ProgramConsoleTest {
protected:
    VersionInfoQuarvelLrTest() : ProgramConsoleTest("quarvelLr") {}

    // Compares whole lines, so an expected count of "5" is not met by a line that goes on after
    // it.
    bool Printed(const std::string& line) const
    {
        for (const std::string& printed : mConsole.lines) {
            if (printed == line) return true;
        }
        return false;
    }
    bool PrintedStart(const std::string& start) const
    {
        for (const std::string& printed : mConsole.lines) {
            // With a start position of 0, rfind can match only at the very beginning, which makes
            // this a prefix test.
            if (printed.rfind(start, 0) == 0) return true;
        }
        return false;
    }
};

TEST_F(VersionInfoQuarvelLrTest, CommandLineIsCheckedAgainstTheLeastCountOfItsMode)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int32_t result;
        const char* expected; // the count lines, nullptr when none are printed
        const char* found;
    };
    // The counts include the mode itself: A9R with three files gives 4 against the 5 required, and
    // A7R with five values gives 6 against 7. An unknown mode is refused with an expected count of
    // 0, although three parameters were found.
    const Row rows[] = {
        {"a9r in lower case", {"a9r", "bd.txt", "day.wlm", "eve.wlm", "res.asc"}, 0, nullptr, nullptr},
        {"A9R one short", {"A9R", "bd.txt", "day.wlm", "eve.wlm"}, 1, "5", "4"},
        {"A7P complete", {"A7P", "g", "b", "d", "e", "80", "20", "r"}, 0, nullptr, nullptr},
        {"A7R one short", {"A7R", "b", "d", "e", "80", "20"}, 1, "7", "6"},
        {"A9P more than enough", {"A9P", "g", "b", "d", "e", "r", "x", "y"}, 0, nullptr, nullptr},
        {"no mode", {"XYZ", "a", "b"}, 1, "0", "3"},
        {"single parameter", {"A7P"}, 1, nullptr, nullptr},
        {"nothing", {}, 1, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mConsole.lines.clear();
        // The arguments must be in place before the object is constructed, since the constructor
        // already evaluates them for the language.
        SetArgs(row.args);
        CVersionInfoQuarvelLr version;
        EXPECT_EQ(version.CheckProgramParams(), row.result);
        EXPECT_EQ(mConsole.lines.front(), "Parameter:");
        // With no arguments the line consists of the two leading blanks alone; the condition also
        // keeps args[0] from being read on an empty list.
        EXPECT_EQ(mConsole.lines.at(1), "  " + (row.args.empty() ? std::string() : row.args[0]));
        // The current folder only on acceptance.
        EXPECT_EQ(PrintedStart("Aktuelles Verzeichnis: "), row.result == 0);
        // A null expectation does not mean acceptance: with one parameter or none the check fails
        // too, but prints no count lines.
        if (row.expected != nullptr) {
            EXPECT_TRUE(Printed(std::string("Abbruch. Erwartete Parameteranzahl: ") + row.expected));
            EXPECT_TRUE(Printed(std::string("                      Festgestellt: ") + row.found));
        } else {
            EXPECT_FALSE(PrintedStart("Abbruch. Erwartete Parameteranzahl: "));
        }
        // The identity line is the counterpart of the current folder: it appears only when the
        // parameters are refused.
        EXPECT_EQ(PrintedStart(" Programm:          quarvelLr"), row.result != 0);
    }
    // A lower-case mode must set its own flag and leave the other three false.
    SetArgs({"a7p", "g", "b", "d", "e", "80", "20", "r"});
    CVersionInfoQuarvelLr version;
    version.CheckProgramParams();
    EXPECT_TRUE(version.mA7P);
    EXPECT_FALSE(version.mA7R || version.mA9P || version.mA9R);
}

TEST_F(VersionInfoQuarvelLrTest, LastParameterChoosesTheLanguage)
{
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int32_t language;
    };
    // Only the last parameter counts, whatever its role: the result file "f" of a complete A9P
    // call selects language 1, just as an extra "i" after a complete A7P call selects 2.
    const Row rows[] = {
        {"italian", {"A7P", "g", "b", "d", "e", "80", "20", "r", "i"}, 2},
        {"a file named f", {"A9P", "g", "b", "d", "e", "f"}, 1},
        {"german", {"A9P", "g", "b", "d", "e", "r"}, 0},
        {"nothing", {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // gLang is global and outlives each row; without the reset, the 1 from the row before
        // could remain and hide whether "r" really gives 0.
        gLang = 0;
        SetArgs(row.args);
        CVersionInfoQuarvelLr version;
        EXPECT_EQ(gLang, row.language);
    }
}

TEST_F(VersionInfoQuarvelLrTest, TitleBoxHasSixtyColumnsWithTheThreeIdentities)
{
    CVersionInfoQuarvelLr version;
    version.ShowTitleBox();
    // Stops the test here on a wrong count, because the fixed indices up to 7 below need these
    // lines to exist.
    ASSERT_EQ(mConsole.lines.size(), 11u);
    for (const std::string& line : mConsole.lines) {
        EXPECT_EQ(line.size(), 60u) << line;
    }
    // The parts add up to the box width: 15 characters in front, 35 blanks and 10 for the version
    // with the border make 60.
    EXPECT_EQ(mConsole.lines[2], "|     quarvelLr" + std::string(35, ' ') + "V3.1.0   |");
    EXPECT_EQ(mConsole.lines[3], "|" + std::string(46, ' ') + "17-Dez-25   |");
    EXPECT_EQ(mConsole.lines[5].substr(0, 36), "|        basiert auf quarvel_Kernel ");
    // Column 50 begins the last ten characters, so the version must end at the same border as the
    // program's own.
    EXPECT_EQ(mConsole.lines[5].substr(50), "V6.1.0   |");
    EXPECT_EQ(mConsole.lines[7].substr(0, 34), "|        basiert auf ZevodiRurade ");
}

TEST_F(VersionInfoQuarvelLrTest, ProgramInfoBlockNamesBothBasesAndTheParameters)
{
    test_support::TempFolder temp("quarvel-lrinfo");
    SetArgs({"A9R", "bd.txt", "day.wlm", "eve.wlm", "res.asc"});
    CVersionInfoQuarvelLr version;
    version.SetMoreProgramInfo(0, 0, 0, " 5 Sekunden");
    TextFile file;
    ASSERT_TRUE(file.Open(temp.File("info.txt"), TextFile::Mode::Write));
    COpModeQuarvel mode;
    version.WriteProgramInfo(file, "", mode, "", "14.12.2026 09:00:00", "quarvelLr", false);
    // Closed before reading back, so that everything written is in the file when its bytes are
    // compared.
    file.Close();
    const std::string text = test_support::ReadBytes(temp.File("info.txt"));
    EXPECT_NE(text.find("14.12.2026 09:00:00\r\n"), std::string::npos);
    EXPECT_NE(text.find(" 5 Sekunden\r\n"), std::string::npos);
    EXPECT_NE(text.find("quarvelLr V3.1.0 vom 17-Dez-25\r\n"), std::string::npos);
    EXPECT_NE(text.find("V6.1.0 vom 17.12.2025\r\n"), std::string::npos);
    EXPECT_NE(text.find("bd.txt day.wlm eve.wlm res.asc     \r\n"), std::string::npos);
    EXPECT_NE(text.find("A9R\r\n"), std::string::npos);
    // The block must end with three line ends in a row. A text shorter than six bytes makes the
    // start position wrap around, and substr then throws instead of comparing.
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n\r\n\r\n");
}

} // namespace
