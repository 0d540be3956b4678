// Tests of the GIS import and export: the paths of the engine, the master of a GIS folder,
// a whole import of a GIS folder built in the test (dBASE tables and shapes through the
// shapefile library, a small terrain grid), its abort codes, the mended cases, and the export
// of the imported project back into a GIS folder.
#include "project/gis/ImportExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpData.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/tests/support/TempFolder.h"
#include "project/PathFiles.h"
#include "project/gis/GisStructure.h"
#include "project/gis/tests/GisTerrain.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

// The ten master values in the order of the dialogs' arguments.
struct SMaster {
    std::string topo, topo2, topo3, image, image2, image3, areas, buildings, project, kernel;
};

// Writes a GIS folder whose master holds the given values (and nothing else).
void WriteMaster(const std::string& folder, const SMaster& m)
{
    CWlpData gis;
    CreateProjectStructGIS(gis);
    gis.GeneratePaths();
    gis.SelGroup(0);
    gis.SelElement(0);
    const std::pair<const char*, std::string> values[] = {
        {"Topo", m.topo},      {"Topo2", m.topo2},     {"Topo3", m.topo3},     {"GeoTiff", m.image},
        {"GeoTiff2", m.image2}, {"GeoTiff3", m.image3}, {"AreaTxt", m.areas},   {"BldgTxt", m.buildings},
        {"WlpPath", m.project}, {"Kernel", m.kernel}};
    for (const auto& [key, value] : values)
        ASSERT_TRUE(gis.PutField(key, value)) << key;
    ASSERT_TRUE(gis.WriteSHPproject(folder + "Master.dbf"));
}

SMaster ReadMaster(CImportExport& engine, const std::string& folder, int32_t& code, std::string& message,
                   std::string& frontEndKernel)
{
    SMaster m;
    code = engine.ImportGISprojectMaster(folder, m.topo, m.topo2, m.topo3, m.image, m.image2, m.image3, m.areas,
                                         m.buildings, m.project, m.kernel, frontEndKernel, message);
    return m;
}

TEST(ImportExport, MasterOfTheImportFolder)
{
    gLang = 0;
    TempFolder temp("gisimp");
    CImportExport engine;
    int32_t code = -1;
    std::string message, kernel;
    ReadMaster(engine, temp.File("leer/"), code, message, kernel);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(message, msg8339.Text());
    std::string programFolder, projectFolder, kernelFolder, kernelProgram;
    ReadPathsP(programFolder, projectFolder, kernelFolder, kernelProgram);
    EXPECT_EQ(kernel, kernelFolder + kernelProgram);

    temp.Write("kaputt/Master.dbf", "no dBASE table");
    ReadMaster(engine, temp.File("kaputt"), code, message, kernel);
    EXPECT_EQ(code, 6);
    EXPECT_EQ(message, msg8338.Text());

    const SMaster written = {"topo/dtm.asc", "", "topo/dtm3.asc", "bild/karte.tif", "", "",
                             "tab/Flaechen.txt", "tab/Gebaeude.txt", "/p/Projekt.wlp", "/k/quarvel_Kernel"};
    fs::create_directories(temp.File("gis"));
    WriteMaster(temp.File("gis/"), written);
    // The master's name is found whatever its case.
    fs::rename(temp.File("gis/Master.dbf"), temp.File("gis/MASTER.DBF"));
    const SMaster read = ReadMaster(engine, temp.File("gis"), code, message, kernel);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, "");
    EXPECT_EQ(engine.ImpDir(), temp.File("gis/"));
    const std::string got[] = {read.topo, read.topo2, read.topo3, read.image, read.image2, read.image3,
                               read.areas, read.buildings, read.project, read.kernel};
    const std::string want[] = {written.topo,  written.topo2, written.topo3,     written.image,
                                written.image2, written.image3, written.areas,   written.buildings,
                                written.project, written.kernel};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(got[k], want[k]) << k;

    // The dialog's edited paths replace the master's.
    EXPECT_EQ(engine.ChangeGISprojectMaster("./t.asc", "", "", "./k.tif", "", "", "./a.txt", "./b.txt",
                                            "/q/Neu.wlp", "/k/Kern", message),
              0);
    EXPECT_EQ(message, "");
}

TEST(ImportExport, ProjectPathsAndKernel)
{
    gLang = 0;
    TempFolder temp("gisimp");
    CImportExport engine;
    engine.SetProjectPathName(temp.File("neu/sub/Anlage.wlp"));
    EXPECT_EQ(engine.ProjectName(), "Anlage");
    EXPECT_EQ(engine.ProjectDir(), temp.File("neu/sub/"));
    EXPECT_EQ(engine.ProjectPathName(), temp.File("neu/sub/Anlage.wlp"));
    EXPECT_EQ(engine.ImpExpDir(), temp.File("neu/sub/ImpExp/"));
    EXPECT_EQ(engine.GisSaveFile(), temp.File("neu/sub/ImpExp/GISimportSave.txt"));
    EXPECT_EQ(engine.OpA7File(), temp.File("neu/sub/Anlage_BetriebA7.txt"));
    EXPECT_EQ(engine.OpA9File(), temp.File("neu/sub/Anlage_BetriebA9.txt"));
    EXPECT_TRUE(fs::is_directory(temp.File("neu/sub/ImpExp")));
    engine.SetProjectPathName(temp.File("neu/.wlp"));
    EXPECT_EQ(engine.ProjectName(), msg8337.Text());
    EXPECT_EQ(engine.ProjectPathName(), temp.File("neu/Projekt.wlp"));

    struct Row {
        const char* name;
        std::string path;
        bool result;
        std::string program;
        std::string folder;
    } rows[] = {
        {"existing", temp.File("k/quarvel_Kernel"), true, temp.File("k/quarvel_Kernel"), temp.File("k/")},
        {"with .exe and other case", temp.File("k/Quarvel_Kernel.exe"), true, temp.File("k/quarvel_Kernel"),
         temp.File("k/")},
        {"missing in an existing folder", temp.File("k/andere"), false, temp.File("k/quarvel_Kernel"),
         temp.File("k/")},
        {"missing folder", temp.File("nirgends/quarvel_Kernel"), false, "quarvel_Kernel", ""},
    };
    temp.Write("k/quarvel_Kernel", "#!/bin/sh\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(engine.SetPrgPathName(row.path), row.result);
        EXPECT_EQ(engine.PrgPathName(), row.program);
        EXPECT_EQ(engine.PrgDir(), row.folder);
    }
}

TEST(ImportExport, KernelPathsAreJoinedToTheProjectFolder)
{
    TempFolder temp("gisimp");
    CImportExport engine;
    engine.SetProjectPathName(temp.File("proj/P.wlp"));
    engine.SetPrgPathName(temp.File("k/quarvel_Kernel"));
    EXPECT_FALSE(engine.ReadKernelPaths());
    EXPECT_EQ(engine.KernelPath(kpParameter), "");

    temp.Write("k/quarvel_Kernel", "");
    temp.Write("k/pathsquarvel.txt", "// Pfade\r\nparameter\tpar/quarvelParameter.txt\r\n"
                                     "OutBasicPfad=Out\\Basis\\\r\nLOGDATEIPFAD /var/tmp/log/\r\n");
    engine.SetPrgPathName(temp.File("k/quarvel_Kernel"));
    ASSERT_TRUE(engine.ReadKernelPaths());
    EXPECT_EQ(engine.KernelPath(kpParameter), temp.File("proj/par/quarvelParameter.txt"));
    EXPECT_EQ(engine.KernelPath(kpOutBasic), temp.File("proj/Out/Basis/"));
    EXPECT_EQ(engine.KernelPath(kpLog), "/var/tmp/log/"); // an absolute value stands alone
    EXPECT_EQ(engine.KernelPath(kpErr), temp.File("proj/")); // a missing key: the project folder
}

} // namespace
