// Paths the programs cannot hold: line breaks and names over the file system's limit, for
// the path as it stands and for the names a run derives from its last component.
#include "platform/PathFaults.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using platform::PathFault;

TEST(PathFaults, LineBreaksAndNamesOverTheLimitAreFound)
{
    // "\xE4" is one byte inside the programs and two on disk.
    const std::string longest(NAME_MAX, 'n');
    struct Row {
        const char* name;
        std::string path;
        std::size_t suffix;
        PathFault fault;
    };
    const Row rows[] = {
        {"plain", "/daten/Projekt A/site.wlp", 23, PathFault::None},
        {"quotes, dollar, tab and a leading dash", "/d/-x '$(ls)';\t`a`/*?.wlp", 23, PathFault::None},
        {"LF in a folder", "/daten/Projekt\nA/site.wlp", 0, PathFault::LineBreak},
        {"CR at the end", "/daten/site.wlp\r", 0, PathFault::LineBreak},
        {"a name of the longest length", "/d/" + longest, 0, PathFault::None},
        {"a folder one byte longer", "/d/" + longest + "x/a.wlp", 0, PathFault::NameTooLong},
        {"a backslash separates", "d\\" + longest + "\\a", 0, PathFault::None},
        {"umlauts count twice on disk", "/d/" + std::string(128, '\xE4'), 0, PathFault::NameTooLong},
        {"127 umlauts fit", "/d/" + std::string(127, '\xE4'), 0, PathFault::None},
        // The stem and the derived tail together: 232 + 23 = 255 fits, 233 + 23 does not.
        {"derived names at the limit", "/d/" + std::string(232, 'p') + ".wlp", 23, PathFault::None},
        {"derived names one byte over", "/d/" + std::string(233, 'p') + ".wlp", 23, PathFault::NameTooLong},
        // The stem is counted as on disk too: 116 umlauts are 232 bytes and fit with 23 more,
        // 117 are 234 and do not, although the whole name (238 bytes) fits.
        {"derived names with umlauts at the limit", "/d/" + std::string(116, '\xE4') + ".wlp", 23, PathFault::None},
        {"derived names with umlauts over it", "/d/" + std::string(117, '\xE4') + ".wlp", 23, PathFault::NameTooLong},
        {"the extension is not part of the stem", "/d/" + std::string(232, 'p') + ".wlpwlpwlp", 23, PathFault::None},
        {"a folder derives nothing", "/d/" + std::string(250, 'p') + "/", 23, PathFault::None},
        {"empty", "", 23, PathFault::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::FaultOfPath(row.path, row.suffix), row.fault);
    }
}

TEST(PathFaults, ALineBreakIsShownOnTheLine)
{
    EXPECT_EQ(platform::PathShownOnOneLine("/a\r\nb/c\nd"), "/a\xB6\xB6" "b/c\xB6" "d");
}

} // namespace
