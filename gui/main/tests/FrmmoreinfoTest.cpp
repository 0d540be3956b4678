// The additional-information window: the comment through the memo and back, which fields each
// page mode shows, and the user's close clearing the shown-on-demand flag.
#include "gui/main/Frmmoreinfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

TEST(FormMoreInfo, CommentTravelsThroughTheMemo)
{
    test_support::TestApp();
    TFormMoreInfo form;
    form.SetComment("erste Zeile\\nzweite \xE4nderung");
    EXPECT_EQ(form.MemoComment->document()->blockCount(), 2);
    EXPECT_EQ(form.MemoComment->toPlainText(), QString::fromUtf8("erste Zeile\nzweite \xC3\xA4nderung"));
    std::string text;
    form.GetComment(text);
    EXPECT_EQ(text, "erste Zeile\\nzweite \xE4nderung");
    // Typed lines come back joined.
    form.MemoComment->clear();
    QTest::keyClicks(form.MemoComment, "a");
    QTest::keyClick(form.MemoComment, Qt::Key_Return);
    QTest::keyClicks(form.MemoComment, "b");
    form.GetComment(text);
    EXPECT_EQ(text, "a\\nb");
    form.SetComment("");
    form.GetComment(text);
    EXPECT_EQ(text, "");
    form.SetComment("x\\ny");
    form.ClearAllFields();
    form.GetComment(text);
    EXPECT_EQ(text, "");
}

// A "\n" typed into the memo is text: it comes back as typed, not as a line break; a comment
// the user left as it stands is given back as the file held it.
TEST(FormMoreInfo, ATypedBackslashNStaysText)
{
    test_support::TestApp();
    TFormMoreInfo form;
    form.SetComment("");
    QTest::keyClicks(form.MemoComment, "Ordner C:\\neu");
    QTest::keyClick(form.MemoComment, Qt::Key_Return);
    QTest::keyClicks(form.MemoComment, "Ende \\");
    std::string text;
    form.GetComment(text);
    form.SetComment(text);
    EXPECT_EQ(form.MemoComment->document()->blockCount(), 2);
    EXPECT_EQ(form.MemoComment->toPlainText(), QString::fromUtf8("Ordner C:\\neu\nEnde \\"));
    // Edited again, the text reads back as typed.
    QTest::keyClicks(form.MemoComment, "x");
    std::string again;
    form.GetComment(again);
    form.SetComment(again);
    EXPECT_EQ(form.MemoComment->toPlainText(), QString::fromUtf8("xOrdner C:\\neu\nEnde \\"));

    // Unedited: as given, also where the memo cannot show it (a break at the end).
    form.SetComment("Zeile\\n");
    form.GetComment(text);
    EXPECT_EQ(text, "Zeile\\n");
}

TEST(FormMoreInfo, PageModesAndTheUsersClose)
{
    test_support::TestApp();
    TFormMoreInfo form;
    form.mShownOnDemand = true;
    form.show();
    form.ShowEditFields();
    EXPECT_FALSE(form.MemoComment->isVisible());
    EXPECT_FALSE(form.LabelComment->isVisible());
    EXPECT_TRUE(form.Edits[5]->isVisible());
    EXPECT_TRUE(form.LabelBuilding->isVisible());
    form.ShowCommentField();
    EXPECT_TRUE(form.MemoComment->isVisible());
    EXPECT_FALSE(form.Edits[0]->isVisible());
    EXPECT_FALSE(form.Label0->isVisible());
    form.HideAllFields();
    EXPECT_FALSE(form.MemoComment->isVisible());
    EXPECT_FALSE(form.Labels[2]->isVisible());
    form.ShowAllFields();
    EXPECT_TRUE(form.MemoComment->isVisible());
    EXPECT_TRUE(form.Edits[2]->isVisible());
    form.Edits[1]->setText("II");
    form.LabelBuilding->setText("A");
    form.ClearEditFields();
    EXPECT_TRUE(form.Edits[1]->text().isEmpty());
    EXPECT_TRUE(form.LabelBuilding->text().isEmpty());
    EXPECT_EQ(form.Edits[1]->objectName(), "Edit2");
    EXPECT_TRUE(form.Edits[1]->isReadOnly());

    // The frame's place and width, as the original counted a form's position.
    form.SetFormPosition(40, 50, 300);
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(40, 50));
    EXPECT_EQ(form.frameGeometry().width(), 300);
    // The system button closes it: the browser will not bring it back by itself.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.mShownOnDemand);
}

} // namespace

// The main window takes the form's height before the form is first shown (it stands below
// the browser): the first showing must not change it.
TEST(FormMoreInfo, FirstShowingKeepsTheHeightTheMainWindowTook)
{
    test_support::TestApp();
    TFormMoreInfo form;
    const int before = form.geometry().height();
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.geometry().height(), before);
    EXPECT_GE(before, 277);
}
