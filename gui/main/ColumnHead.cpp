/*
 * Both size hints rest on one minimum width, measured in the label's current font at each call.
 */
#include "gui/main/ColumnHead.h"

#include <QFontMetrics>

#include <algorithm>

TColumnHead::TColumnHead(const QString& text, int chars, QWidget* parent) : QLabel(text, parent), mChars(chars) {}

QSize TColumnHead::minimumSizeHint() const
{
    const QSize text = QLabel::minimumSizeHint();
    // With mChars 0 the string is empty and the text's width decides.
    return {std::max(text.width(), QFontMetrics(font()).horizontalAdvance(QString(mChars, 'X'))), text.height()};
}

QSize TColumnHead::sizeHint() const
{
    return minimumSizeHint().expandedTo(QLabel::sizeHint());
}
