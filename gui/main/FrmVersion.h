// The kernel choice ("Wahl des Rechenkerns"): the kernel programs of the kernel folder in a
// list, the folder changed through the folder tree, the choice kept in "Version.txt" and the
// folders in "Paths.txt" when the form closes with a valid choice. The same object is the
// front end's holder of its folders (CFrmVersionState).
#pragma once

#include <QDialog>

#include <string>

#include "gui/core/FrmVersionState.h"

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

class TFrmVersion : public QDialog, public CFrmVersionState {
public:
    explicit TFrmVersion(QWidget* parent = nullptr);
    // With the front end's folder given, for tools and tests.
    TFrmVersion(const std::string& guiDir, QWidget* parent);

    // As the state's, and the list shows the kernel folder with the valid name selected.
    std::string RefreshKernelList(bool reread);

    void FormShow();
    // True when the form may close (see done).
    bool FormCloseQuery();
    void ButtonOKClick();
    void ButtonCancelClick();
    void ButtonPrgClick();
    void ButtonShowVersionClick();

    QWidget* Panel1;
    QLabel* LabelPath;
    QLabel* Label1;
    QListWidget* FileListBox1;
    QPushButton* ButtonPrg;
    QPushButton* ButtonShowVersion;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing asks FormCloseQuery; the window's own button acts as the
    // button used last (as OK when neither was).
    void done(int result) override;

private:
    void Build();
    void FillList();
    std::string SelectedName() const;
};

// Created once at start-up.
extern TFrmVersion* FrmVersion;
