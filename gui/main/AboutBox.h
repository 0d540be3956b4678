// The about box ("GUI Info"): the program's identity, its owners and contacts, and the
// front end's version line. Not modal; Escape in the version memo or the close button hides it.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // The texts of the current language and the version line (GetGuiVersionText).
    void ApplyTexts(const std::string& versionLine);
    // Escape (27) hides the box.
    void MemoGUIversionInfoKeyPress(int key);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Copyright;
    QLabel* Lines[7];
    QLineEdit* MailEdit;
    QLineEdit* MailEdit2;
    QLabel* LabelVersionInfo;
    QPlainTextEdit* MemoGUIversionInfo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Created at start-up, shown from the menu "Info".
extern TAboutBox* AboutBox;
