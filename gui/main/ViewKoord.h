// The coordinate window: mirrors the map marker's text (coordinates, relative coordinates
// and ground height) into its edit field and the clipboard, so that a point clicked on the
// map can be pasted elsewhere. Not modal; polls while it is visible.
#pragma once

#include <QDialog>

class QLineEdit;
class QTimer;

class TViewKoord : public QDialog {
public:
    explicit TViewKoord(QWidget* parent = nullptr);

    // The timer's tick: only while the window is visible, a marker text that differs from
    // the edit's goes into the edit (no selection) and onto the clipboard.
    void Timer1Timer();
    // The caption in the current language.
    void ApplyTexts();

    QLineEdit* Edit1;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    // The native window's exposures (see showEvent).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The whole window and its edit painted at the next update.
    void RepaintAll();
};

// Created at start-up, shown from the menu "Koordinaten kopieren...".
extern TViewKoord* ViewKoord;
