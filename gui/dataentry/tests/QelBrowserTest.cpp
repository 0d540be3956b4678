// The browser model on a small form registered by the test: three registered pages (the
// global data, sources and a page that is never written) and a last page left unregistered,
// with every field kind. Boxes are scripted, file dialogs are the real ones.
#include "gui/dataentry/QelBrowser.h"

#include <gtest/gtest.h>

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

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/base_b.h"
#include "gui/core/dan_b.h"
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
    ASSERT_TRUE(browser.Save());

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
    EXPECT_EQ(ReadBytes(ProjectFile()), ReadBytes(expected));
}

TEST_F(QelBrowserTest, SaveIntoAVanishedFolderFailsAndTellsIt)
{
    fs::create_directories(mTemp.Path() / "Gone");
    Browser().SetProjectFile(mTemp.File("Gone/p.wlp"));
    fs::remove_all(mTemp.Path() / "Gone");
    ScriptedUi ui;
    EXPECT_FALSE(Browser().Save());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msgWriteErr.Text() + mTemp.File("Gone/p.wlp"));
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

TEST_F(QelBrowserTest, ReadOnlyProjectIsRefusedBySaveAndUsedAsStored)
{
    const std::string file = mTemp.Write("Proj/ro.wlp", "stored");
    fs::permissions(file, fs::perms::owner_read);
    if (access(file.c_str(), W_OK) == 0)
        GTEST_SKIP() << "root writes any file";
    Browser().SetProjectFile(file);
    std::string path;
    EXPECT_TRUE(Browser().SaveBeforeUse(path));
    EXPECT_EQ(path, file);
    ScriptedUi ui;
    EXPECT_FALSE(Browser().Save());
    EXPECT_EQ(ReadBytes(file), "stored");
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
    ASSERT_TRUE(browser.Save());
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
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8427.Text());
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

} // namespace
