// The rating-level run dialog ("Beurteilungspegel aus Immissionspegeln berechnen"): on the
// page of annex 7 or annex 9 the user chooses the kernel's result files of the day and the
// evening, the operating-data file (new ones made in the operating-data editor) and the
// output name; the dialog then gives the rating program's arguments. The path labels are
// the dialog's state and persist from one showing to the next while the project stays the
// same. Modal results: 1 Berechnen, 2 Abbrechen.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class CFrmVersionState;
class QFileDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TEditOpDlg;

class TOperationPagesDlg : public QDialog {
public:
    explicit TOperationPagesDlg(QWidget* parent = nullptr);

    // The front end's path state (project folder, kernel path file); the global FrmVersion
    // when none is set. Not owned.
    void SetPathState(const CFrmVersionState* state);
    // The operating-data editor the dialog opens; the global EditOpDlg when none is set, or
    // one of its own when there is none either. Not owned.
    void SetEditor(TEditOpDlg* editor);

    // Called by the main window. A project file other than the last one (by its full path)
    // starts the dialog as for a new project: no files chosen, no output names.
    void SetProjectBaseName(const std::string& projectFile);
    void SetBuildingFile(const std::string& path);
    void ClearSourceNames();
    void AddSourceName(const std::string& name);
    // The rating program's arguments: the mode word, then each file and each weight as one
    // element (the caller appends the language and starts the program).
    std::vector<std::string> BuildRatingLevelArgs();

    // The language texts of the form's design.
    void ApplyTexts();

    void FormShow();
    void TabSheetA7Show();
    void TabSheetA9Show();
    void ButtonA7OperationFilePathClick();
    void ButtonA9OperationFilePathClick();
    void ButtonA7dayQuarvelResultFilePathClick();
    void ButtonA7eveQuarvelResultFilePathClick();
    void ButtonA9dayQuarvelResultFilePathClick();
    void ButtonA9eveQuarvelResultFilePathClick();
    void EditA7ResultFileChange();
    void EditA9ResultFileChange();
    void EditWeightDayChange();
    void ButtonA7OpEditClick();
    void ButtonA9OpEditClick();
    void OKBtnClick();

    // The one open dialog of the run: existing files only; title, filter and default
    // extension as given, starting in the folder `path` (or on the file `path`) with an empty
    // name, or on `fieldFile` where that names an existing file (the file the asking field
    // holds); on OK `path` is the chosen file.
    bool AskOpenFileName(const std::string& title, const std::string& filter, const std::string& defaultExt,
                         std::string& path, const std::string& fieldFile = std::string());
    // A blank, a double quote, the text and a double quote: for showing an argument only.
    static std::string QuoteArg(const std::string& text);
    void UpdateOkButton();
    void SetA7OpFileState(const std::string& path);
    void SetA9OpFileState(const std::string& path);

    bool PointMode() const { return mPointMode; }
    QFileDialog* OpenDialog() const { return mOpenDialog; }

    QTabWidget* PageControlLSV;
    QWidget* TabSheetA7;
    QWidget* TabSheetA9;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* ButtonA7dayQuarvelResultFilePath;
    QLabel* LabelA7dayQuarvelResultFilePath;
    QLineEdit* EditWeightDay;
    QLabel* LabelWeightDay;
    QPushButton* ButtonA7eveQuarvelResultFilePath;
    QLabel* LabelA7eveQuarvelResultFilePath;
    QLineEdit* EditWeightEve;
    QLabel* LabelWeightEve;
    QPushButton* ButtonA7OperationFilePath;
    QLabel* LabelA7OperationFilePath;
    QPushButton* ButtonA7OpEdit;
    QLabel* LabelOutA7;
    QLineEdit* EditA7ResultFile;
    QLabel* LabelA7ResultFilePath;
    QPushButton* ButtonA9dayQuarvelResultFilePath;
    QLabel* LabelA9dayQuarvelResultFilePath;
    QPushButton* ButtonA9eveQuarvelResultFilePath;
    QLabel* LabelA9eveQuarvelResultFilePath;
    QPushButton* ButtonA9OperationFilePath;
    QLabel* LabelA9OperationFilePath;
    QPushButton* ButtonA9OpEdit;
    QLabel* LabelOutA9;
    QLineEdit* EditA9ResultFile;
    QLabel* LabelA9ResultFilePath;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Build();
    // The folder immission files are chosen in: the project folder joined with the kernel's
    // "OutBasicPfad", made absolute.
    std::string ResultsFolder() const;
    // The result widgets of a page below its file choices: operating-data file, editor
    // button, output name and path.
    void AddOutputRows(bool a7);
    // The page's grid; annex 7 adds its weights in columns 2 and 3.
    QGridLayout* LayOutPage(bool a7);
    // The language texts of the widgets both pages have.
    void ApplyPageTexts(bool a7);
    // The page's mode word ("A7p", "A9r", ...), the building file in point mode, then the
    // operating-data file and the day and evening result files.
    void AddModeAndFileArgs(std::vector<std::string>& args, bool a7) const;
    // The open dialog on the results folder (or on the file `field` holds) for a kernel
    // result file; false when cancelled.
    bool AskResultFile(const QLabel* field, std::string& file);
    // A result-file choice that sets the mode from the file: the path into `target`, the
    // page's output name and path follow (annex 7 day and evening, annex 9 day).
    void ChooseResultFile(QLabel* target, bool a7);
    // Opens the editor on the page's file (new: the template and only "Speichern unter").
    void EditOperationData(bool a9);
    void ChooseOperationFile(bool a9);
    // Empties every file choice and output name, as in a newly opened project.
    void ClearChoices();
    // With the day weight 100 the evening label takes the day file: it then only stands in.
    void EveningFromDay();
    // Once the day weight leaves 100, an evening label that only stood in for the day is
    // emptied; then the OK button is recomputed.
    void ForgetStandInEvening();
    TEditOpDlg* Editor();

    std::vector<std::string> mSourceNames;
    std::string mProjectFile;
    std::string mProjectBaseName = "dummy";
    std::string mBuildingFile;
    bool mPageA7 = true;
    bool mPointMode = true;
    bool mNewA7 = true;
    bool mNewA9 = true;
    // The annex-7 evening label holds the day file only because the day weight read 100.
    bool mEveningStandsIn = false;
    const CFrmVersionState* mPaths = nullptr;
    bool mPathsSet = false;
    TEditOpDlg* mEditor = nullptr;
    TEditOpDlg* mOwnEditor = nullptr;
    QFileDialog* mOpenDialog = nullptr;
};

// Created once at start-up.
extern TOperationPagesDlg* OperationPagesDlg;
