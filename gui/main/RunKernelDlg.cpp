#include "gui/main/RunKernelDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "foundation/StringLists.h"
#include "foundation/UiServices.h"
#include "gui/core/FrmVersionState.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/WindowTitleWidth.h"
#include "gui/main/KernelOptions.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/Userinformation.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "runservices/FileNameProcessingQuarvel.h"

TRunKernelDlg* RunKernelDlg = nullptr;

namespace {

// The path state of the start that runs and its project's error files as they stood before
// the program started; the kernel's callback reads the error its program wrote there.
const CFrmVersionState* gRunPaths = nullptr;
std::optional<std::vector<RProjectFileState>> gErrorFilesBefore;
// The output folders of the kernel's run that goes on: a stopped run leaves its temporaries
// there, which nothing else removes before the next run.
std::vector<std::string> gRunOutputFolders;

// The kernel's log folder of the running start and its logs before the program started.
std::string gRunLogFolder;
std::string gRunProjectName;
// A log that is new or changed after the run is the run's (a numbered log is new at every
// run, a plain one rewritten).
std::vector<RProjectFileState> gRunLogsBefore;

// The folders the kernel writes into for the project, named as the kernel names them (the
// path file beside the kernel, relative to the project's folder): those it sweeps of left
// temporaries at its start. None when the path file cannot be read.
std::vector<std::string> KernelOutputFolders(const std::string& kernel, const std::string& project)
{
    try {
        const CFileNameProcessingQuarvel names(nullptr, nullptr, kernel, project);
        return {names.mOutDetailsFolder, names.mOutBasicFolder, names.mOutMeteoFolder,
                names.mOutReflectFolder, names.mOutForestFolder, names.mPlotFolder,
                names.mLogFolder,        names.mStatusFolder,    names.mErrFolder};
    } catch (const std::exception&) {
        return {};
    }
}

// The kernel's log folder and project name for the project, named as the kernel names them;
// false when the path file cannot be read.
bool KernelLogFolder(const std::string& kernel, const std::string& project, std::string& folder,
                     std::string& projectName)
{
    try {
        const CFileNameProcessingQuarvel names(nullptr, nullptr, kernel, project);
        folder = names.mLogFolder;
        projectName = names.mProjectName;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The project's logs in the folder ("<project>...Log.txt", letter case aside), as they stand.
std::vector<RProjectFileState> ProjectLogs(const std::string& folder, const std::string& projectName)
{
    if (folder.empty())
        return {};
    return ProjectFileStates(folder, projectName, "LOG.TXT");
}

// A warning of the log: the catalogue's warning texts begin with the warning word of their
// language (the kernel writes in the language it was started with).
bool IsWarningLine(const std::string& line)
{
    for (int32_t lang = 0; lang < 3; ++lang)
        if (UpperCase(line).starts_with(UpperCase(msgWARN[lang])))
            return true;
    return false;
}

// The warning lines of the logs the run wrote, each once, in the logs' order; `logs` takes
// the names of the logs that hold them. A receiver or source the kernel left out is named
// only there, and results without it must not pass for complete.
std::vector<std::string> RunWarnings(std::string& logs)
{
    std::vector<std::string> warnings;
    std::set<std::string> seen;
    logs.clear();
    for (const RProjectFileState& log : WrittenSince(ProjectLogs(gRunLogFolder, gRunProjectName), gRunLogsBefore)) {
        Astring lines;
        if (!ReadTextLines(gRunLogFolder + log.name, lines))
            continue;
        bool any = false;
        for (const std::string& line : lines) {
            if (!IsWarningLine(line) || !seen.insert(line).second)
                continue;
            warnings.push_back(line);
            any = true;
        }
        if (any)
            logs += (logs.empty() ? "" : ", ") + log.name;
    }
    return warnings;
}

// How the program ended, for a run that left no error text of its own.
std::string ProgramEnd(const RProgramEnd& end)
{
    if (end.signal == 0)
        return Format(msg8202a, {end.exitCode});
    // The signal's short name is the system's own word in every language.
    const char* abbreviation = sigabbrev_np(end.signal);
    return Format(msg8202b, {end.signal, abbreviation != nullptr ? "SIG" + std::string(abbreviation) : "?"});
}

// The program's own error line among the last lines of its output: the last line with text,
// passing over the lines the programs close with (the memory report, the multi-run driver's
// failure banner, the prompts for Enter that a terminal would show). None when that line is
// a rule or a frame, as the syntax help after a refused command line ends: it tells nothing.
std::string ProgramErrorLine(const std::vector<std::string>& lines)
{
    const std::string closing[] = {Trim(msg4137.Text()), Trim(msg4317.Text()), Trim(msg1025.Text()),
                                   Trim(msg4066.Text()), Trim(msg7036.Text())};
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::string text = Trim(*line);
        if (text.empty() || std::find(std::begin(closing), std::end(closing), text) != std::end(closing))
            continue;
        return text.find_first_not_of("-=+|* ") == std::string::npos ? std::string() : text;
    }
    return "";
}

// Why the run failed in its own words: the error file it wrote, else the error line of its
// output. Not the output of a program a signal ended: it stops anywhere, often in a
// progress line.
std::string RunErrorText(const RProgramEnd& end)
{
    // An error file outlives its run: only one this run wrote tells why it ended.
    std::string error;
    if (gRunPaths != nullptr && gErrorFilesBefore.has_value())
        error = gRunPaths->GetKernelErrorSince(*gErrorFilesBefore);
    if (error.empty() && end.signal == 0)
        error = ProgramErrorLine(end.lastLines);
    return error;
}

QCheckBox* Box(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(name);
    return box;
}

// The information window's style while the program runs: with the main window in its normal
// state it is an ordinary window (else it may stay on top); put back afterwards.
class CInfoWindowStyle {
public:
    explicit CInfoWindowStyle(bool mainWindowNormal)
    {
        if (FormUserInformation == nullptr)
            return;
        mFlags = FormUserInformation->windowFlags();
        if (mainWindowNormal && (mFlags & Qt::WindowStaysOnTopHint)) {
            const bool visible = FormUserInformation->isVisible();
            FormUserInformation->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            if (visible)
                FormUserInformation->show();
        }
    }
    void Hide()
    {
        if (FormUserInformation != nullptr)
            FormUserInformation->hide();
    }
    void Show()
    {
        if (FormUserInformation != nullptr)
            FormUserInformation->show();
    }
    // The style back, the window shown with the focus.
    void Restore()
    {
        if (FormUserInformation == nullptr)
            return;
        if (FormUserInformation->windowFlags() != mFlags)
            FormUserInformation->setWindowFlags(mFlags);
        FormUserInformation->show();
        FormUserInformation->activateWindow();
        FormUserInformation->setFocus();
    }

private:
    Qt::WindowFlags mFlags;
};

} // namespace

TRunKernelDlg::TRunKernelDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("RunKernelDlg");
    setWindowTitle(ToQString(msg8239.Text()));
    Label3 = new QLabel(ToQString(msg8240.Text()), this);
    Label3->setObjectName("Label3");
    // The mode names are the kernel's own words in every language.
    CheckBoxBasic = Box(this, "CheckBoxBasic", "basic");
    CheckBoxMeteo = Box(this, "CheckBoxMeteo", "meteo");
    CheckBoxForest = Box(this, "CheckBoxForest", "forest");
    CheckBoxReflect = Box(this, "CheckBoxReflect", "reflect");
    // The basic calculation always runs.
    CheckBoxBasic->setChecked(true);
    CheckBoxBasic->setEnabled(false);
    CheckBoxBasic->setToolTip(ToQString(msg8243.Text()));
    CheckBoxMeteo->setToolTip(ToQString(msg8244.Text()));
    CheckBoxForest->setToolTip(ToQString(msg8245.Text()));
    CheckBoxReflect->setToolTip(ToQString(msg8246.Text()));
    RadioButtonPunkt = new QRadioButton(ToQString(msg8241.Text()), this);
    RadioButtonPunkt->setObjectName("RadioButtonPunkt");
    RadioButtonPunkt->setToolTip(ToQString(msg8247.Text()));
    RadioButtonPunkt->setChecked(true);
    RadioButtonRaster = new QRadioButton(ToQString(msg8242.Text()), this);
    RadioButtonRaster->setObjectName("RadioButtonRaster");
    RadioButtonRaster->setToolTip(ToQString(msg8248.Text()));
    CheckBoxMulti = Box(this, "CheckBoxMulti", "");
    CheckBoxMulti->setText(ToQString(msg8655.Text()));
    CheckBoxMulti->setToolTip(ToQString(msg8656.Text()));
    CheckBoxMulti->setEnabled(false);
    OKBtn = new QPushButton(ToQString(msg8227.Text()), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString(msg8228.Text()), this);
    CancelBtn->setObjectName("CancelBtn");

    connect(RadioButtonPunkt, &QRadioButton::clicked, this, [this] { RadioButtonPunktClick(); });
    connect(RadioButtonRaster, &QRadioButton::clicked, this, [this] { RadioButtonRasterClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });

    auto* modes = new QVBoxLayout;
    modes->addWidget(Label3);
    for (QCheckBox* box : {CheckBoxBasic, CheckBoxMeteo, CheckBoxForest, CheckBoxReflect})
        modes->addWidget(box);
    auto* kind = new QVBoxLayout;
    kind->addWidget(RadioButtonPunkt);
    kind->addWidget(RadioButtonRaster);
    kind->addWidget(CheckBoxMulti);
    kind->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* top = new QHBoxLayout;
    top->addLayout(modes);
    top->addLayout(kind);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // As wide as its title needs in every language, from the first showing on.
    KeepTitleWhole(*this);
}

void TRunKernelDlg::RadioButtonPunktClick()
{
    CheckBoxMulti->setEnabled(false);
}

void TRunKernelDlg::RadioButtonRasterClick()
{
    CheckBoxMulti->setEnabled(true);
}

CShell& MainRunner()
{
    static CShell runner("", KernelRunFinished, false);
    return runner;
}

void KernelRunFinished(const RProgramEnd& end, const std::string&)
{
    if (end.stopped) {
        // The stopped programs are gone (the window ends their whole session and reaps the
        // program before it reports): their temporaries, often the size of the results, go
        // now rather than at the next run.
        platform::RemoveLeftTemporaries(gRunOutputFolders);
        InfoAddLine(msg8206.Text());
    } else if (end.exitCode == 0) {
        InfoAddLine(msg8200.Text());
        std::string logs;
        const std::vector<std::string> warnings = RunWarnings(logs);
        if (!warnings.empty())
            InfoAddLine(Format(msg8200a, {logs}));
        for (const std::string& warning : warnings)
            InfoAddLine(warning);
        if (end.warned)
            InfoAddLine(msg8205a.Text());
    } else {
        // Exit code 1 is a refused command line or a failed start of the run; when the
        // program said why (the multi-run driver that cannot clear its task folder), that
        // is shown, not the general text.
        const std::string error = RunErrorText(end);
        if (end.exitCode == 1 && error.empty()) {
            InfoAddLine(msg8201.Text());
        } else {
            // An error of several lines (the multi-run driver's missing result, then why its
            // kernel refused the project) shows each on a line of its own.
            const std::string text = error.empty() ? ProgramEnd(end) : error;
            const std::size_t first = text.find('\n');
            InfoAddLine(msg8202.Text() + text.substr(0, first));
            for (std::size_t from = first; from != std::string::npos;) {
                const std::size_t next = text.find('\n', from + 1);
                InfoAddLine(text.substr(from + 1, next == std::string::npos ? std::string::npos : next - from - 1));
                from = next;
            }
        }
    }
    InfoAddLine("");
    ProcessEvents();
}

void RatingRunFinished(const RProgramEnd& end, const std::string&)
{
    if (end.stopped) {
        InfoAddLine(msg8206.Text());
    } else if (end.exitCode == 0) {
        InfoAddLine(msg8203.Text());
        if (end.warned)
            InfoAddLine(msg8205a.Text());
    } else {
        InfoAddLine(msg8204.Text());
        InfoAddLine(msg8205.Text());
    }
    InfoAddLine("");
    ProcessEvents();
}

void StartImmissionCalculation(CCalculationHost& host, TRunKernelDlg* dialog)
{
    if (dialog == nullptr)
        dialog = RunKernelDlg;
    if (dialog == nullptr || dialog->exec() != 1)
        return;
    InfoClear();
    InfoShow();
    InfoAddLine(msg8541.Text());
    ProcessEvents();
    host.CommitComment();
    // The information window already says the calculation begins: a start that stops before
    // its program runs (a check, a save answered No, no kernel) says so there, or the user
    // waits for a run that never comes.
    const auto notStarted = [] {
        InfoAddLine(msg8541a.Text());
        ProcessEvents();
    };
    const bool raster = dialog->RadioButtonRaster->isChecked();
    if (!host.CheckBeforeRun(raster))
        return notStarted();
    std::string project;
    if (!host.SaveBeforeUse(project))
        return notStarted();
    CFrmVersionState& paths = host.PathState();
    std::string program;
    platform::CFileDescriptor judged;
    if (!paths.GetKernelExePath(program, judged))
        return notStarted();
    // Walls the calculation would refuse at a point off the terrain are named before it
    // starts, each with its element: the calculation names only the point.
    const std::vector<std::string> walls = host.RefusedWalls(program, project);
    if (!walls.empty()) {
        std::string text = msg8432.Text();
        for (const std::string& line : walls)
            text += "\n" + line;
        ShowMessage(text);
        return notStarted();
    }
    // The multi-run driver writes its merged results into the kernel's folders too.
    const std::vector<std::string> outputFolders = KernelOutputFolders(program, project);
    // The logs as they stand before the run; those the run writes are read at its end.
    const bool logsKnown = KernelLogFolder(program, project, gRunLogFolder, gRunProjectName);
    // The kernel is started from the file that was judged, whatever its name leads to by now.
    if (raster && dialog->CheckBoxMulti->isChecked())
        MainRunner() = CShell(paths.GetGuiDir() + "MultiQuarvel.exe", KernelRunFinished, false);
    else
        MainRunner() = CShell(program, std::move(judged), KernelRunFinished, false);
    const std::vector<std::string> arguments = KernelArguments(project, KernelOptions(*dialog), gLang);

    CInfoWindowStyle info(host.MainWindowNormal());
    host.HideMainWindows();
    info.Hide();
    gRunPaths = &paths;
    gErrorFilesBefore = paths.KernelErrorFiles();
    gRunOutputFolders = outputFolders;
    if (logsKnown)
        gRunLogsBefore = ProjectLogs(gRunLogFolder, gRunProjectName);
    const bool started = MainRunner().Run(arguments);
    MainRunner().mJudged.reset();
    gRunPaths = nullptr;
    gErrorFilesBefore.reset();
    gRunOutputFolders.clear();
    gRunLogFolder.clear();
    gRunProjectName.clear();
    gRunLogsBefore.clear();
    if (!started)
        InfoAddLine(msg8541a.Text());
    info.Show();
    host.ShowMainWindows();
    info.Restore();
}

void StartRatingCalculation(CCalculationHost& host, TOperationPagesDlg* dialog)
{
    if (dialog == nullptr)
        dialog = OperationPagesDlg;
    if (dialog == nullptr)
        return;
    dialog->ClearSourceNames();
    for (const std::string& name : host.SourceNames())
        dialog->AddSourceName(name);
    if (dialog->exec() != 1)
        return;
    // The arguments are built once the dialog is closed; they name the files it shows.
    RunRatingProgram(host, dialog->PageControlLSV->currentIndex(), dialog->BuildRatingLevelArgs());
}

void RunRatingProgram(CCalculationHost& host, int32_t page, const std::vector<std::string>& arguments)
{
    InfoClear();
    InfoShow();
    InfoAddLine(page == 0 ? msg8542.Text() : msg8542a.Text());
    ProcessEvents();
    CFrmVersionState& paths = host.PathState();
    MainRunner() = CShell(paths.GetGuiDir() + "QuarvelLr.exe", RatingRunFinished, false);

    CInfoWindowStyle info(host.MainWindowNormal());
    host.HideMainWindows();
    if (arguments.empty()) {
        BoxOK(msg8636.Text(), platform::NamePart(MainRunner().mProgram));
        InfoAddLine(msg8636.Text());
    } else {
        info.Hide();
        MainRunner().Run(RatingArguments(arguments, gLang));
        info.Show();
    }
    ProcessEvents();
    host.ShowMainWindows();
    info.Restore();
}
