// The language texts on the forms that exist (offscreen platform): every object name of
// their tables found, French then German puts every text of the tables back, the access-key
// rule of labels. The rows that run a routine are tested on the forms of the start-up
// (FirstUserFrontEndTest, MainTest).
#include "gui/main/LanguageTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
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
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/AboutBox.h"
#include "gui/main/Browser.h"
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
#include "gui/main/tests/support/FrontEndReset.h"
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
    // Converted first, so that the loop steps over characters and not over the bytes of the code
    // page.
    const QString text = ToQString(cp1252);
    QString shown;
    // Set while the previous character was an "&" whose meaning is still open. The next character
    // settles it: a second "&" is shown as itself, anything else is shown without the mark. "Wald
    // && Fels" thus gives "Wald & Fels", and "&Berechnen" gives "Berechnen".
    bool marker = false;
    for (const QChar c : text) {
        if (c == '&' && !marker) {
            marker = true;
            continue;
        }
        marker = false;
        shown += c;
    }
    // An "&" at the very end has no character to mark, so it is shown: "Ende &" stays "Ende &".
    if (marker)
        shown += '&';
    return shown;
}

// Reads back what the control displays for a row. A hint is the tool tip whatever the kind of
// control; for a text the kinds are tried in turn, and the first cast that succeeds decides where
// the caption is read.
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
    // A tab's caption belongs to the QTabWidget and not to its page. Qt keeps the pages in a
    // QStackedWidget inside the tab widget, so the page's parent must be that stack and its
    // grandparent the tab widget, which then gives the caption by the page's index.
    auto* page = qobject_cast<QWidget*>(control);
    auto* stack = page != nullptr ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs != nullptr)
        return tabs->tabText(tabs->indexOf(page));
    // Any other kind is asked for its "text" property. A control without one gives an empty
    // string, which fails the comparison with any row that sets a text.
    return control->property("text").toString();
}

// The text a row should leave on its control: the message in the language plus the row's suffix.
// Only a label without a buddy gets the access-key marks resolved, and only for a text row; a hint
// on the same label, a button or a label with a buddy must hold the "&" as the table has it.
QString Expected(QObject* control, const RLanguageRow& row, int lang)
{
    const std::string text = (*row.message)[lang] + row.suffix;
    auto* label = qobject_cast<QLabel*>(control);
    if (row.target == ELanguageTarget::Text && label != nullptr && label->buddy() == nullptr)
        return VclShown(text);
    return ToQString(text);
}

// Builds one instance of each form named in kBuiltForms. The two lists must be changed together: a
// name without its form fails the count of one, and a form without its name is passed over by the
// checks.
class LanguageTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is constructed.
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
        // The language is a global that outlives the fixture; the next test must start in German
        // again.
        gLang = 0;
        mForms.clear();
    }

    // Every text row of the built forms shows the language's text.
    void ExpectLanguage(int lang)
    {
        // The expected texts come from the tables themselves, so a row added to a built form is
        // checked without a change here.
        for (const RLanguageForm& table : LanguageTables()) {
            if (kBuiltForms.count(table.form) == 0)
                continue;
            const std::vector<QWidget*> forms = FindForms(table.form);
            // A fatal failure leaves only this function, not the calling test; it guards the
            // forms[0] below.
            ASSERT_EQ(forms.size(), 1u) << table.form;
            for (const RLanguageRow& row : table.rows) {
                if (row.target == ELanguageTarget::Call)
                    continue;
                if (row.target == ELanguageTarget::Title) {
                    // A title is compared with the message alone, without the row's suffix.
                    EXPECT_EQ(forms[0]->windowTitle(), ToQString((*row.message)[lang])) << table.form;
                    continue;
                }
                QObject* control = forms[0]->findChild<QObject*>(row.name);
                // Reported without stopping, so that one run names all the missing controls.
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
    // Collected and compared at the end, so that a failure lists every missing name at once. A row
    // with an empty name means the form itself and is skipped. A form that is not found adds
    // nothing to the list, which is why the count of each form is checked as well.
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
    // The languages are applied to the same forms one after the other, so a control that one
    // switch misses still shows the previous language and fails wherever the two texts differ.
    // German comes last to show that nothing of French or Italian stays behind.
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
    // Compared as a sequence and not as a set: "Browser" has three tables and one table has no
    // form name, so a form's name does not identify a single table.
    EXPECT_EQ(order, (std::vector<std::string>{"AboutBox", "Browser", "ViewKoord", "Main", "OperationPagesDlg",
                                               "EditOpDlg", "RunKernelDlg", "ExportDlg", "FormHeightDlg",
                                               "FormHeightSingleDlg", "ImportDlg", "FormWeatherDlg",
                                               "FormUserInformation", "", "Browser", "FrmVersion", "Browser",
                                               "FormParameterCheck", "FormMoreInfo"}));
}

// After a language switch the browser's ballistics label tells the library's real state in
// the new language: the text of msg8040 in green where the kernel folder holds the library,
// "---" in purple where it does not. Each case starts from the other state's label, so that
// only the switch can have set it.
TEST(LanguageTextsBallisticsLabel, ALanguageSwitchShowsTheLibrarysRealState)
{
    test_support::TestApp();
    TempFolder temp("ballistics-label");
    const std::string kernel = temp.Folder() + "kernel/";
    std::filesystem::create_directories(kernel);
    TFrmVersion version(temp.Folder(), nullptr);
    // ApplyLanguageTexts takes no folder; the test gives it the kernel folder through this form
    // and the global set to it.
    version.mKernelDir = kernel;
    FrmVersion = &version;
    QMenuBar menu;
    auto browser = std::make_unique<TBrowser>(nullptr, &menu, nullptr, temp.Folder());
    const QColor green(0, 128, 0);
    const QColor purple(128, 0, 128);
    // Two folders that stay as they are: the label is primed from the one whose state is
    // the opposite of the kernel folder's.
    const std::string withLibrary = temp.Folder() + "with/";
    const std::string withoutLibrary = temp.Folder() + "without/";
    std::filesystem::create_directories(withoutLibrary);
    // An empty file is enough, since the expected state depends only on the file being there.
    temp.Write("with/baldll_kivo.so", "");
    for (const bool present : {true, false}) {
        for (const int lang : {0, 1, 2}) {
            SCOPED_TRACE(std::string(present ? "present" : "absent") + ", language " + std::to_string(lang));
            if (present)
                temp.Write("kernel/baldll_kivo.so", "");
            else
                std::filesystem::remove(kernel + "baldll_kivo.so");
            gLang = lang;
            // With the library present, for example, the label is first set from the folder
            // without it and shows "---"; only a switch that looks into the kernel folder can then
            // turn it into msg8040 in green.
            ShowBallisticsLibraryState(present ? withoutLibrary : withLibrary);
            ASSERT_EQ(FromQString(browser->LabelDLLinfo->text()), present ? std::string("---") : msg8040[lang])
                << "the label starts from the other state";
            ApplyLanguageTexts();
            const QLabel* label = browser->LabelDLLinfo;
            EXPECT_EQ(FromQString(label->text()), present ? msg8040[lang] : std::string("---"));
            EXPECT_EQ(label->palette().color(QPalette::WindowText), present ? green : purple);
        }
    }
    // The three languages say it differently: the rows above cannot pass on one text.
    EXPECT_NE(msg8040[0], msg8040[1]);
    // The browser goes while the version form and the menu bar it was given still exist. The
    // global is cleared next, because it points to a local of this test.
    browser.reset();
    FrmVersion = nullptr;
    gLang = 0;
    front_end_test::ResetBrowserModel();
}

TEST(LanguageTextsAdapter, LabelsShowAccessKeysAsVclDoes)
{
    test_support::TestApp();
    QWidget form;
    auto* label = new QLabel(&form);
    auto* buddied = new QLabel(&form);
    auto* edit = new QLineEdit(&form);
    // The buddy is the only difference between the two labels, so different results for the same
    // text can come only from it.
    buddied->setBuddy(edit);
    auto* button = new QPushButton(&form);
    // Each row gives the text set and what text() must return for the plain label, the label with
    // a buddy and the button. Only the plain label loses its marks; the other two keep them for Qt
    // to interpret. The last row checks the conversion from Windows-1252, where E7 is "ç"; its
    // literal is split because the "a" that follows would otherwise be read as a further hex
    // digit.
    const struct {
        std::string text;
        QString label, buddied, button;
    } rows[] = {
        {"&Berechnen", "Berechnen", "&Berechnen", "&Berechnen"},
        {"Wald && Fels", "Wald & Fels", "Wald && Fels", "Wald && Fels"},
        {"Ende &", "Ende &", "Ende &", "Ende &"},
        {"Fran\xE7" "ais", QString::fromUtf8("Français"), QString::fromUtf8("Français"), QString::fromUtf8("Français")},
    };
    // The controls are reused, so each text must fully replace the one before.
    for (const auto& row : rows) {
        SetControlText(label, row.text);
        SetControlText(buddied, row.text);
        SetControlText(button, row.text);
        EXPECT_EQ(label->text(), row.label) << row.text;
        EXPECT_EQ(buddied->text(), row.buddied) << row.text;
        EXPECT_EQ(button->text(), row.button) << row.text;
    }
}

} // namespace
