// A label that shows a file path on one line whatever its length: a path wider than the label
// is shortened in the middle (the start of the folder and the file name stay), the whole path
// is its tool tip. Its width does not follow its text, so a long path never widens the dialog.
// text() stays the full path: the dialogs keep their state in these labels.
#pragma once

#include <QLabel>

class CPathLabel : public QLabel {
public:
    explicit CPathLabel(QWidget* parent = nullptr);

    // The text as painted: the path, shortened in the middle to the label's width.
    QString ShownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
