// The element dialog's factory: none installed, none made.
#include "gui/dataentry/QelDb.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <memory>

#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

// Supplies a minimal dialog, a list bound to Elements, and drives the factory through its states:
// none, installed, removed. The installed factory outlives a single call, so the test clears it at
// both ends. Rows added through Elements show up in the list that Rows() returns.
class CDbListDialog : public CQelDbDialog {
public:
    CDbListDialog() : mRows(new QListWidget(this)) { Elements.Bind(mRows); }
    QListWidget* Rows() override { return mRows; }

private:
    QListWidget* mRows;
};

TEST(QelDbTest, DialogsComeFromTheInstalledFactory)
{
    test_support::TestApp();
    SetQelDbDialogFactory(nullptr);
    EXPECT_EQ(NewQelDbDialog(), nullptr);
    int made = 0;
    // The lambda holds a reference to the local made, so it must be uninstalled before the test
    // returns.
    SetQelDbDialogFactory([&made] {
        ++made;
        return new CDbListDialog;
    });
    std::unique_ptr<CQelDbDialog> first(NewQelDbDialog());
    std::unique_ptr<CQelDbDialog> second(NewQelDbDialog());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(made, 2);
    first->Elements.AddText("heading");
    EXPECT_EQ(first->Rows()->count(), 1);
    // The single byte E4 must arrive as the character U+00E4.
    first->SetCaption("Waffe \xE4");
    EXPECT_EQ(first->windowTitle(), QString::fromUtf8("Waffe \u00e4"));
    // The modal results pass as they are; any other close answers 2.
    for (const auto& [given, answered] : {std::pair{1, 1}, {7, 7}, {2, 2}, {0, 2}, {6, 2}}) {
        // Arranged before ShowModal, which blocks until the dialog is closed.
        test_support::AnswerNextModal([given](QWidget* modal) { static_cast<QDialog*>(modal)->done(given); });
        EXPECT_EQ(first->ShowModal(), answered) << given;
    }
    SetQelDbDialogFactory(nullptr);
    EXPECT_EQ(NewQelDbDialog(), nullptr);
}

} // namespace
