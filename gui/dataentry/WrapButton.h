// A push button whose caption breaks into lines at blanks when it is wider than the button,
// as a word-wrapped label does; the forms give it the height its longest caption needs.
#pragma once

#include <QPushButton>

class TWrapButton : public QPushButton {
public:
    explicit TWrapButton(const QString& text, QWidget* parent = nullptr);

    // The height that shows `text` whole in a button `width` pixels wide (at least the
    // height of a one-line button).
    int HeightFor(const QString& text, int width) const;
    // The room of the caption inside a button of `size`.
    QSize CaptionRoom(QSize size) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return HeightFor(text(), width); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
