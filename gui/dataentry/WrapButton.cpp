/*
 * Draws a push button whose caption either wraps over several lines or is a path shortened in the
 * middle to a single line. mElideMiddle chooses the mode, and the stored text, the drawing flags
 * and the shown caption all depend on it. HeightFor measures with the same flags and caption room
 * that paintEvent draws with, so the two must change together.
 */
#include "gui/dataentry/WrapButton.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int cWrapFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
// Without the mnemonic flag a "&" in a path is drawn as it stands.
constexpr int cElideFlags = Qt::AlignCenter | Qt::TextSingleLine;

} // namespace

QString ElidePathMiddle(const QString& path, const QFontMetrics& metrics, int width)
{
    // The caption room of a very narrow button can be negative.
    return metrics.elidedText(path, Qt::ElideMiddle, std::max(0, width));
}

TWrapButton::TWrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QSize TWrapButton::CaptionRoom(QSize size) const
{
    // The style's margin around a caption and the frame on each side.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // With a margin of 6 and a frame of 2, a button of 100 by 30 leaves 90 by 26.
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    return size - QSize(margin + 2 * frame, 2 * frame);
}

void TWrapButton::SetElideMiddle(bool elide)
{
    // Read under the old mode and stored again under the new one: turning eliding on changes "a&b"
    // to "a&&b".
    const QString caption = WrittenCaption();
    mElideMiddle = elide;
    SetWrittenCaption(caption);
    updateGeometry();
    update();
}

void TWrapButton::SetWrittenCaption(const QString& caption)
{
    if (!mElideMiddle) {
        setText(caption);
        return;
    }
    QString doubled = caption;
    setText(doubled.replace(QChar('&'), QStringLiteral("&&")));
}

QString TWrapButton::WrittenCaption() const
{
    if (!mElideMiddle)
        return text();
    QString written = text();
    // Pairs are replaced without overlap, so a written "&&", stored as "&&&&", comes back whole.
    return written.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

int TWrapButton::TextFlags() const
{
    return mElideMiddle ? cElideFlags : cWrapFlags;
}

QString TWrapButton::ShownCaption() const
{
    if (!mElideMiddle)
        return text();
    return ElidePathMiddle(WrittenCaption(), fontMetrics(), CaptionRoom(size()).width());
}

int TWrapButton::HeightFor(const QString& text, int width) const
{
    const QFontMetrics fm(font());
    const int room = std::max(1, CaptionRoom(QSize(width, 0)).width());
    // The tall rectangle leaves the wrapped lines unlimited; in elide mode one letter is enough,
    // as the height is that of a single line.
    const QRect lines = fm.boundingRect(QRect(0, 0, room, 100000), TextFlags(), mElideMiddle ? QString("X") : text);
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
    // The style then draws the button without its own caption, which would neither wrap nor be
    // shortened; the caption follows on top.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect room(QPoint(0, 0), CaptionRoom(size()));
    room.moveCenter(rect().center());
    painter.drawItemText(room, TextFlags(), option.palette, isEnabled(), ShownCaption(), QPalette::ButtonText);
}
