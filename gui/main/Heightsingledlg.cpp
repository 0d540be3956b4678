/*
 * Lets the user change one point's absolute height and derives the height above ground from it.
 * AddPoint stores the point and fills both edits; from then on each change of the absolute edit
 * runs EditAbsChange, which keeps the result in mNewRel, and GetRelHeight hands that out. The
 * buttons set mListWanted before the dialog ends, so that after result 2 the caller can tell a
 * plain Cancel from the wish for the list.
 */
#include "gui/main/Heightsingledlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "foundation/procs.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/WindowTitleWidth.h"
#include "gui/main/Heightdlg.h"
#include "gui/main/NamedButton.h"

namespace {

// Makes the shown texts and also mShownAbs, which EditAbsChange compares with: both must come from
// the same format.
QString TwoDecimals(double value)
{
    return ToQString(Format("%0.2f", {value}));
}

// The language texts find the label by its name.
QLabel* NamedLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(ToQString(text), parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TFormHeightSingleDlg* FormHeightSingleDlg = nullptr;

TFormHeightSingleDlg::TFormHeightSingleDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormHeightSingleDlg");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(297, 92);
    // The caller gives the title at each showing (the point kind and what is adjusted): the
    // window widens for it, or the title bar cuts it in its middle.
    KeepTitleWhole(*this);
    EditRel = new QLineEdit(this);
    EditRel->setObjectName("EditRel");
    EditRel->setReadOnly(true);
    EditRel->setToolTip(ToQString("Relativh\xF6he soll im Browser angepasst werden, nicht hier."));
    EditAbs = new QLineEdit(this);
    EditAbs->setObjectName("EditAbs");
    EditAbs->setToolTip(ToQString("Absoluth\xF6he hier anpassen."));
    ButtonCancel = NamedButton(this, "ButtonCancel", "Abbrechen", "L\xE4sst die Daten im Browser unver\xE4ndert.");
    ButtonOK = NamedButton(this, "ButtonOK", "\xDC" "bernehmen",
                           "\xDC" "berschreibt die bisherige Punkth\xF6he im Browser.");
    ButtonList = NamedButton(this, "ButtonList", "Liste ...", "Zum Setzen mehrer Punkth\xF6hen.");
    auto* grid = new QGridLayout(this);
    grid->addWidget(NamedLabel(this, "Label1", "Relativh\xF6he"), 0, 0);
    grid->addWidget(EditRel, 0, 1);
    grid->addWidget(NamedLabel(this, "Label2", "Absoluth\xF6he"), 1, 0);
    grid->addWidget(EditAbs, 1, 1);
    grid->addWidget(ButtonCancel, 2, 0);
    grid->addWidget(ButtonOK, 2, 1);
    grid->addWidget(ButtonList, 2, 2);
    connect(EditAbs, &QLineEdit::textChanged, this, [this] { EditAbsChange(); });
    // The flag is set before done(), because exec() returns to the caller after it.
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        ButtonOKClick();
        done(1);
    });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] {
        ButtonCancelClick();
        done(2);
    });
    // Ends with Cancel's result, so nothing is taken over from this dialog; ListWanted() alone
    // tells the difference.
    connect(ButtonList, &QPushButton::clicked, this, [this] {
        ButtonListClick();
        done(2);
    });
}

void TFormHeightSingleDlg::AddPoint(double x, double y, double relHeight)
{
    mX = x;
    mY = y;
    mRel = relHeight;
    // Set here as well as in EditAbsChange: if the new point shows the same absolute text as the
    // last one, setText sends no textChanged.
    mNewRel = relHeight;
    mAbs = relHeight;
    mTerrain = 0;
    mOutside = !TerrainHeightAt(x, y, mTerrain);
    if (!mOutside)
        mAbs = mTerrain + relHeight;
    EditRel->setText(TwoDecimals(mRel));
    // Must be stored before the setText below, whose signal runs EditAbsChange at once. With the
    // old text still here, the rounded text would be taken for a typed height.
    mShownAbs = FromQString(TwoDecimals(mAbs));
    EditAbs->setText(ToQString(mShownAbs));
}

// False as well before the first AddPoint, since mOutside starts true.
bool TFormHeightSingleDlg::PointIsInsideMap() const
{
    return !mOutside;
}

void TFormHeightSingleDlg::GetRelHeight(CV3& point) const
{
    // The place is the one given to AddPoint; the dialog changes just the height.
    point = CV3{mX, mY, mNewRel};
}

void TFormHeightSingleDlg::EditAbsChange()
{
    // Both edits show two decimals: the height is taken from the absolute height as typed,
    // never from the rounded texts, and one left as shown is the point's own, unchanged.
    const std::string text = Trim(FromQString(EditAbs->text()));
    // Terrain 520.1 with 4.404 above ground shows "524.50". Left so, or typed back to it, the
    // point keeps 4.404; worked out from the text it would become 4.4.
    if (text == mShownAbs) {
        mNewRel = mRel;
        EditRel->setText(TwoDecimals(mRel));
        return;
    }
    double value = 0;
    // Text that is no number, such as an edit just emptied, leaves the last result and EditRel as
    // they are.
    if (!ScreenTextToFloat(text, value))
        return;
    // Over terrain at 520.1 a typed 525 gives 4.9.
    mNewRel = RelativeHeightFor(value, mTerrain);
    EditRel->setText(TwoDecimals(mNewRel));
}

void TFormHeightSingleDlg::ButtonOKClick()
{
    mListWanted = false;
}

void TFormHeightSingleDlg::ButtonCancelClick()
{
    mListWanted = false;
}

void TFormHeightSingleDlg::ButtonListClick()
{
    mListWanted = true;
}

// Goes through ButtonCancelClick so that a wish for the list from an earlier use does not remain
// set.
void TFormHeightSingleDlg::reject()
{
    ButtonCancelClick();
    done(2);
}
