// The refusal of a path the programs cannot hold: the cause named in the run's language,
// then the path as the programs hold it (a line break shown on the line, a lost character
// as "?").
#include "foundation/PathRefusal.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"

namespace {

class PathRefusalTest : public ::testing::Test {
protected:
    void TearDown() override { gLang = 0; }
};

TEST_F(PathRefusalTest, TheCauseIsNamedInTheRunsLanguageWithThePath)
{
    const std::string tooLong = "/d/" + std::string(233, 'p') + ".wlp";
    for (int32_t lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        gLang = lang;
        struct Row {
            const char* name;
            std::string refusal;
            std::string expected;
        };
        const Row rows[] = {
            {"can be held", PathRefusal("/d/Pl\xE4tz 'a'/site.wlp", 23), ""},
            {"line break", PathRefusal("/d/a\nb/site.wlp"), msg1101a.Text() + "/d/a\xB6" "b/site.wlp"},
            {"lost character", PathRefusal("/d/?\xF3" "d?/site.wlp", 0, false), msg1101b.Text() + "/d/?\xF3" "d?/site.wlp"},
            {"a line break before the lost character", PathRefusal("/d/?\n", 0, false), msg1101a.Text() + "/d/?\xB6"},
            {"derived names too long", PathRefusal(tooLong, 23), Format(msg1101c, {255}) + tooLong},
            {"the stem alone fits", PathRefusal(tooLong), ""},
            {"from a dialog: Greek", Utf8PathRefusal("/d/\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1/a.wlp"),
             msg1101b.Text() + "/d/??????" "/a.wlp"},
            {"from a dialog: umlauts", Utf8PathRefusal("/d/Pl\xC3\xA4tz/a.wlp", 23), ""},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(row.refusal, row.expected);
        }
    }
}

// The console line of a path that lost a letter on its way in: the same words, in UTF-8, and
// the path as it was given, each line break as a pilcrow.
TEST_F(PathRefusalTest, APathThatLostALetterIsShownAsGiven)
{
    gLang = 1;
    const std::string lost = platform::Cp1252ToUtf8(msg1101b.Text());
    EXPECT_EQ(PathRefusalAsGiven("/d/?\xF3" "d?/a.wlp", "/d/\xC5\x81\xC3\xB3" "d\xC5\xBA/a.wlp"),
              lost + "/d/\xC5\x81\xC3\xB3" "d\xC5\xBA/a.wlp");
    EXPECT_EQ(PathRefusalAsGiven("/d/?\n?\r/a.wlp", "/d/\xE6\x97\xA5\n\xE6\x9C\xAC\r/a.wlp"),
              platform::Cp1252ToUtf8(msg1101a.Text()) + "/d/\xE6\x97\xA5\xC2\xB6\xE6\x9C\xAC\xC2\xB6/a.wlp");
}

} // namespace
