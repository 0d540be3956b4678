// Test of the exchange's log request: it leaves the exchange's folders, names and items as
// they were and writes nothing into the project's folders.

#include "project/gis/ImportExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::TempFolder;

TEST(ImportExportGetLog, ChangesNothing)
{
    TempFolder temp("gislog");
    CImportExport engine;
    engine.SetProjectPathName(temp.File("Anlage/Anlage.wlp"));
    engine.SetImpPath(temp.File("import/"));
    engine.SetExpPath(temp.File("export/"));
    engine.mDoTopo = true;
    // Holds copies of the texts, so a change inside the engine cannot alter the values compared
    // later.
    const std::string names[] = {engine.ProjectName(), engine.ProjectPathName(),
                                 engine.ProjectDir(),  engine.ImpDir(),
                                 engine.ExpDir(),      engine.ImpExpDir(),
                                 engine.GisSaveFile(), engine.PrgPathName()};
    // Counts files and folders at every depth below the temporary folder, so an entry made in a
    // subfolder is noticed too.
    auto entries = [&] {
        int n = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(temp.Path());
             it != std::filesystem::recursive_directory_iterator(); ++it)
            ++n;
        return n;
    };
    // Taken after the setters, so anything they might create is not blamed on the log request.
    const int before = entries();

    engine.GetLog();

    // Must list the same getters in the same order as above, because the two arrays are compared
    // by index.
    const std::string after[] = {engine.ProjectName(), engine.ProjectPathName(),
                                 engine.ProjectDir(),  engine.ImpDir(),
                                 engine.ExpDir(),      engine.ImpExpDir(),
                                 engine.GisSaveFile(), engine.PrgPathName()};
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(after[i], names[i]) << i;
    // The items are checked in both states: one switched on by the test, one left off.
    EXPECT_TRUE(engine.mDoTopo);
    EXPECT_FALSE(engine.mDoProject);
    EXPECT_EQ(entries(), before);
}

} // namespace
