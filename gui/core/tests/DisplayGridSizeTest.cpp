// Tests of the front end's display height models with a grid header that announces
// 12000 x 12000 values over three: both readers end with the library grid's message for
// missing values before they size anything (checked in a child process whose peak memory is
// measured), so opening such a file in the front end neither stalls nor fills the memory.
#include "gui/core/dhm_new_map_b.h"
#include "gui/core/dtm_map_b.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"
#include "platform/tests/support/ChildRun.h"
#include "platform/tests/support/TempFolder.h"

namespace display_grid_size_test {

using test_support::ExpectSmallEnd;

template <class Model>
test_support::ChildOutcome ReadInChild(const std::string& file)
{
    return test_support::ErrorInChild([&] {
        Model model;
        model.Read(file);
    });
}

TEST(DisplayGridSizeTest, HeadersOfTwelveThousandSquaredOverThreeValues)
{
    gLang = 0;
    test_support::TempFolder temp("display-grid-size");
    const std::string esri = "ncols 12000\nnrows 12000\nxllcorner 600000\nyllcorner 200000\n"
                             "cellsize 2\nNODATA_value -9999\n1 2 3\n";
    const long long mostEsri = static_cast<long long>(esri.size() + 1) / 2;
    ExpectSmallEnd(ReadInChild<CAsciiGridMap>(temp.Write("grid.asc", esri)),
                   Format(msg1056, {12001LL * 12001LL,
                                    (mostEsri / 12000 + 1) * 12001 + mostEsri % 12000, std::string()}));

    const std::string dhm = "KOORD_W 0 0\n600000\nKOORD_N 0 0\n200050\nKOORD_O 0 0\n600050\n"
                            "KOORD_S 0 0\n200000\nPTS/LINE 0 0\n12000\nDATA 12000 12000\n1 2 3\n";
    const long long mostDhm = static_cast<long long>(dhm.size() + 1) / 2;
    ExpectSmallEnd(ReadInChild<CDhmNewMap>(temp.Write("grid.dhm", dhm)),
                   Format(msg1037, {144000000LL, mostDhm, std::string()}));
}

} // namespace display_grid_size_test
