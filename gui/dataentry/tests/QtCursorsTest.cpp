// The cursor numbers of the map's tools as Qt shapes.
#include "gui/dataentry/QtCursors.h"

#include <gtest/gtest.h>

namespace {

TEST(QtCursorsTest, ToolCursorsMapToQtShapes)
{
    // The last two rows check the fallback: crDefault and a number outside the named cursors, -4,
    // both give the arrow.
    const struct {
        TCursor cursor;
        Qt::CursorShape shape;
    } cases[] = {
        {crArrow, Qt::ArrowCursor},        {crDrag, Qt::DragMoveCursor},
        {crNoDrop, Qt::ForbiddenCursor},   {crHSplit, Qt::SplitHCursor},
        {crMultiDrag, Qt::DragCopyCursor}, {crHandPoint, Qt::PointingHandCursor},
        {crSizeAll, Qt::SizeAllCursor},    {crDefault, Qt::ArrowCursor},
        {static_cast<TCursor>(-4), Qt::ArrowCursor},
    };
    // The cursor number is added to the message because every row fails at this same line.
    for (const auto& c : cases)
        EXPECT_EQ(ToQtCursorShape(c.cursor), c.shape) << c.cursor;
}

} // namespace
