// Tests of the parts by which a reference "name;id" names a thing: what NameAndIdParts gives
// and that two references match by SameNameOrId exactly when a part of each is equal.
#include "base/TextRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextRules, NameAndIdPartsAreTrimmedAndFolded)
{
    struct Row {
        const char* reference;
        bool matchable;
        const char* name;
        const char* id;
    };
    const Row rows[] = {
        {" 1234 ; Haus a ", true, "1234", "HAUS A"},
        {"Haus C", true, "HAUS C", "HAUS C"},   // without ";" both parts are the whole
        {";Haus A", true, ";HAUS A", ";HAUS A"}, // and with it first
        {"1234;", true, "1234", ""},
        {" ; ", true, ";", ";"},                // a lone ";" is a whole reference
        {" x; ", true, "X", ""},
        {"", false, "", ""},
        {"Sch\xFCtz;\xE4", true, "SCH\xFCTZ", "\xE4"}, // umlauts as they stand
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reference);
        std::string name = "x", id = "y";
        EXPECT_EQ(NameAndIdParts(row.reference, name, id), row.matchable);
        EXPECT_EQ(name, row.name);
        EXPECT_EQ(id, row.id);
    }
}

TEST(TextRules, ReferencesMatchWhenANonEmptyPartIsEqual)
{
    const char* const references[] = {"1234;Haus A", "1234", "haus a", "5678;Haus A", "1234;", "5678;", " ; ",
                                      "", "Haus B", ";Haus A"};
    for (const char* a : references) {
        for (const char* b : references) {
            SCOPED_TRACE(std::string(a) + " | " + b);
            std::string a1, a2, b1, b2;
            const bool parts = NameAndIdParts(a, a1, a2) && NameAndIdParts(b, b1, b2);
            const bool expected = parts && ((!a1.empty() && a1 == b1) || (!a2.empty() && a2 == b2));
            EXPECT_EQ(SameNameOrId(a, b), expected);
        }
    }
    EXPECT_TRUE(SameNameOrId("1234;Haus A", "haus a"));
    EXPECT_FALSE(SameNameOrId("1234;", "5678;"));
}

} // namespace
