// Where the weapon list, the operating-data editor and the weather dialog appear, and where
// the other dialogs come back when they are shown again, under a real window manager: the
// test runs this program again as a child on a virtual display with openbox, where each
// dialog is shown, hidden and shown again, and its frame (the window manager's decoration
// included) is read from the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "gui/main/AboutBox.h"
#include "gui/main/BalDlg.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/ExportDlg.h"
#include "gui/main/FolderDialog.h"
#include "gui/main/FormParameterCheck.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/ModalStacking.h"
#include "gui/main/Msgboxfields.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Myinputquery.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/ViewKoord.h"
#include "gui/main/Weatherdlg.h"
#include "gui/maps/GrPlotWin.h"
#include "gui/maps/PolyHdlg.h"
#include "gui/maps/liso_b.h"
#include "gui/maps/uplot_b.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "gui/main/tests/support/XClients.h"

namespace {

using namespace test_support;

constexpr const char* kPlacementChildVariable = "QUARVEL_DIALOG_PLACEMENT_CHILD";
constexpr const char* kAgainChildVariable = "QUARVEL_DIALOG_SHOWN_AGAIN_CHILD";
// The screen of the child's display.
constexpr int kPlacementScreenWidth = 1280;
constexpr int kPlacementScreenHeight = 1024;

TEST(DialogPlacement, DialogsAppearCentredAndInTheSamePlaceAtEveryShowing)
{
    RunChildCaseUnderWindowManager("dialog-placement", "DialogPlacement.DISABLED_ChildOnTheDisplay",
                                   kPlacementChildVariable, kPlacementScreenWidth, kPlacementScreenHeight);
}

TEST(DialogPlacement, EveryOtherDialogComesBackWhereItWasAndWhereTheUserLeftIt)
{
    RunChildCaseUnderWindowManager("dialog-shown-again", "DialogPlacement.DISABLED_ShownAgainChild",
                                   kAgainChildVariable, kPlacementScreenWidth, kPlacementScreenHeight);
}

// ---- The child's side

std::string PlacementText(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

TEST(DialogPlacement, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kPlacementChildVariable), nullptr) << "run by DialogsAppearCentredAndInTheSamePlaceAtEveryShowing only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    // The main window as the program has it, away from the screen's centre.
    QMainWindow main;
    main.setWindowTitle("QuarvelGUI");
    main.setGeometry(20, 40, 700, 500);
    main.show();
    ASSERT_TRUE(SettledFrameOnScreen(main).has_value());
    const QRect screen(0, 0, kPlacementScreenWidth, kPlacementScreenHeight);

    // The weapon list as a weapon field makes it (without a parent), the editor and the
    // weather dialog as the start-up makes them.
    TBalDlg weapons;
    TEditOpDlg editor(&main);
    TFormWeatherDlg weather(&main);
    for (int lang : {0, 1, 2}) {
        gLang = lang;
        for (QDialog* dialog : std::initializer_list<QDialog*>{&weapons, &editor, &weather}) {
            SCOPED_TRACE(dialog->objectName().toStdString() + " in language " + std::to_string(lang));
            std::vector<QRect> frames;
            for (int showing = 0; showing < 3; ++showing) {
                dialog->show();
                const std::optional<QRect> frame = SettledFrameOnScreen(*dialog);
                ASSERT_TRUE(frame.has_value()) << "showing " << showing;
                frames.push_back(*frame);
                dialog->hide();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !FrameOnScreen(*dialog).has_value(); }, 5000));
            }
            for (const QRect& frame : frames)
                EXPECT_EQ(PlacementText(frame), PlacementText(frames[0]));
            // Centred on the screen: the frame's margins to the screen's sides are equal on
            // both sides (one pixel for an odd difference).
            const QRect& f = frames[0];
            EXPECT_LE(std::abs((f.left() - screen.left()) - (screen.right() - f.right())), 1) << PlacementText(f);
            EXPECT_LE(std::abs((f.top() - screen.top()) - (screen.bottom() - f.bottom())), 1) << PlacementText(f);
        }
    }
    gLang = 0;
}

} // namespace

namespace {

// Shows the dialog and waits until the window manager has placed it; its frame then.
std::optional<QRect> AgainShownFrame(QWidget& dialog)
{
    dialog.show();
    return SettledFrameOnScreen(dialog);
}

bool AgainHidden(QWidget& dialog)
{
    dialog.hide();
    return QTest::qWaitFor([&] { return !FrameOnScreen(dialog).has_value(); }, 5000);
}

TEST(DialogPlacement, DISABLED_ShownAgainChild)
{
    ASSERT_NE(std::getenv(kAgainChildVariable), nullptr) << "run by EveryOtherDialogComesBackWhereItWasAndWhereTheUserLeftIt only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // As the program starts.
    InstallModalStacking();
    InstallShowAgainInPlace();
    gLang = 0;

    QMainWindow main;
    main.setWindowTitle("QuarvelGUI");
    // Where every dialog placed over it fits on the screen, its title bar included.
    main.setGeometry(200, 220, 700, 500);
    main.show();
    ASSERT_TRUE(SettledFrameOnScreen(main).has_value());

    // The dialogs as the program makes them, belonging to the main window; Qt places each
    // over the main window at its first showing.
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
        {"about box", [&] { return new TAboutBox(&main); }},
        {"coordinates", [&] { return new TViewKoord(&main); }},
        {"rating dialog", [&] { return new TOperationPagesDlg(&main); }},
        {"run dialog", [&] { return new TRunKernelDlg(&main); }},
        {"export", [&] { return new TExportDlg(&main); }},
        {"import", [&] { return new TImportDlg(&main); }},
        {"heights", [&] { return new TFormHeightDlg(&main); }},
        {"single height", [&] { return new TFormHeightSingleDlg(&main); }},
        {"kernel choice", [&] { return new TFrmVersion(QDir::tempPath().toStdString(), &main); }},
        {"parameter check", [&] { return new TFormParameterCheck(&main); }},
        {"message box with fields", [&] { return new TFormMsgBoxFields(&main); }},
        {"yes-no-cancel box", [&] { return new TFormMsgBoxYesNoCancel(&main); }},
        {"input query", [&] { return new TFormInputQuery(&main); }},
        {"folder dialog", [&] { return new TFolderDialog(&main); }},
        {"process output", [&] { return new TFormProcessOutput(&main); }},
        {"map's contour dialog", [&] { return new TIsoDlg(&main); }},
        {"map's polygon heights", [&] { return new TPolyHdlg(&main); }},
        {"map's plot", [&] { return new TGrPlotWin(&main); }},
        {"map's profile plot", [&] { return new TUplotDlg(&main); }},
        {"message box", [&] { return new QMessageBox(QMessageBox::Information, "Quarvel", "Text", QMessageBox::Ok, &main); }},
        // Those that centre themselves at every showing.
        {"weapon list", [&] { return new TBalDlg; }},
        {"operating-data editor", [&] { return new TEditOpDlg(&main); }},
        {"weather dialog", [&] { return new TFormWeatherDlg(&main); }},
    };
    for (const auto& [label, make] : dialogs) {
        SCOPED_TRACE(label);
        const std::unique_ptr<QDialog> dialog(make());
        const std::optional<QRect> first = AgainShownFrame(*dialog);
        ASSERT_TRUE(first.has_value());
        ASSERT_TRUE(AgainHidden(*dialog));
        const std::optional<QRect> second = AgainShownFrame(*dialog);
        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(PlacementText(*second), PlacementText(*first)) << "shown again";
        ASSERT_TRUE(AgainHidden(*dialog));
    }

    // Moved while shown (as a user drags it) the dialog comes back there; placed by the program
    // while hidden, it appears at that place.
    TAboutBox about(&main);
    ASSERT_TRUE(AgainShownFrame(about).has_value());
    const QPoint dragged(333, 222);
    about.move(dragged);
    std::optional<QRect> moved;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (moved = FrameOnScreen(about)) && moved->topLeft() == dragged; }, 5000))
        << (moved ? PlacementText(*moved) : std::string("not shown"));
    ASSERT_TRUE(AgainHidden(about));
    const std::optional<QRect> back = AgainShownFrame(about);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(PlacementText(*back), PlacementText(*moved));
    ASSERT_TRUE(AgainHidden(about));
    const QPoint placed(444, 111);
    about.move(placed);
    const std::optional<QRect> there = AgainShownFrame(about);
    ASSERT_TRUE(there.has_value());
    EXPECT_EQ(PlacementText(*there), PlacementText(QRect(placed, there->size())));

    // A dialog that centres itself does so again after the user moved it.
    TFormWeatherDlg weather(&main);
    const std::optional<QRect> centred = AgainShownFrame(weather);
    ASSERT_TRUE(centred.has_value());
    weather.move(dragged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (moved = FrameOnScreen(weather)) && moved->topLeft() == dragged; }, 5000));
    ASSERT_TRUE(AgainHidden(weather));
    const std::optional<QRect> recentred = AgainShownFrame(weather);
    ASSERT_TRUE(recentred.has_value());
    EXPECT_EQ(PlacementText(*recentred), PlacementText(*centred));
}

} // namespace
