// The weapon list dialog on the offscreen platform: the form, its captions in the language of
// the showing, the buttons' modal results, and Info on a weapon line and on a heading, with the
// list filled from the team's test catalogue as a database field fills it.
#include "gui/main/BalDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Msgboxfields.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/QelDbBal.h"

namespace {

using test_support::AnswerNextModal;

// The team's weapon catalogue (this folder has no data folder of its own: the path is
// resolved as text).
const std::string kTeamFile =
    (std::filesystem::path(QUARVEL_TEST_DATA) / "../../../../acoustics/tests/data/Waffen.txt").lexically_normal().string();

class BalDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        CreateMessageForms(nullptr);
    }
    void TearDown() override
    {
        ReleaseMessageForms();
        gLang = 0;
    }

    // The rows as a database field makes them: a heading per group, then its weapons.
    static void Fill(TBalDlg& dlg)
    {
        CQelDbBal db;
        std::vector<std::string> ids, names, comments, captions;
        std::vector<int32_t> groups;
        ASSERT_TRUE(db.FillList(kTeamFile, ids, names, groups, comments));
        db.GetGroupNames(captions);
        dlg.Elements.Clear();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::string& caption = captions.at(static_cast<std::size_t>(groups[i]));
            dlg.Elements.AddText(caption);
            dlg.Elements.AddObject(ids[i], {groups[i], ids[i], names[i], caption, comments[i]});
        }
    }
};

TEST_F(BalDlgTest, FormAndCaptionsOfTheShowing)
{
    TBalDlg dlg;
    EXPECT_EQ(dlg.objectName(), "BalDlg");
    // The design size, where the font lets four buttons stand in it (they widen the form for
    // captions they could not show whole).
    int widest = 0;
    for (QPushButton* button : {dlg.Button1, dlg.DelBtn, dlg.CancelBtn, dlg.OKBtn})
        widest = std::max(widest, button->sizeHint().width());
    EXPECT_EQ(dlg.height(), 524);
    if (4 * widest + 40 <= 440) {
        EXPECT_EQ(dlg.width(), 440);
    } else {
        // Not a silent pass: the run says that this font left the design width unchecked.
        std::cout << "[   NOTE   ] the buttons need " << 4 * widest + 40
                  << " px in this font: the form is wider than its design width of 440 px\n";
        EXPECT_GT(dlg.width(), 440);
    }
    EXPECT_EQ(dlg.Panel1->geometry(), QRect(0, 0, dlg.width(), 524));
    EXPECT_EQ(dlg.Panel1->geometry(), dlg.rect());
    EXPECT_EQ(dlg.TeskListBox->geometry(), QRect(0, 0, dlg.width(), 494));
    EXPECT_EQ(dlg.Rows(), dlg.TeskListBox);
    EXPECT_EQ(dlg.Elements.Rows(), dlg.TeskListBox);
    for (int32_t lang : {1, 0}) {
        gLang = lang;
        dlg.show();
        EXPECT_EQ(FromQString(dlg.windowTitle()), msg8418[lang]);
        EXPECT_EQ(FromQString(dlg.Button1->text()), msg8419[lang]);
        EXPECT_EQ(FromQString(dlg.DelBtn->text()), msg8420[lang]);
        EXPECT_EQ(FromQString(dlg.CancelBtn->text()), msg8421[lang]);
        EXPECT_EQ(FromQString(dlg.OKBtn->text()), msg8422[lang]);
        dlg.hide();
    }
}

// "Übernehmen" was cut in a button of 78 pixels: in every language each button is as large
// as its caption needs, all four stand in the strip below the list, side by side; a large
// font widens the form.
TEST_F(BalDlgTest, EveryButtonHoldsItsCaptionInEveryLanguage)
{
    TBalDlg dlg;
    const QFont normal = dlg.font();
    QFont large = normal;
    if (normal.pointSizeF() > 0)
        large.setPointSizeF(3 * normal.pointSizeF());
    else
        large.setPixelSize(3 * normal.pixelSize());
    const struct {
        const char* name;
        const QFont& font;
    } fonts[] = {{"the usual font", normal}, {"a font three times as large", large}};
    for (const auto& f : fonts) {
        for (int32_t lang : {0, 1, 2}) {
            SCOPED_TRACE(std::string(f.name) + ", language " + std::to_string(lang));
            gLang = lang;
            dlg.setFont(f.font);
            dlg.show();
            const std::vector<QPushButton*> row = {dlg.Button1, dlg.DelBtn, dlg.CancelBtn, dlg.OKBtn};
            for (size_t i = 0; i < row.size(); ++i) {
                const QPushButton* button = row[i];
                SCOPED_TRACE(button->objectName().toStdString());
                EXPECT_GE(button->width(), button->sizeHint().width());
                EXPECT_GE(button->height(), button->sizeHint().height());
                EXPECT_TRUE(dlg.rect().contains(button->geometry()));
                EXPECT_GE(button->y(), dlg.TeskListBox->geometry().bottom());
                if (i > 0) {
                    EXPECT_GT(button->x(), row[i - 1]->geometry().right());
                }
            }
            EXPECT_EQ(dlg.TeskListBox->width(), dlg.width());
            if (&f.font == &large) {
                EXPECT_GT(dlg.width(), 440);
            }
            dlg.hide();
        }
    }
    gLang = 0;
}

TEST_F(BalDlgTest, ButtonsGiveTheModalResults)
{
    TBalDlg dlg;
    const struct {
        const char* name;
        std::function<void(TBalDlg&)> press;
        int32_t result;
    } rows[] = {
        {"OK", [](TBalDlg& d) { d.OKBtn->click(); }, 1},
        {"Abbrechen", [](TBalDlg& d) { d.CancelBtn->click(); }, 2},
        {"Escape", [](TBalDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 2},
        {"L\xF6schen", [](TBalDlg& d) { d.DelBtn->click(); }, 7},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AnswerNextModal([&dlg, &row](QWidget* modal) {
            EXPECT_EQ(modal, &dlg);
            row.press(dlg);
        });
        EXPECT_EQ(dlg.exec(), row.result);
        AnswerNextModal([&dlg, &row](QWidget*) { row.press(dlg); });
        EXPECT_EQ(dlg.ShowModal(), row.result);
    }
}

TEST_F(BalDlgTest, InfoShowsTheSelectedWeapon)
{
    gLang = 1;
    TBalDlg dlg;
    Fill(dlg);
    // Heading of group 1, GEW90, blank, heading of group 2, MG12, ...
    ASSERT_GE(dlg.TeskListBox->count(), 5);
    ASSERT_EQ(FromQString(dlg.TeskListBox->item(4)->text()), "MG12");
    dlg.TeskListBox->setCurrentRow(4);
    std::vector<std::string> names, values;
    std::string caption;
    AnswerNextModal([&](QWidget* box) {
        caption = FromQString(box->windowTitle());
        for (int i = 1; i <= 6; ++i) {
            names.push_back(FromQString(box->findChild<QLabel*>(QString("LabelName%1").arg(i))->text()));
            values.push_back(FromQString(box->findChild<QLabel*>(QString("LabelField%1").arg(i))->text()));
        }
        box->findChild<QPushButton*>("ButtonCancel")->click();
    });
    dlg.Button1->click();
    EXPECT_EQ(caption, msg8418[1]);
    EXPECT_EQ(names, (std::vector<std::string>{msg8423[1], "CAT-NR:", msg8424[1], msg8425[1], msg8426[1], ""}));
    EXPECT_EQ(values, (std::vector<std::string>{msg8453[1], "2", "MG12", "Mitrailleuse Q12",
                                                "D\xE9tonation balistique seule", ""}));
}

TEST_F(BalDlgTest, InfoOnAHeadingOrWithoutSelectionShowsNothing)
{
    TBalDlg dlg;
    Fill(dlg);
    int shown = 0;
    QTimer guard;
    guard.setInterval(0);
    QObject::connect(&guard, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++shown;
            modal->close();
        }
    });
    guard.start();
    for (int row : {-1, 0, 2}) {
        SCOPED_TRACE(row);
        dlg.TeskListBox->setCurrentRow(row);
        dlg.Button1Click();
        QApplication::processEvents();
    }
    guard.stop();
    EXPECT_EQ(shown, 0);
}

} // namespace
