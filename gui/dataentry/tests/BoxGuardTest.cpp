// The guard of the box-opening handlers: what a box sets off while it waits for the user (the
// pointer leaving the field, the focus going to the box) calls no guarded handler and opens
// no second no-number box; once the box is answered, everything runs again.
#include "gui/dataentry/BoxGuard.h"

#include <gtest/gtest.h>

#include <QFocusEvent>

#include <functional>
#include <stdexcept>
#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "gui/dataentry/QelBase_b.h"
#include "gui/dataentry/tests/support/BoxSetsOffUi.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

using CBoxSetsOff = test_support::BoxSetsOffUi;

TEST(BoxGuard, AHandlerIsNotRunAgainByWhatItsBoxSetsOff)
{
    for (const int32_t language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        gLang = language;
        CBoxSetsOff ui;
        int runs = 0;
        std::function<void()> handler;
        handler = [&] {
            ++runs;
            NoNumberBox();
        };
        ui.whileOpen = [&] {
            EXPECT_TRUE(BoxHandlerRunning());
            EXPECT_FALSE(RunBoxHandler(handler));
            // A second box asked from inside the open one.
            NoNumberBox();
        };
        EXPECT_TRUE(RunBoxHandler(handler));
        EXPECT_EQ(runs, 1);
        ASSERT_EQ(ui.boxes.size(), 1U);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].text, msg4001.Text());
        EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
        // Answered: the handler runs again at the next event.
        EXPECT_FALSE(BoxHandlerRunning());
        ui.whileOpen = nullptr;
        EXPECT_TRUE(RunBoxHandler(handler));
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(ui.boxes.size(), 2U);
    }
    gLang = 0;
}

TEST(BoxGuard, AHandlerThatThrowsReleasesTheGuard)
{
    EXPECT_THROW(RunBoxHandler([] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_FALSE(BoxHandlerRunning());
    bool ran = false;
    EXPECT_TRUE(RunBoxHandler([&ran] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(BoxGuard, TheFocusOutThatTheBoxCausesDoesNotLeaveTheEditAgain)
{
    test_support::TestApp();
    QWidget form;
    TQelEdit edit(&form);
    CBoxSetsOff ui;
    int exits = 0;
    edit.OnExit = [&exits] {
        ++exits;
        NoNumberBox();
    };
    ui.whileOpen = [&edit] {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(&edit, &out);
    };
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(ui.boxes.size(), 1U);
}

} // namespace
