// The map's tool menu around a project's opening, on the forms the start-up makes (offscreen
// platform, the example project opened from the command line): the point entries of a field
// edited on the map stand only while that field is edited, never after an opening or after
// "Projekt speichern und alle Dateien laden".
#include "gui/main/Main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpConstants.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Browser.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"

namespace {

// The captions of the map's tool menu, top first.
std::vector<std::string> MteMenuCaptions()
{
    std::vector<std::string> captions;
    if (QMenu* menu = gTmpMenu.Parent())
        for (const QAction* item : menu->actions())
            captions.push_back(FromQString(item->text()));
    return captions;
}

// The entries a field edited on the map adds, in the language shown.
std::vector<std::string> MteEditEntries()
{
    return {msg8440.Text(), msg8439.Text(), msg8438.Text(), msg8437.Text(), msg8436.Text()};
}

// The entries of MteEditEntries that the map's menu offers.
std::vector<std::string> MteOfferedEditEntries()
{
    std::vector<std::string> offered;
    const std::vector<std::string> captions = MteMenuCaptions();
    for (const std::string& entry : MteEditEntries())
        if (std::find(captions.begin(), captions.end(), entry) != captions.end())
            offered.push_back(entry);
    return offered;
}

class MapToolEntriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        front_end_test::WriteMeteoFileLists(mTemp);
        gLang = 0;
        InstallMainWindowSeams();
        front_end_test::SetProgramArguments({});
    }

    void TearDown() override
    {
        front_end_test::ResetFrontEnd();
        front_end_test::SetProgramArguments({});
    }

    // The example project with its kernel folder, opened from the command line at the main
    // window's first showing, as a user starts the program on it.
    void StartWithTheExample()
    {
        front_end_test::PutExampleForStart(mTemp);
        CreateAllForms(mTemp.Folder());
        SetUiServices(&mUi);
        Main->show();
        for (const auto& box : mUi.boxes)
            ADD_FAILURE() << box.caption << " / " << box.text;
        ASSERT_TRUE(Main->ProjectOpen());
        ASSERT_NE(gTmpMenu.Parent(), nullptr) << "the map and its tool menu";
    }

    QApplication& mApp = test_support::TestApp();
    test_support::TempFolder mTemp{"map-tool-entries"};
    test_support::ScriptedUi mUi;
};

// The index of the page of a group.
uint32_t MtePage(std::string_view key)
{
    const auto& groups = CQelBrowser::Instance().Groups();
    for (uint32_t i = 0; i < groups.size(); ++i)
        if (groups[i].GetKey() == key)
            return i;
    ADD_FAILURE() << "no page " << key;
    return 0;
}

TEST_F(MapToolEntriesTest, PointEntriesStandOnlyWhileAFieldIsEditedOnTheMap)
{
    StartWithTheExample();
    const std::vector<std::string> none;
    const auto expectNoFieldEdited = [&none](const char* when) {
        EXPECT_EQ(MteOfferedEditEntries(), none) << when;
        EXPECT_TRUE(gTmpMenu.TempItems().empty()) << when;
        // A click on the map shows coordinates, it changes no field.
        EXPECT_EQ(gTmpMenu.Current().item, gTmpMenu.Parent()->actions().value(0)) << when;
    };
    expectNoFieldEdited("after the opening from the command line");
    EXPECT_EQ(gMapEditState.Field(), nullptr) << "no field is edited on the map";

    // Opened again from the menu, over the open project.
    mUi.answers = {mrYes};
    test_support::AnswerNextModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(ToQString(mTemp.File("data")));
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("Schiessanlage.wlp");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Main->Projektffnen1Click();
    ASSERT_TRUE(Main->ProjectOpen());
    expectNoFieldEdited("after the opening from the menu");
    EXPECT_EQ(gMapEditState.Field(), nullptr);

    Browser->ButtonSaveAndLoadClick();
    ASSERT_TRUE(Main->ProjectOpen());
    expectNoFieldEdited("after save and reload");
    EXPECT_EQ(gMapEditState.Field(), nullptr);

    // The weather situations' area is the weather dialog's: no tool edits it.
    CQelBrowser& browser = CQelBrowser::Instance();
    browser.ChangePage(MtePage(cGroupMeteosituation));
    EXPECT_EQ(MteOfferedEditEntries(), none) << "on the weather page";

    // An obstacle's outline is edited on the map while its page shows it: the four entries
    // stand at the top of the menu, until the page is left.
    browser.ChangePage(MtePage(cGroupHindernis));
    const std::vector<std::string> captions = MteMenuCaptions();
    ASSERT_GE(captions.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + 4),
              (std::vector<std::string>{msg8440.Text(), msg8439.Text(), msg8438.Text(), msg8437.Text()}));
    ASSERT_NE(gMapEditState.Field(), nullptr);
    gMapEditState.End();
    expectNoFieldEdited("after the editing ended");
    browser.ChangePage(0);
    expectNoFieldEdited("on the first page");
    browser.ChangePage(MtePage(cGroupHindernis));
    EXPECT_EQ(MteOfferedEditEntries().size(), 4u);
    browser.ChangePage(0);
    expectNoFieldEdited("back on the first page");
}

} // namespace
