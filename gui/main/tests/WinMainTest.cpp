// The application's end: the built GUIquarvel whose X display goes away ends with an orderly
// error, without a signal or a message of the memory allocator.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/main/tests/support/XClients.h"
#include "gui/main/tests/support/XvfbServer.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// ---- The lost display

class LostDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = MissingXPrograms();
        if (!missing.empty())
            GTEST_SKIP() << "X programs missing: " << missing;
        // The example's program folder (its meteo lists, paths and tables) with the front end.
        const fs::path example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
        mRun = mTemp.File("run/");
        fs::copy(example / "Programm", mRun, fs::copy_options::recursive);
        const std::string program = std::string(QUARVEL_BIN_DIR) + "/GUIquarvel";
        ASSERT_TRUE(fs::exists(program)) << program << " is not built";
        fs::copy_file(program, mRun + "GUIquarvel");
        mServer = std::make_unique<XvfbServer>(1280, 1024, 24, mTemp.File("xvfb.log"));
        ASSERT_TRUE(mServer->Running()) << mServer->Failure();
    }

    std::string Output() const { return ReadBytes(mTemp.File("gui.out")); }

    TempFolder mTemp{"lost-display"};
    std::string mRun;
    std::unique_ptr<XvfbServer> mServer;
};

TEST_F(LostDisplay, TheFrontEndEndsWithAnOrderlyErrorWhenItsXServerGoes)
{
    XProgram frontEnd(mServer->Display(), {mRun + "GUIquarvel"}, mTemp.File("gui.out"), {"QT_QPA_PLATFORM=xcb"},
                      mTemp.Folder());
    ASSERT_TRUE(frontEnd.Started());
    // Running with its windows shown.
    ASSERT_TRUE(PollUntil(cGenerousLimitMs, [&] {
        return !VisibleWindows(mServer->Display()).empty() || !frontEnd.Running();
    }));
    ASSERT_TRUE(frontEnd.Running()) << Output();

    mServer.reset();
    const std::optional<int> code = frontEnd.Wait(cGenerousLimitMs);
    ASSERT_TRUE(code.has_value()) << "still running without its display";
    const std::string output = Output();
    // Exit code 1 as the platform plugin chose it; a signal would give 128 + its number.
    EXPECT_EQ(*code, 1) << output;
    for (const char* word : {"malloc", "free(", "corruption", "double free", "Sanitizer", "Aborted"})
        EXPECT_EQ(output.find(word), std::string::npos) << word << "\n" << output;
}

} // namespace
