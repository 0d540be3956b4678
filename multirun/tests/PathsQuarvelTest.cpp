// Tests of the task path file: loading the kernel folder's file, replacing and adding
// entries, writing "name value" lines with CR LF.
#include "multirun/PathsQuarvel.h"

#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using test_support::ReadBytes;
using test_support::TempFolder;

TEST(PathsQuarvel, LoadedEntriesAreReplacedAndWrittenInTheirOrder)
{
    TempFolder temp("quarvel-paths");
    temp.Write("kernel/pathsquarvel.TXT", "// comment\nParameter  ..\\Par\\Quarvel.par\r\n\r\nWaffen\tWaffen.txt\rLogdateipfad Log\n");
    CPathsQuarvel paths;
    EXPECT_FALSE(paths.SavePathsFile(temp.File("bin")));
    ASSERT_TRUE(paths.LoadPathsFile(temp.File("kernel")));
    EXPECT_EQ(paths.Value("parameter"), "..\\Par\\Quarvel.par");
    paths.SetValue("LOGDATEIPFAD", "../Log/");
    paths.SetValue("Plotpfad", "../Out/");
    std::filesystem::create_directory(temp.File("bin"));
    ASSERT_TRUE(paths.SavePathsFile(temp.File("bin/")));
    EXPECT_EQ(ReadBytes(temp.File("bin/PathsQuarvel.txt")),
              "Parameter ..\\Par\\Quarvel.par\r\nWaffen Waffen.txt\r\nLOGDATEIPFAD ../Log/\r\nPlotpfad ../Out/\r\n");
    EXPECT_FALSE(paths.SavePathsFile(temp.File("missing/")));
}

TEST(PathsQuarvel, AMissingFileLoadsNothing)
{
    TempFolder temp("quarvel-paths");
    CPathsQuarvel paths;
    EXPECT_FALSE(paths.LoadPathsFile(temp.Folder()));
    EXPECT_FALSE(paths.Loaded());
    paths.SetValue("Parameter", "x");
    EXPECT_EQ(paths.Value("Parameter"), "");
}

} // namespace
