// The browser's side of the map on a form with the browser form's pages: drawing every group
// into a picture in the fixed order, picking elements by their vertices (with the cycling
// through equally near ones), the facade search against a brute force, and the refresh of
// the map points.
#include "gui/dataentry/QelBrowser.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/BrowserPagesForm.h"
#include "gui/dataentry/tests/support/QelTestHosts.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ErrCodeOf;

constexpr uint32_t cReceivers = 1;
constexpr uint32_t cSources = 2;
constexpr uint32_t cBuildings = 6;

// A picture of 200 x 200 pixels of 1 m over the square west 600000, north 200200.
class PictureTarget : public CQelMapB {
public:
    static constexpr double cWest = 600000;
    static constexpr double cNorth = 200200;

    PictureTarget() : image(200, 200, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    ~PictureTarget() override { painter.end(); }

    std::vector<QPoint> ToPixels(const AV2& points, int& last) override
    {
        std::vector<QPoint> pixels;
        for (const CV2& p : points) {
            int x = 0;
            int y = 0;
            ToPixel(p, x, y);
            pixels.emplace_back(x, y);
        }
        last = static_cast<int>(pixels.size()) - 1;
        return pixels;
    }
    void ToPixel(const CV2& point, int& x, int& y) override
    {
        x = static_cast<int>(std::floor(point.x - cWest));
        y = static_cast<int>(std::floor(cNorth - point.y));
    }
    QPainter* GetCanvas() override { return &painter; }

    // The colour of a pixel once the drawing is finished.
    QColor At(int x, int y)
    {
        painter.end();
        const QColor c = image.pixelColor(x, y);
        painter.begin(&image);
        return c;
    }

    QImage image;
    QPainter painter;
};

// The world point of a pixel of the picture.
CV2 World(double px, double py)
{
    return CV2{PictureTarget::cWest + px, PictureTarget::cNorth - py};
}

class QelBrowserMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        // The program's own files (the colour styles) go to the test's folder.
        SetPathsFileFolder(mTemp.Path().string() + "/");
        mForm = std::make_unique<test_support::BrowserPagesForm>(14);
        mForm->Register();
    }
    void TearDown() override
    {
        gMapEditState.End();
        CQelBrowser::Instance().Groups().clear();
        SetMapSwitch(true);
        mForm.reset();
        SetPathsFileFolder("");
    }

    CQelBrowser& Browser() { return CQelBrowser::Instance(); }
    CQelGroup& Group(uint32_t i) { return Browser().Groups()[i]; }

    // Element `index` of the group (appended when it is the next one) with a name and a place:
    // one point for the coordinate pages, a line or outline for the others.
    CQel& Put(uint32_t group, std::size_t index, const std::string& name, const std::vector<CV2>& points)
    {
        CQelGroup& g = Group(group);
        if (index == g.Elements().size())
            g.AppendFirstElement();
        CQel& element = *g.Elements()[index];
        const auto& fields = element.Fields();
        fields.front()->SetString(name);
        CQelSub& place = *fields.back();
        if (place.GetKey() == "Koor" && dynamic_cast<CQelSubKoor*>(&place) != nullptr) {
            place.SetV3(CV3{points.at(0).x, points.at(0).y, 1.5});
        } else {
            AV4 poly;
            for (const CV2& p : points)
                poly.push_back(CV4{p.x, p.y, 3, 0});
            place.SetPoly(poly);
        }
        // The controls show each group's current element: they must hold its values.
        g.ShowCurrent();
        return element;
    }

    test_support::TempFolder mTemp{"browsermap"};
    test_support::RecordingMap mMap;
    std::unique_ptr<test_support::BrowserPagesForm> mForm;
};

TEST_F(QelBrowserMapTest, LaterGroupsCoverEarlierOnesAndTheCurrentElementHasTheActivePen)
{
    // A building corner, a receiver and a source at one pixel; the building's edge goes on east.
    const CV2 at = World(100.5, 100.5);
    Put(cBuildings, 0, "Haus", {at, World(130.5, 100.5), World(130.5, 70.5), at});
    Put(cReceivers, 0, "EP1", {at});
    Put(cSources, 0, "Q1", {at});
    // A second source elsewhere, so that the first is not the current one on its page.
    Put(cSources, 1, "Q2", {World(20.5, 20.5)});
    Browser().UpdateMap();

    const auto colourOf = [&](uint32_t group, bool active) {
        const TQelReg_b& label = *Group(group).Label();
        return ToQColor(active ? label.nPenH.Color : label.nPen.Color);
    };
    const struct {
        uint32_t page;
        uint32_t sourceElement;
        QColor corner;
        QColor edge;
    } cases[] = {
        {0, 0, colourOf(cSources, false), colourOf(cBuildings, false)},
        {cReceivers, 0, colourOf(cSources, false), colourOf(cBuildings, false)},
        {cSources, 0, colourOf(cSources, true), colourOf(cBuildings, false)},
        {cSources, 1, colourOf(cSources, false), colourOf(cBuildings, false)},
        {cBuildings, 0, colourOf(cSources, false), colourOf(cBuildings, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Browser().ChangePage(c.page);
        if (c.page == cSources)
            Browser().SelectElementAt(c.sourceElement);
        PictureTarget target;
        CQelBrowser::DrawAll(&Browser(), target);
        EXPECT_EQ(target.At(100, 100), c.corner);
        EXPECT_EQ(target.At(115, 100), c.edge);
        EXPECT_EQ(target.At(50, 150), QColor(Qt::white));
    }

    // Without the source the receiver covers the building.
    Put(cSources, 0, "Q1", {World(180.5, 180.5)});
    Browser().UpdateMap();
    Browser().ChangePage(0);
    PictureTarget target;
    CQelBrowser::DrawAll(&Browser(), target);
    EXPECT_EQ(target.At(100, 100), colourOf(cReceivers, false));
}

TEST_F(QelBrowserMapTest, DrawingTheElementsUsesWhatTheControlsShow)
{
    Browser().ChangePage(cReceivers);
    Put(cReceivers, 0, "EP1", {World(50.5, 50.5)});
    // The user typed another place; the picture shows it before any commit.
    auto* koor = mForm->mPages[cReceivers].koor;
    koor->SetText("600150.5");
    PictureTarget target;
    CQelBrowser::DrawAll(&Browser(), target);
    EXPECT_EQ(target.At(150, 50), ToQColor(Group(cReceivers).Label()->nPenH.Color));
    EXPECT_EQ(target.At(50, 50), QColor(Qt::white));
}

TEST_F(QelBrowserMapTest, ABrowserWithFewerPagesDrawsWhatItHas)
{
    TearDown();
    SetPathsFileFolder(mTemp.Path().string() + "/");
    mForm = std::make_unique<test_support::BrowserPagesForm>(3);
    mForm->Register();
    Put(cSources, 0, "Q1", {World(10.5, 10.5)});
    Browser().UpdateMap();
    PictureTarget target;
    EXPECT_NO_THROW(CQelBrowser::DrawAll(&Browser(), target));
    EXPECT_EQ(target.At(10, 10), ToQColor(Group(cSources).Label()->nPen.Color));
}

TEST_F(QelBrowserMapTest, RepeatedRequestsCycleThroughCoincidentVertices)
{
    const CV2 at = World(100, 100);
    Put(cReceivers, 0, "EP1", {at});
    Put(cSources, 0, "Q1", {at});
    Put(cBuildings, 0, "Haus", {World(90, 90), at, World(110, 110)});
    Put(cBuildings, 1, "Schopf", {World(150, 150), World(160, 160)});
    Browser().UpdateMap();

    const auto selected = [&] {
        return std::make_pair(Browser().CurrentPage(), Group(Browser().CurrentPage()).CurrentIndex());
    };
    const struct {
        bool repeat;
        uint32_t page;
    } steps[] = {{false, cReceivers}, {true, cSources},    {true, cBuildings},
                 {true, cBuildings},  {false, cReceivers}, {true, cSources}};
    for (const auto& s : steps) {
        ASSERT_TRUE(Browser().SelectAt(at, s.repeat));
        EXPECT_EQ(selected(), std::make_pair(s.page, 0u));
    }

    // A click far away still takes the nearest vertex.
    ASSERT_TRUE(Browser().SelectAt(World(1000, 1000), false));
    EXPECT_EQ(selected(), std::make_pair(cBuildings, 1u));
}

TEST_F(QelBrowserMapTest, SelectingStartsTheMapEditingOfTheFieldHit)
{
    const CV2 receiver = World(40, 40);
    const CV2 source = World(60, 60);
    Put(cReceivers, 0, "EP1", {receiver});
    Put(cSources, 0, "Q1", {source});
    Browser().UpdateMap();

    ASSERT_TRUE(Browser().SelectAt(World(41, 41), false));
    CQelSub* first = Group(cReceivers).Current()->Fields().back().get();
    EXPECT_EQ(gMapEditState.Field(), first);
    EXPECT_EQ(mForm->mPages[cReceivers].koor->Color(), clInfoBk);
    ASSERT_FALSE(mMap.markers.empty());
    EXPECT_DOUBLE_EQ(mMap.markers.back().point.x, receiver.x);

    // The next selection ends the first field's editing.
    ASSERT_TRUE(Browser().SelectAt(World(59, 59), false));
    EXPECT_EQ(gMapEditState.Field(), Group(cSources).Current()->Fields().back().get());
    EXPECT_EQ(mForm->mPages[cReceivers].koor->Color(), clWindow);
    EXPECT_EQ(mForm->mPages[cSources].koor->Color(), clInfoBk);
}

TEST_F(QelBrowserMapTest, WithoutMapPointsNothingIsSelected)
{
    EXPECT_FALSE(Browser().SelectAt(World(10, 10), false));
    EXPECT_EQ(Browser().CurrentPage(), 0u);
    EXPECT_EQ(gMapEditState.Field(), nullptr);
    Browser().Groups().clear();
    CV4 result;
    std::string name;
    EXPECT_EQ(ErrCodeOf([&] { Browser().SelectAt(World(10, 10), false); }), 99);
    EXPECT_EQ(ErrCodeOf([&] { Browser().NearestElement(World(10, 10), 0, 0, 6, 30, 1, false, result, name); }), 99);
}

// ---- the facade search against a brute force

struct RNearest {
    bool found = false;
    CV2 foot;
    CV2 normal;
    std::string name;
};

double SignedArea(const std::vector<CV2>& ring)
{
    double a = 0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        a += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    return a / 2;
}

// Every edge sampled at 20000 points; only outlines with a corner within 50 m take part. The
// normal points away from the outline's inside (its turning sense), or for the first edge
// alone to the left of it.
RNearest BruteForce(const std::vector<std::pair<std::string, std::vector<CV2>>>& outlines, const CV2& q,
                    bool firstOnly)
{
    RNearest best;
    double bestDist = std::numeric_limits<double>::max();
    for (const auto& [name, ring] : outlines) {
        bool near = false;
        for (const CV2& v : ring)
            near = near || std::hypot(v.x - q.x, v.y - q.y) < 50;
        if (!near)
            continue;
        const double turn = SignedArea(ring) > 0 ? 1 : -1;
        const std::size_t edges = firstOnly ? 1 : ring.size() - 1;
        for (std::size_t e = 0; e < edges; ++e) {
            const CV2 a = ring[e];
            const CV2 b = ring[e + 1];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            for (int k = 0; k <= 20000; ++k) {
                const double t = k / 20000.0;
                const CV2 p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                const double d = std::hypot(p.x - q.x, p.y - q.y);
                if (d < bestDist) {
                    bestDist = d;
                    best.found = true;
                    best.foot = p;
                    best.name = name;
                    const CV2 left{-(b.y - a.y) / len, (b.x - a.x) / len};
                    // An outline turning left has its inside on the left of each edge.
                    best.normal = firstOnly ? left : CV2{-turn * left.x, -turn * left.y};
                }
            }
        }
    }
    return best;
}

TEST_F(QelBrowserMapTest, TheNearestFacadeMatchesABruteForce)
{
    // Clockwise and counter-clockwise outlines (closed rings as building files give them), one
    // with a re-entrant corner; the last lies with all corners far away.
    const std::vector<std::pair<std::string, std::vector<CV2>>> outlines{
        {"Nord", {World(40, 40), World(60, 40), World(60, 60), World(40, 60), World(40, 40)}},
        {"Winkel",
         {World(100, 100), World(100, 130), World(115, 130), World(115, 115), World(130, 115), World(130, 100),
          World(100, 100)}},
        {"Lang", {World(-300, 180), World(500, 180), World(500, 190), World(-300, 190), World(-300, 180)}},
    };
    for (std::size_t i = 0; i < outlines.size(); ++i)
        Put(cBuildings, i, outlines[i].first, outlines[i].second);
    Browser().UpdateMap();
    // y grows northward: "Nord" turns clockwise, "Winkel" counter-clockwise.
    ASSERT_LT(SignedArea(outlines[0].second), 0);
    ASSERT_GT(SignedArea(outlines[1].second), 0);

    const struct {
        CV2 q;
        double offset;
        bool firstOnly;
    } cases[] = {
        {World(50, 30), 2, false},      // outside "Nord", facing the middle of an edge
        {World(52, 45), 1.5, false},    // inside "Nord", near an edge
        {World(118, 121), 2, false},    // in the re-entrant corner of "Winkel"
        {World(108, 104), 0.5, false},  // inside "Winkel", nearest to its closing edge
        {World(50, 30), 2, true},       // "Nord"'s first edge alone
        {World(95, 115), 1, true},      // "Winkel"'s first edge alone
        {World(105, 115), 1, true},     // the same from the other side: the normal stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.x << " " << c.q.y << (c.firstOnly ? " first" : ""));
        const RNearest expected = BruteForce(outlines, c.q, c.firstOnly);
        ASSERT_TRUE(expected.found);
        CV4 result;
        std::string name = "old";
        ASSERT_TRUE(Browser().NearestElement(c.q, 1.5, 3.5, cBuildings, 30, c.offset, c.firstOnly, result, name));
        EXPECT_EQ(name, expected.name);
        EXPECT_NEAR(result.x, expected.foot.x + c.offset * expected.normal.x, 0.01);
        EXPECT_NEAR(result.y, expected.foot.y + c.offset * expected.normal.y, 0.01);
        EXPECT_EQ(result.z, 1.5);
        EXPECT_EQ(result.w, 3.5);
    }
}

TEST_F(QelBrowserMapTest, TooFarOrOnlyLongEdgesNearGivesNoFacade)
{
    Put(cBuildings, 0, "Nord", {World(40, 40), World(60, 40), World(60, 60), World(40, 60), World(40, 40)});
    Put(cBuildings, 1, "Lang", {World(-300, 180), World(500, 180), World(500, 190), World(-300, 190), World(-300, 180)});
    Browser().UpdateMap();

    // 40 m south of "Nord" (a corner 41 m away) with at most 30 m: no, but the point is given.
    CV4 result;
    std::string name = "old";
    EXPECT_FALSE(Browser().NearestElement(World(50, 0), 1, 2, cBuildings, 30, 2, false, result, name));
    EXPECT_NEAR(result.x, World(50, 0).x, 1e-9);
    EXPECT_NEAR(result.y, World(50, 38).y, 1e-9);
    EXPECT_EQ(name, "");
    EXPECT_TRUE(Browser().NearestElement(World(50, 0), 1, 2, cBuildings, 41, 2, false, result, name));
    EXPECT_EQ(name, "Nord");

    // Half a metre from the long building's edge, its corners hundreds of metres away.
    EXPECT_FALSE(Browser().NearestElement(World(150, 179.5), 1, 2, cBuildings, 30, 2, false, result, name));
    EXPECT_EQ(result.x, 0);
    EXPECT_EQ(result.y, 0);
    EXPECT_EQ(result.z, 1);
    EXPECT_EQ(result.w, 2);
}

TEST_F(QelBrowserMapTest, UpdateMapCollectsEveryGroupAndRedraws)
{
    Put(cSources, 0, "Q1", {World(10, 10)});
    Put(cBuildings, 0, "Haus", {World(40, 40), World(60, 40)});
    EXPECT_TRUE(Group(cBuildings).Elements()[0]->MapPoints().empty());
    const int before = mMap.redraws;
    Browser().UpdateMap();
    EXPECT_EQ(Group(cSources).Elements()[0]->MapPoints().size(), 1u);
    EXPECT_EQ(Group(cBuildings).Elements()[0]->MapPoints().size(), 2u);
    EXPECT_EQ(mMap.redraws, before + 1);
}

} // namespace
