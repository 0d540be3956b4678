// The front end's own commands run with the math-error hook: a menu item whose handler
// overflows, divides by zero or takes the logarithm of a negative number ends with error 12
// in the exception display; an underflow gives 0.0 and the command goes on.
#include <gtest/gtest.h>

#include <QAction>
#include <QObject>

#include <cfenv>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/WinMain.h"

namespace {

using namespace test_support;

// Values the compiler cannot fold: the arithmetic happens in the command.
volatile double gLarge = 1e300;
volatile double gTiny = 1e-300;

class CommandMathErrors : public testing::Test {
protected:
    void SetUp() override { SetUiServices(&mUi); }
    void TearDown() override { SetUiServices(nullptr); }

    QApplication& mApp = TestApp();
    ScriptedUi mUi;
};

TEST_F(CommandMathErrors, AMenuCommandEndsWithErrorTwelveOnAMathErrorAndGoesOnAfterAnUnderflow)
{
    struct Row {
        const char* name;
        std::function<double()> calculation;
        bool endsWithError;
    };
    const Row rows[] = {
        {"overflow", [] { return gLarge * gLarge; }, true},
        {"division by zero", [] { return 1.0 / (gTiny - gTiny); }, true},
        {"logarithm of a negative number", [] { return std::log(-gLarge); }, true},
        {"underflow", [] { return gTiny * gTiny; }, false},
        {"plain arithmetic", [] { return gLarge / 7.0; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mUi.boxes.clear();
        QObject form;
        QAction item(&form);
        double result = -1.0;
        bool reachedTheEnd = false;
        ConnectCommand(&item, &form, [&] {
            result = row.calculation();
            reachedTheEnd = true;
        });
        item.trigger();
        // The calculation's own statement finishes; the check follows at the command's end.
        EXPECT_TRUE(reachedTheEnd);
        std::vector<std::string> shown;
        for (const auto& box : mUi.boxes) {
            EXPECT_EQ(box.caption, GetExeBaseName());
            shown.push_back(box.text);
        }
        const std::vector<std::string> expected =
            row.endsWithError ? std::vector<std::string>{"CErr 12 (wdows_b, 87)"} : std::vector<std::string>{};
        EXPECT_EQ(shown, expected);
        if (!row.endsWithError) {
            EXPECT_EQ(result, row.calculation());
        }
    }
}

TEST_F(CommandMathErrors, AnUnderflowGivesZero)
{
    QObject form;
    QAction item(&form);
    double result = -1.0;
    ConnectCommand(&item, &form, [&] { result = gTiny * gTiny; });
    item.trigger();
    EXPECT_EQ(result, 0.0);
    EXPECT_TRUE(mUi.boxes.empty());
}

TEST_F(CommandMathErrors, FlagsRaisedBeforeTheCommandAreNotItsOwn)
{
    // Raised by code outside the command (Qt's own, say): no error for the command.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
    QObject form;
    QAction item(&form);
    bool ran = false;
    ConnectCommand(&item, &form, [&] { ran = true; });
    item.trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(mUi.boxes.empty());
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST_F(CommandMathErrors, AnExceptionOfTheCommandIsShownAndTheProgramGoesOn)
{
    QObject form;
    QAction item(&form);
    ConnectCommand(&item, &form, [] { throw CErr(3, "Main", 5); });
    item.trigger();
    ASSERT_EQ(mUi.boxes.size(), 1U);
    EXPECT_EQ(mUi.boxes[0].text, "CErr 3 (Main, 5)");
}

} // namespace
