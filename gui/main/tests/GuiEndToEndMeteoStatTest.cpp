// The front end as a user meets it with weather situations from the statistics: the built
// GUIquarvel on its own X display, in a run folder made like the run script's (the programs,
// the kernel's tables and the weather statistics beside them, the example project below),
// driven by the keyboard through xdotool. The weather page is chosen in the page menu,
// "Meteostatistiken verwenden" opens the weather dialog, a minimum coverage of the day is
// typed and the proposed situations are taken; a point calculation with "meteo" then computes
// the example with them. The test reads the kernel's result files: every situation the
// project now holds names a statistics profile file of the program folder, the kernel read
// all of them without a file warning, and every receiver has its level from every source.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/tests/support/QtLeakSuppressions.h"
#include "gui/main/tests/support/ExampleRunFolder.h"
#include "gui/main/tests/support/XClients.h"
#include "gui/main/tests/support/XvfbServer.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/TextLines.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// The page menu's entry of the weather situations: the fourteenth page.
constexpr int cMeteoPageEntry = 13;
const std::string cWeatherDialog = "Zusammenstellung der Wettersituationen";

std::string E2mUtf8(const Alangu& row)
{
    return platform::Cp1252ToUtf8(row[0]);
}

bool E2mAnyPopup(const std::vector<RWindow>& windows)
{
    return std::any_of(windows.begin(), windows.end(), [](const RWindow& w) { return w.overrideRedirect; });
}

class GuiEndToEndMeteoStat : public testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        if (const std::string tools = MissingXPrograms(); !tools.empty())
            GTEST_SKIP() << "X programs missing: " << tools;
        const std::string missing = front_end_test::MakeExampleRunFolder(
            mRun, {"GUIquarvel", "quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"});
        ASSERT_TRUE(missing.empty()) << "not built:" << missing;
        mServer = std::make_unique<XvfbServer>(1600, 1200, 24, mTemp.File("xvfb.log"));
        ASSERT_TRUE(mServer->Running()) << mServer->Failure();
        mFrontEnd = std::make_unique<XProgram>(
            mServer->Display(), std::vector<std::string>{mRun + "GUIquarvel", mProject}, mTemp.File("gui.out"),
            std::vector<std::string>{"QT_QPA_PLATFORM=xcb", test_support::LeakSuppressionsForChild(mTemp)},
            mTemp.Folder());
        ASSERT_TRUE(mFrontEnd->Started());
    }

    // Polls the windows until `done` holds for them; a failure when the front end ends first,
    // or when a titled window comes up that `allowed` does not know (a box nobody expects).
    testing::AssertionResult WaitFor(const std::string& step, const std::function<bool(const std::vector<RWindow>&)>& done,
                                     const std::vector<std::string>& allowed)
    {
        std::string stranger;
        bool ended = false;
        const bool reached = PollUntil(cGenerousLimitMs, [&] {
            mWindows = VisibleWindows(mServer->Display());
            for (const RWindow& w : mWindows)
                if (!w.overrideRedirect && !w.title.empty() && w.title.rfind(mRun + "quarvel_Kernel", 0) != 0 &&
                    std::find(allowed.begin(), allowed.end(), w.title) == allowed.end())
                    stranger = w.title;
            ended = !mFrontEnd->Running();
            return !stranger.empty() || ended || done(mWindows);
        });
        std::string shown;
        for (const RWindow& w : mWindows)
            shown += "\n  \"" + w.title + "\"";
        if (!stranger.empty())
            return testing::AssertionFailure() << step << ": unexpected window \"" << stranger << "\"" << shown;
        if (ended)
            return testing::AssertionFailure() << step << ": the front end ended\n" << ReadBytes(mTemp.File("gui.out"));
        if (!reached)
            return testing::AssertionFailure() << step << ": not reached" << shown;
        return testing::AssertionSuccess();
    }

    bool Shown(const std::string& title) const { return !WindowsTitled(mWindows, title).empty(); }

    // Turns to the window once it is shown, as a user clicks it, and presses the keys one
    // after the other.
    void PressIn(const std::string& title, const std::vector<std::string>& keys)
    {
        ASSERT_TRUE(WaitFor("to " + title, [&](const auto&) { return Shown(title); }, mAllowed));
        const std::vector<RWindow> titled = WindowsTitled(mWindows, title);
        ASSERT_TRUE(FocusWindow(mServer->Display(), titled.front().id)) << title;
        for (const std::string& key : keys)
            ASSERT_TRUE(PressKey(mServer->Display(), key)) << key;
    }

    // The first field of every stage's status file written so far.
    std::vector<std::string> Statuses() const
    {
        std::vector<std::string> statuses;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(mRun + "example/Ausgabe/Status", error)) {
            const std::string status = ReadBytes(entry.path());
            statuses.push_back(status.substr(0, status.find('\t')));
        }
        return statuses;
    }
    bool Aborted() const
    {
        const std::vector<std::string> statuses = Statuses();
        return std::find(statuses.begin(), statuses.end(), msg1314.Text()) != statuses.end();
    }
    bool Finished() const
    {
        return ReadBytes(mRun + "example/Ausgabe/Status/SchiessanlageFinalStatus.txt").starts_with(msg1313.Text());
    }

    TempFolder mTemp{"gui-end-to-end-meteostat"};
    const std::string mRun = mTemp.File("run/");
    const std::string mProject = front_end_test::ExampleProjectIn(mRun);
    std::unique_ptr<XvfbServer> mServer;
    std::unique_ptr<XProgram> mFrontEnd;
    std::vector<RWindow> mWindows;
    // The titles of the windows the session may show.
    std::vector<std::string> mAllowed;
};

TEST_F(GuiEndToEndMeteoStat, SituationsFromTheStatisticsAreComputedWithMeteo)
{
    const std::string browser = E2mUtf8(msg8637);
    const std::string runDialog = E2mUtf8(msg8239);
    mAllowed = {mProject,   browser,        "Zusatzinformationen", "Benutzerinformation", "QuarvelGUI",
                "GUIquarvel", cWeatherDialog, runDialog,             E2mUtf8(msg8481)};
    const std::vector<std::string>& windows = mAllowed;
    ASSERT_TRUE(WaitFor("start", [&](const auto&) { return Shown(mProject) && Shown(browser); }, windows));

    // "Seite" (Alt+S), its entry of the weather situations.
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, {"alt+s"}));
    ASSERT_TRUE(WaitFor("page menu", E2mAnyPopup, windows));
    for (int i = 0; i < cMeteoPageEntry; ++i)
        ASSERT_TRUE(PressKey(mServer->Display(), "Down"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    ASSERT_TRUE(WaitFor("weather page", [](const auto& w) { return !E2mAnyPopup(w); }, windows));

    // In the browser the focus starts on its first button; the page's last control,
    // "Meteostatistiken verwenden", lies one step back from there.
    ASSERT_NO_FATAL_FAILURE(PressIn(browser, {"shift+Tab", "space"}));
    ASSERT_TRUE(WaitFor("weather dialog", [&](const auto&) { return Shown(cWeatherDialog); }, windows));
    // From the list of areas two steps to the minimum coverage of the day: 20 %; then back past
    // the lists to "Übernehmen".
    ASSERT_NO_FATAL_FAILURE(PressIn(cWeatherDialog, {"Tab", "Tab", "ctrl+a"}));
    ASSERT_TRUE(TypeText(mServer->Display(), "20"));
    ASSERT_NO_FATAL_FAILURE(PressIn(cWeatherDialog, {"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
    ASSERT_TRUE(WaitFor("situations taken", [&](const auto&) { return !Shown(cWeatherDialog); }, windows));

    // "Berechnung" (Alt+R), "Immissionpegel..." (Return); in the dialog "meteo" (its first
    // box that can change, Space) and "Berechnen" (Alt+B).
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, {"alt+r"}));
    ASSERT_TRUE(WaitFor("menu Berechnung", E2mAnyPopup, windows));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    ASSERT_TRUE(WaitFor("run dialog", [&](const auto&) { return Shown(runDialog); }, windows));
    ASSERT_NO_FATAL_FAILURE(PressIn(runDialog, {"space", "alt+b"}));
    const auto kernelWindow = [&](const RWindow& w) { return w.title.rfind(mRun + "quarvel_Kernel", 0) == 0; };
    // Until the front end's windows are back after the kernel's end; an aborted stage ends
    // the wait at once (the kernel's window stays open for the user to read).
    ASSERT_TRUE(WaitFor("run",
                        [&](const auto& w) {
                            return Aborted() || (Finished() && std::none_of(w.begin(), w.end(), kernelWindow) &&
                                                 !Shown(runDialog) && Shown(mProject));
                        },
                        windows));
    ASSERT_FALSE(Aborted()) << ReadBytes(mRun + "example/Ausgabe/Log/SchiessanlageErr.txt");

    // The project the kernel computed, appended to its results: the taken situations, each
    // with a statistics profile of the program folder.
    const std::string results = mRun + "example/Ausgabe/Resultate/Schiessanlage_";
    const std::string mark = "\xA8";
    for (const char* period : {"Day", "Eve"}) {
        SCOPED_TRACE(period);
        const std::string result = ReadBytes(results + period + ".wlr");
        int situations = -1, fileWarnings = -1, profiles = 0, rows = 0;
        std::string arguments;
        std::vector<double> dayShares;
        for (const std::string& line : TextLines(result)) {
            const std::vector<std::string> f = TabSeparatedFields(line);
            if (line.starts_with("Anzahl Meteosituationen:"))
                situations = std::stoi(line.substr(line.find(':') + 1));
            else if (line.starts_with("Warnungen zu Dateien:"))
                fileWarnings = std::stoi(line.substr(line.find(':') + 1));
            else if (line.starts_with("Kommandozeilenparameter:"))
                arguments = line.substr(line.find(':') + 1);
            else if (f.size() == 2 && f[0] == mark + "MeteoFile" + mark) {
                const std::string file = f[1].substr(0, f[1].find(mark));
                EXPECT_TRUE(file.starts_with("SP_")) << file;
                EXPECT_TRUE(fs::is_regular_file(mRun + "meteo/" + file)) << file;
                ++profiles;
            } else if (f.size() == 2 && f[0] == mark + "Haeuf_Tag" + mark) {
                dayShares.push_back(std::stod(f[1]));
            } else if (f.size() == 10 && f[0].starts_with("EP")) {
                EXPECT_GT(std::stod(f[8]), 10.0) << line;
                ++rows;
            }
        }
        std::istringstream words(arguments);
        std::string kind, modes;
        words >> kind >> modes;
        // The front end names the run's kind and modes in lower case.
        EXPECT_EQ(kind, "p");
        EXPECT_NE(modes.find('m'), std::string::npos) << arguments;
        EXPECT_GE(profiles, 1);
        EXPECT_EQ(situations, profiles);
        // The most frequent situations up to the typed coverage of the day: the last one taken
        // reaches it.
        ASSERT_EQ(dayShares.size(), static_cast<std::size_t>(profiles));
        double day = 0;
        for (const double share : dayShares)
            day += share;
        EXPECT_GE(day, 0.2 - 1e-6);
        EXPECT_LT(day - dayShares.back(), 0.2);
        EXPECT_EQ(fileWarnings, 0);
        EXPECT_EQ(rows, 18) << "six receivers, three sources";
    }

    // "Datei" (Alt+D), "Beenden" (Up, Return); "Nein" when it asks to save.
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, {"alt+d", "Up", "Return"}));
    const std::string quitBox = E2mUtf8(msg8481);
    PollUntil(10000, [&] {
        mWindows = VisibleWindows(mServer->Display());
        return !mFrontEnd->Running() || Shown(quitBox);
    });
    if (mFrontEnd->Running()) {
        ASSERT_NO_FATAL_FAILURE(PressIn(quitBox, {"alt+n"}));
    }
    EXPECT_EQ(mFrontEnd->Wait(cGenerousLimitMs), 0) << ReadBytes(mTemp.File("gui.out"));
}

} // namespace
