/*
 * Maps cursor numbers to Qt shapes in one switch; crArrow has no case and reaches the arrow
 * through the default.
 */
#include "gui/dataentry/QtCursors.h"

Qt::CursorShape ToQtCursorShape(TCursor cursor)
{
    switch (cursor) {
    case crDrag:
        return Qt::DragMoveCursor;
    case crNoDrop:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}
