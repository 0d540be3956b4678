// The calculation starts of the menu "Berechnung": the run dialog ("Immissionspegel
// berechnen": modes, points or noise map, multi-process), the two commands that start the
// kernel (or the multi-run driver) and the rating-level program through the main window's
// one process runner, and the callbacks that turn their exit codes into lines of the
// information window. One calculation runs at a time: the front end waits for it with its
// windows hidden.
#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class CFrmVersionState;
class CShell;
struct RProgramEnd;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TOperationPagesDlg;

class TRunKernelDlg : public QDialog {
public:
    explicit TRunKernelDlg(QWidget* parent = nullptr);

    // Points: the multi-process box is disabled (its tick stays and is ignored). Noise map:
    // it is enabled.
    void RadioButtonPunktClick();
    void RadioButtonRasterClick();

    QLabel* Label3;
    QCheckBox* CheckBoxBasic;
    QCheckBox* CheckBoxMeteo;
    QCheckBox* CheckBoxForest;
    QCheckBox* CheckBoxReflect;
    QRadioButton* RadioButtonPunkt;
    QRadioButton* RadioButtonRaster;
    QCheckBox* CheckBoxMulti;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Created once at start-up; keeps its settings from one start to the next.
extern TRunKernelDlg* RunKernelDlg;

// What the calculation starts need of the main window and the browser form.
class CCalculationHost {
public:
    virtual ~CCalculationHost() = default;
    // Commits the current element's comment.
    virtual void CommitComment() = 0;
    // The browser form's pre-run check (walls, coordinate frame); false ends the start.
    virtual bool CheckBeforeRun(bool raster) = 0;
    // Saves the project unless it is read-only and gives its file; false when there is none
    // (the model has said why).
    virtual bool SaveBeforeUse(std::string& projectFile) = 0;
    // The walls of the saved project the calculation would refuse, one line each naming the
    // element; none by default.
    virtual std::vector<std::string> RefusedWalls(const std::string& kernelProgram, const std::string& projectFile)
    {
        (void)kernelProgram;
        (void)projectFile;
        return {};
    }
    // The "Name" of every element of the group "Quelle", in order.
    virtual std::vector<std::string> SourceNames() = 0;
    // The main window is neither maximised nor minimised.
    virtual bool MainWindowNormal() = 0;
    // Hides the browser form and the main window; shows the main window and the browser form.
    virtual void HideMainWindows() = 0;
    virtual void ShowMainWindows() = 0;
    // The front end's path state (kernel program, front end's folder, error files).
    virtual CFrmVersionState& PathState() = 0;
};

// The main window's one process runner: made with no program and KernelRunFinished; each
// start copies its own runner into it before running.
CShell& MainRunner();

// "Immissionpegel...": the run dialog; on OK the kernel (or, for a noise map with
// "Multiprozess", the multi-run driver from the front end's folder) on the saved project.
// `dialog` null: the global RunKernelDlg.
void StartImmissionCalculation(CCalculationHost& host, TRunKernelDlg* dialog = nullptr);
// "Beurteilungspegel...": the rating-level dialog, then the rating program on its arguments.
// `dialog` null: the global OperationPagesDlg.
void StartRatingCalculation(CCalculationHost& host, TOperationPagesDlg* dialog = nullptr);
// The rating start after the dialog's OK: the information line of the annex (page 0 annex 7,
// else annex 9), then the rating program on the arguments; empty arguments: msg8636 and
// nothing started. The windows come back in every case.
void RunRatingProgram(CCalculationHost& host, int32_t page, const std::vector<std::string>& arguments);

// Exit code 0 msg8200, 1 msg8201, any other (a signal too) msg8202 with the newest kernel
// error text that the running start's program wrote; when it wrote none (an error file is
// kept from run to run), how the program ended: msg8202a with its exit code, or msg8202b
// with the signal that ended it. Then an empty line. The command is not used.
void KernelRunFinished(const RProgramEnd& end, const std::string& command);
// Exit code 0 msg8203; any other msg8204 and msg8205 as two lines; then an empty line.
void RatingRunFinished(const RProgramEnd& end, const std::string& command);
