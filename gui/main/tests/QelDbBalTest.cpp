// The weapon database: the team's test catalogue read in each language, a missing and a damaged
// catalogue, the group captions, the title kept from its first request and the registration.
#include "gui/main/QelDbBal.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <fstream>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/BalDlg.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::ScriptedUi;
using test_support::TempFolder;

// The team's weapon catalogue (this folder has no data folder of its own: the path is
// resolved as text).
const std::string kTeamFile =
    (std::filesystem::path(QUARVEL_TEST_DATA) / "../../../../acoustics/tests/data/Waffen.txt").lexically_normal().string();

// The catalogue's weapons as the fixture file spells them out.
struct SWeapon {
    int32_t group;
    const char* ident;
    // Indexed by gLang: 0 German, 1 French, 2 Italian, and the same for the comments. The tests
    // use the language number directly as the subscript, so the order must not change.
    const char* name[3];
    const char* comment[3];
};
// Kept in the order of the catalogue, because the lists are compared index by index. Umlauts and
// accents are single bytes as in the file. A literal is split after an escape such as \xDC when
// the next letter is a hex digit, since "\xDCb" would be read as one longer escape.
const SWeapon kWeapons[] = {
    {1, "GEW90", {"\xDC" "bungsgewehr Q90", "Fusil d'exercice Q90", "Fucile d'esercizio Q90"},
     {"Erfundene Testwaffe", "Arme d'essai invent\xE9" "e", "Arma di prova inventata"}},
    {2, "MG12", {"Maschinengewehr Q12", "Mitrailleuse Q12", "Mitragliatrice Q12"},
     {"Nur Geschossknall", "D\xE9tonation balistique seule", "Solo boato balistico"}},
    {3, "PIST9", {"Pistole Q9", "Pistolet Q9", "Pistola Q9"}, {"", "", ""}},
    {4, "SPRENG1", {"Sprengladung Q1 kg", "Charge explosive Q1 kg", "Carica esplosiva Q1 kg"},
     {"Nur Detonation", "D\xE9tonation seule", "Solo detonazione"}},
    {5, "KAN20", {"Kanone Q20 \xDC" "bung", "Canon Q20 exercice", "Cannone Q20 esercizio"},
     {"M\xFCndungsknall, Geschoss und Detonation", "Bouche, projectile et d\xE9tonation",
      "Bocca, proiettile e detonazione"}},
};

// The lines of the team's catalogue up to and including the n-th "END".
std::string FirstWeapons(int n)
{
    // Binary mode keeps the carriage returns: getline removes only the line feed, which the loop
    // puts back, so the copy has the line ends of the catalogue and a search for "\r\n" works on
    // it.
    std::ifstream in(kTeamFile, std::ios::binary);
    std::string text, line;
    int ends = 0;
    // The count is tested before the read, so nothing after the n-th "END" is taken. A file that
    // is short or cannot be opened ends the loop early and gives less text or none.
    while (ends < n && std::getline(in, line)) {
        text += line + "\n";
        if (line == "END\r" || line == "END")
            ++ends;
    }
    return text;
}

class QelDbBalTest : public ::testing::Test {
protected:
    // gLang is global and outlives a test. Resetting it here also covers a test that an ASSERT
    // left halfway.
    void TearDown() override { gLang = 0; }
};

TEST_F(QelDbBalTest, FillListReadsTheCatalogueInTheUsersLanguage)
{
    CQelDbBal db;
    EXPECT_EQ(db.GetExt(), "txt");
    // One database object serves all three passes, so the texts must follow gLang at each call and
    // not stay with the first language.
    for (int32_t lang : {0, 1, 2}) {
        SCOPED_TRACE(lang);
        gLang = lang;
        ScriptedUi ui;
        // The old entries show that the lists are replaced: were FillList to append, ids would
        // hold six entries instead of five.
        std::vector<std::string> ids = {"old"}, names, comments;
        std::vector<int32_t> groups = {99};
        ASSERT_TRUE(db.FillList(kTeamFile, ids, names, groups, comments));
        // The sizes must stop the test if they differ, because the loop below uses one index for
        // all four lists and for kWeapons.
        ASSERT_EQ(ids.size(), std::size(kWeapons));
        ASSERT_EQ(names.size(), ids.size());
        ASSERT_EQ(groups.size(), ids.size());
        ASSERT_EQ(comments.size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(ids[i], kWeapons[i].ident);
            EXPECT_EQ(groups[i], kWeapons[i].group);
            EXPECT_EQ(names[i], kWeapons[i].name[lang]);
            EXPECT_EQ(comments[i], kWeapons[i].comment[lang]);
        }
        EXPECT_TRUE(ui.boxes.empty());
    }
}

TEST_F(QelDbBalTest, MissingAndDamagedCatalogues)
{
    TempFolder temp("qeldbbal");
    CQelDbBal db;
    ScriptedUi ui;
    std::vector<std::string> ids = {"old"}, names = {"old"}, comments = {"old"};
    std::vector<int32_t> groups = {7};
    EXPECT_FALSE(db.FillList(temp.File("fehlt.txt"), ids, names, groups, comments));
    // A missing file empties all four lists, so a caller does not go on showing the previous
    // catalogue, and it is reported by the return value alone, without a box.
    EXPECT_TRUE(ids.empty() && names.empty() && groups.empty() && comments.empty());
    EXPECT_TRUE(ui.boxes.empty());

    // The second weapon names a ballistics model that does not exist: the first is listed,
    // after the reader's box.
    std::string text = FirstWeapons(2);
    // The line end belongs to the pattern so that only the complete value 2 matches, not a longer
    // number that begins with 2.
    const std::size_t model = text.find("BALV\t2\r\n");
    ASSERT_NE(model, std::string::npos);
    // Six characters are replaced, "BALV", the tab and the digit, by six others; the line end
    // after them stays.
    text.replace(model, 6, "BALV\t4");
    const std::string file = temp.Write("Waffen.txt", text);
    // Still true, although reading stopped at the damage: the weapons read before it count as a
    // result.
    EXPECT_TRUE(db.FillList(file, ids, names, groups, comments));
    EXPECT_EQ(ids, std::vector<std::string>{"GEW90"});
    EXPECT_EQ(groups, std::vector<int32_t>{1});
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The box names GEW90, the last weapon read whole, and not the damaged one after it.
    EXPECT_EQ(ui.boxes[0].text, msg4305.Text() + "; GEW90");
}

TEST_F(QelDbBalTest, GroupCaptionsFollowTheLanguage)
{
    CQelDbBal db;
    // Groups without a caption of their own show their number as text, as 0, 7, 10, 17 and 20 do
    // here.
    const struct {
        int32_t lang;
        std::size_t group;
        std::string caption;
    } rows[] = {
        {0, 0, "0"},
        {0, 1, "Infanteriewaffen"},
        {0, 6, "Flugzeugkanonen"},
        {0, 7, "7"},
        {0, 10, "10"},
        {0, 16, "f) Schrotflinten"},
        {0, 20, "20"},
        {0, 21, msg8463[0]},
        {1, 0, "0"},
        {1, 1, "Armes d'infanterie"},
        {1, 11, msg8457[1]},
        {2, 5, msg8456[2]},
        {2, 17, "17"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.group);
        gLang = row.lang;
        std::vector<std::string> captions = {"old"};
        db.GetGroupNames(captions);
        // Always 22 captions, for groups 0 to 21, so that a group number is its own index; the old
        // entry must be gone, not counted as a 23rd.
        ASSERT_EQ(captions.size(), 22u);
        EXPECT_EQ(captions[row.group], row.caption);
    }
}

TEST_F(QelDbBalTest, TitleKeepsTheLanguageOfItsFirstRequest)
{
    CQelDbBal db;
    gLang = 1;
    EXPECT_EQ(db.GetTitle(), msg8418[1]);
    gLang = 0;
    EXPECT_EQ(db.GetTitle(), msg8418[1]);
    std::vector<std::string> captions;
    // Only the title is kept: the same object gives its group captions in the language set now.
    db.GetGroupNames(captions);
    EXPECT_EQ(captions[1], "Infanteriewaffen");
    // Were the German and French titles equal, the checks above would pass without proving
    // anything.
    ASSERT_NE(msg8418[0], msg8418[1]);
}

TEST_F(QelDbBalTest, RegistrationInstallsTheDatabaseAndItsDialog)
{
    // The dialogs made below are Qt widgets, which need an application object first.
    test_support::TestApp();
    RegisterWeaponDatabase();
    EXPECT_EQ(gQelDbFuns.Get(1), &gQelDbBal);
    // A second registration (the browser form built again) is accepted.
    RegisterWeaponDatabase();
    // The factory hands over a new dialog at each call and the caller owns it, hence the
    // unique_ptr.
    std::unique_ptr<CQelDbDialog> first(NewQelDbDialog());
    std::unique_ptr<CQelDbDialog> second(NewQelDbDialog());
    ASSERT_NE(dynamic_cast<TBalDlg*>(first.get()), nullptr);
    ASSERT_NE(dynamic_cast<TBalDlg*>(second.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Rows(), static_cast<TBalDlg*>(first.get())->TeskListBox);
    // The factory is global, so it is taken out again before other tests run.
    SetQelDbDialogFactory(nullptr);
}

TEST_F(QelDbBalTest, WeaponFieldPicksFromTheListDialog)
{
    test_support::TestApp();
    ScriptedUi ui;
    RegisterWeaponDatabase();
    // A database-file field as the browser registers it for the weapons.
    TQelDbPath_b control;
    // The slot in which RegisterWeaponDatabase installs gQelDbBal.
    control.nGetQelDb = 1;
    {
        // The block destroys the dialog and then the field while the control still exists, and
        // both before the factory is removed.
        CQelSubDbPath field(&control);
        field.Init();
        std::unique_ptr<QDialog> owned(control.ElementDialog());
        auto* dlg = dynamic_cast<TBalDlg*>(owned.get());
        ASSERT_NE(dlg, nullptr);
        field.SetString(kTeamFile);
        // Switched after the dialog was built: the French caption expected below has to be set
        // when nSelectEl opens it.
        gLang = 1;
        std::string caption, preselected;
        // Must be set up before nSelectEl, which does not return until the modal dialog is closed;
        // the click on OK at the end closes it.
        test_support::AnswerNextModal([&](QWidget*) {
            caption = FromQString(dlg->windowTitle());
            preselected = FromQString(dlg->TeskListBox->currentItem()->text());
            const auto found = dlg->TeskListBox->findItems("KAN20", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            dlg->TeskListBox->setCurrentItem(found[0]);
            dlg->OKBtn->click();
        });
        // Goes in as the weapon to preselect and comes back as the one picked.
        std::string element = "MG12";
        ASSERT_TRUE(control.nSelectEl(element));
        EXPECT_EQ(element, "KAN20");
        EXPECT_EQ(preselected, "MG12");
        // 5 headings + 5 weapons + 4 blank rows = 14.
        EXPECT_EQ(caption, msg8418[1]);
        // Five weapons under five headings, with blank rows between the groups.
        EXPECT_EQ(dlg->TeskListBox->count(), 14);
        // Delete empties the weapon.
        test_support::AnswerNextModal([dlg](QWidget*) { dlg->DelBtn->click(); });
        ASSERT_TRUE(control.nSelectEl(element));
        EXPECT_EQ(element, "");

        // The example's catalogue: its charge is listed in the group of the infantry weapons,
        // under the one heading of that group, with the rifle.
        gLang = 0;
        field.SetString((std::filesystem::path(QUARVEL_TEST_DATA) /
                         "../../../../examples/Schiessanlage/Programm/Waffen.txt")
                            .lexically_normal()
                            .string());
        CMiniDbEl charge;
        std::string heading;
        // Starts at -1 so that an answer that never ran differs from a heading found zero times.
        int headings = -1;
        test_support::AnswerNextModal([&](QWidget*) {
            int row = dlg->TeskListBox->currentRow();
            EXPECT_TRUE(dlg->Elements.GetAt(row, charge)) << "the charge is preselected";
            // GetAt succeeds only on rows that hold a weapon, so going up from the charge stops at
            // the first row without one, the heading of its group; row becomes -1 if there is
            // none.
            for (CMiniDbEl above; row >= 0 && dlg->Elements.GetAt(row, above);)
                --row;
            if (row >= 0)
                heading = FromQString(dlg->TeskListBox->item(row)->text());
            headings = static_cast<int>(dlg->TeskListBox->findItems(ToQString(msg8452.Text()), Qt::MatchExactly).size());
            dlg->CancelBtn->click();
        });
        element = "SL05";
        // Cancel returns false and leaves the element as it was.
        EXPECT_FALSE(control.nSelectEl(element));
        EXPECT_EQ(element, "SL05");
        EXPECT_EQ(charge.ident, "SL05");
        EXPECT_EQ(charge.group, 1);
        EXPECT_EQ(charge.groupName, msg8452.Text());
        EXPECT_EQ(heading, msg8452.Text());
        EXPECT_EQ(headings, 1);
    }
    SetQelDbDialogFactory(nullptr);
}

} // namespace
