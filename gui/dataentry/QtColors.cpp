/*
 * Converts colours and pens between packed integers and Qt's classes. ToQPen takes its colour from
 * ToQColor; FromQColor reverses ToQColor for plain colours only, since a system colour comes back
 * as the palette's current value.
 */
#include "gui/dataentry/QtColors.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color)
{
    const uint32_t c = static_cast<uint32_t>(color);
    // A top byte of 0xFF marks a system colour: clWindow, 0xFF000005, takes the palette's Base.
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
    // Red is the lowest byte: clNavy, 0x800000, gives red 0, green 0, blue 128.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

TColor FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // The top byte stays 0, so the result is never read as a system colour.
    return static_cast<TColor>(static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
                               (static_cast<uint32_t>(rgb.blue()) << 16));
}

QPen ToQPen(const TPen& pen)
{
    QPen result(ToQColor(pen.Color));
    result.setWidth(pen.Width < 1 ? 1 : pen.Width);
    switch (pen.Style) {
    case psDash:
        result.setStyle(Qt::DashLine);
        break;
    case psDot:
        result.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        result.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        result.setStyle(Qt::DashDotDotLine);
        break;
    case psClear:
        result.setStyle(Qt::NoPen);
        break;
    case psSolid:
    case psInsideFrame:
        result.setStyle(Qt::SolidLine);
        break;
    }
    return result;
}
