// The GIS export takes every value from the one reading of the project text: keys and values
// as every program takes them, numbers by the one number rule ("1,5" is 1.5; an empty value
// or NaN is not given and stays an empty dBASE cell, read back as not given), and it refuses
// what the calculation programs refuse, in their words, naming the file and the line, before
// it writes anything. The table of project texts runs through the export and, for the rows
// it takes, through the import of what it wrote.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/OperationData.h"
#include "formats/ProjectText.h"
#include "formats/ShapeFile.h"
#include "formats/WlpCountLine.h"
#include "formats/tests/support/ProjectTextRows.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/Paths.h"
#include "platform/Spawn.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"
#include "project/gis/ImportExport.h"
#include "project/gis/tests/FolderChanges.h"
#include "terrain/DtmMap.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

const std::string M = "\xA8";

fs::path ExampleFolder()
{
    return (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage/Projekt").lexically_normal();
}

// The example's project folder copied into `folder`, its project text replaced by `project`
// (the example's own when empty), as "Schiessanlage.wlp".
std::string WriteProject(const std::string& folder, const std::string& project)
{
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(ExampleFolder()))
        fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(), fs::copy_options::overwrite_existing);
    const std::string file = folder + "Schiessanlage.wlp";
    if (!project.empty()) {
        EXPECT_TRUE(test_support::WriteBytes(file, project));
    }
    return file;
}

struct SExported {
    int32_t code = -1;
    std::string message;
    std::vector<std::string> info;
};

// Exports the project; with `kernel` (the program in its folder) the export asks that kernel.
SExported Export(const std::string& projectFile, const std::string& exportFolder, const std::string& kernel = "")
{
    SExported result;
    ScriptedUi ui;
    CImportExport exporter;
    std::string areas, buildings, topo, topo2, topo3, image, image2, image3;
    result.code = exporter.ExportProjectPrepare(projectFile, kernel, areas, buildings, topo, topo2, topo3, image, image2,
                                                image3, result.message);
    if (result.code == 0) {
        fs::create_directories(exportFolder);
        result.code = exporter.ExportProject("", "", "", "", "", exportFolder, result.message);
    }
    result.info = ui.info;
    return result;
}

// Imports the GIS set of `gisFolder` into the project `projectFile`; the import's code. With
// `kernel` (the program in its folder) the import asks that kernel and copies its parameters.
// With `ui` the questions are answered and recorded by it; else every question is answered No.
int32_t Import(const std::string& gisFolder, const std::string& projectFile, std::string& message,
               const std::string& kernel = "", ScriptedUi* ui = nullptr)
{
    CImportExport importer;
    std::string topo, topo2, topo3, image, image2, image3, areas, buildings, project, masterKernel, frontEnd;
    const int32_t master = importer.ImportGISprojectMaster(gisFolder, topo, topo2, topo3, image, image2, image3, areas,
                                                           buildings, project, masterKernel, frontEnd, message);
    if (master != 0)
        return master;
    importer.ChangeGISprojectMaster(topo, topo2, topo3, image, image2, image3, areas, buildings, projectFile, kernel,
                                    message);
    for (bool* item : {&importer.mDoProject, &importer.mDoTopo, &importer.mDoImag, &importer.mDoArea, &importer.mDoBldg})
        *item = true;
    // Earlier results are not deleted; the lower edges of the walls stay as they came.
    std::optional<ScriptedUi> own;
    if (ui == nullptr)
        own.emplace(std::deque<int32_t>{mrNo, mrNo, mrNo, mrNo});
    return importer.ImportGISprojectData(message);
}

// A dBASE table as the shape library reads it: per record and column its text, none for a
// number cell without a value.
struct STable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;

    std::optional<std::string> Cell(std::size_t row, const std::string& column) const
    {
        const auto it = std::find(columns.begin(), columns.end(), column);
        EXPECT_NE(it, columns.end()) << column;
        if (it == columns.end() || row >= rows.size())
            return std::nullopt;
        return rows[row][static_cast<std::size_t>(it - columns.begin())];
    }
};

STable ReadTable(const std::string& file)
{
    STable table;
    DBFHandle handle = DBFOpen(file.c_str(), "rb");
    EXPECT_NE(handle, nullptr) << file;
    if (handle == nullptr)
        return table;
    const int fields = DBFGetFieldCount(handle);
    std::vector<DBFFieldType> types;
    for (int f = 0; f < fields; ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        types.push_back(DBFGetFieldInfo(handle, f, name, nullptr, nullptr));
        table.columns.emplace_back(name);
    }
    for (int r = 0; r < DBFGetRecordCount(handle); ++r) {
        std::vector<std::optional<std::string>> row;
        for (int f = 0; f < fields; ++f) {
            const bool number = types[static_cast<std::size_t>(f)] == FTDouble || types[static_cast<std::size_t>(f)] == FTInteger;
            if (number && DBFIsAttributeNULL(handle, r, f))
                row.emplace_back(std::nullopt);
            else
                row.emplace_back(DBFReadStringAttribute(handle, r, f));
        }
        table.rows.push_back(row);
    }
    DBFClose(handle);
    return table;
}

using AVertices = std::vector<std::array<double, 3>>;

std::vector<AVertices> ReadShapes(const std::string& file)
{
    std::vector<AVertices> shapes;
    SHPHandle handle = SHPOpen(file.c_str(), "rb");
    EXPECT_NE(handle, nullptr) << file;
    if (handle == nullptr)
        return shapes;
    int count = 0;
    SHPGetInfo(handle, &count, nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        SHPObject* shape = SHPReadObject(handle, i);
        AVertices vertices;
        for (int v = 0; shape != nullptr && v < shape->nVertices; ++v)
            vertices.push_back({shape->padfX[v], shape->padfY[v], shape->padfZ[v]});
        SHPDestroyObject(shape);
        shapes.push_back(vertices);
    }
    SHPClose(handle);
    return shapes;
}

double Number(const std::optional<std::string>& cell)
{
    return cell ? std::stod(*cell) : NAN;
}

// The example's terrain, for the ground under a point.
struct SGround {
    SGround()
    {
        map.SwitchLoggerOff();
        map.LoadFile((ExampleFolder() / "Gelaende.txt").string());
    }
    double At(double x, double y) const
    {
        double ground = 0;
        EXPECT_TRUE(map.ExactHd(CV2{x, y}, ground)) << x << " " << y;
        return ground;
    }
    CDtmMap map;
};

const SGround& Ground()
{
    static const SGround ground;
    return ground;
}

// The example's text with each line equal to `from` replaced by `to` (which must be there).
std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits)
{
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from + "\r\n");
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

std::string ExampleText()
{
    return ReadBytes((ExampleFolder() / "Schiessanlage.wlp").string());
}

std::string Field(const std::string& key, const std::string& value)
{
    return M + key + M + "\t" + value;
}

// The number of the first line of `text` that equals `line` (1-based).
int64_t LineOf(const std::string& text, const std::string& line)
{
    int64_t number = 1;
    for (std::size_t at = 0; at < text.size(); ++number) {
        const std::size_t end = text.find("\r\n", at);
        if (text.compare(at, end - at, line) == 0 && end - at == line.size())
            return number;
        at = end + 2;
    }
    ADD_FAILURE() << "no line " << line;
    return 0;
}

// Hand edits of the example that every program reads as the example's values: a decimal
// comma, values not given, blanks after a closing marker and inside keys. The export writes
// the values as the reading gives them, and the import gives them back; a value not given
// stays not given (an empty dBASE cell, an empty value in the imported project), never 0.
TEST(GisExportValues, TheExportWritesTheValuesOfTheOneReadingAndTheImportGivesThemBack)
{
    gLang = 0;
    TempFolder temp("gisvalues");
    const std::string reference = WriteProject(temp.File("ref/"), "");
    ASSERT_EQ(Export(reference, temp.File("refgis/")).code, 0);
    const std::string edited =
        Edited(ExampleText(), {{Field("Koor", "2612605\t1198340\t1.5"), Field("Koor", "2612605\t1198340\t1,5")},
                               {Field("Haeuf_Tag", "0.5"), Field("Haeuf_Tag", "0,5")},
                               {Field("Temp_10m", "14"), Field("Temp_10m", "NaN")},
                               {Field("RF_10m", "65"), Field("RF_10m", "")},
                               {Field("Name", "Stand 300m" + M), Field("Name", "Stand 300m" + M + " ")},
                               {Field("Ziel", "2612895\t1198500\t 1"), Field("Z iel", "2612895\t1198500\t 1")},
                               {Field("Geb\xE4ude", "Hof Sonnhalde" + M), Field(" Geb\xE4ude", "Hof Sonnhalde" + M + " ")}});
    const std::string project = WriteProject(temp.File("proj/"), edited);
    const SExported exported = Export(project, temp.File("gis/"));
    ASSERT_EQ(exported.code, 0) << exported.message;

    // EP2's height 1.5 m above the ground, as the example's; its position as written.
    const std::vector<AVertices> receivers = ReadShapes(temp.File("gis/Recv.shp"));
    const std::vector<AVertices> referenceReceivers = ReadShapes(temp.File("refgis/Recv.shp"));
    ASSERT_EQ(receivers.size(), 6u);
    ASSERT_EQ(referenceReceivers, receivers);
    EXPECT_NEAR(receivers[1].at(0)[2], Ground().At(2612605, 1198340) + 1.5, 1e-3);
    const STable recv = ReadTable(temp.File("gis/Recv.dbf"));
    EXPECT_EQ(recv.Cell(2, "Gebaeude"), "Hof Sonnhalde");

    // The stand's name without the blank, its target where the example has it.
    const STable srcs = ReadTable(temp.File("gis/Srcs.dbf"));
    EXPECT_EQ(srcs.Cell(0, "Name"), "Stand 300m");
    EXPECT_EQ(ReadShapes(temp.File("gis/Srcs.shp")), ReadShapes(temp.File("refgis/Srcs.shp")));

    // Mitwind's share of the day 0.5; Gegenwind's temperature and Neutral's humidity empty.
    const STable mteo = ReadTable(temp.File("gis/Mteo.dbf"));
    ASSERT_EQ(mteo.rows.size(), 3u);
    EXPECT_EQ(mteo.Cell(0, "Name"), "Mitwind");
    EXPECT_DOUBLE_EQ(Number(mteo.Cell(0, "HT")), 0.5);
    EXPECT_DOUBLE_EQ(Number(mteo.Cell(0, "Temp")), 15);
    EXPECT_EQ(mteo.Cell(1, "Temp"), std::nullopt);
    EXPECT_DOUBLE_EQ(Number(mteo.Cell(1, "rF")), 75);
    EXPECT_EQ(mteo.Cell(2, "rF"), std::nullopt);
    EXPECT_DOUBLE_EQ(Number(mteo.Cell(2, "Temp")), 16);

    // Imported again: the values not given are empty, the others those of the example.
    std::string message;
    ASSERT_EQ(Import(temp.File("gis"), temp.File("neu/Schiessanlage.wlp"), message), 0) << message;
    const CProjectText back = CProjectText::FromFile(temp.File("neu/Schiessanlage.wlp"));
    ASSERT_FALSE(back.Fault().has_value()) << back.Fault()->Text();
    const RProjectGroup* weather = back.Group("Meteosituation");
    ASSERT_NE(weather, nullptr);
    ASSERT_EQ(weather->Elements.size(), 3u);
    const auto number = [&back](const RProjectElement& element, const char* key, double& value) {
        const RProjectField* field = element.Find(key);
        EXPECT_NE(field, nullptr) << key;
        return field == nullptr ? EProjectNumber::NotANumber : back.Number(field->Line, 0, value);
    };
    double value = 0;
    EXPECT_EQ(number(weather->Elements[0], "Haeuf_Tag", value), EProjectNumber::Number);
    EXPECT_DOUBLE_EQ(value, 0.5);
    EXPECT_EQ(number(weather->Elements[1], "Temp_10m", value), EProjectNumber::NotGiven);
    EXPECT_EQ(back.Value(weather->Elements[1].Find("Temp_10m")->Line, 0), "");
    EXPECT_EQ(number(weather->Elements[2], "RF_10m", value), EProjectNumber::NotGiven);
    EXPECT_EQ(number(weather->Elements[2], "Temp_10m", value), EProjectNumber::Number);
    EXPECT_DOUBLE_EQ(value, 16);
    const RProjectGroup* points = back.Group("Empfangspunkt");
    ASSERT_NE(points, nullptr);
    const RProjectField* ep2 = points->Elements.at(1).Find("Koor");
    ASSERT_NE(ep2, nullptr);
    EXPECT_EQ(back.Number(ep2->Line, 2, value), EProjectNumber::Number);
    EXPECT_NEAR(value, 1.5, 1e-3);
}

// What the calculation programs refuse, the export refuses in their words, naming the file
// and the line, with the export's own words first; it writes nothing.
TEST(GisExportValues, WhatTheKernelRefusesTheExportRefusesNamingTheLine)
{
    gLang = 0;
    const std::string text = ExampleText();
    const std::string pistol = M + M + "Quelle";
    struct Row {
        const char* name;
        std::string project;
        std::string refusal; // after the export's words and "file; "
    } rows[] = {
        {"a height of digits apart", Edited(text, {{Field("Koor", "2612600\t1198700\t 4"), Field("Koor", "2612600\t1198700\t1 2")}}),
         Format(msg4101q, {LineOf(text, Field("Koor", "2612600\t1198700\t 4")),
                           ShownCountLine(Field("Koor", "2612600\t1198700\t1 2")), int64_t{3}})},
        {"a humidity of a letter", Edited(text, {{Field("RF_10m", "70"), Field("RF_10m", "x")}}),
         Format(msg4101q, {LineOf(text, Field("RF_10m", "70")), ShownCountLine(Field("RF_10m", "x")), int64_t{1}})},
        {"a share of the night in hexadecimal", Edited(text, {{Field("Haeuf_Nacht", " 0"), Field("Haeuf_Nacht", "0x10")}}),
         Format(msg4101q, {LineOf(text, Field("Haeuf_Nacht", " 0")), ShownCountLine(Field("Haeuf_Nacht", "0x10")), int64_t{1}})},
        {"a source without its name line", Edited(text, {{Field("Name", "Pistolenstand" + M), ""}}),
         Format(msg4101g, {LineOf(text, Field("Name", "Pistolenstand" + M)) - 1, ShownCountLine(pistol), M + "NAME" + M})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp("gisrefused");
        const std::string project = WriteProject(temp.File("proj/"), row.project);
        const SExported exported = Export(project, temp.File("gis/"));
        EXPECT_EQ(exported.code, 100);
        EXPECT_EQ(exported.message, msg8349.Text() + " " + msgBadErrReading.Text() + project + "; " + row.refusal);
        ASSERT_FALSE(exported.info.empty());
        EXPECT_EQ(exported.info.back(), msg8528.Text() + exported.message);
        EXPECT_FALSE(fs::exists(temp.File("gis/"))) << "nothing written";
    }
}

// The groups of the front end's pages in their order: the first a text lacks is the one the
// export names, as the front end does.
const char* const kPages[] = {"Globale_Daten", "Empfangspunkt", "Quelle", "Sch\xFCtzenhaus", "Hochblende",
                              "Hindernis", "L\xE4rmkarte", "Meteosituation"};

// The names of a group's elements and the values of its numbers as the one reading gives them.
struct SReadValue {
    EProjectNumber kind = EProjectNumber::NotGiven;
    double value = 0;
};

SReadValue ReadNumber(const CProjectText& text, const RProjectElement& element, const char* key, std::size_t index = 0)
{
    SReadValue read;
    const RProjectField* field = element.Find(key);
    if (field != nullptr)
        read.kind = text.Number(field->Line, index, read.value);
    return read;
}

// An exported number cell against the reading's value: empty for a value not given.
void ExpectCell(const std::optional<std::string>& cell, const SReadValue& read, double tolerance)
{
    if (read.kind == EProjectNumber::NotGiven) {
        EXPECT_EQ(cell, std::nullopt);
    } else {
        ASSERT_TRUE(cell.has_value());
        EXPECT_NEAR(std::stod(*cell), read.value, tolerance);
    }
}

// Every row of the table of project texts through the export: the kernel's verdict in its
// words (a group missing in the front end's); on acceptance the tables and shapes hold the
// reading's values, and the set imported again gives a project of the same values.
TEST(GisExportProjectTextRows, EveryRowGetsTheKernelsVerdictAndItsValuesGoThereAndBack)
{
    gLang = 0;
    TempFolder temp("gisrows");
    const std::string folder = temp.File("proj/");
    WriteProject(folder, "");
    int accepted = 0;
    for (const test_support::RProjectTextRow& row : test_support::ProjectTextRows()) {
        SCOPED_TRACE(row.Name);
        const std::string project = folder + "Schiessanlage.wlp";
        ASSERT_TRUE(test_support::WriteBytes(project, row.Bytes));
        const std::string exportFolder = temp.File("gis/");
        fs::remove_all(exportFolder);
        const SExported exported = Export(project, exportFolder);
        const CProjectText text = CProjectText::FromBytes(row.Bytes);
        // The first group of the pages the text lacks (cut before it).
        std::string missing;
        for (const char* page : kPages) {
            if (missing.empty() && text.Group(page) == nullptr)
                missing = page;
        }
        const std::string refused = msg8349.Text() + " ";
        const std::string kernelWords = refused + msgBadErrReading.Text() + project + "; ";
        if (!text.HasStart()) {
            // No start line: refused in the kernel's words, naming the file and the line.
            EXPECT_EQ(exported.code, 100);
            EXPECT_EQ(exported.message, kernelWords + (text.Fault() ? text.Fault()->Text() : std::string()));
            EXPECT_FALSE(fs::exists(exportFolder));
            continue;
        }
        const auto page = [](const std::string& group) {
            return std::find(std::begin(kPages), std::end(kPages), group) - std::begin(kPages);
        };
        if (!row.Refusal.empty() && (row.RefusedBy == test_support::RProjectTextRow::EBy::All || missing.empty() ||
                                     page(row.Group) < page(missing))) {
            EXPECT_EQ(exported.code, 100);
            EXPECT_EQ(exported.message, refused + (row.CountLine ? msgIntExpected : msgBadErrReading).Text() + project +
                                            "; " + row.Refusal);
            EXPECT_FALSE(fs::exists(exportFolder));
            continue;
        }
        // A group the export reads missing, before the element a field reader refuses: the
        // front end's words for it.
        if (!row.Refusal.empty() || !row.Lacks.empty()) {
            ASSERT_FALSE(missing.empty());
            EXPECT_EQ(exported.code, 100);
            EXPECT_EQ(exported.message, refused + Format(msg8469d, {missing, project}));
            EXPECT_FALSE(fs::exists(exportFolder));
            continue;
        }
        ++accepted;
        ASSERT_EQ(exported.code, 0) << exported.message;
        ASSERT_FALSE(text.Fault().has_value());

        // The sources: names, places and targets (heights above the ground) as read.
        const RProjectGroup* sources = text.Group("Quelle");
        ASSERT_NE(sources, nullptr);
        const STable srcs = ReadTable(exportFolder + "Srcs.dbf");
        const std::vector<AVertices> srcShapes = ReadShapes(exportFolder + "Srcs.shp");
        ASSERT_EQ(srcs.rows.size(), sources->Elements.size());
        ASSERT_EQ(srcShapes.size(), sources->Elements.size());
        for (std::size_t e = 0; e < sources->Elements.size(); ++e) {
            const RProjectElement& source = sources->Elements[e];
            EXPECT_EQ(srcs.Cell(e, "Name"), text.Value(source.Find("Name")->Line, 0));
            EXPECT_EQ(srcs.Cell(e, "Waffenbez"), text.Value(source.Find("Waffe")->Line, 0));
            ASSERT_EQ(srcShapes[e].size(), 2u);
            const char* places[] = {"Koor", "Ziel"};
            for (std::size_t p = 0; p < 2; ++p) {
                const SReadValue x = ReadNumber(text, source, places[p], 0);
                const SReadValue y = ReadNumber(text, source, places[p], 1);
                const SReadValue h = ReadNumber(text, source, places[p], 2);
                EXPECT_NEAR(srcShapes[e][p][0], x.value, 1e-3);
                EXPECT_NEAR(srcShapes[e][p][1], y.value, 1e-3);
                EXPECT_NEAR(srcShapes[e][p][2], Ground().At(x.value, y.value) + h.value, 1e-3);
            }
        }
        // The weather situations: names and numbers as read, a value not given empty.
        const RProjectGroup* weather = text.Group("Meteosituation");
        ASSERT_NE(weather, nullptr);
        const STable mteo = ReadTable(exportFolder + "Mteo.dbf");
        ASSERT_EQ(mteo.rows.size(), weather->Elements.size());
        const struct {
            const char* key;
            const char* column;
        } numbers[] = {{"Windrichtung", "WindDir"}, {"Haeuf_Tag", "HT"},  {"Haeuf_Abend", "HA"},
                       {"Haeuf_Nacht", "HN"},       {"Temp_10m", "Temp"}, {"RF_10m", "rF"}};
        for (std::size_t e = 0; e < weather->Elements.size(); ++e) {
            EXPECT_EQ(mteo.Cell(e, "Name"), text.Value(weather->Elements[e].Find("Name")->Line, 0));
            for (const auto& number : numbers)
                ExpectCell(mteo.Cell(e, number.column), ReadNumber(text, weather->Elements[e], number.key), 0.051);
        }
        const RProjectGroup* walls = text.Group("Hindernis");
        ASSERT_NE(walls, nullptr);
        const STable barr = ReadTable(exportFolder + "Barr.dbf");
        ASSERT_EQ(barr.rows.size(), walls->Elements.size());
        for (std::size_t e = 0; e < walls->Elements.size(); ++e)
            EXPECT_EQ(barr.Cell(e, "Name"), text.Value(walls->Elements[e].Find("Name")->Line, 0));

        // Imported again: the same sources with the same places, the same situations.
        std::string message;
        const std::string imported = temp.File("neu/Schiessanlage.wlp");
        fs::remove_all(temp.File("neu"));
        ASSERT_EQ(Import(temp.File("gis"), imported, message), 0) << message;
        const CProjectText back = CProjectText::FromFile(imported);
        ASSERT_FALSE(back.Fault().has_value()) << back.Fault()->Text();
        const RProjectGroup* backSources = back.Group("Quelle");
        const RProjectGroup* backWeather = back.Group("Meteosituation");
        ASSERT_NE(backSources, nullptr);
        ASSERT_NE(backWeather, nullptr);
        ASSERT_EQ(backSources->Elements.size(), sources->Elements.size());
        for (std::size_t e = 0; e < sources->Elements.size(); ++e) {
            EXPECT_EQ(back.Value(backSources->Elements[e].Find("Name")->Line, 0),
                      text.Value(sources->Elements[e].Find("Name")->Line, 0));
            for (const char* place : {"Koor", "Ziel"}) {
                for (std::size_t i = 0; i < 3; ++i)
                    EXPECT_NEAR(ReadNumber(back, backSources->Elements[e], place, i).value,
                                ReadNumber(text, sources->Elements[e], place, i).value, 1e-3)
                        << place << " " << i;
            }
        }
        ASSERT_EQ(backWeather->Elements.size(), weather->Elements.size());
        for (std::size_t e = 0; e < weather->Elements.size(); ++e) {
            for (const auto& number : numbers) {
                const SReadValue was = ReadNumber(text, weather->Elements[e], number.key);
                const SReadValue is = ReadNumber(back, backWeather->Elements[e], number.key);
                EXPECT_EQ(is.kind, was.kind) << number.key;
                EXPECT_NEAR(is.value, was.value, 0.051) << number.key;
            }
        }
    }
    EXPECT_GT(accepted, 10);
}

// The result tables of the kernel's receiver results of a point run (".wlr" of each time
// group): the rows of sources and receivers with their levels, without the run's head.
std::string ResultRows(const std::string& projectFolder)
{
    std::string rows;
    for (const char* period : {"Day", "Eve", "Nig"}) {
        const std::string text = ReadBytes(projectFolder + "Ausgabe/Resultate/Schiessanlage_" + period + ".wlr");
        EXPECT_FALSE(text.empty()) << period;
        // From the table's heading to the line of dashes before the appended project.
        const std::size_t from = text.find("\r\nEmpf\xE4nger\t");
        const std::size_t to = text.find(std::string(60, '-'), from);
        EXPECT_NE(from, std::string::npos) << period;
        if (from != std::string::npos)
            rows += text.substr(from, to - from);
    }
    return rows;
}

// Every file below `folder` by its path relative to it, with its bytes; with `withFolders`
// every folder too, by its path and a "/", with none.
std::map<std::string, std::string> TreeBytes(const std::string& folder, bool withFolders = false)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path().string());
        else if (withFolders)
            files[fs::relative(entry.path(), folder).string() + "/"] = "";
    }
    return files;
}

// Runs the built kernel of `prog` on the project file (a point run with BASIC and METEO unless
// `kind` and `modes` say otherwise); its exit code and console output.
int RunKernel(const std::string& prog, const std::string& project, std::string& console, const char* modes = "BM",
              const char* kind = "P")
{
    const std::string consoleFile = platform::FolderPart(project) + "konsole.txt";
    const int fd = open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = platform::FolderPart(project);
    const platform::SpawnResult result = platform::SpawnAndWait({prog + "quarvel_Kernel", project, kind, modes}, options);
    close(fd);
    console = ReadBytes(consoleFile);
    return result.started ? result.exitCode : -1;
}

// The example edited by hand (a decimal comma in a height and a share of the day, a weather
// situation's temperature not given), exported and imported again into a new project: the
// kernel computes that project as the edited one itself, and warns of the temperature not
// given in both (a temperature imported as 0 would change the levels without a word).
TEST(GisExportKernel, AnExportedAndImportedProjectComputesAsTheProjectItself)
{
    gLang = 0;
    TempFolder temp("gisexpkernel");
    const fs::path example = (ExampleFolder() / "..").lexically_normal();
    const std::string prog = temp.File("prog/");
    fs::copy(example / "Programm", prog, fs::copy_options::recursive);
    for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
        fs::copy_file(fs::path(QUARVEL_BIN_DIR) / file, prog + file);
    const std::string edited =
        Edited(ExampleText(), {{Field("Koor", "2612605\t1198340\t1.5"), Field("Koor", "2612605\t1198340\t1,5")},
                               {Field("Haeuf_Tag", "0.5"), Field("Haeuf_Tag", "0,5")},
                               {Field("Temp_10m", "14"), Field("Temp_10m", "NaN")}});
    const std::string project = WriteProject(temp.File("proj/"), edited);
    ASSERT_EQ(Export(project, temp.File("gis/")).code, 0);
    std::string message;
    const std::string imported = temp.File("neu/Schiessanlage.wlp");
    ASSERT_EQ(Import(temp.File("gis"), imported, message), 0) << message;
    // The parameters of the run are no part of the GIS set.
    fs::copy_file(temp.File("proj/Parameter.txt"), temp.File("neu/Parameter.txt"));

    std::string console;
    ASSERT_EQ(RunKernel(prog, project, console), 0) << console;
    const std::string rows = ResultRows(temp.File("proj/"));
    ASSERT_EQ(RunKernel(prog, imported, console), 0) << console;
    EXPECT_EQ(ResultRows(temp.File("neu/")), rows);
    for (const char* folder : {"proj/", "neu/"}) {
        std::string logs;
        for (const auto& entry : fs::directory_iterator(temp.File(folder) + "Ausgabe/Log"))
            logs += ReadBytes(entry.path().string());
        EXPECT_NE(logs.find(msg1208.Text()), std::string::npos) << folder;
    }
}

// A dBASE table as a spreadsheet holds it: its columns (name, dBASE type letter, width,
// decimals), the cells of each record as written, and which records are flagged deleted.
struct SSheet {
    struct SColumn {
        std::string name;
        char type = 'C';
        int width = 0;
        int decimals = 0;
    };
    std::vector<SColumn> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> deleted;
    // The code page as shapelib writes it: "LDID/n" in the header, else a code-page file.
    std::string codePage = "LDID/87";

    std::size_t Column(const std::string& name) const
    {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].name == name)
                return c;
        }
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    std::string& Cell(std::size_t row, const std::string& column) { return rows.at(row).at(Column(column)); }
    // The column saved as text, as a spreadsheet saves a column it no longer takes for numbers.
    void AsText(const std::string& column)
    {
        SColumn& c = columns[Column(column)];
        c.type = 'C';
        c.width = 20;
        c.decimals = 0;
    }
    void Drop(const std::string& column)
    {
        const std::size_t c = Column(column);
        columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(c));
        for (std::vector<std::string>& row : rows)
            row.erase(row.begin() + static_cast<std::ptrdiff_t>(c));
    }
};

SSheet ReadSheet(const std::string& file)
{
    SSheet sheet;
    DBFHandle handle = DBFOpen(file.c_str(), "rb");
    EXPECT_NE(handle, nullptr) << file;
    if (handle == nullptr)
        return sheet;
    for (int f = 0; f < DBFGetFieldCount(handle); ++f) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(handle, f, name, &width, &decimals);
        sheet.columns.push_back({name, DBFGetNativeFieldType(handle, f), width, decimals});
    }
    for (int r = 0; r < DBFGetRecordCount(handle); ++r) {
        std::vector<std::string> row;
        for (int f = 0; f < DBFGetFieldCount(handle); ++f)
            row.emplace_back(DBFReadStringAttribute(handle, r, f));
        sheet.rows.push_back(row);
        sheet.deleted.push_back(DBFIsRecordDeleted(handle, r) != 0);
    }
    DBFClose(handle);
    return sheet;
}

// Puts the cells that hold a NUL into the table's records byte by byte (shapelib's writer of a
// cell stops at the NUL), each cut or filled with blanks to its column.
void PutCellsWithNuls(const std::string& file, const SSheet& sheet)
{
    std::string bytes = ReadBytes(file);
    const auto number = [&](std::size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
    const std::size_t headerLength = number(8) + 256u * number(9);
    const std::size_t recordLength = number(10) + 256u * number(11);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        std::size_t offset = headerLength + r * recordLength + 1;
        for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
            const std::size_t width = static_cast<std::size_t>(sheet.columns[c].width);
            std::string cell = sheet.rows[r][c];
            if (cell.find('\0') != std::string::npos) {
                cell.resize(width, ' ');
                bytes.replace(offset, width, cell);
            }
            offset += width;
        }
    }
    ASSERT_TRUE(test_support::WriteBytes(file, bytes));
}

// Writes the table as a spreadsheet saves it: each cell's text as it stands, in number columns
// too ("0,50", "n/a", blanks, NULs), with the sheet's code page (by default none but the
// language driver of Windows-1252).
void WriteSheet(const std::string& file, const SSheet& sheet)
{
    fs::remove(file);
    fs::remove(fs::path(file).replace_extension(".cpg"));
    DBFHandle handle = DBFCreateEx(file.c_str(), sheet.codePage.c_str());
    ASSERT_NE(handle, nullptr) << file;
    for (const SSheet::SColumn& column : sheet.columns)
        ASSERT_GE(DBFAddNativeFieldType(handle, column.name.c_str(), column.type, column.width, column.decimals), 0);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        for (std::size_t c = 0; c < sheet.columns.size(); ++c) {
            std::string cell = sheet.rows[r][c];
            DBFWriteAttributeDirectly(handle, static_cast<int>(r), static_cast<int>(c), cell.data());
        }
        if (r < sheet.deleted.size() && sheet.deleted[r])
            DBFMarkRecordDeleted(handle, static_cast<int>(r), 1);
    }
    DBFClose(handle);
    PutCellsWithNuls(file, sheet);
}

// Reads the table of the GIS folder, lets `edit` change it and writes it back as a spreadsheet.
void EditSheet(const std::string& folder, const std::string& table, const std::function<void(SSheet&)>& edit)
{
    const std::string file = folder + table;
    SSheet sheet = ReadSheet(file);
    edit(sheet);
    WriteSheet(file, sheet);
}

// The kernel's verdict and results on a project: its exit code and the rows of its result
// tables (no times, no paths).
struct SVerdict {
    int exitCode = -1;
    std::string rows;
    std::string console;
};

// The built kernel with the example's program folder, in `temp`.
std::string KernelFolder(TempFolder& temp)
{
    const fs::path example = (ExampleFolder() / "..").lexically_normal();
    const std::string prog = temp.File("prog/");
    if (!fs::exists(prog)) {
        fs::copy(example / "Programm", prog, fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
            fs::copy_file(fs::path(QUARVEL_BIN_DIR) / file, prog + file);
    }
    return prog;
}

SVerdict Compute(const std::string& prog, const std::string& project, const char* kind = "P")
{
    SVerdict verdict;
    verdict.exitCode = RunKernel(prog, project, verdict.console, "BM", kind);
    if (verdict.exitCode == 0 && std::string_view(kind) == "P")
        verdict.rows = ResultRows(platform::FolderPart(project));
    return verdict;
}

// The imported project's weather situations and sources by name.
std::vector<std::string> ElementNames(const std::string& project, const char* group)
{
    std::vector<std::string> names;
    const CProjectText text = CProjectText::FromFile(project);
    const RProjectGroup* found = text.Group(group);
    EXPECT_NE(found, nullptr) << group;
    if (found == nullptr)
        return names;
    for (const RProjectElement& element : found->Elements)
        names.push_back(text.Value(element.Find("Name")->Line, 0));
    return names;
}

// Moves a vertex of a shape eastwards by `dx` (westwards when negative), as a GIS moves it.
void MoveVertex(const std::string& file, int shape, int vertex, double dx)
{
    SHPHandle handle = SHPOpen(file.c_str(), "r+b");
    ASSERT_NE(handle, nullptr) << file;
    SHPObject* object = SHPReadObject(handle, shape);
    ASSERT_NE(object, nullptr);
    object->padfX[vertex] += dx;
    SHPComputeExtents(object);
    SHPWriteObject(handle, shape, object);
    SHPDestroyObject(object);
    SHPClose(handle);
}

// The example exported, its tables edited as a spreadsheet edits them, imported again and
// computed: each row gives the kernel's verdict and results on the project the edits mean
// (the example itself, or the example with the same values edited in its text), byte for
// byte, or a refusal of the import that names the table, the record and the field; a refused
// import leaves no project behind.
TEST(GisExportKernel, SpreadsheetEditsGiveTheKernelsVerdictOrARefusalNamingTableRecordAndField)
{
    gLang = 0;
    TempFolder temp("gisexpsheet");
    const std::string prog = KernelFolder(temp);
    const std::string original = WriteProject(temp.File("proj/"), "");
    ASSERT_EQ(Export(original, temp.File("gis/")).code, 0);

    using AEdits = std::vector<std::pair<std::string, std::string>>;
    // The kernel's verdicts on the example edited in its text, by the edits.
    std::map<AEdits, SVerdict> references;
    const auto reference = [&](const AEdits& edits) -> const SVerdict& {
        auto found = references.find(edits);
        if (found == references.end()) {
            const std::string folder = temp.File("ref" + std::to_string(references.size()) + "/");
            const std::string project = WriteProject(folder, edits.empty() ? "" : Edited(ExampleText(), edits));
            found = references.emplace(edits, Compute(prog, project)).first;
        }
        return found->second;
    };
    const auto refused = [](const std::string& table, int64_t record, const std::string& field, const std::string& cause) {
        return msg8340b.Text() + Format(msg8340c, {table, record, field, cause});
    };

    struct Row {
        const char* name;
        const char* table;
        std::function<void(SSheet&)> edit;
        AEdits means;           // the project text the edit means (accepted rows)
        std::string refusal;    // after the GIS folder: the import's message (refused rows)
        std::function<void(const std::string& project)> check = nullptr;
        int32_t code = 20;      // the import's code of a refused row
    };
    // The first source named in a code page: the table written with it.
    const auto named = [](const char* codePage, const char* name) {
        return [=](SSheet& t) {
            t.codePage = codePage;
            t.Cell(0, "Name") = name;
        };
    };
    // The first source is "Schützenhaus Süd" in the project and in both operating-data files.
    const auto namedAsWritten = [](const std::string& project) {
        const std::string name = "Sch\xFCtzenhaus S\xFC" "d";
        EXPECT_EQ(ElementNames(project, "Quelle").at(0), name);
        for (const char* file : {"Schiessanlage_BetriebA7.txt", "Schiessanlage_BetriebA9.txt"}) {
            const std::string table = ReadBytes(platform::FolderPart(project) + file);
            EXPECT_NE(table.find("\n" + name + "\t"), std::string::npos) << file << "\n" << table;
        }
    };
    // The results of the example as computed before the import, which the user would agree to
    // have deleted.
    const std::string computed = temp.File("computed/");
    const SVerdict earlier = Compute(prog, WriteProject(computed, ""));
    ASSERT_EQ(earlier.exitCode, 0) << earlier.console;
    const std::map<std::string, std::string> results = TreeBytes(computed + "Ausgabe");
    ASSERT_FALSE(results.empty());
    const std::string gis = temp.File("gisrow/");
    const Row rows[] = {
        {"a decimal comma in a number cell", "Mteo.dbf", [](SSheet& t) { t.Cell(0, "HT") = "0,50"; }, {}, ""},
        {"a number column saved as text, with decimal commas", "Mteo.dbf",
         [](SSheet& t) {
             t.AsText("HT");
             t.Cell(0, "HT") = "0,5";
             t.Cell(1, "HT") = " 0,30 ";
             t.Cell(2, "HT") = "0.2";
         },
         {}, ""},
        {"a blank number cell is a value not given", "Mteo.dbf", [](SSheet& t) { t.Cell(1, "Temp") = "     "; },
         {{Field("Temp_10m", "14"), Field("Temp_10m", "")}}, ""},
        {"a cell with more decimals than its column", "Mteo.dbf", [](SSheet& t) { t.Cell(0, "HT") = "0,125"; },
         {{Field("Haeuf_Tag", "0.5"), Field("Haeuf_Tag", "0.125")}}, ""},
        {"a half-day with a decimal comma", "Time.dbf", [](SSheet& t) { t.Cell(0, "DwA") = "60,5"; }, {}, "",
         [](const std::string& project) {
             const std::string a7 = ReadBytes(platform::FolderPart(project) + "Schiessanlage_BetriebA7.txt");
             EXPECT_NE(a7.find("WerkHalbtage\t60.5\t"), std::string::npos) << a7;
         }},
        {"a weather situation flagged deleted", "Mteo.dbf", [](SSheet& t) { t.deleted[2] = true; },
         {}, "",
         [](const std::string& project) {
             EXPECT_EQ(ElementNames(project, "Meteosituation"), (std::vector<std::string>{"Mitwind", "Gegenwind"}));
         }},
        {"a source flagged deleted takes its shape along", "Srcs.dbf", [](SSheet& t) { t.deleted[1] = true; }, {}, "",
         [](const std::string& project) {
             const CProjectText text = CProjectText::FromFile(project);
             const RProjectGroup* sources = text.Group("Quelle");
             ASSERT_NE(sources, nullptr);
             ASSERT_EQ(sources->Elements.size(), 2u);
             const RProjectElement& blast = sources->Elements[1];
             EXPECT_EQ(text.Value(blast.Find("Name")->Line, 0), "Sprengplatz");
             EXPECT_NEAR(ReadNumber(text, blast, "Koor", 0).value, 2612420, 1e-3);
             EXPECT_NEAR(ReadNumber(text, blast, "Koor", 2).value, 0.5, 1e-3);
         }},
        {"n/a in a number cell", "Mteo.dbf", [](SSheet& t) { t.Cell(1, "HT") = "n/a"; }, {},
         refused(gis + "Mteo.dbf", 2, "HT", Format(msg8340d, {"n/a"}))},
        {"a count with a blank between its thousands", "Srcs.dbf", [](SSheet& t) { t.Cell(0, "A7_MA") = "20 000"; }, {},
         refused(gis + "Srcs.dbf", 1, "A7_MA", Format(msg8340d, {"20 000"}))},
        {"a height with a thousands point", "Rade.dbf", [](SSheet& t) { t.Cell(0, "H") = "1.000,5"; }, {},
         refused(gis + "Rade.dbf", 1, "H", Format(msg8340d, {"1.000,5"}))},
        // A number the program does not carry is never read as 1e100 or as 0.
        {"a height beyond 1e100", "Rade.dbf", [](SSheet& t) { t.Cell(0, "H") = "1e308"; }, {},
         refused(gis + "Rade.dbf", 1, "H", Format(msg8340i, {"1e308"}))},
        {"a share below 1e-100", "Mteo.dbf",
         [](SSheet& t) {
             t.columns[t.Column("HN")].width = 12;
             t.Cell(1, "HN") = "1e-200";
         },
         {},
         refused(gis + "Mteo.dbf", 2, "HN", Format(msg8340i, {"1e-200"}))},
        {"a share below 1e-100 in a number column saved as text", "Mteo.dbf",
         [](SSheet& t) {
             t.AsText("HT");
             t.Cell(2, "HT") = "1e-200";
         },
         {}, refused(gis + "Mteo.dbf", 3, "HT", Format(msg8340i, {"1e-200"}))},
        {"n/a in a number column saved as text", "Mteo.dbf",
         [](SSheet& t) {
             t.AsText("HT");
             t.Cell(2, "HT") = "n/a";
         },
         {}, refused(gis + "Mteo.dbf", 3, "HT", Format(msg8340d, {"n/a"}))},
        {"a negative count", "Srcs.dbf", [](SSheet& t) { t.Cell(2, "A9_M1") = "-5"; }, {},
         refused(gis + "Srcs.dbf", 3, "A9_M1", Format(msg8340g, {"-5"}))},
        // The flag of absolute heights: yes or no, in any case; anything else would read as no
        // and put the receiver, the wall or the source 575 m above the ground.
        {"a height flag neither yes nor no", "Recv.dbf", [](SSheet& t) { t.Cell(0, "DK_Habs") = "n/a"; }, {},
         refused(gis + "Recv.dbf", 1, "DK_Habs", Format(msg8340h, {"n/a"}))},
        {"a wall's height flag of a letter", "Barr.dbf", [](SSheet& t) { t.Cell(1, "DK_Habs") = "j"; }, {},
         refused(gis + "Barr.dbf", 2, "DK_Habs", Format(msg8340h, {"j"}))},
        {"a source's height flag of a number", "Srcs.dbf", [](SSheet& t) { t.Cell(2, "DK_Habs") = "3"; }, {},
         refused(gis + "Srcs.dbf", 3, "DK_Habs", Format(msg8340h, {"3"}))},
        {"a height flag in capitals", "Recv.dbf", [](SSheet& t) { t.Cell(0, "DK_Habs") = "JA"; }, {}, ""},
        {"a count column renamed", "Srcs.dbf", [](SSheet& t) { t.columns[t.Column("A7_MB")].name = "A7_M_B"; }, {},
         msg8340b.Text() + Format(msg8340e, {gis + "Srcs.dbf", "A7_MB"})},
        {"the names dropped", "Recv.dbf", [](SSheet& t) { t.Drop("Name"); }, {},
         msg8340b.Text() + Format(msg8340e, {gis + "Recv.dbf", "Name"})},
        {"the shares of the day renamed", "Mteo.dbf", [](SSheet& t) { t.columns[t.Column("HT")].name = "H_T"; }, {},
         msg8340b.Text() + Format(msg8340e, {gis + "Mteo.dbf", "HT"})},
        // A project the calculation refuses as a whole: refused by the import in its words.
        {"a weapon's name blanked", "Srcs.dbf", [](SSheet& t) { t.Cell(0, "Waffenbez") = ""; }, {},
         msg8342.Text() + " " + Format(msg4154, {"", "Stand 300m"}), nullptr, 40},
        {"a row removed from a table with shapes", "Recv.dbf",
         [](SSheet& t) {
             t.rows.pop_back();
             t.deleted.pop_back();
         },
         {}, msg8340b.Text() + Format(msg8340f, {gis + "Recv.shp", int64_t{6}, gis + "Recv.dbf", int64_t{5}})},
        // A cell is its bytes as written: a NUL or a marker inside a number makes it no number
        // (never its digits before the NUL, never a number without the marker), NULs around it
        // are none of it, as blanks are; a text is never cut at a NUL.
        {"a NUL inside a count", "Srcs.dbf", [](SSheet& t) { t.Cell(0, "A7_MA") = std::string("2\0" "0000", 6); }, {},
         refused(gis + "Srcs.dbf", 1, "A7_MA", Format(msg8340d, {"2<NUL>0000"}))},
        {"NULs before a count", "Srcs.dbf", [](SSheet& t) { t.Cell(0, "A7_MA") = std::string(3, '\0') + "20000"; }, {},
         "",
         [](const std::string& project) {
             const std::string a7 = ReadBytes(platform::FolderPart(project) + "Schiessanlage_BetriebA7.txt");
             EXPECT_NE(a7.find("\nStand 300m\t20000\t"), std::string::npos) << a7;
         }},
        {"a marker inside a count", "Srcs.dbf", [](SSheet& t) { t.Cell(0, "A7_MA") = "2\xA8" "0000"; }, {},
         refused(gis + "Srcs.dbf", 1, "A7_MA", Format(msg8340d, {"2\xA8" "0000"}))},
        {"a marker after a half-day", "Time.dbf", [](SSheet& t) { t.Cell(0, "DwA") = "60\xA8"; }, {},
         refused(gis + "Time.dbf", 1, "DwA", Format(msg8340d, {"60\xA8"}))},
        {"a marker in a share saved as text", "Mteo.dbf",
         [](SSheet& t) {
             t.AsText("HT");
             t.Cell(0, "HT") = "0,\xA8" "5";
         },
         {}, refused(gis + "Mteo.dbf", 1, "HT", Format(msg8340d, {"0,\xA8" "5"}))},
        {"a NUL inside a source's name", "Srcs.dbf",
         [](SSheet& t) { t.Cell(1, "Name") = std::string("Pistolen\0stand", 14); }, {},
         refused(gis + "Srcs.dbf", 2, "Name", Format(msg8359a, {int64_t{9}, "Pistolen<NUL>stand"}))},
        // A value keeps the digits a double holds, also where its column has more decimals than
        // 15 significant digits give.
        {"a share of 18 decimals", "Mteo.dbf",
         [](SSheet& t) {
             t.columns[t.Column("HT")].width = 22;
             t.columns[t.Column("HT")].decimals = 18;
             t.Cell(0, "HT") = "0.123456789012345678";
         },
         {}, "",
         [](const std::string& project) {
             const CProjectText text = CProjectText::FromFile(project);
             const RProjectGroup* weather = text.Group("Meteosituation");
             ASSERT_NE(weather, nullptr);
             const SReadValue share = ReadNumber(text, weather->Elements.at(0), "Haeuf_Tag");
             EXPECT_EQ(share.kind, EProjectNumber::Number);
             EXPECT_EQ(share.value, 0.123456789012345678);
         }},
        // A number column saved as a type that holds no number is refused naming table and
        // column, never read as empty: 20000 shots would become none, 60 half-days 0.
        {"the shots saved as a date column", "Srcs.dbf",
         [](SSheet& t) {
             t.columns[t.Column("A7_MA")] = {"A7_MA", 'D', 8, 0};
             t.Cell(0, "A7_MA") = "20260501";
         },
         {}, msg8340b.Text() + Format(msg8359b, {gis + "Srcs.dbf", "A7_MA", "D"})},
        {"the shots saved as a logical column", "Srcs.dbf",
         [](SSheet& t) {
             t.columns[t.Column("A7_MA")] = {"A7_MA", 'L', 1, 0};
             t.Cell(0, "A7_MA") = "T";
         },
         {}, msg8340b.Text() + Format(msg8359b, {gis + "Srcs.dbf", "A7_MA", "L"})},
        {"the half-days saved as a date column", "Time.dbf",
         [](SSheet& t) { t.columns[t.Column("DwA")] = {"DwA", 'D', 8, 0}; }, {},
         msg8340b.Text() + Format(msg8359b, {gis + "Time.dbf", "DwA", "D"})},
        {"the temperatures saved as a memo column", "Mteo.dbf",
         [](SSheet& t) {
             t.columns[t.Column("Temp")] = {"Temp", 'M', 10, 0};
             for (std::size_t r = 0; r < t.rows.size(); ++r)
                 t.Cell(r, "Temp") = std::to_string(r + 1);
         },
         {}, msg8340b.Text() + Format(msg8359b, {gis + "Mteo.dbf", "Temp", "M"})},
        // The code page a table declares, by its code-page file or by its language driver, is
        // honoured: the name comes back as itself into the project and both operating-data files.
        {"a name in CP850 declared by the code-page file", "Srcs.dbf", named("CP850", "Sch\x81tzenhaus S\x81" "d"), {},
         "", namedAsWritten},
        {"a name in CP850 declared by the language driver", "Srcs.dbf", named("LDID/2", "Sch\x81tzenhaus S\x81" "d"),
         {}, "", namedAsWritten},
        {"a name in CP437 declared by the language driver", "Srcs.dbf", named("LDID/1", "Sch\x81tzenhaus S\x81" "d"),
         {}, "", namedAsWritten},
        {"a name in CP437 declared by the code-page file", "Srcs.dbf", named("437", "Sch\x81tzenhaus S\x81" "d"), {},
         "", namedAsWritten},
        {"a name in CP1250 declared by the code-page file", "Srcs.dbf", named("1250", "Sch\xFCtzenhaus S\xFC" "d"), {},
         "", namedAsWritten},
        {"a name in Windows-1252 declared by the code-page file", "Srcs.dbf",
         named("1252", "Sch\xFCtzenhaus S\xFC" "d"), {}, "", namedAsWritten},
        {"a name in UTF-8 declared by the code-page file", "Srcs.dbf",
         named("UTF-8", "Sch\xC3\xBCtzenhaus S\xC3\xBC" "d"), {}, "", namedAsWritten},
        // What is not what the table declares, or what Windows-1252 lacks, is refused naming
        // table, record and field; a declaration the program cannot read is refused naming it.
        {"Latin-1 bytes declared UTF-8", "Srcs.dbf", named("UTF-8", "Sch\xFCtzenhaus S\xFC" "d"), {},
         refused(gis + "Srcs.dbf", 1, "Name", Format(msg8359e, {"0xFC", int64_t{4}, "UTF-8", "Sch?tzenhaus S?d"}))},
        {"a character of CP1250 that Windows-1252 lacks", "Srcs.dbf", named("LDID/200", "Ko\xE8" "evje"), {},
         refused(gis + "Srcs.dbf", 1, "Name", Format(msg8359f, {"U+010D", int64_t{3}, "Ko?evje"}))},
        {"a code page the program cannot read", "Srcs.dbf", named("KOI9", "Sch\xFCtzenhaus"), {},
         msg8340b.Text() + Format(msg8359c, {gis + "Srcs.dbf", gis + "Srcs.cpg", "KOI9"})},
        // Every table's flag of absolute heights by the one rule, the buildings' too: a building
        // read as relative would float 520 m above the ground.
        {"a receiver's height flag of a capital letter", "Recv.dbf", [](SSheet& t) { t.Cell(0, "DK_Habs") = "J"; }, {},
         refused(gis + "Recv.dbf", 1, "DK_Habs", Format(msg8340h, {"J"}))},
        {"a source's height flag of a capital letter", "Srcs.dbf", [](SSheet& t) { t.Cell(1, "DK_Habs") = "J"; }, {},
         refused(gis + "Srcs.dbf", 2, "DK_Habs", Format(msg8340h, {"J"}))},
        {"a wall's height flag of a capital letter", "Barr.dbf", [](SSheet& t) { t.Cell(0, "DK_Habs") = "J"; }, {},
         refused(gis + "Barr.dbf", 1, "DK_Habs", Format(msg8340h, {"J"}))},
        {"a building's height flag of a capital letter", "Bldg.dbf", [](SSheet& t) { t.Cell(0, "DK_Habs") = "J"; }, {},
         refused(gis + "Bldg.dbf", 1, "DK_Habs", Format(msg8340h, {"J"}))},
        {"a building's height flag of a small letter", "Bldg.dbf", [](SSheet& t) { t.Cell(1, "DK_Habs") = "j"; }, {},
         refused(gis + "Bldg.dbf", 2, "DK_Habs", Format(msg8340h, {"j"}))},
        {"a building's height flag of a cross", "Bldg.dbf", [](SSheet& t) { t.Cell(2, "DK_Habs") = "x"; }, {},
         refused(gis + "Bldg.dbf", 3, "DK_Habs", Format(msg8340h, {"x"}))},
        {"a building's height flag of a maybe", "Bldg.dbf", 
         [](SSheet& t) {
             t.columns[t.Column("DK_Habs")].width = 12;
             t.Cell(3, "DK_Habs") = "vielleicht";
         },
         {},
         refused(gis + "Bldg.dbf", 4, "DK_Habs", Format(msg8340h, {"vielleicht"}))},
        // The master names the project's files: its one record flagged deleted, or a second
        // record, is said as such, naming the master.
        {"the master's record flagged deleted", "Master.dbf", [](SSheet& t) { t.deleted[0] = true; }, {},
         Format(msg8338a, {gis + "Master.dbf", int64_t{1}}), nullptr, 6},
        {"the master with a second record", "Master.dbf",
         [](SSheet& t) {
             t.rows.push_back(t.rows[0]);
             t.deleted.push_back(false);
         },
         {}, Format(msg8338b, {gis + "Master.dbf", int64_t{2}}), nullptr, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(gis);
        fs::copy(temp.File("gis"), gis);
        EditSheet(gis, row.table, row.edit);
        const std::string folder = temp.File("neu/");
        fs::remove_all(folder);
        std::string message;
        const int32_t code = Import(gis, folder + "Schiessanlage.wlp", message, prog + "quarvel_Kernel");
        if (!row.refusal.empty()) {
            EXPECT_EQ(code, row.code);
            EXPECT_EQ(message, row.refusal);
            EXPECT_FALSE(fs::exists(folder + "Schiessanlage.wlp"));
            EXPECT_FALSE(fs::exists(folder)) << "no folder made for the refused project";
            // Imported over the project with its results, every question answered Yes: the
            // refusal asks nothing and leaves every file and folder of the project as it was.
            const std::string over = temp.File("over/");
            fs::remove_all(over);
            const std::string project = WriteProject(over, "");
            fs::copy(computed + "Ausgabe", over + "Ausgabe", fs::copy_options::recursive);
            const std::map<std::string, std::string> before = TreeBytes(over, true);
            ScriptedUi ui({mrYes, mrYes, mrYes, mrYes});
            EXPECT_EQ(Import(gis, project, message, prog + "quarvel_Kernel", &ui), row.code);
            EXPECT_EQ(message, row.refusal);
            EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
            // A project the calculation refuses leaves no folder made for it behind (no
            // exchange folder either), as little as a table's cell refused before it is named.
            EXPECT_EQ(gis_test::ChangedEntries(before, TreeBytes(over, true)), std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(code, 0) << message;
        // The project's parameters in place of the kernel's for an import.
        fs::copy_file(temp.File("proj/Parameter.txt"), folder + "Parameter.txt", fs::copy_options::overwrite_existing);
        if (row.check)
            row.check(folder + "Schiessanlage.wlp");
        const SVerdict verdict = Compute(prog, folder + "Schiessanlage.wlp");
        if (row.check)
            EXPECT_EQ(verdict.exitCode, 0) << verdict.console;
        else {
            const SVerdict& expected = reference(row.means);
            EXPECT_EQ(verdict.exitCode, expected.exitCode) << verdict.console;
            EXPECT_EQ(verdict.rows, expected.rows);
        }
    }

    // What the kernel refuses on the grounds of its terrain and tables, edited in a table or in
    // a shape, imported over the project: refused in the kernel's words, named at the table,
    // record and field where they name the line, before any question; the project, its
    // parameters and its earlier results are left as they were.
    struct KernelRow {
        const char* name;
        const char* table;
        std::function<void(SSheet&)> edit;
        std::function<void(const std::string& gis)> shapes;
        AEdits means;          // the project text the edit means, which the kernel refuses
        const char* kind;      // the run in which the kernel refuses it
        std::string column;    // the field the refusal names, where the kernel names the line
        int64_t record;
        // A value the table of needs refuses is a faulty input (2); what only the reading
        // against the terrain and the tables finds stops the calculation (4).
        int32_t kernelCode = 4;
    };
    const std::string wallSurface = Field("Oberfltyp", "3" + M);
    const auto surface = [](const char* value) { return [value](SSheet& t) { t.Cell(0, "Surface_ID") = value; }; };
    // Moves a vertex of a shape as a GIS moves it.
    const auto moved = [](const char* file, int shape, int vertex, double dx) {
        return [=](const std::string& folder) { MoveVertex(folder + file, shape, vertex, dx); };
    };
    const KernelRow kernelRows[] = {
        {"a surface type with decimals", "Barr.dbf", surface("3,0"), nullptr,
         {{wallSurface, Field("Oberfltyp", "3,0" + M)}}, "P", "Surface_ID", 1},
        {"a surface type with a sign", "Barr.dbf", surface("+3"), nullptr, {{wallSurface, Field("Oberfltyp", "+3" + M)}},
         "P", "Surface_ID", 1},
        {"a surface type of a letter", "Barr.dbf", surface("x"), nullptr, {{wallSurface, Field("Oberfltyp", "x" + M)}},
         "P", "Surface_ID", 1},
        {"a surface type not given", "Barr.dbf", surface(""), nullptr, {{wallSurface, Field("Oberfltyp", M)}}, "P",
         "Surface_ID", 1},
        {"a raster spacing wider than the map", "Rade.dbf", [](SSheet& t) { t.Cell(0, "Raster") = "1000"; }, nullptr,
         {{Field("Raster", "20"), Field("Raster", "1000")}}, "R", "Raster", 1},
        {"a raster spacing of 0", "Rade.dbf", [](SSheet& t) { t.Cell(0, "Raster") = "0"; }, nullptr,
         {{Field("Raster", "20"), Field("Raster", "0")}}, "R", "Raster", 1, 2},
        {"a target moved off the map", "Srcs.dbf", [](SSheet&) {}, moved("Srcs.shp", 1, 1, -1000),
         {{Field("Ziel", "2612625\t1198440\t1.2"), Field("Ziel", "2611625\t1198440\t1.2")}}, "P", "Ziel", 2},
        {"a point of the noise map moved off the map", "Rade.dbf", [](SSheet&) {}, moved("Rade.shp", 0, 2, 2000),
         {{"\t2612720\t1198600", "\t2614720\t1198600"}}, "R", "Koor", 1},
    };
    const std::string folder = temp.File("alt/");
    for (const KernelRow& row : kernelRows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(gis);
        fs::copy(temp.File("gis"), gis);
        EditSheet(gis, row.table, row.edit);
        if (row.shapes)
            row.shapes(gis);
        // The project the import would replace: the example as it was, with its results.
        fs::remove_all(folder);
        const std::string project = WriteProject(folder, "");
        fs::copy(computed + "Ausgabe", folder + "Ausgabe", fs::copy_options::recursive);
        const std::string before = ReadBytes(project);
        const std::string parametersBefore = ReadBytes(folder + "Parameter.txt");
        const std::map<std::string, std::string> folderBefore = TreeBytes(folder, true);
        std::string message;
        {
            // Every question answered Yes: the refused import asks none.
            ScriptedUi ui({mrYes, mrYes, mrYes, mrYes});
            EXPECT_EQ(Import(gis, project, message, prog + "quarvel_Kernel", &ui), 40) << message;
            EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        }
        EXPECT_EQ(ReadBytes(project), before);
        EXPECT_EQ(ReadBytes(folder + "Parameter.txt"), parametersBefore);
        EXPECT_EQ(TreeBytes(folder + "Ausgabe"), results);
        // The exchange folder the import names its contents file in is not left behind.
        EXPECT_FALSE(fs::exists(folder + "ImpExp"));
        EXPECT_EQ(gis_test::ChangedEntries(folderBefore, TreeBytes(folder, true)), std::vector<std::string>{});
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() != "Ausgabe")
                left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        std::vector<std::string> example;
        for (const auto& entry : fs::directory_iterator(ExampleFolder()))
            example.push_back(entry.path().filename().string());
        std::sort(example.begin(), example.end());
        EXPECT_EQ(left, example) << "nothing added, nothing left behind";

        // The kernel's words on the project the edit means, where they name the project's line.
        const std::string refFolder = temp.File(std::string("kref") + std::to_string(&row - kernelRows) + "/");
        const std::string refProject = WriteProject(refFolder, Edited(ExampleText(), row.means));
        std::string console;
        EXPECT_EQ(RunKernel(prog, refProject, console, "BM", row.kind), row.kernelCode) << console;
        const std::string prefix = msg8342.Text() + " ";
        if (message.rfind(prefix, 0) != 0) {
            ADD_FAILURE() << message;
            continue;
        }
        std::string words = message.substr(prefix.size());
        if (console.find(platform::Cp1252ToUtf8(refProject + "; ")) != std::string::npos) {
            // Named at the cell, then the kernel's words after its line.
            const std::string cell = CellRefusal(gis + (std::string(row.column) == "Koor" || std::string(row.column) == "Ziel"
                                                            ? std::string(row.table).substr(0, 4) + ".shp"
                                                            : std::string(row.table)),
                                                 static_cast<int32_t>(row.record - 1), row.column, "");
            EXPECT_EQ(words.rfind(cell, 0), 0u) << words;
            words = words.substr(std::min(words.size(), cell.size()));
            words = words.substr(std::min(words.size(), words.find(": ") + 2));
            // The line as the import writes it may end without the closing marker the hand
            // edit gives it: the kernel's own words follow the line.
            if (console.find(platform::Cp1252ToUtf8(words)) == std::string::npos && words.find(": ") != std::string::npos)
                words = words.substr(words.find(": ") + 2);
        } else {
            // The kernel's words, naming the files of the project the import would replace.
            for (std::size_t at = words.find(folder); at != std::string::npos; at = words.find(folder, at + refFolder.size()))
                words.replace(at, folder.size(), refFolder);
        }
        EXPECT_FALSE(words.empty());
        EXPECT_NE(console.find(platform::Cp1252ToUtf8(words)), std::string::npos) << console << "\n" << words;
    }
}

// Values with more decimals than the export's columns declare, exported and imported again:
// the kernel computes the imported project as the project itself, byte for byte; the tables
// hold each value as written. What the kernel refuses (a receiver's height not given, a
// target of x and y only, and what it refuses on the grounds of its terrain and tables: a
// target or a point of the noise map off the map, a raster spacing the map cannot take, a
// surface type its tables do not know) the export refuses in the kernel's words, and a value
// no dBASE column can hold is refused naming table, element, field and value; neither writes
// anything, and an export after a refused preparation writes nothing either.
TEST(GisExportKernel, ValuesComeBackAsWrittenAndWhatTheKernelRefusesIsNotExported)
{
    gLang = 0;
    TempFolder temp("gisexpdecimals");
    const std::string prog = KernelFolder(temp);
    const std::string text = ExampleText();
    const std::string target = Field("Ziel", "2612420\t1198620\t0.5");
    const std::string wallSurface = Field("Oberfltyp", "3" + M);
    // The global data with their element, up to the blank lines before the next group.
    const std::size_t globalAt = text.find(M + M + M + "Globale_Daten\r\n");
    const std::string global =
        text.substr(globalAt, text.find(M + M + M + "Empfangspunkt") - 2 - globalAt);
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;
        int32_t code; // the export's
        std::string refusal; // a part of the export's message
        const char* kind = "P"; // the run of the kernel that refuses the project
        // The kernel's exit code: a value its table refuses is a faulty input (2); what only
        // its reading against the terrain and its tables finds stops the calculation (4).
        int32_t kernelCode = 2;
    } rows[] = {
        // The raster spacing of 20.5 m on a grid of ground types of 0.5 m (a raster run takes
        // only multiples of that grid).
        {"values with more decimals than their columns",
         {{Field("Windrichtung", "270"), Field("Windrichtung", "292,5")},
          {Field("Haeuf_Tag", "0.5"), Field("Haeuf_Tag", "0,125")},
          {Field("Haeuf_Abend", "0.4"), Field("Haeuf_Abend", "0,375")},
          {Field("Temp_10m", "15"), Field("Temp_10m", "15,25")},
          {Field("RF_10m", "70"), Field("RF_10m", "72,55")},
          {Field("Raster", "20"), Field("Raster", "20,5")}},
         0, ""},
        {"a target of x and y only", {{target, Field("Ziel", "2612420\t1198620")}}, 100, ""},
        {"a receiver's height not given", {{Field("Koor", "2612600\t1198700\t 4"), Field("Koor", "2612600\t1198700")}},
         100, ""},
        // A fourth value no program reads (the shape would have lost it).
        {"a receiver's place and a fourth value",
         {{Field("Koor", "2612600\t1198700\t 4"), Field("Koor", "2612600\t1198700\t 4\t9")}}, 100, ""},
        {"a source's target and a fourth value", {{target, Field("Ziel", "2612420\t1198620\t0.5\t1")}}, 100, ""},
        // No terrain to draw the map on: refused in the words every run refuses it with.
        {"the global data without their element", {{global, M + M + M + "Globale_Daten\r\n" + M + "N" + M + "\t0\r\n"}},
         100, ""},
        {"a temperature no column can hold", {{Field("Temp_10m", "15"), Field("Temp_10m", "1e-300")}}, 140,
         "Mteo.dbf \"Mitwind\", Temp: "},
        {"a target off the map", {{Field("Ziel", "2612625\t1198440\t1.2"), Field("Ziel", "2611625\t1198440\t1.2")}},
         100, "", "P", 4},
        {"a point of the noise map off the map", {{"\t2612720\t1198600", "\t2614720\t1198600"}}, 100, "", "R", 4},
        {"a raster spacing of 0", {{Field("Raster", "20"), Field("Raster", "0")}}, 100, "", "R"},
        {"a raster spacing wider than the map", {{Field("Raster", "20"), Field("Raster", "1000")}}, 100, "", "R", 4},
        {"a surface type with decimals", {{wallSurface, Field("Oberfltyp", "3,0" + M)}}, 100, "", "P", 4},
        {"a surface type with a sign", {{wallSurface, Field("Oberfltyp", "+3" + M)}}, 100, "", "P", 4},
        {"a surface type of a letter", {{wallSurface, Field("Oberfltyp", "x" + M)}}, 100, "", "P", 4},
        {"a surface type not given", {{wallSurface, Field("Oberfltyp", M)}}, 100, "", "P", 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = temp.File(std::string("p") + std::to_string(&row - rows) + "/");
        const std::string project = WriteProject(folder + "proj/", Edited(text, row.edits));
        if (row.code == 0) {
            const std::string parameters = ReadBytes(folder + "proj/Parameter.txt");
            ASSERT_TRUE(test_support::WriteBytes(folder + "proj/Parameter.txt",
                                                 Edited(parameters, {{"TerrainTypeGrid     5 m", "TerrainTypeGrid     0.5 m"}})));
        }
        const std::string gis = folder + "gis/";
        const SExported exported = Export(project, gis, prog + "quarvel_Kernel");
        EXPECT_EQ(exported.code, row.code) << exported.message;
        if (row.code != 0) {
            EXPECT_TRUE(!fs::exists(gis) || fs::is_empty(gis)) << "nothing written";
            if (!row.refusal.empty()) {
                EXPECT_EQ(exported.message.rfind(msg8354.Text() + " ", 0), 0u) << exported.message;
                EXPECT_NE(exported.message.find(row.refusal), std::string::npos) << exported.message;
            } else {
                // The kernel's own words for the project, after the export's.
                const SVerdict kernel = Compute(prog, project, row.kind);
                EXPECT_EQ(kernel.exitCode, row.kernelCode);
                const std::string words = exported.message.substr(std::min(exported.message.size(), msg8349.Text().size() + 1));
                EXPECT_FALSE(words.empty());
                // The console speaks UTF-8; the message is the program's Windows-1252 text.
                EXPECT_NE(kernel.console.find(platform::Cp1252ToUtf8(words)), std::string::npos)
                    << kernel.console << "\n" << words;
                // An export asked for all the same (the dialog's OK) writes nothing.
                ScriptedUi ui;
                CImportExport exporter;
                std::string a, b, c, d, e, f, g, h, message;
                EXPECT_EQ(exporter.ExportProjectPrepare(project, prog + "quarvel_Kernel", a, b, c, d, e, f, g, h, message),
                          100);
                fs::create_directories(gis);
                EXPECT_EQ(exporter.ExportProject("", "", "", "", "", gis, message), 100);
                EXPECT_TRUE(fs::is_empty(gis));
            }
            continue;
        }
        std::string message;
        const std::string imported = folder + "neu/Schiessanlage.wlp";
        ASSERT_EQ(Import(gis, imported, message), 0) << message;
        fs::copy_file(folder + "proj/Parameter.txt", folder + "neu/Parameter.txt");
        // Each number of the project in its table as written.
        const CProjectText read = CProjectText::FromFile(project);
        const RProjectGroup* weather = read.Group("Meteosituation");
        ASSERT_NE(weather, nullptr);
        const STable mteo = ReadTable(gis + "Mteo.dbf");
        const struct {
            const char* key;
            const char* column;
        } numbers[] = {{"Windrichtung", "WindDir"}, {"Haeuf_Tag", "HT"},  {"Haeuf_Abend", "HA"},
                       {"Haeuf_Nacht", "HN"},       {"Temp_10m", "Temp"}, {"RF_10m", "rF"}};
        for (std::size_t e = 0; e < weather->Elements.size(); ++e) {
            for (const auto& number : numbers)
                ExpectCell(mteo.Cell(e, number.column), ReadNumber(read, weather->Elements[e], number.key), 0);
        }
        if (row.edits.size() > 1) {
            EXPECT_EQ(Number(ReadTable(gis + "Rade.dbf").Cell(0, "Raster")), 20.5);
        }
        // The target's height not given: no height in the shape, none in the imported project.
        const CProjectText back = CProjectText::FromFile(imported);
        const RProjectGroup* sources = back.Group("Quelle");
        ASSERT_NE(sources, nullptr);
        ASSERT_EQ(sources->Elements.size(), 3u);
        const SReadValue height = ReadNumber(back, sources->Elements[2], "Ziel", 2);
        const SReadValue written = ReadNumber(read, read.Group("Quelle")->Elements[2], "Ziel", 2);
        EXPECT_EQ(height.kind, written.kind);
        if (written.kind == EProjectNumber::NotGiven) {
            EXPECT_TRUE(std::isnan(ReadShapes(gis + "Srcs.shp").at(2).at(1)[2]));
        }
        const SVerdict expected = Compute(prog, project);
        const SVerdict verdict = Compute(prog, imported);
        EXPECT_EQ(expected.exitCode, 0) << expected.console;
        EXPECT_EQ(verdict.exitCode, expected.exitCode) << verdict.console;
        EXPECT_EQ(verdict.rows, expected.rows);
    }
}


// With questions, a set the kernel refuses (a surface type its tables do not know, a target
// moved off the map) is refused before any question is asked: nobody is asked to replace his
// files for an import that then does not take place, and the project, its parameters and its
// files stay as they were. A set the kernel takes asks as before: every file it replaces, then
// whether to delete the earlier results.
TEST(GisExportKernel, WithQuestionsASetTheKernelRefusesAsksNothing)
{
    gLang = 0;
    TempFolder temp("gisasked");
    const std::string prog = KernelFolder(temp);
    ASSERT_EQ(Export(WriteProject(temp.File("proj/"), ""), temp.File("gis/")).code, 0);
    const auto movedTarget = [](const std::string& folder) { MoveVertex(folder + "Srcs.shp", 1, 1, -1000); };
    const struct {
        const char* name;
        std::function<void(const std::string& gis)> edit;
        std::string refusal; // the start of the kernel's refusal after the import's words
    } rows[] = {
        {"a surface type of a letter",
         [](const std::string& gis) { EditSheet(gis, "Barr.dbf", [](SSheet& t) { t.Cell(0, "Surface_ID") = "x"; }); },
         "Tabelle " + temp.File("gisrow/") + "Barr.dbf, Datensatz 1, Feld Surface_ID: "},
        // The kernel's words name the target, not a line.
        {"a target moved off the map", movedTarget, "Punkt Zielkoordinaten Pistolenstand: x liegt 444.00 m links"},
        {"the set as exported", nullptr, ""},
    };
    const std::string gis = temp.File("gisrow/");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(gis);
        fs::copy(temp.File("gis"), gis);
        if (row.edit)
            row.edit(gis);
        const std::string folder = temp.File("alt/");
        fs::remove_all(folder);
        const std::string project = WriteProject(folder, "");
        const std::map<std::string, std::string> before = TreeBytes(folder, true);

        CImportExport importer;
        std::string message, topo, topo2, topo3, image, image2, image3, areas, buildings, named, kernel, frontEnd;
        ASSERT_EQ(importer.ImportGISprojectMaster(gis, topo, topo2, topo3, image, image2, image3, areas, buildings, named,
                                                  kernel, frontEnd, message),
                  0);
        importer.ChangeGISprojectMaster(topo, topo2, topo3, image, image2, image3, areas, buildings, project,
                                        prog + "quarvel_Kernel", message);
        for (bool* item : {&importer.mDoProject, &importer.mDoTopo, &importer.mDoImag, &importer.mDoArea,
                           &importer.mDoBldg, &importer.mDoAsk})
            *item = true;
        // Every question answered Yes but the last, whether to delete the earlier results.
        ScriptedUi ui(std::deque<int32_t>(8, mrYes));
        ui.answers.push_back(mrNo);
        const int32_t code = importer.ImportGISprojectData(message);
        if (row.refusal.empty()) {
            EXPECT_EQ(code, 0) << message;
            ASSERT_EQ(ui.boxes.size(), 9u);
            EXPECT_EQ(ui.boxes.front().text, Format(msgAskOverwrite, {"Bodenbedeckung.txt"}));
            EXPECT_EQ(ui.boxes.back().text, msg8612.Text());
            continue;
        }
        EXPECT_EQ(code, 40);
        EXPECT_EQ(message.rfind(msg8342.Text() + " " + row.refusal, 0), 0u) << message;
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.size() << " questions, the first: " << ui.boxes.front().text;
        EXPECT_EQ(gis_test::ChangedEntries(before, TreeBytes(folder, true)), std::vector<std::string>{});
    }
}

// An export refused in a project that has no exchange folder yet leaves the folder as it found
// it, entry for entry: refused by its preparation (a value the kernel refuses, a kernel path
// file everyone may write or another user's, a project in a folder that is not there) or by
// the export itself (a value no dBASE column can hold), it makes no exchange folder and
// leaves nothing behind; the folder the export was to write stays empty.
TEST(GisExportRefused, LeavesTheProjectFolderAsItFoundIt)
{
    gLang = 0;
    TempFolder temp("gisexprefused");
    const std::string prog = KernelFolder(temp);
    const std::string text = ExampleText();
    const auto pathFile = [](bool nobodys, fs::perms others) {
        return [=](const std::string& kernelFolder) {
            const std::string paths = kernelFolder + "PathsQuarvel.txt";
            fs::permissions(paths, others, fs::perm_options::add);
            if (nobodys) {
                const passwd* nobody = getpwnam("nobody");
                ASSERT_EQ(chown(paths.c_str(), nobody != nullptr ? nobody->pw_uid : 65534, static_cast<gid_t>(-1)), 0);
            }
        };
    };
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> edits;
        std::function<void(const std::string&)> kernel; // the kernel's folder as it stands
        int32_t code;
        std::string refusal; // a part of the message
        bool anotherUser = false;
        const char* project = "proj/Schiessanlage.wlp"; // in the row's folder
    } rows[] = {
        {"a target the kernel finds off the map",
         {{Field("Ziel", "2612625\t1198440\t1.2"), Field("Ziel", "2611625\t1198440\t1.2")}}, nullptr, 100,
         msg8349.Text() + " Punkt Zielkoordinaten Pistolenstand: "},
        {"a kernel path file everyone may write", {}, pathFile(false, fs::perms::others_write), 100,
         "PathsQuarvel.txt"},
        {"another user's kernel path file", {}, pathFile(true, fs::perms::none), 100, "PathsQuarvel.txt", true},
        {"a temperature no column can hold", {{Field("Temp_10m", "15"), Field("Temp_10m", "1e-300")}}, nullptr, 140,
         "Mteo.dbf \"Mitwind\", Temp: 1e-300"},
        {"a project in a folder that is not there", {}, nullptr, 100, msg8349.Text(), false,
         "neu/sub/Schiessanlage.wlp"},
    };
    for (const Row& row : rows) {
        if (row.anotherUser && !test_support::CanActAsAnotherUser())
            continue;
        SCOPED_TRACE(row.name);
        const std::string folder = temp.File(std::string("p") + std::to_string(&row - rows) + "/");
        WriteProject(folder + "proj/", Edited(text, row.edits));
        const std::string project = folder + row.project;
        // A kernel folder of the row's own, outside the folder listed: its path file a copy, the
        // rest links to the built kernel's.
        std::string kernel = prog;
        if (row.kernel) {
            kernel = temp.File(std::string("k") + std::to_string(&row - rows) + "/");
            fs::copy(prog, kernel, fs::copy_options::recursive | fs::copy_options::create_hard_links);
            fs::remove(kernel + "PathsQuarvel.txt");
            fs::copy_file(prog + "PathsQuarvel.txt", kernel + "PathsQuarvel.txt");
            row.kernel(kernel);
        }
        const std::string gis = folder + "gis/";
        fs::create_directories(gis);
        ASSERT_FALSE(fs::exists(platform::FolderPart(project) + "ImpExp"));
        const std::map<std::string, std::string> before = TreeBytes(folder, true);

        ScriptedUi ui;
        CImportExport exporter;
        std::string a, b, c, d, e, f, g, h, message;
        int32_t code = exporter.ExportProjectPrepare(project, kernel + "quarvel_Kernel", a, b, c, d, e, f, g, h, message);
        if (code == 0)
            code = exporter.ExportProject("", "", "", "", "", gis, message);
        EXPECT_EQ(code, row.code) << message;
        EXPECT_NE(message.find(row.refusal), std::string::npos) << message;
        ASSERT_FALSE(ui.info.empty());
        EXPECT_EQ(ui.info.back(), msg8528.Text() + message);
        EXPECT_FALSE(fs::exists(platform::FolderPart(project) + "ImpExp"));
        EXPECT_EQ(gis_test::ChangedEntries(before, TreeBytes(folder, true)), std::vector<std::string>{});
    }
    // An export that is not refused makes the exchange folder, as it always did.
    const std::string project = WriteProject(temp.File("ok/proj/"), "");
    const SExported exported = Export(project, temp.File("ok/gis/"), prog + "quarvel_Kernel");
    EXPECT_EQ(exported.code, 0) << exported.message;
    EXPECT_TRUE(fs::is_directory(temp.File("ok/proj/ImpExp")));
}

} // namespace

namespace {

// A receiver the kernel leaves out with a warning, its point off the terrain: there is no
// ground under it to make its height absolute. The export writes its height above the ground
// as it stands, its flag saying so; the import gives back what was written, and the kernel
// computes the imported project as the project itself. At coordinates of no Swiss frame (x
// 1000), which no import takes, the export refuses it naming table, element and field, and
// writes nothing.
TEST(GisExportKernel, AReceiverOffTheTerrainKeepsItsHeightAboveTheGround)
{
    gLang = 0;
    TempFolder temp("gisexpoffmap");
    const std::string prog = KernelFolder(temp);
    const std::string koor = Field("Koor", "2612990\t1198095\t1.5");
    const struct {
        const char* name;
        std::string koor; // EP4's place as written
        double x;
        double y;
        std::string refusal; // the export's
    } rows[] = {
        {"west of the terrain", Field("Koor", "2611500\t1198095\t1.5"), 2611500, 1198095, ""},
        {"south of the terrain", Field("Koor", "2612990\t1197500\t1.5"), 2612990, 1197500, ""},
        {"in no Swiss frame", Field("Koor", "1000\t1198095\t1.5"), 1000, 1198095,
         msg8354.Text() + " " + msg8527h.Text() + "Recv.shp \"EP4 hinter Wald\", Koor: 1000 1198095"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = temp.File(std::string("p") + std::to_string(&row - rows) + "/");
        const std::string project = WriteProject(folder + "proj/", Edited(ExampleText(), {{koor, row.koor}}));
        const std::string gis = folder + "gis/";
        const SExported exported = Export(project, gis, prog + "quarvel_Kernel");
        if (!row.refusal.empty()) {
            EXPECT_EQ(exported.code, 140);
            EXPECT_EQ(exported.message, row.refusal);
            EXPECT_TRUE(!fs::exists(gis) || fs::is_empty(gis)) << "nothing written";
            continue;
        }
        ASSERT_EQ(exported.code, 0) << exported.message;
        const STable recv = ReadTable(gis + "Recv.dbf");
        EXPECT_EQ(recv.Cell(3, "Name"), "EP4 hinter Wald");
        EXPECT_EQ(recv.Cell(3, "DK_Habs"), "nein");
        EXPECT_EQ(recv.Cell(2, "DK_Habs"), "ja");
        const std::vector<AVertices> shapes = ReadShapes(gis + "Recv.shp");
        ASSERT_EQ(shapes.size(), 6u);
        EXPECT_EQ(shapes[3].at(0), (std::array<double, 3>{row.x, row.y, 1.5}));
        // The receiver beside it on the terrain, as ever: its height above the sea.
        EXPECT_NEAR(shapes[2].at(0)[2], Ground().At(2612376, 1198227) + 4, 1e-6);

        std::string message;
        const std::string imported = folder + "neu/Schiessanlage.wlp";
        ASSERT_EQ(Import(gis, imported, message, prog + "quarvel_Kernel"), 0) << message;
        fs::copy_file(folder + "proj/Parameter.txt", folder + "neu/Parameter.txt", fs::copy_options::overwrite_existing);
        const CProjectText back = CProjectText::FromFile(imported);
        const RProjectGroup* receivers = back.Group("Empfangspunkt");
        ASSERT_NE(receivers, nullptr);
        ASSERT_EQ(receivers->Elements.size(), 6u);
        EXPECT_NEAR(ReadNumber(back, receivers->Elements[3], "Koor", 0).value, row.x, 1e-6);
        EXPECT_NEAR(ReadNumber(back, receivers->Elements[3], "Koor", 1).value, row.y, 1e-6);
        EXPECT_NEAR(ReadNumber(back, receivers->Elements[3], "Koor", 2).value, 1.5, 1e-6);

        const SVerdict expected = Compute(prog, project);
        const SVerdict verdict = Compute(prog, imported);
        EXPECT_EQ(expected.exitCode, 0) << expected.console;
        EXPECT_EQ(verdict.exitCode, expected.exitCode) << verdict.console;
        EXPECT_EQ(verdict.rows, expected.rows);
    }

    // A receiver of the set moved off the terrain in a GIS, its flag still saying its height
    // is above the sea (579.2 m): no ground to make it one above the ground. Refused, naming
    // the table, the record and the field, never imported as 579.2 m above the ground.
    const std::string gis = temp.File("orig/gis/");
    ASSERT_EQ(Export(WriteProject(temp.File("orig/proj/"), ""), gis, prog + "quarvel_Kernel").code, 0);
    MoveVertex(gis + "Recv.shp", 3, 0, -1500);
    std::string message;
    const std::string imported = temp.File("orig/neu/Schiessanlage.wlp");
    EXPECT_EQ(Import(gis, imported, message, prog + "quarvel_Kernel"), 40) << message;
    EXPECT_EQ(message, msg8342.Text() + " " + CellRefusal(gis + "Recv.shp", 3, "Koor", Format(msg8342a, {"2611490", "1198095"})));
    EXPECT_FALSE(fs::exists(imported));
}

} // namespace

namespace {

// The example's text with the block from the line `from` up to (not including) the line
// `to` replaced by `by`.
std::string BlockReplaced(const std::string& text, const std::string& from, const std::string& to, const std::string& by)
{
    const std::size_t start = text.find(from + "\r\n");
    const std::size_t end = text.find(to + "\r\n", start);
    EXPECT_NE(start, std::string::npos) << from;
    EXPECT_NE(end, std::string::npos) << to;
    if (start == std::string::npos || end == std::string::npos)
        return text;
    return text.substr(0, start) + by + text.substr(end);
}

// Without a kernel (no kernel's path file, or its tables missing) the export and the import
// cannot ask the kernel's reading; what its table of needs refuses in the project's runs,
// which asks nothing of the kernel's tables, they still refuse, in the kernel's words (a
// project without a source, a second noise map), and each says in the window what was not
// checked. What every run takes (receivers left out beside the noise map) is exported.
TEST(GisExportKernel, WithoutAKernelTheTableOfNeedsStillJudgesTheRuns)
{
    gLang = 0;
    TempFolder temp("gisexpnokernel");
    const std::string prog = KernelFolder(temp);
    // A program folder with the kernel's tables and no path file of the kernel's.
    const std::string bare = temp.File("bare/");
    fs::copy(prog, bare, fs::copy_options::recursive);
    fs::remove(bare + "PathsQuarvel.txt");
    const std::string text = ExampleText();
    // A second noise map of its own name.
    const std::size_t mapAt = text.find(M + M + "L\xE4rmkarte\r\n" + M + "Name");
    const std::string mapElement =
        Edited(text.substr(mapAt, text.find(M + M + M + "Meteosituation") - mapAt),
               {{Field("Name", "Laermkarte Schiessanlage" + M), Field("Name", "Laermkarte Sued" + M)}});
    const struct {
        const char* name;
        std::string project;
        const char* kind; // the kernel's run that refuses it
        bool refused;
    } rows[] = {
        {"no source",
         BlockReplaced(text, M + M + M + "Quelle", M + M + M + "Sch\xFCtzenhaus", M + M + M + "Quelle\r\n" + M + "N" + M + "\t0\r\n\r\n\r\n"),
         "P", true},
        {"two noise maps",
         Edited(BlockReplaced(text, M + M + M + "Meteosituation", M + M + M + "Meteosituation", mapElement),
                {{M + M + M + "L\xE4rmkarte\r\n" + M + "N" + M + "\t1", M + M + M + "L\xE4rmkarte\r\n" + M + "N" + M + "\t2"}}),
         "R", true},
        {"no receiver beside the noise map",
         BlockReplaced(text, M + M + M + "Empfangspunkt", M + M + M + "Quelle",
                       M + M + M + "Empfangspunkt\r\n" + M + "N" + M + "\t0\r\n\r\n\r\n"),
         "R", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = temp.File(std::string("p") + std::to_string(&row - rows) + "/");
        const std::string project = WriteProject(folder + "proj/", row.project);
        std::string console;
        const int kernelCode = RunKernel(prog, project, console, "BM", row.kind);
        EXPECT_EQ(kernelCode != 0, row.refused) << console;
        for (const std::string& kernel : {std::string(), bare + "quarvel_Kernel"}) {
            SCOPED_TRACE(kernel.empty() ? "no kernel folder" : "no path file of the kernel's");
            const std::string gis = folder + "gis/";
            fs::remove_all(gis);
            const SExported exported = Export(project, gis, kernel);
            EXPECT_NE(std::find(exported.info.begin(), exported.info.end(), msg8543a.Text()), exported.info.end());
            if (!row.refused) {
                EXPECT_EQ(exported.code, 0) << exported.message;
                continue;
            }
            EXPECT_EQ(exported.code, 100) << exported.message;
            EXPECT_TRUE(!fs::exists(gis) || fs::is_empty(gis)) << "nothing written";
            const std::string prefix = msg8349.Text() + " ";
            ASSERT_EQ(exported.message.rfind(prefix, 0), 0u) << exported.message;
            const std::string words = exported.message.substr(prefix.size());
            EXPECT_FALSE(words.empty());
            EXPECT_NE(console.find(platform::Cp1252ToUtf8(words)), std::string::npos) << console << "\n" << words;
        }
    }

    // The import of a set without sources (every record of the sources flagged deleted, as a
    // spreadsheet deletes them) is refused as the kernel refuses the project, leaving none.
    ASSERT_EQ(Export(WriteProject(temp.File("orig/"), ""), temp.File("gis/")).code, 0);
    EditSheet(temp.File("gis/"), "Srcs.dbf", [](SSheet& t) { t.deleted.assign(t.rows.size(), true); });
    for (const std::string& kernel : {std::string(), bare + "quarvel_Kernel"}) {
        SCOPED_TRACE(kernel.empty() ? "import, no kernel folder" : "import, no path file of the kernel's");
        const std::string target = temp.File("neu/");
        fs::remove_all(target);
        std::string message;
        EXPECT_EQ(Import(temp.File("gis/"), target + "Schiessanlage.wlp", message, kernel), 40) << message;
        EXPECT_EQ(message, msg8342.Text() + " " + msg1488.Text());
        EXPECT_FALSE(fs::exists(target + "Schiessanlage.wlp"));
        EXPECT_FALSE(fs::exists(target)) << "no folder made for the refused project";
    }
}

// The example with a shooting house and a high screen, as the front end saves them, and its
// first receiver at a height of nine decimals.
std::string ExampleWithHouseAndScreen()
{
    const std::string house = M + M + "Sch\xFCtzenhaus\r\n" + M + "Name" + M + "\tHaus 50m" + M + "\r\n" + M +
                              "BaseL" + M + "\t2612590\t1198495\t1.2\r\n" + M + "BaseR" + M +
                              "\t2612590\t1198505\r\n" + M + "Tiefe" + M + "\t 3\r\n" + M + "FirstX" + M +
                              "\t1.5\r\n" + M + "FirstH" + M + "\t 3\r\n" + M + "BlendeLX" + M + "\t 0\r\n" + M +
                              "BlendeLH" + M + "\t 0\r\n" + M + "BlendeRX" + M + "\t 0\r\n" + M + "BlendeRH" + M +
                              "\t 0\r\n" + M + "OberflTypHaus" + M + "\t1" + M + "\r\n" + M + "OberflTypBlendeL" + M +
                              "\t1" + M + "\r\n" + M + "OberflTypBlendeR" + M + "\t1" + M + "\r\n";
    const std::string screen = M + M + "Hochblende\r\n" + M + "Name" + M + "\tBlende 50m" + M + "\r\n#" + M +
                               "Bemerkung" + M + "\t" + M + "\r\n" + M + "Oberfltyp" + M + "\t1" + M + "\r\n" + M +
                               "Koor" + M + "\t2\r\n\t2612596\t1198490\t 4\r\n\t2612596\t1198510\t 4\r\n";
    const std::string houses = M + M + M + "Sch\xFCtzenhaus\r\n" + M + "N" + M + "\t";
    const std::string screens = M + M + M + "Hochblende\r\n" + M + "N" + M + "\t";
    return Edited(ExampleText(), {{houses + "0", houses + "1\r\n\r\n" + house},
                                  {screens + "0", screens + "1\r\n\r\n" + screen},
                                  {Field("Koor", "2612600\t1198700\t 4"), Field("Koor", "2612600\t1198700\t4.123456789")}});
}

// A number column widened as a spreadsheet widens it for the decimals typed into it.
void Widened(SSheet& sheet, const std::string& column)
{
    SSheet::SColumn& c = sheet.columns[sheet.Column(column)];
    c.width = 19;
    c.decimals = 10;
}

// Heights written with more decimals than a tenth of a millimetre come back from the export
// and the import as written: a receiver's height above the ground, the house's heights above
// the sea (its base, first row and screens), made heights above the ground at its base and
// exported again as the heights written. A flag of absolute heights that is neither yes nor no
// is refused in the house's and the high screen's tables as in every other; a height the
// calculation refuses is named at the cell the user edited, with the value as written there.
TEST(GisExportKernel, HeightsComeBackAsWrittenAndARefusedHeightIsNamedAsWritten)
{
    gLang = 0;
    TempFolder temp("gisexpheights");
    const std::string prog = KernelFolder(temp);
    const std::string original = WriteProject(temp.File("proj/"), ExampleWithHouseAndScreen());
    {
        const SExported exported = Export(original, temp.File("gis/"));
        ASSERT_EQ(exported.code, 0) << exported.message;
    }
    const std::string gis = temp.File("gisrow/");
    const auto refused = [](const std::string& table, int64_t record, const std::string& field, const std::string& cause) {
        return msg8340b.Text() + Format(msg8340c, {table, record, field, cause});
    };
    // The ground under the house's base, from the example's terrain.
    const double ground = Ground().At(2612590, 1198495);
    const std::string tenDecimals = "522.0123456789";
    const char* const houseHeights[] = {"H", "FirstH", "BlendeLH", "BlendeRH"};
    // A height of 99999999999 m above the sea in a column of the house, refused as written
    // there: the height above the ground at the house's base and the range the calculation
    // takes above the ground.
    const auto aboveGround = [&](const char* column, const char* low) {
        return msg8342.Text() + " " +
               Format(msg8340c, {gis + "Stand.dbf", int64_t{1}, column,
                                 Format(msg8342b, {"99999999999", FormatG(99999999999.0 - ground), low, "1000"})});
    };
    struct Row {
        const char* name;
        const char* table;
        std::function<void(SSheet&)> edit;
        std::string refusal; // the import's message (refused rows)
        std::function<void(const std::string& project)> check = nullptr;
        int32_t code = 20;
    };
    const Row rows[] = {
        {"a receiver's height of nine decimals", "Recv.dbf", [](SSheet&) {}, "",
         [](const std::string& project) {
             const CProjectText text = CProjectText::FromFile(project);
             const RProjectField* koor = text.Group("Empfangspunkt")->Elements.at(0).Find("Koor");
             ASSERT_NE(koor, nullptr);
             EXPECT_EQ(text.Value(koor->Line, 2), "4.123456789");
         }},
        {"the house's heights of ten decimals", "Stand.dbf",
         [&](SSheet& t) {
             for (const char* column : houseHeights) {
                 Widened(t, column);
                 t.Cell(0, column) = tenDecimals;
             }
         },
         "",
         [&](const std::string& project) {
             const CProjectText text = CProjectText::FromFile(project);
             const RProjectElement& house = text.Group("Sch\xFCtzenhaus")->Elements.at(0);
             const double expected = std::stod(tenDecimals) - ground;
             EXPECT_NEAR(ReadNumber(text, house, "BaseL", 2).value, expected, 1e-9);
             for (const char* key : {"FirstH", "BlendeLH", "BlendeRH"})
                 EXPECT_NEAR(ReadNumber(text, house, key).value, expected, 1e-9) << key;
             // Exported again: the heights as written.
             const std::string again = platform::FolderPart(project) + "gis2/";
             const SExported exported = Export(project, again);
             ASSERT_EQ(exported.code, 0) << exported.message;
             const STable stand = ReadTable(again + "Stand.dbf");
             for (const char* column : houseHeights)
                 EXPECT_EQ(Number(stand.Cell(0, column)), std::stod(tenDecimals)) << column;
         }},
        {"the house's height flag of a capital letter", "Stand.dbf", [](SSheet& t) { t.Cell(0, "DK_Habs") = "J"; },
         refused(gis + "Stand.dbf", 1, "DK_Habs", Format(msg8340h, {"J"}))},
        {"the high screen's height flag of a capital letter", "Barh.dbf",
         [](SSheet& t) { t.Cell(0, "DK_Habs") = "J"; }, refused(gis + "Barh.dbf", 1, "DK_Habs", Format(msg8340h, {"J"}))},
        {"the house's height beyond what the calculation takes", "Stand.dbf",
         [](SSheet& t) {
             Widened(t, "H");
             t.Cell(0, "H") = "99999999999";
         },
         aboveGround("H", "0"), nullptr, 40},
        {"the house's first row beyond what the calculation takes", "Stand.dbf",
         [](SSheet& t) {
             Widened(t, "FirstH");
             t.Cell(0, "FirstH") = "99999999999";
         },
         aboveGround("FirstH", "-1000"), nullptr, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(gis);
        fs::copy(temp.File("gis"), gis);
        EditSheet(gis, row.table, row.edit);
        const std::string folder = temp.File("neu/");
        fs::remove_all(folder);
        std::string message;
        const int32_t code = Import(gis, folder + "Schiessanlage.wlp", message, prog + "quarvel_Kernel");
        if (!row.refusal.empty()) {
            EXPECT_EQ(code, row.code);
            EXPECT_EQ(message, row.refusal);
            EXPECT_FALSE(fs::exists(folder)) << "no folder made for the refused project";
            continue;
        }
        ASSERT_EQ(code, 0) << message;
        row.check(folder + "Schiessanlage.wlp");
    }
}

// A receiver's place followed by 20,000 values no program reads: the kernel refuses the line,
// and so does the export in the kernel's words; both quote the line as far as a reader needs
// it to find it, marked as cut, not its 40,000 characters.
TEST(GisExportKernel, ARefusalOfAnOverLongLineQuotesItsBeginning)
{
    gLang = 0;
    TempFolder temp("gisexplongline");
    const std::string prog = KernelFolder(temp);
    std::string values;
    for (int k = 0; k < 20000; ++k)
        values += "\t1";
    const std::string place = Field("Koor", "2612600\t1198700\t 4");
    const std::string project = WriteProject(temp.File("proj/"), Edited(ExampleText(), {{place, place + values}}));
    // The line's first 200 characters, each TAB a blank, and the mark of the cut.
    std::string quoted = (place + values).substr(0, 200);
    std::replace(quoted.begin(), quoted.end(), '\t', ' ');
    quoted += " [...]";
    const int64_t line = LineOf(ExampleText(), place);
    const std::string words = Format(msg4101zg, {line, quoted, M + "Koor" + M, int64_t{3}, int64_t{4}, "1"});

    std::string console;
    EXPECT_EQ(RunKernel(prog, project, console), 2);
    EXPECT_NE(console.find(platform::Cp1252ToUtf8(words)), std::string::npos) << console.substr(0, 2000);
    EXPECT_LT(console.size(), 10000u);

    const SExported exported = Export(project, temp.File("gis/"), prog + "quarvel_Kernel");
    EXPECT_EQ(exported.code, 100);
    EXPECT_NE(exported.message.find(words), std::string::npos) << exported.message.substr(0, 2000);
    EXPECT_LT(exported.message.size(), 1000u);
}

// A building's surface type the kernel cannot read (a decimal comma, a letter): among the
// example's four buildings too many warnings, which the kernel refuses; the import names the
// building's table, record and column the user edited, and the kernel's words name the
// building and what it could not read.
TEST(GisImportBuildings, ASurfaceTypeTheKernelCannotReadIsNamedAtItsTableRecordAndColumn)
{
    gLang = 0;
    TempFolder temp("gisbldgsurface");
    const std::string prog = KernelFolder(temp);
    ASSERT_EQ(Export(WriteProject(temp.File("proj/"), ""), temp.File("gis/")).code, 0);
    const std::string gis = temp.File("gisrow/");
    for (const char* written : {"3,0", "x"}) {
        SCOPED_TRACE(written);
        fs::remove_all(gis);
        fs::copy(temp.File("gis"), gis);
        int64_t record = 0;
        EditSheet(gis, "Bldg.dbf", [&](SSheet& t) {
            for (std::size_t r = 0; r < t.rows.size(); ++r) {
                if (t.Cell(r, "Name") == "Werkhof") {
                    t.Cell(r, "Surface_ID") = written;
                    record = static_cast<int64_t>(r) + 1;
                }
            }
        });
        ASSERT_GT(record, 0);
        const std::string folder = temp.File("neu/");
        fs::remove_all(folder);
        std::string message;
        EXPECT_EQ(Import(gis, folder + "Schiessanlage.wlp", message, prog + "quarvel_Kernel"), 40);
        const std::string cell = msg8342.Text() + " " + Format(msg8340c, {gis + "Bldg.dbf", record, "Surface_ID", ""});
        EXPECT_EQ(message.rfind(cell, 0), 0u) << message;
        EXPECT_NE(message.find(Format(msg1064, {"Werkhof", folder + "Gebaeude.txt"})), std::string::npos) << message;
        EXPECT_FALSE(fs::exists(folder)) << "no folder made for the refused project";
    }
}

} // namespace
