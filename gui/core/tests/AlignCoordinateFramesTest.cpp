// Bringing the browser's groups into the terrain model's frame: on one-value models in LV03
// and in LV95, every group's rule, unset and non-finite values, the targets left at 0, 0,
// and the list of changed groups. The expected coordinates are the inputs shifted by the
// frame offsets written out here (2 000 000 east, 1 000 000 north).
#include "gui/core/AlignCoordinateFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "foundation/Globals.h"
#include "gui/core/dhm_new_map_b.h"

namespace {

// The offsets and the test coordinates are whole numbers or binary fractions such as 0.5 and 0.25,
// so the shifted values are exact in double and EXPECT_EQ can be used without a tolerance.
constexpr double kDx = 2000000;
constexpr double kDy = 1000000;

// A 100 m model of one height in LV03 and the same place in LV95.
struct Models {
    Models()
    {
        // The corners are passed as west, north, east, south, so the larger northing comes before
        // the smaller one.
        lv03.Create(600000, 200100, 600100, 200000, 500);
        lv95.Create(2600000, 1200100, 2600100, 1200000, 500);
    }
    CDhmNewMap lv03, lv95;
};

// The converted flag starts as false, so a true flag after a call can only have been set by that
// call.
RFramePoint P(double x, double y, bool valid = true)
{
    return RFramePoint{x, y, valid, false};
}

// Fills the points only and leaves the polygon empty; Polygon below does the reverse, so each
// element exercises just one of the two conversions.
RFrameElement Named(const std::string& name, std::vector<RFramePoint> points)
{
    RFrameElement element;
    element.name = name;
    element.points = std::move(points);
    return element;
}

RFrameElement Polygon(const std::string& name, AV4 vertices)
{
    RFrameElement element;
    element.name = name;
    element.polygon = std::move(vertices);
    return element;
}

// A project entered in LV95 throughout: two receivers (one never placed), a source with its
// target at 0, 0, a shooting house, a screen, an obstacle and the noise map; a building that
// must not move.
std::vector<RFrameGroup> Lv95Project()
{
    // The tests address these groups by position: 1 receivers, 2 source, 3 shooting house, 4, 5
    // and 7 the converted polygons, 6 the building. Inserting or reordering a group means changing
    // those indices too.
    return {
        {std::string(cGroupGlobaleDaten), {}},
        {std::string(cGroupEmpfangspunkt),
         {Named("EP1", {P(2600010, 1200020)}), Named("EP2", {P(0, 0, false)})}},
        {std::string(cGroupQuelle), {Named("Q1", {P(2600030, 1200040), P(0, 0)})}},
        {std::string(cGroupSchuetzenhaus), {Named("Stand", {P(2600050, 1200050), P(2600060, 1200050)})}},
        {std::string(cGroupHochblende), {Polygon("", {{2600001, 1200002, 3, 0}, {2600003, 1200004, 3, 0}})}},
        {std::string(cGroupHindernis), {Polygon("Mauer", {{2600005, 1200006, 2, 0}})}},
        {"Gebaeude", {Polygon("H1", {{2600007, 1200008, 9, 0}})}},
        {std::string(cGroupLaermkarte), {Polygon("Karte", {{2600000, 1200000, 0, 0}, {2600100, 1200100, 0, 0}})}},
    };
}

TEST(AlignCoordinateFrames, Lv95ProjectOnAnLv03Model)
{
    // The literal names compared below are the German texts, so the language has to be fixed
    // before the list is built.
    gLang = 0;
    Models models;
    std::vector<RFrameGroup> groups = Lv95Project();
    // A stale text shows that the call replaces the list instead of appending to it.
    std::string list = "old";
    EXPECT_TRUE(AlignCoordinateFrames(&models.lv03, groups, list));
    // The names follow the order of the groups and are joined by "; ". The global data, which has
    // no elements, and the building add no name.
    EXPECT_EQ(list, msg8011.Text() + "; " + msg8012.Text() + "; " + msg8013.Text() + "; " +
                        msg8014.Text() + "; " + msg8015.Text() + "; " + msg8022.Text());
    // The same list as literal bytes, so that a wrong catalogue text cannot pass by agreeing with
    // itself. The umlauts are single bytes, \xFC and \xE4.
    EXPECT_EQ(list, "Empfangspunkt; Quelle; Sch\xFCtzenhaus; Hochblende; Hindernis; L\xE4rmkarte");

    const RFramePoint& ep1 = groups[1].elements[0].points[0];
    EXPECT_EQ(ep1.x, 2600010 - kDx);
    EXPECT_EQ(ep1.y, 1200020 - kDy);
    EXPECT_TRUE(ep1.converted);
    const RFramePoint& ep2 = groups[1].elements[1].points[0];
    EXPECT_FALSE(ep2.converted) << "a receiver nobody placed gets no position";
    EXPECT_EQ(ep2.x, 0);
    EXPECT_FALSE(ep2.valid);

    // The two points of one source are judged separately: the first is shifted while the second,
    // at 0, 0, keeps its place and its flag.
    const RFrameElement& source = groups[2].elements[0];
    EXPECT_EQ(source.points[0].x, 2600030 - kDx);
    EXPECT_EQ(source.points[0].y, 1200040 - kDy);
    EXPECT_FALSE(source.points[1].converted) << "the target at 0, 0 stays";
    EXPECT_EQ(source.points[1].x, 0);
    EXPECT_EQ(source.points[1].y, 0);

    // For a shooting house both points move, the second by the same offsets as the first: 2600060
    // becomes 600060.
    const RFrameElement& house = groups[3].elements[0];
    EXPECT_EQ(house.points[0].x, 2600050 - kDx);
    EXPECT_EQ(house.points[1].x, 2600060 - kDx);
    EXPECT_EQ(house.points[1].y, 1200050 - kDy);

    for (std::size_t g : {4u, 5u, 7u}) {
        const RFrameElement& poly = groups[g].elements[0];
        SCOPED_TRACE(groups[g].key);
        EXPECT_TRUE(poly.polygonConverted);
        // The groups were changed in place, so the untouched vertices come from a freshly built
        // project.
        const AV4 original = Lv95Project()[g].elements[0].polygon;
        // Stops the test when the sizes differ, since the loop below indexes both polygons with
        // one counter.
        ASSERT_EQ(poly.polygon.size(), original.size());
        for (std::size_t i = 0; i < original.size(); ++i) {
            EXPECT_EQ(poly.polygon[i].x, original[i].x - kDx);
            EXPECT_EQ(poly.polygon[i].y, original[i].y - kDy);
            EXPECT_EQ(poly.polygon[i].z, original[i].z) << "heights stay";
        }
    }
    EXPECT_EQ(groups[6].elements[0].polygon[0].x, 2600007) << "buildings are not converted";
    EXPECT_FALSE(groups[6].elements[0].polygonConverted);
}

// Covers the opposite direction, where the offsets are added: 600030 becomes 2600030 and 200040
// becomes 1200040.
TEST(AlignCoordinateFrames, Lv03ProjectOnAnLv95ModelAndBack)
{
    Models models;
    std::vector<RFrameGroup> groups{
        {std::string(cGroupQuelle), {Named("Q1", {P(600030, 200040), P(600090, 200095)})}},
        {std::string(cGroupHindernis), {Polygon("", {{600005, 200006, 2, 0}})}},
    };
    std::string list;
    EXPECT_TRUE(AlignCoordinateFrames(&models.lv95, groups, list));
    EXPECT_EQ(list, msg8012.Text() + "; " + msg8015.Text());
    EXPECT_EQ(groups[0].elements[0].points[0].x, 600030 + kDx);
    EXPECT_EQ(groups[0].elements[0].points[1].y, 200095 + kDy);
    EXPECT_EQ(groups[1].elements[0].polygon[0].y, 200006 + kDy);

    // Now aligned: a second pass changes nothing and empties the list.
    list = "old";
    // The points now lie in the model's own frame, so they must not be shifted a second time to
    // 4600030.
    EXPECT_FALSE(AlignCoordinateFrames(&models.lv95, groups, list));
    EXPECT_EQ(list, "");
    // The flag tells what the latest pass did. It is cleared here although the coordinates keep
    // the shift from the first pass.
    EXPECT_FALSE(groups[0].elements[0].points[0].converted);
    EXPECT_FALSE(groups[1].elements[0].polygonConverted);
}

TEST(AlignCoordinateFrames, WhatStaysWhereItIs)
{
    Models models;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Most rows hold LV95 values that the LV03 model would shift if the rule under test did not
    // hold them back. In the "source x 0" row each point has just one coordinate at 0, which shows
    // that a single 0 is enough to leave a point alone.
    const struct {
        const char* name;
        RFrameGroup group;
    } rows[] = {
        {"unnamed receiver", {std::string(cGroupEmpfangspunkt), {Named("", {P(2600010, 1200020)})}}},
        {"unset receiver", {std::string(cGroupEmpfangspunkt), {Named("EP", {P(0, 0, false)})}}},
        {"unset receiver at an LV95 value", {std::string(cGroupEmpfangspunkt), {Named("EP", {P(2600010, 1200020, false)})}}},
        {"receiver not finite", {std::string(cGroupEmpfangspunkt), {Named("EP", {P(nan, nan)})}}},
        {"unnamed house", {std::string(cGroupSchuetzenhaus), {Named("", {P(2600050, 1200050), P(2600060, 1200050)})}}},
        {"source x 0", {std::string(cGroupQuelle), {Named("Q", {P(0, 1200040), P(2600000, 0)})}}},
        {"source with the target set but invalid", {std::string(cGroupQuelle), {Named("Q", {P(0, 0, false), P(600000, 200000, false)})}}},
        {"vertex not finite", {std::string(cGroupHindernis), {Polygon("", {{inf, 200000, 0, 0}, {600000, nan, 0, 0}})}}},
        {"road", {"Strasse", {Polygon("R", {{2600000, 1200000, 0, 0}})}}},
        {"weather area", {std::string(cGroupMeteosituation), {Polygon("M", {{2600000, 1200000, 0, 0}})}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The call works on a copy, so row.group still holds the input for the comparison below.
        std::vector<RFrameGroup> groups{row.group};
        std::string list = "old";
        EXPECT_FALSE(AlignCoordinateFrames(&models.lv03, groups, list));
        EXPECT_EQ(list, "");
        for (const RFrameElement& element : groups[0].elements) {
            for (std::size_t i = 0; i < element.points.size(); ++i) {
                EXPECT_FALSE(element.points[i].converted);
                const RFramePoint& before = row.group.elements[0].points[i];
                // NaN is unequal even to itself, so a NaN input is excused from the equality
                // check; its flag is still checked.
                EXPECT_TRUE(element.points[i].x == before.x || std::isnan(before.x));
                EXPECT_TRUE(element.points[i].y == before.y || std::isnan(before.y));
            }
            EXPECT_FALSE(element.polygonConverted);
        }
    }
}

// A null model is a valid argument: the call returns false and leaves the groups alone, yet still
// empties the list.
TEST(AlignCoordinateFrames, WithoutAModelNothingHappens)
{
    std::vector<RFrameGroup> groups = Lv95Project();
    std::string list = "old";
    EXPECT_FALSE(AlignCoordinateFrames(nullptr, groups, list));
    EXPECT_EQ(list, "");
    EXPECT_EQ(groups[1].elements[0].points[0].x, 2600010);
    EXPECT_FALSE(groups[1].elements[0].points[0].converted);
}

TEST(AlignCoordinateFrames, OnePointThroughTheModel)
{
    Models models;
    // ex and ey are the coordinates expected after the call. The two "only x beyond" rows pin down
    // the rule for mixed points: 2600000, 200000 does not count as LV95, so the LV03 model leaves
    // it alone, while the LV95 model shifts both coordinates and x ends at 4600000.
    const struct {
        const char* name;
        const CDhmNewMap* model;
        double x, y;
        bool moved;
        double ex, ey;
    } rows[] = {
        {"LV95 point, LV03 model", &models.lv03, 2600000.5, 1200000.25, true, 600000.5, 200000.25},
        {"LV03 point, LV95 model", &models.lv95, 600000.5, 200000.25, true, 2600000.5, 1200000.25},
        {"LV03 point, LV03 model", &models.lv03, 600000.5, 200000.25, false, 600000.5, 200000.25},
        {"only x beyond the LV95 offset", &models.lv03, 2600000, 200000, false, 2600000, 200000},
        {"only x beyond, LV95 model", &models.lv95, 2600000, 200000, true, 4600000, 1200000},
        {"x not finite", &models.lv95, std::numeric_limits<double>::quiet_NaN(), 200000, false, 0, 200000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // ConvertFramePoint changes its arguments in place, so it gets copies and the row keeps
        // the input.
        double x = row.x, y = row.y;
        EXPECT_EQ(ConvertFramePoint(*row.model, x, y), row.moved);
        // In the NaN row ex is only a filler, as no comparison with NaN could succeed. The return
        // value and the unchanged y are still checked.
        if (std::isfinite(row.x)) {
            EXPECT_EQ(x, row.ex);
        }
        EXPECT_EQ(y, row.ey);
    }
}

} // namespace
