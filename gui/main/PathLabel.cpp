// The path label: painted shortened in the middle, the full path as tool tip.
#include "gui/main/PathLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include "gui/dataentry/WrapButton.h"

CPathLabel::CPathLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString CPathLabel::ShownText() const
{
    return ElidePathMiddle(text(), fontMetrics(), contentsRect().width());
}

QSize CPathLabel::sizeHint() const
{
    return minimumSizeHint();
}

QSize CPathLabel::minimumSizeHint() const
{
    // Room for the ellipsis alone; the layout gives the label the width the dialog has.
    const QMargins margins = contentsMargins();
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(fontMetrics().horizontalAdvance(QChar(0x2026)) + margins.left() + margins.right());
    return size;
}

bool CPathLabel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    // The tip is the text itself, so it can never lag behind a new path.
    if (text().isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    }
    return true;
}

void CPathLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}
