// The plot panel: ticks and prefixes against the rule, the transform, and painted pictures
// on the offscreen platform.
#include "gui/maps/uplot_b.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/GrPlotWin.h"
#include "gui/maps/tests/support/PictureInk.h"

namespace {

TEST(Uplot, LinearTicksAndPrefixes)
{
    const struct {
        double lo, hi;
        double step;
        int32_t p;
        std::vector<std::string> labels;
        std::string prefix;
    } rows[] = {
        {0, 1234, 100, 0, {"0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "1100", "1200"}, ""},
        {0, 5000, 1000, 3, {"0", "1", "2", "3", "4", "5"}, "k"},
        {0, 0.5, 0.1, -3, {"0", "100", "200", "300", "400", "500"}, "m"},
        {-35, 35, 10, 0, {"-30", "-20", "-10", "0", "10", "20", "30"}, ""},
        {0, 3e10, 1e10, 9, {"0", "10", "20", "30"}, "G"},
    };
    for (const auto& row : rows) {
        std::vector<double> ticks;
        int32_t p = 99;
        ASSERT_TRUE(LinearTicks(row.lo, row.hi, ticks, p)) << row.hi;
        EXPECT_EQ(p, row.p);
        EXPECT_EQ(SiPrefix(p), row.prefix);
        std::vector<std::string> labels;
        for (double t : ticks)
            labels.push_back(TickLabel(t, p));
        EXPECT_EQ(labels, row.labels) << row.hi;
        for (size_t i = 1; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i] - ticks[i - 1], row.step, row.step * 1e-9);
    }
    std::vector<double> ticks;
    int32_t p = 0;
    EXPECT_FALSE(LinearTicks(5, 5, ticks, p)); // a range of no width has no ticks, and ends
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(SiPrefix(12), "1e12");
    EXPECT_EQ(TickLabel(2.5, 0), "3");  // halves upward
    EXPECT_EQ(TickLabel(-2.5, 0), "-2");
}

// The ticks at both ends of a range whose quotients by the step land a rounding off a whole
// number. The expected ticks are counted in integers: each range is given as well in units of
// 10^d (the doubles lo and hi are those decimal values, some of them reached by sums that
// round), and a tick is every whole multiple of the step between the integer ends.
TEST(Uplot, LinearTicksKeepBothEndsOfTheRange)
{
    const struct {
        const char* name;
        double lo, hi;
        int64_t loUnits, hiUnits;
        int32_t d;
    } rows[] = {
        {"0 to 0.3: 3 x 0.1 lies above 0.3", 0, 0.3, 0, 3, -1},
        {"500 to 500.9", 500, 500.9, 5000, 5009, -1},
        {"-0.3 to 0: the lower end", -0.3, 0, -3, 0, -1},
        {"-0.7 to -0.1", -0.7, -0.1, -7, -1, -1},
        {"-1.2 to 0.9 across zero", -1.2, 0.9, -12, 9, -1},
        {"0 to 1", 0, 1, 0, 10, -1},
        {"0 to 3e-6", 0, 3e-6, 0, 3, -6},
        {"0.1 + 0.2 to 0.9: the lower end just above a tick", 0.1 + 0.2, 0.9, 3, 9, -1},
        {"-0.1 to 0.7 - 0.4: the upper end just below a tick", -0.1, 0.7 - 0.4, -1, 3, -1},
        {"1200 to 4800", 1200, 4800, 1200, 4800, 0},
        {"-35 to 35", -35, 35, -35, 35, 0},
    };
    const auto power = [](int32_t k) {
        int64_t v = 1;
        while (k-- > 0)
            v *= 10;
        return v;
    };
    const auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); };
    const auto ceilDiv = [](int64_t a, int64_t b) { return a / b + ((a % b != 0 && a > 0) ? 1 : 0); };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The step in units: the largest 10^k with 3 * 10^k <= hi - lo.
        int32_t k = 0;
        while (3 * power(k + 1) <= row.hiUnits - row.loUnits)
            ++k;
        const int64_t first = ceilDiv(row.loUnits, power(k)), last = floorDiv(row.hiUnits, power(k));
        const int32_t e = row.d + k;
        const int32_t p = static_cast<int32_t>(std::floor(e / 3.0)) * 3;
        const double step = std::pow(10.0, e);
        std::vector<std::string> expected;
        for (int64_t m = first; m <= last; ++m)
            expected.push_back(std::to_string(m * power(e - p)));

        std::vector<double> ticks;
        int32_t got = 99;
        EXPECT_TRUE(LinearTicks(row.lo, row.hi, ticks, got));
        EXPECT_EQ(got, p);
        std::vector<std::string> labels;
        for (double t : ticks)
            labels.push_back(TickLabel(t, got));
        EXPECT_EQ(labels, expected);
        // Each tick is its multiple of the step up to the rounding of one product.
        for (size_t i = 0; i < ticks.size() && i < expected.size(); ++i)
            EXPECT_NEAR(ticks[i], static_cast<double>(first + static_cast<int64_t>(i)) * step, step * 1e-9);
    }
}

TEST(Uplot, TransformMapsTheRangeOntoThePlotArea)
{
    RPlotFrame f;
    f.width = 465;
    f.height = 260;
    f.Extend(0, 10);
    f.Extend(100, 30);
    int32_t x = 0, y = 0;
    f.ToPixel(0, 30, x, y);
    EXPECT_EQ(x, 45);
    EXPECT_EQ(y, 30);
    f.ToPixel(100, 10, x, y);
    EXPECT_EQ(x, 445);
    EXPECT_EQ(y, 230);
    f.ToPixel(50, 20, x, y);
    EXPECT_EQ(x, 245);
    EXPECT_EQ(y, 130);
    // Logarithmic x: octaves equally spaced.
    RPlotFrame g;
    g.width = 465;
    g.height = 260;
    g.logX = true;
    g.Extend(100, 0);
    g.Extend(1600, 1);
    g.ToPixel(400, 0, x, y);
    EXPECT_EQ(x, 245);
    // A zero-width range: every point at (0, 0).
    RPlotFrame flat;
    flat.width = flat.height = 300;
    flat.Extend(1, 1);
    flat.Extend(1, 2);
    flat.ToPixel(1, 1.5, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

class UplotPanelTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::TestApp(); }
};

TEST_F(UplotPanelTest, LineAndFramePaintedWhereTheTransformPutsThem)
{
    TUplot_b plot(nullptr);
    plot.resize(465, 260);
    plot.Add(AV2{{0, 10}, {100, 30}}, psSolid, clRed);
    plot.Plot("m", "m");
    const QImage& image = plot.Picture();
    ASSERT_EQ(image.width(), 465);
    // The frame's bottom and right sides in black, the line (drawn after it) in red.
    EXPECT_EQ(image.pixelColor(100, 230), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(445, 130), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(45, 230), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(445, 30), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(245, 130), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(200, 200), QColor(Qt::white));
}

TEST_F(UplotPanelTest, MarkersAloneGiveAWhitePictureAndOnePointACross)
{
    TUplot_b plot(nullptr);
    plot.resize(300, 200);
    plot.Add(50, 50, CPstyle{10}, clBlue);
    plot.Plot("m", "m");
    const QImage& white = plot.Picture();
    for (int x = 0; x < white.width(); x += 7)
        for (int y = 0; y < white.height(); y += 7)
            ASSERT_EQ(white.pixelColor(x, y), QColor(Qt::white));
    // One point in a line series (beside a series that gives the range): a diagonal cross.
    TUplot_b cross(nullptr);
    cross.resize(465, 260);
    cross.Add(AV2{{0, 10}, {100, 30}}, psClear, clBlack);
    cross.Add(AV2{{50, 20}}, psSolid, clBlue);
    cross.Plot("m", "m");
    const QImage& image = cross.Picture();
    EXPECT_EQ(image.pixelColor(245 - 2, 130 - 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(245 + 2, 130 - 2), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(245, 125), QColor(Qt::white));
}

TEST_F(UplotPanelTest, ResizesRepaintOnceThroughTheDelay)
{
    TUplot_b plot(nullptr);
    plot.Add(AV2{{0, 0}, {1, 1}}, psSolid, clBlack);
    plot.resize(300, 200);
    plot.show(); // the first resize event comes with the showing
    EXPECT_TRUE(plot.Timer()->isActive());
    const int remaining = plot.Timer()->remainingTime();
    plot.resize(320, 220);
    // Not restarted: the second event leaves the running delay alone.
    EXPECT_LE(plot.Timer()->remainingTime(), remaining);
    EXPECT_EQ(plot.Timer()->interval(), 250);
    EXPECT_TRUE(plot.Picture().isNull());
    plot.start_paint(plot.Timer());
    EXPECT_FALSE(plot.Timer()->isActive());
    EXPECT_EQ(plot.Picture().width(), 320);
    QObject notATimer;
    try {
        plot.start_paint(&notATimer);
        ADD_FAILURE() << "no error";
    } catch (const CErrCode& e) {
        EXPECT_EQ(e.Code(), 66);
    }
    plot.SetType(2);
    try {
        plot.Plot("m", "m");
        ADD_FAILURE() << "no error";
    } catch (const CErrCode& e) {
        EXPECT_EQ(e.Code(), 95);
    }
}

} // namespace

namespace {

TEST_F(UplotPanelTest, EscapeClosesTheProfileDialogWithTwo)
{
    TUplotDlg dialog;
    EXPECT_EQ(dialog.Uplot->geometry(), dialog.rect()); // the plot covers the button
    test_support::AnswerNextModal([](QWidget* modal) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(modal, &escape);
    });
    EXPECT_EQ(dialog.exec(), 2);
    test_support::AnswerNextModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(dialog.exec(), 2);
}

} // namespace

namespace {

// The x axis's labels and unit stand apart in both plot windows and every language: each text
// of the row below the plot area keeps a gap of at least five pixels to the next, in its box
// and in the painted picture; the labels are ticks of the axis, left to right.
TEST_F(UplotPanelTest, XLabelsKeepAGapBetweenThem)
{
    TUplotDlg profile;
    TGrPlotWin path;
    const struct {
        const char* name;
        QDialog* window;
        TUplot_b* plot;
    } windows[] = {{"level profile", &profile, profile.Uplot}, {"projectile path", &path, path.Uplot}};
    const double lengths[] = {1200, 1234, 980, 5000, 0.5};
    for (const auto& w : windows) {
        for (int lang = 0; lang < 3; ++lang) {
            gLang = lang;
            for (const double length : lengths) {
                SCOPED_TRACE(std::string(w.name) + ", language " + std::to_string(lang) + ", 0 .. " +
                             std::to_string(length));
                TUplot_b& plot = *w.plot;
                plot.Clear();
                plot.Add(AV2{{0, 480}, {length / 3, 560}, {length, 520}}, psSolid, clMaroon);
                plot.SetType(0);
                plot.Plot("m", "m");
                w.window->setWindowTitle(ToQString(msg8406.Text()));
                const QImage& picture = plot.Picture();
                const int rowTop = picture.height() - RPlotFrame::cBottom;
                std::vector<QRect> row;
                std::vector<double> values;
                for (const auto& text : plot.DrawnTexts()) {
                    if (text.box.top() < rowTop)
                        continue;
                    row.push_back(text.box);
                    if (text.text != "m" && text.text != "km" && text.text != "mm")
                        values.push_back(std::stod(text.text));
                }
                std::sort(row.begin(), row.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
                ASSERT_GE(values.size(), 3u) << "labels written";
                EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
                EXPECT_EQ(values.front(), 0) << "the first tick is labelled";
                for (size_t i = 1; i < row.size(); ++i) {
                    const QRect& before = row[i - 1];
                    const QRect& next = row[i];
                    EXPECT_GE(next.left() - before.right() - 1, 5) << "texts " << i - 1 << " and " << i;
                    // Nothing painted between them but a pixel of a glyph's overhang.
                    EXPECT_EQ(test_support::DarkPixels(picture, before.right() + 2, next.left() - 1, before.top(),
                                              before.bottom() + 1),
                              0)
                        << "between texts " << i - 1 << " and " << i;
                }
            }
        }
    }
    gLang = 0;
}

} // namespace
