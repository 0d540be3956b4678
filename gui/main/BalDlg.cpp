#include "gui/main/BalDlg.h"

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/ObjStrings_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/Msgboxfields.h"

TBalDlg* BalDlg = nullptr;

namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 524;
// The list covers the panel's top; the buttons stand in the strip below it.
constexpr int kListHeight = 494;

} // namespace

TBalDlg::TBalDlg(QWidget* parent) : CQelDbDialog(parent)
{
    setObjectName("BalDlg");
    setWindowTitle("Waffe");
    resize(kClientWidth, kClientHeight);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    TeskListBox = new QListWidget(Panel1);
    TeskListBox->setObjectName("TeskListBox");
    const struct {
        QPushButton** button;
        const char* name;
        const char* text;
        int x;
    } buttons[] = {{&Button1, "Button1", "Info", 8},
                   {&DelBtn, "DelBtn", "L\xC3\xB6schen", 128},
                   {&CancelBtn, "CancelBtn", "Abbrechen", 248},
                   {&OKBtn, "OKBtn", "\xC3\x9C" "bernehmen", 356}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf8(b.text), Panel1);
        (*b.button)->setObjectName(b.name);
        (*b.button)->setAutoDefault(false);
        (*b.button)->setGeometry(b.x, kListHeight + 3, b.x == 356 ? 78 : 110, 25);
    }
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Elements.Bind(TeskListBox);
    FormCreate();
}

void TBalDlg::FormCreate()
{
    Panel1->setGeometry(0, 0, width(), height());
    TeskListBox->setGeometry(0, 0, width(), kListHeight);
}

void TBalDlg::resizeEvent(QResizeEvent* event)
{
    CQelDbDialog::resizeEvent(event);
    FormCreate();
}

void TBalDlg::FormShow()
{
    setWindowTitle(ToQString(msg8418.Text()));
    Button1->setText(ToQString(msg8419.Text()));
    DelBtn->setText(ToQString(msg8420.Text()));
    CancelBtn->setText(ToQString(msg8421.Text()));
    OKBtn->setText(ToQString(msg8422.Text()));
}

void TBalDlg::showEvent(QShowEvent* event)
{
    CQelDbDialog::showEvent(event);
    FormShow();
}

void TBalDlg::reject()
{
    // Escape is the Cancel button.
    done(mrCancel);
}

void TBalDlg::Button1Click()
{
    CMiniDbEl weapon;
    // Headings, blank lines and no selection carry no weapon.
    if (!Elements.GetAt(TeskListBox->currentRow(), weapon))
        return;
    const std::vector<std::string> names = {msg8423.Text(), "CAT-NR:", msg8424.Text(), msg8425.Text(),
                                            msg8426.Text()};
    const std::vector<std::string> values = {weapon.groupName, std::to_string(weapon.group), weapon.ident,
                                             weapon.name, weapon.comment};
    BoxFieldsOK(values, names, msg8418.Text());
}
