// Tests of the result records: initial states, the copy rules of each copy form, the
// minimum screening, the weather-corrected direct level against an independent summary
// of its rule, and the length checks of the element-wise forms.

#include "acoustics/DremoRecords.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace {

// Every array gets its own pair of numbers, so a copy that mixes up two arrays shows up. The k-th
// array assigned, counting L1m as 0, holds {base + 2k, base + 2k + 1}: with base 1 Ages is {17,
// 18} and AgesMeteo {19, 20}. The expected values in the tests below follow from this numbering,
// so a new array belongs at the end. The flags are true and the names non-empty, so a field that
// is reset or not copied differs from its default.
RDremoResult FilledRecord(double base)
{
    RDremoResult r;
    r.Aux = 7.5F;
    r.Flag = true;
    r.OutOfRange = true;
    r.Partial = true;
    r.RcvName = "E1";
    r.SrcName = "Q1";
    r.SubSrcName = "P1Mirr_";
    r.L1m = {base, base + 1};
    r.Adiv = {base + 2, base + 3};
    r.Aatm = {base + 4, base + 5};
    r.AatmMeteo = {base + 6, base + 7};
    r.AgrBa = {base + 8, base + 9};
    r.AgrBaMeteo = {base + 10, base + 11};
    r.Afol = {base + 12, base + 13};
    r.AfolMeteo = {base + 14, base + 15};
    r.Ages = {base + 16, base + 17};
    r.AgesMeteo = {base + 18, base + 19};
    r.PropagationTime = 1.25;
    return r;
}

COperationMode ModeOf(const std::string& text)
{
    COperationMode mode;
    // The check is non-fatal: if the text is refused, the calling test is marked as failed but
    // still goes on with this mode.
    EXPECT_TRUE(mode.SetOperationMode(text, ""));
    return mode;
}

TEST(DremoRecordsTest, EmptyAndInitialisedRecords)
{
    const RDremoResult empty = MakeEmptyDremoResult();
    EXPECT_FALSE(empty.Flag || empty.OutOfRange || empty.Partial);
    EXPECT_TRUE(empty.RcvName.empty() && empty.SrcName.empty() && empty.SubSrcName.empty());
    EXPECT_TRUE(empty.L1m.empty() && empty.AgesMeteo.empty());
    EXPECT_EQ(empty.PropagationTime, 0.0);

    struct Row {
        const char* name;
        const char* mode;
        // Expected length of the four weather arrays when the record is initialised for three
        // bands.
        std::size_t meteoLength;
    };
    const Row rows[] = {{"basic leaves the weather arrays empty", "BASIC", 0},
                        {"meteo fills them", "METEO", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from a filled record separates fields that InitDremoResult clears from those it
        // leaves alone; a fresh record would pass even if nothing were reset.
        RDremoResult r = FilledRecord(1.0);
        InitDremoResult(ModeOf(row.mode), r, 3);
        EXPECT_FALSE(r.Flag);
        EXPECT_FALSE(r.OutOfRange);
        EXPECT_TRUE(r.Partial) << "Partial is not touched";
        EXPECT_EQ(r.Aux, 7.5F) << "Aux is not touched";
        EXPECT_TRUE(r.RcvName.empty() && r.SrcName.empty() && r.SubSrcName.empty());
        for (const AReal* a : {&r.L1m, &r.Adiv, &r.Aatm, &r.AgrBa, &r.Afol, &r.Ages})
            EXPECT_EQ(*a, AReal(3, 0.0));
        // In BASIC the arrays must come out empty although the filled record had two values in
        // each, so old weather values cannot survive a change of mode.
        for (const AReal* a : {&r.AatmMeteo, &r.AgrBaMeteo, &r.AfolMeteo, &r.AgesMeteo})
            EXPECT_EQ(*a, AReal(row.meteoLength, 0.0));
        EXPECT_EQ(r.PropagationTime, 0.0);
    }
    RDremoResult r;
    // A negative band count is refused with ERangeError, whereas zero is a valid count, as the
    // next test uses it.
    EXPECT_THROW(InitDremoResult(ModeOf("BASIC"), r, -1), ERangeError);
}

// After a BASIC initialisation Adiv has 24 values and the weather arrays none. Atotal needs only
// the plain arrays and gives 24 zeros, while AtotalMeteo meets unequal lengths and raises
// EMathError with the text "jstd".
TEST(DremoRecordsTest, AtotalMeteoOutsideMeteoRaisesJstd)
{
    RDremoResult r;
    InitDremoResult(ModeOf("BASIC"), r, 24);
    EXPECT_EQ(Atotal(r), AReal(24, 0.0));
    try {
        AtotalMeteo(r);
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "jstd");
    }
    // With no bands the empty arrays agree.
    InitDremoResult(ModeOf("BASIC"), r, 0);
    EXPECT_TRUE(AtotalMeteo(r).empty());
}

// Base 0 makes the sums easy to trace: Atotal gives {26, 30} from Adiv, Aatm, AgrBa and Afol.
// AtotalMeteo gives {32, 36}; it takes the same Adiv but the weather form of the other three. The
// ground value Ages (16, 17) is in neither sum, nor is L1m.
TEST(DremoRecordsTest, AtotalSumsTheFourTerms)
{
    const RDremoResult r = FilledRecord(0.0);
    EXPECT_EQ(Atotal(r), (AReal{2 + 4 + 8 + 12, 3 + 5 + 9 + 13}));
    EXPECT_EQ(AtotalMeteo(r), (AReal{2 + 6 + 10 + 14, 3 + 7 + 11 + 15}));
    // Removing one value from a single term is enough: unequal lengths raise an error and are not
    // summed up to the shorter one.
    RDremoResult shortFol = r;
    shortFol.Afol.pop_back();
    EXPECT_THROW(Atotal(shortFol), EMathError);
}

TEST(DremoRecordsTest, PlainCopyCarriesFlagButNotAuxOrPartial)
{
    const RDremoResult a = FilledRecord(1.0);
    const RDremoResult c = CopyDremoResult(a);
    // Flag is what separates the two copy forms: this one carries it, the shifted copy in a later
    // test leaves it false. OutOfRange survives both.
    EXPECT_TRUE(c.Flag);
    EXPECT_TRUE(c.OutOfRange);
    // Partial was true and Aux 7.5 in the source, so these defaults show that the copy leaves both
    // fields out.
    EXPECT_FALSE(c.Partial);
    EXPECT_EQ(c.Aux, 0.0F);
    EXPECT_EQ(c.RcvName, "E1");
    EXPECT_EQ(c.SrcName, "Q1");
    EXPECT_EQ(c.SubSrcName, "P1Mirr_");
    EXPECT_EQ(c.L1m, a.L1m);
    EXPECT_EQ(c.AgesMeteo, a.AgesMeteo);
    EXPECT_EQ(c.AgrBa, a.AgrBa);
    EXPECT_EQ(c.PropagationTime, 1.25);

    // The list form applies the same rules to each record inside each named entry. The second
    // record has base 100, hence Ages {116, 117}, which also shows that the order of the records
    // is kept.
    const ADremoResultMeteo list{{"Sommer", {a, FilledRecord(100.0)}}};
    const ADremoResultMeteo copied = CopyDremoResult(list);
    ASSERT_EQ(copied.size(), 1U);
    EXPECT_EQ(copied[0].Name, "Sommer");
    ASSERT_EQ(copied[0].Results.size(), 2U);
    EXPECT_EQ(copied[0].Results[1].Ages, (AReal{116, 117}));
    EXPECT_FALSE(copied[0].Results[0].Partial);
}

TEST(DremoRecordsTest, ShiftedCopyAddsToAttenuationsOnly)
{
    RDremoResult a = FilledRecord(1.0);
    // Outside METEO the weather arrays are empty: the shift keeps each array's own length.
    a.AatmMeteo.clear();
    const RDremoResult c = CopyDremoResult(a, 0.5);
    EXPECT_FALSE(c.Flag) << "the shifted copy does not carry Flag";
    EXPECT_TRUE(c.OutOfRange);
    EXPECT_EQ(c.L1m, a.L1m) << "L1m is a level, not an attenuation";
    // Adiv was {3, 4} with base 1, and the shift of 0.5 is added to both bands.
    EXPECT_EQ(c.Adiv, (AReal{3.5, 4.5}));
    EXPECT_TRUE(c.AatmMeteo.empty());
    EXPECT_EQ(c.AgesMeteo, (AReal{19.5, 20.5}));
    EXPECT_EQ(c.SubSrcName, "P1Mirr_");

    const ADremoResultMeteo list{{"Winter", {a}}};
    // A negative shift lowers the attenuations: Afol goes from {13, 14} to {12, 13}. The overload
    // for a plain list of records is checked below with +2, which takes Ages from {17, 18} to {19,
    // 20}.
    const ADremoResultMeteo copied = CopyDremoResult(list, -1.0);
    EXPECT_EQ(copied[0].Name, "Winter");
    EXPECT_EQ(copied[0].Results[0].Afol, (AReal{12, 13}));
    EXPECT_EQ(CopyDremoResult(ADremoResult{a}, 2.0)[0].Ages, (AReal{19, 20}));
}

TEST(DremoRecordsTest, LevelCopies)
{
    const AlevelResult levels{{"P1", {1, 2}}, {"P2", {3}}};
    const AlevelResult c = CopyLevelResult(levels);
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[1].Name, "P2");
    EXPECT_EQ(c[1].Levels, (AReal{3}));

    // The three trailing numbers are non-zero on purpose: they add up to 15 in the source, so a
    // copy that carried them would not give the sum 0 expected below.
    RlevelResultMeteo m{"P1", {1}, {2}, {3}, 4.0, 5.0, 6.0};
    const AlevelResultMeteo cm = CopyLevelResult(AlevelResultMeteo{m});
    EXPECT_EQ(cm[0].Name, "P1");
    EXPECT_EQ(cm[0].Evening, (AReal{2}));
    EXPECT_EQ(cm[0].Night, (AReal{3}));
    EXPECT_EQ(cm[0].Value1 + cm[0].Value2 + cm[0].Value3, 0.0) << "plain fields are not copied";
}

// KeepMinimum leaves the smallest of its arguments in place and sets the others to 0. On a tie the
// earliest argument wins, so {2, 1, 1} becomes {0, 1, 0}. At most one value is non-zero
// afterwards, which lets a later sum of the three stand for the minimum alone.
TEST(DremoRecordsTest, KeepMinimumTable)
{
    struct Row {
        const char* name;
        float in[3];
        float out[3];
    };
    const Row rows[] = {
        {"equal values keep the first", {1, 1, 1}, {1, 0, 0}},
        {"descending keeps the last", {3, 2, 1}, {0, 0, 1}},
        {"tie of the last two keeps the earlier", {2, 1, 1}, {0, 1, 0}},
        {"first smallest", {-4, 0, 2}, {-4, 0, 0}},
        {"middle smallest", {0, -3, 5}, {0, -3, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float a = row.in[0], b = row.in[1], c = row.in[2];
        KeepMinimum(a, b, c);
        EXPECT_EQ(a, row.out[0]);
        EXPECT_EQ(b, row.out[1]);
        EXPECT_EQ(c, row.out[2]);
        // The same rows go through the double overload. The inputs are small whole numbers, exact
        // in both types, so plain equality is enough.
        double da = row.in[0], db = row.in[1], dc = row.in[2];
        KeepMinimum(da, db, dc);
        EXPECT_EQ(da, row.out[0]);
        EXPECT_EQ(db, row.out[1]);
        EXPECT_EQ(dc, row.out[2]);
    }
}

TEST(DremoRecordsTest, KeepMinimumFourAndElementWise)
{
    struct Row {
        const char* name;
        double in[4];
        double out[4];
    };
    // The fourth argument competes with the survivor of the first three and needs to be strictly
    // smaller to win. In {2, 1, 3, 1} the second value survives and equals d, so d is cleared. In
    // {0, 0, 0, 5} the survivor is 0 and the positive d is cleared too.
    const Row rows[] = {
        {"d smallest", {3, 2, 1, -1}, {0, 0, 0, -1}},
        {"survivor equals d keeps the survivor", {2, 1, 3, 1}, {0, 1, 0, 0}},
        {"survivor zero and d positive", {0, 0, 0, 5}, {0, 0, 0, 0}},
        {"survivor smaller", {-2, 4, 1, 0}, {-2, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        double a = row.in[0], b = row.in[1], c = row.in[2], d = row.in[3];
        KeepMinimum(a, b, c, d);
        EXPECT_EQ((AReal{a, b, c, d}), (AReal(row.out, row.out + 4)));
        float fa = row.in[0], fb = row.in[1], fc = row.in[2], fd = row.in[3];
        KeepMinimum(fa, fb, fc, fd);
        EXPECT_EQ((AReal{fa, fb, fc, fd}), (AReal(row.out, row.out + 4)));
    }

    // The array form decides each element by itself: element 0 is a three-way tie and stays in a,
    // element 1 (3, 2, 1) stays in c, element 2 (-1, 0, 0) stays in a.
    Asingle a{1, 3, -1}, b{1, 2, 0}, c{1, 1, 0};
    KeepMinimum(a, b, c);
    EXPECT_EQ(a, (Asingle{1, 0, -1}));
    EXPECT_EQ(b, (Asingle{0, 0, 0}));
    EXPECT_EQ(c, (Asingle{0, 1, 0}));
    // Element 0 compares 5, 4, 3 and 6, so rc keeps its 3; element 1 compares 1, 2, 3 and -1, so
    // rd keeps its -1.
    AReal ra{5, 1}, rb{4, 2}, rc{3, 3}, rd{6, -1};
    KeepMinimum(ra, rb, rc, rd);
    EXPECT_EQ(ra, (AReal{0, 0}));
    EXPECT_EQ(rb, (AReal{0, 0}));
    EXPECT_EQ(rc, (AReal{3, 0}));
    EXPECT_EQ(rd, (AReal{0, -1}));
}

TEST(DremoRecordsTest, ElementWiseFormsRefuseShorterArrays)
{
    Asingle a{1, 2}, b{1, 2}, shortC{1};
    AReal ra{1, 2}, rb{1, 2}, rc{1, 2}, shortD{1};
    const AReal d{-1, -2};
    struct Row {
        const char* name;
        // One signature serves all four calls, so that they fit in one table. The lambdas capture
        // nothing, which is what lets them convert to a plain function pointer; each names only
        // the arguments it uses.
        void (*call)(Asingle&, Asingle&, Asingle&, AReal&, AReal&, AReal&, AReal&, const AReal&);
    };
    const Row rows[] = {
        {"KeepMinimum on singles",
         [](Asingle& x, Asingle& y, Asingle& z, AReal&, AReal&, AReal&, AReal&, const AReal&) {
             KeepMinimum(x, y, z);
         }},
        {"KeepMinimum on doubles with a short fourth",
         [](Asingle&, Asingle&, Asingle&, AReal& p, AReal& q, AReal& r, AReal& s, const AReal&) {
             KeepMinimum(p, q, r, s);
         }},
        {"SumUp with a short third",
         [](Asingle& x, Asingle& y, Asingle& z, AReal&, AReal&, AReal&, AReal&, const AReal& t) {
             SumUp(t, x, y, z);
         }},
        {"MeteoEffectFrom with a short d",
         [](Asingle& x, Asingle& y, Asingle& z, AReal&, AReal&, AReal&, AReal& s, const AReal&) {
             // Here z is short as well, but the third array plays no part in MeteoEffectFrom, as
             // the next test shows with an empty one. The error therefore comes from the short d.
             MeteoEffectFrom(x, y, z, s);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call(a, b, shortC, ra, rb, rc, shortD, d);
            FAIL() << "no error";
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), "jstd");
        }
    }
    EXPECT_EQ(a, (Asingle{1, 2})) << "nothing changed before the check";
}

TEST(DremoRecordsTest, SumUpAndMeteoEffect)
{
    // Element 0 is 1 + 0.5 + 1 - 2 = 0.5 and element 1 is 2 + 1 + 1 + 0 = 4. The first argument is
    // double, the other three are single precision.
    EXPECT_EQ(SumUp({1, 2}, {0.5F, 1}, {1, 1}, {-2, 0}), (AReal{0.5, 4}));
    // Element 0: negative and a smaller -> 0; element 1: negative but nothing smaller;
    // element 2: positive stays; c plays no part even when it is shorter.
    const AReal r = MeteoEffectFrom({-5, -1, -9}, {0, 0, -9}, {}, {-3, -2, 4});
    EXPECT_EQ(r, (AReal{0, -2, 4}));
}

// The rule summarised: with s the one screening value left by KeepMinimum, the result is
// ldir - d for d >= 0, ldir when s <= d < 0, and ldir + min(s, 0) - d otherwise.
double IndependentLdir(double ldir, float s, float d)
{
    // A weather loss is taken off in full, whatever the screening value is.
    if (d >= 0)
        return ldir - d;
    // The screening gain is at least as large as the weather gain, so the weather gain has no
    // effect. Equality belongs to this case, but the last formula would give the same there, as s
    // and d cancel.
    if (s <= d)
        return ldir;
    // Only the part of the weather gain beyond the screening gain counts: with s = -2 and d = -3
    // the level rises by 1. A positive s counts as 0, so it cannot add to the level.
    return ldir + std::min(s, 0.0F) - d;
}

TEST(DremoRecordsTest, LdirWithMeteoFromExamples)
{
    struct Row {
        const char* name;
        float s1, s2, s3;
        double agesMeteo, ages, expected;
    };
    // The direct level is 60 throughout, and d is agesMeteo - ages. In the third row s = -5 lies
    // below d = -3, so 60 stays; in the fourth s = -2 lies above it, giving 60 - 2 + 3 = 61.
    const Row rows[] = {
        {"no weather effect", -4, 0, 0, 10, 10, 60},
        {"no screening, weather gain 3", 0, 0, 0, 7, 10, 63},
        {"screening gain 5 exceeds weather gain 3", -5, 0, 0, 7, 10, 60},
        {"weather gain 3 exceeds screening gain 2", -2, 0, 0, 7, 10, 60 - 2 + 3},
        {"weather loss 4", -2, 0, 0, 14, 10, 56},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(LdirWithMeteoFrom(60, row.s1, row.s2, row.s3, row.agesMeteo, row.ages),
                         row.expected);
    }
}

TEST(DremoRecordsTest, LdirWithMeteoFromOnAGrid)
{
    // The values are exact in single precision, and using one list for both s and d makes them
    // meet as equals, which hits the limit between the second and third case of the rule.
    const float values[] = {-12, -6.5F, -3, -0.25F, 0, 0.5F, 4};
    for (int slot = 0; slot < 3; ++slot)
        for (float s : values)
            for (float d : values) {
                float sv[3] = {0, 0, 0};
                // The other two slots are 0, so a positive s does not survive the minimum, while
                // IndependentLdir gets it unchanged. The results still agree: for d < 0 neither 0
                // nor a positive s is <= d, and min(s, 0) is 0 for both.
                sv[slot] = s;
                // d through the same single rounding: ages 0, agesMeteo d.
                const double got = LdirWithMeteoFrom(50, sv[0], sv[1], sv[2], d, 0.0);
                EXPECT_NEAR(got, IndependentLdir(50, s, d), 1e-9)
                    << "slot " << slot << " s " << s << " d " << d;
            }
}

TEST(DremoRecordsTest, LdirWithMeteoFromRoundsDToSingle)
{
    // 0.1 as a single is 0.100000001490116...; the result shows the single's value.
    const double got = LdirWithMeteoFrom(0, 0, 0, 0, 10.1, 10.0);
    // The expected value narrows the same difference in the same way, so exact equality is right.
    // A result computed in double throughout would be off by about 1.5e-9 and fail.
    EXPECT_EQ(got, -static_cast<double>(static_cast<float>(10.1 - 10.0)));
}

TEST(DremoRecordsTest, MiniumInitStates)
{
    CLineResult r;
    r.Complete = true;
    r.SrcIndex = 4;
    // Three entries beforehand show that the level lists are cut back to one entry and not merely
    // filled up.
    r.Levels.resize(3);
    r.MiniumInit(2);
    EXPECT_EQ(r.Aux, 0.0F);
    EXPECT_FALSE(r.Flag);
    // A fresh line result starts as out of range, with names "NOP" and indices -1.
    EXPECT_TRUE(r.OutOfRange);
    EXPECT_FALSE(r.Complete);
    EXPECT_EQ(r.RcvName, "NOP");
    EXPECT_EQ(r.SrcName, "NOP");
    EXPECT_EQ(r.GroundTypeName, "NOP");
    EXPECT_EQ(r.SrcIndex, -1);
    EXPECT_EQ(r.RcvIndex, -1);
    EXPECT_EQ(r.ThreadSlot, -1);
    // The argument sets the number of Meteo entries; the level lists get one empty entry whatever
    // it is. The assertion stops the test before a wrong size could mislead the loop.
    ASSERT_EQ(r.Meteo.size(), 2U);
    for (const RDremoResultMeteo& m : r.Meteo) {
        EXPECT_EQ(m.Name, "NOP");
        ASSERT_EQ(m.Results.size(), 1U);
        EXPECT_TRUE(m.Results[0].Ages.empty());
    }
    for (const AlevelResult* l : {&r.Levels, &r.Levels2, &r.Levels3, &r.Levels4}) {
        ASSERT_EQ(l->size(), 1U);
        EXPECT_TRUE((*l)[0].Name.empty() && (*l)[0].Levels.empty());
    }
    EXPECT_EQ(r.LevelsMeteo.size(), 1U);
    EXPECT_THROW(r.MiniumInit(-1), ERangeError);
}

TEST(DremoRecordsTest, CopyLineResultCopiesAllButIndices)
{
    CLineResult r;
    r.MiniumInit(1);
    r.Aux = 2.5F;
    r.Flag = true;
    r.OutOfRange = false;
    r.Complete = true;
    r.RcvName = "E7";
    r.SrcName = "Q3";
    r.GroundTypeName = "WIESE";
    r.SrcIndex = 3;
    r.RcvIndex = 7;
    r.ThreadSlot = 2;
    r.Meteo[0] = {"Sommer", {FilledRecord(1.0)}};
    r.Levels[0] = {"P1", {40, 41}};
    r.LevelsMeteo[0] = {"P1", {1}, {2}, {3}, 9, 9, 9};
    r.Levels4[0] = {"X", {5}};

    // The copy is owned by the caller through the unique_ptr.
    const std::unique_ptr<CLineResult> c = r.CopyLineResult();
    EXPECT_EQ(c->Aux, 2.5F);
    EXPECT_TRUE(c->Flag);
    EXPECT_FALSE(c->OutOfRange);
    EXPECT_TRUE(c->Complete);
    EXPECT_EQ(c->RcvName, "E7");
    EXPECT_EQ(c->SrcName, "Q3");
    EXPECT_EQ(c->GroundTypeName, "WIESE");
    // The copy has 0 here, neither the source's 3 nor the -1 set by MiniumInit. Zero cannot be
    // told from a real index, so code that needs the indices has to set them on the copy itself.
    EXPECT_EQ(c->SrcIndex, 0);
    EXPECT_EQ(c->RcvIndex, 0);
    EXPECT_EQ(c->ThreadSlot, 0);
    EXPECT_EQ(c->Meteo[0].Name, "Sommer");
    EXPECT_EQ(c->Meteo[0].Results[0].AgesMeteo, (AReal{19, 20}));
    EXPECT_EQ(c->Levels[0].Levels, (AReal{40, 41}));
    EXPECT_EQ(c->LevelsMeteo[0].Night, (AReal{3}));
    // The nested lists follow the rules of CopyLevelResult: the arrays are carried over, the three
    // plain values (9 in the source) are not.
    EXPECT_EQ(c->LevelsMeteo[0].Value1, 0.0);
    EXPECT_EQ(c->Levels4[0].Name, "X");
    // A deep copy: changing the original leaves the copy alone.
    r.Levels[0].Levels[0] = -1;
    EXPECT_EQ(c->Levels[0].Levels[0], 40);
}

} // namespace
