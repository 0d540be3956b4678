// The GIS import dialog ("Projekt importieren"): the import folder's master names the GIS
// project's files and its project path; the user sees and adjusts each path with its status
// mark, chooses which files to take, and imports into the project path or into the standard
// project folder. The exchange itself is the exchange object's (not owned). A failed import
// keeps the dialog open; Cancel closes it. Modal results: 1 after an import, 2 Cancel.
#pragma once

#include <QDialog>

#include <string>

#include "project/PathFiles.h"

class CImportExport;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormChangeDirDialog;
class TFormParameterCheck;

// Draws a path status mark on a label: a check in green (file) or maroon (folder only), a
// cross in red (neither), a sad face in red (too long) or "-" in the window-text colour
// (empty), with the mark's hint as tool tip.
void ShowPathMark(QLabel* label, const RPathLabel& mark);
// The status of `path` (relative to `folder` when one is given) on the label.
void UpdatePathMark(QLabel* label, const std::string& folder, const std::string& path);
// The four legend labels: the marks of a file, a folder only, neither, too long.
void ShowLegendMarks(QLabel* ok, QLabel* folderOnly, QLabel* missing, QLabel* tooLong);
// The folder-tree dialog the import and export dialogs use: the one of the front end when it
// exists, else `own` (created on first use with `parent`).
TFormChangeDirDialog* ChangeDirDialogFor(QWidget* parent, TFormChangeDirDialog*& own);
// Asks for a folder in the folder tree with the caption and the start folder; on OK the
// folder part of the chosen path.
bool AskFolder(TFormChangeDirDialog* dialog, const std::string& caption, const std::string& start,
               std::string& folder);

// "./" followed by the file name of the path, so that the file lands in the project folder;
// an empty path stays empty.
std::string ToProjectRelative(const std::string& path);

// The edit's text as Windows-1252, and the other way.
std::string TextOf(const QLineEdit* edit);
void SetText(QLineEdit* edit, const std::string& text);

// What the import and the export dialog share: while the exchange runs (busy) neither the
// window's close button nor a modal result closes the dialog; Cancel (and Escape, which is
// the Cancel button) clears the flag and closes it with 2.
class TExchangeDlg : public QDialog {
public:
    explicit TExchangeDlg(QWidget* parent = nullptr) : QDialog(parent) {}

    bool Busy() const { return mBusy; }
    bool FormCloseQuery() const { return !mBusy; }
    void CancelBtnClick();

    // The hidden caption labels (each form uses the first ones and names the rest in its
    // language table) and the four legend marks.
    QLabel* Label[20] = {};
    QLabel* LabelLegend[4] = {};

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void reject() override;

    // A status mark label, "-" until a path is checked.
    QLabel* MakeMark(const char* name);
    // Makes the twenty caption labels and the four legend marks; the fourth legend text goes
    // on the caption label the form keeps free for it.
    void MakeLabelsAndLegend(int fourthLegendLabel);

    bool mBusy = false;
};

class TImportDlg : public TExchangeDlg {
public:
    explicit TImportDlg(QWidget* parent = nullptr);

    void SetImpExp(CImportExport* impExp) { mImpExp = impExp; }
    void SetVersionHeader(const std::string& header) { mVersionHeader = header; }
    // The folder of "ImportExportPaths.txt" (with a final "/"); the program's folder unless set.
    void SetProgramFolder(const std::string& folder) { mProgramFolder = folder; }
    bool StandardMode() const { return mStandardMode; }

    // The language texts of the form's design.
    void ApplyTexts();

    void FormShow();
    void OKBtnClick();
    void OkButtonStandardClick();
    void ButtonImportDirClick();
    void ButtonStandardProjectClick();
    void ButtonProjectClick();
    void ButtonDefaultParameterCheckClick();
    void EditImportPathChange();
    void EditStandardProjectPathChange();
    void EditProjectPathChange();
    // Any of the eight file edits.
    void EditFilePathChange(int index);

    void PrepareImportDialog(bool showErrors);
    void DoImport(bool standard);
    bool NoFilesChecked() const;
    bool NoFilesCheckedStandard() const;
    // The import and standard project folders of "ImportExportPaths.txt" (written anew from
    // the defaults when it cannot be read).
    void ReadImportWlpPath(std::string& importFolder, std::string& standardFolder);
    void WriteImportWlpPath(const std::string& importFolder, const std::string& standardFolder);

    static constexpr int kFiles = 8;

    QLineEdit* EditImportPath;
    QPushButton* ButtonImportDir;
    QLabel* LabelOKimport;
    QLineEdit* EditStandardProjectPath;
    QPushButton* ButtonStandardProject;
    QLabel* LabelOKstandardProj;
    QCheckBox* CheckBoxStandardProject;
    QPushButton* OkButtonStandard;
    QCheckBox* CheckBoxDoAskStandard;
    QLineEdit* EditProjectPath;
    QPushButton* ButtonProject;
    QLabel* LabelOKproj;
    QCheckBox* CheckBoxProject;
    QPushButton* OKBtn;
    QCheckBox* CheckBoxDoAsk;
    // Topography 1 to 3, map picture 1 to 3, primary areas, buildings.
    QLineEdit* EditFile[kFiles];
    QCheckBox* CheckBoxFile[kFiles];
    QLabel* LabelOKfile[kFiles];
    QLineEdit* EditPrgPath;
    QLabel* LabelOKexe;
    QLineEdit* EditPrgPathGUI;
    QLabel* LabelOKexeGUI;
    QPushButton* ButtonDefaultParameterCheck;
    QPushButton* CancelBtn;
    // Captions: Label1 to Label11, and the legend texts Label17, Label18, Label19, Label13.

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void UpdateFileMarks();
    // None of the eight file boxes is checked.
    bool NoFileBoxChecked() const;
    TFormChangeDirDialog* ChangeDir();

    CImportExport* mImpExp = nullptr;
    bool mStandardMode = false;
    std::string mVersionHeader;
    std::string mProgramFolder;
    // Set while the dialog fills its edits itself: their change handlers only mark.
    bool mFilling = false;
    TFormChangeDirDialog* mOwnChangeDir = nullptr;
    TFormParameterCheck* mOwnParameterCheck = nullptr;
};

extern TImportDlg* ImportDlg;
