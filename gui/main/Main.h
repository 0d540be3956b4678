// The main window of the front end: the map panel and the main menu from which every project
// command, calculation start, option and language switch is given. It keeps the project-open
// state that enables the menus and runs the open, new, save, close, import, export and reload
// flows on top of the browser model. The first form made at start-up, and the last one
// closed: closing it ends the program.
#pragma once

#include <QMainWindow>

#include <string>

#include <cstdint>

class QAction;
class QActionGroup;
class QFileDialog;
class QMenu;
class QWidget;
class TBrowser;

class TMain : public QMainWindow {
public:
    // Builds the window and its menus and makes the calculation library's input wrapper.
    explicit TMain(QWidget* owner = nullptr);
    ~TMain() override;

    // The map view's panel.
    QWidget* Panel1 = nullptr;

    // The menus and their items, named as the language tables and the tests find them.
    QMenu* MenuDatei = nullptr;
    QAction* Projektneu1 = nullptr;
    QAction* Projektffnen1 = nullptr;
    QAction* Projektspeichern1 = nullptr;
    QAction* Projektspeichernunter1 = nullptr;
    QAction* Projektschliessen1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* Export1 = nullptr;
    QAction* Dateiansehen = nullptr;
    QAction* Beenden1 = nullptr;
    QMenu* Bearbeiten1 = nullptr;
    QAction* Elementhinzufgen1 = nullptr;
    QAction* Elementduplizieren1 = nullptr;
    QAction* Elementlschen1 = nullptr;
    QAction* Elementnachoben1 = nullptr;
    QAction* Elementnachunten1 = nullptr;
    QMenu* Navigation1 = nullptr;
    QAction* Browser1 = nullptr;
    QAction* BrowserOhneZusatz = nullptr;
    QAction* VorherigeSeite1 = nullptr;
    QAction* NchsteSeite1 = nullptr;
    QAction* VorherigesElement1 = nullptr;
    QAction* NchstesElement1 = nullptr;
    QAction* ErstesElement1 = nullptr;
    QAction* LetztesElement1 = nullptr;
    QMenu* Berechnung1 = nullptr;
    QAction* Immissionpegel1 = nullptr;
    QAction* Beurteilungspegel1 = nullptr;
    QMenu* Extras1 = nullptr;
    QAction* CopyKoord = nullptr;
    QAction* Hhenlinien1 = nullptr;
    QAction* Lineal1 = nullptr;
    QAction* Parameterprfen1 = nullptr;
    QMenu* Optionen1 = nullptr;
    QAction* VersionRechenkern1 = nullptr;
    QAction* DetailAnalyse1 = nullptr;
    QAction* menuOptionsBmpAuto = nullptr;
    QAction* menuOptionsBuildingsAuto = nullptr;
    QAction* Deutsch1 = nullptr;
    QAction* Franz1 = nullptr;
    QAction* Ital1 = nullptr;
    QMenu* MenuFavorites = nullptr;
    QMenu* MenuTools = nullptr;
    QMenu* meAnalyse = nullptr;
    QMenu* meFreq = nullptr;
    QAction* Info1 = nullptr;
    // The open dialog of "Datei ansehen...", made on first use.
    QFileDialog* OpenDialogView = nullptr;

    // The project-open state.
    bool ProjectOpen() const { return mProjectOpen; }
    void SetProjectOpen();
    void SetProjectClosed();
    void AddProjectToFavourites();
    // The element commands of "Bearbeiten" as the current page allows them (with a project
    // open): none on a page that is never saved, only the deletion on a page of one element.
    void UpdateElementCommands();

    // Loads a project into the whole front end; false when the file could not be read (the
    // front end is then in the no-project state and the file untouched).
    bool OpenProjectInGui(const std::string& kernel, const std::string& project);
    // The information window's lines of an opening refused: "not loaded", the file and why.
    void InfoNotLoaded(const std::string& project);
    // The save commands; false when the project was not written (the failure has been shown).
    bool SaveProject();
    bool SaveProjectAs();
    void ReloadProject();
    void UpdateTopoHistory();
    void UpdatePictureHistory();

    // Menu handlers.
    void Projektneu1Click();
    void Projektffnen1Click();
    void Projektspeichern1Click();
    void Projektspeichernunter1Click();
    void Projektschliessen1Click();
    void Import1Click();
    void Export1Click();
    void DateiansehenClick();
    void Beenden1Click();
    void Parameterprfen1Click();
    // "Immissionpegel..." and "Beurteilungspegel...": the calculation starts with the main
    // window as their host.
    void Immissionpegel1Click();
    void Beurteilungspegel1Click();
    void VersionRechenkern1Click();
    void DEclick();
    void FRclick();
    void ITclick();
    void BrowserMitZusatzClick();
    // The additional-information form below the browser: frames 3 pixels apart, as wide,
    // lower than designed where the screen ends sooner.
    void PlaceMoreInfoBelowBrowser();
    void BrowserOhneZusatzClick();
    void MenuFavorit1Click(QAction* clicked);

    // Window events (the form's handlers).
    void FormShow();
    // False refuses the close.
    bool FormCloseQuery();
    void FormResize();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenus();
    void ConnectMenus();
    // A paging command of the browser form.
    static void BrowserCommand(void (TBrowser::*command)());
    // gLang, the language file and the texts of all forms.
    void SetLanguage(int32_t lang);
    // The front end's folder (its state files).
    std::string GuiDir() const;
    // The first showing: beside the browser, three browser widths wide, as far as the screen
    // holds it.
    void PlaceBesideBrowser();
    // The main window's frame inside its screen, at least as large as the browser's.
    void KeepInsideScreenBesideBrowser();
    // Maximised, the main window lies under the browser windows, which stay in front: the
    // additional-information form ends above the map's coordinate readout; restored, it has
    // its height again.
    void KeepReadoutVisible(bool maximised);
    // The project named on the command line, or the no-project state.
    void OpenCommandLineProject();
    // The items of the project flows and the calculation starts to their handlers.
    void ConnectProjectMenus();
    // The rest of a project open once the file was read: the remembered files, the picture
    // note, the open state and what the other forms need of the project.
    void ShowOpenedProject(const std::string& pictureNote);

    bool mProjectOpen = false;
    bool mFirstShow = true;
    // The additional-information form's height before the maximised main window shortened
    // it; 0 while it has its own.
    int mMoreInfoHeight = 0;
};

// The one main window, made first at start-up.
extern TMain* Main;

// The project named on the command line, once per run: the first parameter without its
// leading and final blanks, when such a file exists (looked up as input files are, made
// absolute so that the caption, the favourites and the kernel's command line name it
// whatever the current folder). A path the programs cannot hold is refused with a box
// naming the cause.
bool TakeProjectFromCommandLine(std::string& path);
// The command line's project is offered again (tests run several start-ups in one process).
void RearmCommandLineProject();
