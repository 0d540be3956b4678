// The dialogs that show a project's heights and places rounded change nothing by being shown,
// under a real window manager: the test runs this program again as a child on a virtual
// display with openbox, where the child starts the front end on the example with heights of
// three decimals (a wall's points, a receiver, a source's muzzle and target, a corner of the
// noise map). Through the X server it opens each dialog with its button, closes it or takes
// it over ("Schliessen", "Übernehmen", "Kopieren" then "Ersetzen") without typing, and saves
// with Ctrl+S: the saved file, read by the one reading of a project, holds every value as the
// example held it. A height typed into a dialog is saved as typed. A second child opens a
// project whose receiver has its place given in part and a temperature of the largest
// double, saves it and opens the saved file again as it opened the first time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "formats/ProjectText.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Browser.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/Main.h"
#include "gui/main/Userinformation.h"
#include "gui/main/WinMain.h"
#include "gui/maps/PolyHdlg.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/ProjectLines.h"
#include "gui/main/tests/support/ServerClick.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

constexpr const char* kHeightsChildVariable = "QUARVEL_HEIGHT_DIALOGS_CHILD";
// Only the bound of a wait for an event that does come: a step that hangs ends the case.
constexpr int kHeightsLimitMs = static_cast<int>(cGenerousLimitMs);

const std::string M = "\xA8";

TEST(HeightDialogsOnDisplay, ADialogShownAndClosedWithoutTypingChangesNoValueAndATypedHeightIsTakenAsTyped)
{
    RunChildCaseUnderWindowManager("height-dialogs", "HeightDialogsOnDisplay.DISABLED_Child", kHeightsChildVariable,
                                   1920, 1200);
}

TEST(HeightDialogsOnDisplay, APlaceGivenInPartAndTheLargestNumberAreSavedSoThatTheProjectOpensAsBefore)
{
    RunChildCaseUnderWindowManager("half-given", "HeightDialogsOnDisplay.DISABLED_HalfGivenChild",
                                   kHeightsChildVariable, 1920, 1200);
}

// ---- The child's side

std::string Display()
{
    return std::getenv("DISPLAY");
}

// The example with the heights of three decimals the dialogs show with two.
std::string ProjectOfFineHeights(const std::string& example)
{
    std::string p = example;
    ReplaceOnce(p, FieldLine("Koor", "2612600\t1198700\t 4"), FieldLine("Koor", "2612600\t1198700\t4.125"));
    ReplaceOnce(p, FieldLine("Koor", "2612595\t1198500\t1.2"), FieldLine("Koor", "2612595.004\t1198500\t1.227"));
    ReplaceOnce(p, FieldLine("Ziel", "2612895\t1198500\t 1"), FieldLine("Ziel", "2612895\t1198500\t1.005"));
    ReplaceOnce(p, "\t2612570\t1198380\t 4\t 0\r\n", "\t2612570\t1198380\t4.125\t0.005\r\n");
    ReplaceOnce(p, "\t2612640\t1198380\t 4\t 0\r\n", "\t2612640\t1198380\t3.999\t0.125\r\n");
    ReplaceOnce(p, "\t2612720\t1198380\r\n", "\t2612720.126\t1198380.004\r\n");
    return p;
}

// Every value of every field of every element by the one reading, its point lines' values
// after a "|" each, under "group/element/field".
std::map<std::string, std::vector<std::string>> AllValues(const CProjectText& text)
{
    std::map<std::string, std::vector<std::string>> all;
    for (const RProjectGroup& group : text.Groups()) {
        for (std::size_t e = 0; e < group.Elements.size(); ++e) {
            for (const RProjectField& field : group.Elements[e].Fields) {
                std::vector<std::string>& values = all[group.Key + "/" + std::to_string(e) + "/" + field.Key];
                std::vector<std::size_t> lines{field.Line};
                lines.insert(lines.end(), field.Points.begin(), field.Points.end());
                for (const std::size_t line : lines) {
                    for (std::size_t i = 0; i < text.ValueCount(line); ++i)
                        values.push_back(text.Value(line, i));
                    values.push_back("|");
                }
            }
        }
    }
    return all;
}

// Two lists of values alike as every program reads them: equal numbers, both not given, or
// equal texts; a value past the end of the shorter list counts as not given.
bool SameValues(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // A line's values end at its "|": the one with fewer values holds the rest as not given.
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const std::string x = i < a.size() && a[i] != "|" ? a[i] : "";
        const std::string y = j < b.size() && b[j] != "|" ? b[j] : "";
        double u = 0, v = 0;
        const EProjectNumber ku = ReadProjectNumber(x, u), kv = ReadProjectNumber(y, v);
        if (ku != kv || (ku == EProjectNumber::Number && u != v) || (ku == EProjectNumber::NotANumber && x != y))
            return false;
        const bool endA = i >= a.size() || a[i] == "|", endB = j >= b.size() || b[j] == "|";
        if (endA && endB) {
            ++i;
            ++j;
        } else {
            i += endA ? 0 : 1;
            j += endB ? 0 : 1;
        }
    }
    return true;
}

std::string Joined(const std::vector<std::string>& values)
{
    std::string joined;
    for (const std::string& v : values)
        joined += "[" + v + "]";
    return joined;
}

// The file's identity: a save writes a new file and puts it in the place of the old one.
ino_t FileId(const std::string& file)
{
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Runs `answer` on the next modal window once the window manager has made it the active one,
// and `then` once it has closed; a window left open fails the case and is closed.
void WhenShown(std::function<void(QWidget&)> answer, std::function<void()> then = nullptr)
{
    AnswerNextModal([answer, then](QWidget* modal) {
        const QPointer<QWidget> shown(modal);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shown; }, kHeightsLimitMs))
            << FromQString(modal->windowTitle());
        answer(*modal);
        if (!QTest::qWaitFor([&] { return shown.isNull() || !shown->isVisible(); }, kHeightsLimitMs)) {
            ADD_FAILURE() << "the dialog stayed open: " << FromQString(modal->windowTitle());
            static_cast<QDialog*>(modal)->done(2);
            return;
        }
        if (then)
            then();
    });
}

// Clicks `button` and waits until the dialog it opens has been answered and closed.
void OpenAndAnswer(const QWidget& button, bool& answered)
{
    answered = false;
    ASSERT_TRUE(ClickWhenUnderPointer(button));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; },
                                kHeightsLimitMs));
}

// Clicks into an edit, types `text` over what it holds and waits until it shows it.
void TypeInto(QLineEdit& edit, const std::string& text)
{
    ASSERT_TRUE(ClickWhenUnderPointer(edit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &edit; }, kHeightsLimitMs));
    ASSERT_TRUE(PressKey(Display(), "ctrl+a"));
    ASSERT_TRUE(TypeText(Display(), text));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FromQString(edit.text()) == text; }, kHeightsLimitMs));
}

// The browser's page of the group `key`, reached with its arrow down.
void GoDownToPage(const std::string& key)
{
    CQelBrowser& model = CQelBrowser::Instance();
    uint32_t wanted = 0;
    while (wanted < model.Groups().size() && model.Groups()[wanted].GetKey() != key)
        ++wanted;
    ASSERT_LT(wanted, model.Groups().size()) << key;
    while (model.CurrentPage() < wanted) {
        const uint32_t page = model.CurrentPage();
        ASSERT_TRUE(ClickWhenUnderPointer(*Browser->BtnDown));
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.CurrentPage() == page + 1; }, kHeightsLimitMs));
    }
    ASSERT_EQ(model.CurrentPage(), wanted);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Browser));
}

// Saves with Ctrl+S in the browser and waits until the file is replaced.
void SaveWithCtrlS(const std::string& project)
{
    const ino_t before = FileId(project);
    ASSERT_TRUE(FocusWindow(Display(), Browser->winId()));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Browser; }, kHeightsLimitMs));
    ASSERT_TRUE(PressKey(Display(), "ctrl+s"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FileId(project) != before; }, kHeightsLimitMs)) << "not saved";
}

// The forms go, also when the case ends early, before the application.
struct HeightsCleanUp {
    ~HeightsCleanUp() { front_end_test::ResetFrontEnd(); }
};

// The front end on `text` saved as the example's project in `temp`, shown on the display.
std::string StartOn(TempFolder& temp, const std::function<std::string(const std::string&)>& edit, ScriptedUi& ui,
                    std::string& original)
{
    const std::string project = front_end_test::PutExampleForStart(temp);
    for (const char* list : {"MeteoFiles.txt", "MeteoFilesFR.txt"})
        temp.Write(list, ReadBytes(temp.File(std::string("kernel/") + list)));
    original = edit(ReadBytes(project));
    temp.Write("data/Schiessanlage.wlp", original);
    InstallMainWindowSeams();
    CreateAllForms(temp.Folder());
    SetUiServices(&ui);
    Main->show();
    EXPECT_TRUE(QTest::qWaitFor([] { return Main->ProjectOpen(); }, kHeightsLimitMs));
    Main->setGeometry(10, 40, 900, 700);
    Browser->move(960, 40);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Main));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Browser));
    // The information window stays on top of the browser: the user reads and closes it.
    if (FormUserInformation->isVisible()) {
        EXPECT_TRUE(ClickWhenUnderPointer(*FormUserInformation->ButtonOK));
        EXPECT_TRUE(QTest::qWaitFor([] { return !FormUserInformation->isVisible(); }, kHeightsLimitMs));
    }
    return project;
}

TEST(HeightDialogsOnDisplay, DISABLED_Child)
{
    ASSERT_NE(std::getenv(kHeightsChildVariable), nullptr) << "run by its parent case only";
    const std::unique_ptr<QApplication> application = StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    TempFolder temp("height-dialogs-child");
    const HeightsCleanUp cleanUp;
    // No dialog here asks anything through a box, and neither does a save of the example.
    ScriptedUi ui;
    std::string original;
    const std::string project = StartOn(temp, ProjectOfFineHeights, ui, original);
    ASSERT_FALSE(HasFailure());
    for (const auto& box : ui.boxes)
        ADD_FAILURE() << "box at the opening: " << box.caption << " / " << box.text;
    // The example's terrain at the first receiver: 524.5 m typed there is 4.4 m above it.
    double terrainEP1 = 0;
    ASSERT_TRUE(TerrainHeightAt(2612600, 1198700, terrainEP1));
    ASSERT_EQ(terrainEP1, 520.1);

    const CProjectText before = CProjectText::FromBytes(original);
    ASSERT_FALSE(before.Fault().has_value()) << before.Fault()->Text();
    std::map<std::string, std::vector<std::string>> expected = AllValues(before);
    bool answered = false;
    // Closes the dialog shown with its button `button`.
    const auto closeWith = [&answered](const char* button) {
        return [&answered, button](QWidget& dialog) {
            auto* b = dialog.findChild<QPushButton*>(button);
            ASSERT_NE(b, nullptr) << button;
            ASSERT_TRUE(ClickWhenUnderPointer(*b));
            answered = true;
        };
    };
    const auto takeOver = [&] { WhenShown(closeWith("ButtonOK")); };
    const auto shut = [&] { WhenShown(closeWith("Close")); };
    // "Liste ..." in the single dialog, then "Übernehmen" in the list of the page.
    const auto throughTheList = [&] {
        WhenShown(
            [](QWidget& single) { ASSERT_TRUE(ClickWhenUnderPointer(*single.findChild<QPushButton*>("ButtonList"))); },
            takeOver);
    };
    // "Kopieren" on the first line, `upper` typed over the upper edge unless null, "Ersetzen"
    // (the selection walks on), "Schliessen".
    const auto copyAndReplace = [&](const char* upper) {
        return [&, upper] {
            WhenShown([&, upper](QWidget& dialog) {
                auto& poly = static_cast<TPolyHdlg&>(dialog);
                ASSERT_TRUE(ClickWhenUnderPointer(*poly.btnCopy));
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return FromQString(poly.EditZ->text()) == "4.13"; }, kHeightsLimitMs));
                if (upper != nullptr) {
                    ASSERT_NO_FATAL_FAILURE(TypeInto(*poly.EditZ, upper));
                }
                ASSERT_TRUE(ClickWhenUnderPointer(*poly.Set));
                ASSERT_TRUE(QTest::qWaitFor([&] { return poly.List->currentRow() == 1; }, kHeightsLimitMs));
                closeWith("Close")(dialog);
            });
        };
    };
    // An absolute height typed into the single dialog, then "Übernehmen".
    const auto typeAbsolute = [&](const char* height) {
        return [&, height] {
            WhenShown([&, height](QWidget& dialog) {
                ASSERT_NO_FATAL_FAILURE(TypeInto(*static_cast<TFormHeightSingleDlg&>(dialog).EditAbs, height));
                closeWith("ButtonOK")(dialog);
            });
        };
    };
    // One row per dialog: the page, the control that opens it, what is done in it, and the
    // values typed in it (none but in two rows).
    const struct Row {
        const char* name;
        const char* page;
        const char* control;
        std::function<void()> answer;
        std::map<std::string, std::vector<std::string>> typed;
    } rows[] = {
        {"receiver: Absoluthöhe setzen, Übernehmen", "Empfangspunkt", "ButtonAbsHeights", takeOver, {}},
        {"receivers: Liste, Übernehmen", "Empfangspunkt", "ButtonAbsHeights", throughTheList, {}},
        {"receiver: an absolute height typed", "Empfangspunkt", "ButtonAbsHeights", typeAbsolute("524.5"),
         {{"Empfangspunkt/0/Koor", {"2612600", "1198700", "4.4", "|"}}}},
        {"source: Mündungshöhe, Übernehmen", "Quelle", "ButtonAbsHeightKoor1", takeOver, {}},
        {"source: Zielhöhe, Übernehmen", "Quelle", "ButtonAbsHeightKoor2", takeOver, {}},
        {"sources: Liste of the targets, Übernehmen", "Quelle", "ButtonAbsHeightKoor2", throughTheList, {}},
        {"wall: heights, Schliessen", "Hindernis", "QelPoly1", shut, {}},
        {"walls: Absoluthöhen gemeinsam, Übernehmen", "Hindernis", "ButtonAbsHeightPoly", takeOver, {}},
        {"wall: Kopieren, Ersetzen, Schliessen", "Hindernis", "QelPoly1", copyAndReplace(nullptr), {}},
        {"wall: an upper height typed", "Hindernis", "QelPoly1", copyAndReplace("4.3456"),
         {{"Hindernis/0/Koor",
           {"2", "|", "2612570", "1198380", "4.3456", "0.005", "|", "2612640", "1198380", "3.999", "0.125", "|"}}}},
        {"noise map: coordinates, Schliessen", "L\xE4rmkarte", "QelPoly2", shut, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(GoDownToPage(row.page));
        row.answer();
        auto* control = Browser->findChild<QWidget*>(row.control);
        ASSERT_NE(control, nullptr) << row.control;
        ASSERT_NO_FATAL_FAILURE(OpenAndAnswer(*control, answered));
        ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS(project));
        for (const auto& [key, values] : row.typed)
            expected[key] = values;
        const CProjectText after = CProjectText::FromFile(project);
        ASSERT_FALSE(after.Fault().has_value()) << after.Fault()->Text();
        const auto saved = AllValues(after);
        for (const auto& [key, values] : expected) {
            const auto found = saved.find(key);
            ASSERT_NE(found, saved.end()) << key;
            EXPECT_TRUE(SameValues(found->second, values))
                << key << ": saved " << Joined(found->second) << ", expected " << Joined(values);
        }
        EXPECT_EQ(saved.size(), expected.size());
        CProjectText::ForgetLastFile();
    }
    for (const auto& box : ui.boxes)
        ADD_FAILURE() << "box: " << box.caption << " / " << box.text;
}

// The example with a receiver whose place holds its x alone and a temperature of the largest
// double.
std::string ProjectOfHalfGivenValues(const std::string& example)
{
    std::string p = example;
    ReplaceOnce(p, FieldLine("Koor", "2612600\t1198700\t 4"), FieldLine("Koor", "2612600\tNaN\tNaN"));
    ReplaceOnce(p, FieldLine("Temp_10m", "15"), FieldLine("Temp_10m", "1.7976931348623157e308"));
    return p;
}

TEST(HeightDialogsOnDisplay, DISABLED_HalfGivenChild)
{
    ASSERT_NE(std::getenv(kHeightsChildVariable), nullptr) << "run by its parent case only";
    const std::unique_ptr<QApplication> application = StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    TempFolder temp("half-given-child");
    const HeightsCleanUp cleanUp;
    // The save names the elements the calculation would refuse and is told to go on.
    ScriptedUi ui({mrYes});
    std::string original;
    const std::string project = StartOn(temp, ProjectOfHalfGivenValues, ui, original);
    ASSERT_FALSE(HasFailure());
    // Opened to be mended: the boxes of the opening say what is missing.
    std::vector<std::string> atOpening;
    for (const auto& box : ui.boxes)
        atOpening.push_back(box.text);
    ASSERT_FALSE(atOpening.empty());
    ui.boxes.clear();

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS(project));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo) << ui.boxes[0].text;
    const CProjectText before = CProjectText::FromBytes(original);
    const CProjectText after = CProjectText::FromFile(project);
    ASSERT_FALSE(after.Fault().has_value()) << after.Fault()->Text();
    const auto expected = AllValues(before);
    const auto saved = AllValues(after);
    EXPECT_EQ(saved.size(), expected.size());
    for (const auto& [key, values] : expected) {
        const auto found = saved.find(key);
        ASSERT_NE(found, saved.end()) << key;
        EXPECT_TRUE(SameValues(found->second, values))
            << key << ": saved " << Joined(found->second) << ", expected " << Joined(values);
    }
    double temperature = 0;
    ASSERT_EQ(ReadProjectNumber(saved.at("Meteosituation/0/Temp_10m").at(0), temperature), EProjectNumber::Number);
    EXPECT_EQ(temperature, std::numeric_limits<double>::max());
    CProjectText::ForgetLastFile();

    // The saved file opens again as the first did, with the same words.
    ui.boxes.clear();
    ASSERT_TRUE(Main->OpenProjectInGui(temp.File("kernel/quarvel_Kernel"), project));
    std::vector<std::string> again;
    for (const auto& box : ui.boxes)
        again.push_back(box.text);
    EXPECT_EQ(again, atOpening);
    CV3 place;
    CQelBrowser::FindField(CQelBrowser::Instance().Groups()[1].Elements()[0].get(), "Koor")->GetV3(place);
    EXPECT_EQ(place.x, 2612600);
}

} // namespace
