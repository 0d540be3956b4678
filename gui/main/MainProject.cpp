// The main window's project flows: new, open, save, save as, close, reload, import, export,
// viewing a file and the parameter check, the history of the terrain and picture files, and
// the main window as the host of the calculation starts. Every flow runs on top of the one
// browser model; a flow whose file could not be read or written stops where it failed and
// leaves the project as it was.
#include "gui/main/Main.h"

#include <QAction>
#include <QFileDialog>
#include <QPlainTextEdit>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "foundation/UiServices.h"
#include "gui/core/FileHistory.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/Browser.h"
#include "gui/main/DesktopOpen.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/Favourites.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/PreRunCheck.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/Weatherdlg.h"
#include "gui/main/WinMain.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "project/PathFiles.h"
#include "project/gis/ImportExport.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

// The rule above and below the open's first and last lines in the information window.
const std::string cRule(59, '-');

// The exchange object of the import and export dialogs, made on the first of them.
std::unique_ptr<CImportExport> gImpExp;

CImportExport* ImpExp()
{
    if (!gImpExp)
        gImpExp = std::make_unique<CImportExport>();
    return gImpExp.get();
}

bool FileExists(const std::string& path)
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(platform::Cp1252ToUtf8(path), ignored);
}

// The path made absolute and normal (Windows-1252 text with "/"); empty stays empty.
std::string FullPath(const std::string& path)
{
    if (path.empty())
        return path;
    std::error_code ignored;
    const std::filesystem::path native(platform::Cp1252ToUtf8(platform::NormalizePath(path)));
    return platform::Utf8ToCp1252(std::filesystem::absolute(native, ignored).lexically_normal().string());
}

// The kernel program chosen; without one the kernel choice has shown msg8251.
bool KernelProgram(std::string& kernel)
{
    return FrmVersion != nullptr && FrmVersion->GetKernelExePath(kernel);
}

template <class T>
T* BrowserControl(const char* name)
{
    return Browser != nullptr ? Browser->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

std::string FileControlText(const char* name)
{
    const TQelFileN_b* control = BrowserControl<TQelFileN_b>(name);
    return control != nullptr ? control->Caption() : std::string();
}

void FocusInformationWindow()
{
    if (FormUserInformation == nullptr || !FormUserInformation->isVisible())
        return;
    FormUserInformation->activateWindow();
    FormUserInformation->setFocus();
}

// The terrain file and map picture the browser shows become the ones the history of the next
// save or export starts from: those of the project just opened, or none of a new one.
void RememberShownFiles()
{
    if (Browser == nullptr)
        return;
    Browser->mLastTopo = FileControlText("QelFileN1");
    Browser->mLastPicture = FileControlText("QelFileN2");
}

// Brings the history fields `key2` and `key3` of the global data up to date with the file
// shown by the file control `control` (see UpdateFileHistory). The history is written into
// the fields of the global data and shown by their hidden edits: a save from another page
// commits only that page's controls, so history written into the edits alone would be lost.
void UpdateHistory(const char* control, const char* key2, const char* key3, std::string& last)
{
    CQelBrowser& browser = CQelBrowser::Instance();
    CQelGroup* global = browser.FindGroup(std::string(cGroupGlobaleDaten));
    if (global == nullptr || global->Elements().empty())
        return;
    // On the global page the edits are what counts; elsewhere they show the fields.
    if (browser.GetGroup(browser.CurrentPage()) == global)
        global->CommitCurrent();
    const CQel* element = global->Current();
    CQelSub* f2 = CQelBrowser::FindField(element, key2);
    CQelSub* f3 = CQelBrowser::FindField(element, key3);
    if (f2 == nullptr || f3 == nullptr)
        return;
    std::string t2, t3;
    f2->GetString(t2);
    f3->GetString(t3);
    UpdateFileHistory(FileControlText(control), last, t2, t3);
    f2->SetString(t2);
    f3->SetString(t3);
    f2->Show(false);
    f3->Show(false);
}

// Whether a save now would write the project file exactly as it stands, the user's lines
// before the start line included: then the shown project holds nothing the file lacks, and
// closing it loses nothing. The project is written as a save writes it (history and current
// field taken, as for the save) into a private folder and compared with the file.
bool ShownProjectIsSaved()
{
    CQelBrowser& browser = CQelBrowser::Instance();
    if (browser.ProjectFile().empty())
        return false;
    if (Browser != nullptr) {
        UpdateHistory("QelFileN1", "Topo2", "Topo3", Browser->mLastTopo);
        UpdateHistory("QelFileN2", "Bild2", "Bild3", Browser->mLastPicture);
    }
    if (browser.CurrentPage() < browser.Groups().size())
        browser.Groups()[browser.CurrentPage()].CommitCurrent();
    // An element a save leaves out is left out of the comparison's text too, yet closing
    // would lose it: ShownIsStored answers false for it.
    return browser.ShownIsStored(false);
}

// Writes the default parameter file where the project's parameter file is missing; false
// when that failed (reported by the writer). Without a parameter file named there is
// nothing to write.
bool WriteParameterFileWhenMissing()
{
    if (FrmVersion == nullptr || FormParameterCheck == nullptr)
        return true;
    const std::string path = FrmVersion->GetParameterFilePath();
    if (path.empty() || FileExists(path))
        return true;
    return ForceWriteStandardParams(path);
}

// The parameter file of a project: the kernel's path file names it relative to the
// project's folder. Without the kernel choice, the one "Paths.txt" leads to.
std::string ParameterFileFor(const std::string& project)
{
    std::string path;
    if (FrmVersion == nullptr) {
        GetParameterPathFrom(GetExeDir(), path);
        return path;
    }
    const std::string value = FrmVersion->GetKernelPathValue("Parameter");
    if (!value.empty())
        path = ExpandFileName(platform::JoinPath(platform::FolderPart(project), value));
    return path;
}

// The path state follows the browser's project file (its folder is the data folder).
void RecordProjectFile()
{
    if (FrmVersion != nullptr)
        FrmVersion->SetProjectFile(CQelBrowser::Instance().ProjectFile());
}

// The rating dialog follows the project shown: its file, and the building table named in the
// project's folder. Choices made for an earlier file would rate that project's results and
// write into its folder; another file therefore starts the dialog anew.
void ShowProjectToRatingDialog()
{
    if (OperationPagesDlg == nullptr)
        return;
    OperationPagesDlg->SetProjectBaseName(CQelBrowser::Instance().ProjectFile());
    if (FrmVersion != nullptr)
        OperationPagesDlg->SetBuildingFile(
            FullPath(platform::JoinPath(FrmVersion->GetProjectDir(), FileControlText("QelFileN6"))));
}

// The main window and the browser form as the calculation starts see them.
class CMainCalculationHost : public CCalculationHost {
public:
    explicit CMainCalculationHost(TMain& main) : mMain(main) {}

    void CommitComment() override { CQelBrowser::Instance().CommitComment(); }
    bool CheckBeforeRun(bool raster) override { return ::CheckBeforeRun(CQelBrowser::Instance(), raster); }
    bool SaveBeforeUse(std::string& projectFile) override
    {
        // A project that could not be written is not calculated: the kernel would read the
        // stored state, not the one shown. Saved under another name, it is calculated there,
        // with its parameter file and the rating's files in the new folder.
        return CQelBrowser::Instance().SaveBeforeUse(projectFile, [this] { return mMain.SaveProjectAs(); });
    }
    std::vector<std::string> RefusedWalls(const std::string& kernelProgram, const std::string& projectFile) override
    {
        return CQelBrowser::Instance().RefusedWalls(kernelProgram, projectFile);
    }
    std::vector<std::string> SourceNames() override
    {
        std::vector<std::string> names;
        CQelGroup* sources = CQelBrowser::Instance().FindGroup(std::string(cGroupQuelle));
        if (sources == nullptr)
            return names;
        for (const auto& element : sources->Elements()) {
            std::string name;
            if (CQelSub* field = CQelBrowser::FindField(element.get(), "Name"))
                field->GetString(name);
            names.push_back(name);
        }
        return names;
    }
    bool MainWindowNormal() override
    {
        return !(mMain.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    }
    void HideMainWindows() override
    {
        if (Browser != nullptr)
            Browser->hide();
        mMain.hide();
    }
    void ShowMainWindows() override
    {
        mMain.show();
        if (Browser != nullptr)
            Browser->show();
    }
    CFrmVersionState& PathState() override { return *FrmVersion; }

private:
    TMain& mMain;
};

} // namespace

void TMain::ConnectProjectMenus()
{
    const auto on = [this](QAction* item, std::function<void()> handler) { ConnectCommand(item, this, std::move(handler)); };
    on(Projektneu1, [this] { Projektneu1Click(); });
    on(Projektffnen1, [this] { Projektffnen1Click(); });
    on(Projektspeichern1, [this] { Projektspeichern1Click(); });
    on(Projektspeichernunter1, [this] { Projektspeichernunter1Click(); });
    on(Projektschliessen1, [this] { Projektschliessen1Click(); });
    on(Import1, [this] { Import1Click(); });
    on(Export1, [this] { Export1Click(); });
    on(Dateiansehen, [this] { DateiansehenClick(); });
    on(Parameterprfen1, [this] { Parameterprfen1Click(); });
    on(Immissionpegel1, [this] { Immissionpegel1Click(); });
    on(Beurteilungspegel1, [this] { Beurteilungspegel1Click(); });
}

// ---- new, open, reload

void TMain::Projektneu1Click()
{
    if (mProjectOpen) {
        if (BoxYesNo(msg8214.Text(), msg8215.Text()) != mrYes)
            return;
        // A cancelled dialog leaves the shown project and its file as they are; the new
        // project is written empty.
        if (!QelNew())
            return;
        RecordProjectFile();
        QelFirstPage();
        CQelBrowser::Instance().ResetAll();
        // The files of the project shown before are no history of the new one.
        RememberShownFiles();
        SetProjectOpen();
        ShowProjectToRatingDialog();
        AddProjectToFavourites();
        return;
    }
    std::string kernel;
    if (!KernelProgram(kernel) || !QelNew())
        return;
    RecordProjectFile();
    // Nor are those of a project closed before.
    RememberShownFiles();
    SetProjectOpen();
    ShowProjectToRatingDialog();
    AddProjectToFavourites();
    WriteParameterFileWhenMissing();
}

void TMain::Projektffnen1Click()
{
    if (mProjectOpen && BoxYesNo(msg8207.Text(), msg8208.Text()) != mrYes)
        return;
    std::string first, second;
    std::string start;
    if (ReadPathsFile(first, second)) {
        QelProjectFileExists(start);
    } else {
        WritePathsFile(first, second);
    }
    // The dialog starts in a folder: the project's when one is named, else the last one.
    start = start.empty() ? first : platform::FolderPart(start);
    std::string kernel;
    if (!KernelProgram(kernel))
        return;
    const std::string shown = CQelBrowser::Instance().ProjectFile();
    std::string project = start;
    if (!CQelBrowser::Instance().AskOpenFile(project))
        return;
    // A file whose groups would be read short is refused while the shown project is still
    // there: it stays as it was, on its own file.
    if (!CQelBrowser::Instance().GroupCountsReadable(project)) {
        CQelBrowser::Instance().SetProjectFile(shown);
        return;
    }
    // "Paths.txt" takes the project's folder and the kernel once the project is open (the
    // opening writes it): a refused file is not where the next open starts.
    InfoClear();
    InfoShow();
    // So does a file that fails later, while it is read.
    if (!OpenProjectInGui(kernel, project)) {
        CQelBrowser::Instance().SetProjectFile(shown);
        FocusInformationWindow();
        return;
    }
    AddProjectToFavourites();
    FocusInformationWindow();
}

void TMain::InfoNotLoaded(const std::string& project)
{
    // The file and why it was not loaded, in the words of the box that said it: they stay
    // here when the box is gone (an opening from the command line, at the start).
    InfoAddLine(cRule);
    InfoAddLine(msg8513b.Text());
    const std::string& why = LastProjectRefusal();
    if (why.find(project) == std::string::npos)
        InfoAddLine(Format(msg8513c, {project}));
    std::istringstream lines(why);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        while (!line.empty() && line.front() == '\r')
            line.erase(line.begin());
        if (!line.empty())
            InfoAddLine(line);
    }
    InfoAddLine(cRule);
    InfoAddLine("");
    FocusInformationWindow();
}

bool TMain::OpenProjectInGui(const std::string& kernel, const std::string& project)
{
    NoteProjectRefusal("");
    // A count line that is no number of elements refuses the opening before anything of
    // the project is read; the project shown stays.
    if (!CQelBrowser::Instance().GroupCountsReadable(project))
        return false;
    InfoShow();
    InfoAddLine(cRule);
    InfoAddLine(msg8512.Text());
    InfoAddLine(cRule);
    PeekPokeMessage();
    const auto refused = [this, &project] {
        // The information window ends with the refusal, not with the step it reached.
        InfoNotLoaded(project);
        return false;
    };
    // A text that is no readable project is refused before anything of the project is used:
    // its parameter file is asked for only then.
    if (!CQelBrowser::Instance().ProjectTextReadable(project)) {
        // With no project shown the window says so, as after a close.
        if (!mProjectOpen)
            CQelBrowser::Instance().SetCaption(GetExeBaseName());
        return refused();
    }

    // The parameter file of the project being opened: "Paths.txt" names it only once the
    // project is open.
    const std::string parameters = ParameterFileFor(project);
    if (!parameters.empty() && FormParameterCheck != nullptr)
        EditParamsIfBad(parameters);

    // The project shown goes only once the new one has been read whole (file and the
    // calculation library's inputs); a file refused before leaves it as it was, edits
    // included.
    bool replaced = false;
    const auto replaceShown = [&] {
        replaced = true;
        SetProjectClosed();
        MapClear();
        update();
        if (FrmVersion != nullptr)
            FrmVersion->SetProjectFile(project);
        if (Browser != nullptr)
            Browser->ResetAllGroups();
        QelFirstPage();
        setWindowTitle(ToQString(project));
    };
    std::string pictureNote;
    const bool read = CQelBrowser::Instance().OpenProjectFile(kernel, project, menuOptionsBmpAuto->isChecked(),
                                                              menuOptionsBuildingsAuto->isChecked(), false,
                                                              pictureNote, replaceShown);
    if (!read) {
        // The part read must not be taken for the project: a save would overwrite the file
        // with it.
        if (replaced) {
            QelClose();
            SetProjectClosed();
        }
        return refused();
    }
    // The model may have asked for another file than the one named.
    RecordProjectFile();
    ShowOpenedProject(pictureNote);
    InfoAddLine(cRule);
    // A load that missed a file is not reported as successful: the lines name what is
    // missing, so that an empty map is not taken for the project's terrain.
    const std::vector<std::string>& problems = CQelBrowser::Instance().OpenProblems();
    if (problems.empty()) {
        InfoAddLine(msg8513.Text());
    } else {
        InfoAddLine(msg8513a.Text());
        for (const std::string& problem : problems)
            InfoAddLine(problem);
    }
    InfoAddLine(cRule);
    InfoAddLine("");
    FocusInformationWindow();
    return true;
}

void TMain::ShowOpenedProject(const std::string& pictureNote)
{
    RememberShownFiles();
    if (Browser != nullptr) {
        if (auto* memo = BrowserControl<QPlainTextEdit>("MemoGeoTiffHint")) {
            memo->setPlainText(ToQString(pictureNote));
            memo->setVisible(!pictureNote.empty());
        }
    }
    SetProjectOpen();
    if (Browser != nullptr) {
        Browser->BuildShootingHouseOutlines();
        if (CMoreInfoHost* moreInfo = MoreInfoHost())
            moreInfo->BoundField = nullptr;
        Browser->BtnDownClick();
        Browser->BtnUpClick();
        Browser->StripMeteoFileFolders();
    }
    // Showing the elements of the pages started the map editing of their fields one after
    // another; none of them is edited when the project comes up, so the map offers no
    // tool of one (a click would change a field the user does not see).
    gMapEditState.End();
    if (FrmVersion != nullptr) {
        if (auto* weapons = BrowserControl<TQelDbPath_b>("QelDbPath1"))
            weapons->SetCaption(platform::JoinPath(FrmVersion->GetKernelDir(), FrmVersion->GetKernelPathValue("Waffen")));
    }
    ShowBallisticsLibraryState();
    if (FormWeatherDlg != nullptr && Browser != nullptr) {
        AV2 muzzles, targets, receivers;
        Browser->CollectPlanPoints(muzzles, targets, receivers);
        FormWeatherDlg->SetImportantPoints(muzzles, targets, receivers);
        if (gQuarvelInputsWrapper) {
            const CReliefWrapper& w = *gQuarvelInputsWrapper;
            FormWeatherDlg->PrepareProjectMapArea(w.mWest, w.mSouth, w.mEast, w.mNorth);
        }
        FormWeatherDlg->UpdateProjectChange();
        FormWeatherDlg->ResetStatsLoaded();
    }
    ShowProjectToRatingDialog();
}

void TMain::ReloadProject()
{
    std::string project, kernel;
    if (!QelProjectFileExists(project) || !KernelProgram(kernel)) {
        SetProjectClosed();
        MapClear();
        return;
    }
    InfoClear();
    InfoShow();
    PeekPokeMessage();
    // The opening writes "Paths.txt" once the project is read.
    if (OpenProjectInGui(kernel, project))
        AddProjectToFavourites();
    FocusInformationWindow();
}

// ---- save, close

bool TMain::SaveProject()
{
    UpdateTopoHistory();
    UpdatePictureHistory();
    if (!QelSave())
        return false;
    return WriteParameterFileWhenMissing();
}

bool TMain::SaveProjectAs()
{
    UpdateTopoHistory();
    UpdatePictureHistory();
    if (!QelSaveAs())
        return false;
    // The parameter file and the kernel's error files belong to the project's new folder,
    // and so do the rating's files.
    RecordProjectFile();
    ShowProjectToRatingDialog();
    return WriteParameterFileWhenMissing();
}

void TMain::UpdateTopoHistory()
{
    if (Browser != nullptr)
        UpdateHistory("QelFileN1", "Topo2", "Topo3", Browser->mLastTopo);
}

void TMain::UpdatePictureHistory()
{
    if (Browser != nullptr)
        UpdateHistory("QelFileN2", "Bild2", "Bild3", Browser->mLastPicture);
}

void TMain::Projektspeichern1Click()
{
    if (!mProjectOpen)
        return;
    CQelBrowser::Instance().CommitComment();
    // The favourites name projects as they are stored: a failed save leaves them alone.
    if (SaveProject())
        AddProjectToFavourites();
}

void TMain::Projektspeichernunter1Click()
{
    if (!mProjectOpen)
        return;
    CQelBrowser::Instance().CommitComment();
    // The favourites name projects as they are stored: a failed save leaves them alone.
    if (SaveProjectAs())
        AddProjectToFavourites();
}

void TMain::Projektschliessen1Click()
{
    if (!mProjectOpen)
        return;
    CQelBrowser::Instance().CommitComment();
    // A project saved and not changed since has nothing to save: no question.
    if (!ShownProjectIsSaved()) {
        const int32_t answer = BoxYesNoCancel(msg8209.Text(), msg8210.Text());
        // Only a plain No closes without saving: a box closed without an answer cancels.
        if (answer != mrYes && answer != mrNo)
            return;
        // A project that could not be saved stays open: closing it would discard the changes.
        if (answer == mrYes && !SaveProject())
            return;
    }
    QelClose();
    SetProjectClosed();
}

// ---- import, export, view, parameters

void TMain::Import1Click()
{
    std::string kernel;
    if (!KernelProgram(kernel) || ImportDlg == nullptr)
        return;
    ImportDlg->SetImpExp(ImpExp());
    ImportDlg->SetVersionHeader("// " + FrmVersion->GetGuiVersionText());
    if (ImportDlg->exec() != mrOk)
        return;
    if (mProjectOpen && BoxYesNo(msg8216.Text(), msg8217.Text()) != mrYes)
        return;
    const std::string path =
        TextOf(ImportDlg->StandardMode() ? ImportDlg->EditStandardProjectPath : ImportDlg->EditProjectPath);
    if (!FileExists(path)) {
        ShowMessage(msg8218.Text() + "\n" + path);
        RemoveFavourite(MenuFavorites, path);
        return;
    }
    // A file whose groups would be read short is refused while the shown project is still
    // there, as the open command refuses it.
    if (!CQelBrowser::Instance().GroupCountsReadable(path))
        return;
    // Only an imported project that opens becomes the newest favourite and the project
    // "Paths.txt" remembers (the opening writes it).
    if (OpenProjectInGui(kernel, path))
        MoveFavouriteToTop(MenuFavorites, path);
}

void TMain::Export1Click()
{
    std::string kernel;
    if (!KernelProgram(kernel) || ExportDlg == nullptr)
        return;
    CQelBrowser::Instance().CommitComment();
    UpdateTopoHistory();
    UpdatePictureHistory();
    ExportDlg->SetImpExp(ImpExp());
    std::string project;
    if (!CQelBrowser::Instance().SaveBeforeUse(project, [this] { return SaveProjectAs(); }))
        return;
    ExportDlg->SetProjPathToExport(project);
    ExportDlg->SetResutsDir(FrmVersion->GetKernelPathValue("OutBasicPfad"));
    ExportDlg->exec();
}

void TMain::DateiansehenClick()
{
    if (OpenDialogView == nullptr) {
        OpenDialogView = new QFileDialog(this);
        OpenDialogView->setOption(QFileDialog::DontUseNativeDialog, true);
        OpenDialogView->setAcceptMode(QFileDialog::AcceptOpen);
        OpenDialogView->setFileMode(QFileDialog::ExistingFile);
        FitFileChooser(*OpenDialogView);
    }
    if (FrmVersion != nullptr)
        OpenDialogView->setDirectory(ToQString(FrmVersion->GetProjectDir()));
    OpenDialogView->setWindowTitle(ToQString(msg8495.Text()));
    OpenDialogView->exec();
    // A file the programs cannot hold is refused: "?" in its name would name another file.
    std::string chosen;
    if (!ChosenFile(*OpenDialogView, chosen))
        return;
    // The desktop's viewer takes the file by its absolute path; it runs on its own, and a
    // desktop without a viewer is reported rather than left silent.
    OpenWithDesktop(FullPath(chosen));
}

void TMain::Parameterprfen1Click()
{
    std::string path;
    GetParameterPathFrom(GetExeDir(), path);
    if (path.empty() || FormParameterCheck == nullptr)
        return;
    FormParameterCheck->Init(path);
    FormParameterCheck->exec();
}

// ---- calculation starts

void TMain::Immissionpegel1Click()
{
    if (FrmVersion == nullptr)
        return;
    CMainCalculationHost host(*this);
    StartImmissionCalculation(host);
}

void TMain::Beurteilungspegel1Click()
{
    if (FrmVersion == nullptr)
        return;
    // The building table the project names now: it may have been changed since the opening.
    if (mProjectOpen)
        ShowProjectToRatingDialog();
    CMainCalculationHost host(*this);
    StartRatingCalculation(host);
}

// ---- the browser's button

void TBrowser::ButtonSaveAndLoadClick()
{
    if (Main == nullptr || !Main->ProjectOpen())
        return;
    CQelBrowser::Instance().CommitComment();
    // Reloading after a failed save would replace the changes shown by the stored file.
    if (!Main->SaveProject())
        return;
    Main->AddProjectToFavourites();
    Main->ReloadProject();
}
