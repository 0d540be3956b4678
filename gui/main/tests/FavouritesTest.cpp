// The favourites list on a real menu of ten entries (offscreen platform).
#include "gui/main/Favourites.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

class FavouritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 1; i <= 10; ++i)
            mMenu.addAction("")->setObjectName(QString("MenuFavorit%1").arg(i));
        for (int i = 0; i < 12; ++i)
            mProjects.push_back(mTemp.Write("p" + std::to_string(i) + ".qvl", ""));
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
        MoveFavouriteToTop(&mMenu, "P" + std::to_string(i));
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

} // namespace
