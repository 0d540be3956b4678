// The count line of a group, read by the shared rule and by the kernel's group reader on a
// project whose group holds three elements: the same verdict and count for every line.
#include "formats/WlpCountLine.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpData.h"
#include "formats/tests/support/CountLineRows.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

const std::string kCountMark = "\xA8";

// Three sources after the count line (line 5), then a group of one receiver: a count read
// too high would take the receiver's lines as sources.
std::string ProjectWithCountLine(const std::string& countLine)
{
    std::string text = "Quarvel\r\n" + kCountMark + "Start" + kCountMark + "\r\n\r\n" + kCountMark + kCountMark + kCountMark + "Quelle\r\n" +
                       countLine + "\r\n";
    for (const char* name : {"A", "B", "C"}) {
        text += "\r\n" + kCountMark + kCountMark + "Quelle\r\n" + kCountMark + "NAME" + kCountMark + "\t" + name + "\r\n";
    }
    text += "\r\n" + kCountMark + kCountMark + kCountMark + "Empfangspunkt\r\n" + kCountMark + "N" + kCountMark + "\t1\r\n\r\n" + kCountMark + kCountMark +
            "Empfangspunkt\r\n" + kCountMark + "NAME" + kCountMark + "\tA\r\n";
    return text;
}

class WlpCountLineTest : public test_support::ScratchLogTest {};

TEST_F(WlpCountLineTest, EveryCountLineIsJudgedAlikeByTheRuleAndTheGroupReader)
{
    for (const test_support::RCountLineRow& row : test_support::CountLineRows()) {
        SCOPED_TRACE(row.Name);
        const RWlpCountLine read = ReadWlpCountLine(row.Line);
        EXPECT_EQ(read.Verdict == EWlpCountLine::Count, row.Accepted || row.Mismatch);
        EXPECT_EQ(read.Count, row.Accepted || row.Mismatch ? row.Count : 0);

        const std::string file = WriteFile("p.wlp", ProjectWithCountLine(row.Line));
        CTriFormInputs reader("Quelle");
        CTriFormInputs counter("Quelle");
        if (row.Accepted) {
            ASSERT_TRUE(reader.ReadInputs(file, "NAME"));
            ASSERT_EQ(reader.mInputs.size(), static_cast<std::size_t>(row.Count));
            EXPECT_EQ(reader.mInputs[2].Values[0], "NAME\tC");
            EXPECT_EQ(counter.ElementsCount(file), row.Count);
            continue;
        }
        // Refused with the input error that names the file, the line's number and the line.
        const std::string expected =
            row.Mismatch ? msgBadErrReading.Text() + file + "; " + Format(msg4101b, {5, ShownCountLine(row.Line)})
                         : msgIntExpected.Text() + file + "; " + test_support::CountLineRefusal(row, 5);
        try {
            reader.ReadInputs(file, "NAME");
            ADD_FAILURE() << "read " << reader.mInputs.size() << " elements";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
        // Only the count asked for: the file is refused as when the group is read.
        try {
            const int32_t count = counter.ElementsCount(file);
            ADD_FAILURE() << "counted " << count;
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

// A group line right after a count line that announces elements: the group holds none of
// them. The kernel's group reader refuses it, naming the count line, and so does the generic
// reader under the GIS export; the group after it is read alike.
TEST_F(WlpCountLineTest, AGroupLineRightAfterTheCountLineRefusesTheGroup)
{
    const std::string text = "Quarvel\r\n" + kCountMark + "Start" + kCountMark + "\r\n\r\n" + kCountMark +
                             kCountMark + kCountMark + "Quelle\r\n" + kCountMark + "N" + kCountMark + "\t3\r\n" +
                             kCountMark + kCountMark + kCountMark + "Empfangspunkt\r\n" + kCountMark + "N" +
                             kCountMark + "\t1\r\n\r\n" + kCountMark + kCountMark + "Empfangspunkt\r\n" +
                             kCountMark + "NAME" + kCountMark + "\tA\r\n";
    const std::string file = WriteFile("p.wlp", text);
    CTriFormInputs sources("Quelle");
    try {
        sources.ReadInputs(file, "NAME");
        ADD_FAILURE() << "read " << sources.mInputs.size() << " elements";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), msgBadErrReading.Text() + file + "; " +
                                             Format(msg4101b, {5, ShownCountLine(kCountMark + "N" + kCountMark + "\t3")}));
    }
    // The file is refused whichever group is read.
    CTriFormInputs receivers("Empfangspunkt");
    EXPECT_THROW(receivers.ReadInputs(file, "NAME"), EInOutError);
    CWlpData data;
    EXPECT_FALSE(data.ReadWlpProject(file));
    EXPECT_EQ(data.LayoutFault(), Format(msg4101b, {5, ShownCountLine(kCountMark + "N" + kCountMark + "\t3")}));
}

// The rule's edges: the range of a number of elements, the key's case, blanks before the key
// and a commented-out count line, and what a message shows of a refused line.
TEST_F(WlpCountLineTest, RangeKeyAndShownLine)
{
    const struct {
        const char* name;
        std::string line;
        EWlpCountLine verdict;
        int32_t count;
    } rows[] = {
        {"zero", kCountMark + "N" + kCountMark + "\t0", EWlpCountLine::Count, 0},
        {"largest", kCountMark + "N" + kCountMark + "\t2147483647", EWlpCountLine::Count, 2147483647},
        {"beyond 32 bits", kCountMark + "N" + kCountMark + "\t2147483648", EWlpCountLine::NoNumber, 0},
        {"plus sign", kCountMark + "N" + kCountMark + "\t+3", EWlpCountLine::Count, 3},
        {"negative", kCountMark + "N" + kCountMark + "\t-1", EWlpCountLine::Negative, -1},
        {"small key", kCountMark + "n" + kCountMark + "\t3", EWlpCountLine::Count, 3},
        {"blank after the key", kCountMark + "N" + kCountMark + " \t3", EWlpCountLine::Count, 3},
        {"no count", kCountMark + "N" + kCountMark, EWlpCountLine::NoNumber, 0},
        {"empty count", kCountMark + "N" + kCountMark + "\t", EWlpCountLine::NoNumber, 0},
        {"blank before the key", " " + kCountMark + "N" + kCountMark + "\t3", EWlpCountLine::NoCountLine, 0},
        {"commented out", "#" + kCountMark + "N" + kCountMark + "\t3", EWlpCountLine::NoCountLine, 0},
        {"key without markers", "N\t3", EWlpCountLine::NoCountLine, 0},
        {"element line", kCountMark + kCountMark + "Quelle", EWlpCountLine::NoCountLine, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const RWlpCountLine read = ReadWlpCountLine(row.line);
        EXPECT_EQ(read.Verdict, row.verdict);
        EXPECT_EQ(read.Count, row.count);
    }
    EXPECT_EQ(ShownCountLine(kCountMark + "N" + kCountMark + "\t3\tx"), kCountMark + "N" + kCountMark + " 3 x");
}

} // namespace
