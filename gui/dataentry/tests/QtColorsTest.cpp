// The colour and pen converters.
#include "gui/dataentry/QtColors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

// A TColor integer keeps red in its low byte and blue in its high one, the reverse of the usual
// RGB notation: 0x123456 must give red 0x56, green 0x34 and blue 0x12. The system colours clWindow
// and clInfoBk have no fixed value, so they are compared with the palette in force.
TEST(QtColorsTest, ColoursAreBlueGreenRed)
{
    test_support::TestApp();
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ToQColor(clWindow), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(ToQColor(clInfoBk), QGuiApplication::palette().color(QPalette::ToolTipBase));
}

TEST(QtColorsTest, QtColoursBackToTheLabelsIntegers)
{
    test_support::TestApp();
    EXPECT_EQ(FromQColor(QColor(255, 0, 0)), clRed);
    EXPECT_EQ(FromQColor(QColor(0x56, 0x34, 0x12)), 0x123456);
    EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56, 7)), 0x563412); // alpha is no part of a TColor
    EXPECT_EQ(FromQColor(QColor::fromHsv(0, 255, 255)), clRed);
    // A round trip alone would pass if both converters swapped red and blue, so the fixed values
    // above are needed too.
    for (const TColor c : {0, 16728073, 9680639, 8421376, 16777215})
        EXPECT_EQ(FromQColor(ToQColor(c)), c);
}

TEST(QtColorsTest, PensKeepColourWidthAndStyle)
{
    test_support::TestApp();
    // Rows where the pen does not carry over one to one: width 0 becomes 1, psInsideFrame becomes
    // a solid line, and psClear becomes NoPen yet keeps its colour and width.
    const struct {
        TPen pen;
        QColor color;
        int width;
        Qt::PenStyle style;
    } cases[] = {
        {TPen{}, QColor(0, 0, 0), 1, Qt::SolidLine},
        {TPen{clRed, 3, psDash}, QColor(255, 0, 0), 3, Qt::DashLine},
        {TPen{clGreen, 0, psDot}, QColor(0, 128, 0), 1, Qt::DotLine},
        {TPen{clNavy, 2, psDashDot}, QColor(0, 0, 128), 2, Qt::DashDotLine},
        {TPen{clBlack, 1, psDashDotDot}, QColor(0, 0, 0), 1, Qt::DashDotDotLine},
        {TPen{clBlack, 4, psClear}, QColor(0, 0, 0), 4, Qt::NoPen},
        {TPen{clMaroon, 2, psInsideFrame}, QColor(128, 0, 0), 2, Qt::SolidLine},
    };
    for (const auto& c : cases) {
        const QPen pen = ToQPen(c.pen);
        EXPECT_EQ(pen.color(), c.color);
        EXPECT_EQ(pen.width(), c.width);
        EXPECT_EQ(pen.style(), c.style);
    }
}

} // namespace
