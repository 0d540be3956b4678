// Tests of the map's run-time tool menu on a real popup menu: permanent and temporary
// entries, check marks, cursors on the target widgets, shortcuts and the forwarding of
// presses and releases.
#include "gui/dataentry/TmpMenu.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

using test_support::ErrCodeOf;

// Records the calls of the tool handlers: "<tool> x y press|release".
std::vector<std::string> gCalls;

// The data pointer comes back as the tool's name, so each record also proves which tool's data was
// passed along with the handler.
void ToolHandler(void* data, int x, int y, bool release)
{
    gCalls.push_back(std::string(static_cast<const char*>(data)) + " " + std::to_string(x) + " " +
                     std::to_string(y) + (release ? " release" : " press"));
}

// Writable arrays, since a string literal does not convert to the void* a handler takes. Their
// addresses identify the tools when a test compares Current().data.
char kCoordinates[] = "coordinates";
char kPan[] = "pan";
char kTemp[] = "temp";

// Each test gets its own panel, menu and targets, but gCalls is global and must be cleared in
// SetUp. Members are destroyed in reverse order, so mTools goes before the panel that owns the
// menu.
class TmpMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        gCalls.clear();
        // The panel is the menu's parent and deletes it; it is also the widget that carries the
        // entries' shortcuts.
        mMenu = new QMenu(&mPanel);
    }

    // The menu's captions from the top, with "*" for the checked ones.
    std::string Captions() const
    {
        std::string s;
        for (QAction* a : mMenu->actions()) {
            if (!s.empty())
                s += '|';
            s += a->text().toStdString();
            if (a->isChecked())
                s += '*';
        }
        return s;
    }

    // A menu with the map's first two tools.
    void AddTools()
    {
        // Attach must come first: entries added before it are dropped without an error.
        mTools.Attach(mMenu);
        mTools.SetCursors({&mView, &mMarker});
        mTools.AddItem([] {}, "Koordinaten", 'K', 0, &ToolHandler, kCoordinates, crArrow);
        // This entry is added without a handler and becomes a tool only when its click calls
        // Select, which supplies cursor, handler and data.
        mTools.AddItem([this] { mTools.Select("Karte verschieben", crSizeAll, &ToolHandler, kPan); },
                       "Karte verschieben", 'M', 0, nullptr, nullptr, crArrow);
    }

    QApplication& mApp = test_support::TestApp(); // before any widget
    QWidget mPanel;
    QWidget mView{&mPanel};
    QWidget mMarker{&mPanel};
    QMenu* mMenu = nullptr;
    CTmpMenu mTools;
};

// Without a menu the calls are silently ignored, even those that raise an error once one is
// attached, such as SetCaption with an index past the entries.
TEST_F(TmpMenuTest, NothingHappensBeforeAttach)
{
    mTools.AddItem([] {}, "Koordinaten", 'K', 0, &ToolHandler, kCoordinates, crArrow);
    mTools.AddTempItem([] {}, "Punkt setzen");
    mTools.RemoveItems();
    mTools.SetCaption(5, "x");
    EXPECT_TRUE(mMenu->actions().isEmpty());
    EXPECT_EQ(mTools.Current().handler, nullptr);
}

// No Select is called here: adding the first entry that has a handler already checks it and makes
// it current.
TEST_F(TmpMenuTest, FirstToolWithHandlerIsTheDefaultAndSelected)
{
    AddTools();
    EXPECT_EQ(Captions(), "Koordinaten*|Karte verschieben");
    EXPECT_EQ(mTools.Current().handler, &ToolHandler);
    EXPECT_EQ(mTools.Current().data, kCoordinates);
    EXPECT_EQ(mView.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TmpMenuTest, ShortcutsTakeCtrlWithShiftOrAlt)
{
    // The number after the key picks the modifier added to Ctrl: 1 gives Shift, 2 gives Alt, and 0
    // or 7 none. 'k' and 'K' mean the same key, and key 0 means no shortcut whatever the number.
    mTools.Attach(mMenu);
    mTools.AddItem([] {}, "Eins", 'k', 0, nullptr, nullptr, crArrow);
    mTools.AddItem([] {}, "Zwei", 'K', 1, nullptr, nullptr, crArrow);
    mTools.AddItem([] {}, "Drei", '1', 2, nullptr, nullptr, crArrow);
    mTools.AddItem([] {}, "Vier", 'Z', 7, nullptr, nullptr, crArrow);
    mTools.AddItem([] {}, "Ohne", 0, 1, nullptr, nullptr, crArrow);
    const QList<QAction*> items = mMenu->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    EXPECT_EQ(items[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1));
    EXPECT_EQ(items[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(items[4]->shortcut().isEmpty());
    // The entries with a shortcut work while the menu is closed: the panel carries them.
    EXPECT_EQ(mPanel.actions().size(), 4);
    EXPECT_FALSE(mPanel.actions().contains(items[4]));
}

// Qt toggles a checkable action when it is triggered, so without a correction a second click on
// the selected tool would clear its mark.
TEST_F(TmpMenuTest, TriggeredEntryRunsItsClickWithoutToggling)
{
    AddTools();
    QAction* pan = mMenu->actions()[1];
    pan->trigger();
    EXPECT_EQ(Captions(), "Koordinaten|Karte verschieben*");
    EXPECT_EQ(mView.cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(mMarker.cursor().shape(), Qt::SizeAllCursor);
    pan->trigger(); // selecting again keeps the mark
    EXPECT_EQ(Captions(), "Koordinaten|Karte verschieben*");
    // An entry whose click selects nothing keeps no mark of its own.
    mMenu->actions()[0]->setChecked(false);
    mTools.AddItem([] {}, "Zoom in", 'Z', 0, nullptr, nullptr, crArrow);
    mMenu->actions()[2]->trigger();
    EXPECT_EQ(Captions(), "Koordinaten|Karte verschieben*|Zoom in");
}

TEST_F(TmpMenuTest, TemporaryToolIsReplacedByTheLastPermanentOne)
{
    AddTools();
    mTools.Select("Karte verschieben", crSizeAll, &ToolHandler, kPan);
    // Captions are passed as Windows-1252 bytes, here \xF6 for the umlaut, and appear in the menu
    // as Unicode text.
    mTools.AddTempItem([] {}, "Punkte l\xF6schen");
    mTools.AddTempItem([] {}, "Punkte anh\xE4ngen");
    EXPECT_EQ(mTools.TempItems().size(), 2u);
    // A new temporary entry goes to the top, so the one added last has index 0.
    EXPECT_EQ(mMenu->actions()[0]->text(), QString::fromUtf8("Punkte anhängen"));
    // The caption is matched without regard to case, umlauts included, or to the "&".
    mTools.Select("PUNKTE &ANH\xC4NGEN", crMultiDrag, &ToolHandler, kTemp);
    EXPECT_EQ(mTools.Current().data, kTemp);
    EXPECT_TRUE(mMenu->actions()[0]->isChecked());
    EXPECT_EQ(mView.cursor().shape(), Qt::DragCopyCursor);

    // The return is to the permanent tool selected last, kPan, not to the default kCoordinates.
    mTools.RemoveItems();
    EXPECT_EQ(Captions(), "Koordinaten|Karte verschieben*");
    EXPECT_EQ(mTools.Current().data, kPan);
    EXPECT_EQ(mView.cursor().shape(), Qt::SizeAllCursor);
    EXPECT_TRUE(mTools.TempItems().empty());
}

TEST_F(TmpMenuTest, UnknownCaptionChangesOnlyTheCursors)
{
    AddTools();
    mTools.Select("Gibt es nicht", crNoDrop, &ToolHandler, kTemp);
    EXPECT_EQ(mView.cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(Captions(), "Koordinaten*|Karte verschieben");
    EXPECT_EQ(mTools.Current().data, kCoordinates);
    // ApplyCursor sets the cursor of the tool still current, which undoes the one left by the
    // failed Select.
    mTools.ApplyCursor();
    EXPECT_EQ(mView.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TmpMenuTest, ReleaseReachesOnlyTheToolThatGotThePress)
{
    AddTools();
    mTools.CallMouseHandler(3, 4, false);
    mTools.CallMouseHandler(5, 6, true);
    mTools.CallMouseHandler(7, 8, false);
    // The tool changes between press and release, so the press at 7 8 never gets its release: the
    // one at 9 10 reaches neither tool.
    mTools.Select("Karte verschieben", crSizeAll, &ToolHandler, kPan);
    mTools.CallMouseHandler(9, 10, true); // pressed with another tool: dropped
    mTools.CallMouseHandler(11, 12, false);
    mTools.CallMouseHandler(13, 14, true);
    const std::vector<std::string> expected = {"coordinates 3 4 press", "coordinates 5 6 release",
                                               "coordinates 7 8 press", "pan 11 12 press", "pan 13 14 release"};
    EXPECT_EQ(gCalls, expected);
}

// The order matters: the first two checks need a menu object that has no tool yet.
TEST_F(TmpMenuTest, ErrorsOfTheMenu)
{
    // No tool handler.
    EXPECT_EQ(ErrCodeOf([&] { mTools.CallMouseHandler(0, 0, false); }), cCodeNoCallback);
    // No default tool.
    EXPECT_EQ(ErrCodeOf([&] { mTools.SelectDefault(); }), cCodeNoPopup);
    mTools.Attach(mMenu);
    mTools.AddTempItem([] {}, "Punkt setzen");
    // Removing temporary entries falls back to a permanent tool, and here only a temporary entry
    // was added.
    EXPECT_EQ(ErrCodeOf([&] { mTools.RemoveItems(); }), cCodeNoPopup);
    // A cursor target that is none: the targets before it are set.
    mView.setCursor(Qt::ArrowCursor);
    EXPECT_EQ(ErrCodeOf([&] { mTools.SetCursors({&mView, nullptr}); }), cCodeMenuEntryEmpty);
    // The list with the null target was kept despite the error, so Select fails on it too, after
    // mView has already received the new cursor.
    EXPECT_EQ(ErrCodeOf([&] { mTools.Select("x", crHandPoint, nullptr, nullptr); }), cCodeMenuEntryEmpty);
    EXPECT_EQ(mView.cursor().shape(), Qt::PointingHandCursor);
    // A caption past the entries.
    AddTools();
    mTools.SetCaption(1, "Verschieben");
    EXPECT_EQ(mMenu->actions()[1]->text(), QString("Verschieben"));
    // Indexes count from 0, so 1 is the last valid one here, and both 2 and -1 are refused.
    EXPECT_THROW(mTools.SetCaption(2, "x"), EListError);
    EXPECT_THROW(mTools.SetCaption(-1, "x"), EListError);
}

} // namespace
