// The main window and the start-up offscreen: every form made once, the menus with their
// names, shortcuts and states, the first showing (layout beside the browser, language,
// command-line project), later showings, the language switch on all forms, the stay-on-top
// rule, the close query and the exception display. The front end's folder is a temporary one.
#include "gui/main/Main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/ThreadMachine.h"
#include "foundation/VersionInfo.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/base_b.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/AboutBox.h"
#include "gui/main/BalDlg.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/Msgboxfields.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Myinputquery.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/Weatherdlg.h"
#include "gui/maps/GrPlotWin.h"
#include "gui/maps/PolyHdlg.h"
#include "gui/maps/liso_b.h"
#include "gui/maps/uplot_b.h"
#include "gui/main/Browser.h"
#include "gui/main/Favourites.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/WinMain.h"
#include "platform/CodePage.h"
#include "platform/PathFaults.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/TempFolder.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "catalogues/tests/support/UnholdableProjects.h"
#include "platform/tests/support/ForeignNames.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

// Makes the parameters the process's command line as a start from the shell would, so a test can
// pick a project before the first showing. It can be called several times in one test; each call
// begins with a fresh, untaken command line.
void SetArguments(const std::vector<std::string>& parameters)
{
    // The first entry takes the place of the program name, so parameters[0] becomes argument 1.
    // With an empty list the count passed on is 1, which is a start without parameters.
    std::vector<const char*> argv{"GUIquarvel"};
    for (const std::string& p : parameters)
        argv.push_back(p.c_str());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
    // The project of the command line is handed out once per run, and all tests share one process.
    // Without this rearming a later test, or the next row of a table, would get no project
    // whatever its arguments say.
    RearmCommandLineProject();
}

// Gives each test a folder of its own, a scripted user and a front end without forms. A test calls
// Create or Start itself, because files such as "Language.txt", "Paths.txt" and the favourites
// must be in place before the first showing reads them.
class MainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        front_end_test::WriteMeteoFileLists(mTemp);
        // The language index is a global that outlives a test. The captions compared in these
        // tests start from German, so a value left over from a language test would make them fail.
        gLang = 0;
        InstallMainWindowSeams();
        SetArguments({});
    }

    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the temporary folder and the
        // scripted user still exist while the front end is taken down.
        front_end_test::ResetFrontEnd();
        SetArguments({});
    }

    // The start-up's forms in the test's program folder, boxes answered by the script.
    void Create()
    {
        CreateAllForms(mTemp.Folder());
        // Set after the forms are made, so that mUi is in force from here on whatever the start-up
        // installed. The boxes of the first showing then land in mUi.boxes and take their replies
        // from mUi.answers.
        SetUiServices(&mUi);
    }

    // The forms, then the main window's first showing.
    void Start()
    {
        // The first showing does the layout, reads the language file and the favourites and takes
        // the command-line project. A test that needs the made forms before that, for instance to
        // move the browser, calls Create and shows the window itself.
        Create();
        Main->show();
    }

    // The example project in "data/" with its kernel folder "kernel/", chosen; the project's
    // full name.
    std::string WriteExample()
    {
        // The ".." steps are resolved in the text of the path alone, without a look at the disk,
        // which leaves a plain folder name to which "/Programm" and "/Projekt" can be appended.
        const std::string example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal().string();
        fs::create_directories(mKernel);
        // Copies what is inside "Programm", not the folder itself, so the files stand directly in
        // "kernel/".
        fs::copy(example + "/Programm", mKernel, fs::copy_options::recursive);
        fs::copy(example + "/Projekt", mTemp.File("data"), fs::copy_options::recursive);
        // Written after the copy, so this script is the kernel program whatever the example
        // brought along. It ends at once with code 0, and the mode set next makes it executable.
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", "#!/bin/sh\nexit 0\n");
        chmod(kernel.c_str(), 0755);
        // Line one is the project folder with its closing slash, line two the full name of the
        // kernel program. After a project has been opened the second line holds the kernel's
        // folder instead, as the test of the opened command-line project checks.
        mTemp.Write("Paths.txt", mTemp.File("data/") + "\r\n" + kernel + "\r\n");
        mTemp.Write("Version.txt", "quarvel_Kernel\r\n\r\n");
        return mTemp.File("data/Schiessanlage.wlp");
    }

    // A kernel folder beside the program folder with one kernel program, chosen.
    void ChooseKernel()
    {
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", "#!/bin/sh\nexit 0\n");
        chmod(kernel.c_str(), 0755);
        mTemp.Write("Paths.txt", mTemp.File("data/") + "\r\n" + kernel + "\r\n");
        mTemp.Write("Version.txt", "quarvel_Kernel\r\n\r\n");
    }

    // Searches the whole object tree below the main window by object name, so entries of submenus
    // are found too. The result is null when no entry has the name, hence the ASSERT before it is
    // used in the caption table.
    static QAction* Item(const char* name) { return Main->findChild<QAction*>(name); }
    static QMenu* Menu(const char* name) { return Main->findChild<QMenu*>(name); }
    // The top-level entry of the main menu with that text (the run-time menus have no name).
    static QAction* TopLevel(int index) { return Main->menuBar()->actions().at(index); }

    // Declared before the other members because members are initialised in this order, and Qt
    // needs its application object before any widget is made.
    QApplication& mApp = test_support::TestApp();
    TempFolder mTemp{"main"};
    // Built from mTemp and therefore declared after it. The closing slash belongs to the value: it
    // is compared as written with the second line of "Paths.txt".
    const std::string mKernel = mTemp.File("kernel/");
    ScriptedUi mUi;
};

// ---- Start-up and forms

TEST_F(MainTest, EveryFormIsMadeOnceWithItsReference)
{
    Create();
    // The order matters: the list of references below follows it entry by entry, except that
    // "BalDlg", at index 8, has no partner there.
    const std::vector<std::string> forms = {
        "Main", "Browser", "FrmVersion", "ViewKoord", "GrPlotWin", "IsoDlg", "PolyHdlg", "UplotDlg", "BalDlg",
        "AboutBox", "RunKernelDlg", "OperationPagesDlg", "ImportDlg", "ExportDlg", "FormWeatherDlg", "FormHeightDlg",
        "FormHeightSingleDlg", "FormMsgBoxYesNoCancel", "FormMsgBoxFields", "FormUserInformation",
        "FormChangeDirDialog", "FormInputQuery", "FormParameterCheck", "EditOpDlg", "FormMoreInfo"};
    for (const std::string& name : forms) {
        SCOPED_TRACE(name);
        // Each database field makes a weapon list of its own besides the start-up's one.
        if (name != "BalDlg") {
            EXPECT_EQ(FindForms(name.c_str()).size(), 1u);
        }
    }
    const std::vector<QWidget*> weaponLists = FindForms("BalDlg");
    // With several weapon lists alive the number says nothing, so it is checked instead that the
    // global reference points to one of them.
    EXPECT_NE(std::find(weaponLists.begin(), weaponLists.end(), BalDlg), weaponLists.end());
    const std::vector<QWidget*> references = {Main, Browser, FrmVersion, ViewKoord, GrPlotWin, IsoDialog(),
        PolyHdlg, UplotDlg, AboutBox, RunKernelDlg, OperationPagesDlg, ImportDlg, ExportDlg, FormWeatherDlg,
        FormHeightDlg, FormHeightSingleDlg, FormMsgBoxYesNoCancel, FormMsgBoxFields, FormUserInformation,
        FormChangeDirDialog, FormInputQuery, FormParameterCheck, EditOpDlg, FormMoreInfo};
    for (size_t i = 0; i < references.size(); ++i) {
        // Steps over "BalDlg" when the two lists are matched. References 0 to 7 pair with the same
        // index; reference 8, AboutBox, pairs with forms[9], and the last one, 23, with forms[24].
        // A form inserted before "BalDlg" in both lists shifts the 8 used here and in the
        // comparison below.
        SCOPED_TRACE(forms[i < 8 ? i : i + 1]);
        ASSERT_NE(references[i], nullptr);
        EXPECT_EQ(references[i]->objectName().toStdString(), forms[i < 8 ? i : i + 1]);
    }
    EXPECT_EQ(FrmVersion->GetGuiDir(), mTemp.Folder());
    EXPECT_TRUE(Browser->isVisible()) << "the browser shows itself when it is made";
    EXPECT_FALSE(Main->isVisible());
    EXPECT_EQ(Main->centralWidget(), Main->Panel1);
}

TEST_F(MainTest, TheFrameworkReachesTheMadeForms)
{
    Create();
    // The framework hands out the dialog under a more general type; the cast shows that behind it
    // stands the very form made at the start-up and not a second one.
    EXPECT_EQ(dynamic_cast<TPolyHdlg*>(&PolyHeightsDialog()), PolyHdlg);
    // A saved project names the front end's version in its header.
    const std::string project = mTemp.File("data/saved.wlp");
    // The save does not get its folder from anyone else in this test, and a project file in a
    // missing folder cannot be written.
    fs::create_directories(mTemp.File("data"));
    CQelBrowser::Instance().SetProjectFile(project);
    ASSERT_TRUE(QelSave());
    EXPECT_NE(ReadBytes(project).find(FrmVersion->GetGuiVersionText()), std::string::npos);
    // Released inside the test on purpose: the accessor must then throw instead of returning a
    // reference to a deleted dialog. The reset in TearDown follows on forms that are already gone.
    ReleaseAllForms();
    EXPECT_THROW(PolyHeightsDialog(), CErrCode) << "no dialog of the released forms";
}

TEST_F(MainTest, EveryControlTheLanguageTablesNameExistsOnTheMadeForms)
{
    Create();
    for (const RLanguageForm& table : LanguageTables()) {
        if (table.form[0] == '\0')
            continue;
        const std::vector<QWidget*> forms = FindForms(table.form);
        // Stops the test before forms[0] is read from an empty list. It also demands that a name
        // in the tables belongs to a single form, since otherwise it would be open which one gets
        // the texts.
        ASSERT_EQ(forms.size(), 1u) << table.form;
        for (const RLanguageRow& row : table.rows) {
            // A row without a name has no control to look up, just as a table without a form name
            // above has no form. Both are passed over instead of being counted as missing.
            if (row.name[0] == '\0')
                continue;
            SCOPED_TRACE(std::string(table.form) + "." + row.name);
            EXPECT_NE(forms[0]->findChild<QObject*>(row.name), nullptr);
        }
    }
}

TEST_F(MainTest, MenusCarryTheirNamesCaptionsAndShortcuts)
{
    Create();
    struct Row {
        const char* name;
        const char* caption; // Windows-1252
        QKeySequence key;
    };
    // Some captions are split after a hexadecimal escape because such an escape takes in every
    // hexadecimal digit that follows. Written in one piece, "\xF6ffnen" would be read as the
    // escape \xF6ff followed by "nen"; the closing quote ends it after F6. The same holds for \xE4
    // before "c" and \xE7 before "a".
    const Row rows[] = {
        {"Projektneu1", "Projekt neu...", QKeySequence("Ctrl+N")},
        {"Projektffnen1", "Projekt \xF6" "ffnen...", QKeySequence("Ctrl+O")},
        {"Projektspeichern1", "Projekt speichern", QKeySequence("Ctrl+S")},
        {"Projektspeichernunter1", "Projekt speichern unter...", {}},
        {"Projektschliessen1", "Projekt schliessen", QKeySequence("Ctrl+F4")},
        {"Import1", "Import...", QKeySequence("Ctrl+M")},
        {"Export1", "Export...", QKeySequence("Ctrl+X")},
        {"Dateiansehen", "Datei ansehen...", QKeySequence("Ctrl+D")},
        {"Beenden1", "Beenden", {}},
        {"Elementhinzufgen1", "Element hinzuf\xFC" "gen", QKeySequence("Ctrl+Alt+K")},
        {"Elementduplizieren1", "Element duplizieren", {}},
        {"Elementlschen1", "Element l\xF6" "schen", {}},
        {"Elementnachoben1", "Element  in der Liste nach oben schieben", QKeySequence("Ctrl+Alt+O")},
        {"Elementnachunten1", "Element in der Liste nach unten schieben", QKeySequence("Ctrl+Alt+U")},
        {"Browser1", "Browser mit Zusatz", {}},
        {"BrowserOhneZusatz", "Browser ohne Zusatz", {}},
        {"VorherigeSeite1", "Vorherige Seite", QKeySequence("Ctrl+B")},
        {"NchsteSeite1", "N\xE4" "chste Seite", {}},
        {"VorherigesElement1", "Vorheriges Element", QKeySequence("Ctrl+U")},
        {"NchstesElement1", "N\xE4" "chstes Element", QKeySequence("Ctrl+I")},
        {"ErstesElement1", "Erstes Element", QKeySequence("Ctrl+E")},
        {"LetztesElement1", "Letztes Element", QKeySequence("Ctrl+L")},
        {"Immissionpegel1", "Immissionpegel...", {}},
        {"Beurteilungspegel1", "Beurteilungspegel...", {}},
        {"CopyKoord", "Koordinaten kopieren...", {}},
        {"Hhenlinien1", "H\xF6" "henlinien...", {}},
        {"Lineal1", "Lineal...", {}},
        {"Parameterprfen1", "Parameter pr\xFC" "fen...", {}},
        {"VersionRechenkern1", "Rechenkern...", {}},
        {"DetailAnalyse1", "Detail Analyse", {}},
        {"menuOptionsBmpAuto", "Bmp automatisch laden", {}},
        {"menuOptionsBuildingsAuto", "Geb\xE4" "ude automatisch laden", {}},
        {"Deutsch1", "Deutsch", {}},
        {"Franz1", "Fran\xE7" "ais", {}},
        {"Ital1", "L'taliano", {}},
        {"Info1", "Info", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QAction* item = Item(row.name);
        ASSERT_NE(item, nullptr);
        // The text is turned back into Windows-1252 bytes before the comparison, since the table
        // holds its umlauts as single bytes of that code page.
        EXPECT_EQ(FromQString(item->text()), row.caption);
        EXPECT_EQ(item->shortcut(), row.key);
        if (!row.key.isEmpty()) {
            EXPECT_EQ(item->shortcutContext(), Qt::ApplicationShortcut) << "keys work in every window";
        }
    }
    EXPECT_TRUE(Item("menuOptionsBmpAuto")->isChecked());
    EXPECT_TRUE(Item("menuOptionsBuildingsAuto")->isChecked());

    // The run-time order: the browser put "Seite" and "Element" at 3 and 4.
    std::vector<std::string> order;
    // An entry that opens a menu is listed under the name of its menu, a plain entry such as
    // "Info1" under its own.
    for (QAction* top : Main->menuBar()->actions())
        order.push_back(top->menu() != nullptr ? top->menu()->objectName().toStdString() : top->objectName().toStdString());
    // Places 3 and 4 are compared with themselves because their menus have no name. The comparison
    // therefore checks the length of 13 and the eleven named places; the two lines below identify
    // the unnamed menus by their pointers.
    EXPECT_EQ(order, (std::vector<std::string>{"MenuDatei", "Bearbeiten1", "Navigation1", order[3], order[4],
                                               "Berechnung1", "Extras1", "Optionen1", "MenuFavorites", "MenuTools",
                                               "meAnalyse", "meFreq", "Info1"}));
    EXPECT_EQ(CQelBrowser::Instance().PageMenu().Menu(), TopLevel(3)->menu());
    EXPECT_EQ(CQelBrowser::Instance().ElementMenu().Menu(), TopLevel(4)->menu());

    // Ten favourites; two hidden radio menus, the first entry ticked and only one at a time.
    ASSERT_EQ(Main->MenuFavorites->actions().size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Main->MenuFavorites->actions()[i]->objectName(), QString("MenuFavorit%1").arg(i + 1));
    // The number is the expected count of entries. Triggering the last one must tick it and take
    // the tick from the first, which shows that the entries exclude each other. The trigger works
    // although the menu itself is hidden.
    for (auto [menu, count] : {std::pair{Main->meAnalyse, 17}, std::pair{Main->meFreq, 9}}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        ASSERT_EQ(menu->actions().size(), count);
        EXPECT_FALSE(menu->menuAction()->isVisible());
        EXPECT_TRUE(menu->actions().front()->isChecked());
        menu->actions().back()->trigger();
        EXPECT_TRUE(menu->actions().back()->isChecked());
        EXPECT_FALSE(menu->actions().front()->isChecked());
    }
    EXPECT_EQ(Main->meAnalyse->actions()[16]->text(), "LrockMet");
    EXPECT_EQ(Main->meFreq->actions()[1]->text(), "31.5 Hz");
}

// ---- Project states

TEST_F(MainTest, MenuStatesWithoutAndWithAProject)
{
    Start();
    const auto usable = [](QMenu* menu) { return menu->menuAction()->isEnabled(); };
    ASSERT_FALSE(Main->ProjectOpen());
    EXPECT_TRUE(usable(Main->MenuDatei));
    EXPECT_TRUE(usable(Main->Optionen1));
    for (QMenu* menu : {Main->Bearbeiten1, Main->Navigation1, Main->Berechnung1, Main->Extras1}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        EXPECT_FALSE(usable(menu));
        for (QAction* item : menu->actions())
            EXPECT_FALSE(item->isEnabled()) << "no shortcut of a disabled menu may act";
    }
    // Favourites and Info stay usable: favourites open without a project. The run-time
    // menus "Seite" and "Element" have nothing to act on.
    EXPECT_FALSE(TopLevel(3)->isEnabled());
    EXPECT_FALSE(TopLevel(4)->isEnabled());
    EXPECT_TRUE(usable(Main->MenuFavorites));
    EXPECT_TRUE(Main->Info1->isEnabled());
    EXPECT_FALSE(Browser->isVisible());
    EXPECT_TRUE(Main->isVisible());

    // Sets the open state directly, with no project file behind it, so this part tests the states
    // of menus and windows apart from the loading.
    Main->SetProjectOpen();
    EXPECT_TRUE(Main->ProjectOpen());
    for (QMenu* menu : {Main->MenuDatei, Main->Bearbeiten1, Main->Navigation1, Main->Berechnung1, Main->Extras1,
                        Main->Optionen1}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        EXPECT_TRUE(usable(menu));
        for (QAction* item : menu->actions()) {
            // The first page, the global data, holds one element, the project's files: nothing
            // can be added to it, moved on it or deleted from it.
            const bool oneElementOnly = item == Main->Elementhinzufgen1 || item == Main->Elementduplizieren1 ||
                                        item == Main->Elementnachoben1 || item == Main->Elementnachunten1 ||
                                        item == Main->Elementlschen1;
            // Both sides are truth values. For the five entries of oneElementOnly the right side
            // is false, so they must be visible and disabled at once. For the others it is true:
            // they must be enabled, or hidden, in which case their enabled state does not matter.
            EXPECT_EQ(item->isEnabled() || !item->isVisible(), !oneElementOnly) << item->objectName().toStdString();
        }
    }
    EXPECT_TRUE(Browser->isVisible());

    // Open: the page menu is usable; the first page, the global data, is a page of one
    // element and has no element menu.
    EXPECT_TRUE(TopLevel(3)->isEnabled());
    EXPECT_FALSE(TopLevel(4)->isEnabled());
    // Closed: neither, whatever they were.
    for (bool state : {false, true}) {
        // The two entries start each round with opposite states: first "Seite" off and "Element"
        // on, then the reverse. Closing must turn both off in either case, so an implementation
        // that merely toggles them fails. The second round also closes a project that is closed
        // already.
        TopLevel(3)->setEnabled(state);
        TopLevel(4)->setEnabled(!state);
        Main->SetProjectClosed();
        EXPECT_FALSE(TopLevel(3)->isEnabled());
        EXPECT_FALSE(TopLevel(4)->isEnabled());
    }
    EXPECT_FALSE(Main->ProjectOpen());
    EXPECT_FALSE(usable(Main->Extras1));
    EXPECT_FALSE(Browser->isVisible());
}

TEST_F(MainTest, CtrlNStartsANewProjectAndTheMenuKeysActFromEveryWindowButInsideATextField)
{
    Start();
    Main->SetProjectOpen();
    // Keys reach the shortcuts of the active window's application.
    Main->activateWindow();
    // The activation arrives as an event. Until it has been handled the window is not the active
    // one, and key presses would not be matched with its shortcuts.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), Main);
    // The spies count the triggered signal, so a key is seen to reach its command regardless of
    // what the command then does or refuses to do.
    QSignalSpy projectNew(Main->Projektneu1, &QAction::triggered);
    QSignalSpy nextPage(Main->NchsteSeite1, &QAction::triggered);
    QSignalSpy exportCommand(Main->Export1, &QAction::triggered);
    // The new-project flow asks whether the shown project may go: No keeps it.
    mUi.answers = {mrNo};
    QTest::keyClick(Main, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(projectNew.count(), 1);
    EXPECT_EQ(nextPage.count(), 0);
    ASSERT_EQ(mUi.boxes.size(), 1u);
    EXPECT_EQ(mUi.boxes[0].text, msg8214.Text());
    EXPECT_EQ(mUi.boxes[0].caption, msg8215.Text());
    EXPECT_TRUE(Main->ProjectOpen());

    // Ctrl+X in a focused edit of the browser cuts; it does not export.
    auto* edit = Browser->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    Browser->activateWindow();
    QCoreApplication::processEvents();
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // A focused line edit claims the usual editing keys before Qt looks for a shortcut. Ctrl+X is
    // therefore its cut command here, although the export entry has the same key for the whole
    // application.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(exportCommand.count(), 0);
    // A key the edit does not use reaches the main menu from the browser window (the import
    // then stops for want of a kernel).
    QSignalSpy importCommand(Main->Import1, &QAction::triggered);
    QSignalSpy firstElement(Main->ErstesElement1, &QAction::triggered);
    QTest::keyClick(edit, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(importCommand.count(), 1);
    // The boxes add up over the test: the first one is still the question of the new-project
    // command, the second belongs to the import.
    ASSERT_EQ(mUi.boxes.size(), 2u);
    EXPECT_EQ(mUi.boxes[1].text, msg8251.Text());
    // Ctrl+M and Ctrl+E are the main menu's alone (the map's tools keep no key of the menu),
    // while the map's other keys work in the whole window.
    Main->activateWindow();
    QCoreApplication::processEvents();
    QTest::keyClick(Main, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(firstElement.count(), 1);
    QAction* hide = nullptr;
    // The tool is looked up by its key among the actions of the map panel. If the key is changed
    // there, the assertion below fails before the null pointer is used.
    for (QAction* tool : Main->Panel1->actions())
        if (tool->shortcut() == QKeySequence("Ctrl+T"))
            hide = tool;
    ASSERT_NE(hide, nullptr) << "the map's \"Karte ein/ausblenden\"";
    QSignalSpy hidePicture(hide, &QAction::triggered);
    QTest::keyClick(Main, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(hidePicture.count(), 1);
}

// ---- The first showing

TEST_F(MainTest, TheMainWindowStandsBesideTheBrowserThreeBrowserWidthsWide)
{
    struct Row {
        const char* name;
        QRect browser; // frame of the browser form
    };
    // An empty rectangle means that the browser keeps the size and place it was made with. Each
    // row makes the forms anew because the layout belongs to the first showing and is not repeated
    // at a later one.
    const Row rows[] = {{"as designed", QRect()}, {"moved and wider", QRect(40, 70, 300, 380)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Create();
        if (!row.browser.isNull()) {
            Browser->setFixedSize(row.browser.size());
            Browser->move(row.browser.topLeft());
        }
        // Measured after the browser was placed and before the main window is shown, because these
        // are the values from which the first showing works out its layout.
        const QRect browser = Browser->frameGeometry();
        const QRect moreInfo = FormMoreInfo->frameGeometry();
        Main->show();
        const QRect main = Main->frameGeometry();
        // The left edge plus the width is the first column beyond the browser, and three free
        // columns follow. For a browser frame at 40 and 300 wide the main window starts at 343.
        EXPECT_EQ(main.left(), browser.left() + browser.width() + 3);
        EXPECT_EQ(main.top(), browser.top());
        // The offscreen platform's screen (800 x 600) ends sooner: the window ends with it.
        const QRect screen = Main->screen()->availableGeometry();
        // In Qt right() is the last column inside the rectangle, so one is added to get the end of
        // the screen. With the left edge at 343 and a screen of 800 columns the three browser
        // widths, 900, are cut to 457. The height below follows the same rule.
        EXPECT_EQ(main.width(), std::min(3 * browser.width(), screen.right() + 1 - main.left()));
        EXPECT_EQ(main.height(), std::min(browser.height() + moreInfo.height() + 3, screen.bottom() + 1 - main.top()));
        EXPECT_TRUE(screen.contains(main));
        // The additional-information form below the browser, as wide; without a project it
        // went with the browser, and comes back with it.
        EXPECT_FALSE(Browser->isVisible());
        EXPECT_FALSE(FormMoreInfo->isVisible());
        EXPECT_EQ(FormMoreInfo->frameGeometry().top(), browser.top() + browser.height() + 3);
        EXPECT_EQ(FormMoreInfo->frameGeometry().left(), browser.left());
        EXPECT_EQ(FormMoreInfo->frameGeometry().width(), browser.width());
        EXPECT_TRUE(FormMoreInfo->mShownOnDemand);
        EXPECT_FALSE(Main->DetailAnalyse1->isVisible());
        EXPECT_FALSE(Main->MenuTools->menuAction()->isVisible());
        ReleaseAllForms();
        // The browser object is a single instance that outlives the forms. Its groups are emptied
        // here so that the next row's forms do not meet those of the released ones, and the
        // scripted services are taken out until Create sets them again.
        CQelBrowser::Instance().Groups().clear();
        SetUiServices(nullptr);
    }
}

TEST_F(MainTest, HidingAndShowingAgainNeitherMovesNorReloads)
{
    const std::string project = mTemp.Write("data/a.wlp", "");
    // An empty favourites file for the first showing, so that a caption found later could come
    // from nowhere but the file written in between.
    mTemp.Write("GUIquarvel_fav.txt", "");
    Start();
    const std::string favourites = FavouritesFile();
    const QPoint placed(123, 45);
    Main->move(placed);
    // Made visible by hand; otherwise the check after the second showing could not tell an entry
    // hidden again from one that had stayed hidden.
    Main->DetailAnalyse1->setVisible(true);
    // A favourites file written now is not read at the next showing.
    test_support::WriteBytes(favourites, project + "\r\n\r\n");
    // Switched on after the first showing, so the single box counted below stems from the second
    // one. It also shows that the first showing, with the switch off, gave no warning.
    gThreadsOn = true;

    Main->hide();
    Main->show();
    EXPECT_EQ(Main->frameGeometry().topLeft(), placed);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), "");
    EXPECT_FALSE(Main->DetailAnalyse1->isVisible()) << "hidden at every showing";
    // The thread-switch warning is repeated at every showing.
    ASSERT_EQ(mUi.boxes.size(), 1u);
    EXPECT_EQ(mUi.boxes[0].caption, "gThreadsOn=true");
    EXPECT_EQ(mUi.boxes[0].text,
              "Das GUI muss mit gThreadsOn = false erzeugt werden, sonst gibt es beim Laden von Projekten einen Fehler.");
    std::string again;
    EXPECT_FALSE(TakeProjectFromCommandLine(again)) << "the command line is taken once";
}

TEST_F(MainTest, FavouritesAreLoadedAtTheFirstShowingFromTheProgramFolder)
{
    const std::string a = mTemp.Write("data/a.wlp", "");
    const std::string b = mTemp.Write("data/b.wlp", "");
    Create();
    // Written between the making of the forms and the showing, which is when the list is read. The
    // middle line names a file that does not exist: it is left out and b moves up, so the captions
    // are a, b and an empty one.
    test_support::WriteBytes(FavouritesFile(), a + "\r\n" + mTemp.File("gone.wlp") + "\r\n" + b + "\r\n\r\n");
    // A search from the end limited to position 0 finds the folder at the very start or not at
    // all, which makes this a test for a prefix.
    EXPECT_EQ(FavouritesFile().rfind(mTemp.Folder(), 0), 0u) << FavouritesFile();
    Main->show();
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), a);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 1), b);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 2), "");
}

// ---- The command line

TEST_F(MainTest, TheCommandLineProjectIsTheTrimmedFirstParameterMadeAbsolute)
{
    const std::string project = mTemp.Write("data/Plan A.wlp", "");
    fs::create_directories(mTemp.File("data/folder.wlp"));
    // Makes the temporary folder the current one, which the row with the relative name depends on,
    // and puts the former folder back at the end of the test.
    test_support::CurrentFolderGuard inTemp(mTemp.Path());
    struct Row {
        const char* name;
        std::vector<std::string> parameters;
        bool found;
    };
    // The found rows share one expected result, the absolute name as it is spelled on disk. So
    // "DATA/plan a.WLP" must come back as "data/Plan A.wlp" below the temporary folder, and the
    // blanks around the name must be gone.
    const Row rows[] = {
        {"as given", {project}, true},
        {"blanks around the name", {"  " + project + " \t"}, true},
        {"two parameters: the second is ignored", {project, mTemp.File("nothing.wlp")}, true},
        {"relative to the current folder", {"data/Plan A.wlp"}, true},
        {"letter case differs", {mTemp.File("DATA/plan a.WLP")}, true},
        {"no such file", {mTemp.File("data/missing.wlp")}, false},
        {"a folder is no project", {mTemp.File("data/folder.wlp")}, false},
        {"only blanks", {"   "}, false},
        {"no parameter", {}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetArguments(row.parameters);
        std::string path = "before";
        EXPECT_EQ(TakeProjectFromCommandLine(path), row.found);
        // A first call that finds nothing empties the path instead of leaving "before" in it. The
        // second call differs: it finds the command line already taken and leaves the caller's
        // text alone, which the value "kept" shows.
        EXPECT_EQ(path, row.found ? project : "");
        path = "kept";
        EXPECT_FALSE(TakeProjectFromCommandLine(path)) << "once per run";
        EXPECT_EQ(path, "kept");
    }
}

TEST_F(MainTest, AMissingCommandLineProjectStartsWithoutAProjectAndWithoutAMessage)
{
    // With a kernel chosen, the missing file is the one reason left for starting without a
    // project, and no box about the kernel can hide a message about the file.
    ChooseKernel();
    SetArguments({mTemp.File("data/missing.wlp")});
    Start();
    // Reports each box with its caption and text, so a failure shows what was said and not just
    // that the number was wrong.
    for (const auto& box : mUi.boxes)
        ADD_FAILURE() << box.caption << " / " << box.text;
    EXPECT_FALSE(Main->ProjectOpen());
    EXPECT_FALSE(Main->Extras1->menuAction()->isEnabled());
    EXPECT_FALSE(Browser->isVisible());
    EXPECT_FALSE(fs::exists(mTemp.File("Paths.txt.bak")));
}

TEST_F(MainTest, ACommandLineProjectWithoutKernelShowsMsg8251AndStartsWithoutAProject)
{
    // The project file exists but no "Paths.txt" was written, so no kernel is chosen. That is the
    // cause of the one box, and the project must not enter the favourites either.
    const std::string project = mTemp.Write("data/a.wlp", "");
    SetArguments({project});
    Start();
    ASSERT_EQ(mUi.boxes.size(), 1u);
    EXPECT_EQ(mUi.boxes[0].text, msg8251.Text());
    EXPECT_FALSE(Main->ProjectOpen());
    EXPECT_FALSE(Browser->isVisible());
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), "");
}

TEST_F(MainTest, ACommandLineProjectIsOpenedUnderItsFullPathAndBecomesTheFirstFavourite)
{
    const std::string project = WriteExample();
    {
        // The current folder is changed for the start alone and is back to the former one when the
        // checks run. The relative name must therefore have been made absolute during the start;
        // title, project file and favourite have to show the same full path.
        test_support::CurrentFolderGuard inTemp(mTemp.Path());
        SetArguments({" data/Schiessanlage.wlp  ", "zweiter Parameter"});
        Start();
    }
    for (const auto& box : mUi.boxes)
        ADD_FAILURE() << box.caption << " / " << box.text;
    EXPECT_TRUE(Main->ProjectOpen());
    EXPECT_TRUE(Browser->isVisible());
    EXPECT_EQ(FromQString(Main->windowTitle()), project);
    EXPECT_EQ(CQelBrowser::Instance().ProjectFile(), project);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), project);
    // The second line held the full name of the kernel program before the start. Opening the
    // project has rewritten it to the kernel's folder with a closing slash.
    EXPECT_EQ(ReadBytes(mTemp.File("Paths.txt")), mTemp.File("data/") + "\r\n" + mKernel + "\r\n");
    EXPECT_EQ(mUi.clears, 1) << "the information window starts empty";
    // The additional-information form shows the first page's comment.
    EXPECT_TRUE(FormMoreInfo->isVisible());
    EXPECT_EQ(FormMoreInfo->MemoComment->toPlainText(), "Fiktive Schiessanlage Gugger, Beispiel zum Rechenkern");
}

// A command-line project whose count line is no number is refused before anything is
// done for it: the box naming the line, no project, "Paths.txt" and the favourites as they
// were, the information window not cleared.
TEST_F(MainTest, ACommandLineProjectWhoseCountLineIsNoNumberIsRefusedBeforeAnythingIsWritten)
{
    const std::string project = WriteExample();
    std::string bytes = ReadBytes(project);
    // The header line of the sources and the count line after it, byte for byte. Searching for
    // both together finds the count that belongs to this section and not a similar line elsewhere.
    const std::string sources = "\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t3\r\n";
    const size_t at = bytes.find(sources);
    ASSERT_NE(at, std::string::npos);
    const int64_t lineNumber = 2 + std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n');
    bytes.replace(at, sources.size(), "\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\tdrei\r\n");
    test_support::WriteBytes(project, bytes);
    // Taken before the start, so that the comparison below shows the path file unchanged to the
    // byte.
    const std::string paths = ReadBytes(mTemp.File("Paths.txt"));
    SetArguments({project});
    Start();
    ASSERT_EQ(mUi.boxes.size(), 1u);
    EXPECT_EQ(mUi.boxes[0].text, Format(msg8428a, {project, lineNumber, "\xA8N\xA8\tdrei"}));
    EXPECT_FALSE(Main->ProjectOpen());
    EXPECT_FALSE(Browser->isVisible());
    EXPECT_NE(FromQString(Main->windowTitle()), project);
    EXPECT_EQ(ReadBytes(mTemp.File("Paths.txt")), paths);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), "");
    EXPECT_EQ(mUi.clears, 0);
    EXPECT_EQ(ReadBytes(project), bytes);
    // The information window says it too, with the file and the line, where it stays once
    // the box is gone.
    const auto said = std::find(mUi.info.begin(), mUi.info.end(), msg8513b.Text());
    ASSERT_NE(said, mUi.info.end());
    // Ensures that the heading found is followed by at least three more lines, because the next
    // two checks read the second and the third line after it.
    ASSERT_GE(mUi.info.end() - said, 4);
    EXPECT_EQ(*(said + 2), "Datei: " + project);
    EXPECT_EQ(*(said + 3), "Zeile " + std::to_string(lineNumber) + ": \xA8N\xA8\tdrei");
}

// A command-line project whose path the programs cannot hold (a line break, a character
// outside Windows-1252, a name without room for the kernel's result names) is refused with a
// box naming the cause and the path, not passed over: no project, the title and "Paths.txt"
// as they were.
TEST_F(MainTest, ACommandLineProjectThePathOfWhichTheProgramsCannotHoldIsRefused)
{
    struct Row {
        const char* name;
        std::string project; // UTF-8, as on disk and on the command line
        const Alangu* cause;
    };
    // Three kinds of refusal. For the length it is the file name that counts: 233 letters with
    // ".wlp" are 237 bytes and 230 letters are 234, both too long, while the 228 letters further
    // down, 232 bytes, are still accepted.
    const Row rows[] = {
        {"line break in the folder", mTemp.File("Pro\njekt/a.wlp"), &msg1101a},
        {"Polish letters", mTemp.File(std::string(test_support::kPolishName) + "/a.wlp"), &msg1101b},
        {"Greek letters", mTemp.File(std::string(test_support::kGreekName) + ".wlp"), &msg1101b},
        {"Japanese characters", mTemp.File(std::string(test_support::kJapaneseName) + ".wlp"), &msg1101b},
        {"no room for the result names", mTemp.File(std::string(233, 'p') + ".wlp"), &msg1101c},
        {"no room for the multi-run driver's names", mTemp.File(std::string(230, 'p') + ".wlp"), &msg1101c},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::create_directories(fs::path(row.project).parent_path());
        // The file really exists, so the refusal comes from its name; a missing file would have
        // been passed over without a box.
        test_support::WriteBytes(row.project, "");
        SetArguments({row.project});
        mUi.boxes.clear();
        std::string path = "before";
        EXPECT_FALSE(TakeProjectFromCommandLine(path));
        // This one message has a place for the greatest length of a file name, which is filled in
        // here. The other two causes are used as they stand.
        const std::string cause = row.cause == &msg1101c ? Format(msg1101c, {NAME_MAX}) : row.cause->Text();
        ASSERT_EQ(mUi.boxes.size(), 1u);
        // The box text is expected in Windows-1252 with the path on a single line, so neither a
        // line break nor a foreign letter in the name reaches it in raw form.
        EXPECT_EQ(mUi.boxes[0].text, cause + platform::PathShownOnOneLine(platform::Utf8ToCp1252(row.project)));
        // On the screen, the path as the command line named it.
        EXPECT_EQ(mUi.boxes[0].given, test_support::RefusalAsGiven(cause, row.project));
    }
    // The longest name from which every program the front end starts can derive its names.
    {
        SCOPED_TRACE("the longest name the multi-run driver takes");
        const std::string longest = mTemp.Write(std::string(228, 'p') + ".wlp", "");
        // Counterpart to the refused lengths: without it, a limit set too low would pass the rows
        // above unnoticed.
        SetArguments({longest});
        mUi.boxes.clear();
        std::string path;
        EXPECT_TRUE(TakeProjectFromCommandLine(path));
        EXPECT_EQ(path, longest);
        EXPECT_TRUE(mUi.boxes.empty());
    }

    // Through the start: the project would open, and its folder's line would split the path
    // file.
    const std::string example = WriteExample();
    // A copy of the example, which would open under its own name, now in a folder with a line
    // break. The path is thus the only thing that can stop it.
    const std::string project = mTemp.File("data/Pro\njekt/Schiessanlage.wlp");
    fs::create_directories(mTemp.File("data/Pro\njekt"));
    fs::copy_file(example, project);
    const std::string paths = ReadBytes(mTemp.File("Paths.txt"));
    SetArguments({project});
    mUi.boxes.clear();
    Start();
    ASSERT_EQ(mUi.boxes.size(), 1u);
    EXPECT_EQ(mUi.boxes[0].text, msg1101a.Text() + platform::PathShownOnOneLine(project));
    EXPECT_FALSE(Main->ProjectOpen());
    // Looks for the part of the folder name after the line break, so that not even a piece of the
    // refused path may show in the title.
    EXPECT_EQ(FromQString(Main->windowTitle()).find("jekt"), std::string::npos) << FromQString(Main->windowTitle());
    EXPECT_EQ(ReadBytes(mTemp.File("Paths.txt")), paths);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), "");
}

TEST_F(MainTest, AFavouriteThatVanishedIsReportedAndRemoved)
{
    const std::string kept = mTemp.Write("data/kept.wlp", "");
    const std::string gone = mTemp.Write("data/gone.wlp", "");
    Start();
    MoveFavouriteToTop(Main->MenuFavorites, kept);
    // Moved up last, so the doomed file holds place 0 and the kept one place 1. Once the vanished
    // entry is removed, the kept one must have moved up to place 0.
    MoveFavouriteToTop(Main->MenuFavorites, gone);
    fs::remove(gone);
    Main->MenuFavorites->actions()[0]->trigger();
    ASSERT_EQ(mUi.boxes.size(), 1u);
    EXPECT_EQ(mUi.boxes[0].text, msg8213.Text() + "\n" + gone);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 0), kept);
    EXPECT_EQ(FavouriteCaption(Main->MenuFavorites, 1), "");
    EXPECT_FALSE(Main->ProjectOpen());
}

// Without a favourites file the menu shows no entry; a free place, triggered all the same,
// neither asks nor closes the project shown.
TEST_F(MainTest, AnEmptyFavouriteIsNotShownAndKeepsTheProject)
{
    Start();
    // A menu works out the places of its entries when it is laid out, so it is really opened
    // before they are asked for. An empty rectangle then means that the entry takes no room in the
    // menu.
    Main->MenuFavorites->popup(QPoint(0, 0));
    QApplication::processEvents();
    for (QAction* entry : Main->MenuFavorites->actions())
        EXPECT_TRUE(Main->MenuFavorites->actionGeometry(entry).isEmpty()) << entry->objectName().toStdString();
    Main->MenuFavorites->hide();
    Main->SetProjectOpen();
    // Yes would let the project go if the question were asked. An empty list of boxes together
    // with a project still open shows that the trigger neither asked nor closed anything.
    mUi.answers = {mrYes};
    Main->MenuFavorites->actions()[9]->trigger();
    EXPECT_TRUE(mUi.boxes.empty());
    EXPECT_TRUE(Main->ProjectOpen());
    EXPECT_TRUE(Browser->isVisible());
}

// ---- Languages

// Every caption, text, title and hint of every form and menu.
std::map<std::string, QString> AllTexts()
{
    // The key joins the form's name, the child's name and its address, because many children have
    // no name or share one. Two collections can therefore be compared only while the same forms
    // are alive, as before and after a language switch.
    std::map<std::string, QString> texts;
    for (QWidget* form : QApplication::topLevelWidgets()) {
        const std::string prefix = form->objectName().toStdString() + ".";
        texts[prefix + "<title>"] = form->windowTitle();
        for (QObject* child : form->findChildren<QObject*>()) {
            const std::string key = prefix + child->objectName().toStdString() + "@" +
                                    std::to_string(reinterpret_cast<std::uintptr_t>(child));
            // The order of the casts counts: a QMenu is a QWidget too and would lose its title in
            // the last branch. Widgets without a "text" or "title" property give an empty string
            // there, so each kind of control can be read in the same way.
            if (auto* action = qobject_cast<QAction*>(child))
                texts[key] = action->text() + "|" + action->toolTip();
            else if (auto* menu = qobject_cast<QMenu*>(child))
                texts[key] = menu->title();
            else if (auto* widget = qobject_cast<QWidget*>(child))
                texts[key] = widget->property("text").toString() + "|" + widget->toolTip() + "|" +
                             widget->property("title").toString();
        }
    }
    return texts;
}

TEST_F(MainTest, FrenchThenGermanRestoresEveryText)
{
    Start();
    const std::map<std::string, QString> german = AllTexts();
    Main->FRclick();
    EXPECT_EQ(gLang, 1);
    EXPECT_EQ(ReadBytes(mTemp.File("Language.txt")), "FR\r\n");
    EXPECT_EQ(FromQString(Main->Parameterprfen1->text()), msg8607[1]);
    EXPECT_EQ(FromQString(Main->MenuDatei->title()), msg8104[1]);
    EXPECT_EQ(FromQString(TopLevel(3)->text()), msg8115[1]);
    const std::map<std::string, QString> french = AllTexts();
    // Makes sure that the switch changed something; otherwise the comparison after the return to
    // German would hold without proving anything.
    EXPECT_NE(french, german);
    Main->DEclick();
    EXPECT_EQ(ReadBytes(mTemp.File("Language.txt")), "DE\r\n");
    const std::map<std::string, QString> back = AllTexts();
    // Goes through the texts one by one instead of comparing the two maps as a whole, so a failure
    // names the control that did not get its German text back.
    for (const auto& [key, text] : german) {
        SCOPED_TRACE(key);
        ASSERT_EQ(back.count(key), 1u);
        EXPECT_EQ(back.at(key), text);
    }
}

TEST_F(MainTest, LanguageMenuNamesEachLanguageInItsOwnAndTicksTheChosenOne)
{
    Start();
    struct Row {
        const char* name;
        void (TMain::*click)();
        int32_t lang;
        const char* ticked;
        const char* language; // Language.txt
    };
    // The order makes every step a real change: the start is German, then come Italian, French and
    // German again. Starting with German would leave the first click nothing to switch.
    const Row rows[] = {{"Italian", &TMain::ITclick, 2, "Ital1", "IT\r\n"},
                        {"French", &TMain::FRclick, 1, "Franz1", "FR\r\n"},
                        {"German", &TMain::DEclick, 0, "Deutsch1", "DE\r\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        (Main->*row.click)();
        EXPECT_EQ(gLang, row.lang);
        EXPECT_EQ(ReadBytes(mTemp.File("Language.txt")), row.language);
        EXPECT_EQ(FromQString(Main->Deutsch1->text()), "Deutsch");
        EXPECT_EQ(FromQString(Main->Franz1->text()), "Fran\xE7" "ais");
        EXPECT_EQ(FromQString(Main->Ital1->text()), "Italiano");
        for (const char* item : {"Deutsch1", "Franz1", "Ital1"})
            EXPECT_EQ(Item(item)->isChecked(), std::string(item) == row.ticked) << item;
        EXPECT_EQ(FromQString(Main->Parameterprfen1->text()), msg8607[row.lang]);
    }
    // A language index outside 0 to 2 ticks German.
    gLang = 7;
    ApplyLanguageTexts();
    EXPECT_TRUE(Main->Deutsch1->isChecked());
    EXPECT_FALSE(Main->Franz1->isChecked());
    EXPECT_FALSE(Main->Ital1->isChecked());
}

TEST_F(MainTest, TheLanguageFileOfTheProgramFolderIsReadAtTheFirstShowing)
{
    // Written in small letters on purpose, while the program itself writes "IT": the reading must
    // accept both.
    mTemp.Write("Language.txt", "it\r\n");
    Start();
    EXPECT_EQ(gLang, 2);
    EXPECT_EQ(FromQString(Main->Parameterprfen1->text()), msg8607[2]);
    EXPECT_EQ(FromQString(Browser->windowTitle()), msg8637[2]);
    EXPECT_TRUE(Main->Ital1->isChecked());
}

TEST_F(MainTest, TheBallisticsLabelIsSetAgainWhenTheKernelChoiceCloses)
{
    ChooseKernel();
    Start();
    // A language switch shows the kernel folder's state: no library yet.
    Main->FRclick();
    EXPECT_EQ(FromQString(Browser->LabelDLLinfo->text()), "---");
    // The library appears only now, after the label was last set. The label still shows the old
    // state until the kernel dialog has been opened and closed.
    mTemp.Write("kernel/baldll_kivo.so", "");
    // Arranged before the entry is triggered, because the modal dialog holds the call until it is
    // closed. Cancel is enough: the label must be renewed even if no other kernel was chosen. Its
    // text is then the French one, as the language was switched above.
    test_support::AnswerNextModal([](QWidget* form) {
        ASSERT_EQ(form, FrmVersion);
        FrmVersion->ButtonCancel->click();
    });
    Main->VersionRechenkern1->trigger();
    EXPECT_FALSE(FrmVersion->isVisible());
    EXPECT_EQ(FromQString(Browser->LabelDLLinfo->text()), msg8040[1]);
}

// ---- Browser windows

TEST_F(MainTest, BrowserWithAndWithoutTheAdditionalInformation)
{
    Start();
    Main->BrowserOhneZusatzClick();
    EXPECT_TRUE(Browser->isVisible());
    EXPECT_FALSE(FormMoreInfo->isVisible());
    EXPECT_FALSE(FormMoreInfo->mShownOnDemand);

    // Moved away from the place given by the first showing, so that the other window must follow
    // the browser's present position and not a remembered one.
    Browser->move(200, 150);
    Main->BrowserMitZusatzClick();
    const QRect browser = Browser->frameGeometry();
    EXPECT_TRUE(FormMoreInfo->isVisible());
    EXPECT_TRUE(FormMoreInfo->mShownOnDemand);
    // In Qt bottom() is the last row inside the frame, so one leads to the first row below it and
    // three more are the gap. A frame whose last row is 549 puts the window at 553.
    EXPECT_EQ(FormMoreInfo->frameGeometry().topLeft(), QPoint(browser.left(), browser.bottom() + 1 + 3));
    // On the first page only the comment is offered.
    EXPECT_FALSE(FormMoreInfo->MemoComment->isHidden());
    EXPECT_TRUE(FormMoreInfo->Edits[0]->isHidden());
}

TEST_F(MainTest, MaximisingKeepsTheBrowserWindowsInFrontAndRestoringReleasesThem)
{
    Start();
    const auto onTop = [](QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    Main->SetProjectOpen();
    Main->BrowserMitZusatzClick();
    ASSERT_TRUE(FormMoreInfo->isVisible());
    ASSERT_FALSE(onTop(Browser));
    Main->showMaximized();
    EXPECT_TRUE(onTop(Browser));
    EXPECT_TRUE(onTop(FormMoreInfo));
    // Qt hides a window when its flags are changed. The stay-on-top switch therefore has to show
    // the window again, and this check and the one after showNormal catch a switch that forgets
    // it.
    EXPECT_TRUE(FormMoreInfo->isVisible()) << "a shown window stays shown";
    Main->showNormal();
    EXPECT_FALSE(onTop(Browser));
    EXPECT_FALSE(onTop(FormMoreInfo));
    EXPECT_TRUE(FormMoreInfo->isVisible());
}

// ---- Closing

TEST_F(MainTest, TheCloseQueryMayRefuseAndAnAcceptedCloseWritesTheFavourites)
{
    const std::string a = mTemp.Write("data/a.wlp", "");
    Start();
    // Changes the menu alone; the file does not exist until a close is accepted. That is what
    // makes its absence after each refused close a meaningful check.
    MoveFavouriteToTop(Main->MenuFavorites, a);
    // The question is asked about a project shown (without one there is nothing to save).
    Main->SetProjectOpen();
    // Cancel refuses: the window stays and nothing is written.
    mUi.answers = {mrCancel};
    EXPECT_FALSE(Main->close());
    EXPECT_TRUE(Main->isVisible());
    EXPECT_FALSE(fs::exists(FavouritesFile()));
    ASSERT_EQ(mUi.boxes.size(), 1u);
    EXPECT_EQ(mUi.boxes[0].text, msg8430.Text());

    // Yes with a save that fails keeps the program open.
    CQelBrowser::Instance().SetProjectFile(mTemp.File("no such folder/a.wlp"));
    // Emptied so that the two boxes counted below belong to this attempt. The project's folder
    // does not exist, so the save chosen with Yes must fail and the close is refused a second
    // time.
    mUi.boxes.clear();
    mUi.answers = {mrYes};
    EXPECT_FALSE(Main->close());
    EXPECT_TRUE(Main->isVisible());
    EXPECT_FALSE(fs::exists(FavouritesFile()));
    ASSERT_EQ(mUi.boxes.size(), 2u) << "the question, then the failed write";
    EXPECT_EQ(mUi.boxes[1].kind, EBoxKind::OK);

    // No: closes without saving, the favourites are written.
    mUi.answers = {mrNo};
    // A disabled action ignores trigger(), so the entry is enabled by hand to make sure that the
    // close really starts from the menu.
    Main->Beenden1->setEnabled(true);
    Main->Beenden1->trigger();
    EXPECT_FALSE(Main->isVisible());
    // The file has one line for each of the ten places, empty places included, and then one more
    // empty line. With a single favourite that is its path followed by eleven line ends in all:
    // its own, nine for the free places and the closing one.
    std::string expected = a + "\r\n";
    for (int i = 1; i < 10; ++i)
        expected += "\r\n";
    EXPECT_EQ(ReadBytes(FavouritesFile()), expected + "\r\n");
}

TEST_F(MainTest, ClosingTheMainWindowEndsTheMessageLoop)
{
    Start();
    mUi.answers = {mrNo};
    // The exit is only reached when the close left the loop running. It belongs to this test
    // (dropped with `leftRunning`): once the loop has ended it must not end the next test's
    // dialogs.
    QObject leftRunning;
    // The close has to happen inside the running loop, so a timer starts it once exec() is at
    // work. If the close fails to end the loop, the inner timer ends it with 7, and the test fails
    // on the code instead of hanging.
    QTimer::singleShot(0, [&leftRunning] {
        Main->close();
        QTimer::singleShot(0, &leftRunning, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(Main->isVisible());
}

// ---- The exception display

TEST_F(MainTest, TheExceptionDisplayShowsWhatReachesTheEventLoop)
{
    Create();
    struct Row {
        const char* name;
        // Stands for the delivery of one event. Its return value is what the display passes
        // through when nothing is thrown.
        std::function<bool()> deliver;
        std::string text;
    };
    // One row for each way an error can describe itself: by its text, by a code with a name and a
    // number in brackets, by a code alone, or not at all. Code 97 with "QelBrowser" and 12 gives
    // "CErr 97 (QelBrowser, 12)"; the thrown integer still brings up a box, but an empty one.
    const Row rows[] = {
        {"a message", [] () -> bool { throw EInOutError("Datei nicht gefunden"); }, "Datei nicht gefunden"},
        {"a front-end error without text", [] () -> bool { throw CErr(97, "QelBrowser", 12); }, "CErr 97 (QelBrowser, 12)"},
        {"a bare code", [] () -> bool { ThrowCode(88); }, "CErrCode 88"},
        {"no exception at all", [] () -> bool { throw 5; }, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mUi.boxes.clear();
        // An exception must end here: the call returns false and the test goes on. Were it let
        // through, it would leave the event loop, which Qt does not support.
        EXPECT_FALSE(DeliverShowingExceptions(row.deliver));
        ASSERT_EQ(mUi.boxes.size(), 1u);
        EXPECT_EQ(mUi.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(mUi.boxes[0].text, row.text);
        EXPECT_EQ(mUi.boxes[0].caption, GetExeBaseName());
    }
    mUi.boxes.clear();
    // The counterpart without an exception: the result of the delivery comes back unchanged and no
    // box appears.
    EXPECT_TRUE(DeliverShowingExceptions([] { return true; }));
    EXPECT_TRUE(mUi.boxes.empty());
}

} // namespace
