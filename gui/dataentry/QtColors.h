// VCL colours (TColor: blue-green-red in the low three bytes; 0xFF0000nn a system colour) as
// Qt colours: the one converter of the front end.
#pragma once

#include <QColor>
#include <QPen>

#include <cstdint>

using TColor = int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
inline constexpr TColor clActiveBorder = static_cast<TColor>(0xFF00000A); // palette role Mid
inline constexpr TColor clInfoBk = static_cast<TColor>(0xFF000018);

// The Qt colour; the three system colours the front end uses take the application palette's
// roles (Base, Text, ToolTipBase), any other system colour black.
QColor ToQColor(TColor color);
// The TColor of a Qt colour (its red, green and blue; alpha dropped): what a colour dialog
// hands back becomes a label's colour again.
TColor FromQColor(const QColor& color);

// The VCL pen styles, in their order.
enum TPenStyle : int32_t { psSolid = 0, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// A pen as the register labels keep it (colour, width in pixels, style); a new pen is black,
// one pixel wide and solid.
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

// The Qt pen: the colour through ToQColor, the width (below 1 taken as 1), psClear no pen,
// psInsideFrame solid.
QPen ToQPen(const TPen& pen);
