// The map view: one object for the whole program showing the map picture inside a panel of
// the main window, with the project's elements drawn over it, the marker, the pointer
// label, a scale bar and a profile line, the map's context menu with its mouse modes, the
// loading of a project's map files and the terrain-profile plot. The data-entry framework
// draws through its drawing-target side and asks for redraws and the marker through its
// host side.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "gui/dataentry/QelHost.h"
#include "gui/maps/BigMap.h"
#include "gui/maps/liso_b.h"

class QLabel;
class QPainter;
class QTimer;
class QWidget;
class TUplotDlg;

// The input query the ruler asks its length with (caption, prompt, in/out value; true when
// accepted). The start-up installs the front end's query form; without one the ruler
// counts as cancelled.
using TInputFieldFunc = std::function<bool(const std::string&, const std::string&, std::string&)>;
void InstallInputField(TInputFieldFunc query);

// Replaces the relief facade's walls and shooting houses by the project's: every obstacle's
// polygon becomes a wall, every shooting house is handed over with its base line, depth,
// ridge and screens (groups and fields found by key in the browser model). EInOutError
// without a loaded terrain.
void HandObstaclesToRelief();

class CQelMap : public CQelMapB, public CQelMapHost {
public:
    // The one view, constructed on the first call.
    static CQelMap& Instance();
    ~CQelMap() override;
    CQelMap(const CQelMap&) = delete;
    CQelMap& operator=(const CQelMap&) = delete;

    // ---- the framework's host ----
    // Builds the controls, mouse handlers and context menu on the panel; bare code 66 for
    // no panel.
    void Attach(QWidget* panel) override;
    // The element drawing, run first after every paint of the picture.
    void SetDrawCallback(std::function<void(CQelMapB&)> draw) override;
    void SetFrozen(bool frozen) override { mFrozen = frozen; }
    // Resets the picture, unloads the height model, redraws (unless frozen).
    void Clear() override;
    // The project's height model (text accessor 1) and map picture (text accessor 2); a
    // missing model file does nothing; failures of the picture, and bare code 97 after a
    // model that did not load, reach the caller.
    void LoadMapFiles() override;
    // The picture's georeference message (empty when it has one).
    std::string GetGeoReferenceMessage() override;
    // The height model's heights stand for its nodes, no longer for cell centres.
    void ResetHeightModel() override;
    // The picture has an extent (a picture or a height model is shown).
    bool HasMap() override;
    CV2 PixelToWorld(int x, int y) override;
    void Redraw() override;
    void ShowMarker(const CV2& point, bool centre) override;
    void SetMarkerHeight(double h) override;
    void HideMarker() override;

    // View size = panel size - 4 each way (no redraw).
    void Resize(QWidget* panel);
    void OnContourLines();
    // An answer that is no whole number shows the box "Keine Zahl" and leaves the bar as it
    // was.
    void OnRuler();
    void OnProfileA();
    void OnProfileAB();
    // The four profiles between A and B (x, y, height above ground) from the relief facade.
    void GetReliefs(const CV3& a, const CV3& b, AV2& sourceReceiver, AV2& bare, AV2& optimized,
                    AV2& withBuildings, bool order);

    // ---- drawing target: the picture's transform ----
    // Bare code 749 without an extent, 93 when the pixel array cannot be had.
    std::vector<QPoint> ToPixels(const AV2& points, int& last) override;
    void ToPixel(const CV2& point, int& x, int& y) override;
    // The view bitmap's painter (none before Attach).
    QPainter* GetCanvas() override;

    // The mouse events of the view and the marker (view pixels).
    void OnViewMouseDown(Qt::MouseButton button, int32_t x, int32_t y);
    void OnViewMouseUp(Qt::MouseButton button, int32_t x, int32_t y);
    void OnViewMouseMove(int32_t x, int32_t y);
    void OnPanelResize();
    void OnResizeTimer();

    CBigMap& Picture() { return mPicture; }
    CLiso& Contours() { return mContours; }
    QLabel* PointerLabel() const { return mPointerLabel; }
    QTimer* ResizeTimer() const { return mResizeTimer; }
    TUplotDlg* ProfileDialog() const;
    bool ScaleBarShown() const { return mScaleBarShown; }
    double ScaleBarLength() const { return mScaleBarLength; }
    bool ProfileLineShown() const { return mProfileLineShown; }

private:
    CQelMap();
    static void AfterPaint(void* self);
    void DrawOverlays();

    std::string mLoadMessage;
    std::function<void(CQelMapB&)> mDrawCallback;
    CBigMap mPicture;
    CLiso mContours{mPicture};
    QWidget* mPanel = nullptr;
    QLabel* mPointerLabel = nullptr;
    QTimer* mResizeTimer = nullptr;
    bool mFrozen = false;
    CV2 mProfileA;
    double mProfileAHeight = 0;
    CV2 mScaleBarStart;
    bool mProfileASet = false;
    bool mScaleBarShown = false;
    double mScaleBarLength = 0;
    CV2 mProfileB;
    bool mProfileLineShown = false;

    QImage mSource;
    TMapImage* mView = nullptr;
    TShape* mMarker = nullptr;
    QObject* mPanelWatch = nullptr;
    // The start-up's profile dialog, or one made on first use; it may go with its owner.
    QPointer<TUplotDlg> mProfileDialog;
};
