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

// A point's line shows it rounded; the point keeps every value (showing the dialog and closing
// it must change nothing a save writes).
TEST_F(PolyHdlgTest, FormatShowsEachColumnRoundedAndChangesNoValue)
{
    // Places keep 15 significant digits, heights 7: the decimals beyond them are zeros, and a
    // height with more than 7 integer digits takes the general form.
    const struct {
        CV4 point;
        const char* line;
    } rows[] = {
        {{2600123.456, 1200001.004, 3.14159, -0.005}, "2600123.46     1200001.00     3.14     -0.01"},
        {{600000.125, 200000.005, 123456.789, 1234567.89}, "600000.13     200000.01     123456.80     1234568.00"},
        {{-0.004, 0, 12345678.9, -0.015}, "0.00     0.00     1.234568E7     -0.02"},
        {{1234567890123.456, 5, 0.125, 2.675}, "1234567890123.46     5.00     0.13     2.68"},
    };
    for (const auto& row : rows) {
        CV4 p = row.point;
        EXPECT_EQ(FormatPolyPoint(p), row.line);
        EXPECT_EQ(p.x, row.point.x);
        EXPECT_EQ(p.y, row.point.y);
        EXPECT_EQ(p.z, row.point.z);
        EXPECT_EQ(p.w, row.point.w);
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
    std::vector<CV4> points{{600000, 200000, 3.14159, 0}, {600010, 200005, 4.125, 0.005}};
    const std::vector<CV4> before = points;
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
                                               "600010.00     200005.00     4.13     0.01"}));
    // Listed, selected and closed: every point as it was.
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, before[i].x) << i;
        EXPECT_EQ(points[i].y, before[i].y) << i;
        EXPECT_EQ(points[i].z, before[i].z) << i;
        EXPECT_EQ(points[i].w, before[i].w) << i;
    }
    EXPECT_EQ(title, msg8396.Text());
    EXPECT_EQ(copy, msg8401.Text());
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
}

TEST_F(PolyHdlgTest, ReplaceRoundsATypedPlaceTakesTypedHeightsAsTypedAndWalksOn)
{
    std::vector<CV4> points{{600000, 200000, 5, 1}, {600010, 200005, 4, 1}, {600020, 200010, 3, 1}};
    const struct {
        int row;
        std::string x, y, z, h;
        bool zEnabled;
        CV4 expected;
        int nextRow;
    } cases[] = {
        // x with two decimals, y empty: x on the 0.1 m step, y 0; the heights as typed.
        {0, "600001.26", "", "7.456", "0.004", true, {600001.3, 0, 7.456, 0.004}, 1},
        // the upper edge disabled gives 0
        {1, "600011", "200006", "9", "2.5", false, {600011, 200006, 0, 2.5}, 2},
        // neither place given: the place stays; on the last line the selection stays
        {2, "", "", "1.006", "", true, {600020, 200010, 1.006, 0}, 2},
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
        EXPECT_EQ(p.z, c.expected.z) << c.row;
        EXPECT_EQ(p.w, c.expected.w) << c.row;
        EXPECT_EQ(rowAfter, c.nextRow);
        CV4 shown = p;
        EXPECT_EQ(lineAfter, FormatPolyPoint(shown));
        // Shown at 0, then the next line when the walk moved on.
        EXPECT_EQ(selected.back(), c.nextRow == c.row ? 0 : c.nextRow);
    }
    dialog.SetEditZShown(true);
}

// "Kopieren" shows the point's values rounded in the edits; an edit left as copied gives the
// copied point's own value to "Ersetzen", one typed over gives what was typed.
TEST_F(PolyHdlgTest, CopyThenReplaceKeepsTheCopiedValuesAndTakesTheTypedOnes)
{
    const CV4 first{600000.123, 200000.66, 12.345, 0.505};
    const CV4 second{1, 2, 3, 4};
    const struct {
        const char* name;
        int replaceRow;    // the line "Ersetzen" writes into
        const char* typedZ; // typed over the copied upper edge; null: left as copied
        CV4 expected;
    } rows[] = {
        {"copied and replaced on its own line", 0, nullptr, first},
        {"copied to the next line", 1, nullptr, first},
        {"the upper edge typed over", 0, "12.3456", {first.x, first.y, 12.3456, first.w}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CV4> points{first, second};
        std::string x, y, z, h;
        Run(points, [&](TPolyHdlg& d) {
            d.List->setCurrentRow(0);
            d.btnCopyClick();
            x = FromQString(d.EditX->text());
            y = FromQString(d.EditY->text());
            z = FromQString(d.EditZ->text());
            h = FromQString(d.EditH->text());
            if (row.typedZ != nullptr)
                d.EditZ->setText(row.typedZ);
            d.List->setCurrentRow(row.replaceRow);
            d.SetClick();
        });
        EXPECT_EQ(x, "600000.12");
        EXPECT_EQ(y, "200000.66");
        EXPECT_EQ(z, "12.35");
        EXPECT_EQ(h, "0.51");
        const CV4& p = points[static_cast<std::size_t>(row.replaceRow)];
        EXPECT_EQ(p.x, row.expected.x);
        EXPECT_EQ(p.y, row.expected.y);
        EXPECT_EQ(p.z, row.expected.z);
        EXPECT_EQ(p.w, row.expected.w);
        const CV4& other = points[static_cast<std::size_t>(1 - row.replaceRow)];
        const CV4& otherBefore = row.replaceRow == 0 ? second : first;
        EXPECT_EQ(other.z, otherBefore.z);
        EXPECT_EQ(other.x, otherBefore.x);
    }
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
