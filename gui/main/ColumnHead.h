// The head over a column of a fixed-font list: at least as wide as the column's characters,
// and wider while its text (in the language shown) needs more, so that a layout that keeps
// its widgets' minimum sizes never cuts it.
#pragma once

#include <QLabel>

class TColumnHead : public QLabel {
public:
    // `chars` characters of the label's font wide at least.
    TColumnHead(const QString& text, int chars, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    int mChars;
};
