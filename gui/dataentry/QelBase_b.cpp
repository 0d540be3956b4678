#include "gui/dataentry/QelBase_b.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>

#include "gui/dataentry/BoxGuard.h"
#include "gui/dataentry/CommandRunner.h"
#include "gui/dataentry/QtText.h"

TQelEdit::TQelEdit(QWidget* parent) : QLineEdit(parent) {}

std::string TQelEdit::Text() const
{
    return FromQString(text());
}

void TQelEdit::SetText(const std::string& text)
{
    setText(ToQString(text));
}

void TQelEdit::SetColor(TColor color)
{
    mColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(color));
    setPalette(p);
}

void TQelEdit::SetFontColor(TColor color)
{
    mFontColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Text, ToQColor(color));
    setPalette(p);
}

void TQelEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the window or opening a popup (a menu, the edit's own context menu) is no
    // exit of the control: the focus comes back to it.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // A copy: the handler may rebind the slot while it runs. Through the guard: a box it
    // opens takes the focus, and the focus out that follows must not run it a second time.
    if (OnExit)
        RunBoxHandler(std::function<void()>(OnExit));
}

void TQelEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), false);
}

void TQelEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not the widget's default forwarding to a press: the double click is its own event.
    QLineEdit::mouseDoubleClickEvent(event);
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), true);
}

TQelButton::TQelButton(QWidget* parent) : TWrapButton(QString(), parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        // A copy: the command may rebind the button's slot while it runs.
        if (OnClick)
            RunCommand(std::function<void()>(OnClick));
    });
}

std::string TQelButton::Caption() const
{
    return FromQString(WrittenCaption());
}

void TQelButton::SetCaption(const std::string& caption)
{
    SetWrittenCaption(ToQString(caption));
}

void TQelButton::SetHint(const std::string& hint)
{
    mHint = hint;
    ApplyHint();
}

void TQelButton::SetShowHint(bool show)
{
    mShowHint = show;
    ApplyHint();
}

void TQelButton::ApplyHint()
{
    setToolTip(mShowHint ? ToQString(mHint) : QString());
}
