// The about box on the offscreen platform: its texts in the three languages, the version
// line in the memo, Escape in the memo hides it.
#include "gui/main/AboutBox.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/core/FrmVersionState.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

TEST(AboutBox, TextsVersionLineAndEscape)
{
    test_support::TestApp();
    test_support::TempFolder temp;
    const CFrmVersionState state(temp.Folder());
    TAboutBox box;
    for (int32_t lang : {0, 1, 2}) {
        gLang = lang;
        box.ApplyTexts(state.GetGuiVersionText());
        EXPECT_EQ(FromQString(box.ProductName->text()), msg8000.Text());
        EXPECT_EQ(FromQString(box.Copyright->text()), msg8001.Text() + "2025");
        EXPECT_EQ(FromQString(box.Lines[6]->text()), msg8008.Text());
        EXPECT_EQ(FromQString(box.MemoGUIversionInfo->toPlainText()), state.GetGuiVersionText());
        EXPECT_EQ(FromQString(box.MemoGUIversionInfo->toPlainText()).rfind("GUIquarvel V5.1.0", 0), 0u);
    }
    gLang = 0;
    box.show();
    ASSERT_TRUE(box.isVisible());
    QTest::keyClick(box.MemoGUIversionInfo, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    box.show();
    box.close();
    EXPECT_FALSE(box.isVisible());
}

} // namespace
