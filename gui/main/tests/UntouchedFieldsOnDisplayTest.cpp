// What the user did not edit is saved as it was read, under a real window manager: the test
// runs this program again as a child on a virtual display with openbox, where the child
// starts the front end on a project of values at full precision in every field kind (a
// receiver's place, the noise map's spacing and height, a weather frequency, a shooting
// house's measures) and of empty and unknown list values (weather profiles, surface types).
// Through the X server it shows every page and every element with the browser's arrow
// buttons, passes the pointer over the noise map's spacing, types "1,5" into a receiver's
// height, a long number into a temperature and a "\n" into a remark, and saves with Ctrl+S.
// The saved file, read by the one reading of a project, holds every value the user did not
// edit as the original held it, and each edited one as typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "formats/ProjectText.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/CommentLines.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/Browser.h"
#include "gui/main/Frmmoreinfo.h"
#include "gui/main/Main.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "gui/main/tests/support/ProjectLines.h"
#include "gui/main/tests/support/ServerClick.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

constexpr const char* kUntouchedChildVariable = "QUARVEL_UNTOUCHED_FIELDS_CHILD";
// How long the child waits at most for what a click or a key it sent must bring (the focus, a
// text, a page): a safety net that only ends a hung case, far beyond what a loaded machine takes.
constexpr int kUntouchedSettleMs = static_cast<int>(cGenerousLimitMs);

const std::string M = "\xA8";

TEST(UntouchedFieldsOnDisplay, ShowingEveryPageAndSavingKeepsWhatWasNotTyped)
{
    RunChildCaseUnderWindowManager("untouched-fields", "UntouchedFieldsOnDisplay.DISABLED_Child",
                                   kUntouchedChildVariable, 1920, 1200);
}

// ---- The child's side

std::string Display()
{
    return std::getenv("DISPLAY");
}

bool MovePointerTo(const QWidget& widget, const QPoint& at)
{
    const QPoint inWindow = widget.mapTo(widget.window(), at);
    return RunOnDisplay(Display(), {"xdotool", "mousemove", "--window", std::to_string(widget.window()->winId()),
                                    std::to_string(inWindow.x()), std::to_string(inWindow.y())})
               .exitCode == 0;
}

// The example with numbers at full precision in every kind of number field, and weather
// profiles and surface types that are empty or none of the lists' entries.
std::string ProjectOfFullValues(const std::string& example)
{
    std::string p = example;
    ReplaceOnce(p, FieldLine("Koor", "2612600\t1198700\t 4"), FieldLine("Koor", "2612600.126\t1198700.004\t4.125"));
    ReplaceOnce(p, FieldLine("Raster", "20"), FieldLine("Raster", "12.3456789"));
    ReplaceOnce(p, FieldLine("H\xFC" "Boden", " 4"), FieldLine("H\xFC" "Boden", "4.567"));
    ReplaceOnce(p, FieldLine("Haeuf_Tag", "0.5"), FieldLine("Haeuf_Tag", "0.123456789"));
    ReplaceOnce(p, FieldLine("MeteoFile", "Mitwind.mvp" + M), FieldLine("MeteoFile", "Eigen.mvp" + M));
    ReplaceOnce(p, FieldLine("MeteoFile", "Gegenwind.mvp" + M), FieldLine("MeteoFile", "neutral.MVP" + M));
    ReplaceOnce(p, FieldLine("MeteoFile", "Neutral.mvp" + M), FieldLine("MeteoFile", M));
    ReplaceOnce(p, FieldLine("Oberfltyp", "3" + M), FieldLine("Oberfltyp", M));
    ReplaceOnce(p, FieldLine("Oberfltyp", "1" + M), FieldLine("Oberfltyp", "7" + M));
    const std::string house = M + M + "Sch\xFCtzenhaus\r\n" + FieldLine("Name", "Haus 50m" + M) + "#" +
                              FieldLine("Bemerkung", M) + FieldLine("BaseL", "2612590\t1198495\t1.2") +
                              FieldLine("BaseR", "2612590\t1198505") + FieldLine("Tiefe", "3.456") +
                              FieldLine("FirstX", "1.234") + FieldLine("FirstH", "3.005") +
                              FieldLine("BlendeLX", "2.345") + FieldLine("BlendeLH", "2.125") +
                              FieldLine("BlendeRX", "1.005") + FieldLine("BlendeRH", "2.675") +
                              FieldLine("OberflTypHaus", "1" + M) + FieldLine("OberflTypBlendeL", M) +
                              FieldLine("OberflTypBlendeR", "7" + M) + FieldLine("KoorSch", "0");
    ReplaceOnce(p, M + M + M + "Sch\xFCtzenhaus\r\n" + FieldLine("N", "0"),
                M + M + M + "Sch\xFCtzenhaus\r\n" + FieldLine("N", "1") + "\r\n" + house);
    return p;
}

// A field of an element as every program reads it: its values, then its point lines' values;
// for a remark ("#" line) its text.
std::vector<std::string> ValuesOf(const CProjectText& text, const RProjectElement& element, const std::string& key)
{
    std::vector<std::string> values;
    if (const RProjectField* field = element.Find(key)) {
        std::vector<std::size_t> lines{field->Line};
        lines.insert(lines.end(), field->Points.begin(), field->Points.end());
        for (std::size_t line : lines) {
            for (std::size_t i = 0; i < text.ValueCount(line); ++i)
                values.push_back(text.Value(line, i));
            values.push_back("|");
        }
        return values;
    }
    for (std::size_t line = element.Line; line < element.End; ++line) {
        const std::string& written = text.LineAt(line).Text;
        if (written.starts_with("#" + M + key + M + "\t"))
            values.push_back(ProjectValueText(written.substr(key.size() + 4)));
    }
    return values;
}

// Two values alike as every program reads them: equal numbers, or equal texts.
bool SameValue(const std::string& a, const std::string& b)
{
    double x = 0;
    double y = 0;
    if (ReadProjectNumber(a, x) == EProjectNumber::Number && ReadProjectNumber(b, y) == EProjectNumber::Number)
        return x == y;
    return a == b;
}

bool SameValues(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameValue(a[i], b[i]))
            return false;
    return true;
}

std::string Joined(const std::vector<std::string>& values)
{
    std::string joined;
    for (const std::string& v : values)
        joined += "[" + v + "]";
    return joined;
}

// The keys of an element's fields and remarks.
std::vector<std::string> KeysOf(const CProjectText& text, const RProjectElement& element)
{
    std::vector<std::string> keys;
    for (const RProjectField& field : element.Fields)
        keys.push_back(field.Key);
    for (std::size_t line = element.Line; line < element.End; ++line) {
        const std::string& written = text.LineAt(line).Text;
        if (written.starts_with("#" + M)) {
            const std::size_t end = written.find(M, 2);
            if (end != std::string::npos)
                keys.push_back(written.substr(2, end - 2));
        }
    }
    return keys;
}

// The forms go, also when the case ends early, before the application.
struct UntouchedCleanUp {
    ~UntouchedCleanUp() { front_end_test::ResetFrontEnd(); }
};

TEST(UntouchedFieldsOnDisplay, DISABLED_Child)
{
    ASSERT_NE(std::getenv(kUntouchedChildVariable), nullptr) << "run by ShowingEveryPageAndSaving... only";
    const std::unique_ptr<QApplication> application = StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    TempFolder temp("untouched-fields-child");
    const UntouchedCleanUp cleanUp;
    const std::string project = front_end_test::PutExampleForStart(temp);
    // The example's weather profile lists, as the front end's folder holds them.
    for (const char* list : {"MeteoFiles.txt", "MeteoFilesFR.txt"})
        temp.Write(list, ReadBytes(temp.File(std::string("kernel/") + list)));
    const std::string original = ProjectOfFullValues(ReadBytes(project));
    ASSERT_FALSE(HasFailure());
    temp.Write("data/Schiessanlage.wlp", original);

    // The save asks before it writes what the calculation would refuse (the empty weather
    // profile and surface types): the user saves all the same.
    ScriptedUi ui({mrYes, mrYes, mrYes, mrYes});
    InstallMainWindowSeams();
    CreateAllForms(temp.Folder());
    SetUiServices(&ui);
    Main->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return Main->ProjectOpen(); }, kUntouchedSettleMs));
    // The reading for the calculation may name the empty surface type (the user's to mend);
    // the opening asks nothing.
    const std::size_t boxesAtOpening = ui.boxes.size();
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.kind, EBoxKind::OK) << box.caption << " / " << box.text;
    Main->setGeometry(10, 40, 900, 700);
    Browser->move(960, 40);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Browser));

    CQelBrowser& model = CQelBrowser::Instance();
    const std::size_t pages = model.Groups().size();
    auto* raster = Browser->findChild<TQelReal_b*>("QelReal1");
    auto* height = Browser->findChild<TQelEdit*>("QelKoor3_h");
    auto* temperature = Browser->findChild<TQelReal_b*>("QelReal7");
    ASSERT_NE(raster, nullptr);
    ASSERT_NE(height, nullptr);
    ASSERT_NE(temperature, nullptr);

    // Every page from the first, every element of each with the arrow to the right; the
    // edits where the user makes them.
    ASSERT_EQ(model.CurrentPage(), 0U);
    for (uint32_t page = 0; page < pages; ++page) {
        ASSERT_EQ(model.CurrentPage(), page);
        CQelGroup* group = model.GetGroup(page);
        SCOPED_TRACE(group->GetKey());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Browser));
        for (uint32_t element = 0; element < group->Elements().size(); ++element) {
            ASSERT_EQ(model.CurrentElementIndex(), element);
            if (group->GetKey() == "Empfangspunkt" && element == 4) {
                // The height of the fifth receiver (4 m) typed with a decimal comma.
                ASSERT_TRUE(ClickWhenUnderPointer(*height));
                ASSERT_TRUE(QTest::qWaitFor([height] { return QApplication::focusWidget() == height; },
                                            kUntouchedSettleMs));
                ASSERT_TRUE(PressKey(Display(), "ctrl+a"));
                ASSERT_TRUE(TypeText(Display(), "1,5"));
                ASSERT_TRUE(QTest::qWaitFor([height] { return height->Text() == "1,5"; }, kUntouchedSettleMs));
                ASSERT_TRUE(PressKey(Display(), "Tab"));
                EXPECT_TRUE(QTest::qWaitFor([height] { return height->Text() == "1.50"; }, kUntouchedSettleMs))
                    << height->Text();
            }
            if (group->GetKey() == "Empfangspunkt" && element == 2) {
                // A remark with a "\n" that is text.
                ASSERT_TRUE(FormMoreInfo->MemoComment->isVisible());
                ASSERT_TRUE(ClickWhenUnderPointer(*FormMoreInfo->MemoComment));
                ASSERT_TRUE(QTest::qWaitFor(
                    [] { return QApplication::focusWidget() == FormMoreInfo->MemoComment; }, kUntouchedSettleMs));
                ASSERT_TRUE(TypeText(Display(), "Pfad C:\\neu"));
                ASSERT_TRUE(QTest::qWaitFor(
                    [] { return FormMoreInfo->MemoComment->toPlainText() == "Pfad C:\\neu"; }, kUntouchedSettleMs));
            }
            // A list value that is empty or none of the entries selects no entry and shows as
            // written, marked.
            const std::map<std::string, std::vector<std::vector<std::pair<const char*, std::string>>>> lists{
                {"Meteosituation",
                 {{{"ComboBox4", "Eigen.mvp (nicht in der Liste)"}},
                  {{"ComboBox4", "neutral.MVP (nicht in der Liste)"}},
                  {{"ComboBox4", ""}}}},
                {"Hindernis", {{{"ComboBox1", ""}}, {{"ComboBox1", "7 (nicht in der Liste)"}}}},
                {"Sch\xFCtzenhaus", {{{"ComboBoxLeft", ""}, {"ComboBoxRight", "7 (nicht in der Liste)"}}}},
            };
            if (const auto list = lists.find(group->GetKey()); list != lists.end()) {
                for (const auto& [name, placeholder] : list->second.at(element)) {
                    const auto* combo = Browser->findChild<QComboBox*>(name);
                    ASSERT_NE(combo, nullptr) << name;
                    EXPECT_EQ(combo->currentIndex(), -1) << name;
                    EXPECT_EQ(FromQString(combo->placeholderText()), placeholder) << name;
                }
            }
            if (group->GetKey() == "L\xE4rmkarte") {
                // The pointer over the spacing and away.
                ASSERT_TRUE(MovePointerTo(*raster, raster->rect().center()));
                QTest::qWait(100);
                ASSERT_TRUE(MovePointerTo(*Browser, QPoint(5, 5)));
                QTest::qWait(100);
            }
            if (group->GetKey() == "Meteosituation" && element == 1) {
                ASSERT_TRUE(ClickWhenUnderPointer(*temperature));
                ASSERT_TRUE(QTest::qWaitFor([temperature] { return QApplication::focusWidget() == temperature; },
                                            kUntouchedSettleMs));
                ASSERT_TRUE(PressKey(Display(), "ctrl+a"));
                ASSERT_TRUE(TypeText(Display(), "14.123456789"));
                ASSERT_TRUE(QTest::qWaitFor([temperature] { return temperature->Text() == "14.123456789"; },
                                            kUntouchedSettleMs));
                ASSERT_TRUE(PressKey(Display(), "Tab"));
            }
            if (element + 1 < group->Elements().size()) {
                ASSERT_TRUE(ClickWhenUnderPointer(*Browser->BtnRight));
                ASSERT_TRUE(QTest::qWaitFor([&model, element] { return model.CurrentElementIndex() == element + 1; },
                                            kUntouchedSettleMs));
            }
        }
        if (page + 1 < pages) {
            ASSERT_TRUE(ClickWhenUnderPointer(*Browser->BtnDown));
            ASSERT_TRUE(QTest::qWaitFor([&model, page] { return model.CurrentPage() == page + 1; },
                                        kUntouchedSettleMs));
        }
    }
    // No box while the pages were shown and typed into: "1,5" is a number.
    for (std::size_t i = boxesAtOpening; i < ui.boxes.size(); ++i)
        ADD_FAILURE() << "box before the save: " << ui.boxes[i].caption << " / " << ui.boxes[i].text;
    const std::size_t boxesBefore = ui.boxes.size();

    ASSERT_TRUE(FocusWindow(Display(), Browser->winId()));
    ASSERT_TRUE(PressKey(Display(), "ctrl+s"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(project) != original; }, kUntouchedSettleMs))
        << "the project was not saved";
    for (std::size_t i = boxesBefore; i < ui.boxes.size(); ++i)
        EXPECT_EQ(ui.boxes[i].kind, EBoxKind::YesNo) << ui.boxes[i].caption << " / " << ui.boxes[i].text;

    // The saved file by the one reading: every value as the original held it but the three
    // typed; the shooting house's outline is drawn from its measures at every opening.
    const CProjectText before = CProjectText::FromBytes(original);
    const CProjectText after = CProjectText::FromFile(project);
    ASSERT_FALSE(before.Fault().has_value());
    ASSERT_FALSE(after.Fault().has_value()) << after.Fault()->Text();
    const std::map<std::pair<std::string, std::size_t>, std::map<std::string, std::vector<std::string>>> typed{
        {{"Empfangspunkt", 4}, {{"Koor", {"2612690", "1198570", "1.5", "|"}}}},
        {{"Empfangspunkt", 2}, {{"Bemerkung", {"Pfad C:\\\\neu"}}}},
        {{"Meteosituation", 1}, {{"Temp_10m", {"14.123456789", "|"}}}},
    };
    std::size_t compared = 0;
    for (const RProjectGroup& group : before.Groups()) {
        SCOPED_TRACE(group.Key);
        const RProjectGroup* saved = after.Group(group.Key);
        ASSERT_NE(saved, nullptr);
        ASSERT_EQ(saved->Elements.size(), group.Elements.size());
        for (std::size_t e = 0; e < group.Elements.size(); ++e) {
            SCOPED_TRACE(e);
            const auto edits = typed.find({group.Key, e});
            for (const std::string& key : KeysOf(before, group.Elements[e])) {
                if (key == "KoorSch")
                    continue;
                std::vector<std::string> expected = ValuesOf(before, group.Elements[e], key);
                if (edits != typed.end() && edits->second.contains(key))
                    expected = edits->second.at(key);
                const std::vector<std::string> found = ValuesOf(after, saved->Elements[e], key);
                EXPECT_TRUE(SameValues(found, expected))
                    << key << ": saved " << Joined(found) << ", expected " << Joined(expected);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100U);
    // The remark's "\n" shows as typed again.
    EXPECT_EQ(CommentToLines(ValuesOf(after, after.Group("Empfangspunkt")->Elements[2], "Bemerkung").at(0)),
              std::vector<std::string>{"Pfad C:\\neu"});
}

} // namespace
