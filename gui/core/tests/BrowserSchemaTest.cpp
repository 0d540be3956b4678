// The browser's page and field table against the project layout it must produce: pages,
// group keys and flags, fields in order with kind, key and properties, the pens, the texts
// the language switch replaces, and the marker file of the road page.
#include "gui/core/BrowserSchema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace BrowserSchema;
using K = EFieldKind;

// Looks a field up by control name across the pages and returns a reference into the table itself,
// so tests can chain a member access. The first match wins, which is unambiguous only because
// ControlNamesAreUnique holds. The comparison is by content and case-sensitive: "qelSh1" and
// "QelSh1" are different names here.
const RField& FieldOf(std::string_view control)
{
    for (const RPage& page : Pages()) {
        for (const RField& field : page.Fields) {
            if (field.Control == control)
                return field;
        }
    }
    // An unknown name throws instead of returning a dummy field, so a renamed control cannot pass
    // a test by matching default values. GoogleTest reports the exception as a failure of the
    // running test, and the rows after it are not checked.
    throw std::out_of_range(std::string(control));
}

// The position in this table is the page index used throughout the tests, so moving a row means
// adapting the pen rows, the page numbers of the unregistered controls and the cPage constants.
// The numbers in the register names give no order: QelReg4 comes first, then QelReg2 and QelReg1.
TEST(BrowserSchemaTest, PagesInRegistrationOrder)
{
    struct Row {
        const char* tab;
        const char* reg;
        // Held as a pointer and compared by address below: the page must refer to this very
        // language row, and a different row with the same text would fail.
        const Alangu* caption;
        // Umlauts are written as single bytes, such as \xFC for the u umlaut, where UTF-8 would
        // need the two bytes C3 BC. The escapes keep the expected bytes independent of the
        // encoding this source is saved in.
        std::string key;
        bool rw;
        // True for two pages only, Globale_Daten and the noise map.
        bool single;
    };
    // Written out byte by byte here, not taken from the library's constants.
    const std::vector<Row> rows{
        {"Glo", "QelReg4", &msg8010, "Globale_Daten", true, true},
        {"Rcv", "QelReg2", &msg8011, "Empfangspunkt", true, false},
        {"Src", "QelReg1", &msg8012, "Quelle", true, false},
        {"Sch", "QelReg10", &msg8013, "Sch\xFCtzenhaus", true, false},
        {"Hbl", "QelReg6", &msg8014, "Hochblende", true, false},
        {"Hnd", "QelReg3", &msg8015, "Hindernis", true, false},
        {"Gbd", "QelReg11", &msg8016, "Gebaeude", false, false},
        {"Wld", "QelReg8", &msg8017, "Wald", false, false},
        {"Fls", "QelReg9", &msg8018, "Fels", false, false},
        {"Gew", "QelReg12", &msg8019, "Wasser", false, false},
        {"Por", "QelReg13", &msg8020, "Poroes", false, false},
        {"Ver", "QelReg14", &msg8021, "Versiegelt", false, false},
        {"Lrm", "QelReg5", &msg8022, "L\xE4rmkarte", true, true},
        {"Met", "QelReg7", &msg8023, "Meteosituation", true, false},
        {"Str", "qelStrasseReg", &msg8024, "Strasse", true, false},
    };
    // Must be a fatal check: the loop below indexes Pages() by row number and would read past the
    // end if the table were shorter than the 15 rows.
    ASSERT_EQ(Pages().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RPage& page = Pages()[i];
        SCOPED_TRACE(rows[i].tab);
        EXPECT_EQ(page.Tab, rows[i].tab);
        EXPECT_EQ(page.Register, rows[i].reg);
        EXPECT_EQ(page.Caption, rows[i].caption);
        EXPECT_EQ(page.GroupKey, rows[i].key);
        EXPECT_EQ(page.RW, rows[i].rw);
        EXPECT_EQ(page.SinglePage, rows[i].single);
        // Index 14 is the last row, Strasse. No other page may depend on the marker file.
        EXPECT_EQ(page.MarkerOnly, i == 14);
    }
    // The indexes other units address.
    EXPECT_EQ(Pages()[cPageReceivers].GroupKey, "Empfangspunkt");
    // These checks tie each constant to its group key, not to a number. If a page is inserted
    // further up, the constant has to move with it or the test fails.
    EXPECT_EQ(Pages()[cPageSources].GroupKey, "Quelle");
    EXPECT_EQ(Pages()[cPageShootingHouses].GroupKey, "Sch\xFCtzenhaus");
    EXPECT_EQ(Pages()[cPageBuildings].GroupKey, "Gebaeude");
    // The German captions are the register texts of the form.
    EXPECT_EQ(GermanText(RText{Pages()[7].Caption, {}}), "Waldfl\xE4" "che");
    // The literal is split because a hex escape takes every hex digit that follows it: in
    // "\xE4che" the c would be read as part of the escape. Before a letter that is not a hex
    // digit, such as the s after \xF6, no split is needed.
    EXPECT_EQ(GermanText(RText{Pages()[10].Caption, {}}), "Por\xF6se Fl\xE4" "che");
}

// Compares every field of every page, so adding, removing or moving a field means changing the
// list of its group here and the total at the end.
TEST(BrowserSchemaTest, FieldsInRegistrationOrder)
{
    using F = std::vector<std::pair<std::string, std::pair<K, std::string>>>;
    // Keyed by group key, so the map sorts its entries by bytes and says nothing about page order;
    // that is covered by PagesInRegistrationOrder. Within a group the vector keeps the order, and
    // each entry reads control name, then kind and file key.
    const std::map<std::string, F> expected{
        {"Globale_Daten",
         {{"QelFileN1", {K::FileN, "Topo"}},
          {"QelString101", {K::String, "Topo2"}},
          {"QelString102", {K::String, "Topo3"}},
          {"QelFileN2", {K::FileN, "Kartenbild"}},
          {"QelString103", {K::String, "Bild2"}},
          {"QelString104", {K::String, "Bild3"}},
          {"QelFileN5", {K::FileN, "Prim\xE4rfl\xE4" "chen"}},
          {"QelDbPath1", {K::DbPath, "QuellenDb"}},
          {"QelFileN6", {K::FileN, "Gebaeude"}},
          {"QelString100", {K::String, "Bemerkung"}}}},
        {"Empfangspunkt",
         {{"QelString2", {K::String, "Name"}},
          {"QelString110", {K::String, "Bemerkung"}},
          {"QelString9", {K::String, "Geb\xE4ude"}},
          {"QelKoor3", {K::Koor, "Koor"}}}},
        {"Quelle",
         {{"QelString1", {K::String, "Name"}},
          {"QelString120", {K::String, "Bemerkung"}},
          {"QelKoor1", {K::Koor, "Koor"}},
          {"QelKoor2", {K::Koor, "Ziel"}},
          {"QelDbEl1", {K::DbEl, "Waffe"}}}},
        {"Sch\xFCtzenhaus",
         {{"qelSh0", {K::String, "Name"}},
          {"QelString130", {K::String, "Bemerkung"}},
          {"qelSh1", {K::Koor, "BaseL"}},
          {"qelSh2", {K::Koor, "BaseR"}},
          {"qelSh3", {K::Real, "Tiefe"}},
          {"qelSh4", {K::Real, "FirstX"}},
          {"qelSh5", {K::Real, "FirstH"}},
          {"qelSh8", {K::Real, "BlendeLX"}},
          {"qelSh9", {K::Real, "BlendeLH"}},
          {"qelSh10", {K::Real, "BlendeRX"}},
          {"qelSh11", {K::Real, "BlendeRH"}},
          {"QelStringHouse", {K::String, "OberflTypHaus"}},
          {"QelStringLeft", {K::String, "OberflTypBlendeL"}},
          {"QelStringRight", {K::String, "OberflTypBlendeR"}},
          {"QelPolySchHaus", {K::Poly, "KoorSch"}}}},
        {"Hochblende",
         {{"QelString8", {K::String, "Name"}},
          {"QelString140", {K::String, "Bemerkung"}},
          {"QelHb1", {K::String, "Oberfltyp"}},
          {"QelPoly5", {K::Poly, "Koor"}}}},
        {"Hindernis",
         {{"QelString3", {K::String, "Name"}},
          {"QelString150", {K::String, "Bemerkung"}},
          {"QelString10", {K::String, "Oberfltyp"}},
          {"QelPoly1", {K::Poly, "Koor"}}}},
        {"Gebaeude",
         {{"QelString11", {K::String, "Name"}},
          {"QelString12", {K::String, "Oberfltyp"}},
          {"QelString161", {K::String, "Gemeinde"}},
          {"QelString162", {K::String, "ES"}},
          {"QelString163", {K::String, "Adresse"}},
          {"QelString164", {K::String, "Plz"}},
          {"QelString165", {K::String, "Ort"}},
          {"QelString166", {K::String, "Nutzung"}},
          {"QelPoly6", {K::Poly, "Koor"}}}},
        {"Wald",
         {{"QelString6", {K::String, "Name"}},
          {"QelStringGndTypeW", {K::String, "GndType"}},
          {"QelPoly3", {K::Poly, "Koor"}}}},
        {"Fels",
         {{"QelString7", {K::String, "Name"}},
          {"QelStringGndTypeF", {K::String, "GndType"}},
          {"QelPoly4", {K::Poly, "Koor"}}}},
        {"Wasser",
         {{"QelStringG", {K::String, "Name"}},
          {"QelStringGndTypeG", {K::String, "GndType"}},
          {"QelPoly7", {K::Poly, "Koor"}}}},
        {"Poroes",
         {{"QelStringP", {K::String, "Name"}},
          {"QelStringGndTypeP", {K::String, "GndTypeP"}},
          {"QelPoly8", {K::Poly, "Koor"}}}},
        {"Versiegelt",
         {{"QelStringV", {K::String, "Name"}},
          {"QelStringGndTypeV", {K::String, "GndType"}},
          {"QelPoly9", {K::Poly, "Koor"}}}},
        {"L\xE4rmkarte",
         {{"QelString4", {K::String, "Name"}},
          {"QelString170", {K::String, "Bemerkung"}},
          {"QelReal1", {K::Real, "Raster"}},
          {"QelReal2", {K::Real, "H\xFC" "Boden"}},
          {"QelPoly2", {K::Poly, "Koor"}}}},
        {"Meteosituation",
         {{"QelString5", {K::String, "Name"}},
          {"QelString180", {K::String, "Bemerkung"}},
          {"QelString14", {K::String, "MeteoFile"}},
          {"QelReal3", {K::Real, "Windrichtung"}},
          {"QelReal4", {K::Real, "Haeuf_Tag"}},
          {"QelReal5", {K::Real, "Haeuf_Abend"}},
          {"QelReal6", {K::Real, "Haeuf_Nacht"}},
          {"QelReal7", {K::Real, "Temp_10m"}},
          {"QelReal8", {K::Real, "RF_10m"}},
          {"QelPolyMeteoArea", {K::Poly, "KoorMeteoArea"}}}},
        {"Strasse", {{"qelStrasseName", {K::String, "Name"}}, {"qelStrasseKoor", {K::Poly, "Koor"}}}},
    };
    std::size_t total = 0;
    for (const RPage& page : Pages()) {
        SCOPED_TRACE(std::string(page.Tab));
        // at() throws when a page has a group key without an entry here, so a new or misspelled
        // group fails instead of being compared with an empty list.
        const F& want = expected.at(std::string(page.GroupKey));
        // Fatal, because the loop below indexes page.Fields with the size of the expected list. A
        // page with one field fewer would otherwise be read out of range.
        ASSERT_EQ(page.Fields.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(page.Fields[i].Control, want[i].first);
            // The control name is added to the message because the trace names only the page, and
            // keys such as "Name" and "Koor" repeat across pages.
            EXPECT_EQ(page.Fields[i].Kind, want[i].second.first) << want[i].first;
            EXPECT_EQ(page.Fields[i].Key, want[i].second.second) << want[i].first;
        }
        total += page.Fields.size();
    }
    // The loop runs over the pages, so an entry of the map that no page uses would go unnoticed
    // there. The fixed sum catches it: if the Strasse page with its two fields were missing, the
    // total would be 81.
    EXPECT_EQ(total, 83u);
}

TEST(BrowserSchemaTest, ReceiverBuildingFieldIsNotTheBuildingGroup)
{
    // Both are "Gebaeude" to a reader, but the file holds different bytes.
    const RField& reference = FieldOf("QelString9");
    // Seven bytes, with the umlaut as the single byte at index 3. The ASCII spelling "Gebaeude"
    // has eight, so the two keys can never compare equal, and replacing one by the other would
    // look for a different name in the project file.
    EXPECT_EQ(reference.Key.size(), 7u);
    EXPECT_EQ(reference.Key[3], '\xE4');
    EXPECT_NE(reference.Key, Pages()[cPageBuildings].GroupKey);
    EXPECT_TRUE(reference.ReadOnly);
    EXPECT_FALSE(reference.Hidden);
    // The global page's building table has the ASCII key.
    EXPECT_EQ(FieldOf("QelFileN6").Key, "Gebaeude");
}

// Each property group has its own row table, and every row is looked up with FieldOf, so the
// tables need not follow page order. The bool columns are filled by position: a new column has to
// be added to the struct, to all its rows and to the comparisons together.
TEST(BrowserSchemaTest, ControlProperties)
{
    // Real fields: format, precision, digits.
    struct RealRow {
        const char* control;
        // In the VCL, ffFixed with two digits shows 3.5 as 3.50, while ffGeneral drops trailing
        // zeros and shows 3.5. The house dimensions and QelReal2 use the fixed form, the grid and
        // the weather values the general one.
        TFloatFormat format;
        int32_t precision;
        int32_t digits;
    };
    const RealRow reals[] = {
        {"qelSh3", ffFixed, 7, 2},  {"qelSh4", ffFixed, 7, 2},   {"qelSh5", ffFixed, 7, 2},
        {"qelSh8", ffFixed, 7, 2},  {"qelSh9", ffFixed, 7, 2},   {"qelSh10", ffFixed, 7, 2},
        {"qelSh11", ffFixed, 7, 2}, {"QelReal1", ffGeneral, 6, 0}, {"QelReal2", ffFixed, 7, 2},
        {"QelReal3", ffGeneral, 6, 0}, {"QelReal4", ffGeneral, 6, 0}, {"QelReal5", ffGeneral, 6, 0},
        {"QelReal6", ffGeneral, 6, 0}, {"QelReal7", ffGeneral, 6, 0}, {"QelReal8", ffGeneral, 6, 0},
    };
    for (const RealRow& row : reals) {
        SCOPED_TRACE(row.control);
        const RField& f = FieldOf(row.control);
        EXPECT_EQ(f.Format, row.format);
        EXPECT_EQ(f.Precision, row.precision);
        EXPECT_EQ(f.Digits, row.digits);
    }

    // Coordinate and polygon flags: hasZ, hasH, rw, ronly, hidden, setVals.
    struct GeoRow {
        const char* control;
        // The flags vary independently. QelPoly6 is both rw and ronly, so its page data takes part
        // in reading and writing as a field while the control is read-only; qelSh1 has a Z value
        // but its partner qelSh2 has none.
        bool hasZ, hasH, rw, ronly, hidden;
        // Non-zero on two controls only: 1 on QelKoor1 and 2 on QelKoor2, the two coordinates of
        // the source page. The number tells them apart, so the two must not be swapped.
        int32_t setVals;
    };
    const GeoRow geos[] = {
        {"QelKoor3", true, false, false, false, false, 0},
        {"QelKoor1", true, false, false, false, false, 1},
        {"QelKoor2", true, false, false, false, false, 2},
        {"qelSh1", true, false, false, false, false, 0},
        {"qelSh2", false, false, false, false, false, 0},
        {"QelPolySchHaus", true, false, false, false, true, 0},
        {"QelPoly5", true, true, true, false, false, 0},
        {"QelPoly1", true, true, true, false, false, 0},
        {"QelPoly6", true, true, true, true, false, 0},
        {"QelPoly3", false, false, true, true, false, 0},
        {"QelPoly4", false, false, true, true, false, 0},
        {"QelPoly7", false, false, true, true, false, 0},
        {"QelPoly8", false, false, true, true, false, 0},
        {"QelPoly9", false, false, true, true, false, 0},
        {"QelPoly2", false, false, true, false, false, 0},
        {"QelPolyMeteoArea", false, false, false, false, true, 0},
        {"qelStrasseKoor", false, false, true, false, false, 0},
    };
    for (const GeoRow& row : geos) {
        SCOPED_TRACE(row.control);
        const RField& f = FieldOf(row.control);
        EXPECT_EQ(f.HasZ, row.hasZ);
        EXPECT_EQ(f.HasH, row.hasH);
        EXPECT_EQ(f.RW, row.rw);
        EXPECT_EQ(f.ROnly, row.ronly);
        EXPECT_EQ(f.Hidden, row.hidden);
        EXPECT_EQ(f.SetVals, row.setVals);
    }

    // File names and databases.
    EXPECT_EQ(FieldOf("QelFileN1").Extension, "txt");
    // The non-zero SetString values checked here are all different: 1 and 2 on these file names, 3
    // on the database path and 4 on the weapon. QelFileN5 has 0 although it is a file name too, so
    // the value does not follow from the field kind.
    EXPECT_EQ(FieldOf("QelFileN1").SetString, 1);
    EXPECT_EQ(FieldOf("QelFileN2").Extension, "tif");
    EXPECT_EQ(FieldOf("QelFileN2").SetString, 2);
    EXPECT_EQ(FieldOf("QelFileN5").Extension, "txt");
    EXPECT_EQ(FieldOf("QelFileN5").SetString, 0);
    EXPECT_EQ(FieldOf("QelFileN6").Extension, "txt");
    const RField& db = FieldOf("QelDbPath1");
    EXPECT_TRUE(db.Hidden);
    EXPECT_EQ(db.SetString, 3);
    EXPECT_EQ(db.GetQelDb, 1);
    EXPECT_EQ(GermanText(db.Caption), "(unsichtbar) vom Programm gesetzt");
    EXPECT_TRUE(db.Label.Hidden);
    const RField& weapon = FieldOf("QelDbEl1");
    EXPECT_EQ(weapon.SetString, 4);
    // The weapon field refers to its database path field by control name, across pages: QelDbPath1
    // is on the global page, QelDbEl1 on the source page. Renaming the path control means changing
    // this reference as well.
    EXPECT_EQ(weapon.DbPathControl, "QelDbPath1");

    // Hidden, comment and read-only strings.
    struct StringRow {
        const char* control;
        bool hidden, comment, readOnly;
    };
    // A selection, not the full list of string fields. It covers the combinations in use, from
    // QelString2 with no flag set to QelString161 with all three.
    const StringRow strings[] = {
        {"QelString101", true, true, false},  {"QelString100", true, true, false},
        {"QelString2", false, false, false},  {"QelString9", false, false, true},
        {"QelStringHouse", true, false, false}, {"QelHb1", true, false, false},
        {"QelString10", true, false, false},  {"QelString11", false, false, true},
        {"QelString12", true, false, true},   {"QelString161", true, true, true},
        {"QelString166", true, true, true},   {"QelStringGndTypeP", false, false, true},
        {"QelString14", true, false, false},  {"QelString180", true, true, false},
        {"qelStrasseName", false, false, false},
    };
    for (const StringRow& row : strings) {
        SCOPED_TRACE(row.control);
        const RField& f = FieldOf(row.control);
        EXPECT_EQ(f.Hidden, row.hidden);
        EXPECT_EQ(f.Comment, row.comment);
        EXPECT_EQ(f.ReadOnly, row.readOnly);
    }
    // Every "Bemerkung" is a hidden comment.
    for (const RPage& page : Pages()) {
        for (const RField& f : page.Fields) {
            if (f.Key == "Bemerkung") {
                // Both flags are joined in one expectation, so a failure does not show which one
                // is missing; the control name says where to look. Eight pages have such a field,
                // the building page and the five ground pages below it and the road page do not.
                EXPECT_TRUE(f.Hidden && f.Comment) << f.Control;
            }
        }
    }
    // The hints of these fields are plain texts in the table and not language rows, so they are
    // compared as strings and stay the same in every language.
    EXPECT_EQ(FieldOf("QelReal4").Hint, "09:00 - 17:00");
    EXPECT_EQ(FieldOf("QelReal5").Hint, "19:00 bis 23:00");
    EXPECT_EQ(FieldOf("QelReal6").Hint, "23:00 bis 09:00");
}

TEST(BrowserSchemaTest, PolygonsWithoutReadWriteFlagAreTheComputedOnes)
{
    // The house outline and the weather area are computed or shown only; they are neither
    // written nor read, although the controls are fields.
    std::set<std::string> notWritten;
    for (const RPage& page : Pages()) {
        for (const RField& f : page.Fields) {
            // The kind has to be tested as well: single coordinates such as QelKoor1 also have RW
            // false, and without the test their keys would end up in the set.
            if (f.Kind == K::Poly && !f.RW)
                notWritten.insert(std::string(f.Key));
        }
    }
    // The set holds file keys, not control names. A polygon that lost its flag would usually add
    // "Koor", and several of them would add it only once, so the failure does not name the page.
    EXPECT_EQ(notWritten, (std::set<std::string>{"KoorSch", "KoorMeteoArea"}));
}

TEST(BrowserSchemaTest, WrittenGroupsInTableOrder)
{
    // A vector and not a set, since the order counts as well. Nine of the 15 pages are expected;
    // the six left out are the building page and the five ground pages, from Wald to Versiegelt.
    std::vector<std::string> written;
    for (const RPage& page : Pages()) {
        if (page.RW)
            written.emplace_back(page.GroupKey);
    }
    EXPECT_EQ(written, (std::vector<std::string>{"Globale_Daten", "Empfangspunkt", "Quelle", "Sch\xFCtzenhaus",
                                                 "Hochblende", "Hindernis", "L\xE4rmkarte", "Meteosituation",
                                                 "Strasse"}));
}

TEST(BrowserSchemaTest, Pens)
{
    // Pen values are given as colour, width and style. The first pen is compared with Pen, the
    // second with PenH.
    struct PenRow {
        int page;
        RPen pen, penH;
        int32_t arrows;
        bool cycle;
    };
    // A value-initialised pen, so rows using it require the page to have the defaults of RPen. A
    // page that sets a pen of its own has to get real values here.
    const RPen none{};
    // VCL colours, blue in the high byte: clRed 0x0000FF, clBlue 0xFF0000, clFuchsia 0xFF00FF,
    // clYellow 0x00FFFF, clLime 0x00FF00.
    const PenRow rows[] = {
        {0, none, none, 0, false},
        {1, {9402875, 2, 0}, {0x0000FF, 2, 0}, 0, false},
        {2, {16030987, 2, 0}, {0xFF0000, 2, 0}, 1, false},
        {3, {0xFF00FF, 2, 0}, {8388863, 2, 0}, 0, false},
        {4, {0x00FFFF, 2, 0}, {4219088, 2, 0}, 0, false},
        {5, {7913976, 2, 0}, {4227327, 2, 0}, 0, false},
        {6, {7913976, 2, 0}, {4227327, 2, 0}, 0, false},
        {7, {0x00FF00, 1, 0}, {0x00FF00, 2, 0}, 0, true},
        {8, none, none, 0, true},
        {9, none, none, 0, false},
        {10, none, none, 0, false},
        {11, none, none, 0, false},
        {12, {0, 1, 1}, none, 0, true},
        {13, none, none, 0, false},
        {14, {7913976, 2, 0}, {4227327, 2, 0}, 0, false},
    };
    // The colours are compared as numbers, so decimal and hex spellings are interchangeable:
    // 8388863 is 0x8000FF, which in this byte order is blue 128, green 0 and red 255. Reading it
    // as red-green-blue would swap red and blue.
    for (const PenRow& row : rows) {
        SCOPED_TRACE(row.page);
        // Indexes the table directly, so the rows need at least 15 pages in the order that
        // PagesInRegistrationOrder checks.
        const RPage& page = Pages()[row.page];
        EXPECT_EQ(page.Pen.Color, row.pen.Color);
        EXPECT_EQ(page.Pen.Width, row.pen.Width);
        EXPECT_EQ(page.Pen.Style, row.pen.Style);
        EXPECT_EQ(page.PenH.Color, row.penH.Color);
        EXPECT_EQ(page.PenH.Width, row.penH.Width);
        EXPECT_EQ(page.PenH.Style, row.penH.Style);
        EXPECT_EQ(page.Arrows, row.arrows);
        EXPECT_EQ(page.Cycle, row.cycle);
    }
}

// Every name on the form once: fields, their labels, the other controls, the register
// labels, the sheets and the panel.
std::vector<std::string> AllNames()
{
    // Duplicates are kept on purpose, since the uniqueness test compares the length of this list
    // with that of a set built from it.
    std::vector<std::string> names;
    for (const RPage& page : Pages()) {
        names.emplace_back(page.Sheet);
        names.emplace_back(page.Register);
        for (const RField& f : page.Fields) {
            names.emplace_back(f.Control);
            // Fields without a label have an empty label name. If those were collected too, the
            // second one would already count as a duplicate.
            if (!f.Label.Name.empty())
                names.emplace_back(f.Label.Name);
        }
        for (const RControl& c : page.Controls)
            names.emplace_back(c.Name);
    }
    for (const RControl& c : PanelControls())
        names.emplace_back(c.Name);
    return names;
}

TEST(BrowserSchemaTest, ControlNamesAreUnique)
{
    const std::vector<std::string> names = AllNames();
    const std::set<std::string> unique(names.begin(), names.end());
    // A set drops repeated names, so one name used twice makes it shorter by one. The lookups in
    // this file depend on this result: they stop at the first match and would hide a second
    // control of the same name.
    EXPECT_EQ(unique.size(), names.size());
}

// The text row of a named control or label (hint rows apart); none when it has no row.
const Alangu* TextRowOf(std::string_view name)
{
    // Register labels, field labels, fields, other controls and the panel are searched in one
    // pass, so the caller need not know what sort of control a name belongs to.
    for (const RPage& page : Pages()) {
        if (page.Register == name)
            return page.Caption;
        for (const RField& f : page.Fields) {
            if (f.Label.Name == name)
                return f.Label.Text.Row;
            if (f.Control == name)
                return f.Caption.Row;
        }
        for (const RControl& c : page.Controls) {
            if (c.Name == name)
                return c.Text.Row;
        }
    }
    for (const RControl& c : PanelControls()) {
        if (c.Name == name)
            return c.Text.Row;
    }
    // A null result already means a control without a language row, so an unknown name needs a
    // different outcome. Returning null here would make a missing control look like an
    // untranslated one.
    throw std::out_of_range(std::string(name));
}

// Searches only the unregistered controls and the panel, because these carry a hint as a text with
// a language row. The name of a field throws even if the field has a hint of its own.
const Alangu* HintRowOf(std::string_view name)
{
    for (const RPage& page : Pages()) {
        for (const RControl& c : page.Controls) {
            if (c.Name == name)
                return c.Hint.Row;
        }
    }
    for (const RControl& c : PanelControls()) {
        if (c.Name == name)
            return c.Hint.Row;
    }
    throw std::out_of_range(std::string(name));
}

// Checks both that each name exists and that it has the right row: a missing name throws in
// TextRowOf, a wrong row fails the comparison and the loop goes on.
TEST(BrowserSchemaTest, EveryTranslatedControlExistsWithItsRow)
{
    // The browser's entries of the language switch, in its order.
    const std::vector<std::pair<const char*, const Alangu*>> rows{
        {"QelReg4", &msg8010},  {"QelReg2", &msg8011},  {"QelReg1", &msg8012},   {"QelReg10", &msg8013},
        {"QelReg6", &msg8014},  {"QelReg3", &msg8015},  {"QelReg11", &msg8016},  {"QelReg8", &msg8017},
        {"QelReg9", &msg8018},  {"QelReg12", &msg8019}, {"QelReg13", &msg8020},  {"QelReg14", &msg8021},
        {"QelReg5", &msg8022},  {"QelReg7", &msg8023},  {"qelStrasseReg", &msg8024},
        {"Label1", &msg8025},   {"Label6", &msg8026},   {"Label25", &msg8027},   {"Label26", &msg8028},
        {"Label15", &msg8030},  {"ButtonSaveAndLoad", &msg8031}, {"MemoGeoTiffHint", &msg8032},
        {"Label30", &msg8035},  {"ButtonAwayFromBuilding", &msg8036}, {"ButtonNearToBuilding", &msg8037},
        {"Label5", &msg8038},   {"ButtonAbsHeights", &msg8039}, {"ButtonAllNearToBuilding", &msg8645},
        {"Label3", &msg8045},   {"ButtonAdjustSrcKoord", &msg8046}, {"ButtonAbsHeightKoor1", &msg8047},
        {"ButtonAbsHeightKoor2", &msg8048}, {"Label4", &msg8049}, {"ButtonPlotBallistik", &msg8050},
        {"Label12", &msg8052},  {"Label11", &msg8053},  {"Label14", &msg8054},   {"Label13", &msg8055},
        {"Label16", &msg8056},  {"Label17", &msg8057},  {"Label50", &msg8058},   {"Label24", &msg8059},
        {"Label48", &msg8060},  {"Label49", &msg8061},  {"ButtonDraw", &msg8062}, {"Label9", &msg8063},
        {"Label10", &msg8064},  {"Label7", &msg8058},   {"QelPoly5", &msg8065},  {"Label51", &msg8669},
        {"Label35", &msg8058},  {"QelPoly1", &msg8066}, {"ButtonAbsHeightPoly", &msg8067},
        {"QelPoly6", &msg8066}, {"Label8", &msg8058},   {"Label47", &msg8068},
        {"Label36", &msg8069},  {"QelPoly3", &msg8070}, {"Label42", &msg8071},
        {"Label37", &msg8069},  {"QelPoly4", &msg8070}, {"Label43", &msg8071},
        {"Label38", &msg8069},  {"QelPoly7", &msg8070}, {"Label44", &msg8071},
        {"Label39", &msg8069},  {"QelPoly8", &msg8070}, {"Label45", &msg8071},
        {"Label40", &msg8069},  {"QelPoly9", &msg8070}, {"Label46", &msg8071},
        {"Label21", &msg8072},  {"Label20", &msg8073},  {"QelPoly2", &msg8070},  {"Label19", &msg8074},
        {"Label18", &msg8075},  {"ButtonMeteoStat", &msg8076}, {"Label22", &msg8077}, {"Label23", &msg8078},
        {"Label27", &msg8079},  {"Label28", &msg8080},  {"Label29", &msg8081},   {"Label32", &msg8082},
        {"Label33", &msg8083},  {"Label34", &msg8084},  {"qelStrasseKoor", &msg8066},
    };
    for (const auto& [name, row] : rows) {
        SCOPED_TRACE(name);
        // Compares addresses, so shared rows are checked as shared. Label50, Label7, Label35 and
        // Label8 must all point to msg8058; a copy with the same wording would not do.
        EXPECT_EQ(TextRowOf(name), row);
    }
    // Hints are a separate list because a control can have both: ButtonPlotBallistik takes its
    // text from msg8050 and its hint from msg8051.
    const std::vector<std::pair<const char*, const Alangu*>> hints{
        {"BtnUp", &msg8041}, {"BtnDown", &msg8042}, {"BtnLeft", &msg8043}, {"BtnRight", &msg8044},
        {"ButtonPlotBallistik", &msg8051},
    };
    for (const auto& [name, row] : hints) {
        SCOPED_TRACE(name);
        EXPECT_EQ(HintRowOf(name), row);
    }
    EXPECT_EQ(&FormCaption(), &msg8637);
}

// These controls are on a page but not among its fields, so the field lists above do not cover
// them. Each is looked for only in the Controls of the given page; moving one to another page or
// making it a field fails the test.
TEST(BrowserSchemaTest, UnregisteredControlsOfThePages)
{
    struct Row {
        const char* name;
        int page;
        EControlKind kind;
        bool hidden;
    };
    const Row rows[] = {
        {"ComboBox1", 5, EControlKind::ComboBox, false},   {"ComboBox2", 4, EControlKind::ComboBox, false},
        {"ComboBoxHouse", 3, EControlKind::ComboBox, false}, {"ComboBoxLeft", 3, EControlKind::ComboBox, false},
        {"ComboBoxRight", 3, EControlKind::ComboBox, false}, {"ComboBox3", 13, EControlKind::ComboBox, true},
        {"ComboBox4", 13, EControlKind::ComboBox, false},  {"Memo1", 13, EControlKind::Memo, false},
        {"MemoGeoTiffHint", 0, EControlKind::Memo, false}, {"QelString13", 6, EControlKind::String, false},
        {"ButtonSaveAndLoad", 0, EControlKind::Button, false},
        {"ButtonAbsHeightPoly", 5, EControlKind::Button, false},
        {"ButtonDraw", 3, EControlKind::Button, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RControl* found = nullptr;
        for (const RControl& c : Pages()[row.page].Controls) {
            if (c.Name == row.name)
                found = &c;
        }
        // Fatal, because the next lines dereference the pointer. It stays null when the page has
        // no control of that name.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Kind, row.kind);
        EXPECT_EQ(found->Hidden, row.hidden);
    }
    // The building page's second name control carries the key of a field but is none.
    for (const RControl& c : Pages()[cPageBuildings].Controls) {
        // If the control were missing, this loop would check nothing and pass; the QelString13 row
        // above is what fails in that case. The field with the key "Name" on this page is
        // QelString11.
        if (c.Name == "QelString13") {
            EXPECT_EQ(c.Key, "Name");
            EXPECT_TRUE(c.ReadOnly);
        }
    }
    // German design texts as the form shows them before any language switch.
    EXPECT_EQ(GermanText(RText{TextRowOf("ButtonAllNearToBuilding"), {}}), "Alle Punkte mit Geb\xE4udebezug anpassen");
    EXPECT_EQ(GermanText(RText{TextRowOf("QelPoly1"), {}}), "Koordinaten / H\xF6he \xFC" "ber Boden...");
    EXPECT_EQ(GermanText(FieldOf("QelPolySchHaus").Caption), "Polylinie Haus+Blenden (hidden)");
    EXPECT_EQ(GermanText(FieldOf("QelPolyMeteoArea").Caption), "Gebiet (hidden)");
}

TEST(BrowserSchemaTest, RoadPageOnlyBesideTheMarker)
{
    test_support::TempFolder temp("schema");
    // The path ends with "/", so file names can be appended directly.
    const std::string folder = temp.Folder();
    EXPECT_FALSE(RoadPageEnabled(folder));
    // 14 is every page but the road page, which makes indexes 0 to 13 valid without the marker;
    // with it the count is 15.
    EXPECT_EQ(RegisteredPageCount(false), 14);

    // A folder of that name is no marker.
    std::filesystem::create_directory(folder + "Trolvan.txt");
    EXPECT_FALSE(RoadPageEnabled(folder));
    // Has to go before the rows below, which create a file of the same name.
    std::filesystem::remove(folder + "Trolvan.txt");

    struct Row {
        const char* name;
        bool enabled;
    };
    // The whole name must match, without regard to case. On a case-sensitive file system a plain
    // check for "Trolvan.txt" would miss the second and third row, and a prefix comparison would
    // wrongly accept "Trolvan.txt.bak".
    const Row rows[] = {{"Trolvan.txt", true}, {"TROLVAN.TXT", true}, {"trolvan.Txt", true},
                        {"Trolvan.txt.bak", false}, {"Trolvan", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fatal, because the rows expecting false would also pass if no file had been written. The
        // file is empty, so its presence alone has to enable the page.
        ASSERT_TRUE(test_support::WriteBytes(folder + row.name, ""));
        EXPECT_EQ(RoadPageEnabled(folder), row.enabled);
        // Without a final "/" the folder is the same.
        EXPECT_EQ(RoadPageEnabled(folder.substr(0, folder.size() - 1)), row.enabled);
        // Each row needs the folder to itself: a marker left over from an earlier row would keep
        // the page enabled and break the two rows that expect false.
        std::filesystem::remove(folder + row.name);
    }
    EXPECT_EQ(RegisteredPageCount(true), 15);
    EXPECT_FALSE(RoadPageEnabled(""));
    // Pages are registered by position: a page left out must come after every registered one.
    bool markerSeen = false;
    for (const RPage& page : Pages()) {
        EXPECT_FALSE(markerSeen && !page.MarkerOnly) << page.Tab;
        // Updated after the check, so the marker page itself passes. At index 14 markerSeen is
        // still false and turns true afterwards; an ordinary page at index 15 would then fail,
        // since a count of 14 could not leave out the road page alone.
        markerSeen = markerSeen || page.MarkerOnly;
    }
}

} // namespace
