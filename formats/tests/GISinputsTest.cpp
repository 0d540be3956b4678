// Tests of the header-mapped table readers: column mapping by name (case, umlauts,
// duplicates, optional and missing columns, synonyms), records with point lines, short
// records, tables after free text, look-up joins and the warnings in the run log.
#include "formats/GISinputs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

// The base class supplies the scratch folder, WriteFile and LogText. The tests compare the whole
// log and the warning counter with fixed values, so they depend on both being empty at the start
// of each test.
class GISinputsTest : public test_support::ScratchLogTest {};

// A trailing asterisk marks an optional column. A file without ID_BLOCK is read and gives an empty
// value there, while a file without one of the other three is an error.
const char* const kBuildingDefs = "OBJECTID DK_HABS DK_OBERFL ID_BLOCK*";

// The first END closes a record; a further END with no record open closes the table, so the line
// that starts with 3 is not read. The map has one entry per file column with the index of its
// definition, or -1 for a column nobody asked for, here XTRA.
TEST_F(GISinputsTest, ValuesComeInDefinitionOrder)
{
    const std::string file = WriteFile("b.txt",
                                       "// Gebaeude\r\n"
                                       "OBJECTID\tDK_HABS\tXTRA\tDK_OBERFL\r\n"
                                       "1\t12.5\tx\t3\r\n"
                                       "END\r\n"
                                       "2\t8\ty\t4\r\n"
                                       "END\r\n"
                                       "END\r\n"
                                       "3\t9\tz\t5\r\n");
    CGISinputs reader;
    ASSERT_TRUE(reader.ReadInputs(file, kBuildingDefs));
    ASSERT_EQ(reader.mInputs.size(), 2u);
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"1", "12.5", "3", ""}));
    EXPECT_EQ(reader.mInputs[1].Values, (Astring{"2", "8", "4", ""}));
    EXPECT_EQ(reader.GetHeaderDefs(), (Astring{"OBJECTID", "DK_HABS", "DK_OBERFL", "ID_BLOCK"}));
    EXPECT_EQ(reader.GetMap(), (AInteger{0, 1, -1, 2}));
    EXPECT_EQ(gWarnCountFiles, 0);
    EXPECT_EQ(LogText(), Format(msgRecordsRead, {2, file}) + "\r\n");
}

TEST_F(GISinputsTest, ColumnNamesMatchWithOnlyAToZFolded)
{
    struct Row {
        const char* name;
        std::string header;
        bool mapped;
    };
    // Bytes outside A to Z are compared as they are, so the small umlaut E4 matches only itself
    // and the capital C4 counts as a different name. Blanks inside a header name are dropped
    // before the comparison.
    const Row rows[] = {
        {"lower case", "objectid\tGeb\xE4ude", true},
        {"blanks inside the name", "OBJECT ID\tGEB\xE4UDE", true},
        {"capital umlaut", "OBJECTID\tGEB\xC4UDE", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = WriteFile("h.txt", row.header + "\r\n1\tA\r\nEND\r\n");
        CGISinputs reader;
        if (row.mapped) {
            ASSERT_TRUE(reader.ReadInputs(file, "OBJECTID GEB\xE4UDE"));
            EXPECT_EQ(reader.mInputs[0].Values, (Astring{"1", "A"}));
        } else {
            EXPECT_THROW(reader.ReadInputs(file, "OBJECTID GEB\xE4UDE"), EInOutError);
        }
    }
}

TEST_F(GISinputsTest, MissingColumnRaisesTheMappingMessage)
{
    const std::string file = WriteFile("m.txt", "OBJECTID\tDK_HABS\r\n1\t2\r\nEND\r\n");
    CGISinputs reader;
    try {
        reader.ReadInputs(file, kBuildingDefs);
        FAIL() << "no error raised";
    } catch (const EInOutError& error) {
        // ID_BLOCK is absent as well, but being optional it doesn't appear in the message; only
        // DK_OBERFL is named.
        EXPECT_EQ(std::string(error.what()), Format(msg1155a, {file, int64_t{1}, std::string("DK_OBERFL")}));
    }
}

TEST_F(GISinputsTest, SynonymStandsForItsReplacement)
{
    const std::string file = WriteFile("s.txt", "ID\tHOEHE\r\n7\t3.5\r\nEND\r\n");
    CGISinputs reader;
    // The synonym is given in lower case and still matches the header ID. It stays in force for
    // later reads by the same reader, which is why the second error names both spellings,
    // OBJECTID/ID.
    reader.SetSynonyms("OBJECTID", "id");
    ASSERT_TRUE(reader.ReadInputs(file, "OBJECTID HOEHE"));
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"7", "3.5"}));

    const std::string other = WriteFile("t.txt", "NR\tHOEHE\r\n7\t3.5\r\nEND\r\n");
    try {
        reader.ReadInputs(other, "OBJECTID HOEHE");
        FAIL() << "no error raised";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()), Format(msg1155a, {other, int64_t{1}, std::string("OBJECTID/ID")}));
    }
}

TEST_F(GISinputsTest, ColumnGivenTwiceCountsAtItsFirstPlace)
{
    const std::string file = WriteFile("d.txt", "A\tB\tA\r\n1\t2\t3\r\nEND\r\n");
    CGISinputs reader;
    ASSERT_TRUE(reader.ReadInputs(file, "A B"));
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"1", "2"}));
    // The second A is treated like an unknown column and gets -1, so the record keeps 1 and not 3.
    EXPECT_EQ(reader.GetMap(), (AInteger{0, 1, -1}));
}

TEST_F(GISinputsTest, ShortRecordIsWarnedWithItsNumber)
{
    const std::string file = WriteFile("r.txt", "A\tB\tC\r\n1\t2\t3\r\nEND\r\n4\t5\r\nEND\r\n");
    CGISinputs reader;
    ASSERT_TRUE(reader.ReadInputs(file, "A B C"));
    // A record with too few cells is still kept and filled up with empty strings, so Values always
    // has one entry per definition here. The warning counts records from 1 and comes before the
    // line with the number of records.
    EXPECT_EQ(reader.mInputs[1].Values, (Astring{"4", "5", ""}));
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_EQ(LogText(), Format(msg1154, {2, file}) + "\r\n" + Format(msgRecordsRead, {2, file}) +
                             "\r\n");
}

TEST_F(GISinputsTest, LoggerOffWritesAndCountsNothing)
{
    const std::string file = WriteFile("r.txt", "A\tB\r\n1\r\nEND\r\n");
    CGISinputs reader;
    // This file would give two warnings, one for the short record and one for the missing optional
    // C. With the logger off neither is written or counted, and the line with the number of
    // records is left out as well.
    reader.SwitchLoggerOff();
    ASSERT_TRUE(reader.ReadInputs(file, "A B C*"));
    reader.WarnFacultativeFieldLack(file);
    EXPECT_EQ(gWarnCountFiles, 0);
    EXPECT_EQ(LogText(), "");
}

TEST_F(GISinputsTest, PointLinesBelongToTheRecordBeforeThem)
{
    // The first line after the header or after an END holds the values, and the lines up to the
    // next END are its points. Blanks are removed from a coordinate, so 600 000 becomes 600000,
    // but stay in a value such as Haus A. Comment lines are skipped, NEXT is kept as a line of its
    // own, and END is recognised in lower case too.
    const std::string file = WriteFile("p.txt",
                                       "NAME\tHOEHE\n"
                                       "Haus A\t10\n"
                                       "600 000\t200000\t5\n"
                                       "# ein Kommentar\n"
                                       "NEXT\n"
                                       "600010\t200000\t5\n"
                                       "end\n"
                                       "Haus B\t8\n"
                                       "END\n"
                                       "END\n");
    CGISinputs reader;
    ASSERT_TRUE(reader.ReadInputs(file, "NAME HOEHE"));
    ASSERT_EQ(reader.mInputs.size(), 2u);
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"Haus A", "10"}));
    EXPECT_EQ(reader.mInputs[0].PointLines,
              (std::vector<Astring>{{"600000", "200000", "5"}, {"NEXT"}, {"600010", "200000", "5"}}));
    EXPECT_TRUE(reader.mInputs[1].PointLines.empty());
    // Asking for more names than there are columns gives just the existing ones.
    EXPECT_EQ(reader.GetFieldNames(5), "NAME\tHOEHE\r\n");
    // Only the first field of record 0 is asked for, so the height is missing from the text, but
    // all its point lines and the closing END are written out. The record index counts from 0,
    // which makes 2 the first one out of range.
    EXPECT_EQ(reader.GetFieldContentsStr(0, 1),
              "Haus A\r\n600000\t200000\t5\r\nNEXT\r\n600010\t200000\t5\r\nEND\r\n");
    EXPECT_THROW(reader.GetFieldContentsStr(2, 1), ERangeError);
}

TEST_F(GISinputsTest, EndRightAfterTheHeaderGivesNoRecords)
{
    // Blanks around END and its case don't matter. A table without records is still a success,
    // unlike a file without a header, so callers must look at mInputs as well as at the result.
    const std::string file = WriteFile("e.txt", "A\tB\r\n  End  \r\n1\t2\r\n");
    CGISinputs reader;
    ASSERT_TRUE(reader.ReadInputs(file, "A B"));
    EXPECT_TRUE(reader.mInputs.empty());
}

TEST_F(GISinputsTest, MissingFileOrHeaderGivesFalse)
{
    CGISinputs reader;
    // A missing file is reported by the result alone. A file that exists but holds only comments
    // and blank lines also adds a warning, so the counter below stands at 1 and not 2.
    EXPECT_FALSE(reader.ReadInputs(mDir + "fehlt.txt", "A"));
    EXPECT_EQ(LogText(), "");

    const std::string empty = WriteFile("leer.txt", "// nur Kommentar\r\n\r\n");
    EXPECT_FALSE(reader.ReadInputs(empty, "A"));
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_EQ(LogText(), msg1153.Text() + empty + "\r\n");
}

TEST_F(GISinputsTest, GroupMarkerMustComeFirst)
{
    const std::string file = WriteFile("g.txt", "QUELLE\r\nA\r\n1\r\nEND\r\n");
    CGISinputs reader;
    std::unique_ptr<CGetLine> lines;
    // Reading in steps goes from ReadInputsStart, which opens the lines, through ReadInputsNext
    // for a table, to ReadInputsFinal. The marker is expected on the line before the header.
    ASSERT_TRUE(reader.ReadInputsStart(file, lines));
    EXPECT_FALSE(reader.ReadInputsNext(*lines, "EMPFANGSPUNKT", "A"));
    reader.ReadInputsFinal(lines);
    EXPECT_EQ(LogText(), Format(msg1501, {"EMPFANGSPUNKT", file}) + "\r\n");

    // The file is started afresh, so that the marker is the first line again after the failed
    // attempt. The records read remain in the reader after ReadInputsFinal.
    ASSERT_TRUE(reader.ReadInputsStart(file, lines));
    EXPECT_TRUE(reader.ReadInputsNext(*lines, "QUELLE", "A"));
    reader.ReadInputsFinal(lines);
    EXPECT_EQ(reader.mInputs.size(), 1u);
}

TEST_F(GISinputsTest, CheckHeaderAndOptionalFieldWarnings)
{
    const std::string file = WriteFile("c.txt", "OBJECTID\tDK_HABS\tDK_OBERFL\r\nEND\r\n");
    CGISinputs reader;
    EXPECT_TRUE(reader.CheckHeader(file, kBuildingDefs));
    // A missing required column gives false here, where ReadInputs would raise. The check writes
    // nothing to the log, not even for the missing optional ID_BLOCK.
    EXPECT_FALSE(reader.CheckHeader(file, "OBJECTID HOEHE"));
    EXPECT_FALSE(reader.CheckHeader(mDir + "fehlt.txt", "OBJECTID"));
    EXPECT_EQ(LogText(), "");

    ASSERT_TRUE(reader.ReadInputs(file, kBuildingDefs));
    // The warning about missing optional columns is not part of reading; it is made only on this
    // call and refers to the mapping of the read before it.
    reader.WarnFacultativeFieldLack(file);
    EXPECT_EQ(gWarnCountFiles, 1);
    EXPECT_NE(LogText().find(Format(msg1474, {"ID_BLOCK", file})), std::string::npos);
}

TEST_F(GISinputsTest, ReadAllTakesEveryColumnInFileOrder)
{
    const std::string file = WriteFile("a.txt", "Typ\tWert\r\nWald\t0.5\tmehr\r\nEND\r\nFels\r\nEND\r\n");
    CGISinputs reader;
    ASSERT_TRUE(reader.ReadInputsAll(file));
    // Without definitions the header itself supplies them: the names in capitals serve as
    // definitions, while GetHeaderFields keeps the spelling of the file.
    EXPECT_EQ(reader.GetHeaderDefs(), (Astring{"TYP", "WERT"}));
    EXPECT_EQ(reader.GetHeaderFields(), (Astring{"Typ", "Wert"}));
    // Cells beyond the header are kept, and a short record is not filled up. Values may therefore
    // be longer or shorter than the header, so an index must be checked against each record.
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"Wald", "0.5", "mehr"}));
    EXPECT_EQ(reader.mInputs[1].Values, Astring{"Fels"});
    EXPECT_EQ(gWarnCountFiles, 1); // the short second record
}

TEST_F(GISinputsTest, SimpleInputsHaveNoPointLines)
{
    const std::string file = WriteFile("f.txt",
                                       "NORMFREQ\tAGRROCK\r\n25\t1.5\r\n31.5\t1.6\r\nEND\r\n40\t9\r\n");
    // In this reader each line is a record of its own and END closes the whole table, so the line
    // with 40 is not read. The values follow the order of the definitions, not of the file, which
    // puts 1.6 before 31.5.
    CGISsimpleInputs reader;
    ASSERT_TRUE(reader.ReadInputs(file, "AGRROCK NORMFREQ"));
    ASSERT_EQ(reader.mInputs.size(), 2u);
    EXPECT_EQ(reader.mInputs[1].Values, (Astring{"1.6", "31.5"}));
    EXPECT_EQ(LogText(), ""); // no records-read line
    EXPECT_FALSE(reader.ReadInputs(WriteFile("g.txt", "\r\n"), "AGRROCK"));
}

TEST_F(GISinputsTest, SimpleInputsFindTheHeaderAfterFreeText)
{
    // The second line shares only LAE with the definitions and must not be taken for the header;
    // the third line holds all six names. The second record lacks its last cell and is filled up
    // and warned about as in the other readers.
    const std::string file = WriteFile("w.wlr",
                                       "Quarvel Resultate\r\n"
                                       "Empf\xE4nger und Pegel\tLAE\r\n"
                                       "EMPF\xE4NGER\tGEB\xE4UDE\tQUELLE\tWAFFE\tLAE\tLAFMAX\r\n"
                                       "E1\tSchule\tQ1\tStgw\t80.1\t95.2\r\n"
                                       "E2\tHaus\tQ1\tStgw\t70.4\r\n"
                                       "\r\n"
                                       "Summen\r\n");
    const char* defs = "EMPF\xE4NGER GEB\xE4UDE QUELLE WAFFE LAE LAFMAX";
    CSimpleInputs reader;
    reader.DefineEnd("");
    ASSERT_TRUE(reader.ReadInputs(file, defs));
    ASSERT_EQ(reader.mInputs.size(), 2u);
    EXPECT_EQ(reader.mInputs[1].Values, (Astring{"E2", "Haus", "Q1", "Stgw", "70.4", ""}));
    EXPECT_EQ(LogText(), Format(msg1154, {2, file}) + "\r\n");

    // Without the blank line as end, blank lines are skipped and "Summen" is a record.
    CSimpleInputs withEnd;
    ASSERT_TRUE(withEnd.ReadInputs(file, defs));
    EXPECT_EQ(withEnd.mInputs.size(), 3u);
}

TEST_F(GISinputsTest, SimpleInputsDoNotTranslateAHeader)
{
    // The first literal is split because C is a hexadecimal digit: written in one piece, the
    // escape would swallow the letters after it.
    const std::string file = WriteFile("fr.txt",
                                       "R\xC9" "CEPTEUR\tB\xC2TIMENT\tSOURCE\tARME\tLAE\tLAFMAX\r\n"
                                       "E1\tEcole\tQ1\tFass\t80\t90\r\n");
    CSimpleInputs reader;
    // No column is optional here, yet an unmatched header gives false and no exception, since
    // every line before the header may be free text.
    EXPECT_FALSE(reader.ReadInputs(file, "EMPF\xE4NGER GEB\xE4UDE QUELLE WAFFE LAE LAFMAX"));
}

// A table whose header is not found leaves a reader that knows no optional definition:
// asking it for the missing optional columns or the mapping state must stay in its arrays.
TEST_F(GISinputsTest, SimpleInputsWithoutHeaderStayConsistent)
{
    const std::string file = WriteFile("n.txt", "Kein Kopf\r\n1\t2\r\n");
    CSimpleInputs reader;
    ASSERT_FALSE(reader.ReadInputs(file, "EMPF\xE4NGER GEB\xE4UDE QUELLE WAFFE LAE* LAFMAX*"));
    reader.WarnFacultativeFieldLack(file);
    // The start value differs from any valid index, so the 0 below shows that MappingOK has set it
    // to the first definition without a column.
    int32_t missing = -1;
    EXPECT_FALSE(reader.MappingOK(missing));
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(gWarnCountFiles, 0);
    EXPECT_EQ(LogText(), "");
}

TEST_F(GISinputsTest, LookupJoinsTheFirstMatchingRecord)
{
    const std::string own =
        WriteFile("own.txt", "NAME\tNOTIZ\tTYP\r\nA\t-\tw\r\nEND\r\nB\t-\tx\r\nEND\r\n");
    const std::string table =
        WriteFile("look.txt", "TYP\tALPHA\tXTRA\r\nw\t0.1\t-\r\nEND\r\nw\t0.9\t-\r\nEND\r\n");
    CInputsGISlookup reader;
    ASSERT_TRUE(reader.ReadInputs(own, "NAME TYP"));
    // The indexes count definitions, not file columns: 1 is TYP among NAME and TYP, and 0 is TYP
    // in the look-up. Two look-up records have the type w and the first one wins, giving 0.1.
    // Record B finds no partner and gets two empty values, so all records stay equally long.
    ASSERT_TRUE(reader.ReadLookup(1, table, 0, "TYP ALPHA"));
    EXPECT_EQ(reader.mInputs[0].Values, (Astring{"A", "w", "w", "0.1"}));
    EXPECT_EQ(reader.mInputs[1].Values, (Astring{"B", "x", "", ""}));
    EXPECT_EQ(reader.GetHeaderDefs(), (Astring{"NAME", "TYP", "TYP", "ALPHA"}));
    // The look-up's columns point behind this reader's two definitions, not behind its
    // three columns.
    EXPECT_EQ(reader.GetMap(), (AInteger{0, -1, 1, 2, 3, -1}));

    // A look-up file that doesn't exist gives false, while an index outside the definitions on
    // either side raises.
    EXPECT_FALSE(reader.ReadLookup(1, mDir + "fehlt.txt", 0, "TYP"));
    EXPECT_THROW(reader.ReadLookup(9, table, 0, "TYP"), ERangeError);
    EXPECT_THROW(reader.ReadLookup(1, table, 5, "TYP"), ERangeError);
}

TEST_F(GISinputsTest, LookupMessagesNameBothFiles)
{
    const std::string own = WriteFile("own.txt", "NAME\r\nA\r\nEND\r\n");
    const std::string table = WriteFile("look.txt", "TYP\r\nw\r\nEND\r\n");
    CInputsGISlookup reader;
    ASSERT_TRUE(reader.ReadInputs(own, "NAME"));
    // No record matches, A against w, but the look-up still counts as read and its file name is
    // added to the one used in messages.
    ASSERT_TRUE(reader.ReadLookup(0, table, 0, "TYP"));
    // A later mapping error names the joined files.
    try {
        // The first argument holds the definitions and the second the header they are looked up
        // in, so GIBTS cannot be found.
        reader.DoMapping("GIBTS", "NAME");
        FAIL() << "no error raised";
    } catch (const EInOutError& error) {
        EXPECT_EQ(std::string(error.what()),
                  Format(msg1155, {"GIBTS", own + " " + msgOR.Text() + " " + table}));
    }
}

} // namespace
