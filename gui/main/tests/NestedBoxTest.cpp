// A box asked for while the shared box form opens or waits for its answer (a handler that the
// opening box sets off, as the map redraw on the browser's mouse-leave was) still opens where
// the user sees it and returns its answer, and the form is free for every later box; the
// close question that gets no Yes or No answer keeps the program open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <string>
#include <vector>

#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/dataentry/QelBrowser.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/Msgboxyesnocancel.h"

namespace {

std::vector<std::string>* gNestedBoxWarnings = nullptr;

void RecordNestedBoxWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (gNestedBoxWarnings != nullptr && type == QtWarningMsg)
        gNestedBoxWarnings->push_back(text.toStdString());
}

// Asks a second box from the show event of the box form's first showing: the moment at which
// the window system has not yet been told to show the form.
class CAskWhileOpening : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !mAsked) {
            mAsked = true;
            innerAnswer = BoxYesNo("inner question", "inner");
        }
        return false;
    }
    int32_t innerAnswer = 0;

private:
    bool mAsked = false;
};

class NestedBoxes : public testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        CreateMessageForms(nullptr);
        gNestedBoxWarnings = &mWarnings;
        mPreviousHandler = qInstallMessageHandler(RecordNestedBoxWarning);
        // The user answers the box in front once the window system shows it: Yes where
        // there is one, else the box's only button. A box that stays off the screen is
        // recorded as such and closed after a while, so that the test ends.
        mAnswering.setInterval(0);
        QObject::connect(&mAnswering, &QTimer::timeout, [this] {
            // Every open box form, the ones on the screen first (a form stuck in its show is
            // open but not yet modal for Qt, nor on the screen).
            TFormMsgBoxYesNoCancel* box = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* form = dynamic_cast<TFormMsgBoxYesNoCancel*>(window);
                if (form == nullptr || !form->isVisible())
                    continue;
                const bool exposed = form->windowHandle() != nullptr && form->windowHandle()->isExposed();
                if (box == nullptr || exposed)
                    box = form;
                if (exposed)
                    break;
            }
            if (box == nullptr) {
                // A modal loop of the shared form that went on after the form was closed
                // waits unseen: opened and closed again, it ends.
                if (mSinceProgress.elapsed() > 10000) {
                    mShown.push_back("stuck");
                    mSinceProgress.start();
                    FormMsgBoxYesNoCancel->show();
                    FormMsgBoxYesNoCancel->done(-1);
                }
                return;
            }
            if (box->windowHandle() == nullptr || !box->windowHandle()->isExposed()) {
                if (mWaitingFor != box) {
                    mWaitingFor = box;
                    mWaitingSince.start();
                } else if (mWaitingSince.elapsed() > 5000) {
                    mShown.push_back("never shown: " + FromQString(box->Label1->text()));
                    mWaitingFor = nullptr;
                    box->done(-1);
                }
                return;
            }
            mWaitingFor = nullptr;
            mSinceProgress.start();
            mShown.push_back(FromQString(box->Label1->text()));
            (box->ButtonYes->isVisible() ? box->ButtonYes : box->ButtonCancel)->click();
        });
        mSinceProgress.start();
        mAnswering.start();
    }

    void TearDown() override
    {
        mAnswering.stop();
        qInstallMessageHandler(mPreviousHandler);
        gNestedBoxWarnings = nullptr;
        ReleaseMessageForms();
    }

    QTimer mAnswering;
    QWidget* mWaitingFor = nullptr;
    QElapsedTimer mWaitingSince;
    QElapsedTimer mSinceProgress;
    std::vector<std::string> mShown;
    std::vector<std::string> mWarnings;
    QtMessageHandler mPreviousHandler = nullptr;
};

TEST_F(NestedBoxes, ABoxAskedWhileTheBoxFormOpensIsShownAndAnsweredAndLaterBoxesStillShow)
{
    CAskWhileOpening asker;
    FormMsgBoxYesNoCancel->installEventFilter(&asker);
    BoxOK("outer notice", "outer");
    FormMsgBoxYesNoCancel->removeEventFilter(&asker);
    // The inner question is seen and answered first, then the notice that asked it opens.
    EXPECT_EQ(mShown, (std::vector<std::string>{"inner question", "outer notice"}));
    EXPECT_EQ(asker.innerAnswer, mrYes);
    // The shared form is free: the next question shows and answers.
    EXPECT_EQ(BoxYesNoCancel("later question", "later"), mrYes);
    EXPECT_EQ(mShown.back(), "later question");
    std::string value;
    EXPECT_TRUE(BoxInputText("later input", "later", value));
    EXPECT_EQ(mShown.back(), "later input");
    for (const std::string& warning : mWarnings)
        EXPECT_EQ(warning.find("Recursive call"), std::string::npos) << warning;
}

TEST(CloseQuestion, OnlyYesOrNoLetsTheProgramClose)
{
    struct Row {
        const char* name;
        int32_t answer;
        bool closes;
    };
    // -1: the box could not be shown (its form was busy); 0: closed without an answer.
    const Row rows[] = {
        {"no", mrNo, true},
        {"cancel", mrCancel, false},
        {"box never shown", -1, false},
        {"closed without answer", 0, false},
        {"ok", mrOk, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_support::ScriptedUi ui({row.answer});
        bool canClose = true;
        QelCloseQuery(canClose);
        ASSERT_EQ(ui.boxes.size(), 1U);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNoCancel);
        EXPECT_EQ(canClose, row.closes);
    }
}

} // namespace
