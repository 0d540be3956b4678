// The parameter check dialog. Where the original waited for the editor to close (and with
// it blocked the whole front end, unpainted), the file opens through the desktop without
// waiting, and the dialog re-checks it once when it becomes active again.
#include "gui/main/FormParameterCheck.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/DesktopOpen.h"
#include "platform/Paths.h"

TFormParameterCheck* FormParameterCheck = nullptr;

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(name);
    button->setGeometry(x, 375, 177, 25);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text, int y)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(name);
    // As wide as the memo above it: the captions of all three languages fit.
    box->setGeometry(280, y, 417, 17);
    box->setChecked(true);
    return box;
}

} // namespace

TFormParameterCheck::TFormParameterCheck(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormParameterCheck");
    setWindowTitle(QString::fromUtf8("Überprüfung der Parameterdatei"));
    // No buttons in the title bar: the dialog ends through its exit button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(705, 405);
    setFont(QFont("Tahoma", 8));
    // The file's name and folder take the whole width of the form.
    const int line = QFontMetrics(font()).height() + 2;
    LabelFileName = new QLabel(this);
    LabelFileName->setObjectName("LabelFileName");
    LabelFileName->setGeometry(8, 2, 689, line);
    LabelFilePath = new QLabel(this);
    LabelFilePath->setObjectName("LabelFilePath");
    LabelFilePath->setGeometry(8, 21, 689, line);
    ListBoxParams = new QListWidget(this);
    ListBoxParams->setObjectName("ListBoxParams");
    ListBoxParams->setGeometry(8, 40, 266, 326);
    MemoParams = new QPlainTextEdit(this);
    MemoParams->setObjectName("MemoParams");
    MemoParams->setGeometry(280, 40, 417, 261);
    MemoParams->setReadOnly(true);
    LabelHint = new QLabel(QString::fromUtf8("Ältere oder zukünftige Rechenkerne verwenden teilweise abweichende Parameter."), this);
    LabelHint->setObjectName("LabelHint");
    LabelHint->setWordWrap(true);
    // The hint stands above the check boxes, as tall as its longest language needs wrapped in
    // the memo's width; the memo ends above it.
    int hintHeight = 0;
    for (int lang = 0; lang < 3; ++lang)
        hintHeight = std::max(hintHeight, QFontMetrics(font())
                                              .boundingRect(QRect(0, 0, 417, 1000), Qt::TextWordWrap,
                                                            ToQString(msg8639[lang]))
                                              .height());
    LabelHint->setGeometry(280, 326 - 4 - hintHeight, 417, hintHeight);
    MemoParams->resize(417, LabelHint->y() - 6 - MemoParams->y());
    CheckBoxDeviations = MakeCheckBox(this, "CheckBoxDeviations", "Nur von der Vorgabe abweichende Parameter anzeigen", 326);
    CheckBoxOnlyTesk = MakeCheckBox(this, "CheckBoxOnlyTesk", "Nur quarvel Parameter anzeigen", 349);
    ButtonCreateParameterFile = MakeButton(this, "ButtonCreateParameterFile", "Parameterdatei erzeugen", 134);
    ButtonCallEdtor = MakeButton(this, "ButtonCallEdtor", "Parameterdatei bearbeiten", 326);
    ButtonExit = MakeButton(this, "ButtonExit", "Schliessen", 520);

    connect(ListBoxParams, &QListWidget::itemClicked, this, [this] { ListBoxParamsClick(); });
    // The arrow keys, Home, End and a typed letter move the selection without a click: the
    // help must go with it, or it would stand beside another parameter.
    connect(ListBoxParams, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current != nullptr)
            ListBoxParamsClick();
    });
    connect(CheckBoxDeviations, &QCheckBox::clicked, this, [this] { FillListBox(); });
    connect(CheckBoxOnlyTesk, &QCheckBox::clicked, this, [this] { FillListBox(); });
    connect(ButtonCallEdtor, &QPushButton::clicked, this, [this] { ButtonCallEdtorClick(); });
    connect(ButtonCreateParameterFile, &QPushButton::clicked, this, [this] { ButtonCreateParameterFileClick(); });
    connect(ButtonExit, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormParameterCheck::Init(const std::string& fileName)
{
    mCheck.Init(fileName);
}

void TFormParameterCheck::FillListBox()
{
    ListBoxParams->clear();
    MemoParams->clear();
    for (const std::string& line : mCheck.ListLines(CheckBoxDeviations->isChecked(), CheckBoxOnlyTesk->isChecked()))
        ListBoxParams->addItem(ToQString(line));
}

void TFormParameterCheck::MessageDuplicatesLacking()
{
    if (const std::optional<RBoxText> box = mCheck.DuplicatesLackingMessage())
        BoxOK(box->Text, box->Caption);
}

void TFormParameterCheck::ListBoxParamsClick()
{
    QListWidgetItem* item = ListBoxParams->currentItem();
    if (item == nullptr)
        return;
    const std::optional<std::vector<std::string>> lines = mCheck.MemoLines(FromQString(item->text()));
    if (!lines)
        return;
    MemoParams->clear();
    for (const std::string& line : *lines)
        MemoParams->appendPlainText(ToQString(line));
}

void TFormParameterCheck::FormShow()
{
    const std::string& file = mCheck.FileName();
    LabelFilePath->setText(ToQString(platform::FolderPart(file)));
    LabelFileName->setText(ToQString(platform::NamePart(file)));
    LabelFilePath->adjustSize();
    LabelFileName->adjustSize();
    ButtonCreateParameterFile->setVisible(!mCheck.FileExists());
    FillListBox();
    // The box comes after the show, so that the list stands behind it.
    QTimer::singleShot(0, this, [this] { MessageDuplicatesLacking(); });
}

void TFormParameterCheck::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mRecheckOnActivation = false;
    FormShow();
}

void TFormParameterCheck::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mRecheckOnActivation) {
        mRecheckOnActivation = false;
        Init(mCheck.FileName());
        FillListBox();
        MessageDuplicatesLacking();
    }
}

void TFormParameterCheck::reject()
{
    // Escape and the window manager's close act as the exit button, and only while it is
    // enabled (not while the editor is being started).
    if (ButtonExit->isEnabled())
        done(mrCancel);
}

void TFormParameterCheck::ButtonCallEdtorClick()
{
    ButtonCallEdtor->setEnabled(false);
    ButtonExit->setEnabled(false);
    const std::string absolute = platform::IsAbsolutePath(mCheck.FileName())
                                     ? mCheck.FileName()
                                     : FromQString(QFileInfo(ToQString(mCheck.FileName())).absoluteFilePath());
    // The editor runs on its own; a desktop without one is reported by the opener.
    mRecheckOnActivation = OpenWithDesktop(absolute);
    ButtonCallEdtor->setEnabled(true);
    ButtonExit->setEnabled(true);
}

void TFormParameterCheck::ButtonCreateParameterFileClick()
{
    const RCreateResult result = mCheck.CreateParameterFile();
    if (result.Written)
        FillListBox();
    MemoParams->setPlainText(ToQString(result.MemoText));
    ButtonCallEdtor->setEnabled(true);
    ButtonExit->setEnabled(true);
}

void EditParamsIfBad(const std::string& fileName)
{
    FormParameterCheck->Init(fileName);
    if (FormParameterCheck->Check().QuarvelParamsOK())
        return;
    // A missing file cannot be edited; the dialog is left with or without creating one.
    if (!FormParameterCheck->Check().FileExists())
        FormParameterCheck->ButtonCallEdtor->setEnabled(false);
    FormParameterCheck->exec();
}

bool ForceWriteStandardParams(const std::string& fileName)
{
    std::string failure;
    if (FormParameterCheck->Check().ForceWriteStandardParams(fileName, &failure))
        return true;
    BoxOK(failure, msgError);
    return false;
}
