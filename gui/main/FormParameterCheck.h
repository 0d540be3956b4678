// The parameter check dialog: a kernel parameter file shown against the parameter
// catalogue (the logic is catalogues/parameters' CParameterCheck), with the editor start and
// the creation of the default file. Escape and closing the window act as the exit button and
// do nothing while it is disabled.
#pragma once

#include <QDialog>

#include <string>

#include "catalogues/parameters/Parametercheck.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFormParameterCheck : public QDialog {
public:
    explicit TFormParameterCheck(QWidget* parent = nullptr);

    // Loads and checks the file (a Windows-1252 name).
    void Init(const std::string& fileName);
    // Fills the list from the check result and the two check boxes; empties the memo.
    void FillListBox();
    // The missing file, or the first doubled and missing keys, in a box.
    void MessageDuplicatesLacking();
    // The memo lines of the selected line; a line naming no key keeps the memo.
    void ListBoxParamsClick();
    // Opens the file with the desktop's program without waiting; the dialog checks the file
    // again the next time it becomes active.
    void ButtonCallEdtorClick();
    // Writes the default file of the shooting-noise product and checks it.
    void ButtonCreateParameterFileClick();

    CParameterCheck& Check() { return mCheck; }

    QLabel* LabelFileName;
    QLabel* LabelFilePath;
    QListWidget* ListBoxParams;
    QPlainTextEdit* MemoParams;
    QLabel* LabelHint;
    QCheckBox* CheckBoxDeviations;
    QCheckBox* CheckBoxOnlyTesk;
    QPushButton* ButtonCreateParameterFile;
    QPushButton* ButtonCallEdtor;
    QPushButton* ButtonExit;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void FormShow();

    CParameterCheck mCheck;
    bool mRecheckOnActivation = false;
};

// The one dialog, created at start-up.
extern TFormParameterCheck* FormParameterCheck;

// Checks the file; shows the dialog modally only when a shooting-noise key is missing or a
// key is doubled. A missing file disables the editor button until the default file is
// created; the dialog can be left without creating one.
void EditParamsIfBad(const std::string& fileName);

// Writes the default parameter file (its folder made first); a failure is shown with BoxOK
// (msgWriteErr and the file name, caption msgError). False on failure.
bool ForceWriteStandardParams(const std::string& fileName);
