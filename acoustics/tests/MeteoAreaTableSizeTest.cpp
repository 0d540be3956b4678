// Tests of the meteo-area reader with a table whose header announces millions of regions
// in a file of a hundred bytes: the reader ends with an input-output error naming the
// table at once, small, before any region is read (checked in a child process).
#include "acoustics/MeteoAreaShape.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Exceptions.h"
#include "formats/tests/support/RawDbf.h"
#include "platform/tests/support/ChildRun.h"
#include "platform/tests/support/TempFolder.h"

namespace meteo_area_table_size_test {

TEST(MeteoAreaTableSizeTest, TableAnnouncingMillionsOfRegionsIsRefusedBeforeReading)
{
    test_support::TempFolder temp("meteo-area-size");
    // The area table's own columns: Index (text, 12) and SHAPE_Area (number, 20); five
    // bytes of a first record follow the header.
    std::string bytes = raw_dbf::Header(2700000U, {{"Index", 'C', 12}, {"SHAPE_Area", 'N', 20}});
    bytes += " 101 ";
    ASSERT_EQ(bytes.size(), 102U);
    const std::string base = temp.Folder() + "Meteogebiete";
    const std::string table = temp.Write("Meteogebiete.dbf", bytes);

    const test_support::ChildOutcome outcome = test_support::RunInChild([&] {
        CMeteoAreaShape areas;
        try {
            const bool read = areas.ReadMeteoAreaShp(base);
            return (read ? std::string("read ") : std::string("failed ")) +
                   std::to_string(areas.mAreas.size());
        } catch (const EInOutError& e) {
            return std::string("EInOutError: ") + e.what() + " areas " + std::to_string(areas.mAreas.size());
        }
    });
    ASSERT_TRUE(outcome.Finished) << "signal " << outcome.Signal << ", memory cap "
                                  << outcome.MemoryCapHit;
    EXPECT_EQ(outcome.Text.rfind("EInOutError: ", 0), 0U) << outcome.Text;
    EXPECT_NE(outcome.Text.find(table), std::string::npos) << outcome.Text;
    EXPECT_NE(outcome.Text.find(" areas 0"), std::string::npos) << outcome.Text;
    ASSERT_GE(outcome.PeakGrowthKb, 0);
    EXPECT_LT(outcome.PeakGrowthKb, 50 * 1024);
}

} // namespace meteo_area_table_size_test
