// A push button whose caption breaks into lines at blanks when it is wider than the button,
// as a word-wrapped label does; the forms give it the height its longest caption needs. A
// button whose caption is data (a file field's path) shows it on one line instead, shortened
// in its middle.
#pragma once

#include <QPushButton>

class QFontMetrics;

// `path` shortened in its middle to `width` pixels of `metrics`, so that the start of its
// folder and its file name stay in sight; "&" is a character like any other. The one rule of
// the front end for a path shown in less room than it needs.
QString ElidePathMiddle(const QString& path, const QFontMetrics& metrics, int width);

class TWrapButton : public QPushButton {
public:
    explicit TWrapButton(const QString& text, QWidget* parent = nullptr);

    // The height that shows `text` whole in a button `width` pixels wide (at least the
    // height of a one-line button); one line's height while the caption is elided.
    int HeightFor(const QString& text, int width) const;
    // The room of the caption inside a button of `size`.
    QSize CaptionRoom(QSize size) const;

    // One line, elided in the middle to the caption's room: the start of a path and its file
    // name stay in sight, the whole caption is left to the hint. The caption is data then (a
    // path, a file name, a user's name): it shows as written, "&" included, and makes no
    // access key.
    void SetElideMiddle(bool elide);
    bool ElideMiddle() const { return mElideMiddle; }
    // The caption as written. While it is data, each "&" stands doubled in the button's
    // text(), which makes no access key of it; a command's caption is the text itself,
    // where "&" marks the access key.
    void SetWrittenCaption(const QString& caption);
    QString WrittenCaption() const;
    // The caption as the button paints it at its present size.
    QString ShownCaption() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return HeightFor(text(), width); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TextFlags() const;

    bool mElideMiddle = false;
};
