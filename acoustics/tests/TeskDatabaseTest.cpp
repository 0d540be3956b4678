// Tests of the weapon database: the team's file read whole, the format faults as a table of
// variants cut from that file, the look-up by ID and the directivity polynomial compared
// with its evaluation here.

#include "acoustics/TeskDatabase.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::DataFile;
using test_support::ReadBytes;
using test_support::TempFolder;

constexpr int32_t kBands = 24;
// 0-based place of the 1000 Hz value in a FREQ row; ReadTesk refuses a file whose value there is
// not 1000.
constexpr int32_t kIdx1k = 16;

// The team's database as lines (without their CR LF).
std::vector<std::string> TeamLines()
{
    const std::string text = ReadBytes(DataFile("Waffen.txt"));
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Relies on the last line ending with CR LF too, as start moves two characters past the one
    // found. The loop then stops at the end of the text, without adding an empty line.
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Reverses TeamLines: the last line gets its CR LF too, so a test that drops or edits lines
// changes nothing else in the file.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

// The index of the n-th line (0-based) that begins with `prefix`.
std::size_t LineIndex(const std::vector<std::string>& lines, const std::string& prefix, int n = 0)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind from position 0 matches at the start of the line only. n is counted down on a
        // match alone, since && skips it otherwise: n = 1 passes over the first match and returns
        // the second.
        if (lines[i].rfind(prefix, 0) == 0 && n-- == 0)
            return i;
    }
    throw std::runtime_error("no line " + prefix);
}

// The lines up to and including the n-th "END".
std::vector<std::string> FirstWeapons(int count)
{
    std::vector<std::string> lines = TeamLines();
    // count is 1-based and LineIndex 0-based, hence the - 1; the + 1 keeps the END line itself.
    lines.resize(LineIndex(lines, "END", count - 1) + 1);
    return lines;
}

class TeskDatabaseTest : public ::testing::Test {
protected:
    // gLang is global and outlives the fixture, so a test that switches the language must not pass
    // it on to the next one.
    void TearDown() override { gLang = 0; }

    std::string Write(const std::vector<std::string>& lines)
    {
        return mTemp.Write("Waffen.txt", Join(lines));
    }

    TempFolder mTemp{"tesk"};
    CTeskDatabase mDb;
};

TEST_F(TeskDatabaseTest, ReadsTheTeamsFile)
{
    mDb.ReadTesk(DataFile("Waffen.txt"), kBands, kIdx1k);
    const ATeskInput& w = mDb.Weapons();
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0].CatNr, 1);
    EXPECT_EQ(w[0].ID, "GEW90");
    // The literal is split because the b would otherwise be read as a further digit of the
    // hexadecimal escape. The single byte DC is the Windows-1252 capital U umlaut.
    EXPECT_EQ(w[0].NameGe, "\xDC" "bungsgewehr Q90");
    EXPECT_EQ(w[0].Origin, "Testdaten, erfunden");
    EXPECT_EQ(w[0].Balv, 1);
    EXPECT_EQ(w[0].BalId1, 7501);
    EXPECT_EQ(w[0].BalId2, 90);
    EXPECT_EQ(w[0].BalId3, 1);
    EXPECT_EQ(w[0].Shllws, (AReal{7.5, 32, 1}));
    EXPECT_EQ(w[0].Freq.size(), 24u);
    EXPECT_EQ(w[0].Freq[kIdx1k], 1000.0);
    EXPECT_EQ(w[0].Le.size(), 24u);
    EXPECT_TRUE(w[0].Dsp.empty());
    // Mode 2: speed and deceleration; muzzle blast 0 goes straight to DSP.
    EXPECT_EQ(w[1].Balv, 2);
    EXPECT_EQ(w[1].V0, 820.0);
    EXPECT_EQ(w[1].Decel, 0.7);
    EXPECT_EQ(w[1].Msp, 0);
    EXPECT_TRUE(w[1].Le.empty());
    EXPECT_TRUE(w[1].CoefA.empty());
    EXPECT_TRUE(w[1].CoefE.empty());
    EXPECT_EQ(w[3].ID, "SPRENG1");
    EXPECT_EQ(w[3].Dsp.size(), 24u);
    // A muzzle-blast weapon can carry a DSP row as well; in weapon 0 the same row is empty.
    EXPECT_EQ(w[4].Msp, 1);
    EXPECT_EQ(w[4].Dsp.size(), 24u);
    EXPECT_EQ(w[2].CommentGe, "");
}

TEST_F(TeskDatabaseTest, LayoutVariantsThatRead)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::size_t weapons;
    };
    std::vector<std::string> lowerKeys = FirstWeapons(1);
    lowerKeys[LineIndex(lowerKeys, "ID")] = "id\tgew90";
    lowerKeys[LineIndex(lowerKeys, "BALV")] = "Balv\t1";
    std::vector<std::string> noLastEnd = TeamLines();
    // Drops the END of the fifth weapon. The four before it have been met, so the reader accepts
    // the end of the file here, unlike in the single-weapon case of FormatFaults.
    noLastEnd.pop_back();
    std::vector<std::string> decimalComma = FirstWeapons(2);
    // A weapon has two BALV lines, the mode and then its values. Number 3, counted from 0, is thus
    // the value line of the second weapon, which is of mode 2.
    decimalComma[LineIndex(decimalComma, "BALV", 3)] = "BALV\t820,5\t0,75";
    std::vector<std::string> trailer = TeamLines();
    trailer.push_back("Weitere Zeilen werden nicht gelesen");
    const Case cases[] = {
        {"keywords in any case, ID upper-cased", lowerKeys, 1},
        // An END met before: the end of the file after the last weapon ends quietly.
        {"last END missing after earlier ones", noLastEnd, 5},
        {"decimal comma", decimalComma, 2},
        {"other line after END ends reading", trailer, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDb.ReadTesk(Write(c.lines), kBands, kIdx1k);
        EXPECT_EQ(mDb.Weapons().size(), c.weapons);
    }
    EXPECT_EQ(mDb.Weapons()[0].ID, "GEW90");
    // Read again because mDb holds the result of the last case by now. The file has gew90 here, so
    // this check shows the upper-casing.
    mDb.ReadTesk(Write(lowerKeys), kBands, kIdx1k);
    EXPECT_EQ(mDb.Weapons()[0].ID, "GEW90");
    mDb.ReadTesk(Write(decimalComma), kBands, kIdx1k);
    EXPECT_EQ(mDb.Weapons()[1].V0, 820.5);
    EXPECT_EQ(mDb.Weapons()[1].Decel, 0.75);
}

// The exception a case expects: InOut for a line that does not fit the layout or a mode value that
// is not accepted, Range for spectrum rows that were read but have the wrong length or 1 kHz
// value.
enum class Kind { InOut, Range };

TEST_F(TeskDatabaseTest, FormatFaults)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        Kind kind;
        std::string message;
        // Weapons in the list after the failure, counting the one being read: a fault inside the
        // first weapon leaves 1, a fault before its CAT-NR leaves 0.
        std::size_t weaponsKept;
        int32_t idx1k = kIdx1k;
    };
    // Takes the lines by value and returns the changed copy, so a case can be built within the
    // table from a fresh FirstWeapons.
    const auto edit = [](std::vector<std::string> lines, const std::string& prefix, int n,
                         const std::string& replacement) {
        lines[LineIndex(lines, prefix, n)] = replacement;
        return lines;
    };
    std::vector<std::string> oneNoEnd = FirstWeapons(1);
    oneNoEnd.pop_back();
    std::vector<std::string> freq999 = FirstWeapons(1);
    std::string& f = freq999[LineIndex(freq999, "FREQ")];
    // The tabs on both sides keep the search from hitting a longer number that contains 1000. The
    // row keeps its 24 values, so the fault is the value and not the length.
    f.replace(f.find("\t1000\t"), 6, "\t999\t");
    std::vector<std::string> shortLe = FirstWeapons(1);
    std::string& le = shortLe[LineIndex(shortLe, "LE")];
    // Cuts from the last tab on, which leaves 23 values against the 24 of FREQ.
    le.erase(le.rfind('\t'));
    std::vector<std::string> cutInside = FirstWeapons(1);
    cutInside.resize(8); // two comment lines, CAT-NR .. ORIGIN
    // Takes the place of the found text in msg4004 when the keyword is right but its values cannot
    // be read.
    const std::string blank = msg4001.Text();
    // The values of msg4004 are the keyword expected, the one before it, the text found and the
    // weapon's ID. The ID is empty while the ID line itself is at fault. The found text is the
    // upper-cased part before the TAB, so "dsp x" is reported as "DSP X", and msg4000 replaces it
    // at the end of the file.
    const Case cases[] = {
        {"no END after the only weapon", oneNoEnd, Kind::InOut, msg4003.Text() + msg4000.Text(), 1},
        {"1 kHz value not 1000", freq999, Kind::Range, Format(msg4007, {"GEW90"}), 1},
        {"1 kHz switched off", FirstWeapons(1), Kind::Range, Format(msg4007, {"GEW90"}), 1, -1},
        {"1 kHz index beyond the row", FirstWeapons(1), Kind::Range, Format(msg4007, {"GEW90"}), 1, 24},
        {"empty FREQ row", edit(FirstWeapons(1), "FREQ", 0, "FREQ"), Kind::Range,
         Format(msg4006, {"FREQ", "GEW90"}), 1},
        {"LE one value short", shortLe, Kind::Range, Format(msg4006, {"LE", "GEW90"}), 1},
        {"BALV 3", edit(FirstWeapons(1), "BALV", 0, "BALV\t3"), Kind::InOut,
         Format(msg4005, {"GEW90"}), 1},
        {"MSP 2", edit(FirstWeapons(1), "MSP", 0, "MSP\t2"), Kind::InOut,
         Format(msg4337, {"GEW90"}), 1},
        {"blanks before the keyword", edit(FirstWeapons(1), "ID", 0, "  ID\tGEW90"), Kind::InOut,
         Format(msg4004, {"ID", "CAT-NR", "  ID", ""}), 1},
        {"blanks after the keyword", edit(FirstWeapons(1), "ID", 0, "ID \tGEW90"), Kind::InOut,
         Format(msg4004, {"ID", "CAT-NR", "ID ", ""}), 1},
        {"BALV no number", edit(FirstWeapons(1), "BALV", 0, "BALV\tx"), Kind::InOut,
         Format(msg4004, {"BALV", "COMMENT_IT", blank, "GEW90"}), 1},
        // A number by the one rule only: neither hexadecimal nor a point alone is one.
        {"BALV in hexadecimal", edit(FirstWeapons(1), "BALV", 0, "BALV\t$1"), Kind::InOut,
         Format(msg4004, {"BALV", "COMMENT_IT", blank, "GEW90"}), 1},
        {"SHLLWS a point", edit(FirstWeapons(1), "SHLLWS", 0, "SHLLWS\t7.5\t.\t1"), Kind::InOut,
         Format(msg4004, {"SHLLWS", "BALV", blank, "GEW90"}), 1},
        {"second BALV line of mode 1 short", edit(FirstWeapons(1), "BALV", 1, "BALV\t7501\t90"),
         Kind::InOut, Format(msg4004, {"BALV", "BALV", blank, "GEW90"}), 1},
        {"TAB ending an array line", edit(FirstWeapons(1), "SHLLWS", 0, "SHLLWS\t7.5\t32\t1\t"),
         Kind::InOut, Format(msg4004, {"SHLLWS", "BALV", blank, "GEW90"}), 1},
        {"DSP after E expected", edit(FirstWeapons(1), "DSP", 0, "XSP"), Kind::InOut,
         Format(msg4004, {"DSP", "E", "XSP", "GEW90"}), 1},
        {"DSP after MSP expected", edit(FirstWeapons(2), "DSP", 1, "dsp x"), Kind::InOut,
         Format(msg4004, {"DSP", "MSP", "DSP X", "MG12"}), 2},
        {"first line not CAT-NR", edit(FirstWeapons(1), "CAT-NR", 0, "CAT\t1"), Kind::InOut,
         msg4003.Text() + "CAT", 0},
        {"file ends inside a weapon", cutInside,
         Kind::InOut, Format(msg4004, {"COMMENT_GE", "ORIGIN", msg4000.Text(), "GEW90"}), 1},
    };
    // One database serves all cases, so the counts also show that a read discards the earlier
    // list: the case with 2 weapons kept is followed by one that expects 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.lines);
        try {
            mDb.ReadTesk(file, kBands, c.idx1k);
            ADD_FAILURE() << "no exception";
        } catch (const EInOutError& e) {
            EXPECT_EQ(c.kind, Kind::InOut);
            EXPECT_EQ(e.what(), c.message);
        } catch (const ERangeError& e) {
            EXPECT_EQ(c.kind, Kind::Range);
            EXPECT_EQ(e.what(), c.message);
        }
        // Checked after the catch blocks, since the list stays readable when ReadTesk has thrown.
        EXPECT_EQ(mDb.Weapons().size(), c.weaponsKept);
    }
}

TEST_F(TeskDatabaseTest, CompleteCountLeavesOutAWeaponReadInPart)
{
    std::vector<std::string> noEnd = FirstWeapons(2);
    noEnd.pop_back(); // the second weapon is complete, the END after it missing
    std::vector<std::string> cut = FirstWeapons(2);
    // Resizing to the index drops the second weapon's ORIGIN line and all after it. That weapon is
    // then listed but not complete, which gives 2 and 1.
    cut.resize(static_cast<std::size_t>(LineIndex(cut, "ORIGIN", 1)));
    const struct {
        std::vector<std::string> lines;
        std::size_t listed;
        int32_t complete;
    } rows[] = {{TeamLines(), 5, 5}, {noEnd, 2, 2}, {cut, 2, 1}};
    for (const auto& row : rows) {
        // The cut file makes ReadTesk throw. The exception is swallowed because the counts it
        // leaves behind are what is compared here.
        try {
            mDb.ReadTesk(Write(row.lines), kBands, kIdx1k);
        } catch (const EInOutError&) {
        }
        EXPECT_EQ(mDb.Weapons().size(), row.listed);
        EXPECT_EQ(mDb.CompleteCount(), row.complete);
    }
}

TEST_F(TeskDatabaseTest, MissingFile)
{
    const std::string file = mTemp.File("nichtda.txt");
    try {
        mDb.ReadTesk(file, kBands, kIdx1k);
        FAIL() << "no exception";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.what(), msg4002.Text() + file);
    }
    // A second language must not change the kind of exception; the text is left unchecked.
    gLang = 1;
    EXPECT_THROW(mDb.ReadTesk(file, kBands, kIdx1k), EInOutError);
}

TEST_F(TeskDatabaseTest, LookUpByIdWithoutRegardToCase)
{
    mDb.ReadTesk(DataFile("Waffen.txt"), kBands, kIdx1k);
    int32_t index = -1;
    EXPECT_TRUE(mDb.ArmIDfrom("kan20", index));
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(mDb.ArmIDfrom("Gew90", index));
    EXPECT_EQ(index, 0);
    // GEW9 is the beginning of GEW90 and must not match. The 7 set beforehand shows that a failed
    // look-up leaves the caller's index alone.
    index = 7;
    EXPECT_FALSE(mDb.ArmIDfrom("GEW9", index));
    EXPECT_EQ(index, 7);
}

TEST_F(TeskDatabaseTest, DirectivityIsThePolynomialOfTheFiveRows)
{
    mDb.ReadTesk(DataFile("Waffen.txt"), kBands, kIdx1k);
    const RTeskInput& w = mDb.Weapons()[4];
    // 1 gives the plain sum of the rows, -1 turns the sign of the odd powers B and D, 0 leaves
    // CoefA alone, and 0.3 has no exact binary form and so brings in rounding.
    for (float x : {1.0f, -1.0f, 0.3f, 0.0f}) {
        SCOPED_TRACE(x);
        const AReal phi = mDb.PhiSpectr(4, x);
        ASSERT_EQ(phi.size(), 24u);
        for (int32_t b = 0; b < kBands; ++b) {
            const std::size_t i = static_cast<std::size_t>(b);
            // Widens the float that was passed in; a double literal 0.3 would be a slightly
            // different number from the one PhiSpectr receives.
            const double xd = x;
            const double expected = w.CoefA[i] + w.CoefB[i] * xd + w.CoefC[i] * xd * xd +
                                    w.CoefD[i] * xd * xd * xd + w.CoefE[i] * xd * xd * xd * xd;
            // x^2 goes through single precision: a relative 6e-8 of coefficients below 10.
            EXPECT_NEAR(phi[i], expected, 1e-6);
            EXPECT_NEAR(mDb.PhiA(4, x, b), expected, 1e-5);
        }
    }
    // On the muzzle axis the correction is the sum of the rows.
    const AReal axis = mDb.PhiSpectr(0, 1.0f);
    const RTeskInput& g = mDb.Weapons()[0];
    EXPECT_DOUBLE_EQ(axis[10], g.CoefA[10] + g.CoefB[10] + g.CoefC[10] + g.CoefD[10] + g.CoefE[10]);
}

TEST_F(TeskDatabaseTest, DirectivityOutsideTheDataIsRefused)
{
    mDb.ReadTesk(DataFile("Waffen.txt"), kBands, kIdx1k);
    // The whole spectrum of a weapon without muzzle blast is an empty array, not an error. PhiA
    // must return a number for one band and therefore throws for the same weapon below.
    EXPECT_TRUE(mDb.PhiSpectr(1, 0.5f).empty()); // no muzzle blast
    EXPECT_THROW(mDb.PhiSpectr(5, 0.5f), ERangeError);
    EXPECT_THROW(mDb.PhiSpectr(-1, 0.5f), ERangeError);
    EXPECT_THROW(mDb.PhiA(0, 0.5f, 24), ERangeError);
    EXPECT_THROW(mDb.PhiA(0, 0.5f, -1), ERangeError);
    EXPECT_THROW(mDb.PhiA(1, 0.5f, 0), ERangeError); // empty rows of a weapon without MSP
    // A muzzle-blast weapon with empty rows passes the reader, not the directivity.
    std::vector<std::string> lines = FirstWeapons(1);
    lines[LineIndex(lines, "LE")] = "LE";
    // The tab in the prefix matters: a bare C would find the CAT-NR line first.
    lines[LineIndex(lines, "C\t")] = "C";
    mDb.ReadTesk(Write(lines), kBands, kIdx1k);
    // The unary plus turns each lambda into a plain function pointer. The two lambdas have
    // different types, and the braced list needs a single one.
    for (const auto& call : {+[](CTeskDatabase& db) { db.PhiSpectr(0, 0.5f); },
                             +[](CTeskDatabase& db) { db.PhiA(0, 0.5f, 3); }}) {
        try {
            call(mDb);
            ADD_FAILURE() << "no exception";
        } catch (const ERangeError& e) {
            // Both LE and C are empty, and the message names LE: the rows are checked in that
            // order, and the first empty one is reported.
            EXPECT_EQ(e.what(), Format(msg4006, {"LE", "GEW90"}));
        }
    }
    // With LE filled again the check gets as far as C, which is still empty.
    lines[LineIndex(lines, "LE")] = TeamLines()[LineIndex(TeamLines(), "LE")];
    mDb.ReadTesk(Write(lines), kBands, kIdx1k);
    try {
        mDb.PhiA(0, 0.5f, 3);
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg4006, {"C", "GEW90"}));
    }
}

TEST_F(TeskDatabaseTest, BangModelNeedsThreePositiveShllwsValues)
{
    mDb.ReadTesk(DataFile("Waffen.txt"), kBands, kIdx1k);
    EXPECT_NO_THROW(mDb.CheckShllws(0));
    try {
        // Zeros pass ReadTesk, so a weapon without a bang model can stay in the database;
        // CheckShllws is what refuses them.
        mDb.CheckShllws(3); // the explosive charge: 0 0 0
        ADD_FAILURE() << "no exception";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.what(), Format(msg4006, {"SHLLWS", "SPRENG1"}));
    }
    std::vector<std::string> lines = FirstWeapons(1);
    lines[LineIndex(lines, "SHLLWS")] = "SHLLWS\t7.5\t32";
    mDb.ReadTesk(Write(lines), kBands, kIdx1k);
    // Two values are read without a fault and refused only by this check.
    EXPECT_THROW(mDb.CheckShllws(0), ERangeError);
    // The file holds one weapon, so index 1 is past the end of the list.
    EXPECT_THROW(mDb.CheckShllws(1), ERangeError);
}

} // namespace
