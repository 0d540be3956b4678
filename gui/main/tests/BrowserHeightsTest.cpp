// The browser form's absolute-height buttons offscreen, over the facade's fixture terrain at
// 500 m in the western half and 502 m in the eastern one: the single dialog, its way to the
// list of the whole page, the list's write-back into the fields (unset coordinates stay
// unset), the obstacle's vertices, the captions and where the dialogs stand.
#include "gui/main/Browser.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QEvent>
#include <QListWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/tests/support/RunFolders.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/tests/support/QelTestHosts.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/Heightsingledlg.h"
#include "gui/main/tests/support/StepTerrain.h"
#include "terrain/facade/Reliefwrapper.h"
#include "gui/main/tests/support/FrontEndReset.h"

namespace {

using height_test::kEastX;
using height_test::kWestX;
using height_test::kY;
using height_test::Terrain;
constexpr uint32_t kReceivers = 1;
constexpr uint32_t kSources = 2;
constexpr uint32_t kObstacles = 5;

std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }
std::string Line(const QListWidget* list, int row) { return FromQString(list->item(row)->text()); }
std::string Title(const QWidget& w) { return FromQString(w.windowTitle()); }

// Runs `answer` on the next modal dialog; any other dialog than the expected one is a
// failure and is closed, so the test goes on.
template <class Dialog>
void Answer(std::function<void(Dialog&)> answer)
{
    test_support::AnswerNextModal([answer](QWidget* modal) {
        auto* dlg = dynamic_cast<Dialog*>(modal);
        if (dlg == nullptr) {
            ADD_FAILURE() << "unexpected dialog " << modal->objectName().toStdString();
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        answer(*dlg);
    });
}

// Answers the single dialog with "Liste ..." and the list dialog that follows with `answer`.
void AnswerWithList(std::function<void(TFormHeightDlg&)> answer)
{
    Answer<TFormHeightSingleDlg>([answer](TFormHeightSingleDlg& single) {
        QTest::mouseClick(single.ButtonList, Qt::LeftButton);
        Answer<TFormHeightDlg>(answer);
    });
}

// Selects every line of the list, sets them to `height` and closes the list with `close`.
void SetEveryLine(TFormHeightDlg& list, const char* height, QPushButton* close)
{
    list.ListBoxHeights->selectAll();
    list.EditHeight->setText(height);
    QTest::mouseClick(list.ButtonModifyHeights, Qt::LeftButton);
    QTest::mouseClick(close, Qt::LeftButton);
}

// Counts the showings of the list dialog; with `closeAtOnce` it answers them with Cancel.
class ListDialogWatch : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->objectName() == "FormHeightDlg") {
            ++shown;
            if (closeAtOnce) {
                auto* dlg = static_cast<QDialog*>(object);
                QTimer::singleShot(0, dlg, [dlg] { dlg->reject(); });
            }
        }
        return false;
    }
    int shown = 0;
    bool closeAtOnce = false;
};

struct RPoint {
    std::string name;
    bool placed;
    double x, y, h;
};

class BrowserHeightsTest : public test_support::RunFoldersTest {
protected:
    BrowserHeightsTest() : RunFoldersTest("browser-heights") {}

    void SetUp() override
    {
        RunFoldersTest::SetUp();
        gLang = 0;
        ASSERT_NO_FATAL_FAILURE(height_test::LoadStepTerrain(mProg, mProj));
        mMenu = std::make_unique<QMenuBar>();
        mForm = std::make_unique<TBrowser>(nullptr, mMenu.get(), nullptr, mProg);
        mForm->move(123, 77);
        mApp.installEventFilter(&mWatch);
    }
    void TearDown() override
    {
        mApp.removeEventFilter(&mWatch);
        mForm.reset();
        front_end_test::ResetBrowserModel();
        gQuarvelInputsWrapper.reset();
        RunFoldersTest::TearDown();
    }

    // Fills the page with one element per point (the page's own first element, then added
    // ones), the coordinate `key` set only when placed; then makes element `current` current.
    void Fill(uint32_t page, const std::string& key, const std::vector<RPoint>& points, uint32_t current)
    {
        CQelBrowser& model = CQelBrowser::Instance();
        model.ChangePage(page);
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i > 0)
                model.AddElement();
            CQelSub* name = model.CurrentField("Name");
            name->SetString(points[i].name);
            name->Show(false);
            if (points[i].placed) {
                CQelSub* koor = model.CurrentField(key);
                koor->SetV3(CV3{points[i].x, points[i].y, points[i].h});
                koor->Show(false);
            }
        }
        model.SelectElementAt(current);
    }
    static CQelSubKoor& Koor(uint32_t page, uint32_t element, const std::string& key)
    {
        CQelGroup& group = CQelBrowser::Instance().Groups().at(page);
        return dynamic_cast<CQelSubKoor&>(*CQelBrowser::FindField(group.Elements().at(element).get(), key));
    }
    // The text of the height edit of the coordinate control `control`.
    std::string HeightEdit(const char* control) const
    {
        auto* koor = mForm->findChild<TQelKoor_b*>(control);
        TQelEdit* editY = nullptr;
        TQelEdit* editH = nullptr;
        koor->GetCtrls(editY, editH);
        return FromQString(editH->text());
    }
    void Click(const char* button) const
    {
        auto* b = mForm->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Where both dialogs stand: 5 pixels right of the browser's frame, at its top.
    void ExpectBeside(const QWidget& dlg) const
    {
        const QRect frame = mForm->frameGeometry();
        EXPECT_EQ(dlg.pos(), QPoint(frame.x() + frame.width() + 5, frame.y()));
    }

    QApplication& mApp = test_support::TestApp();
    std::unique_ptr<QMenuBar> mMenu;
    std::unique_ptr<TBrowser> mForm;
    ListDialogWatch mWatch;
};

const std::vector<RPoint> kTwoReceivers{{"E1", true, kWestX, kY, 1.5}, {"E2", true, kEastX, kY, 4.0}};

TEST_F(BrowserHeightsTest, ListFromTheSingleDialogSetsTheSelectedReceivers)
{
    Fill(kReceivers, "Koor", kTwoReceivers, 1);
    AnswerWithList([this](TFormHeightDlg& list) {
        EXPECT_EQ(Title(list), msg8095.Text());
        ExpectBeside(list);
        ASSERT_EQ(list.ListBoxHeights->count(), 2);
        EXPECT_EQ(Line(list.ListBoxHeights, 0), Format("%-30s %10.2f %10.2f", {"E1", 1.5, Terrain(kWestX) + 1.5}));
        EXPECT_EQ(Line(list.ListBoxHeights, 1), Format("%-30s %10.2f %10.2f", {"E2", 4.0, Terrain(kEastX) + 4.0}));
        EXPECT_EQ(Line(list.ListBoxHeights, 1).substr(31), "      4.00     506.00");
        EXPECT_EQ(Text(list.EditHeight), "506.0");
        EXPECT_EQ(list.ListBoxHeights->currentRow(), 1) << "the current element";
        SetEveryLine(list, "505", list.ButtonOK);
    });
    Click("ButtonAbsHeights");

    EXPECT_EQ(mWatch.shown, 1);
    EXPECT_EQ(CQelBrowser::Instance().CurrentElementIndex(), 1U);
    // 505 m over 500 m and 502 m; the fields keep the shown two decimals.
    EXPECT_NEAR(Koor(kReceivers, 0, "Koor").H(), 505 - Terrain(kWestX), 1e-9);
    EXPECT_NEAR(Koor(kReceivers, 1, "Koor").H(), 505 - Terrain(kEastX), 1e-9);
    EXPECT_EQ(Koor(kReceivers, 0, "Koor").X(), kWestX);
    EXPECT_EQ(Koor(kReceivers, 1, "Koor").Y(), kY);
    EXPECT_EQ(HeightEdit("QelKoor3"), "3.00");
    CQelBrowser::Instance().FirstElement();
    EXPECT_EQ(HeightEdit("QelKoor3"), "5.00");
}

TEST_F(BrowserHeightsTest, CancelInTheListChangesNothing)
{
    const std::vector<RPoint> three{kTwoReceivers[0], kTwoReceivers[1], {"E3", true, kEastX, kY + 50, 2.25}};
    Fill(kReceivers, "Koor", three, 1);
    AnswerWithList([](TFormHeightDlg& list) {
        ASSERT_EQ(list.ListBoxHeights->count(), 3);
        const QList<QListWidgetItem*> selected = list.ListBoxHeights->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(list.ListBoxHeights->row(selected[0]), 1);
        SetEveryLine(list, "600", list.ButtonCancel);
    });
    Click("ButtonAbsHeights");

    EXPECT_EQ(mWatch.shown, 1);
    EXPECT_EQ(CQelBrowser::Instance().CurrentElementIndex(), 1U);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Koor(kReceivers, i, "Koor").H(), three[i].h) << i;
    EXPECT_EQ(HeightEdit("QelKoor3"), "4.00");
}

TEST_F(BrowserHeightsTest, SingleDialogWritesTheNewHeightAboveGround)
{
    Fill(kReceivers, "Koor", kTwoReceivers, 0);
    Answer<TFormHeightSingleDlg>([this](TFormHeightSingleDlg& single) {
        ExpectBeside(single);
        EXPECT_EQ(Text(single.EditAbs), "501.50");
        single.EditAbs->setText("503.25");
        EXPECT_EQ(Text(single.EditRel), "3.25");
        QTest::mouseClick(single.ButtonOK, Qt::LeftButton);
    });
    Click("ButtonAbsHeights");

    EXPECT_EQ(mWatch.shown, 0);
    EXPECT_NEAR(Koor(kReceivers, 0, "Koor").H(), 503.25 - Terrain(kWestX), 1e-9);
    EXPECT_EQ(Koor(kReceivers, 0, "Koor").X(), kWestX);
    EXPECT_EQ(Koor(kReceivers, 1, "Koor").H(), 4.0);
    EXPECT_EQ(HeightEdit("QelKoor3"), "3.25");
}

TEST_F(BrowserHeightsTest, PointOutsideTheTerrainKeepsItsHeight)
{
    Fill(kReceivers, "Koor", {{"Fern", true, 700000, 100000, 2.0}}, 0);
    Answer<TFormHeightSingleDlg>([](TFormHeightSingleDlg& single) {
        EXPECT_EQ(Text(single.EditAbs), "2.00");
        single.EditAbs->setText("10");
        QTest::mouseClick(single.ButtonOK, Qt::LeftButton);
    });
    Click("ButtonAbsHeights");

    EXPECT_EQ(mWatch.shown, 0);
    EXPECT_EQ(Koor(kReceivers, 0, "Koor").H(), 2.0);
    EXPECT_EQ(HeightEdit("QelKoor3"), "2.00");
}

TEST_F(BrowserHeightsTest, UnsetReceiverStaysUnsetAfterTheList)
{
    Fill(kReceivers, "Koor", {kTwoReceivers[0], {"Leer", false, 0, 0, 0}}, 0);
    AnswerWithList([](TFormHeightDlg& list) {
        ASSERT_EQ(list.ListBoxHeights->count(), 2);
        EXPECT_EQ(Line(list.ListBoxHeights, 1), Format("%-30s %10.2f     %s", {"Leer", 0.0, msg8293.Text()}));
        SetEveryLine(list, "505", list.ButtonOK);
    });
    Click("ButtonAbsHeights");

    EXPECT_EQ(mWatch.shown, 1);
    EXPECT_NEAR(Koor(kReceivers, 0, "Koor").H(), 505 - Terrain(kWestX), 1e-9);
    const CQelSubKoor& unset = Koor(kReceivers, 1, "Koor");
    EXPECT_FALSE(unset.Valid());
    EXPECT_TRUE(unset.IsEmpty());
    CQelBrowser::Instance().SelectElementAt(1);
    EXPECT_EQ(Text(mForm->findChild<TQelKoor_b*>("QelKoor3")), "");
    EXPECT_EQ(HeightEdit("QelKoor3"), "");
}

TEST_F(BrowserHeightsTest, OneElementWithoutNameGetsNoList)
{
    // The page as registration leaves it: one empty element.
    CQelBrowser::Instance().ChangePage(kReceivers);
    mWatch.closeAtOnce = true;
    Answer<TFormHeightSingleDlg>([](TFormHeightSingleDlg& single) {
        QTest::mouseClick(single.ButtonList, Qt::LeftButton);
    });
    Click("ButtonAbsHeights");
    EXPECT_EQ(mWatch.shown, 0);
    EXPECT_FALSE(Koor(kReceivers, 0, "Koor").Valid());
}

// Every height button: its page, the coordinate it edits and the captions of both dialogs.
TEST_F(BrowserHeightsTest, ButtonsCaptionTheDialogsOfTheirPage)
{
    struct Row {
        const char* button;
        uint32_t page;
        const char* key;
        const Alangu& single;
        const Alangu& list;
        double height; // of the coordinate the button edits
    };
    const Row rows[] = {
        {"ButtonAbsHeights", kReceivers, "Koor", msg8096, msg8095, 1.5},
        {"ButtonAbsHeightKoor1", kSources, "Koor", msg8098, msg8097, 1.2},
        {"ButtonAbsHeightKoor2", kSources, "Ziel", msg8100, msg8099, 0.75},
    };
    Fill(kReceivers, "Koor", {kTwoReceivers[0]}, 0);
    Fill(kSources, "Koor", {{"Q1", true, kWestX, kY, 1.2}}, 0);
    Fill(kSources, "Ziel", {{"Q1", true, kEastX, kY, 0.75}}, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        CQelBrowser::Instance().ChangePage(row.page);
        std::string singleTitle, listTitle, rel;
        Answer<TFormHeightSingleDlg>([&](TFormHeightSingleDlg& single) {
            singleTitle = Title(single);
            rel = Text(single.EditRel);
            QTest::mouseClick(single.ButtonList, Qt::LeftButton);
            Answer<TFormHeightDlg>([&](TFormHeightDlg& list) {
                listTitle = Title(list);
                QTest::mouseClick(list.ButtonCancel, Qt::LeftButton);
            });
        });
        Click(row.button);
        EXPECT_EQ(singleTitle, row.single.Text());
        EXPECT_EQ(listTitle, row.list.Text());
        EXPECT_EQ(rel, Format("%0.2f", {row.height}));
    }

    // French captions follow the language of the moment.
    gLang = 1;
    CQelBrowser::Instance().ChangePage(kSources);
    std::string singleTitle;
    Answer<TFormHeightSingleDlg>([&](TFormHeightSingleDlg& single) {
        singleTitle = Title(single);
        QTest::mouseClick(single.ButtonCancel, Qt::LeftButton);
    });
    Click("ButtonAbsHeightKoor2");
    EXPECT_EQ(singleTitle, msg8100[1]);
    gLang = 0;
}

// The list of a page of many receivers is filled, and its heights written back, without
// drawing the map for each receiver: a few draws, however many receivers the page holds
// (stepping through them drew the map three times per receiver; 5,000 show it as 50,000
// would, at a tenth of the time under the sanitizers).
TEST_F(BrowserHeightsTest, TheListOfManyReceiversDrawsTheMapAFewTimes)
{
    constexpr uint32_t kMany = 5000;
    std::vector<RPoint> points;
    points.reserve(kMany);
    for (uint32_t i = 0; i < kMany; ++i) {
        std::string name = "E";
        name += std::to_string(i);
        points.push_back({name, true, i % 2 == 0 ? kWestX : kEastX, kY, 1.5});
    }
    Fill(kReceivers, "Koor", points, 7);
    SetMapSwitch(true);
    test_support::RecordingMap map;
    AnswerWithList([&](TFormHeightDlg& list) {
        EXPECT_EQ(map.redraws, 0);
        ASSERT_EQ(list.ListBoxHeights->count(), static_cast<int>(kMany));
        EXPECT_EQ(Line(list.ListBoxHeights, kMany - 1),
                  Format("%-30s %10.2f %10.2f", {points.back().name, 1.5, Terrain(kEastX) + 1.5}));
        EXPECT_EQ(list.ListBoxHeights->currentRow(), 7);
        SetEveryLine(list, "510", list.ButtonOK);
    });
    Click("ButtonAbsHeights");

    EXPECT_EQ(mWatch.shown, 1);
    EXPECT_LE(map.redraws, 2);
    EXPECT_EQ(CQelBrowser::Instance().CurrentElementIndex(), 7U);
    for (const uint32_t i : {0U, 7U, kMany - 1}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Koor(kReceivers, i, "Koor").H(), 510 - Terrain(points[i].x), 1e-9);
    }
    EXPECT_EQ(HeightEdit("QelKoor3"), "8.00");
}

// A drawing target that counts the elements drawn into it (each element's points go through
// ToPixels once per drawing) without painting anything.
class ElementCountingTarget : public CQelMapB {
public:
    std::vector<QPoint> ToPixels(const AV2& points, int& last) override
    {
        ++elements;
        last = static_cast<int>(points.size()) - 1;
        return std::vector<QPoint>(points.size());
    }
    void ToPixel(const CV2& /*point*/, int& x, int& y) override { x = y = 0; }
    QPainter* GetCanvas() override { return nullptr; }

    long elements = 0;
};

// A map view that draws every element of the browser on each redraw, as the main window's
// view does after painting its picture.
class ElementDrawingMap : public test_support::RecordingMap {
public:
    void Redraw() override
    {
        ++redraws;
        CQelBrowser::DrawAll(&CQelBrowser::Instance(), target);
    }
    ElementCountingTarget target;
};

// The next page after the heights list of a page of many receivers draws the map once or
// twice (the page, then the map editing of the new page's coordinate), each element once per
// drawing: the work grows with the number of elements, not with its square. Counted for 1,000
// and 4,000 receivers, the whole list set to one height each time.
TEST_F(BrowserHeightsTest, TheNextPageAfterTheListOfManyReceiversDrawsEachElementOncePerDrawing)
{
    struct RWork {
        int redraws = 0;
        long elements = 0;
    };
    const auto nextPageAfterTheList = [this](uint32_t count) {
        RWork work;
        CQelBrowser::Instance().ResetAll();
        std::vector<RPoint> points;
        points.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            std::string name = "E";
            name += std::to_string(i);
            points.push_back({name, true, i % 2 == 0 ? kWestX : kEastX, kY, 1.5});
        }
        Fill(kReceivers, "Koor", points, count / 2);
        SetMapSwitch(true);
        AnswerWithList([](TFormHeightDlg& list) { SetEveryLine(list, "520", list.ButtonOK); });
        Click("ButtonAbsHeights");
        EXPECT_NEAR(Koor(kReceivers, count - 1, "Koor").H(), 520 - Terrain(points.back().x), 1e-9);
        ElementDrawingMap map;
        mForm->BtnDownClick();
        EXPECT_EQ(CQelBrowser::Instance().CurrentPage(), kSources);
        work.redraws = map.redraws;
        work.elements = map.target.elements;
        return work;
    };
    const RWork few = nextPageAfterTheList(1000);
    const RWork many = nextPageAfterTheList(4000);
    for (const auto& [count, work] : {std::pair{1000L, few}, std::pair{4000L, many}}) {
        SCOPED_TRACE(count);
        EXPECT_GE(work.redraws, 1);
        EXPECT_LE(work.redraws, 2);
        // Every drawing draws each receiver and the page's few other elements, once.
        EXPECT_GE(work.elements, work.redraws * count);
        EXPECT_LE(work.elements, work.redraws * (count + 10));
    }
    // Four times the receivers, about four times the work.
    EXPECT_LE(many.elements, 4 * few.elements + 40);
}

TEST_F(BrowserHeightsTest, ObstacleVerticesKeepOrderAndUpperHeights)
{
    CQelBrowser& model = CQelBrowser::Instance();
    model.ChangePage(kObstacles);
    CQelSub* name = model.CurrentField("Name");
    name->SetString("Mauer");
    name->Show(false);
    // x, y, height above ground, upper height: the height above ground is the third component,
    // as in every polygon of the browser (the outline of a shooting house carries its heights
    // there too).
    const AV4 vertices{{kWestX, kY, 2, 8}, {kEastX, kY, 3, 9}, {kEastX, kY + 50, 2.5, 10}};
    model.CurrentField("Koor")->SetPoly(vertices);
    Answer<TFormHeightDlg>([&](TFormHeightDlg& list) {
        EXPECT_EQ(Title(list), msg8101.Text());
        ExpectBeside(list);
        ASSERT_EQ(list.ListBoxHeights->count(), 3);
        for (int i = 0; i < 3; ++i) {
            const CV4& v = vertices[static_cast<std::size_t>(i)];
            EXPECT_EQ(Line(list.ListBoxHeights, i), Format("%-30s %10.2f %10.2f", {"Mauer", v.z, Terrain(v.x) + v.z}));
        }
        EXPECT_TRUE(list.ListBoxHeights->selectedItems().isEmpty());
        EXPECT_EQ(Text(list.EditHeight), "505.0");
        list.ListBoxHeights->item(0)->setSelected(true);
        list.ListBoxHeights->item(1)->setSelected(true);
        list.EditHeight->setText("506");
        QTest::mouseClick(list.ButtonModifyHeights, Qt::LeftButton);
        QTest::mouseClick(list.ButtonOK, Qt::LeftButton);
    });
    Click("ButtonAbsHeightPoly");

    AV4 after;
    model.CurrentField("Koor")->GetPoly(after);
    ASSERT_EQ(after.size(), 3U);
    const double expected[3] = {506 - Terrain(kWestX), 506 - Terrain(kEastX), 2.5};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].x, vertices[i].x);
        EXPECT_EQ(after[i].y, vertices[i].y);
        EXPECT_EQ(after[i].w, vertices[i].w);
        EXPECT_NEAR(after[i].z, expected[i], 1e-9);
    }

    // Cancel keeps the polygon as it is.
    Answer<TFormHeightDlg>([](TFormHeightDlg& list) { SetEveryLine(list, "520", list.ButtonCancel); });
    Click("ButtonAbsHeightPoly");
    AV4 kept;
    model.CurrentField("Koor")->GetPoly(kept);
    ASSERT_EQ(kept.size(), 3U);
    EXPECT_NEAR(kept[0].z, expected[0], 1e-9);
}

} // namespace
