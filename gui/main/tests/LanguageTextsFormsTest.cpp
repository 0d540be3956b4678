// The language tables against the real dialog forms (offscreen platform): every form the
// tables name, except the main window and the browser, is built; every row finds exactly one
// control of its name that can take what the row sets and that was designed with the row's
// German text; French, Italian and German each show their own texts, and German after French
// gives back exactly what German showed before.
#include "gui/main/LanguageTexts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/AboutBox.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/Weatherdlg.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::TempFolder;

// The main window and the browser are tested with the program's own start-up; the table
// without a form is the map's tool menu.
const std::set<std::string> kNotHere = {"Main", "Browser", ""};

QTabWidget* TabsOfPage(QObject* control)
{
    auto* page = qobject_cast<QWidget*>(control);
    auto* stack = page != nullptr ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

// The control's shown caption or text, for the kinds of control a text row may name; false
// for any other kind.
bool ShownText(QObject* control, QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        text = button->text();
    else if (auto* menu = qobject_cast<QMenu*>(control))
        text = menu->title();
    else if (auto* action = qobject_cast<QAction*>(control))
        text = action->text();
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        text = group->title();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        text = edit->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        text = memo->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        text = rich->toPlainText();
    else if (QTabWidget* tabs = TabsOfPage(control))
        text = tabs->tabText(tabs->indexOf(qobject_cast<QWidget*>(control)));
    else
        return false;
    return true;
}

bool ShownHint(QObject* control, QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        text = widget->toolTip();
    else if (auto* action = qobject_cast<QAction*>(control))
        text = action->toolTip();
    else
        return false;
    return true;
}

// A VCL label without a buddy control hides a single "&" (the access-key mark) and shows
// "&&" as one "&"; written out here on its own.
QString VclShown(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

QString Expected(QObject* control, const RLanguageRow& row, int lang)
{
    const QString text = ToQString((*row.message)[lang] + row.suffix);
    auto* label = qobject_cast<QLabel*>(control);
    if (row.target == ELanguageTarget::Text && label != nullptr && label->buddy() == nullptr)
        return VclShown(text);
    return text;
}

std::string Where(const RLanguageForm& table, const RLanguageRow& row)
{
    return std::string(table.form) + "." + (row.name[0] == '\0' ? "(title)" : row.name);
}

class LanguageTextsFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mForms.emplace_back(new TAboutBox);
        mForms.emplace_back(new TViewKoord);
        mForms.emplace_back(new TOperationPagesDlg);
        mForms.emplace_back(new TEditOpDlg);
        mForms.emplace_back(new TRunKernelDlg);
        mForms.emplace_back(new TExportDlg);
        mForms.emplace_back(new TFormHeightDlg);
        mForms.emplace_back(new TFormHeightSingleDlg);
        mForms.emplace_back(new TImportDlg);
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

    static bool Built(const RLanguageForm& table) { return kNotHere.count(table.form) == 0; }

    // What every row of the built forms shows, by form, name and target.
    std::map<std::string, QString> Snapshot() const
    {
        std::map<std::string, QString> shown;
        for (const RLanguageForm& table : LanguageTables()) {
            if (!Built(table))
                continue;
            for (QWidget* form : FindForms(table.form))
                for (const RLanguageRow& row : table.rows) {
                    QObject* control = row.name[0] == '\0' ? form : form->findChild<QObject*>(row.name);
                    QString text;
                    if (row.target == ELanguageTarget::Title)
                        text = form->windowTitle();
                    else if (control == nullptr || row.target == ELanguageTarget::Call)
                        continue;
                    else if (row.target == ELanguageTarget::Hint)
                        ShownHint(control, text);
                    else
                        ShownText(control, text);
                    shown[Where(table, row) + "/" + std::to_string(static_cast<int>(row.target))] = text;
                }
        }
        return shown;
    }

    // Every title, text and hint row of the built forms shows the language's text.
    void ExpectLanguage(int lang) const
    {
        for (const RLanguageForm& table : LanguageTables()) {
            if (!Built(table))
                continue;
            const std::vector<QWidget*> forms = FindForms(table.form);
            ASSERT_EQ(forms.size(), 1u) << table.form;
            for (const RLanguageRow& row : table.rows) {
                SCOPED_TRACE(Where(table, row) + " in language " + std::to_string(lang));
                if (row.target == ELanguageTarget::Call)
                    continue;
                if (row.target == ELanguageTarget::Title) {
                    EXPECT_EQ(forms[0]->windowTitle(), ToQString((*row.message)[lang]));
                    continue;
                }
                QObject* control = forms[0]->findChild<QObject*>(row.name);
                QString shown;
                const bool found = control != nullptr && (row.target == ELanguageTarget::Hint
                                                              ? ShownHint(control, shown)
                                                              : ShownText(control, shown));
                if (!found) {
                    ADD_FAILURE() << "no control to show the row";
                    continue;
                }
                EXPECT_EQ(shown, Expected(control, row, lang));
            }
        }
    }

    QApplication& mApp = test_support::TestApp();
    TempFolder mTemp;
    std::vector<std::unique_ptr<QWidget>> mForms;
};

TEST_F(LanguageTextsFormsTest, EveryFormOfTheTablesIsBuiltOnce)
{
    std::set<std::string> named;
    for (const RLanguageForm& table : LanguageTables())
        if (Built(table))
            named.insert(table.form);
    std::set<std::string> built;
    for (const auto& form : mForms)
        built.insert(form->objectName().toStdString());
    EXPECT_EQ(named, built);
    for (const std::string& name : named)
        EXPECT_EQ(FindForms(name.c_str()).size(), 1u) << name;
}

TEST_F(LanguageTextsFormsTest, EveryRowFindsOneControlThatTakesWhatItSets)
{
    std::vector<std::string> faults;
    for (const RLanguageForm& table : LanguageTables()) {
        if (!Built(table))
            continue;
        for (QWidget* form : FindForms(table.form))
            for (const RLanguageRow& row : table.rows) {
                if (row.name[0] == '\0')
                    continue;
                // A second control of the same name would keep its German text.
                const QList<QObject*> found = form->findChildren<QObject*>(row.name);
                if (found.size() != 1) {
                    faults.push_back(Where(table, row) + ": " + std::to_string(found.size()) + " controls");
                    continue;
                }
                QString shown;
                const bool takes = row.target == ELanguageTarget::Text   ? ShownText(found[0], shown)
                                   : row.target == ELanguageTarget::Hint ? ShownHint(found[0], shown)
                                                                         : true;
                if (!takes)
                    faults.push_back(Where(table, row) + ": a " + found[0]->metaObject()->className());
            }
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// The forms are designed with the German texts: a row whose name sat on another control
// would meet a different German text there. Access-key marks are not compared (the designed
// buttons carry none). The about box alone is designed without texts: it gets them only
// from the tables.
TEST_F(LanguageTextsFormsTest, EveryRowNamesTheControlThatShowsItsGermanText)
{
    std::set<std::string> designedEmpty;
    for (const RLanguageForm& table : LanguageTables()) {
        if (!Built(table))
            continue;
        for (QWidget* form : FindForms(table.form))
            for (const RLanguageRow& row : table.rows) {
                if (row.target == ELanguageTarget::Call)
                    continue;
                SCOPED_TRACE(Where(table, row));
                QObject* control = row.name[0] == '\0' ? form : form->findChild<QObject*>(row.name);
                ASSERT_NE(control, nullptr);
                QString designed;
                if (row.target == ELanguageTarget::Title)
                    designed = form->windowTitle();
                else if (row.target == ELanguageTarget::Hint)
                    ShownHint(control, designed);
                else
                    ShownText(control, designed);
                if (designed.isEmpty()) {
                    designedEmpty.insert(table.form);
                    continue;
                }
                EXPECT_EQ(VclShown(designed), VclShown(ToQString((*row.message)[0] + row.suffix)));
            }
    }
    EXPECT_EQ(designedEmpty, std::set<std::string>{"AboutBox"});
}

TEST_F(LanguageTextsFormsTest, GermanAfterFrenchAndItalianGivesBackEveryText)
{
    gLang = 0;
    ApplyLanguageTexts();
    ExpectLanguage(0);
    const std::map<std::string, QString> german = Snapshot();
    ASSERT_FALSE(german.empty());

    gLang = 1;
    ApplyLanguageTexts();
    ExpectLanguage(1);
    const std::map<std::string, QString> french = Snapshot();
    // The tables translate something on every form: a form left German in French would
    // show its rows unchanged.
    std::set<std::string> changedForms;
    for (const auto& [key, text] : french)
        if (german.at(key) != text)
            changedForms.insert(key.substr(0, key.find('.')));
    for (const RLanguageForm& table : LanguageTables()) {
        if (Built(table)) {
            EXPECT_EQ(changedForms.count(table.form), 1u) << table.form;
        }
    }

    gLang = 2;
    ApplyLanguageTexts();
    ExpectLanguage(2);

    gLang = 0;
    ApplyLanguageTexts();
    ExpectLanguage(0);
    EXPECT_EQ(Snapshot(), german);
}

} // namespace
