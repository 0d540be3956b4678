// The scripted user interface of the test support: a box beyond the script never waits for
// an answer; it is a failure of the test and answers Cancel, as closing the box would.
#include "foundation/tests/support/ScriptedUi.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/UiServices.h"

namespace {

using test_support::ScriptedUi;

TEST(ScriptedUiTest, ABoxBeyondTheScriptIsAFailureAnsweredWithCancel)
{
    ScriptedUi ui({mrYes});
    EXPECT_EQ(BoxYesNo("erste", "Frage"), mrYes);
    // The statement of the failure check may use no local variables.
    static int32_t beyond = 0;
    EXPECT_NONFATAL_FAILURE(beyond = BoxYesNoCancel("zweite", "Titel"), "unexpected box: Titel / zweite");
    EXPECT_EQ(beyond, mrCancel);
    // An OK box takes no answer and is no failure.
    BoxOK("Hinweis", "Info");
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[1].kind, EBoxKind::YesNoCancel);
    EXPECT_EQ(ui.boxes[1].text, "zweite");
    EXPECT_EQ(ui.boxes[2].kind, EBoxKind::OK);
    EXPECT_TRUE(ui.answers.empty());
}

} // namespace
