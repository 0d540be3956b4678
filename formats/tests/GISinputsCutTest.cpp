// Tests of the attribute-table reader with files cut short: a file that ends inside a
// record (before the record's "END") raises an input-output error that names the file and
// its last line, whichever reading form and line ends; a file that ends after a complete
// record is read.
#include "formats/GISinputs.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ScratchLog.h"

namespace gis_inputs_cut_test {

class GISinputsCutTest : public test_support::ScratchLogTest {};

// The number of the file's last line, counted here from the bytes: every CR LF, bare LF
// and bare CR ends a line; a last line without line end counts as well.
int64_t LastLineOf(const std::string& text)
{
    int64_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    }
    const bool open = !text.empty() && text.back() != '\n' && text.back() != '\r';
    return lines + (open ? 1 : 0);
}

std::string CutMessage(const std::string& file, int64_t line)
{
    return msg1299.Text() + " " + msgReadErr.Text() + file + ":" + std::to_string(line);
}

const std::string kAreas = "// Bodenbedeckung\r\n"
                           "OBJECTID\tDK_PFLTYP\r\n"
                           "Wald\t3\r\n"
                           "612820.0\t198120.0\r\n"
                           "613150.0\t198120.0\r\n"
                           "613150.0\t198330.0\r\n"
                           "END\r\n"
                           "Kies\t2\r\n"
                           "612560.0\t198470.0\r\n"
                           "612640.0\t198470.0\r\n"
                           "612640.0\t198530.0\r\n"
                           "END\r\n"
                           "END\r\n";

TEST_F(GISinputsCutTest, FileEndingInsideARecordNamesFileAndLastLine)
{
    const std::size_t lastPoint = kAreas.find("612640.0\t198530.0");
    struct Row {
        const char* name;
        std::string text;
    };
    const Row rows[] = {
        {"number cut short", kAreas.substr(0, lastPoint + 12)},
        {"after a whole point line", kAreas.substr(0, lastPoint + 19)},
        {"after the record line", kAreas.substr(0, kAreas.find("612560.0"))},
        {"record line cut", kAreas.substr(0, kAreas.find("Kies") + 3)},
        {"comment lines after the last point", kAreas.substr(0, lastPoint + 19) + "// x\r\n\r\n"},
        {"bare LF line ends", "A\tB\n1\t2\n3\t4\n5\t6\nEND\n7\t8\n9\t1"},
        {"bare CR line ends", "A\tB\r1\t2\r3\t4\r"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = WriteFile("cut.txt", row.text);
        for (const bool all : {false, true}) {
            SCOPED_TRACE(all ? "ReadInputsAll" : "ReadInputs");
            CGISinputs reader;
            try {
                if (all)
                    reader.ReadInputsAll(file);
                else
                    reader.ReadInputs(file, "OBJECTID* DK_PFLTYP* A* B*");
                ADD_FAILURE() << "no error";
            } catch (const EInOutError& e) {
                EXPECT_EQ(e.what(), CutMessage(file, LastLineOf(row.text)));
            }
        }
    }
}

TEST_F(GISinputsCutTest, FileEndingAfterACompleteRecordIsRead)
{
    const std::string whole = kAreas.substr(0, kAreas.rfind("END\r\n"));
    const std::string afterFirst = kAreas.substr(0, kAreas.find("Kies"));
    CGISinputs reader;
    ASSERT_TRUE(reader.ReadInputs(WriteFile("a.txt", whole), "OBJECTID DK_PFLTYP"));
    ASSERT_EQ(reader.mInputs.size(), 2U);
    EXPECT_EQ(reader.mInputs[1].PointLines.back(), (Astring{"612640.0", "198530.0"}));
    ASSERT_TRUE(reader.ReadInputs(WriteFile("b.txt", afterFirst), "OBJECTID DK_PFLTYP"));
    EXPECT_EQ(reader.mInputs.size(), 1U);
    ASSERT_TRUE(reader.ReadInputs(WriteFile("c.txt", "OBJECTID\tDK_PFLTYP\r\n"), "OBJECTID DK_PFLTYP"));
    EXPECT_TRUE(reader.mInputs.empty()) << "a header alone holds no record";
}

} // namespace gis_inputs_cut_test
