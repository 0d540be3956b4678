// Tests of the parameter catalogue: its entries and converted values, the check of parameter
// files (doubled, missing, unknown and key-less entries, default flags, key lookup) and the
// default parameter files of the three products. Files go to a temporary folder.
#include "catalogues/parameters/LanguageCommonParameter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/FileValues.h"
#include "foundation/procs.h"
#include "platform/tests/support/ForeseenTemporaries.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The folder comes from the build as a macro and is joined to file names with a "/" of its own.
const std::string kData = QUARVEL_TEST_DATA;

using test_support::ReadBytes;

// The lines of a CR LF file; false when some line end is not CR LF.
bool SplitCrLf(const std::string& text, std::vector<std::string>& lines)
{
    // Unlike a help text, a file must end with CR LF: "a\r\nb" returns false because no CR follows
    // "b", while an empty text returns true with no lines.
    lines.clear();
    size_t start = 0;
    while (start < text.size()) {
        const size_t cr = text.find('\r', start);
        if (cr == std::string::npos || cr + 1 >= text.size() || text[cr + 1] != '\n')
            return false;
        // Only the first CR is searched for, so an LF without a CR before it ends up inside this
        // piece and is caught by the next test.
        const std::string line = text.substr(start, cr - start);
        if (line.find('\n') != std::string::npos)
            return false;
        lines.push_back(line);
        // Steps over both characters of the line end; an empty line between two line ends is kept
        // as an empty string.
        start = cr + 2;
    }
    return true;
}

// Gives each test a temporary folder of its own. mTemp has to stay declared before mRoot, because
// members are initialised in that order and mRoot asks mTemp for its folder. File names are
// appended to mRoot without a separator.
class CatalogueTest : public ::testing::Test {
protected:
    // Writes a parameter file into the temporary folder and returns its name.
    std::string MakeFile(const std::string& name, const std::string& contents)
    {
        return mTemp.Write(name, contents);
    }

    // A catalogue that has loaded and checked the given contents.
    std::unique_ptr<CLanguageCommonParams> Checked(const std::string& contents)
    {
        // EXPECT is used here because the ASSERT macros return without a value and do not compile
        // in a function that returns one. A failed load is thus reported, but the test goes on
        // with the catalogue.
        auto catalogue = std::make_unique<CLanguageCommonParams>();
        EXPECT_TRUE(catalogue->LoadRawParams(MakeFile("params.txt", contents)));
        EXPECT_TRUE(catalogue->Check());
        return catalogue;
    }

    test_support::TempFolder mTemp{"catalogue-test"};
    const std::string mRoot = mTemp.Folder();
};

// Finds the check entry of a key, catalogue or unknown. The reference points into the catalogue's
// check list, so the catalogue must outlive it.
const RCheck& CheckOf(const CLanguageCommonParams& catalogue, const std::string& key)
{
    const int32_t index = catalogue.NdxFrom(key);
    EXPECT_GE(index, 0) << key;
    // A key that is not found has already failed above; index 0 stands in for -1 so that the test
    // goes on instead of converting a negative index to a huge one.
    return catalogue.CheckList().at(static_cast<size_t>(index < 0 ? 0 : index));
}

// Pins the order that the indices in the other tests rest on. The group sizes follow from the
// first indices: 14, 27, 13, 16, 14, 17, 12 and 4, together 117. A key added to a group moves each
// later index here and in the tests below.
TEST(CatalogueEntries, GroupsStandInCatalogueOrder)
{
    const CLanguageCommonParams catalogue;
    const AParam& params = catalogue.Params();
    ASSERT_EQ(params.size(), 117u);
    // The first key of each of the eight groups, at the index the group sizes give.
    const struct {
        size_t index;
        const char* key;
    } firsts[] = {{0, "InputTriage"},    {14, "AccelTrigonom"},         {41, "ForestHeight"},
                  {54, "RtDeltaX"},      {70, "maxDistForestPropagation"}, {84, "OutPutsDetail"},
                  {101, "TeskWriteInternalData"}, {113, "SourceDimension"}};
    for (const auto& first : firsts)
        EXPECT_EQ(params[first.index].Key, first.key);
    EXPECT_EQ(params.back().Key, "LaneWidth");

    // Keys are compared in upper case because lookup ignores case: two keys that differ only in
    // case could not be told apart. The second part of insert's result is false for a key already
    // in the set.
    std::set<std::string> keys;
    int used[3] = {0, 0, 0};
    for (const RParam& entry : params) {
        EXPECT_TRUE(keys.insert(UpperCase(entry.Key)).second) << "doubled: " << entry.Key;
        ASSERT_EQ(entry.Help.size(), 3u) << entry.Key;
        for (int product = 0; product < 3; ++product)
            used[product] += entry.UsedBy[static_cast<size_t>(product)] ? 1 : 0;
    }
    // The default file tests rest on the same counts: 99 and 87 are the key lines of the railway
    // and aircraft files, and 117 - 95 = 22 is the number of empty lines in the shooting file.
    EXPECT_EQ(used[kProductRailway], 99);
    EXPECT_EQ(used[kProductShooting], 95);
    EXPECT_EQ(used[kProductAircraft], 87);
}

// Before a check the list already has one entry for each catalogue entry, at the same index. The
// default flags are false even for keys whose default is 0: the starting Value of 0.0 is not
// compared with anything.
TEST(CatalogueEntries, CheckListStartsEmptyIndexForIndex)
{
    const CLanguageCommonParams catalogue;
    ASSERT_EQ(catalogue.CheckList().size(), catalogue.Params().size());
    EXPECT_EQ(catalogue.RawParams(), nullptr);
    for (size_t i = 0; i < catalogue.Params().size(); ++i) {
        const RCheck& check = catalogue.CheckList()[i];
        SCOPED_TRACE(check.Key);
        EXPECT_EQ(check.Key, catalogue.Params()[i].Key);
        EXPECT_EQ(check.Value, 0.0);
        EXPECT_EQ(check.Count, 0);
        EXPECT_EQ(check.Lookups, 0);
        EXPECT_FALSE(check.EqualsDefault[0] || check.EqualsDefault[1] || check.EqualsDefault[2]);
        EXPECT_FALSE(check.Unknown);
    }
}

TEST(CatalogueEntries, ValueTextsConvertAsTheCatalogueNeeds)
{
    const CLanguageCommonParams catalogue;
    struct Row {
        const char* name;
        const char* key;
        // The twelve values are four for each product, in the order railway, shooting, aircraft:
        // index = 4 * product + column. Column 1 is the default, so the shooting default stands at
        // 4 * 1 + 1 = 5 and the aircraft default at 4 * 2 + 1 = 9.
        size_t value; // index into the twelve values
        double expected;
    };
    // Besides plain numbers the table texts hold lists, ranges and a "-" for a product without the
    // key. A list or range gives its first number, "-" gives 0.
    const Row rows[] = {
        {"allowed values 1,2,3 give 1", "LogSize", 7, 1.0},
        {"allowed values 0..3 give 0", "PlotRelief", 7, 0.0},
        {"allowed values 0,1,2 give 0", "WriteAbsMeteoProfiles", 11, 0.0},
        {"a product without the key: - gives 0", "MaxThreads", 1, 0.0},
        {"shooting default of MaxThreads", "MaxThreads", 5, 512.0},
        {"1.0", "ReflSpacingInkohaerent", 5, 1.0},
        {"0.010", "TeskTimeResponseStep", 5, 0.01},
        {"negative", "MeteoDmin", 5, -20.0},
        {"aircraft default differs", "LiftRcvBelowGround", 9, -1.0},
        {"coarse value", "MaxDistance", 4, 1000.0},
        {"fine value", "MaxDistance", 6, 3000.0},
        {"diagnostic fourth value", "ReflLogVisibility", 3, 1.0},
        {"large railway default", "NearSourceRecords", 1, 2000000000.0},
        {"shooting column of a railway key", "OutSuppressdB", 5, 0.0},
        {"railway column of an aircraft key", "LaneWidth", 1, 7.5},
        {"radians", "ForestMaxHorAngle", 5, 1.5707963},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int32_t index = catalogue.NdxFrom(row.key);
        ASSERT_GE(index, 0);
        EXPECT_EQ(catalogue.Params()[static_cast<size_t>(index)].Values[row.value], row.expected);
    }
    const RParam& celsius = catalogue.Params()[static_cast<size_t>(catalogue.NdxFrom("AatmGradCelsius"))];
    // The literal is split because "C" is a hex digit and would otherwise join the escape.
    EXPECT_EQ(celsius.UnitText, "\xB0" "C");
}

// Fixes how Add turns each text into a number, including texts that are not numbers as a whole.
TEST(CatalogueEntries, AddConvertsTextsThatAreNoNumbersToTheirLeadingDigits)
{
    CLanguageCommonParams catalogue;
    catalogue.Add("Probe", true, false, true, "dB",
                  {"-", "1,2,3", "0..3", "-1.5x", "abc", " 7", "1e3", "2.5", "12ab34", "0,1", "+4", "-"}, "de", "fr",
                  "it");
    ASSERT_EQ(catalogue.Params().size(), 118u);
    const RParam& entry = catalogue.Params().back();
    EXPECT_EQ(entry.Key, "Probe");
    EXPECT_EQ(entry.UnitText, "dB");
    // The outer parentheses are needed: the preprocessor would otherwise take the commas in the
    // braces as separators of macro arguments.
    EXPECT_EQ(entry.UsedBy, (std::array<bool, 3>{true, false, true}));
    // Stands index for index against the texts above. "1e3" is a number as a whole and gives 1000,
    // "12ab34" ends at the letter and gives 12, and "-1.5x" gives 15, without its sign and point.
    const std::array<double, 12> expected{0, 1, 0, 15, 0, 7, 1000, 2.5, 12, 0, 4, 0};
    EXPECT_EQ(entry.Values, expected);
    EXPECT_EQ(entry.Help, (std::vector<std::string>{"de", "fr", "it"}));
    // Add extends the check list together with the entries, so that both keep the same index.
    ASSERT_EQ(catalogue.CheckList().size(), 118u);
    EXPECT_EQ(catalogue.CheckList().back().Key, "Probe");
    EXPECT_EQ(catalogue.CheckList().back().Count, 0);
}

// Index for index agreement has to survive an Add after a check: the new entry takes index 117 and
// the unknown "Zeta" moves from 117 to 118. Were it simply appended, Params()[118] and
// CheckList()[118] would speak of different keys.
TEST_F(CatalogueTest, EntryAddedAfterACheckStandsBeforeTheUnknownKeys)
{
    const auto catalogue = Checked("Zeta 1\r\n");
    catalogue->Add("Probe", false, true, false, "", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                   "de", "fr", "it");
    const ACheck& checks = catalogue->CheckList();
    ASSERT_EQ(checks.size(), 119u);
    EXPECT_EQ(checks[117].Key, "Probe");
    EXPECT_FALSE(checks[117].Unknown);
    EXPECT_EQ(checks[118].Key, "Zeta");
    EXPECT_TRUE(checks[118].Unknown);
    // "Probe" is missing from the file too, but the search runs in catalogue order and stops at
    // the first missing key.
    EXPECT_EQ(catalogue->TeskKeyNotFound(), "InputTriage");
}

// The entry keeps the catalogue's spelling, not the file's, and the second line adds to Count
// instead of making an entry of its own, so the list stays at 117.
TEST_F(CatalogueTest, DoubledKeyInEitherCaseCountsTwiceWithTheLastValue)
{
    const auto catalogue = Checked("maxdistance 1500\r\nMAXDISTANCE 2000\r\n");
    const RCheck& check = CheckOf(*catalogue, "MaxDistance");
    EXPECT_EQ(check.Key, "MaxDistance");
    EXPECT_EQ(check.Count, 2);
    EXPECT_EQ(check.Value, 2000.0);
    EXPECT_EQ(catalogue->DuplicateKey(), "MaxDistance");
    EXPECT_FALSE(catalogue->QuarvelParamsOK());
    EXPECT_EQ(catalogue->CheckList().size(), 117u);
}

// The first line meets the default of 2000 and sets the flag; the second replaces the value with
// 2500 but does not clear the flag. Flag and Value can therefore disagree for a doubled key. The
// dialog still lists such a key as deviating, because its Count is not 1.
TEST_F(CatalogueTest, DefaultFlagStaysOnceAnyOccurrenceMetIt)
{
    const auto catalogue = Checked("MaxDistance 2000\r\nMaxDistance 2500\r\n");
    const RCheck& check = CheckOf(*catalogue, "MaxDistance");
    EXPECT_TRUE(check.EqualsDefault[kProductShooting]);
    EXPECT_EQ(check.Value, 2500.0);
}

// There is no tolerance: 2000.0001 misses a default of 2000. The flags stand in product order
// railway, shooting, aircraft, and each is set on its own.
TEST_F(CatalogueTest, DefaultFlagsCompareExactly)
{
    struct Row {
        const char* name;
        const char* file;
        std::array<bool, 3> expected;
    };
    const Row rows[] = {
        {"default of all three", "MaxDistance 2000.0\r\n", {true, true, true}},
        {"just beside the default", "MaxDistance 2000.0001\r\n", {false, false, false}},
        {"aircraft default only", "LiftRcvBelowGround -1\r\n", {false, false, true}},
        {"railway and shooting default", "LiftRcvBelowGround 0\r\n", {true, true, false}},
        {"railway default of a railway key", "OutSuppressdB 0.3\r\n", {true, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a new catalogue, so that flags and counts of the row before cannot show
        // up in it.
        CLanguageCommonParams catalogue;
        ASSERT_TRUE(catalogue.LoadRawParams(MakeFile("params.txt", row.file)));
        ASSERT_TRUE(catalogue.Check());
        // The key is the text up to the first blank of the file line.
        const std::string key = std::string(row.file).substr(0, std::string(row.file).find(' '));
        EXPECT_EQ(CheckOf(catalogue, key).EqualsDefault, row.expected);
    }
}

// Unknown keys are appended from index 117 on in the order of the file, not sorted. "MaxThreads"
// counts at its own catalogue index and adds no entry, hence 117 + 2 = 119.
TEST_F(CatalogueTest, UnknownKeysFollowTheCatalogueInFileOrder)
{
    const auto catalogue = Checked("Zeta 1\r\nAlpha 2\r\nMaxThreads 4\r\n");
    const ACheck& checks = catalogue->CheckList();
    ASSERT_EQ(checks.size(), 119u);
    EXPECT_EQ(checks[117].Key, "Zeta");
    EXPECT_EQ(checks[118].Key, "Alpha");
    for (size_t i = 117; i < 119; ++i) {
        EXPECT_TRUE(checks[i].Unknown);
        EXPECT_EQ(checks[i].Count, 1);
        EXPECT_FALSE(checks[i].EqualsDefault[kProductShooting]);
    }
    EXPECT_EQ(checks[118].Value, 2.0);
    // Lookup goes on past the catalogue entries into the unknown keys, again without regard to
    // case.
    EXPECT_EQ(catalogue->NdxFrom("alpha"), 118);
    EXPECT_EQ(catalogue->DuplicateKey(), "");
}

// Here the first value stays, 7 and not 8, whereas a doubled catalogue key takes the last one.
// Both kinds count each occurrence.
TEST_F(CatalogueTest, UnknownKeyTwiceKeepsItsFirstSpellingAndValue)
{
    const auto catalogue = Checked("futurekey 7\r\nFUTUREKEY 8\r\n");
    ASSERT_EQ(catalogue->CheckList().size(), 118u);
    const RCheck& check = catalogue->CheckList().back();
    EXPECT_EQ(check.Key, "futurekey");
    EXPECT_EQ(check.Value, 7.0);
    EXPECT_EQ(check.Count, 2);
    EXPECT_EQ(catalogue->DuplicateKey(), "futurekey");
    EXPECT_FALSE(catalogue->QuarvelParamsOK());
}

// DuplicateKey goes by the check list, not by the file: "RtDeltaX" stands at index 54 and "Extra"
// at 117, so the catalogue key is named although its lines come later in the file.
TEST_F(CatalogueTest, DoubledCatalogueKeyIsNamedBeforeADoubledUnknownKey)
{
    const auto catalogue = Checked("Extra 1\r\nExtra 2\r\nRtDeltaX 2\r\nRTDELTAX 2\r\n");
    EXPECT_EQ(catalogue->DuplicateKey(), "RtDeltaX");
}

// The lines "2" and "3" share one entry with an empty key: Count is 2, and Value stays at the
// first of them, as for other unknown keys.
TEST_F(CatalogueTest, KeyLessElementsMakeOneUnknownEntry)
{
    // The two further values of a list have no key of their own.
    const auto catalogue = Checked("Levels 1\r\n2\r\n3\r\n");
    const ACheck& checks = catalogue->CheckList();
    ASSERT_EQ(checks.size(), 119u);
    EXPECT_EQ(checks[117].Key, "Levels");
    EXPECT_EQ(checks[118].Key, "");
    EXPECT_EQ(checks[118].Count, 2);
    EXPECT_EQ(checks[118].Value, 2.0);
    // The blanks are trimmed away, and the empty key left over matches that entry.
    EXPECT_EQ(catalogue->NdxFrom("  "), 118);
}

TEST_F(CatalogueTest, KeyLessElementsDoNotHideADoubledKey)
{
    // The list's further values come first in the check list, counted twice; their empty key
    // would read as "no doubled key" and hide the key that really is doubled.
    const std::string complete = ReadBytes(kData + "/params_default_shooting.txt");
    // The complete default file is put behind the extra lines so that no shooting key is missing;
    // the verdict below then depends on the doubled key alone.
    const auto catalogue = Checked("Levels 1\r\n2\r\n3\r\nExtra 1\r\nextra 2\r\n" + complete);
    EXPECT_EQ(catalogue->CheckList().at(118).Count, 2);
    // "Extra" stands at 119, behind the key-less entry at 118. The search must pass over the empty
    // key and go on, and it names the first spelling in the file.
    EXPECT_EQ(catalogue->DuplicateKey(), "Extra");
    EXPECT_FALSE(catalogue->QuarvelParamsOK());

    // A list alone doubles no key.
    const auto listOnly = Checked("Levels 1\r\n2\r\n3\r\n" + complete);
    EXPECT_EQ(listOnly->DuplicateKey(), "");
    EXPECT_TRUE(listOnly->QuarvelParamsOK());
}

// QuarvelParamsOK asks only about doubled keys and those of the shooting product: it is true here
// although the other two lookups each name a missing key.
TEST_F(CatalogueTest, DefaultFileOfTheShootingProductIsComplete)
{
    CLanguageCommonParams catalogue;
    ASSERT_TRUE(catalogue.LoadRawParams(kData + "/params_default_shooting.txt"));
    ASSERT_TRUE(catalogue.Check());
    EXPECT_TRUE(catalogue.QuarvelParamsOK());
    EXPECT_EQ(catalogue.TeskKeyNotFound(), "");
    EXPECT_EQ(catalogue.PrunaKeyNotFound(), "OutPutsDetail");
    EXPECT_EQ(catalogue.VoskKeyNotFound(), "TerrainTypeGridLarge");
    EXPECT_EQ(catalogue.DuplicateKey(), "");
    EXPECT_EQ(catalogue.CheckList().size(), 117u);
    for (size_t i = 0; i < catalogue.Params().size(); ++i) {
        const RCheck& check = catalogue.CheckList()[i];
        SCOPED_TRACE(check.Key);
        // A catalogue key that shooting does not use is absent from the file, so its count is 0
        // and its default flag stays false.
        const bool used = catalogue.Params()[i].UsedBy[kProductShooting];
        EXPECT_EQ(check.Count, used ? 1 : 0);
        EXPECT_EQ(check.EqualsDefault[kProductShooting], used);
    }
}

// An empty file counts as loaded, so Check succeeds and every key is missing. A missing file or a
// folder fails to load, and Check then returns false. The missing-key lookups answer alike in both
// cases, so only the return values and RawParams tell them apart.
TEST_F(CatalogueTest, MissingEmptyAndUnreadableFiles)
{
    const std::string empty = MakeFile("empty.txt", "");
    fs::create_directory(mRoot + "folder.txt");
    const struct {
        const char* name;
        std::string file;
        bool loads;
    } rows[] = {
        {"missing file", mRoot + "none.txt", false},
        {"empty file", empty, true},
        {"a folder in place of the file", mRoot + "folder.txt", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CLanguageCommonParams catalogue;
        EXPECT_EQ(catalogue.LoadRawParams(row.file), row.loads);
        EXPECT_EQ(catalogue.RawParams() != nullptr, row.loads);
        EXPECT_EQ(catalogue.Check(), row.loads);
        // The first catalogue entry is used by all three products, so each lookup stops at it when
        // nothing was found in a file.
        EXPECT_EQ(catalogue.TeskKeyNotFound(), "InputTriage");
        EXPECT_EQ(catalogue.PrunaKeyNotFound(), "InputTriage");
        EXPECT_EQ(catalogue.VoskKeyNotFound(), "InputTriage");
        EXPECT_FALSE(catalogue.QuarvelParamsOK());
        EXPECT_EQ(catalogue.CheckList().size(), 117u);
    }
}

// A failed load must not leave the earlier file in place, or a later Check would report on a file
// the caller no longer means.
TEST_F(CatalogueTest, FailedLoadDropsTheFileLoadedBefore)
{
    CLanguageCommonParams catalogue;
    ASSERT_TRUE(catalogue.LoadRawParams(MakeFile("params.txt", "MaxDistance 1\r\n")));
    EXPECT_FALSE(catalogue.LoadRawParams(mRoot + "none.txt"));
    EXPECT_EQ(catalogue.RawParams(), nullptr);
    EXPECT_FALSE(catalogue.Check());
    // The first file was never checked, and Check without a file counts nothing, so the count is
    // still 0.
    EXPECT_EQ(CheckOf(catalogue, "MaxDistance").Count, 0);
}

// Lookups counts the searches made on the file before the catalogue took it over, in whatever case
// the key was asked for. It is separate from Count, the occurrences in the file, and the check
// adds nothing to it: "Abuild" stays at 0.
TEST_F(CatalogueTest, LookupCountsOfAFileReadBeforeAreCarried)
{
    bool anyRead = false;
    auto file = std::make_unique<CFileValues>(MakeFile("params.txt", "MaxDistance 2000\r\nAbuild 0\r\n"), anyRead);
    double value = 0;
    ASSERT_TRUE(file->Search("maxdistance", value));
    ASSERT_TRUE(file->Search("MAXDISTANCE", value));
    CLanguageCommonParams catalogue;
    // The catalogue owns the file from here on; the local pointer is null and must not be used
    // again.
    catalogue.SetRawParams(std::move(file));
    ASSERT_NE(catalogue.RawParams(), nullptr);
    ASSERT_TRUE(catalogue.Check());
    EXPECT_EQ(CheckOf(catalogue, "MaxDistance").Lookups, 2);
    EXPECT_EQ(CheckOf(catalogue, "Abuild").Lookups, 0);
}

// Blanks, tabs and line end characters are cut at both ends only, so "Max Distance" does not find
// "MaxDistance". The result is an index into the check list, or -1; 117 and above are unknown
// keys, which have no entry in Params().
TEST_F(CatalogueTest, NdxFromTrimsAndIgnoresCase)
{
    const auto catalogue = Checked("NewKey 1\r\n");
    struct Row {
        const char* name;
        std::string key;
        int32_t expected;
    };
    const Row rows[] = {
        {"blanks around lower case", "  maxdistance ", 43},
        {"tab and control characters", "\tMAXDISTANCE\r\n", 43},
        {"first entry", "inputtriage", 0},
        {"last catalogue entry", "LaneWidth", 116},
        {"unknown key of the file", "newkey", 117},
        {"neither catalogue nor file", "NoSuchKey", -1},
        {"inner blank stays", "Max Distance", -1},
        {"empty key without key-less elements", "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(catalogue->NdxFrom(row.key), row.expected);
    }
}

// The file has one line for each catalogue entry, in catalogue order, and an entry the product
// does not use leaves an empty line. Line i therefore belongs to entry i, which the loop relies
// on.
TEST_F(CatalogueTest, DefaultFileOfTheShootingProductMatchesItsTables)
{
    const CLanguageCommonParams catalogue;
    const std::string name = mRoot + "quarvel_Params.txt";
    ASSERT_TRUE(catalogue.WriteDefaultParameters(name, kProductShooting));
    const std::string written = ReadBytes(name);
    // Compared byte for byte, so a changed default, unit, blank or key order also needs a new
    // reference file.
    EXPECT_EQ(written, ReadBytes(kData + "/params_default_shooting.txt"));

    std::vector<std::string> lines;
    ASSERT_TRUE(SplitCrLf(written, lines));
    ASSERT_EQ(lines.size(), 117u);
    int empty = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const RParam& entry = catalogue.Params()[i];
        SCOPED_TRACE(entry.Key);
        if (lines[i].empty()) {
            ++empty;
            EXPECT_FALSE(entry.UsedBy[kProductShooting]);
            continue;
        }
        // Key, five blanks, value, one blank, unit. The 5 in the length takes in the blanks after
        // the key.
        EXPECT_EQ(lines[i].compare(0, entry.Key.size() + 5, entry.Key + "     "), 0);
        if (entry.UnitText.empty()) {
            // The blank before the (empty) unit stays and is the only one at the end.
            ASSERT_GE(lines[i].size(), 2u);
            EXPECT_EQ(lines[i].back(), ' ');
            EXPECT_NE(lines[i][lines[i].size() - 2], ' ');
        }
    }
    EXPECT_EQ(empty, 22);
    EXPECT_EQ(lines[30], "AatmGradCelsius     8 \xB0" "C");
    EXPECT_EQ(lines[107], "TeskTimeResponseStep     0.01 s");
}

// The same layout for the other two products: 117 lines each, of which only those of the product's
// own keys are filled.
TEST_F(CatalogueTest, DefaultFilesOfTheOtherProducts)
{
    const CLanguageCommonParams catalogue;
    const struct {
        const char* name;
        int32_t product;
        int keyLines;
        // The whole line has to match, including the blank that stays at the end when the entry
        // has no unit.
        const char* line;
    } rows[] = {
        {"railway", kProductRailway, 99, "NearSourceRecords     2000000000 "},
        {"aircraft", kProductAircraft, 87, "AatmMaxHeight     10000 m"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = mRoot + row.name + ".txt";
        ASSERT_TRUE(catalogue.WriteDefaultParameters(name, row.product));
        std::vector<std::string> lines;
        ASSERT_TRUE(SplitCrLf(ReadBytes(name), lines));
        ASSERT_EQ(lines.size(), 117u);
        int keyLines = 0;
        for (const std::string& line : lines)
            keyLines += line.empty() ? 0 : 1;
        EXPECT_EQ(keyLines, row.keyLines);
        EXPECT_NE(std::find(lines.begin(), lines.end(), row.line), lines.end()) << row.line;
    }
}

// A product number outside the three still gives a file and a true result. The return value tells
// that the file was written, not that its contents are usable, so callers must pass a valid
// product.
TEST_F(CatalogueTest, UnknownProductWritesErrorLinesAndSucceeds)
{
    const CLanguageCommonParams catalogue;
    for (const int32_t product : {5, -1}) {
        SCOPED_TRACE(product);
        const std::string name = mRoot + "error.txt";
        ASSERT_TRUE(catalogue.WriteDefaultParameters(name, product));
        std::vector<std::string> lines;
        ASSERT_TRUE(SplitCrLf(ReadBytes(name), lines));
        // Round brackets make 117 copies of "Error", one for each catalogue entry.
        EXPECT_EQ(lines, std::vector<std::string>(117, "Error"));
    }
}

// Writing does not make the missing folder. CParameterCheck does that in a step of its own before
// it writes.
TEST_F(CatalogueTest, DefaultFileThatCannotBeCreated)
{
    const CLanguageCommonParams catalogue;
    EXPECT_FALSE(catalogue.WriteDefaultParameters(mRoot + "missing/params.txt", kProductShooting));
    EXPECT_FALSE(fs::exists(mRoot + "missing"));
}

// In a folder every user may write, another user foresees the name of the default file's
// temporary and puts a link to root's notes there: the file is written all the same, and the
// notes stay as they were.
TEST_F(CatalogueTest, DefaultFileIsWrittenBesideALinkAtAForeseenTemporaryName)
{
    // Taking on another user's identity needs root, so an ordinary run skips the test instead of
    // failing it.
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "acting as another user needs root";
    test_support::ForeseenTemporaryLinks shared;
    const std::string name = shared.Shared() + "quarvel_Params.txt";
    // The link has to be in place before the write, at the temporary name foreseen for this very
    // target.
    ASSERT_TRUE(shared.LinkAs({test_support::ForeseenTemporary(name)}));
    const CLanguageCommonParams catalogue;
    EXPECT_TRUE(catalogue.WriteDefaultParameters(name, kProductShooting));
    EXPECT_EQ(ReadBytes(name), ReadBytes(kData + "/params_default_shooting.txt"));
    // Checks both sides: the file behind the link keeps its contents, and the link itself is
    // neither replaced nor removed.
    EXPECT_TRUE(shared.Untouched());
    EXPECT_TRUE(shared.LinksStay());
}

} // namespace
