#include "gui/main/Frmmoreinfo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "gui/core/CommentLines.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/WindowTitleWidth.h"
#include "gui/main/DialogPlacement.h"

TFormMoreInfo* FormMoreInfo = nullptr;

TFormMoreInfo::TFormMoreInfo(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("FormMoreInfo");
    setWindowTitle("Zusatzinformationen");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    resize(282, 277);
    LabelComment = new QLabel("Anmerkungen", this);
    LabelComment->setObjectName("LabelComment");
    MemoComment = new QPlainTextEdit(this);
    MemoComment->setObjectName("MemoComment");
    MemoComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoComment->setLineWrapMode(QPlainTextEdit::NoWrap);
    Label0 = new QLabel(ToQString("Geb\xE4ude"), this);
    Label0->setObjectName("Label0");
    LabelBuilding = new QLabel(this);
    LabelBuilding->setObjectName("LabelBuilding");
    const char* const captions[6] = {"Gemeinde", "Empfindlichkeitsstufe", "Adresse",
                                     "Postleitzahl", "Ort", "Nutzung"};
    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelComment, 0, 0, 1, 2);
    grid->addWidget(MemoComment, 1, 0, 1, 2);
    grid->addWidget(Label0, 2, 0);
    grid->addWidget(LabelBuilding, 2, 1);
    for (int i = 0; i < 6; ++i) {
        Labels[i] = new QLabel(captions[i], this);
        Labels[i]->setObjectName(QString("Label%1").arg(i + 1));
        Edits[i] = new QLineEdit(this);
        Edits[i]->setObjectName(QString("Edit%1").arg(i + 1));
        Edits[i]->setReadOnly(true);
        grid->addWidget(Labels[i], 3 + i, 0);
        grid->addWidget(Edits[i], 3 + i, 1);
    }
    // At least the height its rows need: a form shown smaller grows to that height at its
    // first showing, after the main window has already taken this height for its own.
    resize(size().expandedTo(minimumSizeHint()));
    // The form keeps the width the browser gives it whatever the page shows: the building's
    // rows (a long name, "Empfindlichkeitsstufe") widened it over the map. A long name
    // breaks onto a second line instead.
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    LabelBuilding->setWordWrap(true);
    // Never narrower than its title in any language ("Informations supplémentaires"), which
    // the title bar would cut.
    KeepTitleWhole(*this);
}

void TFormMoreInfo::SetFormPosition(int left, int top, int width)
{
    // The frame's place and width, as the original's form position counted them.
    PlaceFrame(*this, QPoint(left, top), width);
}

void TFormMoreInfo::ClearEditFields()
{
    LabelBuilding->clear();
    for (QLineEdit* edit : Edits)
        edit->clear();
}

void TFormMoreInfo::ClearCommentField()
{
    MemoComment->clear();
    mShownComment.clear();
    mShownMemo.clear();
}

void TFormMoreInfo::ClearAllFields()
{
    ClearEditFields();
    ClearCommentField();
}

void TFormMoreInfo::SetBuildingVisible(bool visible)
{
    Label0->setVisible(visible);
    LabelBuilding->setVisible(visible);
    for (int i = 0; i < 6; ++i) {
        Labels[i]->setVisible(visible);
        Edits[i]->setVisible(visible);
    }
}

void TFormMoreInfo::HideAllFields()
{
    LabelComment->hide();
    MemoComment->hide();
    SetBuildingVisible(false);
}

void TFormMoreInfo::ShowAllFields()
{
    LabelComment->show();
    MemoComment->show();
    SetBuildingVisible(true);
}

void TFormMoreInfo::ShowEditFields()
{
    LabelComment->hide();
    MemoComment->hide();
    SetBuildingVisible(true);
}

void TFormMoreInfo::ShowCommentField()
{
    LabelComment->show();
    MemoComment->show();
    SetBuildingVisible(false);
}

void TFormMoreInfo::GetComment(std::string& text) const
{
    // The line form does not give back every comment as the file held it (a break at its
    // end): an unedited comment is kept as it stands.
    if (MemoComment->toPlainText() == mShownMemo) {
        text = mShownComment;
        return;
    }
    std::vector<std::string> lines;
    // An empty memo has no line, not one empty line.
    if (!MemoComment->document()->isEmpty()) {
        for (const QString& line : MemoComment->toPlainText().split('\n'))
            lines.push_back(FromQString(line));
    }
    text = LinesToComment(lines);
}

void TFormMoreInfo::SetComment(const std::string& text)
{
    MemoComment->clear();
    QStringList lines;
    for (const std::string& line : CommentToLines(text))
        lines.push_back(ToQString(line));
    if (!lines.isEmpty())
        MemoComment->setPlainText(lines.join('\n'));
    mShownComment = text;
    mShownMemo = MemoComment->toPlainText();
}

void TFormMoreInfo::FormClose()
{
    mShownOnDemand = false;
}

void TFormMoreInfo::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}
