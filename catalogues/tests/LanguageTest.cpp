// Tests of the message type, the template formatter and the language file.
// Language-file tests work in a fresh temporary folder each; every test leaves gLang at 0.

#include "catalogues/Language.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/tests/support/TableChecks.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/CodePage.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks the three-language row, the placeholder formatter and the one-line language file, which
// meet in the global gLang: rows and templates are read in its language, WriteLanguage stores it
// and ReadLanguage sets it. Most tests run a table of cases in a loop under SCOPED_TRACE, so that
// a failure names its case. File tests set gLang, call the function on a temporary folder, then
// compare the file's bytes or the new gLang. Texts are handed over as UTF-8 literals but expected
// as Windows-1252 bytes.
class LanguageTest : public test_support::GermanAfterEachTest {};

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

} // namespace

// ---- Alangu ----

TEST_F(LanguageTest, RowYieldsTheColumnOfTheLanguage)
{
    // The constructor takes German, French and Italian in that order, which fixes the index values
    // 0, 1 and 2 used throughout.
    const Alangu yes("&Ja", "&Oui", "&Si");
    const std::string expected[] = {"&Ja", "&Oui", "&Si"};
    for (int lang = 0; lang < 3; ++lang) {
        gLang = lang;
        // Text() and the string conversion follow gLang, while operator[] takes its own index; all
        // three must agree when the index equals gLang.
        EXPECT_EQ(yes.Text(), expected[lang]);
        EXPECT_EQ(static_cast<const std::string&>(yes), expected[lang]);
        EXPECT_EQ(yes[lang], expected[lang]);
    }
    EXPECT_TRUE(yes.Valid());
}

TEST_F(LanguageTest, LanguageOutsideTheThreeGivesGerman)
{
    const Alangu yes("&Ja", "&Oui", "&Si");
    // Both edges just outside the range are tried, -1 and 3, so an index check that misses one
    // side fails here. Text() must fall back in the same way when gLang itself is out of range.
    EXPECT_EQ(yes[-1], "&Ja");
    EXPECT_EQ(yes[3], "&Ja");
    gLang = 7;
    EXPECT_EQ(yes.Text(), "&Ja");
}

TEST_F(LanguageTest, RowHoldsWindows1252BytesThatRoundTrip)
{
    // The utf8 field is the source literal and cp1252 the bytes the row must hold, so "ä" goes
    // from two bytes to the single byte E4.
    struct Row {
        const char* name;
        const char* utf8;
        std::string cp1252;
    };
    // Literals are split after \x92 because a hex escape takes every hex digit that follows:
    // "\x92arme" would be read as \x92a and then "rme". The quote, dash and euro sign matter
    // because Windows-1252 puts them at 80 to 9F, where Latin-1 has only control characters.
    const Row rows[] = {
        {"umlauts", "Lärmkarte Schützenhaus", "L\xE4rmkarte Sch\xFCtzenhaus"},
        {"right single quote outside Latin-1", "l’arme", "l\x92" "arme"},
        {"en dash outside Latin-1", "a – b", "a \x96 b"},
        {"trailing blank of a prefix row", "Datei nicht gefunden: ", "Datei nicht gefunden: "},
        {"tab, carriage return and line feed", "a\tb\r\nc\n\rd", "a\tb\r\nc\n\rd"},
        {"euro sign", "5 €", "5 \x80"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the German column is under test; "x" and "y" are plain fillers that keep the row
        // valid.
        const Alangu message(row.utf8, "x", "y");
        EXPECT_TRUE(message.Valid());
        EXPECT_EQ(message[0], row.cp1252);
        // Converting back must give the very literal again, which also shows that blanks, tabs and
        // line ends are neither trimmed nor normalised.
        EXPECT_EQ(platform::Cp1252ToUtf8(message[0]), row.utf8);
    }
}

TEST_F(LanguageTest, RowWithALiteralWindows1252CannotHoldIsInvalid)
{
    struct Row {
        const char* name;
        Alangu message;
    };
    // One bad column is enough to make a row invalid, and the cases place it in each of the three
    // columns. \xC3 opens a two-byte sequence that never ends, and \x80 continues one that never
    // began. The rows are built before the loop starts, so the constructor has to record the
    // problem rather than throw.
    const Row rows[] = {
        {"arrow in German", Alangu("a → b", "a", "a")},
        {"Greek letter in French", Alangu("a", "Ω", "a")},
        {"cut UTF-8 sequence in Italian", Alangu("a", "a", "\xC3")},
        {"stray continuation byte", Alangu("\x80", "a", "a")},
        {"null literal", Alangu("a", nullptr, "a")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.message.Valid());
    }
}

// ---- Format ----

namespace {

struct FormatRow {
    const char* name;
    // Holding the call as a captureless lambda delays it until the loop runs it, so an exception
    // is met inside the try block and under the row's trace instead of while the table is being
    // built.
    std::string (*format)();
    std::string expected;
};

void CheckFormatRows(const FormatRow* begin, const FormatRow* end)
{
    for (const FormatRow* row = begin; row != end; ++row) {
        SCOPED_TRACE(row->name);
        // A throwing row is reported with its message and the loop goes on; without the catch the
        // first exception would end the test and hide the remaining rows.
        try {
            EXPECT_EQ(row->format(), row->expected);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "threw: " << e.what();
        }
    }
}

} // namespace

TEST_F(LanguageTest, FormatWidthsAndPrecisions)
{
    // The rules differ from printf in places. 2.25 with one decimal gives 2.3, a half rounded away
    // from zero, where printf usually gives 2.2. A leading zero is just part of the width, so
    // %05.1f pads with blanks. For d the precision is a least number of digits, with the sign not
    // counted: -7 under %.3d becomes -007. A width never shortens a text; only the precision of s
    // does.
    const FormatRow rows[] = {
        {"width 1 pads an empty string to one blank", [] { return Format("%1s", {""}); }, " "},
        {"width 2 pads on the left", [] { return Format("%2s", {"x"}); }, " x"},
        {"width 0 with an empty string", [] { return Format("%0s", {""}); }, ""},
        {"%0s %1s %2s take the arguments in order",
         [] { return Format("<%0s|%1s|%2s>", {"a", "b", ""}); }, "<a|b|  >"},
        {"longer text than the width is written whole", [] { return Format("%2s", {"abcdef"}); }, "abcdef"},
        {"f defaults to two decimals", [] { return Format("%f", {100000.1111}); }, "100000.11"},
        {"width 0 and three decimals", [] { return Format("%0.3f", {100.111}); }, "100.111"},
        {"leading zero is a width, point alone no decimals", [] { return Format("%03.f", {100.111}); }, "100"},
        {"leading zero width does not pad with zeros", [] { return Format("%05.1f", {2.25}); }, "  2.3"},
        {"width 10 right-aligns an integer", [] { return Format("%10d", {101}); }, "       101"},
        {"minus pads a string on the right", [] { return Format("%-5s|", {"ab"}); }, "ab   |"},
        {"minus pads a number on the right", [] { return Format("%-7.2f|", {3.14159}); }, "3.14   |"},
        {"minus with an index", [] { return Format("%1:-4d|", {1, 2}); }, "2   |"},
        {"precision of d gives the least digits", [] { return Format("%.3d", {7}); }, "007"},
        {"zeros of d come after the sign", [] { return Format("%.3d", {-7}); }, "-007"},
        {"precision of d with a width", [] { return Format("%6.4d", {42}); }, "  0042"},
        {"precision of d shorter than the number", [] { return Format("%.1d", {12345}); }, "12345"},
        {"precision of s cuts the string", [] { return Format("%.2s", {"abcdef"}); }, "ab"},
        {"precision of s counts Windows-1252 bytes", [] { return Format("%.2s|", {"\xE4\xF6\xFC"}); }, "\xE4\xF6|"},
        {"precision of s with a width", [] { return Format("%4.2s", {"abcdef"}); }, "  ab"},
        {"more than 18 decimals fall back to two", [] { return Format("%.20f", {1.5}); }, "1.50"},
    };
    CheckFormatRows(std::begin(rows), std::end(rows));
}

TEST_F(LanguageTest, FormatIntegers)
{
    // These values break a formatter that passes through 32 bits: 5000000000 would shrink to
    // 705032704 and 4000000000u would turn into -294967296. INT64_MIN needs its own case because
    // its magnitude does not fit a positive int64_t, so simply negating it overflows.
    const FormatRow rows[] = {
        {"beyond 32 bits", [] { return Format("%d", {int64_t{5000000000}}); }, "5000000000"},
        {"largest 64-bit value", [] { return Format("%d", {INT64_MAX}); }, "9223372036854775807"},
        {"most negative 64-bit value", [] { return Format("%d", {INT64_MIN}); }, "-9223372036854775808"},
        {"zero", [] { return Format("%d", {0}); }, "0"},
        {"unsigned argument", [] { return Format("%d", {4000000000u}); }, "4000000000"},
    };
    CheckFormatRows(std::begin(rows), std::end(rows));
}

TEST_F(LanguageTest, FormatGeneralAndScientific)
{
    // For g and e the precision counts significant digits, not decimals: %1.6e of 1234.5 gives
    // 1.23450E+003, six digits in all. The exponent has at least three digits, with a plus sign
    // under e but none under g. The default of 15 digits is what turns 0.1 + 0.2, stored as
    // 0.30000000000000004, into 0.3.
    const FormatRow rows[] = {
        {"g whole number has no point", [] { return Format("%g", {100.0}); }, "100"},
        {"g drops trailing zeros", [] { return Format("%g", {0.25}); }, "0.25"},
        {"g zero", [] { return Format("%g", {0.0}); }, "0"},
        {"g large value is scientific", [] { return Format("%g", {1e20}); }, "1E020"},
        {"g small value is scientific", [] { return Format("%g", {1.5e-7}); }, "1.5E-007"},
        {"g writes 15 significant digits", [] { return Format("%g", {0.1 + 0.2}); }, "0.3"},
        {"g with a precision", [] { return Format("%.3g", {3.14159}); }, "3.14"},
        {"g with a width", [] { return Format("%6g|", {2.5}); }, "   2.5|"},
        {"g takes an integer", [] { return Format("%0g", {42}); }, "42"},
        {"e with 15 digits", [] { return Format("%e", {100.0}); }, "1.00000000000000E+002"},
        {"e with a precision", [] { return Format("%1.6e", {1234.5}); }, "1.23450E+003"},
        {"e negative exponent", [] { return Format("%.3e", {-0.00125}); }, "-1.25E-003"},
        {"f takes an integer", [] { return Format("%0.1f", {3}); }, "3.0"},
    };
    CheckFormatRows(std::begin(rows), std::end(rows));
}

TEST_F(LanguageTest, FormatIndicesAndLiterals)
{
    // An index counts from zero and also moves the running position. In "%s %2:s %s" the first
    // placeholder takes argument 0, the second jumps to 2 and the third goes on with 3, giving "a
    // c d". A colon without a number means index 0, so %:3d repeats the 7 in width 3.
    const FormatRow rows[] = {
        {"percent percent", [] { return Format("%%", {}); }, "%"},
        {"percent after a value", [] { return Format("Gewichtung Tag: %s %%", {"80"}); }, "Gewichtung Tag: 80 %"},
        {"percent percent before a type letter is literal", [] { return Format("%%d%%s", {}); }, "%d%s"},
        {"no placeholder", [] { return Format("Keine Daten", {}); }, "Keine Daten"},
        {"indices reverse the order", [] { return Format("%1:s %0:s", {"a", "b"}); }, "b a"},
        {"after an index the next argument follows it", [] { return Format("%0:s %s", {"a", "b"}); }, "a b"},
        {"index in the middle", [] { return Format("%s %2:s %s", {"a", "b", "c", "d"}); }, "a c d"},
        {"index with width and decimals",
         [] { return Format("%1:7.2f|%0:7.2f", {1.0, 2.5}); }, "   2.50|   1.00"},
        {"empty index is the first argument", [] { return Format("%d: Segment %:3d", {7, 8}); }, "7: Segment   7"},
        {"surplus arguments are ignored", [] { return Format("%s", {"a", 2, 3.0}); }, "a"},
        {"upper-case type letters as in lower case",
         [] { return Format("%D %S %F %G %E", {5, "x", 1.0, 2.0, 3.0}); },
         "5 x 1.00 2 3.00000000000000E+000"},
        {"Windows-1252 text outside the placeholder", [] { return Format("L\xE4rm %s \x96", {"a"}); }, "L\xE4rm a \x96"},
    };
    CheckFormatRows(std::begin(rows), std::end(rows));
}

TEST_F(LanguageTest, FormatRefusesTemplatesThatDoNotFitTheirArguments)
{
    struct Row {
        const char* name;
        // No expected text is needed here, since each call must end in an exception.
        std::string (*format)();
    };
    // The cases fall into three groups: an argument that is missing, an argument of the wrong
    // kind, and a placeholder that is malformed or cut short. Arguments are not converted between
    // kinds, so "5" is refused for d and 1.0 too; only an integer for f, g or e is accepted, as
    // the tables above show. With two arguments the valid indices are 0 and 1, which is why %2:s
    // fails. The minus belongs after the index, as in %1:-4d, so %-1:s is refused.
    const Row rows[] = {
        {"no argument", [] { return Format("%s", {}); }},
        {"second argument missing", [] { return Format("%s %s", {"a"}); }},
        {"index beyond the arguments", [] { return Format("%2:s", {"a", "b"}); }},
        {"continuing after the last argument", [] { return Format("%1:s %s", {"a", "b"}); }},
        {"integer for s", [] { return Format("%s", {5}); }},
        {"double for s", [] { return Format("%s", {1.5}); }},
        {"string for d", [] { return Format("%d", {"5"}); }},
        {"double for d", [] { return Format("%d", {1.0}); }},
        {"string for f", [] { return Format("%f", {"1.5"}); }},
        {"string for g", [] { return Format("%g", {"1.5"}); }},
        {"string for e", [] { return Format("%e", {"1.5"}); }},
        {"x is not a type of the catalogue", [] { return Format("%x", {255}); }},
        {"u is not a type of the catalogue", [] { return Format("%u", {5}); }},
        {"n is not a type of the catalogue", [] { return Format("%n", {5.0}); }},
        {"m is not a type of the catalogue", [] { return Format("%m", {5.0}); }},
        {"p is not a type of the catalogue", [] { return Format("%p", {5}); }},
        {"blank after the percent", [] { return Format("50% der", {5}); }},
        {"star width", [] { return Format("%*d", {3, 5}); }},
        {"percent at the end", [] { return Format("100%", {}); }},
        {"cut after the width", [] { return Format("%5", {5}); }},
        {"cut after the minus", [] { return Format("%-", {5}); }},
        {"cut after the index", [] { return Format("%1:", {5, 6}); }},
        {"cut after the point", [] { return Format("%3.", {5}); }},
        {"absurd width", [] { return Format("%99999999999d", {5}); }},
        {"minus before an index", [] { return Format("%-1:s", {"a", "b"}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The exception type is part of the contract: another exception, such as std::out_of_range
        // from a missing argument, fails the row.
        EXPECT_THROW(row.format(), EConvertError);
    }
}

TEST_F(LanguageTest, ConversionErrorNamesTheTemplateAndPlaceholder)
{
    try {
        Format("Wert %5.1f fehlt", {"abc"});
        // FAIL() returns from the test function instead of throwing, so the catch below does not
        // see it, and the second half is skipped if this call succeeds.
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        const std::string text = e.what();
        // The whole template appears in single quotes and the failing placeholder in double
        // quotes, so a message can be traced to its catalogue row. The kind of the argument that
        // was passed must be named as well.
        EXPECT_NE(text.find("'Wert %5.1f fehlt'"), std::string::npos) << text;
        EXPECT_NE(text.find("\"%5.1f\""), std::string::npos) << text;
        EXPECT_NE(text.find("string"), std::string::npos) << text;
    }
    try {
        // The first %s uses up the only argument, so the error concerns the second one and must
        // say how many were given.
        Format("%s und %s", {"a"});
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("No argument"), std::string::npos) << text;
        EXPECT_NE(text.find("1 given"), std::string::npos) << text;
    }
}

TEST_F(LanguageTest, RowIsFormattedInTheLanguageOfTheMoment)
{
    const Alangu row("Wert %d von %s", "Valeur %d de %s", "Valore %d di %s");
    // This relies on gLang being 0 when a test starts. The result is checked only at the end,
    // after two language changes, to show that formatted text is fixed at the moment of the call.
    const std::string before = Format(row, {3, "A"});
    gLang = 1;
    EXPECT_EQ(Format(row, {3, "A"}), "Valeur 3 de A");
    gLang = 2;
    EXPECT_EQ(Format(row, {3, "A"}), "Valore 3 di A");
    EXPECT_EQ(before, "Wert 3 von A");
}

// ---- Language file ----

TEST_F(LanguageTest, WriteLanguageWritesTheCodeAndCrLf)
{
    struct Row {
        const char* name;
        int32_t lang;
        std::string bytes;
    };
    // Values outside 0 to 2 are written as DE, matching the German fallback of the rows, so the
    // file never holds an unknown code.
    const Row rows[] = {
        {"German", 0, "DE\r\n"},
        {"French", 1, "FR\r\n"},
        {"Italian", 2, "IT\r\n"},
        {"outside the three", 3, "DE\r\n"},
        {"negative", -1, "DE\r\n"},
    };
    // All rows share one folder, so from the second row on each write also has to replace the file
    // left by the one before.
    const TempFolder temp;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gLang = row.lang;
        EXPECT_TRUE(WriteLanguage(temp.Folder()));
        EXPECT_EQ(ReadBytes(temp.Path() / "Language.txt"), row.bytes);
    }
}

TEST_F(LanguageTest, WriteLanguageReplacesALongerFile)
{
    const TempFolder temp;
    // The old content is longer than the four new bytes; writing over it without cutting the file
    // would leave its tail behind "FR\r\n".
    WriteBytes(temp.Path() / "Language.txt", "Deutsch und noch mehr\r\nzweite Zeile\r\n");
    gLang = 1;
    EXPECT_TRUE(WriteLanguage(temp.Folder()));
    EXPECT_EQ(ReadBytes(temp.Path() / "Language.txt"), "FR\r\n");
}

TEST_F(LanguageTest, FolderWithoutFinalSlashWorks)
{
    const TempFolder temp;
    gLang = 2;
    // Path().string() carries no final slash, unlike Folder(), so the function has to add the
    // separator itself. Otherwise the file would land beside the folder under a joined name.
    EXPECT_TRUE(WriteLanguage(temp.Path().string()));
    EXPECT_EQ(ReadBytes(temp.Path() / "Language.txt"), "IT\r\n");
    // Resetting gLang makes sure the 2 expected below can come only from the file.
    gLang = 0;
    EXPECT_TRUE(ReadLanguage(temp.Path().string()));
    EXPECT_EQ(gLang, 2);
}

TEST_F(LanguageTest, FolderNameIsWindows1252)
{
    const TempFolder temp;
    // On disk the name is UTF-8, with ä as C3 A4, while the calls pass the single byte E4. Both
    // functions must convert the folder name before they touch the file system, or they would look
    // for a different folder.
    const fs::path utf8Folder = temp.Path() / "L\xC3\xA4rm";
    fs::create_directory(utf8Folder);
    gLang = 1;
    EXPECT_TRUE(WriteLanguage(temp.Path().string() + "/L\xE4rm/"));
    EXPECT_EQ(ReadBytes(utf8Folder / "Language.txt"), "FR\r\n");
    gLang = 0;
    EXPECT_TRUE(ReadLanguage(temp.Path().string() + "/L\xE4rm"));
    EXPECT_EQ(gLang, 1);
}

TEST_F(LanguageTest, WriteLanguageToAMissingFolderFailsAndCreatesNothing)
{
    const TempFolder temp;
    const fs::path missing = temp.Path() / "missing";
    gLang = 1;
    EXPECT_FALSE(WriteLanguage(missing.string() + "/"));
    EXPECT_FALSE(fs::exists(missing));
    // The parent is checked as well, so a temporary file left there by the failed write would be
    // noticed.
    EXPECT_TRUE(fs::is_empty(temp.Path()));
}

// In a folder every user may write, another user's link at the language file or at a message
// dump's name is not written through: the file it leads to (root's own, in a private folder)
// stays byte for byte.
TEST_F(LanguageTest, AnotherUsersLinkInASharedFolderIsNotWrittenThrough)
{
    // Only root can switch to another user, so an ordinary run skips the test rather than failing
    // it.
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    struct Row {
        const char* name;
        const char* file;
        // The folder is passed with its final slash, since the dump case appends the file name
        // directly.
        bool (*write)(const std::string& folder);
    };
    const Row rows[] = {
        {"language file", "Language.txt", [](const std::string& folder) { return WriteLanguage(folder); }},
        {"message dump", "Dump.txt",
         [](const std::string& folder) { return WriteMessageDump(folder + "Dump.txt", {"Kopf"}, {}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp;
        // Others need to pass through the temporary folder to reach Kern inside it. The modes are
        // set explicitly because those given at creation are reduced by the umask.
        fs::permissions(temp.Path(), fs::perms(0755));
        fs::create_directories(temp.Path() / "Privat");
        fs::create_directories(temp.Path() / "Kern");
        const std::string notes = (temp.Path() / "Privat" / "Notizen.txt").string();
        WriteBytes(notes, "root's notes\r\n");
        // The target's folder is closed to the other user, who can still name the file in a link:
        // symlink() does not check its target. Only a write by root through that link could change
        // the notes.
        fs::permissions(temp.Path() / "Privat", fs::perms(0700));
        fs::permissions(temp.Path() / "Kern", fs::perms(0777));
        const std::string link = (temp.Path() / "Kern" / row.file).string();
        // The link must be created by the other user so that it belongs to them. The lambda's 0 or
        // 1 comes back as the result, and the ASSERT stops the test if there is no link to try.
        ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(notes.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
        gLang = 1;
        EXPECT_FALSE(row.write(temp.Folder() + "Kern/"));
        EXPECT_EQ(ReadBytes(notes), "root's notes\r\n");
        // The refusal has to leave the link as it was, neither removed nor replaced by a regular
        // file.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path() / "Kern"), fs::directory_iterator()), 1)
            << "no temporary is left";
    }
}

TEST_F(LanguageTest, ReadLanguageTakesTheCodeOfTheFirstLine)
{
    struct Row {
        const char* name;
        std::string bytes;
        int32_t lang;
    };
    // Blanks and control characters around the code are dropped and case is ignored, but what
    // remains must be exactly one of the codes: "FRA" and "FR x" both give German. One byte-order
    // mark is skipped, and only at the very start. The literals are split after \xBF, \xBB and
    // \xE7 because the letter that follows is a hex digit and would join the escape.
    const Row rows[] = {
        {"DE", "DE\r\n", 0},
        {"FR", "FR\r\n", 1},
        {"IT", "IT\r\n", 2},
        {"blanks around", " fr \r\n", 1},
        {"mixed case", "Fr\r\n", 1},
        {"tab and controls around", "\t\x01it\x1F\t\r\n", 2},
        {"no line end", "IT", 2},
        {"bare LF", "FR\nDE\n", 1},
        {"bare CR", "IT\rDE\r", 2},
        {"only the first line counts", "IT\r\nDE\r\n", 2},
        {"an empty first line is no code", "\r\nFR\r\n", 0},
        {"byte-order mark before the code", "\xEF\xBB\xBF" "FR\r\n", 1},
        {"byte-order mark and blanks", "\xEF\xBB\xBF  it\n", 2},
        {"byte-order mark alone", "\xEF\xBB\xBF", 0},
        {"a byte-order mark only at the start", "\xEF\xBB\xBF\xEF\xBB\xBF" "FR", 0},
        {"a cut byte-order mark is data", "\xEF\xBB" "FR", 0},
        {"single letter", "F\r\n", 0},
        {"three letters", "FRA\r\n", 0},
        {"language name", "Fran\xE7" "ais\r\n", 0},
        {"code with a word after it", "FR x\r\n", 0},
        {"empty file", "", 0},
        {"long line of blanks around the code", std::string(10000, ' ') + "IT" + std::string(10000, ' '), 2},
        {"long line holding the code", "IT" + std::string(100, ' ') + "x", 0},
    };
    const TempFolder temp;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(temp.Path() / "Language.txt", row.bytes);
        gLang = 2 - row.lang; // a stale value that the read must replace
        // True means that the file could be read, not that it held a known code; an empty file or
        // "FRA" also returns true and leaves German.
        EXPECT_TRUE(ReadLanguage(temp.Folder()));
        EXPECT_EQ(gLang, row.lang);
    }
}

TEST_F(LanguageTest, ReadLanguageFindsTheFileWhateverItsCase)
{
    const TempFolder temp;
    // Only the upper-case name exists, so on a case-sensitive file system the lookup has to search
    // the folder rather than open the fixed name.
    WriteBytes(temp.Path() / "LANGUAGE.TXT", "IT\r\n");
    EXPECT_TRUE(ReadLanguage(temp.Folder()));
    EXPECT_EQ(gLang, 2);
}

TEST_F(LanguageTest, ReadLanguageWithoutAReadableFileFailsInGerman)
{
    const TempFolder temp;
    // gLang starts away from 0 before each failing call, because a failure must actively set
    // German and not just keep the old value.
    gLang = 2;
    EXPECT_FALSE(ReadLanguage(temp.Folder()));
    EXPECT_EQ(gLang, 0);

    gLang = 1;
    EXPECT_FALSE(ReadLanguage(temp.Folder() + "missing/"));
    EXPECT_EQ(gLang, 0);

    // A folder in place of the file opens but cannot be read.
    fs::create_directory(temp.Path() / "Language.txt");
    gLang = 1;
    EXPECT_FALSE(ReadLanguage(temp.Folder()));
    EXPECT_EQ(gLang, 0);
}

TEST_F(LanguageTest, WrittenFileReadsBack)
{
    const TempFolder temp;
    for (int32_t lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        gLang = lang;
        // A failed write ends the test here, since the read would otherwise see the file of the
        // previous language.
        ASSERT_TRUE(WriteLanguage(temp.Folder()));
        // 7 is no language, so a read that leaves gLang untouched cannot pass by chance.
        gLang = 7;
        EXPECT_TRUE(ReadLanguage(temp.Folder()));
        EXPECT_EQ(gLang, lang);
    }
}
