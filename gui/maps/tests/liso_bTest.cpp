// Contour lines on the map: heights against the model's formula, red pixels against the
// level lines computed here from the same formula, and the contour dialog's steps, on the
// offscreen platform.
#include "gui/maps/liso_b.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/core/dhm_new_map_b.h"
#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/BigMap.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ErrCodeOf;
using test_support::TempFolder;

constexpr double kWest = 600000, kSouth = 200000, kCell = 25;
constexpr int kNx = 41, kNy = 31; // 1000 x 750 m

// A DHM text grid whose node (c, j) has the height f(c * cell, j * cell), in whole tenths.
std::string DhmFile(const TempFolder& folder, const std::string& name,
                    const std::function<double(double, double)>& f, int nx = kNx, int ny = kNy)
{
    std::string text = "KOORD_W 0 0\n" + std::to_string(kWest) + "\nKOORD_N 0 0\n" +
                       std::to_string(kSouth + (ny - 1) * kCell) + "\nKOORD_O 0 0\n" +
                       std::to_string(kWest + (nx - 1) * kCell) + "\nKOORD_S 0 0\n" + std::to_string(kSouth) +
                       "\nPTS/LINE 0 0\n" + std::to_string(nx) + "\nDATA " + std::to_string(nx) + " " +
                       std::to_string(ny) + "\n";
    for (int j = ny - 1; j >= 0; --j)
        for (int c = 0; c < nx; ++c)
            text += std::to_string(std::lround(f(c * kCell, j * kCell) * 10)) + (c + 1 < nx ? " " : "\n");
    return folder.Write(name, text);
}

double Plane(double x, double y)
{
    return 0.02 * x - 0.012 * y + 500;
}

double Vee(double x, double y)
{
    return 0.04 * std::fabs(x - 500) + 0.02 * y + 500;
}

class LisoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        panel.resize(404, 304);
        view = new TMapImage(&panel);
        view->setGeometry(2, 2, 400, 300);
        marker = new TShape(&panel);
        marker->resize(14, 14);
        picture.SetControls(view, &source, marker);
        QImage white(400, 300, QImage::Format_RGB32);
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(ToQString(temp.File("white.png"))));
        picture.LoadPicture(temp.File("white.png"));
    }

    // The map shows the model's extent at 2.5 m per pixel.
    void ShowModel()
    {
        double w = 0, n = 0, e = 0, s = 0;
        liso.GetExtent(w, n, e, s);
        picture.SetExtent(w, n, e, s);
    }

    std::vector<QPoint> RedPixels() const
    {
        std::vector<QPoint> red;
        const QImage& image = view->Bitmap();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0))
                    red.emplace_back(x, y);
        return red;
    }

    QApplication& app = test_support::TestApp();
    TempFolder temp;
    QWidget panel;
    TMapImage* view = nullptr;
    TShape* marker = nullptr;
    QImage source;
    CBigMap picture;
    CLiso liso{picture};
};

TEST_F(LisoTest, HeightAtFollowsTheModelAndIsNanWhereNoNodeIs)
{
    liso.Load(DhmFile(temp, "plane.dhm", Plane));
    ASSERT_TRUE(liso.Loaded());
    double w = 0, n = 0, e = 0, s = 0;
    liso.GetExtent(w, n, e, s);
    EXPECT_EQ(w, kWest);
    EXPECT_EQ(n, kSouth + 750);
    EXPECT_EQ(e, kWest + 1000);
    EXPECT_EQ(s, kSouth);
    // Heights stand for cell centres: node (c, j) lies at west + 12.5 + c * 25.
    const double shift = 12.5;
    for (const CV2& local : {CV2{13, 13}, CV2{400.3, 217.9}, CV2{986, 736}}) {
        const CV2 p{kWest + local.x, kSouth + local.y};
        EXPECT_NEAR(liso.HeightAt(p), Plane(local.x - shift, local.y - shift), 1e-9) << local.x;
    }
    const struct {
        double dx, dy;
    } outside[] = {{0, 100}, {100, 0}, {1000, 100}, {100, 750}, {-5, 100}, {1, 100}, {12, 100}, {100, 1}};
    for (const auto& q : outside)
        EXPECT_TRUE(std::isnan(liso.HeightAt(CV2{kWest + q.dx, kSouth + q.dy}))) << q.dx << " " << q.dy;
    // Without the shift one metre inside has a height.
    liso.Model()->DisableHalfCellShift();
    EXPECT_NEAR(liso.HeightAt(CV2{kWest + 1, kSouth + 1}), Plane(1, 1), 1e-9);
}

TEST_F(LisoTest, LoadChoosesTheReaderByTheFirstWordAndNeverRaises)
{
    const std::string asc = temp.Write("g.asc", "ncols 4\nnrows 3\nxllcorner 600000\nyllcorner 200000\n"
                                                "cellsize 10\nNODATA_value -9999\n"
                                                "1 2 3 4\n5 6 7 8\n9 10 11 12\n");
    liso.Load(asc);
    ASSERT_TRUE(liso.Loaded());
    EXPECT_EQ(liso.Model()->size().nx, 5); // the grid reader's repeated east column
    liso.Load(temp.File("absent.dhm"));
    EXPECT_FALSE(liso.Loaded());
    liso.Load(temp.Write("bad.dhm", "KOORD_W 0 0\nnonsense\n"));
    EXPECT_FALSE(liso.Loaded());
    std::vector<AV2> lines;
    double a = 0;
    EXPECT_EQ(ErrCodeOf([&] { liso.GetExtent(a, a, a, a); }), cCodeMapState);
    EXPECT_EQ(ErrCodeOf([&] { liso.HeightAt(CV2{kWest + 100, kSouth + 100}); }), cCodeMapState);
    EXPECT_EQ(ErrCodeOf([&] { liso.TraceContours(500, lines); }), cCodeMapState);
    EXPECT_EQ(ErrCodeOf([&] { liso.ShowContourDialog(picture.Canvas()); }), cCodeMapState);
    liso.DrawContourAt(500); // nothing without a model
    liso.Load(asc);
    liso.Unload();
    EXPECT_FALSE(liso.Loaded());
}

TEST_F(LisoTest, RedPixelsLieOnTheLevelLinesOfPlaneAndVee)
{
    const struct {
        std::string name;
        double (*f)(double, double);
        double level;
        // the level line in local node metres: x = a + k y, for each branch
        std::vector<std::pair<double, double>> branches;
    } cases[] = {
        {"plane.dhm", Plane, 510, {{500, 0.6}}},
        {"vee.dhm", Vee, 520, {{500 - 500, 0.5}, {500 + 500, -0.5}}},
    };
    for (const auto& c : cases) {
        liso.Load(DhmFile(temp, c.name, c.f));
        ASSERT_TRUE(liso.Loaded());
        ShowModel();
        liso.DrawContourAt(c.level);
        const std::vector<QPoint> red = RedPixels();
        ASSERT_FALSE(red.empty()) << c.name;
        int32_t ox = 0, oy = 0;
        double sx = 0, sy = 0;
        picture.GetTransform(ox, sx, oy, sy);
        const double shift = 12.5;
        // Distance in pixels of a view pixel from the nearest branch (lines through local
        // node metres, x = a + k y, the node grid shifted half a cell into the map).
        const auto distance = [&](double px, double py) {
            const double x = (px - ox) / sx - kWest - shift;
            const double y = (py - oy) / sy - kSouth - shift;
            double best = 1e9;
            for (const auto& [a, k] : c.branches)
                best = std::min(best, std::fabs(x - (a + k * y)) / std::sqrt(1 + k * k) * sx);
            return best;
        };
        for (const QPoint& p : red)
            EXPECT_LE(distance(p.x(), p.y()), 2.0) << c.name << " " << p.x() << "," << p.y();
        // Every row the lines cross (the nodes reach 12.5 m into the map) holds red pixels.
        std::vector<int> perRow(300, 0);
        for (const QPoint& p : red)
            ++perRow[p.y()];
        for (int y = 1; y < 280; ++y)
            EXPECT_GE(perRow[y], int(c.branches.size())) << c.name << " row " << y;
    }
    // A level 10 m higher: the previous line has gone.
    liso.DrawContourAt(530);
    for (const QPoint& p : RedPixels()) {
        const double x = (p.x() - 0.0) * 2.5 - 12.5; // local node metres at zoom 1
        const double y = 750 - p.y() * 2.5 - 12.5;
        EXPECT_GT(std::fabs(Vee(x, y) - 520), 2.0) << p.x() << "," << p.y();
    }
}

TEST_F(LisoTest, DialogStartsAtTheRoundedMeanAndStepsTheLevel)
{
    // Nodes from 412.3 m to 987.9 m.
    liso.Load(DhmFile(temp, "m.dhm", [](double x, double y) {
        return x == 0 && y == 0 ? 412.3 : (x == 50 && y == 50 ? 987.9 : 600.0);
    }, 3, 3));
    ASSERT_TRUE(liso.Loaded());
    ShowModel();
    struct Seen {
        std::string min, max, h, w, n, o, s, title, ok;
        std::vector<std::string> levels;
    } seen;
    test_support::AnswerNextModal([&](QWidget* modal) {
        auto* dlg = static_cast<TIsoDlg*>(modal);
        seen.min = FromQString(dlg->lblMin->text());
        seen.max = FromQString(dlg->lblMax->text());
        seen.h = FromQString(dlg->lblH->text());
        seen.w = FromQString(dlg->lblW->text());
        seen.n = FromQString(dlg->lblN->text());
        seen.o = FromQString(dlg->lblO->text());
        seen.s = FromQString(dlg->lblS->text());
        seen.title = FromQString(dlg->windowTitle());
        seen.ok = FromQString(dlg->OKBtn->text());
        for (QPushButton* b : {dlg->Button1, dlg->Button4, dlg->Button2, dlg->Button3}) {
            b->click();
            seen.levels.push_back(FromQString(dlg->lblH->text()));
        }
        dlg->OKBtn->click();
    });
    liso.ShowContourDialog(picture.Canvas());
    EXPECT_EQ(seen.min, "412");
    EXPECT_EQ(seen.max, "988");
    EXPECT_EQ(seen.h, "700");
    EXPECT_EQ(seen.w, "600000");
    EXPECT_EQ(seen.n, "200050");
    EXPECT_EQ(seen.o, "600050");
    EXPECT_EQ(seen.s, "200000");
    EXPECT_EQ(seen.title, msg8496.Text());
    EXPECT_EQ(seen.ok, msg8403.Text());
    EXPECT_EQ(seen.levels, (std::vector<std::string>{"710", "709", "699", "700"}));
    EXPECT_EQ(IsoDialog()->result(), 1);

    // The second opening keeps the dialog and refills it; Escape in a button closes it.
    TIsoDlg* first = IsoDialog();
    liso.Load(DhmFile(temp, "plane.dhm", Plane));
    std::string h;
    test_support::AnswerNextModal([&](QWidget* modal) {
        h = FromQString(static_cast<TIsoDlg*>(modal)->lblH->text());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(static_cast<TIsoDlg*>(modal)->Button2, &escape);
    });
    liso.ShowContourDialog(picture.Canvas());
    EXPECT_EQ(IsoDialog(), first);
    // Plane from 491 (x 0, y 750) to 520 (x 1000, y 0): mean 505.5 -> 510.
    EXPECT_EQ(h, "510");
    EXPECT_FALSE(IsoDialog()->isVisible());
}

TEST_F(LisoTest, ContoursOnACornerGridMatchTheUnshiftedNodes)
{
    liso.Load(DhmFile(temp, "plane.dhm", Plane));
    liso.Model()->DisableHalfCellShift();
    std::vector<AV2> lines;
    liso.TraceContours(510, lines);
    ASSERT_FALSE(lines.empty());
    for (const AV2& line : lines)
        for (const CV2& q : line)
            EXPECT_NEAR(Plane(q.x - kWest, q.y - kSouth), 510, 1e-6);
    // And each traced point has the level as the height the marker would show.
    for (const CV2& q : lines[0]) {
        if (q.x > kWest && q.y > kSouth && q.x < kWest + 1000 && q.y < kSouth + 750) {
            EXPECT_NEAR(liso.HeightAt(q), 510, 1e-6);
        }
    }
}

} // namespace
