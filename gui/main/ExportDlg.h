// The GIS export dialog ("Projekt exportieren"): the open project's files and its
// rating-level results, each with its status mark, and the export folder; the exchange object
// (not owned) writes them into the export folder. A failed export keeps the dialog open;
// Cancel closes it. Modal results: 1 after an export, 2 Cancel.
#pragma once

#include <string>

#include "gui/main/ImportDlg.h"

class CImportExport;
class QLabel;
class QLineEdit;
class QPushButton;
class TFormChangeDirDialog;

class TExportDlg : public TExchangeDlg {
public:
    explicit TExportDlg(QWidget* parent = nullptr);

    void SetImpExp(CImportExport* impExp) { mImpExp = impExp; }
    void SetProjPathToExport(const std::string& projectFile) { mProjectFile = projectFile; }
    void SetResutsDir(const std::string& folder) { mResultsDir = folder; }
    // The folder of "ImportExportPaths.txt", "Paths.txt" and "Version.txt" (with a final
    // "/"); the program's folder unless set.
    void SetProgramFolder(const std::string& folder) { mProgramFolder = folder; }

    // The language texts of the form's design.
    void ApplyTexts();

    void FormShow();
    void OKBtnClick();
    void ButtonExportDirClick();
    void EditExportPathChange();
    // One of the four editable file edits (topography 2 and 3, map picture 2 and 3).
    void EditFilePathChange(QLineEdit* edit, QLabel* mark);

    void DoExport();
    std::string ReadExportPath();
    void WriteExportPath(const std::string& exportFolder);

    QLineEdit* EditProjectPath;
    QLabel* LabelOKproj;
    QLineEdit* EditTopoPath;
    QLabel* LabelOKtopo;
    QLineEdit* EditImagPath;
    QLabel* LabelOKimag;
    QLineEdit* EditAreaPath;
    QLabel* LabelOKarea;
    QLineEdit* EditBldgPath;
    QLabel* LabelOKbldg;
    QLineEdit* EditKorrPath;
    QLabel* LabelOKkorr;
    QLineEdit* EditA7Path;
    QLabel* LabelOKa7;
    QLineEdit* EditA9Path;
    QLabel* LabelOKa9;
    QLineEdit* EditRasA7Path;
    QLabel* LabelOKrasA7;
    QLineEdit* EditRasA9Path;
    QLabel* LabelOKrasA9;
    QLineEdit* EditPrgPath;
    QLabel* LabelOKexe;
    QLineEdit* EditTopo2Path;
    QLabel* LabelOKtopo2;
    QLineEdit* EditTopo3Path;
    QLabel* LabelOKtopo3;
    QLineEdit* EditImag2Path;
    QLabel* LabelOKimag2;
    QLineEdit* EditImag3Path;
    QLabel* LabelOKimag3;
    QLineEdit* EditExportPath;
    QLabel* LabelOKexport;
    QPushButton* ButtonExportDir;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    // Captions: Label1 to Label13, and the legend texts Label17, Label18, Label19, Label12.

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void UpdateMarks();

    CImportExport* mImpExp = nullptr;
    std::string mProjectFile;
    std::string mResultsDir;
    std::string mProgramFolder;
    TFormChangeDirDialog* mOwnChangeDir = nullptr;
};

extern TExportDlg* ExportDlg;
