// The path file is put in place whole: written beside its name, flushed to the disk, renamed
// over it and its folder flushed, so that a power loss after a save finds the old path file
// or the new one, never an empty one.
#include "gui/core/PathsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/tests/support/ScriptedUi.h"
#include "platform/DiskFlush.h"
#include "platform/TempFiles.h"
#include "platform/tests/support/TempFolder.h"

namespace {

std::vector<std::string> gPathsFileDiskEvents;

void RecordPathsFileDiskEvent(std::string_view event, const std::string& name)
{
    gPathsFileDiskEvents.push_back(std::string(event) + " " + name);
}

TEST(PathsFileFlush, ThePathFileIsFlushedBeforeItIsPutInPlace)
{
    test_support::TempFolder temp{"quarvel-paths-flush"};
    const std::string program = temp.Folder();
    temp.Write("Paths.txt", "/alt/\r\n/kernel/\r\n");
    temp.Write("Projekt/.keep", "");
    const std::string temporary = platform::TemporaryName(program + "Paths.txt");
    test_support::ScriptedUi ui;
    gPathsFileDiskEvents.clear();
    platform::SetDiskEventObserverForTests(&RecordPathsFileDiskEvent);
    const bool written = WritePathsFile(program, program + "Projekt/", program);
    platform::SetDiskEventObserverForTests(nullptr);
    ASSERT_TRUE(written);
    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_FALSE(gPathsFileDiskEvents.empty());
    // The temporary flushed is the path file's, under a name no one can foresee.
    const std::string flushed = gPathsFileDiskEvents.front().substr(std::string_view("flush ").size());
    EXPECT_EQ(platform::PlainTemporaryName(flushed), temporary);
    EXPECT_NE(flushed, temporary);
    EXPECT_EQ(gPathsFileDiskEvents, (std::vector<std::string>{"flush " + flushed, "rename " + program + "Paths.txt",
                                                              "flush folder " + program}));
    EXPECT_EQ(test_support::ReadBytes(program + "Paths.txt"), program + "Projekt/\r\n" + program + "\r\n");
}

} // namespace
