// Tests of the project text format: the text-record routines, the writer byte for byte
// against fixtures, the reader over one fixture in four line-end forms, its reports of
// misplaced lines, and the round trip of every visitor operation. Boxes are answered by
// script; files go to temporary folders.
#include "gui/core/dan_b.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/tests/support/CountLineRows.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/base_b.h"
#include "platform/CodePage.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ScriptedUi;
using test_support::TempFolder;

const std::string kData = QUARVEL_TEST_DATA;
const std::string T = "\xA8";

std::string ReadAll(const std::string& file)
{
    return test_support::ReadBytes(file);
}

class dan_bTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        gLang = 0;
        SetGuiVersionTextHook(nullptr);
    }
    TempFolder mTemp{"dan-b"};
};

int CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CErr& e) {
        return e.Code();
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Text-record routines.

TEST_F(dan_bTest, StripBomDropsOnlyAnExactMark)
{
    EXPECT_EQ(StripBom("\xEF\xBB\xBF" "abc"), "abc");
    EXPECT_EQ(StripBom("\xC4rger"), "\xC4rger");
    EXPECT_EQ(StripBom("\xE9t\xE9"), "\xE9t\xE9");
    EXPECT_EQ(StripBom(std::string("\0x", 2)), std::string("\0x", 2));
    EXPECT_EQ(StripBomStd("\xEF\xBB" "x"), "\xEF\xBB" "x");
    EXPECT_EQ(StripBom(""), "");
}

TEST_F(dan_bTest, TrimTagKeepsCarriageReturns)
{
    std::string text = " \t" + T + "Wert \xA8\n ";
    TrimTag(text);
    EXPECT_EQ(text, "Wert");
    text = "Wert\r";
    TrimTag(text);
    EXPECT_EQ(text, "Wert\r");
    text = T + T;
    TrimTag(text);
    EXPECT_EQ(text, "");
}

// Reads the first key line of a file holding the given bytes.
struct KeyLineCase {
    const char* name;
    std::string bytes;
    std::string key;
    bool found;
    std::string line;
    std::string value;
};

TEST_F(dan_bTest, ReadKeyLineFindsKeysAtTheirPlaces)
{
    const KeyLineCase cases[] = {
        {"start mark after one blank, capitals", " \xA8START\xA8\r\n", "\xA8Start\xA8", true, " \xA8START\xA8", ""},
        {"letter and blank before the mark", "x \xA8Start\xA8\r\n", "\xA8Start\xA8", false, "x \xA8Start\xA8", ""},
        {"comment line", "#\xA8" "Bemerkung\xA8 Notiz\xA8\r\n", "Bemerkung", true, "#\xA8" "Bemerkung\xA8 Notiz\xA8", "Notiz"},
        {"key as substring", "\xA8XY\xA8\t5\r\n", "X", true, "\xA8XY\xA8\t5", "Y\xA8\t5"},
        {"case ignored", "\xA8NAME\xA8\tE1\xA8\n", "Name", true, "\xA8NAME\xA8\tE1\xA8", "E1"},
        {"accented key upper-cased", "\xA8L\xC4RMKARTE\xA8\t1\r", "L\xE4rmkarte", true, "\xA8L\xC4RMKARTE\xA8\t1", "1"},
        {"comments and blanks skipped", "// x\r\n\r\n \t\r\n\xA8K\xA8\t2\r\n", "K", true, "\xA8K\xA8\t2", "2"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xC2\xA8K\xC2\xA8\tv\r\n", "K", true, "\xA8K\xA8\tv", "v"},
        {"only comments", "// a\r\n//b\r\n", "K", false, "", ""},
    };
    for (const KeyLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = mTemp.Write("k.txt", c.bytes);
        CTextLines source(file);
        std::string line;
        std::string value;
        EXPECT_EQ(ReadKeyLine(source, c.key, line, value), c.found);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(dan_bTest, ReadEitherKeyLineSkipsHashLinesAndTellsTheKey)
{
    const std::string file = mTemp.Write("e.txt", "#\xA8" "A\xA8 x\r\n\xA8" "B\xA8\t42\r\n\xA8" "A\xA8\ttext\xA8\r\nZ\r\n");
    CTextLines source(file);
    std::string line;
    std::string value;
    bool isKey1 = true;
    ASSERT_TRUE(ReadEitherKeyLine(source, "A", "B", line, value, isKey1));
    EXPECT_FALSE(isKey1);
    EXPECT_EQ(value, "42");
    ASSERT_TRUE(ReadEitherKeyLine(source, "A", "B", line, value, isKey1));
    EXPECT_TRUE(isKey1);
    EXPECT_EQ(value, "text");
    EXPECT_FALSE(ReadEitherKeyLine(source, "A", "B", line, value, isKey1));
    EXPECT_EQ(line, "Z");
}

TEST_F(dan_bTest, ReadKeyValueSearchesTheFile)
{
    const std::string file = kData + "/keyvalues.txt";
    std::string value;
    EXPECT_TRUE(ReadKeyValue(file, "Projekt", value));
    EXPECT_EQ(value, "/daten/projekt.wlp");
    EXPECT_TRUE(ReadKeyValue(file, "Notiz", value));
    EXPECT_EQ(value, "kommentiert");
    EXPECT_TRUE(ReadKeyValue(file, "L\xE4rmkarte", value));
    EXPECT_EQ(value, "karte.txt");
    for (int lang = 0; lang < 3; ++lang) {
        gLang = lang;
        EXPECT_FALSE(ReadKeyValue(file, "Kernel", value));
        EXPECT_EQ(value, msg8465[lang] + "Kernel");
    }
    EXPECT_EQ(msg8465[1], "N'est pas trouv\xE9: ");
    EXPECT_FALSE(ReadKeyValue(mTemp.File("fehlt.txt"), "Projekt", value));
    EXPECT_EQ(value, "");
}

TEST_F(dan_bTest, StdToDoubleReadsNanEmptyCommaAndPoint)
{
    const double nan = StdToDouble("nAn");
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_TRUE(std::signbit(nan));
    EXPECT_EQ(std::bit_cast<uint64_t>(nan), 0xFFF8000000000000ull);
    EXPECT_TRUE(std::isnan(StdToDouble("NaN")));
    EXPECT_EQ(StdToDouble(""), 0.0);
    EXPECT_EQ(StdToDouble("3,5"), 3.5);
    EXPECT_EQ(StdToDouble(" 7"), 7.0);
    EXPECT_EQ(StdToDouble("-2.25e2"), -225.0);
    EXPECT_THROW(StdToDouble("1,2,3"), EConvertError);
    EXPECT_THROW(StdToDouble("abc"), EConvertError);
    EXPECT_THROW(StdToDouble("1.5.3"), EConvertError);
    // The one rule: no thousands separator, no leading number of a longer text.
    EXPECT_THROW(StdToDouble("1.000,5"), EConvertError);
    EXPECT_THROW(StdToDouble("2 000"), EConvertError);
    EXPECT_THROW(StdToDouble("."), EConvertError);
    EXPECT_EQ(StdToDouble(" 0,5 "), 0.5);
}

// A whole number by the project's one rule: what is no whole number is refused, never read
// by its leading digits ("3.9" as 3, "-17x" as -17) or taken as 0 ("abc") or as the nearest
// 32-bit value.
TEST_F(dan_bTest, StdToIntReadsAWholeNumberByTheOneRule)
{
    const struct {
        const char* text;
        bool read;
        int32_t value;
    } rows[] = {{"42", true, 42}, {"+8", true, 8}, {" 12 ", true, 12}, {"\t\n12", true, 12},
                {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN}, {"", true, 0},
                {"NaN", true, 0}, {"  -17x", false, 0}, {"abc", false, 0}, {"4294967297", false, 0},
                {"-99999999999", false, 0}, {"3.9", false, 0}, {"2,0", false, 0}, {"1e3", false, 0},
                {"0x10", false, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        if (row.read)
            EXPECT_EQ(StdToInt(row.text), row.value);
        else
            EXPECT_THROW(StdToInt(row.text), EConvertError);
    }
}

TEST_F(dan_bTest, FieldsAndKeys)
{
    const std::string tabs = "a\t\tc";
    EXPECT_EQ(GetTabField(tabs, 0), "a");
    EXPECT_EQ(GetTabField(tabs, 1), "");
    EXPECT_EQ(GetTabField(tabs, 2), "c");
    EXPECT_EQ(GetTabField(tabs, 3), "");
    EXPECT_EQ(GetBlankField("eins  zwei", 1), "zwei");
    EXPECT_EQ(GetBlankField("eins  zwei", 2), "zwei");
    EXPECT_EQ(GetBlankField("eins  zwei", 0), "eins");
    EXPECT_EQ(GetBlankField("a\tb c", 2), "c");
    EXPECT_EQ(GetBlankField("a b", 5), "b");
    EXPECT_EQ(NormalizeKey("type_id\t\xE4x"), "TYPE_ID \xE4X");
}

TEST_F(dan_bTest, TaggedTextsAndWords)
{
    std::string out;
    // A line break stays on the line as a blank: a line that went on with the text would be
    // no line of a project for any reader.
    EXPECT_EQ(WriteTaggedText(out, "a" + T + "b\nc"), "a_b c" + T);
    out.clear();
    EXPECT_EQ(WriteTaggedText(out, "x\r\ny\rz\tw"), "x y z w" + T);
    out.clear();
    EXPECT_EQ(WriteTaggedText(out, ""), T);
    out.clear();
    EXPECT_EQ(WriteWord(out, "ab c" + T + "d\te\r\n"), "abcde ");
}

// ---------------------------------------------------------------------------------------
// Writer.

TEST_F(dan_bTest, WriterWithoutHeaderMatchesTheFixture)
{
    const std::string target = mTemp.File("ohne.wlp");
    CDvisitWrite w;
    ASSERT_TRUE(w.Open(target, true));
    w.BeginGroup("Quelle", 1);
    w.NewElement();
    const double reals[] = {7, -7, 0.25, 0.1, 2600000.5, std::numeric_limits<double>::quiet_NaN(), 1e15, 1e-5};
    for (int i = 0; i < 8; ++i) {
        double v = reals[i];
        w.VisitReal("R" + std::to_string(i + 1), v);
    }
    bool flag = true;
    w.VisitBool("B", flag);
    std::string note = "Notiz";
    std::string name = "Q" + T + "1";
    std::string text = "a\nb";
    std::string word = "ab c" + T + "d";
    w.MarkComment();
    w.VisitString("Bemerkung", note);
    w.VisitString("Name", name);
    w.VisitString("Text", text);
    w.VisitWord("Wort", word);
    CV2 p2{5, 2.5};
    CV3 p3{1, 2, 3};
    CV4 p4{1.5, 2, -3, 0};
    w.VisitV2("P2", p2);
    w.VisitV3("P3", p3);
    w.VisitV4("P4", p4);
    std::vector<int32_t> noInts;
    AV2 noPoints;
    w.VisitIntVec("IV", noInts);
    w.VisitV2Vec("Koor", noPoints);
    std::vector<double> tenths25;
    std::vector<double> tenths20;
    for (int i = 0; i < 25; ++i)
        tenths25.push_back(i / 10.0);
    for (int i = 0; i < 20; ++i)
        tenths20.push_back(i / 10.0);
    w.VisitTenthsVec("T25", tenths25);
    w.VisitTenthsVec("T20", tenths20);
    w.BeginGroup("Leer", 0);
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(ReadAll(target), ReadAll(kData + "/writer_noheader.wlp"));
}

TEST_F(dan_bTest, WriterWithGermanHeaderMatchesTheFixture)
{
    SetGuiVersionTextHook([] { return std::string("GUIquarvel V5.1.0"); });
    const std::string target = mTemp.File("mit.wlp");
    CDvisitWrite w;
    ASSERT_TRUE(w.Open(target, false));
    w.BeginGroup("Quelle", 1);
    w.NewElement();
    std::string name = "Q1";
    std::string empty;
    w.VisitString("Name", name);
    w.MarkComment();
    w.VisitString("Bemerkung", empty);
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(ReadAll(target), ReadAll(kData + "/writer_german.wlp"));
}

TEST_F(dan_bTest, WriterHeaderFollowsTheLanguage)
{
    const std::string expected[3] = {
        "// Projektdatei\r\n// ------------\r\n// Gespeichert von: \r\n\r\n\xA8Start\xA8\r\n",
        "// Fichier du projet\r\n// -----------------\r\n// Enregistr\xE9 par: \r\n\r\n\xA8Start\xA8\r\n",
        "// File del progetto\r\n// -----------------\r\n// Salvato da: \r\n\r\n\xA8Start\xA8\r\n"};
    for (int lang = 0; lang < 3; ++lang) {
        gLang = lang;
        const std::string target = mTemp.File("h" + std::to_string(lang) + ".wlp");
        CDvisitWrite w;
        ASSERT_TRUE(w.Open(target, false));
        ASSERT_TRUE(w.Close());
        EXPECT_EQ(ReadAll(target), expected[lang]) << lang;
    }
}

// The free text before the start line: the front end's own header lines (the first of each,
// in any of its languages, the version line also without its blank) are renewed by a save,
// every other line the user wrote there is kept in its order, after them; blank lines are
// dropped. Read again, the saved file keeps the same lines.
TEST_F(dan_bTest, TheHeaderKeepsTheUsersLinesAndRenewsItsOwn)
{
    const std::string own = "// Projektdatei\r\n// ------------\r\n// Gespeichert von: Beispiel\r\n\r\n";
    const struct {
        const char* name;
        std::string header;
        std::vector<std::string> kept;
    } rows[] = {
        {"the front end's own", own, {}},
        {"in French, saved without the version", "// Fichier du projet\r\n// -----------------\r\n// Enregistr\xE9 par:\r\n", {}},
        {"in Italian", "// File del progetto\r\n// -----------------\r\n// Salvato da: GUIquarvel\r\n", {}},
        {"none", "", {}},
        {"the user's lines around them", "Variante B\r\n" + own + "  // Wall 2 m h\xF6her\r\n\r\n",
         {"Variante B", "  // Wall 2 m h\xF6her"}},
        {"a rule repeated", own + "// ------------\r\nNotiz\r\n", {"// ------------", "Notiz"}},
    };
    const std::string body = T + "Start" + T + "\r\n" + T + T + T + "Quelle\r\n" + T + "N" + T + "\t1\r\n\r\n" + T + T +
                             "Quelle\r\n" + T + "Name" + T + "\tQ1" + T + "\r\n";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CDvisitRead reader;
        ASSERT_TRUE(reader.Open(mTemp.Write("h.wlp", row.header + body), true));
        EXPECT_EQ(reader.KeptHeaderLines(), row.kept);
        const std::string saved = mTemp.File("saved.wlp");
        CDvisitWrite w;
        ASSERT_TRUE(w.Open(saved, false, reader.KeptHeaderLines()));
        ASSERT_TRUE(w.Close());
        std::string expected = "// Projektdatei\r\n// ------------\r\n// Gespeichert von: \r\n\r\n";
        for (const std::string& line : row.kept)
            expected += line + "\r\n";
        EXPECT_EQ(ReadAll(saved), expected + T + "Start" + T + "\r\n");
        CDvisitRead again;
        ASSERT_TRUE(again.Open(mTemp.Write("again.wlp", ReadAll(saved) + body.substr(body.find("\r\n") + 2)), true));
        EXPECT_EQ(again.KeptHeaderLines(), row.kept);
    }
}

// The lines of an element no field reads go back where they stood: a line right after the
// element's marker before the first field, one after a field line (with its points) right
// after that field, one after a field the element no longer writes at the element's end,
// then what stood commented out after the element.
TEST_F(dan_bTest, AnElementsKeptLinesStayAfterTheFieldTheyFollowed)
{
    const std::string file = mTemp.Write(
        "k.wlp", T + "Start" + T + "\r\n" + T + T + T + "Hindernis\r\n" + T + "N" + T + "\t1\r\n\r\n" + T + T +
                     "Hindernis\r\n// oben\r\n" + T + "Name" + T + "\tWand" + T + "\r\n" + T + "Farbe" + T + "\trot" + T +
                     "\r\n" + T + "Koor" + T + "\t1\r\n\t1\t2\t3\t0\r\n# nach den Punkten\r\n" + T + "Alt" + T + "\tx" + T +
                     "\r\n// nach Alt\r\n" + T + "Hoehe" + T + "\t4\r\n\r\n#" + T + T + "Hindernis\r\n#" + T + "Name" + T +
                     "\tAlt" + T + "\r\n");
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(file, true));
    ASSERT_EQ(reader.BeginGroup("Hindernis"), 1);
    ASSERT_TRUE(reader.NextElement());
    std::string name, old;
    AV4 points;
    double height = 0;
    reader.VisitString("Name", name);
    reader.VisitV4Vec("Koor", points);
    reader.VisitString("Alt", old);
    reader.VisitReal("Hoehe", height);
    const RKeptElementLines kept = reader.KeptElementLines();

    // Written without the field "Alt".
    const std::string saved = mTemp.File("saved.wlp");
    CDvisitWrite w;
    ASSERT_TRUE(w.Open(saved, true));
    w.BeginGroup("Hindernis", 1);
    w.NewElement(&kept);
    w.VisitString("Name", name);
    w.VisitV4Vec("Koor", points);
    w.VisitReal("Hoehe", height);
    w.EndElement();
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(ReadAll(saved), "\r\n\r\n" + T + T + T + "Hindernis\r\n" + T + "N" + T + "\t1\r\n\r\n" + T + T +
                                  "Hindernis\r\n// oben\r\n" + T + "Name" + T + "\tWand" + T + "\r\n" + T + "Farbe" + T +
                                  "\trot" + T + "\r\n" + T + "Koor" + T + "\t1\r\n\t 1\t 2\t 3\t 0\r\n# nach den Punkten\r\n" +
                                  T + "Hoehe" + T + "\t 4\r\n// nach Alt\r\n\r\n#" + T + T + "Hindernis\r\n#" + T + "Name" + T +
                                  "\tAlt" + T + "\r\n");
}

TEST_F(dan_bTest, FailedSavesAreReportedAndLeaveNothingBehind)
{
    CDvisitWrite missingFolder;
    EXPECT_FALSE(missingFolder.Open(mTemp.File("fehlt/p.wlp"), false));
    EXPECT_FALSE(missingFolder.Close());

    std::filesystem::create_directory(mTemp.Path() / "ordner");
    {
        CDvisitWrite w;
        ASSERT_TRUE(w.Open(mTemp.File("ordner"), false));
        int32_t n = 1;
        w.VisitInt("N", n);
        EXPECT_FALSE(w.Close());
    }
    EXPECT_TRUE(std::filesystem::is_directory(mTemp.Path() / "ordner"));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mTemp.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";

    // An existing project stays as it was when the new one cannot replace it.
    const std::string old = mTemp.Write("alt.wlp", "alt");
    {
        CDvisitWrite w;
        ASSERT_TRUE(w.Open(old, false));
        std::vector<double> huge{1e300};
        w.VisitTenthsVec("T", huge);
        EXPECT_FALSE(w.Close());
    }
    EXPECT_EQ(ReadAll(old), "alt");
}

// A point given in part ends its line at its first value not given, the one form every
// program reads as not given (a value missing before a given one refuses the file, the front
// end's next open included): the reading finds no fault in the text and gives back what was
// written and not given for the rest. A point of no value is written "NaN", so that its line
// stays a point line (a TAB alone is a blank line, which the reading passes over).
TEST_F(dan_bTest, APointEndsItsLineAtItsFirstValueNotGiven)
{
    const double n = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        CV4 point;
        std::string line;
        CV4 read;
    } rows[] = {
        {"all given", {1, 2, 4, 3}, "\t 1\t 2\t 4\t 3", {1, 2, 4, 3}},
        {"bottom not given", {1, 2, 4, n}, "\t 1\t 2\t 4", {1, 2, 4, n}},
        {"top not given before a bottom", {1, 2, n, 3}, "\t 1\t 2", {1, 2, n, n}},
        {"top and bottom not given", {1, 2, n, n}, "\t 1\t 2", {1, 2, n, n}},
        {"y not given", {1, n, 4, 3}, "\t 1", {1, n, n, n}},
        {"nothing given", {n, n, n, n}, "\tNaN", {n, n, n, n}},
    };
    AV4 points;
    std::string lines;
    for (const auto& row : rows) {
        points.push_back(row.point);
        lines += row.line + "\r\n";
    }
    const std::string file = mTemp.File("punkte.wlp");
    CDvisitWrite w;
    ASSERT_TRUE(w.Open(file, false));
    w.BeginGroup("Hindernis", 1);
    w.NewElement();
    w.VisitV4Vec("Koor", points);
    ASSERT_TRUE(w.Close());
    const std::string bytes = ReadAll(file);
    EXPECT_NE(bytes.find(T + "Koor" + T + "\t6\r\n" + lines), std::string::npos) << bytes;
    const CProjectText text = CProjectText::FromFile(file);
    EXPECT_FALSE(text.Fault().has_value()) << text.Fault()->Text();
    EXPECT_FALSE(FirstNumberFault(text, RProjectRun{EProjectReader::FrontEnd}).has_value());
    CProjectText::ForgetLastFile();
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(file, true));
    ASSERT_EQ(reader.BeginGroup("Hindernis"), 1);
    ASSERT_TRUE(reader.NextElement());
    AV4 read;
    reader.VisitV4Vec("Koor", read);
    ASSERT_EQ(read.size(), std::size(rows));
    const auto same = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b; };
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const CV4& expected = rows[i].read;
        EXPECT_TRUE(same(expected.x, read[i].x) && same(expected.y, read[i].y) && same(expected.z, read[i].z) &&
                    same(expected.w, read[i].w));
    }
    // Points of three and of two values end their lines the same way.
    AV3 three{{1, 2, n}, {1, n, 4}, {n, n, n}};
    AV2 two{{1, n}, {n, n}};
    CDvisitWrite w2;
    ASSERT_TRUE(w2.Open(file, false));
    w2.BeginGroup("Hindernis", 1);
    w2.NewElement();
    w2.VisitV3Vec("Koor", three);
    w2.VisitV2Vec("Punkte", two);
    ASSERT_TRUE(w2.Close());
    const std::string shorter = ReadAll(file);
    EXPECT_NE(shorter.find(T + "Koor" + T + "\t3\r\n\t 1\t 2\r\n\t 1\r\n\tNaN\r\n"), std::string::npos) << shorter;
    EXPECT_NE(shorter.find(T + "Punkte" + T + "\t2\r\n\t 1\r\n\tNaN\r\n"), std::string::npos) << shorter;
}

// A place of one value before those not given is written whole, "NaN" for each of the others:
// a receiver whose y and height are not given is no polyline's count line (its place cut after
// x would be one). Other places end their line at their first value not given, as before. Each
// reading of the saved file, the project's and the front end's, gives back what was written.
TEST_F(dan_bTest, APlaceGivenInPartIsWrittenWholeAndReadsBackAsItWas)
{
    const double n = std::numeric_limits<double>::quiet_NaN();
    CV3 koor{2612600, n, n};
    CV2 corner{2612600, n};
    CV4 edge{1, 2, n, n};
    CV2b pair{5, n};
    CV3 target{n, n, n};
    const std::string file = mTemp.File("teil.wlp");
    {
        CDvisitWrite w;
        ASSERT_TRUE(w.Open(file, false));
        w.BeginGroup("Empfangspunkt", 1);
        w.NewElement();
        std::string name = "EP1";
        w.VisitString("Name", name);
        w.VisitV3("Koor", koor);
        w.VisitV2("Ecke", corner);
        w.VisitV4("Kante", edge);
        w.VisitV2b("Paar", pair);
        w.VisitV3("Ziel", target);
        ASSERT_TRUE(w.Close());
    }
    const std::string bytes = ReadAll(file);
    for (const std::string& line : {T + "Koor" + T + "\t2612600\tNaN\tNaN\r\n", T + "Ecke" + T + "\t2612600\tNaN\r\n",
                                    T + "Kante" + T + "\t 1\t 2\r\n", T + "Paar" + T + "\t 5\tNaN\r\n",
                                    T + "Ziel" + T + "\t\r\n"})
        EXPECT_NE(bytes.find(line), std::string::npos) << line << " in " << bytes;
    const CProjectText text = CProjectText::FromFile(file);
    ASSERT_FALSE(text.Fault().has_value()) << text.Fault()->Text();
    EXPECT_FALSE(FirstNumberFault(text, RProjectRun{EProjectReader::FrontEnd}).has_value());
    CProjectText::ForgetLastFile();
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(file, true));
    ASSERT_EQ(reader.BeginGroup("Empfangspunkt"), 1);
    ASSERT_TRUE(reader.NextElement());
    std::string name;
    CV3 koorRead, targetRead;
    CV2 cornerRead;
    CV4 edgeRead;
    CV2b pairRead;
    reader.VisitString("Name", name);
    reader.VisitV3("Koor", koorRead);
    reader.VisitV2("Ecke", cornerRead);
    reader.VisitV4("Kante", edgeRead);
    reader.VisitV2b("Paar", pairRead);
    reader.VisitV3("Ziel", targetRead);
    const auto same = [](const std::vector<double>& a, const std::vector<double>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::isnan(a[i]) ? !std::isnan(b[i]) : a[i] != b[i])
                return false;
        return a.size() == b.size();
    };
    EXPECT_TRUE(same({koorRead.x, koorRead.y, koorRead.z}, {koor.x, koor.y, koor.z}));
    EXPECT_TRUE(same({cornerRead.x, cornerRead.y}, {corner.x, corner.y}));
    EXPECT_TRUE(same({edgeRead.x, edgeRead.y, edgeRead.z, edgeRead.w}, {edge.x, edge.y, edge.z, edge.w}));
    EXPECT_TRUE(same({pairRead.first, pairRead.second}, {pair.first, pair.second}));
    EXPECT_TRUE(same({targetRead.x, targetRead.y, targetRead.z}, {n, n, n}));
}

// Every number is written so that it reads back as the same double: with 15 significant
// digits where they do (every number a user types, so the files written keep their form),
// with the few more it needs where 15 digits would read back as another number, or as none
// (the largest double would become 1.79769313486232E308, beyond the range, and every program
// would refuse the file). A number no text reads back as (an infinity) fails the save, and
// the file stays as it was.
TEST_F(dan_bTest, EveryNumberIsWrittenSoThatItReadsBackAsItself)
{
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {7, " 7"},
        {4.125, "4.125"},
        {2612600.126, "2612600.126"},
        {1e15, "1E015"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.123456789012345678, "0.12345678901234568"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157E308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
    };
    const std::string file = mTemp.File("zahlen.wlp");
    {
        CDvisitWrite w;
        ASSERT_TRUE(w.Open(file, false));
        w.BeginGroup("Meteosituation", 1);
        w.NewElement();
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            double v = rows[i].value;
            w.VisitReal("R" + std::to_string(i), v);
        }
        CV3 place{rows[6].value, rows[4].value, rows[8].value};
        w.VisitV3("Koor", place);
        ASSERT_TRUE(w.Close());
    }
    const std::string bytes = ReadAll(file);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_NE(bytes.find(T + "R" + std::to_string(i) + T + "\t" + rows[i].text + "\r\n"), std::string::npos)
            << rows[i].text << " in " << bytes;
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(file, true));
    ASSERT_EQ(reader.BeginGroup("Meteosituation"), 1);
    ASSERT_TRUE(reader.NextElement());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        double read = 0;
        reader.VisitReal("R" + std::to_string(i), read);
        EXPECT_EQ(read, rows[i].value) << rows[i].text;
    }
    CV3 place;
    reader.VisitV3("Koor", place);
    EXPECT_EQ(place.x, rows[6].value);
    EXPECT_EQ(place.y, rows[4].value);
    EXPECT_EQ(place.z, rows[8].value);
    reader.Close();

    const std::string old = mTemp.Write("alt.wlp", "alt");
    for (const double endless : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        CDvisitWrite w;
        ASSERT_TRUE(w.Open(old, false));
        w.BeginGroup("Meteosituation", 1);
        w.NewElement();
        double v = endless;
        w.VisitReal("Temp_10m", v);
        EXPECT_FALSE(w.Close());
        EXPECT_EQ(ReadAll(old), "alt");
    }
}

// ---------------------------------------------------------------------------------------
// Reader.

// What the reading program finds in the reader fixture.
struct ReadResult {
    int32_t receivers = 0;
    std::string name1, name2, comment1, comment2;
    CV3 koor1, koor2;
    double height = 0, empty = -1;
    bool flag = false, flag2 = true;
    bool moreElements = true;
    int32_t sources = 0;
    std::string sourceName;
    AV4 outline;
};

ReadResult ReadFixture(const std::string& file)
{
    ReadResult r;
    CDvisitRead reader;
    EXPECT_TRUE(reader.Open(file, true));
    r.receivers = reader.BeginGroup("Empfangspunkt");
    EXPECT_TRUE(reader.NextElement());
    reader.VisitString("Name", r.name1);
    reader.VisitV3("Koor", r.koor1);
    reader.VisitReal("Hoehe", r.height);
    reader.VisitReal("Leer", r.empty);
    reader.VisitBool("Flag", r.flag);
    reader.VisitBool("Flag2", r.flag2);
    reader.MarkComment();
    reader.VisitString("Bemerkung", r.comment1);
    EXPECT_TRUE(reader.NextElement());
    reader.VisitString("Name", r.name2);
    reader.MarkComment();
    reader.VisitString("Bemerkung", r.comment2);
    reader.VisitV3("Koor", r.koor2);
    r.moreElements = reader.NextElement();
    // The sources stand before the receivers: found by reading once more from the start.
    r.sources = reader.BeginGroup("Quelle");
    EXPECT_TRUE(reader.NextElement());
    reader.VisitString("Name", r.sourceName);
    reader.VisitV4Vec("Koor", r.outline);
    // A group the file does not hold: its box says the file ends before it.
    EXPECT_EQ(CodeOf([&] { reader.BeginGroup("Hindernis"); }), 221);
    reader.Close();
    return r;
}

TEST_F(dan_bTest, ReaderGivesTheSameValuesForEveryLineEndAndTheMark)
{
    for (const char* form : {"reader_crlf.wlp", "reader_lf.wlp", "reader_cr.wlp", "reader_bom.wlp"}) {
        SCOPED_TRACE(form);
        ScriptedUi ui({mrYes});
        const ReadResult r = ReadFixture(kData + "/" + form);
        EXPECT_EQ(r.receivers, 2);
        EXPECT_EQ(r.name1, "E1 L\xE4rm");
        EXPECT_EQ(r.koor1.x, 2600000.5);
        EXPECT_EQ(r.koor1.y, 1200000.25);
        EXPECT_EQ(r.koor1.z, 1.5);
        EXPECT_TRUE(std::isnan(r.height));
        // An empty number is not given, as "nan" is: every reader of a project takes it so.
        EXPECT_TRUE(std::isnan(r.empty));
        EXPECT_TRUE(r.flag);
        EXPECT_FALSE(r.flag2);
        EXPECT_EQ(r.comment1, "");
        EXPECT_EQ(r.name2, "E2");
        EXPECT_EQ(r.comment2, "Notiz");
        EXPECT_EQ(r.koor2.x, 1.0);
        EXPECT_EQ(r.koor2.z, 3.0);
        EXPECT_FALSE(r.moreElements);
        EXPECT_EQ(r.sources, 1);
        EXPECT_EQ(r.sourceName, "Q1");
        ASSERT_EQ(r.outline.size(), 2u);
        // The first point's upper edge lies above its lower one: no question. The second
        // asks once, and Yes swaps its two heights.
        EXPECT_EQ(r.outline[0].z, 4.0);
        EXPECT_EQ(r.outline[0].w, 3.0);
        EXPECT_EQ(r.outline[1].z, 8.0);
        EXPECT_EQ(r.outline[1].w, 7.0);
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[0].caption, "Quelle, Koor");
        EXPECT_EQ(ui.boxes[0].text, "\n\t5.5\t 6\t 7\t 8\n\n" + msg8652[0]);
        EXPECT_EQ(ui.boxes[1].text, Format(msg8469d, {"Hindernis", kData + "/" + form}));
    }
}

TEST_F(dan_bTest, AnsweringNoKeepsTheHeights)
{
    ScriptedUi ui({mrNo});
    const ReadResult r = ReadFixture(kData + "/reader_lf.wlp");
    ASSERT_EQ(r.outline.size(), 2u);
    EXPECT_EQ(r.outline[1].z, 7.0);
    EXPECT_EQ(r.outline[1].w, 8.0);
}

TEST_F(dan_bTest, OpeningEmptyMissingAndHeaderlessFiles)
{
    CDvisitRead reader;
    EXPECT_EQ(CodeOf([&] { reader.Open(mTemp.File("fehlt.wlp"), true); }), 219);
    EXPECT_FALSE(reader.Open(mTemp.File("fehlt.wlp"), false));
    // A file without a significant line opens only when it must, and then it is refused as
    // no project: it has no start line.
    const std::string empty = mTemp.Write("leer.wlp", "// nur Kommentar\r\n\r\n   \r\n");
    EXPECT_FALSE(reader.Open(empty, false));
    {
        ScriptedUi ui;
        EXPECT_THROW(reader.Open(empty, true), CErrProjectRefused);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Format(msg8428g, {empty, msg4101s.Text()}));
    }
    // Nor is a file whose groups stand without a start line before them.
    const std::string bare = mTemp.Write("ohne.wlp", "\xA8\xA8\xA8G\r\n\xA8N\xA8\t1\r\n\xA8\xA8G\r\n\xA8X\xA8\t3\r\n");
    {
        ScriptedUi ui;
        EXPECT_THROW(reader.Open(bare, true), CErrProjectRefused);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Format(msg8428g, {bare, Format(msg4101r, {1, "\xA8\xA8\xA8G"})}));
    }
    const std::string file = mTemp.Write("mit.wlp", "\xA8Start\xA8\r\n\xA8\xA8\xA8G\r\n\xA8N\xA8\t1\r\n\xA8\xA8G\r\n\xA8X\xA8\t3\r\n");
    ASSERT_TRUE(reader.Open(file, true));
    EXPECT_EQ(reader.BeginGroup("G"), 1);
    EXPECT_TRUE(reader.NextElement());
    int32_t x = 0;
    reader.VisitInt("X", x);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(CodeOf([&] { reader.BeginGroup(""); }), 219);
}

// Each operation that meets another line than its key line shows msg8469f with the key, the
// number of that line and the file, and that line; it throws its code, and the next field
// then reads that line.
TEST_F(dan_bTest, MisplacedLinesAreReportedAndGivenBack)
{
    const std::string file =
        mTemp.Write("falsch.wlp", "\xA8Start\xA8\r\n\xA8\xA8\xA8G\r\n\xA8N\xA8\t1\r\n\xA8\xA8G\r\n\xA8Other\xA8\tda\xA8\r\n");
    struct Op {
        const char* name;
        int32_t code;
        std::function<void(CDvisitRead&)> call;
    };
    const Op ops[] = {
        {"int", 222, [](CDvisitRead& r) { int32_t v; r.VisitInt("Wanted", v); }},
        {"real", 223, [](CDvisitRead& r) { double v; r.VisitReal("Wanted", v); }},
        {"bool", 223, [](CDvisitRead& r) { bool v; r.VisitBool("Wanted", v); }},
        {"string", 224, [](CDvisitRead& r) { std::string v; r.VisitString("Wanted", v); }},
        {"word", 226, [](CDvisitRead& r) { std::string v; r.VisitWord("Wanted", v); }},
        {"words2", 226, [](CDvisitRead& r) { std::string a, b; r.VisitWords2("Wanted", a, b); }},
        {"v2", 232, [](CDvisitRead& r) { CV2 v; r.VisitV2("Wanted", v); }},
        {"v3", 233, [](CDvisitRead& r) { CV3 v; r.VisitV3("Wanted", v); }},
        {"v4", 233, [](CDvisitRead& r) { CV4 v; r.VisitV4("Wanted", v); }},
        {"v2b", 234, [](CDvisitRead& r) { CV2b v; r.VisitV2b("Wanted", v); }},
        {"int vector", 235, [](CDvisitRead& r) { std::vector<int32_t> v; r.VisitIntVec("Wanted", v); }},
        {"real vector", 236, [](CDvisitRead& r) { std::vector<double> v; r.VisitRealVec("Wanted", v); }},
        {"text vector", 237, [](CDvisitRead& r) { std::vector<std::string> v; r.VisitStringVec("Wanted", v); }},
        {"2-D points", 239, [](CDvisitRead& r) { AV2 v; r.VisitV2Vec("Wanted", v); }},
        {"3-D points", 240, [](CDvisitRead& r) { AV3 v; r.VisitV3Vec("Wanted", v); }},
        {"4-D points", 240, [](CDvisitRead& r) { AV4 v; r.VisitV4Vec("Wanted", v); }},
        {"pairs", 241, [](CDvisitRead& r) { std::vector<CV2b> v; r.VisitV2bVec("Wanted", v); }},
        {"octaves", 242, [](CDvisitRead& r) { CGVec9 v; r.VisitOctBands("Wanted", v); }},
        {"third octaves", 243, [](CDvisitRead& r) { CGVec27 v; r.VisitThirdOctBands("Wanted", v); }},
        {"8 values", 244, [](CDvisitRead& r) { std::array<double, 8> v; r.VisitReal8("Wanted", v); }},
        {"26 values", 244, [](CDvisitRead& r) { std::array<double, 26> v; r.VisitReal26("Wanted", v); }},
        {"tenths", 245, [](CDvisitRead& r) { std::vector<double> v; r.VisitTenthsVec("Wanted", v); }},
    };
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        ScriptedUi ui;
        CDvisitRead reader;
        ASSERT_TRUE(reader.Open(file, true));
        ASSERT_EQ(reader.BeginGroup("G"), 1);
        ASSERT_TRUE(reader.NextElement());
        EXPECT_EQ(CodeOf([&] { op.call(reader); }), op.code);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].caption, "Wanted");
        // The line that came instead, with its number, and the file.
        EXPECT_EQ(ui.boxes[0].text, "Bitte die Projektdatei manuell korrigieren. Es wird die Zeile mit 'Wanted' "
                                    "erwartet. Aber in Zeile 5 der Datei " + file + " kommt die Zeile:  \n\r\xA8Other\xA8\tda\xA8");
        std::string next;
        reader.VisitString("Other", next);
        EXPECT_EQ(next, "da");
    }
}

// A file that ends before the project does (cut after a group line, in an element that lacks
// its last field, before a group the program reads) is refused by one box naming the file,
// the group, the element with the name read of it, and the line expected (the group itself
// where the file does not hold it: the box shows none of the file's markers); the error says
// it was shown. A file cut between two elements counted or inside a line is refused by the
// reading as every program refuses it, with the line at fault, before anything is read.
TEST_F(dan_bTest, AFileThatEndsEarlyNamesTheGroupAndTheElement)
{
    const std::string head = "\xA8Start\xA8\r\n\xA8\xA8\xA8Quelle\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::function<void(CDvisitRead&)> read;
        std::function<std::string(const std::string&)> box;
        int32_t code;
        bool ends; // the box says where the file ends (CErrProjectFileEnds)
    } rows[] = {
        {"no count line", head, [](CDvisitRead&) {},
         [](const std::string& file) { return Format(msg8469c, {"Quelle", "N", file}); }, 222, true},
        {"second element missing",
         head + "\xA8N\xA8\t2\r\n\xA8\xA8Quelle\r\n\xA8Name\xA8\tStand 300m\xA8\r\n",
         [](CDvisitRead&) {},
         [](const std::string& file) { return Format(msg8428b, {file, 3, "\xA8N\xA8\t2"}); }, 222, false},
        {"cut inside the name",
         head + "\xA8N\xA8\t1\r\n\xA8\xA8Quelle\r\n\xA8Name\xA8\tPisto",
         [](CDvisitRead&) {},
         [](const std::string& file) {
             return Format(msg8428e, {file, Format(msg4101n, {5, "\xA8Name\xA8 Pisto"})});
         }, 221, false},
        {"the last field missing",
         head + "\xA8N\xA8\t1\r\n\xA8\xA8Quelle\r\n\xA8Name\xA8\tPisto\xA8\r\n",
         [](CDvisitRead& r) {
             r.BeginGroup("Quelle");
             r.NextElement();
             std::string name;
             r.VisitString("Name", name);
             EXPECT_EQ(name, "Pisto");
             CV3 muzzle;
             r.VisitV3("Koor", muzzle);
         },
         [](const std::string& file) { return Format(msg8469b, {"Quelle", "1 (Pisto)", "Koor", file}); }, 233, true},
        {"a group the file does not hold",
         head + "\xA8N\xA8\t0\r\n",
         [](CDvisitRead& r) {
             r.BeginGroup("Quelle");
             r.BeginGroup("Hindernis");
         },
         [](const std::string& file) { return Format(msg8469d, {"Hindernis", file}); }, 221, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = mTemp.Write("gekuerzt.wlp", row.bytes);
        ScriptedUi ui;
        CDvisitRead reader;
        bool ends = false;
        bool shown = false;
        int32_t code = 0;
        try {
            reader.Open(file, true);
            row.read(reader);
        } catch (const CErrProjectFileEnds& e) {
            ends = shown = true;
            code = e.Code();
        } catch (const CErrProjectRefused& e) {
            shown = true;
            code = e.Code();
        } catch (const CErr& e) {
            code = e.Code();
        }
        EXPECT_TRUE(shown);
        EXPECT_EQ(ends, row.ends);
        EXPECT_EQ(code, row.code);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].text, row.box(file));
        EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
    }
}

// A file cut in the middle of an element has no line where the key line should be: the box
// says that the file ends there, in which group and element, instead of announcing a line it
// does not show.
TEST_F(dan_bTest, AFileCutInTheMiddleOfAnElementSaysItEnds)
{
    const std::string file = mTemp.Write("gekuerzt.wlp", "\xA8Start\xA8\r\n\xA8\xA8\xA8Hindernis\r\n\xA8N\xA8\t1\r\n"
                                                         "\xA8\xA8Hindernis\r\n\xA8Name\xA8\tW1\xA8\r\n\r\n");
    ScriptedUi ui;
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(file, true));
    ASSERT_EQ(reader.BeginGroup("Hindernis"), 1);
    ASSERT_TRUE(reader.NextElement());
    std::string name;
    reader.VisitString("Name", name);
    EXPECT_EQ(CodeOf([&] { AV4 points; reader.VisitV4Vec("Koor", points); }), 240);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Fehler");
    EXPECT_EQ(ui.boxes[0].text, "Die Projektdatei endet vorzeitig: In der Gruppe 'Hindernis' wird beim Element 1 (W1) "
                                "die Zeile mit 'Koor' erwartet. Das Projekt wird nicht ge\xF6" "ffnet.\nDatei: " +
                                    file);
}

TEST_F(dan_bTest, CountsAreCheckedBeforeAnythingIsAllocated)
{
    // A count is never trusted for allocation: the values are those the line holds, the
    // points those that follow; a count that differs is refused.
    const struct {
        const char* name;
        std::string lines;
        std::function<void(CDvisitRead&)> read;
        int32_t code;
        bool fileEnds; // the points end with the file: its box says so
    } rows[] = {
        {"negative points", "\xA8K\xA8\t-1\n\xA8L\xA8\t1\n", [](CDvisitRead& r) { AV3 v; r.VisitV3Vec("K", v); }, 240, false},
        {"huge points", "\xA8K\xA8\t2147483647\n", [](CDvisitRead& r) { AV3 v; r.VisitV3Vec("K", v); }, 240, true},
        {"huge list", "\xA8K\xA8\t2147483647\t1\t2\n", [](CDvisitRead& r) { std::vector<int32_t> v; r.VisitIntVec("K", v); },
         235, false},
        {"negative list", "\xA8K\xA8\t-1\n", [](CDvisitRead& r) { std::vector<double> v; r.VisitRealVec("K", v); }, 236, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = mTemp.Write("n.wlp", "\xA8Start\xA8\n\xA8\xA8\xA8G\n\xA8N\xA8\t1\n\xA8\xA8G\n" + row.lines);
        ScriptedUi ui;
        CDvisitRead reader;
        ASSERT_TRUE(reader.Open(file, true));
        reader.BeginGroup("G");
        reader.NextElement();
        EXPECT_EQ(CodeOf([&] { row.read(reader); }), row.code);
        if (row.fileEnds) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, Format(msg8469b, {"G", "1", "K", file}));
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
    }
    // Point lines other than the count announces, and a group count below 0: the reading
    // refuses the file before anything is read.
    for (const std::string& body : {std::string("\xA8N\xA8\t1\n\xA8\xA8G\n\xA8K\xA8\t-1\n\t1\t2\t3\n"),
                                    std::string("\xA8N\xA8\t1\n\xA8\xA8G\n\xA8K\xA8\t2147483647\n\t1\t2\t3\n"),
                                    std::string("\xA8N\xA8\t-3\n")}) {
        SCOPED_TRACE(body);
        const std::string file = mTemp.Write("g.wlp", "\xA8Start\xA8\n\xA8\xA8\xA8G\n" + body);
        ScriptedUi ui;
        CDvisitRead reader;
        EXPECT_NE(CodeOf([&] { reader.Open(file, true); }), 0);
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
}

// A whole number (an int field, a list's or a polyline's count) is read by the project's one
// rule and refused naming its line when it is none: never by its leading digits ("2,5" as 2,
// "1e3" as 1) and never as 0 ("x" read as a list of no points).
TEST_F(dan_bTest, WholeNumbersAndCountsThatAreNoneAreRefusedWithTheirLine)
{
    const struct {
        const char* name;
        std::string lines;
        std::function<int32_t(CDvisitRead&)> read; // the first value read
        const char* refusal;                       // a piece of the box's text; null: read
        int32_t value;
    } rows[] = {
        {"int", "\xA8K\xA8\t3\n", [](CDvisitRead& r) { int32_t v = -1; r.VisitInt("K", v); return v; }, nullptr, 3},
        {"int not given", "\xA8K\xA8\t\n", [](CDvisitRead& r) { int32_t v = -1; r.VisitInt("K", v); return v; }, nullptr, 0},
        {"int with a decimal comma", "\xA8K\xA8\t2,5\n", [](CDvisitRead& r) { int32_t v = -1; r.VisitInt("K", v); return v; },
         "ist keine ganze Zahl", 0},
        {"int with an exponent", "\xA8K\xA8\t1e3\n", [](CDvisitRead& r) { int32_t v = -1; r.VisitInt("K", v); return v; },
         "ist keine ganze Zahl", 0},
        {"int 2.0", "\xA8K\xA8\t2.0\n", [](CDvisitRead& r) { int32_t v = -1; r.VisitInt("K", v); return v; },
         "ist keine ganze Zahl", 0},
        {"list count x", "\xA8K\xA8\tx\n", [](CDvisitRead& r) { std::vector<int32_t> v{7}; r.VisitIntVec("K", v); return int32_t(v.size()); },
         "ist keine Zahl", 0},
        {"list value 2,5", "\xA8K\xA8\t2\t1\t2,5\n",
         [](CDvisitRead& r) { std::vector<int32_t> v; r.VisitIntVec("K", v); return int32_t(v.size()); }, "ist keine ganze Zahl", 0},
        {"point count x", "\xA8K\xA8\tx\n\xA8L\xA8\t1\n", [](CDvisitRead& r) { AV3 v(1); r.VisitV3Vec("K", v); return int32_t(v.size()); },
         "ist keine Zahl", 0},
        {"point count 1,0", "\xA8K\xA8\t1,0\n\t1\t2\t3\n",
         [](CDvisitRead& r) { AV3 v; r.VisitV3Vec("K", v); return int32_t(v.size()); }, "ist keine ganze Zahl", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = mTemp.Write("w.wlp", "\xA8Start\xA8\n\xA8\xA8\xA8G\n\xA8N\xA8\t1\n\xA8\xA8G\n" + row.lines);
        ScriptedUi ui;
        CDvisitRead reader;
        bool opened = false;
        if (CodeOf([&] { opened = reader.Open(file, true); }) != 0 || !opened) {
            // The reading refuses a point count that is none before anything is read.
            EXPECT_NE(row.refusal, nullptr);
            continue;
        }
        reader.BeginGroup("G");
        reader.NextElement();
        int32_t value = -1;
        const int32_t code = CodeOf([&] { value = row.read(reader); });
        if (row.refusal == nullptr) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(value, row.value);
            EXPECT_TRUE(ui.boxes.empty());
            continue;
        }
        EXPECT_NE(code, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("Zeile 5: "), std::string::npos) << ui.boxes[0].text;
        EXPECT_NE(ui.boxes[0].text.find(row.refusal), std::string::npos) << ui.boxes[0].text;
    }
}

// Every operation written and read back gives the value written; texts come back with "_"
// for the mark, and blanks for line breaks and tabs.
TEST_F(dan_bTest, EveryOperationRoundTrips)
{
    struct Values {
        int32_t i = -12;
        double r = 1234.5678;
        bool b = true;
        std::string s = "Zeile 1\nZeile " + T + "2\r\nZeile\t3\rEnde";
        std::string sk = "Text";
        std::string key2Text;
        int32_t key2Int = 0;
        bool isText = false;
        std::string word = "Wort";
        std::string w1 = "eins", w2 = "zwei", w3 = "drei", w4 = "vier", w5 = "fuenf";
        CV2 v2{1.25, -2};
        CV3 v3{2600000.5, 1200000, 432.1};
        CV4 v4{1, 2, 3, 4};
        CV2b v2b{0.5, 7};
        std::vector<int32_t> iv{3, -1, 0, 7};
        std::vector<double> rv{0.1, 1e-7, 3};
        std::vector<std::string> sv{"a", "b\nc", ""};
        AV2 p2{{1, 2}, {3, 4}};
        AV3 p3{{1, 2, 3}};
        AV4 p4{{1, 2, 9, 3}, {5, 6, 8, 7}};
        std::vector<CV2b> pb{{1, 2}, {3, 4}, {5, 6}};
        CGVec9 oct{2.5};
        CGVec27 third{-1};
        std::array<double, 8> r8{1.234, 2, 3, 4, 5, 6, 7, 8};
        std::array<double, 26> r26{};
        std::vector<double> tenths;
        std::string comment = "Kommentar";
    };
    auto visitAll = [](CDvisit& v, Values& x) {
        v.VisitInt("I", x.i);
        v.VisitReal("R", x.r);
        v.VisitBool("B", x.b);
        v.VisitString("S", x.s);
        v.VisitStringOrInt("SK", "IK", x.sk, x.key2Int, x.isText);
        v.VisitWord("W", x.word);
        v.VisitWords2("W2", x.w1, x.w2);
        v.VisitWords3("W3", x.w3, x.w4, x.w5);
        v.VisitV2("V2", x.v2);
        v.VisitV3("V3", x.v3);
        v.VisitV4("V4", x.v4);
        v.VisitV2b("V2b", x.v2b);
        v.VisitIntVec("IV", x.iv);
        v.VisitRealVec("RV", x.rv);
        v.VisitStringVec("SV", x.sv);
        v.VisitV2Vec("P2", x.p2);
        v.VisitV3Vec("P3", x.p3);
        v.VisitV4Vec("P4", x.p4);
        v.VisitV2bVec("PB", x.pb);
        v.VisitOctBands("OCT", x.oct);
        v.VisitThirdOctBands("TER", x.third);
        v.VisitReal8("R8", x.r8);
        v.VisitReal26("R26", x.r26);
        v.VisitTenthsVec("TEN", x.tenths);
        v.MarkComment();
        v.VisitString("Bemerkung", x.comment);
    };
    Values written;
    for (int i = 0; i < 26; ++i)
        written.r26[static_cast<std::size_t>(i)] = i * 1.5;
    for (int i = 0; i < 13; ++i)
        written.tenths.push_back(i * 0.7);
    const std::string file = mTemp.File("rund.wlp");
    CDvisitWrite w;
    ASSERT_TRUE(w.Open(file, false));
    w.BeginGroup("G", 1);
    w.NewElement();
    visitAll(w, written);
    ASSERT_TRUE(w.Close());

    Values read;
    read.i = 0;
    read.r = 0;
    read.b = false;
    read.s = read.sk = read.word = read.w1 = read.w2 = read.w3 = read.w4 = read.w5 = read.comment = "";
    read.iv.clear();
    read.rv.clear();
    read.sv.clear();
    read.p2.clear();
    read.p3.clear();
    read.p4.clear();
    read.pb.clear();
    read.oct = CGVec9();
    read.third = CGVec27();
    read.r8 = {};
    read.tenths.assign(13, 0.0);
    ScriptedUi ui;
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(file, true));
    ASSERT_EQ(reader.BeginGroup("G"), 1);
    ASSERT_TRUE(reader.NextElement());
    visitAll(reader, read);
    EXPECT_TRUE(ui.boxes.empty());

    EXPECT_EQ(read.i, -12);
    EXPECT_EQ(read.r, 1234.5678);
    EXPECT_TRUE(read.b);
    EXPECT_EQ(read.s, "Zeile 1 Zeile _2 Zeile 3 Ende");
    EXPECT_EQ(read.sk, "Text");
    EXPECT_TRUE(read.isText);
    EXPECT_EQ(read.word, "Wort");
    EXPECT_EQ(read.w1 + read.w2 + read.w3 + read.w4 + read.w5, "einszweidreivierfuenf");
    EXPECT_EQ(read.v2.x, 1.25);
    EXPECT_EQ(read.v2.y, -2.0);
    EXPECT_EQ(read.v3.x, 2600000.5);
    EXPECT_EQ(read.v3.z, 432.1);
    EXPECT_EQ(read.v4.w, 4.0);
    EXPECT_EQ(read.v2b.first, 0.5);
    EXPECT_EQ(read.v2b.second, 7.0);
    EXPECT_EQ(read.iv, written.iv);
    EXPECT_EQ(read.rv, written.rv);
    EXPECT_EQ(read.sv, (std::vector<std::string>{"a", "b c", ""}));
    ASSERT_EQ(read.p2.size(), 2u);
    EXPECT_EQ(read.p2[1].y, 4.0);
    ASSERT_EQ(read.p3.size(), 1u);
    EXPECT_EQ(read.p3[0].z, 3.0);
    ASSERT_EQ(read.p4.size(), 2u);
    EXPECT_EQ(read.p4[1].w, 7.0);
    ASSERT_EQ(read.pb.size(), 3u);
    EXPECT_EQ(read.pb[2].second, 6.0);
    EXPECT_TRUE(read.oct == written.oct);
    EXPECT_TRUE(read.third == written.third);
    // Four significant digits for the arrays of 8 and 26 values.
    EXPECT_EQ(read.r8[0], 1.234);
    EXPECT_EQ(read.r8[7], 8.0);
    EXPECT_EQ(read.r26[25], 37.5);
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_NEAR(read.tenths[i], std::floor(written.tenths[i] * 10 + 0.5) / 10, 1e-12) << i;
    EXPECT_EQ(read.comment, "Kommentar");
}

TEST_F(dan_bTest, BandAndTenthCountsMustFit)
{
    ScriptedUi ui;
    const struct {
        const char* name;
        std::string lines;
        int32_t code;
    } rows[] = {
        {"eight octaves", "\xA8K\xA8\t8\t1\t2\t3\t4\t5\t6\t7\t8\n", 242},
        {"nine announced, eight given", "\xA8K\xA8\t9\t1\t2\t3\t4\t5\t6\t7\t8\n", 242},
        {"tenths unlike the vector", "\xA8K\xA8\t3\t1\t2\t3\n", 245},
        {"tenths line too short", "\xA8K\xA8\t2\t1\n", 245},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file =
            mTemp.Write("b.wlp", "\xA8Start\xA8\n\xA8\xA8\xA8G\n\xA8N\xA8\t1\n\xA8\xA8G\n" + row.lines);
        CDvisitRead reader;
        ASSERT_TRUE(reader.Open(file, true));
        reader.BeginGroup("G");
        reader.NextElement();
        CGVec9 oct;
        std::vector<double> tenths(2, 0.0);
        if (row.code == 242)
            EXPECT_EQ(CodeOf([&] { reader.VisitOctBands("K", oct); }), 242);
        else
            EXPECT_EQ(CodeOf([&] { reader.VisitTenthsVec("K", tenths); }), 245);
    }
    EXPECT_TRUE(ui.boxes.empty());
}


// ---------------------------------------------------------------------------------------
// Group counts, temporaries of stopped saves, content marks.

// A count line that holds no number of elements refuses the group with one box naming the
// file, the line's number and the line; the scan before an opening finds the same line. A
// count that is a number reads as before.
TEST_F(dan_bTest, GroupCountThatIsNoWholeNumberIsRefusedWithItsLine)
{
    const struct {
        const char* name;
        std::string count;
        int32_t elements; // -1: refused
        bool mismatch = false; // a number, but not that of the two elements
    } rows[] = {{"word", "drei", -1},        {"digits then letters", "3x", -1}, {"empty", "", -1},
                {"negative", "-1", -1},      {"beyond 32 bits", "99999999999", -1},
                {"digits", "2", 2},           {"blanks around", " 2 ", 2},       {"zero", "0", 0, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The count line is line 6: a comment and CR-only line ends before it.
        const std::string countLine = T + "N" + T + "\t" + row.count;
        const std::string file = mTemp.Write(
            "zahl.wlp", "// Kopf\r\n" + T + "Start" + T + "\r\n" + T + T + T + "Andere\r" + T + "N" + T + "\t0\r" + T +
                            T + T + "Quelle\n" + countLine + "\r\n\r\n" + T + T + "Quelle\r\n" + T + "Name" + T +
                            "\tQ1" + T + "\r\n\r\n" + T + T + "Quelle\r\n" + T + "Name" + T + "\tQ2" + T + "\r\n");
        const std::optional<CBadCountLine> found = FindBadGroupCount(file, {"Quelle"});
        ScriptedUi ui;
        CDvisitRead reader;
        if (row.mismatch) {
            // The line reads, but the count is not that of the group's elements: the scan
            // before an opening and the reading refuse it.
            ASSERT_TRUE(found.has_value());
            EXPECT_TRUE(found->Mismatch);
            EXPECT_EQ(found->Number, 6);
            EXPECT_EQ(found->Text, countLine);
            EXPECT_EQ(CodeOf([&] { reader.Open(file, true); }), 222);
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, Format(msg8428b, {file, 6, countLine}));
            continue;
        }
        if (row.elements >= 0) {
            EXPECT_FALSE(found.has_value());
            ASSERT_TRUE(reader.Open(file, true));
            EXPECT_EQ(reader.BeginGroup("Quelle"), row.elements);
            EXPECT_TRUE(ui.boxes.empty());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->Number, 6);
        EXPECT_EQ(found->Text, countLine);
        EXPECT_EQ(CodeOf([&] { reader.Open(file, true); }), 222);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].text, "Projektdatei ist fehlerhaft: Die Anzahl der Elemente einer Gruppe ist keine "
                                    "ganze Zahl. Das Projekt wird nicht ge\xF6" "ffnet.\nDatei: " +
                                        file + "\nZeile 6: " + countLine);
    }
    // No reader takes a count by its leading digits.
    EXPECT_THROW(StdToInt("3x"), EConvertError);
    EXPECT_THROW(StdToInt("drei"), EConvertError);
}

// The scan looks at the count line of every group of the file, as the calculation programs
// and the multi-run driver do (a group the front end does not show refuses the file for them
// too), and finds a group's count line after its marker wherever the group stands.
TEST_F(dan_bTest, ScanForBadCountsLooksAtEveryGroup)
{
    const std::string tail = T + T + T + "Quelle\r\n" + T + "N" + T + "\t0\r\n" + T + T + T + "Ziel\r\n" + T + "N" + T + "\t1x\r\n";
    const std::string foreign =
        mTemp.Write("gruppen.wlp", T + "Start" + T + "\r\n" + T + T + T + "Fremd\r\n" + T + "N" + T + "\tviele\r\n" + tail);
    for (const std::vector<std::string>& keys : {std::vector<std::string>{"Quelle"}, {"Quelle", "Ziel"}}) {
        const std::optional<CBadCountLine> found = FindBadGroupCount(foreign, keys);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->Number, 3);
        EXPECT_EQ(found->Text, T + "N" + T + "\tviele");
    }
    const std::string file =
        mTemp.Write("gruppen.wlp", T + "Start" + T + "\r\n" + T + T + T + "Fremd\r\n" + T + "N" + T + "\t0\r\n" + tail);
    const std::optional<CBadCountLine> found = FindBadGroupCount(file, {"Quelle"});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Number, 7);
    EXPECT_EQ(found->Text, T + "N" + T + "\t1x");
    EXPECT_FALSE(FindBadGroupCount(mTemp.File("fehlt.wlp"), {"Quelle"}).has_value());
}

// The count lines that the kernel and the multi-run driver judge by the same rule: the front
// end opens a group of three with the same count, or refuses the line in the scan before an
// opening and in the reading, with the box that names the file, the line's number (4) and
// the line.
TEST_F(dan_bTest, CountLinesAreJudgedAsTheCalculationProgramsJudgeThem)
{
    for (const test_support::RCountLineRow& row : test_support::CountLineRows()) {
        SCOPED_TRACE(row.Name);
        std::string text = T + "Start" + T + "\r\n\r\n" + T + T + T + "Quelle\r\n" + row.Line + "\r\n";
        for (const char* name : {"Q1", "Q2", "Q3"})
            text += "\r\n" + T + T + "Quelle\r\n" + T + "Name" + T + "\t" + name + T + "\r\n";
        // A group after them: a fourth source counted meets its group line.
        text += "\r\n" + T + T + T + "Hochblende\r\n" + T + "N" + T + "\t0\r\n";
        const std::string file = mTemp.Write("drei.wlp", text);
        const std::optional<CBadCountLine> found = FindBadGroupCount(file, {"Quelle"});
        ScriptedUi ui;
        CDvisitRead reader;
        int32_t count = -1;
        EXPECT_EQ(ReadElementCount(row.Line, count), row.Accepted || row.Mismatch);
        if (row.Mismatch) {
            // The line is a count, but not that of the three elements: the scan before an
            // opening and the reading refuse it with the same box.
            ASSERT_TRUE(found.has_value());
            EXPECT_TRUE(found->Mismatch);
            EXPECT_EQ(found->Number, 4);
            EXPECT_EQ(found->Text, row.Line);
            ReportBadGroupCount(file, *found);
            EXPECT_EQ(CodeOf([&] { reader.Open(file, true); }), 222);
            ASSERT_EQ(ui.boxes.size(), 2u);
            EXPECT_EQ(ui.boxes[0].text, Format(msg8428b, {file, 4, row.Line}));
            EXPECT_EQ(ui.boxes[1].text, ui.boxes[0].text);
            continue;
        }
        if (row.Accepted) {
            EXPECT_EQ(count, row.Count);
            EXPECT_FALSE(found.has_value());
            ASSERT_TRUE(reader.Open(file, true));
            EXPECT_EQ(reader.BeginGroup("Quelle"), row.Count);
            EXPECT_TRUE(ui.boxes.empty());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->Number, 4);
        EXPECT_EQ(found->Text, row.Line);
        EXPECT_EQ(CodeOf([&] { reader.Open(file, true); }), 222);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Format(msg8428a, {file, 4, row.Line}));
    }
}

// A process id that no longer runs: a child that has ended and been reaped.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// A save removes beside its file what stopped saves of that file left
// ("<file>.~quarvel<pid>.part" of a process that is gone, or of this one); a save still
// running elsewhere, other projects' temporaries and names of another form (a user's
// "<file>.<number>.part" among them) stay.
TEST_F(dan_bTest, ASaveRemovesWhatStoppedSavesOfItsFileLeft)
{
    const std::string gone = std::to_string(EndedProcess());
    const std::string own = std::to_string(getpid());
    const std::string running = std::to_string(getppid());
    // Names inside the programs are Windows-1252, on disk UTF-8.
    const auto onDisk = [&](const std::string& name) { return mTemp.File(platform::Cp1252ToUtf8(name)); };
    const std::string project = mTemp.File("Pl\xE4tze 1.wlp");
    mTemp.Write(platform::Cp1252ToUtf8("Pl\xE4tze 1.wlp"), "alt");
    const std::string mark = ".~quarvel";
    const std::vector<std::string> removed = {"Pl\xE4tze 1.wlp" + mark + gone + ".part",
                                              "Pl\xE4tze 1.wlp" + mark + own + ".part"};
    const std::vector<std::string> kept = {"Pl\xE4tze 1.wlp" + mark + running + ".part",
                                           "Anderes.wlp" + mark + gone + ".part",
                                           "Pl\xE4tze 1.wlp" + mark + gone + ".part.dbf",
                                           "Pl\xE4tze 1.wlp" + mark + "x" + gone + ".part",
                                           "Pl\xE4tze 1.wl" + mark + gone + ".part",
                                           "Pl\xE4tze 1.wlp" + mark + gone,
                                           "Pl\xE4tze 1.wlp." + gone + ".part",
                                           "Pl\xE4tze 1.wlp.2023.part"};
    for (const std::string& name : removed)
        mTemp.Write(platform::Cp1252ToUtf8(name), "halb");
    for (const std::string& name : kept)
        mTemp.Write(platform::Cp1252ToUtf8(name), "halb");
    CDvisitWrite writer;
    ASSERT_TRUE(writer.Open(project, true));
    int32_t n = 0;
    writer.VisitInt("N", n);
    ASSERT_TRUE(writer.Close());
    for (const std::string& name : removed)
        EXPECT_FALSE(std::filesystem::exists(onDisk(name))) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(ReadAll(onDisk(name)), "halb") << name;
    EXPECT_EQ(ReadAll(onDisk("Pl\xE4tze 1.wlp")), T + "N" + T + "\t0\r\n");
    EXPECT_EQ(platform::RemoveLeftTemporariesOf(project), 0);
}

// A project that is a link to a shared file: the save writes the shared file, keeps its
// permissions (a group may write it) and leaves the link a link.
TEST_F(dan_bTest, SavingALinkedProjectWritesTheFileItNames)
{
    struct MaskOfThisTest {
        mode_t previous = umask(022); // a file made anew would have 0644
        ~MaskOfThisTest() { umask(previous); }
    } mask;
    const std::string shared = mTemp.Write("shared/proj.wlp", "alt");
    ASSERT_EQ(chmod(shared.c_str(), 0664), 0);
    std::filesystem::create_directories(mTemp.File("work"));
    const std::string project = mTemp.File("work/proj.wlp");
    std::filesystem::create_symlink("../shared/proj.wlp", project);
    CDvisitWrite writer;
    ASSERT_TRUE(writer.Open(project, true));
    int32_t n = 7;
    writer.VisitInt("N", n);
    ASSERT_TRUE(writer.Close());
    EXPECT_TRUE(std::filesystem::is_symlink(project));
    EXPECT_EQ(std::filesystem::read_symlink(project), std::filesystem::path("../shared/proj.wlp"));
    EXPECT_EQ(ReadAll(shared), T + "N" + T + "\t7\r\n");
    struct stat status {};
    ASSERT_EQ(stat(shared.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mTemp.File("shared")),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary beside it";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mTemp.File("work")),
                            std::filesystem::directory_iterator()),
              1);
}

// A project folder that every user may write, where "nobody" has put a link of theirs under
// the project's name to a private file of root's: root's save is refused naming that link as
// another user's, the file it names stays byte for byte and the link stays.
TEST_F(dan_bTest, SavingOverAnotherUsersLinkInASharedFolderIsRefused)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "acting as another user needs root";
    const std::string notes = mTemp.Write("privat/notizen.txt", "Notizen von root\n");
    ASSERT_EQ(chmod(notes.c_str(), 0600), 0);
    ASSERT_EQ(chmod(mTemp.File("privat").c_str(), 0700), 0);
    std::filesystem::create_directories(mTemp.File("projekt"));
    ASSERT_EQ(chmod(mTemp.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(mTemp.File("projekt").c_str(), 0777), 0);
    const std::string project = mTemp.File("projekt/proj.wlp");
    ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(notes.c_str(), project.c_str()) == 0 ? 0 : 1; }), 0);
    CDvisitWrite writer;
    const bool opened = writer.Open(project, true);
    int32_t n = 7;
    if (opened)
        writer.VisitInt("N", n);
    EXPECT_FALSE(opened && writer.Close());
    EXPECT_EQ(writer.Error(), platform::kForeignLinkError);
    EXPECT_EQ(platform::LastRefusedEntry(), project);
    EXPECT_EQ(ReadAll(notes), "Notizen von root\n");
    EXPECT_TRUE(std::filesystem::is_symlink(project));
}

TEST_F(dan_bTest, ContentMarksTellContentsApart)
{
    const std::string file = mTemp.Write("m.wlp", "Q1 Q2");
    const std::optional<CFileContentMark> first = ReadContentMark(file);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Size, 5u);
    // The same bytes written again give the same mark; one byte changed, another.
    mTemp.Write("m.wlp", "Q1 Q2");
    EXPECT_EQ(ReadContentMark(file), first);
    mTemp.Write("m.wlp", "Q1 Q3");
    EXPECT_NE(ReadContentMark(file), first);
    EXPECT_FALSE(ReadContentMark(mTemp.File("fehlt.wlp")).has_value());
}

// The save asks for the mark of what stands under the project's name: a pipe or a folder
// there (another user's, in a folder everyone writes) has none, and the save does not wait
// on it. The mark is taken in a child under a bound, which the old open would have exceeded.
TEST_F(dan_bTest, WhatIsNoFileHasNoMarkAndIsNotWaitedOn)
{
    const std::string pipe = mTemp.File("pipe.wlp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string folder = mTemp.File("folder.wlp");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    for (const std::string& name : {pipe, folder}) {
        SCOPED_TRACE(name);
        const test_support::RBoundedRun marked =
            test_support::RunRoutineBounded([&name] { return ReadContentMark(name).has_value() ? 1 : 0; });
        ASSERT_TRUE(marked.Started);
        EXPECT_FALSE(marked.Waited) << "the mark's open waited";
        EXPECT_EQ(marked.ExitCode, 0) << "no mark";
    }
}

} // namespace
