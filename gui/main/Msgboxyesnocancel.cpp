// The box form. The buttons stand at the bottom right in the order Yes to all, Yes, No,
// Cancel; a box shows only those of its row, so the others take no room.
#include "gui/main/Msgboxyesnocancel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "gui/main/Msgboxfields.h"
#include "gui/main/Myinputquery.h"
#include "gui/dataentry/ColorStyle.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/Userinformation.h"

TFormMsgBoxYesNoCancel* FormMsgBoxYesNoCancel = nullptr;

namespace {

CQtUiServices gQtUi;

// The form's client size as designed; a short text keeps it.
constexpr int cDesignWidth = 557;
constexpr int cDesignHeight = 123;

QPushButton* MakeButton(QWidget* parent, const char* name, int32_t result, QDialog* dialog)
{
    // A push button of a dialog presses itself on Return while it has the focus.
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
    return button;
}

} // namespace

TFormMsgBoxYesNoCancel::TFormMsgBoxYesNoCancel(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormMsgBoxYesNoCancel");
    setWindowTitle("Title");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(cDesignWidth, cDesignHeight);
    setFont(QFont("Tahoma"));

    ScrollText = new QScrollArea(this);
    ScrollText->setObjectName("ScrollText");
    ScrollText->setFrameShape(QFrame::NoFrame);
    ScrollText->setWidgetResizable(true);
    Label1 = new QLabel(ScrollText);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollText->setWidget(Label1);
    EditInput = new QLineEdit(this);
    EditInput->setObjectName("EditInput");
    ButtonYesAll = MakeButton(this, "ButtonYesAll", mrYesToAll, this);
    ButtonYes = MakeButton(this, "ButtonYes", mrYes, this);
    ButtonNo = MakeButton(this, "ButtonNo", mrNo, this);
    ButtonCancel = MakeButton(this, "ButtonCancel", mrCancel, this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ButtonYesAll, ButtonYes, ButtonNo, ButtonCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollText, 1);
    layout->addWidget(EditInput);
    layout->addLayout(buttons);
}

void TFormMsgBoxYesNoCancel::reject()
{
    // Escape is the box's cautious answer: Cancel where the box has it, else No (a question
    // without Cancel is never answered Yes by a key that means "leave").
    done(ButtonCancel->isHidden() ? mrNo : mrCancel);
}

void TFormMsgBoxYesNoCancel::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        PlaceCentredOnParent(*this);
    QDialog::showEvent(event);
}

void TFormMsgBoxYesNoCancel::FitToText()
{
    // The room of the screen for the client area: the frame the window manager adds counts.
    const QSize frame = FrameRect(*this).size() - size();
    const QRect area = AvailableArea(*this);
    const int width = std::min(cDesignWidth, area.width() - frame.width());
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, layout()->spacing());
    int buttonHeight = 0;
    for (QPushButton* b : {ButtonYesAll, ButtonYes, ButtonNo, ButtonCancel})
        if (!b->isHidden())
            buttonHeight = std::max(buttonHeight, b->sizeHint().height());
    int height = margins.top() + Label1->heightForWidth(width - margins.left() - margins.right()) + spacing +
                 buttonHeight + margins.bottom();
    if (!EditInput->isHidden())
        height += EditInput->sizeHint().height() + spacing;
    height = std::max(cDesignHeight, height);
    if (!area.isEmpty())
        height = std::min(height, area.height() - frame.height());
    resize(width, height);
    ScrollText->ensureVisible(0, 0);
}

void TFormMsgBoxYesNoCancel::Prepare(const QString& text, const std::string& caption)
{
    setWindowTitle(ToQString(caption));
    Label1->setText(text);
    EditInput->hide();
    for (QPushButton* b : {ButtonYesAll, ButtonYes, ButtonNo, ButtonCancel})
        b->hide();
}

void TFormMsgBoxYesNoCancel::ShowButton(QPushButton* button, const std::string& label)
{
    button->setText(ToQString(label));
    button->show();
}

// Every box opens on its own default button: "Ja" (or the text input's OK) where the box
// has it, else its only button. The form is reused, and Qt would give the focus back to the
// button clicked in the box before (a "Nein" clicked with the mouse), so that Return
// answered the next question with that old answer. Return where no button has the focus
// (the text input's edit) presses the default button as well.
void TFormMsgBoxYesNoCancel::FocusDefaultButton(bool focus)
{
    QPushButton* chosen = nullptr;
    for (QPushButton* b : {ButtonYes, ButtonYesAll, ButtonNo, ButtonCancel}) {
        if (!b->isHidden()) {
            chosen = b;
            break;
        }
    }
    if (chosen == nullptr)
        return;
    chosen->setDefault(true);
    if (focus)
        chosen->setFocus(Qt::OtherFocusReason);
}

int32_t TFormMsgBoxYesNoCancel::ShowBox(EBoxKind kind, const std::string& text, const std::string& caption)
{
    return ShowBox(kind, ToQString(text), caption);
}

int32_t TFormMsgBoxYesNoCancel::ShowBox(EBoxKind kind, const QString& text, const std::string& caption)
{
    // A box asked for while this form is open (from a handler that runs while it opens or
    // while it waits for its answer) gets a form of its own: a second modal loop of this one
    // would never show and would answer -1 at once, leaving the form in use for good.
    if (isVisible()) {
        TFormMsgBoxYesNoCancel nested(parentWidget());
        return nested.ShowBox(kind, text, caption);
    }
    Prepare(text, caption);
    switch (kind) {
    case EBoxKind::YesNoCancel:
        ShowButton(ButtonYes, msgYes);
        ShowButton(ButtonNo, msgNo);
        ShowButton(ButtonCancel, msgCancel);
        break;
    case EBoxKind::YesAll:
        ShowButton(ButtonYesAll, msgYesAll);
        ShowButton(ButtonYes, msgYes);
        ShowButton(ButtonNo, msgNo);
        break;
    case EBoxKind::YesNo:
        ShowButton(ButtonYes, msgYes);
        ShowButton(ButtonNo, msgNo);
        break;
    case EBoxKind::OK:
        ShowButton(ButtonCancel, msg8403);
        break;
    }
    FocusDefaultButton(true);
    FitToText();
    return exec();
}

bool TFormMsgBoxYesNoCancel::InputText(const std::string& text, const std::string& caption, std::string& value)
{
    if (isVisible()) {
        TFormMsgBoxYesNoCancel nested(parentWidget());
        return nested.InputText(text, caption, value);
    }
    value.clear();
    Prepare(ToQString(text), caption);
    EditInput->clear();
    EditInput->show();
    ShowButton(ButtonYes, msgOK);
    ShowButton(ButtonNo, msgCancel);
    FocusDefaultButton(false);
    FitToText();
    EditInput->setFocus();
    const int result = exec();
    value = FromQString(EditInput->text());
    return result == mrYes;
}

bool BoxInputText(const std::string& text, const std::string& caption, std::string& value)
{
    return FormMsgBoxYesNoCancel->InputText(text, caption, value);
}

int32_t CQtUiServices::Box(EBoxKind kind, const std::string& text, const std::string& caption)
{
    return FormMsgBoxYesNoCancel->ShowBox(kind, text, caption);
}

int32_t CQtUiServices::BoxGiven(EBoxKind kind, const std::string& utf8Text, const std::string& caption)
{
    return FormMsgBoxYesNoCancel->ShowBox(kind, QString::fromStdString(utf8Text), caption);
}

void CQtUiServices::InfoClear()
{
    FormUserInformation->MemoInfo->clear();
}

void CQtUiServices::InfoAddLine(const std::string& line)
{
    FormUserInformation->MemoInfo->appendPlainText(ToQString(line));
}

void CQtUiServices::InfoShow()
{
    FormUserInformation->show();
}

void CQtUiServices::ProcessEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CreateMessageForms(QWidget* owner)
{
    FormMsgBoxYesNoCancel = new TFormMsgBoxYesNoCancel(owner);
    FormMsgBoxFields = new TFormMsgBoxFields(owner);
    FormInputQuery = new TFormInputQuery(owner);
    FormUserInformation = new TFormUserInformation(owner);
    SetUiServices(&gQtUi);
    // The data-entry framework's one-digit inputs (pen widths, symbol size) use this form.
    SetInputFieldForm(&InputField);
}

void ReleaseMessageForms()
{
    SetUiServices(nullptr);
    SetInputFieldForm(nullptr);
    delete FormMsgBoxYesNoCancel;
    delete FormMsgBoxFields;
    delete FormInputQuery;
    delete FormUserInformation;
    FormMsgBoxYesNoCancel = nullptr;
    FormMsgBoxFields = nullptr;
    FormInputQuery = nullptr;
    FormUserInformation = nullptr;
}
