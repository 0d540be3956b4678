#include "gui/dataentry/QtColors.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color)
{
    const uint32_t c = static_cast<uint32_t>(color);
    if ((c & 0xFF000000u) == 0xFF000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (color) {
        case clWindow:
            return palette.color(QPalette::Base);
        case clWindowText:
            return palette.color(QPalette::Text);
        case clActiveBorder:
            return palette.color(QPalette::Mid);
        case clInfoBk:
            return palette.color(QPalette::ToolTipBase);
        default:
            return QColor(Qt::black);
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}
