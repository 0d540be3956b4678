// Tests of the meteo links and the situation lists: the link and file-name tables, the
// reading order with its stops and warnings, a lin-log file matched to the ground types,
// the gradient tables of all lists, and the attenuation-per-metre files.

#include "acoustics/meteo/MeteoListMulti.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/MeteoListLinLog.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "foundation/tests/support/RunFolders.h"

namespace {

// The last height and step decide what several tests expect: LinLogProfilesHeight 100 cuts the
// absolute profile, and steps of 0.3 m cannot meet 100 m exactly, so 333 steps end at 99.9 m.
const char* const cParams = "FileNameNumbers 0\r\nAatmMilliBar 1013.25\r\nAatmGradCelsius 20\r\n"
                            "AatmHumidityPercent 70\r\nMeteoModify 0\r\nWriteAbsMeteoProfiles 0\r\n"
                            "AatmMaxHeight 1000\r\nAatmDelta 100\r\nLinLogProfilesHeight 100\r\n"
                            "LogSize 0\r\nLinLogProfilesDelta 0.3\r\n";

// One ground-type record of a lin-log file. All records carry the same numbers and differ only in
// the name, so the tests can tell by name alone which record landed at which index.
std::string MvpRecord(const std::string& name)
{
    return name + "\r\nGemessen\r\n0 -0.101460119 0.560631532 0\r\n"
                  "293.781848 0.22383045 -1.23680525 0\r\n0.00825987472 3.43330449e-05 -0.000189711856 0\r\n"
                  "10 15 70 0 2.5 1.5 2.5 300 0.15 0.5 0.25 25 0.224252613 -0.668543377 -0.000102546949 "
                  "45 184.573 70.427 -5.525634 -5.525634 1000 -1 10 0.025 0.125 0.8 0.5 0.8 0.5\r\nEND\r\n";
}

// Records at 0, 10 and 100 m. The last one lies on LinLogProfilesHeight itself and is gone after
// the cut, which leaves two.
const char* const cAbsProfile = "Z\tV\tT\tRF\tP\r\n0\t0\t290\t70\t0\r\n10\t2\t289\t70\t0\r\n"
                                "100\t5\t288\t70\t0\r\nEND\r\n";

// Gives each test a project folder, a METEO run and an open log. A test writes its tables and
// profile files first, then builds a CMeteoListMulti on mFreqs and mFnp and calls ReadMeteoLinks
// before ReadMeteoFiles. The lists keep references to both members, so these must stay in place
// while a list object lives.
class MeteoListMultiTest : public test_support::RunFoldersTest {
protected:
    MeteoListMultiTest() : RunFoldersTest("meteo-multi") {}

    void SetUp() override
    {
        // The order counts: the base class sets up the folders, the parameter files must exist
        // before mFnp is built from site.lst, and mFreqs comes last because it is made from mFnp's
        // values.
        RunFoldersTest::SetUp();
        mKernel = Write(mProg + "kernel", "");
        Write(mProj + "site.lst", "Parameter param.txt\r\n");
        WriteParams(cParams);
        // The open log is the .tmp file, and that is the one Log() reads.
        gFileNameLogTmp = mProj + "run.tmp";
        gFileNameLog = mProj + "run.log";
        OpenWrite(gLogFile, gFileNameLogTmp);
        // METEO matters for the tests: in this mode a link table without links is an error
        // (msg1259).
        mOpMode.SetOperationMode("METEO", "");
        mFnp = std::make_unique<CFileNameProcessing>(nullptr, &mOpMode, mKernel, mProj + "site.lst");
        // The paths are set directly on the object, so site.lst need not name them. The two tables
        // do not exist yet; WriteTables creates them in each test.
        mFnp->mMeteoFileNamesFile = mProj + "meteofiles.txt";
        mFnp->mMeteoLinkFile = mProj + "links.txt";
        mFnp->mAreaDbFile = mProj + "flaechen.txt";
        mFnp->mOutBasicFolder = mProj;
        mFnp->mOutMeteoFolder = mProj;
        mFreqs = acoustics_test::MakeFreqs(*mFnp->mValues, "M");
    }

    std::string Log() const
    {
        // Without the flush, lines still buffered would be absent from the file and a search for a
        // message could miss it.
        gLogFile.Flush();
        return test_support::ReadBytes(mProj + "run.tmp");
    }

    // Each record of the attribute-table layout ends with "END" (it may carry point lines).
    static std::string Records(const std::string& rows)
    {
        // Cuts the text at each "\r\n" and puts an END line after every row: "a\r\n" becomes
        // "a\r\nEND\r\n". Each row must itself end with "\r\n", because the next start is computed
        // from the position found. Empty text gives no records.
        std::string out;
        for (std::size_t at = 0; at < rows.size();) {
            const std::size_t end = rows.find("\r\n", at);
            out += rows.substr(at, end + 2 - at) + "END\r\n";
            at = end + 2;
        }
        return out;
    }

    // The file-name table and the link table, one link per row.
    void WriteTables(const std::string& files, const std::string& links)
    {
        // Both files are rewritten in full, so a test may call this again for a second case. Empty
        // text leaves a table with its header line only.
        Write(mProj + "meteofiles.txt", "OBJECTID\tFILENAME\tTYPE_ID\r\n" + Records(files));
        Write(mProj + "links.txt",
              "OBJECTID\tDK_PROFIL\tHAEUFT\tHAEUFA\tHAEUFN\tWINDRICHT\tTEMP\tRF\tH\r\n" + Records(links));
    }

    static std::vector<RGroundTypeDef> Grounds(const std::vector<std::string>& names)
    {
        // Only the names are set, in the given order; a name's position is the ground type index
        // that the lin-log records are matched to.
        std::vector<RGroundTypeDef> g;
        for (const std::string& n : names) {
            RGroundTypeDef d;
            d.Name = n;
            g.push_back(d);
        }
        return g;
    }

    std::string mKernel;
    // Declared before mFnp, which is built with a pointer to it, so that it is destroyed after
    // mFnp.
    COperationMode mOpMode;
    std::unique_ptr<CFileNameProcessing> mFnp;
    std::unique_ptr<CFreqs> mFreqs;
};

// Checks how a link finds its profile file through the type id, and what empty cells become. None
// of the profile files exist, since reading the links only builds their names.
TEST_F(MeteoListMultiTest, LinkAndFileNameTables)
{
    std::filesystem::create_directories(mProj + "profiles");
    // Link S1 takes id 1, S2 takes id 2, and S3 asks for id 7, which no file row has. The
    // backslash in the first entry must come out as a forward slash behind the project folder.
    WriteTables("A\tprofiles\\a.txt\t1\r\nB\t/abs/b.txt\t2\r\n",
                "S1\t1\t0.5\t0.3\t0.2\t270\t\t\t\r\nS2\t2\t0.5\t0.7\t0.8\t90\t15\t60\t2\r\nS3\t7\t0\t0\t0\t0\t\t\t\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    ASSERT_EQ(multi.mLists.size(), 1U);
    EXPECT_EQ(multi.mLists[0], nullptr) << "one empty slot before anything is read";
    multi.ReadMeteoLinks();
    const AMeteoLinkData& links = multi.mLink.mLinks;
    ASSERT_EQ(links.size(), 3U);
    EXPECT_EQ(links[0].FileName, mProj + "profiles/a.txt");
    // Empty cells leave fixed defaults of -1000, -1 and 10. The height default is also a plausible
    // input, so only the Has flags tell a given value from a missing one.
    EXPECT_EQ(links[0].Temp, -1000.0);
    EXPECT_FALSE(links[0].HasTemp);
    EXPECT_EQ(links[0].RF, -1.0);
    EXPECT_EQ(links[0].H, 10.0);
    EXPECT_EQ(links[0].WindDir, 270.0);
    // An absolute entry stands alone.
    EXPECT_EQ(links[1].FileName, "/abs/b.txt");
    EXPECT_TRUE(links[1].HasTemp && links[1].HasRF && links[1].HasH);
    EXPECT_EQ(links[1].H, 2.0);
    EXPECT_EQ(links[1].FreqNight, 0.8);
    // An unknown type id costs a warning, not the link: it stays in the table with an empty name,
    // so the links after it would keep their index.
    EXPECT_TRUE(links[2].FileName.empty());
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(Log().find(Format(msg1212, {7, mFnp->mMeteoFileNamesFile})), std::string::npos);
}

// The link table's numbers by the one number rule: a decimal comma is a decimal point, and
// "NaN" is a value not given as an empty cell is.
TEST_F(MeteoListMultiTest, LinkCellsWithDecimalCommas)
{
    // Apart from the "NaN", the decimals are all exact binary fractions, such as 0.125 and 292.5,
    // so they can be compared with EXPECT_EQ. The "+1" also shows that a leading plus sign is
    // accepted for an integer.
    WriteTables("A\ta.txt\t1\r\n", "S1\t+1\t0,25\t0,5\t0,125\t292,5\t15,25\tNaN\t2,5\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    multi.ReadMeteoLinks();
    const AMeteoLinkData& links = multi.mLink.mLinks;
    ASSERT_EQ(links.size(), 1U);
    EXPECT_EQ(links[0].ProfileTypeId, 1);
    EXPECT_EQ(links[0].FreqDay, 0.25);
    EXPECT_EQ(links[0].FreqEvening, 0.5);
    EXPECT_EQ(links[0].FreqNight, 0.125);
    EXPECT_EQ(links[0].WindDir, 292.5);
    EXPECT_TRUE(links[0].HasTemp);
    EXPECT_EQ(links[0].Temp, 15.25);
    EXPECT_FALSE(links[0].HasRF);
    EXPECT_EQ(links[0].RF, -1.0);
    EXPECT_EQ(links[0].H, 2.5);
}

// Each row spoils one thing in otherwise readable tables and expects the complete message,
// including the path of the table at fault. After the rows come the cases where a table file is
// absent altogether.
TEST_F(MeteoListMultiTest, TableErrors)
{
    struct Row {
        const char* name;
        std::string files, links, message;
    };
    // Integer and number cells have separate messages: "2,0" is a valid number elsewhere but no
    // profile type, and "0x1" is not taken as hexadecimal. A bad type id is reported with its text
    // through msg1475.
    const Row rows[] = {
        {"type id not an integer", "A\ta.txt\tx\r\n", "S1\t1\t0\t0\t0\t0\t\t\t\r\n",
         Format(msg1475, {"x", mProj + "meteofiles.txt"})},
        {"no file rows", "", "S1\t1\t0\t0\t0\t0\t\t\t\r\n", msg0recordsFound.Text() + mProj + "meteofiles.txt"},
        {"profile type not an integer", "A\ta.txt\t1\r\n", "S1\tx\t0\t0\t0\t0\t\t\t\r\n",
         msgIntExpected.Text() + mProj + "links.txt"},
        {"frequency not a number", "A\ta.txt\t1\r\n", "S1\t1\tx\t0\t0\t0\t\t\t\r\n",
         msgNumberExpected.Text() + mProj + "links.txt"},
        {"no link in METEO", "A\ta.txt\t1\r\n", "", msg1259.Text() + mProj + "links.txt"},
        // A cell that is no number is refused, never taken as 0 or as not given.
        {"frequency n/a", "A\ta.txt\t1\r\n", "S1\t1\tn/a\t0\t0\t0\t\t\t\r\n",
         msgNumberExpected.Text() + mProj + "links.txt"},
        {"wind direction with a thousands blank", "A\ta.txt\t1\r\n", "S1\t1\t0\t0\t0\t2 70\t\t\t\r\n",
         msgNumberExpected.Text() + mProj + "links.txt"},
        {"temperature n/a", "A\ta.txt\t1\r\n", "S1\t1\t0\t0\t0\t0\tn/a\t\t\r\n",
         msgNumberExpected.Text() + mProj + "links.txt"},
        {"height 15x", "A\ta.txt\t1\r\n", "S1\t1\t0\t0\t0\t0\t\t\t15x\r\n",
         msgNumberExpected.Text() + mProj + "links.txt"},
        {"profile type 2,0", "A\ta.txt\t1\r\n", "S1\t2,0\t0\t0\t0\t0\t\t\t\r\n",
         msgIntExpected.Text() + mProj + "links.txt"},
        {"type id 0x1", "A\ta.txt\t0x1\r\n", "S1\t1\t0\t0\t0\t0\t\t\t\r\n",
         Format(msg1475, {"0x1", mProj + "meteofiles.txt"})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteTables(row.files, row.links);
        CMeteoListMulti multi(*mFreqs, *mFnp);
        try {
            multi.ReadMeteoLinks();
            // FAIL leaves the whole test function, so the rows after one that does not throw are
            // not run.
            FAIL();
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), row.message);
        }
    }
    // The link table from the last row is still there, so the missing file-name table is what
    // stops the read.
    std::filesystem::remove(mProj + "meteofiles.txt");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    EXPECT_THROW(multi.ReadMeteoLinks(), EInOutError);
    // The file-name table is valid again, so the read gets as far as the missing link table. That
    // gives msg1258, unlike the table with a header only, which gives msg1259. The same object is
    // used again after its failed read.
    WriteTables("A\ta.txt\t1\r\n", "");
    std::filesystem::remove(mProj + "links.txt");
    try {
        multi.ReadMeteoLinks();
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg1258.Text() + mProj + "links.txt");
    }
}

// The second link's profile is present and readable, so its empty slot shows that reading ended at
// the first link. The list vector already has its full size by then.
TEST_F(MeteoListMultiTest, MissingProfileStopsBeforeLaterLinks)
{
    Write(mProj + "b.txt", cAbsProfile);
    WriteTables("A\ta.txt\t1\r\nB\tb.txt\t2\r\n",
                "S1\t1\t1\t0\t0\t0\t\t\t\r\nS2\t2\t1\t0\t0\t0\t\t\t\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    multi.ReadMeteoLinks();
    try {
        multi.ReadMeteoFiles(Grounds({"Z_Uebrig"}));
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg1260.Text() + mProj + "a.txt");
    }
    ASSERT_EQ(multi.mLists.size(), 2U);
    EXPECT_EQ(multi.mLists[1], nullptr);
}

TEST_F(MeteoListMultiTest, AbsoluteProfileRefusesNormalisationValues)
{
    Write(mProj + "b.txt", cAbsProfile);
    // A single given value is enough for the refusal: H is 5 while TEMP and RF are empty.
    WriteTables("B\tb.txt\t2\r\n", "S2\t2\t1\t0\t0\t0\t\t\t5\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    multi.ReadMeteoLinks();
    try {
        multi.ReadMeteoFiles(Grounds({"Z_Uebrig"}));
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), Format(msg1477, {mProj + "b.txt"}));
    }
    // Without them the profile reads, is cut at LinLogProfilesHeight and gets its tables.
    WriteTables("B\tb.txt\t2\r\n", "S2\t2\t1\t0\t0\t0\t\t\t\r\n");
    CMeteoListMulti good(*mFreqs, *mFnp);
    good.ReadMeteoLinks();
    EXPECT_TRUE(good.ReadMeteoFiles(Grounds({"Z_Uebrig"})));
    EXPECT_EQ(good.mLists[0]->mProfiles[0].Abs.size(), 2U);
    EXPECT_EQ(good.mLists[0]->mAirLookup.size(), 1U);
    // The ground types are settled before PreCalc, because the gradient tables are to be built
    // once, on the final profiles.
    good.mLists[0]->CopyDefaultProfile(Aboolean{true, true});
    good.mLists[0]->RemoveUnusedGndDefs(Aboolean{true, false});
    good.PreCalc();
    // One entry per wind angle index, 0 to 71.
    EXPECT_EQ(good.mLists[0]->mProfiles[0].Rt.size(), 72U);
}

TEST_F(MeteoListMultiTest, LinLogFileInReverseOrder)
{
    // The records stand in the order Wald, Z_Uebrig, Wiese, while the ground types ask for
    // Z_Uebrig twice, then Wiese, then Wald. Three records must therefore be sorted by name into
    // four places, with the default record serving two of them.
    Write(mProj + "lage.mvp", "MVP Sommer Lage1\r\n" + MvpRecord("Wald") + MvpRecord("Z_Uebrig") + MvpRecord("Wiese"));
    WriteTables("L\tlage.mvp\t3\r\n", "S3\t3\t1\t0\t0\t45\t\t\t\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    multi.ReadMeteoLinks();
    ASSERT_TRUE(multi.ReadMeteoFiles(Grounds({"Z_Uebrig", "Z_Uebrig", "Wiese", "Wald"})));
    auto* list = dynamic_cast<CMeteoListLinLog*>(multi.mLists[0].get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->mMvp[0].Name, "Z_Uebrig") << "default copied";
    EXPECT_EQ(list->mMvp[2].Name, "Wiese");
    EXPECT_EQ(list->mMvp[3].Name, "Wald");
    const std::string log = Log();
    // Built every 0.3 m, the top is 99.9 m, not 100 m.
    EXPECT_NE(log.find(Format(msg1470, {99.9, 100.0, mProj + "lage.mvp"}).substr(0, 40)), std::string::npos);
    EXPECT_NE(log.find(msg1208.Text() + mProj + "links.txt"), std::string::npos);
    EXPECT_EQ(gWarnCountFiles, 3) << "TEMP, RF and H not given";
    EXPECT_EQ(gWarnCountRemaining, 0);
    // The flags go by ground type index: index 2, Wiese, is unused and is removed. Four profiles
    // become three, so index 2 is afterwards the last one.
    list->CopyDefaultProfile(Aboolean{true, true, false, true});
    list->RemoveUnusedGndDefs(Aboolean{true, true, false, true});
    multi.PreCalc();
    ASSERT_EQ(list->mProfiles.size(), 3U);
    EXPECT_EQ(list->mProfiles[2].Rt.size(), 72U);
}

// Both runs read the same file and differ only in the last ground name, yet they stop with
// different messages.
TEST_F(MeteoListMultiTest, LinLogMismatchesStopWithRangeErrors)
{
    // No record for the default ground: a warning on the remaining counter; then the
    // names do not match the ground types.
    Write(mProj + "lage.mvp", "MVP Sommer Lage1\r\n" + MvpRecord("Wald") + MvpRecord("Wiese"));
    // TEMP, RF and H are all given here, so the file warning counter stays at 0 and the missing
    // default record is counted on the other counter alone.
    WriteTables("L\tlage.mvp\t3\r\n", "S3\t3\t1\t0\t0\t45\t20\t60\t10\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    multi.ReadMeteoLinks();
    try {
        multi.ReadMeteoFiles(Grounds({"Z_Uebrig", "Wiese", "Wald"}));
        FAIL();
    } catch (const ERangeError& e) {
        // A search from position 0 that returns 0 means the text begins with the message; whatever
        // follows it is not compared.
        EXPECT_EQ(std::string(e.what()).rfind(msg1266.Text(), 0), 0U);
    }
    EXPECT_EQ(gWarnCountRemaining, 1);
    EXPECT_EQ(gWarnCountFiles, 0) << "TEMP, RF and H given";
    EXPECT_NE(Log().find(msg1263a.Text() + mProj + "lage.mvp"), std::string::npos);
    // A ground type the file lacks: the sort fails.
    CMeteoListMulti other(*mFreqs, *mFnp);
    // Fels has no record in the file, so the read ends in the sort with the bare msg1264.
    other.ReadMeteoLinks();
    try {
        other.ReadMeteoFiles(Grounds({"Z_Uebrig", "Wiese", "Fels"}));
        FAIL();
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), msg1264.Text());
    }
}


// Both cases make ReadMeteoFiles return false, whereas a profile file that does not exist throws.
TEST_F(MeteoListMultiTest, UnreadListStopsAndMissingGroundFile)
{
    // An MVP line without the two header words: the read fails.
    Write(mProj + "kaputt.mvp", "Profil\r\nMVP\r\n");
    WriteTables("K\tkaputt.mvp\t4\r\n", "S4\t4\t1\t0\t0\t0\t\t\t\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    multi.ReadMeteoLinks();
    EXPECT_FALSE(multi.ReadMeteoFiles(Grounds({"Z_Uebrig"})));
    EXPECT_NE(Log().find(msg1262.Text() + mProj + "kaputt.mvp"), std::string::npos);
    EXPECT_TRUE(multi.mLists[0]->mAirLookup.empty()) << "not prepared further";

    Write(mProj + "lage.mvp", "MVP Sommer Lage1\r\n" + MvpRecord("Z_Uebrig"));
    WriteTables("L\tlage.mvp\t3\r\n", "S3\t3\t1\t0\t0\t45\t\t\t\r\n");
    // The profile itself is readable, so the empty ground file name is what makes the read fail.
    // It is cleared on the shared mFnp, which the next list object refers to.
    mFnp->mAreaDbFile.clear();
    CMeteoListMulti noGround(*mFreqs, *mFnp);
    noGround.ReadMeteoLinks();
    EXPECT_FALSE(noGround.ReadMeteoFiles(Grounds({"Z_Uebrig"})));
    EXPECT_NE(mConsole.str().find("lage.mvp"), std::string::npos);
}

TEST_F(MeteoListMultiTest, AirAttenuationFiles)
{
    Write(mProj + "b.txt", cAbsProfile);
    // Both links use the same profile and differ in wind direction. They have frequency 1 by day
    // and 0 in the evening and at night, so only the day file has something to average.
    WriteTables("B\tb.txt\t2\r\n", "S1\t2\t1\t0\t0\t0\t\t\t\r\nS2\t2\t1\t0\t0\t180\t\t\t\r\n");
    CMeteoListMulti multi(*mFreqs, *mFnp);
    // The basic file works on the single empty slot, before any link is read. Its name comes from
    // the link file: links.txt gives links_AirAtt.txt.
    EXPECT_TRUE(multi.WriteAirLookUpBasic());
    const std::string basic = test_support::ReadBytes(mProj + "links_AirAtt.txt");
    EXPECT_EQ(basic.rfind("Z\tLaufzeit1m\tD1m0025\t", 0), 0U);
    EXPECT_NE(basic.find("\r\n1.0\t"), std::string::npos);
    multi.ReadMeteoLinks();
    ASSERT_TRUE(multi.ReadMeteoFiles(Grounds({"Z_Uebrig"})));
    EXPECT_FALSE(multi.WriteAirLookUpBasic()) << "two lists";
    EXPECT_TRUE(multi.WriteAirLookUp());
    const std::string day = test_support::ReadBytes(mProj + "links_AirAttDay.txt");
    EXPECT_NE(day.find("\r\n1.0\t"), std::string::npos);
    // Evening and night have no frequency: their files are gone.
    EXPECT_FALSE(std::filesystem::exists(mProj + "links_AirAttEve.txt"));
    // Two equal situations: the mean of one layer is that layer.
    const Rair& layer = multi.mLists[0]->mAirLookup[0][0];
    EXPECT_NE(day.find(Format("%1.6e", {layer.Delay})), std::string::npos);
    EXPECT_TRUE(multi.WriteAirLookUpAug2014());
    // The output name is derived from the link file, so without one nothing can be written: the
    // call returns false and adds a warning.
    mFnp->mMeteoLinkFile.clear();
    CMeteoListMulti empty(*mFreqs, *mFnp);
    EXPECT_FALSE(empty.WriteAirLookUpBasic());
    EXPECT_EQ(gWarnCountFiles, 1);
}

} // namespace
