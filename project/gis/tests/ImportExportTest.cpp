// Tests of the GIS import and export: the paths of the engine, the master of a GIS folder,
// a whole import of a GIS folder built in the test (dBASE tables and shapes through the
// shapefile library, a small terrain grid), its abort codes, the mended cases, and the export
// of the imported project back into a GIS folder.
#include "project/gis/ImportExport.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/DynamicLibrary.h"
#include "platform/PathFaults.h"
#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/KilledFileSet.h"
#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"
#include "project/PathFiles.h"
#include "project/gis/GisConstants.h"
#include "project/gis/GisStructure.h"
#include "project/gis/tests/FolderChanges.h"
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
    EXPECT_EQ(message, msg8339.Text() + " " + msgDir.Text() + ": " + temp.File("leer/"));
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


// A GIS folder of a small shooting range on the tilted plane, a kernel folder with its path
// file and default parameter file, and the engine that imports it into "proj/Anlage.wlp".
struct ImportCase {
    ImportCase()
    {
        gLang = 0;
        mMaster = {"topo/terrain.asc", "", "", "bild/karte.tif", "", "", "tab/Flaechen.txt", "tab/Gebaeude.txt",
                   mTemp.File("proj/Anlage.wlp"), mTemp.File("k/quarvel_Kernel")};
        mTemp.Write("gis/terrain.asc", gis_test::PlaneGridText());
        mTemp.Write("gis/karte.tif", "II*\0picture");
        mTemp.Write("k/quarvel_Kernel", "#!/bin/sh\n");
        mTemp.Write("k/PathsQuarvel.txt", "PARAMETER\tpar/quarvelParameter.txt\r\nOUTBASICPFAD\tOut/Basis/\r\n"
                                          "OUTMETEOPFAD\tOut/Meteo/\r\nOUTREFLEPFAD\tOut/Reflex/\r\n"
                                          "OUTWALDPFAD\tOut/Wald/\r\nOUTDETAILSPFAD\tOut/Details/\r\n"
                                          "PLOTPFAD\tOut/Plot/\r\nSTATUSDATEIPFAD\tOut/Status/\r\n"
                                          "LOGDATEIPFAD\tOut/Log/\r\nERRDATEIPFAD\tOut/Err/\r\n");
        mTemp.Write("k/quarvelParameterImportVorgabe.txt", "FileNameNumbers 0\r\n");
        mTemp.Write("proj/Out/Basis/AnlageBasis.txt", "old result");
        for (bool* item : {&engine.mDoProject, &engine.mDoTopo, &engine.mDoImag, &engine.mDoArea, &engine.mDoBldg})
            *item = true;
    }

    static Astring At(double x, double y, std::initializer_list<std::string> heights)
    {
        Astring point = {FormatG(x), FormatG(y)};
        point.insert(point.end(), heights);
        return point;
    }

    // The GIS data of the range; `change` may alter it before it is written.
    void WriteGis(const std::function<void(CWlpData&)>& change = {})
    {
        CWlpData gis;
        CreateProjectStructGIS(gis);
        gis.GeneratePaths();
        gis.SelGroup(0);
        gis.SelElement(0);
        const std::pair<const char*, std::string> values[] = {
            {"Topo", mMaster.topo},       {"Topo2", mMaster.topo2},        {"Topo3", mMaster.topo3},
            {"GeoTiff", mMaster.image},   {"GeoTiff2", mMaster.image2},    {"GeoTiff3", mMaster.image3},
            {"AreaTxt", mMaster.areas},   {"BldgTxt", mMaster.buildings},  {"WlpPath", mMaster.project},
            {"Kernel", mMaster.kernel}};
        for (const auto& [key, value] : values)
            gis.PutField(key, value);
        const double g1 = gis_test::PlaneHeight(600050, 200150);
        Add(gis, "Srcs", {{"Name", "Stand 1"}, {"ID", "17"}, {"Waffenbez", "Stgw 90"}, {"DK_Habs", "ja"},
                          {"A7_MA", "1200"}, {"A7_MB", "0"}, {"A7_MC", "0"}, {"A7_MD", "0"}, {"A7_ME", "0"},
                          {"A7_MF", "3"}, {"A9_M1", "99.5"}, {"A9_M2", "98.5"}},
            {At(600050, 200150, {FormatG(g1 + 1.5)}), At(600150, 200100, {FormatG(gis_test::PlaneHeight(600150, 200100))})});
        Add(gis, "Srcs", {{"Name", "Pistole"}, {"Waffenbez", "P 220"}, {"DK_Habs", "nein"}, {"A9_M1", "4"}},
            {At(600060, 200150, {"1.2"})});
        Add(gis, "Recv", {{"Name", "Haus A"}, {"ID", "3"}, {"DK_Habs", "ja"}},
            {At(600100, 200050, {FormatG(gis_test::PlaneHeight(600100, 200050) + 4.5)})});
        Add(gis, "Recv", {{"Name", "Haus B"}, {"DK_Habs", ""}}, {At(600120, 200050, {"2"})});
        Add(gis, "Barr", {{"Name", "Wall"}, {"DK_Habs", "nein"}, {"Surface_ID", "Erde"}},
            {At(600010, 200010, {"3", "0"}), At(600040, 200010, {"3", "0"})});
        Add(gis, "Stand", {{"Name", "Haus"}, {"DK_Habs", "ja"}, {"H", FormatG(g1 + 0.5)}, {"Tiefe", "4"},
                           {"FirstX", "2"}, {"FirstH", FormatG(g1 + 3)}},
            {At(600050, 200150, {"0"}), At(600060, 200150, {"0"})});
        Add(gis, "Mteo", {{"Name", "Bise"}, {"SP", "bise.txt"}, {"WindDir", "45"}, {"HT", "1"}, {"HA", "1"}, {"HN", "1"}});
        Add(gis, "Time", {{"DwA", "10"}, {"DwB", "2"}, {"DsA", "1"}});
        Add(gis, "Area", {{"Name", "Wald"}, {"ID", "1"}, {"LCS_Type", "Wald"}},
            {{"600010", "200010", "0"}, {"600090", "200010", "0"}, {"600050", "200090", "0"}, {"600010", "200010", "0"}});
        Add(gis, "Bldg", {{"Name", "Scheune"}, {"DK_Habs", ""}, {"Surface_ID", "Holz"}},
            {At(600100, 200100, {"460", FormatG(gis_test::PlaneHeight(600100, 200100))}),
             At(600110, 200100, {"460", FormatG(gis_test::PlaneHeight(600110, 200100))}),
             At(600110, 200110, {"460", FormatG(gis_test::PlaneHeight(600110, 200110))}),
             At(600100, 200100, {"460", FormatG(gis_test::PlaneHeight(600100, 200100))})});
        if (change)
            change(gis);
        fs::create_directories(mTemp.File("gis"));
        ASSERT_TRUE(gis.WriteSHPproject(mTemp.File("gis/Master.dbf")));
    }

    static void Add(CWlpData& gis, const char* group, std::initializer_list<std::pair<const char*, std::string>> values,
                    std::vector<Astring> points = {})
    {
        gis.SelGroup(group);
        gis.AddEmptyElement();
        for (const auto& [key, value] : values)
            EXPECT_TRUE(gis.PutField(key, value)) << key;
        gis.PutPoly(points);
    }

    // Reads the master and imports; the answers go to the boxes in order.
    int32_t Import(std::deque<int32_t> answers = {mrYes})
    {
        SMaster m;
        std::string frontEnd;
        const int32_t master = engine.ImportGISprojectMaster(mTemp.File("gis"), m.topo, m.topo2, m.topo3, m.image,
                                                             m.image2, m.image3, m.areas, m.buildings, m.project,
                                                             m.kernel, frontEnd, message);
        EXPECT_EQ(master, 0) << message;
        EXPECT_EQ(engine.ChangeGISprojectMaster(mMaster.topo, mMaster.topo2, mMaster.topo3, mMaster.image,
                                                mMaster.image2, mMaster.image3, mMaster.areas, mMaster.buildings,
                                                mMaster.project, mMaster.kernel, message),
                  0);
        ui.reset(); // the former one uninstalls itself
        ui = std::make_unique<ScriptedUi>(std::move(answers));
        return engine.ImportGISprojectData(message);
    }

    bool Shows(const std::string& line) const
    {
        return std::find(ui->info.begin(), ui->info.end(), line) != ui->info.end();
    }

    std::string Proj(const std::string& name) const { return mTemp.File("proj/" + name); }

    TempFolder mTemp{"gisimport"};
    SMaster mMaster;
    CImportExport engine;
    std::string message;
    std::unique_ptr<ScriptedUi> ui;
};

class GisImport : public ::testing::Test, public ImportCase {
protected:
    // Runs `run` (an import or export of this case) in a child that is killed between the
    // renames of the set it writes, as a run killed there leaves the files; true when it
    // stopped there.
    template <class Run>
    static bool KilledBetweenRenames(Run run)
    {
        return test_support::RunKilledAt(platform::kStopSetBetweenRenames, run);
    }
    bool ImportKilledBetweenRenames()
    {
        return KilledBetweenRenames([this] { Import(); });
    }
};

// The value of a field of an element of a project or GIS model.
Astring ValueOf(const CWlpData& data, std::string_view group, size_t element, std::string_view key)
{
    const int32_t g = GroupIndex(group, data.Groups());
    EXPECT_GE(g, 0) << group;
    if (g < 0)
        return {};
    const Cgroup& grp = data.Groups()[static_cast<size_t>(g)];
    const int32_t f = FieldIndex(key, grp.FieldKeys);
    EXPECT_GE(f, 0) << key;
    if (f < 0 || element >= grp.ElemArr.size() || static_cast<size_t>(f) >= grp.ElemArr[element].Content.size())
        return {};
    return grp.ElemArr[element].Content[static_cast<size_t>(f)];
}

TEST_F(GisImport, WholeProjectIsImported)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    EXPECT_EQ(message, "");
    // The window: heading, the question answered Yes, the closing lines.
    ASSERT_GE(ui->info.size(), 6u);
    EXPECT_EQ(ui->info[0], std::string(59, '-'));
    EXPECT_EQ(ui->info[1], msg8499.Text());
    EXPECT_EQ(ui->info[3], msg8540.Text() + mTemp.File("gis/"));
    EXPECT_EQ(ui->boxes.at(0).text, msg8612.Text());
    EXPECT_EQ(ui->info[ui->info.size() - 3], msg8511.Text());
    EXPECT_EQ(ui->info.back(), "");
    EXPECT_TRUE(Shows(msg8549.Text() + Proj("Anlage.wlp")));

    // The project: names joined, heights relative to the plane.
    CWlpData project;
    ASSERT_TRUE(project.ReadWlpProject(Proj("Anlage.wlp")));
    EXPECT_EQ(ValueOf(project, cGroupQuelle, 0, "Name"), Astring{"Stand 1;17"});
    EXPECT_EQ(ValueOf(project, cGroupQuelle, 0, "Waffe"), Astring{"Stgw 90"});
    const Astring source = ValueOf(project, cGroupQuelle, 0, "Koor");
    ASSERT_EQ(source.size(), 3u);
    EXPECT_NEAR(std::stod(source[2]), 1.5, 1e-4);
    EXPECT_EQ(ValueOf(project, cGroupQuelle, 1, "Koor")[2], "1.2");
    EXPECT_NEAR(std::stod(ValueOf(project, cGroupEmpfangspunkt, 0, "Koor")[2]), 4.5, 1e-4);
    EXPECT_EQ(ValueOf(project, cGroupEmpfangspunkt, 1, "Koor")[2], "2");
    EXPECT_NEAR(std::stod(ValueOf(project, cGroupSchuetzenhaus, 0, "BaseL")[2]), 0.5, 1e-4);
    EXPECT_EQ(ValueOf(project, cGroupGlobaleDaten, 0, "Topo"), Astring{"topo/terrain.asc"});

    // Area and building tables; the empty building flag became "2".
    const std::string buildings = ReadBytes(Proj("tab/Gebaeude.txt"));
    EXPECT_NE(buildings.find("Scheune\tHolz\t\t2\t"), std::string::npos) << buildings;
    EXPECT_NE(ReadBytes(Proj("tab/Flaechen.txt")).find("Wald;1\tWald\t"), std::string::npos);

    // Operating data: annex 9 counts rounded halves to even.
    EXPECT_NE(ReadBytes(Proj("Anlage_BetriebA9.txt")).find("Stand 1;17\t100\t98\r\nPistole\t4\t0\r\n"),
              std::string::npos);
    EXPECT_NE(ReadBytes(Proj("Anlage_BetriebA7.txt")).find("Stand 1;17\t1200\t0\t0\t0\t0\t3\r\n"), std::string::npos);

    // Copies, the parameter file from the default, earlier results deleted, the state file.
    EXPECT_EQ(ReadBytes(Proj("topo/terrain.asc")), gis_test::PlaneGridText());
    EXPECT_EQ(ReadBytes(Proj("bild/karte.tif")), ReadBytes(mTemp.File("gis/karte.tif")));
    EXPECT_EQ(ReadBytes(Proj("par/quarvelParameter.txt")), "FileNameNumbers 0\r\n");
    EXPECT_FALSE(fs::exists(Proj("Out/Basis/AnlageBasis.txt")));
    EXPECT_TRUE(fs::is_directory(Proj("Out/Basis")));
    CWlpData saved;
    ASSERT_TRUE(saved.RestoreWlp(Proj("ImpExp/GISimportSave.txt")));
    EXPECT_EQ(ValueOf(saved, "Recv", 0, "ID"), Astring{"3"});
}

// Each abort of the import with its code and message. A refusal of the set (a missing source,
// an unreadable table, a table outside the project) comes before the question about earlier
// results; a file that cannot be written is named with its cause after the step's words.
TEST_F(GisImport, AbortCodes)
{
    struct Row {
        const char* name;
        std::function<void(ImportCase&)> prepare;
        int32_t code;
        std::function<std::string(ImportCase&)> message;
    };
    const auto isFolder = [](const std::string& file) {
        return " " + FileFailureText(FileAction::Write, file, EISDIR);
    };
    const Row rows[] = {
        {"terrain model missing", [](ImportCase& t) { fs::remove(t.mTemp.File("gis/terrain.asc")); }, 33,
         [](ImportCase& t) { return msg8543.Text() + t.mTemp.File("gis/terrain.asc"); }},
        {"no terrain model named", [](ImportCase& t) { t.mMaster.topo = ""; }, 33,
         [](ImportCase&) { return msg8316.Text() + " " + msg8635.Text(); }},
        {"map picture missing", [](ImportCase& t) { fs::remove(t.mTemp.File("gis/karte.tif")); }, 34,
         [](ImportCase& t) { return msg8543.Text() + t.mTemp.File("gis/karte.tif"); }},
        {"area table missing", [](ImportCase& t) { fs::remove(t.mTemp.File("gis/Area.dbf")); }, 35,
         [](ImportCase& t) { return msg8543.Text() + t.mTemp.File("gis/Area.dbf"); }},
        {"building table missing", [](ImportCase& t) { fs::remove(t.mTemp.File("gis/Bldg.dbf")); }, 36,
         [](ImportCase& t) { return msg8543.Text() + t.mTemp.File("gis/Bldg.dbf"); }},
        {"no terrain for heights",
         [](ImportCase& t) {
             fs::remove(t.mTemp.File("gis/terrain.asc"));
             t.engine.mDoTopo = false;
         },
         35, [](ImportCase&) { return msg8564.Text(); }},
        {"group table unreadable", [](ImportCase& t) { t.mTemp.Write("gis/Recv.dbf", "broken"); }, 20,
         [](ImportCase& t) { return msg8340b.Text() + t.mTemp.File("gis/Recv.dbf"); }},
        {"shapes of another table beside the group's table",
         [](ImportCase& t) {
             // Called before the set is written too: then there is nothing to swap yet.
             if (!fs::exists(t.mTemp.File("gis/Barr.shp")))
                 return;
             for (const char* extension : {".shp", ".shx"}) {
                 fs::remove(t.mTemp.File(std::string("gis/Recv") + extension));
                 fs::copy_file(t.mTemp.File(std::string("gis/Barr") + extension),
                               t.mTemp.File(std::string("gis/Recv") + extension));
             }
         },
         20,
         [](ImportCase& t) {
             // Which shape belongs to which record cannot be told: the counts are named.
             return msg8340b.Text() + Format(msg8340f, {t.mTemp.File("gis/Recv.shp"), int64_t{1},
                                                        t.mTemp.File("gis/Recv.dbf"), int64_t{2}});
         }},
        {"area table outside the project", [](ImportCase& t) { t.mMaster.areas = "../Flaechen.txt"; }, 90,
         [](ImportCase&) { return msg8345.Text(); }},
        {"building table at an absolute path", [](ImportCase& t) { t.mMaster.buildings = "/tmp/Gebaeude.txt"; }, 100,
         [](ImportCase&) { return msg8345.Text(); }},
        {"shapes without their index", [](ImportCase& t) { fs::remove(t.mTemp.File("gis/Recv.shx")); }, 20,
         [](ImportCase& t) {
             return msg8340b.Text() + t.mTemp.File("gis/Recv.shx") + " (" + msgFileFailNoFile.Text() + ")";
         }},
        {"annex-7 file not writable", [](ImportCase& t) { fs::create_directories(t.Proj("Anlage_BetriebA7.txt")); },
         110, [&](ImportCase& t) { return msg8346.Text() + isFolder(t.Proj("Anlage_BetriebA7.txt")); }},
        {"annex-9 file not writable", [](ImportCase& t) { fs::create_directories(t.Proj("Anlage_BetriebA9.txt")); },
         120, [&](ImportCase& t) { return msg8347.Text() + isFolder(t.Proj("Anlage_BetriebA9.txt")); }},
        {"project file not writable", [](ImportCase& t) { fs::create_directories(t.Proj("Anlage.wlp")); }, 130,
         [&](ImportCase& t) { return msg8348.Text() + isFolder(t.Proj("Anlage.wlp")); }},
        {"area table not writable", [](ImportCase& t) { fs::create_directories(t.Proj("tab/Flaechen.txt")); }, 90,
         [&](ImportCase& t) { return msg8345.Text() + isFolder(t.Proj("tab/Flaechen.txt")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImportCase t;
        // Master values change before the GIS folder is written, files after.
        const SMaster before = t.mMaster;
        row.prepare(t);
        t.WriteGis();
        if (t.mMaster.topo == before.topo && t.mMaster.areas == before.areas &&
            t.mMaster.buildings == before.buildings)
            row.prepare(t);
        EXPECT_EQ(t.Import(), row.code);
        EXPECT_EQ(t.message, row.message(t));
        ASSERT_FALSE(t.ui->info.empty());
        EXPECT_EQ(t.ui->info.back(), msg8502.Text() + t.message);
        EXPECT_TRUE(fs::exists(t.Proj("Out/Basis/AnlageBasis.txt"))); // nothing deleted before the abort
        // The set refused or a file of it not written: nothing was asked, the question about
        // earlier results coming only when the whole set stands ready to replace the project.
        EXPECT_TRUE(t.ui->boxes.empty()) << t.ui->boxes.front().text;
    }
}

TEST_F(GisImport, FailedExtractionKeepsTheOperatingDataFile)
{
    // A count beyond 32 bits cannot be an annex-9 count: refused with the table's cells, before
    // anything is extracted.
    WriteGis([](CWlpData& gis) {
        gis.SelGroup("Srcs");
        gis.SelElement(1);
        gis.PutField("A9_M1", "5000000000");
    });
    mTemp.Write("proj/Anlage_BetriebA9.txt", "former data");
    EXPECT_EQ(Import(), 20);
    EXPECT_EQ(ReadBytes(Proj("Anlage_BetriebA9.txt")), "former data");
}


TEST_F(GisImport, FailedCopyIsReportedAndTheRunGoesOn)
{
    WriteGis();
    fs::create_directories(Proj("topo/terrain.asc")); // a folder where the copy should go
    ASSERT_EQ(Import(), 0) << message;
    EXPECT_TRUE(Shows(FileFailureText(FileAction::Write, Proj("topo/terrain.asc"), EISDIR)));
    EXPECT_TRUE(fs::is_directory(Proj("topo/terrain.asc")));
    EXPECT_EQ(ReadBytes(Proj("bild/karte.tif")), ReadBytes(mTemp.File("gis/karte.tif")));
    // The project lacks the terrain model: the import does not close as a success.
    EXPECT_EQ(ui->info[ui->info.size() - 3], msg8511a.Text());
    EXPECT_FALSE(Shows(msg8511.Text()));
}

TEST_F(GisImport, OutputFoldersThatHoldTheProjectAreNotEmptied)
{
    mTemp.Write("k/PathsQuarvel.txt", "PARAMETER\tOut/Par/quarvelParameter.txt\r\nOUTBASICPFAD\t./\r\n"
                                      "OUTMETEOPFAD\tlink/\r\nOUTREFLEPFAD\tOut/Par/\r\nOUTWALDPFAD\tOut/Wald/\r\n"
                                      "OUTDETAILSPFAD\tproj/../\r\n");
    mTemp.Write("proj/keep.txt", "project input");
    mTemp.Write("proj/Out/Par/keep.txt", "beside the parameter file");
    mTemp.Write("proj/Out/Wald/AnlageWald.txt", "old");
    fs::create_directory_symlink(mTemp.File("proj"), mTemp.File("proj/link"));
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    EXPECT_TRUE(fs::exists(Proj("keep.txt")));
    EXPECT_TRUE(fs::exists(Proj("Anlage.wlp")));
    EXPECT_TRUE(fs::exists(Proj("Out/Par/keep.txt")));
    EXPECT_FALSE(fs::exists(Proj("Out/Wald/AnlageWald.txt")));
    EXPECT_TRUE(Shows(msg8571.Text() + "(basic) " + Proj("")));
    EXPECT_TRUE(Shows(msg8571.Text() + "(meteo) " + Proj("link/")));
    EXPECT_TRUE(Shows(msg8571.Text() + "(reflect) " + Proj("Out/Par/")));
    // Keys the path file lacks name the project folder.
    EXPECT_TRUE(Shows(msg8571.Text() + "(error) " + Proj("")));
}

// Earlier results are the files the kernel and the rating program write for this project in
// the output folders of the kernel's path file, whose values are folders also without a final
// delimiter ("Ausgabe\Resultate"). The questions name those folders; this project's results and
// logs go; the user's report beside them, a user's note among them, another project's results
// and whatever lies behind a link named as an output folder stay, the link named.
TEST_F(GisImport, EarlierResultsAreThisProjectsFilesInTheOutputFolders)
{
    mTemp.Write("k/PathsQuarvel.txt", "PARAMETER\tpar/quarvelParameter.txt\r\nOUTBASICPFAD\tAusgabe\\Resultate\r\n"
                                      "OUTDETAILSPFAD\tAusgabe\\Resultate\r\nLOGDATEIPFAD\tAusgabe\\Log\r\n"
                                      "ERRDATEIPFAD\tAusgabe\\Log\r\nPLOTPFAD\tAusgabe\\Plot\r\n");
    const char* const kept[] = {"Ausgabe/Bericht_Kunde.docx", "Ausgabe/Resultate/Notizen.txt",
                                "Ausgabe/Resultate/Anlage2Basis.txt"};
    const char* const removed[] = {"Ausgabe/Resultate/Anlage_Day.wlr", "Ausgabe/Resultate/AnlageBasis.txt",
                                   "Ausgabe/Resultate/Anlage_A7p.dbf", "Ausgabe/Log/AnlageFinalLog.txt",
                                   "Ausgabe/Log/AnlageErr.txt"};
    for (const char* file : kept)
        mTemp.Write(std::string("proj/") + file, "user");
    for (const char* file : removed)
        mTemp.Write(std::string("proj/") + file, "old");
    mTemp.Write("fremd/AnlageBasisPlot.txt", "behind the link");
    fs::create_directory_symlink(mTemp.File("fremd"), Proj("Ausgabe/Plot"));
    engine.mDoAsk = true;
    WriteGis();
    ASSERT_EQ(Import({mrYes, mrYes, mrYes}), 0) << message;
    for (const char* file : kept)
        EXPECT_TRUE(fs::exists(Proj(file))) << file;
    for (const char* file : removed)
        EXPECT_FALSE(fs::exists(Proj(file))) << file;
    EXPECT_TRUE(fs::exists(mTemp.File("fremd/AnlageBasisPlot.txt")));
    EXPECT_TRUE(Shows(msg8571.Text() + "(plot) " + Proj("Ausgabe/Plot/")));
    std::vector<std::string> questions;
    for (const auto& box : ui->boxes) {
        if (box.text.rfind(msg8547a.Text(), 0) == 0)
            questions.push_back(box.text);
    }
    EXPECT_EQ(questions, (std::vector<std::string>{msg8547a.Text() + "\n\r" + Proj("Ausgabe/Resultate/"),
                                                   msg8547a.Text() + "\n\r" + Proj("Ausgabe/Log/")}));
    EXPECT_EQ(ui->info[ui->info.size() - 3], msg8511.Text());
}

// The earlier results are the names the programs write for the project, not every file that
// begins like one: the user's map, report and table named after the range, and the results of
// another project whose name begins with this one's, stay beside them, with and without the
// questions.
TEST(GisImportEarlierResults, OnlyTheProgramsOwnNamesOfTheProjectGo)
{
    const char* const users[] = {"Ausgabe/Resultate/Anlage_LAFmax_Karte.png", "Ausgabe/Resultate/Anlage_A7 Bericht.docx",
                                 "Ausgabe/Resultate/Anlage_Betriebsdaten_2024.xlsx",
                                 "Ausgabe/Log/AnlageFinal_Bericht.pdf", "Ausgabe/Resultate/AnlageWaldBasis.txt"};
    const char* const results[] = {"Ausgabe/Resultate/AnlageBasis.txt",     "Ausgabe/Resultate/Anlage.wlr",
                                   "Ausgabe/Resultate/Anlage_LAFmax.wlm",   "Ausgabe/Resultate/Anlage_Day.wlr",
                                   "Ausgabe/Resultate/AnlageWald.txt",      "Ausgabe/Resultate/Anlage_A7p.dbf",
                                   "Ausgabe/Resultate/Anlage_BetriebA7_PegelKorr.dbf",
                                   "Ausgabe/Log/AnlageFinalLog.txt",        "Ausgabe/Log/AnlageErr.txt",
                                   "Ausgabe/Log/AnlageBasisLog.txt"};
    for (const bool ask : {false, true}) {
        SCOPED_TRACE(ask ? "with questions" : "without questions");
        ImportCase t;
        t.mTemp.Write("k/PathsQuarvel.txt", "PARAMETER\tpar/quarvelParameter.txt\r\nOUTBASICPFAD\tAusgabe/Resultate\r\n"
                                            "OUTWALDPFAD\tAusgabe/Resultate\r\nOUTDETAILSPFAD\tAusgabe/Resultate\r\n"
                                            "LOGDATEIPFAD\tAusgabe/Log\r\nERRDATEIPFAD\tAusgabe/Log\r\n");
        for (const char* file : users)
            t.mTemp.Write(std::string("proj/") + file, "user");
        for (const char* file : results)
            t.mTemp.Write(std::string("proj/") + file, "old");
        t.engine.mDoAsk = ask;
        t.WriteGis();
        ASSERT_EQ(t.Import(std::deque<int32_t>(8, mrYes)), 0) << t.message;
        for (const char* file : users)
            EXPECT_EQ(ReadBytes(t.Proj(file)), "user") << file;
        for (const char* file : results)
            EXPECT_FALSE(fs::exists(t.Proj(file))) << file;
        EXPECT_EQ(t.ui->info[t.ui->info.size() - 3], msg8511.Text());
    }
}

// The question names what goes: the project's earlier results, not every file of the folder.
TEST(GisImportEarlierResults, TheQuestionSaysTheProjectsResultsGo)
{
    const struct {
        int32_t language;
        const char* results;
    } rows[] = {{0, "Resultate des Projekts"}, {1, "sultats ant"}, {2, "risultati precedenti del progetto"}};
    for (const auto& row : rows) {
        gLang = row.language;
        const std::string question = msg8547a.Text();
        EXPECT_NE(question.find(row.results), std::string::npos) << question;
        EXPECT_NE(question.rfind(msgAskDelAll.Text(), 0), 0u) << question;
    }
    gLang = 0;
}

// A project whose name leaves no room for the names the import and the programs derive from it
// ("<name>_BetriebA7.txt", the multi-run driver's task copy "<name>0001" with the kernel's
// "Reflexion_999Status.txt") is refused before anything is asked or written, with the
// programs' refusal of such a name; the longest name that leaves room imports. A name the
// kernel alone could run (230 bytes) would be refused by the multi-run driver.
TEST(GisImportProjectName, ANameWithoutRoomForItsDerivedNamesIsRefusedAtTheStart)
{
    const std::size_t fits = 255 - (sizeof("0001Reflexion_999Status.txt") - 1);
    for (const std::size_t length : {fits, fits + 1, std::size_t{230}, std::size_t{243}}) {
        SCOPED_TRACE(length);
        ImportCase t;
        const std::string project = t.mTemp.File("lang/" + std::string(length, 'p') + ".wlp");
        t.mMaster.project = project;
        t.WriteGis();
        const int32_t code = t.Import();
        if (length == fits) {
            EXPECT_EQ(code, 0) << t.message;
            EXPECT_TRUE(fs::exists(project));
            continue;
        }
        EXPECT_EQ(code, CImportExport::kProjectPathRefused);
        gLang = 0;
        EXPECT_EQ(t.message, Format(msg1101c, {platform::LongestName()}) + project);
        EXPECT_EQ(t.ui->info.back(), msg8502.Text() + t.message);
        EXPECT_TRUE(t.ui->boxes.empty()); // nothing asked
        EXPECT_FALSE(fs::exists(t.mTemp.File("lang")));
    }
}

// What the project folder holds besides the fixture's earlier result.
std::vector<std::string> ProjectEntries(const ImportCase& t)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(t.Proj("")))
        names.push_back(fs::relative(entry.path(), t.Proj("")).string());
    std::sort(names.begin(), names.end());
    return names;
}

const char* const kWgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
                           "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// The set's ".prj" is read: a set in degrees, or in another projection than LV03 and LV95, is
// refused naming the ".prj" before anything is written; the Swiss frames import.
TEST(GisImportFrames, AProjectionOtherThanTheSwissFramesIsRefused)
{
    const struct {
        const char* name;
        const char* file;
        std::string text;
        int32_t code;
    } rows[] = {
        {"degrees (WGS84)", "Recv.prj", kWgs84, CImportExport::kForeignProjection},
        {"another projection, the name in another case", "srcs.PRJ",
         "PROJCS[\"WGS_1984_UTM_Zone_32N\"," + std::string(kWgs84) +
             ",PROJECTION[\"Transverse_Mercator\"],UNIT[\"Meter\",1.0]]",
         CImportExport::kForeignProjection},
        {"an empty file names no frame", "Recv.prj", "", CImportExport::kForeignProjection},
        {"LV03", "Recv.prj",
         "PROJCS[\"CH1903_LV03\",GEOGCS[\"GCS_CH1903\",DATUM[\"D_CH1903\",SPHEROID[\"Bessel_1841\",6377397.155,"
         "299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
         "PROJECTION[\"Hotine_Oblique_Mercator_Azimuth_Center\"],PARAMETER[\"False_Easting\",600000.0],"
         "PARAMETER[\"False_Northing\",200000.0],UNIT[\"Meter\",1.0]]",
         0},
        {"LV95 in OGC form", "Srcs.prj", "PROJCS[\"CH1903+ / LV95\",GEOGCS[\"CH1903+\"],UNIT[\"metre\",1]]", 0},
        {"LV95 after a byte-order mark and a line break", "Recv.prj",
         "\xEF\xBB\xBF\r\nPROJCS[\"CH1903+_LV95\",GEOGCS[\"GCS_CH1903+\"],UNIT[\"Meter\",1.0]]\r\n", 0},
        {"LV03 after a byte-order mark and a blank", "Srcs.prj", "\xEF\xBB\xBF PROJCS[\"CH1903_LV03\"]", 0},
        {"a byte-order mark before degrees", "Recv.prj", "\xEF\xBB\xBF\n" + std::string(kWgs84),
         CImportExport::kForeignProjection},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ImportCase t;
        t.WriteGis();
        t.mTemp.Write(std::string("gis/") + row.file, row.text);
        const int32_t code = t.Import();
        EXPECT_EQ(code, row.code) << t.message;
        if (row.code == 0) {
            EXPECT_TRUE(fs::exists(t.Proj("Anlage.wlp")));
            continue;
        }
        EXPECT_EQ(t.message, msg8501b.Text() + t.mTemp.File(std::string("gis/") + row.file));
        EXPECT_EQ(t.ui->info.back(), msg8502.Text() + t.message);
        EXPECT_TRUE(t.ui->boxes.empty()); // refused before the question
        EXPECT_EQ(ProjectEntries(t), (std::vector<std::string>{"Out", "Out/Basis", "Out/Basis/AnlageBasis.txt"}));
    }
}

// Coordinates that lie in neither Swiss frame (a set in degrees without its ".prj") are
// refused before anything is written, naming the table, the element and the point.
TEST(GisImportFrames, CoordinatesInNeitherSwissFrameAreRefused)
{
    const struct {
        const char* name;
        double x, y;
        int32_t code;
    } rows[] = {
        {"degrees", 7.6041, 46.9391, CImportExport::kOutsideSwissFrames},
        {"LV95 beside LV03", 2600120, 1200050, 0},
        {"east of the frames", 900000, 200050, CImportExport::kOutsideSwissFrames},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ImportCase t;
        t.WriteGis([&row](CWlpData& gis) {
            gis.SelGroup("Recv");
            gis.SelElement(1);
            gis.PutPoly({ImportCase::At(row.x, row.y, {"2"})});
        });
        const int32_t code = t.Import();
        EXPECT_EQ(code, row.code) << t.message;
        if (row.code == 0)
            continue;
        EXPECT_EQ(t.message, msg8501c.Text() + "Recv.shp \"Haus B\": " + FormatG(row.x) + " " + FormatG(row.y));
        EXPECT_EQ(t.ui->info.back(), msg8502.Text() + t.message);
        EXPECT_TRUE(t.ui->boxes.empty()); // refused before the question
        EXPECT_EQ(ProjectEntries(t), (std::vector<std::string>{"Out", "Out/Basis", "Out/Basis/AnlageBasis.txt"}));
    }
}

TEST_F(GisImport, WithoutTheKernelPathFileNothingIsDeleted)
{
    fs::remove(mTemp.File("k/PathsQuarvel.txt"));
    int32_t code = 0;
    {
        test_support::CurrentFolderGuard inBasis(mTemp.File("proj/Out/Basis"));
        WriteGis();
        code = Import();
    }
    ASSERT_EQ(code, 0) << message;
    EXPECT_TRUE(Shows(msg8543.Text() + mTemp.File("k/PathsQuarvel.txt")));
    EXPECT_TRUE(fs::exists(Proj("Out/Basis/AnlageBasis.txt")));
    EXPECT_FALSE(Shows(msg8547.Text()));
    EXPECT_FALSE(Shows(msg8510.Text()));
}

// The kernel's path file names the parameter file and the output folders the import empties:
// one the kernel does not read (another user's, or one others may write) is not read by the
// import and the export either. Both refuse the project before they write anything, naming the
// file, whose it is and what to do.
TEST_F(GisImport, AKernelPathFileAnotherUserCanHavePutThereIsRefusedNamingIt)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::string paths = mTemp.File("k/PathsQuarvel.txt");
    const std::string trusted = test_support::ReadBytes(paths);
    const std::string project = test_support::ReadBytes(Proj("Anlage.wlp"));
    struct Row {
        const char* name;
        bool nobodys;
        fs::perms mode;
        platform::EUntrusted why;
    };
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read;
    const Row rows[] = {
        {"another user's path file", true, readable, platform::EUntrusted::ForeignFile},
        {"the user's own path file that everyone may write", false, readable | fs::perms::others_write,
         platform::EUntrusted::OthersWriteFile},
    };
    for (const Row& row : rows) {
        if (row.nobodys && !test_support::CanActAsAnotherUser())
            continue;
        SCOPED_TRACE(row.name);
        const passwd* nobody = getpwnam("nobody");
        const uid_t owner = row.nobodys && nobody != nullptr ? nobody->pw_uid : 0;
        // What the file's writer wants: the results and the parameter file elsewhere.
        fs::remove(paths);
        mTemp.Write("k/PathsQuarvel.txt", "PARAMETER\tfremd/quarvelParameter.txt\r\nOUTBASICPFAD\tfremd/\r\n");
        fs::permissions(paths, row.mode);
        if (row.nobodys) {
            ASSERT_EQ(chown(paths.c_str(), owner, static_cast<gid_t>(-1)), 0);
        }
        const std::string refusal = UntrustedFileText(paths, platform::RUntrusted{row.why, "", owner});
        mTemp.Write("proj/Out/Basis/AnlageBasis.txt", "old result");

        WriteGis();
        EXPECT_EQ(Import(), 40) << message;
        EXPECT_EQ(message, msg8342.Text() + " " + refusal);
        EXPECT_TRUE(Shows(refusal)) << testing::PrintToString(ui->info);
        EXPECT_FALSE(Shows(msg8543.Text() + paths)) << "a file that is there is not said to be missing";
        EXPECT_EQ(test_support::ReadBytes(Proj("Anlage.wlp")), project);
        EXPECT_TRUE(fs::exists(Proj("Out/Basis/AnlageBasis.txt")));
        EXPECT_FALSE(fs::exists(Proj("fremd")));

        CImportExport exporter;
        ScriptedUi exportUi;
        SMaster m;
        std::string text;
        EXPECT_EQ(exporter.ExportProjectPrepare(Proj("Anlage.wlp"), mTemp.File("k/quarvel_Kernel"), m.areas, m.buildings,
                                                m.topo, m.topo2, m.topo3, m.image, m.image2, m.image3, text),
                  100);
        EXPECT_EQ(text, msg8349.Text() + " " + refusal);
    }
    fs::remove(paths);
    mTemp.Write("k/PathsQuarvel.txt", trusted);
}

// Every entry below `folder`, a folder by its path and a "/", a file by its path with its
// bytes: the folder as a user finds it. Empty when the folder is not there.
std::map<std::string, std::string> FolderListing(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    if (!fs::exists(folder))
        return entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory() && !entry.is_symlink())
            entries[name + "/"] = "";
        else
            entries[name] = ReadBytes(entry.path().string());
    }
    return entries;
}

// An import refused in the kernel's words (a value the calculation refuses, a kernel path
// file the kernel does not read) or for a table's cell leaves every folder as it found it:
// with and without questions, into a project folder with its earlier results and into one
// that is not there yet, nothing is made, written or left behind, and nothing is asked.
TEST(GisImportRefused, LeavesEveryFolderAsItFoundIt)
{
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read;
    // The kernel's path file replaced by one the kernel does not read.
    const auto pathFile = [readable](bool nobodys, fs::perms mode) {
        return [=](ImportCase& t) {
            const std::string paths = t.mTemp.File("k/PathsQuarvel.txt");
            fs::remove(paths);
            t.mTemp.Write("k/PathsQuarvel.txt", "PARAMETER\tfremd/quarvelParameter.txt\r\nOUTBASICPFAD\tfremd/\r\n");
            fs::permissions(paths, mode);
            const passwd* nobody = getpwnam("nobody");
            if (nobodys) {
                ASSERT_EQ(chown(paths.c_str(), nobody != nullptr ? nobody->pw_uid : 65534, static_cast<gid_t>(-1)), 0);
            }
        };
    };
    const auto cell = [](const char* table, const char* key, const char* value) {
        return [=](CWlpData& gis) {
            gis.SelGroup(table);
            gis.SelElement(0);
            EXPECT_TRUE(gis.PutField(key, value)) << key;
        };
    };
    struct Row {
        const char* name;
        std::function<void(CWlpData&)> edit;     // the set as the GIS left it
        std::function<void(ImportCase&)> kernel; // the kernel's folder as it stands
        int32_t code;
        bool anotherUser;
    };
    const Row rows[] = {
        {"a weapon the calculation does not know", cell("Srcs", "Waffenbez", ""), nullptr, 40, false},
        {"another user's kernel path file", nullptr, pathFile(true, readable), 40, true},
        {"a kernel path file everyone may write", nullptr, pathFile(false, readable | fs::perms::others_write), 40,
         false},
        {"a height flag neither yes nor no", cell("Recv", "DK_Habs", "n/a"), nullptr, 20, false},
    };
    for (const Row& row : rows) {
        if (row.anotherUser && !test_support::CanActAsAnotherUser())
            continue;
        for (const bool ask : {false, true}) {
            for (const char* project : {"proj/Anlage.wlp", "neu/sub/Anlage.wlp"}) {
                SCOPED_TRACE(std::string(row.name) + (ask ? ", with questions, " : ", without questions, ") + project);
                ImportCase t;
                t.mMaster.project = t.mTemp.File(project);
                t.engine.mDoAsk = ask;
                if (row.kernel)
                    row.kernel(t);
                t.WriteGis(row.edit);
                const std::map<std::string, std::string> before = FolderListing(t.mTemp.Path());
                ASSERT_FALSE(before.empty());
                EXPECT_EQ(t.Import({mrYes, mrYes, mrYes, mrYes, mrYes, mrYes, mrYes, mrYes}), row.code) << t.message;
                EXPECT_EQ(t.ui->info.back(), msg8502.Text() + t.message);
                EXPECT_TRUE(t.ui->boxes.empty()) << t.ui->boxes.front().text;
                EXPECT_EQ(gis_test::ChangedEntries(before, FolderListing(t.mTemp.Path())), std::vector<std::string>{});
            }
        }
    }
}

TEST_F(GisImport, TargetsOutsideTheProjectAreRefused)
{
    mMaster.topo = mTemp.File("fremd/terrain.asc");
    mMaster.image = "../karte.tif";
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    EXPECT_TRUE(Shows(msgWriteErr.Text() + mTemp.File("fremd/terrain.asc")));
    EXPECT_TRUE(Shows(msgWriteErr.Text() + "../karte.tif"));
    EXPECT_FALSE(fs::exists(mTemp.File("fremd")));
    EXPECT_FALSE(fs::exists(mTemp.File("karte.tif")));
    EXPECT_EQ(ui->info[ui->info.size() - 3], msg8511a.Text());
}

TEST_F(GisImport, SwitchesCountWithoutQuestions)
{
    mTemp.Write("proj/Anlage.wlp", "former project");
    engine.mDoProject = false;
    engine.mDoTopo = false;
    mMaster.topo2 = "topo/zweites.asc";
    engine.mDoTopo2 = true; // named, but missing in the GIS folder: a line only
    engine.mDoTopo3 = true; // named nowhere: nothing is missing, no line
    WriteGis();
    ASSERT_EQ(Import({mrNo}), 0) << message;
    EXPECT_EQ(ReadBytes(Proj("Anlage.wlp")), "former project");
    EXPECT_FALSE(fs::exists(Proj("Anlage_BetriebA7.txt")));
    EXPECT_FALSE(fs::exists(Proj("topo/terrain.asc")));
    EXPECT_TRUE(Shows(msg8569.Text() + Proj("Anlage.wlp")));
    EXPECT_TRUE(Shows(msg8567.Text()));
    EXPECT_TRUE(Shows(msg8558.Text()));
    EXPECT_TRUE(Shows(msg8543.Text() + mTemp.File("gis/zweites.asc")));
    EXPECT_FALSE(Shows(msg8543.Text() + mTemp.File("gis/"))); // the folder is no missing file
    EXPECT_TRUE(Shows(msg8613.Text())); // results kept: the question was answered No
    EXPECT_TRUE(fs::exists(Proj("Out/Basis/AnlageBasis.txt")));
    EXPECT_TRUE(fs::exists(Proj("tab/Gebaeude.txt")));
}

TEST_F(GisImport, QuestionsBeforeOverwritingAndDeleting)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    // Again with questions: the second terrain model is named nowhere (nothing is missing, so
    // no line says a file is not found); every existing target is asked for and refused;
    // deletion is asked.
    engine.mDoAsk = true;
    engine.mDoTopo2 = true;
    mTemp.Write("proj/Out/Basis/AnlageBasis.txt", "new result");
    // Every question answered No: the question about earlier results comes after those about
    // the files, when the set is ready.
    ASSERT_EQ(Import(std::deque<int32_t>(12, mrNo)), 0) << message;
    std::size_t deletion = ui->boxes.size();
    for (std::size_t k = 0; k < ui->boxes.size(); ++k) {
        if (ui->boxes[k].text == msg8612.Text())
            deletion = k;
    }
    ASSERT_LT(deletion, ui->boxes.size());
    EXPECT_EQ(deletion, ui->boxes.size() - 1);
    EXPECT_GT(deletion, 0u);
    std::deque<int32_t> answers(12, mrNo);
    answers[deletion] = mrYes; // delete earlier results
    ASSERT_EQ(Import(answers), 0) << message;
    for (const std::string& line : ui->info)
        EXPECT_NE(line.rfind(msg8543.Text(), 0), 0u) << line;
    EXPECT_TRUE(Shows(msg8561.Text()));
    EXPECT_TRUE(Shows(msg8569.Text() + Proj("Anlage.wlp")));
    EXPECT_TRUE(Shows(msg8570.Text()));
    EXPECT_TRUE(Shows(msg8571.Text() + "(basic) " + Proj("Out/Basis/")));
    EXPECT_TRUE(fs::exists(Proj("Out/Basis/AnlageBasis.txt")));
    EXPECT_TRUE(ui->answers.empty() || ui->answers.size() < 12);
}

TEST_F(GisImport, EmptyAreaTableWritesNoText)
{
    WriteGis([](CWlpData& gis) {
        gis.SelGroup("Area");
        gis.GroupAt(gis.GetCurrGroupNdx())->ElemArr.clear();
    });
    ASSERT_EQ(Import(), 0) << message;
    EXPECT_TRUE(Shows(msg8505.Text() + " - " + msg8638.Text()));
    EXPECT_FALSE(fs::exists(Proj("tab/Flaechen.txt")));
}

TEST_F(GisImport, ExportRestoresTheGisColumns)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    CImportExport exporter;
    ScriptedUi ui;
    SMaster m;
    std::string text;
    ASSERT_EQ(exporter.ExportProjectPrepare(Proj("Anlage.wlp"), mTemp.File("k/quarvel_Kernel"), m.areas, m.buildings,
                                            m.topo, m.topo2, m.topo3, m.image, m.image2, m.image3, text),
              0)
        << text;
    EXPECT_EQ(m.topo, "topo/terrain.asc");
    EXPECT_EQ(m.image, "bild/karte.tif");
    EXPECT_EQ(m.areas, "tab/Flaechen.txt");

    // An annex-7 result table of two rows.
    CWlpData results;
    CreateResultMaster(results, "Anlage_A7p.dbf", "");
    results.SelGroup("A7res");
    for (const char* key : {"Empfangspu", "x", "y", "h", "Lr", "UeberPW"})
        results.CreateField(key, "");
    UpdateResultStruct(results);
    results.SelGroup("A7res");
    results.AddElement(Astring{"Haus A;3", "600100", "200050", "4.5", "55.5", "ja"});
    results.AddElement(Astring{"Haus B", "600120", "200050", "2", "48.25", "nein"});
    ASSERT_TRUE(results.WriteSHPgroup(Proj(""), 1));

    fs::create_directories(mTemp.File("export"));
    ASSERT_EQ(exporter.ExportProject("Anlage_BetriebA7_PegelKorr.dbf", "Anlage_A7p.dbf", "Anlage_A9p.dbf",
                                     "Anlage_A7r.txt", "Anlage_A9r.txt", mTemp.File("export"), text),
              0)
        << text;
    EXPECT_TRUE(std::find(ui.info.begin(), ui.info.end(), msg8530.Text()) != ui.info.end());
    EXPECT_TRUE(std::find(ui.info.begin(), ui.info.end(), msg8531.Text()) != ui.info.end());
    EXPECT_EQ(ReadBytes(mTemp.File("export/terrain.asc")), gis_test::PlaneGridText());

    CWlpData gis;
    ASSERT_TRUE(gis.ReadSHPproject(mTemp.File("export/Master.dbf")));
    EXPECT_EQ(ValueOf(gis, "Master", 0, "K_korr"), Astring{"K_korr.dbf"});
    EXPECT_EQ(ValueOf(gis, "Master", 0, "RasZ"), Astring{""});
    EXPECT_EQ(ValueOf(gis, "Master", 0, "Topo"), Astring{"topo/terrain.asc"});
    EXPECT_EQ(ValueOf(gis, "Master", 0, "WlpPath"), Astring{Proj("Anlage.wlp")});
    EXPECT_EQ(ValueOf(gis, "Srcs", 0, "ID"), Astring{"17"});
    EXPECT_EQ(ValueOf(gis, "Srcs", 1, "DK_Habs"), Astring{"nein"});
    EXPECT_EQ(ValueOf(gis, "Srcs", 0, "A7_MA"), Astring{"1200.0"});
    EXPECT_EQ(ValueOf(gis, "Recv", 0, "ID"), Astring{"3"});
    EXPECT_EQ(ValueOf(gis, "Recv", 0, "DK_Habs"), Astring{"ja"});
    EXPECT_EQ(ValueOf(gis, "Recv", 1, "DK_Habs"), Astring{"ja"}); // empty: absolute on export
    EXPECT_EQ(ValueOf(gis, "Recv", 0, "Lr_A7_Z"), Astring{"55.50"});
    EXPECT_EQ(ValueOf(gis, "Recv", 1, "A7UeberPW"), Astring{"nein"});
    // Heights absolute again: the first receiver's as it came, the second's on the ground.
    const Cgroup& recv = gis.Groups()[static_cast<size_t>(GroupIndex("Recv", gis.Groups()))];
    ASSERT_EQ(recv.ElemArr.size(), 2u);
    ASSERT_EQ(recv.ElemArr[1].PolyLine.size(), 1u);
    EXPECT_NEAR(std::stod(recv.ElemArr[0].PolyLine[0][2]), gis_test::PlaneHeight(600100, 200050) + 4.5, 1e-3);
    EXPECT_NEAR(std::stod(recv.ElemArr[1].PolyLine[0][2]), gis_test::PlaneHeight(600120, 200050) + 2, 1e-3);
    EXPECT_EQ(ValueOf(gis, "Bldg", 0, "Name"), Astring{"Scheune"});
}

TEST(ImportExport, ExportErrors)
{
    gLang = 0;
    TempFolder temp("gisexp");
    ScriptedUi ui;
    CImportExport engine;
    SMaster m;
    std::string message;
    EXPECT_EQ(engine.ExportProjectPrepare(temp.File("proj/Fehlt.wlp"), "", m.areas, m.buildings, m.topo, m.topo2,
                                          m.topo3, m.image, m.image2, m.image3, message),
              100);
    EXPECT_EQ(message, msg8349.Text());
    EXPECT_EQ(ui.info.back(), msg8528.Text() + message);

    // A project file that is there but cannot be read is named with its cause.
    const std::string pipe = temp.File("Rohr.wlp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_EQ(engine.ExportProjectPrepare(pipe, "", m.areas, m.buildings, m.topo, m.topo2, m.topo3, m.image, m.image2,
                                          m.image3, message),
              100);
    EXPECT_EQ(message, msg8349.Text() + " " + msgReadErr.Text() + pipe + " (" + msgFileFailPipe.Text() + ")");
    EXPECT_EQ(ui.info.back(), msg8528.Text() + message);
}


TEST_F(GisImport, ExportCodes)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    mTemp.Write("proj/Anlage_A9p.dbf", "no dBASE table");
    struct Row {
        const char* name;
        std::string folder;
        int32_t code;
        std::string message;
    } rows[] = {
        {"unreadable annex-9 results: completed", mTemp.File("export"), 50, ""},
        // The copies of the terrain model and the picture are named too: the set lacks them.
        {"missing export folder", mTemp.File("nirgends"), 140,
         msg8354.Text() + " terrain.asc, karte.tif, Master.dbf, Area.dbf, Bldg.dbf, Srcs.dbf, Barr.dbf, Stand.dbf, Barh.dbf, Recv.dbf, "
                          "Rade.dbf, Mteo.dbf, Time.dbf"},
    };
    fs::create_directories(mTemp.File("export"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CImportExport exporter;
        ScriptedUi ui;
        SMaster m;
        std::string text;
        ASSERT_EQ(exporter.ExportProjectPrepare(Proj("Anlage.wlp"), "", m.areas, m.buildings, m.topo, m.topo2,
                                                m.topo3, m.image, m.image2, m.image3, text),
                  0);
        EXPECT_EQ(exporter.ExportProject("", "", "Anlage_A9p.dbf", "", "", row.folder, text), row.code);
        EXPECT_EQ(text, row.message);
        if (!row.message.empty()) {
            EXPECT_EQ(ui.info.back(), msg8528.Text() + row.message);
        }
    }
    EXPECT_TRUE(fs::exists(mTemp.File("export/Master.dbf")));
}

// A result of the rating program (a table, a grid, the level corrections) of which a killed
// rating run replaced some files of its set and not the others belongs to no run: the export
// refuses it naming the set's record and the file before it writes anything; once the set is
// whole again the export takes it.
TEST_F(GisImport, AResultOfARatingRunLeftHalfReplacedIsRefusedBeforeTheExportWritesAnything)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const struct {
        int position; // of the result among ExportProject's five
        const char* file;
        const char* companion; // the other member of its set
    } rows[] = {{0, "Anlage_BetriebA7_PegelKorr.dbf", "Anlage_A7p.txt"},
                {1, "Anlage_A7p.dbf", "Anlage_A7p.txt"},
                {2, "Anlage_A9p.dbf", "Anlage_A9p.txt"},
                {3, "Anlage_A7r.txt", "Anlage_BetriebA7_PegelKorr.dbf"},
                {4, "Anlage_A9r.txt", "Anlage_A9p.txt"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        for (const char* member : {row.file, row.companion})
            mTemp.Write(std::string("proj/") + member, "former");
        const std::vector<std::pair<std::string, std::string>> set = {{Proj(row.companion), "new"},
                                                                      {Proj(row.file), "new"}};
        ASSERT_TRUE(test_support::CommitSetKilledBetweenRenames(set));
        const std::string journal = platform::IncompleteSetOf(Proj(row.file));
        ASSERT_NE(journal, "");
        const std::string folder = mTemp.File(std::string("export") + std::to_string(row.position) + "/");
        fs::create_directories(folder);

        const auto exportWith = [&](std::string& text) {
            CImportExport exporter;
            SMaster m;
            EXPECT_EQ(exporter.ExportProjectPrepare(Proj("Anlage.wlp"), "", m.areas, m.buildings, m.topo, m.topo2,
                                                    m.topo3, m.image, m.image2, m.image3, text),
                      0);
            std::string names[5];
            names[row.position] = row.file;
            return exporter.ExportProject(names[0], names[1], names[2], names[3], names[4], folder, text);
        };
        ScriptedUi ui;
        std::string text;
        EXPECT_EQ(exportWith(text), CImportExport::kIncompleteResults);
        EXPECT_EQ(text, Format(msg7028d, {journal}) + Proj(row.file));
        EXPECT_EQ(ui.info.back(), msg8528.Text() + text);
        EXPECT_TRUE(fs::is_empty(folder)) << "nothing written";

        platform::CFileSet whole;
        for (const auto& [file, bytes] : set)
            ASSERT_TRUE(test_support::WriteBytes(whole.AddFile(file), bytes));
        ASSERT_TRUE(whole.Commit());
        EXPECT_NE(exportWith(text), CImportExport::kIncompleteResults) << text;
        EXPECT_TRUE(fs::exists(folder + "Master.dbf"));
    }
}

// ---------------------------------------------------------------------------------------
// A GIS set whose tables declare UTF-8.

// Texts of the range given in UTF-8 bytes and, for the same set in Windows-1252, as that
// code page holds them (Latin-1 holds the same bytes for them).
struct SEncodingText {
    const char* group;
    size_t element;
    const char* field;
    std::string utf8;
    std::string cp1252;
};
const SEncodingText kEncodingTexts[] = {
    {"Master", 0, "Bemerkung", "Gemeinde D\xC3\xBC" "bendorf", "Gemeinde D\xFC" "bendorf"},
    {"Srcs", 0, "Name", "EP1 M\xC3\xBCller H\xC3\xB6he", "EP1 M\xFCller H\xF6he"},
    {"Srcs", 0, "Bemerkung", "Schie\xC3\x9F" "stand \xC3\xA0 l'\xC3\xA9" "cart", "Schie\xDF" "stand \xE0 l'\xE9" "cart"},
    {"Recv", 0, "Name", "Haus \xC3\x84schi", "Haus \xC4" "schi"},
    {"Recv", 1, "Name", "Cr\xC3\xA9teil", "Cr\xE9teil"},
    {"Mteo", 0, "Name", "F\xC3\xB6hn", "F\xF6hn"},
    {"Area", 0, "Name", "W\xC3\xA4ldli", "W\xE4ldli"},
    {"Bldg", 0, "Name", "Scheune B\xC3\xBCrgi", "Scheune B\xFCrgi"},
    {"Bldg", 0, "Ort", "Z\xC3\xBCrich", "Z\xFCrich"},
};

// The range's GIS set with the texts above in one code page; `cpg` (a code-page file's
// contents, nullptr for none) goes beside every table, in the forms GIS programs write.
void WriteEncodedSet(ImportCase& range, bool utf8, const char* cpg)
{
    range.WriteGis([utf8](CWlpData& gis) {
        for (const SEncodingText& t : kEncodingTexts) {
            ASSERT_TRUE(gis.SelGroup(t.group)) << t.group;
            ASSERT_TRUE(gis.SelElement(static_cast<int32_t>(t.element))) << t.group;
            ASSERT_TRUE(gis.PutField(t.field, utf8 ? t.utf8 : t.cp1252)) << t.field;
        }
    });
    if (cpg == nullptr)
        return;
    const char* const forms[] = {"", "\r\n", "\n", " \r\n"};
    size_t k = 0;
    for (const auto& entry : fs::directory_iterator(range.mTemp.File("gis"))) {
        if (entry.path().extension() == ".dbf") {
            fs::path file = entry.path();
            ASSERT_TRUE(test_support::WriteBytes(file.replace_extension(".cpg"), cpg + std::string(forms[k++ % 4])));
        }
    }
}

// The files an import writes into the project, the range's temporary folder named "<T>".
std::string ImportedFiles(ImportCase& range)
{
    std::string all;
    for (const char* name : {"Anlage.wlp", "tab/Flaechen.txt", "tab/Gebaeude.txt", "Anlage_BetriebA7.txt",
                             "Anlage_BetriebA9.txt", "ImpExp/GISimportSave.txt"}) {
        std::string bytes = ReadBytes(range.Proj(name));
        EXPECT_FALSE(bytes.empty()) << name;
        const std::string root = range.mTemp.File("");
        for (size_t at = bytes.find(root); at != std::string::npos; at = bytes.find(root, at))
            bytes.replace(at, root.size(), "<T>/");
        all += std::string("== ") + name + "\n" + bytes;
    }
    return all;
}

// A set whose tables declare UTF-8 imports as the same set written in Windows-1252: names,
// remarks, areas, buildings and operating data alike. A set that declares Windows-1252 or
// Latin-1, or declares nothing, is read as it stands. A text with a character Windows-1252
// lacks is refused naming table, record, field and the character, never imported with "?".
TEST(GisImportEncoding, Utf8SetImportsAsTheSameSetInWindows1252)
{
    ImportCase reference;
    WriteEncodedSet(reference, false, nullptr);
    ASSERT_EQ(reference.Import(), 0) << reference.message;
    const std::string expected = ImportedFiles(reference);
    // The project holds the texts in Windows-1252.
    CWlpData project;
    ASSERT_TRUE(project.ReadWlpProject(reference.Proj("Anlage.wlp")));
    EXPECT_EQ(ValueOf(project, cGroupQuelle, 0, "Name"), Astring{"EP1 M\xFCller H\xF6he;17"});
    EXPECT_EQ(ValueOf(project, cGroupEmpfangspunkt, 1, "Name"), Astring{"Cr\xE9teil"});
    EXPECT_NE(ReadBytes(reference.Proj("Anlage_BetriebA9.txt")).find("EP1 M\xFCller H\xF6he;17\t100\t98\r\n"),
              std::string::npos);

    struct Row {
        const char* name;
        bool utf8;
        const char* cpg;
        bool logged;
    } rows[] = {
        {"declares UTF-8", true, "UTF-8", false},
        {"declares utf8", true, "utf8", false},
        {"declares Windows-1252", false, "1252", false},
        {"declares ISO 8859-1", false, "ISO-8859-1", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImportCase range;
        WriteEncodedSet(range, row.utf8, row.cpg);
        ASSERT_EQ(range.Import(), 0) << range.message;
        EXPECT_EQ(ImportedFiles(range), expected);
        EXPECT_EQ(range.ui->info[range.ui->info.size() - 3], msg8511.Text());
        // One line for the one table that lost characters, right after the reading line.
        std::vector<std::string> notes;
        for (const std::string& line : range.ui->info) {
            if (line.find(" (UTF-8): ") != std::string::npos)
                notes.push_back(line);
        }
        EXPECT_EQ(notes, row.logged ? std::vector<std::string>{Format(msg8501a, {"Recv.dbf", 1})}
                                    : std::vector<std::string>{});
        const auto reading = std::find(range.ui->info.begin(), range.ui->info.end(), msg8501.Text());
        ASSERT_NE(reading, range.ui->info.end());
        if (row.logged) {
            EXPECT_EQ(*(reading + 1), Format(msg8501a, {"Recv.dbf", 1}));
        }
    }

    // "Łódź" has two letters Windows-1252 lacks.
    ImportCase lodz;
    lodz.WriteGis([](CWlpData& gis) {
        ASSERT_TRUE(gis.SelGroup("Recv"));
        ASSERT_TRUE(gis.SelElement(1));
        ASSERT_TRUE(gis.PutField("Name", "\xC5\x81\xC3\xB3" "d\xC5\xBA"));
    });
    for (const auto& entry : fs::directory_iterator(lodz.mTemp.File("gis"))) {
        if (entry.path().extension() == ".dbf") {
            fs::path file = entry.path();
            ASSERT_TRUE(test_support::WriteBytes(file.replace_extension(".cpg"), "UTF-8"));
        }
    }
    EXPECT_EQ(lodz.Import(), 20) << lodz.message;
    EXPECT_NE(lodz.message.find(", Feld Name: " + Format(msg8359f, {"U+0141", int64_t{1}, "?\xF3" "d?"})),
              std::string::npos)
        << lodz.message;
}

// ---------------------------------------------------------------------------------------
// Polygon rings of the export.

// The parts of a shapefile's objects as libshp reads them: x, y pairs per part.
std::vector<std::vector<std::pair<double, double>>> ExportRingParts(const std::string& file, int& type)
{
    std::vector<std::vector<std::pair<double, double>>> parts;
    SHPHandle handle = SHPOpen(file.c_str(), "rb");
    EXPECT_NE(handle, nullptr) << file;
    if (handle == nullptr)
        return parts;
    int count = 0;
    SHPGetInfo(handle, &count, &type, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        SHPObject* object = SHPReadObject(handle, i);
        for (int p = 0; p < object->nParts; ++p) {
            const int end = p + 1 < object->nParts ? object->panPartStart[p + 1] : object->nVertices;
            std::vector<std::pair<double, double>> ring;
            for (int v = object->panPartStart[p]; v < end; ++v)
                ring.emplace_back(object->padfX[v], object->padfY[v]);
            parts.push_back(ring);
        }
        SHPDestroyObject(object);
    }
    SHPClose(handle);
    return parts;
}

// The shoelace formula (x right, y up): negative for a clockwise ring.
double ExportRingArea(const std::vector<std::pair<double, double>>& ring)
{
    double twice = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const auto& [x1, y1] = ring[i];
        const auto& [x2, y2] = ring[(i + 1) % ring.size()];
        twice += (x1 - 600000) * (y2 - 200000) - (x2 - 600000) * (y1 - 200000);
    }
    return twice / 2;
}

// Runs GDAL's ogrinfo with the arguments; its standard output and error together.
std::string ExportRunOgrinfo(const std::vector<std::string>& args, const std::string& outFile)
{
    std::vector<std::string> argv = {"ogrinfo"};
    argv.insert(argv.end(), args.begin(), args.end());
    const int fd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0) << outFile;
    platform::SpawnOptions options;
    options.outputFd = fd;
    const platform::SpawnResult result = platform::SpawnAndWait(argv, options);
    ::close(fd);
    EXPECT_TRUE(result.started) << "ogrinfo (package gdal-bin) is missing: run scripts/setup.sh";
    EXPECT_EQ(result.exitCode, 0) << ReadBytes(outFile);
    return ReadBytes(outFile);
}

// The export writes every polygon (ground-cover areas, buildings, noise-map areas) with its
// outer ring clockwise, whichever way it was entered, with the area it was entered with;
// GDAL reads the set without a warning and finds every ring clockwise. A project has one
// noise map: one set has it counter-clockwise, the next clockwise.
TEST_F(GisImport, ExportWritesPolygonRingsClockwise)
{
    const struct {
        const char* name;
        std::string raster;
        std::string height;
        std::vector<Astring> ring;
        double area;
    } noiseMaps[] = {
        {"Nord", "10", "1.5",
         {At(600000, 200100, {}), At(600190, 200100, {}), At(600190, 200190, {}), At(600000, 200190, {}),
          At(600000, 200100, {})},
         17100},
        {"Sued", "5", "4", {At(600000, 200000, {}), At(600000, 200050, {}), At(600100, 200050, {}), At(600100, 200000, {})},
         5000},
    };
    for (const auto& noiseMap : noiseMaps) {
        SCOPED_TRACE(noiseMap.name);
        // Ground-cover areas and buildings as a GIS program delivers them, with their shapes:
        // one of each counter-clockwise (3200 m2 and 50 m2), one clockwise (1000 m2 and
        // 200 m2).
        WriteGis([&noiseMap](CWlpData& gis) {
            const auto roof = [](double x, double y) { return At(x, y, {"470", FormatG(gis_test::PlaneHeight(x, y))}); };
            for (const char* group : {"Area", "Bldg"}) {
                ASSERT_TRUE(gis.SelGroup(group));
                gis.CreatePolyField("Koor");
                ASSERT_TRUE(gis.SelElement(0));
            }
            ASSERT_TRUE(gis.PutPoly({roof(600100, 200100), roof(600110, 200100), roof(600110, 200110), roof(600100, 200100)}));
            ASSERT_TRUE(gis.SelGroup("Area") && gis.SelElement(0));
            ASSERT_TRUE(gis.PutPoly({At(600010, 200010, {}), At(600090, 200010, {}), At(600050, 200090, {}),
                                     At(600010, 200010, {})}));
            Add(gis, "Area", {{"Name", "Acker"}, {"ID", "2"}, {"LCS_Type", "Wiese"}},
                {At(600100, 200020, {}), At(600100, 200060, {}), At(600150, 200020, {}), At(600100, 200020, {})});
            Add(gis, "Bldg", {{"Name", "Stall"}, {"DK_Habs", "2"}, {"Surface_ID", "Holz"}},
                {roof(600150, 200150), roof(600150, 200160), roof(600170, 200160), roof(600170, 200150),
                 roof(600150, 200150)});
            Add(gis, "Rade", {{"Name", noiseMap.name}, {"Raster", noiseMap.raster}, {"H", noiseMap.height}},
                noiseMap.ring);
        });
        ASSERT_EQ(Import(), 0) << message;
        CImportExport exporter;
        ScriptedUi exportUi;
        SMaster m;
        std::string text;
        ASSERT_EQ(exporter.ExportProjectPrepare(Proj("Anlage.wlp"), "", m.areas, m.buildings, m.topo, m.topo2, m.topo3,
                                                m.image, m.image2, m.image3, text),
                  0)
            << text;
        const std::string folder = mTemp.File(std::string("export") + noiseMap.name);
        fs::create_directories(folder);
        ASSERT_EQ(exporter.ExportProject("", "", "", "", "", folder, text), 0) << text;

        const struct {
            const char* layer;
            int type;
            std::vector<double> areas;
        } layers[] = {
            {"Area", 5, {3200, 1000}},
            {"Bldg", 15, {50, 200}},
            {"Rade", 5, {noiseMap.area}},
        };
        for (const auto& layer : layers) {
            SCOPED_TRACE(layer.layer);
            int type = 0;
            const auto parts = ExportRingParts(folder + "/" + layer.layer + ".shp", type);
            EXPECT_EQ(type, layer.type);
            ASSERT_EQ(parts.size(), layer.areas.size());
            for (size_t i = 0; i < parts.size(); ++i)
                EXPECT_NEAR(ExportRingArea(parts[i]), -layer.areas[i], 1e-6) << i;

            const std::string sql = std::string("SELECT ST_IsPolygonCW(geometry) AS cw FROM ") + layer.layer;
            const std::string rings = ExportRunOgrinfo({"-q", "-dialect", "SQLite", "-sql", sql,
                                                        folder + "/" + layer.layer + ".shp"},
                                                       mTemp.File("ogr.txt"));
            size_t clockwise = 0;
            for (size_t at = rings.find("cw (Integer) = 1"); at != std::string::npos; at = rings.find("cw (Integer) = 1", at + 1))
                ++clockwise;
            EXPECT_EQ(clockwise, layer.areas.size()) << rings;
            EXPECT_EQ(rings.find("cw (Integer) = 0"), std::string::npos) << rings;
        }
        // Every layer of the set, with GDAL's own remarks on.
        const std::string summary = ExportRunOgrinfo({"--config", "CPL_DEBUG", "ON", "-al", "-so", folder},
                                                     mTemp.File("ogr.txt"));
        EXPECT_NE(summary.find("Layer name: Bldg"), std::string::npos) << summary;
        for (const char* remark : {"Warning", "ERROR", "orientation", "organizePolygons"})
            EXPECT_EQ(summary.find(remark), std::string::npos) << remark << "\n" << summary;
    }
}

// ---------------------------------------------------------------------------------------
// The code page of the exported tables.

// Names with letters that Windows-1252 has and ISO-8859-1 lacks ("\x80" euro, "\x9A" s and
// "\x8E" Z with caron) and one that both have ("\xFC" u umlaut): UTF-8 as a GIS program
// shows them, Windows-1252 as the project holds them.
const SEncodingText kExportNames[] = {
    {"Recv", 0, "Name", "EP2 \xC5\xA1mid 5\xE2\x82\xAC", "EP2 \x9Amid 5\x80"},
    {"Srcs", 0, "Name", "\xC5\xBD" "ug M\xC3\xBCller", "\x8E" "ug M\xFCller"},
    {"Bldg", 0, "Name", "Scheune \xC5\xA0" "t\xC3\xBC" "bli", "Scheune \x8At\xFC" "bli"},
    {"Area", 0, "Name", "W\xC3\xA4ldli 20\xE2\x82\xAC", "W\xE4ldli 20\x80"},
};

// Whether GDAL's ogrinfo can be started (its version asked, the answer thrown away).
bool Cp1252OgrinfoRuns(const std::string& outFile)
{
    const int fd = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    platform::SpawnOptions options;
    options.outputFd = fd;
    const bool started = platform::SpawnAndWait({"ogrinfo", "--version"}, options).started;
    ::close(fd);
    return started;
}

// Prepares and runs the export of the range's imported project into `folder`; its result,
// its message in `text`.
int32_t Cp1252Export(ImportCase& range, const std::string& folder, std::string& text)
{
    CImportExport exporter;
    SMaster m;
    const int32_t prepared = exporter.ExportProjectPrepare(range.Proj("Anlage.wlp"), "", m.areas, m.buildings, m.topo,
                                                           m.topo2, m.topo3, m.image, m.image2, m.image3, text);
    if (prepared != 0)
        return prepared;
    return exporter.ExportProject("", "", "", "", "", folder, text);
}

// Every table of the export declares Windows-1252 in a code-page file beside it: GDAL reads
// the names as written (language driver 87 alone it reads as ISO-8859-1, which turns "\x80"
// and "\x9A" into control characters), and the import of the exported set gives the
// project the same bytes again.
TEST_F(GisImport, ExportedNamesReadAsWrittenInGisPrograms)
{
    WriteGis([](CWlpData& gis) {
        for (const SEncodingText& t : kExportNames) {
            ASSERT_TRUE(gis.SelGroup(t.group) && gis.SelElement(static_cast<int32_t>(t.element))) << t.group;
            ASSERT_TRUE(gis.PutField(t.field, t.cp1252)) << t.field;
        }
    });
    ASSERT_EQ(Import(), 0) << message;
    const std::string imported = ImportedFiles(*this);
    for (const SEncodingText& t : kExportNames)
        ASSERT_NE(imported.find(t.cp1252), std::string::npos) << t.group;

    ScriptedUi exportUi;
    fs::create_directories(mTemp.File("export"));
    std::string text;
    ASSERT_EQ(Cp1252Export(*this, mTemp.File("export"), text), 0) << text;
    std::vector<std::string> tables;
    for (const auto& entry : fs::directory_iterator(mTemp.File("export"))) {
        if (entry.path().extension() != ".dbf")
            continue;
        tables.push_back(entry.path().stem().string());
        fs::path declaration = entry.path();
        EXPECT_EQ(ReadBytes(declaration.replace_extension(".cpg")), "1252") << entry.path();
    }
    for (const char* table : {"Master", "Srcs", "Recv", "Bldg", "Area"})
        EXPECT_NE(std::find(tables.begin(), tables.end(), table), tables.end()) << table;

    // The exported set imported again: the project holds the same bytes.
    ImportCase again;
    for (const auto& entry : fs::directory_iterator(mTemp.File("export"))) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".dbf" || extension == ".shp" || extension == ".shx" || extension == ".cpg")
            fs::copy_file(entry.path(), again.mTemp.File("gis/") + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);
    }
    ASSERT_EQ(again.Import(), 0) << again.message;
    const std::string reimported = ImportedFiles(again);
    for (const SEncodingText& t : kExportNames)
        EXPECT_NE(reimported.find(t.cp1252), std::string::npos) << t.group;

    if (!Cp1252OgrinfoRuns(mTemp.File("ogr.txt")))
        GTEST_SKIP() << "ogrinfo (package gdal-bin) is missing: the names were not read by GDAL";
    const std::string shown = ExportRunOgrinfo({"-q", "-al", "-geom=NO", mTemp.File("export")}, mTemp.File("ogr.txt"));
    for (const SEncodingText& t : kExportNames)
        EXPECT_NE(shown.find(std::string(" = ") + t.utf8), std::string::npos) << t.group << "\n" << shown;
    // U+0080 and U+009A, the control characters of the ISO-8859-1 reading.
    EXPECT_EQ(shown.find("\xC2\x80"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\xC2\x9A"), std::string::npos) << shown;
}

// A folder's files and sub-folders (these as "<name>/"), each with its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        contents[entry.is_directory() ? name + "/" : name] = entry.is_directory() ? "" : ReadBytes(entry.path().string());
    }
    return contents;
}

// An earlier GIS set in `folder`: the set the range was imported from, of another state of
// the project (its receivers' heights), so that any file an export replaced would show.
void WriteEarlierSet(ImportCase& range, const std::string& folder)
{
    for (const auto& entry : fs::directory_iterator(range.mTemp.File("gis"))) {
        const std::string name = entry.path().filename().string();
        if (name == "Master.dbf" || name.rfind("Recv.", 0) == 0 || name.rfind("Srcs.", 0) == 0)
            fs::copy_file(entry.path(), folder + name);
    }
}

// An export onto a full disk fails without touching the folder: over an earlier set that set
// stays byte for byte, into an empty folder nothing appears (no table of 0 bytes under its
// name, no temporary), and the failure names the files.
TEST_F(GisImport, AnExportOnAFullDiskLeavesTheFolderAsItWas)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "over an earlier set" : "into an empty folder");
        test_support::SmallFileSystem disk(512 * 1024);
        if (!disk.Mounted())
            GTEST_SKIP() << "a file system of its own needs root";
        if (earlier)
            WriteEarlierSet(*this, disk.Folder());
        ASSERT_TRUE(disk.FillLeaving(0));
        const std::map<std::string, std::string> before = FolderBytes(disk.Path());
        ScriptedUi exportUi;
        std::string text;
        EXPECT_EQ(Cp1252Export(*this, disk.Folder(), text), 140);
        EXPECT_EQ(FolderBytes(disk.Path()), before);
        EXPECT_EQ(text.rfind(msg8354.Text() + " ", 0), 0u) << text;
        EXPECT_NE(text.find("Master.dbf"), std::string::npos) << text;
        ASSERT_FALSE(exportUi.info.empty());
        EXPECT_EQ(exportUi.info.back(), msg8528.Text() + text);
        // The cause in the user's language: the disk is full.
        ASSERT_EQ(disk.FreeBytes(), 0u);
        const std::string line =
            msgWriteErr.Text() + disk.Folder() + "Master.dbf (" + FileFailureCause(FileAction::Write, ENOSPC) + ")";
        EXPECT_NE(std::find(exportUi.info.begin(), exportUi.info.end(), line), exportUi.info.end()) << line;
    }
}

// The export's staging folder is the user's alone (no one may drop a file into the new set),
// and its tables are written into the folder made, held open: one moved aside and exchanged for
// another while the tables are written is named once, with that cause, the set is not put in
// place and nothing is written into the folder put under its name.
TEST_F(GisImport, AStagingFolderExchangedWhileTheTablesAreWrittenIsNamedOnceWithItsCause)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::string folder = mTemp.File("export/");
    fs::create_directories(folder);
    WriteEarlierSet(*this, folder);
    const std::map<std::string, std::string> before = FolderBytes(folder);
    const std::string report = mTemp.File("report.txt");
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(platform::kStopAtVariable, platform::kStopGisExportStaged, 1);
        ScriptedUi childUi;
        std::string text;
        const int32_t code = Cp1252Export(*this, folder, text);
        std::string lines;
        for (const std::string& line : childUi.info)
            lines += line + "\n";
        _exit(test_support::WriteBytes(report, lines) ? static_cast<int>(code % 256) : 255);
    }
    ASSERT_TRUE(test_support::WaitUntilStopped(child)) << "the export passed no point with its set staged";
    std::string staging;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory() && entry.path().filename().string().starts_with("GIS.~quarvel"))
            staging = entry.path().string();
    }
    ASSERT_NE(staging, "");
    struct stat made {};
    ASSERT_EQ(stat(staging.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0700u) << "the staging folder is its maker's alone";
    fs::rename(staging, mTemp.File("beiseite"));
    fs::create_directories(staging);
    kill(child, SIGCONT);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 140);
    const std::string lines = ReadBytes(report);
    const std::string line =
        msgWriteErr.Text() + staging + "/ (" + FileFailureCause(FileAction::Write, platform::kTemporaryLostError) + ")";
    EXPECT_NE(lines.find(line), std::string::npos) << lines;
    EXPECT_EQ(lines.find(msgWriteErr.Text()), lines.rfind(msgWriteErr.Text())) << "named once: " << lines;
    EXPECT_EQ(lines.find("Area.dbf"), std::string::npos) << lines;
    EXPECT_TRUE(fs::is_empty(staging)) << "nothing written into the folder put under its name";
    EXPECT_TRUE(fs::is_empty(mTemp.File("beiseite"))) << "the tables go with the set given up";
    fs::remove(staging);
    EXPECT_EQ(FolderBytes(folder), before);
}

// An export killed between the renames of its set leaves the set named incomplete: the
// import of that folder refuses it naming the record of the set, the next export sweeps what
// the killed one left and replaces the set whole.
TEST_F(GisImport, AnExportKilledBetweenItsRenamesIsRefusedByTheImportUntilTheNextExport)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::string folder = mTemp.File("export/");
    fs::create_directories(folder);
    WriteEarlierSet(*this, folder);

    ASSERT_TRUE(KilledBetweenRenames([this, &folder] {
        ScriptedUi childUi;
        std::string text;
        Cp1252Export(*this, folder, text);
    })) << "the export passed no point between its renames";
    const std::string journal = platform::IncompleteSetOf(folder + "Master.dbf");
    ASSERT_FALSE(journal.empty());

    // The import of the folder: refused before anything is written, the record named.
    {
        ImportCase other;
        other.mMaster.project = other.mTemp.File("neu/Anlage.wlp");
        SMaster m;
        std::string frontEnd;
        ASSERT_EQ(other.engine.ImportGISprojectMaster(folder, m.topo, m.topo2, m.topo3, m.image, m.image2, m.image3,
                                                      m.areas, m.buildings, m.project, m.kernel, frontEnd,
                                                      other.message),
                  0);
        ScriptedUi importUi({mrYes});
        EXPECT_EQ(other.engine.ImportGISprojectData(other.message), 20);
        EXPECT_EQ(other.message, msg8340a.Text() + journal);
        EXPECT_EQ(importUi.info.back(), msg8502.Text() + other.message);
        EXPECT_FALSE(fs::exists(other.mTemp.File("neu")));
    }

    // The next export: the killed one's leftovers gone, the set whole, no record left.
    ScriptedUi exportUi;
    std::string text;
    ASSERT_EQ(Cp1252Export(*this, folder, text), 0) << text;
    for (const auto& [name, bytes] : FolderBytes(folder))
        EXPECT_EQ(name.find("~quarvel"), std::string::npos) << name;
    EXPECT_EQ(platform::IncompleteSetOf(folder + "Master.dbf"), "");
    TempFolder reference("gisexpref");
    ASSERT_EQ(Cp1252Export(*this, reference.File(""), text), 0) << text;
    EXPECT_EQ(FolderBytes(folder).size(), FolderBytes(reference.File("")).size());
    for (const auto& [name, bytes] : FolderBytes(reference.File("")))
        EXPECT_EQ(ReadBytes(folder + name), bytes) << name;
}

// An import killed between the renames of the files it writes into an existing project leaves
// the project's set named incomplete (its record found from each file the import writes); the
// next import removes what the killed one left and replaces the set whole.
TEST_F(GisImport, AnImportKilledBetweenItsRenamesIsNamedIncompleteUntilTheNextImport)
{
    WriteGis();
    const char* const members[] = {"Anlage.wlp", "Anlage_BetriebA7.txt", "Anlage_BetriebA9.txt", "tab/Flaechen.txt",
                                   "tab/Gebaeude.txt"};
    for (const char* member : members)
        mTemp.Write(std::string("proj/") + member, "former");

    ASSERT_TRUE(ImportKilledBetweenRenames()) << "the import passed no point between its renames";
    const std::string journal = platform::IncompleteSetOf(Proj("Anlage.wlp"));
    ASSERT_FALSE(journal.empty());
    int former = 0;
    for (const char* member : members) {
        // Each folder of the set holds its own record.
        EXPECT_NE(platform::IncompleteSetOf(Proj(member)), "") << member;
        former += ReadBytes(Proj(member)) == "former" ? 1 : 0;
    }
    EXPECT_GT(former, 0); // not yet replaced: the set is half old, half new

    ASSERT_EQ(Import(), 0) << message;
    for (const auto& [name, bytes] : FolderBytes(Proj("")))
        EXPECT_EQ(name.find("~quarvel"), std::string::npos) << name;
    for (const char* member : members) {
        EXPECT_EQ(platform::IncompleteSetOf(Proj(member)), "") << member;
        EXPECT_NE(ReadBytes(Proj(member)), "former") << member;
    }
}

// What an import or an export that is gone left is removed by the next one: its temporaries
// beside the files it writes and its folder of a new set; the user's files that only look
// like temporaries stay.
TEST_F(GisImport, TheNextImportAndExportRemoveWhatAGoneOneLeft)
{
    const std::string gone = test_support::GonePid();
    const std::vector<std::string> users = test_support::LookalikeNames(gone);
    const std::string left = ".~quarvel" + gone + ".part";
    const char* const importLeft[] = {"Anlage_BetriebA7.txt", "Anlage.wlp", "tab/Gebaeude.txt"};
    for (const char* name : importLeft)
        mTemp.Write(std::string("proj/") + name + left, "left");
    test_support::WriteUsersFiles(Proj(""), users);
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    for (const char* name : importLeft)
        EXPECT_FALSE(fs::exists(Proj(name + left))) << name;
    test_support::ExpectUsersFilesKept(Proj(""), users);

    const std::string folder = mTemp.File("export/");
    mTemp.Write("export/Recv.dbf" + left + ".dbf", "left");
    mTemp.Write("export/Recv.dbf" + left + ".cpg", "left");
    mTemp.Write("export/GIS" + left + "/Recv.shp", "left");
    test_support::WriteUsersFiles(folder, users);
    ScriptedUi exportUi;
    std::string text;
    ASSERT_EQ(Cp1252Export(*this, folder, text), 0) << text;
    for (const auto& [name, bytes] : FolderBytes(folder))
        EXPECT_EQ(name.find("~quarvel"), std::string::npos) << name;
    test_support::ExpectUsersFilesKept(folder, users);
}

// Two runs stopped in a row: an export killed between its renames, then one killed before
// them (whose record notes the mix as what the files held before it), and an import the same
// way. The first record stays and keeps the mix refused; the next whole run mends the set and
// leaves no record.
TEST_F(GisImport, AnExportOrImportStoppedTwiceInARowStaysRefusedUntilItIsWhole)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::string folder = mTemp.File("export/");
    fs::create_directories(folder);
    WriteEarlierSet(*this, folder);
    const auto exportKilledAt = [this, &folder](const char* point) {
        return test_support::RunKilledAt(point, [this, &folder] {
            ScriptedUi childUi;
            std::string text;
            Cp1252Export(*this, folder, text);
        });
    };
    ASSERT_TRUE(exportKilledAt(platform::kStopSetBetweenRenames));
    const std::string first = platform::IncompleteSetOf(folder + "Master.dbf");
    ASSERT_NE(first, "");
    ASSERT_TRUE(exportKilledAt(platform::kStopSetBeforeRenames));
    EXPECT_EQ(platform::IncompleteSetOf(folder + "Master.dbf"), first);
    {
        ScriptedUi exportUi;
        std::string text;
        ASSERT_EQ(Cp1252Export(*this, folder, text), 0) << text;
    }
    EXPECT_EQ(platform::IncompleteSetOf(folder + "Master.dbf"), "");
    for (const auto& [name, bytes] : FolderBytes(folder))
        EXPECT_EQ(name.find("~quarvel"), std::string::npos) << name;

    const char* const members[] = {"Anlage.wlp",       "Anlage_BetriebA7.txt", "Anlage_BetriebA9.txt",
                                   "tab/Flaechen.txt", "tab/Gebaeude.txt",     "ImpExp/GISimportSave.txt"};
    for (const char* member : members)
        mTemp.Write(std::string("proj/") + member, "former");
    ASSERT_TRUE(ImportKilledBetweenRenames());
    const std::string record = platform::IncompleteSetOf(Proj("Anlage.wlp"));
    ASSERT_NE(record, "");
    ASSERT_TRUE(test_support::RunKilledAt(platform::kStopSetBeforeRenames, [this] { Import(); }));
    EXPECT_EQ(platform::IncompleteSetOf(Proj("Anlage.wlp")), record);
    ASSERT_EQ(Import(), 0) << message;
    for (const char* member : members)
        EXPECT_EQ(platform::IncompleteSetOf(Proj(member)), "") << member;
    for (const auto& [name, bytes] : FolderBytes(Proj("")))
        EXPECT_EQ(name.find("~quarvel"), std::string::npos) << name;
}

// The copies a killed export left in the export folder under the copy's own name go with the
// next export; a copy of a process that still runs, and the user's files of like names, stay.
TEST_F(GisImport, TheNextExportRemovesTheCopiesAKilledOneLeft)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::string gone = test_support::GonePid();
    const std::string folder = mTemp.File("export/");
    mTemp.Write("export/.quarvel-copy-" + gone + "-1", "");
    mTemp.Write("export/.quarvel-copy-" + gone + "-2", std::string(65536, 'x'));
    fs::permissions(folder + ".quarvel-copy-" + gone + "-2", fs::perms(0600));
    const std::vector<std::string> users = {".quarvel-copy-1-1", ".quarvel-copy-" + gone + "-1.txt",
                                            ".quarvel-copy-" + gone, ".quarvel-copy-notes", "quarvel-copy-" + gone + "-1"};
    test_support::WriteUsersFiles(folder, users);
    ScriptedUi exportUi;
    std::string text;
    ASSERT_EQ(Cp1252Export(*this, folder, text), 0) << text;
    EXPECT_FALSE(fs::exists(folder + ".quarvel-copy-" + gone + "-1"));
    EXPECT_FALSE(fs::exists(folder + ".quarvel-copy-" + gone + "-2"));
    test_support::ExpectUsersFilesKept(folder, users);
}

// The GIS contents an import saves for the next export belong to its set: an import killed
// with every file in place has saved them, and one killed between its renames leaves them
// named incomplete with the rest of the set.
TEST_F(GisImport, TheSavedGisContentsBelongToTheImportsSet)
{
    WriteGis();
    ASSERT_TRUE(test_support::RunKilledAt(platform::kStopSetRecordsLeft, [this] { Import(); }));
    CWlpData saved;
    ASSERT_TRUE(saved.RestoreWlp(Proj("ImpExp/GISimportSave.txt")));
    EXPECT_EQ(ValueOf(saved, "Recv", 0, "ID"), Astring{"3"});

    for (const char* member : {"Anlage.wlp", "Anlage_BetriebA7.txt", "Anlage_BetriebA9.txt", "tab/Flaechen.txt",
                               "tab/Gebaeude.txt", "ImpExp/GISimportSave.txt"})
        mTemp.Write(std::string("proj/") + member, "former");
    ASSERT_TRUE(ImportKilledBetweenRenames()) << "the import passed no point between its renames";
    EXPECT_EQ(ReadBytes(Proj("ImpExp/GISimportSave.txt")), "former");
    EXPECT_NE(platform::IncompleteSetOf(Proj("ImpExp/GISimportSave.txt")), "");
    ASSERT_EQ(Import(), 0) << message;
    EXPECT_EQ(platform::IncompleteSetOf(Proj("ImpExp/GISimportSave.txt")), "");
    ASSERT_TRUE(saved.RestoreWlp(Proj("ImpExp/GISimportSave.txt")));
}

// A table of the new set without shapes takes the earlier export's shapes of its name away
// with it (they would give its records old points); shapes of no table of the set stay.
TEST_F(GisImport, AnExportTakesAwayTheEarlierShapesOfATableThatHasNone)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::string folder = mTemp.File("export/");
    fs::create_directories(folder);
    for (const char* name : {"Mteo.shp", "Mteo.shx", "Karte.shp", "Karte.shx"})
        fs::copy_file(mTemp.File(std::string("gis/Recv") + fs::path(name).extension().string()), folder + name);
    ScriptedUi exportUi;
    std::string text;
    ASSERT_EQ(Cp1252Export(*this, folder, text), 0) << text;
    EXPECT_TRUE(fs::exists(folder + "Mteo.dbf"));
    EXPECT_FALSE(fs::exists(folder + "Mteo.shp"));
    EXPECT_FALSE(fs::exists(folder + "Mteo.shx"));
    EXPECT_TRUE(fs::exists(folder + "Karte.shp"));
    EXPECT_TRUE(fs::exists(folder + "Karte.shx"));
    EXPECT_TRUE(fs::exists(folder + "Recv.shp"));
}

// A stale code-page file in the export folder is replaced, a read-only one too; one that
// cannot be replaced (a folder in its place) ends the export with its message instead of a
// success over a declaration that no longer fits.
TEST_F(GisImport, StaleCodePageFilesOfTheExportFolder)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    struct Row {
        const char* name;
        std::function<void(const std::string&)> stale; // puts it into the export folder
        int32_t code;
        std::string message;
    } rows[] = {
        {"read-only file declaring UTF-8",
         [](const std::string& folder) {
             ASSERT_TRUE(test_support::WriteBytes(folder + "Recv.cpg", "UTF-8"));
             fs::permissions(folder + "Recv.cpg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         0, ""},
        // The set is given up whole, the file that could not be replaced named.
        {"a folder in its place",
         [](const std::string& folder) { fs::create_directories(folder + "Recv.cpg/alt"); }, 140,
         msg8354.Text() + " Recv.cpg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder("gisexpcpg");
        row.stale(folder.File(""));
        ScriptedUi exportUi;
        std::string text;
        EXPECT_EQ(Cp1252Export(*this, folder.File(""), text), row.code);
        EXPECT_EQ(text, row.message);
        if (row.code != 0) {
            ASSERT_FALSE(exportUi.info.empty());
            EXPECT_EQ(exportUi.info.back(), msg8528.Text() + row.message);
            continue;
        }
        EXPECT_EQ(ReadBytes(folder.File("Recv.cpg")), "1252");
    }
}

// ---------------------------------------------------------------------------------------
// Texts longer than their columns, buildings the project lacks, levels nobody computed.

// Gives the receivers of the range's imported project these names and buildings, as the
// front end saves them.
void SetReceivers(ImportCase& range, const std::vector<std::pair<std::string, std::string>>& receivers)
{
    CWlpData project;
    ASSERT_TRUE(project.ReadWlpProject(range.Proj("Anlage.wlp")));
    ASSERT_TRUE(project.SelGroup(cGroupEmpfangspunkt));
    for (size_t e = 0; e < receivers.size(); ++e) {
        ASSERT_TRUE(project.SelElement(static_cast<int32_t>(e)));
        ASSERT_TRUE(project.PutField("Name", receivers[e].first));
        ASSERT_TRUE(project.PutField(cFieldGebaeudeUmlaut, receivers[e].second));
    }
    ASSERT_TRUE(project.WriteWlpProject(range.Proj("Anlage.wlp")));
}

// The lines of the information window that name cut texts and names made equal.
std::vector<std::string> CutLines(const std::vector<std::string>& info)
{
    std::vector<std::string> lines;
    for (const std::string& line : info) {
        if (line.rfind(msg8527b.Text(), 0) == 0 || line.rfind(msg8527c.Text(), 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

// Copies the tables and shapes of an export into the GIS folder of another range.
void CopyExportInto(const std::string& exportFolder, ImportCase& range)
{
    for (const auto& entry : fs::directory_iterator(exportFolder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".dbf" || extension == ".shp" || extension == ".shx" || extension == ".cpg")
            fs::copy_file(entry.path(), range.mTemp.File("gis/") + entry.path().filename().string(),
                          fs::copy_options::overwrite_existing);
    }
}

// The export keeps the columns' widths (40 characters for a name, 15 for a receiver's
// building), but says what it cut: each cut text with its table, element and column, each
// pair of receivers whose names the cut made equal, and a warning as its last row instead of
// the success the dialog would add. Imported again, the cut building names a building the
// project does not have, and the import says so. A project whose texts all fit exports as
// before.
TEST(GisExportCut, CutTextsAreNamedAndTheExportEndsWithAWarning)
{
    const std::string name50 = "Empfangspunkt Nummer sechs am Felsfuss unten links 50";
    const std::string name51 = "Empfangspunkt Nummer sechs am Felsfuss unten rechts 51";
    const std::string building = "Scheune Sonnhalde";
    const std::string dashes(59, '-');
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> receivers;
        bool cut;
    } rows[] = {
        {"all texts fit", {{"Haus A;3", "Scheune"}, {"Haus B", ""}}, false},
        {"long names and a long building", {{name50, building}, {name51, building}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ImportCase range;
        // The building's name fits the 40 characters of the building table's name.
        range.WriteGis([&building](CWlpData& gis) {
            ASSERT_TRUE(gis.SelGroup("Bldg") && gis.SelElement(0));
            ASSERT_TRUE(gis.PutField("Name", building));
        });
        ASSERT_EQ(range.Import(), 0) << range.message;
        SetReceivers(range, row.receivers);

        ScriptedUi exportUi;
        fs::create_directories(range.mTemp.File("export"));
        std::string text;
        const int32_t code = Cp1252Export(range, range.mTemp.File("export"), text);
        CWlpData exported;
        ASSERT_TRUE(exported.ReadSHPproject(range.mTemp.File("export/Master.dbf")));
        if (!row.cut) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(text, "");
            EXPECT_EQ(CutLines(exportUi.info), std::vector<std::string>{});
            EXPECT_EQ(std::count(exportUi.info.begin(), exportUi.info.end(), msg8527a.Text()), 0);
            EXPECT_EQ(ValueOf(exported, "Recv", 0, "Name"), Astring{"Haus A"});
            continue;
        }
        EXPECT_EQ(code, 60);
        EXPECT_EQ(text, msg8527a.Text());
        const std::string cut40 = name50.substr(0, 40);
        ASSERT_EQ(cut40, name51.substr(0, 40));
        const auto quoted = [](const std::string& t) { return "\"" + t + "\""; };
        const std::vector<std::string> expected = {
            msg8527b.Text() + "Recv.dbf " + quoted(name50) + ", Name (40): " + quoted(name50) + " -> " + quoted(cut40),
            msg8527b.Text() + "Recv.dbf " + quoted(name50) + ", Gebaeude (15): " + quoted(building) + " -> " +
                quoted(building.substr(0, 15)),
            msg8527b.Text() + "Recv.dbf " + quoted(name51) + ", Name (40): " + quoted(name51) + " -> " + quoted(cut40),
            msg8527b.Text() + "Recv.dbf " + quoted(name51) + ", Gebaeude (15): " + quoted(building) + " -> " +
                quoted(building.substr(0, 15)),
            msg8527c.Text() + "Recv.dbf: " + quoted(name50) + ", " + quoted(name51) + " -> " + quoted(cut40),
        };
        EXPECT_EQ(CutLines(exportUi.info), expected);
        ASSERT_GE(exportUi.info.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(exportUi.info.end() - 3, exportUi.info.end()),
                  (std::vector<std::string>{dashes, msg8527a.Text(), dashes}));
        EXPECT_EQ(std::count(exportUi.info.begin(), exportUi.info.end(), msg8527.Text()), 0);
        // What a GIS program gets: the cut texts.
        EXPECT_EQ(ValueOf(exported, "Recv", 0, "Name"), Astring{cut40});
        EXPECT_EQ(ValueOf(exported, "Recv", 1, "Gebaeude"), Astring{"Scheune Sonnhal"});
        EXPECT_EQ(ValueOf(exported, "Bldg", 0, "Name"), Astring{building});

        // Imported again: both receivers carry the cut name and a building the project lacks,
        // and two receivers of one name are a project the calculation refuses: so does the
        // import, in the calculation's words, writing nothing.
        ImportCase again;
        again.WriteGis();
        CopyExportInto(range.mTemp.File("export"), again);
        EXPECT_EQ(again.Import(), 40);
        EXPECT_EQ(again.message.rfind(msg8342.Text() + " ", 0), 0u) << again.message;
        EXPECT_NE(again.message.find(cut40), std::string::npos) << again.message;
        EXPECT_EQ(again.ui->info.back(), msg8502.Text() + again.message);
        EXPECT_FALSE(fs::exists(again.mTemp.File("proj/Anlage.wlp")));
        const std::string unknown = msg8504a.Text() + quoted(cut40) + " -> " + quoted("Scheune Sonnhal");
        EXPECT_EQ(std::count(again.ui->info.begin(), again.ui->info.end(), unknown), 2) << unknown;
    }
}

// An import whose receiver names a building that the GIS project does not have says so,
// naming the receiver and the building; a building found as the rating program finds it (by
// name or id, without regard to case or surrounding blanks) or none at all gives no line.
TEST(GisImportBuildings, ReceiverOfABuildingTheProjectLacksIsNamed)
{
    struct Row {
        const char* building;
        bool named;
    } rows[] = {
        {"Scheune", false}, {" scheune ", false}, {"Scheune;7", false}, {"", false},
        {"Stall", true},    {"Scheunen", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.building);
        ImportCase range;
        range.WriteGis([&row](CWlpData& gis) {
            ASSERT_TRUE(gis.SelGroup("Recv") && gis.SelElement(0));
            ASSERT_TRUE(gis.PutField("Gebaeude", row.building));
        });
        ASSERT_EQ(range.Import(), 0) << range.message;
        std::vector<std::string> named;
        for (const std::string& line : range.ui->info) {
            if (line.rfind(msg8504a.Text(), 0) == 0)
                named.push_back(line);
        }
        EXPECT_EQ(named, row.named ? std::vector<std::string>{msg8504a.Text() + "\"Haus A;3\" -> \"" +
                                                              Trim(row.building) + "\""}
                                   : std::vector<std::string>{});
        EXPECT_EQ(range.ui->info[range.ui->info.size() - 3], msg8511.Text());
    }
}

// The level columns of the receivers in GDAL's listing of Recv.dbf: "column = value" per
// feature, in feature order.
std::map<std::string, std::vector<std::string>> OgrLevels(const std::string& table, const std::string& outFile)
{
    const std::string listing = ExportRunOgrinfo({"-q", "-al", "-geom=NO", table}, outFile);
    std::map<std::string, std::vector<std::string>> levels;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        const size_t type = line.find(" (Real) = ");
        if (type == std::string::npos)
            continue;
        levels[Trim(line.substr(0, type))].push_back(Trim(line.substr(type + 10)));
    }
    return levels;
}

// A level that was not computed is no 0 dB: without rating results the export leaves every
// level column of the receivers null, which GDAL shows as such and our reader reads as no
// value; with results the computed levels stand as before and the others stay null.
TEST_F(GisImport, LevelsNotComputedAreExportedAsNull)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    if (!Cp1252OgrinfoRuns(mTemp.File("ogr.txt")))
        GTEST_SKIP() << "ogrinfo (package gdal-bin) is missing";
    std::vector<std::string> columns = {"Lr_A7_Z", "Lr_A9_M", "LAE1", "LAE2"};
    for (const char* category : {"A", "B", "C", "D", "E", "F", "G"}) {
        columns.push_back(std::string("Li_") + category);
        columns.push_back(std::string("Lr") + static_cast<char>(category[0] - 'A' + 'a'));
    }

    // Without results.
    {
        ScriptedUi exportUi;
        fs::create_directories(mTemp.File("ohne"));
        std::string text;
        ASSERT_EQ(Cp1252Export(*this, mTemp.File("ohne"), text), 0) << text;
        const auto levels = OgrLevels(mTemp.File("ohne/Recv.dbf"), mTemp.File("ogr.txt"));
        for (const std::string& column : columns) {
            SCOPED_TRACE(column);
            ASSERT_EQ(levels.count(column), 1u);
            EXPECT_EQ(levels.at(column), (std::vector<std::string>{"(null)", "(null)"}));
        }
        CWlpData gis;
        ASSERT_TRUE(gis.ReadSHPproject(mTemp.File("ohne/Master.dbf")));
        EXPECT_EQ(ValueOf(gis, "Recv", 0, "Lr_A7_Z"), Astring{""});
        EXPECT_EQ(ValueOf(gis, "Recv", 1, "LAE2"), Astring{""});
    }

    // With annex-7 results for both receivers.
    CWlpData results;
    CreateResultMaster(results, "Anlage_A7p.dbf", "");
    results.SelGroup("A7res");
    for (const char* key : {"Empfangspu", "x", "y", "h", "Li(a)", "Lr"})
        results.CreateField(key, "");
    UpdateResultStruct(results);
    results.SelGroup("A7res");
    results.AddElement(Astring{"Haus A;3", "600100", "200050", "4.5", "50.25", "55.5"});
    results.AddElement(Astring{"Haus B", "600120", "200050", "2", "0", "48.25"});
    ASSERT_TRUE(results.WriteSHPgroup(Proj(""), 1));
    ScriptedUi exportUi;
    fs::create_directories(mTemp.File("mit"));
    CImportExport exporter;
    SMaster m;
    std::string text;
    ASSERT_EQ(exporter.ExportProjectPrepare(Proj("Anlage.wlp"), "", m.areas, m.buildings, m.topo, m.topo2, m.topo3,
                                            m.image, m.image2, m.image3, text),
              0);
    ASSERT_EQ(exporter.ExportProject("", "Anlage_A7p.dbf", "", "", "", mTemp.File("mit"), text), 0) << text;
    const auto levels = OgrLevels(mTemp.File("mit/Recv.dbf"), mTemp.File("ogr.txt"));
    for (const std::string& column : columns) {
        SCOPED_TRACE(column);
        ASSERT_EQ(levels.count(column), 1u);
        const std::vector<std::string> expected = column == "Lr_A7_Z" ? std::vector<std::string>{"55.50", "48.25"}
                                                  : column == "Li_A"  ? std::vector<std::string>{"50.25", "0.00"}
                                                                      : std::vector<std::string>{"(null)", "(null)"};
        EXPECT_EQ(levels.at(column), expected);
    }
}

// ---------------------------------------------------------------------------------------
// The example project: results joined to the receivers by name, and back again.

// The bundled example's project folder, copied into `folder`, with EP3 moved to the terrain's
// southern edge (inside the kernel's 67 m margin, so that the kernel leaves it out).
void CopyExampleProject(const std::string& folder)
{
    const fs::path example =
        (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage/Projekt").lexically_normal();
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(example))
        fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
    std::string project = ReadBytes(folder + "Schiessanlage.wlp");
    const std::string ep3 = "2612376\t1198227";
    ASSERT_NE(project.find(ep3), std::string::npos);
    project.replace(project.find(ep3), ep3.size(), "2612376\t1198030");
    ASSERT_TRUE(test_support::WriteBytes(folder + "Schiessanlage.wlp", project));
}

// The example's receivers as its project holds them (EP3 moved), in project order.
struct SExampleReceiver {
    std::string name;
    double x, y;
    std::string building;
};
const std::vector<SExampleReceiver>& ExampleReceivers()
{
    static const std::vector<SExampleReceiver> receivers = {
        {"EP1 Feld", 2612600, 1198700, ""},         {"EP2 hinter Wand", 2612605, 1198340, ""},
        {"EP3 Hof Sonnhalde", 2612376, 1198030, "Hof Sonnhalde"}, {"EP4 hinter Wald", 2612990, 1198095, ""},
        {"EP5 Rasterpunkt", 2612690, 1198570, ""},  {"EP6 Felsfuss", 2612400, 1198930, ""}};
    return receivers;
}

// A level per receiver and table, distinct for each, as the rating program would give it.
std::string ExampleLevel(const std::string& receiver, bool annex9)
{
    const auto& all = ExampleReceivers();
    const auto it = std::find_if(all.begin(), all.end(), [&](const SExampleReceiver& r) { return r.name == receiver; });
    return FormatFixed((annex9 ? 40.25 : 50.5) + 2.0 * static_cast<double>(it - all.begin()), 2);
}

// Writes the annex-7 and annex-9 result tables of the example into the project folder, as the
// rating program writes them: one row per receiver the kernel computed, the building as
// "-frei-" where there is none.
void WriteExampleResults(const std::string& folder, const std::vector<std::string>& a7, const std::vector<std::string>& a9)
{
    CWlpData results;
    CreateResultMaster(results, "Schiessanlage_A7p.dbf", "Schiessanlage_A9p.dbf");
    const auto rowOf = [](const std::string& name, const std::string& level) {
        const auto& all = ExampleReceivers();
        const auto it = std::find_if(all.begin(), all.end(), [&](const SExampleReceiver& r) { return r.name == name; });
        return Astring{name, FormatFixed(it->x, 1), FormatFixed(it->y, 1), "4.00",
                       it->building.empty() ? msg4241.Text() : it->building, level};
    };
    const std::pair<const char*, const std::vector<std::string>*> tables[] = {{"A7res", &a7}, {"A9res", &a9}};
    for (const auto& [group, names] : tables) {
        ASSERT_TRUE(results.SelGroup(group));
        for (const char* key : {"Empfangspu", "x", "y", "h", "Geb\xE4ude", "Lr"})
            results.CreateField(key, "");
    }
    UpdateResultStruct(results);
    for (int32_t g = 1; g <= 2; ++g) {
        const bool annex9 = g == 2;
        ASSERT_TRUE(results.SelGroup(annex9 ? "A9res" : "A7res"));
        for (const std::string& name : annex9 ? a9 : a7)
            results.AddElement(rowOf(name, ExampleLevel(name, annex9)));
        ASSERT_TRUE(results.WriteSHPgroup(folder, g));
    }
}

// Exports the example project of `folder` with both result tables into `exportFolder`.
int32_t ExportExample(const std::string& folder, const std::string& exportFolder, std::string& text)
{
    CImportExport exporter;
    SMaster m;
    const int32_t prepared = exporter.ExportProjectPrepare(folder + "Schiessanlage.wlp", "", m.areas, m.buildings,
                                                           m.topo, m.topo2, m.topo3, m.image, m.image2, m.image3, text);
    if (prepared != 0)
        return prepared;
    fs::create_directories(exportFolder);
    return exporter.ExportProject("", "Schiessanlage_A7p.dbf", "Schiessanlage_A9p.dbf", "", "", exportFolder, text);
}

// Each exported receiver stands at its own position with its own levels, whatever rows the
// result tables hold and in whatever order: the kernel left EP3 out (both tables lack it), or
// the annex-9 table lacks it while the annex-7 table has all six. A receiver without a row
// keeps its position with null levels, and the export names it for its table and closes with
// a warning instead of the success row.
TEST(GisExportResults, EachReceiverGetsTheResultsOfItsName)
{
    gLang = 0;
    const std::vector<std::string> withoutEp3 = {"EP1 Feld", "EP2 hinter Wand", "EP4 hinter Wald", "EP5 Rasterpunkt",
                                                 "EP6 Felsfuss"};
    std::vector<std::string> all;
    for (const SExampleReceiver& r : ExampleReceivers())
        all.push_back(r.name);
    const std::string dashes(59, '-');
    struct Row {
        const char* name;
        std::vector<std::string> a7, a9;
        std::vector<std::string> lines;
    } rows[] = {
        {"kernel left EP3 out", withoutEp3, withoutEp3,
         {msg8527d.Text() + "Schiessanlage_A7p.dbf \"EP3 Hof Sonnhalde\"",
          msg8527d.Text() + "Schiessanlage_A9p.dbf \"EP3 Hof Sonnhalde\""}},
        {"annex-9 table lacks EP3, rows in another order", all,
         {"EP6 Felsfuss", "EP5 Rasterpunkt", "EP4 hinter Wald", "EP2 hinter Wand", "EP1 Feld"},
         {msg8527d.Text() + "Schiessanlage_A9p.dbf \"EP3 Hof Sonnhalde\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp("gisexpres");
        CopyExampleProject(temp.File("proj/"));
        WriteExampleResults(temp.File("proj/"), row.a7, row.a9);
        ScriptedUi ui;
        std::string text;
        ASSERT_EQ(ExportExample(temp.File("proj/"), temp.File("export/"), text), CImportExport::kExportCompletedWithWarnings)
            << text;
        EXPECT_EQ(text, msg8527f.Text());
        std::vector<std::string> named;
        for (const std::string& line : ui.info) {
            if (line.rfind(msg8527d.Text(), 0) == 0 || line.rfind(msg8527e.Text(), 0) == 0)
                named.push_back(line);
        }
        EXPECT_EQ(named, row.lines);
        ASSERT_GE(ui.info.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(ui.info.end() - 3, ui.info.end()),
                  (std::vector<std::string>{dashes, msg8527f.Text(), dashes}));

        CWlpData gis;
        ASSERT_TRUE(gis.ReadSHPproject(temp.File("export/Master.dbf")));
        const Cgroup& recv = gis.Groups()[static_cast<size_t>(GroupIndex("Recv", gis.Groups()))];
        ASSERT_EQ(recv.ElemArr.size(), ExampleReceivers().size());
        for (size_t e = 0; e < recv.ElemArr.size(); ++e) {
            const SExampleReceiver& r = ExampleReceivers()[e];
            SCOPED_TRACE(r.name);
            EXPECT_EQ(ValueOf(gis, "Recv", e, "Name"), Astring{r.name});
            ASSERT_EQ(recv.ElemArr[e].PolyLine.size(), 1u);
            // The shapes hold the coordinates as written: well below a millimetre.
            EXPECT_NEAR(std::stod(recv.ElemArr[e].PolyLine[0].at(0)), r.x, 1e-3);
            EXPECT_NEAR(std::stod(recv.ElemArr[e].PolyLine[0].at(1)), r.y, 1e-3);
            const bool inA7 = std::count(row.a7.begin(), row.a7.end(), r.name) == 1;
            const bool inA9 = std::count(row.a9.begin(), row.a9.end(), r.name) == 1;
            EXPECT_EQ(ValueOf(gis, "Recv", e, "Lr_A7_Z"), Astring{inA7 ? ExampleLevel(r.name, false) : ""});
            EXPECT_EQ(ValueOf(gis, "Recv", e, "Lr_A9_M"), Astring{inA9 ? ExampleLevel(r.name, true) : ""});
            EXPECT_EQ(ValueOf(gis, "Recv", e, "Gebaeude"), Astring{r.building});
        }
    }
}

// The example with annex-7 and annex-9 results of all receivers, exported and imported again
// into a new project: the receivers' building fields are the project's (EP3 in "Hof
// Sonnhalde", the others in none), no receiver is said to name a building the project lacks,
// and the import closes as a success.
TEST(GisExportResults, RoundTripKeepsTheReceiversBuildings)
{
    gLang = 0;
    std::vector<std::string> all;
    for (const SExampleReceiver& r : ExampleReceivers())
        all.push_back(r.name);
    TempFolder temp("gisroundtrip");
    CopyExampleProject(temp.File("proj/"));
    WriteExampleResults(temp.File("proj/"), all, all);
    {
        ScriptedUi ui;
        std::string text;
        ASSERT_EQ(ExportExample(temp.File("proj/"), temp.File("gis/"), text), 0) << text;
    }
    CImportExport importer;
    SMaster m;
    std::string message, frontEnd;
    ASSERT_EQ(importer.ImportGISprojectMaster(temp.File("gis"), m.topo, m.topo2, m.topo3, m.image, m.image2, m.image3,
                                              m.areas, m.buildings, m.project, m.kernel, frontEnd, message),
              0)
        << message;
    ASSERT_EQ(importer.ChangeGISprojectMaster(m.topo, m.topo2, m.topo3, m.image, m.image2, m.image3, m.areas,
                                              m.buildings, temp.File("neu/Schiessanlage.wlp"), "", message),
              0);
    for (bool* item : {&importer.mDoProject, &importer.mDoTopo, &importer.mDoImag, &importer.mDoArea, &importer.mDoBldg})
        *item = true;
    ScriptedUi ui({mrNo});
    ASSERT_EQ(importer.ImportGISprojectData(message), 0) << message;
    for (const std::string& line : ui.info)
        EXPECT_NE(line.rfind(msg8504a.Text(), 0), 0u) << line;
    ASSERT_GE(ui.info.size(), 3u);
    EXPECT_EQ(ui.info[ui.info.size() - 3], msg8511.Text());
    CWlpData project;
    ASSERT_TRUE(project.ReadWlpProject(temp.File("neu/Schiessanlage.wlp")));
    for (size_t e = 0; e < ExampleReceivers().size(); ++e) {
        SCOPED_TRACE(ExampleReceivers()[e].name);
        EXPECT_EQ(ValueOf(project, cGroupEmpfangspunkt, e, "Name"), Astring{ExampleReceivers()[e].name});
        const Astring building = ValueOf(project, cGroupEmpfangspunkt, e, cFieldGebaeudeUmlaut);
        EXPECT_EQ(building.empty() ? std::string() : building[0], ExampleReceivers()[e].building);
    }
}

// A GIS set whose receivers carry the rating results' "no building" text, in any of the three
// languages (as exports wrote it into Recv.Gebaeude): the import reads it as no building,
// the field stays empty, and nothing is said about a building the project lacks.
TEST(GisImportBuildings, NoBuildingTextOfTheResultsIsNoBuilding)
{
    for (const std::string& text : {msg4241[0], msg4241[1], " " + msg4241[2] + " ", std::string("-FREI-")}) {
        SCOPED_TRACE(text);
        ImportCase range;
        range.WriteGis([&text](CWlpData& gis) {
            ASSERT_TRUE(gis.SelGroup("Recv") && gis.SelElement(0));
            ASSERT_TRUE(gis.PutField("Gebaeude", text));
        });
        ASSERT_EQ(range.Import(), 0) << range.message;
        for (const std::string& line : range.ui->info)
            EXPECT_NE(line.rfind(msg8504a.Text(), 0), 0u) << line;
        CWlpData project;
        ASSERT_TRUE(project.ReadWlpProject(range.Proj("Anlage.wlp")));
        const Astring building = ValueOf(project, cGroupEmpfangspunkt, 0, cFieldGebaeudeUmlaut);
        EXPECT_TRUE(building.empty() || Trim(building[0]).empty()) << building[0];
    }
}

// An export into a folder its user may not write names each table it could not write, the
// master among them, in the information window (from which the dialog's box takes them) and
// in the abort line. The tests run as root, for whom every folder is writable: the export
// then runs in a child as an unprivileged user.
TEST_F(GisImport, ExportIntoAReadOnlyFolderNamesEachTable)
{
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::string folder = mTemp.File("schreibgeschuetzt/");
    fs::create_directories(folder);
    fs::permissions(mTemp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    CImportExport exporter;
    ScriptedUi prepareUi;
    SMaster m;
    std::string text;
    ASSERT_EQ(exporter.ExportProjectPrepare(Proj("Anlage.wlp"), "", m.areas, m.buildings, m.topo, m.topo2, m.topo3,
                                            m.image, m.image2, m.image3, text),
              0);
    // 0 when the export failed as it should; otherwise which check failed.
    const auto run = [&]() {
        ScriptedUi ui;
        std::string abortText;
        if (exporter.ExportProject("", "", "", "", "", folder, abortText) != 140)
            return 1;
        for (const char* table : {"Master.dbf", "Recv.dbf", "Srcs.dbf"}) {
            const std::string line =
                msgWriteErr.Text() + folder + table + " (" + FileFailureCause(FileAction::Write, EACCES) + ")";
            if (std::count(ui.info.begin(), ui.info.end(), line) != 1)
                return 2;
            if (abortText.find(table) == std::string::npos)
                return 3;
        }
        if (abortText.rfind(msg8354.Text(), 0) != 0 || ui.info.back() != msg8528.Text() + abortText)
            return 4;
        return 0;
    };
    EXPECT_EQ(test_support::CanActAsAnotherUser() ? test_support::RunAsNobody(run) : run(), 0);
    EXPECT_TRUE(fs::is_empty(folder));
}

// Writes of the import and the export on a disk that is full but still has some room: the
// map picture (200 KB) does not fit into the 100 KB left, and its failure names the picture
// and the cause taken from the failing write, although the disk has room again once its
// temporary is gone. No temporary stays; an export leaves the folder as it was.
TEST(GisFullDisk, ACopyThatDoesNotFitIsNamedWithTheCause)
{
    const std::string picture(200 * 1024, 'k');
    for (const bool import : {true, false}) {
        SCOPED_TRACE(import ? "import" : "export");
        test_support::SmallFileSystem disk(1024 * 1024);
        if (!disk.Mounted())
            GTEST_SKIP() << "a file system of its own needs root";
        ImportCase t;
        t.mTemp.Write("gis/karte.tif", picture);
        if (import)
            t.mMaster.project = disk.Folder() + "proj/Anlage.wlp";
        t.WriteGis();
        std::map<std::string, std::string> before;
        std::string file = disk.Folder() + "proj/bild/karte.tif";
        std::vector<std::string> info;
        if (import) {
            ASSERT_TRUE(disk.FillLeaving(100 * 1024));
            EXPECT_EQ(t.Import(), 0) << t.message;
            EXPECT_EQ(t.ui->info[t.ui->info.size() - 3], msg8511a.Text());
            info = t.ui->info;
        } else {
            ASSERT_EQ(t.Import(), 0) << t.message;
            ASSERT_TRUE(disk.FillLeaving(100 * 1024));
            before = FolderBytes(disk.Path());
            file = disk.Folder() + "karte.tif";
            ScriptedUi exportUi;
            std::string text;
            EXPECT_EQ(Cp1252Export(t, disk.Folder(), text), 140);
            // The tables of the set may not fit either after the picture: they are named after it.
            EXPECT_EQ(text.rfind(msg8354.Text() + " karte.tif", 0), 0u) << text;
            EXPECT_EQ(FolderBytes(disk.Path()), before);
            info = exportUi.info;
        }
        EXPECT_GT(disk.FreeBytes(), 0u); // the cause is not that nothing is left
        const std::string line = FileFailureText(FileAction::Write, file, ENOSPC);
        EXPECT_NE(std::find(info.begin(), info.end(), line), info.end()) << line;
        // Every file named as not written (tables of the set after the picture too) has the cause.
        const std::string cause = " (" + FileFailureCause(FileAction::Write, ENOSPC) + ")";
        for (const std::string& named : info) {
            if (named.starts_with(msgWriteErr.Text())) {
                EXPECT_TRUE(named.ends_with(cause)) << named;
            }
        }
        EXPECT_FALSE(fs::exists(file));
        for (const auto& [name, bytes] : FolderBytes(disk.Path()))
            EXPECT_EQ(name.find("~quarvel"), std::string::npos) << name;
    }
}

// An import into a project folder its user may not write names the folder or file it could
// not write and the cause, in the window and in the abort's message, instead of the step's
// words alone. The tests run as root: the import runs in a child as an unprivileged user.
TEST(GisImportReadOnly, AFolderTheUserMayNotWriteIsNamedWithTheCause)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "root ignores permissions; the import needs another user";
    const struct {
        const char* name;
        bool tablesFolder; // the tables' folder is there (and may not be written either)
    } rows[] = {{"the tables' folder cannot be made", false}, {"the tables' folder may not be written", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ImportCase t;
        t.WriteGis();
        if (row.tablesFolder)
            fs::create_directories(t.Proj("tab"));
        fs::permissions(t.mTemp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
        const std::string last = row.tablesFolder
                                     ? FileFailureText(FileAction::Write, t.Proj("tab/Gebaeude.txt"), EACCES)
                                     : FileFailureText(FileAction::MakeFolder, t.Proj("tab/"), EACCES);
        // 0 when the import failed as it should; otherwise which check failed.
        const auto run = [&]() {
            if (t.Import() != 100)
                return 1;
            if (t.message != msg8345.Text() + " " + last)
                return 2;
            if (std::count(t.ui->info.begin(), t.ui->info.end(), last) != 1)
                return 3;
            return t.ui->info.back() == msg8502.Text() + t.message ? 0 : 4;
        };
        EXPECT_EQ(test_support::RunAsNobody(run), 0);
        EXPECT_EQ(fs::exists(t.Proj("tab")), row.tablesFolder);
        EXPECT_FALSE(fs::exists(t.Proj("Anlage.wlp")));
    }
}

// The journals of an import's set that a run killed between its renames left in `folder`.
int JournalsIn(const std::string& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().ends_with(".~quarvelset") ? 1 : 0;
    return count;
}

// Master values that name the project's folder with "." steps ("./terrain.asc") and the
// parameter file the kernel's path file names without them are files of one folder: the set
// of the import keeps one record there.
TEST_F(GisImport, OneFolderOfTheImportHasOneRecord)
{
    mTemp.Write("k/PathsQuarvel.txt", "PARAMETER\tquarvelParameter.txt\r\nOUTBASICPFAD\tOut/Basis/\r\n");
    mMaster.topo = "./terrain.asc";
    mMaster.areas = "./tab/./Flaechen.txt";
    mMaster.project = mTemp.File("proj/./Anlage.wlp");
    WriteGis();
    for (const char* member : {"Anlage.wlp", "terrain.asc", "quarvelParameter.txt", "tab/Flaechen.txt"})
        mTemp.Write(std::string("proj/") + member, "former");

    ASSERT_TRUE(ImportKilledBetweenRenames()) << "the import passed no point between its renames";
    EXPECT_EQ(JournalsIn(Proj("")), 1);
    EXPECT_EQ(JournalsIn(Proj("tab")), 1);

    ASSERT_EQ(Import(), 0) << message;
    EXPECT_EQ(engine.ProjectPathName(), Proj("Anlage.wlp"));
    EXPECT_EQ(JournalsIn(Proj("")), 0);
    EXPECT_EQ(ReadBytes(Proj("terrain.asc")), gis_test::PlaneGridText());
}

// What a run in a child held for another user's preparations left: whether it ended by itself
// (an open that waits is ended by an alarm instead), its code and its information window.
struct SHeldRun {
    bool ended = false;
    int32_t code = -1;
    std::vector<std::string> info;
};

// Runs `run` (which returns its code and fills its window's lines) in a forked child that
// stops itself at once; while it is held, `prepare` gets its process id, which the names of
// its temporaries carry; then it goes on under an alarm, so that no wait can hold the suite.
SHeldRun RunHeld(const std::string& report, const std::function<void(pid_t)>& prepare,
                 const std::function<int32_t(std::vector<std::string>&)>& run)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        raise(SIGSTOP);
        alarm(60);
        std::vector<std::string> info;
        const int32_t code = run(info);
        std::string text = std::to_string(code) + "\n";
        for (const std::string& line : info)
            text += line + "\n";
        const int fd = ::open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(fd >= 0 && ::close(fd) == 0 && written ? 0 : 1);
    }
    SHeldRun held;
    if (child < 0 || !test_support::WaitUntilStopped(child))
        return held;
    prepare(child);
    kill(child, SIGCONT);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    held.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream lines(held.ended ? ReadBytes(report) : std::string());
    std::string line;
    if (std::getline(lines, line))
        held.code = std::stoi(line);
    while (std::getline(lines, line))
        held.info.push_back(line);
    return held;
}

// A name of a row with each "<pid>" replaced by the run's process id.
std::string WithPid(std::string name, pid_t pid)
{
    for (std::size_t at = name.find("<pid>"); at != std::string::npos; at = name.find("<pid>", at))
        name.replace(at, 5, std::to_string(pid));
    return name;
}

// An entry that "nobody" put under a name a run of root's reads or writes in a folder others
// may write: a link to root's private file, a link to root's private folder (a folder on the
// way), or a pipe. `named` is the entry a refusal names (a temporary by its file's name) with
// `cause` (the export then fails, the import may go on without that file); none when the run
// must complete with the entry in place.
struct SForeignEntry {
    const char* entry;
    enum { FileLink, FolderLink, Pipe } kind;
    const char* named;
    int cause;
    // A file that could not be read is named as read, one not written as written.
    FileAction action = FileAction::Write;
    // The words of the step that the line begins with, when it names a step.
    const Alangu* step = nullptr;
};

// Runs `run` once for each entry of `rows` in the case's folders, made 0777 and then 1777
// (the private folder of root's excepted): root's file and folder stay byte for byte, no run
// waits, and every refusal names its entry and cause. What stood under an entry's name is put
// back after the row.
void RunBesideForeignEntries(ImportCase& range, const std::vector<SForeignEntry>& rows,
                             const std::function<int32_t(std::vector<std::string>&)>& run,
                             const std::function<void()>& afterRow)
{
    const std::string privat = range.mTemp.File("privat");
    range.mTemp.Write("privat/notizen.txt", "Notizen von root\n");
    const std::string report = range.mTemp.File("bericht.txt");
    for (const fs::perms mode : {fs::perms::all, fs::perms::all | fs::perms::sticky_bit}) {
        test_support::OpenFoldersToAllUsers(range.mTemp.Path());
        for (const auto& entry : fs::recursive_directory_iterator(range.mTemp.Path()))
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), mode);
        fs::permissions(range.mTemp.Path(), mode);
        fs::permissions(privat, fs::perms::owner_all);
        fs::permissions(privat + "/notizen.txt", fs::perms::owner_read | fs::perms::owner_write);
        const std::map<std::string, std::string> before = FolderBytes(privat);
        for (const SForeignEntry& row : rows) {
            SCOPED_TRACE(std::string(row.entry) + ((mode & fs::perms::sticky_bit) != fs::perms::none ? " (1777)" : " (0777)"));
            std::string placed;
            std::string aside;
            const auto prepare = [&](pid_t pid) {
                placed = range.mTemp.File(WithPid(row.entry, pid));
                if (fs::exists(fs::symlink_status(placed))) {
                    aside = placed + ".beiseite";
                    fs::rename(placed, aside);
                }
                const int made = test_support::RunAsNobody([&] {
                    if (row.kind == SForeignEntry::Pipe)
                        return mkfifo(placed.c_str(), 0666) == 0 ? 0 : 1;
                    const std::string target = row.kind == SForeignEntry::FolderLink ? privat : privat + "/notizen.txt";
                    return symlink(target.c_str(), placed.c_str()) == 0 ? 0 : 1;
                });
                ASSERT_EQ(made, 0) << placed;
            };
            pid_t runPid = 0;
            const SHeldRun held = RunHeld(report, [&](pid_t pid) { runPid = pid; prepare(pid); }, run);
            EXPECT_TRUE(held.ended) << "the run waited or failed";
            EXPECT_EQ(FolderBytes(privat), before);
            if (row.named == nullptr) {
                EXPECT_EQ(held.code, 0) << testing::PrintToString(held.info);
            } else {
                const std::string line = (row.step != nullptr ? row.step->Text() + " " : std::string()) +
                                         (row.action == FileAction::Read          ? msgReadErr
                                          : row.action == FileAction::MakeFolder ? msgFileFailMakeFolder
                                                                                 : msgWriteErr)
                                             .Text() +
                                         range.mTemp.File(WithPid(row.named, runPid)) + " (" +
                                         FileFailureCause(row.action, row.cause) + ")";
                EXPECT_NE(std::find(held.info.begin(), held.info.end(), line), held.info.end())
                    << line << "\n" << testing::PrintToString(held.info);
            }
            std::error_code ignored;
            fs::remove(placed, ignored);
            if (!aside.empty())
                fs::rename(aside, placed);
            fs::remove(report, ignored);
            afterRow();
        }
    }
}

// Root's export of a project into a GIS folder that other users may write: "nobody" has put a
// link to root's private notes or folder, or a pipe, at a name the export writes (a table, a
// shapefile, a copy, their temporaries, the set's record, the folder of the new set) or reads
// (the saved GIS contents, a picture). No link of theirs is followed, no pipe waited on, and
// root's notes are neither written nor copied into the set.
TEST_F(GisImport, AnExportBesideAnotherUsersLinksAndPipesKeepsRootsFilesAndWaitsOnNothing)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "acting as another user needs root";
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    fs::create_directories(mTemp.File("export"));
    const std::vector<SForeignEntry> rows = {
        {"export/Master.dbf", SForeignEntry::FileLink, "export/Master.dbf", platform::kForeignLinkError},
        {"export/Recv.shp", SForeignEntry::FileLink, "export/Recv.shp", platform::kForeignLinkError},
        {"export/terrain.asc", SForeignEntry::FileLink, "export/terrain.asc", platform::kForeignLinkError},
        // A link under a temporary's name is cleared away with the temporaries left there.
        {"export/terrain.asc.~quarvel<pid>.part", SForeignEntry::FileLink, nullptr, 0},
        {"export/Master.dbf.~quarvel<pid>.part.dbf", SForeignEntry::FileLink, nullptr, 0},
        {"export/Master.dbf.~quarvelset", SForeignEntry::FileLink, nullptr, 0},
        {"export/GIS.~quarvel<pid>.part", SForeignEntry::FolderLink, nullptr, 0},
        {"export/Master.dbf", SForeignEntry::Pipe, nullptr, 0},
        // The temporaries and the folder of the new set are made under names no one foresees.
        {"export/terrain.asc.~quarvel<pid>.part", SForeignEntry::Pipe, nullptr, 0},
        {"export/GIS.~quarvel<pid>.part", SForeignEntry::Pipe, nullptr, 0},
        {"proj/ImpExp/GISimportSave.txt", SForeignEntry::Pipe, nullptr, 0},
        {"proj/bild/karte.tif", SForeignEntry::Pipe, nullptr, 0},
        {"proj/bild/karte.tif", SForeignEntry::FileLink, "proj/bild/karte.tif", platform::kForeignLinkError,
         FileAction::Read},
    };
    RunBesideForeignEntries(
        *this, rows,
        [this](std::vector<std::string>& info) {
            ScriptedUi exportUi;
            std::string text;
            const int32_t code = Cp1252Export(*this, mTemp.File("export/"), text);
            info = exportUi.info;
            return code;
        },
        [this] {
            for (const auto& entry : fs::directory_iterator(mTemp.File("export")))
                fs::remove_all(entry.path());
        });
}

// Root's import of a GIS set into a project folder that other users may write: "nobody" has
// put a link to root's private notes or folder, or a pipe, at a name the import writes (the
// project, its operating data, a copy, their temporaries, the saved GIS contents, a folder on
// the way) or reads. No link of theirs is followed, no pipe waited on, and each refused file
// is named with its cause.
TEST_F(GisImport, AnImportBesideAnotherUsersLinksAndPipesKeepsRootsFilesAndWaitsOnNothing)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "acting as another user needs root";
    WriteGis();
    ASSERT_EQ(Import(), 0) << message;
    const std::vector<SForeignEntry> rows = {
        {"proj/Anlage.wlp", SForeignEntry::FileLink, "proj/Anlage.wlp", platform::kForeignLinkError},
        // A link under a temporary's name is cleared away with the temporaries left there.
        {"proj/Anlage.wlp.~quarvel<pid>.part", SForeignEntry::FileLink, nullptr, 0},
        {"proj/topo/terrain.asc.~quarvel<pid>.part", SForeignEntry::FileLink, nullptr, 0},
        {"proj/ImpExp/GISimportSave.txt", SForeignEntry::FileLink, "proj/ImpExp/GISimportSave.txt",
         platform::kForeignLinkError},
        // The folder of the text tables is made by the rule: the link is refused there.
        {"proj/tab", SForeignEntry::FolderLink, "proj/tab", platform::kForeignLinkError, FileAction::MakeFolder},
        {"proj/ImpExp", SForeignEntry::FolderLink, "proj/ImpExp", platform::kForeignLinkError, FileAction::Write,
         &msg8658},
        {"gis/karte.tif", SForeignEntry::FileLink, "gis/karte.tif", platform::kForeignLinkError, FileAction::Read},
        {"proj/Anlage.wlp", SForeignEntry::Pipe, nullptr, 0},
        {"proj/Anlage_BetriebA7.txt.~quarvel<pid>.part", SForeignEntry::Pipe, nullptr, 0},
        // The temporaries are made under names no one foresees, also where a writer of the set
        // writes its own temporary beside the one it is given.
        {"proj/bild/karte.tif.~quarvel<pid>.part", SForeignEntry::Pipe, nullptr, 0},
        {"proj/Anlage.wlp.~quarvel<pid>.part.~quarvel<pid>.part", SForeignEntry::FileLink, nullptr, 0},
        {"gis/Srcs.prj", SForeignEntry::Pipe, nullptr, 0},
        {"k/PathsQuarvel.txt", SForeignEntry::Pipe, nullptr, 0},
    };
    RunBesideForeignEntries(
        *this, rows,
        [this](std::vector<std::string>& info) {
            const int32_t code = Import();
            info = ui->info;
            return code;
        },
        [] {});
}

} // namespace
