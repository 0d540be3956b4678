// The two widget bases of the data-entry controls: an edit and a button with the VCL-style
// event slots the field objects plug their handlers into. The slots are plain function
// objects, so code may call them as the user's actions do.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>

#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/WrapButton.h"

// Why a handler's owner is recorded: a field object binds the slots of its control to
// itself when it is shown, and unbinds them when it is destroyed while still bound, so that
// no slot ever calls into a destroyed field.
class CQelSlotOwner {
public:
    const void* SlotOwner() const { return mSlotOwner; }
    void SetSlotOwner(const void* owner) { mSlotOwner = owner; }

private:
    const void* mSlotOwner = nullptr;
};

// An edit: text in Windows-1252, background and font colours as VCL colours, and the slots
// OnExit and OnMouseDown.
class TQelEdit : public QLineEdit, public CQelSlotOwner {
public:
    explicit TQelEdit(QWidget* parent = nullptr);

    // The text as Windows-1252 bytes; characters the code page lacks become "?".
    std::string Text() const;
    void SetText(const std::string& text);

    // Background colour (clWindow for a new edit).
    TColor Color() const { return mColor; }
    void SetColor(TColor color);
    // Font colour (clWindowText for a new edit).
    TColor FontColor() const { return mFontColor; }
    void SetFontColor(TColor color);

    // Runs when the focus leaves the edit for another control of its window; not when the
    // window is deactivated or a popup takes the focus, nor while a handler that may open a
    // box runs (BoxGuard.h).
    std::function<void()> OnExit;
    // Runs on every mouse press: the button, the keyboard modifiers and whether the press
    // is the second of a double click.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool doubleClick)>
        OnMouseDown;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TColor mColor = clWindow;
    TColor mFontColor = clWindowText;
};

// A button: caption in Windows-1252, the hint as tool tip, and the slot OnClick.
class TQelButton : public TWrapButton, public CQelSlotOwner {
public:
    explicit TQelButton(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The hint; shown as tool tip while ShowHint is set.
    std::string Hint() const { return mHint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return mShowHint; }
    void SetShowHint(bool show);

    // Runs when the button is clicked.
    std::function<void()> OnClick;

private:
    void ApplyHint();

    std::string mHint;
    bool mShowHint = false;
};
