/*
 * Shows a map picture in a widget and ties its pixels to world coordinates. SetControls comes
 * first; LoadPicture fills the source image and SetExtent gives its world edges, and until then
 * Guard keeps view and marker hidden. Pan, Zoom and EnsureVisible work out a new centre (in source
 * pixels) or zoom and hand it to Show, which derives the transform, paints the bitmap, calls the
 * after-paint hook and puts a visible marker back in place. The pointer text, the measuring points
 * and the marker hint are file-wide, so all CBigMap objects share them.
 */
#include "gui/maps/BigMap.h"

#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/LanguageGUI.h"
#include "formats/geotiff/TIFFGraphic.h"
#include "foundation/UiServices.h"
#include "gui/core/CheckedMath.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "platform/Paths.h"

namespace {

// The pointer-position text's values and the marker tooltip live for the whole run.
CV2 gPointer{-1, -1};
// Start of the distance measurement in UpdatePointerInfo; a negative x means that none is set.
CV2 gAnchor{-1, -1};
// End of the leg against which the angle is measured, in world coordinates; it counts only while
// its x is above 0.
CV2 gReferenceA{-1, -1};
std::string gPointerText;
std::string gMarkerHint;

// The visible source rectangle may shrink to 2 source pixels and grow to 2^24.
constexpr double kMinVisible = 2.0;
constexpr double kMaxVisible = 16777216.0;

int32_t Trunc32(double v)
{
    return PixelCoord(std::trunc(v));
}

// Halves upward, as the pointer and marker texts show numbers. A value beyond the 64-bit
// range gives its end, NaN gives 0: their conversion would be undefined.
int64_t NearestUp(double v)
{
    // 2.5 becomes 3 and -2.5 becomes -2. The limits of 9.2e18 below lie just inside the 64-bit
    // range of about 9.223e18, so the cast can't overflow.
    const double r = std::floor(v + 0.5);
    if (std::isnan(r))
        return 0;
    if (r >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

// The marker tooltip's numbers: two decimals of at most ten significant digits.
std::string Fixed2(double v)
{
    return FloatToStrF(v, ffFixed, 10, 2);
}

// Brings the text to a column. A text that is already wider is left whole, and what follows then
// simply moves to the right.
void PadRight(std::string& text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
}

bool IsTiffName(const std::string& fileName)
{
    const size_t dot = fileName.find_last_of('.');
    // A slash behind the last dot means that the dot belongs to a folder: "maps.tif/plan" is no
    // TIFF name, "plan.TIF" is one.
    if (dot == std::string::npos || fileName.find('/', dot) != std::string::npos)
        return false;
    std::string ext = fileName.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".tif" || ext == ".tiff";
}

// Eight-bit pictures keep their palette; the others are read as four bytes per pixel in the order
// red, green, blue, alpha. Copying goes row by row because QImage pads each line to a multiple of
// 4 bytes: an indexed row of 5 pixels takes 8.
QImage ImageOf(const TTIFFGraphic& g)
{
    const int32_t w = g.Width();
    const int32_t h = g.Height();
    if (g.Format() == TPixelFormat::Indexed8) {
        QImage image(w, h, QImage::Format_Indexed8);
        QVector<QRgb> table;
        for (uint32_t c : g.Palette())
            table.push_back(static_cast<QRgb>(c));
        image.setColorTable(table);
        for (int32_t y = 0; y < h; ++y)
            std::copy_n(g.Row(y), w, image.scanLine(y));
        return image;
    }
    QImage image(w, h, QImage::Format_ARGB32);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = g.Row(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int32_t x = 0; x < w; ++x)
            out[x] = qRgba(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
    return image;
}

} // namespace

// ---------------------------------------------------------------------------------------

TMapImage::TMapImage(QWidget* parent) : QWidget(parent), mBitmap(1, 1, QImage::Format_RGB32)
{
    mBitmap.fill(Qt::white);
    // The painter stays open on the bitmap as long as the widget lives, so others can draw through
    // it at any time. The bitmap starts as 1 x 1 because a painter can't begin on an empty image.
    mCanvas.begin(&mBitmap);
    // Without tracking Qt sends move events only while a button is held, and OnMouseMove would
    // miss the free pointer.
    setMouseTracking(true);
}

TMapImage::~TMapImage()
{
    // A painter has to end before the image it paints on is destroyed.
    mCanvas.end();
}

void TMapImage::SetBitmapSize(int32_t width, int32_t height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size keeps the drawn content; a new size starts with a white bitmap.
    if (mBitmap.width() == width && mBitmap.height() == height)
        return;
    // QPainter::begin resets the drawing state, so pen, brush and font are carried over by hand;
    // other state, such as a clip, is not. The painter object itself stays the same, which keeps
    // pointers to it valid.
    const QPen pen = mCanvas.pen();
    const QBrush brush = mCanvas.brush();
    const QFont font = mCanvas.font();
    mCanvas.end();
    mBitmap = QImage(width, height, QImage::Format_RGB32);
    mBitmap.fill(Qt::white);
    mCanvas.begin(&mBitmap);
    mCanvas.setPen(pen);
    mCanvas.setBrush(brush);
    mCanvas.setFont(font);
}

void TMapImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, mBitmap);
}

void TMapImage::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TMapImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TMapImage::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

TShape::TShape(QWidget* parent) : QWidget(parent)
{
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Pen);
    p.setBrush(Qt::NoBrush);
    // The stroke lies centred on the outline, so the ellipse moves inwards by half the pen width,
    // and by one more pixel at the right and bottom. A widget 21 wide with a pen of 3 gets an
    // ellipse from 1 with width 18.
    const int32_t inset = Pen.width() / 2;
    p.drawEllipse(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

void TShape::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TShape::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

int32_t PixelCoord(double v)
{
    // NaN passes through std::clamp and its conversion would be undefined, so it gets the same
    // far-off position as a very negative value. The limit of 1e9 leaves room to add small offsets
    // in 32 bits.
    if (std::isnan(v))
        return -1000000000;
    return static_cast<int32_t>(std::clamp(v, -1.0e9, 1.0e9));
}

// Expects x0 <= x1 and y0 <= y1; the end points stay untouched when the answer is false. From
// (0,5) to (10,5) in a box with x from 2 to 8, the left border raises t0 to 0.2 and the right one
// lowers t1 to 0.8, which gives (2,5) to (8,5).
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double x0, double y0, double x1,
                 double y1)
{
    // Liang-Barsky: the parameter interval of the segment that lies inside.
    const double dx = bx - ax;
    const double dy = by - ay;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(p[i]) || !std::isfinite(q[i]))
            return false;
        // The segment runs parallel to this border: it is either wholly outside it, or the border
        // does not limit it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both new ends are measured from the original start, so it is saved before ax and ay change.
    // An end that is not cut keeps its exact value.
    const double sx = ax, sy = ay;
    if (t1 < 1.0) {
        bx = sx + t1 * dx;
        by = sy + t1 * dy;
    }
    if (t0 > 0.0) {
        ax = sx + t0 * dx;
        ay = sy + t0 * dy;
    }
    return true;
}

const std::string& MarkerHint()
{
    return gMarkerHint;
}

// ---------------------------------------------------------------------------------------

CBigMap::CBigMap() = default;

void CBigMap::SetControls(TMapImage* view, QImage* source, TShape* marker)
{
    // Only the addresses are kept, so the three objects must stay alive while the map uses them.
    if (view == nullptr || source == nullptr || marker == nullptr)
        ThrowCode(cCodeMapState);
    mView = view;
    mSource = source;
    mMarker = marker;
    mCanvas = &view->Canvas();
}

void CBigMap::SetViewSize(int32_t width, int32_t height)
{
    // The widget alone changes here; bitmap and transform follow with the next Show.
    if (mView != nullptr)
        mView->resize(width, height);
}

// Gate for the operations that need an extent: without one it hides view and marker, so no stale
// map stays on screen, and the caller gives up.
bool CBigMap::Guard()
{
    if (mValid)
        return true;
    if (mView != nullptr)
        mView->hide();
    HideMarker();
    return false;
}

void CBigMap::SetExtent(double left, double top, double right, double bottom)
{
    if (mView == nullptr || mSource == nullptr || mMarker == nullptr)
        ThrowCode(cCodeMapState);
    // An edge of exactly 0 counts as not given, and the earlier extent stays in force.
    if (left == 0 || top == 0 || right == 0 || bottom == 0)
        return;
    const double l = std::trunc(left), t = std::trunc(top), r = std::trunc(right), b = std::trunc(bottom);
    // An extent without width or height (or beyond 32 bits) would divide by zero later.
    const double limit = 2147483647.0;
    for (double v : {l, t, r, b})
        if (!(std::fabs(v) <= limit))
            return;
    // World y grows upwards, so the top edge must be the larger number.
    if (!(r > l) || !(t > b))
        return;
    mLeft = static_cast<int32_t>(l);
    mTop = static_cast<int32_t>(t);
    mRight = static_cast<int32_t>(r);
    mBottom = static_cast<int32_t>(b);
    // Puts the picture's upper left corner into that of the view: 800 pixels at zoom 2 give a
    // centre of 200, and Show then starts at 200 - 400 / 2 = 0.
    mCentreX = mView->width() * 0.5 / mZoom;
    mCentreY = mView->height() * 0.5 / mZoom;
    // Must precede Redraw, since Show only hides the view while mValid is false. The marker is
    // hidden first so that Show does not place it again in the new extent.
    mValid = true;
    HideMarker();
    Redraw();
}

void CBigMap::Reset()
{
    if (!Guard())
        return;
    *mSource = QImage(10, 10, QImage::Format_ARGB32);
    // The small white picture keeps the source's width and height above 0, which Show needs for
    // its divisions. The centre needs no reset because SetExtent works it out anew from the zoom
    // of 1.
    mSource->fill(Qt::white);
    mValid = false;
    mPictureLoaded = false;
    mZoom = 1.0;
    mGeoMessage.clear();
}

void CBigMap::LoadInto(QImage& image, const std::string& fileName, bool& georeferenced)
{
    // Only Indexed8 or ARGB32 images may leave this method: Show reads a source line either as
    // palette indexes or as 32-bit pixels. A failed read by Qt throws before the edges are
    // changed.
    TGeoTiffInfo info;
    if (IsTiffName(fileName)) {
        TTIFFGraphic graphic;
        graphic.LoadFromFile(fileName);
        image = ImageOf(graphic);
        georeferenced = GetGeoTiffInfo(&graphic, info);
    } else {
        QImageReader reader(ToQString(platform::FindInputFile(fileName)));
        image = reader.read();
        if (image.isNull())
            throw EInOutError("Cannot load image (" + FromQString(reader.errorString()) + "): " + fileName);
        if (image.format() != QImage::Format_Indexed8)
            image = image.convertToFormat(QImage::Format_ARGB32);
        georeferenced = GetGeoTiffInfo(nullptr, info);
    }
    if (georeferenced) {
        // The edges are rounded to whole units, and the origin is used as the lower left corner.
        // An origin of 600000 with 1000 pixels of 0.5 gives a right edge of 600500.
        mGeoLeft = std::floor(info.OriginX + 0.5);
        mGeoRight = std::floor(info.OriginX + info.Width * info.PixelSizeX + 0.5);
        mGeoBottom = std::floor(info.OriginY + 0.5);
        mGeoTop = std::floor(info.OriginY + info.Height * info.PixelSizeY + 0.5);
    } else {
        // -1 in all four edges stands for a picture without georeference.
        mGeoLeft = mGeoTop = mGeoRight = mGeoBottom = -1;
    }
}

void CBigMap::LoadPicture(const std::string& fileName)
{
    if (mView == nullptr || mSource == nullptr || mMarker == nullptr)
        ThrowCode(cCodeMapState);
    mPictureFile = fileName;
    mPictureLoaded = true;
    mGeoMessage.clear();
    try {
        // Loaded into a local image first, so the picture on show survives when loading throws.
        // Nothing is repainted here; the new picture appears with the next Show.
        QImage image;
        bool georeferenced = false;
        LoadInto(image, fileName, georeferenced);
        *mSource = std::move(image);
        if (georeferenced) {
            if (GeoTiffHasBeenLV95Adapted())
                InfoAddLine(msg8579.Text());
        } else {
            mGeoMessage = msg8032.Text();
        }
    } catch (...) {
        mPictureLoaded = false;
        throw;
    }
}

void CBigMap::HideMarker()
{
    if (mMarker != nullptr)
        mMarker->hide();
    // Cleared together with the marker, so MarkerHint gives no text for a hidden one.
    gMarkerHint.clear();
}

void CBigMap::SetMarker(const CV2& position, double groundHeight)
{
    // The position is kept even when PlaceMarker is refused for want of an extent. A later Show
    // moves only a marker that is not hidden, so this one appears with the next SetMarker.
    mMarkerPos = position;
    mGroundHeight = groundHeight;
    PlaceMarker();
}

bool CBigMap::GetMarker(CV2& position) const
{
    // The position is handed out in either case; the return value tells whether the marker is on.
    // isHidden, unlike isVisible, does not depend on whether the parent is shown.
    position = mMarkerPos;
    return mMarker != nullptr && !mMarker->isHidden();
}

void CBigMap::PlaceMarker()
{
    if (!Guard())
        return;
    // Half the size is taken off so that the marker's centre lies on the point. With origin -1000,
    // scale 2, x 600 and a marker 21 wide, the left edge is -1000 + 1200 - 10 + 2 = 192.
    const int32_t w = mMarker->width() / 2;
    const int32_t h = mMarker->height() / 2;
    const double x = mMarkerPos.x, y = mMarkerPos.y;
    // 2: the view's offset inside its panel.
    const int32_t left = PixelCoord(std::trunc(mOriginX + mScaleX * x - w) + 2);
    const int32_t top = PixelCoord(std::trunc(mOriginY + mScaleY * y - h) + 2);
    mMarker->move(left, top);
    std::string hint = Fixed2(x) + " / " + Fixed2(y) + "  Rel.: " + Fixed2(x - mLeft) + " / " + Fixed2(y - mBottom);
    // A ground height of -1000 or less counts as unknown and is left out of the hint.
    if (mGroundHeight > -1000)
        hint += msg8033.Text() + Fixed2(mGroundHeight) + msg8034.Text();
    gMarkerHint = hint;
    mMarker->setToolTip(ToQString(hint));
    mMarker->show();
    mMarker->raise();
}

void CBigMap::Pan(int32_t dx, int32_t dy)
{
    if (!Guard())
        return;
    // The view's pixels become source pixels by dividing by the zoom, and subtracting makes the
    // picture follow the drag: 40 pixels to the right at zoom 2 move the centre 20 source pixels
    // to the left.
    Show(mCentreX - dx / mZoom, mCentreY - dy / mZoom, mZoom);
}

void CBigMap::Zoom(bool in)
{
    if (!Guard())
        return;
    // One step changes the zoom by the square root of 2. The squared zoom, or its inverse below 1,
    // is rounded to a whole number first, so errors don't pile up over many steps: 1.41421 squared
    // is taken as 2, doubled to 4, and gives exactly 2. Going out from 1 gives 0.7071.
    double zoom;
    if (mZoom >= 1) {
        double q = std::floor(mZoom * mZoom + 0.5);
        q = in ? q * 2 : q / 2;
        zoom = checked::Sqrt(q);
    } else {
        double q = std::floor(1 / (mZoom * mZoom) + 0.5);
        q = in ? q / 2 : q * 2;
        zoom = 1 / checked::Sqrt(q);
    }
    const double visibleW = mView->width() / zoom;
    const double visibleH = mView->height() / zoom;
    // A step beyond the limits is dropped and the present zoom stays; the negated form also
    // catches NaN.
    if (!(visibleW >= kMinVisible && visibleH >= kMinVisible && visibleW <= kMaxVisible &&
          visibleH <= kMaxVisible))
        return;
    Show(mCentreX, mCentreY, zoom);
}

bool CBigMap::EnsureVisible(const CV2& p)
{
    if (!Guard())
        return false;
    // A point outside is brought to 20 % of the view's width or height inside the edge it lay
    // beyond. With a view from 1000 to 2000 and a point at 900, dx is 200 + 100 = 300 and the view
    // becomes 700 to 1700. True is returned only when Show accepted a move.
    const double width = mViewRight - mViewLeft;
    const double height = mViewTop - mViewBottom;
    double dx = 0, dy = 0;
    if (p.x < mViewLeft)
        dx = width * 0.2 + (mViewLeft - p.x);
    else if (p.x > mViewRight)
        dx = mViewRight - p.x - width * 0.2;
    if (p.y < mViewBottom)
        dy = height * 0.2 + (mViewBottom - p.y);
    else if (p.y > mViewTop)
        dy = mViewTop - p.y - height * 0.2;
    if (dx == 0 && dy == 0)
        return false;
    // World distances are turned into source pixels by the ratio of picture size to extent. The
    // sign of dy differs from that of dx because source rows run downwards while world y runs
    // upwards.
    return Show(mCentreX - dx * mSource->width() / (mRight - mLeft),
                mCentreY + dy * mSource->height() / (mTop - mBottom), mZoom);
}

void CBigMap::GetTransform(int32_t& originX, double& scaleX, int32_t& originY, double& scaleY)
{
    if (!Guard())
        ThrowCode(cCodeNoExtent);
    // A world point lies at pixel origin + scale * coordinate on each axis; scaleY is negative.
    originX = mOriginX;
    scaleX = mScaleX;
    originY = mOriginY;
    scaleY = mScaleY;
}

CV2 CBigMap::PixelToWorld(int32_t x, int32_t y) const
{
    if (!mValid || mView == nullptr || mView->width() < 1 || mView->height() < 1)
        return CV2{0, 0};
    // Interpolates between the visible world edges: x 200 in a view 800 wide showing 1000 to 2000
    // has t = 0.25 and gives 1250. Without an extent or a view of at least one pixel the answer is
    // (0, 0).
    const double t = double(x) / mView->width();
    const double u = double(y) / mView->height();
    return CV2{(1 - t) * mViewLeft + t * mViewRight, (1 - u) * mViewTop + u * mViewBottom};
}

void CBigMap::Redraw()
{
    Show(mCentreX, mCentreY, mZoom);
}

bool CBigMap::Show(double centreX, double centreY, double zoom)
{
    // All results are worked out in local values and stored only after the last check, so a
    // refused move leaves the old state complete. False means that nothing was painted.
    if (mView == nullptr)
        return false;
    mView->setVisible(mValid);
    if (!mValid) {
        HideMarker();
        return false;
    }
    const int32_t W = mView->width();
    const int32_t H = mView->height();
    const int32_t PW = mSource->width();
    const int32_t PH = mSource->height();
    // A view under one pixel, or no picture at all, has no transform: the last one stays.
    if (W < 1 || H < 1 || PW < 1 || PH < 1)
        return false;
    // The visible rectangle in source pixels, cut to whole ones. It may reach beyond the picture,
    // and the world edges are then extrapolated along the same line.
    const double left = std::trunc(centreX - W * 0.5 / zoom);
    const double right = std::trunc(centreX + W * 0.5 / zoom);
    const double top = std::trunc(centreY - H * 0.5 / zoom);
    const double bottom = std::trunc(centreY + H * 0.5 / zoom);
    const auto lerp = [](double a, double b, double t) { return (1 - t) * a + t * b; };
    const double viewLeft = lerp(mLeft, mRight, left / PW);
    const double viewRight = lerp(mLeft, mRight, right / PW);
    const double viewTop = lerp(mTop, mBottom, top / PH);
    const double viewBottom = lerp(mTop, mBottom, bottom / PH);
    const double scaleX = W / (viewRight - viewLeft);
    // Negative because pixel rows count downwards. With world 1000 to 1400 in 400 rows the scale
    // is -1 and the origin 1400, so 1400 falls on row 0 and 1000 on row 400. Visible edges that
    // coincide divide by zero and are caught by the check below.
    const double scaleY = -H / (viewTop - viewBottom);
    const double originX = std::trunc(-viewLeft * scaleX);
    const double originY = std::trunc(H - viewBottom * scaleY);
    // A transform whose origin does not fit 32 bits is refused, and with it the move that
    // asked for it: the last centre and zoom stay, so that the next redraw, pan or zoom
    // still paints.
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || !(std::fabs(originX) < 2147483647.0) ||
        !(std::fabs(originY) < 2147483647.0))
        return false;
    mCentreX = centreX;
    mCentreY = centreY;
    mZoom = zoom;
    mViewLeft = viewLeft;
    mViewRight = viewRight;
    mViewTop = viewTop;
    mViewBottom = viewBottom;
    mScaleX = scaleX;
    mScaleY = scaleY;
    mOriginX = static_cast<int32_t>(originX);
    mOriginY = static_cast<int32_t>(originY);

    mView->SetBitmapSize(W, H);
    QImage& bitmap = mView->Bitmap();
    QPainter& canvas = mView->Canvas();
    // Goes first, since the picture loops skip whatever lies outside the source and leave this
    // colour there.
    canvas.fillRect(QRect(0, 0, W, H), ToQColor(clActiveBorder));
    if (mPictureHidden) {
        // The corners are held to one pixel outside the view, so a strongly magnified extent does
        // not give huge rectangles. The - 1 below is needed because a QRect made of two points
        // includes both.
        const double x1 = std::clamp(mOriginX + mScaleX * mLeft, -1.0, W + 1.0);
        const double y1 = std::clamp(mOriginY + mScaleY * mTop, -1.0, H + 1.0);
        const double x2 = std::clamp(mOriginX + mScaleX * mRight, -1.0, W + 1.0);
        const double y2 = std::clamp(mOriginY + mScaleY * mBottom, -1.0, H + 1.0);
        canvas.fillRect(QRect(QPoint(Trunc32(x1), Trunc32(y1)), QPoint(Trunc32(x2) - 1, Trunc32(y2) - 1)),
                        Qt::white);
    } else {
        // Nearest-pixel stretch of the source rectangle onto the whole view; what lies
        // beyond the picture keeps the border colour.
        const double stepX = (right - left) / W;
        const double stepY = (bottom - top) / H;
        const bool indexed = mSource->format() == QImage::Format_Indexed8;
        const QVector<QRgb> table = indexed ? mSource->colorTable() : QVector<QRgb>();
        // The source column for each view column is the same in every row, so it is worked out
        // once. Adding 0.5 samples the middle of a view pixel: from left 0 with a step of 0.5, the
        // first four columns read 0, 0, 1, 1.
        std::vector<int32_t> columns(static_cast<size_t>(W));
        for (int32_t vx = 0; vx < W; ++vx)
            columns[size_t(vx)] = static_cast<int32_t>(std::floor(left + (vx + 0.5) * stepX));
        for (int32_t vy = 0; vy < H; ++vy) {
            const double sy = std::floor(top + (vy + 0.5) * stepY);
            // Tested while still a double, before the row number is cast and used as an address.
            if (sy < 0 || sy >= PH)
                continue;
            const uchar* in = mSource->constScanLine(static_cast<int>(sy));
            auto* out = reinterpret_cast<QRgb*>(bitmap.scanLine(vy));
            for (int32_t vx = 0; vx < W; ++vx) {
                const int32_t sx = columns[size_t(vx)];
                if (sx < 0 || sx >= PW)
                    continue;
                if (indexed) {
                    const uchar index = in[sx];
                    // An index beyond the palette turns black. The top byte is set to FF, as the
                    // RGB32 bitmap expects, so transparent source pixels appear in their plain
                    // colour.
                    out[vx] = index < table.size() ? table[index] | 0xFF000000u : 0xFF000000u;
                } else {
                    out[vx] = reinterpret_cast<const QRgb*>(in)[sx] | 0xFF000000u;
                }
            }
        }
    }
    canvas.setBrush(Qt::NoBrush);
    // The hook runs after the picture is drawn, so its drawing stays on top, and after the
    // transform is stored, so GetTransform already gives it the new values.
    if (mAfterPaint != nullptr)
        mAfterPaint(mAfterPaintData);
    // The marker is a widget of its own and has to be moved to fit the new transform.
    if (mMarker != nullptr && !mMarker->isHidden())
        PlaceMarker();
    mView->update();
    return true;
}

void CBigMap::UpdatePointerInfo(QLabel* label, double x, double y, int32_t mode)
{
    // Without a label the call only sets the measuring points: mode 1 drops the anchor, 2 takes it
    // from a view pixel, 3 stores the reference point, whose x and y are already world
    // coordinates. With a label `mode` is ignored.
    if (label == nullptr) {
        if (mode == 1)
            gAnchor = CV2{-1, -1};
        else if (mode == 2)
            gAnchor = PixelToWorld(Trunc32(x), Trunc32(y));
        else if (mode == 3)
            gReferenceA = CV2{x, y};
        return;
    }
    const CV2 p = PixelToWorld(Trunc32(x), Trunc32(y));
    gPointer = p;
    // Beyond the extent neither text nor label shows a position, although gPointer has already
    // been updated.
    if (p.x < mLeft || p.x > mRight || p.y < mBottom || p.y > mTop) {
        gPointerText.clear();
        label->setText(QString());
        return;
    }
    // Appended piece by piece: a text built by inserting before a number's digits made g++ 12
    // see copies of impossible lengths.
    std::string text = "(";
    text += std::to_string(NearestUp(p.x));
    // The padding sets columns: "(600123" gets 4 blanks up to column 11. The distance starts at
    // column 28 and the angle at 40.
    PadRight(text, 11);
    text += std::to_string(NearestUp(p.y)) + ")";
    if (gAnchor.x >= 0) {
        const CV2 r{p.x - gAnchor.x, p.y - gAnchor.y};
        const CV2 v{gReferenceA.x - gAnchor.x, gReferenceA.y - gAnchor.y};
        const double lr = checked::Hypot(r.x, r.y);
        const double lv = checked::Hypot(v.x, v.y);
        PadRight(text, 28);
        text += std::to_string(NearestUp(lr)) + "m";
        // An angle is given only when both legs are longer than 10, since the direction of a very
        // short leg jumps with each pixel.
        if (gReferenceA.x > 0 && lv > 10 && lr > 10) {
            PadRight(text, 40);
            // The angle runs from the reference leg to the pointer's leg, counter-clockwise
            // positive, and is brought into -179 to 180. A pointer at -170 degrees with the
            // reference at 170 gives -340, which becomes 20.
            int64_t angle = NearestUp((checked::Atan2(r.y, r.x) - checked::Atan2(v.y, v.x)) * 180 / M_PI);
            while (angle > 180)
                angle -= 360;
            while (angle < -179)
                angle += 360;
            text += std::to_string(angle) + "\xB0";
        }
    }
    gPointerText = text;
    const QString shown = ToQString(text);
    // Moves within the same rounded position leave the label alone.
    if (label->text() != shown)
        label->setText(shown);
}
