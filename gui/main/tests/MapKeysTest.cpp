// The keys that the main menu and the map's tools both had (Ctrl+E "Erstes Element" / "Element
// suchen", Ctrl+M "Import..." / "Karte verschieben"), pressed as a user presses them under a
// real window manager: the test runs this program again as a child on a virtual display with
// openbox, where the child starts the front end on the example project, clicks into a
// browser edit or into the map and presses the keys with xdotool. A key means one command
// wherever the focus is: the main menu's item, never the map's tool, and Qt never reports an
// ambiguous key. The map's context menu shows no key beside the two tools, so that it
// promises none; the map's own keys (Ctrl+Z "Zoom in") stay its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/Browser.h"
#include "gui/main/Main.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/ServerClick.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

// Tells the child case that it runs on the display the parent prepared.
constexpr const char* kMapKeysChildVariable = "QUARVEL_MAP_KEYS_CHILD";
// How long the child waits at most for what a click or a key it sent must bring (the press,
// the focus, the key's arrival, a menu): a safety net only, far beyond what a loaded machine
// takes. Whether a key fired its action is judged once the key has arrived and its dispatch
// (an action's dialog included) is over, never by how long nothing happened.
constexpr int kMapKeysSettleMs = 120000;

TEST(MapKeys, AKeyOfTheMainMenuIsTheSameCommandInTheMap)
{
    RunChildCaseUnderWindowManager("map-keys", "MapKeys.DISABLED_ChildOnTheDisplay", kMapKeysChildVariable, 1600,
                                   1000);
}

// ---- The child's side

std::vector<std::string>* gMapKeysAmbiguous = nullptr;

void MapKeysRecordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (gMapKeysAmbiguous != nullptr && text.contains("Ambiguous"))
        gMapKeysAmbiguous->push_back(text.toStdString());
}

bool MapKeysInside(const QWidget* area, const QWidget* focus)
{
    return focus != nullptr && (focus == area || area->isAncestorOf(focus));
}

// Counts the presses of a mouse button on a widget or its children (a second press soon
// after the first comes as a double click).
class CMapKeysPresses : public QObject {
public:
    explicit CMapKeysPresses(const QWidget& area) : mArea(area) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
            watched->isWidgetType() && MapKeysInside(&mArea, static_cast<QWidget*>(watched)))
            ++count;
        return false;
    }
    int count = 0;

private:
    const QWidget& mArea;
};

// Clicks with `button` (1 the first, 3 the right one) into the middle of `target`, as a user
// does (the point taken within its window, wherever the window manager put that), and waits
// until `area` or one of its children has the press (the map's marker, say, where it lies
// over the map). The pointer goes to the point first and the button is pressed once the
// server finds the target's window there: a dialog just closed is gone from the program at
// once, but its frame leaves the screen when the window manager gets to it, and a press
// sent while the frame still lay over the point went to the frame.
bool MapKeysClick(const QWidget& target, const QWidget& area, int button = 1)
{
    CMapKeysPresses presses(area);
    const bool sent = ClickWhenUnderPointer(target, button);
    return sent && QTest::qWaitFor([&] { return presses.count > 0; }, kMapKeysSettleMs);
}

// Counts the arrivals of the key Ctrl+`letter` (as Qt first offers it: the shortcut override
// to the focus, or the press itself). A shortcut's action fires within the dispatch of that
// very event, so a wait that sees the arrival returns after the action (and a dialog it opened
// and that was closed) is done.
class CMapKeysArrivals : public QObject {
public:
    explicit CMapKeysArrivals(char letter) : mKey(Qt::Key_A + (letter - 'a')) { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == mKey && (key->modifiers() & Qt::ControlModifier) && !key->isAutoRepeat())
                seen = true;
        }
        return false;
    }
    bool seen = false;

private:
    int mKey;
};

std::string MapKeysFocusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? "no focus" : focus->objectName().toStdString();
}

// The front end's forms go, also when the case ends early, before the application.
struct MapKeysCleanUp {
    QtMessageHandler previous;
    ~MapKeysCleanUp()
    {
        qInstallMessageHandler(previous);
        gMapKeysAmbiguous = nullptr;
        front_end_test::ResetFrontEnd();
    }
};

TEST(MapKeys, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kMapKeysChildVariable), nullptr) << "run by AKeyOfTheMainMenuIsTheSameCommandInTheMap only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    std::vector<std::string> ambiguous;
    gMapKeysAmbiguous = &ambiguous;
    gLang = 0;
    TempFolder temp("map-keys-child");
    ScriptedUi ui;
    const MapKeysCleanUp cleanUp{qInstallMessageHandler(MapKeysRecordMessage)};
    front_end_test::StartOnTheExample(temp, ui);
    ASSERT_TRUE(Main->ProjectOpen());
    for (const auto& box : ui.boxes)
        ADD_FAILURE() << box.caption << " / " << box.text;

    // The main window on the left, the browser beside it: both can be clicked once the window
    // manager has put them where the program asked (the frames it drew are where the program
    // takes them to be). A click aimed at the browser's old place (over which the main window
    // now lies) while the move was still on its way reached the main window.
    Main->setGeometry(10, 40, 900, 700);
    Browser->move(960, 40);
    ASSERT_TRUE(SettledFrameOnScreen(*Main).has_value());
    ASSERT_TRUE(SettledFrameOnScreen(*Browser).has_value());
    QWidget* mapView = Main->Panel1->findChild<QWidget*>("mView");
    ASSERT_NE(mapView, nullptr);
    ASSERT_TRUE(mapView->isVisible()) << "the example shows its map";
    // The receivers' page, whose name and coordinates the user types.
    CQelBrowser::Instance().ChangePage(1);
    QLineEdit* edit = nullptr;
    for (QLineEdit* candidate : Browser->findChildren<QLineEdit*>())
        if (edit == nullptr && candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly())
            edit = candidate;
    ASSERT_NE(edit, nullptr);

    // Every action that has or had one of the two keys, and how often it fired.
    std::map<QAction*, int> fired;
    std::map<QAction*, std::string> names;
    QAction* toolE = nullptr;
    QAction* toolM = nullptr;
    for (QAction* tool : Main->Panel1->actions()) {
        if (tool->text() == ToQString(msg8409.Text()))
            toolE = tool;
        if (tool->text() == ToQString(msg8408.Text()))
            toolM = tool;
    }
    ASSERT_NE(toolE, nullptr);
    ASSERT_NE(toolM, nullptr);
    // No tool of the map keeps a key of the main menu; the menu keeps its keys.
    EXPECT_TRUE(toolE->shortcut().isEmpty());
    EXPECT_TRUE(toolM->shortcut().isEmpty());
    EXPECT_EQ(Main->ErstesElement1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(Main->Import1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    for (QAction* tool : Main->Panel1->actions()) {
        if (tool->shortcut().isEmpty())
            continue;
        for (QAction* item : Main->findChildren<QAction*>()) {
            if (item != tool && !Main->Panel1->actions().contains(item)) {
                EXPECT_NE(item->shortcut(), tool->shortcut())
                    << FromQString(tool->text()) << " / " << FromQString(item->text());
            }
        }
    }
    for (auto [action, label] :
         {std::pair{Main->ErstesElement1, "menu Erstes Element"}, std::pair{Main->Import1, "menu Import"},
          std::pair{Main->VorherigesElement1, "menu Vorheriges Element"}, std::pair{toolE, "map Element suchen"},
          std::pair{toolM, "map Karte verschieben"}}) {
        names[action] = label;
        fired[action] = 0;
        QObject::connect(action, &QAction::triggered, [&fired, action] { ++fired[action]; });
    }

    enum class EPlace { Edit, Map };
    const struct {
        EPlace place;
        const char* key;
        QAction* expected;
    } cases[] = {
        {EPlace::Edit, "ctrl+e", Main->ErstesElement1}, {EPlace::Edit, "ctrl+m", Main->Import1},
        // In the map the keys are the same commands.
        {EPlace::Map, "ctrl+e", Main->ErstesElement1},  {EPlace::Map, "ctrl+m", Main->Import1},
        {EPlace::Edit, "ctrl+m", Main->Import1},        {EPlace::Edit, "ctrl+e", Main->ErstesElement1},
        // A key that Qt's X11 text fields take for themselves (delete the line) as well.
        {EPlace::Edit, "ctrl+u", Main->VorherigesElement1},
    };
    for (const auto& c : cases) {
        const bool inMap = c.place == EPlace::Map;
        SCOPED_TRACE(std::string(inMap ? "map " : "browser edit ") + c.key);
        if (inMap) {
            ASSERT_TRUE(MapKeysClick(*mapView, *Main->Panel1));
            ASSERT_TRUE(QTest::qWaitFor([&] { return MapKeysInside(Main->Panel1, QApplication::focusWidget()); },
                                        kMapKeysSettleMs))
                << MapKeysFocusName();
        } else {
            // A click on the map in the mode "Element suchen" may have chosen another page.
            CQelBrowser::Instance().ChangePage(1);
            ASSERT_TRUE(edit->isVisible());
            ASSERT_TRUE(MapKeysClick(*edit, *edit));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, kMapKeysSettleMs))
                << MapKeysFocusName();
        }
        // "Import..." opens its dialog: the user sees it and closes it.
        std::string dialogSeen;
        if (c.expected == Main->Import1) {
            AnswerNextModal([&](QWidget* modal) {
                dialogSeen = modal->objectName().toStdString();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(2);
            });
        }
        for (auto& [action, count] : fired)
            count = 0;
        const CMapKeysArrivals arrivals(c.key[std::string_view(c.key).size() - 1]);
        ASSERT_TRUE(PressKey(std::getenv("DISPLAY"), c.key));
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrivals.seen; }, kMapKeysSettleMs)) << "the key did not arrive";
        bool any = false;
        for (const auto& [action, count] : fired)
            any = any || count > 0;
        EXPECT_TRUE(any) << "nothing fired";
        for (const auto& [action, count] : fired)
            EXPECT_EQ(count, action == c.expected ? 1 : 0) << names[action];
        if (c.expected == Main->Import1) {
            EXPECT_EQ(dialogSeen, "ImportDlg");
        }
    }
    EXPECT_TRUE(ambiguous.empty()) << ambiguous.front();

    // The map's context menu shows no key beside the two tools; its other entries keep theirs.
    const auto menuOpen = [] {
        const QWidget* popup = QApplication::activePopupWidget();
        return popup != nullptr && popup->objectName() == "MapPopupMenu";
    };
    ASSERT_TRUE(MapKeysClick(*mapView, *Main->Panel1, 3));
    ASSERT_TRUE(QTest::qWaitFor(menuOpen, kMapKeysSettleMs));
    auto* menu = static_cast<QMenu*>(QApplication::activePopupWidget());
    bool toolsInMenu = false;
    bool zoomKey = false;
    for (QAction* entry : menu->actions()) {
        if (entry == toolE || entry == toolM) {
            toolsInMenu = true;
            EXPECT_TRUE(entry->shortcut().isEmpty()) << FromQString(entry->text());
        }
        zoomKey = zoomKey || entry->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Z);
    }
    EXPECT_TRUE(toolsInMenu);
    EXPECT_TRUE(zoomKey);
    menu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menuOpen(); }, kMapKeysSettleMs));
    EXPECT_TRUE(ambiguous.empty()) << ambiguous.front();
}

} // namespace
