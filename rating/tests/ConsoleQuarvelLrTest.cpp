// Tests of the console driver's helpers: weight parameters and the limit-value files found
// beside the program whatever the case of their names.
#include "rating/ConsoleQuarvelLr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageTeskLr.h"
#include "platform/tests/support/TempFolder.h"

namespace {

// Calls three helpers of the console driver directly, without running the rating program. Weights
// and surplus parameters are tried in tables of accepted and refused input, where a refusal must
// arrive as EInOutError. The search for limit files works on a temporary folder and compares the
// returned path.
TEST(ConsoleQuarvelLr, WeightsAreWholePercentAddingUpToHundred)
{
    struct Row {
        const char* day;
        const char* eve;
        // Read only in rows without a refusal; the evening value needs no column, being 100 less
        // this one.
        int32_t dayValue;      // taken
        const Alangu* refusal; // msg7074 (day), msg7074a (evening), msg7075 (sum); null: taken
    };
    // "80,0" and "2e1" pass because they are whole numbers in another spelling, while "8.5" and
    // "91.5" fail although they add up to 100, and the day is the one reported. 2147483648 is one
    // more than an int32_t holds and must be refused, not wrapped.
    const Row rows[] = {{"80", "20", 80, nullptr},         {"+20", "80", 20, nullptr},
                        {"80,0", "2e1", 80, nullptr},      {" 80", "20", 80, nullptr},
                        {"0", "100", 0, nullptr},          {"-5", "105", 0, &msg7074},
                        {"8x", "20", 0, &msg7074},         {"", "100", 0, &msg7074},
                        {"8.5", "91.5", 0, &msg7074},      {"80", "19,5", 0, &msg7074a},
                        {"2147483648", "0", 0, &msg7074},  {"$10", "90", 0, &msg7074},
                        {"-", "20", 0, &msg7074},          {"80", "80", 0, &msg7075},
                        {"0", "0", 0, &msg7075}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.day) + " / " + row.eve);
        // Starting at -1, which no accepted row expects, shows up a weight that was never written.
        int32_t day = -1, evening = -1;
        if (row.refusal == nullptr) {
            WeightsFrom(row.day, row.eve, 6, day, evening);
            EXPECT_EQ(day, row.dayValue);
            EXPECT_EQ(evening, 100 - row.dayValue);
            continue;
        }
        try {
            WeightsFrom(row.day, row.eve, 6, day, evening);
            ADD_FAILURE();
        } catch (const EInOutError& e) {
            // The number in the text is the place on the command line: 6 as passed in for the day
            // weight, and the next one, 7, for the evening.
            const std::string expected = row.refusal == &msg7074    ? Format(msg7074, {int64_t{6}, std::string(row.day)})
                                         : row.refusal == &msg7074a ? Format(msg7074a, {int64_t{7}, std::string(row.eve)})
                                                                    : std::string(e.what());
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

// The least count of 5 covers the mode and four files, so a language may stand only in place 6 and
// only as the last parameter.
TEST(ConsoleQuarvelLr, OnlyTheLanguageMayFollowTheLeastCount)
{
    const std::vector<std::string> base = {"A9R", "b.txt", "d.wlm", "e.wlm", "r.asc"};
    EXPECT_NO_THROW(RefuseExtraParams(base, 5));
    for (const char* language : {"f", "F", "i", "I"}) {
        std::vector<std::string> params = base;
        params.emplace_back(language);
        EXPECT_NO_THROW(RefuseExtraParams(params, 5)) << language;
    }
    // In {"f", "i"} the "f" would be accepted alone but not with another parameter after it.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"x"}, {"d"}, {"x", "f"}, {"f", "i"}}) {
        std::vector<std::string> params = base;
        params.insert(params.end(), extra.begin(), extra.end());
        try {
            RefuseExtraParams(params, 5);
            ADD_FAILURE() << extra.front();
        } catch (const EInOutError& e) {
            // The refusal names place 6 and the first surplus parameter, even when a language
            // letter follows it.
            EXPECT_EQ(std::string(e.what()), Format(msg7076, {int64_t{6}, extra.front()}));
        }
    }
}

TEST(ConsoleQuarvelLr, LimitFilesAreFoundWhateverTheirCase)
{
    test_support::TempFolder temp("quarvel-lr-limits");
    temp.Write("grenzwertea7.TXT", "x");
    // A match returns the name as it is on disk, which a case-sensitive file system needs to open
    // it.
    EXPECT_EQ(LimitFile(temp.Folder(), "GrenzwerteA7.txt"), temp.File("grenzwertea7.TXT"));
    // Without a match the name asked for comes back inside the folder, with no exception.
    EXPECT_EQ(LimitFile(temp.Folder(), "GrenzwerteA9.txt"), temp.File("GrenzwerteA9.txt"));
}

} // namespace
