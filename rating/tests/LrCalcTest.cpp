// Tests of the calculators' common rules: building keys, limit tables, the source check and
// the level arithmetic of annexes 7 and 9, the levels compared with the formulas computed
// here independently.
#include "rating/LrCalc.h"

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "formats/ShapeFile.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using test_support::TempFolder;

// Levels are rounded to hundredths in the tables; 1e-6 dB is far below that.
constexpr double kTol = 1e-6;

TEST(LrCalc, BuildingKeysMatchWholeOrByEitherPart)
{
    struct Row {
        const char* a;
        const char* b;
        bool match;
    };
    // A key is an id and a name joined by ";", and one equal part is enough: "1234;Haus A" agrees
    // with "1234" by its id and with "haus a" by its name. Blanks around a part and the case of
    // letters make no difference. An empty key agrees with nothing, not even with another empty
    // one.
    const Row rows[] = {
        {"1234;Haus A", "1234", true},
        {"1234;Haus A", "haus a", true},
        {" 1234 ; Haus A ", "1234;HAUS A", true},
        {"1234;X", "5678;Y", false},
        {"1234", "1234", true},
        {"", "", false},
        {"1234", "", false},
        // Empty second parts are no match (the keys name different buildings).
        {"1234;", "5678;", false},
        {";Haus A", ";Haus A", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        EXPECT_EQ(CLrCalc::BuildingMatches(row.a, row.b), row.match);
    }
}

// The building of a receiver is the first whose key matches by BuildingMatches, as a walk over
// all buildings would find it, also where one building matches by its name and an earlier
// one by its id.
TEST(LrCalc, TheFirstMatchingBuildingIsFoundWithoutAWalk)
{
    // The using-declaration makes the inherited MatchBuilding callable from the test on an
    // otherwise ordinary annex 9 calculator.
    struct Exposed : CLrCalcA9 {
        using CLrCalc::MatchBuilding;
    };
    Exposed calc;
    // The order matters: "1234;Haus A" stands before "9999;Haus A", so a key with id 9999 and that
    // name must stop at the earlier building. Moving the entries changes the answers written out
    // at the end of the test.
    for (const char* name : {"5678;Haus B", "1234;Haus A", "Haus C", "9999;Haus A", " ; ", "", "1234;Haus D"}) {
        RBuildLine building;
        building.Name = name;
        // The municipality repeats the whole key after "G ", so the column that comes back shows
        // which building was taken, also between two of the same name.
        building.Gemeinde = std::string("G ") + name;
        calc.mBuildings.mPolylines.push_back(building);
    }
    const char* const keys[] = {"9999;Haus A", "5678;haus a", "Haus C", "haus b", "1234", " 1234 ; haus d ",
                                ";", "", "7777;Nirgends", "Haus D", "9999"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // This walk is the reference: BuildingMatches decides for each building in list order and
        // the first hit wins. A faster lookup in MatchBuilding has to give the same building for
        // every key above, the empty ones included.
        const RBuildLine* expected = nullptr;
        for (const RBuildLine& building : calc.mBuildings.mPolylines) {
            if (CLrCalc::BuildingMatches(building.Name, key)) {
                expected = &building;
                break;
            }
        }
        // Starting from true means that a miss passes only if MatchBuilding itself writes false.
        bool found = true;
        const BuildingColumns columns = calc.MatchBuilding(key, found);
        EXPECT_EQ(found, expected != nullptr);
        // Column 1 is the municipality, returned trimmed. Without a match it has to be empty, so
        // no earlier key's building may linger in it.
        EXPECT_EQ(columns[1], expected != nullptr ? Trim(expected->Gemeinde) : std::string());
    }
    // The walk's answers, written out for three of them.
    bool found = false;
    EXPECT_EQ(calc.MatchBuilding("9999;Haus A", found)[1], "G 1234;Haus A");
    // Id 5678 finds the first building before the name "haus a" could find the second: the place
    // in the list decides, not whether the id or the name agrees.
    EXPECT_EQ(calc.MatchBuilding("5678;haus a", found)[1], "G 5678;Haus B");
    EXPECT_EQ(calc.MatchBuilding("Haus D", found)[1], "G 1234;Haus D");
}

TEST(LrCalc, LimitTablesAreReadTrimmedAndMatchedExactly)
{
    TempFolder temp("quarvel-limits");
    const std::string file = temp.Write("GrenzwerteA7.txt",
        "// limits\r\nOBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n1\t II \twohnen\t50\t55\t65\r\n2\tIII\tGewerbe\t55,5\t\t70\r\nEND\r\n");
    Astring blanks;
    // With true the use is put into capitals, with false it stays as written. The last argument
    // collects a message for each blank limit and may be left out, as the calls further down do.
    const ALimits upper = CLrCalc::ReadLimits(file, true, &blanks);
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_EQ(upper[0].ES, "II");
    EXPECT_EQ(upper[0].NUTZUNG, "WOHNEN");
    EXPECT_DOUBLE_EQ(upper[0].IGW, 55);
    EXPECT_DOUBLE_EQ(upper[1].PW, 55.5);
    // An empty limit is absent, and named with its file, line and field; one that is no
    // number is refused with them.
    EXPECT_DOUBLE_EQ(upper[1].IGW, kNoLimit);
    EXPECT_EQ(blanks, (Astring{Format(msg7091a, {file, int64_t{4}, std::string("IGW")})}));
    const std::string bad =
        temp.Write("bad.txt", "OBJECTID\tES\tNUTZUNG\tPW\tIGW\tAW\r\n2\tIII\tGewerbe\t55\tx\t70\r\nEND\r\n");
    try {
        CLrCalc::ReadLimits(bad, true);
        // Reached only when ReadLimits returns normally, which would mean that a text had been
        // accepted as a limit.
        ADD_FAILURE() << "taken";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), Format(msg7068, {bad, int64_t{2}, std::string("IGW"), std::string("x")}));
    }
    const ALimits asWritten = CLrCalc::ReadLimits(file, false);
    EXPECT_EQ(asWritten[0].NUTZUNG, "wohnen");
    // FindLimits returns a pointer into the table it is given, so the table has to outlive the
    // result. Zone and use are both compared letter by letter: whoever reads the table in capitals
    // must ask in capitals too.
    EXPECT_EQ(CLrCalc::FindLimits(upper, "II", "WOHNEN"), &upper[0]);
    EXPECT_EQ(CLrCalc::FindLimits(upper, "II", "wohnen"), nullptr);
    EXPECT_EQ(CLrCalc::FindLimits(asWritten, "ii", "wohnen"), nullptr);
    // A table that is not there, or a folder in its place, is no table without limits.
    for (const std::string& unread : {temp.File("missing.txt"), temp.File("folder.txt")}) {
        // Of the two paths only the second is created, as a folder, so one loop covers a name that
        // does not exist and a name that cannot be read as a file.
        if (unread.ends_with("folder.txt"))
            std::filesystem::create_directory(unread);
        try {
            CLrCalc::ReadLimits(unread, true);
            ADD_FAILURE() << "taken as no limits: " << unread;
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(unread), std::string::npos) << e.what();
        }
    }
}

// Builds operating rows that carry nothing but their names, which is all the source check is
// compared on here.
ACategories Rows(std::initializer_list<const char*> names)
{
    ACategories rows;
    for (const char* name : names) {
        RCategories row;
        row.Name = name;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Names(const ACategories& rows)
{
    std::vector<std::string> names;
    for (const RCategories& row : rows) names.push_back(row.Name);
    return names;
}

TEST(LrCalc, OperationRowsFollowTheResultSourcesOrFailWithTheirMessage)
{
    CLrCalcA7 calc;
    std::string message;
    ACategories rows = Rows({"C", "A"});
    // The rows are passed in and changed: C, A comes back as A, C, the order of the results. B has
    // no operating row, which is no error; it is listed in mWithoutInfluence with a blank after
    // it.
    EXPECT_TRUE(calc.CheckSources({"A", "B", "C"}, {"A", "B", "C"}, rows, message));
    EXPECT_EQ(Names(rows), (std::vector<std::string> {"A", "C"}));
    EXPECT_EQ(calc.mWithoutInfluence, "B ");
    EXPECT_EQ(calc.mResultSources, 3);
    EXPECT_EQ(calc.mOperationRows, 2);

    struct Row {
        const char* name;
        Astring day, evening;
        ACategories rows;
        std::string message;
    };
    // A difference of the two results names the evening's.
    calc.mEveningFile = "abend.wlr";
    // The cases also fix which message wins. In "row twice" the source B is missing from the
    // results as well, yet the duplicate A is what gets reported. One missing source is named with
    // "Es fehlt", several with "Es fehlen", in the order of the operating rows.
    const Row failures[] = {
        {"counts differ", {"A", "B"}, {"A"}, Rows({"A"}),
         "Die Zahl der Quellen in den Resultaten f\xFCr Tag und Abend ist verschieden: 2 und 1. Datei: abend.wlr"},
        {"names differ", {"A", "B"}, {"A", "C"}, Rows({"A"}),
         "Die Quellen in den Resultaten f\xFCr Tag und Abend sind verschieden: B und C. Datei: abend.wlr"},
        {"row twice", {"A"}, {"A"}, Rows({"A", "B", "A"}), "Die Quelle 'A' kommt in den Betriebsdaten mehr als einmal vor."},
        {"one row missing", {"A"}, {"A"}, Rows({"A", "X"}),
         "Es m\xFCssen alle Betriebsdaten-Quellen in den Immssionsresultaten vorkommen. Es fehlt: X."},
        {"rows missing", {"A"}, {"A"}, Rows({"X", "A", "Y"}),
         "Es m\xFCssen alle Betriebsdaten-Quellen in den Immssionsresultaten vorkommen. Es fehlen:  X Y."},
    };
    for (const Row& row : failures) {
        SCOPED_TRACE(row.name);
        // CheckSources may reorder its rows, and the table of cases is const, so it works on a
        // copy.
        ACategories copy = row.rows;
        EXPECT_FALSE(calc.CheckSources(row.day, row.evening, copy, message));
        EXPECT_EQ(message, row.message);
    }
    // Annex 9 rows go through the same check. The list holds only "A " afterwards, although the
    // same calculator noted B earlier: each successful check starts it afresh.
    ACategoriesA9 a9(1);
    a9[0].Name = "B";
    EXPECT_TRUE(calc.CheckSources({"A", "B"}, {"A", "B"}, a9, message));
    EXPECT_EQ(calc.mWithoutInfluence, "A ");
}

TEST(LrCalc, AnnexSevenLevelsAgreeWithTheEnergyMeanOfTheShares)
{
    // Two sources with shares 0.25 and 0.75 of class a, LAFmax 80 and 86 dB by day, 78 and
    // 84 dB in the evening; day weight 0.8, evening 0.2.
    const double day = 0.25 * std::pow(10, 8.0) + 0.75 * std::pow(10, 8.6);
    const double evening = 0.25 * std::pow(10, 7.8) + 0.75 * std::pow(10, 8.4);
    // The weights apply to energies, not to decibels: 0.8 x 3.236e8 + 0.2 x 2.042e8 is about
    // 2.997e8, hence 84.77 dB.
    const double li = 10 * std::log10(0.8 * day + 0.2 * evening);
    EXPECT_NEAR(ClassLevelA7(day, evening, 0.8, 0.2), li, kTol);
    EXPECT_NEAR(ClassLevelA7(day, evening, 1.0, 0.0), 10 * std::log10(day), kTol);
    // No energy has no logarithm, so the level stops at a floor of -200 dB instead of minus
    // infinity.
    EXPECT_DOUBLE_EQ(ClassLevelA7(0, 0, 0.8, 0.2), -200);

    std::array<float, kCategoryCount> levels {};
    // Classes at the floor add practically nothing to the sum, so the rating comes from classes a
    // and c alone: 59.77 and 45 dB after the correction of -25 give about 59.91 dB.
    levels.fill(-200.0f);
    levels[0] = static_cast<float>(li);
    levels[2] = 70.0f;
    std::array<float, kCategoryCount> k {};
    k.fill(-25.0f);
    std::array<float, kCategoryCount> lri {};
    const double lr = RatingLevelA7(levels, k, lri);
    // The levels are held in single precision, so the expected value starts from the same rounded
    // float and the tolerance is wider than kTol.
    EXPECT_NEAR(lri[0], static_cast<float>(li) - 25.0f, 1e-4);
    EXPECT_NEAR(lri[2], 45.0, 1e-4);
    EXPECT_NEAR(lr, 10 * std::log10(std::pow(10, 0.1 * (static_cast<float>(li) - 25)) + std::pow(10, 4.5)), 1e-4);
}

TEST(LrCalc, AnnexNineCountsOnlyLevelsAboveTheThreshold)
{
    // One shot by day at LAE 90, nothing in the evening.
    const double day = ShotLevelA9(1, 90, 0);
    EXPECT_DOUBLE_EQ(day, 90);
    EXPECT_TRUE(CountsA9(day));
    const double lae1 = Level10(std::pow(10, 0.1 * day));
    // An evening without energy gives a finite level far below zero, which the table text then
    // shows as "0.00".
    const double lae2 = Level10(0);
    EXPECT_NEAR(lae1, 90, kTol);
    EXPECT_EQ(LevelText(lae1), "90.00");
    EXPECT_EQ(LevelText(lae2), "0.00");
    // With the evening empty the rating is the day level less 55.5: 90 - 55.5 = 34.5.
    EXPECT_EQ(LevelText(RatingLevelA9(lae1, lae2)), "34.50");
    // The threshold from both sides; no shots in the evening stay far below it.
    EXPECT_FALSE(CountsA9(55.51));
    EXPECT_TRUE(CountsA9(55.52));
    EXPECT_FALSE(CountsA9(ShotLevelA9(0, 80, 5)));
    // The level adds 10 lg of the shot count and a surcharge to the single-shot level: 10 + 40.51
    // + 5 = 55.51. It is compared with a tolerance because such a sum need not come out exactly in
    // binary.
    EXPECT_NEAR(ShotLevelA9(10, 40.51, 5), 55.51, kTol);
}

TEST(LrCalc, TableTextsShowLevelsNotAboveZeroAsZero)
{
    EXPECT_EQ(LevelText(-3.2), "0.00");
    EXPECT_EQ(LevelText(0), "0.00");
    EXPECT_EQ(LevelText(45.255), "45.26");
    // A level equal to its limit has an excess of "0.00", while one just below has an empty text.
    // The two must stay distinct, since the empty text means that the limit is kept.
    EXPECT_EQ(ExcessText(50, 50), "0.00");
    EXPECT_EQ(ExcessText(49.99, 50), "");
    EXPECT_EQ(ExcessText(52.5, 50), "2.50");
    // An absent limit leaves the excess empty too, so a missing value never reads as an exceeded
    // one.
    EXPECT_EQ(ExcessText(WrittenLevel(-5), kNoLimit), "");
}

} // namespace

namespace {

TEST(LrCalc, LevelCorrectionTableIsWrittenBesideTheResults)
{
    TempFolder temp("quarvel-pegelkorr");
    // The name comes from the operating data and the folder from the result file, so the table
    // lands beside the results wherever the inputs lie.
    EXPECT_EQ(LevelCorrectionFile("/data/betrieb.txt", "/out/lr.txt"), "/out/betrieb_PegelKorr.dbf");
    RCategories k;
    k.Values = {-25.0f, 1.5f, 0.0f, -3.456f, 12.0f, -100.0f};
    WriteLevelCorrections(temp.File("in/betrieb.txt"), temp.File("lr.txt"), k);
    CShapeDBF table;
    AFieldDef fields;
    // The table has seven text columns for six classes; the last, KG, is expected as "0.00".
    for (const char* name : {"KA", "KB", "KC", "KD", "KE", "KF", "KG"}) {
        fields.push_back(RFieldDef {name, ftString, 20, 0});
    }
    // The reader is given the field layout before it reads the records.
    table.SetFieldDefs(fields);
    ASSERT_TRUE(table.ReadDBF(temp.File("betrieb_PegelKorr.dbf")));
    ASSERT_EQ(table.Records.size(), 1u);
    EXPECT_EQ(table.Records[0], (std::vector<std::string> {"-25.00", "1.50", "0.00", "-3.46", "12.00", "-100.00", "0.00"}));
    EXPECT_THROW(WriteLevelCorrections("betrieb.txt", temp.File("missing/lr.txt"), k), EInOutError);
}

// A level-correction table that cannot be written names itself and the cause, in the run's
// language; nothing stays under its name.
TEST(LrCalc, LevelCorrectionTableNotWrittenNamesTheCause)
{
    TempFolder temp("quarvel-pegelkorr-fail");
    RCategories k;
    k.Values = {-25.0f, 1.5f, 0.0f, -3.456f, 12.0f, -100.0f};
    // Returns the error text, or "written" when nothing was thrown, so a missing failure shows up
    // as a plain text difference.
    const auto thrown = [&](const std::string& resultFile) {
        try {
            WriteLevelCorrections("betrieb.txt", resultFile, k);
        } catch (const EInOutError& e) {
            return std::string(e.what());
        }
        return std::string("written");
    };
    EXPECT_EQ(thrown(temp.File("missing/lr.txt")),
              msgWriteErr.Text() + temp.File("missing/betrieb_PegelKorr.dbf") + " (" + msgFileFailNoFolder.Text() + ")");
    test_support::SmallFileSystem disk(64 * 1024);
    // The check of the missing folder has already run by now; only the full disk needs a mounted
    // file system.
    if (!disk.Mounted())
        GTEST_SKIP() << "needs root for a small file system";
    ASSERT_TRUE(disk.FillLeaving(0));
    EXPECT_EQ(thrown(disk.Folder() + "lr.txt"),
              msgWriteErr.Text() + disk.Folder() + "betrieb_PegelKorr.dbf (" + msgFileFailNoSpace.Text() + ")");
    // An empty or half-written table under the final name would look like a result, so the name
    // must not exist after the failure.
    EXPECT_FALSE(std::filesystem::exists(disk.Folder() + "betrieb_PegelKorr.dbf"));
}

} // namespace

namespace {

// Cat2 is Cat1 less 25 dB in each class, as a correction of -25 leaves it. Lr is set to 50 on its
// own and is not the sum of these levels, which puts it exactly on one of the limits used below.
RPointResult ReceiverResult()
{
    RPointResult result;
    result.Name = "E1";
    result.x = 600100.25;
    result.y = 200200.0;
    result.h = 1.5;
    result.Building = "1234;Haus A";
    result.Cat1.Values = {61.234f, -200.0f, 0.0f, 10.0f, 20.0f, 30.0f};
    result.Cat2.Values = {36.234f, -225.0f, -25.0f, -15.0f, -5.0f, 5.0f};
    result.Lr = 50.0f;
    return result;
}

TEST(LrCalc, RowsHoldTheLevelsTheExcessesAndTheBuilding)
{
    const RPointResult result = ReceiverResult();
    const BuildingColumns building = {" 1234 ", "Bern", "II", "Gasse 1", "3000", "Bern", "WOHNEN"};
    RLimits limits;
    // Against Lr 50 the three limits cover the three outcomes: equal gives "0.00", 55 is not
    // reached and gives "", and 45.5 gives "4.50".
    limits.PW = 50;
    limits.IGW = 55;
    limits.AW = 45.5;
    const Astring row = RowA7(result, building, limits);
    ASSERT_EQ(row.size(), ColumnsA7().size());
    // The 28 columns are 5 for the receiver, 6 levels, 6 corrected levels, Lr, 3 excesses and 7
    // for the building. Coordinates get one decimal and height and levels two; negative levels
    // appear as "0.00", and the blanks around the building's id are gone.
    EXPECT_EQ(row, (Astring {"E1", "600100.3", "200200.0", "1.50", "1234;Haus A", "61.23", "0.00", "0.00", "10.00",
                             "20.00", "30.00", "36.23", "0.00", "0.00", "0.00", "0.00", "5.00", "50.00", "0.00", "",
                             "4.50", "1234", "Bern", "II", "Gasse 1", "3000", "Bern", "WOHNEN"}));
    EXPECT_EQ(ColumnsA7()[5], "Li(a)");
    EXPECT_EQ(ColumnsA7()[17], "Lr");

    RPointResult a9;
    a9.Name = "E2";
    // Annex 9 has no classes and uses two places of Cat2 for its sums: index 3 for the day (LAE1)
    // and index 4 for the evening (LAE2).
    a9.Cat2.Values[3] = 90.0f;
    a9.Cat2.Values[4] = -200.0f;
    a9.Lr = 34.5f;
    RLimits none;
    none.PW = none.IGW = none.AW = kNoLimit;
    const Astring row9 = RowA9(a9, BuildingColumns {}, none);
    ASSERT_EQ(row9.size(), ColumnsA9().size());
    // These six cells are LAE1, LAE2, Lr and the three excesses, which stay empty because no limit
    // is set.
    EXPECT_EQ(Astring(row9.begin() + 5, row9.begin() + 11), (Astring {"90.00", "0.00", "34.50", "", "", ""}));
}

TEST(LrCalc, FootersNameTheInputsAndTheWeights)
{
    RFooterInputs inputs;
    inputs.Folder = "/work/";
    inputs.OperationRows = 3;
    inputs.ResultSources = 4;
    inputs.VersionText = "V3.1.0 17-Dez-25";
    const Astring a7 = FooterA7(inputs, 80, 20);
    ASSERT_EQ(a7.size(), 14u);
    EXPECT_EQ(a7[0], "Resultattyp:             LSV A7 Punkt");
    EXPECT_EQ(a7[1], "Gewichtung Tag:          80 %");
    EXPECT_EQ(a7[2], "Gewichtung Abend:        20 %");
    EXPECT_EQ(a7[3], "Verzeichnis:             /work/");
    EXPECT_EQ(a7[7], " mit Anzahl Quellen:     3");
    EXPECT_EQ(a7[9], " mit Anzahl Quellen:     4");
    EXPECT_EQ(a7[12], "EXE Version:             V3.1.0 17-Dez-25");
    const Astring a9 = FooterA9(inputs);
    // Two lines fewer than annex 7, whose footer carries the day and evening weights.
    ASSERT_EQ(a9.size(), 12u);
    EXPECT_EQ(a9[0], "Resultattyp:             LSV A9 Punkt");
}

} // namespace

namespace {

struct WlrRow {
    std::string receiver, building, source;
    double lae, lafmax;
};

// A receiver-result file as the kernel writes it: header, caption, rows, appended project
// with the receivers' coordinates.
std::string WlrFile(const std::vector<WlrRow>& rows)
{
    // "\xDC" and "bersicht" are separate literals because the letters b and e would otherwise be
    // read as further digits of the hex escape.
    std::string text = "+----+\r\n| quarvel_Kernel - Berechnungsresultate |\r\n+----+\r\n\r\n"
                       "--------------------------------------------------------------\r\n"
                       "Detailgrad: \xDC" "bersicht\r\nZeitgruppe: Tag\r\n"
                       "--------------------------------------------------------------\r\n\r\n"
                       "Empf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe\tElevation\tLAE(MK)\tLAE(GK)\tLAE(Det)\tLAE\tLAFmax\r\n";
    for (const WlrRow& row : rows) {
        text += row.receiver + "\t" + row.building + "\t" + row.source + "\tGEW90\t0.0\t0.0\t0.0\t0.0\t"
            + std::to_string(row.lae) + "\t" + std::to_string(row.lafmax) + "\r\n";
    }
    const std::string M = "\xA8";
    // The appended project is fixed to the receivers E1 and E2 with their coordinates, so rows
    // passed to this function should use those names.
    text += "\r\nQuarvel Projektdatei\r\n\r\n" + M + "Start" + M + "\r\n\r\n\r\n" + M + M + M + "Empfangspunkt\r\n"
        + M + "N" + M + "\t2\r\n\r\n" + M + M + "Empfangspunkt\r\n" + M + "NAME" + M + "\tE1\r\n" + M + "GEB\xC4UDE" + M + "\t\r\n" + M + "KOOR" + M
        + "\t600100\t200100\t1.5\r\n\r\n" + M + M + "Empfangspunkt\r\n" + M + "NAME" + M + "\tE2\r\n" + M + "GEB\xC4UDE" + M + "\t\r\n" + M + "KOOR" + M
        + "\t600200\t200200\t4\r\n\r\n";
    return text;
}

class LrCalcPoints : public ::testing::Test {
protected:
    LrCalcPoints() { SetMemoPtr(&mConsole); }
    // The console is a member of the fixture, so the global pointer to it is cleared before the
    // member is destroyed.
    ~LrCalcPoints() override { SetMemoPtr(nullptr); }

    // The shift is added to both levels of every row, which makes an evening file from the day's
    // figures. E1 writes its second source as "s2" and E2 as "S2", so the tests also need sources
    // to match regardless of case. With swapped, only E2's two rows change places.
    std::string Results(const std::string& name, double shift, bool swapped = false)
    {
        // Two receivers, sources S1 and S2 (and S3 that no operating data name at E1).
        std::vector<WlrRow> rows = {{"E1", "1234;Haus A", "S1", 80 + shift, 90 + shift},
                                    {"E1", "1234;Haus A", "s2", 70 + shift, 84 + shift},
                                    {"E2", "", "S1", 60 + shift, 75 + shift},
                                    {"E2", "", "S2", 50 + shift, 66 + shift}};
        if (swapped) std::swap(rows[2], rows[3]);
        return mTemp.Write(name, WlrFile(rows));
    }

    test_support::ConsoleLines mConsole;
    TempFolder mTemp {"quarvel-lrpoints"};
};

TEST_F(LrCalcPoints, AnnexSevenLevelsOfEachReceiverFromTheSharesWeightsAndCorrections)
{
    // S2 first in the operating data: the rows are put into the results' order.
    const std::string operation = mTemp.Write("betrieb.txt",
        "QUELLE\tWKA\tWKB\tWKC\tWKD\tWKE\tWKF\r\nWerkHalbtage\t10\t0\t0\t0\t0\t0\r\nSonnHalbtage\t0\t0\t0\t0\t0\t0\r\n"
        "S2\t750\t0\t0\t0\t0\t0\r\nS1\t250\t0\t0\t0\t0\t0\r\nEND\r\n");
    CLrCalcA7 calc;
    // The calls build on each other: LoadInputs reads the files, Check compares the sources and
    // orders the operating rows, Prepare computes the corrections, and NextPoint then delivers one
    // receiver per call.
    calc.LoadInputs(operation, Results("day.wlr", 0), Results("eve.wlr", -2));
    std::string message;
    ASSERT_TRUE(calc.Check(message)) << message;
    calc.mDayWeight = 0.8f;
    calc.mEveningWeight = 0.2f;
    calc.Prepare();
    // 10 half-days, no Sundays, 1000 shots: K = 10 lg 10 + 3 lg 1000 - 44 = -25 dB.
    EXPECT_NEAR(calc.mOperation.Correction.Values[0], -25.0, 1e-4);

    // LAFmax by day of S1 and S2 at E1, then at E2. For E1 the shares 0.25 and 0.75 give 86.42 dB
    // by day and 2 dB less in the evening, weighted 86.09 dB, and so Lr 61.09 dB.
    const double levels[2][2] = {{90, 84}, {75, 66}};
    for (int receiver = 0; receiver < 2; ++receiver) {
        SCOPED_TRACE(receiver);
        RPointResult result;
        ASSERT_TRUE(calc.NextPoint(result));
        const double day = 0.25 * std::pow(10, levels[receiver][0] / 10) + 0.75 * std::pow(10, levels[receiver][1] / 10);
        const double evening = 0.25 * std::pow(10, (levels[receiver][0] - 2) / 10)
            + 0.75 * std::pow(10, (levels[receiver][1] - 2) / 10);
        const double li = 10 * std::log10(0.8 * day + 0.2 * evening);
        EXPECT_EQ(result.Name, receiver == 0 ? "E1" : "E2");
        // The index is that of the receiver's first result row: 0 for E1 and 2 for E2, as each has
        // two sources.
        EXPECT_EQ(result.Cat1.Index, 2 * receiver);
        EXPECT_NEAR(result.Cat1.Values[0], li, 1e-3);
        // Class b has no shots, so it stays at the floor and adds nothing that shows in Lr.
        EXPECT_NEAR(result.Cat1.Values[1], -200, 1e-3);
        EXPECT_NEAR(result.Cat2.Values[0], li - 25, 1e-3);
        EXPECT_NEAR(result.Lr, li - 25, 1e-3);
    }
    RPointResult after;
    EXPECT_FALSE(calc.NextPoint(after));
    EXPECT_EQ(calc.mWithoutInfluence, "");
}

TEST_F(LrCalcPoints, AnnexNineSumsTheShotsAboveTheThreshold)
{
    const std::string operation = mTemp.Write("betrieb9.txt", "QUELLE\tTAG\tABEND\r\nS1\t1\t0\r\nS2\t10\t2\r\nEND\r\n");
    CLrCalcA9 calc;
    calc.LoadInputs(operation, Results("day.wlr", 0), Results("eve.wlr", 0));
    std::string message;
    ASSERT_TRUE(calc.Check(message)) << message;
    calc.Prepare();
    RPointResult result;
    ASSERT_TRUE(calc.NextPoint(result));
    // E1: day S1 80 dB (1 shot), S2 70 + 10 = 80 dB; evening only S2: 70 + 3.01 + 5 dB.
    const double lae1 = 10 * std::log10(2 * std::pow(10, 8.0));
    // S1 has no evening shots and falls below the threshold, so S2 alone makes the evening level.
    // Day 83.01 and evening 78.01 dB add up to 84.20, less 55.5 gives 28.70.
    const double lae2 = 70 + 10 * std::log10(2.0) + 5;
    EXPECT_NEAR(result.Cat2.Values[3], lae1, 1e-3);
    EXPECT_NEAR(result.Cat2.Values[4], lae2, 1e-3);
    EXPECT_NEAR(result.Lr, 10 * std::log10(std::pow(10, lae1 / 10) + std::pow(10, lae2 / 10)) - 55.5, 1e-3);
    ASSERT_TRUE(calc.NextPoint(result));
    // E2: day S1 60 dB, S2 50 + 10 = 60 dB; evening S2 50 + 3.01 + 5 = 58.01 dB.
    EXPECT_NEAR(result.Cat2.Values[3], 10 * std::log10(2 * std::pow(10, 6.0)), 1e-3);
    // This is 58.01 dB, still above the threshold of 55.51, so the evening counts at the quieter
    // receiver as well.
    EXPECT_NEAR(result.Cat2.Values[4], 55 + 10 * std::log10(2.0), 1e-3);
    EXPECT_FALSE(calc.NextPoint(result));
}

TEST_F(LrCalcPoints, DisagreeingResultsAndForeignOperatingDataAreRefused)
{
    const std::string operation = mTemp.Write("betrieb9.txt", "QUELLE\tTAG\tABEND\r\nS1\t1\t0\r\nS2\t10\t2\r\nEND\r\n");
    {
        CLrCalcA9 calc;
        // E1 agrees in both files; the first difference is E2's first row, S1 by day against S2 in
        // the evening, and that pair is what the message names.
        const std::string evening = Results("eve.wlr", 0, true);
        calc.LoadInputs(operation, Results("day.wlr", 0), evening);
        std::string message;
        EXPECT_FALSE(calc.Check(message));
        EXPECT_EQ(message, "Die Quellen in den Resultaten f\xFCr Tag und Abend sind verschieden: S1 und S2. Datei: " + evening);
    }
    {
        CLrCalcA9 calc;
        // The evening without E2: each file whole by itself, the two of another length.
        const std::string shorter = mTemp.Write("short.wlr", WlrFile({{"E1", "", "S1", 80, 90}, {"E1", "", "S2", 80, 90}}));
        calc.LoadInputs(operation, Results("day.wlr", 0), shorter);
        std::string message;
        EXPECT_FALSE(calc.Check(message));
        // The numbers are result rows, not receivers: two receivers with two sources by day
        // against one receiver in the evening.
        EXPECT_EQ(message, Format(msg7034b, {4, 2}) + shorter);
    }
    CLrCalcA9 calc;
    // Operating data under another extension are refused by an exception from LoadInputs, whereas
    // results that disagree come back as false with a message from Check. Callers have to handle
    // both ways.
    EXPECT_THROW(calc.LoadInputs(mTemp.Write("betrieb.csv", "QUELLE\tTAG\tABEND\r\n"), Results("day.wlr", 0),
                                 Results("eve.wlr", 0)),
                 EInOutError);
}

} // namespace
