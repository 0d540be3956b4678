// The zoomable map picture behind the map view: the world extent of the map, the zoom and
// the centre of the visible part, the copy of that part onto the view bitmap, and the one
// transform between world metres (east = x, north = y) and view pixels that every overlay
// uses. It also reads a GeoTIFF picture's georeference, places the marker with its tooltip
// and composes the pointer-position text under the map.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/aku1.h"

class QLabel;

// The view control: shows its bitmap. Overlays draw on the bitmap through one painter kept
// open on it, so that pen, brush and font persist between calls as on a VCL canvas.
class TMapImage : public QWidget {
public:
    explicit TMapImage(QWidget* parent);
    ~TMapImage() override;

    QImage& Bitmap() { return mBitmap; }
    QPainter& Canvas() { return mCanvas; }
    // Gives the bitmap a new size; the painter's pen, brush and font stay.
    void SetBitmapSize(int32_t width, int32_t height);

    // Mouse handlers (button, view pixel); the map view sets them.
    std::function<void(Qt::MouseButton, int32_t, int32_t)> OnMouseDown, OnMouseUp;
    std::function<void(int32_t, int32_t)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage mBitmap;
    QPainter mCanvas;
};

// A shape control: a circle in its rectangle with a pen of its own and a clear brush.
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent);
    QPen Pen{QColor(Qt::red), 2};

    std::function<void(TShape*, Qt::MouseButton, int32_t, int32_t)> OnMouseDown, OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Converts a pixel coordinate computed in doubles to an int, with its range checked: values
// beyond +-1e9 (far outside any view) are held there, NaN gives -1e9.
int32_t PixelCoord(double v);
// Clips the segment to the rectangle [x0, x1] x [y0, y1] in doubles; false when nothing of
// it lies inside. What lies inside is kept unchanged.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1);

// The program-wide marker tooltip text (empty while no marker is shown).
const std::string& MarkerHint();

class CBigMap {
public:
    using AfterPaintFunc = void (*)(void* data);

    CBigMap();
    CBigMap(const CBigMap&) = delete;
    CBigMap& operator=(const CBigMap&) = delete;

    // Bare code 97 when any control is missing.
    void SetControls(TMapImage* view, QImage* source, TShape* marker);
    void SetViewSize(int32_t width, int32_t height);
    // Ignored when a value is exactly 0 or when the extent has no positive width and height
    // in whole metres; bare code 97 without controls.
    void SetExtent(double left, double top, double right, double bottom);
    void Reset();
    // The picture into the source image (".tif"/".tiff" through the GeoTIFF reader, other
    // formats by Qt's readers), then its georeference. Load failures pass on (EInOutError
    // naming the file) after the loaded flag is cleared; bare code 97 without controls.
    void LoadPicture(const std::string& fileName);
    void HideMarker();
    void SetMarker(const CV2& position, double groundHeight);
    void SetMarkerHeight(double height) { mMarkerHeight = height; }
    bool GetMarker(CV2& position) const;
    void GetMarkerHeight(double& height) const { height = mMarkerHeight; }
    // A pan (and a zoom step) whose transform does not fit is not taken.
    void Pan(int32_t dx, int32_t dy);
    // Steps of sqrt(2), snapped; a step whose visible source rectangle would be under 2 or
    // over 2^24 source pixels either way is ignored.
    void Zoom(bool in);
    // True when the view moved to bring the point in; a point whose move would need a
    // transform that does not fit leaves the view as it is (false).
    bool EnsureVisible(const CV2& point);
    // Bare code 749 without an extent (view and marker hidden first).
    void GetTransform(int32_t& originX, double& scaleX, int32_t& originY, double& scaleY);
    CV2 PixelToWorld(int32_t x, int32_t y) const;
    void Redraw();
    // With a label: its text shows the pointer position (view pixels x, y). Without one:
    // mode 1 clears the anchor, 2 sets it at the view pixel, 3 sets the reference point A
    // to the world point (x, y).
    void UpdatePointerInfo(QLabel* label, double x, double y, int32_t mode);

    void SetAfterPaint(AfterPaintFunc func, void* data)
    {
        mAfterPaint = func;
        mAfterPaintData = data;
    }
    void SetPictureHidden(bool hidden) { mPictureHidden = hidden; }
    bool PictureHidden() const { return mPictureHidden; }
    bool Valid() const { return mValid; }
    bool PictureLoaded() const { return mPictureLoaded; }
    double ZoomFactor() const { return mZoom; }
    const std::string& GeoMessage() const { return mGeoMessage; }
    const std::string& PictureFile() const { return mPictureFile; }
    QPainter* Canvas() const { return mCanvas; }
    TMapImage* View() const { return mView; }
    TShape* Marker() const { return mMarker; }

    double mGeoLeft = -1, mGeoTop = -1, mGeoRight = -1, mGeoBottom = -1;
    int32_t mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;
    double mViewLeft = 0, mViewRight = 0, mViewTop = 0, mViewBottom = 0;
    int32_t mOriginX = 0, mOriginY = 0;
    double mScaleX = 0, mScaleY = 0;
    double mCentreX = 0, mCentreY = 0;
    CV2 mMarkerPos;
    double mGroundHeight = -1000.0;

private:
    // Hides view and marker and answers false when no extent is set.
    bool Guard();
    void PlaceMarker();
    // Paints the view for that centre (source pixels) and zoom, which become the view's own.
    // A transform that does not fit (origin beyond 32 bits, scale not finite) changes
    // nothing: false, and the last centre and zoom stay. False too without an extent or with
    // a view or picture of no size.
    bool Show(double centreX, double centreY, double zoom);
    void LoadInto(QImage& image, const std::string& fileName, bool& georeferenced);

    std::string mGeoMessage;
    AfterPaintFunc mAfterPaint = nullptr;
    void* mAfterPaintData = nullptr;
    double mZoom = 1.0;
    QPainter* mCanvas = nullptr;
    // The view and the marker belong to the panel the map view is attached to, and go with
    // it, while the picture lives until the program ends: a marker or view that is gone reads
    // as none.
    QPointer<TMapImage> mView;
    QImage* mSource = nullptr;
    double mMarkerHeight = 0;
    QPointer<TShape> mMarker;
    bool mValid = false;
    bool mPictureLoaded = false;
    bool mPictureHidden = false;
    std::string mPictureFile;
};
