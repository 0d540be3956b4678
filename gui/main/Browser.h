// The element browser form ("Objektbrowser"), the project editor: one register page per
// element group and one data-entry control per field, all built from the browser schema, so
// that the registration with the data-entry framework is one loop over the same table. The
// page tabs are hidden once registered; the browser model changes pages. One instance, made
// at start-up on the user-interface thread.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QMenuBar;
class QScrollArea;
class QTabWidget;
class QToolButton;
class TQelPrefs_b;
class TQelReg_b;

class TBrowser : public QWidget {
public:
    // Builds the form; `mainMenu` receives the page and element menus and `mapPanel` holds
    // the map (none: the browser runs without a map). Then registers the weapon database and
    // every page of the schema with its fields, in table order; the road page only when the
    // marker file lies in `programFolder`. Shows the form at the end. Registration errors
    // escape (the form is unusable then).
    TBrowser(QWidget* owner, QMenuBar* mainMenu, QWidget* mapPanel, const std::string& programFolder);
    // The controls take their entries out of the accessor registries.
    ~TBrowser() override;

    // The page control with its fifteen sheets, in schema order.
    QTabWidget* PageControl1;
    TQelPrefs_b* QelPrefs1;
    QToolButton* BtnUp;
    QToolButton* BtnDown;
    QToolButton* BtnLeft;
    QToolButton* BtnRight;
    QLabel* LabelDLLinfo;

    // The sheet, register label and field controls of page `page` (schema order).
    QScrollArea* Sheet(int page) const { return mSheets.at(page); }
    TQelReg_b* Register(int page) const { return mRegisters.at(page); }
    QWidget* FieldControl(int page, int field) const { return mFieldControls.at(page).at(field); }
    // The number of pages registered with the framework (14, or 15 with the road page).
    int RegisteredPages() const { return mRegisteredPages; }

    // The terrain file and map picture of the last open or save (the file histories).
    std::string mLastTopo;
    std::string mLastPicture;

    // --- Navigation, page preparation, receivers and buildings, shooting houses, the
    // routines for the main window.

    // "Projekt speichern und alle Dateien laden": the main window's save, then its reload of
    // the project with all files; nothing is reloaded when the save failed.
    void ButtonSaveAndLoadClick();

    // --- Surface types, meteo file list and meteo statistics.

    // --- Absolute heights, the pre-run check and the coordinate-frame alignment.

private:
    void BuildPanel();
    void BuildPages();
    void RegisterPages(bool roadEnabled);

    std::vector<QScrollArea*> mSheets;
    std::vector<TQelReg_b*> mRegisters;
    std::vector<std::vector<QWidget*>> mFieldControls;
    int mRegisteredPages = 0;
};

// The one browser form; made by the main window at start-up.
extern TBrowser* Browser;
