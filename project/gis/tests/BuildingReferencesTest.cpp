// The look-up of the building a receiver names: the same verdict as a walk over all buildings
// with the rule of references (SameNameOrId), for the references that matter (name and id,
// either alone, case, blanks around the parts, empty parts, letters beyond a to z).
#include "project/gis/BuildingReferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextRules.h"

namespace {

// The verdict of the walk the look-up replaces.
bool NamedByWalk(const std::vector<std::string>& buildings, const std::string& reference)
{
    for (const std::string& building : buildings) {
        if (SameNameOrId(building, reference))
            return true;
    }
    return false;
}

const std::vector<std::string> kBuildings = {
    "Haus A;3", "Scheune Sonnhalde;17", "  Stall ; 8 ", "Wohnhaus", ";44", "Werkstatt;", "",
    ";", "  ", "Geb\xE4ude S\xFC" "d;102", "Chalet;x7", "Chalet 2;x7"};

const std::vector<std::string> kReferences = {
    "Haus A;3", "haus a;3", "HAUS A", "Haus A;99", "anderes;3", ";3", "3", "Scheune Sonnhalde",
    "scheune sonnhalde ; 0", "Stall", " stall ;", ";8", "8", "Wohnhaus;1", "wohnhaus", ";44", "44",
    "Werkstatt", "Werkstatt;44", ";", "", "   ", "Geb\xE4ude S\xFC" "d", "GEB\xC4UDE S\xDC" "D;1",
    "geb\xE4ude s\xFC" "d;0", ";102", "x7", "X7", "Chalet 2", "Chalet 3;y", "Haus", "Haus A;3;4",
    "Haus A;", "Stall;8;9"};

TEST(BuildingReferences, AReceiversBuildingIsFoundAsTheWalkOverAllBuildingsFindsIt)
{
    const CBuildingReferences known(kBuildings);
    for (const std::string& reference : kReferences)
        EXPECT_EQ(known.Names(reference), NamedByWalk(kBuildings, reference)) << '"' << reference << '"';
    // The table holds both verdicts, so that the comparison says something.
    int named = 0;
    for (const std::string& reference : kReferences)
        named += NamedByWalk(kBuildings, reference) ? 1 : 0;
    EXPECT_GT(named, 5);
    EXPECT_LT(named, static_cast<int>(kReferences.size()) - 5);
}

TEST(BuildingReferences, WithoutBuildingsNoReferenceIsNamed)
{
    const CBuildingReferences none({});
    for (const std::string& reference : kReferences)
        EXPECT_FALSE(none.Names(reference)) << '"' << reference << '"';
}

TEST(BuildingReferences, EachReferenceOfManyBuildingsIsFoundAsTheWalkFindsIt)
{
    // Every building as a reference to itself, by name and by id alone, and unknown ones.
    std::vector<std::string> buildings;
    for (int b = 0; b < 120; ++b)
        buildings.push_back("Haus " + std::to_string(b) + ";" + std::to_string(1000 + 3 * b));
    const CBuildingReferences known(buildings);
    for (int r = 0; r < 130; ++r) {
        for (const std::string& reference :
             {"haus " + std::to_string(r), ";" + std::to_string(1000 + r), "Haus " + std::to_string(r) + ";0"})
            EXPECT_EQ(known.Names(reference), NamedByWalk(buildings, reference)) << '"' << reference << '"';
    }
}

} // namespace
