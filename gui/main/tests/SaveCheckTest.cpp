// The save's check on the forms the start-up makes (offscreen platform, the example project
// opened from the command line): a source below the ground and an obstacle and a high
// screen with a point without height are named in the save's question, each in the words
// with which the calculation would refuse it (each value the runs' table refuses in the
// table's words, in the order the kernel names them, before the other elements), in the
// run's language; answered No, the file stays as it was.
#include "gui/main/Main.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/WlpConstants.h"
#include "formats/WlpCountLine.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/dan_b.h"
#include "gui/dataentry/Qel.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ReadBytes;

class SaveCheckTest : public ::testing::Test {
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

    void StartWithTheExample()
    {
        mProject = front_end_test::PutExampleForStart(mTemp);
        CreateAllForms(mTemp.Folder());
        SetUiServices(&mUi);
        Main->show();
        for (const auto& box : mUi.boxes)
            ADD_FAILURE() << box.caption << " / " << box.text;
        ASSERT_TRUE(Main->ProjectOpen());
    }

    // The save from the menu in German, French and Italian, answered No: each time one
    // question, in the run's language, whose text `box` gives in the language set, and the
    // project file still holds `stored`.
    void ExpectSaveAnsweredNo(const std::string& stored, const std::function<std::string()>& box)
    {
        for (const int lang : {0, 1, 2}) {
            SCOPED_TRACE(lang);
            gLang = lang;
            test_support::ScriptedUi ui({mrNo});
            Main->Projektspeichern1Click();
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
            EXPECT_EQ(ui.boxes[0].text, box());
            EXPECT_EQ(ReadBytes(mProject), stored);
        }
    }

    static CQel& Element(std::string_view group, std::size_t index)
    {
        CQelGroup* found = CQelBrowser::Instance().FindGroup(std::string(group));
        EXPECT_NE(found, nullptr) << group;
        EXPECT_LT(index, found->Elements().size()) << group;
        return *found->Elements()[index];
    }

    static CQelSub& Field(CQel& element, const std::string& key)
    {
        CQelSub* field = CQelBrowser::FindField(&element, key);
        EXPECT_NE(field, nullptr) << key;
        return *field;
    }

    QApplication& mApp = test_support::TestApp();
    test_support::TempFolder mTemp{"save-check"};
    test_support::ScriptedUi mUi;
    std::string mProject;
};

TEST_F(SaveCheckTest, WallPointsWithoutHeightAndASourceBelowTheGroundAreNamedAtSave)
{
    StartWithTheExample();
    const std::string stored = ReadBytes(mProject);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // The first source's muzzle 1.2 m below the ground.
    CQelSub& source = Field(Element(cGroupQuelle, 0), "Koor");
    CV3 muzzle;
    source.GetV3(muzzle);
    muzzle.z = -1.2;
    source.SetV3(muzzle);
    // The obstacle's second point without its height.
    CQelSub& wall = Field(Element(cGroupHindernis, 0), "Koor");
    AV4 points;
    wall.GetPoly(points);
    ASSERT_EQ(points.size(), 2u);
    points[1].z = nan;
    wall.SetPoly(points);
    // A high screen named on the group's empty page, its first point without height.
    CQel& screen = Element(cGroupHochblende, 0);
    Field(screen, "Name").SetString("Blende Nord");
    Field(screen, "Koor").SetPoly(AV4{CV4{2612700, 1198300, nan, 0}, CV4{2612720, 1198300, 3, 0}});

    // Each value the kernel's runs refuse by their table in the text the save writes is named
    // in the table's words, in the order the kernel names them: the muzzle below the ground
    // (a source), the obstacle's second point and the screen's first, each written without
    // its height at the end of its line (a value not given is missing only there, so the
    // bottom after it is not written), as the kernel refuses them before it reads an
    // element. The text is the one a save under another name writes; it opens again.
    CQelBrowser& browser = CQelBrowser::Instance();
    const std::string copy = mProject.substr(0, mProject.size() - 4) + "_Kopie.wlp";
    {
        // The same question, answered Yes.
        test_support::ScriptedUi ui({mrYes});
        browser.SetProjectFile(copy);
        EXPECT_TRUE(browser.Save());
        browser.SetProjectFile(mProject);
    }
    const std::string saved = ReadBytes(copy);
    // The number (from 1) of the line of the saved text that reads `line`.
    const auto numberOf = [&saved](const std::string& line) {
        int64_t number = 1;
        for (std::size_t from = 0; from < saved.size(); ++number) {
            const std::size_t end = saved.find("\r\n", from);
            if (saved.compare(from, end - from, line) == 0)
                return number;
            from = end == std::string::npos ? saved.size() : end + 2;
        }
        return int64_t{0};
    };
    const std::string koor = "\xA8" "Koor" "\xA8";
    const std::string muzzleLine = koor + "\t2612595\t1198500\t-1.2";
    const std::string obstacle = "\t2612640\t1198380";
    const std::string screenPoint = "\t2612700\t1198300";
    ASSERT_NE(numberOf(muzzleLine), 0) << saved;
    ASSERT_NE(numberOf(obstacle), 0) << saved;
    ASSERT_NE(numberOf(screenPoint), 0) << saved;
    const auto expected = [&] {
        return Format(msg4101za, {numberOf(muzzleLine), ShownCountLine(muzzleLine), int64_t{3}, koor, "-1.2",
                                                    "0", "1000"}) +
                                 "\n" + Format(msg4101y, {numberOf(obstacle), ShownCountLine(obstacle), int64_t{3}, koor}) +
                                 "\n" + Format(msg4101y, {numberOf(screenPoint), ShownCountLine(screenPoint), int64_t{3}, koor});
    };
    const std::optional<RWlpLayoutFault> first =
        FirstValueFault(CProjectText::FromFile(copy), RProjectRun{EProjectReader::Kernel});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->Kind, EWlpLayoutFault::OutOfRange);
    EXPECT_EQ(first->Line, muzzleLine);
    CDvisitRead reader;
    ASSERT_TRUE(reader.Open(copy, true));
    EXPECT_NO_THROW(reader.CheckNeeds());
    ExpectSaveAnsweredNo(stored, [&expected] {
        return msg8430b.Text() + "\n\n" + expected() + "\n\n" + msg8430c.Text();
    });
}

// The global files' page: its element is the project's one set of files, never removed:
// "Element löschen" is disabled there as on the buildings' page. A terrain file emptied by
// hand is named by the save's question in the words with which the run refuses the project,
// and so is a new source whose weapon was never chosen; answered No, the file stays.
TEST_F(SaveCheckTest, AProjectWithoutTerrainAndASourceWithoutWeaponAreNamedAtSave)
{
    StartWithTheExample();
    const std::string stored = ReadBytes(mProject);
    CQelBrowser& browser = CQelBrowser::Instance();
    std::vector<CQelGroup>& groups = browser.Groups();
    uint32_t globalPage = 0;
    uint32_t sourcePage = 0;
    for (uint32_t i = 0; i < groups.size(); ++i) {
        if (groups[i].GetKey() == cGroupGlobaleDaten)
            globalPage = i;
        if (groups[i].GetKey() == cGroupQuelle)
            sourcePage = i;
    }
    browser.ChangePage(globalPage);
    EXPECT_FALSE(Main->Elementlschen1->isEnabled());
    EXPECT_FALSE(Main->Elementhinzufgen1->isEnabled());
    browser.ChangePage(sourcePage);
    EXPECT_TRUE(Main->Elementlschen1->isEnabled());

    // The project's terrain file gone from its element (as an element emptied by a delete
    // left it; the page of the global files is not shown, so no control holds the old name).
    Field(Element(cGroupGlobaleDaten, 0), "Topo").Clear();
    // A new source with a name and a place, its weapon not chosen.
    browser.AddElement();
    CQel& added = *browser.GetGroup(sourcePage)->Current();
    Field(added, "Name").SetString("Stand neu");
    Field(added, "Koor").SetV3(CV3{2612600, 1198500, 1.5});
    added.Show(true);

    ExpectSaveAnsweredNo(stored, [] {
        return msg8430b.Text() + "\n\n" + msg1107a.Text() + "\n" + Format(msg4154, {"", "Stand neu"}) +
               "\n\n" + msg8430c.Text();
    });
}

// The pages filled from the project's other files (the buildings, the ground-cover areas)
// list what those files hold and no empty element after it, right after the open.
TEST_F(SaveCheckTest, TheBuildingsAndAreasPagesListOnlyWhatTheirFilesHold)
{
    StartWithTheExample();
    CQelBrowser& browser = CQelBrowser::Instance();
    // The example's four buildings.
    CQelGroup* buildings = browser.FindGroup("Gebaeude");
    ASSERT_NE(buildings, nullptr);
    EXPECT_EQ(buildings->Elements().size(), 4u);
    for (const auto& element : buildings->Elements())
        EXPECT_FALSE(element->IsEmpty()) << element->Caption();
    // Its three areas, each on the page of its kind; a page without an area keeps the one
    // empty element of a group without elements.
    std::size_t areas = 0;
    for (const char* key : {"Wald", "Fels", "Wasser", "Poroes", "Versiegelt"}) {
        SCOPED_TRACE(key);
        CQelGroup* group = browser.FindGroup(key);
        ASSERT_NE(group, nullptr);
        for (const auto& element : group->Elements()) {
            if (!element->IsEmpty())
                ++areas;
            else
                EXPECT_EQ(group->Elements().size(), 1u) << "an empty element after the areas";
        }
    }
    EXPECT_EQ(areas, 3u);
}

} // namespace
