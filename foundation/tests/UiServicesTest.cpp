// Tests of the user-interface seam: the console default answers No and writes its texts to
// the console, an installed implementation receives every box and line, and the overwrite
// and delete questions ask only when there is something to lose.
#include "foundation/UiServices.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ConsoleLines;
using test_support::ScriptedUi;
using test_support::TempFolder;

// Catches console lines for the tests of the default behaviour, while a ScriptedUi takes over
// every box and line for as long as it lives. A ScriptedUi hands out its answers in the order
// given and records the boxes it was shown; when its block ends, calls go to the console again.
// The tests mostly use the free Box and Info functions, so they cover the forwarding as well as
// the result. Those that compare message texts set gLang first and restore it at the end.
class ConsoleCapture {
public:
    ConsoleCapture() { SetMemoPtr(&console); }
    // Runs before the member console is destroyed, so the memo pointer never refers to a dead
    // object.
    ~ConsoleCapture() { SetMemoPtr(nullptr); }
    ConsoleLines console;
};

TEST(UiServicesTest, ConsoleDefaultAnswersNoAndWritesTheBox)
{
    // Puts the console default in place, whatever was installed before.
    SetUiServices(nullptr);
    ConsoleCapture capture;
    const struct {
        const char* name;
        EBoxKind kind;
    } rows[] = {{"yes no cancel", EBoxKind::YesNoCancel},
                {"yes to all", EBoxKind::YesAll},
                {"yes no", EBoxKind::YesNo}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        capture.console.lines.clear();
        EXPECT_EQ(UiServices().Box(row.kind, "Weiter?", "Frage"), mrNo);
        // The caption comes first, then the text.
        EXPECT_EQ(capture.console.lines, (std::vector<std::string>{"Frage", "Weiter?"}));
    }
    capture.console.lines.clear();
    BoxOK("Fertig.", "");
    InfoClear();
    InfoAddLine("Zeile \xE4");
    InfoShow();
    ProcessEvents();
    // An empty caption produces no line of its own, and clearing, showing and processing events
    // write nothing.
    EXPECT_EQ(capture.console.lines, (std::vector<std::string>{"Fertig.", "Zeile \xE4"}));
}

TEST(UiServicesTest, InstalledImplementationReceivesEverythingUntilRemoved)
{
    {
        // Three different answers for the three questions, so a mix-up would show. BoxOK takes
        // none.
        ScriptedUi ui({mrCancel, mrYesToAll, mrYes});
        EXPECT_EQ(BoxYesNoCancel("a", "A"), mrCancel);
        EXPECT_EQ(BoxYesAll("b", "B"), mrYesToAll);
        EXPECT_EQ(BoxYesNo("c", "C"), mrYes);
        BoxOK("d", "D");
        ASSERT_EQ(ui.boxes.size(), 4u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNoCancel);
        EXPECT_EQ(ui.boxes[1].kind, EBoxKind::YesAll);
        EXPECT_EQ(ui.boxes[2].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[3].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[3].text, "d");
        EXPECT_EQ(ui.boxes[3].caption, "D");
        InfoAddLine("one");
        InfoClear();
        InfoAddLine("two");
        InfoShow();
        ProcessEvents();
        // Clearing dropped "one", so only the line added afterwards is left.
        EXPECT_EQ(ui.info, std::vector<std::string>{"two"});
        EXPECT_EQ(ui.clears, 1);
        EXPECT_EQ(ui.shows, 1);
        EXPECT_EQ(ui.eventRounds, 1);
    }
    ConsoleCapture capture;
    EXPECT_EQ(BoxYesNo("x", "y"), mrNo);
    // The scripted object is gone, and the two lines are the caption and the text.
    EXPECT_EQ(capture.console.lines.size(), 2u);
}

TEST(UiServicesTest, OverwriteAsksOnlyForAnExistingFile)
{
    TempFolder temp("ui-overwrite");
    const int savedLang = gLang;
    gLang = 0;
    {
        ScriptedUi ui;
        // Nothing would be lost, so the answer is yes without a box.
        EXPECT_TRUE(BoxAskFileOverwrite(temp.File("neu.txt")));
        EXPECT_TRUE(ui.boxes.empty());
    }
    const std::string file = temp.Write("Alt.txt", "x");
    // The look-up is exact: another case is another output file.
    {
        ScriptedUi ui;
        EXPECT_TRUE(BoxAskFileOverwrite(temp.File("alt.txt")));
        EXPECT_TRUE(ui.boxes.empty());
    }
    // Only an explicit yes permits overwriting; a closed box counts as no.
    const struct {
        const char* name;
        int32_t answer;
        bool expected;
    } rows[] = {{"yes", mrYes, true}, {"no", mrNo, false}, {"closed", mrCancel, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedUi ui({row.answer});
        EXPECT_EQ(BoxAskFileOverwrite(file), row.expected);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        // The literal is split because b and e are hex digits and would otherwise be read as part
        // of the escape. The text names the file without its folder.
        EXPECT_EQ(ui.boxes[0].text, "Die Datei Alt.txt existiert bereits. \xDC" "berschreiben?");
        EXPECT_EQ(ui.boxes[0].caption, "Alt.txt");
    }
    gLang = savedLang;
}

TEST(UiServicesTest, DeleteAllAsksOnlyWhenFilesAreThereAndNotSkipped)
{
    TempFolder temp("ui-delall");
    const int savedLang = gLang;
    gLang = 0;
    // The folder itself holds only a subfolder, and a file further down does not count as
    // something to delete.
    temp.Write("leer/sub/x.txt", "x");
    const std::string empty = temp.File("leer/name.txt");
    {
        ScriptedUi ui;
        // Starts as true to prove that the call itself sets it to false.
        bool asked = true;
        EXPECT_FALSE(BoxAskDelAllFiles(empty, false, asked));
        EXPECT_FALSE(asked);
        EXPECT_TRUE(ui.boxes.empty());
    }
    temp.Write("voll/a.txt", "a");
    const std::string full = temp.File("voll/a.txt");
    {
        ScriptedUi ui;
        bool asked = true;
        // With the skip argument true there is no question even though a file is there, and the
        // result is false.
        EXPECT_FALSE(BoxAskDelAllFiles(full, true, asked));
        EXPECT_FALSE(asked);
        EXPECT_TRUE(ui.boxes.empty());
    }
    for (const int32_t answer : {mrYes, mrNo}) {
        ScriptedUi ui({answer});
        // Starts as false here, so the true checked below must come from the call.
        bool asked = false;
        EXPECT_EQ(BoxAskDelAllFiles(full, false, asked), answer == mrYes);
        EXPECT_TRUE(asked);
        ASSERT_EQ(ui.boxes.size(), 1u);
        const std::string folder = temp.File("voll/");
        // The line break in this text is LF followed by CR, not the CR LF used in files.
        EXPECT_EQ(ui.boxes[0].text, "Alle Dateien l\xF6schen? Verzeichnis: \n\r" + folder);
        EXPECT_EQ(ui.boxes[0].caption, folder);
    }
    gLang = savedLang;
}

} // namespace
