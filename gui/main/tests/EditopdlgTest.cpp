// The operating-data editor's form on the offscreen platform: the grid bound to the table,
// typing and Enter, the clipboard buttons, clearing and deleting through the selection, the
// save buttons with their modal results, a failed save that keeps the editor open, and
// "Speichern unter" chosen and cancelled through its file dialog.
#include "gui/main/Editopdlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/OperationData.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/BoxSetsOffUi.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::AnswerNextModal;
using test_support::ReadBytes;

class EditOpDlgTest : public ::testing::Test {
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

    void Select(TEditOpDlg& dlg, int top, int left, int bottom, int right)
    {
        QAbstractItemModel* model = dlg.StringGridEditOp->model();
        dlg.StringGridEditOp->setCurrentIndex(model->index(top, left));
        dlg.StringGridEditOp->selectionModel()->select(
            QItemSelection(model->index(top, left), model->index(bottom, right)), QItemSelectionModel::ClearAndSelect);
    }

    test_support::TempFolder mTemp{"editopdlg"};
};

TEST_F(EditOpDlgTest, TemplateInTheGridTypedAndSaved)
{
    TEditOpDlg dlg;
    dlg.DoSet(mTemp.File("Range_BetriebA7.txt"), {"Q1", "Q2"}, false);
    dlg.InitFields();
    dlg.show();
    QAbstractItemModel* model = dlg.StringGridEditOp->model();
    EXPECT_EQ(model->rowCount(), 1000);
    EXPECT_EQ(model->columnCount(), 7);
    EXPECT_EQ(dlg.StringGridEditOp->columnWidth(0), 340);
    EXPECT_EQ(dlg.StringGridEditOp->columnWidth(1), 75);
    EXPECT_EQ(FromQString(model->index(2, 0).data().toString()), "// Betriebsdaten-Textformat f\xFCr LSV A7");

    // Any key edits the current cell; Enter commits it and moves one row down.
    dlg.StringGridEditOp->setFocus();
    dlg.StringGridEditOp->setCurrentIndex(model->index(12, 1));
    QTest::keyClick(dlg.StringGridEditOp, '2');
    auto* editor = dlg.StringGridEditOp->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, '5');
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell editor hands its text over through the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.Table().Cell(1, 12), "25");
    EXPECT_EQ(dlg.StringGridEditOp->currentIndex().row(), 13);
    // Enter outside the editor moves down as well.
    QTest::keyClick(dlg.StringGridEditOp, Qt::Key_Return);
    EXPECT_EQ(dlg.StringGridEditOp->currentIndex().row(), 14);
    // Text the code page holds is kept, other characters become "?".
    model->setData(model->index(13, 0), QString::fromUtf8("Stand für €→"), Qt::EditRole);

    dlg.ButtonSave->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrOk);
    const std::string bytes = ReadBytes(mTemp.File("Range_BetriebA7.txt"));
    EXPECT_NE(bytes.find("\r\nQ1\t25\t0\t0\t0\t0\t0\r\nStand f\xFCr \x80?\t0\t0\t0\t0\t0\t0\r\nEND\r\n"), std::string::npos);
}

// A paste takes or refuses each cell as typing would, and one box names every refused cell
// with the reason typing gives, in the user's language; the refused cells keep their values.
TEST_F(EditOpDlgTest, APasteNamesEveryRefusedCountInOneBox)
{
    struct Row {
        const char* name;
        bool annex9;
        const char* pasted;
        // Both rows of the block, from the first count column on, as they stand afterwards.
        std::vector<std::vector<std::string>> after;
        // Each refused cell: its column heading and its source.
        std::vector<std::pair<std::string, std::string>> refused;
    };
    const std::vector<Row> rows = {
        {"annex 9", true, "2.5\t-1\r\nabc\t7\r\n", {{"0", "0"}, {"0", "7"}},
         {{"Tag", "Q1"}, {"Abend", "Q1"}, {"Tag", "Q2"}}},
        {"annex 7", false, "-1\t2.5\tabc\r\n-7\t3\t-2\r\n", {{"0", "2.5", "0"}, {"0", "3", "0"}},
         {{"WKa", "Q1"}, {"WKc", "Q1"}, {"WKa", "Q2"}, {"WKc", "Q2"}}},
    };
    for (int language = 0; language < 3; ++language) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", language " + std::to_string(language));
            gLang = language;
            TEditOpDlg dlg;
            dlg.DoSet(mTemp.File(row.annex9 ? "paste_BetriebA9.txt" : "paste_BetriebA7.txt"), {"Q1", "Q2"},
                      row.annex9);
            dlg.InitFields();
            dlg.show();
            const int first = row.annex9 ? 9 : 12;
            ASSERT_EQ(dlg.Table().Cell(0, first), "Q1");
            QGuiApplication::clipboard()->setText(row.pasted);
            Select(dlg, first, 1, first, 1);
            test_support::BoxSetsOffUi ui;
            dlg.ButtonPaste->click();

            std::string box;
            for (const auto& [heading, source] : row.refused) {
                if (!box.empty())
                    box += '\n';
                box += Format(row.annex9 ? msg8619b : msg8619c, {heading, source});
            }
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
            EXPECT_EQ(ui.boxes[0].text, box);
            EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
            EXPECT_EQ(box.find(msg4001.Text()), std::string::npos);
            for (std::size_t r = 0; r < row.after.size(); ++r)
                for (std::size_t c = 0; c < row.after[r].size(); ++c)
                    EXPECT_EQ(dlg.Table().Cell(static_cast<int32_t>(c) + 1, first + static_cast<int32_t>(r)),
                              row.after[r][c])
                        << "row " << r << ", column " << c;
        }
    }
    gLang = 0;
}

// A paste into the annex-9 editor that reaches beyond the last column and onto the "END" row
// and below it: the cells the file cannot hold are named in the box of the refused counts,
// with their texts, in each language; the grid shows none of them, and the saved file holds
// what the grid shows.
TEST_F(EditOpDlgTest, APasteNamesTheCellsTheFileCannotHoldWithTheRefusedOnes)
{
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        gLang = language;
        const std::string file = mTemp.File("beyond" + std::to_string(language) + "_BetriebA9.txt");
        TEditOpDlg dlg;
        dlg.DoSet(file, {"Q1", "Q2"}, true);
        dlg.InitFields();
        dlg.show();
        ASSERT_EQ(dlg.Table().Cell(0, 10), "Q2");
        ASSERT_EQ(dlg.Table().Cell(0, 11), "END");
        QGuiApplication::clipboard()->setText("-1\t2\t5\r\n3\t4\r\n6\r\n");
        Select(dlg, 10, 1, 10, 1);
        test_support::BoxSetsOffUi ui;
        dlg.ButtonPaste->click();
        const std::string box = Format(msg8619b, {"Tag", "Q2"}) + "\n" + Format(msg8619d, {"4", "Q2", "5"}) + "\n" +
                                Format(msg8619d, {"Tag", "END", "3"}) + "\n" +
                                Format(msg8619d, {"Abend", "END", "4"}) + "\n" + Format(msg8619d, {"Tag", "13", "6"});
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, box);
        // Shown: the refused count kept its 0, the Abend count taken, nothing on or below END.
        QAbstractItemModel* model = dlg.StringGridEditOp->model();
        EXPECT_EQ(model->columnCount(), 3);
        const char* shown[3][3] = {{"Q2", "0", "2"}, {"END", "", ""}, {"", "", ""}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(FromQString(model->index(10 + r, c).data().toString()), shown[r][c]) << r << ", " << c;
        dlg.ButtonSave->click();
        COperationDataA9 saved;
        saved.LoadFile(file);
        ASSERT_EQ(saved.Rows.size(), 2u);
        EXPECT_EQ(saved.Rows[1].Day, 0);
        EXPECT_EQ(saved.Rows[1].Evening, 2);
        EXPECT_EQ(ReadBytes(file).find("\t5"), std::string::npos);
    }
    gLang = 0;
}

TEST_F(EditOpDlgTest, ClipboardClearAndDeleteThroughTheSelection)
{
    TEditOpDlg dlg;
    dlg.DoSet(mTemp.File("a7.txt"), {"Q1", "Q2", "Q3", "Q4"}, false);
    dlg.InitFields();
    dlg.show();
    // A copy from a spreadsheet on Linux: LF line ends, none after the last row.
    QGuiApplication::clipboard()->setText("1\t2\t3\n4\t5\t6\n7\t8\t9");
    Select(dlg, 12, 1, 12, 1);
    dlg.ButtonPaste->click();
    Select(dlg, 12, 0, 15, 4);
    dlg.ButtonCopy->click();
    EXPECT_EQ(FromQString(QGuiApplication::clipboard()->text()),
              "Q1\t1\t2\t3\t0\r\nQ2\t4\t5\t6\t0\r\nQ3\t7\t8\t9\t0\r\nQ4\t0\t0\t0\t0\r\n");

    Select(dlg, 12, 2, 13, 3);
    dlg.ButtonClear->click();
    EXPECT_EQ(dlg.Table().Cell(2, 12), "");
    EXPECT_EQ(dlg.Table().Cell(3, 13), "");
    EXPECT_EQ(dlg.Table().Cell(1, 13), "4");

    Select(dlg, 12, 0, 13, 0);
    dlg.ButtonDelRows->click();
    EXPECT_EQ(dlg.Table().Cell(0, 12), "Q3");
    EXPECT_EQ(dlg.Table().Cell(0, 13), "Q4");
    EXPECT_EQ(dlg.Table().Cell(0, 14), "END");
    EXPECT_EQ(FromQString(dlg.StringGridEditOp->model()->index(12, 1).data().toString()), "7");

    dlg.ButtonInit->click();
    EXPECT_EQ(dlg.Table().Cell(0, 12), "Q1");
}

TEST_F(EditOpDlgTest, FailedSaveShowsTheErrorAndStaysOpen)
{
    std::filesystem::create_directories(mTemp.File("weg"));
    TEditOpDlg dlg;
    const std::string file = mTemp.File("weg/a9.txt");
    dlg.DoSet(file, {"A"}, true);
    dlg.InitFields();
    std::filesystem::remove(mTemp.File("weg"));
    dlg.show();
    std::string text, caption;
    AnswerNextModal([&](QWidget* modal) {
        text = FromQString(modal->findChild<QLabel*>("Label1")->text());
        caption = FromQString(modal->windowTitle());
        modal->close();
    });
    dlg.ButtonSave->click();
    EXPECT_EQ(text, msgWriteErr.Text() + file + " (" + msgFileFailNoFolder.Text() + ")");
    EXPECT_EQ(caption, msgError.Text());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(std::filesystem::exists(mTemp.File("weg")));
    // Cancel still closes it.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrCancel);
}

TEST_F(EditOpDlgTest, SaveUnderANewNameAndCancelled)
{
    TEditOpDlg dlg;
    dlg.DoSet(mTemp.File("alt.txt"), {"A"}, true);
    dlg.InitFields();
    dlg.show();
    AnswerNextModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
    dlg.ButtonSaveAs->click();
    EXPECT_TRUE(dlg.isVisible()) << "a cancelled choice keeps the editor open";
    EXPECT_EQ(dlg.FileName(), mTemp.File("alt.txt"));
    EXPECT_FALSE(std::filesystem::exists(mTemp.File("alt.txt")));

    const std::string chosen = mTemp.File("neu \xE4.txt");
    std::string startName;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        startName = FromQString(dialog->selectedFiles().value(0));
        // Typed into the dialog's name field, as a user does.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(ToQString(chosen));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    dlg.ButtonSaveAs->click();
    EXPECT_EQ(startName, mTemp.File("alt.txt"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_EQ(dlg.FileName(), chosen);
    EXPECT_NE(ReadBytes(mTemp.File("neu \xC3\xA4.txt")).find("A\t0\t0\r\nEND\r\n"),
              std::string::npos);
}

TEST_F(EditOpDlgTest, CaptionsFollowTheLanguage)
{
    TEditOpDlg dlg;
    gLang = 1;
    dlg.show();
    EXPECT_EQ(FromQString(dlg.windowTitle()), msg8614[1]);
    EXPECT_EQ(FromQString(dlg.ButtonSaveAs->text()), msg8640[1]);
    EXPECT_EQ(FromQString(dlg.LabelF2->text()), msg8622[1]);
    dlg.close();
}

TEST_F(EditOpDlgTest, ACountCellThatIsNoNumberIsRefusedWithTheBox)
{
    const struct {
        const char* typed;
        bool accepted;
    } rows[] = {{"2x0000", false}, {"abc", false}, {"1e3", true}, {"  400 ", true}};
    for (const bool annex9 : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(annex9 ? "annex 9 " : "annex 7 ") + row.typed);
            const std::string file = mTemp.File(annex9 ? "Range_BetriebA9.txt" : "Range_BetriebA7.txt");
            TEditOpDlg dlg;
            dlg.DoSet(file, {"Q1", "Q2"}, annex9);
            dlg.InitFields();
            dlg.show();
            QAbstractItemModel* model = dlg.StringGridEditOp->model();
            const QModelIndex cell = model->index(annex9 ? 9 : 12, 1);
            ASSERT_TRUE(model->setData(cell, QString("7"), Qt::EditRole));
            // The user types into the cell and presses Enter.
            dlg.StringGridEditOp->setFocus();
            dlg.StringGridEditOp->setCurrentIndex(cell);
            dlg.StringGridEditOp->edit(cell);
            auto* editor = dlg.StringGridEditOp->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->setText(ToQString(row.typed));
            test_support::BoxSetsOffUi ui;
            // The open box takes the focus: the cell is committed once more meanwhile.
            ui.whileOpen = [&] { model->setData(cell, ToQString(row.typed), Qt::EditRole); };
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            if (row.accepted) {
                EXPECT_TRUE(ui.boxes.empty());
                EXPECT_EQ(dlg.Table().Cell(1, cell.row()), row.typed);
            } else {
                ASSERT_EQ(ui.boxes.size(), 1u);
                EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
                EXPECT_EQ(ui.boxes[0].text, Format(annex9 ? msg8619b : msg8619c, {annex9 ? "Tag" : "WKa", "Q1"}));
                EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
                EXPECT_EQ(dlg.Table().Cell(1, cell.row()), "7");
                EXPECT_EQ(FromQString(cell.data().toString()), "7");
            }
            // Pasted, the same text is refused or taken alike.
            QGuiApplication::clipboard()->setText(ToQString(row.typed));
            Select(dlg, cell.row() + 1, 1, cell.row() + 1, 1);
            ui.whileOpen = nullptr;
            dlg.ButtonPaste->click();
            EXPECT_EQ(ui.boxes.size(), row.accepted ? 0u : 2u);
            EXPECT_EQ(dlg.Table().Cell(1, cell.row() + 1), row.accepted ? row.typed : "0");

            dlg.ButtonSave->click();
            ASSERT_EQ(dlg.result(), mrOk);
            // The rating program's reader reads what the editor kept.
            const int expected = row.accepted ? (row.typed[0] == '1' ? 1000 : 400) : 7;
            const int pasted = row.accepted ? expected : 0;
            if (annex9) {
                COperationDataA9 data;
                data.LoadFile(file);
                ASSERT_EQ(data.Rows.size(), 2u);
                EXPECT_EQ(data.Rows[0].Day, expected);
                EXPECT_EQ(data.Rows[1].Day, pasted);
            } else {
                COperationDataA7 data;
                data.LoadFile(file);
                ASSERT_EQ(data.Sources.size(), 2u);
                EXPECT_EQ(data.Sources[0].Values[0], static_cast<float>(expected));
                EXPECT_EQ(data.Sources[1].Values[0], static_cast<float>(pasted));
            }
            if (!row.accepted) {
                EXPECT_EQ(ReadBytes(file).find(row.typed), std::string::npos);
            }
        }
    }
}

// A count typed into a cell whose editor is still open goes into the file on saving: Save or
// "Speichern unter" pressed while the focus stays in the cell editor (the button's click comes
// before the editor hands over its text), and a click on Save with the pointer. A text that is
// no count gets the box, the editor stays open and nothing is saved.
TEST_F(EditOpDlgTest, SavingTakesTheTextOfTheOpenCell)
{
    enum class EWay { PressSave, PressSaveAs, ClickOnSave };
    const struct {
        const char* name;
        EWay way;
        const char* typed;
        bool saved;
    } cases[] = {
        {"Save pressed", EWay::PressSave, "45", true},
        {"Save as pressed", EWay::PressSaveAs, "45", true},
        {"a click on Save", EWay::ClickOnSave, "45", true},
        {"Save pressed, no count", EWay::PressSave, "abc", false},
        {"Save as pressed, no count", EWay::PressSaveAs, "abc", false},
        {"Save pressed, half a shot", EWay::PressSave, "4.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = mTemp.File("typed_BetriebA9.txt");
        std::filesystem::remove(file);
        TEditOpDlg dlg;
        dlg.DoSet(file, {"Q1", "Q2"}, true);
        dlg.InitFields();
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        QAbstractItemModel* model = dlg.StringGridEditOp->model();
        dlg.StringGridEditOp->setFocus();
        dlg.StringGridEditOp->setCurrentIndex(model->index(9, 1));
        test_support::BoxSetsOffUi ui;
        // The first key opens the cell editor, the others go into it.
        const std::string typed = c.typed;
        QTest::keyClick(dlg.StringGridEditOp, typed[0]);
        auto* editor = dlg.StringGridEditOp->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, ToQString(typed.substr(1)));
        ASSERT_EQ(FromQString(editor->text()), typed);
        bool asked = false;
        if (c.way == EWay::PressSaveAs) {
            AnswerNextModal([&](QWidget* modal) {
                asked = true;
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                QMetaObject::invokeMethod(dialog, "accept");
            });
        }
        if (c.way == EWay::ClickOnSave)
            QTest::mouseClick(dlg.ButtonSave, Qt::LeftButton);
        else
            (c.way == EWay::PressSaveAs ? dlg.ButtonSaveAs : dlg.ButtonSave)->click();
        QCoreApplication::processEvents();

        if (c.saved) {
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_EQ(asked, c.way == EWay::PressSaveAs);
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(dlg.result(), mrOk);
            COperationDataA9 data;
            ASSERT_TRUE(std::filesystem::exists(file));
            data.LoadFile(file);
            ASSERT_EQ(data.Rows.size(), 2u);
            EXPECT_EQ(data.Rows[0].Day, 45);
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, Format(msg8619b, {"Tag", "Q1"}));
            EXPECT_FALSE(asked) << "no file is chosen for a refused text";
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_EQ(dlg.Table().Cell(1, 9), "0");
            QTest::keyClick(&dlg, Qt::Key_Escape);
            EXPECT_FALSE(dlg.isVisible());
        }
    }
}

// A count refused after a click on "Speichern" (2.5 and -1 are numbers, but not counts of
// that cell): the box says what the cell needs and names it by its column and its source, in
// the user's language; the focus is back on the cell, so that what is typed next corrects it
// and the file then holds the correction.
TEST_F(EditOpDlgTest, ARefusedCountNamesTheCellAndGivesItTheFocusBack)
{
    const struct {
        const char* name;
        bool annex9;
        const char* typed;
    } rows[] = {
        {"annex 9, a fraction", true, "2.5"},
        {"annex 9, below 0", true, "-1"},
        {"annex 7, below 0", false, "-1"},
    };
    for (int language = 0; language < 3; ++language) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", language " + std::to_string(language));
            gLang = language;
            const std::string file = mTemp.File(row.annex9 ? "focus_BetriebA9.txt" : "focus_BetriebA7.txt");
            std::filesystem::remove(file);
            TEditOpDlg dlg;
            dlg.DoSet(file, {"Q1", "Q2"}, row.annex9);
            dlg.InitFields();
            dlg.show();
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            TEditOpGrid* grid = dlg.StringGridEditOp;
            const QModelIndex cell = grid->model()->index(row.annex9 ? 9 : 12, 1);
            grid->setFocus();
            grid->setCurrentIndex(cell);
            test_support::BoxSetsOffUi ui;
            // The first key opens the cell editor, the others go into it.
            const std::string typed = row.typed;
            QTest::keyClick(grid, typed[0]);
            auto* editor = grid->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, ToQString(typed.substr(1)));
            QTest::mouseClick(dlg.ButtonSave, Qt::LeftButton);
            QCoreApplication::processEvents();

            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text,
                      Format(row.annex9 ? msg8619b : msg8619c, {row.annex9 ? "Tag" : "WKa", "Q1"}));
            EXPECT_EQ(ui.boxes[0].caption, msgError.Text());
            ASSERT_TRUE(dlg.isVisible());
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_TRUE(focus == grid || grid->isAncestorOf(focus)) << focus->metaObject()->className();
            EXPECT_EQ(grid->currentIndex(), cell);

            // The next keys go where the focus is: into the cell.
            QTest::keyClick(QApplication::focusWidget(), '3');
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            dlg.ButtonSave->click();
            ASSERT_EQ(dlg.result(), mrOk);
            EXPECT_EQ(ui.boxes.size(), 1u);
            if (row.annex9) {
                COperationDataA9 data;
                data.LoadFile(file);
                ASSERT_EQ(data.Rows.size(), 2u);
                EXPECT_EQ(data.Rows[0].Day, 3);
            } else {
                COperationDataA7 data;
                data.LoadFile(file);
                ASSERT_EQ(data.Sources.size(), 2u);
                EXPECT_EQ(data.Sources[0].Values[0], 3.0F);
            }
        }
    }
    gLang = 0;
}

} // namespace
