// Tests of the point-result reader: a file laid out as the kernel writes it (program-info
// block, a French caption line commented out, German captions, two receivers' rows, the
// appended project), its LF-only copy, and every failure with its message.

#include "acoustics/sited/Readwlr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include "acoustics/sited/tests/ReceiverNameTable.h"
#include "acoustics/sited/tests/SitedTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;
using test_support::TempFolder;
using sited_test::Replaced;
using sited_test::WithoutCr;

std::string WlrFixture()
{
    return ReadBytes(DataFile("Testanlage_Day.wlr"));
}

class ReadwlrTest : public ::testing::Test {
protected:
    ReadwlrTest() { SetMemoPtr(&mConsole); }
    ~ReadwlrTest() override { SetMemoPtr(nullptr); }

    test_support::ConsoleLines mConsole;
    TempFolder mTemp{"wlr"};
};

void ExpectFixtureRows(const CReadWlr& r)
{
    ASSERT_EQ(r.Rows.size(), 6u);
    const RReadWlr& first = r.Rows[0];
    EXPECT_EQ(first.Receiver, "EP_Nord");
    EXPECT_EQ(first.Building, "-frei-");
    EXPECT_EQ(first.Source, "Stand_300m");
    EXPECT_EQ(first.Weapon, "GEW90");
    EXPECT_FLOAT_EQ(first.LAE, 66.1f);
    EXPECT_FLOAT_EQ(first.LAFmax, 78.4f);
    EXPECT_EQ(first.X, 600500.0);
    EXPECT_EQ(first.Y, 200300.0);
    EXPECT_EQ(first.Z, 4.0);
    const RReadWlr& hof = r.Rows[3];
    EXPECT_EQ(hof.Building, "Hof Q");
    EXPECT_EQ(hof.Source, "Pistole 25m");
    EXPECT_EQ(hof.X, 600550.5);
    EXPECT_EQ(hof.Y, 200310.25);
    EXPECT_EQ(hof.Z, 1.5);
    // A receiver missing from the receiver group.
    EXPECT_EQ(r.Rows[4].Receiver, "EP_Fehlt");
    EXPECT_EQ(r.Rows[4].X, 0.0);
    EXPECT_EQ(r.Rows[4].Y, 0.0);
    EXPECT_EQ(r.Rows[4].Z, 0.0);
    EXPECT_EQ(r.SourceNames, (Astring{"STAND_300M", "PISTOLE 25M"}));
}

TEST_F(ReadwlrTest, ReadsTheKernelsLayout)
{
    for (const bool lf : {false, true}) {
        SCOPED_TRACE(lf ? "LF only" : "CR LF");
        mConsole.lines.clear();
        const std::string file =
            mTemp.Write(lf ? "lf.wlr" : "crlf.wlr", lf ? WithoutCr(WlrFixture()) : WlrFixture());
        CReadWlr r;
        r.LoadFile(file);
        ExpectFixtureRows(r);
        EXPECT_EQ(mConsole.lines,
                  (std::vector<std::string>{msg7061.Text(),
                                            Format(msg7062, {lf ? "lf.wlr" : "crlf.wlr"}),
                                            msg7063.Text(), msg7064.Text()}));
    }
}

// The name rule, on its own and as the reader joins a row to its receiver: each pair of the
// table, one as the rows' receiver and the other as the project's name, the coordinates found
// exactly when the rule says the names are one.
TEST_F(ReadwlrTest, RowsFindTheirReceiverByTheOneNameRule)
{
    const std::string fixture = WlrFixture();
    for (const sited_test::ReceiverNamePair& pair : sited_test::ReceiverNamePairs()) {
        SCOPED_TRACE(pair.a + " | " + pair.b);
        EXPECT_EQ(SameReceiverName(pair.a, pair.b), pair.same);
        EXPECT_EQ(SameReceiverName(pair.b, pair.a), pair.same);
        EXPECT_EQ(ReceiverKey(pair.a) == ReceiverKey(pair.b), pair.same);
        for (const bool swapped : {false, true}) {
            const std::string& row = swapped ? pair.b : pair.a;
            const std::string& project = swapped ? pair.a : pair.b;
            std::string text = Replaced(fixture, "\tEP_Nord\r\n", "\t" + project + "\r\n");
            for (const char* source : {"\tStand_300m\t", "\tPistole 25m\t"})
                text = Replaced(text, "\r\nEP_Nord\t-frei-" + std::string(source),
                                "\r\n" + row + "\t-frei-" + std::string(source));
            CReadWlr r;
            r.LoadFile(mTemp.Write("names.wlr", text));
            ASSERT_EQ(r.Rows.size(), 6u);
            EXPECT_EQ(r.Rows[0].Receiver, row);
            EXPECT_EQ(r.Rows[0].X, pair.same ? 600500.0 : 0.0);
            EXPECT_EQ(r.Rows[1].Y, pair.same ? 200300.0 : 0.0);
            EXPECT_EQ(r.Rows[2].X, 600550.5) << "the other receiver keeps its place";
        }
    }
}

// Of two receivers that the rule takes for one, the first in the project gives the place.
TEST_F(ReadwlrTest, TheFirstReceiverOfANameGivesThePlace)
{
    const std::string text = Replaced(WlrFixture(), "\tEP_Hof\r\n", "\tep_nord \r\n");
    CReadWlr r;
    r.LoadFile(mTemp.Write("twice.wlr", text));
    EXPECT_EQ(r.Rows[0].X, 600500.0);
    EXPECT_EQ(r.Rows[1].Z, 4.0);
    EXPECT_EQ(r.Rows[2].X, 0.0) << "EP_Hof is no longer in the project";
}

TEST_F(ReadwlrTest, Failures)
{
    const std::string fixture = WlrFixture();
    struct Case {
        const char* name;
        std::string file;
        const Alangu& message;
    };
    const Case cases[] = {
        {"missing file", mTemp.File("nichtda.wlr"), msgFileNotFound},
        {"other extension", mTemp.Write("result.txt", fixture), msg7033},
        {"dotted folder, no extension", mTemp.Write("ordner.wlr/result", fixture), msg7033},
        {"no caption line", mTemp.Write("nocaption.wlr",
                                        Replaced(fixture, "Empf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe",
                                                 "A\tB\tC\tD")),
         msg7034},
        {"no receiver group", mTemp.Write("norcv.wlr", Replaced(fixture, "\xA8\xA8\xA8" "Empfangspunkt",
                                                                "\xA8\xA8\xA8" "Empfangspunkte")),
         msg7035},
        {"coordinates with two numbers", mTemp.Write("koor.wlr", Replaced(fixture, "\t600500\t200300\t4.0",
                                                                          "\t600500\t200300")),
         msg7035},
        // A height no user wrote as a number is refused, not rated at 0 m.
        {"a point for a height", mTemp.Write("pointz.wlr", Replaced(fixture, "\t600500\t200300\t4.0",
                                                                   "\t600500\t200300\t.")),
         msg7035},
        {"an exponent for a height", mTemp.Write("expz.wlr", Replaced(fixture, "\t600500\t200300\t4.0",
                                                                     "\t600500\t200300\te1")),
         msg7035},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReadWlr r;
        try {
            r.LoadFile(c.file);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), c.message.Text() + c.file);
        }
    }

    // A level is a number by the project's one rule within the levels a result can hold,
    // refused with the file, its line and the column; a file whose last line lacks its line
    // end was cut inside it.
    const struct {
        const char* name;
        std::string file;
        std::string message;
    } levels[] = {
        {"level that is no number", mTemp.Write("level.wlr", Replaced(fixture, "   66.1", "   x6.1")),
         Format(msg7068, {mTemp.File("level.wlr"), int64_t{19}, std::string("LAE"), std::string("x6.1")})},
        {"a point for a level", mTemp.Write("point.wlr", Replaced(fixture, "   66.1", "   .")),
         Format(msg7068, {mTemp.File("point.wlr"), int64_t{19}, std::string("LAE"), std::string(".")})},
        {"a level beyond a sound", mTemp.Write("huge.wlr", Replaced(fixture, "   66.1", "   1e30")),
         Format(msg7069, {mTemp.File("huge.wlr"), int64_t{19}, std::string("LAE"), std::string("1e30"), "-1000", "250"})},
        {"cut in its last line", mTemp.Write("cut.wlr", fixture.substr(0, fixture.size() - 3)),
         Format(msg7078, {mTemp.File("cut.wlr"), static_cast<int64_t>(std::count(fixture.begin(), fixture.end(), '\n'))})},
    };
    for (const auto& c : levels) {
        SCOPED_TRACE(c.name);
        CReadWlr r;
        try {
            r.LoadFile(c.file);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(ReadwlrTest, SourceNamesOfTheFirstReceiversBlock)
{
    CReadWlr r;
    r.MakeSouceNamesSequence();
    EXPECT_TRUE(r.SourceNames.empty());
    r.Rows = {{"A", 0, 0, 0, "", "s1", "W", 0, 0}, {"A", 0, 0, 0, "", "S2", "W", 0, 0},
              {"B", 0, 0, 0, "", "s1", "W", 0, 0}, {"A", 0, 0, 0, "", "S3", "W", 0, 0}};
    r.MakeSouceNamesSequence();
    EXPECT_EQ(r.SourceNames, (Astring{"S1", "S2"}));
}

TEST(UpperNameExtension, TakesTheExtensionOfTheNameOnly)
{
    EXPECT_EQ(UpperNameExtension("/a/b/Result_Day.wlr"), ".WLR");
    EXPECT_EQ(UpperNameExtension("/a/b.wlm/Result"), "");
    EXPECT_EQ(UpperNameExtension("x.tar.WlM"), ".WLM");
    EXPECT_EQ(UpperNameExtension("noext"), "");
}

} // namespace
