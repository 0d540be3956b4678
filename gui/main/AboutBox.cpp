/*
 * Builds the about box once in its constructor, as a grid of labels and read-only edits, and
 * leaves nearly all wording to ApplyTexts. That method fills the widgets from the language table
 * and can run again after a language change, since it replaces each text it sets. Key presses in
 * the version memo pass through eventFilter, which turns Escape into hiding the box, so the
 * widgets and their texts survive for the next showing.
 */
#include "gui/main/AboutBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>

#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/QtText.h"

TAboutBox* AboutBox = nullptr;

namespace {

// The program's own icon: a target with a sound wave, drawn here (no picture file needed).
QPixmap ProgramPicture()
{
    QPixmap pixmap(65, 57);
    // A new pixmap starts with undefined content, so it is filled before painting.
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    for (int r : {6, 12, 18})
        p.drawEllipse(QPoint(22, 28), r, r);
    p.setPen(QPen(QColor(160, 0, 0), 2));
    for (int r : {26, 32, 38})
        p.drawArc(QRect(22 - r, 28 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    return pixmap;
}

QLineEdit* MailField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    return edit;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle("GUI Info");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(402, 314);
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setPixmap(ProgramPicture());
    ProductName = new QLabel(this);
    ProductName->setObjectName("LabelProductName");
    Copyright = new QLabel(this);
    Copyright->setObjectName("Copyright");
    auto* grid = new QGridLayout(this);
    grid->addWidget(ProgramIcon, 0, 0, 2, 1);
    grid->addWidget(ProductName, 0, 1);
    grid->addWidget(Copyright, 1, 1);
    int row = 2;
    // The names the language tables use; the fifth line repeats the address of the edit.
    const char* names[7] = {"LabelVorsa",      "LabelVorsaperson", "LabelKivo",           "LabelKivoperson",
                            "LabelKivomail",   "LabelEngineering", "LabelEngineeringPerson"};
    // The labels take grid rows 2 to 8, so the two edits land in rows 9 and 10 and the version
    // label and memo in 11 and 12.
    for (int i = 0; i < 7; ++i) {
        Lines[i] = new QLabel(this);
        Lines[i]->setObjectName(names[i]);
        grid->addWidget(Lines[i], row++, 1);
    }
    MailEdit = MailField(this, "EditKivomail");
    MailEdit2 = MailField(this, "MailEdit2");
    MailEdit2->setText("info@quarvel.example.org");
    grid->addWidget(MailEdit, row++, 1);
    grid->addWidget(MailEdit2, row++, 1);
    LabelVersionInfo = new QLabel(this);
    LabelVersionInfo->setObjectName("LabelVersionInfo");
    MemoGUIversionInfo = new QPlainTextEdit(this);
    MemoGUIversionInfo->setObjectName("MemoGUIversionInfo");
    MemoGUIversionInfo->setReadOnly(true);
    MemoGUIversionInfo->installEventFilter(this);
    grid->addWidget(LabelVersionInfo, row++, 0, 1, 2);
    grid->addWidget(MemoGUIversionInfo, row, 0, 1, 2);
}

void TAboutBox::ApplyTexts(const std::string& versionLine)
{
    ProductName->setText(ToQString(msg8000.Text()));
    Copyright->setText(ToQString(msg8001.Text() + "2025"));
    // Same order as the object names in the constructor: index 4 pairs msg8006 with LabelKivomail.
    const Alangu* rows[7] = {&msg8002, &msg8003, &msg8004, &msg8005, &msg8006, &msg8007, &msg8008};
    for (int i = 0; i < 7; ++i)
        Lines[i]->setText(ToQString(rows[i]->Text()));
    // The person's address can be copied: it stands in the borderless edit too.
    MailEdit->setText(ToQString(msg8006.Text()));
    LabelVersionInfo->setText(ToQString(msg8009.Text()));
    MemoGUIversionInfo->setPlainText(ToQString(versionLine));
}

void TAboutBox::MemoGUIversionInfoKeyPress(int key)
{
    if (key == 27)
        hide();
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemoGUIversionInfo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        MemoGUIversionInfoKeyPress(27);
        // Returning true ends the handling here, so the memo never receives this Escape.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
