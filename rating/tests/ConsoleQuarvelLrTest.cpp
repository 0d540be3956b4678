// Tests of the console driver's helpers: weight parameters and the limit-value files found
// beside the program whatever the case of their names.
#include "rating/ConsoleQuarvelLr.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "platform/tests/support/TempFolder.h"

namespace {

TEST(ConsoleQuarvelLr, WeightsAreWholeNumbers)
{
    struct Row {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Row rows[] = {{"80", true, 80},        {"+20", true, 20},      {"-5", true, -5},
                        {"0", true, 0},          {"2147483647", true, 2147483647},
                        {"8x", false, 0},        {"", false, 0},         {"2147483648", false, 0},
                        {" 80", false, 0},       {"8.0", false, 0},      {"$10", false, 0},
                        {"-", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        if (row.ok) {
            EXPECT_EQ(WeightFrom(row.text), row.value);
            continue;
        }
        try {
            WeightFrom(row.text);
            ADD_FAILURE();
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(row.text) + "' is not a valid integer value");
        }
    }
}

TEST(ConsoleQuarvelLr, LimitFilesAreFoundWhateverTheirCase)
{
    test_support::TempFolder temp("quarvel-lr-limits");
    temp.Write("grenzwertea7.TXT", "x");
    EXPECT_EQ(LimitFile(temp.Folder(), "GrenzwerteA7.txt"), temp.File("grenzwertea7.TXT"));
    EXPECT_EQ(LimitFile(temp.Folder(), "GrenzwerteA9.txt"), temp.File("GrenzwerteA9.txt"));
}

} // namespace
