// Database elements on the rows of a real list widget.
#include "gui/dataentry/ObjStrings_b.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <functional>
#include <string>

#include "base/Exceptions.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

// Builds an element whose texts all follow from its group and ident, so a mixed-up field shows.
// Element(2, "P1") has the name "Name P1", the group name "Group 2" and the comment "Note P1".
CMiniDbEl Element(int32_t group, const std::string& ident)
{
    return CMiniDbEl{group, ident, "Name " + ident, "Group " + std::to_string(group), "Note " + ident};
}

// A row of some other kind of the list widget's own.
class COtherRow : public QListWidgetItem {
public:
    // UserType is the lowest item type Qt leaves to applications, so this row has a custom type of
    // its own. With a null parent it joins no list until addItem.
    COtherRow() : QListWidgetItem("other", nullptr, QListWidgetItem::UserType + 7) {}
};

class ObjStringsTest : public ::testing::Test {
protected:
    // The list writes into mRows, which is declared before mList and so outlives it.
    void SetUp() override { mList.Bind(&mRows); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < mRows.count(); ++i)
            texts.push_back(FromQString(mRows.item(i)->text()));
        return texts;
    }

    QApplication& mApp = test_support::TestApp();
    QListWidget mRows;
    CObjStrings<CMiniDbEl> mList;
};

TEST_F(ObjStringsTest, HeadingsAreSeparatedAndElementsCarryTheirCopies)
{
    mList.AddText("Group 0");
    mList.AddObject("G1", Element(0, "G1"));
    mList.AddObject("G2", Element(0, "G2"));
    mList.AddText("Group 2");
    mList.AddObject("P1", Element(2, "P1"));
    // AddText puts an empty row before a heading unless the list is empty. "Group 0" gets none,
    // "Group 2" gets one at row 3, and P1 lands on row 5.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Group 0", "G1", "G2", "", "Group 2", "P1"}));

    CMiniDbEl found;
    ASSERT_TRUE(mList.GetAt(5, found));
    EXPECT_EQ(found.group, 2);
    EXPECT_EQ(found.ident, "P1");
    EXPECT_EQ(found.name, "Name P1");
    EXPECT_EQ(found.groupName, "Group 2");
    EXPECT_EQ(found.comment, "Note P1");
    // Rows 0 and 4 are headings and row 3 is the separator; -1, 6, 7 and 1000 lie outside the six
    // rows. In each case GetAt returns false and leaves the caller's element as it was.
    for (const int32_t index : {0, 3, 4, -1, 6, 7, 1000}) {
        CMiniDbEl untouched = Element(9, "keep");
        EXPECT_FALSE(mList.GetAt(index, untouched)) << index;
        EXPECT_EQ(untouched.ident, "keep");
    }
    mList.Clear();
    EXPECT_EQ(mRows.count(), 0);
    // After Clear the next heading is the first row again, so it gets no separator.
    mList.AddText("first");
    EXPECT_EQ(Texts(), std::vector<std::string>{"first"});
}

TEST_F(ObjStringsTest, UnboundListAndForeignRowsAreErrors)
{
    CObjStrings<CMiniDbEl> unbound;
    CMiniDbEl element;
    const std::pair<std::function<void()>, int> cases[] = {
        {[&] { unbound.AddObject("x", element); }, 23},
        {[&] { unbound.AddText("x"); }, 31},
        {[&] { unbound.GetAt(0, element); }, 39},
    };
    for (const auto& [call, line] : cases) {
        try {
            call();
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for line " << line;
        } catch (const CErr& error) {
            EXPECT_EQ(error.Code(), -9999);
            EXPECT_EQ(error.SourceFile(), "ObjStrings_b");
            EXPECT_EQ(error.Line(), line);
        }
    }
    // Clear is the one call here that an unbound list accepts without an error.
    unbound.Clear();

    // The list widget takes ownership of the added row. Unlike a heading, which only gives false,
    // a row of a foreign type makes GetAt raise an error.
    mRows.addItem(new COtherRow);
    try {
        mList.GetAt(0, element);
        ADD_FAILURE() << "no error for a foreign row";
    } catch (const CErr& error) {
        EXPECT_EQ(error.Code(), -9999);
        EXPECT_EQ(error.Line(), 47);
    }
}

} // namespace
