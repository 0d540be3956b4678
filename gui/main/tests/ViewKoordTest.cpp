// The coordinate window follows the real map picture's marker: the tick handler is called
// directly (the 200 ms timer only calls it), so nothing here depends on time.
#include "gui/main/ViewKoord.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/maps/BigMap.h"
#include "platform/tests/support/TempFolder.h"

namespace {

class ViewKoordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        panel.resize(204, 154);
        view = new TMapImage(&panel);
        view->setGeometry(2, 2, 200, 150);
        marker = new TShape(&panel);
        marker->resize(14, 14);
        map.SetControls(view, &source, marker);
        QImage white(200, 150, QImage::Format_RGB32);
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(ToQString(temp.File("w.png"))));
        map.LoadPicture(temp.File("w.png"));
        map.SetExtent(600000, 200150, 600200, 200000);
    }

    QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

    QApplication& app = test_support::TestApp();
    test_support::TempFolder temp;
    QWidget panel;
    TMapImage* view = nullptr;
    TShape* marker = nullptr;
    QImage source;
    CBigMap map;
};

TEST_F(ViewKoordTest, NewMarkerTextReachesEditAndClipboardOnce)
{
    TViewKoord window;
    EXPECT_EQ(window.Timer1->interval(), 200);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(FromQString(window.windowTitle()), msg8103.Text());
    window.show();
    map.SetMarker(CV2{600010, 200020}, -1000);
    window.Timer1Timer();
    EXPECT_EQ(FromQString(window.Edit1->text()), MarkerHint());
    EXPECT_EQ(FromQString(window.Edit1->text()), "600010.00 / 200020.00  Rel.: 10.00 / 20.00");
    EXPECT_EQ(Clipboard().text(), window.Edit1->text());
    EXPECT_EQ(window.Edit1->selectedText(), QString());

    // The same point again changes nothing: the clipboard keeps what was put there since.
    map.SetMarker(CV2{600010, 200020}, -1000);
    Clipboard().setText("pasted elsewhere");
    window.Timer1Timer();
    EXPECT_EQ(Clipboard().text(), QString("pasted elsewhere"));

    // Hiding the marker empties edit and clipboard.
    map.HideMarker();
    window.Timer1Timer();
    EXPECT_EQ(window.Edit1->text(), QString());
    EXPECT_EQ(Clipboard().text(), QString());
}

TEST_F(ViewKoordTest, HiddenWindowTouchesNothing)
{
    TViewKoord window;
    Clipboard().setText("kept");
    map.SetMarker(CV2{600050, 200050}, 432.1);
    window.Timer1Timer();
    EXPECT_EQ(window.Edit1->text(), QString());
    EXPECT_EQ(Clipboard().text(), QString("kept"));
    // Shown again, the next tick catches up.
    window.show();
    window.Timer1Timer();
    EXPECT_EQ(FromQString(Clipboard().text()), MarkerHint());
    EXPECT_NE(MarkerHint().find(msg8033.Text() + "432.10" + msg8034.Text()), std::string::npos);
}

} // namespace
