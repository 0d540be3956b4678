// Tests of the name rules of the GIS field mapping.
#include "project/gis/ImpExpMapper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ImpExpMapper, SplitStrCutsAtTheFirstSeparator)
{
    struct Row {
        const char* text;
        std::string first;
        std::string second;
    } rows[] = {
        {" Stand 1 ", " Stand 1 ", ""}, // no separator: unchanged
        {"Stand 1 ; 17 ", "Stand 1", "17"},
        {"a;b;c", "a", "b;c"},
        {";17", "", "17"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string first = "x", second = "x";
        SplitStr(";", row.text, first, second);
        EXPECT_EQ(first, row.first);
        EXPECT_EQ(second, row.second);
    }
}

TEST(ImpExpMapper, CombineStrJoinsANonEmptyId)
{
    std::string joined;
    CombineStr(" Stand 1 ", " 17", joined);
    EXPECT_EQ(joined, "Stand 1;17");
    CombineStr("Stand 1", "  ", joined);
    EXPECT_EQ(joined, "Stand 1");
    CombineStr("", "", joined);
    EXPECT_EQ(joined, "");
}

} // namespace
