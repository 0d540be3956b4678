// Tests of the coordinate control's companion edits: their geometry for the designed widths,
// their names and parent, and that they are made once.
#include "gui/dataentry/QelKoor_b.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

class QelKoor_bTest : public ::testing::Test {
protected:
    QApplication& mApp = test_support::TestApp(); // before any widget
    QWidget mForm;
};

TEST_F(QelKoor_bTest, CompanionEditsShareTheDesignedWidth)
{
    struct Case {
        const char* name;
        int width;
        bool hasZ;
        int edit;   // width of every edit afterwards
        int stride; // from one edit's left to the next one's
    };
    // W / 3 - 2a and W / 2 - a (integer division), gap a = 0 up to 10 pixels, else 2; the
    // y edit moves by width + a + 1, the h edit by 2 (width + a) + 2.
    const Case cases[] = {
        {"three-dimensional 265", 265, true, 84, 87},
        {"two-dimensional 141", 141, false, 68, 71},
        {"two-dimensional 10: no gap", 10, false, 5, 6},
        {"three-dimensional 9: no gap", 9, true, 3, 4},
        {"two-dimensional 11", 11, false, 3, 6},
    };
    for (const Case& c : cases) {
        auto* control = new TQelKoor_b(&mForm);
        control->setObjectName("editX");
        control->setGeometry(20, 30, c.width, 21);
        control->nHasZ = c.hasZ;
        TQelEdit* y = nullptr;
        TQelEdit* h = nullptr;
        control->GetCtrls(y, h);
        ASSERT_NE(y, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), QRect(20, 30, c.edit, 21)) << c.name;
        EXPECT_EQ(y->geometry(), QRect(20 + c.stride, 30, c.edit, 21)) << c.name;
        EXPECT_EQ(y->parentWidget(), &mForm) << c.name;
        EXPECT_EQ(y->objectName(), QString("editX_y")) << c.name;
        if (c.hasZ) {
            ASSERT_NE(h, nullptr) << c.name;
            EXPECT_EQ(h->geometry(), QRect(20 + 2 * c.stride, 30, c.edit, 21)) << c.name;
            EXPECT_EQ(h->objectName(), QString("editX_h")) << c.name;
        } else {
            EXPECT_EQ(h, nullptr) << c.name;
        }
        delete control; // takes its companions with it
    }
    EXPECT_TRUE(mForm.findChildren<QLineEdit*>().isEmpty());
}

TEST_F(QelKoor_bTest, GetCtrlsTwiceGivesTheSameEditsWithoutResizing)
{
    auto* control = new TQelKoor_b(&mForm);
    control->setGeometry(0, 0, 265, 21);
    control->nHasZ = true;
    TQelEdit* y1 = nullptr;
    TQelEdit* h1 = nullptr;
    control->GetCtrls(y1, h1);
    TQelEdit* y2 = nullptr;
    TQelEdit* h2 = nullptr;
    control->GetCtrls(y2, h2);
    EXPECT_EQ(y1, y2);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(control->width(), 84);
    EXPECT_EQ(control->GetCtrlY(), y1);
    EXPECT_EQ(mForm.findChildren<QLineEdit*>().size(), 3);
}

TEST_F(QelKoor_bTest, GetCtrlYAloneMakesOnlyTheYEdit)
{
    auto* control = new TQelKoor_b(&mForm);
    control->setGeometry(0, 0, 141, 21);
    TQelEdit* y = control->GetCtrlY();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->geometry(), QRect(70, 0, 68, 21)); // W / 2 - 2, moved by its width + 2
    EXPECT_EQ(control->width(), 141);
    TQelEdit* y2 = nullptr;
    TQelEdit* h = nullptr;
    control->GetCtrls(y2, h);
    EXPECT_EQ(y2, y);
    EXPECT_EQ(h, nullptr);
}

TEST_F(QelKoor_bTest, GetCurAnswersFalseUntilAFieldIsShown)
{
    TQelKoor_b control(&mForm);
    std::vector<double> out{7.0};
    EXPECT_FALSE(control.GetCur(out));
    EXPECT_EQ(out, std::vector<double>{7.0});
    control.nGetCur = [](std::vector<double>& v) {
        v = {1.0, 2.0};
        return true;
    };
    EXPECT_TRUE(control.GetCur(out));
    EXPECT_EQ(out, (std::vector<double>{1.0, 2.0}));
}

} // namespace
