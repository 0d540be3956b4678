// Tests of the parameter check dialog with real widgets on the offscreen platform: the
// lists of a default file, of a missing file and of a file with doubled, missing and unknown
// keys; the boxes (answered by script); Escape while the exit button is disabled; the
// editor started through the desktop and the re-check on the next activation; a default
// file that cannot be written.
#include "gui/main/FormParameterCheck.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/tests/support/DesktopOpenerStandIn.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::AnswerNextModal;
using test_support::ScriptedUi;
using test_support::TempFolder;

// The catalogue's own fixtures, found without walking through folders that may not exist.
std::string CatalogueData(const std::string& name)
{
    return (std::filesystem::path(QUARVEL_TEST_DATA) / "../../../../catalogues/parameters/tests/data" / name)
        .lexically_normal()
        .string();
}

std::vector<std::string> ListLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < FormParameterCheck->ListBoxParams->count(); ++i)
        lines.push_back(FromQString(FormParameterCheck->ListBoxParams->item(i)->text()));
    return lines;
}

class FormParameterCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        FormParameterCheck = new TFormParameterCheck;
    }
    void TearDown() override
    {
        delete FormParameterCheck;
        FormParameterCheck = nullptr;
        gLang = 0;
    }
    TempFolder mTemp{"param-check"};
};

TEST_F(FormParameterCheckTest, DefaultFileListsTheOneAllDefaultLine)
{
    FormParameterCheck->Init(CatalogueData("params_default_shooting.txt"));
    FormParameterCheck->FillListBox();
    EXPECT_EQ(ListLines(), std::vector<std::string>{msg8591.Text()});
    // Clicking that line keeps the memo.
    FormParameterCheck->MemoParams->setPlainText("bleibt");
    FormParameterCheck->ListBoxParams->setCurrentRow(0);
    FormParameterCheck->ListBoxParamsClick();
    EXPECT_EQ(FormParameterCheck->MemoParams->toPlainText(), "bleibt");
}

// A missing file: the dialog is left without writing one (Escape, the exit button), or the
// create button writes the default file.
TEST_F(FormParameterCheckTest, MissingFileIsCreatedOrLeftWithoutOne)
{
    const std::string file = mTemp.File("neu/Parameter.txt");
    {
        ScriptedUi ui;
        bool escapeClosed = false;
        AnswerNextModal([&](QWidget* modal) {
            QTest::qWait(0);
            EXPECT_FALSE(FormParameterCheck->ButtonCallEdtor->isEnabled());
            EXPECT_TRUE(FormParameterCheck->ButtonExit->isEnabled());
            QTest::keyClick(modal, Qt::Key_Escape);
            escapeClosed = !modal->isVisible();
        });
        EditParamsIfBad(file);
        EXPECT_TRUE(escapeClosed);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    ScriptedUi ui;
    std::vector<std::string> before;
    AnswerNextModal([&](QWidget*) {
        QTest::qWait(0);
        before = ListLines();
        EXPECT_TRUE(FormParameterCheck->ButtonCreateParameterFile->isVisible());
        EXPECT_FALSE(FormParameterCheck->ButtonCallEdtor->isEnabled());
        FormParameterCheck->ButtonCreateParameterFile->click();
        EXPECT_TRUE(FormParameterCheck->ButtonExit->isEnabled());
        EXPECT_TRUE(FormParameterCheck->ButtonCreateParameterFile->isVisible());
        EXPECT_EQ(FromQString(FormParameterCheck->MemoParams->toPlainText()), msgParamFcreated.Text() + file);
        FormParameterCheck->CheckBoxDeviations->click();
        EXPECT_EQ(ListLines().size(), 95u);
        FormParameterCheck->ButtonExit->click();
    });
    EditParamsIfBad(file);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(test_support::ReadBytes(file), test_support::ReadBytes(CatalogueData("params_default_shooting.txt")));
    ASSERT_GE(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msgFileNotFound.Text() + file);
    EXPECT_EQ(ui.boxes[0].caption, msg8610.Text());
}

TEST_F(FormParameterCheckTest, DoubledMissingAndUnknownKeysInListMemoAndBox)
{
    ScriptedUi ui;
    const std::string file = CatalogueData("params_check.txt");
    AnswerNextModal([&](QWidget*) {
        QTest::qWait(0);
        const std::vector<std::string> lines = ListLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "MaxDistance = 2000 m (2000 m) mehrfach!"), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(), "FutureKey = 7 (unbekannt)"), lines.end());
        for (int i = 0; i < FormParameterCheck->ListBoxParams->count(); ++i) {
            const std::string line = FromQString(FormParameterCheck->ListBoxParams->item(i)->text());
            FormParameterCheck->ListBoxParams->setCurrentRow(i);
            FormParameterCheck->ListBoxParamsClick();
            const std::string memo = FromQString(FormParameterCheck->MemoParams->toPlainText());
            if (line == "FutureKey = 7 (unbekannt)") {
                EXPECT_EQ(memo, msg8592.Text());
            }
            if (line.rfind("MaxDistance", 0) == 0) {
                EXPECT_NE(memo.find(msg8600.Text()), std::string::npos);
            }
        }
        // Both boxes cleared: every catalogue key, the unknown one after them.
        FormParameterCheck->CheckBoxDeviations->click();
        FormParameterCheck->CheckBoxOnlyTesk->click();
        EXPECT_EQ(ListLines().size(), 118u);
        QTest::keyClick(FormParameterCheck, Qt::Key_Escape);
    });
    EditParamsIfBad(file);
    ASSERT_GE(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind(msg8608.Text(), 0), 0u) << ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[0].caption, msg8610.Text());
}

// The help beside the list follows the selection however it moves: after a click, the arrow
// keys and Home show the help of the line they select, the help a click on that line shows.
// In each language.
TEST_F(FormParameterCheckTest, TheHelpFollowsTheSelectionMovedByKeys)
{
    ScriptedUi ui;
    FormParameterCheck->Init(CatalogueData("params_check.txt"));
    QListWidget* list = FormParameterCheck->ListBoxParams;
    const auto memo = [] { return FormParameterCheck->MemoParams->toPlainText(); };
    const auto click = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    };
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        gLang = language;
        FormParameterCheck->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FormParameterCheck));
        ASSERT_GE(list->count(), 3);
        std::vector<QString> help;
        for (int row = 0; row < 3; ++row) {
            click(row);
            help.push_back(memo());
        }
        ASSERT_NE(help[0], help[1]);
        ASSERT_NE(help[1], help[2]);
        click(0);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(memo(), help[1]);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(memo(), help[2]);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(memo(), help[1]);
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(memo(), help[0]);
        FormParameterCheck->hide();
    }
}

TEST_F(FormParameterCheckTest, EditorOpensTheFileAndTheNextActivationChecksAgain)
{
    const std::string file = mTemp.Write("p.txt", test_support::ReadBytes(CatalogueData("params_check.txt")));
    test_support::DesktopOpenerStandIn editor(0, test_support::ReadBytes(CatalogueData("params_default_shooting.txt")));
    ScriptedUi ui;
    FormParameterCheck->Init(file);
    FormParameterCheck->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormParameterCheck));
    const std::size_t boxesAfterShow = ui.boxes.size();
    FormParameterCheck->ButtonCallEdtor->click();
    EXPECT_TRUE(FormParameterCheck->ButtonCallEdtor->isEnabled());
    EXPECT_TRUE(FormParameterCheck->ButtonExit->isEnabled());
    ASSERT_TRUE(editor.WaitForOpened(1));
    ASSERT_EQ(editor.Opened(), std::vector<std::string>{file});
    // Another window takes the focus as the editor would; when the dialog becomes active
    // again it checks the file once more, now the default file: one line, no box.
    QWidget editorWindow;
    editorWindow.show();
    editorWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editorWindow));
    FormParameterCheck->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormParameterCheck));
    EXPECT_EQ(ListLines(), std::vector<std::string>{msg8591.Text()});
    EXPECT_EQ(ui.boxes.size(), boxesAfterShow);
    // Only once: a further activation leaves the list as the user made it.
    FormParameterCheck->CheckBoxDeviations->click();
    const std::size_t shown = ListLines().size();
    editorWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editorWindow));
    FormParameterCheck->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormParameterCheck));
    EXPECT_EQ(ListLines().size(), shown);
    FormParameterCheck->hide();
}

TEST_F(FormParameterCheckTest, DefaultFileThatCannotBeWrittenIsReported)
{
    mTemp.Write("datei", "x");
    ScriptedUi ui;
    const std::string file = mTemp.File("datei/Parameter.txt");
    EXPECT_FALSE(ForceWriteStandardParams(file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msgWriteErr.Text() + file + " (" + msgFileFailNotFolder.Text() + ")");
    EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
    EXPECT_TRUE(ForceWriteStandardParams(mTemp.File("ok/Parameter.txt")));
}

} // namespace

