// The dialogs' named button: object name, Windows-1252 caption and hint.
#include "gui/main/NamedButton.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

// Builds two buttons under one parent and checks that caption and hint, passed as Windows-1252
// bytes, arrive as the same letters in Unicode. Without a hint the tool tip stays empty. The
// parent owns the buttons, so the test does not delete them.
TEST(NamedButtonTest, NameCaptionAndHint)
{
    test_support::TestApp();
    QWidget parent;
    QPushButton* hinted = NamedButton(&parent, "ButtonOK", "\xDC" "bernehmen", "L\xE4sst alles.");
    EXPECT_EQ(hinted->parent(), &parent);
    EXPECT_EQ(hinted->objectName(), QString("ButtonOK"));
    EXPECT_EQ(hinted->text(), QString::fromUtf8("\xC3\x9C" "bernehmen"));
    EXPECT_EQ(hinted->toolTip(), QString::fromUtf8("L\xC3\xA4sst alles."));
    QPushButton* plain = NamedButton(&parent, "ButtonCancel", "Abbrechen");
    EXPECT_EQ(plain->text(), QString("Abbrechen"));
    EXPECT_TRUE(plain->toolTip().isEmpty());
    EXPECT_EQ(parent.findChild<QPushButton*>("ButtonCancel"), plain);
}

} // namespace
