// Project-specific conversions of the GIS exchange.

#include "project/gis/GisConversions.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "acoustics/sited/Readwlr.h"
#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "platform/Paths.h"
#include "project/gis/GisConstants.h"
#include "project/gis/ImpExpMapper.h"

namespace {

const char* const kName = "Name";
const char* const kId = "ID";
const char* const kKoor = "Koor";

int32_t GuiGroup(const CImpExpMapper& mapper, std::string_view key)
{
    return GroupIndex(key, mapper.mGUIdata->Groups());
}

int32_t GuiField(const CImpExpMapper& mapper, int32_t group, std::string_view key)
{
    const Cgroup* g = mapper.mGUIdata->GroupAt(group);
    return g == nullptr ? -1 : FieldIndex(key, g->FieldKeys);
}

int32_t GisField(const CImpExpMapper& mapper, int32_t group, std::string_view key)
{
    const Cgroup* g = mapper.mGISdata->GroupAt(mapper.GisGroupOf(group));
    return g == nullptr ? -1 : FieldIndex(key, g->FieldKeys);
}

// The line of a group whose heights had to move between LV03 and LV95.
void ReportKoordSys(const CImpExpMapper& mapper, const Alangu& line)
{
    if (mapper.mKoordSysChanged)
        InfoAddLine(line);
}

struct SLowerEdgeTexts {
    const Alangu& Plausible;
    const Alangu& Question;
    const Alangu& Caption;
    const Alangu& Done;
};

// Asks to put every lower edge of the group on the ground when fewer than 99.9 % of them
// lie between the ground and the top.
void CheckLowerEdges(CImpExpMapper& mapper, int32_t group, const SLowerEdgeTexts& texts)
{
    const double percent = mapper.Dim4PolyIsPlausiblePercent(group);
    if (percent >= 99.9)
        return;
    const std::string text = Format(texts.Plausible, {percent}) + " \n\r" + texts.Question.Text();
    if (BoxYesNo(text, texts.Caption) != mrYes)
        return;
    mapper.Dim4PolyToGround(group);
    InfoAddLine(texts.Done);
}

void CheckStructure(const CImpExpMapper& mapper)
{
    const std::vector<Cgroup>& groups = mapper.mGUIdata->Groups();
    if (groups.size() != 8)
        throw ERangeError(Format(msg8310, {static_cast<int64_t>(groups.size())}));
    const std::size_t counts[8] = {9, 4, 5, 14, 3, 3, 4, 9};
    int64_t wrong = 0;
    for (std::size_t g = 0; g < 8; ++g)
        if (groups[g].FieldKeys.size() != counts[g])
            ++wrong;
    if (wrong > 0)
        throw ERangeError(Format(msg8311, {wrong}));
}

// The receivers' "no building" texts (IsNoBuilding: an export of a project with results
// carries the kernel's "-frei-" into the GIS table) become empty building fields.
void ClearNoBuildingTexts(CWlpData& gui, int32_t g)
{
    Cgroup* group = gui.GroupAt(g);
    const int32_t field = group == nullptr ? -1 : FieldIndex(cFieldGebaeudeUmlaut, group->FieldKeys);
    if (field < 0)
        return;
    for (Relem& element : group->ElemArr) {
        if (static_cast<std::size_t>(field) >= element.Content.size())
            continue;
        Astring& values = element.Content[static_cast<std::size_t>(field)];
        if (!values.empty() && IsNoBuilding(values[0]))
            values = Astring(1);
    }
}

void ReceiversToGui(CImpExpMapper& mapper, int32_t g)
{
    ClearNoBuildingTexts(*mapper.mGUIdata, g);
    const int32_t koor = GuiField(mapper, g, kKoor);
    ReduceKoordDimsTo(g, koor, *mapper.mGUIdata, 3);
    mapper.ToRelHeightMany(g, koor);
    ReportKoordSys(mapper, msg8580);
}

void SourcesToGui(CImpExpMapper& mapper, int32_t g)
{
    for (const char* key : {kKoor, "Ziel"}) {
        const int32_t field = GuiField(mapper, g, key);
        ReduceKoordDimsTo(g, field, *mapper.mGUIdata, 3);
        mapper.ToRelHeightMany(g, field);
    }
    ReportKoordSys(mapper, msg8581);
}

// The house's heights become relative to the ground at its left base point: the base takes
// the GIS height "H", the first row and the screens their own heights.
void HousesToGui(CImpExpMapper& mapper, int32_t g)
{
    const int32_t baseL = GuiField(mapper, g, kHouseHeights[0].Field);
    mapper.ToRelHeightMany(g, baseL, -1, GisField(mapper, g, kHouseHeights[0].Column));
    for (std::size_t k = 1; k < std::size(kHouseHeights); ++k)
        mapper.ToRelHeightMany(g, baseL, GuiField(mapper, g, kHouseHeights[k].Field), -1);
    ReduceKoordDimsTo(g, baseL, *mapper.mGUIdata, 3);
    ReduceKoordDimsTo(g, GuiField(mapper, g, "BaseR"), *mapper.mGUIdata, 2);
    ReportKoordSys(mapper, msg8582);
}

void ObstaclesToGui(CImpExpMapper& mapper, int32_t g)
{
    ReduceKoordDimsTo(g, -1, *mapper.mGUIdata, 4);
    CheckLowerEdges(mapper, g, {msg8662, msg8663, msg8661, msg8664});
    mapper.ToRelHeightMany(g, -1);
    ReportKoordSys(mapper, msg8584);
}

void HouseToGis(CImpExpMapper& mapper, int32_t g)
{
    const int32_t baseL = GuiField(mapper, g, "BaseL");
    mapper.CopyGUItoGISdirect(g, baseL, false, GisField(mapper, g, "H"));
    for (const char* key : {"FirstH", "BlendeLH", "BlendeRH"})
        mapper.CopyGUItoGISdirect(g, baseL, true, GisField(mapper, g, key));
    ReportKoordSys(mapper, msg8588);
}

void PointsToGis(CImpExpMapper& mapper, int32_t g, int32_t field, const Alangu& line)
{
    mapper.FromRelHeightMany(g, field);
    ReportKoordSys(mapper, line);
}

} // namespace

void CreateProjectStructAreaBuildings(CImpExpMapper& mapper)
{
    CWlpData& gui = *mapper.mGUIdata;
    gui.ClearAll();
    gui.CreateGroup(cFieldPrimaerflaechen, "Area");
    gui.CreateField("ObjectID", kName);
    gui.CreateField("DK_PflTyp", "LCS_Type");
    gui.CreateField("Groesse", "Groesse");
    gui.CreatePolyField(kKoor);
    gui.CreateGroup(cFieldGebaeudeUmlaut, "Bldg");
    gui.CreateField("ObjectID", kName);
    gui.CreateField("DK_Oberfl", "Surface_ID");
    gui.CreateField("DK_GebTyp", "-");
    for (const char* key : {"DK_Habs", "Gemeinde", "ES", "Adresse", "Plz", "Ort", "Nutzung"})
        gui.CreateField(key, key);
    gui.CreatePolyField(kKoor);

    if (!mapper.mRelAbsData)
        mapper.mRelAbsData = std::make_shared<CWlpData>();
    CreateRelAbsStructAreaBuildings(*mapper.mRelAbsData);
}

void CreateRelAbsStructAreaBuildings(CWlpData& relAbs)
{
    relAbs.ClearAll();
    relAbs.CreateGroup(cFieldPrimaerflaechen, "Area");
    relAbs.CreateGroup(cFieldGebaeudeUmlaut, "Bldg");
    relAbs.CreateField("Absolut", "DK_Habs");
}

bool GIStoGUI(CImpExpMapper& mapper)
{
    CheckStructure(mapper);
    if (!mapper.CopyGIStoGUIsimple(0))
        InfoAddLine(msg8010.Text() + " - " + msgError.Text());
    const std::string_view groups[] = {cGroupEmpfangspunkt, cGroupQuelle,     cGroupSchuetzenhaus,
                                       cGroupHochblende,    cGroupHindernis,  cGroupLaermkarte,
                                       cGroupMeteosituation};
    for (const std::string_view key : groups) {
        const int32_t g = GuiGroup(mapper, key);
        if (g < 0)
            continue;
        mapper.mKoordSysChanged = false;
        mapper.CopyGIStoGUI(g, kName, kName, kId);
        if (key == cGroupEmpfangspunkt) {
            ReceiversToGui(mapper, g);
        } else if (key == cGroupQuelle) {
            SourcesToGui(mapper, g);
        } else if (key == cGroupSchuetzenhaus) {
            HousesToGui(mapper, g);
        } else if (key == cGroupHochblende) {
            mapper.ToRelHeightMany(g, -1);
            ReportKoordSys(mapper, msg8583);
        } else if (key == cGroupHindernis) {
            ObstaclesToGui(mapper, g);
        } else if (key == cGroupLaermkarte) {
            ReduceKoordDimsTo(g, -1, *mapper.mGUIdata, 2);
        }
    }
    return true;
}

bool GISmoreToGUI(CImpExpMapper& mapper)
{
    const int32_t areas = GuiGroup(mapper, cFieldPrimaerflaechen);
    const bool areasCopied = mapper.CopyGIStoGUI(areas, "ObjectID", kName, kId);
    ReduceKoordDimsTo(areas, -1, *mapper.mGUIdata, 2);

    const int32_t buildings = GuiGroup(mapper, cFieldGebaeudeUmlaut);
    const bool buildingsCopied = mapper.CopyGIStoGUI(buildings, "ObjectID", kName, kId);
    ReduceKoordDimsTo(buildings, -1, *mapper.mGUIdata, 4);
    CheckLowerEdges(mapper, buildings, {msg8666, msg8667, msg8665, msg8668});
    // The building tables read "2" as absolute and "1" as relative; GIS leaves the flag empty
    // for absolute heights.
    TranslateAbsRelTo(buildings, GuiField(mapper, buildings, "DK_Habs"), *mapper.mGUIdata);
    return areasCopied && buildingsCopied;
}

bool GUItoGIS(CImpExpMapper& mapper)
{
    CWlpData& gis = *mapper.mGISdata;
    gis.ClearMostPoly(GroupIndex("area", gis.Groups()), GroupIndex("bldg", gis.Groups()));
    // The global data is found by its key: a project saved by the front end need not hold
    // it first.
    mapper.CopyGUItoGISsimple(GuiGroup(mapper, cGroupGlobaleDaten), true);
    const std::string_view groups[] = {cGroupEmpfangspunkt, cGroupQuelle,     cGroupSchuetzenhaus,
                                       cGroupHochblende,    cGroupHindernis,  cGroupLaermkarte,
                                       cGroupMeteosituation};
    for (const std::string_view key : groups) {
        const int32_t g = GuiGroup(mapper, key);
        if (g < 0)
            continue;
        mapper.mKoordSysChanged = false;
        mapper.CopyGUItoGIS(g, kName, kName, kId, true);
        if (key == cGroupEmpfangspunkt)
            PointsToGis(mapper, g, GuiField(mapper, g, kKoor), msg8586);
        else if (key == cGroupQuelle)
            PointsToGis(mapper, g, GuiField(mapper, g, kKoor), msg8587);
        else if (key == cGroupSchuetzenhaus)
            HouseToGis(mapper, g);
        else if (key == cGroupHochblende)
            PointsToGis(mapper, g, -1, msg8589);
        else if (key == cGroupHindernis)
            PointsToGis(mapper, g, -1, msg8590);
    }
    return true;
}

bool GUImoreToGIS(CImpExpMapper& mapper, const std::string& projectFolder,
                  const CImpExpMapper& projectMapper)
{
    CWlpData& project = *projectMapper.mGUIdata;
    std::string areasTable, buildingsTable;
    if (project.SelGroup(0) && project.SelElement(0)) {
        project.GetField(cFieldPrimaerflaechen, areasTable);
        project.GetField("Gebaeude", buildingsTable);
    }
    CWlpData& gui = *mapper.mGUIdata;
    const std::pair<std::string_view, std::string> tables[] = {{cFieldPrimaerflaechen, areasTable},
                                                               {cFieldGebaeudeUmlaut, buildingsTable}};
    for (const auto& [group, table] : tables) {
        // A table that is not named or cannot be read leaves its group empty.
        if (!table.empty() && gui.SelGroup(group) && gui.ReadGroupText(platform::JoinPath(projectFolder, table)))
            gui.ReSortAltKeysAfterReading();
    }

    const int32_t buildings = GuiGroup(mapper, cFieldGebaeudeUmlaut);
    const int32_t flag = GuiField(mapper, buildings, "DK_Habs");
    if (Cgroup* g = gui.GroupAt(buildings)) {
        for (Relem& element : g->ElemArr) {
            bool invalid = false;
            const bool absolute = flag >= 0 && static_cast<std::size_t>(flag) < element.Content.size() &&
                                  !element.Content[static_cast<std::size_t>(flag)].empty() &&
                                  IsYes(element.Content[static_cast<std::size_t>(flag)][0], invalid);
            for (Astring& point : element.PolyLine)
                mapper.ExtendTo4dim(point, absolute);
        }
    }

    mapper.MakeMapping();
    mapper.CopyGUItoGIS(GuiGroup(mapper, cFieldPrimaerflaechen), "ObjectID", kName, kId, true);
    mapper.CopyGUItoGIS(buildings, "ObjectID", kName, kId, true);
    return true;
}

namespace {

std::string InQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string CellOf(const Relem& element, int32_t field)
{
    if (field < 0 || static_cast<std::size_t>(field) >= element.Content.size() ||
        element.Content[static_cast<std::size_t>(field)].empty())
        return {};
    return element.Content[static_cast<std::size_t>(field)][0];
}

// One result table onto the GIS receivers, each row on the receiver of its name: the kernel
// leaves out receivers (near the terrain's edge), and the annex-7 and annex-9 tables need not
// hold the same ones, so the row order says nothing. A receiver without a row keeps its
// position and building and gets empty (null) result columns; it is named, and so is a row
// whose receiver the project does not have.
void JoinResultTable(CImpExpMapper& mapper, int32_t g, std::vector<std::string>& lines)
{
    const Cgroup& rows = *mapper.mGUIdata->GroupAt(g);
    Cgroup* receivers = mapper.mGISdata->GroupAt(mapper.GisGroupOf(g));
    if (receivers == nullptr)
        return;
    const int32_t rowName = FieldIndex("Empfangspu", rows.FieldKeys);
    const int32_t rowBuilding = FieldIndex(cFieldGebaeudeUmlaut, rows.FieldKeys);
    const int32_t name = FieldIndex(kName, receivers->FieldKeys);
    const int32_t id = FieldIndex(kId, receivers->FieldKeys);
    const std::string& table = rows.GroupFile;
    std::vector<bool> used(rows.ElemArr.size(), false);
    // The rows of each receiver name (as the kernel writes it, "name;id"), in table order:
    // each receiver takes the first that no receiver before it took, found by the key of the
    // name rule of the rating program (SameReceiverName), without a walk over all rows.
    std::unordered_map<std::string, std::deque<std::size_t>> rowsOfName;
    rowsOfName.reserve(rows.ElemArr.size());
    for (std::size_t r = 0; r < rows.ElemArr.size(); ++r)
        rowsOfName[ReceiverKey(CellOf(rows.ElemArr[r], rowName))].push_back(r);
    for (Relem& receiver : receivers->ElemArr) {
        const std::string receiverName = CellOf(receiver, name);
        const std::string receiverId = CellOf(receiver, id);
        const Relem* row = nullptr;
        std::string joined;
        CombineStr(receiverName, receiverId, joined);
        const auto named = rowsOfName.find(ReceiverKey(joined));
        if (named != rowsOfName.end() && !named->second.empty()) {
            const std::size_t r = named->second.front();
            named->second.pop_front();
            used[r] = true;
            row = &rows.ElemArr[r];
        }
        if (receiver.Content.size() < receivers->FieldKeys.size())
            receiver.Content.resize(receivers->FieldKeys.size(), Astring(1));
        // The name and the building stay the project's: the results repeat them (the
        // building as "-frei-" where there is none).
        for (std::size_t k = 0; k < rows.FieldKeys.size(); ++k) {
            const int32_t field = mapper.GisFieldOf(g, static_cast<int32_t>(k));
            if (field < 0 || field == name || field == id || static_cast<int32_t>(k) == rowBuilding ||
                static_cast<std::size_t>(field) >= receiver.Content.size())
                continue;
            const bool present = row != nullptr && k < row->Content.size();
            receiver.Content[static_cast<std::size_t>(field)] = present ? row->Content[k] : Astring(1);
        }
        if (row == nullptr) {
            lines.push_back(msg8527d.Text() + table + " " + InQuotes(joined));
        }
    }
    for (std::size_t r = 0; r < rows.ElemArr.size(); ++r) {
        if (!used[r])
            lines.push_back(msg8527e.Text() + table + " " + InQuotes(CellOf(rows.ElemArr[r], rowName)));
    }
}

} // namespace

bool GUIresToGIS(CImpExpMapper& mapper, std::vector<std::string>& lines)
{
    for (const char* key : {"A7res", "A9res"}) {
        const int32_t g = GuiGroup(mapper, key);
        if (g >= 0 && mapper.GisGroupOf(g) >= 0)
            JoinResultTable(mapper, g, lines);
    }
    return true;
}
