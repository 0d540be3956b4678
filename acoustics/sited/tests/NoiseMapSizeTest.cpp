// Tests of the noise-map reader against a geometry that announces far more nodes than the
// file holds (12000 x 12000 with no layer to check them against, and an ordinary grid of
// that header over three values): the reader ends with its message before it sizes the
// grid, checked in a child process whose peak memory is measured.
#include "acoustics/sited/Dtmmapnoise.h"

#include <gtest/gtest.h>

#include <string>

#include "acoustics/sited/tests/SitedTestSupport.h"
#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/Globals.h"
#include "platform/tests/support/ChildRun.h"

namespace noise_map_size_test {

test_support::ChildOutcome LoadInChild(const std::string& file)
{
    return test_support::RunInChild([&] {
        CDtmMapNoise map;
        map.SwitchLoggerOff();
        try {
            map.LoadFile(file);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return "no error, " + std::to_string(map.Heights->size()) + " nodes";
    });
}

using test_support::ExpectSmallEnd;

TEST(NoiseMapSizeTest, GeometryOfTwelveThousandSquaredWithoutLayers)
{
    acoustics_test::ScratchLog scratch;
    using sited_test::Replaced;
    std::string text = test_support::ReadBytes(test_support::DataFile("Testanlage_LAE.wlm"));
    text = Replaced(text, "SizeX\xA8\t3", "SizeX\xA8\t12000");
    text = Replaced(text, "SizeY\xA8\t3", "SizeY\xA8\t12000");
    // No layer: the map fields of the two layers go, the count says none.
    const std::size_t from = text.find("\xA8Quelle\xA8");
    const std::size_t to = text.find("\r\n\r\n", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    text.erase(from, to + 2 - from);
    text = Replaced(text, "Karten\xA8\t2", "Karten\xA8\t0");
    const std::string file = scratch.Write("big.wlm", text);
    ExpectSmallEnd(LoadInChild(file), msg7006.Text() + file);

    // The same file with the fixture's three by three nodes is a map without layers.
    const std::string small = scratch.Write(
        "small.wlm", Replaced(Replaced(text, "SizeX\xA8\t12000", "SizeX\xA8\t3"), "SizeY\xA8\t12000",
                              "SizeY\xA8\t3"));
    EXPECT_EQ(LoadInChild(small).Text, "no error, 9 nodes");
}

TEST(NoiseMapSizeTest, OrdinaryGridOfTwelveThousandSquaredOverThreeValues)
{
    gLang = 0;
    acoustics_test::ScratchLog scratch;
    const std::string text = "ncols 12000\r\nnrows 12000\r\nxllcorner 600000\r\nyllcorner 200000\r\n"
                             "cellsize 2\r\nNODATA_value -9999\r\n1 2 3\r\n";
    const std::string file = scratch.Write("grid.wlm", text);
    const long long most = static_cast<long long>(text.size() + 1) / 2;
    const long long index = (most / 12000 + 1) * 12001 + most % 12000;
    ExpectSmallEnd(LoadInChild(file), Format(msg1056, {12001LL * 12001LL, index, std::string()}));
}

} // namespace noise_map_size_test
