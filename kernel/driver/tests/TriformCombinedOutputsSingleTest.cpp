/*
 * Runs the combination without METEO, so that no day, evening or night split exists, and checks
 * the files it writes. The fixture writes the parameters, starts the run and stores the results of
 * the modes for a fixed set of pairs; the combination then reads these and writes its output.
 * Expected result lines are computed from the same pairs through the fixture's level model, so
 * input and expectation cannot drift apart. Parameters, start and mode results must be in place,
 * in that order, before the combination is constructed.
 */
#include "kernel/driver/TriformCombinedOutputsSingle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "acoustics/sited/Readwlr.h"
#include "kernel/driver/tests/CombinationFixture.h"

using namespace combination_test;

namespace {

// Resumes one character after each hit, so overlapping occurrences count too.
std::size_t CountIn(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class CombinedOutputsSingleTest : public CombinationTest {
protected:
    // All 4 entries exist at both receivers, giving 8 pairs. Entry 2 at receiver 1 gets adiv 42 +
    // 3 + 2 = 47; arrival times run from 0.3 s to 0.9 s, inside the 2 s time response.
    std::map<std::pair<int, int>, RPair> Pairs() const
    {
        std::map<std::pair<int, int>, RPair> pairs;
        for (int e = 0; e < 4; ++e) {
            for (int r = 0; r < 2; ++r) {
                RPair v;
                v.adiv = 42 + 3 * r + e;
                v.reflect = 30.0;
                v.eventTime = static_cast<float>(0.3 + 0.2 * e);
                pairs[{e, r}] = v;
            }
        }
        return pairs;
    }

    // Needs at least one entry, all of one weapon source, because the first entry supplies the
    // source and weapon names for the whole line.
    std::string Line(int r, const std::vector<int>& entries, const std::string& building) const
    {
        const auto pairs = Pairs();
        std::vector<RPair> values;
        for (int e : entries) values.push_back(pairs.at({e, r}));
        const GroupLevels g = Group(entries, values, {}, true);
        const int first = entries.front();
        return mReceivers->Receivers[static_cast<std::size_t>(r)].Name + "\t" + building + "\t" +
               mSources->Sources[static_cast<std::size_t>(first)].Name + "\t" +
               (first == 3 ? "P75" : "G90") + "\t" + Fmt71(g.elevation) + "\t" + Fmt71(g.lae[0]) +
               "\t" + Fmt71(g.lae[1]) + "\t" + Fmt71(g.lae[2]) + "\t" + Fmt71(g.total) + "\t" +
               Fmt71(g.lafMax) + "\r\n";
    }
};

TEST_F(CombinedOutputsSingleTest, BasicAndReflectWriteOneFileOfEachKindWithoutPeriods)
{
    WriteParams("TeskWriteDetailsP 1\r\nTeskWriteDetailsR 0\r\nTeskWriteTimeResponse 1\r\n"
                "REFLECTwithMETEO 1\r\nTeskWriteInternalData 0\r\n");
    Start("P", "BR");
    WriteModes(Pairs());
    {
        CTriformCombinedOutputsSingle combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                                  *mSources, *mProgress, *mNames);
        EXPECT_TRUE(combination.CombineAll());
    }
    EXPECT_EQ(fs::path(mNames->mWlrFile).filename(), "site.wlr");
    EXPECT_FALSE(fs::exists(mProj + "out/site_Day.wlr"));

    const std::string wlr = ReadAll(mNames->mWlrFile);
    // The literal is split after \xDC because the following "be" would otherwise be read as
    // further hex digits.
    const std::string header = kRule62 + "\r\nDetailgrad: \xDC" "bersicht\r\nZeitgruppe: Keine Tages-/Meteoabh\xE4ngigkeit\r\n" +
                               kRule62 + "\r\n\r\nEmpf\xE4nger\tGeb\xE4ude\tQuelle\tWaffe\tElevation\tLAE(MK)\tLAE(GK)\tLAE(Det)\tLAE\tLAFmax\r\n";
    // Receivers are the outer loop, groups the inner one.
    const std::string lines = Line(0, {0, 1, 2}, "Haus 7") + Line(0, {3}, "Haus 7") +
                              Line(1, {0, 1, 2}, "-frei-") + Line(1, {3}, "-frei-");
    const auto at = wlr.find(header);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(wlr.substr(at, header.size() + lines.size()), header + lines);
    // These 17 characters are a line break and 15 dashes: no fifth result line follows.
    EXPECT_EQ(wlr.substr(at + header.size() + lines.size(), 17), "\r\n" + std::string(15, '-'));

    // Every event gets a detail block, whatever the weights; Ameteo is 0.0 in every band and
    // the weather comment is only written when METEO ran.
    const std::string wld = ReadAll(mNames->mResultFile);
    // 4 entries at 2 receivers make 8 blocks.
    EXPECT_EQ(CountIn(wld, "\r\nLs      \t"), 8u);
    std::string zeros = "Ameteo  ";
    for (int k = 0; k < kBands; ++k) zeros += "\t    0.0";
    EXPECT_EQ(CountIn(wld, zeros + "\r\n"), 8u);
    EXPECT_EQ(CountIn(wld, "meteo+reflect"), 0u);
    EXPECT_NE(wld.find("Zeitgruppe: Keine Tages-/Meteoabh\xE4ngigkeit"), std::string::npos);

    // One time-response block per weapon source and receiver under the title without period.
    const std::string wlt = ReadAll(mNames->mWltFile);
    EXPECT_NE(wlt.find("\r\nPegel-Zeitverl\xE4ufe\r\n"), std::string::npos);
    // 2 groups at 2 receivers make 4 blocks.
    EXPECT_EQ(CountIn(wlt, "   LAFmax:"), 4u);
    EXPECT_EQ(wlt.find("quarvel project"), std::string::npos);

    CReadWlr reader;
    reader.LoadFile(mNames->mWlrFile);
    // Must hold before Rows[3], the last line, is accessed.
    ASSERT_EQ(reader.Rows.size(), 4u);
    EXPECT_EQ(reader.Rows[3].Source, "Stand B");
}

TEST_F(CombinedOutputsSingleTest, FrenchPeriodText)
{
    WriteParams("TeskWriteDetailsP 0\r\nTeskWriteDetailsR 0\r\nTeskWriteTimeResponse 0\r\n"
                "REFLECTwithMETEO 0\r\nTeskWriteInternalData 0\r\n");
    Start("P", "B");
    WriteModes(Pairs());
    // The language is global, so it is set back to 0 for the tests that follow.
    gLang = 1;
    {
        CTriformCombinedOutputsSingle combination(*mFreqs, mWeapons, mLinks, mTerrain, *mReceivers,
                                                  *mSources, *mProgress, *mNames);
        combination.CombineAll();
    }
    gLang = 0;
    const std::string wlr = ReadAll(mNames->mWlrFile);
    EXPECT_NE(wlr.find("Groupe horaire: Ne d\xE9pends pas du jour/de la m\xE9t\xE9o\r\n"), std::string::npos);
    EXPECT_NE(wlr.find("\t-libre-\t"), std::string::npos);
    // Both detail switches and the time response are 0, so neither file may appear.
    EXPECT_FALSE(fs::exists(mNames->mResultFile));
    EXPECT_FALSE(fs::exists(mNames->mWltFile));
}

} // namespace
