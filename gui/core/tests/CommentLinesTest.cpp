// The comment's line form: "\n" (backslash, n) between lines, none at the end; a "\n" typed as
// text reads back as typed.
#include "gui/core/CommentLines.h"

#include <gtest/gtest.h>

namespace {

TEST(CommentLines, SplitAndJoinTable)
{
    using Lines = std::vector<std::string>;
    struct Row {
        const char* name;
        std::string text;
        Lines lines;
        std::string joined;  // LinesToComment(lines)
    };
    const Row rows[] = {
        {"two lines", "erste\\nzweite", {"erste", "zweite"}, "erste\\nzweite"},
        {"single character after the last break", "ab\\nc", {"ab", "c"}, "ab\\nc"},
        {"one character", "x", {"x"}, "x"},
        {"no break", "Kein Umbruch", {"Kein Umbruch"}, "Kein Umbruch"},
        {"empty", "", {}, ""},
        {"break at the very end adds no line", "a\\n", {"a"}, "a"},
        {"empty line inside", "a\\n\\nb", {"a", "", "b"}, "a\\n\\nb"},
        {"a lone backslash stays", "C:\\\\temp\\x", {"C:\\\\temp\\x"}, "C:\\\\temp\\x"},
        {"a real line feed is text", "a\nb", {"a\nb"}, "a\nb"},
        // A "\n" typed as text: its backslash doubled, so that it reads back as typed.
        {"a typed backslash and n", "C:\\\\neu\\ndatei", {"C:\\neu", "datei"}, "C:\\\\neu\\ndatei"},
        {"two typed backslashes before n", "a\\\\\\\\n", {"a\\\\n"}, "a\\\\\\\\n"},
        {"a backslash at the end of a line", "a\\\\\\nb", {"a\\", "b"}, "a\\\\\\nb"},
        {"a backslash at the end of the last line", "a\\", {"a\\"}, "a\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CommentToLines(row.text), row.lines);
        EXPECT_EQ(LinesToComment(row.lines), row.joined);
    }
}

} // namespace
