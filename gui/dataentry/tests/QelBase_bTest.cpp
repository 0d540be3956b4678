// Tests of the controls' widget bases: the exit slot's focus rules, the mouse slot's
// double-click flag, Windows-1252 text, colours and hints.
#include "gui/dataentry/QelBase_b.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

// Drives edit and button controls directly, without a registered browser form. Each test builds
// its control on the stack as a child of the fixture's form, so the control is destroyed first and
// the form never deletes it. Input arrives as synthetic events or setter calls, and the results
// are read from callbacks, getters and the Qt properties behind them.
class QelBase_bTest : public ::testing::Test {
protected:
    QApplication& mApp = test_support::TestApp(); // before any widget
    QWidget mForm;
};

TEST_F(QelBase_bTest, ExitFiresWhenFocusMovesWithinTheWindowOnly)
{
    TQelEdit edit(&mForm);
    int exits = 0;
    edit.OnExit = [&] { ++exits; };
    struct Case {
        Qt::FocusReason reason;
        int exits;
    };
    // Switching windows or opening a popup leaves the edit as its window's focus widget, so those
    // two reasons must not count as an exit.
    const Case cases[] = {
        {Qt::TabFocusReason, 1},          {Qt::MouseFocusReason, 1},   {Qt::OtherFocusReason, 1},
        {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0},   {Qt::BacktabFocusReason, 1},
    };
    for (const Case& c : cases) {
        exits = 0;
        QFocusEvent out(QEvent::FocusOut, c.reason);
        // Delivered synchronously and without moving the real focus, so the count is final on
        // return and the form need not be shown.
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(exits, c.exits) << c.reason;
    }
}

TEST_F(QelBase_bTest, MouseDownTellsButtonModifiersAndDoubleClick)
{
    mForm.show();
    TQelEdit edit(&mForm);
    // A child created after its parent was shown stays hidden until it is shown itself.
    edit.show();
    struct Seen {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool doubleClick;
    };
    std::vector<Seen> seen;
    edit.OnMouseDown = [&](Qt::MouseButton b, Qt::KeyboardModifiers m, bool d) { seen.push_back({b, m, d}); };
    QTest::mousePress(&edit, Qt::RightButton, Qt::ControlModifier);
    QTest::mouseRelease(&edit, Qt::RightButton, Qt::ControlModifier);
    QTest::mouseDClick(&edit, Qt::LeftButton);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].button, Qt::RightButton);
    EXPECT_EQ(seen[0].modifiers, Qt::ControlModifier);
    EXPECT_FALSE(seen[0].doubleClick);
    // The double click arrives as its own event, flagged, never as a plain second press.
    EXPECT_EQ(seen.back().button, Qt::LeftButton);
    EXPECT_TRUE(seen.back().doubleClick);
    int plainLeft = 0;
    for (const Seen& s : seen)
        plainLeft += (s.button == Qt::LeftButton && !s.doubleClick) ? 1 : 0;
    // One ordinary press may precede the flagged one; two would mean the double click was also
    // reported as a plain press.
    EXPECT_LE(plainLeft, 1);
    mForm.hide();
}

TEST_F(QelBase_bTest, TextIsWindows1252)
{
    TQelEdit edit(&mForm);
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
    // two apart.
    edit.SetText("L\xE4rmkarte \x80 5");
    EXPECT_EQ(edit.text(), QString::fromUtf8("Lärmkarte € 5"));
    EXPECT_EQ(edit.Text(), "L\xE4rmkarte \x80 5");
    edit.setText(QString::fromUtf8("Ωmega"));
    // Omega has no Windows-1252 byte and comes back as a question mark.
    EXPECT_EQ(edit.Text(), "?mega");
}

TEST_F(QelBase_bTest, ColoursAreKeptAsTheirVclValues)
{
    TQelEdit edit(&mForm);
    EXPECT_EQ(edit.Color(), clWindow);
    EXPECT_EQ(edit.FontColor(), clWindowText);
    edit.SetColor(clInfoBk);
    edit.SetFontColor(clRed);
    EXPECT_EQ(edit.Color(), clInfoBk);
    // The getter keeps the symbolic colour, while the palette holds what it resolves to.
    EXPECT_EQ(edit.palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST_F(QelBase_bTest, ButtonHintIsTheToolTipWhileShown)
{
    TQelButton button(&mForm);
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.click();
    EXPECT_EQ(clicks, 1);
    button.SetHint("Gel\xE4nde");
    EXPECT_TRUE(button.toolTip().isEmpty());
    // Must publish the hint stored while hints were off.
    button.SetShowHint(true);
    EXPECT_EQ(button.toolTip(), QString::fromUtf8("Gelände"));
    button.SetCaption("W\xE4hlen");
    EXPECT_EQ(button.Caption(), "W\xE4hlen");
}

} // namespace
