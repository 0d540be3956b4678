// The main window's form: the map panel, the main menu with its items and shortcuts, the
// project-open state that enables the menus, the editing, navigation, option, language and
// favourites commands, the first showing that finishes the start-up, the stay-on-top rule of
// the browser windows and the close query. The project flows live in MainProject.cpp.
#include "gui/main/Main.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTabWidget>

#include <filesystem>
#include <memory>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/PathRefusal.h"
#include "foundation/ThreadMachine.h"
#include "foundation/UiServices.h"
#include "foundation/VersionInfo.h"
#include "foundation/procs.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelReg_b.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/AboutBox.h"
#include "gui/main/Browser.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/Favourites.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/Userinformation.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/WinMain.h"
#include "gui/maps/QelMap.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "project/PathFiles.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "terrain/facade/Reliefwrapper.h"

TMain* Main = nullptr;

namespace {

// A top-level menu of the main menu. The menus are children of the window, so the language
// tables find them by name.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption)
{
    auto* menu = new QMenu(ToQString(caption), bar);
    menu->setObjectName(name);
    bar->addMenu(menu);
    return menu;
}

// A menu item. Its shortcut works in every window of the program, as the original's main
// menu took the keys of all its forms; a focused text field still keeps its own editing
// keys, because Qt asks the focus widget first (shortcut override).
QAction* AddItem(QMenu* menu, const char* name, const char* caption, QKeySequence key = {})
{
    QAction* item = menu->addAction(ToQString(caption));
    item->setObjectName(name);
    if (!key.isEmpty()) {
        item->setShortcut(key);
        item->setShortcutContext(Qt::ApplicationShortcut);
    }
    return item;
}

// A radio group of entries, the first ticked.
void AddRadioEntries(QMenu* menu, std::initializer_list<const char*> captions)
{
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const char* caption : captions) {
        QAction* entry = menu->addAction(ToQString(caption));
        entry->setCheckable(true);
        group->addAction(entry);
    }
    menu->actions().front()->setChecked(true);
}

// A top-level menu usable or not. The items follow the menu: the original clicked an item
// by its shortcut only when every menu above it was enabled, and a Qt shortcut is only
// active while its own action is.
void SetMenuUsable(QMenu* menu, bool usable)
{
    menu->menuAction()->setEnabled(usable);
    for (QAction* item : menu->actions())
        item->setEnabled(usable);
}

// The browser model's run-time menus "Seite" and "Element". Without a project there is no
// page to choose: a choice would turn the hidden browser, and the next project would open on
// that page. With a project the page menu is usable and the element menu as the current page
// allows it (a page of one element has none), as the model sets it at every page change.
void SetRunTimeMenusUsable(bool projectOpen)
{
    CQelBrowser& model = CQelBrowser::Instance();
    if (QMenu* pages = model.PageMenu().Menu())
        pages->menuAction()->setEnabled(projectOpen);
    QMenu* elements = model.ElementMenu().Menu();
    if (elements == nullptr)
        return;
    const CQelGroup* group = model.GetGroup(model.CurrentPage());
    const bool singlePage = group != nullptr && group->Label() != nullptr && group->Label()->nSinglePage;
    elements->menuAction()->setEnabled(projectOpen && !singlePage);
}

// A window kept in front of all others, or released.
void SetStayOnTop(QWidget* window, bool onTop)
{
    if (window == nullptr || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flags hides the window; a shown one is shown again where it was.
    const bool shown = window->isVisible();
    const QPoint at = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) {
        window->move(at);
        window->show();
    }
}

// The height the additional-information form keeps at least on a small screen (frame
// included): its title, a label and some lines of the memo.
constexpr int cMoreInfoLeastHeight = 120;

// The command-line project is handed out once per run.
bool gCommandLinePending = true;

// What a favourite's click needs of the main window.
class CMainFavouritesHost : public CFavouritesHost {
public:
    explicit CMainFavouritesHost(TMain& main) : mMain(main) {}
    bool ProjectOpen() const override { return mMain.ProjectOpen(); }
    void SetProjectClosed() override { mMain.SetProjectClosed(); }
    void ClearMapAndRepaint() override
    {
        MapClear();
        mMain.repaint();
    }
    CFrmVersionState& PathState() override { return *FrmVersion; }
    bool OpenProjectInGui(const std::string& kernel, const std::string& path) override
    {
        return mMain.OpenProjectInGui(kernel, path);
    }
    bool ProjectCountsReadable(const std::string& path) override
    {
        return CQelBrowser::Instance().GroupCountsReadable(path);
    }

private:
    TMain& mMain;
};

} // namespace

TMain::TMain(QWidget* owner) : QMainWindow(owner)
{
    setObjectName("Main");
    setWindowTitle("QuarvelGUI");
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1 = panel;
    setCentralWidget(Panel1);
    BuildMenus();
    gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
}

TMain::~TMain()
{
    if (Main == this)
        Main = nullptr;
}

void TMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    const auto ctrlAlt = [](Qt::Key key) { return QKeySequence(Qt::CTRL | Qt::ALT | key); };

    MenuDatei = AddMenu(bar, "MenuDatei", "Datei");
    Projektneu1 = AddItem(MenuDatei, "Projektneu1", "Projekt neu...", ctrl(Qt::Key_N));
    Projektffnen1 = AddItem(MenuDatei, "Projektffnen1", "Projekt \xF6" "ffnen...", ctrl(Qt::Key_O));
    Projektspeichern1 = AddItem(MenuDatei, "Projektspeichern1", "Projekt speichern", ctrl(Qt::Key_S));
    Projektspeichernunter1 = AddItem(MenuDatei, "Projektspeichernunter1", "Projekt speichern unter...");
    Projektschliessen1 = AddItem(MenuDatei, "Projektschliessen1", "Projekt schliessen", ctrl(Qt::Key_F4));
    Import1 = AddItem(MenuDatei, "Import1", "Import...", ctrl(Qt::Key_M));
    Export1 = AddItem(MenuDatei, "Export1", "Export...", ctrl(Qt::Key_X));
    Dateiansehen = AddItem(MenuDatei, "Dateiansehen", "Datei ansehen...", ctrl(Qt::Key_D));
    Beenden1 = AddItem(MenuDatei, "Beenden1", "Beenden");

    Bearbeiten1 = AddMenu(bar, "Bearbeiten1", "Bearbeiten");
    Elementhinzufgen1 = AddItem(Bearbeiten1, "Elementhinzufgen1", "Element hinzuf\xFC" "gen", ctrlAlt(Qt::Key_K));
    Elementduplizieren1 = AddItem(Bearbeiten1, "Elementduplizieren1", "Element duplizieren");
    Elementlschen1 = AddItem(Bearbeiten1, "Elementlschen1", "Element l\xF6" "schen");
    Elementnachoben1 =
        AddItem(Bearbeiten1, "Elementnachoben1", "Element  in der Liste nach oben schieben", ctrlAlt(Qt::Key_O));
    Elementnachunten1 =
        AddItem(Bearbeiten1, "Elementnachunten1", "Element in der Liste nach unten schieben", ctrlAlt(Qt::Key_U));

    Navigation1 = AddMenu(bar, "Navigation1", "Navigation");
    Browser1 = AddItem(Navigation1, "Browser1", "Browser mit Zusatz");
    BrowserOhneZusatz = AddItem(Navigation1, "BrowserOhneZusatz", "Browser ohne Zusatz");
    VorherigeSeite1 = AddItem(Navigation1, "VorherigeSeite1", "Vorherige Seite", ctrl(Qt::Key_B));
    // Ctrl+N was also set here in the original, where the menu search always found "Projekt
    // neu..." first; here the key belongs to that item alone.
    NchsteSeite1 = AddItem(Navigation1, "NchsteSeite1", "N\xE4" "chste Seite");
    VorherigesElement1 = AddItem(Navigation1, "VorherigesElement1", "Vorheriges Element", ctrl(Qt::Key_U));
    NchstesElement1 = AddItem(Navigation1, "NchstesElement1", "N\xE4" "chstes Element", ctrl(Qt::Key_I));
    ErstesElement1 = AddItem(Navigation1, "ErstesElement1", "Erstes Element", ctrl(Qt::Key_E));
    LetztesElement1 = AddItem(Navigation1, "LetztesElement1", "Letztes Element", ctrl(Qt::Key_L));

    Berechnung1 = AddMenu(bar, "Berechnung1", "Berechnung");
    Immissionpegel1 = AddItem(Berechnung1, "Immissionpegel1", "Immissionpegel...");
    Beurteilungspegel1 = AddItem(Berechnung1, "Beurteilungspegel1", "Beurteilungspegel...");

    Extras1 = AddMenu(bar, "Extras1", "Extras");
    CopyKoord = AddItem(Extras1, "CopyKoord", "Koordinaten kopieren...");
    Hhenlinien1 = AddItem(Extras1, "Hhenlinien1", "H\xF6" "henlinien...");
    Lineal1 = AddItem(Extras1, "Lineal1", "Lineal...");
    Parameterprfen1 = AddItem(Extras1, "Parameterprfen1", "Parameter pr\xFC" "fen...");

    Optionen1 = AddMenu(bar, "Optionen1", "Optionen");
    VersionRechenkern1 = AddItem(Optionen1, "VersionRechenkern1", "Rechenkern...");
    DetailAnalyse1 = AddItem(Optionen1, "DetailAnalyse1", "Detail Analyse");
    menuOptionsBmpAuto = AddItem(Optionen1, "menuOptionsBmpAuto", "Bmp automatisch laden");
    menuOptionsBuildingsAuto = AddItem(Optionen1, "menuOptionsBuildingsAuto", "Geb\xE4" "ude automatisch laden");
    for (QAction* option : {menuOptionsBmpAuto, menuOptionsBuildingsAuto}) {
        option->setCheckable(true);
        option->setChecked(true);
    }
    Deutsch1 = AddItem(Optionen1, "Deutsch1", "Deutsch");
    Franz1 = AddItem(Optionen1, "Franz1", "Fran\xE7" "ais");
    Ital1 = AddItem(Optionen1, "Ital1", "L'taliano");
    for (QAction* language : {Deutsch1, Franz1, Ital1})
        language->setCheckable(true);

    MenuFavorites = AddMenu(bar, "MenuFavorites", "Favoriten");
    for (int i = 1; i <= 10; ++i)
        MenuFavorites->addAction(QString())->setObjectName(QString("MenuFavorit%1").arg(i));

    MenuTools = AddMenu(bar, "MenuTools", "Tools");
    MenuTools->menuAction()->setVisible(false);

    meAnalyse = AddMenu(bar, "meAnalyse", "Analyse");
    AddRadioEntries(meAnalyse, {"Std", "NoDiff", "Simple", "L1m", "L1mDir", "Adiv", "Aatm", "DgrDbar", "Dlateral",
                                "Afol", "Dmet", "Lfor", "LforKorr", "LforMet", "Lrock", "LrockKorr", "LrockMet"});
    meAnalyse->menuAction()->setVisible(false);
    meFreq = AddMenu(bar, "meFreq", "Frequenz");
    AddRadioEntries(meFreq, {"A-Bewertung", "31.5 Hz", "63 Hz", "125 Hz", "250 Hz", "500 Hz", "1000 Hz", "2000 Hz",
                             "4000 Hz"});
    meFreq->menuAction()->setVisible(false);

    Info1 = bar->addAction("Info");
    Info1->setObjectName("Info1");

    ConnectMenus();
    ConnectProjectMenus();
}

void TMain::ConnectMenus()
{
    const auto on = [this](QAction* item, std::function<void()> handler) { ConnectCommand(item, this, std::move(handler)); };
    on(Beenden1, [this] { Beenden1Click(); });

    on(Elementhinzufgen1, [] {
        CQelBrowser::Instance().CommitComment();
        QelAddElement();
    });
    on(Elementduplizieren1, [] {
        CQelBrowser::Instance().CommitComment();
        QelDuplicateElement();
    });
    on(Elementlschen1, [] { QelDeleteElement(); });
    on(Elementnachoben1, [] { QelMoveElementUp(); });
    on(Elementnachunten1, [] { QelMoveElementDown(); });

    on(Browser1, [this] { BrowserMitZusatzClick(); });
    on(BrowserOhneZusatz, [this] { BrowserOhneZusatzClick(); });
    on(VorherigeSeite1, [] { BrowserCommand(&TBrowser::BtnUpClick); });
    on(NchsteSeite1, [] { BrowserCommand(&TBrowser::BtnDownClick); });
    on(VorherigesElement1, [] { BrowserCommand(&TBrowser::BtnLeftClick); });
    on(NchstesElement1, [] { BrowserCommand(&TBrowser::BtnRightClick); });
    on(ErstesElement1, [] {
        CQelBrowser::Instance().CommitComment();
        BrowserCommand(&TBrowser::FirstElementClick);
    });
    on(LetztesElement1, [] {
        CQelBrowser::Instance().CommitComment();
        BrowserCommand(&TBrowser::LastElementClick);
    });

    on(CopyKoord, [] {
        if (ViewKoord != nullptr)
            ViewKoord->show();
    });
    on(Hhenlinien1, [] { CQelMap::Instance().OnContourLines(); });
    on(Lineal1, [] { CQelMap::Instance().OnRuler(); });

    on(VersionRechenkern1, [this] { VersionRechenkern1Click(); });
    // "Detail Analyse" is never visible; it alone could show the two analysis menus.
    on(DetailAnalyse1, [this] {
        meAnalyse->menuAction()->setVisible(true);
        meFreq->menuAction()->setVisible(true);
    });
    on(Deutsch1, [this] { DEclick(); });
    on(Franz1, [this] { FRclick(); });
    on(Ital1, [this] { ITclick(); });

    connect(MenuFavorites, &QMenu::triggered, this, [this](QAction* clicked) { MenuFavorit1Click(clicked); });
    on(Info1, [] {
        if (AboutBox != nullptr)
            AboutBox->show();
    });
}

void TMain::BrowserCommand(void (TBrowser::*command)())
{
    if (Browser != nullptr)
        (Browser->*command)();
}

// ---- Project state

void TMain::SetProjectOpen()
{
    mProjectOpen = true;
    for (QMenu* menu : {MenuDatei, Bearbeiten1, Navigation1, Berechnung1, Extras1, Optionen1})
        SetMenuUsable(menu, true);
    SetRunTimeMenusUsable(true);
    UpdateElementCommands();
    if (Browser != nullptr)
        Browser->show();
    show();
}

void TMain::UpdateElementCommands()
{
    if (!mProjectOpen)
        return;
    CQelBrowser& model = CQelBrowser::Instance();
    const CQelGroup* group = model.GetGroup(model.CurrentPage());
    const TQelReg_b* label = group != nullptr ? group->Label() : nullptr;
    // The buildings and the ground-cover areas come from other files and are never saved:
    // an element added or deleted there would change the map and nothing else. A page of
    // one element (the global files, the noise map) takes no other, has no order and has no
    // element to remove: a delete there would only empty the project's terrain, picture and
    // table names in one click, without a word.
    const bool saved = label != nullptr && label->nRW;
    const bool several = saved && !label->nSinglePage;
    for (QAction* item :
         {Elementhinzufgen1, Elementduplizieren1, Elementnachoben1, Elementnachunten1, Elementlschen1})
        item->setEnabled(several);
}

void TMain::SetProjectClosed()
{
    mProjectOpen = false;
    SetMenuUsable(MenuDatei, true);
    SetMenuUsable(Optionen1, true);
    for (QMenu* menu : {Bearbeiten1, Navigation1, Berechnung1, Extras1})
        SetMenuUsable(menu, false);
    SetRunTimeMenusUsable(false);
    if (Browser != nullptr)
        Browser->hide();
    show();
}

void TMain::AddProjectToFavourites()
{
    std::string path;
    if (QelProjectFileExists(path))
        MoveFavouriteToTop(MenuFavorites, path);
}

// ---- Commands of this form

void TMain::MenuFavorit1Click(QAction* clicked)
{
    if (FrmVersion == nullptr)
        return;
    CMainFavouritesHost host(*this);
    FavouriteClick(MenuFavorites, clicked, host);
}

void TMain::Beenden1Click()
{
    CQelBrowser::Instance().CommitComment();
    // The close runs the close query.
    QelExit();
}

void TMain::VersionRechenkern1Click()
{
    if (FrmVersion == nullptr)
        return;
    FrmVersion->exec();
    ShowBallisticsLibraryState();
}

void TMain::SetLanguage(int32_t lang)
{
    gLang = lang;
    WriteLanguage(GuiDir());
    ApplyLanguageTexts();
}

void TMain::DEclick()
{
    SetLanguage(0);
}

void TMain::FRclick()
{
    SetLanguage(1);
}

void TMain::ITclick()
{
    SetLanguage(2);
}

void TMain::BrowserMitZusatzClick()
{
    if (Browser == nullptr)
        return;
    Browser->show();
    if (FormMoreInfo == nullptr || FormMoreInfo->isVisible())
        return;
    PlaceMoreInfoBelowBrowser();
    FormMoreInfo->show();
    // At the start the browser has only just been shown: its frame, which the form's place
    // counts from, is known once the window manager has drawn it.
    if (!IsFramed(*Browser))
        WhenFramed(*Browser, *FormMoreInfo, [this] {
            if (FormMoreInfo->isVisible())
                PlaceMoreInfoBelowBrowser();
        });
    if (Browser->PageControl1->currentIndex() != 0) {
        // Paging away and back makes the form show the current element's data.
        Browser->BtnUpClick();
        Browser->BtnDownClick();
    } else {
        FormMoreInfo->ClearAllFields();
        FormMoreInfo->ShowCommentField();
    }
    CQelBrowser::Instance().ShowComment();
    FormMoreInfo->mShownOnDemand = true;
}

void TMain::PlaceMoreInfoBelowBrowser()
{
    // Left, top and width as the original counted them: the outer frames.
    const QRect browser = FrameRect(*Browser);
    FormMoreInfo->SetFormPosition(browser.left(), browser.top() + browser.height() + 3, browser.width());
    // On a small screen the form gets lower rather than covering the browser's buttons; its
    // memo scrolls. Only where even that leaves too little does it move up.
    KeepInsideScreen(*FormMoreInfo, QSize(0, cMoreInfoLeastHeight));
}

void TMain::BrowserOhneZusatzClick()
{
    if (Browser == nullptr)
        return;
    Browser->show();
    if (FormMoreInfo == nullptr)
        return;
    if (FormMoreInfo->isVisible())
        FormMoreInfo->hide();
    FormMoreInfo->mShownOnDemand = false;
}

std::string TMain::GuiDir() const
{
    return FrmVersion != nullptr ? FrmVersion->GetGuiDir() : GetExeDir();
}

// ---- Window events

void TMain::FormResize()
{
    CQelMap::Instance().Resize(Panel1);
    const Qt::WindowStates state = windowState();
    if (state.testFlag(Qt::WindowMinimized))
        return;
    const bool onTop = state.testFlag(Qt::WindowMaximized);
    SetStayOnTop(Browser, onTop);
    SetStayOnTop(FormMoreInfo, onTop);
    KeepReadoutVisible(onTop);
}

void TMain::KeepReadoutVisible(bool maximised)
{
    if (FormMoreInfo == nullptr)
        return;
    if (!maximised) {
        if (mMoreInfoHeight > 0)
            FormMoreInfo->resize(FormMoreInfo->width(), mMoreInfoHeight);
        mMoreInfoHeight = 0;
        return;
    }
    const QWidget* readout = Panel1->findChild<QWidget*>("mPointerLabel");
    if (readout == nullptr || !readout->isVisible() || !FormMoreInfo->isVisible())
        return;
    const QRect shown(readout->mapToGlobal(QPoint(0, 0)), readout->size());
    const QRect frame = FrameRect(*FormMoreInfo);
    if (!frame.intersects(shown))
        return;
    const int height = shown.top() - 3 - frame.top() - (frame.height() - FormMoreInfo->height());
    if (height <= 0)
        return;
    if (mMoreInfoHeight == 0)
        mMoreInfoHeight = FormMoreInfo->height();
    FormMoreInfo->resize(FormMoreInfo->width(), height);
}

bool TMain::FormCloseQuery()
{
    bool canClose = true;
    // Without a project there is nothing to save: asking would only lead to a dialog that
    // writes an empty project.
    if (mProjectOpen) {
        CQelBrowser::Instance().CommitComment();
        QelCloseQuery(canClose);
    }
    if (canClose)
        SaveFavourites(MenuFavorites);
    return canClose;
}

void TMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The form's show handler runs when the program shows the window, not when the window
    // system merely maps it again.
    if (!event->spontaneous())
        FormShow();
}

void TMain::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the program, whatever other windows are still open.
    QCoreApplication::quit();
}

void TMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Maximising and restoring change the state, not always the size.
    if (event->type() == QEvent::WindowStateChange)
        FormResize();
}

void TMain::FormShow()
{
    if (gThreadsOn)
        BoxOK("Das GUI muss mit gThreadsOn = false erzeugt werden, sonst gibt es beim Laden von Projekten einen "
              "Fehler.",
              "gThreadsOn=true");
    DetailAnalyse1->setVisible(false);
    if (!mFirstShow)
        return;
    mFirstShow = false;
    PlaceBesideBrowser();
    // The first showing happens once per window, so the favourites are read once per run.
    LoadFavourites(MenuFavorites, FavouritesFile(), true);
    MenuTools->menuAction()->setVisible(false);
    ReadLanguage(GuiDir());
    if (!SystemDecimalSeparatorIsDot())
        BoxOK(msg8651.Text(), msgError.Text());
    ApplyLanguageTexts();
    BrowserMitZusatzClick();
    OpenCommandLineProject();
}

void TMain::PlaceBesideBrowser()
{
    if (Browser == nullptr)
        return;
    // Left, top, width and height as the original counted them: the outer frame.
    const QRect browser = Browser->frameGeometry();
    const int moreInfoHeight = FormMoreInfo != nullptr ? FormMoreInfo->frameGeometry().height() : 0;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const int frameWidth = frame.width() - client.width();
    const int frameHeight = frame.height() - client.height();
    move(browser.left() + browser.width() + 3, browser.top());
    resize(3 * browser.width() - frameWidth, browser.height() + moreInfoHeight + 3 - frameHeight);
    KeepInsideScreenBesideBrowser();
    // The frame a window manager draws is known once it has framed the window: fitted again
    // then, or the title bar would push the bottom beyond the screen.
    if (!IsFramed(*this))
        WhenFramed(*this, *this, [this] { KeepInsideScreenBesideBrowser(); });
}

void TMain::KeepInsideScreenBesideBrowser()
{
    KeepInsideScreen(*this, Browser != nullptr ? Browser->frameGeometry().size() : QSize());
}

void TMain::OpenCommandLineProject()
{
    std::string project;
    std::string kernel;
    if (!TakeProjectFromCommandLine(project) || FrmVersion == nullptr || !FrmVersion->GetKernelExePath(kernel)) {
        SetProjectClosed();
        return;
    }
    // A file whose count lines do not read is refused before anything is written for it;
    // the information window names the file and why, as for any refused opening.
    NoteProjectRefusal("");
    if (!CQelBrowser::Instance().GroupCountsReadable(project)) {
        SetProjectClosed();
        InfoShow();
        InfoNotLoaded(project);
        return;
    }
    InfoClear();
    InfoShow();
    PeekPokeMessage();
    // "Paths.txt" (written by the opening) and the favourites take only a project that opens.
    if (OpenProjectInGui(kernel, project))
        AddProjectToFavourites();
    if (FormUserInformation != nullptr)
        FormUserInformation->activateWindow();
}

bool TakeProjectFromCommandLine(std::string& path)
{
    if (!gCommandLinePending)
        return false;
    gCommandLinePending = false;
    path.clear();
    if (ParamCount() < 1)
        return false;
    const std::string name = Trim(ParamStr(1));
    if (name.empty())
        return false;
    // Said rather than passed over: the path names another file, or one no run can use.
    // The box names the path with its own letters, as the command line gave it.
    const std::string given = Trim(ParamAsGiven(1));
    const std::string refusal = given.empty()
        ? platform::Cp1252ToUtf8(PathRefusal(name, cLongestProjectNameTail, ParamHeldWhole(1)))
        : Utf8PathRefusalAsGiven(given, cLongestProjectNameTail);
    if (!refusal.empty()) {
        BoxOKGiven(refusal, msgError.Text());
        return false;
    }
    const std::string found = platform::FindInputFile(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(platform::Cp1252ToUtf8(found), error))
        return false;
    path = ExpandFileName(found);
    return true;
}

void RearmCommandLineProject()
{
    gCommandLinePending = true;
}
