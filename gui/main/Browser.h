// The element browser form ("Objektbrowser"), the project editor: one register page per
// element group and one data-entry control per field, all built from the browser schema, so
// that the registration with the data-entry framework is one loop over the same table. The
// page tabs are hidden once registered; the browser model changes pages. One instance, made
// at start-up on the user-interface thread.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "foundation/aku1.h"

class QComboBox;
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

    // The four speed buttons and the main window's first / last element items: the browser
    // model's navigation, then StartCoordinateEdit.
    void BtnUpClick();
    void BtnDownClick();
    void BtnLeftClick();
    void BtnRightClick();
    void FirstElementClick();
    void LastElementClick();
    // On the receiver, source and shooting-house pages the first coordinate of the element
    // shown begins map editing, as if the user had clicked into it.
    void StartCoordinateEdit();
    // The keyboard order of every page as the user sees the page: the arrow row, then its
    // controls from top to bottom and, on one row, from left to right (a coordinate's x, y
    // and height edits); from the last control Tab goes round to the arrow row. A control
    // that takes the keyboard on a tall page is scrolled into view.
    void ChainTabsAsShown();
    // The form's show, hide and mouse-leave handlers.
    void FormShow();
    void FormHide();
    void FormMouseLeave();
    // A tab sheet was shown: the page's preparation and what the additional-information form
    // shows beside it.
    void PageShow(int page);
    // The "Changed" handlers: shooting-house depth, ridge offset and ridge height; the
    // building page's name and descriptive fields (i = 0..5 for QelString161..166); the
    // receiver's building reference.
    void HouseMeasureChange(int control);
    void QelString11Change();
    void BuildingFieldChange(int i);
    void QelString9Change();
    // Receivers and buildings.
    void ButtonNearToBuildingClick();
    void MoveReceiverToBuilding();
    void ButtonAllNearToBuildingClick();
    void MoveAllReceiversToBuildings();
    void ButtonAwayFromBuildingClick();
    // The first building whose "Name" the reference names: its name and its "Gemeinde", "ES",
    // "Adresse", "Plz", "Ort" and "Nutzung". False, outputs untouched, when none does.
    bool FindBuildingInfo(const std::string& reference, std::string& name, std::string (&info)[6]);
    // The muzzle at a shooting house, and the shooting-house outlines.
    void ButtonAdjustSrcKoordClick();
    void ButtonDrawClick();
    void BuildShootingHouseOutlines();
    // The raster spacing in whole metres; a text that is no number (or "NAN", or beyond 32
    // bits) shows the box "Keine Zahl", the text stays.
    void QelReal1MouseLeave();
    // For the main window: every group back to one empty element (last group first); the
    // meteo files without folder; the receivers', muzzles' and targets' plan positions
    // (a coordinate without value gives NaN).
    void ResetAllGroups();
    void StripMeteoFileFolders();
    void CollectPlanPoints(AV2& muzzles, AV2& targets, AV2& receivers);

private:
    void ConnectActions();
    bool mFirstShow = true;
    // Set while a "Changed" handler runs: the texts it sets do not start it again.
    bool mInChange = false;

public:
    // "Projekt speichern und alle Dateien laden": the main window's save, then its reload of
    // the project with all files; nothing is reloaded when the save failed.
    void ButtonSaveAndLoadClick();
    // "Geschossbahn": the projectile path of the shown source between muzzle and target.
    void ButtonPlotBallistikClick();

    // --- Surface types, meteo file list and meteo statistics.

    // The surface-type lists of a page refilled from the kernel's table (in the user's
    // language) and each combo box selected by its hidden type field.
    void PrepareShootingHousePage();
    void PrepareScreenPage();
    void PrepareObstaclePage();
    // `QelString13` shows the table entry of the shown building's type (`QelString12`).
    void ShowBuildingSurfaceType();
    // The meteo file lists refilled, `ComboBox4` enabled by the name, both combo boxes
    // selected by the field "MeteoFile".
    void PrepareMeteoPage();
    // `target` refilled from the surface-type table / the meteo list file; a missing file is
    // reported and leaves the entries as they were. Nothing without the kernel-choice form.
    void LoadSurfaceTypes(QComboBox* target);
    void LoadMeteoFileList(QComboBox* target);
    // Selects the first entry whose part before "=" is `text`, else entry 0; in an empty list
    // nothing is selected.
    static void SelectComboByName(QComboBox* combo, const std::string& text);

    // The edits' change handlers (every text change, typed or set by code).
    void QelString3Change();
    void QelString8Change();
    void qelSh0Change();
    void QelString5Change();
    void QelString10Change();
    void QelHb1Change();
    void QelStringHouseChange();
    void QelStringLeftChange();
    void QelStringRightChange();
    void QelString12Change();
    void QelString14Change();
    // The combo boxes' change handlers (the user picked an entry).
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBoxHouseChange();
    void ComboBoxLeftChange();
    void ComboBoxRightChange();
    void ComboBox4Change();

    // "Meteostatistiken verwenden": the weather situations replaced by those the user takes
    // in the weather statistics dialog.
    void ButtonMeteoStatClick();
    // The weather dialog's area changed: its polygon onto the map.
    void OnWeatherSelectionChanged();
    // Every weather situation's "KoorMeteoArea" emptied / set to the dialog's selected area.
    void ClearMeteoAreas();
    void SetMeteoAreasFromDialog();

private:
    void ConnectLists();
    // The edits whose change handlers are running: a handler that sets its own edit's text
    // is not run again from inside.
    std::vector<std::string> mListsBusy;

public:

    // --- Absolute heights, the pre-run check and the coordinate-frame alignment.

    // The height buttons of the receiver, source and obstacle pages: the captions of the two
    // height dialogs for that page, then the dialog.
    void ButtonAbsHeightsClick();
    void ButtonAbsHeightsKoor1Click();
    void ButtonAbsHeightsKoor2Click();
    void ButtonAbsHeightPolyClick();
    // The absolute height of the current element's coordinate `key` in the single dialog; OK
    // writes the new height above ground into the field, "Liste ..." goes on with the list.
    void EditSingleHeight(const std::string& key);
    // The coordinate `key` of every element of the current page in the list dialog, the
    // current one selected; OK writes the points on the terrain back. The same element is
    // current afterwards.
    void EditElementHeights(const std::string& key);
    // Every vertex of the current element's polygon "Koor" in the list dialog; OK replaces
    // the heights above ground, keeping order, x, y and upper heights.
    void EditPolygonHeights();

private:
    void ConnectHeights();
    // The captions of the list and the single dialog, then the single dialog for `key`.
    void EditPointHeight(const class Alangu& listCaption, const Alangu& singleCaption, const std::string& key);
    // The two dialogs, made on first use and owned by the form.
    class TFormHeightDlg& HeightDlg();
    class TFormHeightSingleDlg& HeightSingleDlg();
    // The dialog's top left corner 5 pixels right of the form, at the form's top.
    void PlaceBeside(QWidget& dialog) const;
    // Shows the filled list dialog beside the form, unless it holds no points; true with the
    // heights above ground of its lines when closed with OK and some point lies on the terrain.
    bool AskHeights(TFormHeightDlg& dlg, std::vector<double>& heights);

    TFormHeightDlg* mHeightDlg = nullptr;
    TFormHeightSingleDlg* mHeightSingleDlg = nullptr;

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
