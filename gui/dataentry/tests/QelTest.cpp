// The element's map geometry against points and distances worked out by hand.
#include "gui/dataentry/Qel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>
#include <vector>

#include "base/Exceptions.h"
#include "gui/core/tests/support/ErrCodeOf.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

constexpr double cHuge = std::numeric_limits<double>::max();

void SetPoints(CQel& element, std::vector<CV2> points)
{
    element.MapPoints() = std::move(points);
}

TEST(QelGeometryTest, QuantisedDistanceRoundsUpToStepsOfOneOverOnePointFour)
{
    EXPECT_DOUBLE_EQ(QuantisedDistance({0, 0}, {0, 0}), 0);
    // 1.4 * 25 = 35 exactly: no rounding.
    EXPECT_NEAR(QuantisedDistance({0, 0}, {3, 4}), 35 * 0.7142857143, 1e-12);
    // 1.4 * 2 = 2.8 -> 3.
    EXPECT_NEAR(QuantisedDistance({1, 1}, {0, 0}), 3 * 0.7142857143, 1e-12);
    // Different true distances within one step compare equal: 1.4 * 2.08 = 2.912 -> 3.
    EXPECT_EQ(QuantisedDistance({0, 0}, {1, 1}), QuantisedDistance({0, 0}, {1.2, 0.8}));
    // 1.4 * 2.25 = 3.15 -> 4: the next step.
    EXPECT_GT(QuantisedDistance({0, 0}, {1.2, 0.9}), QuantisedDistance({0, 0}, {1, 1}));
}

TEST(QelGeometryTest, ArrowHeadAgainstPointsWorkedOutByHand)
{
    std::array<QPoint, 3> head;
    EXPECT_FALSE(ArrowHead({0, 0}, {11, 0}, head));
    ASSERT_TRUE(ArrowHead({0, 0}, {12, 0}, head));
    // Back direction (-1, 0), normal (0, -1), base 9 px before the tip; a coordinate is
    // taken as trunc(c + 0.5), so -3 becomes trunc(-2.5) = -2.
    EXPECT_EQ(head[0], QPoint(3, -2));
    EXPECT_EQ(head[1], QPoint(12, 0));
    EXPECT_EQ(head[2], QPoint(3, 3));
    // 3-4-5 line of 50 px: back (-0.6, -0.8), normal (0.8, -0.6), base (24.6, 32.8).
    ASSERT_TRUE(ArrowHead({0, 0}, {30, 40}, head));
    EXPECT_EQ(head[0], QPoint(27, 31));
    EXPECT_EQ(head[1], QPoint(30, 40));
    EXPECT_EQ(head[2], QPoint(22, 35));
}

TEST(QelGeometryTest, NormalisingZeroIsAnError)
{
    const CV2 unit = NormaliseV2({3, -4});
    EXPECT_DOUBLE_EQ(unit.x, 0.6);
    EXPECT_DOUBLE_EQ(unit.y, -0.8);
    try {
        NormaliseV2({0, 0});
        ADD_FAILURE() << "no error";
    } catch (const CErr& error) {
        EXPECT_EQ(error.Code(), 256);
    }
}

TEST(QelGeometryTest, RepeatedClicksCycleThroughTiedVertices)
{
    // Two elements, each with one vertex at distance 5 from the click, the first one also a
    // farther vertex.
    CQel a, b;
    SetPoints(a, {{10, 0}, {3, 4}});
    SetPoints(b, {{-3, -4}, {-4, 3}});
    struct Case {
        uint32_t n;
        const CQel* winner;
        uint32_t ties;
    };
    // Ties: a's (3,4), b's (-3,-4) and b's (-4,3).
    for (const Case& c : {Case{1, &a, 3}, Case{2, &b, 3}, Case{3, &b, 3}, Case{4, &b, 3}}) {
        double best = 0;
        CQel* candidate = nullptr;
        uint32_t ties = 0;
        a.NearestVertex({0, 0}, best, candidate, c.n, ties);
        b.NearestVertex({0, 0}, best, candidate, c.n, ties);
        EXPECT_EQ(candidate, c.winner) << c.n;
        EXPECT_EQ(ties, c.ties);
        EXPECT_NEAR(best, QuantisedDistance({0, 0}, {3, 4}), 1e-12);
    }
    // A strictly nearer vertex later resets the count.
    CQel c;
    SetPoints(c, {{1, 0}});
    double best = 0;
    CQel* candidate = nullptr;
    uint32_t ties = 0;
    a.NearestVertex({0, 0}, best, candidate, 2, ties);
    b.NearestVertex({0, 0}, best, candidate, 2, ties);
    c.NearestVertex({0, 0}, best, candidate, 2, ties);
    EXPECT_EQ(candidate, &c);
    EXPECT_EQ(ties, 1u);
    // An element without points takes no part.
    CQel empty;
    CQel* none = nullptr;
    empty.NearestVertex({0, 0}, best, none, 1, ties);
    EXPECT_EQ(none, nullptr);
}

TEST(QelGeometryTest, NearestSegmentNormalPointsOutOfEitherOutline)
{
    const std::vector<CV2> ccw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const std::vector<CV2> cw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    struct Case {
        CV2 point;
        CV2 foot;
        CV2 outward;
    };
    const Case cases[] = {
        {{5, -3}, {5, 0}, {0, -1}},
        {{4, 2}, {4, 0}, {0, -1}},   // inside, nearest the bottom edge
        {{13, 6}, {10, 6}, {1, 0}},
        {{7, 11}, {7, 10}, {0, 1}},
        {{-1, 4}, {0, 4}, {-1, 0}},
    };
    for (const auto& outline : {ccw, cw}) {
        for (const Case& c : cases) {
            CQel element;
            SetPoints(element, outline);
            double best = cHuge;
            CV2 foot{-1, -1}, direction{0, 0};
            ASSERT_TRUE(element.NearestSegment(c.point, false, best, foot, direction));
            EXPECT_NEAR(foot.x, c.foot.x, 1e-12);
            EXPECT_NEAR(foot.y, c.foot.y, 1e-12);
            EXPECT_NEAR(direction.x, c.outward.x, 1e-12) << c.point.x << " " << c.point.y;
            EXPECT_NEAR(direction.y, c.outward.y, 1e-12) << c.point.x << " " << c.point.y;
            const double dx = c.point.x - c.foot.x, dy = c.point.y - c.foot.y;
            EXPECT_NEAR(best, dx * dx + dy * dy, 1e-9);
        }
    }
}

TEST(QelGeometryTest, FirstSegmentOnlyKeepsTheLeftHandNormal)
{
    CQel element;
    SetPoints(element, {{0, 0}, {10, 0}, {10, 10}});
    double best = cHuge;
    CV2 foot, direction;
    ASSERT_TRUE(element.NearestSegment({5, 2}, true, best, foot, direction));
    EXPECT_DOUBLE_EQ(foot.x, 5);
    EXPECT_DOUBLE_EQ(foot.y, 0);
    // (-(B - A).y, (B - A).x) for A (0,0), B (10,0).
    EXPECT_DOUBLE_EQ(direction.x, 0);
    EXPECT_DOUBLE_EQ(direction.y, 1);
}

TEST(QelGeometryTest, FarVerticesMakeAnElementIgnoredEvenWithACloseEdge)
{
    // The edge passes 1 m from the click, its ends are 60 m away.
    CQel element;
    SetPoints(element, {{-60, 1}, {60, 1}});
    double best = cHuge;
    CV2 foot{7, 7}, direction{7, 7};
    EXPECT_FALSE(element.NearestSegment({0, 0}, false, best, foot, direction));
    EXPECT_DOUBLE_EQ(foot.x, 7);
    EXPECT_DOUBLE_EQ(direction.y, 7);
}

TEST(QelGeometryTest, ElementWithoutSegmentLowersBestButIsNeverFound)
{
    const CV2 click{0, 0};
    // The first element gives a foot 4 m away; each later one has a vertex nearer, but no
    // segment of its own that gives the foot.
    const std::vector<std::pair<std::vector<CV2>, bool>> cases = {
        {{{1, 1}}, false},                      // one point
        {{{1, 1}, {1, 1}, {1, 1}}, false},      // all points equal
        {{{1, 1}, {1, 1}, {30, 30}}, true},     // first segment degenerate
        {{{40, 40}, {45, 40}, {1, 1}}, true},   // the near vertex lies beyond the first segment
    };
    for (const auto& [points, firstOnly] : cases) {
        CQel far, other;
        SetPoints(far, {{-10, 4}, {10, 4}});
        SetPoints(other, points);
        double best = cHuge;
        CV2 foot, direction;
        ASSERT_TRUE(far.NearestSegment(click, firstOnly, best, foot, direction));
        EXPECT_FALSE(other.NearestSegment(click, firstOnly, best, foot, direction));
        EXPECT_NEAR(best, QuantisedDistance(click, {1, 1}), 1e-12);
        EXPECT_DOUBLE_EQ(foot.y, 4);
    }
}

// An element of a name, a comment and a number field on real controls.
struct RFields {
    RFields()
    {
        name.nDanKey = "Name";
        note.nDanKey = "Bemerkung";
        height.nDanKey = "Hoehe";
    }
    void Fill(CQel& element, bool numberFirst)
    {
        if (numberFirst)
            element.AddField(std::make_unique<CQelSubReal>(&height));
        element.AddField(std::make_unique<CQelSubString>(&name));
        element.AddField(std::make_unique<CQelSubString>(&note));
        if (!numberFirst)
            element.AddField(std::make_unique<CQelSubReal>(&height));
    }
    static std::string Text(const CQel& element, std::size_t i)
    {
        std::string text;
        element.Fields()[i]->GetString(text);
        return text;
    }
    // First member: the application must exist before the controls below are made.
    QApplication& app = test_support::TestApp();
    TQelString_b name;
    TQelString_b note;
    TQelReal_b height;
};

TEST(QelFieldsTest, CaptionEmptinessAndTheFirstField)
{
    using test_support::ErrCodeOf;
    RFields controls;
    CQel element;
    controls.Fill(element, false);
    EXPECT_EQ(element.Caption(), "*");
    EXPECT_TRUE(element.IsEmpty());
    // Only the first field counts.
    element.Fields()[1]->SetString("filled");
    element.Fields()[2]->SetReal(12.5);
    EXPECT_TRUE(element.IsEmpty());
    element.Fields()[0]->SetString("Q1");
    element.Fields()[1]->SetString("");
    EXPECT_FALSE(element.IsEmpty());
    EXPECT_EQ(element.Caption(), "Q1");

    CQel bare;
    EXPECT_EQ(ErrCodeOf([&] { bare.Caption(); }), cCodeAccessorIndex);
    CQel numberFirst;
    controls.Fill(numberFirst, true);
    EXPECT_EQ(ErrCodeOf([&] { numberFirst.Caption(); }), cCodeNoCurrent);
    // No field has a map point to edit.
    EXPECT_EQ(ErrCodeOf([&] { element.BeginMapEditAt({0, 0}, 1e9); }), cCodeNoCallback);
}

TEST(QelFieldsTest, ClonesCopyAndAssignOnlyBetweenEqualFieldCounts)
{
    using test_support::ErrCodeOf;
    RFields controls;
    CQel prototype;
    controls.Fill(prototype, false);
    prototype.Fields()[0]->SetString("Vorlage");
    std::unique_ptr<CQel> copy(CQel::Clone(prototype));
    ASSERT_EQ(copy->Fields().size(), 3u);
    EXPECT_EQ(RFields::Text(*copy, 0), "Vorlage");
    EXPECT_NE(copy->Fields()[0].get(), prototype.Fields()[0].get());
    EXPECT_TRUE(copy->MapPoints().empty());

    copy->Fields()[0]->SetString("Q7");
    prototype.Assign(copy.get());
    EXPECT_EQ(RFields::Text(prototype, 0), "Q7");

    CQel shorter;
    shorter.AddField(std::make_unique<CQelSubString>(&controls.name));
    shorter.Fields()[0]->SetString("kurz");
    EXPECT_EQ(ErrCodeOf([&] { prototype.Assign(&shorter); }), cCodeElementAssign);
    EXPECT_EQ(ErrCodeOf([&] { shorter.Assign(&prototype); }), cCodeElementAssign);
    EXPECT_EQ(ErrCodeOf([&] { prototype.Assign(nullptr); }), cCodeElementAssign);
    EXPECT_EQ(RFields::Text(prototype, 0), "Q7");
    EXPECT_EQ(RFields::Text(shorter, 0), "kurz");
}

// A drawing target whose world points are pixels already, painting into an image.
class CImageTarget : public CQelMapB {
public:
    explicit CImageTarget(int width = 60) : image(width, 60, QImage::Format_RGB32), painter()
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    ~CImageTarget() override { painter.end(); }
    std::vector<QPoint> ToPixels(const AV2& points, int& last) override
    {
        std::vector<QPoint> pixels;
        for (const CV2& p : points)
            pixels.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
        last = static_cast<int>(pixels.size()) - 1;
        return pixels;
    }
    void ToPixel(const CV2& point, int& x, int& y) override
    {
        x = static_cast<int>(point.x);
        y = static_cast<int>(point.y);
    }
    QPainter* GetCanvas() override { return &painter; }
    bool Black(int x, int y)
    {
        painter.end();
        const bool black = image.pixelColor(x, y) == QColor(Qt::black);
        painter.begin(&image);
        return black;
    }

    QImage image;
    QPainter painter;
};

TEST(QelDrawTest, LinesOutlinesCrossesAndArrowheads)
{
    test_support::TestApp();
    const TPen pen;
    {
        CImageTarget target;
        CQel element;
        SetPoints(element, {{10, 10}, {40, 10}, {40, 40}});
        element.Draw(target, pen, 0, false, 0);
        EXPECT_TRUE(target.Black(25, 10));
        EXPECT_TRUE(target.Black(40, 25));
        // Open: no closing edge.
        EXPECT_FALSE(target.Black(25, 25));
    }
    {
        CImageTarget target;
        CQel element;
        SetPoints(element, {{10, 10}, {40, 10}, {40, 40}, {10, 40}});
        element.Draw(target, pen, 0, true, 0);
        EXPECT_TRUE(target.Black(10, 25));
        // Closed without fill.
        EXPECT_FALSE(target.Black(25, 25));
    }
    for (const int size : {0, 10, 3}) {
        CImageTarget target;
        CQel element;
        SetPoints(element, {{20, 20}});
        element.Draw(target, pen, 0, false, size);
        EXPECT_TRUE(target.Black(17, 20)) << size;
        EXPECT_TRUE(target.Black(23, 20)) << size;
        EXPECT_TRUE(target.Black(20, 17)) << size;
        EXPECT_TRUE(target.Black(20, 23)) << size;
        EXPECT_FALSE(target.Black(24, 20)) << size;
        EXPECT_FALSE(target.Black(16, 20)) << size;
    }
    {
        CImageTarget target;
        CQel element;
        SetPoints(element, {{20, 20}});
        element.Draw(target, pen, 0, false, 5);
        EXPECT_TRUE(target.Black(25, 20));
    }
    for (const auto& [length, head] : {std::pair{11, false}, {12, true}}) {
        CImageTarget target;
        CQel element;
        SetPoints(element, {{5, 30}, {5.0 + length, 30}});
        element.Draw(target, pen, 1, false, 0);
        // The head's upper end: 9 px back from the tip, 3 px above the line.
        EXPECT_EQ(target.Black(5 + length - 9, 27), head) << length;
    }
    {
        CImageTarget target;
        CQel element;
        element.Draw(target, pen, 1, false, 0);
        EXPECT_FALSE(target.Black(0, 0));
    }
    {
        // Heads along the line: on the last segment, then once the visited segment ends have
        // moved on 50 px (after 20, 40 and 60 px: at the end x = 50), none at 90, 70 and 30.
        CImageTarget target(120);
        CQel element;
        SetPoints(element, {{10, 30}, {30, 30}, {50, 30}, {70, 30}, {90, 30}, {110, 30}});
        element.Draw(target, pen, 2, false, 0);
        for (const auto& [tip, head] : {std::pair{110, true}, {90, false}, {70, false}, {50, true}, {30, false}}) {
            EXPECT_EQ(target.Black(tip - 9, 27), head) << tip;
            EXPECT_EQ(target.Black(tip - 9, 33), head) << tip;
        }
    }
}

} // namespace
