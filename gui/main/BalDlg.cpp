#include "gui/main/BalDlg.h"

#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/ObjStrings_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/Msgboxfields.h"

TBalDlg* BalDlg = nullptr;

namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 524;
// The list covers the panel's top; the buttons stand in the strip below it.
constexpr int kListHeight = 494;
// The strip's buttons: equally wide, at least the design width, and spread over the strip
// with at least the gap between them.
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;
constexpr int kButtonTop = kListHeight + 3;
constexpr int kStripMargin = 8;
constexpr int kButtonGap = 8;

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
    } buttons[] = {{&Button1, "Button1", "Info"},
                   {&DelBtn, "DelBtn", "L\xC3\xB6schen"},
                   {&CancelBtn, "CancelBtn", "Abbrechen"},
                   {&OKBtn, "OKBtn", "\xC3\x9C" "bernehmen"}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf8(b.text), Panel1);
        (*b.button)->setObjectName(b.name);
        (*b.button)->setAutoDefault(false);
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
    PlaceButtons();
}

void TBalDlg::PlaceButtons()
{
    // "Übernehmen" was cut in a button narrower than its caption: every button gets the width
    // the widest caption of the language shown needs, and the form widens when four of them
    // do not fit.
    QPushButton* const row[] = {Button1, DelBtn, CancelBtn, OKBtn};
    int buttonWidth = kButtonWidth;
    int buttonHeight = kButtonHeight;
    for (QPushButton* button : row) {
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
        buttonHeight = std::max(buttonHeight, button->sizeHint().height());
    }
    const int count = static_cast<int>(std::size(row));
    const QSize least(2 * kStripMargin + count * buttonWidth + (count - 1) * kButtonGap,
                      kButtonTop + buttonHeight + 2);
    setMinimumSize(least);
    if (width() < least.width() || height() < least.height()) {
        // The panel, the list and then the buttons once more, at the new size.
        resize(std::max(width(), least.width()), std::max(height(), least.height()));
        FormCreate();
        return;
    }
    const int gap = (width() - 2 * kStripMargin - count * buttonWidth) / (count - 1);
    int x = kStripMargin;
    for (QPushButton* button : row) {
        button->setGeometry(x, kButtonTop, buttonWidth, buttonHeight);
        x += buttonWidth + gap;
    }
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
    PlaceButtons();
}

void TBalDlg::showEvent(QShowEvent* event)
{
    CQelDbDialog::showEvent(event);
    FormShow();
    // After the captions: their buttons may have widened the form.
    PlaceCentredOnScreen(*this);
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
