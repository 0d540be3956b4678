#include "gui/main/WindowTitleWidth.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QString>

int WindowTitleWidth(const QString& title)
{
    // A desktop theme that names a title font gives it for this class; otherwise it is the
    // application's font.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon and the buttons are about square at the title bar's height, a line and a half:
    // four of them and the bar's edges fit in six lines.
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}
