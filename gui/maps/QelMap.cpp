/*
 * Ties the map panel's widgets to the picture, the height model, the element browser and the
 * terrain facade. Attach builds the controls and the menu, and LoadMapFiles then gives the picture
 * its extent. Left clicks go through RunCommand to CallMouseHandler, and so to mouse modes such as
 * CoordinateMode, PanMode and PickMode. Painting runs the other way: a finished paint of the
 * picture calls AfterPaint, which draws the project's elements first and the scale bar and profile
 * line over them. A profile needs two steps: OnProfileA stores the first end, OnProfileAB takes
 * the marker as the second and asks the facade.
 */
#include "gui/maps/QelMap.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <new>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/geotiff/TIFFGraphic.h"
#include "formats/ProjectText.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "gui/core/base_b.h"
#include "gui/core/dhm_new_map_b.h"
#include "gui/dataentry/BoxGuard.h"
#include "gui/dataentry/CommandRunner.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/maps/uplot_b.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

TInputFieldFunc gInputField;
// The pan mode's press, program-wide.
QPoint gPanPress;

// Watches the panel's resize events for the view.
class CPanelWatch : public QObject {
public:
    // The panel as parent makes Qt delete the watcher together with it. The reference to the map
    // stays valid because the one view is never destroyed.
    explicit CPanelWatch(CQelMap& map, QObject* parent) : QObject(parent), mMap(map) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            mMap.OnPanelResize();
        // The event is only observed; the panel still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    CQelMap& mMap;
};

// Acts on the press and ignores the release. Any running map edit is ended first, then the marker
// goes to the clicked point without scrolling the map, and its height is set back to 0.
void CoordinateMode(void* data, int x, int y, bool release)
{
    if (release)
        return;
    auto* map = static_cast<CQelMap*>(data);
    gMapEditState.End();
    map->ShowMarker(map->PixelToWorld(x, y), false);
    map->SetMarkerHeight(0);
}

// Remembers the press and pans once, on release, by the distance between the two. A press at (100,
// 80) released at (130, 60) pans by (30, -20); nothing moves during the drag.
void PanMode(void* data, int x, int y, bool release)
{
    if (!release) {
        gPanPress = QPoint(x, y);
        return;
    }
    static_cast<CQelMap*>(data)->Picture().Pan(x - gPanPress.x(), y - gPanPress.y());
}

void PickMode(void* data, int x, int y, bool release)
{
    auto* map = static_cast<CQelMap*>(data);
    if (!release)
        CQelBrowser::Instance().SelectAt(map->PixelToWorld(x, y), false);
}

// The facade has point types of its own, so its results are copied over point by point in the same
// order.
AV2 ToAV2(const ACV2_A& in)
{
    AV2 out;
    out.reserve(in.size());
    for (const CV2_A& p : in)
        out.push_back(CV2{p.x, p.y});
    return out;
}

// A line in doubles, clipped to a little more than the view, so that far ends never
// overflow the pixel conversion and the part inside is drawn as it is.
void DrawClippedLine(QPainter& canvas, double ax, double ay, double bx, double by, int32_t w, int32_t h)
{
    // Clipping shortens the ends in place; false means that no part lies inside the enlarged view.
    if (!ClipSegment(ax, ay, bx, by, -10, -10, w + 10.0, h + 10.0))
        return;
    canvas.drawLine(PixelCoord(std::trunc(ax)), PixelCoord(std::trunc(ay)), PixelCoord(std::trunc(bx)),
                    PixelCoord(std::trunc(by)));
}

} // namespace

void InstallInputField(TInputFieldFunc query)
{
    gInputField = std::move(query);
}

// The object is made on the heap and never deleted, so its destructor does not run at program
// exit, when the widgets it points to may already be gone.
CQelMap& CQelMap::Instance()
{
    static CQelMap* view = new CQelMap();
    return *view;
}

// The paint hook is set before any panel exists, so DrawOverlays has to cope with a missing view
// and a missing painter.
CQelMap::CQelMap()
{
    mPicture.SetAfterPaint(&CQelMap::AfterPaint, this);
}

CQelMap::~CQelMap() = default;

void CQelMap::Attach(QWidget* panel)
{
    if (panel == nullptr)
        ThrowCode(cCodeCopyOrCount);
    mPanel = panel;
    mSource = QImage(10, 10, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before the picture gets it.
    mSource.fill(Qt::white);

    mMarker = new TShape(panel);
    mMarker->setObjectName("mMarker");
    mMarker->setGeometry(1, 1, 14, 14);
    mMarker->Pen = QPen(QColor(Qt::red), 2);
    mMarker->hide();
    // Clicks on the marker act on the map below it.
    mMarker->OnMouseDown = [this](TShape* shape, Qt::MouseButton b, int32_t x, int32_t y) {
        // The shape reports positions relative to itself, and it is placed in panel pixels while
        // the view starts at (2, 2) in the panel. A click at (7, 7) on a marker at (101, 51)
        // therefore becomes view pixel (106, 56).
        OnViewMouseDown(b, x + shape->x() - 2, y + shape->y() - 2);
    };
    mMarker->OnMouseUp = [this](TShape* shape, Qt::MouseButton b, int32_t x, int32_t y) {
        OnViewMouseUp(b, x + shape->x() - 2, y + shape->y() - 2);
    };

    mResizeTimer = new QTimer(panel);
    mResizeTimer->setObjectName("mResizeTimer");
    mResizeTimer->setInterval(500);
    mResizeTimer->setSingleShot(true);
    QObject::connect(mResizeTimer, &QTimer::timeout, [this] { OnResizeTimer(); });
    mPanelWatch = new CPanelWatch(*this, panel);
    panel->installEventFilter(mPanelWatch);

    auto* menu = new QMenu(panel);
    menu->setObjectName("MapPopupMenu");
    // With this policy Qt sends a signal instead of handling the menu itself. The position arrives
    // in panel pixels and must be mapped, because popup takes screen coordinates.
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(panel, &QWidget::customContextMenuRequested, menu,
                     [panel, menu](const QPoint& at) { menu->popup(panel->mapToGlobal(at)); });
    gTmpMenu.Attach(menu);

    mPointerLabel = new QLabel(panel);
    mPointerLabel->setObjectName("mPointerLabel");
    mPointerLabel->setGeometry(4, panel->height() - mPointerLabel->sizeHint().height() - 4, 300,
                               mPointerLabel->sizeHint().height());

    mView = new TMapImage(panel);
    mView->setObjectName("mView");
    mView->setGeometry(2, 2, panel->width() - 4, panel->height() - 4);
    mView->hide();
    mView->OnMouseDown = [this](Qt::MouseButton b, int32_t x, int32_t y) { OnViewMouseDown(b, x, y); };
    mView->OnMouseUp = [this](Qt::MouseButton b, int32_t x, int32_t y) { OnViewMouseUp(b, x, y); };
    mView->OnMouseMove = [this](int32_t x, int32_t y) { OnViewMouseMove(x, y); };
    // The view was created last and would cover its siblings, so the label and then the marker are
    // lifted above it.
    mPointerLabel->raise();
    mMarker->raise();
    gTmpMenu.SetCursors({mView, mMarker});

    mPicture.SetControls(mView, &mSource, mMarker);

    // The first entry hands its mouse handler over directly, as the default mode. The 'M' and 'E'
    // entries switch to another mode when chosen, and the remaining ones act at once and leave the
    // mouse mode alone.
    gTmpMenu.AddItem([] { gTmpMenu.SelectDefault(); }, msg8407.Text(), 'K', 0, &CoordinateMode, this, crArrow);
    gTmpMenu.AddItem([this] { gTmpMenu.Select(msg8408.Text(), crSizeAll, &PanMode, this); }, msg8408.Text(), 'M',
                     0, nullptr, nullptr, crSizeAll);
    gTmpMenu.AddItem([this] { gTmpMenu.Select(msg8409.Text(), crHandPoint, &PickMode, this); }, msg8409.Text(),
                     'E', 0, nullptr, nullptr, crHandPoint);
    gTmpMenu.AddItem(
        [this] {
            CV2 marker;
            if (mPicture.GetMarker(marker))
                CQelBrowser::Instance().SelectAt(marker, true);
        },
        msg8410.Text(), 'H', 0, nullptr, nullptr, crDefault);
    gTmpMenu.AddItem([this] { mPicture.Zoom(true); }, msg8411.Text(), 'Z', 0, nullptr, nullptr, crDefault);
    gTmpMenu.AddItem([this] { mPicture.Zoom(false); }, msg8412.Text(), 'G', 0, nullptr, nullptr, crDefault);
    gTmpMenu.AddItem([this] { OnProfileA(); }, msg8413.Text(), '1', 0, nullptr, nullptr, crDefault);
    gTmpMenu.AddItem([this] { OnProfileAB(); }, msg8414.Text(), '2', 0, nullptr, nullptr, crDefault);
    gTmpMenu.AddItem(
        [this] {
            mPicture.SetPictureHidden(!mPicture.PictureHidden());
            mPicture.Redraw();
        },
        msg8415.Text(), 'T', 0, nullptr, nullptr, crDefault);
    gTmpMenu.AddItem([this] { OnContourLines(); }, msg8416.Text(), 0, 0, nullptr, nullptr, crDefault);
    gTmpMenu.AddItem([this] { OnRuler(); }, msg8417.Text(), 0, 0, nullptr, nullptr, crDefault);
    gTmpMenu.ApplyCursor();
}

// Null before the first profile, and again once the dialog has been deleted, since the QPointer
// clears itself.
TUplotDlg* CQelMap::ProfileDialog() const
{
    return mProfileDialog.data();
}

// The 4 pixels leave a margin of 2 on each side, matching the view's place at (2, 2): a panel of
// 800 x 600 gives a view of 796 x 596.
void CQelMap::Resize(QWidget* panel)
{
    if (panel != nullptr)
        mPicture.SetViewSize(panel->width() - 4, panel->height() - 4);
}

// A request made while frozen is dropped, not postponed, so whoever unfreezes the view must ask
// again. OnResizeTimer and the menu's picture toggle call the picture directly and do not look at
// this flag.
void CQelMap::Redraw()
{
    if (!mFrozen)
        mPicture.Redraw();
}

CV2 CQelMap::PixelToWorld(int x, int y)
{
    return mPicture.PixelToWorld(x, y);
}

// The ground height stays -1000 when no model is loaded or HeightAt has no value for the point.
// NaN is never passed on to the picture.
void CQelMap::ShowMarker(const CV2& point, bool centre)
{
    double ground = -1000.0;
    if (mContours.Loaded()) {
        const double h = mContours.HeightAt(point);
        if (std::isfinite(h))
            ground = h;
    }
    // The view is moved before the marker is placed, so that the marker is set in the final view.
    if (centre)
        mPicture.EnsureVisible(point);
    mPicture.SetMarker(point, ground);
}

void CQelMap::SetMarkerHeight(double h)
{
    mPicture.SetMarkerHeight(h);
}

void CQelMap::HideMarker()
{
    mPicture.HideMarker();
}

void CQelMap::LoadMapFiles()
{
    // Clearing comes first, so each early return below leaves an empty map instead of the previous
    // project's. The picture name is fetched before the model is read; if that fails, the model is
    // not loaded either.
    Clear();
    mLoadMessage.clear();
    std::string modelFile, pictureFile;
    if (!GetCurString(1, modelFile))
        return;
    if (!GetCurString(2, pictureFile))
        return;
    if (modelFile.empty() || !std::filesystem::is_regular_file(platform::Cp1252ToUtf8(platform::FindInputFile(modelFile))))
        return;
    mContours.Load(platform::FindInputFile(modelFile));
    double w = 0, n = 0, e = 0, s = 0;
    // Load swallows its own errors. A model that could not be read shows up here, because
    // GetExtent throws without a loaded model, and the picture is then not touched.
    mContours.GetExtent(w, n, e, s);
    SetMapLimitsGrayed(TMapLimits{w, n, e, s, false});
    mPicture.LoadPicture(pictureFile);
    // A picture with its own georeference keeps it; a negative left edge means it has none, and it
    // is then laid over the extent of the height model.
    if (mPicture.mGeoLeft >= 0)
        mPicture.SetExtent(mPicture.mGeoLeft, mPicture.mGeoTop, mPicture.mGeoRight, mPicture.mGeoBottom);
    else
        mPicture.SetExtent(w, n, e, s);
}

std::string CQelMap::GetGeoReferenceMessage()
{
    return mPicture.GeoMessage();
}

void CQelMap::ResetHeightModel()
{
    if (mContours.Loaded() && mContours.Model() != nullptr)
        mContours.Model()->DisableHalfCellShift();
}

bool CQelMap::HasMap()
{
    return mPicture.Valid();
}

void CQelMap::Clear()
{
    mPicture.Reset();
    mContours.Unload();
    Redraw();
}

// The check makes the menu entry do nothing without a model, where ShowContourDialog would throw.
void CQelMap::OnContourLines()
{
    if (mContours.Loaded())
        mContours.ShowContourDialog(mPicture.Canvas());
}

// The bar is switched off first and the marker becomes its new start. It is shown again after a
// valid length, or, if it was shown before, after a mistyped one. A missing marker or model, a
// cancelled query or a length out of range leaves it off. The query is prefilled with the old
// length only if the bar was visible.
void CQelMap::OnRuler()
{
    const bool wasShown = mScaleBarShown;
    const CV2 wasStart = mScaleBarStart;
    mScaleBarShown = false;
    std::string value = wasShown ? FormatG(mScaleBarLength) : std::string();
    CV2 marker;
    if (!mContours.Loaded() || !mPicture.GetMarker(marker))
        return;
    mScaleBarStart = marker;
    if (!gInputField || !gInputField(msg8404.Text(), msg8405.Text(), value))
        return;
    int32_t length = 0;
    if (ReadCellWhole(value, length) != EProjectNumber::Number) {
        // A mistyped length changes nothing: the bar stays as it was.
        mScaleBarShown = wasShown;
        mScaleBarStart = wasStart;
        NoNumberBox();
        return;
    }
    // Both limits are allowed: 10 and 1000000 are accepted, 9 and 1000001 are not.
    if (length < 10 || length > 1000000)
        return;
    mScaleBarLength = length;
    mScaleBarShown = true;
    Redraw();
}

// Without a marker the stored point A is given up as well, so that OnProfileAB does nothing until
// A is set again.
void CQelMap::OnProfileA()
{
    CV2 marker;
    mProfileASet = mPicture.GetMarker(marker);
    if (!mProfileASet)
        return;
    mProfileA = marker;
    mPicture.GetMarkerHeight(mProfileAHeight);
    // Mode 3 takes world coordinates, while the mouse events pass view pixels with modes 0 to 2.
    mPicture.UpdatePointerInfo(nullptr, marker.x, marker.y, 3);
}

// Draws the line from A to the marker, computes the four profiles and shows them modally; the line
// stays on the map until the dialog is closed. Without a marker it only removes the line.
void CQelMap::OnProfileAB()
{
    if (!mProfileASet || !mContours.Loaded())
        return;
    CV2 marker;
    if (!mPicture.GetMarker(marker)) {
        mProfileLineShown = false;
        Redraw();
        return;
    }
    try {
        mProfileB = marker;
        mProfileLineShown = true;
        Redraw();
        // Must come before GetReliefs: the facade keeps its own copy of walls and houses, and this
        // brings it up to the project's present state.
        HandObstaclesToRelief();
        double heightB = 0;
        mPicture.GetMarkerHeight(heightB);
        AV2 sourceReceiver, bare, optimized, withBuildings;
        GetReliefs(CV3{mProfileA.x, mProfileA.y, mProfileAHeight}, CV3{mProfileB.x, mProfileB.y, heightB},
                   sourceReceiver, bare, optimized, withBuildings, true);
        // The program's own dialog is preferred. Otherwise one is made and reused, and made anew
        // if it has been deleted in the meantime.
        if (UplotDlg != nullptr)
            mProfileDialog = UplotDlg;
        else if (mProfileDialog == nullptr)
            mProfileDialog = new TUplotDlg(nullptr);
        TUplot_b& plot = *mProfileDialog->Uplot;
        // The dialog is reused, so the curves of the previous profile have to go first.
        plot.Clear();
        plot.Add(withBuildings, psSolid, clRed);
        plot.Add(bare, psSolid, clMaroon);
        plot.Add(optimized, psSolid, clGreen);
        plot.Add(sourceReceiver, psSolid, clBlue);
        plot.SetType(0);
        plot.Plot("m", "m");
        mProfileDialog->setWindowTitle(ToQString(msg8406.Text()));
        mProfileDialog->exec();
    } catch (...) {
        // The profile reports nothing; the line goes in every case.
    }
    mProfileLineShown = false;
    Redraw();
}

namespace {

// The one access to the facade here, so that a missing terrain raises an exception instead of a
// null dereference. OnProfileAB swallows it and shows no plot.
CReliefWrapper& Relief()
{
    if (gQuarvelInputsWrapper == nullptr)
        throw EInOutError("no terrain loaded");
    return *gQuarvelInputsWrapper;
}

// The field of that key of an element; the schema has it, so a missing one is a fault.
CQelSub& FieldOf(const CQel& element, const std::string& key)
{
    CQelSub* field = CQelBrowser::FindField(&element, key);
    if (field == nullptr)
        ThrowCode(cCodeNoCurrent);
    return *field;
}

double RealOf(const CQel& element, const std::string& key)
{
    double v = 0;
    FieldOf(element, key).GetReal(v);
    return v;
}

} // namespace

void HandObstaclesToRelief()
{
    CReliefWrapper& relief = Relief();
    // Clearing first keeps repeated profiles from adding the same walls again.
    relief.ClearWalls();
    CQelBrowser& browser = CQelBrowser::Instance();
    // A project without this group is normal and skips the block, whereas a missing field in an
    // element throws through FieldOf.
    if (const CQelGroup* walls = browser.FindGroup("Hindernis")) {
        for (const auto& element : walls->Elements()) {
            AV4 points;
            FieldOf(*element, "Koor").GetPoly(points);
            ACV4_A wall;
            wall.reserve(points.size());
            for (const CV4& p : points)
                wall.push_back(CV4_A{p.x, p.y, p.z, p.w});
            relief.AddSingleWall("dummy", wall);
        }
    }
    // The key is a single-byte string with \xFC as the u umlaut. Typed as a plain umlaut in a
    // UTF-8 source it would become two bytes and differ from this key.
    if (const CQelGroup* houses = browser.FindGroup("Sch\xFC" "tzenhaus")) {
        for (const auto& element : houses->Elements()) {
            std::string name;
            FieldOf(*element, "Name").GetString(name);
            CV3 baseL;
            FieldOf(*element, "BaseL").GetV3(baseL);
            CV2 baseR;
            FieldOf(*element, "BaseR").GetV2(baseR);
            // The seven trailing values are all doubles, so the compiler would not notice two of
            // them swapped; their order must follow the facade's parameters.
            relief.AddSingleSchHouse(name, CV3_A{baseL.x, baseL.y, baseL.z}, CV2_A{baseR.x, baseR.y},
                                     RealOf(*element, "Tiefe"), RealOf(*element, "FirstX"),
                                     RealOf(*element, "FirstH"), RealOf(*element, "BlendeLX"),
                                     RealOf(*element, "BlendeLH"), RealOf(*element, "BlendeRX"),
                                     RealOf(*element, "BlendeRH"));
        }
    }
}

// The results are collected in local lists and assigned only after the facade has returned, so an
// exception from it leaves the caller's lists unchanged.
void CQelMap::GetReliefs(const CV3& a, const CV3& b, AV2& sourceReceiver, AV2& bare, AV2& optimized,
                         AV2& withBuildings, bool order)
{
    ACV2_A sr, ba, op, wb;
    Relief().GetReliefs(CV3_A{a.x, a.y, a.z}, CV3_A{b.x, b.y, b.z}, sr, ba, op, wb, order);
    sourceReceiver = ToAV2(sr);
    bare = ToAV2(ba);
    optimized = ToAV2(op);
    withBuildings = ToAV2(wb);
}

// Each pixel is origin plus scale times coordinate, cut towards zero: with origin -500 and scale
// 0.1, x = 6004 gives 100.4 and so pixel 100. Memory is reserved up front, so that a shortage is
// reported as a code before any point is converted.
std::vector<QPoint> CQelMap::ToPixels(const AV2& points, int& last)
{
    int32_t ox = 0, oy = 0;
    double sx = 0, sy = 0;
    mPicture.GetTransform(ox, sx, oy, sy);
    std::vector<QPoint> pixels;
    try {
        pixels.reserve(points.size());
    } catch (const std::bad_alloc&) {
        ThrowCode(cCodePointArray);
    }
    for (const CV2& p : points)
        pixels.emplace_back(PixelCoord(std::trunc(ox + sx * p.x)), PixelCoord(std::trunc(oy + sy * p.y)));
    // The index of the last point, not the count; an empty list gives -1.
    last = static_cast<int32_t>(points.size()) - 1;
    return pixels;
}

// Uses the same formula as ToPixels and must keep to it, or single points would no longer fall on
// the lines drawn through them.
void CQelMap::ToPixel(const CV2& p, int& x, int& y)
{
    int32_t ox = 0, oy = 0;
    double sx = 0, sy = 0;
    mPicture.GetTransform(ox, sx, oy, sy);
    x = PixelCoord(std::trunc(ox + sx * p.x));
    y = PixelCoord(std::trunc(oy + sy * p.y));
}

QPainter* CQelMap::GetCanvas()
{
    return mPicture.Canvas();
}

void CQelMap::SetDrawCallback(std::function<void(CQelMapB&)> draw)
{
    mDrawCallback = std::move(draw);
}

// Any button gives the panel the focus, but only the left one reaches the mouse mode. The
// coordinates are captured by value, so the command does not depend on this call's variables.
void CQelMap::OnViewMouseDown(Qt::MouseButton button, int32_t x, int32_t y)
{
    // The browser forms stayed on top only to keep them visible; the focus is what counts.
    if (mPanel != nullptr)
        mPanel->setFocus();
    if (button != Qt::LeftButton)
        return;
    mPicture.UpdatePointerInfo(nullptr, x, y, 2);
    RunCommand([x, y] { CallMouseHandler(x, y, false); });
}

void CQelMap::OnViewMouseUp(Qt::MouseButton button, int32_t x, int32_t y)
{
    if (button != Qt::LeftButton)
        return;
    mPicture.UpdatePointerInfo(nullptr, x, y, 1);
    RunCommand([x, y] { CallMouseHandler(x, y, true); });
}

void CQelMap::OnViewMouseMove(int32_t x, int32_t y)
{
    if (mPointerLabel != nullptr)
        mPicture.UpdatePointerInfo(mPointerLabel, x, y, 0);
}

// The event filter is installed before Attach creates the label, so a resize may find it still
// missing.
void CQelMap::OnPanelResize()
{
    if (mPointerLabel != nullptr && mPanel != nullptr)
        mPointerLabel->move(4, mPanel->height() - mPointerLabel->height() - 4);
    // A running delay is not restarted: a burst of resizes redraws once.
    if (mResizeTimer != nullptr && !mResizeTimer->isActive())
        mResizeTimer->start();
}

void CQelMap::OnResizeTimer()
{
    if (mResizeTimer != nullptr)
        mResizeTimer->stop();
    if (!mPicture.Valid() || mPanel == nullptr)
        return;
    mView->resize(mPanel->width() - 4, mPanel->height() - 4);
    gTmpMenu.ApplyCursor();
    mPicture.Redraw();
}

// The picture takes a plain function and a data pointer, so the object comes back as the pointer
// given in the constructor.
void CQelMap::AfterPaint(void* self)
{
    static_cast<CQelMap*>(self)->DrawOverlays();
}

// Runs as part of the picture's paint, so asking for a redraw from here would start the paint over
// again.
void CQelMap::DrawOverlays()
{
    if (mDrawCallback)
        mDrawCallback(*this);
    QPainter* canvas = mPicture.Canvas();
    if (canvas == nullptr || mView == nullptr)
        return;
    const int32_t w = mView->width();
    const int32_t h = mView->height();
    int32_t ox = 0, oy = 0;
    double sx = 0, sy = 0;
    // Without an extent there is no transform, and GetTransform would throw.
    if (!mPicture.Valid())
        return;
    mPicture.GetTransform(ox, sx, oy, sy);
    if (mScaleBarShown) {
        const double y = std::trunc(oy + sy * mScaleBarStart.y);
        const double x1 = std::trunc(ox + sx * mScaleBarStart.x);
        // The length is added to the already truncated start, so the bar does not change its pixel
        // length while the map is panned. At scale 0.25 a bar of 400 m is 100 pixels long.
        const double x2 = std::trunc(x1 + sx * mScaleBarLength);
        canvas->setPen(QPen(QColor(Qt::black), 2));
        DrawClippedLine(*canvas, x1, y, x2, y, w, h);
        DrawClippedLine(*canvas, x1, y - 4, x1, y + 4, w, h);
        DrawClippedLine(*canvas, x2, y - 4, x2, y + 4, w, h);
        const QString label = ToQString(FormatG(mScaleBarLength) + " m");
        QFont font = canvas->font();
        font.setBold(true);
        canvas->setFont(font);
        const QFontMetrics metrics(font);
        // Centres the text on the bar: ends at 100 and 200 with a text 40 wide give 130.5, cut to
        // 130.
        const double left = std::trunc((x1 + x2 - metrics.horizontalAdvance(label)) * 0.5 + 0.5);
        const double top = y - metrics.height() - 1;
        // Far outside the view the values might not fit an int, so the label is skipped before the
        // casts. drawText expects the baseline, hence the added ascent.
        if (left > -1e6 && left < 1e6 && top > -1e6 && top < 1e6)
            canvas->drawText(QPoint(static_cast<int>(left), static_cast<int>(top) + metrics.ascent()), label);
        // The painter lives on after this paint; left bold, it would affect the text drawn next.
        font.setBold(false);
        canvas->setFont(font);
    }
    if (mProfileLineShown) {
        canvas->setPen(QPen(QColor(Qt::blue), 2));
        DrawClippedLine(*canvas, std::trunc(ox + sx * mProfileA.x), std::trunc(oy + sy * mProfileA.y),
                        std::trunc(ox + sx * mProfileB.x), std::trunc(oy + sy * mProfileB.y), w, h);
    }
}
