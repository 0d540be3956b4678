// The element browser form offscreen: every control of the schema with its properties, the
// hidden ones hidden, the navigation glyphs, the register labels, and the road page only
// beside its marker file.
#include "gui/main/Browser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/BrowserSchema.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelDbEl_b.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/BalDlg.h"
#include "gui/main/QelDbBal.h"
#include "platform/tests/support/TempFolder.h"
#include "gui/main/tests/support/FrontEndReset.h"

namespace {

using namespace BrowserSchema;

// The length is passed along with the pointer, so a view that is not zero-terminated works too.
// The bytes are read as Latin-1, which suits the plain ASCII object names looked up here.
QString Q(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<int>(name.size())); }

// Each test makes its own form through Make and holds it in a local variable, so the form is gone
// before TearDown runs. The browser model is one object for the whole process, reached through
// CQelBrowser::Instance(), which is why it has to be reset between tests.
class BrowserTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt allows no widget before the application object exists, so this call must stay ahead
        // of the menu bar. For the same reason mMenu is a pointer filled here and not a plain
        // member, which would be built before SetUp.
        test_support::TestApp();
        // Language 0 matches the expected texts: the register labels are compared with entry [0]
        // of their captions, and the literal texts of the tests are the German ones.
        gLang = 0;
        mMenu = std::make_unique<QMenuBar>();
    }
    void TearDown() override
    {
        // At this point the form of the test body is destroyed, but the menu bar still lives,
        // since the fixture's members go only after TearDown.
        front_end_test::ResetBrowserModel();
    }

    // Builds the form on the test's own temporary folder. The marker file is not removed again, so
    // within one test a form without the road page has to be made before one with it.
    std::unique_ptr<TBrowser> Make(bool marker)
    {
        // An empty file is enough, but it must be there before the constructor runs: a form made
        // with it registers 15 pages, one made without it 14.
        if (marker)
            test_support::WriteBytes(mTemp.Folder() + "TROLVAN.txt", "");
        // The form has no parent, so the returned pointer is its sole owner. The menu bar is lent
        // only and stays with the fixture, which outlives the form.
        return std::make_unique<TBrowser>(nullptr, mMenu.get(), nullptr, mTemp.Folder());
    }

    test_support::TempFolder mTemp{"browser"};
    std::unique_ptr<QMenuBar> mMenu;
};

// The field's control carries every property of its schema row.
void ExpectFieldControl(const TBrowser& form, const RField& f)
{
    // The ASSERT checks below leave this function only, not the calling test, so the loop over the
    // fields goes on after a failure. The trace names the control that a failure belongs to.
    SCOPED_TRACE(std::string(f.Control));
    QWidget* w = form.findChild<QWidget*>(Q(f.Control));
    ASSERT_NE(w, nullptr);
    // The form is not shown in these tests, so isVisible() would be false for any control.
    // isHidden() tells whether the control itself was hidden.
    EXPECT_EQ(w->isHidden(), f.Hidden);
    // The kind in the schema row decides which class the control must have. Each case casts
    // dynamically and stops on null, so a control of the wrong class fails by itself before any of
    // its properties is read.
    switch (f.Kind) {
    case EFieldKind::String: {
        auto* c = dynamic_cast<TQelString_b*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nDanKey, f.Key);
        EXPECT_EQ(c->nComment, f.Comment);
        EXPECT_EQ(c->isReadOnly(), f.ReadOnly);
        break;
    }
    case EFieldKind::Real: {
        auto* c = dynamic_cast<TQelReal_b*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nDanKey, f.Key);
        EXPECT_EQ(c->nFormat, f.Format);
        EXPECT_EQ(c->nPrecision, f.Precision);
        EXPECT_EQ(c->nDigits, f.Digits);
        // The limits are the same for every Real field and are compared with fixed numbers, not
        // with the schema row. A schema that gave one field its own range would need a change
        // here.
        EXPECT_EQ(c->nMin, -1000000);
        EXPECT_EQ(c->nMax, 1000000);
        EXPECT_EQ(FromQString(c->toolTip()), f.Hint);
        break;
    }
    case EFieldKind::Koor: {
        auto* c = dynamic_cast<TQelKoor_b*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nDanKey, f.Key);
        EXPECT_EQ(c->nHasZ, f.HasZ);
        EXPECT_EQ(c->nSetVals, f.SetVals);
        break;
    }
    case EFieldKind::Poly: {
        auto* c = dynamic_cast<TQelPoly_b*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nDanKey, f.Key);
        EXPECT_EQ(c->nHasZ, f.HasZ);
        EXPECT_EQ(c->nHasH, f.HasH);
        EXPECT_EQ(c->nRW, f.RW);
        EXPECT_EQ(c->nRonly, f.ROnly);
        break;
    }
    case EFieldKind::FileN: {
        auto* c = dynamic_cast<TQelFileN_b*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nDanKey, f.Key);
        EXPECT_EQ(c->nExtension, f.Extension);
        EXPECT_EQ(c->nSetString, f.SetString);
        break;
    }
    case EFieldKind::DbPath: {
        auto* c = dynamic_cast<TQelDbPath_b*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nDanKey, f.Key);
        EXPECT_EQ(c->nSetString, f.SetString);
        EXPECT_EQ(c->nGetQelDb, f.GetQelDb);
        break;
    }
    case EFieldKind::DbEl: {
        auto* c = dynamic_cast<TQelDbEl_b*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->nDanKey, f.Key);
        EXPECT_EQ(c->nSetString, f.SetString);
        // An element field works with the path field of its database. The link is a pointer, so it
        // is checked for null first and then by the object name that the row gives for the path
        // control.
        ASSERT_NE(c->nQelDbPath, nullptr);
        EXPECT_EQ(c->nQelDbPath->objectName(), Q(f.DbPathControl));
        break;
    }
    }
}

// Walks the schema page by page and field by field and compares it with the form. The order
// matters as well as the content: tab i must be sheet i, and field j of page i must be what
// FieldControl(i, j) returns.
TEST_F(BrowserTest, EveryFieldControlCarriesItsSchemaRow)
{
    auto form = Make(false);
    // All 15 tabs exist even without the marker file; only the number of registered pages differs.
    // The check stops the test before the loop could ask for a tab that is missing.
    ASSERT_EQ(form->PageControl1->count(), 15);
    for (int i = 0; i < 15; ++i) {
        const RPage& p = Pages()[i];
        SCOPED_TRACE(std::string(p.Tab));
        EXPECT_EQ(form->PageControl1->widget(i), form->Sheet(i));
        EXPECT_EQ(form->PageControl1->widget(i)->objectName(), Q(p.Sheet));
        EXPECT_EQ(FromQString(form->PageControl1->tabText(i)), p.Tab);
        for (std::size_t j = 0; j < p.Fields.size(); ++j) {
            ExpectFieldControl(*form, p.Fields[j]);
            // In registration order, and on its own page.
            QWidget* control = form->FieldControl(i, static_cast<int>(j));
            EXPECT_EQ(control->objectName(), Q(p.Fields[j].Control));
            // The ancestor is asked for and not the parent, because a sheet is a scroll area and
            // its controls lie deeper, on the widget that it scrolls.
            EXPECT_TRUE(form->Sheet(i)->isAncestorOf(control));
        }
    }
    // Captions of the polygon and database buttons.
    EXPECT_EQ(form->findChild<TQelPoly_b*>("QelPoly5")->Caption(), "Koordinaten mit unt. und ob. Rand...");
    EXPECT_EQ(form->findChild<TQelPoly_b*>("QelPolyMeteoArea")->Caption(), "Gebiet (hidden)");
}

// The catalogue at place 1 is compared by address, so it must be the global object itself and not
// an equal one. The form is made first, before the table is asked.
TEST_F(BrowserTest, WeaponDatabaseRegisteredFirst)
{
    auto form = Make(false);
    // The weapon fields work on the weapon catalogue, through its list dialog.
    EXPECT_EQ(gQelDbFuns.Get(1), &gQelDbBal);
    auto* db = form->findChild<TQelDbPath_b*>("QelDbPath1");
    ASSERT_NE(db->ElementDialog(), nullptr);
    // The path control hands out its dialog through a general pointer, so the cast is what proves
    // that it is the weapon list.
    EXPECT_NE(dynamic_cast<TBalDlg*>(db->ElementDialog()), nullptr);
}

// Covers the labels of all 15 pages, also of the one that is not registered, and finds each label
// in two ways: by its object name and by its page number.
TEST_F(BrowserTest, RegisterLabels)
{
    auto form = Make(false);
    for (int i = 0; i < 15; ++i) {
        const RPage& p = Pages()[i];
        SCOPED_TRACE(std::string(p.Tab));
        TQelReg_b* reg = form->findChild<TQelReg_b*>(Q(p.Register));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg, form->Register(i));
        EXPECT_EQ(FromQString(reg->text()), (*p.Caption)[0]);
        EXPECT_TRUE(reg->font().bold());
        EXPECT_EQ(reg->nDanKey, p.GroupKey);
        EXPECT_EQ(reg->nRW, p.RW);
        EXPECT_EQ(reg->nSinglePage, p.SinglePage);
        EXPECT_EQ(reg->nArrows, p.Arrows);
        EXPECT_EQ(reg->nCycle, p.Cycle);
    }
    // The registration gives the registered pages the layer colours (the user's or the
    // defaults); the road page, not registered here, keeps the pens of the schema.
    const RPage& road = Pages()[14];
    // Without the marker the registered pages are 0 to 13, so index 14 is the one page whose pens
    // can still be compared with the schema.
    TQelReg_b* reg = form->Register(14);
    EXPECT_EQ(reg->nPen.Color, road.Pen.Color);
    EXPECT_EQ(reg->nPen.Width, road.Pen.Width);
    EXPECT_EQ(reg->nPen.Style, psSolid);
    EXPECT_EQ(reg->nPenH.Color, road.PenH.Color);
    EXPECT_EQ(reg->nPenH.Width, road.PenH.Width);
}

// Uses no fixture, since it compares constants only and needs neither an application nor a form.
// The schema holds plain integers, hence the casts of the pen styles.
TEST(BrowserPens, SchemaPensAsFrontEndPens)
{
    // The schema's colour and style numbers are the VCL values of the front end's pens.
    EXPECT_EQ(cPenDash, static_cast<int32_t>(psDash));
    EXPECT_EQ(cPenSolid, static_cast<int32_t>(psSolid));
    EXPECT_EQ(cColorBlue, clBlue);
    EXPECT_EQ(cColorRed, clRed);
    // A page whose schema pen is dashed, so that the style is checked in the table's data too and
    // not just in the constants.
    EXPECT_EQ(Pages()[12].Pen.Style, static_cast<int32_t>(psDash));
}

// The members of the form and the object names must lead to the same controls, because some code
// uses the one way and some the other.
TEST_F(BrowserTest, NavigationPanelAndForm)
{
    auto form = Make(false);
    EXPECT_EQ(form->windowTitle(), QString("Objektbrowser"));
    EXPECT_EQ(form->size(), QSize(276, 412));
    struct Row {
        QToolButton* button;
        const char* name;
        const char* glyph;
        const char* hint;
    };
    // The texts are UTF-8 bytes. The literal is split after \xA4 because a hex escape takes in all
    // hex digits that follow: the "c" of "chste" would otherwise become part of the number.
    const Row rows[] = {
        {form->BtnUp, "BtnUp", "\xE2\x96\xB2", "Vorherige Seite"},
        {form->BtnDown, "BtnDown", "\xE2\x96\xBC", "N\xC3\xA4" "chste Seite"},
        {form->BtnLeft, "BtnLeft", "\xE2\x97\x84", "Vorheriges Element"},
        {form->BtnRight, "BtnRight", "\xE2\x96\xBA", "N\xC3\xA4" "chstes Element"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(form->findChild<QToolButton*>(row.name), row.button);
        EXPECT_EQ(row.button->text(), QString::fromUtf8(row.glyph));
        EXPECT_EQ(row.button->toolTip(), QString::fromUtf8(row.hint));
    }
    EXPECT_EQ(form->LabelDLLinfo->text(), QString("---"));
    // The preferences object must know this form's tab widget and the menu bar that Make passed
    // in; both are compared by address.
    EXPECT_EQ(form->QelPrefs1->PageControl, form->PageControl1);
    EXPECT_EQ(form->QelPrefs1->MainMenu, mMenu.get());
    EXPECT_EQ(form->QelPrefs1->Panel, nullptr);
    EXPECT_EQ(form->QelPrefs1->Filter, "*.wlp|*.WLP|*.txt|*.TXT");
    EXPECT_EQ(form->QelPrefs1->DefaultExt, "wlp");
}

// Buttons, combo boxes, memos and labels are not reached through FieldControl, so they are looked
// up by object name and compared with literal texts.
TEST_F(BrowserTest, ControlsThatAreNoFields)
{
    auto form = Make(false);
    struct Row {
        const char* name;
        const char* text; // UTF-8; empty: not checked
        bool hidden;
    };
    const Row buttons[] = {
        {"ButtonSaveAndLoad", "Projekt speichern und alle Dateien laden", false},
        {"ButtonAwayFromBuilding", "Geb\xC3\xA4udebezug l\xC3\xB6schen", false},
        {"ButtonNearToBuilding", "Empfangspunkt in's offene Fenster verschieben", false},
        {"ButtonAllNearToBuilding", "Alle Punkte mit Geb\xC3\xA4udebezug anpassen", false},
        {"ButtonAbsHeights", "Absoluth\xC3\xB6he(n) setzen ...", false},
        {"ButtonAdjustSrcKoord", "M\xC3\xBCndung am Sch\xC3\xBCtzenhaus ausrichten", false},
        {"ButtonAbsHeightKoor1", "M\xC3\xBCndungsh\xC3\xB6hen ...", false},
        {"ButtonAbsHeightKoor2", "Zielh\xC3\xB6hen ...", false},
        {"ButtonPlotBallistik", "Geschossbahn", false},
        {"ButtonDraw", "Zeichnen", false},
        {"ButtonAbsHeightPoly", "Absoluth\xC3\xB6hen gemeinsam anpassen ...", false},
        {"ButtonMeteoStat", "Meteostatistiken verwenden", false},
    };
    for (const Row& row : buttons) {
        SCOPED_TRACE(row.name);
        auto* button = form->findChild<QPushButton*>(row.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(button->isHidden(), row.hidden);
    }
    EXPECT_EQ(form->findChild<QPushButton*>("ButtonPlotBallistik")->toolTip(),
              QString::fromUtf8("Bild der Ballistik Bahn mit Gel\xC3\xA4nde und Bauten *zwischen* M\xC3\xBCndung und Ziel."));
    // The empty texts are placeholders: the loop below reads the name and the hidden state only.
    // ComboBox3 is the one box expected to be hidden.
    const Row combos[] = {{"ComboBox1", "", false},     {"ComboBox2", "", false},    {"ComboBoxHouse", "", false},
                          {"ComboBoxLeft", "", false},  {"ComboBoxRight", "", false}, {"ComboBox3", "", true},
                          {"ComboBox4", "", false}};
    for (const Row& row : combos) {
        SCOPED_TRACE(row.name);
        auto* combo = form->findChild<QComboBox*>(row.name);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->isHidden(), row.hidden);
    }
    auto* hint = form->findChild<QPlainTextEdit*>("MemoGeoTiffHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isReadOnly());
    // Only the presence of this memo is checked, not whether it can be edited.
    ASSERT_NE(form->findChild<QPlainTextEdit*>("Memo1"), nullptr);
    EXPECT_EQ(form->findChild<QLabel*>("Label51")->text(),
              QString::fromUtf8("Von Hochblenden raten wir ab. Verwenden Sie Hindernisse, die seit dem Jahr 2016 "
                                "(wie Hochblenden) einen unteren Rand haben d\xC3\xBCrfen."));
    EXPECT_EQ(form->findChild<QLabel*>("Label47")->text(),
              QString::fromUtf8("Nur Lesen. \xC3\x84nderungen von Geb\xC3\xA4udedaten k\xC3\xB6nnen nicht gespeichert werden."));
    // The building page's second name edit carries a key but is no field.
    auto* second = form->findChild<TQelString_b*>("QelString13");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->nDanKey, "Name");
    EXPECT_TRUE(second->isReadOnly());
    // The first field of page 6 must be a different control from the second name edit. Both can
    // show a name, but only the control in the field table is the one that FieldControl returns.
    for (QWidget* field : {form->FieldControl(6, 0)})
        EXPECT_NE(field, second);
    // Field labels; the weapon database's label is hidden with its control.
    EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(), QString("Topographie:"));
    EXPECT_EQ(form->findChild<QLabel*>("Label30")->text(), QString::fromUtf8("Im offenen Fenster von Geb\xC3\xA4ude:"));
    EXPECT_TRUE(form->findChild<QLabel*>("Label15")->isHidden());
    EXPECT_FALSE(form->findChild<QLabel*>("Label26")->isHidden());
}

// findChild returns just one match, so a doubled name would go unnoticed in the other tests.
// Counting with findChildren shows it, and a count of 0 shows a missing control.
TEST_F(BrowserTest, EveryNameOnceOnTheForm)
{
    auto form = Make(false);
    for (const RPage& p : Pages()) {
        for (const RField& f : p.Fields) {
            EXPECT_EQ(form->findChildren<QWidget*>(Q(f.Control)).size(), 1) << f.Control;
            // A field may have no label of its own; its label name is then empty and there is
            // nothing to count.
            if (!f.Label.Name.empty()) {
                EXPECT_EQ(form->findChildren<QLabel*>(Q(f.Label.Name)).size(), 1) << f.Label.Name;
            }
        }
        for (const RControl& c : p.Controls)
            EXPECT_EQ(form->findChildren<QWidget*>(Q(c.Name)).size(), 1) << c.Name;
    }
}

// The group keys of a project file in file order, and the field keys of each group's first
// element (a leading "#" marks a comment field).
struct RSaved {
    // A vector keeps the order of the file and would also show a group written twice, which a map
    // alone would hide.
    std::vector<std::string> groups;
    std::map<std::string, std::vector<std::string>> fields;
};

// Splits the file at CR LF and sorts its lines by the number of leading \xA8 bytes: three open a
// group, two an element, one a field. Values are dropped, so tests that need a value search the
// raw bytes.
RSaved ReadSaved(const std::string& file)
{
    const std::string bytes = test_support::ReadBytes(file);
    RSaved saved;
    std::string group;
    // Elements seen so far in the current group. It stays 0 until the first element line, so lines
    // of the group's head, such as the count "\xA8N\xA8\t1", are not taken for fields.
    int element = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        // A last line without a line end runs to the end of the file; start then lies beyond the
        // size and the loop ends.
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        start = end + 2;
        // The longest mark is tested first, because a line with three marks also begins with two
        // and with one.
        if (line.rfind("\xA8\xA8\xA8", 0) == 0) {
            group = line.substr(3);
            saved.groups.push_back(group);
            element = 0;
        } else if (line.rfind("\xA8\xA8", 0) == 0) {
            ++element;
        } else if (element == 1 && (line.rfind("\xA8", 0) == 0 || line.rfind("#\xA8", 0) == 0)) {
            // The place of the first mark is 0 for a plain field and 1 after a leading "#".
            const std::size_t open = line.find('\xA8');
            const std::size_t close = line.find('\xA8', open + 1);
            // Joins what stands before the first mark with the text between the marks. For
            // "#\xA8Topo2\xA8" the marks are at 1 and 7: "#" plus five characters from place 2
            // gives "#Topo2". For "\xA8Name\xA8" nothing stands before the mark and the result is
            // "Name".
            saved.fields[group].push_back(line.substr(0, open) + line.substr(open + 1, close - open - 1));
        }
    }
    return saved;
}

// The umlauts are single bytes here, as the project file has them, unlike the UTF-8 texts of the
// form's captions. "Strasse" is left out because it is written only with the marker; the road test
// appends it.
const std::vector<std::string> kWrittenGroups{"Globale_Daten", "Empfangspunkt", "Quelle", "Sch\xFCtzenhaus",
                                               "Hochblende", "Hindernis", "L\xE4rmkarte", "Meteosituation"};

// Looked up by group key, so a group added to an expected list needs an entry here as well. The
// order of the fields counts. Literals such as "H\xFC" "Boden" are split because "B" is a hex
// digit.
const std::map<std::string, std::vector<std::string>> kWrittenFields{
    // The weapon database's file name is set by the program and never written.
    {"Globale_Daten",
     {"Topo", "#Topo2", "#Topo3", "Kartenbild", "#Bild2", "#Bild3", "Prim\xE4rfl\xE4" "chen", "Gebaeude",
      "#Bemerkung"}},
    {"Empfangspunkt", {"Name", "#Bemerkung", "Geb\xE4ude", "Koor"}},
    {"Quelle", {"Name", "#Bemerkung", "Koor", "Ziel", "Waffe"}},
    // The computed house outline is not written.
    {"Sch\xFCtzenhaus",
     {"Name", "#Bemerkung", "BaseL", "BaseR", "Tiefe", "FirstX", "FirstH", "BlendeLX", "BlendeLH", "BlendeRX",
      "BlendeRH", "OberflTypHaus", "OberflTypBlendeL", "OberflTypBlendeR"}},
    {"Hochblende", {"Name", "#Bemerkung", "Oberfltyp", "Koor"}},
    {"Hindernis", {"Name", "#Bemerkung", "Oberfltyp", "Koor"}},
    {"L\xE4rmkarte", {"Name", "#Bemerkung", "Raster", "H\xFC" "Boden", "Koor"}},
    // The weather area is shown only while the weather dialog is open.
    {"Meteosituation",
     {"Name", "#Bemerkung", "MeteoFile", "Windrichtung", "Haeuf_Tag", "Haeuf_Abend", "Haeuf_Nacht", "Temp_10m",
      "RF_10m"}},
    {"Strasse", {"Name", "Koor"}},
};

void ExpectWritten(const RSaved& saved, const std::vector<std::string>& groups)
{
    // Compares number, order and names of the groups at once; the loop then needs to look only at
    // the expected ones.
    EXPECT_EQ(saved.groups, groups);
    for (const std::string& group : groups) {
        SCOPED_TRACE(group);
        // A group whose first element has no field line has no entry in the map. Stopping here
        // keeps at() from throwing.
        ASSERT_EQ(saved.fields.count(group), 1u);
        EXPECT_EQ(saved.fields.at(group), kWrittenFields.at(group));
    }
}

// Names the element of every registered page that has a name (an element without any value
// is not written), leaving each page through the page menu's change so that the name is
// committed.
void NameEveryElement(const TBrowser& form)
{
    CQelBrowser& model = CQelBrowser::Instance();
    // The count comes from the form, so the road page is named only if the marker has registered
    // it.
    for (int i = 0; i < form.RegisteredPages(); ++i) {
        const RPage& page = Pages()[i];
        // Skips pages that begin with another field, such as the global data, whose first key is
        // "Topo". It also guards the cast below, which relies on a "Name" field being a string
        // control.
        if (page.Fields.front().Key != "Name")
            continue;
        // The page must be the current one before its edit is filled. Page 5, for example, then
        // gets the name "E5".
        model.ChangePage(static_cast<uint32_t>(i));
        static_cast<TQelString_b*>(form.FieldControl(i, 0))->SetText(std::string("E").append(std::to_string(i)));
    }
    // The loop leaves a page only by going to the next one, so the last name needs this further
    // change to be committed.
    model.ChangePage(0);
}

// A save of elements that have names only: the box that names them before the save is
// answered Yes.
bool SaveAnyway(CQelBrowser& model)
{
    test_support::ScriptedUi ui({mrYes});
    const bool saved = model.Save();
    EXPECT_EQ(ui.boxes.size(), 1u);
    // Exactly one box is expected by the line before; the test for empty only keeps boxes[0] from
    // being read when none came.
    EXPECT_TRUE(ui.boxes.empty() || ui.boxes[0].text.starts_with(msg8430b.Text()));
    // ASSERT cannot be used in a function that returns a value, so the result is handed back and
    // the callers assert it.
    return saved;
}

// Saves, adds a foreign group to the file, loads it and saves again under another name. Comparing
// both files with the same tables shows that the load and the foreign group change nothing in the
// written groups.
TEST_F(BrowserTest, SavedProjectHoldsTheWrittenGroupsInTableOrder)
{
    auto form = Make(false);
    EXPECT_EQ(form->RegisteredPages(), 14);
    CQelBrowser& model = CQelBrowser::Instance();
    ASSERT_EQ(model.Groups().size(), 14u);
    EXPECT_TRUE(form->PageControl1->tabBar()->isHidden());

    // One obstacle with a name, typed into its page.
    NameEveryElement(*form);
    model.ChangePage(5);
    // No page change follows before the save, so this also covers a text that still stands in its
    // edit when Save is called.
    form->findChild<TQelString_b*>("QelString3")->SetText("Wall A");
    const std::string first = mTemp.Folder() + "first.wlp";
    model.SetProjectFile(first);
    ASSERT_TRUE(SaveAnyway(model));
    ExpectWritten(ReadSaved(first), kWrittenGroups);
    // ReadSaved keeps keys only, so the value is looked for in the raw bytes: marked key, tab,
    // value.
    EXPECT_NE(test_support::ReadBytes(first).find("\xA8Name\xA8\tWall A"), std::string::npos);

    // A building group written into the file by hand is not read (the buildings' page shows
    // the project's building file) and is written back as it stood, after the group before it.
    std::string bytes = test_support::ReadBytes(first);
    // A complete group as the file holds it: blank lines, group line, element count, then one
    // element with its name. The blank lines belong to the text, as the end of the second file is
    // compared with all of it.
    const std::string building = "\r\n\r\n\xA8\xA8\xA8Gebaeude\r\n\xA8N\xA8\t1\r\n\r\n\xA8\xA8Gebaeude\r\n\xA8Name\xA8\tB12;\r\n";
    bytes += building;
    const std::string withBuilding = mTemp.Folder() + "building.wlp";
    ASSERT_TRUE(test_support::WriteBytes(withBuilding, bytes));
    model.Load(withBuilding);
    const std::string second = mTemp.Folder() + "second.wlp";
    // The second save goes to a new file, so what is read from it can only come from this save and
    // not from the file that was loaded.
    model.SetProjectFile(second);
    ASSERT_TRUE(SaveAnyway(model));
    RSaved saved = ReadSaved(second);
    ASSERT_FALSE(saved.groups.empty());
    EXPECT_EQ(saved.groups.back(), "Gebaeude");
    // With the foreign group taken off the end, the rest must equal the list of the first save.
    saved.groups.pop_back();
    saved.fields.erase("Gebaeude");
    ExpectWritten(saved, kWrittenGroups);
    // The name has made the whole way from the edit through the first file and the load into the
    // second file.
    EXPECT_NE(test_support::ReadBytes(second).find("\xA8Name\xA8\tWall A"), std::string::npos);
    EXPECT_TRUE(test_support::ReadBytes(second).ends_with(building));
}

TEST_F(BrowserTest, RoadPageOnlyBesideTheMarker)
{
    {
        // The block ends the first form before the second one is made, as both would work on the
        // same model and the same menu bar.
        auto form = Make(false);
        EXPECT_EQ(form->RegisteredPages(), 14);
        // The road page exists on the form but belongs to no group.
        EXPECT_NE(form->findChild<QWidget*>("qelStrasseKoor"), nullptr);
        NameEveryElement(*form);
        const std::string file = mTemp.Folder() + "plain.wlp";
        CQelBrowser::Instance().SetProjectFile(file);
        ASSERT_TRUE(SaveAnyway(CQelBrowser::Instance()));
        ExpectWritten(ReadSaved(file), kWrittenGroups);
    }
    auto form = Make(true);
    EXPECT_EQ(form->RegisteredPages(), 15);
    // The model is not reset between the two forms. 15 groups and not 14 + 15 = 29 show that those
    // of the first form are no longer in it.
    ASSERT_EQ(CQelBrowser::Instance().Groups().size(), 15u);
    NameEveryElement(*form);
    const std::string file = mTemp.Folder() + "road.wlp";
    CQelBrowser::Instance().SetProjectFile(file);
    ASSERT_TRUE(SaveAnyway(CQelBrowser::Instance()));
    std::vector<std::string> withRoad = kWrittenGroups;
    // The road page is the last of the schema, so its group comes last in the file too.
    withRoad.push_back("Strasse");
    ExpectWritten(ReadSaved(file), withRoad);
    // The page menu lists one entry per registered page, with the register captions.
    QMenu* pageMenu = CQelBrowser::Instance().PageMenu().Menu();
    ASSERT_NE(pageMenu, nullptr);
    // Checked before entries 0 and 14 are read, the first and the last of the 15.
    ASSERT_EQ(pageMenu->actions().size(), 15);
    EXPECT_EQ(pageMenu->actions()[0]->text(), QString("Globale Dateien"));
    EXPECT_EQ(pageMenu->actions()[14]->text(), QString("Strasse"));
}

} // namespace
