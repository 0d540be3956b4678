// Dialogs on a small screen (800 x 600) under a real window manager: the test runs this
// program again as a child on a virtual display with openbox, where the front end starts on
// the example as a user starts it. The operating-data editor, "Projekt exportieren",
// "Projekt importieren" and the rating dialog each open with their whole frame, title bar
// included, and every button inside the screen; the editor's grid keeps its scroll bar in
// sight. The frames are those the window manager drew, read from the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/Main.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

constexpr const char* kDialogsFitChildVariable = "QUARVEL_DIALOGS_FIT_CHILD";
constexpr int kSmallWidth = 800;
constexpr int kSmallHeight = 600;

TEST(DialogsFit, DialogsOpenInsideASmallScreen)
{
    RunChildCaseUnderWindowManager("dialogs-fit", "DialogsFit.DISABLED_ChildOnTheDisplay", kDialogsFitChildVariable,
                                   kSmallWidth, kSmallHeight);
}

// ---- The child's side

std::string DialogsFitText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

QRect DialogsFitOnScreen(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// Shows the dialog as its command shows it, waits until the window manager has placed it
// and its frame lies inside `screen` (within 5 s), and checks the frame and every visible
// button; `more` checks what else must be in sight. The dialog is hidden again.
void ExpectInside(QDialog& dialog, const QRect& screen, const std::function<void()>& more = {})
{
    dialog.show();
    const std::optional<QRect> settled = SettledFrameOnScreen(dialog);
    ASSERT_TRUE(settled.has_value());
    std::optional<QRect> frame = settled;
    const bool inside = QTest::qWaitFor(
        [&] {
            frame = FrameOnScreen(dialog);
            return frame.has_value() && screen.contains(*frame);
        },
        5000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(inside) << DialogsFitText(*frame);
    // The title bar is the frame's top strip above the client area: on the screen, the
    // dialog can be moved.
    EXPECT_GE(frame->top(), screen.top());
    EXPECT_LT(frame->top(), DialogsFitOnScreen(dialog).top());
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&dialog))
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        const QRect shown = DialogsFitOnScreen(*button);
        EXPECT_TRUE(screen.contains(shown)) << DialogsFitText(shown);
        EXPECT_TRUE(frame->contains(shown)) << DialogsFitText(shown);
    }
    if (more)
        more();
    dialog.hide();
}

struct DialogsFitCleanUp {
    ~DialogsFitCleanUp() { front_end_test::ResetFrontEnd(); }
};

TEST(DialogsFit, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kDialogsFitChildVariable), nullptr) << "run by DialogsOpenInsideASmallScreen only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    TempFolder temp("dialogs-fit-child");
    ScriptedUi ui;
    const DialogsFitCleanUp cleanUp;
    front_end_test::StartOnTheExample(temp, ui);
    ASSERT_TRUE(Main->ProjectOpen());
    const QRect screen(0, 0, kSmallWidth, kSmallHeight);

    {
        SCOPED_TRACE("Projekt exportieren");
        ExpectInside(*ExportDlg, screen);
    }
    {
        SCOPED_TRACE("Projekt importieren");
        ExpectInside(*ImportDlg, screen);
    }
    {
        SCOPED_TRACE("rating dialog");
        ExpectInside(*OperationPagesDlg, screen);
    }
    for (const bool annex9 : {false, true}) {
        SCOPED_TRACE(annex9 ? "editor annex 9" : "editor annex 7");
        TEditOpDlg editor(OperationPagesDlg);
        editor.DoSet(temp.File(annex9 ? "fit_BetriebA9.txt" : "fit_BetriebA7.txt"), {"Q1", "Q2"}, annex9);
        editor.InitFields();
        ExpectInside(editor, screen, [&] {
            // The grid's scroll bar is in sight.
            QScrollBar* bar = editor.StringGridEditOp->verticalScrollBar();
            ASSERT_TRUE(bar->isVisible());
            EXPECT_TRUE(screen.contains(DialogsFitOnScreen(*bar))) << DialogsFitText(DialogsFitOnScreen(*bar));
        });
    }
}

} // namespace
