// Tests of the folder-listing helpers: the caseless match that the input-file look-up and the
// tree search share. Listings are built in code; names are system bytes (UTF-8).
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::EntryKind;
using platform::FolderEntry;

TEST(Folders, UniqueCaselessEntryMatchesOneEntryOnly)
{
    const std::vector<FolderEntry> entries = {
        {"Data.TXT", EntryKind::File},
        {"Twin.txt", EntryKind::File},
        {"twin.TXT", EntryKind::File},
        {"L\xC3\xA4rm", EntryKind::Folder},
        {"L\xC3\x84RM", EntryKind::Folder},
        {"Sub", EntryKind::Folder},
    };
    struct Row {
        const char* name;
        std::string wanted;
        const char* found; // nullptr: no match
    };
    const Row rows[] = {
        {"exact", "Data.TXT", "Data.TXT"},
        {"other case", "data.txt", "Data.TXT"},
        {"folder", "SUB", "Sub"},
        {"two matches are none", "TWIN.TXT", nullptr},
        // Only a-z and A-Z fold; the bytes of a UTF-8 umlaut must agree exactly, so the
        // small and the capital umlaut each find their own folder.
        {"small umlaut", "l\xC3\xA4RM", "L\xC3\xA4rm"},
        {"capital umlaut", "l\xC3\x84rm", "L\xC3\x84RM"},
        {"prefix is no match", "Data", nullptr},
        {"longer name is no match", "Data.TXT2", nullptr},
        {"empty name", "", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FolderEntry* match = platform::UniqueCaselessEntry(entries, row.wanted);
        if (row.found == nullptr) {
            EXPECT_EQ(match, nullptr);
        } else {
            ASSERT_NE(match, nullptr);
            EXPECT_EQ(match->name, row.found);
        }
    }
    EXPECT_EQ(platform::UniqueCaselessEntry({}, "x"), nullptr);
}

} // namespace
