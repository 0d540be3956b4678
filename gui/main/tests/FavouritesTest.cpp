// The favourites list on a real menu of ten entries (offscreen platform).
#include "gui/main/Favourites.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/FrmVersionState.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

class FavouritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 1; i <= 10; ++i)
            mMenu.addAction("")->setObjectName(QString("MenuFavorit%1").arg(i));
        for (int i = 0; i < 12; ++i)
            mProjects.push_back(mTemp.Write(std::string("p").append(std::to_string(i)).append(".qvl"), ""));
    }

    std::vector<std::string> Captions()
    {
        std::vector<std::string> c;
        for (int i = 0; i < 10; ++i)
            c.push_back(FavouriteCaption(&mMenu, i));
        return c;
    }

    std::string Lines(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        return text;
    }

    // The application first: the menu is a widget.
    QApplication& mApp = test_support::TestApp();
    TempFolder mTemp;
    QMenu mMenu;
    std::vector<std::string> mProjects;
};

TEST_F(FavouritesTest, LoadKeepsExistingProjectsInOrderAndSaveWritesElevenLines)
{
    std::vector<std::string> lines = {"\xEF\xBB\xBF" + mTemp.File("gone1.qvl"), mTemp.File("gone2.qvl"), ""};
    for (const std::string& p : mProjects)
        lines.push_back("  " + p + " ");
    const std::string file = mTemp.Write("GUI_fav.txt", Lines(lines));
    LoadFavourites(&mMenu, file, true);
    // Ten lines read: three skipped, seven projects; the rest of the file is not read.
    const std::vector<std::string> c = Captions();
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(c[i], mProjects[i]) << i;
    EXPECT_EQ(c[7], "");
    // The once-per-run load: the plain call after a load does nothing.
    LoadFavourites(&mMenu);
    EXPECT_EQ(Captions(), c);
    const std::string saved = mTemp.File("saved_fav.txt");
    SaveFavourites(&mMenu, saved);
    std::vector<std::string> expected(mProjects.begin(), mProjects.begin() + 7);
    expected.resize(10);
    expected.push_back("");
    EXPECT_EQ(ReadBytes(saved), Lines(expected));
}

TEST_F(FavouritesTest, TwelveProjectsLoadTheFirstTen)
{
    LoadFavourites(&mMenu, mTemp.Write("f.txt", Lines(mProjects)), true);
    EXPECT_EQ(Captions(), std::vector<std::string>(mProjects.begin(), mProjects.begin() + 10));
}

TEST_F(FavouritesTest, MoveAndRemove)
{
    LoadFavourites(&mMenu, mTemp.Write("f.txt", Lines({"a", "b"})), true); // none exists
    for (int i = 9; i >= 0; --i)
        MoveFavouriteToTop(&mMenu, std::string("P").append(std::to_string(i)));
    EXPECT_EQ(Captions()[0], "P0");
    // The third moves up: the first two move down by one, the rest stays.
    MoveFavouriteToTop(&mMenu, "P2");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"P2", "P0", "P1", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
    // A new one drops the last.
    MoveFavouriteToTop(&mMenu, "New & Co");
    EXPECT_EQ(Captions()[0], "New & Co");
    EXPECT_EQ(Captions()[9], "P8");
    EXPECT_EQ(mMenu.actions()[0]->text().toStdString(), "New && Co");
    // Moving compares exactly, removing ignores case.
    MoveFavouriteToTop(&mMenu, "p3");
    EXPECT_EQ(Captions()[0], "p3");
    EXPECT_EQ(Captions()[5], "P3");
    RemoveFavourite(&mMenu, "P3");
    EXPECT_EQ(Captions()[0], "New & Co");
    EXPECT_EQ(Captions()[9], "");
    RemoveFavourite(&mMenu, "nothing");
    EXPECT_EQ(Captions()[0], "New & Co");
}

// The load rule on files of existing ("P<n>" = project n), missing ("-") and empty lines.
TEST_F(FavouritesTest, LoadTable)
{
    const struct {
        std::string lines;   // one token per line: a digit = that project, "-" missing, "." empty
        std::string entries; // the projects the entries get, in order
    } rows[] = {
        {"0123456789AB", "0123456789"}, // twelve existing: the first ten
        {"---3456789AB", "3456789"},    // three missing first: the fourth leads; ten lines read
        {"0.1.2-3", "0123"},            // empty and missing lines skipped, the rest moves up
        {"", ""},                       // an empty file: nothing
    };
    for (const auto& row : rows) {
        std::vector<std::string> lines;
        for (char c : row.lines) {
            if (c == '-')
                lines.push_back(mTemp.File("missing.qvl"));
            else if (c == '.')
                lines.push_back("");
            else
                lines.push_back(mProjects[static_cast<size_t>(std::stoi(std::string(1, c), nullptr, 16))]);
        }
        QMenu menu;
        for (int i = 1; i <= 10; ++i)
            menu.addAction("");
        LoadFavourites(&menu, mTemp.Write("fav.txt", Lines(lines)), true);
        for (int i = 0; i < 10; ++i) {
            const std::string expected =
                static_cast<size_t>(i) < row.entries.size()
                    ? mProjects[static_cast<size_t>(std::stoi(row.entries.substr(i, 1), nullptr, 16))]
                    : "";
            EXPECT_EQ(FavouriteCaption(&menu, i), expected) << row.lines << " entry " << i;
        }
    }
}

// Move and remove as sequences: each step's captions of the first entries (the rest empty).
TEST_F(FavouritesTest, MoveAndRemoveTable)
{
    const struct {
        char op; // 'm' move to top, 'r' remove
        std::string path;
        std::vector<std::string> after;
    } steps[] = {
        {'m', "a", {"a"}},
        {'m', "b", {"b", "a"}},
        {'m', "c", {"c", "b", "a"}},
        {'m', "c", {"c", "b", "a"}},           // already first: nothing changes
        {'m', "a", {"a", "c", "b"}},           // the third: the first two move down
        {'m', "A", {"A", "a", "c", "b"}},      // moving compares exactly: twice in the list
        {'r', "a", {"a", "c", "b"}},           // removing ignores case: the first goes
        {'r', "x", {"a", "c", "b"}},           // no match: nothing
        {'r', "B", {"a", "c"}},
        {'m', "", {"", "a", "c"}},             // an empty path is a caption like any other
    };
    for (const auto& step : steps) {
        if (step.op == 'm')
            MoveFavouriteToTop(&mMenu, step.path);
        else
            RemoveFavourite(&mMenu, step.path);
        std::vector<std::string> expected = step.after;
        expected.resize(10);
        EXPECT_EQ(Captions(), expected) << step.op << " " << step.path;
    }
    // Ten in the list and one more: the last drops out.
    for (int i = 0; i < 10; ++i)
        MoveFavouriteToTop(&mMenu, std::string("p").append(std::to_string(i)));
    MoveFavouriteToTop(&mMenu, "new");
    EXPECT_EQ(Captions()[0], "new");
    EXPECT_EQ(Captions()[9], "p1");
}

// The file is Windows-1252 with CR LF: ten lines and an empty one, the paths whole, a path
// with "&" kept with one "&" in the file and shown with two in the menu.
TEST_F(FavouritesTest, FileBytesAndAmpersand)
{
    // The file on disk has the system's (UTF-8) name; the list holds Windows-1252.
    mTemp.Write(platform::Cp1252ToUtf8("R\xE4ume & Co.qvl"), "");
    const std::string odd = mTemp.File("R\xE4ume & Co.qvl");
    const std::string plain = mProjects[0];
    MoveFavouriteToTop(&mMenu, plain);
    MoveFavouriteToTop(&mMenu, odd);
    const std::string file = mTemp.File("GUIquarvel_fav.txt");
    SaveFavourites(&mMenu, file);
    std::string expected = odd + "\r\n" + plain + "\r\n";
    for (int i = 0; i < 9; ++i) // eight free entries and the closing empty line
        expected += "\r\n";
    EXPECT_EQ(ReadBytes(file), expected);
    EXPECT_NE(odd.find('\xE4'), std::string::npos);

    QMenu menu;
    for (int i = 1; i <= 10; ++i)
        menu.addAction("");
    LoadFavourites(&menu, file, true);
    EXPECT_EQ(FavouriteCaption(&menu, 0), odd);
    EXPECT_EQ(FavouriteCaption(&menu, 1), plain);
    const QString shown = menu.actions()[0]->text();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("R\u00E4ume && Co.qvl"))) << shown.toStdString();
    // Saved again, byte for byte the same.
    const std::string again = mTemp.File("again_fav.txt");
    SaveFavourites(&menu, again);
    EXPECT_EQ(ReadBytes(again), ReadBytes(file));
    // A file that cannot be written is lost silently.
    SaveFavourites(&menu, mTemp.File("no/such/folder/x_fav.txt"));
    EXPECT_FALSE(std::filesystem::exists(mTemp.File("no")));
}

// The entries a user sees in the opened menu, top to bottom: those laid out with room.
std::vector<std::string> FavouritesShownEntries(QMenu& menu)
{
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    std::vector<std::string> shown;
    for (QAction* action : menu.actions())
        if (!menu.actionGeometry(action).isEmpty())
            shown.push_back(action->text().toStdString());
    menu.hide();
    return shown;
}

// Only the entries that name a project stand in the menu, after every change of the list;
// a menu as the main window makes it (ten free places) shows none after a load.
TEST_F(FavouritesTest, TheMenuShowsOnlyTheFilledEntries)
{
    const std::string& a = mProjects[0];
    const std::string& b = mProjects[1];
    const std::string& c = mProjects[2];
    const struct {
        const char* name;
        std::function<void(QMenu&)> change;
        std::vector<std::string> shown;
    } steps[] = {
        {"load without a file", [&](QMenu& m) { LoadFavourites(&m, mTemp.File("none_fav.txt"), true); }, {}},
        {"load of two", [&](QMenu& m) { LoadFavourites(&m, mTemp.Write("two_fav.txt", Lines({a, "", b})), true); },
         {a, b}},
        {"a new project on top", [&](QMenu& m) { MoveFavouriteToTop(&m, c); }, {c, a, b}},
        {"one removed", [&](QMenu& m) { RemoveFavourite(&m, a); }, {c, b}},
        {"all removed", [&](QMenu& m) {
             RemoveFavourite(&m, b);
             RemoveFavourite(&m, c);
         }, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(mMenu);
        EXPECT_EQ(FavouritesShownEntries(mMenu), step.shown);
    }
    // The measure sees entries: ten filled ones are all shown.
    for (int i = 0; i < 10; ++i)
        MoveFavouriteToTop(&mMenu, mProjects[static_cast<size_t>(i)]);
    EXPECT_EQ(FavouritesShownEntries(mMenu).size(), 10u);
}

TEST_F(FavouritesTest, FileNameIsTheProgramsWithFavSuffix)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string stem = std::filesystem::path(self).replace_extension().string();
    EXPECT_EQ(FavouritesFile(), stem + "_fav.txt");
}

// The main window's side of a click, recorded; the path state is the real one on a folder
// with a kernel program.
class FavouritesHost : public CFavouritesHost {
public:
    explicit FavouritesHost(const std::string& guiDir) : state(guiDir) {}
    bool ProjectOpen() const override { return open; }
    void SetProjectClosed() override
    {
        open = false;
        calls.push_back("closed");
    }
    void ClearMapAndRepaint() override { calls.push_back("map"); }
    CFrmVersionState& PathState() override { return state; }
    bool OpenProjectInGui(const std::string& kernel, const std::string& path) override
    {
        calls.push_back("open " + kernel + " " + path);
        open = true;
        return true;
    }
    bool ProjectCountsReadable(const std::string& path) override
    {
        calls.push_back("counts " + path);
        return countsReadable;
    }

    CFrmVersionState state;
    bool open = false;
    bool countsReadable = true;
    std::vector<std::string> calls;
};

class FavouriteClickTest : public FavouritesTest {
protected:
    void SetUp() override
    {
        FavouritesTest::SetUp();
        mGui = mTemp.File("gui/");
        mKernel = mTemp.File("kernel/");
        std::filesystem::create_directories(mGui);
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", "#!/bin/sh\n");
        chmod(kernel.c_str(), 0755);
        mTemp.Write("gui/Paths.txt", mTemp.Folder() + "\r\n" + mKernel + "quarvel_Kernel\r\n");
        mTemp.Write("gui/Version.txt", "quarvel_Kernel\r\n\r\n");
    }

    QAction* Entry(int i) { return mMenu.actions()[i]; }

    std::string mGui, mKernel;
};

TEST_F(FavouriteClickTest, ExistingProjectMovesUpAndOpens)
{
    for (int i = 2; i >= 0; --i)
        MoveFavouriteToTop(&mMenu, mProjects[static_cast<size_t>(i)]);
    FavouritesHost host(mGui);
    host.open = true;
    ScriptedUi ui({mrYes});
    FavouriteClick(&mMenu, Entry(2), host);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
    EXPECT_EQ(ui.boxes[0].text, msg8211.Text());
    EXPECT_EQ(ui.boxes[0].caption, msg8212.Text());
    const std::string kernel = mKernel + "quarvel_Kernel";
    // The opening itself replaces the project shown once the new one is read.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"counts " + mProjects[2], "open " + kernel + " " + mProjects[2]}));
    EXPECT_EQ(Captions()[0], mProjects[2]);
    EXPECT_EQ(Captions()[1], mProjects[0]);
    EXPECT_EQ(Captions()[2], mProjects[1]);
    EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), mProjects[2] + "\r\n" + kernel + "\r\n");
    EXPECT_EQ(ui.clears, 1);
    EXPECT_EQ(ui.shows, 1);
}

TEST_F(FavouriteClickTest, QuestionEmptyEntryAndVanishedProject)
{
    MoveFavouriteToTop(&mMenu, mProjects[0]);
    const std::string gone = mTemp.File("gone.qvl");
    MoveFavouriteToTop(&mMenu, gone);
    {
        // With a project open, No ends the command: the project stays.
        FavouritesHost host(mGui);
        host.open = true;
        ScriptedUi ui({mrNo});
        FavouriteClick(&mMenu, Entry(1), host);
        EXPECT_TRUE(host.open);
        EXPECT_TRUE(host.calls.empty());
    }
    {
        // An empty entry (hidden in the menu, still an action) asks nothing and keeps the
        // project, also when triggered as the menu triggers it.
        FavouritesHost host(mGui);
        host.open = true;
        ScriptedUi ui({mrYes});
        FavouriteClick(&mMenu, Entry(5), host);
        EXPECT_TRUE(host.open);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_TRUE(ui.boxes.empty());
        const QMetaObject::Connection menu = QObject::connect(
            &mMenu, &QMenu::triggered, &mMenu, [&](QAction* clicked) { FavouriteClick(&mMenu, clicked, host); });
        Entry(5)->trigger();
        QObject::disconnect(menu);
        EXPECT_TRUE(host.open);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_TRUE(ui.boxes.empty());
    }
    {
        // Without a project no question; a vanished project: msg8213 with its path, removed.
        FavouritesHost host(mGui);
        ScriptedUi ui;
        FavouriteClick(&mMenu, Entry(0), host);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].text, msg8213.Text() + "\n" + gone);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(Captions()[0], mProjects[0]);
        EXPECT_EQ(Captions()[1], "");
    }
    {
        // No kernel chosen: moved up, map cleared, msg8251, nothing opened, Paths.txt kept.
        std::filesystem::remove(mGui + "Version.txt");
        const std::string before = ReadBytes(mGui + "Paths.txt");
        MoveFavouriteToTop(&mMenu, mProjects[1]);
        FavouritesHost host(mGui);
        ScriptedUi ui;
        FavouriteClick(&mMenu, Entry(1), host);
        EXPECT_EQ(Captions()[0], mProjects[0]);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"counts " + mProjects[0], "closed", "map"}));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8251.Text());
        EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), before);
    }
}

// A favourite that cannot be opened is refused before the project shown goes: Yes to the
// question, then for a vanished file msg8213 and its removal, for a file whose count lines
// do not read (the check's own box) nothing more. The project shown stays open, the
// information window as it was, "Paths.txt" unchanged and nothing opened.
TEST_F(FavouriteClickTest, AFavouriteThatCannotBeOpenedKeepsTheShownProject)
{
    const std::string gone = mTemp.File("moved away.qvl");
    const std::string broken = mProjects[3];
    const struct {
        const char* name;
        std::string path;
        std::vector<std::string> calls;
        std::vector<std::string> captions;
    } rows[] = {
        {"vanished", gone, {}, {mProjects[0], broken}},
        {"count lines do not read", broken, {"counts " + broken}, {broken, mProjects[0]}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Entry 0: the one clicked, entry 1 (and 2) the others.
        for (int i = 0; i < 10; ++i)
            RemoveFavourite(&mMenu, FavouriteCaption(&mMenu, 0));
        MoveFavouriteToTop(&mMenu, broken);
        MoveFavouriteToTop(&mMenu, mProjects[0]);
        if (row.path == gone)
            MoveFavouriteToTop(&mMenu, gone);
        else
            MoveFavouriteToTop(&mMenu, broken);
        const std::string paths = ReadBytes(mGui + "Paths.txt");
        FavouritesHost host(mGui);
        host.open = true;
        host.countsReadable = false;
        ScriptedUi ui({mrYes});
        FavouriteClick(&mMenu, Entry(0), host);
        ASSERT_GE(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8211.Text());
        if (row.path == gone) {
            ASSERT_EQ(ui.boxes.size(), 2u);
            EXPECT_EQ(ui.boxes[1].text, msg8213.Text() + "\n" + gone);
        } else {
            EXPECT_EQ(ui.boxes.size(), 1u);
        }
        EXPECT_TRUE(host.open);
        EXPECT_EQ(host.calls, row.calls);
        const std::vector<std::string> captions = Captions();
        EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + 2), row.captions);
        EXPECT_EQ(ReadBytes(mGui + "Paths.txt"), paths);
        EXPECT_EQ(ui.clears, 0);
    }
}

} // namespace
