// The language texts on the forms that exist (offscreen platform): every object name of
// their tables found, French then German puts every text of the tables back, the access-key
// rule of labels, the language items and the page menu of the main menu, the map's tool
// menu, the GeoTIFF hint and the ballistics-library label.
#include "gui/main/LanguageTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtCursors.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/AboutBox.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/Weatherdlg.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::TempFolder;

// The forms of the tables that are built; "Browser", "Main", "ImportDlg" and "ExportDlg" are not.
const std::set<std::string> kBuiltForms = {"AboutBox",       "ViewKoord",           "OperationPagesDlg",
                                           "EditOpDlg",      "RunKernelDlg",        "FormHeightDlg",
                                           "FormHeightSingleDlg", "FormWeatherDlg", "FormUserInformation",
                                           "FrmVersion",     "FormParameterCheck",  "FormMoreInfo"};

// A VCL label's shown text, written out here on its own: "&&" shows "&", "&x" shows "x".
QString VclShown(const std::string& cp1252)
{
    const QString text = ToQString(cp1252);
    QString shown;
    bool marker = false;
    for (const QChar c : text) {
        if (c == '&' && !marker) {
            marker = true;
            continue;
        }
        marker = false;
        shown += c;
    }
    if (marker)
        shown += '&';
    return shown;
}

QString Shown(QObject* control, ELanguageTarget target)
{
    if (target == ELanguageTarget::Hint) {
        if (auto* w = qobject_cast<QWidget*>(control))
            return w->toolTip();
        return qobject_cast<QAction*>(control)->toolTip();
    }
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* menu = qobject_cast<QMenu*>(control))
        return menu->title();
    if (auto* action = qobject_cast<QAction*>(control))
        return action->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    auto* page = qobject_cast<QWidget*>(control);
    auto* stack = page != nullptr ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs != nullptr)
        return tabs->tabText(tabs->indexOf(page));
    return control->property("text").toString();
}

QString Expected(QObject* control, const RLanguageRow& row, int lang)
{
    const std::string text = (*row.message)[lang] + row.suffix;
    auto* label = qobject_cast<QLabel*>(control);
    if (row.target == ELanguageTarget::Text && label != nullptr && label->buddy() == nullptr)
        return VclShown(text);
    return ToQString(text);
}

class LanguageTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        mForms.emplace_back(new TAboutBox);
        mForms.emplace_back(new TViewKoord);
        mForms.emplace_back(new TOperationPagesDlg);
        mForms.emplace_back(new TEditOpDlg);
        mForms.emplace_back(new TRunKernelDlg);
        mForms.emplace_back(new TFormHeightDlg);
        mForms.emplace_back(new TFormHeightSingleDlg);
        mForms.emplace_back(new TFormWeatherDlg);
        mForms.emplace_back(new TFormUserInformation);
        mForms.emplace_back(new TFrmVersion(mTemp.Folder(), nullptr));
        mForms.emplace_back(new TFormParameterCheck);
        mForms.emplace_back(new TFormMoreInfo);
    }
    void TearDown() override
    {
        gLang = 0;
        mForms.clear();
    }

    // Every text row of the built forms shows the language's text.
    void ExpectLanguage(int lang)
    {
        for (const RLanguageForm& table : LanguageTables()) {
            if (kBuiltForms.count(table.form) == 0)
                continue;
            const std::vector<QWidget*> forms = FindForms(table.form);
            ASSERT_EQ(forms.size(), 1u) << table.form;
            for (const RLanguageRow& row : table.rows) {
                if (row.target == ELanguageTarget::Call)
                    continue;
                if (row.target == ELanguageTarget::Title) {
                    EXPECT_EQ(forms[0]->windowTitle(), ToQString((*row.message)[lang])) << table.form;
                    continue;
                }
                QObject* control = forms[0]->findChild<QObject*>(row.name);
                if (control == nullptr) {
                    ADD_FAILURE() << table.form << "." << row.name << " not found";
                    continue;
                }

                EXPECT_EQ(Shown(control, row.target), Expected(control, row, lang))
                    << table.form << "." << row.name << " in language " << lang;
            }
        }
    }

    TempFolder mTemp;
    std::vector<std::unique_ptr<QWidget>> mForms;
};

TEST_F(LanguageTextsTest, EveryNameOfTheBuiltFormsExists)
{
    std::vector<std::string> missing;
    for (const RLanguageForm& table : LanguageTables()) {
        if (kBuiltForms.count(table.form) == 0)
            continue;
        for (QWidget* form : FindForms(table.form))
            for (const RLanguageRow& row : table.rows)
                if (row.name[0] != '\0' && form->findChild<QObject*>(row.name) == nullptr)
                    missing.push_back(std::string(table.form) + "." + row.name);
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
    // Each built form is found exactly once.
    for (const std::string& name : kBuiltForms)
        EXPECT_EQ(FindForms(name.c_str()).size(), 1u) << name;
}

TEST_F(LanguageTextsTest, FrenchThenGermanRestoresEveryText)
{
    gLang = 1;
    ApplyLanguageTexts();
    ExpectLanguage(1);
    gLang = 2;
    ApplyLanguageTexts();
    ExpectLanguage(2);
    gLang = 0;
    ApplyLanguageTexts();
    ExpectLanguage(0);
}

TEST_F(LanguageTextsTest, TablesKeepThePartsOrderOfForms)
{
    std::vector<std::string> order;
    for (const RLanguageForm& table : LanguageTables())
        order.push_back(table.form);
    EXPECT_EQ(order, (std::vector<std::string>{"AboutBox", "Browser", "ViewKoord", "Main", "OperationPagesDlg",
                                               "EditOpDlg", "RunKernelDlg", "ExportDlg", "FormHeightDlg",
                                               "FormHeightSingleDlg", "ImportDlg", "FormWeatherDlg",
                                               "FormUserInformation", "", "Browser", "FrmVersion", "Browser",
                                               "FormParameterCheck", "FormMoreInfo"}));
}

TEST(LanguageTextsAdapter, LabelsShowAccessKeysAsVclDoes)
{
    test_support::TestApp();
    QWidget form;
    auto* label = new QLabel(&form);
    auto* buddied = new QLabel(&form);
    auto* edit = new QLineEdit(&form);
    buddied->setBuddy(edit);
    auto* button = new QPushButton(&form);
    const struct {
        std::string text;
        QString label, buddied, button;
    } rows[] = {
        {"&Berechnen", "Berechnen", "&Berechnen", "&Berechnen"},
        {"Wald && Fels", "Wald & Fels", "Wald && Fels", "Wald && Fels"},
        {"Ende &", "Ende &", "Ende &", "Ende &"},
        {"Fran\xE7" "ais", QString::fromUtf8("Français"), QString::fromUtf8("Français"), QString::fromUtf8("Français")},
    };
    for (const auto& row : rows) {
        SetControlText(label, row.text);
        SetControlText(buddied, row.text);
        SetControlText(button, row.text);
        EXPECT_EQ(label->text(), row.label) << row.text;
        EXPECT_EQ(buddied->text(), row.buddied) << row.text;
        EXPECT_EQ(button->text(), row.button) << row.text;
    }
}

// The main menu's language items and run-time menus, on a window with those entries.
TEST(LanguageTextsMain, LanguageItemsAndPageMenu)
{
    test_support::TestApp();
    QMainWindow main;
    main.setObjectName("Main");
    QMenuBar* bar = main.menuBar();
    for (const char* name : {"MenuDatei", "Bearbeiten1", "Navigation1", "Seite", "Element", "Optionen1"}) {
        QMenu* menu = bar->addMenu(name);
        menu->setObjectName(name);
    }
    QMenu* pages = bar->actions()[3]->menu();
    for (int i = 0; i < 15; ++i)
        pages->addAction("page");
    QMenu* options = main.findChild<QMenu*>("Optionen1");
    for (const char* name : {"Deutsch1", "Franz1", "Ital1"})
        options->addAction(name)->setObjectName(name);
    const Alangu* pageRows[] = {&msg8010, &msg8011, &msg8012, &msg8013, &msg8014, &msg8015, &msg8016,
                                &msg8017, &msg8018, &msg8019, &msg8020, &msg8021, &msg8022, &msg8023};
    for (int lang : {1, 2, 5, 0}) {
        SCOPED_TRACE(lang);
        gLang = lang;
        ApplyLanguageTexts();
        const int shown = lang == 1 || lang == 2 ? lang : 0;
        EXPECT_EQ(main.findChild<QMenu*>("MenuDatei")->title(), ToQString(msg8104[shown]));
        EXPECT_EQ(bar->actions()[3]->text(), ToQString(msg8115[shown]));
        EXPECT_EQ(bar->actions()[4]->text(), ToQString(msg8116[shown]));
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(pages->actions()[i]->text(), ToQString((*pageRows[i])[shown])) << i;
        // The road page's entry follows the language too.
        EXPECT_EQ(pages->actions()[14]->text(), ToQString(msg8024[shown]));
        // Each language in its own words in every language; the tick follows gLang.
        EXPECT_EQ(main.findChild<QAction*>("Deutsch1")->text(), "Deutsch");
        EXPECT_EQ(main.findChild<QAction*>("Franz1")->text(), QString::fromUtf8("Français"));
        EXPECT_EQ(main.findChild<QAction*>("Ital1")->text(), "Italiano");
        EXPECT_EQ(main.findChild<QAction*>("Deutsch1")->isChecked(), shown == 0);
        EXPECT_EQ(main.findChild<QAction*>("Franz1")->isChecked(), shown == 1);
        EXPECT_EQ(main.findChild<QAction*>("Ital1")->isChecked(), shown == 2);
    }
    gLang = 0;
}

TEST(LanguageTextsMap, ToolMenuLosesItsTemporaryEntriesAndIsRenamed)
{
    test_support::TestApp();
    QMenu menu;
    gTmpMenu.Attach(&menu);
    // The first tool is the default one the menu falls back to.
    const TMapMouseHandler noMouse = [](void*, int, int, bool) {};
    for (int i = 0; i < 11; ++i)
        gTmpMenu.AddItem([] {}, "tool" + std::to_string(i), 0, 0, i == 0 ? noMouse : nullptr, nullptr, crDefault);
    gTmpMenu.AddTempItem([] {}, "Punkte verschieben");
    ASSERT_EQ(menu.actions().size(), 12);
    const Alangu* rows[] = {&msg8407, &msg8408, &msg8409, &msg8410, &msg8411, &msg8412,
                            &msg8413, &msg8414, &msg8415, &msg8416, &msg8417};
    for (int lang : {1, 0}) {
        gLang = lang;
        ApplyLanguageTexts();
        ASSERT_EQ(menu.actions().size(), 11);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(menu.actions()[i]->text(), ToQString((*rows[i])[lang])) << i;
    }
    gTmpMenu.Attach(nullptr);
}

// The browser's hint memo and ballistics label, on a form with those controls.
TEST(LanguageTextsBrowser, GeoTiffHintAndBallisticsLabel)
{
    test_support::TestApp();
    QWidget browser;
    browser.setObjectName("Browser");
    auto* picture = new QLineEdit(&browser);
    picture->setObjectName("QelFileN2");
    auto* memo = new QPlainTextEdit(&browser);
    memo->setObjectName("MemoGeoTiffHint");
    auto* label = new QLabel(&browser);
    label->setObjectName("LabelDLLinfo");
    browser.show();
    gLang = 1;
    ApplyLanguageTexts();
    EXPECT_FALSE(memo->isVisible()) << "no map picture: the hint stays hidden";
    EXPECT_EQ(label->text(), "---");
    // Only an empty name counts as no picture.
    picture->setText(" ");
    memo->show();
    ApplyLanguageTexts();
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), ToQString(msg8032[1]));
    picture->setText("Karte.tif");
    memo->show();
    ApplyLanguageTexts();
    EXPECT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), ToQString(msg8032[1]));

    TempFolder kernel;
    ShowBallisticsLibraryState(kernel.Folder());
    EXPECT_EQ(label->text(), "---");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    kernel.Write("baldll_kivo.so", "");
    ShowBallisticsLibraryState(kernel.Folder());
    EXPECT_EQ(label->text(), ToQString(msg8040[1]));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // A language switch shows "---" again until the state is asked anew.
    ApplyLanguageTexts();
    EXPECT_EQ(label->text(), "---");
    // The browser's list routines run in the table's place.
    int meteo = 0;
    int lists = 0;
    SetBrowserLanguageRoutines({[&meteo] { ++meteo; }, [&lists] { ++lists; }});
    ApplyLanguageTexts();
    EXPECT_EQ(meteo, 1);
    EXPECT_EQ(lists, 1);
    SetBrowserLanguageRoutines({});
    gLang = 0;
}

} // namespace
