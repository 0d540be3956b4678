// Declarations of the GIS exchange and the operating data copied into GIS tables.

#include "project/gis/GisStructure.h"

#include <initializer_list>
#include <iterator>

#include "base/Numbers.h"
#include "base/TextRules.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "project/gis/GisConstants.h"
#include "project/gis/OperationDataShape.h"

namespace {

// A column definition as the two numbers of CreateFieldPlus.
struct SColumn {
    // GIS column name. AltKey holds the matching front-end field, or "-" where no field is paired
    // directly, as with the shot counts that LoadOpA7Into and LoadOpA9Into fill in.
    std::string Key;
    std::string AltKey;
    // Places before the decimal point for numbers, but the full width for text columns. The three
    // builders below do this conversion, so the tables further down can state plain total widths.
    int32_t Digits;
    int32_t Decimals;
};

// Text columns pass their width unchanged, and the decimals value -2 sets them apart from the
// numeric columns, which pass 0 or more.
SColumn Text(std::string key, std::string alt, int32_t width)
{
    return {std::move(key), std::move(alt), width, -2};
}

// Two places come off the total width: the "Raster" column of width 5 is declared with 3 digits
// and 0 decimals.
SColumn Integer(std::string key, std::string alt, int32_t width)
{
    return {std::move(key), std::move(alt), width - 2, 0};
}

// The decimals and two more places come off the total width: "Groesse" with width 14 and 2
// decimals becomes 10 digits and 2 decimals, and a level column of width 7 becomes 3 and 2. The
// width must therefore exceed decimals + 2, or no digits remain.
SColumn Floating(std::string key, std::string alt, int32_t width, int32_t decimals)
{
    return {std::move(key), std::move(alt), width - decimals - 2, decimals};
}

// Adds the columns to the group created last, so the group has to exist before this runs. The
// vector's order becomes the column order.
void Declare(CWlpData& data, const std::vector<SColumn>& columns)
{
    for (const SColumn& c : columns)
        data.CreateFieldPlus(c.Key, c.AltKey, c.Digits, c.Decimals);
}

// A front-end group: fields with their GIS names, an optional polyline field.
void GuiGroup(CWlpData& data, std::string_view key, std::string_view gisName,
              std::initializer_list<std::pair<std::string, std::string>> fields,
              std::string_view polyKey = {})
{
    // The fields that follow carry no group key of their own; they land in this group because it
    // was just created.
    data.CreateGroup(key, gisName);
    for (const auto& [field, alt] : fields)
        data.CreateField(field, alt);
    // An empty polyKey means the group has no polyline. Receivers, sources and shooting houses use
    // this default and list their points as ordinary fields instead.
    if (!polyKey.empty())
        data.CreatePolyField(polyKey);
}

const std::string kName = "Name";
const std::string kRemark = "#Bemerkung";

// The master's columns and the groups they name, in their order.
const char* const kMasterFileColumns[] = {"Topo",     "Topo2",   "Topo3", "GeoTiff", "GeoTiff2",
                                          "GeoTiff3", "AreaTxt", "BldgTxt", "Bemerkung"};
// The order matters. CreateProjectStructGIS creates the groups in the sequence of the file columns
// followed by these, so on an empty structure master column k belongs to group k + 1: "Area" is
// column 9 and group 10. A new entry needs its group created at the same position.
const char* const kMasterGroupColumns[] = {"Area", "Bldg", "Srcs", "Barr", "Stand", "Barh",
                                           "Recv", "Rade", "Mteo", "Time", "K_korr", "Guipath",
                                           "Kernel", "WlpPath", "RasZ", "RasM"};

// A group that exists only as a master entry.
void EntryGroup(CWlpData& data, const char* key)
{
    data.CreateGroupPlus(key, "-", 0);
    // Acts on the group just created, so it must directly follow CreateGroupPlus; the entry then
    // stays in the structure without a table being written for it.
    data.SetGroupNoFileWrite();
}

// An element group with its common columns "ID", "Name" and (not for areas and buildings)
// "Bemerkung".
void ElementGroup(CWlpData& data, const char* key, std::string_view altKey, int32_t shapeType,
                  bool areaOrBuilding, const std::vector<SColumn>& columns, bool polyline)
{
    // The common columns come first, then the group's own, then the polyline, so "ID" and "Name"
    // have the same position in every element group.
    data.CreateGroupPlus(key, altKey, shapeType);
    data.CreateFieldPlus("ID", "-", 40, -2);
    // Areas and buildings pair this column with "ObjectID" of their text tables, while the other
    // groups pair it with the front-end field "Name".
    data.CreateFieldPlus("Name", areaOrBuilding ? "ObjectID" : "Name", 40, -2);
    if (!areaOrBuilding)
        data.CreateFieldPlus("Bemerkung", kRemark, 255, -2);
    Declare(data, columns);
    if (polyline)
        data.CreatePolyField("Koor");
}

// Builds one column per key, all with the same width and decimals. An empty alt pairs each column
// with a field of its own name; otherwise all of them share the given alt.
std::vector<SColumn> FloatingColumns(std::initializer_list<const char*> keys, std::string_view alt,
                                     int32_t width, int32_t decimals)
{
    std::vector<SColumn> columns;
    for (const char* key : keys)
        columns.push_back(Floating(key, alt.empty() ? key : std::string(alt), width, decimals));
    return columns;
}

// Lets a group mix single columns with generated runs in one initializer. The parts are appended
// in the order given, which becomes the column order.
std::vector<SColumn> Joined(std::initializer_list<std::vector<SColumn>> parts)
{
    std::vector<SColumn> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The sequence of these calls follows the first nine entries of kMasterGroupColumns, "Area" to
// "Mteo", and has to change together with them.
void DeclareElementGroups(CWlpData& data)
{
    const std::string umlautBuilding(cFieldGebaeudeUmlaut);
    ElementGroup(data, "Area", "-", 5, true,
                 {Text("LCS_Type", "DK_PflTyp", 40), Floating("Groesse", "Groesse", 14, 2)}, false);
    // Here "DK_Habs" is paired with a column of its own name, because the building table itself
    // carries the flag. In the other groups it has "-", and its link to "Absolut" is declared in
    // CreateRelAbsStructGUI.
    ElementGroup(data, "Bldg", "-", 15, true,
                 {Text("Surface_ID", "DK_Oberfl", 40), Text("DK_Habs", "DK_Habs", 8),
                  Text("Gemeinde", "#Gemeinde", 80), Text("ES", "#ES", 80), Text("Adresse", "#Adresse", 80),
                  Text("Plz", "#Plz", 80), Text("Ort", "#Ort", 80), Text("Nutzung", "#Nutzung", 80)},
                 false);
    ElementGroup(data, "Srcs", cGroupQuelle, 13, false,
                 Joined({{Text("Waffenbez", "Waffe", 40), Text("DK_Habs", "-", 8)},
                         FloatingColumns({"A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF", "A9_M1", "A9_M2"},
                                         "-", 12, 1)}),
                 true);
    ElementGroup(data, "Barr", cGroupHindernis, 13, false,
                 {Text("Surface_ID", "Oberfltyp", 15), Text("DK_Habs", "-", 8)}, true);
    // "H" has no paired field because its value is not a field of its own: it comes from the third
    // value of "BaseL", as kHouseHeights states. The other columns mirror the shooting house group
    // in CreateProjectStructGUI.
    ElementGroup(data, "Stand", cGroupSchuetzenhaus, 13, false,
                 {Text("DK_Habs", "-", 8), Floating("H", "-", 9, 2), Floating("Tiefe", "Tiefe", 7, 2),
                  Floating("FirstX", "FirstX", 7, 2), Floating("FirstH", "FirstH", 9, 2),
                  Floating("BlendeLX", "BlendeLX", 7, 2), Floating("BlendeLH", "BlendeLH", 9, 2),
                  Floating("BlendeRX", "BlendeRX", 7, 2), Floating("BlendeRH", "BlendeRH", 9, 2),
                  Text("SurfH_ID", "OberflTypHaus", 15), Text("SurfL_ID", "OberflTypBlendeL", 15),
                  Text("SurfR_ID", "OberflTypBlendeR", 15)},
                 true);
    ElementGroup(data, "Barh", cGroupHochblende, 13, false,
                 {Text("Surface_ID", "Oberfltyp", 15), Text("DK_Habs", "-", 8)}, true);
    // The receiver table is put together in steps: building and height flag, then levels, then
    // exceedance texts, then address data. Apart from the building these are not front-end fields;
    // UpdateResultStruct maps the result tables onto many of them by name.
    std::vector<SColumn> receiver = {Text("Gebaeude", umlautBuilding, 15), Text("DK_Habs", "-", 8)};
    // Width 7 with 2 decimals gives 3 digits, the same numbers UpdateResultStruct uses for the
    // level columns it maps here. Changing one side alone would make the two declarations
    // disagree.
    const auto levels = FloatingColumns({"Lr_A7_Z", "Lr_A9_M", "Li_A", "Li_B", "Li_C", "Li_D", "Li_E", "Li_F",
                                         "Li_G", "Lra", "Lrb", "Lrc", "Lrd", "Lre", "Lrf", "Lrg", "LAE1", "LAE2"},
                                        "-", 7, 2);
    receiver.insert(receiver.end(), levels.begin(), levels.end());
    // UpdateResultStruct forms these names by putting "A7" or "A9" in front of the table's own
    // column, so the spelling here has to match that composition.
    for (const char* key : {"A7UeberPW", "A7UeberIGW", "A7UeberAW", "A9UeberPW", "A9UeberIGW", "A9UeberAW"})
        receiver.push_back(Text(key, "-", 10));
    for (const char* key : {"GebName", "Gemeinde", "ES", "Adresse", "Plz", "Ort", "Nutzung"})
        receiver.push_back(Text(key, "-", 80));
    ElementGroup(data, "Recv", cGroupEmpfangspunkt, 11, false, receiver, true);
    ElementGroup(data, "Rade", cGroupLaermkarte, 5, false,
                 {Integer("Raster", "Raster", 5), Floating("H", std::string(cFieldHoehe), 10, 3)}, true);
    ElementGroup(data, "Mteo", cGroupMeteosituation, 0, false,
                 {Text("SP", "MeteoFile", 15), Integer("WindDir", "Windrichtung", 5),
                  Floating("Temp", "Temp_10m", 5, 1), Floating("rF", "RF_10m", 5, 1),
                  Floating("HT", "Haeuf_Tag", 5, 2), Floating("HA", "Haeuf_Abend", 5, 2),
                  Floating("HN", "Haeuf_Nacht", 5, 2)},
                 false);
}

// "Time" (written) and "K_korr" (not written) with their category columns.
void DeclareCategoryGroups(CWlpData& data)
{
    // Seven categories are declared for each kind of day, though LoadOpA7Into fills only the first
    // six, A to F.
    data.CreateGroupPlus("Time", "-", 0);
    Declare(data, FloatingColumns({"DwA", "DwB", "DwC", "DwD", "DwE", "DwF", "DwG"}, "-", 8, 2));
    Declare(data, FloatingColumns({"DsA", "DsB", "DsC", "DsD", "DsE", "DsF", "DsG"}, "-", 8, 2));
    data.CreateGroupPlus("K_korr", "-", 0);
    Declare(data, FloatingColumns({"KA", "KB", "KC", "KD", "KE", "KF", "KG"}, "-", 7, 2));
    // Applies to "K_korr" alone, being the group created last; "Time" above is still written.
    data.SetGroupNoFileWrite();
}

} // namespace

// The mirror image of the GIS declarations: the first name of each pair is the front-end field,
// the second the GIS column. A column renamed in DeclareElementGroups must be renamed here too,
// since IsExchangedNumber looks it up by this second name.
void CreateProjectStructGUI(CWlpData& data)
{
    // Marks point fields that have no single GIS column of their own. IsExchangedNumber takes such
    // a field as numeric without looking for a column.
    const std::string star = "*";
    GuiGroup(data, cGroupGlobaleDaten, "Master",
             {{"Topo", "Topo"}, {"#Topo2", "Topo2"}, {"#Topo3", "Topo3"}, {"Kartenbild", "GeoTiff"},
              {"#Bild2", "GeoTiff2"}, {"#Bild3", "GeoTiff3"}, {std::string(cFieldPrimaerflaechen), "AreaTxt"},
              {"Gebaeude", "BldgTxt"}, {kRemark, "Bemerkung"}});
    GuiGroup(data, cGroupEmpfangspunkt, "Recv",
             {{kName, kName}, {kRemark, "Bemerkung"}, {std::string(cFieldGebaeudeUmlaut), "Gebaeude"}, {"Koor", star}});
    GuiGroup(data, cGroupQuelle, "Srcs",
             {{kName, kName}, {kRemark, "Bemerkung"}, {"Koor", star}, {"Ziel", star}, {"Waffe", "Waffenbez"}});
    GuiGroup(data, cGroupSchuetzenhaus, "Stand",
             {{kName, kName}, {kRemark, "Bemerkung"}, {"BaseL", star}, {"BaseR", star}, {"Tiefe", "Tiefe"},
              {"FirstX", "FirstX"}, {"FirstH", "FirstH"}, {"BlendeLX", "BlendeLX"}, {"BlendeLH", "BlendeLH"},
              {"BlendeRX", "BlendeRX"}, {"BlendeRH", "BlendeRH"}, {"OberflTypHaus", "SurfH_ID"},
              {"OberflTypBlendeL", "SurfL_ID"}, {"OberflTypBlendeR", "SurfR_ID"}});
    GuiGroup(data, cGroupHochblende, "Barh", {{kName, kName}, {kRemark, "Bemerkung"}, {"Oberfltyp", "Surface_ID"}},
             "Koor");
    GuiGroup(data, cGroupHindernis, "Barr", {{kName, kName}, {kRemark, "Bemerkung"}, {"Oberfltyp", "Surface_ID"}},
             "Koor");
    GuiGroup(data, cGroupLaermkarte, "Rade",
             {{kName, kName}, {kRemark, "Bemerkung"}, {"Raster", "Raster"}, {std::string(cFieldHueBoden), "H"}}, "Koor");
    GuiGroup(data, cGroupMeteosituation, "Mteo",
             {{kName, kName}, {kRemark, "Bemerkung"}, {"MeteoFile", "SP"}, {"Windrichtung", "WindDir"},
              {"Haeuf_Tag", "HT"}, {"Haeuf_Abend", "HA"}, {"Haeuf_Nacht", "HN"}, {"Temp_10m", "Temp"},
              {"RF_10m", "rF"}});
}

// Answers from the declarations, not from project data: the front-end field leads to its GIS
// column, and that column's declared type decides. "Ziel" of a source is paired with "*" and gives
// true at once. An unknown group, field or column gives false.
bool IsExchangedNumber(std::string_view groupKey, std::string_view fieldKey)
{
    struct SDeclared {
        CWlpData gui;
        CWlpData gis;
        SDeclared()
        {
            CreateProjectStructGUI(gui);
            CreateProjectStructGIS(gis);
        }
    };
    // Both structures are built once, on the first call, and only read afterwards. Because they
    // come from the same Create functions as the real exchange, a changed declaration takes effect
    // here without further edits.
    static const SDeclared declared;
    const int32_t g = GroupIndex(groupKey, declared.gui.Groups());
    if (g < 0)
        return false;
    const Cgroup& group = declared.gui.Groups()[static_cast<std::size_t>(g)];
    const int32_t f = FieldIndex(fieldKey, group.FieldKeys);
    if (f < 0)
        return false;
    // FieldAltKeys runs parallel to FieldKeys, so the index found in one is valid in the other.
    const std::string& column = group.FieldAltKeys[static_cast<std::size_t>(f)];
    if (column == "*")
        return true;
    const int32_t t = GroupIndex(group.GroupAltKey, declared.gis.Groups());
    if (t < 0)
        return false;
    const AFieldDef& defs = declared.gis.Groups()[static_cast<std::size_t>(t)].FieldDefs;
    const int32_t d = FieldIndex(column, defs);
    return d >= 0 && (defs[static_cast<std::size_t>(d)].FieldType == ftInteger ||
                      defs[static_cast<std::size_t>(d)].FieldType == ftDouble);
}

void CreateRelAbsStructGUI(CWlpData& data)
{
    const std::pair<std::string_view, const char*> groups[] = {
        {cGroupGlobaleDaten, "Master"}, {cGroupEmpfangspunkt, "Recv"}, {cGroupQuelle, "Srcs"},
        {cGroupSchuetzenhaus, "Stand"}, {cGroupHochblende, "Barh"},    {cGroupHindernis, "Barr"},
        {cGroupLaermkarte, "Rade"},     {cGroupMeteosituation, "Mteo"}};
    for (const auto& [key, gisName] : groups) {
        data.CreateGroup(key, gisName);
        // These three groups have no "DK_Habs" column in their GIS declaration, so there is
        // nothing to pair with "Absolut". They are still created, only without the flag field.
        const bool hasFlag = key != cGroupGlobaleDaten && key != cGroupLaermkarte && key != cGroupMeteosituation;
        if (hasFlag)
            data.CreateField("Absolut", "DK_Habs");
    }
}

// Declares "Master" first, with one column for each group that follows, then the groups themselves
// in the same order. It adds to the given data without clearing it, and finally selects the first
// group again, whose selection result is returned.
bool CreateProjectStructGIS(CWlpData& data)
{
    data.SelGroup(0);
    data.CreateGroupPlus("Master", cGroupGlobaleDaten, 0);
    const char* const fileAlts[] = {"Topo",   "#Topo2", "#Topo3", "Kartenbild", "#Bild2",
                                    "#Bild3", "",       "Gebaeude", "#Bemerkung"};
    for (size_t i = 0; i < std::size(kMasterFileColumns); ++i) {
        // Position 6, "AreaTxt", takes its front-end name from the shared constant; the entry of
        // fileAlts there is only a placeholder that keeps the later names aligned with
        // kMasterFileColumns.
        const std::string alt = i == 6 ? std::string(cFieldPrimaerflaechen) : std::string(fileAlts[i]);
        data.CreateFieldPlus(kMasterFileColumns[i], alt, 255, -2);
    }
    for (const char* key : kMasterGroupColumns)
        data.CreateFieldPlus(key, "-", 255, -2);
    for (const char* key : kMasterFileColumns)
        EntryGroup(data, key);
    DeclareElementGroups(data);
    DeclareCategoryGroups(data);
    for (const char* key : {"Guipath", "Kernel", "WlpPath", "RasZ", "RasM"})
        EntryGroup(data, key);
    return data.SelGroup(0);
}

// Builds a small master with one row that names the result tables, then one group per named table.
// With only tableA9 given, the master has the single column "A9res" and one further group of that
// name; a table without a name gets neither.
void CreateResultMaster(CWlpData& data, const std::string& tableA7, const std::string& tableA9)
{
    data.ClearAll();
    data.CreateGroupPlus("Results", "Master", 0);
    if (!tableA7.empty())
        data.CreateFieldPlus("A7res", "-", 255, -2);
    if (!tableA9.empty())
        data.CreateFieldPlus("A9res", "-", 255, -2);
    data.AddEmptyElement();
    if (!tableA7.empty())
        data.PutField("A7res", tableA7);
    if (!tableA9.empty())
        data.PutField("A9res", tableA9);
    // A copy on purpose: CreateGroup in the loop extends the list this group lives in, so a
    // reference could be left dangling.
    const Cgroup master = data.Groups()[0];
    for (size_t k = 0; k < master.FieldKeys.size(); ++k) {
        data.CreateGroup(master.FieldKeys[k], "");
        // Column k of the single master row holds the file name of the group just created.
        data.SetGroupFile(master.ElemArr[0].Content[k].empty() ? std::string() : master.ElemArr[0].Content[k][0]);
    }
}

// Redirects the columns of the result tables to the names of the GIS receiver table. Both tables
// lead to "Recv", but their levels and exceedance texts go to different columns, so one does not
// overwrite the other's results.
void UpdateResultStruct(CWlpData& data)
{
    const std::string building(cFieldGebaeudeUmlaut);
    // Both helpers work on the currently selected group, so they may run only after SelGroup has
    // succeeded for the table concerned.
    auto common = [&]() {
        data.UpdateFieldPlus("Empfangspu", "Name", 40, -2);
        for (const char* key : {"x", "y"})
            data.UpdateFieldPlus(key, "-", 13 - 2 - 2, 2);
        data.UpdateFieldPlus("h", "-", 9 - 2 - 2, 2);
        data.UpdateFieldPlus(building, "Gebaeude", 15, -2);
    };
    // Only the exceedance columns get the prefix, "UeberPW" becoming "A7UeberPW" or "A9UeberPW".
    // The address columns keep their names, as they describe the receiver and not a rating.
    auto tail = [&](const char* prefix) {
        for (const char* key : {"UeberPW", "UeberIGW", "UeberAW"})
            data.UpdateFieldPlus(key, std::string(prefix) + key, 10, -2);
        for (const char* key : {"GebName", "Gemeinde", "ES", "Adresse", "Plz", "Ort", "Nutzung"})
            data.UpdateFieldPlus(key, key, 80, -2);
    };
    if (data.SelGroup("A7res")) {
        data.UpdateGroup("A7res", "Recv");
        common();
        const char* letters[] = {"a", "b", "c", "d", "e", "f"};
        const char* liAlt[] = {"Li_A", "Li_B", "Li_C", "Li_D", "Li_E", "Li_F"};
        const char* lrAlt[] = {"Lra", "Lrb", "Lrc", "Lrd", "Lre", "Lrf"};
        // Pairs "Li(a)" with "Li_A" up to "Li(f)" with "Li_F"; the next loop does the same for
        // "Lri(a)" and "Lra". The receiver columns for a seventh category, "Li_G" and "Lrg", get
        // no counterpart here.
        for (int i = 0; i < 6; ++i)
            data.UpdateFieldPlus(std::string("Li(") + letters[i] + ")", liAlt[i], 3, 2);
        for (int i = 0; i < 6; ++i)
            data.UpdateFieldPlus(std::string("Lri(") + letters[i] + ")", lrAlt[i], 3, 2);
        data.UpdateFieldPlus("Lr", "Lr_A7_Z", 3, 2);
        tail("A7");
    }
    if (data.SelGroup("A9res")) {
        data.UpdateGroup("A9res", "Recv");
        common();
        data.UpdateFieldPlus("LAE1", "LAE1", 3, 2);
        data.UpdateFieldPlus("LAE2", "LAE2", 3, 2);
        data.UpdateFieldPlus("Lr", "Lr_A9_M", 3, 2);
        tail("A9");
    }
}

namespace {

// The names of the front-end sources, in order; false without "Quelle" or its "Name".
bool GuiSourceNames(const CWlpData& gui, std::vector<std::string>& names)
{
    const int32_t index = GroupIndex(cGroupQuelle, gui.Groups());
    if (index < 0)
        return false;
    const Cgroup& group = gui.Groups()[static_cast<size_t>(index)];
    const int32_t field = FieldIndex("Name", group.FieldKeys);
    if (field < 0)
        return false;
    names.clear();
    for (const Relem& element : group.ElemArr) {
        const auto f = static_cast<size_t>(field);
        // A source without a name still adds an empty entry. Skipping it would shift all later
        // names, and the callers match GIS sources to this list by position.
        names.push_back(f < element.Content.size() && !element.Content[f].empty() ? element.Content[f][0]
                                                                                  : std::string());
    }
    return true;
}

// Checks the group selected at the moment, so callers select it first; without a selected group
// the answer is false.
bool HasFields(const CWlpData& data, std::initializer_list<const char*> keys)
{
    const Cgroup* group = data.GroupAt(data.GetCurrGroupNdx());
    if (group == nullptr)
        return false;
    for (const char* key : keys) {
        if (FieldIndex(key, group->FieldKeys) < 0)
            return false;
    }
    return true;
}

std::string SingleText(float value)
{
    return FormatG(static_cast<double>(value));
}

const char* const kShotKeys[] = {"A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF"};
const char* const kWorkKeys[] = {"DwA", "DwB", "DwC", "DwD", "DwE", "DwF"};
const char* const kSundayKeys[] = {"DsA", "DsB", "DsC", "DsD", "DsE", "DsF"};

// The first row whose name equals the source's name (a to z folded); null when none.
template <typename Row>
const Row* RowNamed(const std::vector<Row>& rows, const std::string& name)
{
    // With duplicate names the first row wins. The result points into the given vector and is
    // valid only while that vector lives unchanged.
    for (const Row& row : rows) {
        if (SameKey(row.Name, name))
            return &row;
    }
    return nullptr;
}

} // namespace

// Fills the shot counts of the GIS sources and the "Time" row from an operating data file. The
// sources and columns are checked before the file is read, so a false from there leaves the values
// alone. A false from the later "Time" checks comes after the source columns have been written.
bool LoadOpA7Into(CWlpData& gis, const std::string& fileName, const CWlpData& gui)
{
    std::vector<std::string> names;
    // The order of the conditions counts: HasFields looks at the selected group, so SelGroup has
    // to come before it.
    if (!GuiSourceNames(gui, names) || !gis.SelGroup("Srcs") ||
        !HasFields(gis, {"A7_MA", "A7_MB", "A7_MC", "A7_MD", "A7_ME", "A7_MF"}))
        return false;
    COperationDataA7shape data;
    data.LoadFile(fileName);
    const int32_t count = gis.GetCurrGroupElementsCount();
    for (int32_t i = 0; i < count; ++i) {
        gis.SelElement(i);
        // GIS and front-end sources correspond by position; a GIS source beyond the
        // front-end list keeps "0".
        const RCategories* row =
            static_cast<size_t>(i) < names.size() ? RowNamed(data.Sources, names[static_cast<size_t>(i)]) : nullptr;
        // A source without a row of its name gets "0" in all six categories, which also replaces
        // any value left from an earlier load.
        for (size_t c = 0; c < 6; ++c)
            gis.PutField(kShotKeys[c], row != nullptr ? SingleText(row->Values[c]) : std::string("0"));
    }
    if (!gis.SelGroup("Time"))
        return false;
    Cgroup* time = gis.GroupAt(gis.GetCurrGroupNdx());
    if (time->ElemArr.empty())
        gis.AddEmptyElement();
    // "Time" is kept to exactly one row: an empty table has just received one, and surplus rows
    // are dropped here.
    time->ElemArr.resize(1);
    // Gives each declared column a cell with one text entry before values are put in. Cells that
    // already exist keep their content, so "DwG" and "DsG" are not changed below.
    time->ElemArr[0].Content.resize(time->FieldKeys.size(), Astring(1));
    gis.SelElement(0);
    if (!HasFields(gis, {"DwA", "DwB", "DwC", "DwD", "DwE", "DwF", "DsA", "DsB", "DsC", "DsD", "DsE", "DsF"}))
        return false;
    for (size_t c = 0; c < 6; ++c) {
        gis.PutField(kWorkKeys[c], SingleText(data.WorkingDays.Values[c]));
        gis.PutField(kSundayKeys[c], SingleText(data.Sundays.Values[c]));
    }
    return true;
}

// The counterpart of LoadOpA7Into for the two counts per source, day and evening. It follows the
// same matching by position and then by name, but leaves "Time" alone, so the two loads can run in
// either order.
bool LoadOpA9Into(CWlpData& gis, const std::string& fileName, const CWlpData& gui)
{
    std::vector<std::string> names;
    if (!GuiSourceNames(gui, names) || !gis.SelGroup("Srcs") || !HasFields(gis, {"A9_M1", "A9_M2"}))
        return false;
    COperationDataA9shape data;
    data.LoadFile(fileName);
    const int32_t count = gis.GetCurrGroupElementsCount();
    for (int32_t i = 0; i < count; ++i) {
        gis.SelElement(i);
        const RCategoriesA9* row =
            static_cast<size_t>(i) < names.size() ? RowNamed(data.Rows, names[static_cast<size_t>(i)]) : nullptr;
        // As with the other operating data, a source that the file has no row for is set to "0"
        // and not left empty.
        gis.PutField("A9_M1", row != nullptr ? std::to_string(row->Day) : std::string("0"));
        gis.PutField("A9_M2", row != nullptr ? std::to_string(row->Evening) : std::string("0"));
    }
    return true;
}
