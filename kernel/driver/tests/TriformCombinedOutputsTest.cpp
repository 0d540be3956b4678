#include "kernel/driver/TriformCombinedOutputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "acoustics/sited/Readwlr.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/Globals.h"
#include "foundation/TitleBlocks.h"
#include "kernel/common/TeskFunc.h"
#include "kernel/driver/tests/CombinationFixture.h"

using namespace combination_test;

namespace {

const std::string kCaptionsDe =
    "Empf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe\tElevation\tLAE(MK)\tLAE(GK)\tLAE(Det)\tLAE\tLAFmax";
const std::string kCaptionsFr =
    "R\xE9" "cepteur\tB\xE2timent\tSource\tArme\t\xC9l\xE9vation\tLAE(DB)\tLAE(DP)\tLAE(Det)\tLAE\tLAFmax";

// The part of a result file after its program-info block: from the table header on.
std::string AfterProgramInfo(const std::string& text)
{
    const auto at = text.find(kRule62 + "\r\nDetailgrad: ");
    const auto fr = text.find(kRule62 + "\r\nDegr\xE9 de d\xE9tail: ");
    const auto pos = std::min(at, fr);
    return pos == std::string::npos ? std::string() : text.substr(pos);
}

class CombinedOutputsTest : public CombinationTest {
protected:
    // Pairs of the standard scenario: every entry at both receivers except the detonation
    // at E2, so that group "Stand A" yields nothing there.
    std::map<std::pair<int, int>, RPair> Pairs() const
    {
        std::map<std::pair<int, int>, RPair> pairs;
        for (int e = 0; e < 4; ++e) {
            for (int r = 0; r < 2; ++r) {
                if (e == 2 && r == 1) continue;
                RPair v;
                v.adiv = 40 + 5 * r + e;
                v.eventTime = static_cast<float>(0.2 + 0.3 * e + 0.1 * r);
                v.trajectory = (e == 1 && r == 0) ? 2 : -1;
                pairs[{e, r}] = v;
            }
        }
        return pairs;
    }

    std::string Row(const std::string& label, const std::vector<double>& v) const
    {
        std::string s = label;
        for (double x : v) s += "\t" + Fmt71(x);
        return s;
    }
    // One detail block as the file must show it.
    std::string DetailBlock(int e, int r, const RPair& v, const std::vector<double>& w,
                            const std::string& building, const std::string& position) const
    {
        const Expected x = Expect(e, v, w);
        const int kind = mSources->Shots[static_cast<std::size_t>(e)].ReportType;
        const char* caption[3] = {"M\xFCndungsknall", "Geschossknall", "Detonation"};
        std::string t = mReceivers->Receivers[static_cast<std::size_t>(r)].Name + "\t" + building +
                        "\t" + mSources->Sources[static_cast<std::size_t>(e)].Name + "\t" +
                        (mSources->Shots[static_cast<std::size_t>(e)].WeaponIndex == 0 ? "G90" : "P75") +
                        "\t" + caption[kind] + "\t" + position + "\r\n        ";
        for (double f : kNominal) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "\t%4.0f Hz", f);
            t += buf;
        }
        t += "\t    Lin\t      A\t Max AF\tKommentar\r\n";
        const std::vector<double> zero(kBands, 0.0);
        const double aLs = ASum(x.ls);
        t += Row("Ls      ", x.ls) + "\t" + Fmt71(Lin(x.ls)) + "\t" + Fmt71(aLs) + "\t" + Fmt71(aLs + 9.0) + "\r\n";
        t += Row("Dc      ", x.dc) + "\r\n";
        t += Row("Adiv    ", std::vector<double>(kBands, v.adiv)) + "\r\n";
        t += Row("Aatm    ", std::vector<double>(kBands, v.aatm)) + "\r\n";
        t += Row("AgrBar  ", std::vector<double>(kBands, v.agr)) + "\r\n";
        t += Row("Afol    ", std::vector<double>(kBands, v.afol)) + "\r\n";
        t += Row("Alateral", std::vector<double>(kBands, v.lateral)) + "\r\n";
        t += Row("Abottom ", zero) + "\r\n";
        t += Row("Atrans  ", zero) + "\r\n";
        t += Row("Ameteo  ", x.ameteo) + "\r\n";
        t += Row("Abuild  ", zero) + "\r\n";
        t += Row("Ldir    ", x.ldir) + "\t" + Fmt71(Lin(x.ldir)) + "\t" + Fmt71(x.aLdir) + "\t" +
             Fmt71(x.aLdir + 9.0) + "\r\n\r\n";
        t += Row("Lfor    ", zero) + "\t    0.0\t    0.0\r\n";
        t += Row("Lrock   ", zero) + "\t    0.0\t    0.0\r\n";
        t += "Lrefl   ";
        for (int k = 0; k < kBands; ++k) t += k % 3 == 1 ? "\t    0.0" : "\t";
        t += "\t    0.0\t    0.0\r\n";
        std::vector<float> bins(kLength, 0.0F);
        AddArrival(bins, x.aLdir, v.eventTime);
        t += Row("Ltot    ", x.ltot) + "\t" + Fmt71(Lin(x.ltot)) + "\t" + Fmt71(x.aLtot) + "\t" +
             Fmt71(FastMax(bins)) + "\r\n";
        t += kind == 0 ? "Elevation\t" + Fmt71(e == 3 ? 0.0 : 45.0) + " \xB0\r\n" : std::string("\r\n");
        return t + "\r\n\r\n";
    }

    // The result line of a group at a receiver in a period.
    std::string ResultLine(const std::vector<int>& entries, int r, const std::vector<double>& w,
                           const std::string& building) const
    {
        const auto pairs = Pairs();
        double lae[3] = {0, 0, 0};
        std::vector<float> bins(kLength, 0.0F);
        double elevation = 0;
        for (int e : entries) {
            const RPair& v = pairs.at({e, r});
            const Expected x = Expect(e, v, w);
            const int kind = mSources->Shots[static_cast<std::size_t>(e)].ReportType;
            lae[kind] = x.aLtot;
            if (kind <= 1) elevation = mSources->Shots[static_cast<std::size_t>(e)].WeaponIndex == 0 ? 45.0 : 0.0;
            AddArrival(bins, x.aLdir, v.eventTime);
        }
        const double total = Level(Energy(lae[0]) + Energy(lae[1]) + Energy(lae[2]));
        const int first = entries.front();
        return mReceivers->Receivers[static_cast<std::size_t>(r)].Name + "\t" + building + "\t" +
               mSources->Sources[static_cast<std::size_t>(first)].Name + "\t" +
               (mSources->Shots[static_cast<std::size_t>(first)].WeaponIndex == 0 ? "G90" : "P75") +
               "\t" + Fmt71(elevation) + "\t" + Fmt71(lae[0]) + "\t" + Fmt71(lae[1]) + "\t" +
               Fmt71(lae[2]) + "\t" + Fmt71(total) + "\t" + Fmt71(FastMax(bins)) + "\r\n";
    }

    // The three input files as the result files carry them at their end.
    std::string AppendedInputs()
    {
        const std::string probe = mLog.Write("probe.txt", "");
        for (const std::string* f : {&mNames->mListFile, &mNames->mPathsFile, &mNames->mParameterFile}) {
            EXPECT_TRUE(AppendSmallToLargeFile(*f, probe));
        }
        return ReadAll(probe);
    }

    std::string Header(const std::string& detail, const std::string& period) const
    {
        return kRule62 + "\r\nDetailgrad: " + detail + "\r\nZeitgruppe: " + period + "\r\n" + kRule62 +
               "\r\n\r\n";
    }

    // The rating program's reader on a result without "Stand A" at E2 (a pair of it missing):
    // refused naming the file, E2's first line, E2, the source and the first receiver.
    static void ExpectReceiverLacksStandA(const std::string& wlr, int64_t line)
    {
        CReadWlr reader;
        try {
            reader.LoadFile(wlr);
            ADD_FAILURE() << "E2 was read without the rows of Stand A";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.what(), Format(msg7080, {wlr, line, "E2", "Stand A", "E1"}));
        }
    }

    void RunCombination()
    {
        CTriformCombinedOutputs combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                            *mSources, *mProgress, *mNames);
        EXPECT_TRUE(combination.CombineAll());
    }
};

TEST_F(CombinedOutputsTest, GermanRunWritesTheResultAndDetailFilesByteForByte)
{
    WriteParams(Switches(1, 1, 0, 0));
    Start("P", "BM");
    WriteModes(Pairs());
    RunCombination();
    // The files the run's logs name are written.
    for (const std::string& file : mNames->RunResultFiles())
        EXPECT_TRUE(std::filesystem::exists(file)) << file;

    const std::vector<double> day{0.6, 0.4}, eve{0.5, 0.5};
    const std::string inputs = AppendedInputs();
    // Receivers outer, groups inner; "Stand A" lacks its detonation at E2: no line there.
    const std::string dayLines = ResultLine({0, 1, 2}, 0, day, "Haus 7") +
                                 ResultLine({3}, 0, day, "Haus 7") + ResultLine({3}, 1, day, "-frei-");
    const std::string wlrDay = ReadAll(mNames->mWlrDayFile);
    EXPECT_EQ(AfterProgramInfo(wlrDay), Header("\xDC" "bersicht", "Tag") + kCaptionsDe + "\r\n" +
                                           dayLines + inputs);
    EXPECT_NE(wlrDay.find("quarvel_Kernel - Berechnungsresultate"), std::string::npos);
    EXPECT_EQ(AfterProgramInfo(ReadAll(mNames->mWlrEveFile)),
              Header("\xDC" "bersicht", "Abend") + kCaptionsDe + "\r\n" +
                  ResultLine({0, 1, 2}, 0, eve, "Haus 7") + ResultLine({3}, 0, eve, "Haus 7") +
                  ResultLine({3}, 1, eve, "-frei-") + inputs);
    // Night has no weather share: header and inputs only.
    EXPECT_EQ(AfterProgramInfo(ReadAll(mNames->mWlrNigFile)),
              Header("\xDC" "bersicht", "Nacht") + kCaptionsDe + "\r\n" + inputs);

    // Detail file of the day: four blocks at E1, one at E2, in processing order.
    const auto pairs = Pairs();
    const std::string xyz0 = "xyzh=\t2600100.00\t1200200.00\t451.50\t1.50";
    const std::string bang = "xyzh=\t2600200.00\t1200200.00\t453.50\t3.50";
    const std::string det = "xyzh=\t2600400.00\t1200200.00\t450.00\t0.00";
    const std::string pistol = "xyzh=\t2600150.00\t1200300.00\t451.20\t1.20";
    const std::string details =
        DetailBlock(0, 0, pairs.at({0, 0}), day, "Haus 7", xyz0) +
        DetailBlock(1, 0, pairs.at({1, 0}), day, "Haus 7", bang) +
        DetailBlock(2, 0, pairs.at({2, 0}), day, "Haus 7", det) +
        DetailBlock(3, 0, pairs.at({3, 0}), day, "Haus 7", pistol) +
        DetailBlock(3, 1, pairs.at({3, 1}), day, "-frei-", pistol);
    EXPECT_EQ(AfterProgramInfo(ReadAll(mNames->mDayResultFile)),
              Header("Detail", "Tag") + details + inputs);
    EXPECT_EQ(AfterProgramInfo(ReadAll(mNames->mNigResultFile)), Header("Detail", "Nacht") + inputs);

    // The time-response file: its header, then one block per group and receiver with LAE and
    // LAFmax as in the result line; no input files.
    const std::string wlt = ReadAll(mNames->mWltDayFile);
    EXPECT_NE(wlt.find("Pegel-Zeitverl\xE4ufe Tag"), std::string::npos);
    EXPECT_EQ(wlt.find("quarvel project"), std::string::npos);
    std::size_t blocks = 0;
    for (auto p = wlt.find("   LAFmax:"); p != std::string::npos; p = wlt.find("   LAFmax:", p + 1)) ++blocks;
    EXPECT_EQ(blocks, 3u);
    EXPECT_EQ(ReadAll(mNames->mWltNigFile).find("   LAFmax:"), std::string::npos);

    // The per-mode temporaries are gone once the combination is freed.
    EXPECT_FALSE(fs::exists(mNames->mBasicDatFile));
    EXPECT_FALSE(fs::exists(mNames->mMeteoNdxFile));

    // The rating program's reader refuses to rate E2 without the source it has no line of.
    ExpectReceiverLacksStandA(mNames->mWlrDayFile, 37);
}

TEST_F(CombinedOutputsTest, FrenchRunWritesItsCaptionsBeforeTheGermanOnes)
{
    WriteParams(Switches(1, 0, 0, 0));
    Start("P", "BM");
    auto pairs = Pairs();
    pairs[{1, 0}].trajectory = -1;   // the projectile passes without a bang point
    WriteModes(pairs);
    gLang = 1;
    RunCombination();
    gLang = 0;
    const std::string wlr = ReadAll(mNames->mWlrDayFile);
    const std::string header = kRule62 + "\r\nDegr\xE9 de d\xE9tail: Expos\xE9 sommaire\r\nGroupe horaire: Jour\r\n" +
                               kRule62 + "\r\n\r\n//" + kCaptionsFr + "\r\n" + kCaptionsDe + "\r\n";
    const std::string body = AfterProgramInfo(wlr);
    ASSERT_EQ(body.substr(0, header.size()), header);
    const std::vector<double> day{0.6, 0.4};
    EXPECT_NE(body.find(ResultLine({3}, 1, day, "-libre-")), std::string::npos);
    // No time response without its switch; the detail title in French, the German word
    // "Elevation" in every language.
    EXPECT_FALSE(fs::exists(mNames->mWltDayFile));
    const std::string wld = ReadAll(mNames->mDayResultFile);
    EXPECT_NE(wld.find("\tD\xE9tonation de bouche\t"), std::string::npos) << "caption of the muzzle blast";
    EXPECT_NE(wld.find("(bruit direct) n'existe pas"), std::string::npos);
    EXPECT_NE(wld.find("\r\nElevation\t   45.0 \xB0\r\n"), std::string::npos);
    ExpectReceiverLacksStandA(mNames->mWlrDayFile, 38);
}

TEST_F(CombinedOutputsTest, WithoutDetailsOnlyTheResultFilesGetTheInputs)
{
    WriteParams(Switches(0, 0, 0, 0));
    Start("P", "BM");
    WriteModes(Pairs());
    RunCombination();
    EXPECT_FALSE(fs::exists(mNames->mDayResultFile));
    EXPECT_NE(ReadAll(mNames->mWlrDayFile).find("quarvel project"), std::string::npos);
}

TEST_F(CombinedOutputsTest, MissingParameterKeysAreNamed)
{
    const struct {
        const char* key;
        std::string params;
    } rows[] = {
        {"TeskWriteTimeResponse", ""},   // the time responses read it first
        {"TeskWriteDetailsP", "TeskWriteTimeResponse 0\r\n"},
        {"REFLECTwithMETEO", "TeskWriteDetailsP 1\r\nTeskWriteDetailsR 1\r\nTeskWriteTimeResponse 0\r\n"},
        {"ResMeteoMinMax", "TeskWriteDetailsP 1\r\nTeskWriteDetailsR 1\r\nTeskWriteTimeResponse 0\r\n"
                           "REFLECTwithMETEO 0\r\nTeskWriteInternalData 0\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        WriteParams(row.params);
        Restart("P", "BM");
        try {
            CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                                      *mProgress, *mNames);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(row.key), std::string::npos) << e.what();
        }
    }
    // Without METEO the choice of a weather situation is not needed.
    Restart("P", "B");
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    EXPECT_EQ(c.ResMeteoMinMax(), 0);
}

TEST_F(CombinedOutputsTest, ResultFileThatCannotBeWrittenEndsTheRun)
{
    WriteParams(Switches(1, 0, 0, 0));
    Start("P", "BM");
    WriteModes(Pairs());
    // A folder in the result's place; the intermediates the modes wrote stay where the run
    // wrote them (a run whose intermediates went is refused for them before it writes).
    fs::remove_all(mNames->mWlrDayFile);
    fs::create_directories(mNames->mWlrDayFile);
    CTriformCombinedOutputs combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                                        *mProgress, *mNames);
    try {
        combination.CombineAll();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(mNames->mWlrDayFile), std::string::npos) << e.what();
    }
}

// ---- The combination of one event, case by case ----

TEST_F(CombinedOutputsTest, RecordSumsFollowEveryChangeOfTheLevels)
{
    WriteParams(Switches(1, 0, 0, 0));
    Start("P", "BM");
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    // 10 lg of the summed energies, unweighted or with the A-weighting of the band grid;
    // 0 when no band (weighted or not, as summed) is above 0.
    const auto sum = [](const AReal& levels, bool weighted) {
        double energy = 0.0;
        bool any = false;
        for (int k = 0; k < kBands; ++k) {
            const double level = levels[k] + (weighted ? kAw[k] : 0.0);
            energy += std::pow(10.0, level / 10.0);
            any = any || level > 0.0;
        }
        return any ? 10.0 * std::log10(energy) : 0.0;
    };
    const auto levels = [](double base) {
        AReal l(kBands);
        for (int k = 0; k < kBands; ++k) l[k] = base + 2.0 * k;
        return l;
    };
    // The records of one event share arrays and the next record repeats some: whatever
    // is repeated, changed in one band or left empty, the sums are those of the levels.
    struct Row {
        const char* name;
        double ls, ldir;
        int changedBand;   // -1: none
        bool emptyRefl;
    };
    const Row rows[] = {{"first", 60, 40, -1, false},   {"the same again", 60, 40, -1, false},
                        {"one band louder", 60, 40, 4, false}, {"back", 60, 40, -1, false},
                        {"other levels", 70, 35, -1, true},   {"first again", 60, 40, -1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RDremoResultPlus record;
        record.Ls() = levels(row.ls);
        if (row.changedBand >= 0) record.Ls()[static_cast<std::size_t>(row.changedBand)] += 3.0;
        record.Ldir = levels(row.ldir);
        record.Lfor = levels(row.ldir - 10.0);
        record.Lrock = AReal(kBands, 0.0);
        record.Lrefl = row.emptyRefl ? AReal(kBands, -5.0) : levels(row.ldir - 20.0);
        record.Ltot = levels(row.ldir + 1.0);
        c.ComputeRecordSums(record);
        const AReal* arrays[6] = {&record.Ls(), &record.Ldir, &record.Lfor,
                                  &record.Lrock, &record.Lrefl, &record.Ltot};
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            // Single precision at levels near 100 dB: a few 1e-5 dB.
            EXPECT_NEAR(record.Part.Lin[i], sum(*arrays[i], false), 1e-4);
            EXPECT_NEAR(record.Part.A[i], sum(*arrays[i], true), 1e-4);
        }
    }
}

class CombineToResTest : public CombinedOutputsTest {
protected:
    struct Outcome {
        RDremoResultPlus day, evening, night;
    };
    // CombineToRes and AccumulateRecord of entry e at E1 with the given mode results (a null
    // value: the mode has no result for the pair).
    Outcome Combine(CTriformCombinedOutputs& c, int e, const RPair* basic, const RPair* meteo,
                    const RPair* forest, const RPair* reflect)
    {
        const RPair* values[4] = {basic, meteo, forest, reflect};
        std::unique_ptr<CLineResultTesk> r[4];
        for (int m = 0; m < 4; ++m) {
            if (values[m] != nullptr) {
                r[m] = Record(m, e, 0, *values[m]);
            } else {
                r[m] = std::make_unique<CLineResultTesk>();
                r[m]->MiniumInit(m == 1 ? static_cast<int64_t>(mLinks.size()) : 0);
            }
        }
        Outcome o;
        c.CombineToRes(e, 0, o.night, o.evening, o.day, *r[3], *r[2], *r[1], *r[0], mLinks);
        CLAFmax period(*mFreqs, *mNames->mValues);
        period.ResetImpulses(0);
        c.AccumulateRecord(o.day, period, 0);
        return o;
    }
};

TEST_F(CombineToResTest, EdgeCasesOfTheCombination)
{
    // Without FOREST: a forest impulse row would make every direct arrival a series.
    WriteParams(Switches(1, 0, 0, 0));
    Start("P", "BM");
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    RPair v;
    v.eventTime = 0.5F;
    // Zero-weight period: the night's Ldir stays zero.
    {
        const Outcome o = Combine(c, 0, &v, &v, nullptr, nullptr);
        EXPECT_EQ(o.night.Part.TotalWeight, 0.0F);
        for (double x : o.night.Ldir) EXPECT_EQ(x, 0.0);
        const Expected x = Expect(0, v, {0.6, 0.4});
        for (int k = 0; k < kBands; ++k) EXPECT_NEAR(o.day.Ldir[k], x.ldir[k], 1e-9);
    }
    // An empty building attenuation lowers the direct level by 200 dB: nothing is left.
    {
        RPair b = v;
        b.emptyBuild = true;
        const Outcome o = Combine(c, 0, &b, &b, nullptr, nullptr);
        const Expected x = Expect(0, v, {0.6, 0.4});
        // Ldir is cleared as all its bands lie below 0.02 dB; the weather balance shows the
        // 200 dB it lost.
        for (int k = 0; k < kBands; ++k) {
            EXPECT_EQ(o.day.Ldir[k], 0.0);
            EXPECT_NEAR(o.day.Ameteo()[k], x.ameteo[k] + 200.0, 1e-9);
        }
        EXPECT_EQ(o.day.Part.A[RDremoResultPlusPart::cLtot], 0.0F);
        EXPECT_EQ(o.day.Part.Lin[RDremoResultPlusPart::cLdir], 0.0F);
        EXPECT_EQ(o.day.Part.MaxAF[RDremoResultPlusPart::cLdir], 0.0F);
    }
    // All bands below 0.02 dB: Lin, A and Max AF 0.0 and Ldir zeros.
    {
        RPair quiet = v;
        quiet.adiv = 100.49;   // q = 0.01 dB in every band
        quiet.meteoDelta = {0.0, 0.0};
        const Outcome o = Combine(c, 0, &quiet, &quiet, nullptr, nullptr);
        for (double x : o.day.Ldir) EXPECT_EQ(x, 0.0);
        EXPECT_EQ(o.day.Part.A[RDremoResultPlusPart::cLdir], 0.0F);
        EXPECT_EQ(o.day.Part.Lin[RDremoResultPlusPart::cLdir], 0.0F);
        EXPECT_EQ(o.day.Part.MaxAF[RDremoResultPlusPart::cLdir], 0.0F);
    }
    // A single direct arrival with side paths outside the time response:
    // Max AF of Ldir = A of Ldir - top difference + 9.0.
    {
        RPair s = v;
        s.top = 1.5F;
        s.left = 0.5F;
        s.lateralTime1 = -10011.0F;
        s.lateralTime2 = 99.0F;   // beyond the 2 s window
        const Outcome o = Combine(c, 0, &s, &s, nullptr, nullptr);
        const Expected x = Expect(0, s, {0.6, 0.4});
        EXPECT_NEAR(o.day.Part.MaxAF[RDremoResultPlusPart::cLdir], x.aLdir - 1.5 + 9.0, 1e-3);
    }
}

TEST_F(CombineToResTest, ReflectionsForestAndTheWeatherAdjustment)
{
    // REFLECTwithMETEO 2 lowers Lrefl only where the weather effect is positive.
    WriteParams(Switches(1, 0, 2, 0));
    Start("P", "BMFR");
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    RPair v;
    v.eventTime = 0.5F;
    RPair loss = v;
    loss.meteoDelta = {3.0, 3.0};    // Ameteo = +3 in every band
    RPair gain = v;
    gain.meteoDelta = {-3.0, -3.0};  // Ameteo = -3
    RPair refl = v;
    refl.reflect = 50.0;
    refl.eventTime = 0.9F;
    RPair forest = v;
    forest.forest = 30.0;
    forest.rock = 40.0;
    {
        const Outcome o = Combine(c, 0, &loss, &loss, &forest, &refl);
        for (double x : o.day.Lrefl) EXPECT_NEAR(x, 47.0, 1e-9);
        for (double x : o.day.Lfor) EXPECT_NEAR(x, 30.0, 1e-9);
        for (double x : o.day.Lrock) EXPECT_NEAR(x, 40.0, 1e-9);
        const Expected x = Expect(0, loss, {0.6, 0.4});
        for (int k = 0; k < kBands; ++k) {
            EXPECT_NEAR(o.day.Ltot[k], Level(Energy(x.ldir[k]) + Energy(30) + Energy(40) + Energy(47)), 1e-9);
        }
        // Two rows in the time response: direct sound and reflection.
        std::vector<float> bins(kLength, 0.0F);
        AddArrival(bins, x.aLdir, 0.5F);
        AddArrival(bins, ASum(std::vector<double>(kBands, 47.0)), 0.9F);
        EXPECT_NEAR(o.day.Part.MaxAF[RDremoResultPlusPart::cLtot], FastMax(bins), 0.01);
    }
    {
        const Outcome o = Combine(c, 0, &gain, &gain, &forest, &refl);
        for (double x : o.day.Lrefl) EXPECT_NEAR(x, 50.0, 1e-9);
    }
}

TEST_F(CombineToResTest, RunWithoutBasicKeepsTheReflectionsOfEveryKind)
{
    // FOREST and REFLECT alone: no pair has a BASIC result, so neither a building
    // attenuation nor the characteristic frequency of a direct bang; the reflections are the
    // event's level.
    WriteParams(Switches(1, 0, 0, 0));
    Start("P", "FR");
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    ASSERT_EQ(mSources->Shots[0].ReportType, 0);
    ASSERT_EQ(mSources->Shots[1].ReportType, 1);
    RPair forest;
    forest.forest = 30.0;
    forest.rock = 40.0;
    RPair refl;
    refl.reflect = 60.0;
    refl.eventTime = 0.7F;
    const double total = Level(Energy(30.0) + Energy(40.0) + Energy(60.0));
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        const Outcome o = Combine(c, entry, nullptr, nullptr, &forest, &refl);
        EXPECT_EQ(o.day.Part.EventKind, entry);
        for (double x : o.day.Lfor) EXPECT_NEAR(x, 30.0, 1e-9);
        for (double x : o.day.Lrock) EXPECT_NEAR(x, 40.0, 1e-9);
        for (double x : o.day.Lrefl) EXPECT_NEAR(x, 60.0, 1e-9);
        for (double x : o.day.Ltot) EXPECT_NEAR(x, total, 1e-9);
        EXPECT_NEAR(o.day.Part.A[RDremoResultPlusPart::cLtot],
                    ASum(std::vector<double>(kBands, total)), 1e-4);
    }
    // The bang's source spectrum is that of a bang that does not reach the receiver.
    const Outcome bang = Combine(c, 1, nullptr, nullptr, &forest, &refl);
    ASSERT_EQ(bang.day.Ls().size(), static_cast<std::size_t>(kBands));
    for (double x : bang.day.Ls()) EXPECT_DOUBLE_EQ(x, -4.8);
    EXPECT_EQ(bang.day.Part.A[RDremoResultPlusPart::cLs], 0.0F);
}

TEST_F(CombineToResTest, RunWithoutBasicGivesTheReflectionsTheWeatherEffect)
{
    // METEO and REFLECT alone, the weather effect subtracted from the reflections in every
    // band: the effect is that of the situations on the direct path, weighted by their shares.
    WriteParams(Switches(1, 0, 1, 0));
    Start("P", "MR");
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    RPair weather;
    weather.meteoDelta = {3.0, -1.0};
    RPair refl;
    refl.reflect = 60.0;
    for (int entry : {0, 1}) {
        SCOPED_TRACE(entry);
        const Outcome o = Combine(c, entry, nullptr, &weather, nullptr, &refl);
        const double shares[2][2] = {{0.6, 0.4}, {0.5, 0.5}};
        const RDremoResultPlus* periods[2] = {&o.day, &o.evening};
        for (int p = 0; p < 2; ++p) {
            const double effect = -Level(shares[p][0] * Energy(-3.0) + shares[p][1] * Energy(1.0));
            for (double x : periods[p]->Ameteo()) EXPECT_NEAR(x, effect, 1e-6);
            for (double x : periods[p]->Lrefl) EXPECT_NEAR(x, 60.0 - effect, 1e-6);
        }
    }
}

TEST_F(CombineToResTest, MeteoMinMaxChoosesOneSituationAndTheEarlierOnATie)
{
    // The choice looks at the 1 kHz band only; the other bands show which situation won.
    const struct {
        int minMax;
        std::vector<double> delta;   // weather attenuation at 1 kHz
        std::vector<double> other;   // in the other bands
        double expectedShift;        // Ldir = q - shift outside 1 kHz
    } rows[] = {
        {-1, {2.0, -2.0}, {}, 2.0},  // quietest: the larger weather attenuation
        {1, {2.0, -2.0}, {}, -2.0},  // loudest
        {-1, {1.0, 1.0, -4.0}, {5.0, 7.0, 0.0}, 5.0},   // tie: the earlier one
        {1, {-4.0, 3.0, -4.0}, {6.0, 0.0, 8.0}, 6.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.minMax);
        WriteParams(Switches(1, 0, 0, row.minMax));
        Restart("P", "BM");
        mLinks.clear();
        for (std::size_t l = 0; l < row.delta.size(); ++l) {
            mLinks.push_back(Link("S" + std::to_string(l), 0.1 * static_cast<double>(l + 1), 0.2, 0.0));
        }
        CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                                  *mProgress, *mNames);
        RPair v;
        v.meteoDelta = row.delta;
        v.meteoDeltaOther = row.other;
        const Outcome o = Combine(c, 0, &v, &v, nullptr, nullptr);
        const Expected x = Expect(0, v, std::vector<double>(row.delta.size(), 1.0));
        const double q = x.ls[0] + x.dc[0] - 40 - 1 + 2 - 3;
        EXPECT_NEAR(o.day.Ldir[0], q - row.expectedShift, 1e-9);
        EXPECT_NEAR(o.evening.Ldir[4], q - row.expectedShift, 1e-9);
    }
    // 0 weighs every situation by its share.
    WriteParams(Switches(1, 0, 0, 0));
    Restart("P", "BM");
    mLinks = {Link("Mit", 0.6, 0.5, 0.0), Link("Gegen", 0.4, 0.5, 0.0)};
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    RPair v;
    const Outcome o = Combine(c, 0, &v, &v, nullptr, nullptr);
    EXPECT_NEAR(o.evening.Ldir[0], Expect(0, v, {0.5, 0.5}).ldir[0], 1e-9);
}

TEST_F(CombineToResTest, SituationCountMustMatchTheMeteoResult)
{
    WriteParams(Switches(1, 0, 0, 0));
    Start("P", "BM");
    CTriformCombinedOutputs c(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers, *mSources,
                              *mProgress, *mNames);
    RPair v;
    v.meteoDelta = {1.0, 2.0, 3.0};
    EXPECT_THROW(Combine(c, 0, &v, &v, nullptr, nullptr), ERangeError);
}

TEST_F(CombinedOutputsTest, GroupsKindsAndElevation)
{
    WriteParams(Switches(0, 0, 0, 0));
    Start("P", "BM");
    // The detonation becomes a weapon source of its own.
    mSources->Sources.resize(3);
    mSources->Shots.resize(3);
    mSources->Sources[2].Name = "Sprengplatz";
    mSources->Shots[2].ReportType = 2;
    mSources->ProjectSourceCount = 2;
    std::map<std::pair<int, int>, RPair> pairs;
    for (int e = 0; e < 3; ++e) pairs[{e, 0}] = RPair();
    mReceivers->Receivers.resize(1);
    WriteModes(pairs);
    RunCombination();
    const std::string wlr = ReadAll(mNames->mWlrDayFile);
    const auto line = wlr.find("E1\tHaus 7\tSprengplatz\tG90\t");
    ASSERT_NE(line, std::string::npos);
    const Expected x = Expect(2, RPair(), {0.6, 0.4});
    const double lae = Level(Energy(x.aLtot) + 2.0);
    // Elevation 0.0, muzzle blast and projectile bang 0.0, the detonation's LAE.
    EXPECT_EQ(wlr.substr(line, wlr.find("\r\n", line) - line),
              "E1\tHaus 7\tSprengplatz\tG90\t" + Fmt71(0) + "\t" + Fmt71(0) + "\t" + Fmt71(0) + "\t" +
                  Fmt71(x.aLtot) + "\t" + Fmt71(lae) + "\t" +
                  Fmt71([&] {
                      std::vector<float> b(kLength, 0.0F);
                      AddArrival(b, x.aLdir, 0.2F);
                      return FastMax(b);
                  }()));
}

TEST_F(CombinedOutputsTest, LateArrivalIsWarnedOncePerReceiverAndWeapon)
{
    WriteParams(Switches(0, 0, 0, 0));
    Start("P", "BM");
    auto pairs = Pairs();
    pairs[{0, 0}].eventTime = 2.5F;   // beyond 400 x 0.005 s
    pairs[{1, 0}].eventTime = 3.5F;
    WriteModes(pairs);
    RunCombination();
    const std::string log = mLog.LogText();
    std::size_t count = 0;
    for (auto p = log.find("TeskTimeResponseLength"); p != std::string::npos;
         p = log.find("TeskTimeResponseLength", p + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 1u) << log;
    EXPECT_NE(log.find("E1, Waffe: G90, Ankunftszeit: 2.500 s"), std::string::npos) << log;
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
}

TEST(BangKindText, CaptionsOfTheKinds)
{
    EXPECT_EQ(BangKindText(0), "M\xFCndungsknall");
    EXPECT_EQ(BangKindText(1), "Geschossknall");
    EXPECT_EQ(BangKindText(2), "Detonation");
    EXPECT_EQ(BangKindText(7), "Undefinierter Knall");
}

} // namespace
