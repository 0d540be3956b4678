/*
 * Starts the running test binary a second time, with a filter for one case, inside an X server and
 * window manager built for that call, and judges the child by its exit code.
 */
#include "gui/main/tests/support/ChildOnDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "gui/dataentry/tests/support/QtLeakSuppressions.h"
#include "gui/main/tests/support/XClients.h"
#include "gui/main/tests/support/XvfbServer.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

void RunChildCaseUnderWindowManager(const std::string& tempName, const std::string& childCase,
                                    const std::string& childVariable, int width, int height)
{
    const std::string missing = MissingXPrograms() + " " + MissingPrograms({"openbox"});
    // The two lists are joined by one space, so exactly " " means that both are empty.
    if (missing != " ")
        GTEST_SKIP() << "X programs missing: " << missing;
    TempFolder temp(tempName);
    XvfbServer server(width, height, 24, temp.File("xvfb.log"));
    ASSERT_TRUE(server.Running()) << server.Failure();
    WindowManager manager(server.Display(), temp.File("openbox.log"));
    ASSERT_TRUE(manager.Running()) << manager.Failure();

    // The resolved path replaces the link because the child works in another folder and needs a
    // full program path.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    XProgram child(server.Display(), {self, "--gtest_also_run_disabled_tests", "--gtest_filter=" + childCase},
                   temp.File("child.out"),
                   {"QT_QPA_PLATFORM=xcb", childVariable + "=1", LeakSuppressionsForChild(temp)},
                   temp.Folder());
    ASSERT_TRUE(child.Started());
    // No value means the child outlived the limit, so this is checked before the code is read.
    const std::optional<int> code = child.Wait(cGenerousLimitMs);
    ASSERT_TRUE(code.has_value()) << "the child still runs";
    EXPECT_EQ(*code, 0) << ReadBytes(temp.File("child.out"));
}

std::unique_ptr<QApplication> StartChildApplication()
{
    // QApplication keeps references to argc and argv, so they are static and outlive this
    // function.
    static int argc = 1;
    static char name[] = "gui_main_tests";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace test_support
