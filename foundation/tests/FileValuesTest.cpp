// Tests of the parameter file: the word-stream rules on fixtures with CR LF, bare LF and
// CR-only line ends (which must all give the same elements), the typed lookups, list
// values, doubled keys and the bytes WriteParametersTo writes.
#include "foundation/FileValues.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/WriteLine.h"
#include "catalogues/LanguageCommon.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::DataFile;
using test_support::ReadBytes;

// Fixture for tests that write their own parameter file. A second Make under the same name
// replaces the first file, which lets the table tests use one name for all rows.
class FileValuesFiles : public ::testing::Test {
protected:
    // Writes `bytes` to a file of the temporary folder and returns its name.
    std::string Make(const std::string& bytes, const std::string& name = "params.txt")
    {
        return mTemp.Write(name, bytes);
    }

    test_support::TempFolder mTemp{"filevalues-test"};
    // Initialised from mTemp, so it has to be declared after it: members are built in the order of
    // their declaration.
    const std::string mRoot = mTemp.Folder();
};

struct Element {
    // Empty for a number that had no word before it. Such an element continues the list begun by
    // the element in front of it.
    const char* key;
    double value;
};

// What the three fixtures hold, in file order.
const Element kFixtureElements[] = {
    {"Rmax", 5},       {"Alpha", 0.5},   {"Beta", 0.001}, {"Key", 12},     {"List", 1},
    {"", 2},           {"", 3},          {"Next", 4},     {"Hash", 5},     {"//comment", 7},
    {"chapter", 3},    {"Lonely", 8},    {"Gap", 0},      {"MaxThreads", 4}, {"rmax", 7},
    {"Last", 9},
};

// The three files hold the same content and differ in their line ends, so one table of expected
// elements serves for all of them.
TEST(FileValues, FixturesGiveTheSameElementsWhateverTheLineEnds)
{
    struct Row {
        const char* name;
        const char* file;
        bool hasCR;
        bool hasLF;
    };
    const Row rows[] = {
        {"CR LF", "filevalues_crlf.txt", true, true},
        {"bare LF", "filevalues_lf.txt", false, true},
        {"CR only", "filevalues_cr.txt", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture really has the line ends it stands for (git must keep its bytes).
        const std::string bytes = ReadBytes(DataFile(row.file));
        EXPECT_EQ(bytes.find('\r') != std::string::npos, row.hasCR);
        EXPECT_EQ(bytes.find('\n') != std::string::npos, row.hasLF);

        bool anyRead = false;
        const CFileValues values(DataFile(row.file), anyRead);
        EXPECT_TRUE(anyRead);
        EXPECT_EQ(values.GetFilePathName(), DataFile(row.file));
        const AFileValuesElement& list = values.GetList();
        // The loop below indexes both tables with one counter, so a differing length must end the
        // test here.
        ASSERT_EQ(list.size(), std::size(kFixtureElements));
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            // Rmax and rmax are both expected, in file order and in their own spelling: reading
            // drops no doubled key. Which one counts is settled by the lookups.
            EXPECT_EQ(list[i].key, kFixtureElements[i].key);
            EXPECT_EQ(list[i].value, kFixtureElements[i].value);
            // Reading leaves the counters at 0. They count lookups, so a value above 0 later shows
            // that a parameter was asked for.
            EXPECT_EQ(list[i].count, 0);
        }
    }
}

// The reader takes words one by one. The last word before a number becomes its key, and what
// follows the number on that line is skipped. So "a b c 5" gives c = 5, and "Key 12 13" gives one
// element, not two.
TEST_F(FileValuesFiles, WordStreamCases)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::vector<std::pair<std::string, double>> elements;
    };
    // Two rows are easy to misread. In "A . B 5" the point is read as 0 and completes A, so "B 5"
    // is the skipped rest of the line. In "//comment" followed by a line "5" the comment word
    // itself is still waiting as the key.
    const Row rows[] = {
        {"empty file", "", {}},
        {"only comments", "// a\r\n# b\r\n#c 5\r\n", {}},
        {"first word a number", "42 x\r\n", {{"", 42}}},
        {"key and value on separate lines", "Alpha\r\n\r\n  0.25\r\n", {{"Alpha", 0.25}}},
        {"last of several words is the key", "a b c 5\r\n", {{"c", 5}}},
        {"word that is no number", "Alpha 5m\r\n", {}},
        {"number at the end without line end", "A 1", {{"A", 1}}},
        {"value after a number is ignored", "Key 12 13\nNext 14\n", {{"Key", 12}, {"Next", 14}}},
        {"comment word after a value", "Key 12 //note\rNext 14\r", {{"Key", 12}, {"Next", 14}}},
        {"comment followed by a number line", "//comment\n5\n", {{"//comment", 5}}},
        {"lone point is the number 0", "A . B 5\r\nC 6\r\n", {{"A", 0}, {"C", 6}}},
        {"lone slash is no comment", "/ Key 5\r\n", {{"Key", 5}}},
        {"LF CR pair is two line ends", "A 1\n\rB 2\n\r", {{"A", 1}, {"B", 2}}},
        {"key with comma is stored with a point", "a,b 3\r\n", {{"a.b", 3}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as true, so the rows without elements prove that the constructor sets it to
        // false.
        bool anyRead = true;
        const CFileValues values(Make(row.bytes), anyRead);
        EXPECT_EQ(anyRead, !row.elements.empty());
        const AFileValuesElement& list = values.GetList();
        ASSERT_EQ(list.size(), row.elements.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].key, row.elements[i].first);
            EXPECT_EQ(list[i].value, row.elements[i].second);
        }
    }
}

TEST_F(FileValuesFiles, MissingFileWritesTheMessageAndThrows)
{
    std::ostringstream console;
    // The message goes to a local stream for comparison. The pointer has to be taken back before
    // that stream goes out of scope.
    SetConsoleStream(&console);
    const std::string name = mRoot + "absent.txt";
    bool anyRead = true;
    try {
        CFileValues values(name, anyRead);
        // Records the failure and carries on. FAIL would return from the test at once and leave
        // the console pointing to a destroyed stream.
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), msg1113.Text() + name);
    }
    SetConsoleStream(nullptr);
    // The flag was true before the call, so the constructor cleared it before it threw.
    EXPECT_FALSE(anyRead);
    EXPECT_EQ(console.str(), "Parameterdatei nicht gefunden: " + name + "\n");
}

TEST_F(FileValuesFiles, NameIsFoundIgnoringCase)
{
    // The file is stored as Params.TXT and asked for as params.txt. On a file system that tells
    // case apart, opening the name as given would not find it.
    Make("A 1\r\n", "Params.TXT");
    bool anyRead = false;
    const CFileValues values(mRoot + "params.txt", anyRead);
    EXPECT_TRUE(anyRead);
}

// Search changes the element's counter, so it writes to shared data even though it looks like a
// plain read. An increment that is not atomic would lose counts here and give a total below the
// expected one.
TEST_F(FileValuesFiles, LookupsFromManyThreadsAreAllCounted)
{
    // The kernel's job threads look up the parameters while they build their jobs.
    bool anyRead = false;
    CFileValues values(Make("LogSize 1\r\nAbuild 5\r\n"), anyRead);
    constexpr int cThreads = 8;
    constexpr int cLookups = 5000;
    std::vector<std::thread> threads;
    for (int t = 0; t < cThreads; ++t) {
        threads.emplace_back([&values] {
            double value = 0.0;
            for (int i = 0; i < cLookups; ++i) {
                // Even rounds ask for one key and odd rounds for the other, so each gets half of 8
                // * 5000 lookups, that is 20000. The spelling "abuild" also takes the path that
                // ignores case.
                values.Search(i % 2 == 0 ? "LogSize" : "abuild", value);
            }
        });
    }
    for (std::thread& thread : threads) {
        // All threads must have ended before the counters are read, or the comparison would run
        // against a total that is still growing.
        thread.join();
    }
    ASSERT_EQ(values.GetList().size(), 2u);
    EXPECT_EQ(values.GetList()[0].count, cThreads * cLookups / 2);
    EXPECT_EQ(values.GetList()[1].count, cThreads * cLookups / 2);
}

// One stored number is read as three types. Whole numbers are rounded to the nearest, with halves
// going to the even neighbour: 0.5 gives 0, 2.5 gives 2 and 3.5 gives 4. As a bool 0.5 is false
// and 0.6 is true, in step with the rounding.
TEST_F(FileValuesFiles, TypedSearches)
{
    bool anyRead = false;
    CFileValues values(Make("Half 0.5\r\nMore 0.6\r\nLess -0.6\r\nTwoHalf 2.5\r\nThree 3.5\r\n"
                            "Small 1e-50\r\n"),
                       anyRead);
    struct Row {
        const char* key;
        bool found;
        bool asBool;
        int32_t asInt;
        float asSingle;
    };
    const Row rows[] = {
        {"Half", true, false, 0, 0.5f},
        {"more", true, true, 1, 0.6f},
        {"  LESS\t", true, true, -1, -0.6f},
        {"TwoHalf", true, true, 2, 2.5f},
        {"Three", true, true, 4, 3.5f},
        {"Small", true, false, 0, static_cast<float>(1e-50)},
        {"Missing", false, false, 0, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // The targets start with values that no row expects, so a lookup that leaves its target
        // untouched is noticed. This matters for the missing key, where false and 0 have to be
        // written.
        bool asBool = !row.asBool;
        int32_t asInt = -99;
        float asSingle = -99.0f;
        EXPECT_EQ(values.Search(row.key, asBool), row.found);
        EXPECT_EQ(values.Search(row.key, asInt), row.found);
        EXPECT_EQ(values.Search(row.key, asSingle), row.found);
        EXPECT_EQ(asBool, row.asBool);
        EXPECT_EQ(asInt, row.asInt);
        EXPECT_EQ(asSingle, row.asSingle);
    }
}

// A lookup has two side effects: it raises the counter of the element it found and remembers that
// element's index. A failed lookup sets the value to 0 and changes neither.
TEST_F(FileValuesFiles, SearchCountsAndRemembersTheIndex)
{
    bool anyRead = false;
    CFileValues values(Make("Rmax 5\r\nrmax 7\r\nOther 1\r\n"), anyRead);
    double value = -1;
    EXPECT_TRUE(values.Search("RMAX", value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(values.Search("Other", value));
    EXPECT_EQ(values.LastIndex(), 2);
    EXPECT_FALSE(values.Search("None", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(values.LastIndex(), 2); // kept after a failed lookup
    EXPECT_EQ(values.GetList()[0].count, 1);
    EXPECT_EQ(values.GetList()[1].count, 0); // the first in file order wins
    EXPECT_EQ(values.GetList()[2].count, 1);
}

// 3e9 lies above the largest 32-bit integer, 2147483647, and throws with the key in its text, so
// the user can find the line. A number that does not fit is not cut down to the limit.
TEST_F(FileValuesFiles, ValuesBeyondTheTargetRangeThrowNamingTheKey)
{
    bool anyRead = false;
    CFileValues values(Make("Huge 3e9\r\nTiny -2147483648.4\r\nVast 1e300\r\n"), anyRead);
    int32_t asInt = 0;
    try {
        values.Search("Huge", asInt);
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& error) {
        EXPECT_NE(std::string(error.what()).find("Huge"), std::string::npos);
    }
    // The range is checked on the rounded number: -2147483648.4 lies below the smallest integer
    // but rounds to exactly that integer, so it is accepted.
    EXPECT_TRUE(values.Search("Tiny", asInt));
    EXPECT_EQ(asInt, INT32_MIN);
    float asSingle = 0;
    // 1e300 is beyond the largest float, about 3.4e38. The same number is fine as a bool below,
    // since only its distance from zero matters there.
    EXPECT_THROW(values.Search("Vast", asSingle), EMathError);
    bool asBool = false;
    EXPECT_TRUE(values.Search("Vast", asBool));
    EXPECT_TRUE(asBool);
}

// A list is the element with the key plus the key-less elements that follow it directly. The next
// key ends it, so "List" gives 1, 2, 3 and stops before Next; "Tail" is ended by the end of the
// file.
TEST_F(FileValuesFiles, ListSearch)
{
    bool anyRead = false;
    CFileValues values(Make("List 1\r\n2\r\n3\r\nNext 4\r\nTail 5\r\n6\r\n"), anyRead);
    struct Row {
        const char* key;
        bool found;
        AReal list;
    };
    const Row rows[] = {
        {"List", true, {1, 2, 3}},
        {"Tail", true, {5, 6}},
        {"Next", true, {4}},
        {"", true, {2, 3}}, // the empty key finds the first list continuation
        {"Missing", false, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        // Longer than any expected result, so values left over from before the call would show. A
        // missing key leaves a list with the single value 0, not an empty one.
        AReal list{9, 9, 9, 9};
        EXPECT_EQ(values.Search(row.key, list), row.found);
        EXPECT_EQ(list, row.list);
    }
    double value = 0;
    // Asking for a single number under a list key gives the first value of the list and no error.
    EXPECT_TRUE(values.Search("List", value));
    EXPECT_EQ(value, 1);
}

// The result is the spelling of the repeat, not of the first element. In the third row b repeats B
// before A is repeated, yet "A" is returned, because the element A stands first in the file; its
// first repeat is the A with value 4.
TEST_F(FileValuesFiles, DuplicateKey)
{
    struct Row {
        const char* name;
        const char* bytes;
        const char* duplicate;
    };
    const Row rows[] = {
        {"none", "A 1\r\nB 2\r\n3\r\n4\r\n", ""},
        {"case ignored, later spelling", "Rmax 5\r\nrmax 7\r\n", "rmax"},
        {"earliest element wins", "A 1\r\nB 2\r\nb 3\r\nA 4\r\na 5\r\n", "A"},
        {"key-less elements take no part", "A 1\r\n2\r\n3\r\n", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool anyRead = false;
        const CFileValues values(Make(row.bytes), anyRead);
        EXPECT_EQ(values.DuplicateKey(), row.duplicate);
    }
}

// The output can be read in again: key and number on one line, list continuations on lines that
// begin with a blank. Exponents have at least three digits, so 1e20 becomes 1E020 and 1.5e-7
// becomes 1.5E-007.
TEST_F(FileValuesFiles, WriteParametersToBytes)
{
    bool anyRead = false;
    const CFileValues values(
        Make("Rmax 5\r\nMaxThreads 4\r\nList 1.25\r\n-2\r\nBig 1e20\r\nSmall 1.5e-7\r\nmaxthreads 2.5\r\n"),
        anyRead);
    const std::string plain = mRoot + "plain.txt";
    const std::string marked = mRoot + "marked.txt";
    ASSERT_TRUE(values.WriteParametersTo(plain, false));
    // With the mark set, the thread count is written as 0 with the real value behind it in
    // brackets. The key is matched without regard to case, so maxthreads gets the mark too.
    ASSERT_TRUE(values.WriteParametersTo(marked, true));
    EXPECT_EQ(ReadBytes(plain), "Rmax 5\r\nMaxThreads 4\r\nList 1.25\r\n -2\r\nBig 1E020\r\n"
                                "Small 1.5E-007\r\nmaxthreads 2.5\r\n");
    EXPECT_EQ(ReadBytes(marked), "Rmax 5\r\nMaxThreads 0 (4)\r\nList 1.25\r\n -2\r\nBig 1E020\r\n"
                                 "Small 1.5E-007\r\nmaxthreads 0 (2.5)\r\n");

    // Both read back: the mark gives the thread count 0, the list keeps its continuation.
    const CFileValues back(marked, anyRead);
    ASSERT_EQ(back.GetList().size(), values.GetList().size());
    // The line reads "MaxThreads 0 (4)". The number 0 completes the element and the rest of the
    // line is skipped, so the bracket does no harm when the file is read.
    EXPECT_EQ(back.GetList()[1].value, 0);
    EXPECT_EQ(back.GetList()[3].key, "");
    EXPECT_EQ(back.GetList()[3].value, -2);
    EXPECT_EQ(back.GetList()[4].value, 1e20);
}

// A target that cannot be opened is reported by the return value and not by an exception, and the
// missing folder is not created. A caller therefore has to test the result.
TEST_F(FileValuesFiles, WriteParametersToMissingFolderFails)
{
    bool anyRead = false;
    const CFileValues values(Make("A 1\r\n"), anyRead);
    EXPECT_FALSE(values.WriteParametersTo(mRoot + "absent/params.txt", false));
    EXPECT_FALSE(fs::exists(mRoot + "absent"));
}

} // namespace
