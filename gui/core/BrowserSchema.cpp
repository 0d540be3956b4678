/*
 * Describes the element browser's form as constant tables: for each page its data fields, its
 * further controls, its pens and its project group. Small constexpr builders fill the repeated
 * patterns, the field and control arrays use them, and kPages joins the arrays into one row per
 * page. Texts are kept as references to catalogue rows or as fixed literals and are resolved
 * later, for instance by GermanText. The functions at the end hand out views of the tables and
 * decide whether the road page takes part.
 */
#include "gui/core/BrowserSchema.h"

#include <array>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "platform/Paths.h"
#include "project/gis/GisConstants.h"

namespace BrowserSchema {

namespace {

using enum EFieldKind;

// Value-initialized, so its members keep the defaults of RPen. kPages uses it for both pens of
// pages such as "Glo" and "Met", and for the second pen of "Lrm".
constexpr RPen cPenNone{};
// Solid pens only. The dashed pen of the "Lrm" page is therefore written out in kPages.
constexpr RPen Pen(int32_t color, int32_t width) { return RPen{color, width, cPenSolid}; }

// Stores the address of the catalogue row and reads nothing from it. The tables thus do not depend
// on the catalogue being initialized before them, and the language can be chosen when the text is
// shown.
constexpr RLabel LabelOf(std::string_view name, const Alangu& row) { return RLabel{name, {&row, {}}}; }
// Leaves the fixed text empty; a set row is what GermanText looks at first.
constexpr RText Row(const Alangu& row) { return RText{&row, {}}; }
// The null row makes GermanText fall back to the text. The texts passed in these tables are string
// literals, which live as long as the program, so a view of them stays valid.
constexpr RText Fixed(std::string_view text) { return RText{nullptr, text}; }

constexpr RControl LabelCtl(std::string_view name, const Alangu& row)
{
    // Members not named here keep RControl's defaults. The designators must follow the order in
    // which RControl declares its members, or the code does not compile; this holds for the other
    // builders too.
    return RControl{.Kind = EControlKind::Label, .Name = name, .Text = Row(row)};
}
constexpr RControl ButtonCtl(std::string_view name, const Alangu& row)
{
    return RControl{.Kind = EControlKind::Button, .Name = name, .Text = Row(row)};
}
// Takes no text, since a combo box has no caption of its own in these tables. `hidden` is set for
// one box only, "ComboBox3" on the weather page.
constexpr RControl ComboCtl(std::string_view name, bool hidden = false)
{
    return RControl{.Kind = EControlKind::ComboBox, .Name = name, .Hidden = hidden};
}

// The keys every element of several groups carries.
constexpr std::string_view kName = "Name";
constexpr std::string_view kRemark = "Bemerkung";
// The same key names a point field for receivers and sources but a polygon for screens, obstacles,
// buildings, areas, the noise map and roads. Code that meets this key has to go by the field's
// Kind.
constexpr std::string_view kKoor = "Koor";
// Shared by screens, obstacles and buildings. A shooting house has three surfaces and so uses
// three keys of its own, "OberflTypHaus", "OberflTypBlendeL" and "OberflTypBlendeR".
constexpr std::string_view kSurface = "Oberfltyp";

constexpr RField HiddenComment(std::string_view control, std::string_view key)
{
    // Hidden but not marked read-only; that is the one difference from ReadOnlyComment, which the
    // building page uses.
    return RField{.Kind = String, .Control = control, .Key = key, .Hidden = true, .Comment = true};
}

// A house measure: a fixed number with two decimals, in its row and column of the grid.
constexpr RField Measure(std::string_view control, std::string_view key, int32_t row, int32_t column)
{
    // "FirstX" with row 2 and column 1 lands to the right of "Label17" (2, 0) and below "Label14"
    // (0, 1). The cells here and those of GridLabel share one grid, so moving a measure means
    // moving its caption with it.
    return RField{.Kind = Real, .Control = control, .Key = key, .Format = ffFixed, .Precision = 7, .Digits = 2,
                  .Cell = RCell{row, column}};
}

constexpr RField MeteoNumber(std::string_view control, std::string_view key, RLabel label,
                             std::string_view hint = {})
{
    // Sets no number format, so these fields keep RField's default one, unlike the two fixed
    // decimals of Measure. The hint is plain text and not a catalogue row, so it reads the same in
    // any language.
    return RField{.Kind = Real, .Control = control, .Key = key, .Hint = hint, .Label = label};
}

// Page 1: the global files.
const std::array kGlobalFields{
    RField{.Kind = FileN, .Control = "QelFileN1", .Key = "Topo", .Extension = "txt", .SetString = 1,
           .Label = LabelOf("Label1", msg8025)},
    HiddenComment("QelString101", "Topo2"),
    HiddenComment("QelString102", "Topo3"),
    RField{.Kind = FileN, .Control = "QelFileN2", .Key = "Kartenbild", .Extension = "tif", .SetString = 2,
           .Label = LabelOf("Label6", msg8026)},
    HiddenComment("QelString103", "Bild2"),
    HiddenComment("QelString104", "Bild3"),
    RField{.Kind = FileN, .Control = "QelFileN5", .Key = cFieldPrimaerflaechen, .Extension = "txt",
           .Label = LabelOf("Label25", msg8027)},
    RField{.Kind = DbPath, .Control = "QelDbPath1", .Key = "QuellenDb", .Hidden = true, .SetString = 3,
           .GetQelDb = 1, .Caption = Fixed("(unsichtbar) vom Programm gesetzt"),
           .Label = RLabel{"Label15", Row(msg8030), true}},
    RField{.Kind = FileN, .Control = "QelFileN6", .Key = "Gebaeude", .Extension = "txt",
           .Label = LabelOf("Label26", msg8028)},
    HiddenComment("QelString100", kRemark),
};
const std::array kGlobalControls{
    RControl{.Kind = EControlKind::Memo, .Name = "MemoGeoTiffHint", .Text = Row(msg8032), .ReadOnly = true},
    ButtonCtl("ButtonSaveAndLoad", msg8031),
};

// Page 2: receivers.
const std::array kReceiverFields{
    RField{.Kind = String, .Control = "QelString2", .Key = kName},
    HiddenComment("QelString110", kRemark),
    RField{.Kind = String, .Control = "QelString9", .Key = cFieldGebaeudeUmlaut, .ReadOnly = true,
           .Label = LabelOf("Label30", msg8035)},
    RField{.Kind = Koor, .Control = "QelKoor3", .Key = kKoor, .HasZ = true, .Label = LabelOf("Label5", msg8038)},
};
const std::array kReceiverControls{
    ButtonCtl("ButtonAwayFromBuilding", msg8036),
    ButtonCtl("ButtonNearToBuilding", msg8037),
    ButtonCtl("ButtonAllNearToBuilding", msg8645),
    ButtonCtl("ButtonAbsHeights", msg8039),
};

// Page 3: sources (muzzle, target, weapon).
const std::array kSourceFields{
    RField{.Kind = String, .Control = "QelString1", .Key = kName},
    HiddenComment("QelString120", kRemark),
    RField{.Kind = Koor, .Control = "QelKoor1", .Key = kKoor, .HasZ = true, .SetVals = 1,
           .Label = LabelOf("Label3", msg8045)},
    RField{.Kind = Koor, .Control = "QelKoor2", .Key = "Ziel", .HasZ = true, .SetVals = 2},
    RField{.Kind = DbEl, .Control = "QelDbEl1", .Key = "Waffe", .SetString = 4, .DbPathControl = "QelDbPath1",
           .Label = LabelOf("Label4", msg8049)},
};
// The last button is written out because ButtonCtl sets no hint, and this one has a caption and a
// hint from two different rows.
const std::array kSourceControls{
    ButtonCtl("ButtonAdjustSrcKoord", msg8046),
    ButtonCtl("ButtonAbsHeightKoor1", msg8047),
    ButtonCtl("ButtonAbsHeightKoor2", msg8048),
    RControl{.Kind = EControlKind::Button, .Name = "ButtonPlotBallistik", .Text = Row(msg8050), .Hint = Row(msg8051)},
};

// Page 4: shooting houses. The measures form a grid of offsets and heights above ground.
const std::array kHouseFields{
    RField{.Kind = String, .Control = "qelSh0", .Key = kName},
    HiddenComment("QelString130", kRemark),
    RField{.Kind = Koor, .Control = "qelSh1", .Key = "BaseL", .HasZ = true, .Label = LabelOf("Label12", msg8052)},
    RField{.Kind = Koor, .Control = "qelSh2", .Key = "BaseR", .Label = LabelOf("Label11", msg8053)},
    Measure("qelSh3", "Tiefe", 1, 1),
    Measure("qelSh4", "FirstX", 2, 1),
    Measure("qelSh5", "FirstH", 2, 2),
    Measure("qelSh8", "BlendeLX", 3, 1),
    Measure("qelSh9", "BlendeLH", 3, 2),
    Measure("qelSh10", "BlendeRX", 4, 1),
    Measure("qelSh11", "BlendeRH", 4, 2),
    RField{.Kind = String, .Control = "QelStringHouse", .Key = "OberflTypHaus", .Hidden = true},
    RField{.Kind = String, .Control = "QelStringLeft", .Key = "OberflTypBlendeL", .Hidden = true},
    RField{.Kind = String, .Control = "QelStringRight", .Key = "OberflTypBlendeR", .Hidden = true},
    RField{.Kind = Poly, .Control = "QelPolySchHaus", .Key = "KoorSch", .Hidden = true, .HasZ = true,
           .Caption = Fixed("Polylinie Haus+Blenden (hidden)")},
};
// The grid: the offsets and heights above ground over the two columns of measures, the house
// depth, the ridge and the two screens in its rows.
constexpr RControl GridLabel(std::string_view name, const Alangu& row, int32_t gridRow, int32_t gridColumn)
{
    // Row 0 holds the column captions and column 0 the row captions, so measures start at cell (1,
    // 1). Cell (1, 2) stays empty: "Tiefe" is the only measure in its row.
    return RControl{.Kind = EControlKind::Label, .Name = name, .Text = Row(row), .Cell = RCell{gridRow, gridColumn}};
}
// The combo boxes carry no key. The three surface types themselves belong to the hidden String
// fields of kHouseFields, so a choice made in a box reaches the project only through those fields.
const std::array kHouseControls{
    GridLabel("Label14", msg8054, 0, 1), GridLabel("Label13", msg8055, 0, 2), GridLabel("Label16", msg8056, 1, 0),
    GridLabel("Label17", msg8057, 2, 0), GridLabel("Label24", msg8059, 3, 0), GridLabel("Label48", msg8060, 4, 0),
    LabelCtl("Label50", msg8058), LabelCtl("Label49", msg8061), ComboCtl("ComboBoxHouse"),
    LabelCtl("Label9", msg8063),  ComboCtl("ComboBoxLeft"),     LabelCtl("Label10", msg8064),
    ComboCtl("ComboBoxRight"),    ButtonCtl("ButtonDraw", msg8062),
};

// Page 5: high screens.
const std::array kScreenFields{
    RField{.Kind = String, .Control = "QelString8", .Key = kName},
    HiddenComment("QelString140", kRemark),
    RField{.Kind = String, .Control = "QelHb1", .Key = kSurface, .Hidden = true},
    RField{.Kind = Poly, .Control = "QelPoly5", .Key = kKoor, .HasZ = true, .HasH = true, .RW = true,
           .Caption = Row(msg8065)},
};
// msg8058 also labels a control on the house, obstacle and building pages, so a change to that
// catalogue row shows on four pages.
const std::array kScreenControls{
    LabelCtl("Label7", msg8058),
    ComboCtl("ComboBox2"),
    LabelCtl("Label51", msg8669),
};

// Page 6: obstacles.
const std::array kObstacleFields{
    RField{.Kind = String, .Control = "QelString3", .Key = kName},
    HiddenComment("QelString150", kRemark),
    RField{.Kind = String, .Control = "QelString10", .Key = kSurface, .Hidden = true},
    RField{.Kind = Poly, .Control = "QelPoly1", .Key = kKoor, .HasZ = true, .HasH = true, .RW = true,
           .Caption = Row(msg8066)},
};
// The numbers in control names do not follow the pages: "ComboBox1" is here and "ComboBox2" on the
// page before. A control has to be looked up by its full name, not by a number worked out from the
// page.
const std::array kObstacleControls{
    LabelCtl("Label35", msg8058),
    ComboCtl("ComboBox1"),
    ButtonCtl("ButtonAbsHeightPoly", msg8067),
};

// Page 7: buildings, filled from the project's building table; never written.
constexpr RField ReadOnlyComment(std::string_view control, std::string_view key)
{
    return RField{.Kind = String, .Control = control, .Key = key, .Hidden = true, .ReadOnly = true, .Comment = true};
}
const std::array kBuildingFields{
    RField{.Kind = String, .Control = "QelString11", .Key = kName, .ReadOnly = true},
    RField{.Kind = String, .Control = "QelString12", .Key = kSurface, .Hidden = true, .ReadOnly = true},
    ReadOnlyComment("QelString161", "Gemeinde"),
    ReadOnlyComment("QelString162", "ES"),
    ReadOnlyComment("QelString163", "Adresse"),
    ReadOnlyComment("QelString164", "Plz"),
    ReadOnlyComment("QelString165", "Ort"),
    ReadOnlyComment("QelString166", "Nutzung"),
    RField{.Kind = Poly, .Control = "QelPoly6", .Key = kKoor, .HasZ = true, .HasH = true, .RW = true,
           .ROnly = true, .Caption = Row(msg8066)},
};
// "QelString13" is the only control in these tables with a key, and that key is also the one of
// the field "QelString11". A search for the name field must therefore go through kBuildingFields
// and not through the controls.
const std::array kBuildingControls{
    LabelCtl("Label47", msg8068),
    LabelCtl("Label8", msg8058),
    // Shows the building's surface-type entry; it carries a key but is no field.
    RControl{.Kind = EControlKind::String, .Name = "QelString13", .ReadOnly = true, .Key = kName},
};

// Pages 8 to 12: the ground-cover areas, filled from the project's area table.
constexpr std::array<RField, 3> AreaFields(std::string_view name, std::string_view typeControl,
                                           std::string_view typeKey, std::string_view poly,
                                           std::string_view typeLabel)
{
    // String fields are locked by ReadOnly and the polygon by ROnly; both are needed to keep the
    // whole page from being edited. HasZ and HasH are not set here, unlike in the building
    // polygon.
    return {RField{.Kind = String, .Control = name, .Key = kName, .ReadOnly = true},
            RField{.Kind = String, .Control = typeControl, .Key = typeKey, .ReadOnly = true,
                   .Label = LabelOf(typeLabel, msg8071)},
            RField{.Kind = Poly, .Control = poly, .Key = kKoor, .RW = true, .ROnly = true, .Caption = Row(msg8070)}};
}
// The arguments are name control, type control, type key, polygon control and type label. All five
// have the same type, so two swapped ones still compile. Here "QelString6" gets "Name",
// "QelStringGndTypeW" gets "GndType" with "Label42" beside it, and "QelPoly3" gets "Koor".
const auto kForestFields = AreaFields("QelString6", "QelStringGndTypeW", "GndType", "QelPoly3", "Label42");
const auto kRockFields = AreaFields("QelString7", "QelStringGndTypeF", "GndType", "QelPoly4", "Label43");
const auto kWaterFields = AreaFields("QelStringG", "QelStringGndTypeG", "GndType", "QelPoly7", "Label44");
// The type key is a parameter because of this page: it reads "GndTypeP" where the other four read
// "GndType".
const auto kPorousFields = AreaFields("QelStringP", "QelStringGndTypeP", "GndTypeP", "QelPoly8", "Label45");
const auto kSealedFields = AreaFields("QelStringV", "QelStringGndTypeV", "GndType", "QelPoly9", "Label46");
// The five area pages show the same catalogue text but need one array each, as the label's control
// name differs from page to page.
const std::array kForestControls{LabelCtl("Label36", msg8069)};
const std::array kRockControls{LabelCtl("Label37", msg8069)};
const std::array kWaterControls{LabelCtl("Label38", msg8069)};
const std::array kPorousControls{LabelCtl("Label39", msg8069)};
const std::array kSealedControls{LabelCtl("Label40", msg8069)};

// Page 13: the noise-map raster.
const std::array kNoiseMapFields{
    RField{.Kind = String, .Control = "QelString4", .Key = kName},
    HiddenComment("QelString170", kRemark),
    RField{.Kind = Real, .Control = "QelReal1", .Key = "Raster", .Label = LabelOf("Label21", msg8072)},
    RField{.Kind = Real, .Control = "QelReal2", .Key = cFieldHueBoden, .Format = ffFixed, .Precision = 7,
           .Digits = 2, .Label = LabelOf("Label20", msg8073)},
    RField{.Kind = Poly, .Control = "QelPoly2", .Key = kKoor, .RW = true, .Caption = Row(msg8070)},
};

// Page 14: weather situations.
const std::array kMeteoFields{
    RField{.Kind = String, .Control = "QelString5", .Key = kName},
    HiddenComment("QelString180", kRemark),
    RField{.Kind = String, .Control = "QelString14", .Key = "MeteoFile", .Hidden = true},
    MeteoNumber("QelReal3", "Windrichtung", LabelOf("Label22", msg8077)),
    MeteoNumber("QelReal4", "Haeuf_Tag", LabelOf("Label28", msg8080), "09:00 - 17:00"),
    MeteoNumber("QelReal5", "Haeuf_Abend", LabelOf("Label29", msg8081), "19:00 bis 23:00"),
    MeteoNumber("QelReal6", "Haeuf_Nacht", LabelOf("Label32", msg8082), "23:00 bis 09:00"),
    MeteoNumber("QelReal7", "Temp_10m", LabelOf("Label34", msg8084)),
    MeteoNumber("QelReal8", "RF_10m", LabelOf("Label33", msg8083)),
    RField{.Kind = Poly, .Control = "QelPolyMeteoArea", .Key = "KoorMeteoArea", .Hidden = true,
           .Caption = Fixed("Gebiet (hidden)")},
};
// "ComboBox3" is the only control in these tables marked hidden. "Memo1" is given no text here, in
// contrast to the memo of the global page, which takes its text from the catalogue.
const std::array kMeteoControls{
    LabelCtl("Label19", msg8074),
    ComboCtl("ComboBox3", true),
    ComboCtl("ComboBox4"),
    LabelCtl("Label18", msg8075),
    RControl{.Kind = EControlKind::Memo, .Name = "Memo1", .ReadOnly = true},
    ButtonCtl("ButtonMeteoStat", msg8076),
    LabelCtl("Label23", msg8078),
    LabelCtl("Label27", msg8079),
};

// Page 15: roads, only beside the marker file.
const std::array kRoadFields{
    RField{.Kind = String, .Control = "qelStrasseName", .Key = kName},
    RField{.Kind = Poly, .Control = "qelStrasseKoor", .Key = kKoor, .RW = true, .Caption = Row(msg8066)},
};

// Shared by the obstacle, building and road pages: a new colour here changes all three.
constexpr RPen kBuildingPen = Pen(7913976, 2);
// Stands in the second pen place of the same three rows. It has the width of kBuildingPen and
// differs in colour only, so the two are best changed together.
constexpr RPen kBuildingPenH = Pen(4227327, 2);

// The rows are filled by position, and neighbouring flags have the same type, so a member inserted
// into RPage or two swapped values can shift meanings without a compile error. The first flag
// after the group key is false for "Gbd" to "Ver", exactly the pages whose fields are all
// read-only. "Str" is the one row for the marker file and stands last, which RegisteredPageCount
// relies on for its use as a limit.
const std::array kPages{
    RPage{"Glo", "TabSheet1", "QelReg4", &msg8010, cGroupGlobaleDaten, true, true, cPenNone, cPenNone, 0,
          false, false, kGlobalFields, kGlobalControls},
    RPage{"Rcv", "TabSheet2", "QelReg2", &msg8011, cGroupEmpfangspunkt, true, false, Pen(9402875, 2),
          Pen(cColorRed, 2), 0, false, false, kReceiverFields, kReceiverControls},
    RPage{"Src", "TabSheet3", "QelReg1", &msg8012, cGroupQuelle, true, false, Pen(16030987, 2),
          Pen(cColorBlue, 2), 1, false, false, kSourceFields, kSourceControls},
    RPage{"Sch", "TabSheet4", "QelReg10", &msg8013, cGroupSchuetzenhaus, true, false, Pen(cColorFuchsia, 2),
          Pen(8388863, 2), 0, false, false, kHouseFields, kHouseControls},
    RPage{"Hbl", "TabSheet5", "QelReg6", &msg8014, cGroupHochblende, true, false, Pen(cColorYellow, 2),
          Pen(4219088, 2), 0, false, false, kScreenFields, kScreenControls},
    RPage{"Hnd", "TabSheet6", "QelReg3", &msg8015, cGroupHindernis, true, false, kBuildingPen, kBuildingPenH, 0,
          false, false, kObstacleFields, kObstacleControls},
    RPage{"Gbd", "TabSheet7", "QelReg11", &msg8016, "Gebaeude", false, false, kBuildingPen, kBuildingPenH, 0,
          false, false, kBuildingFields, kBuildingControls},
    RPage{"Wld", "TabSheet8", "QelReg8", &msg8017, "Wald", false, false, Pen(cColorLime, 1), Pen(cColorLime, 2), 0,
          true, false, kForestFields, kForestControls},
    RPage{"Fls", "TabSheet9", "QelReg9", &msg8018, "Fels", false, false, cPenNone, cPenNone, 0, true, false,
          kRockFields, kRockControls},
    RPage{"Gew", "TabSheet10", "QelReg12", &msg8019, "Wasser", false, false, cPenNone, cPenNone, 0, false, false,
          kWaterFields, kWaterControls},
    RPage{"Por", "TabSheet11", "QelReg13", &msg8020, "Poroes", false, false, cPenNone, cPenNone, 0, false, false,
          kPorousFields, kPorousControls},
    RPage{"Ver", "TabSheet12", "QelReg14", &msg8021, "Versiegelt", false, false, cPenNone, cPenNone, 0, false,
          false, kSealedFields, kSealedControls},
    RPage{"Lrm", "TabSheet13", "QelReg5", &msg8022, cGroupLaermkarte, true, true,
          RPen{cColorBlack, 1, cPenDash}, cPenNone, 0, true, false, kNoiseMapFields, {}},
    RPage{"Met", "TabSheet14", "QelReg7", &msg8023, cGroupMeteosituation, true, false, cPenNone, cPenNone, 0,
          false, false, kMeteoFields, kMeteoControls},
    RPage{"Str", "TabSheet15", "qelStrasseReg", &msg8024, "Strasse", true, false, kBuildingPen, kBuildingPenH,
          0, false, true, kRoadFields, {}},
};

// The navigation panel above the pages; the buttons' glyphs are the front end's.
const std::array kPanelControls{
    RControl{.Kind = EControlKind::Button, .Name = "BtnUp", .Hint = Row(msg8041)},
    RControl{.Kind = EControlKind::Button, .Name = "BtnDown", .Hint = Row(msg8042)},
    RControl{.Kind = EControlKind::Button, .Name = "BtnLeft", .Hint = Row(msg8043)},
    RControl{.Kind = EControlKind::Button, .Name = "BtnRight", .Hint = Row(msg8044)},
    RControl{.Kind = EControlKind::Label, .Name = "LabelDLLinfo", .Text = Fixed("---")},
};

} // namespace

// Does not look at the user's language: column 0 of the row is taken whatever gLang holds. A null
// row with an empty fixed text gives the empty string.
std::string GermanText(const RText& text)
{
    if (text.Row != nullptr)
        return (*text.Row)[0];
    // Copied into a string of its own, so the result does not depend on the view.
    return std::string(text.Fixed);
}

// Views a table that lives as long as the program, so the span may be kept. The road page is
// included even when it is not enabled; a caller has to leave it out by its MarkerOnly flag.
std::span<const RPage> Pages() { return kPages; }

// These controls belong to no page, so a walk over Pages() does not meet them.
std::span<const RControl> PanelControls() { return kPanelControls; }

// Hands out the row and not a text, which leaves the choice of language to the caller.
const Alangu& FormCaption() { return msg8637; }

bool RoadPageEnabled(const std::string& programFolder)
{
    // With no known program folder the page stays off, so that the answer never rests on a marker
    // path that lacks the folder.
    if (programFolder.empty())
        return false;
    // Only the presence of the marker counts; its content is not read here.
    return InputFileExists(platform::JoinPath(programFolder, cRoadMarkerFile));
}

int32_t RegisteredPageCount(bool roadEnabled)
{
    // Counted from the table, so a new page is included without a change here: the 15 rows give 14
    // without the road page and 15 with it. Because the marker page is last, the registered pages
    // are also the first `count` rows of Pages(). A marker page placed further up would break that
    // match between count and index.
    int32_t count = 0;
    for (const RPage& page : kPages) {
        if (!page.MarkerOnly || roadEnabled)
            ++count;
    }
    return count;
}

} // namespace BrowserSchema
