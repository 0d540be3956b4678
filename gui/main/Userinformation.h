// The information window: the progress and result lines that the libraries and the
// front end write while projects load, imports and exports run and programs are started.
// It opens inside the screen it is shown on, its closing button reachable.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TFormUserInformation : public QWidget {
public:
    explicit TFormUserInformation(QWidget* parent = nullptr);

    QPlainTextEdit* MemoInfo;
    QPushButton* ButtonOK;

protected:
    // Escape in the memo or on the button hides the window.
    void keyPressEvent(QKeyEvent* event) override;
    // Moved (and on a screen smaller than the window, shrunk) into the screen.
    void showEvent(QShowEvent* event) override;
};

extern TFormUserInformation* FormUserInformation;
