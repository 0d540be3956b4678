// Tests of the box forms with real widgets on the offscreen platform: the visible buttons,
// their order and labels in the three languages, the answers, Escape and Return, the text
// input, the field box, the one-field input, the viewer-failure box and the information
// window fed through the libraries' seam.
#include "gui/main/Msgboxyesnocancel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/UiServices.h"
#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/ColorStyle.h"
#include "gui/main/DesktopOpen.h"
#include "gui/main/Msgboxfields.h"
#include "gui/main/Myinputquery.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/Userinformation.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/tests/support/DesktopOpenerStandIn.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::AnswerNextModal;

// Drives the message boxes as a user would and checks what they show and return. A box call does
// not return until its box is answered, so a test first hands AnswerNextModal a lambda, which runs
// while the box is open, copies what it sees into locals and closes the box; the expectations on
// those locals follow the call. The fixture creates the shared forms before a test and releases
// them after it. The language is the global gLang, which some tests change, so teardown sets it
// back to 0 for tests that expect German texts without choosing a language.
class MsgboxTest : public ::testing::Test {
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
};

// The visible buttons of the box form, left to right, as "objectName=text".
std::vector<std::string> VisibleButtons(QWidget* form)
{
    std::vector<std::string> shown;
    // The result follows the order of this list; the positions of the widgets are not read.
    for (const char* name : {"ButtonYesAll", "ButtonYes", "ButtonNo", "ButtonCancel"}) {
        auto* b = form->findChild<QPushButton*>(name);
        // isVisible is true only while the form itself is on show, so this has to run inside the
        // answering lambda. Once the box has closed, the list would come back empty.
        if (b != nullptr && b->isVisible())
            shown.push_back(std::string(name) + "=" + FromQString(b->text()));
    }
    return shown;
}

TEST_F(MsgboxTest, EachBoxShowsItsButtonsInTheLanguageAndAnswersWithTheirResult)
{
    struct Row {
        const char* name;
        EBoxKind kind;
        // Indexed by the value of gLang, 0 to 2.
        std::vector<std::string> buttons[3];
        int32_t escape; // Cancel where the box has it, else No
    };
    // The plain notice has no button of its own: it shows ButtonCancel under a closing label,
    // which is why its Escape result is mrCancel. The ampersands belong to the expected text,
    // since Qt keeps the mnemonic mark in what text() returns.
    const Row rows[] = {
        {"yes no cancel", EBoxKind::YesNoCancel,
         {{"ButtonYes=&Ja", "ButtonNo=&Nein", "ButtonCancel=" + msgCancel[0]},
          {"ButtonYes=&Oui", "ButtonNo=" + msgNo[1], "ButtonCancel=" + msgCancel[1]},
          {"ButtonYes=&Si", "ButtonNo=" + msgNo[2], "ButtonCancel=" + msgCancel[2]}},
         mrCancel},
        {"yes to all", EBoxKind::YesAll,
         {{"ButtonYesAll=Ja, a&lle", "ButtonYes=&Ja", "ButtonNo=&Nein"},
          {"ButtonYesAll=" + msgYesAll[1], "ButtonYes=&Oui", "ButtonNo=" + msgNo[1]},
          {"ButtonYesAll=" + msgYesAll[2], "ButtonYes=&Si", "ButtonNo=" + msgNo[2]}},
         mrNo},
        {"yes no", EBoxKind::YesNo,
         {{"ButtonYes=&Ja", "ButtonNo=&Nein"}, {"ButtonYes=&Oui", "ButtonNo=" + msgNo[1]},
          {"ButtonYes=&Si", "ButtonNo=" + msgNo[2]}},
         mrNo},
        {"ok",
         EBoxKind::OK,
         {{"ButtonCancel=&Schliessen"}, {"ButtonCancel=&Fermer"}, {"ButtonCancel=&Chiudere"}},
         mrCancel},
    };
    for (const Row& row : rows) {
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(lang));
            gLang = lang;
            std::vector<std::string> seen;
            std::string title;
            AnswerNextModal([&](QWidget* modal) {
                seen = VisibleButtons(modal);
                title = FromQString(modal->windowTitle());
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            // Text and title go in as Windows-1252 bytes, and FromQString turns the widget's
            // Unicode text back into that encoding, so the expected strings can be written with
            // the same bytes.
            EXPECT_EQ(UiServices().Box(row.kind, "Text \xE4", "Titel \xFC"), row.escape);
            // Comparing the whole list also proves that no other of the four buttons is visible,
            // for instance one left over from the kind shown before.
            EXPECT_EQ(seen, row.buttons[lang]);
            EXPECT_EQ(title, "Titel \xFC");
        }
    }
    // The shared form outlives its boxes, so its label still holds the text of the last one and
    // can be read after the loop.
    EXPECT_EQ(FromQString(FormMsgBoxYesNoCancel->Label1->text()), "Text \xE4");
    EXPECT_TRUE(FormMsgBoxYesNoCancel->Label1->wordWrap());
}

TEST_F(MsgboxTest, ClickedButtonsGiveTheirModalResults)
{
    // The results are written as numbers here, so the test pins the values behind the mr names
    // that the other tests use.
    const struct {
        const char* button;
        EBoxKind kind;
        int32_t result;
    } rows[] = {{"ButtonYes", EBoxKind::YesNo, 6}, {"ButtonNo", EBoxKind::YesNo, 7},
                {"ButtonCancel", EBoxKind::YesNoCancel, 2}, {"ButtonYesAll", EBoxKind::YesAll, 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        AnswerNextModal([&](QWidget* modal) { modal->findChild<QPushButton*>(row.button)->click(); });
        EXPECT_EQ(UiServices().Box(row.kind, "?", "c"), row.result);
    }
    // Closing the window answers as Escape does: Cancel where the box has it, else No.
    AnswerNextModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(BoxYesNo("?", "c"), mrNo);
    AnswerNextModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(BoxYesNoCancel("?", "c"), mrCancel);
}

// A text given in UTF-8 (a refusal naming a path with letters Windows-1252 lacks) shows them
// as given, not as "?".
TEST_F(MsgboxTest, ATextGivenInUtf8ShowsItsOwnLetters)
{
    // The literal is split before the letter d because d is a hex digit: unsplit, it would be read
    // as part of the escape in front of it.
    const std::string given = "Pfad: /Projekte/\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1/\xC5\x81\xC3\xB3" "d\xC5\xBA/a.wlp";
    QString shown;
    AnswerNextModal([&](QWidget* modal) {
        // Kept as a QString, because FromQString would convert to Windows-1252, where these
        // letters do not exist.
        shown = modal->findChild<QLabel*>("Label1")->text();
        modal->findChild<QPushButton*>("ButtonCancel")->click();
    });
    BoxOKGiven(given, "Fehler");
    // toStdString yields UTF-8, so this compares byte for byte with the text passed in.
    EXPECT_EQ(shown.toStdString(), given);
}

TEST_F(MsgboxTest, OverwriteQuestionAnsweredNoKeepsTheFile)
{
    test_support::TempFolder temp("msgbox");
    const std::string file = temp.Write("alt.txt", "x");
    std::string text;
    AnswerNextModal([&](QWidget* modal) {
        text = FromQString(modal->findChild<QLabel*>("Label1")->text());
        modal->findChild<QPushButton*>("ButtonNo")->click();
    });
    // The full path goes in, but the question expected below names just the file, alt.txt.
    EXPECT_FALSE(BoxAskFileOverwrite(file));
    // The split after \xDC is needed because b and e are hex digits and would otherwise extend the
    // escape.
    EXPECT_EQ(text, "Die Datei alt.txt existiert bereits. \xDC" "berschreiben?");
    // No answer is prepared for this call: nothing was written under neu.txt, so the function has
    // to return true without opening a box.
    EXPECT_TRUE(BoxAskFileOverwrite(temp.File("neu.txt")));
}

TEST_F(MsgboxTest, TextInputStartsEmptyAndTellsOk)
{
    // A value that is not empty, so that the check for an empty edit shows the old value is not
    // offered as a start text.
    std::string value = "alt";
    std::vector<std::string> seen;
    AnswerNextModal([&](QWidget* modal) {
        seen = VisibleButtons(modal);
        auto* edit = modal->findChild<QLineEdit*>("EditInput");
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(edit->text().isEmpty());
        edit->setText(QString::fromUtf8("Wert ä"));
        modal->findChild<QPushButton*>("ButtonYes")->click();
    });
    EXPECT_TRUE(BoxInputText("Name?", "Eingabe", value));
    // The edit held Unicode; the caller gets Windows-1252, one byte E4 for the umlaut.
    EXPECT_EQ(value, "Wert \xE4");
    // The text input reuses the question's buttons: ButtonYes carries the OK label and ButtonNo
    // the cancel label.
    EXPECT_EQ(seen, (std::vector<std::string>{"ButtonYes=" + msgOK[0], "ButtonNo=" + msgCancel[0]}));
    AnswerNextModal([](QWidget* modal) {
        // The form was just used with another text and value still holds it, yet the edit must
        // open empty again.
        EXPECT_TRUE(modal->findChild<QLineEdit*>("EditInput")->text().isEmpty());
        modal->findChild<QLineEdit*>("EditInput")->setText("x");
        modal->findChild<QPushButton*>("ButtonNo")->click();
    });
    EXPECT_FALSE(BoxInputText("Name?", "Eingabe", value));
    // Unlike InputField, this function hands back the typed text even when cancelled, so a caller
    // must go by the return value and not by whether value changed.
    EXPECT_EQ(value, "x");
}

TEST_F(MsgboxTest, FieldBoxShowsRowsOfTheLongerArray)
{
    int height = 0;
    std::vector<std::string> names;
    std::vector<std::string> fields;
    AnswerNextModal([&](QWidget* modal) {
        height = modal->height();
        // The form has ten fixed row pairs numbered from 1. Rows beyond the data are expected with
        // empty texts, so nothing of an earlier, longer box can show through.
        for (int i = 1; i <= 10; ++i) {
            names.push_back(FromQString(modal->findChild<QLabel*>(QString("LabelName%1").arg(i))->text()));
            fields.push_back(FromQString(modal->findChild<QLabel*>(QString("LabelField%1").arg(i))->text()));
        }
        EXPECT_FALSE(modal->findChild<QPushButton*>("ButtonYes")->isVisible());
        EXPECT_EQ(FromQString(modal->findChild<QPushButton*>("ButtonCancel")->text()), "&Schliessen");
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The first array fills the LabelField column and the second the LabelName column. With five
    // values and three names the longer one sets the row count, and names 4 and 5 stay empty.
    BoxFieldsOK({"v1", "v2", "v3", "v4", "v5"}, {"n1", "n2", "n3"}, "Waffe");
    // 20 for each of the 5 rows plus 60, so 160.
    EXPECT_EQ(height, 20 * 5 + 60);
    EXPECT_EQ(names, (std::vector<std::string>{"n1", "n2", "n3", "", "", "", "", "", "", ""}));
    EXPECT_EQ(fields, (std::vector<std::string>{"v1", "v2", "v3", "v4", "v5", "", "", "", "", ""}));
}

TEST_F(MsgboxTest, InputFieldKeepsTheValueWhenCancelled)
{
    std::string value = "3";
    AnswerNextModal([](QWidget* modal) {
        EXPECT_EQ(FromQString(modal->findChild<QPushButton*>("ButtonOK")->text()), "&\xDC" "bernehmen");
        modal->findChild<QLineEdit*>("EditInput")->setText("5");
        // The key goes to the edit, where a user's focus would be; the edit does not use Escape
        // and passes it on to the dialog.
        QTest::keyClick(modal->findChild<QLineEdit*>("EditInput"), Qt::Key_Escape);
    });
    EXPECT_FALSE(InputField("Strichdicke", "Wert:", value));
    // The 5 typed before Escape must not reach the caller.
    EXPECT_EQ(value, "3");
    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("EditInput")->setText("5");
        modal->findChild<QPushButton*>("ButtonOK")->click();
    });
    EXPECT_TRUE(InputField("Strichdicke", "Wert:", value));
    EXPECT_EQ(value, "5");
}

TEST_F(MsgboxTest, TheInputFormTakesTheDataEntrysOneDigitInputs)
{
    // typed text, confirmed, range, the value after it (4 before)
    const struct {
        const char* typed;
        bool confirm;
        int min;
        int max;
        int expected;
    } cases[] = {
        {"7", true, 0, 20, 7},  {"12", true, 0, 20, 4}, {"x", true, 0, 20, 4}, {" 7 ", true, 0, 20, 7},
        {"0", true, 1, 5, 4},   {"0", true, 0, 20, 0},  {"3", false, 1, 5, 4},
    };
    // A refused input leaves the 4 in place. 12 is refused although it lies within 0 to 20,
    // because just one digit is taken; 0 is refused for 1 to 5 but accepted for 0 to 20; blanks
    // around the 7 do not matter; and the cancelled 3 is dropped although it is in range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown;
        AnswerNextModal([&](QWidget* modal) {
            EXPECT_EQ(FromQString(modal->windowTitle()), msg8489.Text());
            EXPECT_EQ(FromQString(modal->findChild<QLabel*>("LabelInput")->text()), msg8442.Text());
            auto* edit = modal->findChild<QLineEdit*>("EditInput");
            shown = FromQString(edit->text());
            // The edit opens with the current value, so without clearing it a typed 7 would join
            // the 4.
            edit->clear();
            // Real key presses pass through the edit's own input handling, parts of which setText
            // would skip.
            QTest::keyClicks(edit, c.typed);
            modal->findChild<QPushButton*>(c.confirm ? "ButtonOK" : "ButtonCancel")->click();
        });
        // Set anew for each case, so that a 4 afterwards means unchanged.
        int value = 4;
        InputInt(value, msg8489, msg8442, c.min, c.max);
        EXPECT_EQ(shown, "4");
        EXPECT_EQ(value, c.expected);
    }
}

// The box becomes the window the keyboard works in, as it does for its user.
void ActivateBox(QWidget* modal)
{
    // QApplication::focusWidget and hasFocus answer for the active window, so a test that looks at
    // the focus or sends keys to it has to activate the box first.
    modal->activateWindow();
    // A failed ASSERT leaves just this function; the caller carries on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
}

// Presses Return (or the keypad's Enter) where the keyboard focus is, as the user does; a box
// that stays open is closed with the result -1, so that the test goes on.
void PressReturnWhereTheFocusIs(QWidget* modal, Qt::Key key = Qt::Key_Return)
{
    ActivateBox(modal);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Qt reports the keypad's Enter as Key_Enter together with KeypadModifier, so the modifier is
    // sent along to match a real key press.
    QTest::keyClick(focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // None of the expected results is -1, so a box that ignored the key shows up as a wrong answer
    // instead of blocking the run.
    if (modal->isVisible())
        static_cast<QDialog*>(modal)->done(-1);
}

TEST_F(MsgboxTest, ReturnPressesTheFocusedButtonInEveryLanguage)
{
    const struct {
        const char* name;
        EBoxKind kind;
        const char* focused;
        Qt::Key key;
        int32_t result;
    } rows[] = {
        {"yes no, on No", EBoxKind::YesNo, "ButtonNo", Qt::Key_Return, mrNo},
        {"yes no, on Yes", EBoxKind::YesNo, "ButtonYes", Qt::Key_Return, mrYes},
        {"yes no, keypad Enter on No", EBoxKind::YesNo, "ButtonNo", Qt::Key_Enter, mrNo},
        {"yes no cancel, on Cancel", EBoxKind::YesNoCancel, "ButtonCancel", Qt::Key_Return, mrCancel},
        {"yes to all, on Yes to all", EBoxKind::YesAll, "ButtonYesAll", Qt::Key_Return, mrYesToAll},
        {"notice, on its button", EBoxKind::OK, "ButtonCancel", Qt::Key_Return, mrCancel},
    };
    for (const auto& row : rows) {
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(lang));
            gLang = lang;
            AnswerNextModal([&](QWidget* modal) {
                ActivateBox(modal);
                auto* button = modal->findChild<QPushButton*>(row.focused);
                // Moves the focus as the Tab key would, without clicking, so the result can come
                // only from the key press that follows.
                button->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(button->hasFocus());
                PressReturnWhereTheFocusIs(modal, row.key);
            });
            // The row with the focus on No is the telling one: Return must give mrNo there and not
            // the answer of the default button Yes.
            EXPECT_EQ(UiServices().Box(row.kind, "?", "c"), row.result);
        }
    }
}

// The form is reused: a button clicked with the mouse in one box keeps no say in the next.
// Each box opens with its own default button focused, "Ja" where it has one, and Return
// presses that.
TEST_F(MsgboxTest, EachBoxOpensOnItsOwnDefaultButtonWhateverWasClickedBefore)
{
    const struct {
        const char* name;
        EBoxKind clickedKind;
        const char* clicked;
        int32_t clickedResult;
        EBoxKind nextKind;
        const char* focused;
        int32_t returnResult;
    } rows[] = {
        {"No, then a save question", EBoxKind::YesNoCancel, "ButtonNo", mrNo, EBoxKind::YesNoCancel, "ButtonYes",
         mrYes},
        {"No, then a yes/no question", EBoxKind::YesNoCancel, "ButtonNo", mrNo, EBoxKind::YesNo, "ButtonYes", mrYes},
        {"Cancel, then a yes/no question", EBoxKind::YesNoCancel, "ButtonCancel", mrCancel, EBoxKind::YesNo,
         "ButtonYes", mrYes},
        {"Yes to all, then a yes/no question", EBoxKind::YesAll, "ButtonYesAll", mrYesToAll, EBoxKind::YesNo,
         "ButtonYes", mrYes},
        {"No, then a notice", EBoxKind::YesNo, "ButtonNo", mrNo, EBoxKind::OK, "ButtonCancel", mrCancel},
        {"Close of a notice, then a yes/no question", EBoxKind::OK, "ButtonCancel", mrCancel, EBoxKind::YesNo,
         "ButtonYes", mrYes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AnswerNextModal([&](QWidget* modal) {
            ActivateBox(modal);
            auto* button = modal->findChild<QPushButton*>(row.clicked);
            // A click with the mouse, which gives the button the focus.
            QTest::mouseClick(button, Qt::LeftButton);
            if (modal->isVisible())
                static_cast<QDialog*>(modal)->done(-1);
        });
        // Checked so that the second half starts from a box that really was closed by the intended
        // click.
        EXPECT_EQ(UiServices().Box(row.clickedKind, "Erste Frage?", "c"), row.clickedResult);
        std::string focused;
        AnswerNextModal([&](QWidget* modal) {
            ActivateBox(modal);
            QWidget* focus = QApplication::focusWidget();
            // Read before Return is pressed, because that closes the box. A missing focus becomes
            // a text, so the comparison below fails readably.
            focused = focus != nullptr ? FromQString(focus->objectName()) : "no focus";
            PressReturnWhereTheFocusIs(modal);
        });
        EXPECT_EQ(UiServices().Box(row.nextKind, "Zweite Frage?", "c"), row.returnResult);
        EXPECT_EQ(focused, row.focused);
    }
}

TEST_F(MsgboxTest, ReturnInAnEditPressesTheDefaultButton)
{
    // The text input: the edit has the focus, Return is OK.
    std::string value;
    AnswerNextModal([](QWidget* modal) {
        ActivateBox(modal);
        auto* edit = modal->findChild<QLineEdit*>("EditInput");
        // The text input has to open with the focus in its edit; the test does not put it there.
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClicks(edit, "Wert");
        PressReturnWhereTheFocusIs(modal);
    });
    EXPECT_TRUE(BoxInputText("Name?", "Eingabe", value));
    EXPECT_EQ(value, "Wert");
    // The one-field input: Return in the edit takes the value.
    value = "3";
    AnswerNextModal([](QWidget* modal) {
        ActivateBox(modal);
        auto* edit = modal->findChild<QLineEdit*>("EditInput");
        // Here the focus is set by the test, so this part says nothing about where the one-field
        // input opens.
        edit->setFocus();
        edit->setText("5");
        PressReturnWhereTheFocusIs(modal);
    });
    EXPECT_TRUE(InputField("Strichdicke", "Wert:", value));
    EXPECT_EQ(value, "5");
    // ... and on its cancel button cancels.
    AnswerNextModal([](QWidget* modal) {
        ActivateBox(modal);
        modal->findChild<QLineEdit*>("EditInput")->setText("7");
        // With the focus on the cancel button, Return must press that one and not ButtonOK, so the
        // 7 is lost and value stays 5.
        modal->findChild<QPushButton*>("ButtonCancel")->setFocus(Qt::TabFocusReason);
        PressReturnWhereTheFocusIs(modal);
    });
    EXPECT_FALSE(InputField("Strichdicke", "Wert:", value));
    EXPECT_EQ(value, "5");
    // The field box closes on Return.
    bool open = true;
    AnswerNextModal([&](QWidget* modal) {
        PressReturnWhereTheFocusIs(modal);
        // The helper sets -1 only on a box that Return left open, so any other result means the
        // key closed it. The flag starts as true, so the test also fails if the lambda never ran.
        open = static_cast<QDialog*>(modal)->result() == -1;
    });
    BoxFieldsOK({"v1"}, {"n1"}, "Waffe");
    EXPECT_FALSE(open);
}

TEST_F(MsgboxTest, ReturnClosesTheViewerFailureBox)
{
    test_support::TempFolder temp("msgbox-viewer");
    const std::string file = temp.Write("Bericht.txt", "x");
    std::string text;
    int result = 0;
    bool answered = false;
    {
        // The opener must live until the box has been answered, hence the inner scope around the
        // wait. The 3 given here comes back in the expected message.
        test_support::DesktopOpenerStandIn opener(3);
        AnswerNextModal([&](QWidget* modal) {
            answered = true;
            text = FromQString(modal->findChild<QLabel*>("Label1")->text());
            PressReturnWhereTheFocusIs(modal);
            // The box is not opened by a call that returns its answer to the test, so the result
            // is taken from the dialog itself.
            result = static_cast<QDialog*>(modal)->result();
        });
        ASSERT_TRUE(OpenWithDesktop(file));
        // OpenWithDesktop has already returned true by now and the failure box comes later, from
        // the event loop, which qWaitFor keeps running for up to 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 20000));
    }
    EXPECT_EQ(text, Format(msg8254a, {"xdg-open", msg8202.Text() + "3", file}));
    EXPECT_EQ(result, mrCancel);
}

TEST_F(MsgboxTest, LibraryLinesReachTheInformationWindow)
{
    // The memo is compared as a whole below, so lines from earlier use have to go first.
    InfoClear();
    InfoAddLine("Projekt laden beginnt");
    InfoAddLine("Gel\xE4nde");
    // This window is not modal: the call returns while it is open, and the test reads it directly
    // without AnswerNextModal.
    InfoShow();
    ProcessEvents();
    EXPECT_EQ(FormUserInformation->MemoInfo->toPlainText(), QString::fromUtf8("Projekt laden beginnt\nGelände"));
    EXPECT_TRUE(FormUserInformation->isVisible());
    // Sent to the memo, which must not swallow the key: Escape has to close the window from there
    // too.
    QTest::keyClick(FormUserInformation->MemoInfo, Qt::Key_Escape);
    EXPECT_FALSE(FormUserInformation->isVisible());
    // Closing only hides the window, so the same form can be shown again and closed by its button.
    InfoShow();
    FormUserInformation->ButtonOK->click();
    EXPECT_FALSE(FormUserInformation->isVisible());
}

} // namespace
