// The element dialog's factory: none installed, none made.
#include "gui/dataentry/QelDb.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <memory>

#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

class CListDialog : public CQelDbDialog {
public:
    CListDialog() { Elements.Bind(&mRows); }
    QListWidget* Rows() override { return &mRows; }
    void SetCaption(const std::string& caption) override { mRows.setWindowTitle(caption.c_str()); }
    int32_t ShowModal() override { return 2; }

private:
    QListWidget mRows;
};

TEST(QelDbTest, DialogsComeFromTheInstalledFactory)
{
    test_support::TestApp();
    SetQelDbDialogFactory(nullptr);
    EXPECT_EQ(NewQelDbDialog(), nullptr);
    int made = 0;
    SetQelDbDialogFactory([&made] {
        ++made;
        return new CListDialog;
    });
    std::unique_ptr<CQelDbDialog> first(NewQelDbDialog());
    std::unique_ptr<CQelDbDialog> second(NewQelDbDialog());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(made, 2);
    first->Elements.AddText("heading");
    EXPECT_EQ(first->Rows()->count(), 1);
    SetQelDbDialogFactory(nullptr);
    EXPECT_EQ(NewQelDbDialog(), nullptr);
}

} // namespace
