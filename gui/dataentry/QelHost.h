// What the data-entry framework asks of the windows that sit above it: the map view and the
// polygon heights dialog. The start-up installs both before the browser form is built; the
// framework reaches them only through this header. The map switch lives here too: while it
// is off (a browser without map panel) no map request is made at all.
#pragma once

#include <QPoint>

#include <functional>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class QPainter;
class QWidget;

// The drawing target of the elements: world points (metres) into view pixels, and the
// canvas to draw on. The map view implements it with the map picture's transform.
class CQelMapB {
public:
    virtual ~CQelMapB() = default;
    // One pixel point per world point; last = their count - 1.
    virtual std::vector<QPoint> ToPixels(const AV2& points, int& last) = 0;
    virtual void ToPixel(const CV2& point, int& x, int& y) = 0;
    // The canvas of the picture being painted; none outside a paint (nothing is drawn then).
    virtual QPainter* GetCanvas() = 0;
};

// The map view's services to the fields and the browser.
class CQelMapHost {
public:
    virtual ~CQelMapHost() = default;
    // Builds the view on the map panel.
    virtual void Attach(QWidget* panel) = 0;
    // The element drawing the view runs after painting its picture.
    virtual void SetDrawCallback(std::function<void(CQelMapB&)> draw) = 0;
    // While frozen the view does not repaint.
    virtual void SetFrozen(bool frozen) = 0;
    // Resets the picture and unloads the height model.
    virtual void Clear() = 0;
    // Loads the map picture and the height model the project's global data name (through
    // the accessor registry); failures of the picture, and bare code 97 for a height model
    // that did not load, reach the caller.
    virtual void LoadMapFiles() = 0;
    // The picture's georeference message, or empty when it has a georeference.
    virtual std::string GetGeoReferenceMessage() = 0;
    // The height model's heights stand for its nodes, no longer for cell centres.
    virtual void ResetHeightModel() = 0;
    // The view shows a picture or a height model.
    virtual bool HasMap() = 0;
    // The world point (metres) under a pixel of the view.
    virtual CV2 PixelToWorld(int x, int y) = 0;
    // Paints the picture and the elements again.
    virtual void Redraw() = 0;
    // Shows the marker at a world point; with `centre` the view scrolls it into sight.
    virtual void ShowMarker(const CV2& point, bool centre) = 0;
    // The height shown beside the marker.
    virtual void SetMarkerHeight(double h) = 0;
    virtual void HideMarker() = 0;
};

// The polygon heights dialog: the polygon field sets which edits and buttons it offers,
// then lists its points (x, y, upper edge z, lower edge h), which the dialog edits in place.
class CPolyHeightsHost {
public:
    virtual ~CPolyHeightsHost() = default;
    // The z edit enabled and visible, or neither.
    virtual void SetEditZShown(bool shown) = 0;
    // The h edit enabled and visible, or neither.
    virtual void SetEditHShown(bool shown) = 0;
    // The button that writes the edits into a point visible or not.
    virtual void SetSetShown(bool shown) = 0;
    // Lists the points and shows the dialog modally (an empty list: nothing with `quiet`,
    // else a message box only). `onSelect` gets the index of every line the user selects.
    virtual void ShowPoints(bool quiet, std::vector<CV4>& points, std::function<void(int)> onSelect) = 0;
};

// Installs the map view (not owned; it must outlive its use); nullptr removes it.
void InstallQelMapHost(CQelMapHost* host);

// Installs how the heights dialog is made: called on the first use, the dialog it answers is
// kept (not owned: the application owns it) until another maker is installed.
void InstallPolyHeightsMaker(std::function<CPolyHeightsHost*()> make);
// The heights dialog, made on first use; CErrCode 98 when no maker is installed or it made
// none.
CPolyHeightsHost& PolyHeightsDialog();

// The map switch: true at program start; the registration turns it off when the browser
// has no map panel.
bool MapSwitchOn();
void SetMapSwitch(bool on);

// The map requests of the framework. Each is made only while the map switch is on and a map
// view is installed; otherwise it does nothing.
void MapRedraw();
void MapShowMarker(const CV2& point, bool centre);
void MapSetMarkerHeight(double h);
void MapHideMarker();
void MapAttach(QWidget* panel);
void MapSetDrawCallback(std::function<void(CQelMapB&)> draw);
void MapSetFrozen(bool frozen);
void MapClear();
void MapLoadFiles();
// Empty while the switch is off or no view is installed.
std::string MapGeoReferenceMessage();
void MapResetHeightModel();
// False while the switch is off or no view is installed.
bool MapHasMap();
// The world point of a view pixel; CErrCode 98 while the switch is off or no view is
// installed (a map handler cannot run without the map).
CV2 MapPixelToWorld(int x, int y);
