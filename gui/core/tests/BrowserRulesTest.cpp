#include "gui/core/BrowserRules.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "formats/ProjectText.h"

namespace {

TEST(BrowserRules, BuildingRefMatchesTable)
{
    struct Row {
        const char* name;
        const char* reference;
        const char* building;
        bool matches;
    };
    const Row rows[] = {
        {"same identifier in other letter case", "B12;Hauptstrasse 5", "b12", true},
        {"same identifier, other address", "B12; Hauptstrasse 5", "b12;Dorfweg 1", true},
        {"other identifier, same address", "B12;Hauptstrasse 5", " C7 ; hauptstrasse 5 ", true},
        {"reference without separator equals the address", "Hauptstrasse 5", "C7;Hauptstrasse 5", true},
        {"reference without separator equals the identifier", "c7", "C7;Hauptstrasse 5", true},
        {"both without separator", " Schulhaus ", "SCHULHAUS", true},
        {"nothing in common", "B12;Hauptstrasse 5", "C7;Dorfweg 1", false},
        {"identifiers only, different: empty addresses do not match", "B12;", "C7;", false},
        {"empty identifiers do not match", ";Hauptstrasse 5", ";Dorfweg 1", false},
        {"empty identifier, same address", "; Hauptstrasse 5", "C7;Hauptstrasse 5", true},
        {"identifier only, same identifier", "B12;", "b12; Hauptstrasse 5", true},
        {"separator alone matches nothing", ";", "C7;Hauptstrasse 5", false},
        {"separator alone against separator alone", " ; ", ";", false},
        {"building named by a separator alone", "B12;Hauptstrasse 5", " ;", false},
        {"empty reference", "", "C7", false},
        {"blank reference", "   ", "   ", false},
        {"empty building name", "B12", "", false},
        {"only the first separator splits", "B12;Weg;3", "X;weg;3", true},
        {"umlauts keep their case", "Geb\xE4ude", "GEB\xC4UDE", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BuildingRefMatches(row.reference, row.building), row.matches);
    }
}

// The outline built independently: the firing line runs from the left corner at `angle`
// (radians) for `width` metres; forward is that direction turned a quarter to the left.
AV4 ExpectedOutline(const CShootingHouseBase& h, double angle)
{
    const double fx = -std::sin(angle);
    const double fy = std::cos(angle);
    const CV3& L = h.left;
    const CV2& R = h.right;
    return {
        {R.x + h.rightX * fx, R.y + h.rightX * fy, h.rightH, 0},
        {R.x - h.depth * fx, R.y - h.depth * fy, L.z, 0},
        {L.x - h.depth * fx, L.y - h.depth * fy, L.z, 0},
        {L.x + h.leftX * fx, L.y + h.leftX * fy, h.leftH, 0},
        {L.x, L.y, L.z, 0},
        {R.x, R.y, L.z, 0},
    };
}

void ExpectSameOutline(const AV4& actual, const AV4& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9);
        EXPECT_DOUBLE_EQ(actual[i].z, expected[i].z);
        EXPECT_EQ(actual[i].w, 0);
    }
}

TEST(BrowserRules, HouseFacingNorthByHand)
{
    // Firing line from (600000, 200000) east to (600004, 200000): forward is north.
    CShootingHouseBase house;
    house.left = {600000, 200000, 1.5};
    house.right = {600004, 200000};
    house.depth = 3;
    house.leftX = 2;
    house.leftH = 2.5;
    house.rightX = 1;
    house.rightH = 2.2;
    AV4 outline;
    ASSERT_TRUE(ShootingHouseOutline(house, outline));
    const AV4 byHand = {
        {600004, 200001, 2.2, 0},  // right screen ends 1 m forward
        {600004, 199997, 1.5, 0},  // back right, 3 m behind
        {600000, 199997, 1.5, 0},  // back left
        {600000, 200002, 2.5, 0},  // left screen ends 2 m forward
        {600000, 200000, 1.5, 0},
        {600004, 200000, 1.5, 0},
    };
    ExpectSameOutline(outline, byHand);
}

TEST(BrowserRules, SlantedHouseByHand)
{
    // A 3-4-5 firing line: from (100, 200) to (103, 204); forward is (-4, 3) / 5.
    CShootingHouseBase house;
    house.left = {100, 200, 0.8};
    house.right = {103, 204};
    house.depth = 5;
    house.leftX = 10;
    house.leftH = 3;
    house.rightX = 0;
    house.rightH = 0;
    AV4 outline;
    ASSERT_TRUE(ShootingHouseOutline(house, outline));
    const AV4 byHand = {
        {103, 204, 0, 0},
        {107, 201, 0.8, 0},
        {104, 197, 0.8, 0},
        {92, 206, 3, 0},
        {100, 200, 0.8, 0},
        {103, 204, 0.8, 0},
    };
    ExpectSameOutline(outline, byHand);
}

TEST(BrowserRules, HouseOutlineAtEveryDirection)
{
    for (int degrees = 0; degrees < 360; degrees += 15) {
        SCOPED_TRACE(degrees);
        const double angle = degrees * std::numbers::pi / 180;
        const double width = 6.25;
        CShootingHouseBase house;
        house.left = {2612345.5, 1267890.25, 1.2};
        house.right = {house.left.x + width * std::cos(angle), house.left.y + width * std::sin(angle)};
        house.depth = 4.5;
        house.leftX = 7;
        house.leftH = 3.1;
        house.rightX = 0.5;
        house.rightH = 2.9;
        AV4 outline;
        ASSERT_TRUE(ShootingHouseOutline(house, outline));
        ExpectSameOutline(outline, ExpectedOutline(house, angle));
        // The back corners lie `depth` behind the front ones, the house is a rectangle.
        EXPECT_NEAR(std::hypot(outline[1].x - outline[5].x, outline[1].y - outline[5].y), 4.5, 1e-9);
        EXPECT_NEAR(std::hypot(outline[2].x - outline[1].x, outline[2].y - outline[1].y), width, 1e-9);
    }
}

TEST(BrowserRules, NoOutlineWithoutFiringLine)
{
    const AV4 previous = {{1, 2, 3, 4}};
    struct Row {
        const char* name;
        CV3 left;
        CV2 right;
    };
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    const Row rows[] = {
        {"coincident front corners", {500, 600, 1}, {500, 600}},
        {"unset house", {0, 0, 0}, {0, 0}},
        {"corner not a number", {nan, 600, 1}, {500, 600}},
        {"corner infinitely far", {500, 600, 1}, {inf, 600}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CShootingHouseBase house;
        house.left = row.left;
        house.right = row.right;
        house.depth = 3;
        AV4 outline = previous;
        EXPECT_FALSE(ShootingHouseOutline(house, outline));
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0].w, 4);
    }
}

// What the raster-spacing control shows for the texts a user types.
struct SpacingRow {
    const char* text;
    const char* shown;
};
const SpacingRow kShownSpacings[] = {
    {"12.5", "13"},
    {"12.49", "12"},
    {"", "0"},
    {"   ", "0"},
    {" 25 ", "25"},
    {"7,5", "8"},
    {"1e1", "10"},
    {"-0.4", "0"},
    {"-0.5", "0"},
    {"-0.6", "-1"},
    {"2147483646.6", "2147483647"},
    {"-2147483648.4", "-2147483648"},
};

TEST(BrowserRules, WholeMetreSpacingTable)
{
    for (const SpacingRow& row : kShownSpacings) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(WholeMetreSpacing(row.text), row.shown);
        // Independently: the nearest whole number, halves upwards.
        if (*row.text != '\0' && std::string(row.text).find_first_not_of(' ') != std::string::npos &&
            std::string(row.text).find(',') == std::string::npos) {
            const double value = std::stod(row.text);
            const double below = std::floor(value);
            const double expected = value - below >= 0.5 ? below + 1 : below;
            EXPECT_EQ(WholeMetreSpacing(row.text), std::to_string(static_cast<long long>(expected)));
        }
    }
}

TEST(BrowserRules, WholeMetreSpacingRejectsWhatIsNoSpacing)
{
    const char* const texts[] = {"abc", "12 m", "NAN", " nan ", "1e300", "-1e300", "2147483647.5",
                                 "-2147483648.6", "1e999"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(WholeMetreSpacing(text), EConvertError);
    }
    try {
        WholeMetreSpacing(" zw\xF6lf ");
        FAIL() << "no conversion error";
    } catch (const EConvertError& error) {
        EXPECT_NE(std::string(error.what()).find("'zw\xF6lf'"), std::string::npos) << error.what();
    }
}

// What the field shows is what the kernel reads from it: for every text the verdict of the
// project's one number rule. A number shows its nearest whole metre (halves upwards, computed
// here on the rule's value), an empty text shows 0 (the field then refuses it as the kernel
// refuses a missing spacing), a text the rule refuses, or "NaN", is refused as no number.
TEST(BrowserRules, WholeMetreSpacingReadsTheFieldAsTheKernelDoes)
{
    struct Row {
        const char* text;
        const char* shown; // nullptr: refused as no number
    };
    const Row rows[] = {
        // A decimal comma, blanks and TABs around, an exponent, a sign.
        {"20,5", "21"},
        {" 20", "20"},
        {"\t20\t", "20"},
        {"2e1", "20"},
        {"2E+1", "20"},
        {"+20", "20"},
        {"20.", "20"},
        {",5", "1"},
        // What the rule takes as not given: no spacing typed, refused as the kernel refuses it.
        {"NaN", nullptr},
        {" nan ", nullptr},
        {"\xA8", "0"},
        // What the rule refuses, though a library's reading would take a number from it.
        {"0x14", nullptr},
        {"20 000", nullptr},
        {"20'000", nullptr},
        {"1.000,5", nullptr},
        {".", nullptr},
        {"-", nullptr},
        {"e5", nullptr},
        {"-.e1", nullptr},
        {"20m", nullptr},
        {"inf", nullptr},
        {"1e999", nullptr},
    };
    std::vector<Row> all(std::begin(rows), std::end(rows));
    for (const SpacingRow& row : kShownSpacings)
        all.push_back({row.text, row.shown});
    for (const char* text : {"abc", "12 m", "1e300", "2147483647.5"})
        all.push_back({text, nullptr});
    for (const Row& row : all) {
        SCOPED_TRACE(std::string("'") + row.text + "'");
        double value = 0;
        const EProjectNumber verdict = ReadProjectNumber(row.text, value);
        const double metres = std::floor(value + 0.5);
        const bool spacing = (verdict == EProjectNumber::Number && metres >= -2147483648.0 && metres <= 2147483647.0) ||
            (verdict == EProjectNumber::NotGiven && ProjectValueText(row.text).empty());
        if (row.shown == nullptr) {
            EXPECT_THROW(WholeMetreSpacing(row.text), EConvertError);
            EXPECT_FALSE(spacing) << "the rule reads " << value;
            continue;
        }
        std::string shown;
        EXPECT_NO_THROW(shown = WholeMetreSpacing(row.text));
        EXPECT_EQ(shown, row.shown);
        EXPECT_TRUE(spacing);
        const double below = std::floor(value);
        const double expected = value - below >= 0.5 ? below + 1 : below;
        EXPECT_EQ(shown, std::to_string(static_cast<long long>(expected)));
    }
}

} // namespace
