// Modal windows above the information window, under a real window manager: the test runs
// this program again as a child on a virtual display with openbox, where the child opens the
// information window and then the program's modal windows one after the other, and reads the
// stacking order the window manager publishes (_NET_CLIENT_LIST_STACKING, bottom to top).
#include "gui/main/ModalStacking.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "foundation/UiServices.h"
#include "gui/core/dhm_new_map_b.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/BalDlg.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/Editopdlg.h"
#include "gui/main/FrmVersion.h"
#include "gui/main/ImportDlg.h"
#include "gui/main/Msgboxfields.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/Myinputquery.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/GisImportFolder.h"
#include "gui/main/tests/support/XClients.h"
#include "gui/maps/liso_b.h"
#include "platform/tests/support/TempFolder.h"
#include "project/gis/ImportExport.h"

namespace {

using namespace test_support;

// Tells the child case that it runs on the display the parent prepared.
constexpr const char* kStackingChildVariable = "QUARVEL_MODAL_STACKING_CHILD";
// How long the window manager gets to put a window where it belongs: far more than it
// needs (a few milliseconds), short enough that a window left below ends the case quickly.
constexpr int kStackingSettleMs = 5000;

// Runs the child case `childCase` on a fresh display with openbox and expects it to end with 0.
void RunStackingChild(const std::string& childCase)
{
    RunChildCaseUnderWindowManager("modal-stacking", "ModalStacking.DISABLED_" + childCase, kStackingChildVariable,
                                   1280, 1024);
}

TEST(ModalStacking, ModalWindowsOpenAboveTheShownInformationWindow)
{
    RunStackingChild("ChildOnTheDisplay");
}

TEST(ModalStacking, WindowsOpenedFromAModalDialogOpenAboveIt)
{
    RunStackingChild("ChildOfAModalDialog");
}

TEST(ModalStacking, QuestionsAndEditorsOfTheUsersDialogsOpenOnTopAndTakeClicks)
{
    RunStackingChild("ChildOfTheUsersDialogs");
}

// ---- The child's side

// The managed windows of the display, bottom to top.
std::vector<unsigned long> StackingOrder()
{
    const RToolRun run = RunOnDisplay(std::getenv("DISPLAY"), {"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
    std::vector<unsigned long> ids;
    const std::size_t hash = run.output.find('#');
    if (run.exitCode != 0 || hash == std::string::npos)
        return ids;
    // Before the window manager lists a window the list is empty: no id after the "#".
    std::istringstream list(run.output.substr(hash + 1));
    for (std::string id; std::getline(list, id, ',');) {
        if (id.find_first_of("0123456789abcdefABCDEF") != std::string::npos)
            ids.push_back(std::stoul(id, nullptr, 16));
    }
    return ids;
}

// The window's X id now: Qt makes a new X window for a window whose stay-on-top state
// changed while it was hidden, which the widget's own id does not follow.
unsigned long XId(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return static_cast<unsigned long>(handle != nullptr ? handle->winId() : window.winId());
}

// Whether the window manager shows `window` above every other window of the display within
// the settling time.
bool BecomesTopmost(const QWidget& window)
{
    return QTest::qWaitFor(
        [&] {
            const std::vector<unsigned long> order = StackingOrder();
            return !order.empty() && order.back() == XId(window);
        },
        kStackingSettleMs);
}

// The window's place in the stacking order, for the failure message: "2 of 3" from below.
std::string PlaceOf(const QWidget& window)
{
    const std::vector<unsigned long> order = StackingOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == XId(window))
            return std::to_string(i + 1) + " of " + std::to_string(order.size()) + " from below";
    }
    return "not managed";
}

bool StaysAbove(const QWidget& window)
{
    const RToolRun state =
        RunOnDisplay(std::getenv("DISPLAY"), {"xprop", "-id", std::to_string(XId(window)), "_NET_WM_STATE"});
    return state.output.find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

// The application of a child case, on the display the parent prepared, with the watch over
// modal windows installed.
std::unique_ptr<QApplication> StackingChildApplication()
{
    auto application = test_support::StartChildApplication();
    InstallModalStacking();
    return application;
}

// The main window as the program shows it, the message forms its own.
void ShowStackingMainWindow(QMainWindow& main)
{
    main.setWindowTitle("QuarvelGUI");
    main.setGeometry(20, 40, 900, 700);
    CreateMessageForms(&main);
    main.show();
}

TEST(ModalStacking, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kStackingChildVariable), nullptr) << "run by ModalWindowsOpenAboveTheShownInformationWindow only";
    const std::unique_ptr<QApplication> application = StackingChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");

    // The forms as the program makes them: owned by the main window, which is shown.
    QMainWindow main;
    ShowStackingMainWindow(main);
    TRunKernelDlg runDialog(&main);
    ASSERT_TRUE(BecomesTopmost(main));
    FormUserInformation->show();
    ASSERT_TRUE(BecomesTopmost(*FormUserInformation)) << PlaceOf(*FormUserInformation);

    TempFolder temp("modal-stacking-child");
    const std::string existing = temp.Write("Anlage.wlp", "x");
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"overwrite question", [&] { EXPECT_FALSE(BoxAskFileOverwrite(existing)); }},
        {"notice box", [] { BoxOK("Fertig", "Import"); }},
        {"one-field input", [] {
             std::string value = "3";
             InputField("Strichdicke", "Wert:", value);
         }},
        {"run dialog", [&] { runDialog.exec(); }},
        {"file dialog", [&] {
             QFileDialog dialog(&main);
             dialog.setOption(QFileDialog::DontUseNativeDialog, true);
             dialog.exec();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool answered = false;
        AnswerNextModal([&](QWidget* modal) {
            answered = true;
            EXPECT_TRUE(FormUserInformation->isVisible());
            EXPECT_TRUE(BecomesTopmost(*modal)) << "the modal window is " << PlaceOf(*modal);
            detail::Dismiss(modal);
        });
        c.open();
        EXPECT_TRUE(answered);
        // Closed, the information window is in front again and still stays on top.
        EXPECT_TRUE(BecomesTopmost(*FormUserInformation)) << PlaceOf(*FormUserInformation);
        EXPECT_TRUE(StaysAbove(*FormUserInformation));
        EXPECT_TRUE(FormUserInformation->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // A box of the run dialog opens above it, and the dialog is in front again after it.
    AnswerNextModal([&](QWidget* dialog) {
        AnswerNextModal([&](QWidget* box) {
            EXPECT_TRUE(BecomesTopmost(*box)) << "the box is " << PlaceOf(*box);
            detail::Dismiss(box);
        });
        BoxOK("Kein Rechenkern", "Fehler");
        EXPECT_TRUE(BecomesTopmost(*dialog)) << "the run dialog is " << PlaceOf(*dialog);
        detail::Dismiss(dialog);
    });
    runDialog.exec();
    EXPECT_TRUE(BecomesTopmost(*FormUserInformation)) << PlaceOf(*FormUserInformation);
    ReleaseMessageForms();
}

// Whether the window manager stacks `upper` above `lower`.
bool StackingAbove(const QWidget& upper, const QWidget& lower)
{
    const std::vector<unsigned long> order = StackingOrder();
    const auto up = std::find(order.begin(), order.end(), XId(upper));
    const auto low = std::find(order.begin(), order.end(), XId(lower));
    return up != order.end() && low != order.end() && up > low;
}

// A user's click with the first mouse button in the middle of `widget`, through the server.
bool StackingClick(const QWidget& widget)
{
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    return RunOnDisplay(std::getenv("DISPLAY"), {"xdotool", "mousemove", "--sync", std::to_string(centre.x()),
                                                 std::to_string(centre.y()), "click", "1"})
               .exitCode == 0;
}

// The output window that is shown, or null.
TFormProcessOutput* StackingOutputWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* output = dynamic_cast<TFormProcessOutput*>(widget); output != nullptr && output->isVisible())
            return output;
    }
    return nullptr;
}

TEST(ModalStacking, DISABLED_ChildOfAModalDialog)
{
    ASSERT_NE(std::getenv(kStackingChildVariable), nullptr) << "run by WindowsOpenedFromAModalDialogOpenAboveIt only";
    const std::unique_ptr<QApplication> application = StackingChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    InstallQtProcessView();

    QMainWindow main;
    ShowStackingMainWindow(main);
    ASSERT_TRUE(BecomesTopmost(main));

    // The weapon list as a weapon field makes it: without a parent, here with one weapon. Its
    // Info box belongs to the main window.
    TBalDlg weapons;
    weapons.Elements.AddText("Gruppe");
    weapons.Elements.AddObject("W1", {1, "W1", "Testgewehr", "Gruppe", "Hinweis"});
    weapons.TeskListBox->setCurrentRow(1);
    // The buttons are clicked through the server, as a user does: the window manager lets a
    // window that opens on a user's action come to the front.
    bool boxAnswered = false;
    AnswerNextModal([&](QWidget* list) {
        ASSERT_EQ(list, &weapons);
        ASSERT_TRUE(BecomesTopmost(weapons)) << "the weapon list is " << PlaceOf(weapons);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&weapons));
        // The box runs a modal loop of its own once the click arrives: it is answered there.
        QTimer boxWatch;
        boxWatch.setInterval(0);
        QObject::connect(&boxWatch, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr || box == &weapons || !box->isVisible())
                return;
            boxWatch.stop();
            RunAnswer(box, [&] {
                EXPECT_EQ(box, FormMsgBoxFields);
                EXPECT_TRUE(BecomesTopmost(*box)) << "the box is " << PlaceOf(*box);
                EXPECT_TRUE(StackingAbove(weapons, main))
                    << "the weapon list is " << PlaceOf(weapons) << ", the main window " << PlaceOf(main);
                detail::Dismiss(box);
            });
            boxAnswered = true;
        });
        boxWatch.start();
        ASSERT_TRUE(StackingClick(*weapons.Button1));
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxAnswered; }, kStackingSettleMs)) << "no box";
        boxWatch.stop();
        EXPECT_TRUE(BecomesTopmost(weapons)) << "after the box the weapon list is " << PlaceOf(weapons);
        detail::Dismiss(list);
    });
    weapons.exec();

    // The kernel choice's version button: the kernel's output window opens above the
    // choice and takes the user's click on its close button.
    TempFolder temp("modal-stacking-child");
    const std::string kernel = temp.Write("kernel/quarvel_Kernel", "#!/bin/sh\necho 'quarvel_Kernel V1'\n");
    chmod(kernel.c_str(), 0755);
    temp.Write("gui/Paths.txt", temp.File("data/") + "\r\n" + temp.File("kernel/") + "\r\n");
    TFrmVersion choice(temp.File("gui/"), &main);
    bool outputSeen = false;
    AnswerNextModal([&](QWidget* form) {
        ASSERT_EQ(form, &choice);
        ASSERT_TRUE(BecomesTopmost(choice)) << "the kernel choice is " << PlaceOf(choice);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&choice));
        choice.FileListBox1->setCurrentRow(0);
        ASSERT_TRUE(StackingClick(*choice.ButtonShowVersion));
        ASSERT_TRUE(QTest::qWaitFor([] { return StackingOutputWindow() != nullptr; }, kStackingSettleMs))
            << "no output window";
        QPointer<TFormProcessOutput> output = StackingOutputWindow();
        outputSeen = true;
        EXPECT_TRUE(BecomesTopmost(*output)) << "the output window is " << PlaceOf(*output);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(output));
        ASSERT_TRUE(QTest::qWaitFor([&] { return output->ButtonClose->isEnabled(); }, kStackingSettleMs));
        ASSERT_TRUE(StackingClick(*output->ButtonClose));
        EXPECT_TRUE(QTest::qWaitFor([&] { return output.isNull() || !output->isVisible(); }, kStackingSettleMs))
            << "the click did not close the output window";
        if (!output.isNull())
            output->close();
        choice.ButtonCancel->click();
    });
    choice.exec();
    EXPECT_TRUE(outputSeen);
    SetProcessView(nullptr);
    ReleaseMessageForms();
}

// Clicks `opener` through the server, as a user does, and answers the modal window the click
// opens: the window manager must show it above every other window, and the click on the
// button `answerOf` names must reach it and close it. Returns the window's result code.
int ClickAndAnswerOnTop(QPushButton& opener, const std::function<QPushButton*(QWidget*)>& answerOf)
{
    QWidget* const before = QApplication::activeModalWidget();
    int result = -1;
    bool seen = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == before || !modal->isVisible())
            return;
        watch.stop();
        seen = true;
        RunAnswer(modal, [&] {
            EXPECT_TRUE(FormUserInformation->isVisible());
            ASSERT_TRUE(BecomesTopmost(*modal)) << modal->objectName().toStdString() << " is " << PlaceOf(*modal);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
            QPointer<QWidget> guarded(modal);
            ASSERT_TRUE(StackingClick(*answerOf(modal)));
            ASSERT_TRUE(QTest::qWaitFor([&] { return guarded.isNull() || !guarded->isVisible(); }, kStackingSettleMs))
                << "the click on its button did not reach " << modal->objectName().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                result = dialog->result();
        });
    });
    watch.start();
    EXPECT_TRUE(StackingClick(opener));
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, kStackingSettleMs)) << "no window opened";
    watch.stop();
    return result;
}

// A button of the program's box: Yes, or the one button of a notice box.
QPushButton* BoxButton(QWidget* box, bool yes)
{
    auto* form = dynamic_cast<TFormMsgBoxYesNoCancel*>(box);
    if (form == nullptr) {
        ADD_FAILURE() << "not the program's box: " << box->objectName().toStdString();
        return nullptr;
    }
    return yes ? form->ButtonYes : form->ButtonCancel;
}

// Runs `open` from a click on `opener` through the server, as a user opens a dialog (the
// window manager may keep a window that opens without a user's action behind), and waits
// until it has returned.
void OpenByClick(QPushButton& opener, const std::function<void()>& open)
{
    bool returned = false;
    const QMetaObject::Connection connection = QObject::connect(&opener, &QPushButton::clicked, [&] {
        open();
        returned = true;
    });
    EXPECT_TRUE(StackingClick(opener));
    EXPECT_TRUE(QTest::qWaitFor([&] { return returned; }, kStackingSettleMs)) << "the click opened nothing";
    QObject::disconnect(connection);
}

// Runs `dialog` modally; once the window manager shows it on top, `work` runs in it. The
// dialog is closed afterwards if `work` left it open.
void RunOnTop(QDialog& dialog, const std::function<void()>& work)
{
    bool ran = false;
    AnswerNextModal([&](QWidget* modal) {
        ASSERT_EQ(modal, &dialog);
        ASSERT_TRUE(BecomesTopmost(dialog)) << dialog.objectName().toStdString() << " is " << PlaceOf(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        ran = true;
        work();
        if (dialog.isVisible())
            dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(ran);
}

TEST(ModalStacking, DISABLED_ChildOfTheUsersDialogs)
{
    ASSERT_NE(std::getenv(kStackingChildVariable), nullptr) << "run by QuestionsAndEditorsOfTheUsersDialogsOpenOnTopAndTakeClicks only";
    const std::unique_ptr<QApplication> application = StackingChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;

    // The forms as the program makes them, owned by the main window.
    QMainWindow main;
    // The button that opens each dialog, at the main window's top left, where no other
    // window of the case lies.
    main.setCentralWidget(new QWidget(&main));
    auto* opener = new QPushButton("Dialog", main.centralWidget());
    opener->setGeometry(10, 10, 120, 30);
    ShowStackingMainWindow(main);
    ASSERT_TRUE(BecomesTopmost(main));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TempFolder temp("modal-stacking-child");
    ASSERT_NO_FATAL_FAILURE(WriteGisImportFolders(temp));
    CImportExport exchange;
    TImportDlg import(&main);
    import.SetProgramFolder(temp.File("gui/"));
    import.SetImpExp(&exchange);
    TOperationPagesDlg rating(&main);
    TEditOpDlg editor(&main);
    rating.SetEditor(&editor);
    gIsoDialog = new TIsoDlg(&main);
    // A model whose mean level is no whole number of 32 bits: a step in the contour dialog
    // answers with a box.
    CDhmNewMap model;
    model.Create(600000, 200050, 600050, 200000, 3.0e38);

    const struct {
        const char* name;
        bool informationShownFirst; // else the dialog shows it, as the import does
        std::function<void()> run;
    } rows[] = {
        {"the import's question", false, [&] {
             // The import shows the information window and asks whether to delete earlier
             // results; the question must come above that window.
             RunOnTop(import, [&] {
                 const int answer = ClickAndAnswerOnTop(*import.OKBtn, [](QWidget* box) { return BoxButton(box, true); });
                 EXPECT_EQ(answer, mrYes);
             });
         }},
        {"the operating-data editor of the rating dialog", true, [&] {
             RunOnTop(rating, [&] {
                 ClickAndAnswerOnTop(*rating.ButtonA7OpEdit, [&](QWidget* window) {
                     EXPECT_EQ(window, &editor);
                     return editor.ButtonCancel;
                 });
             });
         }},
        {"a box of the contour dialog", true, [&] {
             bool stepped = false;
             AnswerNextModal([&](QWidget* modal) {
                 ASSERT_EQ(modal, gIsoDialog);
                 ASSERT_TRUE(BecomesTopmost(*modal)) << "the contour dialog is " << PlaceOf(*modal);
                 ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
                 ClickAndAnswerOnTop(*gIsoDialog->Button1, [](QWidget* box) { return BoxButton(box, false); });
                 stepped = true;
                 gIsoDialog->OKBtn->click();
             });
             ShowIsoDialog(nullptr, nullptr, model);
             EXPECT_TRUE(stepped);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.informationShownFirst) {
            FormUserInformation->show();
            ASSERT_TRUE(BecomesTopmost(*FormUserInformation)) << PlaceOf(*FormUserInformation);
        } else {
            FormUserInformation->hide();
        }
        OpenByClick(*opener, row.run);
        EXPECT_TRUE(StaysAbove(*FormUserInformation));
    }
    delete gIsoDialog;
    gIsoDialog = nullptr;
    ReleaseMessageForms();
}

} // namespace
