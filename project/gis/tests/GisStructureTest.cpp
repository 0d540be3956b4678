// Tests of the declared structures of the GIS exchange against their tables, a GIS project
// written from them and read by shapelib's dbfdump, and the operating data copied into the
// GIS tables.
#include "project/gis/GisStructure.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "formats/WlpData.h"
#include "platform/tests/support/TempFolder.h"

// Each case builds its own CWlpData through the declaring functions and compares the groups it
// finds there with literal lists kept here, so a changed table has to be changed in both places.
// GroupOf and DefOf look groups and column definitions up by key, which keeps most checks
// independent of position. One case writes a project to a temporary folder and runs dbfdump on it,
// so that program must be on the PATH. Another fills a GIS and a front-end structure with
// SourcesFor, loads text files into the first and reads the result back with ValuesOf. The result
// tables are checked last, with fields created by hand in place of a table read from disk.
extern char** environ;

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

// An unknown key is recorded as a failure and the first group is returned, because gtest's ASSERT
// macros cannot be used in a function that returns a value. The data therefore needs at least one
// group. The reference points into data and must not be kept across a new declaration.
const Cgroup& GroupOf(const CWlpData& data, const std::string& key)
{
    const int32_t index = GroupIndex(key, data.Groups());
    EXPECT_GE(index, 0) << key;
    return data.Groups()[static_cast<size_t>(index < 0 ? 0 : index)];
}

// Searches the definitions, not FieldKeys, so it also shows that a definition carries the expected
// key. A missing key falls back to the first definition, so the group needs at least one.
const RFieldDef& DefOf(const Cgroup& group, const std::string& key)
{
    const int32_t index = FieldIndex(key, group.FieldDefs);
    EXPECT_GE(index, 0) << key;
    return group.FieldDefs[static_cast<size_t>(index < 0 ? 0 : index)];
}

TEST(GisStructure, FrontEndStructureHasItsEightGroups)
{
    CWlpData data;
    CreateProjectStructGUI(data);
    // The order matters here: keys, gis and counts are read in parallel with the group index. The
    // umlauts are single Latin-1 bytes, not UTF-8.
    const std::vector<std::string> keys = {"Globale_Daten", "Empfangspunkt", "Quelle", "Sch\xFCtzenhaus",
                                           "Hochblende",    "Hindernis",     "L\xE4rmkarte", "Meteosituation"};
    const std::vector<std::string> gis = {"Master", "Recv", "Srcs", "Stand", "Barh", "Barr", "Rade", "Mteo"};
    const size_t counts[] = {9, 4, 5, 14, 3, 3, 4, 9};
    // Fatal on purpose, since the loop below indexes eight groups.
    ASSERT_EQ(data.Groups().size(), 8u);
    for (size_t g = 0; g < 8; ++g) {
        SCOPED_TRACE(keys[g]);
        EXPECT_EQ(data.Groups()[g].GroupKey, keys[g]);
        EXPECT_EQ(data.Groups()[g].GroupAltKey, gis[g]);
        EXPECT_EQ(data.Groups()[g].FieldKeys.size(), counts[g]);
        EXPECT_EQ(data.Groups()[g].FieldAltKeys.size(), counts[g]);
    }
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the "c" of "chen" would become part of \xE4. The "B" of "Boden" further down needs
    // the same split.
    EXPECT_EQ(data.Groups()[0].FieldKeys[6], "Prim\xE4rfl\xE4"
                                             "chen");
    EXPECT_EQ(data.Groups()[2].FieldAltKeys, (Astring{"Name", "Bemerkung", "*", "*", "Waffenbez"}));
    EXPECT_EQ(data.Groups()[6].FieldKeys[3], "H\xFC"
                                             "Boden");
    EXPECT_EQ(data.Groups()[6].PolyKey, "Koor");
    EXPECT_EQ(data.Groups()[2].PolyKey, "");

    CWlpData relAbs;
    CreateRelAbsStructGUI(relAbs);
    ASSERT_EQ(relAbs.Groups().size(), 8u);
    for (size_t g = 0; g < 8; ++g) {
        SCOPED_TRACE(keys[g]);
        // Only groups 1 to 5, Empfangspunkt to Hindernis, carry the single field "Absolut"; the
        // other three are declared with no fields at all.
        const bool flag = g >= 1 && g <= 5;
        EXPECT_EQ(relAbs.Groups()[g].FieldKeys, flag ? Astring{"Absolut"} : Astring{});
        EXPECT_EQ(relAbs.Groups()[g].GroupAltKey, gis[g]);
    }
    EXPECT_EQ(relAbs.Groups()[1].FieldAltKeys, Astring{"DK_Habs"});
}

TEST(GisStructure, GisStructureFollowsItsTables)
{
    CWlpData data;
    ASSERT_TRUE(CreateProjectStructGIS(data));
    const Astring groupKeys = {"Topo",  "Topo2", "Topo3", "GeoTiff", "GeoTiff2", "GeoTiff3", "AreaTxt",
                               "BldgTxt", "Bemerkung", "Area", "Bldg", "Srcs", "Barr", "Stand", "Barh", "Recv",
                               "Rade", "Mteo", "Time", "K_korr", "Guipath", "Kernel", "WlpPath", "RasZ", "RasM"};
    // Master plus the 25 groups named in groupKeys.
    ASSERT_EQ(data.Groups().size(), 26u);
    const Cgroup& master = data.Groups()[0];
    EXPECT_EQ(master.GroupKey, "Master");
    EXPECT_EQ(master.GroupAltKey, "Globale_Daten");
    EXPECT_EQ(master.FieldKeys, groupKeys);
    // Master's fields name the other groups in order: field 0, "Topo", belongs to group 1, and
    // field 24, "RasM", to group 25.
    for (size_t g = 0; g < groupKeys.size(); ++g)
        EXPECT_EQ(data.Groups()[g + 1].GroupKey, groupKeys[g]);
    EXPECT_EQ(master.FieldAltKeys[6], "Prim\xE4rfl\xE4"
                                      "chen");
    EXPECT_EQ(master.FieldAltKeys[9], "-");
    for (const RFieldDef& def : master.FieldDefs) {
        EXPECT_EQ(def.FieldType, ftString);
        EXPECT_EQ(def.Width, 255);
    }

    // One row for each group checked: the expected SHPtype, DoWrite, number of columns and
    // PolyKey. The column count is compared with both FieldKeys and FieldDefs, which must stay the
    // same length.
    struct Shape {
        const char* group;
        int32_t type;
        bool written;
        size_t columns;
        const char* poly;
    } shapes[] = {
        {"Area", 5, true, 4, ""},   {"Bldg", 15, true, 10, ""},  {"Srcs", 13, true, 13, "Koor"},
        {"Barr", 13, true, 5, "Koor"}, {"Stand", 13, true, 15, "Koor"}, {"Barh", 13, true, 5, "Koor"},
        {"Recv", 11, true, 36, "Koor"}, {"Rade", 5, true, 5, "Koor"}, {"Mteo", 0, true, 10, ""},
        {"Time", 0, true, 14, ""},  {"K_korr", 0, false, 7, ""}, {"Topo", 0, false, 0, ""},
        {"RasM", 0, false, 0, ""},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.group);
        const Cgroup& group = GroupOf(data, s.group);
        EXPECT_EQ(group.SHPtype, s.type);
        EXPECT_EQ(group.DoWrite, s.written);
        EXPECT_EQ(group.FieldKeys.size(), s.columns);
        EXPECT_EQ(group.FieldDefs.size(), s.columns);
        EXPECT_EQ(group.PolyKey, s.poly);
    }

    // A sample of columns, not the whole tables. Width and decimals reach the written file: A7_MA
    // with 12 and 1 shows up again in the dbfdump test as "Width=12, Decimals=1".
    struct Column {
        const char* group;
        const char* key;
        const char* alt;
        TFieldType type;
        int32_t width;
        int32_t decimals;
    } columns[] = {
        {"Area", "Name", "ObjectID", ftString, 40, 0},   {"Area", "Groesse", "Groesse", ftDouble, 14, 2},
        {"Srcs", "ID", "-", ftString, 40, 0},            {"Srcs", "Bemerkung", "#Bemerkung", ftString, 255, 0},
        {"Srcs", "A7_MA", "-", ftDouble, 12, 1},         {"Srcs", "Waffenbez", "Waffe", ftString, 40, 0},
        {"Stand", "H", "-", ftDouble, 9, 2},             {"Stand", "Tiefe", "Tiefe", ftDouble, 7, 2},
        {"Recv", "Gebaeude", "Geb\xE4ude", ftString, 15, 0}, {"Recv", "LAE2", "-", ftDouble, 7, 2},
        {"Rade", "Raster", "Raster", ftInteger, 5, 0},   {"Rade", "H", "H\xF6he", ftDouble, 10, 3},
        {"Mteo", "WindDir", "Windrichtung", ftInteger, 5, 0}, {"Mteo", "HN", "Haeuf_Nacht", ftDouble, 5, 2},
        {"Time", "DsG", "-", ftDouble, 8, 2},            {"K_korr", "KG", "-", ftDouble, 7, 2},
        {"Bldg", "Nutzung", "#Nutzung", ftString, 80, 0},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(std::string(c.group) + " " + c.key);
        const Cgroup& group = GroupOf(data, c.group);
        // The position in FieldKeys also selects the entry in FieldAltKeys, so the two lists must
        // run in parallel.
        const int32_t field = FieldIndex(c.key, group.FieldKeys);
        ASSERT_GE(field, 0);
        EXPECT_EQ(group.FieldAltKeys[static_cast<size_t>(field)], c.alt);
        const RFieldDef& def = DefOf(group, c.key);
        EXPECT_EQ(def.FieldType, c.type);
        EXPECT_EQ(def.Width, c.width);
        EXPECT_EQ(def.Decimals, c.decimals);
    }

    // Declaring again changes nothing.
    ASSERT_TRUE(CreateProjectStructGIS(data));
    // Appending instead of rebuilding would give 52 groups here.
    EXPECT_EQ(data.Groups().size(), 26u);
    EXPECT_EQ(GroupOf(data, "Recv").FieldDefs.size(), 36u);
}

// Runs a program (no shell, standard input /dev/null) and gives back its standard output.
std::string RunTool(const std::vector<std::string>& args, const std::string& outFile)
{
    // The pointers refer to the strings in args, which stay alive until the call returns. The list
    // must end with a null pointer, as posix_spawnp takes no count.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Output goes to a file, not a pipe, so the child cannot block on a full pipe while this
    // process waits for it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Searches the PATH for a bare program name and returns the error number directly instead of
    // setting errno.
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0);
    // If the start fails, status stays 0 and the exit check passes, so the failure is reported by
    // the check on started alone.
    int status = 0;
    if (started == 0)
        waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Read only after waitpid, when the program has finished writing.
    return ReadBytes(outFile);
}

TEST(GisStructure, GisProjectFromTheDeclarationsOpensInDbfdump)
{
    TempFolder temp("gisstruct");
    CWlpData data;
    CreateProjectStructGIS(data);
    data.GeneratePaths();
    ASSERT_TRUE(data.WriteSHPproject(temp.File("Master.dbf")));
    // No elements were added, so Srcs.dbf holds just its column declarations, which are what -h
    // prints.
    const std::string dump = RunTool({"dbfdump", "-h", temp.File("Srcs.dbf")}, temp.File("dump.txt"));
    std::vector<std::string> header;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("Field ", 0) == 0)
            header.push_back(line);
    }
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(header[0], "Field 0: Type=C/String, Title=`ID', Width=40, Decimals=0");
    EXPECT_EQ(header[2], "Field 2: Type=C/String, Title=`Bemerkung', Width=255, Decimals=0");
    EXPECT_EQ(header[5], "Field 5: Type=N/Double, Title=`A7_MA', Width=12, Decimals=1");
    EXPECT_EQ(header[12], "Field 12: Type=N/Double, Title=`A9_M2', Width=12, Decimals=1");
    // Time is declared with DoWrite set and gets a file even without elements; K_korr and Topo
    // have it unset and get none.
    EXPECT_TRUE(std::filesystem::exists(temp.File("Time.dbf")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("K_korr.dbf")));
    EXPECT_FALSE(std::filesystem::exists(temp.File("Topo.dbf")));
}

// A GIS structure with three sources and a front end with two.
void SourcesFor(CWlpData& gis, CWlpData& gui)
{
    CreateProjectStructGIS(gis);
    // Sources are paired with the front end by position: element 0 goes with "Stand 1;17", element
    // 1 with "Wald", and element 2 has no partner.
    gis.SelGroup("Srcs");
    for (int i = 0; i < 3; ++i)
        gis.AddEmptyElement();
    // Two elements, so that a test can see the load reduce them to one. DwG is set in the first,
    // which is the one that must survive.
    gis.SelGroup("Time");
    gis.AddEmptyElement();
    gis.PutField("DwG", "7");
    gis.AddEmptyElement();
    CreateProjectStructGUI(gui);
    gui.SelGroup("Quelle");
    gui.AddEmptyElement();
    gui.PutField("Name", "Stand 1;17");
    gui.AddEmptyElement();
    gui.PutField("Name", "Wald");
}

// Takes the first entry of each field's content and gives "" for an empty list, so a value never
// set differs from a loaded "0". The keys and the element must exist, as neither index is checked.
Astring ValuesOf(const CWlpData& data, const char* group, size_t element, std::initializer_list<const char*> keys)
{
    const Cgroup& g = GroupOf(data, group);
    Astring values;
    for (const char* key : keys) {
        const auto field = static_cast<size_t>(FieldIndex(key, g.FieldKeys));
        const Astring& list = g.ElemArr[element].Content[field];
        values.push_back(list.empty() ? std::string() : list[0]);
    }
    return values;
}

TEST(GisStructure, OperatingDataIsCopiedIntoTheGisTables)
{
    TempFolder temp("gisop");
    // Columns are split at tabs, so the semicolon in the source name stays part of it. The
    // werkhalbtage row feeds DwA to DwF, the sonnhalbtage row the Ds columns, and a row with a
    // source's name its A7_M columns. The name is in lower case here and in capitals in the A9
    // file, because matching ignores case.
    const std::string a7 = temp.Write("op_BetriebA7.txt", "Quelle\tWKa\tWKb\tWKc\tWKd\tWKe\tWKf\r\n"
                                                          "werkhalbtage\t10\t2\t20\t0\t12.5\t0\r\n"
                                                          "sonnhalbtage\t0\t1\t4\t0\t0\t0\r\n"
                                                          "stand 1;17\t1200\t0.1\t0\t0\t0\t3\r\nEND\r\n");
    CWlpData gis, gui;
    SourcesFor(gis, gui);
    ASSERT_TRUE(LoadOpA7Into(gis, a7, gui));
    const auto shots = {"A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF"};
    // 0.1 passes through single precision and is written with 15 significant digits, hence
    // 0.100000001490116; 12.5 is exact in binary and comes back unchanged.
    EXPECT_EQ(ValuesOf(gis, "Srcs", 0, shots), (Astring{"1200", "0.100000001490116", "0", "0", "0", "3"}));
    EXPECT_EQ(ValuesOf(gis, "Srcs", 1, shots), (Astring{"0", "0", "0", "0", "0", "0"})); // no row
    EXPECT_EQ(ValuesOf(gis, "Srcs", 2, shots), (Astring{"0", "0", "0", "0", "0", "0"})); // no front end
    // DwG keeps its "7" because the load sets only the columns it has values for.
    EXPECT_EQ(GroupOf(gis, "Time").ElemArr.size(), 1u);
    EXPECT_EQ(ValuesOf(gis, "Time", 0, {"DwA", "DwE", "DsB", "DsC", "DwG"}), (Astring{"10", "12.5", "1", "4", "7"}));

    const std::string a9 = temp.Write("op_BetriebA9.txt", "Quelle\tTag\tAbend\r\nSTAND 1;17\t12\t3\r\nEND\r\n");
    ASSERT_TRUE(LoadOpA9Into(gis, a9, gui));
    EXPECT_EQ(ValuesOf(gis, "Srcs", 0, {"A9_M1", "A9_M2"}), (Astring{"12", "3"}));
    EXPECT_EQ(ValuesOf(gis, "Srcs", 1, {"A9_M1", "A9_M2"}), (Astring{"0", "0"}));

    // Another extension loads nothing: every value becomes "0".
    ASSERT_TRUE(LoadOpA7Into(gis, temp.Write("op.dat", "x"), gui));
    EXPECT_EQ(ValuesOf(gis, "Srcs", 0, shots), (Astring{"0", "0", "0", "0", "0", "0"}));
    // DwA was 10 and is reset, while DwG again stays untouched.
    EXPECT_EQ(ValuesOf(gis, "Time", 0, {"DwA", "DwG"}), (Astring{"0", "7"}));

    // Srcs is declared but has no elements, and the front end is empty, so both loads must report
    // failure even though their files are valid.
    CWlpData noSources;
    CreateProjectStructGIS(noSources);
    EXPECT_FALSE(LoadOpA7Into(noSources, a7, CWlpData()));
    EXPECT_FALSE(LoadOpA9Into(noSources, a9, CWlpData()));
}

TEST(GisStructure, ResultStructureFollowsTheTablesGiven)
{
    CWlpData data;
    // An empty file name leaves its group out, so A9res moves up to index 1.
    CreateResultMaster(data, "", "Res_A9.dbf");
    ASSERT_EQ(data.Groups().size(), 2u);
    EXPECT_EQ(data.Groups()[0].GroupKey, "Results");
    EXPECT_EQ(data.Groups()[0].GroupAltKey, "Master");
    EXPECT_EQ(data.Groups()[1].GroupKey, "A9res");
    EXPECT_EQ(data.Groups()[1].GroupFile, "Res_A9.dbf");

    // The second call on the same data replaces the first structure: three groups, not five.
    CreateResultMaster(data, "Res_A7.dbf", "Res_A9.dbf");
    ASSERT_EQ(data.Groups().size(), 3u);
    EXPECT_EQ(data.Groups()[1].GroupKey, "A7res");
    EXPECT_EQ(data.Groups()[2].GroupKey, "A9res");
    // The table read lacks "Lri(f)".
    data.SelGroup("A7res");
    for (const char* key : {"Empfangspu", "x", "Li(a)", "Lri(e)", "Lr", "UeberPW", "Nutzung"})
        data.CreateField(key, "");
    // The fields were created with empty alternative keys. This call fills in the alternative keys
    // and definitions by field key, and keeps the order in which the fields were created.
    UpdateResultStruct(data);
    const Cgroup& a7 = GroupOf(data, "A7res");
    EXPECT_EQ(a7.GroupAltKey, "Recv");
    // One definition for each field present; a declared column the table lacks must not remain,
    // which the final check confirms for "Lri(f)".
    EXPECT_EQ(a7.FieldDefs.size(), 7u);
    EXPECT_EQ(DefOf(a7, "x").Width, 13);
    EXPECT_EQ(DefOf(a7, "Lri(e)").Width, 7);
    EXPECT_EQ(a7.FieldAltKeys, (Astring{"Name", "-", "Li_A", "Lre", "Lr_A7_Z", "A7UeberPW", "Nutzung"}));
    EXPECT_EQ(FieldIndex("Lri(f)", a7.FieldDefs), -1);
}

} // namespace
