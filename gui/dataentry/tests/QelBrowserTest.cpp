// The browser model on a small form registered by the test: three registered pages (the
// global data, sources and a page that is never written) and a last page left unregistered,
// with every field kind. Boxes are scripted, file dialogs are the real ones.
#include "gui/dataentry/QelBrowser.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/tests/support/FileSizeLimit.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "gui/core/base_b.h"
#include "gui/core/dan_b.h"
#include "gui/dataentry/ColorStyle.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelDbEl_b.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelPrefs_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelRegister.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/ChooserKeys.h"
#include "gui/dataentry/tests/support/QelTestHosts.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::AnswerNextModal;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

constexpr int cDbIndex = 3;

// A small fictional database: one line per element, "group<TAB>ident<TAB>name<TAB>comment".
class CLineDb : public CQelDb {
public:
    std::string GetExt() override { return "txt"; }
    std::string GetTitle() override { return "Waffe"; }
    bool FillList(const std::string& file, std::vector<std::string>& idents, std::vector<std::string>& names,
                  std::vector<int32_t>& groups, std::vector<std::string>& comments) override
    {
        ++fills;
        const std::string text = ReadBytes(file);
        if (text.empty())
            return false;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            std::vector<std::string> parts(1);
            for (std::size_t i = start; i < end; ++i) {
                if (text[i] == '\t')
                    parts.emplace_back();
                else
                    parts.back() += text[i];
            }
            if (parts.size() == 4) {
                groups.push_back(std::stoi(parts[0]));
                idents.push_back(parts[1]);
                names.push_back(parts[2]);
                comments.push_back(parts[3]);
            }
            start = end + 1;
        }
        return true;
    }
    void GetGroupNames(std::vector<std::string>& groupNames) override { groupNames = {"Gewehre", "leer", "Kanonen"}; }
    int fills = 0;
};

CLineDb& Database()
{
    static CLineDb db;
    return db;
}

class CListDialog : public CQelDbDialog {
public:
    CListDialog() : mRows(new QListWidget(this)) { Elements.Bind(mRows); }
    QListWidget* Rows() override { return mRows; }

private:
    QListWidget* mRows;
};

// The test form: a main window with three menus of its own and a page control.
struct RForm {
    QMainWindow window;
    QMenuBar* bar = nullptr;
    QTabWidget* pages = nullptr;
    TQelPrefs_b prefs;
    // Page 0: global data.
    TQelReg_b* regGlobal = nullptr;
    TQelString_b* globalName = nullptr;
    TQelFileN_b* topo = nullptr;
    TQelDbPath_b* db = nullptr;
    // Page 1: sources.
    TQelReg_b* regSource = nullptr;
    TQelString_b* name = nullptr;
    TQelReal_b* height = nullptr;
    TQelKoor_b* koor = nullptr;
    TQelDbEl_b* weapon = nullptr;
    TQelString_b* comment = nullptr;
    TQelPoly_b* line = nullptr;
    TQelPoly_b* hiddenLine = nullptr;
    // Page 2: never written.
    TQelReg_b* regBuildings = nullptr;
    TQelString_b* buildingName = nullptr;
    TQelReal_b* buildingHeight = nullptr;

    RForm()
    {
        bar = window.menuBar();
        bar->addMenu("&Datei");
        bar->addMenu("&Bearbeiten");
        bar->addMenu("&Ansicht");
        pages = new QTabWidget(&window);
        window.setCentralWidget(pages);
        prefs.PageControl = pages;
        prefs.MainMenu = bar;
        prefs.Filter = "*.wlp|*.WLP|*.txt|*.TXT";
        prefs.DefaultExt = "wlp";
        QWidget* p0 = Page("Global");
        regGlobal = Reg(p0, "Globale Daten", "Globale_Daten", true, true);
        globalName = String(p0, "Name");
        topo = new TQelFileN_b(p0);
        topo->nDanKey = "Topo";
        topo->nExtension = "txt";
        db = new TQelDbPath_b(p0);
        db->nDanKey = "QuellenDb";
        db->nGetQelDb = cDbIndex;
        db->nRW = true;
        db->nHasBasePath = true;
        QWidget* p1 = Page("Quellen");
        regSource = Reg(p1, "Quellen", "Quelle", true, false);
        name = String(p1, "Name");
        height = new TQelReal_b(p1);
        height->nDanKey = "Hoehe";
        koor = new TQelKoor_b(p1);
        koor->nDanKey = "Koor";
        koor->resize(141, 20);
        weapon = new TQelDbEl_b(p1);
        weapon->nDanKey = "Waffe";
        weapon->nQelDbPath = db;
        comment = String(p1, "Bemerkung");
        comment->nComment = true;
        line = new TQelPoly_b(p1);
        line->nDanKey = "Linie";
        line->nRW = true;
        hiddenLine = new TQelPoly_b(p1);
        hiddenLine->nDanKey = "KoorSch";
        QWidget* p2 = Page("Gebaeude");
        regBuildings = Reg(p2, "Gebäude", "Gebaeude", false, false);
        buildingName = String(p2, "Name");
        buildingHeight = new TQelReal_b(p2);
        buildingHeight->nDanKey = "Hoehe";
        Page("Strasse");
    }

    QWidget* Page(const char* caption)
    {
        auto* page = new QWidget;
        pages->addTab(page, caption);
        return page;
    }
    static TQelReg_b* Reg(QWidget* page, const char* caption, const char* key, bool rw, bool single)
    {
        auto* reg = new TQelReg_b(page);
        reg->setText(QString::fromUtf8(caption));
        reg->nDanKey = key;
        reg->nRW = rw;
        reg->nSinglePage = single;
        return reg;
    }
    static TQelString_b* String(QWidget* page, const char* key)
    {
        auto* edit = new TQelString_b(page);
        edit->nDanKey = key;
        edit->SetText("designed");
        return edit;
    }

    void Register()
    {
        QelRegisterBegin(pages, &prefs);
        QelRegisterPage(pages->widget(0), regGlobal);
        QelRegisterString(globalName);
        QelRegisterFileN(topo);
        QelRegisterDbPath(db);
        QelRegisterPage(pages->widget(1), regSource);
        QelRegisterString(name);
        QelRegisterReal(height);
        QelRegisterKoor(koor);
        QelRegisterDbEl(weapon);
        QelRegisterString(comment);
        QelRegisterPoly(line);
        QelRegisterPoly(hiddenLine);
        QelRegisterPage(pages->widget(2), regBuildings);
        QelRegisterString(buildingName);
        QelRegisterReal(buildingHeight);
        QelRegisterEnd();
    }
};

class QelBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gQelDbFuns.Set(cDbIndex, &Database());
        SetQelDbDialogFactory([] { return new CListDialog; });
        fs::create_directories(mTemp.Path() / "bin");
        fs::create_directories(mTemp.Path() / "Proj");
        SetPathsFileFolder(mTemp.File("bin/"));
        mTemp.Write("bin/Paths.txt", mTemp.File("Proj/") + "\r\n" + mTemp.File("bin/") + "\r\n");
        mForm = std::make_unique<RForm>();
        mForm->Register();
    }
    void TearDown() override
    {
        // The browser and the map switch outlive the test: leave them as a fresh program has
        // them, so that later tests in the same process start clean.
        CQelBrowser::Instance().SetProjectFile("");
        CQelBrowser::Instance().Groups().clear();
        SetMapSwitch(true);
        mForm.reset();
        SetPathsFileFolder("");
        SetQelDbDialogFactory(nullptr);
    }

    CQelBrowser& Browser() { return CQelBrowser::Instance(); }
    static void Type(QLineEdit* edit, const char* text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static std::vector<std::string> Captions(QMenu* menu)
    {
        std::vector<std::string> captions;
        for (QAction* action : menu->actions())
            captions.push_back(FromQString(action->text()));
        return captions;
    }
    std::string ProjectFile() const { return mTemp.File("Proj/p.wlp"); }

    TempFolder mTemp;
    std::unique_ptr<RForm> mForm;
};

TEST_F(QelBrowserTest, RegistrationBuildsOneGroupPerPageInCallOrder)
{
    CQelBrowser& browser = Browser();
    ASSERT_EQ(browser.Groups().size(), 3u);
    EXPECT_EQ(browser.CurrentPage(), 0u);
    EXPECT_TRUE(mForm->pages->tabBar()->isHidden());
    std::vector<std::string> keys;
    for (const CQelGroup& group : browser.Groups()) {
        EXPECT_EQ(group.Elements().size(), 1u);
        keys.push_back(group.GetKey());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Globale_Daten", "Quelle", "Gebaeude"}));
    std::vector<std::string> fieldKeys;
    for (const auto& field : browser.Groups()[1].Elements().front()->Fields())
        fieldKeys.push_back(field->GetKey());
    EXPECT_EQ(fieldKeys, (std::vector<std::string>{"Name", "Hoehe", "Koor", "Waffe", "Bemerkung", "Linie", "KoorSch"}));
    // The designed texts are gone.
    EXPECT_EQ(mForm->globalName->Text(), "");
    // The layer colours: without a prefs.txt the groups get the default pens, which are
    // written for the next run.
    EXPECT_TRUE(fs::exists(mTemp.Path() / "bin" / "prefs.txt"));
    const auto& pens = CColorStyle::DefaultPens();
    EXPECT_EQ(mForm->regSource->nPenH.Color, pens[1].activeColour);
    EXPECT_EQ(mForm->regSource->nPen.Width, pens[1].passiveWidth);
    EXPECT_EQ(mForm->regBuildings->nCharSize, pens[2].symbolSize);
    EXPECT_EQ(CColorStyle::Instance().PageControl(), mForm->pages);
    // The submenus sit after the window's own three menus.
    const QList<QAction*> menus = mForm->bar->actions();
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(FromQString(menus[3]->text()), msg8115.Text());
    EXPECT_EQ(FromQString(menus[4]->text()), msg8116.Text());
    EXPECT_EQ(Captions(browser.PageMenu().Menu()), (std::vector<std::string>{"Globale Daten", "Quellen", "Geb\xE4ude"}));
    // A single-element page disables the element submenu.
    EXPECT_FALSE(browser.ElementMenu().Menu()->menuAction()->isEnabled());
    browser.ChangePage(1);
    EXPECT_TRUE(browser.ElementMenu().Menu()->menuAction()->isEnabled());
    EXPECT_EQ(mForm->pages->currentIndex(), 1);
}

TEST_F(QelBrowserTest, RegistrationErrors)
{
    auto code = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const CErrCode& error) {
            return error.Code();
        }
        return 0;
    };
    TQelPrefs_b noMenu;
    EXPECT_EQ(code([&] { QelRegisterBegin(mForm->pages, nullptr); }), 44);
    EXPECT_EQ(code([&] { QelRegisterBegin(mForm->pages, &noMenu); }), 44);
    EXPECT_EQ(code([&] { QelRegisterBegin(nullptr, &mForm->prefs); }), 44);
    // A field before any page.
    QelRegisterBegin(mForm->pages, &mForm->prefs);
    TQelString_b lone;
    // The previous registration's prototype is gone with its groups: a new begin has none.
    EXPECT_EQ(code([&] { QelRegisterString(&lone); }), 123);
    // More groups than pages.
    for (int i = 0; i < 5; ++i)
        QelRegisterPage(nullptr, mForm->regBuildings);
    EXPECT_EQ(code([] { QelRegisterEnd(); }), 88);
}

TEST_F(QelBrowserTest, TypedProjectIsSavedAsTheWriterComposesIt)
{
    CQelBrowser& browser = Browser();
    Type(mForm->globalName, "  Anlage Nord ");
    browser.ChangePage(1);
    Type(mForm->name, "Q1");
    Type(mForm->height, "1.5");
    browser.AddElement();
    // An element without name is left out of the file.
    Type(mForm->height, "7");
    browser.AddElement();
    Type(mForm->name, "Q3");
    Type(mForm->comment, "zwei");
    browser.ChangePage(2);
    Type(mForm->buildingName, "Haus");
    browser.SetProjectFile(ProjectFile());
    SetGuiVersionTextHook([] { return std::string("Test 1.0"); });
    bool saved = false;
    {
        // The save names the element it leaves out and is asked to go on.
        ScriptedUi ui({mrYes});
        saved = browser.Save();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        // Q1 has no target line: the run would refuse it in these words, naming the line of
        // the file the check writes aside (its folder is a temporary one; Q3 is not reached).
        const std::string& text = ui.boxes[0].text;
        const std::string head = msg8430b.Text() + "\n\n" + msgBadErrReading.Text();
        const std::string tail = "; " + Format(msg4101g, {20, "Q1", "\xA8ZIEL\xA8"}) + "\n\n" + msg8430e.Text() +
                                 "\n\n" + Format(msg8430d, {2, "Quelle"}) + "\n\n" + msg8430c.Text();
        EXPECT_EQ(text.substr(0, head.size()), head) << text;
        ASSERT_GE(text.size(), tail.size()) << text;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    }
    SetGuiVersionTextHook(nullptr);
    ASSERT_TRUE(saved);

    // The file line by line: header, then per written group two empty lines, the group and
    // count lines, and per element an empty line, its marker and one line per field in field
    // order (the hidden polygon without the write flag has none; the comment is marked "#";
    // a number not given has no value after its TAB; an empty point list has its count line
    // only).
    const auto source = [](const char* sourceName, const char* h, const char* note) {
        return std::string("\r\n\xA8\xA8Quelle\r\n\xA8Name\xA8\t") + sourceName + "\xA8\r\n\xA8Hoehe\xA8\t" + h +
               "\r\n\xA8Koor\xA8\t\r\n\xA8Waffe\xA8\t\xA8\r\n#\xA8" "Bemerkung\xA8\t" + note +
               "\xA8\r\n\xA8Linie\xA8\t0\r\n";
    };
    const std::string composed = msg8466.Text() + "\r\n" + msg8467.Text() + "\r\n" + msg8468.Text() +
                                 "Test 1.0\r\n\r\n\xA8Start\xA8\r\n"
                                 "\r\n\r\n\xA8\xA8\xA8Globale_Daten\r\n\xA8N\xA8\t1\r\n"
                                 "\r\n\xA8\xA8Globale_Daten\r\n\xA8Name\xA8\tAnlage Nord\xA8\r\n"
                                 "\xA8Topo\xA8\t\xA8\r\n\xA8QuellenDb\xA8\t\xA8\r\n"
                                 "\r\n\r\n\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t2\r\n" +
                                 source("Q1", "1.5", "") + source("Q3", "", "zwei");
    EXPECT_EQ(ReadBytes(ProjectFile()), composed);

    // The same values through the writer, in the order of the groups and fields.
    const std::string expected = mTemp.File("expected.wlp");
    {
        CDvisitWrite writer;
        ASSERT_TRUE(writer.Open(expected, false));
        std::string text;
        double number = 0;
        CV2 point{0, 0};
        writer.BeginGroup("Globale_Daten", 1);
        writer.NewElement();
        text = "Anlage Nord";
        writer.VisitString("Name", text);
        text = "";
        writer.VisitString("Topo", text);
        writer.VisitString("QuellenDb", text);
        writer.BeginGroup("Quelle", 2);
        for (const auto& [sourceName, h, note] : {std::tuple{"Q1", 1.5, ""}, std::tuple{"Q3", 0.0, "zwei"}}) {
            writer.NewElement();
            text = sourceName;
            writer.VisitString("Name", text);
            number = h != 0 ? h : std::nan("");
            writer.VisitReal("Hoehe", number);
            point = CV2{std::nan(""), std::nan("")};
            writer.VisitV2("Koor", point);
            text = "";
            writer.VisitString("Waffe", text);
            text = note;
            writer.MarkComment();
            writer.VisitString("Bemerkung", text);
            AV2 noPoints;
            writer.VisitV2Vec("Linie", noPoints);
        }
        ASSERT_TRUE(writer.Close());
    }
    // The header's version text aside, the writer composes the same file.
    const std::string written = ReadBytes(ProjectFile());
    const std::size_t start = written.find("\xA8Start\xA8");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(written.substr(start), ReadBytes(expected).substr(ReadBytes(expected).find("\xA8Start\xA8")));
}

// A save on a full disk (the file cannot be made, or only part of it written) names the file
// and the cause in the user's language; the old file stays as it was and no temporary is left.
TEST_F(QelBrowserTest, SaveOnAFullDiskNamesTheCauseAndKeepsTheOldFile)
{
    test_support::SmallFileSystem disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "a file system of its own needs root";
    Type(mForm->globalName, "Anlage Nord");
    const std::string project = disk.Folder() + "p.wlp";
    test_support::WriteBytes(project, "stored");
    Browser().SetProjectFile(project);
    const char* const causes[] = {" (kein Speicherplatz mehr auf dem Datentr\xE4ger)",
                                  " (plus d'espace libre sur le support de donn\xE9" "es)",
                                  " (spazio esaurito sul supporto dati)"};
    // Nothing free: the file cannot take its first block; a page free: the file is made and
    // its first part written, the rest not (a long name makes the project larger than a page).
    for (const bool partly : {false, true}) {
        if (partly)
            mForm->globalName->setText(QString(6000, 'N'));
        ASSERT_TRUE(disk.FillLeaving(partly ? 4096 : 0));
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(std::to_string(partly) + " " + std::to_string(lang));
            gLang = lang;
            ScriptedUi ui;
            EXPECT_FALSE(Browser().Save());
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, msgWriteErr[lang] + project + causes[lang]);
            EXPECT_EQ(ui.boxes[0].caption, msgError[lang]);
            EXPECT_EQ(ReadBytes(project), "stored");
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(disk.Path()))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"Fuellung.bin", "p.wlp"}));
        }
        fs::remove(disk.Path() + "/Fuellung.bin");
    }
    gLang = 0;
}

TEST_F(QelBrowserTest, SaveIntoAVanishedFolderFailsAndTellsIt)
{
    fs::create_directories(mTemp.Path() / "Gone");
    Browser().SetProjectFile(mTemp.File("Gone/p.wlp"));
    fs::remove_all(mTemp.Path() / "Gone");
    ScriptedUi ui;
    EXPECT_FALSE(Browser().Save());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msgWriteErr.Text() + mTemp.File("Gone/p.wlp") + " (Verzeichnis fehlt)");
    EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
    // The close query's Yes then keeps the program open.
    ScriptedUi yes({mrYes});
    bool canClose = true;
    Browser().CloseQuery(canClose);
    EXPECT_FALSE(canClose);
}

TEST_F(QelBrowserTest, SaveIntoAnUnwritableFolderKeepsTheOldBytes)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    const std::string file = mTemp.Write("Locked/p.wlp", "old bytes");
    fs::permissions(mTemp.Path() / "Locked", fs::perms::owner_read | fs::perms::owner_exec);
    Browser().SetProjectFile(file);
    ScriptedUi ui;
    EXPECT_FALSE(Browser().Save());
    EXPECT_EQ(ReadBytes(file), "old bytes");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

// A project the user may not write is used as it stands while it holds what is shown; once
// the shown project differs, it is not: the box says so and offers to save it elsewhere.
TEST_F(QelBrowserTest, ReadOnlyProjectIsRefusedBySaveAndUsedAsStoredOnlyWhileItHoldsWhatIsShown)
{
    const std::string file = ProjectFile();
    Browser().SetProjectFile(file);
    {
        ScriptedUi ui({mrYes});
        ASSERT_TRUE(Browser().Save());
    }
    const std::string stored = ReadBytes(file);
    fs::permissions(file, fs::perms::owner_read);
    if (access(file.c_str(), W_OK) == 0)
        GTEST_SKIP() << "root writes any file";
    std::string path;
    {
        ScriptedUi ui({mrYes});
        EXPECT_TRUE(Browser().SaveBeforeUse(path));
        EXPECT_EQ(path, file);
    }
    Type(mForm->globalName, "Anders");
    {
        ScriptedUi ui({mrNo});
        EXPECT_FALSE(Browser().SaveBeforeUse(path));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, Format(msg8434a, {FileFailureText(FileAction::Write, file, EACCES)}));
    }
    ScriptedUi ui;
    EXPECT_FALSE(Browser().Save());
    EXPECT_EQ(ReadBytes(file), stored);
}

TEST_F(QelBrowserTest, FailedReadForgetsTheFileName)
{
    const std::string damaged = mTemp.Write("Proj/damaged.wlp", "\xA8Start\xA8\r\n\r\n\xA8\xA8\xA8Globale_Daten\r\n");
    ScriptedUi ui;
    EXPECT_ANY_THROW(Browser().Load(damaged));
    EXPECT_EQ(Browser().ProjectFile(), "");
    EXPECT_NE(FromQString(mForm->window.windowTitle()), damaged);
}

TEST_F(QelBrowserTest, SavedProjectReadsBackAndNewStartsEmpty)
{
    CQelBrowser& browser = Browser();
    Type(mForm->globalName, "Anlage");
    browser.ChangePage(1);
    Type(mForm->name, "Q1");
    browser.SetProjectFile(ProjectFile());
    {
        // The source has no weapon: the save asks, and is told to go on.
        ScriptedUi ui({mrYes});
        ASSERT_TRUE(browser.Save());
    }
    browser.Close();
    EXPECT_EQ(browser.ProjectFile(), "");
    browser.Load(ProjectFile());
    EXPECT_EQ(FromQString(mForm->window.windowTitle()), ProjectFile());
    std::string text;
    browser.Groups()[0].Elements().front()->Fields()[0]->GetString(text);
    EXPECT_EQ(text, "Anlage");

    // New: the chosen file holds an empty project, not the one shown before.
    const std::string fresh = mTemp.File("Proj/new.wlp");
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        dialog->findChild<QLineEdit*>("fileNameEdit")->clearFocus();
        dialog->selectFile(ToQString(fresh));
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(browser.New());
    EXPECT_EQ(browser.ProjectFile(), fresh);
    const std::string saved = ReadBytes(fresh);
    EXPECT_EQ(saved.find("Anlage"), std::string::npos);
    EXPECT_EQ(saved.find("Q1"), std::string::npos);
    // The path file's first line follows the project.
    EXPECT_EQ(ReadBytes(mTemp.File("bin/Paths.txt")).substr(0, mTemp.File("Proj/").size()), mTemp.File("Proj/"));
}

TEST_F(QelBrowserTest, CloseQueryAnswers)
{
    for (const auto& [answer, expected] : {std::pair{mrNo, true}, {mrCancel, false}}) {
        ScriptedUi ui({answer});
        bool canClose = true;
        Browser().CloseQuery(canClose);
        EXPECT_EQ(canClose, expected);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8430.Text());
        EXPECT_EQ(ui.boxes[0].caption, msg8481.Text());
    }
}

TEST_F(QelBrowserTest, ElementsAreAddedDeletedMovedAndListed)
{
    CQelBrowser& browser = Browser();
    browser.ChangePage(1);
    CQelGroup& group = browser.Groups()[1];
    Type(mForm->name, "A");
    browser.AddElement();
    Type(mForm->name, "B");
    browser.DuplicateElement();
    EXPECT_EQ(mForm->name->Text(), "B");
    browser.ElementMenuClick();
    EXPECT_EQ(Captions(browser.ElementMenu().Menu()), (std::vector<std::string>{"A", "B", "B"}));
    EXPECT_TRUE(browser.ElementMenu().Menu()->actions()[2]->isChecked());
    browser.MoveElementUp();
    EXPECT_EQ(group.CurrentIndex(), 1u);
    browser.FirstElement();
    browser.MoveElementUp();
    EXPECT_EQ(group.CurrentIndex(), 0u);
    browser.DeleteAllElements();
    ASSERT_EQ(group.Elements().size(), 1u);
    EXPECT_TRUE(group.Elements().front()->IsEmpty());
    // Single-element page: adding does nothing.
    browser.ChangePage(0);
    browser.AddElement();
    EXPECT_EQ(browser.Groups()[0].Elements().size(), 1u);
    // A hundred elements are listed by their count.
    browser.ChangePage(1);
    for (int i = 0; i < 99; ++i)
        group.AddElement(false);
    browser.ElementMenuClick();
    EXPECT_EQ(Captions(browser.ElementMenu().Menu()), std::vector<std::string>{msg8375.Text() + ": 100"});
    browser.DeleteElement();
    browser.ElementMenuClick();
    EXPECT_EQ(browser.ElementMenu().Menu()->actions().size(), 99);
}

TEST_F(QelBrowserTest, GroupsReadFromFilesWithTooManyElements)
{
    const std::string file = mTemp.Write("Proj/many.wlp",
        "\xA8Start\xA8\r\n"
        "\xA8\xA8\xA8Globale_Daten\r\n\xA8N\xA8\t2\r\n"
        "\xA8\xA8Globale_Daten\r\n\xA8Name\xA8\tEins\xA8\r\n\xA8Topo\xA8\t\xA8\r\n\xA8QuellenDb\xA8\t\xA8\r\n"
        "\xA8\xA8Globale_Daten\r\n\xA8Name\xA8\tZwei\xA8\r\n\xA8Topo\xA8\t\xA8\r\n\xA8QuellenDb\xA8\t\xA8\r\n"
        "\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t0\r\n");
    ScriptedUi ui;
    Browser().Load(file);
    // The calculation's words, and what the front end does with the project.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg4076.Text() + file + "\n" + msg8427a.Text());
    std::string text;
    Browser().Groups()[0].Elements().front()->Fields()[0]->GetString(text);
    EXPECT_EQ(text, "Eins");
    EXPECT_EQ(Browser().Groups()[1].Elements().size(), 1u);
}

TEST_F(QelBrowserTest, ResettingDropsTheCommentBindingWithoutCommitting)
{
    struct CMemo : CMoreInfoHost {
        bool FormVisible() const override { return true; }
        bool MemoVisible() const override { return true; }
        void SetComment(const std::string& text) override { shown = text; }
        std::string GetComment() const override { return "memo"; }
        std::string shown;
    } memo;
    InstallMoreInfoHost(&memo);
    CQelBrowser& browser = Browser();
    browser.ChangePage(1);
    EXPECT_NE(memo.BoundField, nullptr);
    // Every path that destroys the bound field leaves the memo unbound.
    browser.ResetAll();
    browser.Groups()[1].RemoveAll();
    EXPECT_EQ(memo.BoundField, nullptr);
    browser.Groups()[1].Reset();
    browser.Groups()[1].SelectElement(0, true);
    ASSERT_NE(memo.BoundField, nullptr);
    browser.Groups()[1].Reset();
    EXPECT_EQ(memo.BoundField, nullptr);
    browser.Groups()[1].SelectElement(0, true);
    InstallMoreInfoHost(nullptr);
}

TEST_F(QelBrowserTest, DatabaseElementsAreChosenInTheElementDialog)
{
    mTemp.Write("Proj/weapons.txt", "0\tG1\tGewehr 1\ta\n0\tG2\tGewehr 2\tb\n2\tK1\tKanone\tc\n2\tK2\tKanone 2\td\n");
    CQelBrowser& browser = Browser();
    auto* dbField = dynamic_cast<CQelSubDbPath*>(browser.Groups()[0].Elements().front()->Fields()[2].get());
    ASSERT_NE(dbField, nullptr);
    dbField->SetString("weapons.txt");
    auto* dialog = dynamic_cast<CQelDbDialog*>(mForm->db->ElementDialog());
    ASSERT_NE(dialog, nullptr);
    dbField->LoadElements("weapons.txt");
    std::vector<std::string> rows;
    for (int i = 0; i < dialog->Rows()->count(); ++i)
        rows.push_back(FromQString(dialog->Rows()->item(i)->text()));
    EXPECT_EQ(rows, (std::vector<std::string>{"Gewehre", "G1", "G2", "", "Kanonen", "K1", "K2"}));

    browser.ChangePage(1);
    // OK on an element row takes it.
    AnswerNextModal([](QWidget* modal) {
        static_cast<CQelDbDialog*>(modal)->Rows()->setCurrentRow(6);
        static_cast<QDialog*>(modal)->done(1);
    });
    mForm->weapon->OnClick();
    EXPECT_EQ(mForm->weapon->Caption(), "K2");
    // The dialog starts on the current element; OK on a heading and Cancel change nothing.
    int startRow = -1;
    AnswerNextModal([&](QWidget* modal) {
        startRow = static_cast<CQelDbDialog*>(modal)->Rows()->currentRow();
        static_cast<CQelDbDialog*>(modal)->Rows()->setCurrentRow(4);
        static_cast<QDialog*>(modal)->done(1);
    });
    mForm->weapon->OnClick();
    EXPECT_EQ(startRow, 6);
    EXPECT_EQ(mForm->weapon->Caption(), "K2");
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->done(2); });
    mForm->weapon->OnClick();
    EXPECT_EQ(mForm->weapon->Caption(), "K2");
    // The delete button empties the element.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->done(7); });
    mForm->weapon->OnClick();
    EXPECT_EQ(mForm->weapon->Caption(), "");
}

TEST_F(QelBrowserTest, DatabaseThatFailsToLoadKeepsItsName)
{
    mTemp.Write("Proj/bad.txt", "9\tX\tOutside\tgroup\n");
    auto* dbField = dynamic_cast<CQelSubDbPath*>(Browser().Groups()[0].Elements().front()->Fields()[2].get());
    ASSERT_NE(dbField, nullptr);
    auto* dialog = dynamic_cast<CQelDbDialog*>(mForm->db->ElementDialog());
    dialog->Elements.AddText("stale");
    for (const std::string file : {"bad.txt", "missing.txt"}) {
        dbField->LoadElements(file);
        EXPECT_EQ(dbField->Value(), file);
        EXPECT_EQ(dialog->Rows()->count(), 0);
    }
}

TEST_F(QelBrowserTest, CancelledDialogsChangeNothing)
{
    CQelBrowser& browser = Browser();
    Type(mForm->globalName, "Anlage");
    mForm->window.setWindowTitle("before");
    // Save without a name asks for one; a cancel writes nothing.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(browser.Save());
    EXPECT_EQ(browser.ProjectFile(), "");
    EXPECT_TRUE(fs::is_empty(mTemp.Path() / "Proj"));
    // Load with a cancelled dialog keeps groups, name and caption.
    browser.SetProjectFile(ProjectFile());
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    browser.LoadFromDialog();
    EXPECT_EQ(browser.ProjectFile(), ProjectFile());
    EXPECT_EQ(FromQString(mForm->window.windowTitle()), "before");
    EXPECT_EQ(mForm->globalName->Text(), "Anlage");
    // New with a cancelled dialog: false, nothing reset.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(browser.New());
    EXPECT_EQ(browser.ProjectFile(), ProjectFile());
    EXPECT_EQ(mForm->globalName->Text(), "Anlage");
}

TEST_F(QelBrowserTest, NavigationStopsAtTheEnds)
{
    CQelBrowser& browser = Browser();
    browser.PrevPage();
    EXPECT_EQ(browser.CurrentPage(), 0u);
    browser.NextPage();
    browser.NextPage();
    browser.NextPage();
    EXPECT_EQ(browser.CurrentPage(), 2u);
    EXPECT_EQ(mForm->pages->currentIndex(), 2);
    browser.ChangePage(1);
    Type(mForm->name, "A");
    browser.AddElement();
    Type(mForm->name, "B");
    EXPECT_TRUE(browser.IsLastElement());
    browser.NextElement();
    EXPECT_EQ(browser.CurrentElementIndex(), 1u);
    browser.PrevElement();
    EXPECT_EQ(browser.CurrentElementIndex(), 0u);
    EXPECT_EQ(mForm->name->Text(), "A");
    browser.PrevElement();
    EXPECT_EQ(browser.CurrentElementIndex(), 0u);
    browser.LastElement();
    EXPECT_EQ(mForm->name->Text(), "B");
    // The element menu's entries select.
    browser.ElementMenuClick();
    browser.ElementMenu().Menu()->actions()[0]->trigger();
    EXPECT_EQ(browser.CurrentElementIndex(), 0u);
    // The page menu's entries change the page.
    browser.PageMenu().Menu()->actions()[2]->trigger();
    EXPECT_EQ(browser.CurrentPage(), 2u);
}

TEST_F(QelBrowserTest, LookupsAnswerTheFirstMatch)
{
    CQelBrowser& browser = Browser();
    EXPECT_EQ(browser.FindGroup("Quelle"), &browser.Groups()[1]);
    EXPECT_EQ(browser.FindGroup("Strasse"), nullptr);
    EXPECT_EQ(browser.GetGroup(3), nullptr);
    CQel twice;
    twice.AddField(std::make_unique<CQelSubString>(mForm->name));
    twice.AddField(std::make_unique<CQelSubString>(mForm->comment));
    twice.AddField(std::make_unique<CQelSubString>(mForm->name));
    EXPECT_EQ(CQelBrowser::FindField(&twice, "Name"), twice.Fields()[0].get());
    EXPECT_EQ(CQelBrowser::FindField(&twice, "Koor"), nullptr);
    browser.ChangePage(1);
    CQelGroup* group = nullptr;
    CQel* element = nullptr;
    CQelSub* field = browser.FindCurrentField("Bemerkung", group, element);
    EXPECT_EQ(group, &browser.Groups()[1]);
    EXPECT_EQ(element, group->Elements().front().get());
    EXPECT_EQ(field, element->Fields()[4].get());
    EXPECT_EQ(browser.CurrentField("Hoehe"), element->Fields()[1].get());
    std::string path;
    EXPECT_FALSE(QelProjectFileExists(path));
    browser.SetProjectFile(mTemp.Write("Proj/there.wlp", ""));
    EXPECT_TRUE(QelProjectFileExists(path));
    EXPECT_EQ(path, browser.ProjectFile());
}

// Files the reader cannot take end the load before anything shown is replaced: the groups
// and the file name stay as they were.
TEST_F(QelBrowserTest, IncompleteFilesEndTheLoad)
{
    Type(mForm->globalName, "Vorher");
    Browser().Groups()[0].CommitCurrent();
    const std::string global = "\xA8\xA8\xA8Globale_Daten\r\n\xA8N\xA8\t1\r\n"
                               "\xA8\xA8Globale_Daten\r\n\xA8Name\xA8\tEins\xA8\r\n\xA8Topo\xA8\t\xA8\r\n"
                               "\xA8QuellenDb\xA8\t\xA8\r\n";
    const std::string source = "\xA8\xA8Quelle\r\n\xA8Name\xA8\tQ\xA8\r\n\xA8Hoehe\xA8\t1\r\n";
    const std::string cases[] = {
        // No source group at all.
        "\xA8Start\xA8\r\n" + global,
        // Two sources announced, none there.
        "\xA8Start\xA8\r\n" + global + "\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t2\r\n",
    };
    for (const std::string& text : cases) {
        const std::string file = mTemp.Write("Proj/short.wlp", text);
        ScriptedUi ui;
        EXPECT_THROW(Browser().Load(file), CErr);
        EXPECT_EQ(Browser().ProjectFile(), "");
        // The group before the failure was read aside only.
        std::string name;
        Browser().Groups()[0].Elements().front()->Fields()[0]->GetString(name);
        EXPECT_EQ(name, "Vorher");
    }
}

TEST_F(QelBrowserTest, EmptyGroupsReadBackAsOneEmptyElement)
{
    const std::string file = mTemp.Write("Proj/empty.wlp", "\xA8Start\xA8\r\n"
                                                           "\xA8\xA8\xA8Globale_Daten\r\n\xA8N\xA8\t0\r\n"
                                                           "\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t0\r\n");
    ScriptedUi ui;
    Browser().Load(file);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg4075.Text() + file + "\n" + msg8427b.Text());
    for (const uint32_t g : {0u, 1u}) {
        ASSERT_EQ(Browser().Groups()[g].Elements().size(), 1u) << g;
        EXPECT_TRUE(Browser().Groups()[g].Elements().front()->IsEmpty()) << g;
    }
    // Saved again, the empty source group is a header with count 0.
    ASSERT_TRUE(Browser().Save());
    const std::string saved = ReadBytes(file);
    EXPECT_NE(saved.find("\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t0\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("\xA8\xA8Quelle\r\n"), saved.find("\xA8\xA8\xA8Quelle\r\n") + 1);
}

// With a map panel the view is attached and gets the requests; without one no request is made.
TEST_F(QelBrowserTest, MapPanelDecidesWhetherTheMapIsUsed)
{
    test_support::RecordingMap map;
    // The fixture's form has no panel: the switch is off.
    EXPECT_FALSE(MapSwitchOn());
    Browser().ChangePage(1);
    Browser().AddElement();
    EXPECT_EQ(map.redraws, 0);
    EXPECT_EQ(map.attaches, 0);

    // A program has one browser form: the fixture's goes first.
    Browser().Groups().clear();
    mForm.reset();
    SetMapSwitch(true);
    QWidget panel;
    RForm form;
    form.prefs.Panel = &panel;
    form.Register();
    EXPECT_TRUE(MapSwitchOn());
    EXPECT_EQ(map.attaches, 1);
    // The view draws the elements through the browser after each paint.
    ASSERT_TRUE(map.drawCallback);
    Browser().ChangePage(1);
    EXPECT_EQ(map.redraws, 1);
    EXPECT_FALSE(map.frozen);
    Browser().ResetAll();
    EXPECT_EQ(map.clears, 1);
    Browser().Groups().clear();
}

TEST_F(QelBrowserTest, ReadingTheProjectDropsTheCommentBindingFirst)
{
    struct CMemo : CMoreInfoHost {
        bool FormVisible() const override { return true; }
        bool MemoVisible() const override { return true; }
        void SetComment(const std::string& text) override { shown = text; }
        std::string GetComment() const override { return "memo"; }
        std::string shown;
    } memo;
    CQelBrowser& browser = Browser();
    browser.ChangePage(1);
    Type(mForm->name, "Q1");
    Type(mForm->comment, "alt");
    browser.SetProjectFile(ProjectFile());
    {
        // The source has no weapon: the save asks, and is told to go on.
        ScriptedUi ui({mrYes});
        ASSERT_TRUE(browser.Save());
    }
    InstallMoreInfoHost(&memo);
    browser.SelectElementAt(0);
    ASSERT_NE(memo.BoundField, nullptr);
    // Load resets and reads every group: the bound field dies twice over, and the page's
    // selection binds the element read. A commit into the freed field would stop the test
    // under the address sanitizer.
    browser.Load(ProjectFile());
    CQelSub* comment = browser.Groups()[1].Elements().front()->Fields()[4].get();
    EXPECT_EQ(memo.BoundField, comment);
    EXPECT_EQ(memo.shown, "alt");
    browser.SelectElementAt(0);
    std::string text;
    comment->GetString(text);
    EXPECT_EQ(text, "memo");
    InstallMoreInfoHost(nullptr);
}

// The global data must be one element: a second one fails the save after the header, and
// the old file stays as it was.
TEST_F(QelBrowserTest, FailedGroupWriteKeepsTheOldFile)
{
    const std::string file = mTemp.Write("Proj/p.wlp", "old bytes");
    Browser().SetProjectFile(file);
    Browser().Groups()[0].AppendFirstElement();
    try {
        Browser().Save();
        ADD_FAILURE() << "saved";
    } catch (const CErrCode& error) {
        EXPECT_EQ(error.Code(), cCodeCopyOrCount);
    }
    EXPECT_EQ(ReadBytes(file), "old bytes");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mTemp.Path() / "Proj"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"p.wlp"});
}

TEST_F(QelBrowserTest, SaveBeforeUseNeedsAnExistingProject)
{
    ScriptedUi ui;
    std::string path = "x";
    EXPECT_FALSE(Browser().SaveBeforeUse(path));
    EXPECT_EQ(path, "");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8434.Text());
    EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
    // An existing, writable project is saved first.
    Type(mForm->globalName, "Anlage");
    const std::string file = mTemp.Write("Proj/p.wlp", "");
    Browser().SetProjectFile(file);
    EXPECT_TRUE(Browser().SaveBeforeUse(path));
    EXPECT_EQ(path, file);
    EXPECT_NE(ReadBytes(file).find("Anlage"), std::string::npos);
}

// A single-element group given three elements by the file keeps the first; two empty
// elements in a row are both left out when the group is written.
TEST_F(QelBrowserTest, SingleElementGroupReadsOnlyTheFirst)
{
    TQelReg_b label;
    label.nDanKey = "Laermkarte";
    label.nSinglePage = true;
    label.nRW = true;
    TQelString_b control;
    control.nDanKey = "Name";
    auto prototype = std::make_unique<CQel>();
    prototype->AddField(std::make_unique<CQelSubString>(&control));
    prototype->Fields()[0]->Init();
    CQelGroup group(&label, std::move(prototype));
    std::string elements;
    for (const char* name : {"Eins", "Zwei", "Drei"})
        elements += std::string("\xA8\xA8Laermkarte\r\n\xA8Name\xA8\t") + name + "\xA8\r\n";
    const std::string file =
        mTemp.Write("Proj/map.wlp", "\xA8Start\xA8\r\n\xA8\xA8\xA8Laermkarte\r\n\xA8N\xA8\t3\r\n" + elements);
    ScriptedUi ui;
    CDvisitRead reader;
    reader.Open(file, true);
    group.Read(reader);
    reader.Close();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8428.Text());
    ASSERT_EQ(group.Elements().size(), 1u);
    EXPECT_EQ(group.Elements().front()->Caption(), "Eins");

    TQelReg_b many;
    many.nDanKey = "Quelle";
    auto sources = std::make_unique<CQel>();
    sources->AddField(std::make_unique<CQelSubString>(&control));
    CQelGroup list(&many, std::move(sources));
    for (const char* name : {"A", "", "", "B"}) {
        list.AppendFirstElement();
        list.Elements().back()->Fields()[0]->SetString(name);
    }
    const std::string out = mTemp.File("Proj/list.wlp");
    CDvisitWrite writer;
    ASSERT_TRUE(writer.Open(out, true));
    list.Write(writer);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(ReadBytes(out), "\r\n\r\n\xA8\xA8\xA8Quelle\r\n\xA8N\xA8\t2\r\n"
                              "\r\n\xA8\xA8Quelle\r\n\xA8Name\xA8\tA\xA8\r\n"
                              "\r\n\xA8\xA8Quelle\r\n\xA8Name\xA8\tB\xA8\r\n");
    EXPECT_EQ(list.Elements().size(), 4u);
    // Moving down from the last element does nothing.
    list.SelectElement(3, true);
    list.MoveDown();
    EXPECT_EQ(list.CurrentIndex(), 3u);
}

// A weather situation whose temperature and humidity are given without a value leaves them
// to the calculation (it warns and does not normalise): the front end shows them empty and a
// save writes them back with no value, so that the saved project means what the opened one
// did. The values beside them round-trip unchanged, and a value that is no number is saved
// as the invalid number it was read as, also when it shows empty.
TEST_F(QelBrowserTest, NumbersGivenWithoutAValueStayWithoutOne)
{
    TQelReg_b label;
    label.nDanKey = "Meteosituation";
    label.nRW = true;
    TQelString_b name;
    name.nDanKey = "Name";
    TQelReal_b wind;
    wind.nDanKey = "Windrichtung";
    TQelReal_b temp;
    temp.nDanKey = "Temp_10m";
    TQelReal_b humidity;
    humidity.nDanKey = "RF_10m";
    auto prototype = std::make_unique<CQel>();
    prototype->AddField(std::make_unique<CQelSubString>(&name));
    prototype->AddField(std::make_unique<CQelSubReal>(&wind));
    prototype->AddField(std::make_unique<CQelSubReal>(&temp));
    prototype->AddField(std::make_unique<CQelSubReal>(&humidity));
    for (const auto& field : prototype->Fields())
        field->Init();
    CQelGroup group(&label, std::move(prototype));
    const auto situations = [](const std::string& herbstTemp, const std::string& sommerHumidity) {
        return "\r\n\r\n\xA8\xA8\xA8Meteosituation\r\n\xA8N\xA8\t3\r\n"
               "\r\n\xA8\xA8Meteosituation\r\n\xA8Name\xA8\tSommer\xA8\r\n"
               "\xA8Windrichtung\xA8\t270\r\n\xA8Temp_10m\xA8\t18\r\n\xA8RF_10m\xA8\t" + sommerHumidity + "\r\n"
               "\r\n\xA8\xA8Meteosituation\r\n\xA8Name\xA8\tWinter\xA8\r\n"
               "\xA8Windrichtung\xA8\t90\r\n\xA8Temp_10m\xA8\t\r\n\xA8RF_10m\xA8\t\r\n"
               // "NaN", as older saves wrote a number not given, is one too.
               "\r\n\xA8\xA8Meteosituation\r\n\xA8Name\xA8\tHerbst\xA8\r\n"
               "\xA8Windrichtung\xA8\t180\r\n\xA8Temp_10m\xA8\t" + herbstTemp + "\r\n\xA8RF_10m\xA8\t\r\n";
    };
    const std::string file = mTemp.Write("Proj/meteo.wlp", "\xA8Start\xA8\r\n" + situations("NaN", "65"));
    ScriptedUi ui;
    CDvisitRead reader;
    reader.Open(file, true);
    group.Read(reader);
    reader.Close();
    ASSERT_EQ(group.Elements().size(), 3u);

    group.SelectElement(2, true);
    EXPECT_EQ(temp.Text(), "");
    group.SelectElement(1, false);
    EXPECT_EQ(name.Text(), "Winter");
    EXPECT_EQ(wind.Text(), "90");
    EXPECT_EQ(temp.Text(), "");
    EXPECT_EQ(humidity.Text(), "");
    // Leaving the fields as they are, as a save does with the element shown.
    group.CommitCurrent();
    group.SelectElement(0, false);
    EXPECT_EQ(temp.Text(), "18");
    EXPECT_EQ(humidity.Text(), "65");
    // The user clears a humidity: not given, as the ones that came empty or "NaN".
    humidity.SetText("");
    group.CommitCurrent();

    // One form for every number not given, the one every reader of a project takes so: no
    // value after the TAB, never "NaN".
    const std::string out = mTemp.File("Proj/meteo-saved.wlp");
    CDvisitWrite writer;
    ASSERT_TRUE(writer.Open(out, true));
    group.Write(writer);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(ReadBytes(out), situations("", ""));
    EXPECT_TRUE(ui.boxes.empty());
}

// The current file of a file-name field: the project folder joined with the value as it
// stands (the system resolves "." and ".."); an absolute value stands alone, an old value's backslashes are separators, an empty one
// answers false.
TEST_F(QelBrowserTest, FileNameFieldsAnswerTheirCurrentFile)
{
    CQelSub* topo = Browser().Groups()[0].Elements().front()->Fields()[1].get();
    struct Case {
        std::string value;
        std::string file;
        bool answered;
    };
    const std::string folder = mTemp.File("Proj/");
    const Case cases[] = {
        {"./dhm.txt", folder + "./dhm.txt", true},
        {"Topo/dhm.txt", folder + "Topo/dhm.txt", true},
        {".\\Topo\\dhm.txt", folder + "./Topo/dhm.txt", true},
        {"../Data/dhm.txt", folder + "../Data/dhm.txt", true},
        {"/srv/karten/dhm.txt", "/srv/karten/dhm.txt", true},
        {"", "", false},
    };
    for (const Case& c : cases) {
        mForm->topo->SetCaption(c.value);
        topo->ReadControl();
        topo->Show(true);
        std::string file;
        ASSERT_TRUE(mForm->topo->nGetCur) << c.value;
        EXPECT_EQ(mForm->topo->nGetCur(file), c.answered) << c.value;
        if (c.answered) {
            EXPECT_EQ(file, c.file) << c.value;
        }
    }
}

// A database-file field without the write flag is not in the project: its value comes from
// SetString (which shows it) and the file dialog only.
TEST_F(QelBrowserTest, DatabaseFieldWithoutWriteFlagStaysOutOfTheProject)
{
    TQelDbPath_b control;
    control.nDanKey = "NurLokal";
    control.nGetQelDb = cDbIndex;
    CQelSubDbPath field(&control);
    field.Init();
    field.SetString("lokal.txt");
    EXPECT_EQ(control.Caption(), "lokal.txt");
    const std::string out = mTemp.File("Proj/db.wlp");
    {
        CDvisitWrite writer;
        ASSERT_TRUE(writer.Open(out, true));
        field.Visit(writer);
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(ReadBytes(out), "");
    const std::string in = mTemp.Write("Proj/in.wlp", "\xA8Start\xA8\r\n\xA8\xA8\xA8G\r\n\xA8N\xA8\t1\r\n\xA8\xA8G\r\n"
                                                      "\xA8NurLokal\xA8\tanders.txt\xA8\r\n");
    CDvisitRead reader;
    reader.Open(in, true);
    ASSERT_EQ(reader.BeginGroup("G"), 1);
    ASSERT_TRUE(reader.NextElement());
    field.Visit(reader);
    reader.Close();
    std::string value;
    field.GetString(value);
    EXPECT_EQ(value, "lokal.txt");
}

// The save-as dialog refuses an existing file the user may not write (the save would replace
// it by renaming) and stays open; the project keeps its name.
TEST_F(QelBrowserTest, SaveAsDialogRefusesAnUnwritableFile)
{
    const std::string locked = mTemp.Write("Proj/locked.wlp", "stored");
    fs::permissions(locked, fs::perms::owner_read);
    if (access(locked.c_str(), W_OK) == 0)
        GTEST_SKIP() << "root writes any file";
    ScriptedUi ui;
    bool stayedOpen = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        dialog->selectFile(ToQString(locked));
        static_cast<QDialog*>(dialog)->accept();
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    EXPECT_FALSE(Browser().SaveAs());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msgWriteErr.Text() + locked + " (keine Berechtigung)");
    EXPECT_EQ(Browser().ProjectFile(), "");
    EXPECT_EQ(ReadBytes(locked), "stored");
}

// Save as, typed as a user types: the preset name is selected, so the typed name replaces
// it; a name that no filter takes gets ".wlp" (Qt added it only to a name without a dot).
TEST_F(QelBrowserTest, SaveAsTypedNameReplacesThePresetAndGetsTheSuffix)
{
    const struct {
        const char* typed;
        const char* saved;
    } rows[] = {
        {"Ausgabe", "Ausgabe.wlp"},
        {"Ausgabe.wlpAus", "Ausgabe.wlpAus.wlp"},
        {"Anlage.v2", "Anlage.v2.wlp"},
        {"Gross.WLP", "Gross.WLP"},
        {"Liste.txt", "Liste.txt"},
    };
    Browser().SetProjectFile(ProjectFile());
    ASSERT_TRUE(Browser().Save());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        Browser().SetProjectFile(ProjectFile());
        AnswerNextModal([&](QWidget* modal) {
            auto& dialog = *qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(test_support::ReadyForTyping(dialog));
            test_support::TypeKeys(dialog, row.typed);
            test_support::PressKey(dialog, Qt::Key_Return);
        });
        ScriptedUi ui;
        ASSERT_TRUE(Browser().SaveAs());
        EXPECT_EQ(Browser().ProjectFile(), mTemp.File(std::string("Proj/") + row.saved));
        EXPECT_TRUE(fs::is_regular_file(mTemp.File(std::string("Proj/") + row.saved)));
    }
}

// The kept chooser, left with the focus in its file list (a click there), opens the next time
// with the focus in the name field and the name selected: the typed name replaces it.
TEST_F(QelBrowserTest, SaveAsTypedNameReplacesThePresetAfterAClickIntoTheList)
{
    Browser().SetProjectFile(ProjectFile());
    ASSERT_TRUE(Browser().Save());
    AnswerNextModal([&](QWidget* modal) {
        auto& dialog = *qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(test_support::ReadyForTyping(dialog));
        for (QAbstractItemView* list : dialog.findChildren<QAbstractItemView*>())
            if (list->isVisible())
                list->setFocus(Qt::MouseFocusReason);
        dialog.reject();
    });
    EXPECT_FALSE(Browser().SaveAs());
    AnswerNextModal([&](QWidget* modal) {
        auto& dialog = *qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(test_support::ReadyForTyping(dialog));
        test_support::TypeKeys(dialog, "Neu");
        test_support::PressKey(dialog, Qt::Key_Return);
    });
    ScriptedUi ui;
    ASSERT_TRUE(Browser().SaveAs());
    EXPECT_EQ(Browser().ProjectFile(), mTemp.File("Proj/Neu.wlp"));
}

// A folder taken from the completion list with Return opens, and the list closes: the next
// name typed is saved in that folder.
TEST_F(QelBrowserTest, SaveAsFolderFromTheCompletionListOpens)
{
    fs::create_directories(mTemp.Path() / "Proj" / "Ausgabe");
    Browser().SetProjectFile(ProjectFile());
    bool listShown = false, stayedOpen = false, listClosed = false;
    std::string folder;
    AnswerNextModal([&](QWidget* modal) {
        auto& dialog = *qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(test_support::ReadyForTyping(dialog));
        test_support::TypeKeys(dialog, "Ausg");
        listShown = test_support::WaitForCompletionList(dialog);
        test_support::PressKey(dialog, Qt::Key_Down);
        test_support::PressKey(dialog, Qt::Key_Return);
        stayedOpen = dialog.isVisible();
        folder = FromQString(dialog.directory().absolutePath());
        listClosed = !test_support::CompletionList(dialog)->isVisible();
        test_support::TypeKeys(dialog, "neu");
        test_support::PressKey(dialog, Qt::Key_Return);
    });
    ScriptedUi ui;
    ASSERT_TRUE(Browser().SaveAs());
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(folder, mTemp.File("Proj/Ausgabe"));
    EXPECT_TRUE(listClosed);
    EXPECT_EQ(Browser().ProjectFile(), mTemp.File("Proj/Ausgabe/neu.wlp"));
    EXPECT_FALSE(fs::exists(mTemp.File("Proj/Ausgabe.wlp")));
}

} // namespace

// A save-as whose save fails (the failure is shown, or the group writer throws) leaves the
// project on its old file: name, caption and path file as before, nothing written under the
// new name; the next plain save writes the old file.
TEST_F(QelBrowserTest, FailedSaveAsKeepsTheOldProjectFile)
{
    CQelBrowser& browser = Browser();
    Type(mForm->globalName, "Anlage");
    browser.SetProjectFile(ProjectFile());
    ASSERT_TRUE(browser.Save());
    mForm->window.setWindowTitle(ToQString(ProjectFile()));
    const std::string paths = ReadBytes(mTemp.File("bin/Paths.txt"));
    // Another folder than the project's, so that a written path file would show it.
    const std::string target = mTemp.File("Anders/neu.wlp");
    fs::create_directories(mTemp.Path() / "Anders");
    const struct {
        const char* name;
        bool throws;
    } failures[] = {{"a disk that takes no more", false}, {"group cannot be written", true}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        std::unique_ptr<test_support::FileSizeLimitGuard> full;
        if (failure.throws)
            browser.Groups()[0].AppendFirstElement();
        else
            full = std::make_unique<test_support::FileSizeLimitGuard>(64);
        AnswerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            dialog->findChild<QLineEdit*>("fileNameEdit")->clearFocus();
            dialog->selectFile(ToQString(target));
            static_cast<QDialog*>(dialog)->accept();
        });
        ScriptedUi ui;
        if (failure.throws) {
            try {
                browser.SaveAs();
                ADD_FAILURE() << "saved";
            } catch (const CErrCode& error) {
                EXPECT_EQ(error.Code(), cCodeCopyOrCount);
            }
            EXPECT_TRUE(ui.boxes.empty());
        } else {
            EXPECT_FALSE(browser.SaveAs());
            ASSERT_EQ(ui.boxes.size(), 1u);
            // The new file cannot be written whole: it is named with the cause.
            EXPECT_EQ(ui.boxes[0].text.rfind(msgWriteErr.Text() + target + " (", 0), 0u) << ui.boxes[0].text;
        }
        EXPECT_EQ(browser.ProjectFile(), ProjectFile());
        EXPECT_EQ(FromQString(mForm->window.windowTitle()), ProjectFile());
        EXPECT_EQ(ReadBytes(mTemp.File("bin/Paths.txt")), paths);
        EXPECT_FALSE(fs::exists(target));

        // Once the cause is gone, the plain save writes the old file, not the new name.
        if (failure.throws)
            browser.Groups()[0].DeleteElement();
        else
            full.reset();
        Type(mForm->globalName, failure.throws ? "Zweite" : "Erste");
        EXPECT_TRUE(browser.Save());
        EXPECT_NE(ReadBytes(ProjectFile()).find(failure.throws ? "Zweite" : "Erste"), std::string::npos);
        EXPECT_FALSE(fs::exists(target));
    }
}
