// The map picture on the offscreen platform: zoom steps, the transform against the
// georeference written into the test's own GeoTIFFs, the pointer text, the marker, the
// hidden picture and the guarded limits of zoom and extent.
#include "gui/maps/BigMap.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/geotiff/TIFFGraphic.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/tests/support/TestPictures.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ErrCodeOf;
using test_support::SPalettePicture;
using test_support::TempFolder;

constexpr QRgb kBlock = 0xFFFF0000;

class BigMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        panel.resize(404, 304);
        view = new TMapImage(&panel);
        view->setGeometry(2, 2, 400, 300);
        marker = new TShape(&panel);
        marker->setGeometry(1, 1, 14, 14);
        marker->hide();
        map.SetControls(view, &source, marker);
        map.SetAfterPaint([](void* data) { ++*static_cast<int*>(data); }, &paints);
        // Pointer state lives for the whole program: start each test without anchor and A.
        map.UpdatePointerInfo(nullptr, 0, 0, 1);
        map.UpdatePointerInfo(nullptr, -1, -1, 3);
        SetMapLimitsGrayed(TMapLimits{500000, 400000, 800000, 100000, false});
    }

    // A 400 x 300 picture of 1 m pixels with its upper-left corner at (600000, 200300) and a
    // 2 x 2 block of index 1 at columns 199-200, rows 149-150.
    std::string WriteBlockPicture(const std::string& name, bool georeferenced = true)
    {
        SPalettePicture p;
        for (uint32_t y : {149u, 150u})
            for (uint32_t x : {199u, 200u})
                p.At(x, y) = 1;
        if (georeferenced) {
            p.tieX = 600000;
            p.tieY = 200300;
            p.pixelSize = 1.0;
        }
        const std::string file = temp.File(name);
        test_support::WritePaletteTiff(file, p);
        return file;
    }

    // The pixel the drawing targets use for a world point.
    QPoint ToPixel(double x, double y)
    {
        int32_t ox = 0, oy = 0;
        double sx = 0, sy = 0;
        map.GetTransform(ox, sx, oy, sy);
        return QPoint(static_cast<int>(std::trunc(ox + sx * x)), static_cast<int>(std::trunc(oy + sy * y)));
    }

    void ZoomTo(double zoom)
    {
        for (int i = 0; i < 20 && map.ZoomFactor() > zoom * 1.01; ++i)
            map.Zoom(false);
        for (int i = 0; i < 20 && map.ZoomFactor() < zoom * 0.99; ++i)
            map.Zoom(true);
    }

    // True when a pixel within 1 px of p has the colour.
    bool ColourNear(QPoint p, QRgb colour)
    {
        const QImage& image = view->Bitmap();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                if (image.rect().contains(q) && image.pixel(q) == colour)
                    return true;
            }
        return false;
    }

    // The application before any widget.
    QApplication& app = test_support::TestApp();
    TempFolder temp;
    QWidget panel;
    TMapImage* view = nullptr;
    TShape* marker = nullptr;
    QImage source;
    CBigMap map;
    int paints = 0;
};

TEST_F(BigMapTest, ZoomStepsBySquareRootOfTwo)
{
    map.LoadPicture(WriteBlockPicture("m.tif"));
    map.SetExtent(map.mGeoLeft, map.mGeoTop, map.mGeoRight, map.mGeoBottom);
    const double out[] = {std::sqrt(0.5), 0.5, std::sqrt(0.125)};
    for (double expected : out) {
        map.Zoom(false);
        EXPECT_NEAR(map.ZoomFactor(), expected, 1e-12);
    }
    map.Zoom(true); // back to 0.5
    const double in[] = {std::sqrt(0.5), 1.0, std::sqrt(2.0), 2.0};
    for (double expected : in) {
        map.Zoom(true);
        EXPECT_NEAR(map.ZoomFactor(), expected, 1e-12);
    }
}

TEST_F(BigMapTest, GeoreferenceGivesTheExtentAndTheBlockLiesWhereTheTransformPutsIt)
{
    map.LoadPicture(WriteBlockPicture("block.TIF"));
    EXPECT_TRUE(map.PictureLoaded());
    EXPECT_EQ(map.GeoMessage(), "");
    EXPECT_EQ(map.mGeoLeft, 600000);
    EXPECT_EQ(map.mGeoRight, 600400);
    EXPECT_EQ(map.mGeoTop, 200300);
    EXPECT_EQ(map.mGeoBottom, 200000);
    map.SetExtent(map.mGeoLeft, map.mGeoTop, map.mGeoRight, map.mGeoBottom);
    ASSERT_TRUE(map.Valid());
    // At zoom 1 the view starts at the picture's top left corner.
    EXPECT_EQ(map.mViewLeft, 600000);
    EXPECT_EQ(map.mViewTop, 200300);
    const CV2 corner = map.PixelToWorld(0, 0);
    EXPECT_EQ(corner.x, map.mViewLeft);
    EXPECT_EQ(corner.y, map.mViewTop);

    // The block's world centre from the georeference: columns 199-200, rows 149-150.
    const double bx = 600000 + 200.0;
    const double by = 200300 - 150.0;
    for (double zoom : {0.5, std::sqrt(0.5), 1.0, std::sqrt(2.0), 2.0}) {
        ZoomTo(zoom);
        ASSERT_NEAR(map.ZoomFactor(), zoom, 1e-12);
        EXPECT_TRUE(ColourNear(ToPixel(bx, by), kBlock)) << zoom;
        // Away from the block the picture's background shows.
        EXPECT_FALSE(ColourNear(ToPixel(bx + 40, by + 40), kBlock)) << zoom;
    }
    map.Pan(30, -20);
    EXPECT_TRUE(ColourNear(ToPixel(bx, by), kBlock));
    EXPECT_NEAR(ToPixel(bx, by).x(), 200 + 30, 3);
}

TEST_F(BigMapTest, PictureWithoutTagsCarriesTheMessage)
{
    map.LoadPicture(WriteBlockPicture("plain.tiff", false));
    EXPECT_TRUE(map.PictureLoaded());
    EXPECT_EQ(map.GeoMessage(), msg8032.Text());
    EXPECT_EQ(map.mGeoLeft, -1);
    EXPECT_EQ(map.mGeoTop, -1);
    EXPECT_EQ(map.mGeoRight, -1);
    EXPECT_EQ(map.mGeoBottom, -1);
    // A picture in another format goes through Qt's readers, also without georeference.
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(Qt::blue);
    ASSERT_TRUE(png.save(ToQString(temp.File("m.png"))));
    map.LoadPicture(temp.File("m.png"));
    EXPECT_EQ(source.size(), QSize(40, 30));
    EXPECT_EQ(map.GeoMessage(), msg8032.Text());
}

TEST_F(BigMapTest, AdaptedFrameAddsOneInformationLinePerLoad)
{
    test_support::ScriptedUi ui;
    // Limits in LV95, the picture's tie point in LV03.
    SetMapLimitsGrayed(TMapLimits{2500000, 1400000, 2800000, 1100000, false});
    const std::string file = WriteBlockPicture("lv03.tif");
    map.LoadPicture(file);
    ASSERT_EQ(ui.info.size(), 1u);
    EXPECT_EQ(ui.info[0], msg8579.Text());
    EXPECT_EQ(map.mGeoLeft, 2600000);
    map.LoadPicture(file);
    EXPECT_EQ(ui.info.size(), 2u);
    // Limits in the picture's frame: no line.
    SetMapLimitsGrayed(TMapLimits{500000, 400000, 800000, 100000, false});
    map.LoadPicture(file);
    EXPECT_EQ(ui.info.size(), 2u);
}

TEST_F(BigMapTest, LoadFailuresPassOnAndClearTheFlag)
{
    const std::string good = WriteBlockPicture("good.tif");
    map.LoadPicture(good);
    test_support::WriteBytes(temp.File("bad.tif"), "II*\0garbage");
    test_support::WriteBytes(temp.File("bad.png"), "not a picture");
    for (const std::string& name : {temp.File("missing.tif"), temp.File("bad.tif"), temp.File("bad.png"),
                                    temp.File("missing.jpg"), std::string()}) {
        EXPECT_THROW(map.LoadPicture(name), EInOutError) << name;
        EXPECT_FALSE(map.PictureLoaded());
        EXPECT_EQ(map.PictureFile(), name);
    }
    EXPECT_EQ(source.size(), QSize(400, 300)); // the last good picture stays
}

TEST_F(BigMapTest, MissingControlsAndMissingExtentRaiseTheirCodes)
{
    CBigMap bare;
    EXPECT_EQ(ErrCodeOf([&] { bare.SetControls(nullptr, &source, marker); }), cCodeMapState);
    EXPECT_EQ(ErrCodeOf([&] { bare.SetControls(view, nullptr, marker); }), cCodeMapState);
    EXPECT_EQ(ErrCodeOf([&] { bare.SetControls(view, &source, nullptr); }), cCodeMapState);
    EXPECT_EQ(ErrCodeOf([&] { bare.SetExtent(1, 2, 3, 4); }), cCodeMapState);
    EXPECT_EQ(ErrCodeOf([&] { bare.LoadPicture("x.tif"); }), cCodeMapState);
    int32_t ox = 0, oy = 0;
    double sx = 0, sy = 0;
    view->show();
    map.SetMarker(CV2{1, 1}, 0); // guarded: no extent hides view and marker
    EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(marker->isHidden());
    EXPECT_EQ(ErrCodeOf([&] { map.GetTransform(ox, sx, oy, sy); }), cCodeNoExtent);
    EXPECT_EQ(map.PixelToWorld(10, 10).x, 0);
}

TEST_F(BigMapTest, EnsureVisibleMovesAFarPointAFifthInside)
{
    map.LoadPicture(WriteBlockPicture("m.tif"));
    map.SetExtent(map.mGeoLeft, map.mGeoTop, map.mGeoRight, map.mGeoBottom);
    map.Zoom(true);
    map.Zoom(true); // zoom 2: the view shows 200 x 150 m around the picture's centre
    const int before = paints;
    EXPECT_FALSE(map.EnsureVisible(CV2{(map.mViewLeft + map.mViewRight) / 2, (map.mViewTop + map.mViewBottom) / 2}));
    EXPECT_EQ(paints, before);
    const double width = map.mViewRight - map.mViewLeft;
    const CV2 p{map.mViewLeft - 10, (map.mViewTop + map.mViewBottom) / 2};
    EXPECT_TRUE(map.EnsureVisible(p));
    EXPECT_EQ(paints, before + 1);
    // One fifth of the width inside the left edge, up to the source pixel the view snaps to.
    EXPECT_NEAR(p.x - map.mViewLeft, 0.2 * width, 1.0);
}

// A point whose move needs a transform beyond 32 bits (a target typed as 1e200) leaves the
// view as it is; the next normal point and zoom still move and repaint it.
TEST_F(BigMapTest, FarPointLeavesTheViewAndLaterMovesStillPaint)
{
    map.LoadPicture(WriteBlockPicture("m.tif"));
    map.SetExtent(map.mGeoLeft, map.mGeoTop, map.mGeoRight, map.mGeoBottom);
    ZoomTo(2.0); // 200 x 150 m around the picture's centre, the block in the middle
    const double midX = (map.mViewLeft + map.mViewRight) / 2;
    const double midY = (map.mViewTop + map.mViewBottom) / 2;
    ASSERT_TRUE(ColourNear(QPoint(200, 150), kBlock));
    const CV2 far[] = {{1e200, midY}, {-1e200, midY}, {1e15, midY}, {midX, 1e200}, {midX, -1e200}, {midX, 1e15},
                       {-1e15, -1e15}};
    const double centreX = map.mCentreX, centreY = map.mCentreY, viewLeft = map.mViewLeft;
    const QImage shown = view->Bitmap().copy();
    const int before = paints;
    for (const CV2& p : far) {
        SCOPED_TRACE(std::to_string(p.x) + " / " + std::to_string(p.y));
        EXPECT_FALSE(map.EnsureVisible(p));
        EXPECT_EQ(map.mCentreX, centreX);
        EXPECT_EQ(map.mCentreY, centreY);
        EXPECT_EQ(map.ZoomFactor(), 2.0);
        EXPECT_EQ(map.mViewLeft, viewLeft);
        map.Redraw();
        EXPECT_TRUE(view->Bitmap() == shown);
    }
    EXPECT_EQ(paints, before + static_cast<int>(std::size(far)));

    // 10 m left of the view: its left edge goes to a fifth of the width (40 m) left of the
    // point, so the block (world x 600200) shows 2 px per metre from there.
    const CV2 near{map.mViewLeft - 10, midY};
    EXPECT_TRUE(map.EnsureVisible(near));
    EXPECT_NEAR(map.mViewLeft, near.x - 40, 1.0);
    const int blockX = static_cast<int>(std::lround((600200 - (near.x - 40)) * 2));
    EXPECT_TRUE(ColourNear(QPoint(blockX, 150), kBlock)) << blockX;
    EXPECT_FALSE(ColourNear(QPoint(200, 150), kBlock));

    // A zoom step about the view's middle: the block, (blockX - 200) / 2 m right of the
    // middle, moves out to 2.83 px per metre.
    const double metresRight = (blockX - 200) / 2.0;
    map.Zoom(true);
    EXPECT_NEAR(map.ZoomFactor(), std::sqrt(8.0), 1e-12);
    const int zoomedX = static_cast<int>(std::lround(200 + metresRight * std::sqrt(8.0)));
    EXPECT_TRUE(ColourNear(QPoint(zoomedX, 150), kBlock)) << zoomedX;
    EXPECT_FALSE(ColourNear(QPoint(blockX, 150), kBlock));
}

TEST_F(BigMapTest, PointerTextShowsPositionDistanceAndAngle)
{
    // 0.2 m per view pixel: 80 x 60 m over a 400 x 300 picture.
    QImage png(400, 300, QImage::Format_RGB32);
    png.fill(Qt::white);
    ASSERT_TRUE(png.save(ToQString(temp.File("p.png"))));
    map.LoadPicture(temp.File("p.png"));
    map.SetExtent(2600000, 1200060, 2600080, 1200000);
    QLabel label;
    const struct {
        int px, py;
        std::string text;
    } rows[] = {
        {3, 2, "(2600001   1200060)"}, // .6 up, y 1200059.6 up
        {2, 3, "(2600000   1200059)"}, // .4 down, y 1200059.4 down
    };
    for (const auto& row : rows) {
        map.UpdatePointerInfo(&label, row.px, row.py, 0);
        EXPECT_EQ(FromQString(label.text()), row.text);
    }
    // Anchor at pixel (100, 150) = (2600020, 1200030); pointer 100 px = 20 m east.
    map.UpdatePointerInfo(nullptr, 100, 150, 2);
    map.UpdatePointerInfo(&label, 200, 150, 0);
    std::string expected = "(2600040   1200030)";
    expected.append(28 - expected.size(), ' ');
    EXPECT_EQ(FromQString(label.text()), expected + "20m");
    // A 50 m north of the anchor: the pointer lies 90 degrees clockwise of it.
    map.UpdatePointerInfo(nullptr, 2600020, 1200080, 3);
    map.UpdatePointerInfo(&label, 200, 150, 0);
    std::string withAngle = expected + "20m";
    withAngle.append(40 - withAngle.size(), ' ');
    EXPECT_EQ(FromQString(label.text()), withAngle + "-90\xB0");
    // A pointer within 10 m of the anchor shows no angle.
    map.UpdatePointerInfo(&label, 140, 150, 0);
    EXPECT_EQ(FromQString(label.text()).find('\xB0'), std::string::npos);
    // Outside the map the label empties.
    map.Zoom(false);
    map.UpdatePointerInfo(&label, 399, 299, 0);
    EXPECT_EQ(label.text(), QString());
}

TEST_F(BigMapTest, MarkerTooltipAndProgramWideHint)
{
    map.LoadPicture(WriteBlockPicture("m.tif"));
    map.SetExtent(map.mGeoLeft, map.mGeoTop, map.mGeoRight, map.mGeoBottom);
    map.SetMarker(CV2{600100.5, 200250.25}, 512.345);
    CV2 at;
    EXPECT_TRUE(map.GetMarker(at));
    EXPECT_EQ(at.x, 600100.5);
    const std::string hint = "600100.50 / 200250.25  Rel.: 100.50 / 250.25" + msg8033.Text() + "512.35" + msg8034.Text();
    EXPECT_EQ(MarkerHint(), hint);
    EXPECT_EQ(FromQString(marker->toolTip()), hint);
    // The marker's centre sits on the point's pixel (2: the view's offset in the panel).
    const QPoint p = ToPixel(600100.5, 200250.25);
    EXPECT_EQ(marker->x(), p.x() - 7 + 2);
    EXPECT_EQ(marker->y(), p.y() - 7 + 2);
    map.SetMarker(CV2{600100, 200250}, -1000);
    EXPECT_EQ(MarkerHint().find(msg8033.Text()), std::string::npos);
    map.HideMarker();
    EXPECT_FALSE(map.GetMarker(at));
    EXPECT_EQ(MarkerHint(), "");
}

TEST_F(BigMapTest, HiddenPictureShowsTheMapWhiteAndOverlaysStillDraw)
{
    map.LoadPicture(WriteBlockPicture("m.tif"));
    map.SetExtent(map.mGeoLeft, map.mGeoTop, map.mGeoRight, map.mGeoBottom);
    map.SetPictureHidden(true);
    static QPainter* canvas = nullptr;
    canvas = map.Canvas();
    map.SetAfterPaint([](void*) {
        canvas->setPen(QPen(Qt::blue, 1));
        canvas->drawLine(0, 250, 399, 250);
    }, nullptr);
    map.Zoom(false);
    map.Zoom(false); // zoom 0.5 about the centre: the map covers view pixels 100-299, 75-224
    const QImage& image = view->Bitmap();
    const QRgb border = ToQColor(clActiveBorder).rgb();
    EXPECT_EQ(image.pixel(101, 76), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(298, 223), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255)); // the block is not shown
    EXPECT_EQ(image.pixel(98, 100), border);
    EXPECT_EQ(image.pixel(301, 100), border);
    EXPECT_EQ(image.pixel(200, 73), border);
    EXPECT_EQ(image.pixel(50, 250), qRgb(0, 0, 255));
}

TEST_F(BigMapTest, ZoomExtentAndViewSizeHaveSafeLimits)
{
    map.LoadPicture(WriteBlockPicture("m.tif"));
    // Extents with a zero coordinate or without width or height are ignored.
    for (const auto& e : {std::array<double, 4>{0, 200300, 600400, 200000},
                          std::array<double, 4>{600000, 200300, 600000.5, 200000},
                          std::array<double, 4>{600000, 200000, 600400, 200300}}) {
        map.SetExtent(e[0], e[1], e[2], e[3]);
        EXPECT_FALSE(map.Valid());
    }
    map.SetExtent(600000, 200300, 600400, 200000);
    ASSERT_TRUE(map.Valid());
    for (int i = 0; i < 40; ++i)
        map.Zoom(true);
    // The visible source rectangle never shrinks below 2 pixels.
    EXPECT_GE(300 / map.ZoomFactor(), 2.0);
    EXPECT_LT(300 / (map.ZoomFactor() * std::sqrt(2.0)), 2.0);
    EXPECT_GT(map.mViewRight - map.mViewLeft, 0);
    EXPECT_TRUE(std::isfinite(map.mScaleX));
    for (int i = 0; i < 100; ++i)
        map.Zoom(false);
    EXPECT_LE(400 / map.ZoomFactor(), 16777216.0);
    EXPECT_GT(400 / (map.ZoomFactor() / std::sqrt(2.0)), 16777216.0);
    // A view of no size keeps the last transform and draws nothing.
    const double scale = map.mScaleX;
    map.SetViewSize(0, 0);
    map.Redraw();
    EXPECT_EQ(map.mScaleX, scale);
    const double zoom = map.ZoomFactor();
    map.Zoom(true); // refused: nothing visible
    EXPECT_EQ(map.ZoomFactor(), zoom);
}

TEST_F(BigMapTest, ResetIsGuardedAndKeepsTheHiddenFlag)
{
    map.LoadPicture(WriteBlockPicture("m.tif"));
    map.SetExtent(map.mGeoLeft, map.mGeoTop, map.mGeoRight, map.mGeoBottom);
    map.Zoom(true);
    map.SetPictureHidden(true);
    map.Reset();
    EXPECT_FALSE(map.Valid());
    EXPECT_FALSE(map.PictureLoaded());
    EXPECT_EQ(map.ZoomFactor(), 1.0);
    EXPECT_EQ(source.size(), QSize(10, 10));
    EXPECT_TRUE(map.PictureHidden());
    map.Redraw();
    EXPECT_TRUE(view->isHidden());
}

} // namespace
