#include "gui/dataentry/WrapButton.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int cTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

TWrapButton::TWrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QSize TWrapButton::CaptionRoom(QSize size) const
{
    // The style's margin around a caption and the frame on each side.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    return size - QSize(margin + 2 * frame, 2 * frame);
}

int TWrapButton::HeightFor(const QString& text, int width) const
{
    const QFontMetrics fm(font());
    const int room = std::max(1, CaptionRoom(QSize(width, 0)).width());
    const QRect lines = fm.boundingRect(QRect(0, 0, room, 100000), cTextFlags, text);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    // The caption's lines and half the style's margin above and below them.
    return std::max(lines.height() + 2 * frame + margin, QPushButton::sizeHint().height());
}

void TWrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect room(QPoint(0, 0), CaptionRoom(size()));
    room.moveCenter(rect().center());
    painter.drawItemText(room, cTextFlags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}
