// The catalogue reader's look-up by identification: an identification is a key of projects,
// so one that differs only in the case of its letters names another weapon. Catalogues cut
// from the team's weapon file with identifications changed.
#include "gui/core/GrBal_b.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/tests/support/TempFolder.h"

namespace {

const std::string kFindCaseTeamFile =
    std::string(QUARVEL_TEST_DATA) + "/../../../../acoustics/tests/data/Waffen.txt";

// The team's weapon file as lines, each identification line "ID\t<from>" renamed to
// "ID\t<to>".
std::string FindCaseCatalogue(test_support::TempFolder& folder, const std::string& from, const std::string& to)
{
    std::ifstream in(kFindCaseTeamFile, std::ios::binary);
    std::string text;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "ID\t" + from)
            line = "ID\t" + to;
        text += line + "\r\n";
    }
    return folder.Write("Waffen_" + to + ".txt", text);
}

TEST(BalelFindCase, OnlyTheIdentificationWithTheSameCaseIsFound)
{
    test_support::TempFolder folder;
    // The first weapon (GEW90, model 1) renamed to "mg12": the second one, MG12, is model 2.
    const std::string twins = FindCaseCatalogue(folder, "GEW90", "mg12");
    const std::string unchanged = FindCaseCatalogue(folder, "none", "none");
    const struct {
        const char* name;
        std::string file;
        std::string id;
        bool found;
        int32_t model; // of the weapon found
    } rows[] = {
        {"exact", unchanged, "GEW90", true, 1},
        {"lower case of an upper-case identification", unchanged, "gew90", false, 0},
        {"mixed case", unchanged, "Mg12", false, 0},
        {"upper case, a lower-case twin before it", twins, "MG12", true, 2},
        {"the lower-case twin itself", twins, "mg12", true, 1},
        {"the renamed weapon's old identification", twins, "GEW90", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CBalel balel;
        balel.Open(row.file);
        bool found = !row.found;
        balel.Find(row.id, found);
        EXPECT_EQ(found, row.found);
        if (row.found) {
            EXPECT_EQ(balel.GetId(), row.id);
            EXPECT_EQ(balel.GetModel(), row.model);
        }
    }
}

} // namespace
