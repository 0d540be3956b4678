// The front end as the user meets it: the built GUIquarvel on its own X display, in a run
// folder made like the run script's (the programs, the kernel's tables, "Version.txt",
// "Paths.txt" and the example project), started with the example on its command line and
// driven by the keyboard alone through xdotool: a point calculation with "basic", the
// information window closed, the program ended without saving. Between the steps the test
// reads the window list (every window must be one the step expects), the files the kernel
// writes and two screenshots: the window layout with the information memo, and the map with
// the picture's frame and the receivers and muzzles in their groups' colours. A second
// session computes the receiver points and the noise map and rates both by annex 7 and annex 9
// through the rating dialog, whose file choosers open in the folder of the kernel's results,
// exports the project with its five rating files and its annex-9 operating data into the
// default export folder of a fresh set-up and imports it back from the default import folder
// into the default project folder, the operating data unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/OperationData.h"
#include "formats/WlpData.h"
#include "formats/geotiff/TIFFGraphic.h"
#include "gui/dataentry/tests/support/QtLeakSuppressions.h"
#include "gui/main/tests/support/XClients.h"
#include "gui/main/tests/support/XvfbServer.h"
#include "gui/main/tests/support/XwdImage.h"
#include "platform/CodePage.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/TextLines.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

const std::string cMark = "\xA8";

// The colour of the picture's frame (the example's map picture is made with it).
constexpr RRgb cFrameColour{0, 200, 200};
// Default pens of the receivers and the sources: VCL colours, red in the low byte.
constexpr int32_t cReceiverColour = 16728073;
constexpr int32_t cSourceColour = 255;
// How far from its computed place a point's symbol may be found: rounding of the picture's
// scale and the symbol's own size.
constexpr double cPointTolerance = 8.0;

RRgb FromVclColour(int32_t colour)
{
    return RRgb{colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

std::string Utf8(const Alangu& row)
{
    return platform::Cp1252ToUtf8(row[0]);
}

struct RPoint {
    double x = 0;
    double y = 0;
};

// The first two numbers of a point field of every element of a group, from the project's
// tagged text.
std::vector<RPoint> GroupPoints(const std::string& project, const std::string& group, const std::string& field)
{
    std::vector<RPoint> points;
    std::string current;
    const std::string key = cMark + field + cMark + "\t";
    for (const std::string& line : test_support::TextLines(project)) {
        if (line.rfind(cMark + cMark + cMark, 0) == 0) {
            current = line.substr(3);
        } else if (current == group && line.rfind(key, 0) == 0) {
            std::istringstream values(line.substr(key.size()));
            RPoint point;
            values >> point.x >> point.y;
            points.push_back(point);
        }
    }
    return points;
}

// The header of an ESRI grid: ncols, nrows, xllcorner, yllcorner, cellsize.
std::map<std::string, double> GridHeader(const std::string& file)
{
    std::map<std::string, double> header;
    const std::vector<std::string> lines = test_support::TextLines(ReadBytes(file));
    for (std::size_t i = 0; i < 6 && i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string name;
        double value = 0;
        if (words >> name >> value)
            header[name] = value;
    }
    return header;
}

// The column `column` of the row that begins with `receiver` in a rating table of the rating
// program (tab-separated, the head row naming the columns); empty when there is none.
std::string RatingValue(const std::string& table, const std::string& receiver, const std::string& column)
{
    const auto split = [](const std::string& line) {
        std::vector<std::string> fields;
        for (std::size_t start = 0, tab = 0; tab != std::string::npos; start = tab + 1) {
            tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        }
        return fields;
    };
    std::vector<std::string> head;
    for (const std::string& line : test_support::TextLines(table)) {
        const std::vector<std::string> fields = split(line);
        if (head.empty() && std::find(fields.begin(), fields.end(), column) != fields.end()) {
            head = fields;
        } else if (!head.empty() && fields.size() == head.size() && fields[0] == receiver) {
            return fields[static_cast<std::size_t>(std::find(head.begin(), head.end(), column) - head.begin())];
        }
    }
    return {};
}

// The text of field `key` of every element of the group `group` of a GIS project.
std::vector<std::string> GisValues(const CWlpData& data, const std::string& group, const std::string& key)
{
    std::vector<std::string> values;
    const int32_t g = GroupIndex(group, data.Groups());
    if (g < 0)
        return values;
    const Cgroup& found = data.Groups()[static_cast<std::size_t>(g)];
    const int32_t f = FieldIndex(key, found.FieldKeys);
    for (const auto& element : found.ElemArr) {
        const bool has = f >= 0 && static_cast<std::size_t>(f) < element.Content.size() &&
                         !element.Content[static_cast<std::size_t>(f)].empty();
        values.push_back(has ? element.Content[static_cast<std::size_t>(f)][0] : std::string());
    }
    return values;
}

struct RRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

RRect RectOf(const RWindow& window)
{
    return RRect{window.x, window.y, window.width, window.height};
}

std::string Describe(const std::vector<RWindow>& windows)
{
    std::string text;
    for (const RWindow& w : windows) {
        text += "\n  \"" + w.title + "\" " + std::to_string(w.width) + "x" + std::to_string(w.height) + "+" +
                std::to_string(w.x) + "+" + std::to_string(w.y) + (w.overrideRedirect ? " (popup)" : "");
    }
    return text;
}

// The smallest rectangle around every pixel of `colour` inside `area`; nothing when there is
// none.
std::optional<RRect> BoxOfColour(const XwdImage& image, const RRect& area, const RRgb& colour)
{
    int left = area.x + area.width, top = area.y + area.height, right = -1, bottom = -1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (image.Pixel(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return std::nullopt;
    return RRect{left, top, right - left + 1, bottom - top + 1};
}

// The distance from (x, y) to the nearest pixel of `colour` within `radius`; nothing when
// there is none.
std::optional<double> NearestOfColour(const XwdImage& image, double x, double y, const RRgb& colour, double radius)
{
    std::optional<double> nearest;
    const int r = static_cast<int>(std::ceil(radius));
    for (int py = static_cast<int>(y) - r; py <= static_cast<int>(y) + r; ++py) {
        for (int px = static_cast<int>(x) - r; px <= static_cast<int>(x) + r; ++px) {
            const double d = std::hypot(px - x, py - y);
            if (d <= radius && image.Pixel(px, py) == colour && (!nearest || d < *nearest))
                nearest = d;
        }
    }
    return nearest;
}

bool IsWhite(const RRgb& c)
{
    return c.r == 255 && c.g == 255 && c.b == 255;
}

bool IsDark(const RRgb& c)
{
    return c.r + c.g + c.b < 3 * 128;
}

// The text area of a memo inside a window: the largest white rectangle, found as the longest
// white run of a column near the window's right edge (left of the scroll bar, right of any
// text line) and the longest white run of a row through its middle (below the text lines).
std::optional<RRect> MemoArea(const XwdImage& image, const RRect& window)
{
    const auto longestRun = [](int from, int to, const std::function<bool(int)>& white) {
        int bestStart = 0, bestLength = 0, start = from;
        for (int i = from; i <= to; ++i) {
            if (i < to && white(i))
                continue;
            if (i - start > bestLength) {
                bestLength = i - start;
                bestStart = start;
            }
            start = i + 1;
        }
        return std::pair{bestStart, bestLength};
    };
    const int column = window.x + window.width - 40;
    const auto [top, height] = longestRun(window.y, window.y + window.height,
                                          [&](int y) { return IsWhite(image.Pixel(column, y)); });
    if (height < 50)
        return std::nullopt;
    const int row = top + height * 3 / 4;
    const auto [left, width] = longestRun(window.x, window.x + window.width,
                                          [&](int x) { return IsWhite(image.Pixel(x, row)); });
    return RRect{left, top, width, height};
}

// The number of bands of rows holding dark pixels (text lines) inside the area.
int TextBands(const XwdImage& image, const RRect& area)
{
    int bands = 0;
    bool inBand = false;
    for (int y = area.y; y < area.y + area.height; ++y) {
        bool dark = false;
        for (int x = area.x; x < area.x + area.width && !dark; ++x)
            dark = IsDark(image.Pixel(x, y));
        bands += dark && !inBand ? 1 : 0;
        inBand = dark;
    }
    return bands;
}

// What a step of the session waits for: the windows that must be shown (by title, once
// each), the further windows that may come and go meanwhile (the condition says which of
// them must be there or gone at the end), and one more condition.
struct RStep {
    std::string name;
    std::vector<std::string> shown;
    std::function<bool(const RWindow&)> mayShow = [](const RWindow&) { return false; };
    std::function<bool(const std::vector<RWindow>&)> done = [](const std::vector<RWindow>&) { return true; };
    // A failure that ends the wait at once; empty while there is none.
    std::function<std::string()> failure = [] { return std::string(); };
};

class GuiEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        const std::string missing = MissingXPrograms();
        if (!missing.empty())
            GTEST_SKIP() << "X programs missing: " << missing;
        MakeRunFolder();
        mServer = std::make_unique<XvfbServer>(1600, 1200, 24, mTemp.File("xvfb.log"));
        ASSERT_TRUE(mServer->Running()) << mServer->Failure();
    }

    // The run folder as the run script makes it: the example's program folder with the
    // programs, the front end's kernel choice and last project, the project below it.
    void MakeRunFolder()
    {
        const fs::path example = (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal();
        mRun = mTemp.File("run/");
        fs::copy(example / "Programm", mRun, fs::copy_options::recursive);
        fs::copy(example / "Projekt", mRun + "example", fs::copy_options::recursive);
        const std::string bin = std::string(QUARVEL_BIN_DIR) + "/";
        for (const char* program : {"GUIquarvel", "quarvel_Kernel", "quarvelLr", "baldll_kivo.so", "baldll_kivo.txt"}) {
            ASSERT_TRUE(fs::exists(bin + program)) << bin + program << " is not built";
            fs::copy_file(bin + program, mRun + program);
        }
        // The front end's exchange folders, as an installation has them.
        for (const char* folder : {"GUIimport", "GUIexport", "GUIwlp"})
            fs::create_directories(mRun + folder);
        mProject = mRun + "example/Schiessanlage.wlp";
        mTemp.Write("run/Version.txt", "quarvel_Kernel\r\n\r\n");
        mTemp.Write("run/Paths.txt", mProject + "\r\n" + mRun + "quarvel_Kernel\r\n");
    }

    void StartFrontEnd()
    {
        mFrontEnd = std::make_unique<XProgram>(
            mServer->Display(), std::vector<std::string>{mRun + "GUIquarvel", mProject}, mTemp.File("gui.out"),
            std::vector<std::string>{"QT_QPA_PLATFORM=xcb", test_support::LeakSuppressionsForChild(mTemp)},
            mTemp.Folder());
        ASSERT_TRUE(mFrontEnd->Started());
    }

    std::string FrontEndOutput() const { return ReadBytes(mTemp.File("gui.out")); }

    // Polls the window list until the step's windows are shown and its condition holds. A window the step does not expect ends the wait at once, named by its
    // title; so does the end of the front end.
    testing::AssertionResult Await(const RStep& step)
    {
        std::string unexpected;
        std::string failed;
        bool ended = false;
        const bool reached = PollUntil(cGenerousLimitMs, [&] {
            mWindows = VisibleWindows(mServer->Display());
            bool complete = true;
            for (const std::string& title : step.shown)
                complete = complete && WindowsTitled(mWindows, title).size() == 1;
            for (const RWindow& window : mWindows) {
                const bool listed = std::find(step.shown.begin(), step.shown.end(), window.title) != step.shown.end();
                if (!listed && !step.mayShow(window))
                    unexpected = window.title.empty() ? "(untitled)" : window.title;
            }
            ended = !mFrontEnd->Running();
            failed = step.failure();
            return !unexpected.empty() || ended || !failed.empty() || (complete && step.done(mWindows));
        });
        if (!unexpected.empty())
            return testing::AssertionFailure() << step.name << ": unexpected window \"" << unexpected << "\""
                                               << Describe(mWindows);
        if (!failed.empty())
            return testing::AssertionFailure() << step.name << ": " << failed << Describe(mWindows);
        if (ended)
            return testing::AssertionFailure() << step.name << ": the front end ended\n" << FrontEndOutput();
        if (!reached)
            return testing::AssertionFailure() << step.name << ": not reached" << Describe(mWindows);
        return testing::AssertionSuccess();
    }

    RWindow Window(const std::string& title) const
    {
        const std::vector<RWindow> titled = WindowsTitled(mWindows, title);
        return titled.empty() ? RWindow{} : titled.front();
    }

    // Turns to the window (as a window manager gives the focus to the window the user
    // clicks) and presses the key.
    void PressIn(const std::string& title, const std::string& key)
    {
        ASSERT_NO_FATAL_FAILURE(TurnTo(title));
        ASSERT_TRUE(PressKey(mServer->Display(), key)) << key;
    }

    // Gives the window the focus, as a window manager does when a dialog above it closes.
    void TurnTo(const std::string& title)
    {
        const RWindow window = Window(title);
        ASSERT_NE(window.id, 0u) << title;
        ASSERT_TRUE(FocusWindow(mServer->Display(), window.id)) << title;
    }

    XwdImage Screenshot(const std::string& name)
    {
        XwdImage image;
        std::string failure;
        EXPECT_TRUE(TakeScreenshot(mServer->Display(), mTemp.File(name), failure)) << failure;
        EXPECT_TRUE(image.Load(mTemp.File(name), failure)) << failure;
        EXPECT_EQ(image.Width(), 1600);
        EXPECT_EQ(image.Height(), 1200);
        return image;
    }

    // The final status of the point run's last stage: its first field, once the kernel has
    // written an end state.
    std::string FinalStatus() const
    {
        const std::string status = ReadBytes(mRun + "example/Ausgabe/Status/SchiessanlageFinalStatus.txt");
        return status.substr(0, status.find('\t'));
    }

    TempFolder mTemp{"gui-end-to-end"};
    std::unique_ptr<XvfbServer> mServer;
    std::unique_ptr<XProgram> mFrontEnd;
    std::string mRun;
    std::string mProject;
    std::vector<RWindow> mWindows;
};

TEST_F(GuiEndToEnd, PointRunFromTheKeyboardThenMapAndQuitWithoutSaving)
{
    const std::string browser = Utf8(msg8637);
    const std::string moreInfo = "Zusatzinformationen";
    const std::string information = "Benutzerinformation";
    const std::string runDialog = Utf8(msg8239);
    const std::string quitBox = Utf8(msg8481);
    const std::vector<std::string> rest{mProject, browser, moreInfo, information};
    const auto popup = [](const RWindow& w) { return w.overrideRedirect; };
    const std::string kernel = mRun + "quarvel_Kernel";
    const auto processWindow = [&](const RWindow& w) { return w.title.rfind(kernel, 0) == 0; };
    StartFrontEnd();

    // Start-up opens the command line's project: the main window is titled with it.
    ASSERT_TRUE(Await({"start", rest, [](const RWindow& w) { return w.title == "QuarvelGUI" || w.title == "GUIquarvel"; }}));

    // "Berechnung" (Alt+R) in the main window, its first entry "Immissionpegel..." (Return),
    // in the dialog "Berechnen" (Alt+B) with its settings as they come: receiver points, basic.
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "alt+r"));
    ASSERT_TRUE(Await({"menu Berechnung", rest, popup,
                       [&](const std::vector<RWindow>& w) { return std::any_of(w.begin(), w.end(), popup); }}));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    std::vector<std::string> withDialog = rest;
    withDialog.push_back(runDialog);
    ASSERT_TRUE(Await({"run dialog", withDialog, popup}));
    ASSERT_NO_FATAL_FAILURE(PressIn(runDialog, "alt+b"));

    // The kernel runs in its output window with the front end's windows hidden; at its end
    // the front end's windows come back.
    const std::string statusFile = mRun + "example/Ausgabe/Status/SchiessanlageFinalStatus.txt";
    ASSERT_TRUE(Await({"run", rest, [&](const RWindow& w) { return processWindow(w) || w.title == runDialog; },
                       [&](const std::vector<RWindow>& w) {
                           return FinalStatus() == msg1313.Text() && std::none_of(w.begin(), w.end(), processWindow) &&
                                  WindowsTitled(w, runDialog).empty();
                       },
                       [&] {
                           return FinalStatus() == msg1314.Text() ? "the kernel aborted: " + ReadBytes(statusFile)
                                                                  : std::string();
                       }}));
    const std::string results = mRun + "example/Ausgabe/Resultate/";
    for (const char* extension : {".wlr", ".wld", ".wlt"})
        EXPECT_TRUE(fs::exists(results + "Schiessanlage" + extension)) << extension;
    for (const auto& entry : fs::recursive_directory_iterator(mRun + "example"))
        EXPECT_NE(entry.path().extension(), ".wlm") << entry.path() << ": a point run writes no noise map";

    // The layout of the first showing: the main window right of the browser with 3 pixels
    // between them, three browser widths wide, as high as the browser and the
    // additional-information form below it with 3 pixels between them.
    const RRect mainRect = RectOf(Window(mProject));
    const RRect browserRect = RectOf(Window(browser));
    const RRect moreRect = RectOf(Window(moreInfo));
    const RRect infoRect = RectOf(Window(information));
    EXPECT_EQ(mainRect.x, browserRect.x + browserRect.width + 3);
    EXPECT_EQ(mainRect.y, browserRect.y);
    EXPECT_EQ(mainRect.width, 3 * browserRect.width);
    EXPECT_EQ(mainRect.height, browserRect.height + moreRect.height + 3);
    const XwdImage layout = Screenshot("layout.xwd");
    const auto covered = [&](int x, int y) {
        return browserRect.Contains(x, y) || moreRect.Contains(x, y) || infoRect.Contains(x, y);
    };
    // On the screen: the gap between browser and main window is the black root, the main
    // window's own edge is not.
    for (int y = mainRect.y; y < mainRect.y + mainRect.height; y += 7) {
        if (covered(mainRect.x - 2, y) || covered(mainRect.x, y))
            continue;
        EXPECT_EQ(layout.Pixel(mainRect.x - 2, y), RRgb{}) << "gap at row " << y;
        EXPECT_NE(layout.Pixel(mainRect.x, y), RRgb{}) << "main window's edge at row " << y;
    }
    // The information memo holds the start line and the success line.
    const std::optional<RRect> memo = MemoArea(layout, infoRect);
    ASSERT_TRUE(memo) << "no memo in the information window";
    EXPECT_EQ(TextBands(layout, *memo), 2);

    // Escape closes the information window, which has the focus after the run.
    ASSERT_TRUE(PressKey(mServer->Display(), "Escape"));
    const std::vector<std::string> withoutInformation{mProject, browser, moreInfo};
    ASSERT_TRUE(Await({"information closed", withoutInformation,
                       [&](const RWindow& w) { return w.title == information; },
                       [&](const std::vector<RWindow>& w) { return WindowsTitled(w, information).empty(); }}));

    // The map: the picture's frame inside the main window, and every receiver and muzzle in
    // its group's colour where the picture's georeference puts it.
    const XwdImage map = Screenshot("map.xwd");
    const std::optional<RRect> frame = BoxOfColour(map, mainRect, cFrameColour);
    ASSERT_TRUE(frame) << "no frame of the map picture in the main window";
    for (const auto& [x, y] : {std::pair{frame->x, frame->y}, std::pair{frame->x + frame->width - 1, frame->y},
                               std::pair{frame->x, frame->y + frame->height - 1},
                               std::pair{frame->x + frame->width - 1, frame->y + frame->height - 1}})
        EXPECT_EQ(map.Pixel(x, y), cFrameColour) << "frame corner " << x << "," << y;
    // The georeference as the map view reads it, with the terrain's extent as the map limits,
    // so that the picture stays in the terrain's Swiss frame.
    const std::map<std::string, double> grid = GridHeader(mRun + "example/Gelaende.txt");
    const double gridWest = grid.at("xllcorner"), gridSouth = grid.at("yllcorner");
    SetMapLimitsGrayed(TMapLimits{gridWest, gridSouth + grid.at("nrows") * grid.at("cellsize"),
                                  gridWest + grid.at("ncols") * grid.at("cellsize"), gridSouth});
    TTIFFGraphic picture;
    ASSERT_TRUE(picture.ReadImageProperties(ReadBytes(mRun + "example/Kartenbild.tif")));
    ASSERT_FALSE(GeoTiffHasBeenLV95Adapted());
    ASSERT_GT(picture.PixelSizeX(), 0);
    const double west = picture.OriginX();
    const double south = picture.OriginY();
    const double east = west + picture.Width() * picture.PixelSizeX();
    const double north = south + picture.Height() * picture.PixelSizeY();
    const auto check = [&](const std::string& group, int32_t colour, const std::vector<RPoint>& points) {
        ASSERT_FALSE(points.empty()) << group;
        for (const RPoint& p : points) {
            const double sx = frame->x + (p.x - west) / (east - west) * frame->width;
            const double sy = frame->y + (north - p.y) / (north - south) * frame->height;
            EXPECT_TRUE(NearestOfColour(map, sx, sy, FromVclColour(colour), cPointTolerance))
                << group << " point " << p.x << " " << p.y << " at pixel " << sx << "," << sy;
        }
    };
    const std::string project = ReadBytes(mProject);
    check("Empfangspunkt", cReceiverColour, GroupPoints(project, "Empfangspunkt", "Koor"));
    // A source is drawn as the line from its muzzle to its target; a charge whose target is
    // its muzzle makes a line of no length, which draws nothing.
    const std::vector<RPoint> muzzles = GroupPoints(project, "Quelle", "Koor");
    const std::vector<RPoint> targets = GroupPoints(project, "Quelle", "Ziel");
    ASSERT_EQ(muzzles.size(), targets.size());
    std::vector<RPoint> aimed;
    for (std::size_t i = 0; i < muzzles.size(); ++i) {
        if (muzzles[i].x != targets[i].x || muzzles[i].y != targets[i].y)
            aimed.push_back(muzzles[i]);
    }
    check("Quelle", cSourceColour, aimed);

    // "Datei" (Alt+D), its last entry "Beenden" (Up, Return), "Nein" (Alt+N) to the question
    // whether to save: the program ends with 0 and the project heads the favourites.
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "alt+d"));
    ASSERT_TRUE(Await({"menu Datei", withoutInformation, popup,
                       [&](const std::vector<RWindow>& w) { return std::any_of(w.begin(), w.end(), popup); }}));
    ASSERT_TRUE(PressKey(mServer->Display(), "Up"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    std::vector<std::string> withQuestion = withoutInformation;
    withQuestion.push_back(quitBox);
    ASSERT_TRUE(Await({"question", withQuestion, popup}));
    ASSERT_NO_FATAL_FAILURE(PressIn(quitBox, "alt+n"));
    EXPECT_EQ(mFrontEnd->Wait(cGenerousLimitMs), 0) << FrontEndOutput();
    const std::vector<std::string> favourites = test_support::TextLines(ReadBytes(mRun + "GUIquarvel_fav.txt"));
    ASSERT_FALSE(favourites.empty());
    EXPECT_EQ(favourites.front(), mProject);
}

TEST_F(GuiEndToEnd, RatingsByBothAnnexesThenExportAndImportWithTheDefaultFolders)
{
    const std::string browser = Utf8(msg8637);
    const std::string moreInfo = "Zusatzinformationen";
    const std::string information = "Benutzerinformation";
    const std::string runDialog = Utf8(msg8239);
    const std::string ratingDialog = Utf8(msg8219);
    const std::vector<std::string> rest{mProject, browser, moreInfo, information};
    const auto popup = [](const RWindow& w) { return w.overrideRedirect; };
    const auto with = [](std::vector<std::string> windows, const std::string& more) {
        windows.push_back(more);
        return windows;
    };
    const std::string kernel = mRun + "quarvel_Kernel";
    const auto processWindow = [&](const RWindow& w) {
        return w.title.rfind(kernel, 0) == 0 || w.title.rfind(mRun + "quarvelLr", 0) == 0;
    };
    const std::string results = mRun + "example/Ausgabe/Resultate/";
    StartFrontEnd();
    ASSERT_TRUE(Await({"start", rest, [](const RWindow& w) { return w.title == "QuarvelGUI" || w.title == "GUIquarvel"; }}));

    // A point calculation with the run dialog's settings as they come (receiver points, basic).
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "alt+r"));
    ASSERT_TRUE(Await({"menu Berechnung", rest, popup,
                       [&](const std::vector<RWindow>& w) { return std::any_of(w.begin(), w.end(), popup); }}));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    ASSERT_TRUE(Await({"run dialog", with(rest, runDialog), popup}));
    ASSERT_NO_FATAL_FAILURE(PressIn(runDialog, "alt+b"));
    ASSERT_TRUE(Await({"point run", rest, [&](const RWindow& w) { return processWindow(w) || w.title == runDialog; },
                       [&](const std::vector<RWindow>& w) {
                           return FinalStatus() == msg1313.Text() && std::none_of(w.begin(), w.end(), processWindow) &&
                                  WindowsTitled(w, runDialog).empty();
                       }}));
    const std::string points = results + "Schiessanlage.wlr";
    ASSERT_TRUE(fs::exists(points));

    // "Berechnung", its second entry "Beurteilungspegel...": the rating dialog.
    const auto openRatingDialog = [&] {
        ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "alt+r"));
        ASSERT_TRUE(Await({"menu Berechnung", rest, popup,
                           [&](const std::vector<RWindow>& w) { return std::any_of(w.begin(), w.end(), popup); }}));
        ASSERT_TRUE(PressKey(mServer->Display(), "Down"));
        ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
        ASSERT_TRUE(Await({"rating dialog", with(rest, ratingDialog), popup}));
    };
    // From the focused button of the rating dialog: the file chooser titled `title`, the file
    // typed into its name field and taken with Return. A name without a folder is found only in
    // the folder the chooser opens in; a chooser that does not take the file fails the step.
    const auto chooseFile = [&](const std::string& title, const std::string& file) {
        ASSERT_TRUE(PressKey(mServer->Display(), "space"));
        const std::vector<std::string> shown = with(with(rest, ratingDialog), title);
        ASSERT_TRUE(Await({"chooser " + title, shown, popup}));
        ASSERT_NO_FATAL_FAILURE(PressIn(title, "ctrl+a"));
        ASSERT_TRUE(TypeText(mServer->Display(), file)) << file;
        // The name field's completion list opens over the chooser and would outlive it; Escape
        // closes the list alone.
        const auto listShown = [&] {
            const std::vector<RWindow> windows = VisibleWindows(mServer->Display());
            return std::any_of(windows.begin(), windows.end(), popup);
        };
        if (PollUntil(3000, listShown)) {
            ASSERT_TRUE(PressKey(mServer->Display(), "Escape"));
            ASSERT_TRUE(PollUntil(cGenerousLimitMs, [&] { return !listShown(); }));
        }
        ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
        const auto typed = std::chrono::steady_clock::now();
        ASSERT_TRUE(Await({"chosen " + file, with(rest, ratingDialog),
                           [&](const RWindow& w) { return popup(w) || w.title == title; },
                           [&](const std::vector<RWindow>& w) { return WindowsTitled(w, title).empty(); },
                           [&] {
                               const bool late = std::chrono::steady_clock::now() - typed > std::chrono::seconds(60);
                               return late && !WindowsTitled(mWindows, title).empty()
                                          ? "the chooser does not take " + file
                                          : std::string();
                           }}));
        ASSERT_NO_FATAL_FAILURE(TurnTo(ratingDialog));
    };
    // "Berechnen" (Alt+B): the rating program runs in its output window, the front end's
    // windows come back once it has ended and the result is complete: a point table with its
    // closing lines, a noise-map grid with all its rows.
    const auto complete = [](const std::string& result, bool grid) {
        if (!grid)
            return ReadBytes(result).find(Utf8(msg7024).substr(0, 11)) != std::string::npos;
        const std::map<std::string, double> header = GridHeader(result);
        return header.count("nrows") == 1 &&
               test_support::TextLines(ReadBytes(result)).size() >= 6 + static_cast<std::size_t>(header.at("nrows"));
    };
    const auto rate = [&](const std::string& name, const std::string& result, bool grid = false) {
        ASSERT_NO_FATAL_FAILURE(PressIn(ratingDialog, "alt+b"));
        ASSERT_TRUE(Await({name, rest, [&](const RWindow& w) { return processWindow(w) || w.title == ratingDialog; },
                           [&](const std::vector<RWindow>& w) {
                               return std::none_of(w.begin(), w.end(), processWindow) &&
                                      WindowsTitled(w, ratingDialog).empty() && complete(result, grid);
                           }}));
    };

    // Annex 7: the day results (weight 100: the evening takes them too) and the example's
    // annex-7 operating data. The dialog opens on its tabs: Tab leads to the day button; from
    // there two more lead past the weight to the operating-data button. The chooser of the
    // immission levels opens where the kernel wrote them: the file's name is enough.
    ASSERT_NO_FATAL_FAILURE(openRatingDialog());
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8232), "Schiessanlage.wlr"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8231), mRun + "example/Schiessanlage_BetriebA7.txt"));
    const std::string a7 = results + "Schiessanlage_A7p.txt";
    ASSERT_NO_FATAL_FAILURE(rate("annex 7", a7));
    const std::string table7 = ReadBytes(a7);
    EXPECT_NE(table7.find("EP3 Hof Sonnhalde\t"), std::string::npos) << table7;
    EXPECT_NE(table7.find(msg7016.Text()), std::string::npos) << table7;
    EXPECT_TRUE(fs::exists(results + "Schiessanlage_A7p.dbf"));
    EXPECT_TRUE(fs::exists(results + "Schiessanlage_BetriebA7_PegelKorr.dbf"));

    // Annex 9: the dialog keeps the focus on the operating-data button; back past the weight
    // and the day button to the tabs, Right to the annex-9 page, then its three buttons in turn.
    ASSERT_NO_FATAL_FAILURE(openRatingDialog());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PressKey(mServer->Display(), "shift+Tab"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Right"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8232), "Schiessanlage.wlr"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8232), "Schiessanlage.wlr"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8235), mRun + "example/Schiessanlage_BetriebA9.txt"));
    const std::string a9 = results + "Schiessanlage_A9p.txt";
    ASSERT_NO_FATAL_FAILURE(rate("annex 9", a9));
    const std::string table9 = ReadBytes(a9);
    EXPECT_NE(table9.find("EP3 Hof Sonnhalde\t"), std::string::npos) << table9;
    EXPECT_NE(table9.find(msg7026.Text()), std::string::npos) << table9;

    // The noise map: the run dialog again, from its first check box three Tabs to the chosen
    // kind, Down to "Lärmkarte". The final status of the point run is removed so that the
    // wait sees the end of this run.
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "alt+r"));
    ASSERT_TRUE(Await({"menu Berechnung", rest, popup,
                       [&](const std::vector<RWindow>& w) { return std::any_of(w.begin(), w.end(), popup); }}));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    ASSERT_TRUE(Await({"run dialog", with(rest, runDialog), popup}));
    ASSERT_NO_FATAL_FAILURE(TurnTo(runDialog));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Down"));
    fs::remove(mRun + "example/Ausgabe/Status/SchiessanlageFinalStatus.txt");
    ASSERT_NO_FATAL_FAILURE(PressIn(runDialog, "alt+b"));
    ASSERT_TRUE(Await({"noise-map run", rest,
                       [&](const RWindow& w) { return processWindow(w) || w.title == runDialog; },
                       [&](const std::vector<RWindow>& w) {
                           return FinalStatus() == msg1313.Text() && std::none_of(w.begin(), w.end(), processWindow) &&
                                  WindowsTitled(w, runDialog).empty();
                       }}));
    ASSERT_TRUE(fs::exists(results + "Schiessanlage_LAFmax.wlm"));
    ASSERT_TRUE(fs::exists(results + "Schiessanlage_LAE.wlm"));

    // Annex 7 on the maximum levels of the map: from the annex-9 operating-data button back to
    // the tabs, Left to the annex-7 page, Tab to its day button; the operating data stay chosen.
    ASSERT_NO_FATAL_FAILURE(openRatingDialog());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(PressKey(mServer->Display(), "shift+Tab"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Left"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8232), "Schiessanlage_LAFmax.wlm"));
    const std::string a7r = results + "Schiessanlage_A7r.txt";
    ASSERT_NO_FATAL_FAILURE(rate("annex 7 noise map", a7r, true));
    // Annex 9 on the exposure levels: from the annex-7 day button back to the tabs, Right to
    // the annex-9 page, its day and evening buttons.
    ASSERT_NO_FATAL_FAILURE(openRatingDialog());
    ASSERT_TRUE(PressKey(mServer->Display(), "shift+Tab"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Right"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8232), "Schiessanlage_LAE.wlm"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_NO_FATAL_FAILURE(chooseFile(Utf8(msg8232), "Schiessanlage_LAE.wlm"));
    const std::string a9r = results + "Schiessanlage_A9r.txt";
    ASSERT_NO_FATAL_FAILURE(rate("annex 9 noise map", a9r, true));
    EXPECT_EQ(GridHeader(a9r).at("ncols"), 11);

    // Export (Ctrl+X) into the default export folder of the fresh set-up with "Export" (Return).
    const std::string exportDialog = Utf8(msg8255);
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "ctrl+x"));
    ASSERT_TRUE(Await({"export dialog", with(rest, exportDialog), popup}));
    ASSERT_NO_FATAL_FAILURE(PressIn(exportDialog, "Return"));
    ASSERT_TRUE(Await({"export", rest, [&](const RWindow& w) { return popup(w) || w.title == exportDialog; },
                       [&](const std::vector<RWindow>& w) { return WindowsTitled(w, exportDialog).empty(); }}));
    // The export carries all five rating files: the level corrections as "K_korr.dbf", the
    // noise-map ratings under their names (both named in the master) and the receivers'
    // rating levels of both annexes in the receiver table.
    const std::string exported = mRun + "GUIexport/";
    CWlpData gis;
    ASSERT_TRUE(gis.ReadSHPproject(exported + "Master.dbf"));
    ASSERT_TRUE(fs::exists(exported + "K_korr.dbf"));
    EXPECT_EQ(ReadBytes(exported + "K_korr.dbf"), ReadBytes(results + "Schiessanlage_BetriebA7_PegelKorr.dbf"));
    for (const auto& [file, column] : {std::pair{"Schiessanlage_A7r.txt", "RasZ"}, std::pair{"Schiessanlage_A9r.txt", "RasM"}}) {
        ASSERT_TRUE(fs::exists(exported + file)) << file;
        EXPECT_EQ(ReadBytes(exported + file), ReadBytes(results + file)) << file;
        const std::vector<std::string> named = GisValues(gis, "Master", column);
        ASSERT_EQ(named.size(), 1u) << column;
        EXPECT_TRUE(named[0].ends_with(file)) << column << ": " << named[0];
    }
    const std::vector<std::string> receivers = GisValues(gis, "Recv", "Name");
    const std::vector<std::string> lr7 = GisValues(gis, "Recv", "Lr_A7_Z");
    const std::vector<std::string> lr9 = GisValues(gis, "Recv", "Lr_A9_M");
    ASSERT_EQ(receivers.size(), 6u);
    ASSERT_EQ(lr7.size(), receivers.size());
    ASSERT_EQ(lr9.size(), receivers.size());
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        SCOPED_TRACE(receivers[i]);
        const std::string level7 = RatingValue(table7, receivers[i], "Lr");
        const std::string level9 = RatingValue(table9, receivers[i], "Lr");
        ASSERT_FALSE(level7.empty());
        ASSERT_FALSE(level9.empty());
        ASSERT_FALSE(lr7[i].empty());
        ASSERT_FALSE(lr9[i].empty());
        EXPECT_NEAR(std::stod(lr7[i]), std::stod(level7), 0.005);
        EXPECT_NEAR(std::stod(lr9[i]), std::stod(level9), 0.005);
    }
    // The annex-9 operating data go with the sources: each source's shots by day and in the
    // evening as the example's file holds them (read here by the operating-data reader).
    COperationDataA9 operation9;
    operation9.LoadFile(mRun + "example/Schiessanlage_BetriebA9.txt");
    const std::vector<std::string> sources = GisValues(gis, "Srcs", "Name");
    const std::vector<std::string> day9 = GisValues(gis, "Srcs", "A9_M1");
    const std::vector<std::string> evening9 = GisValues(gis, "Srcs", "A9_M2");
    ASSERT_FALSE(sources.empty());
    ASSERT_EQ(operation9.Rows.size(), sources.size());
    ASSERT_EQ(day9.size(), sources.size());
    ASSERT_EQ(evening9.size(), sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(sources[i]);
        const RCategoriesA9& row = operation9.Rows[i];
        ASSERT_EQ(row.Name, UpperCase(sources[i]));
        ASSERT_GT(row.Day, 0);
        ASSERT_FALSE(day9[i].empty());
        ASSERT_FALSE(evening9[i].empty());
        EXPECT_EQ(std::stod(day9[i]), row.Day);
        EXPECT_EQ(std::stod(evening9[i]), row.Evening);
    }
    EXPECT_EQ(ReadBytes(mRun + "ImportExportPaths.txt"),
              mRun + "GUIimport/\r\n" + mRun + "GUIexport/\r\n" + mRun + "GUIwlp/\r\n");

    // The GIS hands the project back in the default import folder. Import (Ctrl+M) into the
    // default project folder: five Tabs from the import folder lead to "Importieren ->
    // Standardverz."; "Ja" to deleting earlier results there, "Ja" to opening the imported
    // project.
    fs::copy(mRun + "GUIexport", mRun + "GUIimport", fs::copy_options::recursive);
    const std::string importDialog = Utf8(msg8312);
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "ctrl+m"));
    ASSERT_TRUE(Await({"import dialog", with(rest, importDialog), popup}));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(PressKey(mServer->Display(), "Tab"));
    ASSERT_TRUE(PressKey(mServer->Display(), "space"));
    const std::string deleteBox = Utf8(msg8610);
    ASSERT_TRUE(Await({"delete question", with(with(rest, importDialog), deleteBox), popup}));
    ASSERT_NO_FATAL_FAILURE(PressIn(deleteBox, "alt+j"));
    const std::string openBox = Utf8(msg8217);
    ASSERT_TRUE(Await({"imported", with(rest, openBox), [&](const RWindow& w) { return popup(w) || w.title == importDialog || w.title == deleteBox; },
                       [&](const std::vector<RWindow>& w) { return WindowsTitled(w, importDialog).empty(); }}));
    ASSERT_NO_FATAL_FAILURE(PressIn(openBox, "alt+j"));
    const std::string imported = mRun + "GUIwlp/Schiessanlage.wlp";
    ASSERT_TRUE(Await({"imported project open", {imported, browser, moreInfo},
                       [&](const RWindow& w) { return popup(w) || w.title == information || w.title == mProject || w.title == openBox; }}));
    EXPECT_TRUE(fs::exists(imported));
    // Its parameter file is the installation's template.
    EXPECT_EQ(ReadBytes(mRun + "GUIwlp/Parameter.txt"), ReadBytes(mRun + "quarvelParameterImportVorgabe.txt"));
    // Its annex-9 operating data are the example's rows again.
    COperationDataA9 imported9;
    imported9.LoadFile(mRun + "GUIwlp/Schiessanlage_BetriebA9.txt");
    ASSERT_EQ(imported9.Rows.size(), operation9.Rows.size());
    for (std::size_t i = 0; i < imported9.Rows.size(); ++i) {
        SCOPED_TRACE(operation9.Rows[i].Name);
        EXPECT_EQ(imported9.Rows[i].Name, operation9.Rows[i].Name);
        EXPECT_EQ(imported9.Rows[i].Day, operation9.Rows[i].Day);
        EXPECT_EQ(imported9.Rows[i].Evening, operation9.Rows[i].Evening);
    }

    // "Datei" (Alt+D), "Beenden" (Up, Return); "Nein" when it asks to save.
    ASSERT_NO_FATAL_FAILURE(PressIn(imported, "alt+d"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Up"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    const std::string quitBox = Utf8(msg8481);
    PollUntil(10000, [&] { return !mFrontEnd->Running() || !WindowsTitled(VisibleWindows(mServer->Display()), quitBox).empty(); });
    if (mFrontEnd->Running()) {
        mWindows = VisibleWindows(mServer->Display());
        ASSERT_NO_FATAL_FAILURE(PressIn(quitBox, "alt+n"));
    }
    EXPECT_EQ(mFrontEnd->Wait(cGenerousLimitMs), 0) << FrontEndOutput();
}

// A project whose "Globale_Daten" holds two elements, which the calculation refuses, started
// from the command line: one box at the opening, in the calculation's words, and the project
// shown so that it can be mended; the keys of the user then reach the main window, not a
// second box. Quit without saving leaves the file as it was.
TEST_F(GuiEndToEnd, AProjectWithTwoSetsOfGlobalDataIsNamedOnceAtTheOpening)
{
    std::string project = ReadBytes(mProject);
    const std::string head = cMark + cMark + cMark + "Globale_Daten\r\n" + cMark + "N" + cMark + "\t";
    const std::size_t from = project.find("\r\n" + cMark + cMark + "Globale_Daten\r\n");
    const std::size_t to = project.find("\r\n\r\n" + cMark + cMark + cMark + "Empfangspunkt");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    project.insert(to, project.substr(from, to - from));
    project.replace(project.find(head + "1"), head.size() + 1, head + "2");
    WriteBytes(mProject, project);

    const std::string browser = Utf8(msg8637);
    const std::vector<std::string> rest{mProject, browser, "Zusatzinformationen", "Benutzerinformation"};
    // The boxes bear the program's name, as the main window does until a project is shown:
    // a box is the narrow one.
    const auto isBox = [](const RWindow& w) { return w.title == "GUIquarvel" && w.width < 1000; };
    const auto isMain = [](const RWindow& w) {
        return (w.title == "GUIquarvel" || w.title == "QuarvelGUI") && w.width >= 1000;
    };
    const auto popup = [](const RWindow& w) { return w.overrideRedirect; };
    StartFrontEnd();
    ASSERT_TRUE(Await({"the box of the opening", {},
                       [&](const RWindow& w) {
                           return std::find(rest.begin(), rest.end(), w.title) != rest.end() || isBox(w) || isMain(w);
                       },
                       [&](const std::vector<RWindow>& w) { return std::count_if(w.begin(), w.end(), isBox) == 1; }}));
    const auto box = std::find_if(mWindows.begin(), mWindows.end(), isBox);
    ASSERT_NE(box, mWindows.end());
    ASSERT_TRUE(FocusWindow(mServer->Display(), box->id));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    // No second box: the next window to come is the main window with the project.
    ASSERT_TRUE(Await({"opened", rest, isMain}));

    // "Datei" (Alt+D), "Beenden" (Up, Return): the question whether to save, no other box.
    ASSERT_NO_FATAL_FAILURE(PressIn(mProject, "alt+d"));
    ASSERT_TRUE(Await({"menu Datei", rest, popup,
                       [&](const std::vector<RWindow>& w) { return std::any_of(w.begin(), w.end(), popup); }}));
    ASSERT_TRUE(PressKey(mServer->Display(), "Up"));
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    const std::string quitBox = Utf8(msg8481);
    std::vector<std::string> withQuestion = rest;
    withQuestion.push_back(quitBox);
    ASSERT_TRUE(Await({"question", withQuestion, popup}));
    ASSERT_NO_FATAL_FAILURE(PressIn(quitBox, "alt+n"));
    EXPECT_EQ(mFrontEnd->Wait(cGenerousLimitMs), 0) << FrontEndOutput();
    EXPECT_EQ(ReadBytes(mProject), project);
}

} // namespace
