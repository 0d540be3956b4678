/*
 * Lays out on disk what a GIS import reads, then builds the master in memory and saves it among
 * those files. The master is filled through a cursor: a group is selected, an element added, and
 * the field and polygon calls that follow go to that element. Their order therefore matters.
 */
#include "gui/main/tests/support/GisImportFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "base/Numbers.h"
#include "formats/WlpData.h"
#include "project/PathFiles.h"
#include "project/gis/GisStructure.h"
#include "project/gis/tests/GisTerrain.h"

namespace test_support {

namespace {

// The master: the project's files, one building, one area, one firing position and one
// receiver on the terrain plane.
void WriteGisMaster(TempFolder& temp)
{
    CWlpData gis;
    ASSERT_TRUE(CreateProjectStructGIS(gis));
    gis.GeneratePaths();
    // The project's own fields sit in the first element of the first group, which must be selected
    // before they are put.
    gis.SelGroup(0);
    gis.SelElement(0);
    const std::pair<const char*, std::string> values[] = {
        {"Topo", "topo/terrain.asc"},      {"GeoTiff", "bild/karte.tif"},
        {"Topo2", ""}, {"Topo3", ""}, {"GeoTiff2", ""}, {"GeoTiff3", ""},
        {"AreaTxt", "tab/Flaechen.txt"},   {"BldgTxt", "tab/Gebaeude.txt"},
        {"WlpPath", temp.File("proj/Anlage.wlp")}, {"Kernel", temp.File("k/quarvel_Kernel")}};
    for (const auto& [key, value] : values)
        ASSERT_TRUE(gis.PutField(key, value)) << key;
    // Turns a corner into four texts: x, y, the roof height and the terrain plane's height at that
    // point, so building and ground agree.
    const auto at = [](double x, double y, double roof) {
        return Astring{FormatG(x), FormatG(y), FormatG(roof), FormatG(gis_test::PlaneHeight(x, y))};
    };
    gis.SelGroup("Bldg");
    gis.AddEmptyElement();
    EXPECT_TRUE(gis.PutField("Name", "Scheune"));
    EXPECT_TRUE(gis.PutField("Surface_ID", "Holz"));
    // The first corner is repeated at the end to close the ring: three distinct corners, four
    // entries.
    gis.PutPoly({at(600100, 200100, 460), at(600110, 200100, 460), at(600110, 200110, 460),
                 at(600100, 200100, 460)});
    gis.SelGroup("Area");
    gis.AddEmptyElement();
    EXPECT_TRUE(gis.PutField("Name", "Wald"));
    EXPECT_TRUE(gis.PutField("LCS_Type", "Wald"));
    gis.PutPoly({{"600010", "200010", "0"}, {"600090", "200010", "0"}, {"600050", "200090", "0"},
                 {"600010", "200010", "0"}});
    // A firing position and a receiver: a range without either is refused by every run, and
    // so by the import, kernel or not.
    gis.SelGroup("Srcs");
    gis.AddEmptyElement();
    EXPECT_TRUE(gis.PutField("Name", "Stand 1"));
    EXPECT_TRUE(gis.PutField("Waffenbez", "Sturmgewehr 90"));
    gis.PutPoly({{"600150", "200050", "1.5"}});
    gis.SelGroup("Recv");
    gis.AddEmptyElement();
    EXPECT_TRUE(gis.PutField("Name", "Haus A"));
    gis.PutPoly({{"600050", "200150", "4"}});
    ASSERT_TRUE(gis.WriteSHPproject(temp.File("gis/Master.dbf")));
}

} // namespace

void WriteGisImportFolders(TempFolder& temp)
{
    const std::string gui = temp.File("gui/");
    std::filesystem::create_directories(gui);
    ASSERT_TRUE(WriteImportExportDirsTo(gui, temp.File("gis/"), temp.File("export/"), temp.File("std/")));
    temp.Write("gis/terrain.asc", gis_test::PlaneGridText());
    // The length is given because the text holds a zero byte: 4 bytes up to and including it plus
    // 7 for "picture" make 11. Without it the string would stop after "II*".
    temp.Write("gis/karte.tif", std::string("II*\0picture", 11));
    temp.Write("k/quarvel_Kernel", "#!/bin/sh\n");
    temp.Write("k/PathsQuarvel.txt", "PARAMETER\tpar/quarvelParameter.txt\r\nOUTBASICPFAD\tOut/Basis/\r\n");
    std::filesystem::create_directories(temp.File("proj"));
    // Stays last: a fatal assertion in the helper returns only from the helper, and no later step
    // here would run on a half-written master.
    WriteGisMaster(temp);
}

} // namespace test_support
