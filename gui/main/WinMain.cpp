#include "gui/main/WinMain.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/UiServices.h"
#include "foundation/VersionInfo.h"
#include "gui/core/CheckScratch.h"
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
#include "gui/main/DialogPlacement.h"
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

// The main menu's keys against the keys of the place that has the focus.
// - A key means one command wherever the focus is. The map's tools (actions on the map's
//   panel) have keys of their own; where the main menu has the same key (Ctrl+M "Import...",
//   Ctrl+E "Erstes Element"), the menu item keeps it: the main menu's keys are the program's
//   keys in every window, the tool is reached from the map's context menu. A key that
//   started an import here and chose the pan mode there, after a click that moved the focus,
//   would do what the user did not mean; the tool shows no key, so its entry promises none.
// - A text field keeps its clipboard and undo keys (Ctrl+X cuts there, not "Export..."), as
//   the original's edit fields did; every other key of the main menu reaches the menu from a
//   text field too. On X11 Qt gives text fields Emacs keys besides (Ctrl+E end of line,
//   Ctrl+U delete the line, Ctrl+D delete), which would take "Erstes Element", "Vorheriges
//   Element" and "Datei ansehen" away wherever the user types.
// Settled before each key reaches the shortcuts (its shortcut override), from the widget that
// has the focus then.
class CMainMenuKeys : public QObject {
public:
    explicit CMainMenuKeys(TMain& main) : QObject(&main)
    {
        const QList<QAction*> tools = main.Panel1->actions();
        for (QAction* item : main.findChildren<QAction*>()) {
            if (item->shortcut().isEmpty() || tools.contains(item))
                continue;
            mItems.push_back(item);
            for (QAction* tool : tools)
                if (tool->shortcut() == item->shortcut())
                    tool->setShortcut(QKeySequence());
        }
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        // Kept from the text field, the key goes on to the shortcuts.
        return MenuTakesFromTextField(*static_cast<QKeyEvent*>(event));
    }

private:
    bool MenuTakesFromTextField(const QKeyEvent& key) const
    {
        QWidget* focus = QApplication::focusWidget();
        if (qobject_cast<QLineEdit*>(focus) == nullptr && qobject_cast<QTextEdit*>(focus) == nullptr &&
            qobject_cast<QPlainTextEdit*>(focus) == nullptr)
            return false;
        // Under a modal window or an open menu the main menu takes no key.
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
            return false;
        for (const QKeySequence::StandardKey own : {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
                                                    QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
            if (key.matches(own))
                return false;
        const QKeySequence pressed(key.keyCombination());
        for (const QPointer<QAction>& item : mItems)
            if (item != nullptr && item->isEnabled() && item->shortcutContext() == Qt::ApplicationShortcut &&
                item->shortcut() == pressed)
                return true;
        return false;
    }

    // Every item of the main menu with a key.
    std::vector<QPointer<QAction>> mItems;
};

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
    // Owned by the main window.
    new CMainMenuKeys(*Main);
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
    // A dialog shown again comes back where it was, not lower by its title bar.
    InstallShowAgainInPlace();
    // The scratch folders of save checks that a killed front end of this user left.
    RemoveLeftCheckFolders();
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
