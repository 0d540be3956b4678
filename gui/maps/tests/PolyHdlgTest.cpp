// The polygon coordinates dialog on the offscreen platform: listing, copying and replacing
// points of the caller's own list, the selection walk and the empty-list box.
#include "gui/maps/PolyHdlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"

namespace {

class PolyHdlgTest : public ::testing::Test {
protected:
    void SetUp() override { gLang = 0; }

    // Shows the points and runs `work` inside the modal dialog, which is closed afterwards.
    void Run(std::vector<CV4>& points, const std::function<void(TPolyHdlg&)>& work)
    {
        test_support::AnswerNextModal([&](QWidget* modal) {
            auto& d = static_cast<TPolyHdlg&>(*modal);
            work(d);
            d.Close->click();
        });
        dialog.ShowPoints(false, points, [this](int i) { selected.push_back(i); });
    }

    QApplication& app = test_support::TestApp();
    TPolyHdlg dialog;
    std::vector<int> selected;
};

TEST_F(PolyHdlgTest, FormatListsTwoDecimalsAndKeepsWhatItShows)
{
    CV4 p{2600123.456, 1200001.004, 3.14159, -0.005};
    EXPECT_EQ(FormatPolyPoint(p), "2600123.46     1200001.00     3.14     -0.01");
    EXPECT_EQ(p.z, 3.14);
    EXPECT_EQ(p.w, -0.01);
    EXPECT_EQ(p.x, 2600123.456); // the place is not touched
}

TEST_F(PolyHdlgTest, FormatRoundsToThePrecisionOfEachColumn)
{
    // Places keep 15 significant digits, heights 7: the decimals beyond them are zeros, and a
    // height with more than 7 integer digits takes the general form, read back as it shows.
    const struct {
        CV4 point;
        const char* line;
        double upper, lower;
    } rows[] = {
        {{600000.125, 200000.005, 123456.789, 1234567.89}, "600000.13     200000.01     123456.80     1234568.00",
         123456.8, 1234568},
        {{-0.004, 0, 12345678.9, -0.015}, "0.00     0.00     1.234568E7     -0.02", 12345680, -0.02},
        {{1234567890123.456, 5, 0.125, 2.675}, "1234567890123.46     5.00     0.13     2.68", 0.13, 2.68},
    };
    for (const auto& row : rows) {
        CV4 p = row.point;
        EXPECT_EQ(FormatPolyPoint(p), row.line);
        EXPECT_DOUBLE_EQ(p.z, row.upper) << row.line;
        EXPECT_DOUBLE_EQ(p.w, row.lower) << row.line;
    }
}

TEST_F(PolyHdlgTest, PolygonFieldsReachTheDialogThroughTheirSeam)
{
    InstallPolyHeightsMaker([this]() -> CPolyHeightsHost* { return &dialog; });
    CPolyHeightsHost& host = PolyHeightsDialog();
    EXPECT_EQ(&host, static_cast<CPolyHeightsHost*>(&dialog));
    host.SetEditZShown(false);
    host.SetEditHShown(true);
    host.SetSetShown(false);
    EXPECT_FALSE(dialog.EditZ->isEnabled());
    EXPECT_TRUE(dialog.EditZ->isHidden());
    EXPECT_TRUE(dialog.EditH->isEnabled());
    EXPECT_FALSE(dialog.EditH->isHidden());
    EXPECT_TRUE(dialog.Set->isHidden());
    std::vector<CV4> points{{600000, 200000, 2, 1}};
    int lines = 0;
    test_support::AnswerNextModal([&](QWidget* modal) {
        lines = static_cast<TPolyHdlg*>(modal)->List->count();
        static_cast<TPolyHdlg*>(modal)->Close->click();
    });
    host.ShowPoints(false, points, [this](int i) { selected.push_back(i); });
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(selected, std::vector<int>{0});
    host.SetEditZShown(true);
    host.SetSetShown(true);
    InstallPolyHeightsMaker(nullptr);
}

TEST_F(PolyHdlgTest, EmptyListShowsABoxOrNothing)
{
    test_support::ScriptedUi ui;
    std::vector<CV4> none;
    dialog.ShowPoints(true, none, nullptr);
    EXPECT_TRUE(ui.boxes.empty());
    dialog.ShowPoints(false, none, nullptr);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
    EXPECT_EQ(ui.boxes[0].caption, msg8642.Text());
    EXPECT_EQ(ui.boxes[0].text, msg8643.Text() + "\"" + msg8440.Text() + "\"");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PolyHdlgTest, ListsPointsSelectsTheFirstAndSetsTheCaptions)
{
    std::vector<CV4> points{{600000, 200000, 3.14159, 0}, {600010, 200005, 4, 1}};
    std::vector<std::string> lines;
    std::string title, copy;
    Run(points, [&](TPolyHdlg& d) {
        for (int i = 0; i < d.List->count(); ++i)
            lines.push_back(FromQString(d.List->item(i)->text()));
        title = FromQString(d.windowTitle());
        copy = FromQString(d.btnCopy->text());
        d.List->setCurrentRow(1);
        d.ListClick();
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"600000.00     200000.00     3.14     0.00",
                                               "600010.00     200005.00     4.00     1.00"}));
    EXPECT_EQ(points[0].z, 3.14); // stored as listed
    EXPECT_EQ(title, msg8396.Text());
    EXPECT_EQ(copy, msg8401.Text());
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
}

TEST_F(PolyHdlgTest, ReplaceRoundsPlaceAndHeightsAndWalksOn)
{
    std::vector<CV4> points{{600000, 200000, 5, 1}, {600010, 200005, 4, 1}, {600020, 200010, 3, 1}};
    const struct {
        int row;
        std::string x, y, z, h;
        bool zEnabled;
        CV4 expected;
        int nextRow;
    } cases[] = {
        // x with two decimals, y empty: x on the 0.1 m step, y 0.
        {0, "600001.26", "", "7.456", "0.004", true, {600001.3, 0, 7.46, 0.0}, 1},
        // the upper edge disabled gives 0
        {1, "600011", "200006", "9", "2.5", false, {600011, 200006, 0, 2.5}, 2},
        // neither place given: the place stays; on the last line the selection stays
        {2, "", "", "1.006", "", true, {600020, 200010, 1.01, 0}, 2},
    };
    for (const auto& c : cases) {
        selected.clear();
        std::string lineAfter;
        int rowAfter = -1;
        dialog.SetEditZShown(c.zEnabled);
        Run(points, [&](TPolyHdlg& d) {
            d.List->setCurrentRow(c.row);
            d.EditX->setText(ToQString(c.x));
            d.EditY->setText(ToQString(c.y));
            d.EditZ->setText(ToQString(c.z));
            d.EditH->setText(ToQString(c.h));
            d.SetClick();
            lineAfter = FromQString(d.List->item(c.row)->text());
            rowAfter = d.List->currentRow();
        });
        const CV4& p = points[size_t(c.row)];
        EXPECT_NEAR(p.x, c.expected.x, 1e-6) << c.row;
        EXPECT_NEAR(p.y, c.expected.y, 1e-6) << c.row;
        EXPECT_NEAR(p.z, c.expected.z, 1e-9) << c.row;
        EXPECT_NEAR(p.w, c.expected.w, 1e-9) << c.row;
        EXPECT_EQ(rowAfter, c.nextRow);
        CV4 copy = p;
        EXPECT_EQ(lineAfter, FormatPolyPoint(copy));
        // Shown at 0, then the next line when the walk moved on.
        EXPECT_EQ(selected.back(), c.nextRow == c.row ? 0 : c.nextRow);
    }
    dialog.SetEditZShown(true);
}

TEST_F(PolyHdlgTest, CopyThenReplaceWritesBackTheListedValues)
{
    std::vector<CV4> points{{600000.1, 200000.6, 12.345, 0.5}, {1, 2, 3, 4}};
    const std::vector<CV4> before = points;
    std::string x, y, z, h;
    Run(points, [&](TPolyHdlg& d) {
        d.btnCopyClick();
        x = FromQString(d.EditX->text());
        y = FromQString(d.EditY->text());
        z = FromQString(d.EditZ->text());
        h = FromQString(d.EditH->text());
        d.SetClick();
    });
    EXPECT_EQ(x, "600000.10");
    EXPECT_EQ(y, "200000.60");
    EXPECT_EQ(z, "12.35");
    EXPECT_EQ(h, "0.50");
    EXPECT_NEAR(points[0].x, 600000.1, 1e-6);
    EXPECT_NEAR(points[0].y, 200000.6, 1e-6);
    EXPECT_NEAR(points[0].z, 12.35, 1e-9);
    EXPECT_NEAR(points[0].w, 0.5, 1e-9);
    EXPECT_EQ(points[1].x, before[1].x);
}

TEST_F(PolyHdlgTest, TextThatIsNoNumberChangesNothing)
{
    std::vector<CV4> points{{600000, 200000, 5, 1}, {600010, 200005, 4, 1}};
    int row = -1;
    Run(points, [&](TPolyHdlg& d) {
        d.EditX->setText("60x");
        d.EditY->setText("1");
        d.EditZ->setText("2");
        d.SetClick();
        row = d.List->currentRow();
    });
    EXPECT_EQ(points[0].x, 600000);
    EXPECT_EQ(points[0].z, 5);
    EXPECT_EQ(row, 0);
}

// Each edit is read by the project's one number rule: what the rule refuses, "NaN" (a value
// not given) and a number beyond the double range change nothing, in any of the four edits; a
// decimal comma and blanks around are a number.
TEST_F(PolyHdlgTest, EachEditIsReadByTheProjectsNumberRule)
{
    struct Row {
        const char* text;
        bool taken;
        double value;
    };
    const Row rows[] = {
        {"NaN", false, 0}, {" nan ", false, 0}, {".", false, 0},      {"-", false, 0},
        {"e5", false, 0},  {"0x14", false, 0},  {"20 000", false, 0}, {"1.000,5", false, 0},
        {"1e999", false, 0}, {"20,5", true, 20.5}, {" 20 ", true, 20},  {"2e1", true, 20},
    };
    for (const Row& row : rows) {
        for (int edit = 0; edit < 4; ++edit) {
            SCOPED_TRACE(std::string(row.text) + " in edit " + std::to_string(edit));
            std::vector<CV4> points{{600000, 200000, 5, 1}, {600010, 200005, 4, 1}};
            std::string texts[4] = {"600001", "200001", "7", "2"};
            texts[edit] = row.text;
            Run(points, [&](TPolyHdlg& d) {
                d.List->setCurrentRow(0);
                d.EditX->setText(ToQString(texts[0]));
                d.EditY->setText(ToQString(texts[1]));
                d.EditZ->setText(ToQString(texts[2]));
                d.EditH->setText(ToQString(texts[3]));
                d.SetClick();
            });
            const CV4& p = points[0];
            if (!row.taken) {
                EXPECT_EQ(p.x, 600000);
                EXPECT_EQ(p.y, 200000);
                EXPECT_EQ(p.z, 5);
                EXPECT_EQ(p.w, 1);
                continue;
            }
            const double got[4] = {p.x, p.y, p.z, p.w};
            const double others[4] = {600001, 200001, 7, 2};
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(got[k], k == edit ? row.value : others[k], 1e-6) << k;
        }
    }
}

} // namespace
