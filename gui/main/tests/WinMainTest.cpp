// The application's delivery of commands and its end: a math error in a command the event
// loop dispatches ends that command with error 12 in the exception display (an underflow is
// no error), and the built GUIquarvel whose X display goes away ends with an orderly error,
// without a signal or a message of the memory allocator.
#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/XClients.h"
#include "gui/main/tests/support/XvfbServer.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// Values the compiler cannot fold: the arithmetic happens in the command.
volatile double gLarge = 1e300;
volatile double gTiny = 1e-300;

// A receiver whose every event runs the calculation it is given, as a form's handler runs
// the front end's own calculations.
class CCalculatingObject : public QObject {
public:
    explicit CCalculatingObject(std::function<double()> calculation) : mCalculation(std::move(calculation)) {}
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        mResult = mCalculation();
        return true;
    }
    double mResult = -1.0;

private:
    std::function<double()> mCalculation;
};

class ApplicationCommands : public testing::Test {
protected:
    void SetUp() override { SetUiServices(&mUi); }
    void TearDown() override { SetUiServices(nullptr); }

    QApplication& mApp = TestApp();
    ScriptedUi mUi;
};

TEST_F(ApplicationCommands, AnOverflowEndsTheCommandWithErrorTwelveAnUnderflowGivesZero)
{
    struct Row {
        const char* name;
        std::function<double()> calculation;
        std::vector<std::string> boxes;
    };
    const Row rows[] = {
        {"overflow", [] { return gLarge * gLarge; }, {"CErr 12 (wdows_b, 87)"}},
        {"division by zero", [] { return 1.0 / (gTiny - gTiny); }, {"CErr 12 (wdows_b, 87)"}},
        {"logarithm of a negative number", [] { return std::log(-gLarge); }, {"CErr 12 (wdows_b, 87)"}},
        {"underflow", [] { return gTiny * gTiny; }, {}},
        {"plain arithmetic", [] { return gLarge / 7.0; }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mUi.boxes.clear();
        CCalculatingObject receiver(row.calculation);
        QEvent command(QEvent::User);
        const bool delivered = DeliverCommand([&] { return mApp.notify(&receiver, &command); });
        EXPECT_EQ(delivered, row.boxes.empty());
        std::vector<std::string> shown;
        for (const auto& box : mUi.boxes) {
            EXPECT_EQ(box.caption, GetExeBaseName());
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, row.boxes);
    }
    // The underflow's result is 0.0 and the program goes on with it.
    CCalculatingObject underflow([] { return gTiny * gTiny; });
    QEvent command(QEvent::User);
    EXPECT_TRUE(DeliverCommand([&] { return mApp.notify(&underflow, &command); }));
    EXPECT_EQ(underflow.mResult, 0.0);
}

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
