#include "gui/main/WinMain.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "base/Exceptions.h"
#include "foundation/UiServices.h"
#include "foundation/VersionInfo.h"
#include "gui/core/FrmVersionState.h"
#include "gui/core/base_b.h"
#include "gui/core/dan_b.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/CommandRunner.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelHost.h"
#include "gui/main/AboutBox.h"
#include "gui/main/BalDlg.h"
#include "gui/main/Browser.h"
#include "gui/main/ChangeDirDialog.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/FolderDialog.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/Main.h"
#include "gui/main/ModalStacking.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Myinputquery.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/PreRunCheck.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/Weatherdlg.h"
#include "gui/maps/GrPlotWin.h"
#include "gui/maps/PolyHdlg.h"
#include "gui/maps/QelMap.h"
#include "gui/maps/liso_b.h"
#include "gui/maps/uplot_b.h"
#include "platform/Signals.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

// The additional-information form as the browser model's comment memo.
class CMoreInfoForm : public CMoreInfoHost {
public:
    bool FormVisible() const override { return FormMoreInfo != nullptr && FormMoreInfo->isVisible(); }
    // The memo's own visibility flag, not whether it is on screen.
    bool MemoVisible() const override { return FormMoreInfo != nullptr && !FormMoreInfo->MemoComment->isHidden(); }
    void SetComment(const std::string& text) override
    {
        if (FormMoreInfo != nullptr)
            FormMoreInfo->SetComment(text);
    }
    std::string GetComment() const override
    {
        std::string text;
        if (FormMoreInfo != nullptr)
            FormMoreInfo->GetComment(text);
        return text;
    }
};

CMoreInfoForm gMoreInfoForm;

// Set while the program's forms live, from their creation in WinMain until they are
// released. The platform plugin ends
// the program with exit() from inside the message loop when the connection to the display
// breaks: the destructors of the statics would then run while the forms, the application
// and everything they use still live, and free what is still in use. Such an end stops the
// program at once instead (EndInsideTheMessageLoop).
std::atomic<bool> gFormsLive{false};

void EndInsideTheMessageLoop()
{
    if (!gFormsLive)
        return;
    std::fflush(nullptr);
    // The platform plugin's own code for a lost display.
    std::_Exit(1);
}

// The map's tool keys act in the whole main window. Where the main menu has the same key
// (Ctrl+M "Import...", Ctrl+E "Erstes Element") its item wins unless the focus is inside the
// map: a popup menu's keys came first only for the control that had the focus, the main
// menu's everywhere else. (Two actions of one key would otherwise both stay silent.)
void GiveMainMenuKeysPrecedence(TMain& main)
{
    const QList<QAction*> tools = main.Panel1->actions();
    for (QAction* item : main.findChildren<QAction*>()) {
        if (item->shortcut().isEmpty() || tools.contains(item))
            continue;
        for (QAction* tool : tools)
            if (tool->shortcut() == item->shortcut())
                tool->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

std::string ExceptionText(const std::exception& error)
{
    if (error.what()[0] != '\0')
        return error.what();
    if (const auto* err = dynamic_cast<const CErr*>(&error))
        return "CErr " + std::to_string(err->Code()) + " (" + err->SourceFile() + ", " + std::to_string(err->Line()) +
               ")";
    if (const auto* code = dynamic_cast<const CErrCode*>(&error))
        return "CErrCode " + std::to_string(code->Code());
    return "";
}

} // namespace

CQuarvelApplication::CQuarvelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CQuarvelApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverShowingExceptions([&] { return QApplication::notify(receiver, event); });
}

void ShowApplicationException(const std::exception& error)
{
    BoxOK(ExceptionText(error), GetExeBaseName());
}

bool DeliverShowingExceptions(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        ShowApplicationException(error);
    } catch (...) {
        ShowApplicationException(std::runtime_error(""));
    }
    return false;
}

void RunShowingExceptions(const std::function<void()>& handler)
{
    DeliverShowingExceptions([&] {
        handler();
        return true;
    });
}

void ConnectCommand(QAction* item, QObject* context, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, context,
                     [handler = std::move(handler)] { RunShowingExceptions(handler); });
}

void InstallMainWindowSeams()
{
    InstallInputField(InputField);
    SetCoordinateAlignment([](std::string& groups) {
        return AlignCoordinateFrames(CQelBrowser::Instance(), CQelMap::Instance().Contours().Model(), groups);
    });
    SetGuiVersionTextHook([] {
        return FrmVersion != nullptr ? FrmVersion->GetGuiVersionText() : CFrmVersionState().GetGuiVersionText();
    });
    InstallQtProcessView();
    InstallFolderChoice();
    // The framework's own controls run their commands as the forms' handlers do.
    InstallCommandRunner(RunShowingExceptions);
}

void CreateAllForms(const std::string& programFolder)
{
    SetExeDir(programFolder);
    SetPathsFileFolder(programFolder);
    Main = new TMain();
    // The map view lives on the main window's panel: reachable from the framework for as long
    // as the panel exists.
    InstallQelMapHost(&CQelMap::Instance());
    // The browser registers the data-entry framework: its page and element menus go into the
    // main menu, the map view onto the main window's panel.
    Browser = new TBrowser(Main, Main->menuBar(), Main->Panel1, GetExeDir());
    GiveMainMenuKeysPrecedence(*Main);
    FrmVersion = new TFrmVersion(GetExeDir(), Main);
    ViewKoord = new TViewKoord(Main);
    GrPlotWin = new TGrPlotWin(Main);
    gIsoDialog = new TIsoDlg(Main);
    PolyHdlg = new TPolyHdlg(Main);
    InstallPolyHeightsMaker([]() -> CPolyHeightsHost* { return PolyHdlg; });
    // A point changed in the heights dialog moves on the map at once.
    PolyHdlg->mAfterSet = [] { CQelBrowser::Instance().UpdateMap(); };
    UplotDlg = new TUplotDlg(Main);
    BalDlg = new TBalDlg(Main);
    AboutBox = new TAboutBox(Main);
    RunKernelDlg = new TRunKernelDlg(Main);
    OperationPagesDlg = new TOperationPagesDlg(Main);
    ImportDlg = new TImportDlg(Main);
    ExportDlg = new TExportDlg(Main);
    FormWeatherDlg = new TFormWeatherDlg(Main);
    FormHeightDlg = new TFormHeightDlg(Main);
    FormHeightSingleDlg = new TFormHeightSingleDlg(Main);
    // The box, field, input and information forms together, and with them the Qt boxes for
    // the libraries.
    CreateMessageForms(Main);
    FormChangeDirDialog = new TFormChangeDirDialog(Main);
    FormParameterCheck = new TFormParameterCheck(Main);
    EditOpDlg = new TEditOpDlg(Main);
    FormMoreInfo = new TFormMoreInfo(Main);
    InstallMoreInfoHost(&gMoreInfoForm);
}

void ReleaseAllForms()
{
    gFormsLive = false;
    // A point edit on the map ends while its menu entries and marker still exist; the
    // elements that outlive the forms (the browser model's) must not reach the map's widgets.
    gMapEditState.End();
    InstallQelMapHost(nullptr);
    InstallPolyHeightsMaker(nullptr);
    InstallMoreInfoHost(nullptr);
    ReleaseMessageForms();
    // The forms are the main window's children and go with it.
    delete Main;
    Main = nullptr;
    Browser = nullptr;
    FrmVersion = nullptr;
    ViewKoord = nullptr;
    GrPlotWin = nullptr;
    gIsoDialog = nullptr;
    PolyHdlg = nullptr;
    UplotDlg = nullptr;
    BalDlg = nullptr;
    AboutBox = nullptr;
    RunKernelDlg = nullptr;
    OperationPagesDlg = nullptr;
    ImportDlg = nullptr;
    ExportDlg = nullptr;
    FormWeatherDlg = nullptr;
    FormHeightDlg = nullptr;
    FormHeightSingleDlg = nullptr;
    FormChangeDirDialog = nullptr;
    FormParameterCheck = nullptr;
    EditOpDlg = nullptr;
    FormMoreInfo = nullptr;
    // The project inputs the main window loaded go with it, while the globals they use
    // (the run's debug mark) still exist.
    gQuarvelInputsWrapper.reset();
}

int WinMain(int argc, char** argv)
{
    platform::IgnoreSigpipe();
    CQuarvelApplication application(argc, argv);
    // After the application took out the options that are Qt's own: the first parameter left
    // is the project.
    SetCommandLine(argc, argv);
    // Only the main window's close ends the loop: while a calculation runs, the front end's
    // windows are hidden and the last window closed may be a runner's output window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt takes the number format from the environment; the programs' texts never do.
    setlocale(LC_NUMERIC, "C");
    // A modal box or dialog opens above the information window and the other windows that
    // stay on top, instead of waiting hidden behind them.
    InstallModalStacking();
    try {
        InstallMainWindowSeams();
        CreateAllForms(GetExeDir());
        // Registered after every static the forms use was made, so it runs before their
        // destructors when the message loop is left through exit().
        gFormsLive = true;
        std::atexit(EndInsideTheMessageLoop);
        Main->show();
        // The loop ends when the main window closes.
        QApplication::exec();
    } catch (const std::exception& error) {
        ShowApplicationException(error);
    } catch (...) {
        ShowApplicationException(std::runtime_error(""));
    }
    ReleaseAllForms();
    return 0;
}
