// Weather situations taken from the statistics on the example, with the forms the start-up
// makes (offscreen platform) in a run folder like the run script's: the program folder with
// the statistics and the meteo lists, the project below it. The map shows the same part of the
// world before and after the take (the weather area stood on the map only while the dialog
// was open), and the weather page describes a taken situation with its profile file's line of
// the meteo list.
#include "gui/main/Main.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelString_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Browser.h"
#include "gui/main/Weatherdlg.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ExampleRunFolder.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/tests/support/TextLines.h"

namespace {

constexpr uint32_t cBmsMeteoPage = 13;

// The class of a line of the dialog's situation list: its second word.
std::string BmsClassOf(const QListWidgetItem& item)
{
    const std::string text = FromQString(item.text());
    std::size_t at = text.find_first_not_of(' ');
    at = text.find(' ', at);
    at = text.find_first_not_of(' ', at);
    return text.substr(at, text.find(' ', at) - at);
}

class BrowserMeteoStatExample : public testing::Test {
protected:
    void SetUp() override
    {
        gLang = 0;
        InstallMainWindowSeams();
        ASSERT_EQ(front_end_test::MakeExampleRunFolder(mRun, {}), "");
        // A kernel that ends at once: nothing here runs it.
        const std::string kernel = mTemp.Write("run/quarvel_Kernel", "#!/bin/sh\nexit 0\n");
        chmod(kernel.c_str(), 0755);
        front_end_test::SetProgramArguments({front_end_test::ExampleProjectIn(mRun)});
        CreateAllForms(mRun);
        SetUiServices(&mUi);
        Main->show();
        for (const auto& box : mUi.boxes)
            ADD_FAILURE() << box.caption << " / " << box.text;
        ASSERT_TRUE(Main->ProjectOpen());
        CQelBrowser::Instance().ChangePage(cBmsMeteoPage);
    }

    void TearDown() override
    {
        front_end_test::ResetFrontEnd();
        front_end_test::SetProgramArguments({});
    }

    // The meteo list's description of a profile file, read here from the program folder.
    std::string ListedDescription(const std::string& file) const
    {
        for (const std::string& line : test_support::TextLines(test_support::ReadBytes(mRun + "MeteoFiles.txt")))
            if (line.starts_with(file + "="))
                return line.substr(file.size() + 1);
        return "(not listed)";
    }

    QApplication& mApp = test_support::TestApp();
    test_support::TempFolder mTemp{"browser-meteostat-example"};
    const std::string mRun = mTemp.File("run/");
    test_support::ScriptedUi mUi;
};

TEST_F(BrowserMeteoStatExample, TakingSituationsKeepsTheMapViewAndDescribesTheirProfiles)
{
    const CV2 topLeft = MapPixelToWorld(0, 0);
    const CV2 bottomRight = MapPixelToWorld(300, 200);
    ASSERT_NE(topLeft.x, bottomRight.x) << "the map shows the example";

    // A neutral class of the statistics and the two most frequent other situations.
    const std::string wanted = "N3";
    bool shown = false;
    test_support::AnswerNextModal([&](QWidget* modal) {
        ASSERT_EQ(modal, FormWeatherDlg);
        shown = true;
        FormWeatherDlg->ButtonAllUnchecked->click();
        QListWidget* list = FormWeatherDlg->CheckListBox;
        int others = 0;
        bool found = false;
        for (int row = 0; row < list->count(); ++row) {
            const bool isWanted = !found && BmsClassOf(*list->item(row)) == wanted;
            if (isWanted || (others < 2 && BmsClassOf(*list->item(row)) != wanted)) {
                list->item(row)->setCheckState(Qt::Checked);
                found = found || isWanted;
                others += isWanted ? 0 : 1;
            }
        }
        ASSERT_TRUE(found) << "the statistics have a situation of class " << wanted;
        FormWeatherDlg->ButtonOK->click();
    });
    Browser->findChild<QPushButton*>("ButtonMeteoStat")->click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(mUi.boxes.empty()) << mUi.boxes[0].text;

    const CV2 topLeftAfter = MapPixelToWorld(0, 0);
    const CV2 bottomRightAfter = MapPixelToWorld(300, 200);
    EXPECT_EQ(topLeftAfter.x, topLeft.x);
    EXPECT_EQ(topLeftAfter.y, topLeft.y);
    EXPECT_EQ(bottomRightAfter.x, bottomRight.x);
    EXPECT_EQ(bottomRightAfter.y, bottomRight.y);

    // The situation of the wanted class, shown on the weather page with its file's line.
    const std::string file = "SP_" + wanted + ".txt";
    QelFirstElement();
    auto* meteoFile = Browser->findChild<TQelString_b*>("QelString14");
    ASSERT_NE(meteoFile, nullptr);
    for (int i = 0; i < 3 && meteoFile->Text() != file; ++i)
        QelNextElement();
    ASSERT_EQ(meteoFile->Text(), file);
    auto* memo = Browser->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(FromQString(memo->toPlainText()), ListedDescription(file));
}

} // namespace
