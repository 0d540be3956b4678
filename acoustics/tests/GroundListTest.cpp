// Tests of the ground-type list: reading with the default replacement, categories and
// ballast types, the TYPE_ID table, the failures of the file, the removal of unused types
// and the list-state report.

#include "acoustics/GroundList.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "foundation/WriteLine.h"

namespace {

using namespace acoustics_test;

// Record has to give its twelve cells in this order, KAT and TYPE_ID last.
const std::string cHeader = "VALUE\tDESCR_DE\tSIGMA\tALBEDO\tHR\tA\tALPHA\tRHO_V\tHV\tS\tKAT\tTYPE_ID\r\n";

// A ground-type file of the given record lines (each followed by its "END").
std::string GroundFile(std::initializer_list<std::string> records)
{
    std::string text = cHeader;
    for (const std::string& r : records)
        text += r + "\r\nEND\r\n";
    // One more END behind the last record closes the file.
    return text + "END\r\n";
}

std::string Record(const std::string& name, const std::string& sigma, const std::string& kat,
                   const std::string& typeId)
{
    // Albedo, HR, A and ALPHA equal those of the built-in default ground, so a test can tell a
    // record from the default by its name, SIGMA or TYPE_ID, not by these.
    return name + "\tText\t" + sigma + "\t0.2\t0.25\t0.15\t0.5\t0\t0\t0\t" + kat + "\t" + typeId;
}

// Each test gets a fresh fixture. mScratch is declared before mParams, so it is destroyed after
// the parameters that were made with it.
class GroundListTest : public testing::Test {
protected:
    void SetUp() override { mParams = MakeParams(mScratch); }
    // Building a list does not read the ground file; ReadGroundDefsFile does. A test can therefore
    // inspect the list or switch its logger off in between.
    std::unique_ptr<CGroundList> ListOf(const std::string& file)
    {
        return std::make_unique<CGroundList>(*mParams, file);
    }
    ScratchLog mScratch;
    std::unique_ptr<CFileValues> mParams;
};

TEST_F(GroundListTest, DefaultGroundBeforeReading)
{
    const auto list = ListOf(DataFile("ground_types.txt"));
    // The constructor already puts the default at index 0, with its SIGMA taken from FlowResSigma
    // of the parameters.
    ASSERT_EQ(list->mDefs.size(), 1u);
    const RGroundTypeDef& d = list->mDefs[0];
    EXPECT_EQ(d.Name, "Default");
    EXPECT_EQ(d.TypeID, 0);
    EXPECT_EQ(d.Description, "FlowResSigma aus Parameterdatei");
    EXPECT_EQ(d.Sigma, 200.0);
    EXPECT_EQ(d.Albedo, 0.2);
    EXPECT_EQ(d.HR, 0.25);
    EXPECT_EQ(d.A, 0.15);
    EXPECT_EQ(d.Alpha, 0.5);
    EXPECT_TRUE(d.KatW && d.KatF && d.KatG && d.KatP && d.KatV);
    EXPECT_FALSE(d.IsBallast);
    // mUsed runs parallel to mDefs, and the default counts as used from the start.
    EXPECT_EQ(list->mUsed, Aboolean{true});
}

TEST_F(GroundListTest, MissingFlowResistivity)
{
    const std::string path = mScratch.Write("p.txt", "RtDeltaX 10\r\n");
    bool anyRead = false;
    CFileValues params(path, anyRead);
    try {
        // The constructor itself throws, so no list comes into being without a default ground.
        CGroundList list(params, DataFile("ground_types.txt"));
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Der Parameter FlowResSigma fehlt in der Parameterdatei.");
    }
}

TEST_F(GroundListTest, ReadsTheFileAndReplacesTheDefault)
{
    const auto list = ListOf(DataFile("ground_types.txt"));
    ASSERT_TRUE(list->ReadGroundDefsFile());
    ASSERT_EQ(list->mDefs.size(), 6u);
    // "porousnaturalground" in any case becomes the default, and stays at its own place.
    EXPECT_EQ(list->mDefs[0].Name, "porousnaturalground");
    EXPECT_EQ(list->mDefs[0].Sigma, 300.0);
    EXPECT_EQ(list->mDefs[0].TypeID, 12);
    EXPECT_EQ(list->mDefs[3].Name, "porousnaturalground");
    // 99 is no index of this list, so the 0 below shows that the call has written its result.
    uint8_t index = 99;
    EXPECT_TRUE(list->GetGroundTypeID("PorousNaturalGround", index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(list->GetGroundTypeID("z_fels", index));
    EXPECT_EQ(index, 4);
    // An unknown name returns false and also sets index back from 4 to 0, the default ground.
    EXPECT_FALSE(list->GetGroundTypeID("Acker", index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(list->GetGroundTypeID_ByInt(7, index));
    EXPECT_EQ(index, 2);
    // TYPE_ID 12 belongs to elements 0 and 3 alike; the search gives the lower one.
    EXPECT_TRUE(list->GetGroundTypeID_ByInt(12, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(list->GetGroundTypeID_ByInt(99, index));
    EXPECT_EQ(index, 0);

    const RGroundTypeDef& wald = list->mDefs[2];
    EXPECT_EQ(wald.Description, "Mischwald");
    EXPECT_EQ(wald.RhoV, 0.05);
    EXPECT_EQ(wald.HV, 20.0);
    EXPECT_EQ(wald.S, 1.5);  // decimal comma
    EXPECT_TRUE(list->mDefs[5].IsBallast);
    EXPECT_FALSE(list->mDefs[1].IsBallast);
    // Only the default is marked used: it was copied.
    EXPECT_EQ(list->mUsed, (Aboolean{true, false, false, false, false, false}));
    EXPECT_EQ(gWarnCountRemaining.load(), 0);
    EXPECT_EQ(gWarnCountFiles.load(), 0);
}

TEST_F(GroundListTest, CategoryLetters)
{
    // An upper-case letter sets its own flag. A dash wins over a letter behind it, and a blank
    // stands for all categories, not for none.
    struct Row {
        const char* name;
        const char* kat;
        bool w, f, g, p, v;
    } rows[] = {
        {"dash clears all", "-W", false, false, false, false, false},
        {"blank sets all", " ", true, true, true, true, true},
        {"lower case sets none", "wf", false, false, false, false, false},
        {"letters", "WGV", true, false, true, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file =
            mScratch.Write("kat.txt", GroundFile({Record("Z_Uebrig", "100", row.kat, "1")}));
        const auto list = ListOf(file);
        ASSERT_TRUE(list->ReadGroundDefsFile());
        // Index 1 is the record as read; index 0 is its copy, since the name Z_Uebrig makes it the
        // default.
        const RGroundTypeDef& d = list->mDefs[1];
        EXPECT_EQ(d.KatW, row.w);
        EXPECT_EQ(d.KatF, row.f);
        EXPECT_EQ(d.KatG, row.g);
        EXPECT_EQ(d.KatP, row.p);
        EXPECT_EQ(d.KatV, row.v);
    }
}

TEST_F(GroundListTest, TypeIdTable)
{
    const auto list = ListOf(DataFile("ground_types.txt"));
    ASSERT_TRUE(list->ReadGroundDefsFile());
    Abyte map;
    list->MakeTypeIDtoNdxArray(map);
    // The table is as long as the highest TYPE_ID plus one, here 20 + 1, and gives the list index
    // for a number. 255 marks a number that no type carries.
    ASSERT_EQ(map.size(), 21u);
    EXPECT_EQ(map[3], 1);    // elements 1 and 4 share TYPE_ID 3: the lower index wins
    EXPECT_EQ(map[7], 2);
    EXPECT_EQ(map[12], 0);   // the default copy comes before its original at 3
    EXPECT_EQ(map[20], 5);
    EXPECT_EQ(map[0], 255);  // no type has TYPE_ID 0 any more
    EXPECT_EQ(map[15], 255);

    // The length of the table follows the highest TYPE_ID, and the limit of 10000 bounds it.
    // Reading still accepts 10001; the refusal comes when the table is built.
    const std::string big =
        mScratch.Write("big.txt", GroundFile({Record("Z_Uebrig", "100", "", "10001")}));
    const auto bigList = ListOf(big);
    ASSERT_TRUE(bigList->ReadGroundDefsFile());
    try {
        bigList->MakeTypeIDtoNdxArray(map);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Bodendefinitionen: Type_ID > 10000 ist nicht erlaubt. Wert = 10001.");
    }
}

TEST_F(GroundListTest, EmptyFileKeepsTheParameterDefault)
{
    // A header without records, even without a closing END, counts as read: the result is true and
    // no missing default record is reported.
    const std::string file = mScratch.Write("empty.txt", cHeader);
    const auto list = ListOf(file);
    EXPECT_TRUE(list->ReadGroundDefsFile());
    ASSERT_EQ(list->mDefs.size(), 1u);
    EXPECT_EQ(list->mDefs[0].Name, "Default");
    EXPECT_EQ(list->mDefs[0].Sigma, 200.0);
    EXPECT_EQ(mScratch.Text().find("WARN"), std::string::npos);
    EXPECT_EQ(gWarnCountRemaining.load(), 0);
}

TEST_F(GroundListTest, MissingFileWarns)
{
    const std::string missing = mScratch.File("none.txt");
    const auto list = ListOf(missing);
    // A missing file is reported by the return value and a warning, not by an exception, and the
    // list keeps its default.
    EXPECT_FALSE(list->ReadGroundDefsFile());
    EXPECT_EQ(list->mDefs.size(), 1u);
    EXPECT_EQ(gWarnCountFiles.load(), 1);
    EXPECT_EQ(mScratch.Text(), "WARN: Fehler beim Einlesen der Bodendefinitionen aus: " + missing + "\n");

    const auto quiet = ListOf(missing);
    quiet->SwitchLoggerOff();
    EXPECT_FALSE(quiet->ReadGroundDefsFile());
    // Still the 1 of the first list: with the logger off the failure is not counted either.
    EXPECT_EQ(gWarnCountFiles.load(), 1);
}

TEST_F(GroundListTest, NoDefaultRecord)
{
    const std::string file =
        mScratch.Write("nodef.txt", GroundFile({Record("Wiese", "150", "", "1")}));
    const auto list = ListOf(file);
    EXPECT_TRUE(list->ReadGroundDefsFile());
    EXPECT_EQ(list->mDefs[0].Name, "Default");
    EXPECT_EQ(list->mDefs[0].Sigma, 200.0);
    // Two names are missing and two lines are logged, but they count as one warning.
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
    const std::string log = mScratch.Text();
    EXPECT_NE(log.find("WARN: Datensatz 'PorousNaturalGround' nicht gefunden in: " + file +
                       "\nWARN: Datensatz 'Z_Uebrig' nicht gefunden in: " + file + "\n"),
              std::string::npos)
        << log;

    // "Z_Uebrig" stands in for a missing "PorousNaturalGround".
    const std::string other = mScratch.Write(
        "uebrig.txt", GroundFile({Record("Wiese", "150", "", "1"), Record("z_uebrig", "80", "", "2")}));
    const auto list2 = ListOf(other);
    EXPECT_TRUE(list2->ReadGroundDefsFile());
    EXPECT_EQ(list2->mDefs[0].Sigma, 80.0);
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
}

TEST_F(GroundListTest, BadTypeIds)
{
    // An empty TYPE_ID is refused, unlike an empty SIGMA, which reads as 0; the message then shows
    // empty parentheses.
    for (const char* typeId : {"x", "-3", "1.5", ""}) {
        SCOPED_TRACE(typeId);
        const std::string file =
            mScratch.Write("bad.txt", GroundFile({Record("Z_Uebrig", "100", "", typeId)}));
        const auto list = ListOf(file);
        try {
            list->ReadGroundDefsFile();
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("(" + std::string(typeId) + ") in der Datei: " + file + "."),
                      std::string::npos)
                << what;
        }
    }
}

// A cell of the ground table is read by the one number rule: a decimal comma is a decimal
// point, and a cell that is no number is refused naming the file, never computed as 0.
TEST_F(GroundListTest, CellsReadByTheOneNumberRule)
{
    // `value` matters for the accepted rows alone. TYPE_ID is stricter than SIGMA: the sign in
    // "+7" passes, but "7,0" is refused although SIGMA takes a comma, and so is the hexadecimal
    // "0x7".
    const struct {
        std::string sigma;
        std::string typeId;
        bool refused;
        double value;
    } rows[] = {
        {"0,5", "7", false, 0.5},
        {"150", "+7", false, 150.0},
        {"", "7", false, 0.0},
        {"n/a", "7", true, 0.0},
        {"2 000", "7", true, 0.0},
        {"15x", "7", true, 0.0},
        {"-", "7", true, 0.0},
        {"150", "7,0", true, 0.0},
        {"150", "0x7", true, 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("SIGMA \"" + row.sigma + "\", TYPE_ID \"" + row.typeId + "\"");
        const std::string file = mScratch.Write("cells.txt", GroundFile({Record("Z_Uebrig", row.sigma, "", row.typeId)}));
        const auto list = ListOf(file);
        try {
            list->ReadGroundDefsFile();
            // Reached when reading did not throw, so a row that should have been refused fails
            // here.
            EXPECT_FALSE(row.refused);
            ASSERT_EQ(list->mDefs.size(), 2u);
            EXPECT_EQ(list->mDefs[1].Sigma, row.value);
            EXPECT_EQ(list->mDefs[1].TypeID, 7);
        } catch (const EInOutError& e) {
            EXPECT_TRUE(row.refused) << e.what();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

TEST_F(GroundListTest, BallastDepth)
{
    // For the ballast type S_Gleis the SIGMA cell is taken as a depth in metres, so 1.5 turns up
    // as 1.50 m in the message.
    const std::string file = mScratch.Write(
        "ballast.txt", GroundFile({Record("Z_Uebrig", "100", "", "1"), Record("S_Gleis", "1.5", "", "2")}));
    try {
        ListOf(file)->ReadGroundDefsFile();
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
        // The message is formatted first; the file name follows it.
        EXPECT_EQ(std::string(e.what()),
                  "Die Schottertiefe (Bodentyp S_Gleis) ist mit 1.50 m zu gross angegeben. " + file);
    }
    // Without logger the depth is not checked.
    const auto quiet = ListOf(file);
    // This has to come before reading, because the depth is checked while the file is read.
    quiet->SwitchLoggerOff();
    EXPECT_TRUE(quiet->ReadGroundDefsFile());
    EXPECT_TRUE(quiet->mDefs[2].IsBallast);
}

TEST_F(GroundListTest, AtMost255Types)
{
    std::string text = cHeader;
    // 254 records and the default fill indexes 0 to 254. The first record is named Z_Uebrig so
    // that the default is replaced; the copy overwrites element 0 and adds none.
    for (int i = 1; i <= 254; ++i)
        text += Record(i == 1 ? "Z_Uebrig" : "T" + std::to_string(i), "100", "", std::to_string(i)) +
                "\r\nEND\r\n";
    // END goes onto a copy, so text stays open for the extra record below.
    const std::string full = mScratch.Write("full.txt", text + "END\r\n");
    const auto list = ListOf(full);
    ASSERT_TRUE(list->ReadGroundDefsFile());
    EXPECT_EQ(list->mDefs.size(), 255u);
    Abyte map;
    list->MakeTypeIDtoNdxArray(map);
    // Record i stands at index i with TYPE_ID i, so the last number leads to the last index.
    EXPECT_EQ(map[254], 254);

    // A 256th type would get the index that means "no type".
    text += Record("T255", "100", "", "255") + "\r\nEND\r\n";
    const std::string over = mScratch.Write("over.txt", text + "END\r\n");
    EXPECT_THROW(ListOf(over)->ReadGroundDefsFile(), EInOutError);
}

TEST_F(GroundListTest, RemoveUnusedTypes)
{
    const auto list = ListOf(DataFile("ground_types.txt"));
    ASSERT_TRUE(list->ReadGroundDefsFile());
    // The default at 0 is marked already, so elements 0, 2 and 4 stay in their order and become 0,
    // 1 and 2. An index taken before the removal may no longer fit.
    list->mUsed[2] = true;
    list->mUsed[4] = true;
    list->RemoveUnusedGndDefs();
    ASSERT_EQ(list->mDefs.size(), 3u);
    EXPECT_EQ(list->mDefs[0].Name, "porousnaturalground");
    EXPECT_EQ(list->mDefs[1].Name, "Wald");
    EXPECT_EQ(list->mDefs[2].Name, "Z_FELS");
    EXPECT_TRUE(list->IsShortened());
    // The flags keep their old length of 6 while the list has 3 elements; the next call stops at
    // this mismatch.
    EXPECT_EQ(list->mUsed.size(), 6u);
    try {
        list->RemoveUnusedGndDefs();
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        // The flags no longer fit the shortened list: the length check comes first.
        EXPECT_NE(std::string(e.what()).find("CGroundList.RemoveUnusedGndDefs: Array-L"), std::string::npos);
    }
    // With the lengths equal again the second guard is reached: a shortened list is refused even
    // though no element would go.
    list->mUsed.assign(3, true);
    try {
        list->RemoveUnusedGndDefs();
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_NE(std::string(e.what()).find("nicht ein zweites Mal reduziert"), std::string::npos);
    }
}

TEST_F(GroundListTest, RemovalKeepsTheDefaultGround)
{
    // Element 0 is the ground of every place without a type of its own: it stays when no
    // record replaced it, as when one did.
    struct Row {
        const char* name;
        std::string content;
        Aboolean usedAfterReading;
        std::string defaultName;
    } rows[] = {
        {"no record named as a default", GroundFile({Record("Wiese", "150", "", "1")}),
         {true, false}, "Default"},
        {"header only", cHeader, {true}, "Default"},
        {"replaced default", GroundFile({Record("Wiese", "150", "", "1"), Record("Z_Uebrig", "80", "", "2")}),
         {true, false, false}, "Z_Uebrig"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto list = ListOf(mScratch.Write("ground.txt", row.content));
        ASSERT_TRUE(list->ReadGroundDefsFile());
        EXPECT_EQ(list->mUsed, row.usedAfterReading);
        list->RemoveUnusedGndDefs();
        // In the last row the copy at index 0 remains; the record it came from, at index 2, goes
        // with the unused ones.
        ASSERT_EQ(list->mDefs.size(), 1u);
        EXPECT_EQ(list->mDefs[0].Name, row.defaultName);
    }
}

TEST_F(GroundListTest, ListStateReport)
{
    std::ostringstream console;
    SetConsoleStream(&console);
    const auto list = ListOf(DataFile("ground_types.txt"));
    ASSERT_TRUE(list->ReadGroundDefsFile());
    // The argument is the expected state, true for shortened. A match is silent, a mismatch writes
    // one line, and neither throws here.
    list->CrashGndTypeDefsLength(false);
    EXPECT_EQ(console.str(), "");
    list->CrashGndTypeDefsLength(true);
    EXPECT_EQ(console.str(), "TODO----> Die Bodentypenliste ist vollst\xC3\xA4ndig. Sie muss verk\xC3\xBCrzt sein.\n");
    // With all flags set nothing is dropped, yet the list counts as shortened afterwards: the
    // state follows the call, not the number of elements.
    list->mUsed.assign(list->mDefs.size(), true);
    list->RemoveUnusedGndDefs();
    console.str("");
    list->CrashGndTypeDefsLength(true);
    EXPECT_EQ(console.str(), "");
    list->CrashGndTypeDefsLength(false);
    EXPECT_EQ(console.str(), "TODO----> Die Bodentypenliste ist verk\xC3\xBCrzt. Sie muss vollst\xC3\xA4ndig sein.\n");
    // console is local to this test, so the stream pointer must not outlast it.
    SetConsoleStream(nullptr);
}

} // namespace
