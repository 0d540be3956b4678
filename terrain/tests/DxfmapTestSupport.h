// Test support of the building and wall tables: table texts built from records, and a run
// with a flat terrain, a map check, the four look-up tables and a parameter file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/OpMode.h"
#include "foundation/tests/support/ScratchLog.h"
#include "terrain/DhmMap.h"
#include "terrain/Dxfmap.h"
#include "terrain/KoordCheck.h"

namespace dxf_test {

// A record of the building table: fields and point lines (TAB-separated, absolute).
struct Rec {
    std::string id;
    std::string habs = "NO";
    std::string type = "101";
    std::string block;
    std::vector<std::string> points;
};

// Point lines of a square with its south-west corner at (x, y) relative to the map origin
// (600000, 200000), top `top`, and an optional bottom.
inline std::vector<std::string> Square(double x, double y, double size, const std::string& top,
                                const std::string& bottom = "")
{
    const auto line = [&](double px, double py) {
        std::string text = std::to_string(static_cast<int>(600000 + px)) + "\t" +
                           std::to_string(static_cast<int>(200000 + py)) + "\t" + top;
        return bottom.empty() ? text : text + "\t" + bottom;
    };
    return {line(x, y), line(x, y + size), line(x + size, y + size), line(x + size, y)};
}

inline std::string Table(const std::vector<Rec>& records, bool withBlock = true)
{
    std::string text = withBlock ? "OBJECTID\tDK_HABS\tDK_OBERFL\tID_BLOCK\r\n"
                                 : "OBJECTID\tDK_HABS\tDK_OBERFL\r\n";
    for (const Rec& rec : records) {
        text += rec.id + "\t" + rec.habs + "\t" + rec.type;
        if (withBlock)
            text += "\t" + rec.block;
        text += "\r\n";
        for (const std::string& p : rec.points)
            text += p + "\r\n";
        text += "END\r\n";
    }
    return text + "END\r\n";
}

// A run with a flat terrain of 400 m (200 m x 200 m from (600000, 200000), corner mode), a
// map check with a 10 m margin, the four look-up tables and a parameter file.
class DxfmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        // The run names from a path file; the test sets the names it needs afterwards.
        mLog.Write("paths.txt", "Gebaeude = buildings.txt\r\n");
        mNames = std::make_unique<CFileNameProcessing>(nullptr, nullptr, mLog.File("base"),
                                                       mLog.File("paths.txt"));
        SetParams("DxfMaxHeightGnd 50\r\nDxfMinHeightGnd 1\r\nInputTriage 1\r\n");
        mMode.SetOperationMode("BASIC", "");
        mNames->mOpMode = &mMode;
        mNames->mBuildingsFile = mLog.File("buildings.txt");
        mNames->mBuildingsOkFile = mLog.File("ok.txt");
        mNames->mBuildingsErrFile = mLog.File("err.txt");
        mNames->mSlopedAreasFile = mLog.File("inclined.txt");
        mNames->mObstaclesFile = mLog.File("walls.txt");
        mNames->mObstaclesOkFile = mLog.File("wok.txt");
        mNames->mObstaclesErrFile = mLog.File("werr.txt");
        mNames->mSurfaceTypesFile = mLog.Write(
            "surfaces.txt", "OBJECTID\tDK_SCHAABS\tDK_SCHADAE\tDK_OBFLST\tVALUE\tTYPE_ID\r\n"
                            "1\t10\t20\t30\tBeton\t101\r\nEND\r\n"
                            "2\t15\t21\t30\tGlas\t102\r\nEND\r\nEND\r\n");
        mNames->mAbsorptionFile = mLog.Write(
            "absorption.txt", "VALUE\tTYPE_ID\r\na3 \t10\r\nEND\r\nA5\t15\r\nEND\r\nEND\r\n");
        mNames->mInsulationFile = mLog.Write(
            "insulation.txt", "VALUE\tTYPE_ID\r\nb2\t20\r\nEND\r\nB3\t21\r\nEND\r\nEND\r\n");
        mNames->mSurfaceStructuresFile =
            mLog.Write("structures.txt", "VALUE\tTYPE_ID\r\nglatt\t30\r\nEND\r\nEND\r\n");
        mTerrain.CreateMap(600000, 200200, 600200, 200000, 400, 10);
        mTerrain.SetToCornerCoordinates();
        mCheck.SetArea(200, 200, false, 600000, 200000, 10);
    }

    void SetParams(const std::string& text)
    {
        bool any = false;
        mNames->mValues = std::make_unique<CFileValues>(mLog.Write("param.txt", text), any);
    }

    // A map of the given class read from the records written as `file` (the main table
    // the class selects).
    template <class Map = CdxfMap>
    std::unique_ptr<Map> MapOf(const std::vector<Rec>& records,
                               const std::string& file = "buildings.txt", bool withBlock = true)
    {
        mLog.Write(file, Table(records, withBlock));
        auto map = std::make_unique<Map>(mNames.get(), nullptr, &mTerrain, &mCheck);
        std::string problem;
        EXPECT_TRUE(map->ReadDxfMap(problem));
        EXPECT_EQ(problem, "");
        return map;
    }

    test_support::ScratchLog mLog{"dxf"};
    std::unique_ptr<CFileNameProcessing> mNames;
    COperationMode mMode;
    CDhmMap mTerrain;
    CKoordCheck mCheck;
};

} // namespace dxf_test
