// Tests of the developer dumps of the message tables: the test arguments chosen per template,
// the dump file of a small table with its stop at a failing template, and the four table
// dumps (whole tables, their first lines, the exit of the three that end the program).

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::CurrentFolderGuard;
using test_support::ReadBytes;
using test_support::TempFolder;

const char* const kStopLine = "Fehler mit dem letzten Formatstring.";

// The lines of a CR LF text, without their ends; a text that does not end in CR LF gives
// its last part as one more line.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The text with every occurrence of `from` replaced by `to`, in turn.
std::string ReplacedInTurn(std::string text, const std::string& from,
                           const std::vector<std::string>& to)
{
    std::size_t pos = 0;
    for (const std::string& value : to) {
        pos = text.find(from, pos);
        if (pos == std::string::npos)
            break;
        text.replace(pos, from.size(), value);
        pos += value.size();
    }
    return text;
}

TEST(MessageDump, TestArgumentsFollowThePlaceholders)
{
    struct Case {
        const char* templ;
        const char* expected;
    };
    const Case cases[] = {
        {"%d", "101"},
        {"%s und %s", "TestStr1 und TestStr2"},
        {"%d %d %d %d", "101 202 303 101"},
        {"%f / %f / %f", "100.11 / 100000.11 / 100.11"},
        {"%0:s %1:d %f", "TestStr1 101 100.11"},
        {"%1:d %0:s", "101 TestStr1"},
        {"%2:s", "TestStr1"},
        {"%g und %0.3f", "100.111 und 100000.111"},
        {"%.1f%%", "100.1%"},
        {"%5d|%-5s|", "  101|TestStr1|"},
        {"kein Platzhalter: ", "kein Platzhalter: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(FormatWithTestArgs(c.templ, c.templ), c.expected);
    }
    // The arguments follow the model, the German text of the row.
    EXPECT_EQ(FormatWithTestArgs("%1:s: %0:d", "%d %s"), "TestStr1: 101");
    EXPECT_THROW(FormatWithTestArgs("%s", "%d"), EConvertError);
    EXPECT_THROW(FormatWithTestArgs("%d %d", "%d"), EConvertError);
    EXPECT_THROW(FormatWithTestArgs("%x", "%x"), EConvertError);
    EXPECT_EQ(TestArgumentLines(),
              (std::vector<std::string>{"101", "202", "303", "100.111", "100000.1111", "TestStr1",
                                        "TestStr2", "TestStr3", "TestStr4", "TestStr5"}));
}

TEST(MessageDump, WritesEachRowAndStopsAtTheFirstFailingTemplate)
{
    static const Alangu plain("Ja", "Oui", "Sì");
    static const Alangu files("%d Dateien: %s", "%d fichiers: %s", "%d file: %s");
    static const Alangu label("Feuchte [%]:", "Humidité [%]:", "Umidità [%]:");
    static const Alangu broken("Wert %d", "Valeur %s", "Valore %d");
    static const Alangu after("Nie", "Jamais", "Mai");
    const std::vector<MsgRow> rows{{"plain", &plain},   {"files", &files}, {"label", &label},
                                   {"broken", &broken}, {"after", &after}};

    TempFolder folder("message-dump");
    const CurrentFolderGuard guard(folder.Path());
    ASSERT_TRUE(WriteMessageDump("Dump.txt", {"Kopf"}, rows));
    EXPECT_EQ(ReadBytes(folder.File("Dump.txt")),
              "Kopf\r\n"
              "Ja\r\nOui\r\nS\xEC\r\n\r\n"
              "101 Dateien: TestStr1\r\n101 fichiers: TestStr1\r\n101 file: TestStr1\r\n\r\n"
              "Feuchte [%]:\r\nHumidit\xE9 [%]:\r\nUmidit\xE0 [%]:\r\n\r\n"
              "Wert 101\r\n" +
                  std::string(kStopLine) + "\r\n");

    // A placeholder in a translation only makes the row a template, which then fails.
    static const Alangu french("Datei", "Fichier %s", "File");
    const std::vector<MsgRow> onlyFrench{{"plain", &plain}, {"french", &french}};
    ASSERT_TRUE(WriteMessageDump("Dump.txt", {}, onlyFrench));
    EXPECT_EQ(ReadBytes(folder.File("Dump.txt")),
              "Ja\r\nOui\r\nS\xEC\r\n\r\nDatei\r\n" + std::string(kStopLine) + "\r\n");

    // Without the broken row every row is written.
    const std::vector<MsgRow> good{{"plain", &plain}, {"after", &after}};
    ASSERT_TRUE(WriteMessageDump("Dump.txt", {}, good));
    EXPECT_EQ(ReadBytes(folder.File("Dump.txt")),
              "Ja\r\nOui\r\nS\xEC\r\n\r\nNie\r\nJamais\r\nMai\r\n\r\n");

    // A file that cannot be created: nothing written, false.
    std::filesystem::create_directory(folder.Path() / "Busy.txt");
    EXPECT_FALSE(WriteMessageDump("Busy.txt", {"Kopf"}, good));
    EXPECT_FALSE(WriteMessageDump(folder.File("fehlt/Dump.txt"), {"Kopf"}, good));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "fehlt"));
}

// Checks a whole table dump from line `first` on: per row its three texts (rows without
// placeholders unchanged) and an empty line, nothing after the last row.
void ExpectWholeTable(const std::vector<std::string>& lines, std::size_t first,
                      const std::vector<MsgRow>& rows)
{
    ASSERT_EQ(lines.size(), first + 4 * rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t at = first + 4 * r;
        for (int lang = 0; lang < 3; ++lang) {
            const std::string& text = (*rows[r].row)[lang];
            if (text.find('%') == std::string::npos || text.find("[%]") != std::string::npos)
                EXPECT_EQ(lines[at + std::size_t(lang)], text) << rows[r].name;
            else
                EXPECT_FALSE(lines[at + std::size_t(lang)].empty()) << rows[r].name;
        }
        EXPECT_EQ(lines[at + 3], "") << rows[r].name;
    }
}

TEST(MessageDump, CommonTableWithItsPreamble)
{
    TempFolder folder("message-dump");
    const CurrentFolderGuard guard(folder.Path());
    TestOutputAllMessages();
    const std::vector<std::string> lines = CrLfLines(ReadBytes(folder.File("Messages.txt")));
    const std::vector<std::string> preamble{
        msg0000[0], msg0000[1], msg0000[2], msg0001[0], msg0001[1], msg0001[2],
        "101", "202", "303", "100.111", "100000.1111", "TestStr1", "TestStr2", "TestStr3",
        "TestStr4", "TestStr5", "Beginn der Meldungstexte", "------------------------"};
    ASSERT_GE(lines.size(), preamble.size() + 4);
    for (std::size_t i = 0; i < preamble.size(); ++i)
        EXPECT_EQ(lines[i], preamble[i]) << i;
    const std::vector<MsgRow>& rows = LanguageCommonRows();
    EXPECT_EQ(lines[preamble.size()], (*rows.front().row)[0]);
    ExpectWholeTable(lines, preamble.size(), rows);

    // Two templates, worked out by hand from their German texts.
    std::size_t row1158 = 0, row1159 = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].row == &msg1158)
            row1158 = r;
        if (rows[r].row == &msg1159)
            row1159 = r;
    }
    ASSERT_NE(row1158, 0u);
    EXPECT_EQ(lines[preamble.size() + 4 * row1158],
              ReplacedInTurn(ReplacedInTurn(msg1158[0], "%s", {"TestStr1"}), "%f", {"100.11"}));
    EXPECT_EQ(lines[preamble.size() + 4 * row1159 + 1],
              ReplacedInTurn(msg1159[1], "%s", {"TestStr1"}));
}

struct ExitingDump {
    const char* file;
    void (*dump)();
    const std::vector<MsgRow>& (*rows)();
};

TEST(MessageDumpDeathTest, TheOtherTablesEndTheProgramOnceWritten)
{
    const ExitingDump dumps[] = {
        {"MessagesGUI.txt", &TestOutputAllMessagesGUI, &LanguageGUIRows},
        {"MessagesTesk.txt", &TestOutputAllMessagesTesk, &LanguageTeskRows},
        {"MessagesTeskLr.txt", &TestOutputAllMessagesTeskLr, &LanguageTeskLrRows},
    };
    for (const ExitingDump& d : dumps) {
        SCOPED_TRACE(d.file);
        TempFolder folder("message-dump");
        const CurrentFolderGuard guard(folder.Path());
        EXPECT_EXIT(d.dump(), ::testing::ExitedWithCode(0), "");
        const std::vector<std::string> lines = CrLfLines(ReadBytes(folder.File(d.file)));
        const std::vector<MsgRow>& rows = d.rows();
        ASSERT_GE(lines.size(), 4u);
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_EQ(lines[std::size_t(lang)], (*rows.front().row)[lang]);
        ExpectWholeTable(lines, 0, rows);

        // When the file cannot be created the routine writes nothing and returns.
        std::filesystem::remove(folder.Path() / d.file);
        std::filesystem::create_directory(folder.Path() / d.file);
        d.dump();
        EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / d.file));
    }
}

TEST(MessageDump, CommonDumpIntoAnOccupiedNameWritesNothing)
{
    TempFolder folder("message-dump");
    const CurrentFolderGuard guard(folder.Path());
    std::filesystem::create_directory(folder.Path() / "Messages.txt");
    TestOutputAllMessages();
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Messages.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "Messages.txt"));
}

} // namespace
