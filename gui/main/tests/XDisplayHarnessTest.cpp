// The pieces of the front end's end-to-end test, proved on small X programs: the virtual
// frame buffer on a free display, the window list with titles and places, the keyboard
// through xdotool, and the screenshot read back pixel by pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/main/tests/support/XClients.h"
#include "gui/main/tests/support/XvfbServer.h"
#include "gui/main/tests/support/XwdImage.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

class XDisplayHarness : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = MissingXPrograms() + " " + MissingPrograms({"xmessage"});
        if (missing != " ")
            GTEST_SKIP() << "X programs missing: " << missing;
        mServer = std::make_unique<XvfbServer>(640, 480, 24, mTemp.File("xvfb.log"));
        ASSERT_TRUE(mServer->Running()) << mServer->Failure();
    }

    // A message window at a fixed place with known colours; Return presses its default
    // button "Ja", which ends it with 3.
    std::unique_ptr<XProgram> StartMessage(const std::string& title)
    {
        auto program = std::make_unique<XProgram>(
            mServer->Display(),
            std::vector<std::string>{"xmessage", "-title", title, "-geometry", "+100+50", "-bg", "#123456", "-fg",
                                     "#fedcba", "-buttons", "Ja:3,Nein:4", "-default", "Ja", "Eine Frage"},
            mTemp.File(title + ".out"));
        EXPECT_TRUE(program->Started());
        EXPECT_TRUE(PollUntil(cGenerousLimitMs, [&] {
            return !WindowsTitled(VisibleWindows(mServer->Display()), title).empty() || !program->Running();
        }));
        EXPECT_TRUE(program->Running()) << title << " ended: " << ReadBytes(mTemp.File(title + ".out"));
        return program;
    }

    TempFolder mTemp{"x-harness"};
    std::unique_ptr<XvfbServer> mServer;
};

TEST_F(XDisplayHarness, ServersSideBySideGetTheirOwnDisplays)
{
    std::string second;
    {
        XvfbServer other(320, 240, 24, mTemp.File("other.log"));
        ASSERT_TRUE(other.Running()) << other.Failure();
        EXPECT_NE(other.Display(), mServer->Display());
        second = other.Display();
        EXPECT_EQ(RunOnDisplay(second, {"xdotool", "getdisplaygeometry"}).output, "320 240\n");
        // A mark on the root window that only this server holds.
        ASSERT_EQ(RunOnDisplay(second, {"xprop", "-root", "-f", "QUARVEL_HARNESS", "8s", "-set", "QUARVEL_HARNESS",
                                        "ended-server"})
                      .exitCode,
                  0);
    }
    EXPECT_EQ(RunOnDisplay(mServer->Display(), {"xdotool", "getdisplaygeometry"}).output, "640 480\n");
    // The ended server's display takes no clients any more, unless a test running beside
    // this one has meanwhile started its own server on the freed display: that one's root
    // window does not hold the mark.
    const auto probe = RunOnDisplay(second, {"xprop", "-root", "QUARVEL_HARNESS"});
    if (probe.exitCode == 0) {
        EXPECT_EQ(probe.output.find("ended-server"), std::string::npos)
            << second << " is still served by the ended server";
    }
}

TEST_F(XDisplayHarness, WindowListShowsTitleAndPlaceUntilTheWindowGoes)
{
    EXPECT_TRUE(VisibleWindows(mServer->Display()).empty());
    std::unique_ptr<XProgram> message = StartMessage("Frage \xC3\xA4 1");
    const std::vector<RWindow> windows = VisibleWindows(mServer->Display());
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].title, "Frage \xC3\xA4 1");
    EXPECT_EQ(windows[0].x, 100);
    EXPECT_EQ(windows[0].y, 50);
    EXPECT_GT(windows[0].width, 20);
    EXPECT_FALSE(windows[0].overrideRedirect);

    ASSERT_TRUE(FocusWindow(mServer->Display(), windows[0].id));
    EXPECT_EQ(FocusedWindow(mServer->Display()), windows[0].id);
    ASSERT_TRUE(PressKey(mServer->Display(), "Return"));
    EXPECT_EQ(message->Wait(cGenerousLimitMs), 3);
    EXPECT_TRUE(VisibleWindows(mServer->Display()).empty());
}

TEST_F(XDisplayHarness, ScreenshotHoldsTheWindowInItsColoursOnTheBlackRoot)
{
    std::unique_ptr<XProgram> message = StartMessage("Farben");
    const RWindow window = VisibleWindows(mServer->Display()).at(0);
    std::string failure;
    ASSERT_TRUE(TakeScreenshot(mServer->Display(), mTemp.File("screen.xwd"), failure)) << failure;
    XwdImage image;
    ASSERT_TRUE(image.Load(mTemp.File("screen.xwd"), failure)) << failure;
    ASSERT_EQ(image.Width(), 640);
    ASSERT_EQ(image.Height(), 480);

    // The background colour inside, the black root just outside; the text's colour
    // somewhere inside.
    const RRgb background{0x12, 0x34, 0x56};
    EXPECT_EQ(image.Pixel(window.x + 2, window.y + 2), background);
    EXPECT_EQ(image.Pixel(window.x + window.width - 3, window.y + window.height - 3), background);
    EXPECT_EQ(image.Pixel(window.x - 2, window.y + 2), RRgb{});
    EXPECT_EQ(image.Pixel(window.x + window.width + 2, window.y + window.height + 2), RRgb{});
    int text = 0;
    for (int y = window.y; y < window.y + window.height; ++y) {
        for (int x = window.x; x < window.x + window.width; ++x)
            text += image.Pixel(x, y) == RRgb{0xfe, 0xdc, 0xba} ? 1 : 0;
    }
    EXPECT_GT(text, 20);

    std::string wrong;
    test_support::WriteBytes(mTemp.File("short.xwd"), test_support::ReadBytes(mTemp.File("screen.xwd")).substr(0, 5000));
    EXPECT_FALSE(image.Load(mTemp.File("short.xwd"), wrong));
    EXPECT_NE(wrong.find("end before"), std::string::npos) << wrong;
    EXPECT_EQ(image.Width(), 0);
}

} // namespace
