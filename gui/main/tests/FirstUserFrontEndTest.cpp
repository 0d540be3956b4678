// What a first user meets, on the forms the start-up makes (offscreen platform, the front
// end's folder a temporary one): the language switch reaching the layer-colour menu, the
// map-picture hint and every other routine row of the language tables; the menus without a
// project; Qt's own dialogs in the chosen language; a file the desktop cannot open; the
// coordinate window painted when it comes back; the programs' output in a fixed-pitch font.
#include "gui/main/Main.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/ThreadMachine.h"
#include "foundation/VersionInfo.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/AboutBox.h"
#include "gui/main/Browser.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/DesktopOpenerStandIn.h"
#include "platform/Paths.h"
#include "platform/tests/support/TempFolder.h"
#include "gui/main/tests/support/FrontEndReset.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScriptedUi;
using test_support::TempFolder;

void FuSetArguments(const std::vector<std::string>& parameters)
{
    std::vector<const char*> argv{"GUIquarvel"};
    for (const std::string& p : parameters)
        argv.push_back(p.c_str());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
    RearmCommandLineProject();
}

// Answers the next file dialog: `check` sees it first; then the file is chosen, or the
// dialog cancelled when `file` is empty.
void FuAnswerFileDialog(const std::string& file, std::function<void(QFileDialog&)> check = {})
{
    test_support::AnswerNextModal([file, check](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (check)
            check(*dialog);
        if (file.empty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(ToQString(platform::FolderPart(file)));
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQString(platform::NamePart(file)));
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

class FirstUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        front_end_test::WriteMeteoFileLists(mTemp);
        gLang = 0;
        InstallMainWindowSeams();
        FuSetArguments({});
    }

    void TearDown() override
    {
        front_end_test::ResetFrontEnd();
        FuSetArguments({});
    }

    // The start-up's forms, boxes answered by the script, then the main window's first
    // showing (which reads the language file of the program folder).
    void Start()
    {
        CreateAllForms(mTemp.Folder());
        SetUiServices(&mUi);
        Main->show();
    }

    // The example project in "data/" with its kernel folder "kernel/", chosen, opened from
    // the command line at the first showing.
    void StartWithTheExample()
    {
        const std::string example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal().string();
        fs::create_directories(mKernel);
        fs::copy(example + "/Programm", mKernel, fs::copy_options::recursive);
        fs::copy(example + "/Projekt", mTemp.File("data"), fs::copy_options::recursive);
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", "#!/bin/sh\nexit 0\n");
        chmod(kernel.c_str(), 0755);
        mTemp.Write("Paths.txt", mTemp.File("data/") + "\r\n" + kernel + "\r\n");
        mTemp.Write("Version.txt", "quarvel_Kernel\r\n\r\n");
        FuSetArguments({mTemp.File("data/Schiessanlage.wlp")});
        Start();
        for (const auto& box : mUi.boxes)
            ADD_FAILURE() << box.caption << " / " << box.text;
        ASSERT_TRUE(Main->ProjectOpen());
    }

    static QAction* TopLevel(int index) { return Main->menuBar()->actions().at(index); }

    QApplication& mApp = test_support::TestApp();
    TempFolder mTemp{"first-user"};
    const std::string mKernel = mTemp.File("kernel/");
    ScriptedUi mUi;
};

// ---- Languages

// The five entries of the layer-colour menu in the language.
void FuExpectStyleMenu(QMenu* menu, int lang)
{
    const Alangu* rows[] = {&msg8443, &msg8444, &msg8445, &msg8446, &msg8447};
    ASSERT_GE(menu->actions().size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FromQString(menu->actions()[i]->text()), (*rows[i])[lang]) << "entry " << i;
}

TEST_F(FirstUserTest, TheLayerColourMenuSpeaksTheLanguageFromTheFirstShowingOn)
{
    mTemp.Write("Language.txt", "FR\r\n");
    Start();
    // The one menu of the register pages belongs to the browser window.
    auto* menu = Browser->findChild<QMenu*>("ColorStyleMenu");
    ASSERT_NE(menu, nullptr);
    FuExpectStyleMenu(menu, 1);
    Main->ITclick();
    FuExpectStyleMenu(menu, 2);
    Main->DEclick();
    FuExpectStyleMenu(menu, 0);
    Main->FRclick();
    FuExpectStyleMenu(menu, 1);
}

TEST_F(FirstUserTest, TheMapPictureHintStaysWhileAPictureIsNamed)
{
    Start();
    auto* picture = Browser->findChild<TQelFileN_b*>("QelFileN2");
    auto* memo = Browser->findChild<QPlainTextEdit*>("MemoGeoTiffHint");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(memo, nullptr);
    picture->SetCaption("Karte.tif");
    memo->setPlainText("Hinweis zum Kartenbild");
    memo->show();
    Main->FRclick();
    EXPECT_FALSE(memo->isHidden()) << "a picture is named: the hint stays";
    EXPECT_EQ(FromQString(memo->toPlainText()), msg8032[1]);
    Main->ITclick();
    EXPECT_FALSE(memo->isHidden());
    EXPECT_EQ(FromQString(memo->toPlainText()), msg8032[2]);
    // No picture: hidden at the next switch.
    picture->SetCaption("");
    Main->DEclick();
    EXPECT_TRUE(memo->isHidden());
}

// The rows of the language tables that run a routine, each on the control it serves.
TEST_F(FirstUserTest, EveryRoutineRowReachesItsRealControl)
{
    TempFolder kernel;
    kernel.Write("baldll_kivo.so", "");
    Start();
    // A temporary entry of the map's tool menu, as a selection on the map adds one.
    QMenu* tools = gTmpMenu.Parent();
    ASSERT_NE(tools, nullptr);
    const qsizetype toolCount = tools->actions().size();
    ASSERT_GE(toolCount, 11);
    gTmpMenu.AddTempItem([] {}, "Punkte verschieben");
    ASSERT_EQ(tools->actions().size(), toolCount + 1);
    ShowBallisticsLibraryState(kernel.Folder());
    ASSERT_EQ(FromQString(Browser->LabelDLLinfo->text()), msg8040[0]);

    Main->FRclick();

    // The ballistics label tells the state of the run's kernel folder (none is chosen here):
    // "---" in purple.
    EXPECT_EQ(Browser->LabelDLLinfo->text(), "---");
    EXPECT_EQ(Browser->LabelDLLinfo->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    // The map's tool menu: the temporary entry gone, the eleven tools renamed.
    const Alangu* toolRows[] = {&msg8407, &msg8408, &msg8409, &msg8410, &msg8411, &msg8412,
                                &msg8413, &msg8414, &msg8415, &msg8416, &msg8417};
    ASSERT_EQ(tools->actions().size(), toolCount);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(FromQString(tools->actions()[i]->text()), (*toolRows[i])[1]) << "tool " << i;
    // The run-time menus and the page menu's entries.
    EXPECT_EQ(FromQString(TopLevel(3)->text()), msg8115[1]);
    EXPECT_EQ(FromQString(TopLevel(4)->text()), msg8116[1]);
    const Alangu* pageRows[] = {&msg8010, &msg8011, &msg8012, &msg8013, &msg8014, &msg8015, &msg8016, &msg8017,
                                &msg8018, &msg8019, &msg8020, &msg8021, &msg8022, &msg8023};
    const QList<QAction*> pages = TopLevel(3)->menu()->actions();
    ASSERT_GE(pages.size(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(FromQString(pages[i]->text()), (*pageRows[i])[1]) << "page " << i;
    // The about box's version line.
    EXPECT_EQ(FromQString(AboutBox->MemoGUIversionInfo->toPlainText()), FrmVersion->GetGuiVersionText());
    // The meteo page's file list of the language.
    auto* meteo = Browser->findChild<QComboBox*>("ComboBox3");
    ASSERT_NE(meteo, nullptr);
    ASSERT_GE(meteo->count(), 1);
    EXPECT_EQ(FromQString(meteo->itemText(0)), "Meteo1.txt=M\xE9t\xE9o standard");
    // The layer-colour menu.
    FuExpectStyleMenu(Browser->findChild<QMenu*>("ColorStyleMenu"), 1);
}

// Qt's own dialogs: the button texts come from Qt's translation of the language.
TEST_F(FirstUserTest, QtsOwnDialogsSpeakTheChosenLanguage)
{
    Start();
    struct Row {
        void (TMain::*click)();
        const char* cancel; // UTF-8, as Qt's translation gives it
    };
    const Row rows[] = {{&TMain::FRclick, "Annuler"}, {&TMain::ITclick, "Annulla"}, {&TMain::DEclick, "Abbrechen"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cancel);
        (Main->*row.click)();
        QString cancel;
        FuAnswerFileDialog("", [&cancel](QFileDialog& dialog) {
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        });
        Main->DateiansehenClick();
        EXPECT_EQ(cancel.remove('&'), QString::fromUtf8(row.cancel));
    }
}

// ---- Menus without a project

TEST_F(FirstUserTest, AfterClosingTheProjectOnlyDateiAndOptionenAreUsable)
{
    StartWithTheExample();
    // With the project: the page menu, and on a page of several elements the element menu.
    EXPECT_TRUE(TopLevel(3)->isEnabled());
    Main->NchsteSeite1->trigger();
    ASSERT_EQ(CQelBrowser::Instance().CurrentPage(), 1u);
    EXPECT_TRUE(TopLevel(4)->isEnabled());

    mUi.answers = {mrNo};
    Main->Projektschliessen1->trigger();
    ASSERT_FALSE(Main->ProjectOpen());
    const QList<QAction*> menus = Main->menuBar()->actions();
    for (QAction* menu : menus) {
        if (!menu->isVisible())
            continue;
        SCOPED_TRACE(FromQString(menu->text()));
        const bool kept = menu == Main->MenuDatei->menuAction() || menu == Main->Optionen1->menuAction() ||
                          menu == Main->MenuFavorites->menuAction() || menu == Main->Info1;
        EXPECT_EQ(menu->isEnabled(), kept);
    }
    // No page can be chosen for the hidden browser.
    EXPECT_FALSE(TopLevel(3)->isEnabled());
    EXPECT_FALSE(TopLevel(4)->isEnabled());
}

// ---- The example's ground areas

// The names of the area elements of a ground-cover page (the empty last element left out).
std::vector<std::string> FuAreaNames(const std::string& key)
{
    std::vector<std::string> names;
    CQelGroup* group = CQelBrowser::Instance().FindGroup(key);
    if (group == nullptr)
        return names;
    for (const auto& element : group->Elements()) {
        std::string name;
        if (CQelSub* field = CQelBrowser::FindField(element.get(), "Name"))
            field->GetString(name);
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

TEST_F(FirstUserTest, EachGroundAreaOfTheExampleIsOnThePageOfItsCategory)
{
    StartWithTheExample();
    const std::vector<std::pair<std::string, std::vector<std::string>>> pages = {
        {"Wald", {"Wald Chrattenhalde"}},
        {"Fels", {"Fels Gugger"}},
        {"Wasser", {}},
        {"Poroes", {}},
        {"Versiegelt", {"Kiesplatz Schiessstand"}},
    };
    for (const auto& [key, names] : pages)
        EXPECT_EQ(FuAreaNames(key), names) << key;
}

// ---- A file the desktop cannot open

// The box says that no program could show the file, gives the viewer's own reason (what it
// wrote to standard error, its last lines) and names the file to open by hand; an opener that
// says nothing is reported with its exit code. In each language.
TEST_F(FirstUserTest, ViewingAFileWithoutAViewerIsReported)
{
    Start();
    const std::string file = mTemp.Write("data/Notiz.txt", "Text\r\n");
    const struct {
        int language;
        std::string complaint;
        std::string reason;
    } rows[] = {
        {0, "/usr/bin/xdg-open: 882: x-terminal-emulator: not found\n",
         "/usr/bin/xdg-open: 882: x-terminal-emulator: not found"},
        {1, "gio: file:///data/Notiz.txt: Aucune application n\xE2\x80\x99" "est enregistr\xC3\xA9" "e\n",
         "gio: file:///data/Notiz.txt: Aucune application n\x92" "est enregistr\xE9" "e"},
        {2, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        gLang = row.language;
        test_support::DesktopOpenerStandIn noViewer(3, "", row.complaint);
        const std::size_t before = mUi.boxes.size();
        FuAnswerFileDialog(file);
        Main->DateiansehenClick();
        ASSERT_TRUE(noViewer.WaitForOpened(1));
        EXPECT_EQ(noViewer.Opened(), std::vector<std::string>{file});
        ASSERT_TRUE(QTest::qWaitFor([&] { return mUi.boxes.size() > before; }, 20000)) << "no message";
        ASSERT_EQ(mUi.boxes.size(), before + 1);
        const std::string reason = row.reason.empty() ? msg8202.Text() + "3" : row.reason;
        EXPECT_EQ(mUi.boxes.back().text, Format(msg8254a, {"xdg-open", reason, file}));
    }
    gLang = 0;
}

TEST_F(FirstUserTest, EditingTheParameterFileWithoutAnEditorIsReported)
{
    Start();
    const std::string file = mTemp.Write("data/Parameter.txt", "Rechenmodus   1\r\n");
    test_support::DesktopOpenerStandIn noEditor(1);
    FormParameterCheck->Init(file);
    FormParameterCheck->show();
    // The check of the shown file has its own boxes (keys missing) once the dialog is up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormParameterCheck));
    const std::size_t before = mUi.boxes.size();
    FormParameterCheck->ButtonCallEdtor->click();
    ASSERT_TRUE(noEditor.WaitForOpened(1));
    EXPECT_EQ(noEditor.Opened(), std::vector<std::string>{file});
    ASSERT_TRUE(QTest::qWaitFor([&] { return mUi.boxes.size() > before; }, 20000)) << "no message";
    ASSERT_EQ(mUi.boxes.size(), before + 1);
    EXPECT_EQ(mUi.boxes.back().text, Format(msg8254a, {"xdg-open", msg8202.Text() + "1", file}));
    EXPECT_TRUE(FormParameterCheck->ButtonCallEdtor->isEnabled());
    FormParameterCheck->hide();
}

TEST_F(FirstUserTest, WithoutAnyOpenerTheStartItselfIsReported)
{
    Start();
    const std::string file = mTemp.Write("data/Notiz.txt", "Text\r\n");
    const char* path = getenv("PATH");
    const std::string oldPath = path != nullptr ? path : "";
    // A PATH where no opener can be found.
    setenv("PATH", mTemp.File("nothing").c_str(), 1);
    const std::size_t before = mUi.boxes.size();
    FuAnswerFileDialog(file);
    Main->DateiansehenClick();
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_EQ(mUi.boxes.size(), before + 1) << "reported at once";
    EXPECT_EQ(mUi.boxes.back().text, Format(msg8254a, {"xdg-open", "No such file or directory", file}));
}

// ---- The coordinate window

// Counts the paintings of a widget.
class FuPaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(FirstUserCoordinateWindow, PaintsItselfWheneverItIsExposedAgain)
{
    test_support::TestApp();
    TViewKoord window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    FuPaintCounter counter;
    window.Edit1->installEventFilter(&counter);
    // The window manager gives the window back after the main window came back: the window
    // system only exposes it. What it kept from before may be lost, so it paints anew.
    QExposeEvent exposed(QRegion(QRect(QPoint(0, 0), window.size())));
    QCoreApplication::sendEvent(window.windowHandle(), &exposed);
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1) << "an exposure paints the coordinates anew";
    // Hidden and shown again, as around a calculation run.
    const int before = counter.paints;
    window.hide();
    QApplication::processEvents();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    EXPECT_GT(counter.paints, before);
    window.Edit1->removeEventFilter(&counter);
}

// ---- The output window of started programs

TEST(FirstUserProcessOutput, TheProgramsTextIsShownInAFixedPitchFont)
{
    test_support::TestApp();
    TFormProcessOutput form;
    // Measured as the window draws its lines, glyphs from fallback fonts included.
    const QFontMetrics metrics(form.MemoOutput->font());
    const QString family = QFontInfo(form.MemoOutput->font()).family();
    // Every character the programs can print (their console text is Windows-1252) takes the
    // room of a digit. The soft hyphen is left out: Qt draws it only at a line break.
    const int digits = metrics.horizontalAdvance("|00000000|");
    for (int code = 0x20; code <= 0xFF; ++code) {
        const std::string byte(1, static_cast<char>(code));
        const QString character = ToQString(byte);
        if (code == 0xAD || character.size() != 1 ||
            character[0].category() == QChar::Other_Control)
            continue;
        EXPECT_EQ(metrics.horizontalAdvance("|" + character.repeated(8) + "|"), digits)
            << "character 0x" << std::hex << code << " in " << family.toStdString();
    }
    // The kernel's title boxes and count lines line up, umlauts among them.
    const std::vector<QString> frame = {
        "+--------------------------------+",
        "|   Beginn Resultatverarbeitung  |",
        QString::fromUtf8("|  484 Teilquellen-Empf\xC3\xA4ngerpaare|"),
        QString::fromUtf8("|  Geb\xC3\xA4udedatei, Prim\xC3\xA4rfl\xC3\xA4" "chen   |"),
        "|  484 von  484  100.0 %, noch   |",
        "|           dddd:hh:mm:ss        |",
    };
    for (const QString& line : frame) {
        ASSERT_EQ(line.size(), frame[0].size()) << line.toStdString();
        EXPECT_EQ(metrics.horizontalAdvance(line), metrics.horizontalAdvance(frame[0]))
            << line.toStdString() << " in " << family.toStdString();
    }
}

} // namespace
