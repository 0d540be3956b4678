/*
 * Shows a modal list of points with their height above ground and absolute height, and turns one
 * typed absolute height into new heights above ground for the selected rows. The caller empties
 * the list, adds the points and a start row, runs the dialog and reads the heights back. Row i of
 * the list box stands for entry i of mPoints, and both the fill at showing and the change button
 * depend on that. Edits go straight into mPoints and Cancel does not take them back, so the
 * heights count only after result 1. The two free functions also serve the single-point dialog.
 */
#include "gui/main/Heightdlg.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

#include "base/Numbers.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/procs.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/dataentry/WindowTitleWidth.h"
#include "gui/main/ColumnHead.h"
#include "gui/main/NamedButton.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

// A head over a column of the fixed-font list, `chars` characters wide; a longer text (in
// another language) widens it.
QLabel* ColumnHead(QWidget* parent, const char* name, const char* text, int chars, Qt::Alignment align)
{
    // The width is counted in characters, so the label must use the same fixed font as the list
    // below it for the head to stand over its column.
    auto* label = new TColumnHead(ToQString(text), chars, parent);
    label->setObjectName(name);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

} // namespace

bool TerrainHeightAt(double x, double y, double& h)
{
    // Cleared before the facade is tested: without a facade the && stops early and h would
    // otherwise keep what the caller had in it.
    h = 0;
    return gQuarvelInputsWrapper != nullptr && gQuarvelInputsWrapper->AbsHeightAt(CV2_A{x, y}, h);
}

double RelativeHeightFor(double absolute, double terrain)
{
    // The subtraction carries binary rounding noise, so it is written with 1, 2, 3 ... significant
    // digits until one text, read back and added to the terrain, hits the absolute height exactly.
    // For 512.25 over 500 the difference is 12.25: two digits give 12 and miss, four give 12.25
    // and match.
    const double difference = absolute - terrain;
    for (int digits = 1; digits <= 17; ++digits) {
        double shorter = 0;
        if (ScreenTextToFloat(FormatG(difference, digits), shorter) && terrain + shorter == absolute)
            return shorter;
    }
    // No short form gave the exact sum: the plain difference is then the answer.
    return difference;
}

TFormHeightDlg* FormHeightDlg = nullptr;

TFormHeightDlg::TFormHeightDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormHeightDlg");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(424, 543);
    // The caller gives the title at each showing (the point kind and what is adjusted): the
    // window widens for it, or the title bar cuts it in its middle.
    KeepTitleWhole(*this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // One label per column head, so that each takes its own text in every language; the
    // widths are those of the list's columns ("%-30s %10.2f %10.2f"), one character apart.
    auto* heads = new QHBoxLayout;
    // One character, the blank between the columns of LineOf's format: 30 + 1 + 10 + 1 + 10
    // characters in a full line.
    heads->setSpacing(QFontMetrics(fixed).horizontalAdvance(QChar('X')));
    heads->addWidget(ColumnHead(this, "LabelName", "Punktname", 30, Qt::AlignLeft));
    heads->addWidget(ColumnHead(this, "LabelRelHeight", "Relativh\xF6he", 10, Qt::AlignRight));
    heads->addWidget(ColumnHead(this, "LabelAbsHeight", "Absoluth\xF6he", 10, Qt::AlignRight));
    heads->addStretch();
    ListBoxHeights = new QListWidget(this);
    ListBoxHeights->setObjectName("ListBoxHeights");
    ListBoxHeights->setFont(fixed);
    EditHeight = new QLineEdit("500.0", this);
    EditHeight->setObjectName("EditHeight");
    ButtonModifyHeights = NamedButton(this, "ButtonModifyHeights", "Angew\xE4hlte Zeilen \xE4ndern",
                                      "Mehrfachselektion ist zul\xE4ssig.");
    // The literal is split after \xDC because a hex escape takes each hex digit that follows: the
    // "be" of the word would become part of the number.
    ButtonOK = NamedButton(this, "ButtonOK", "\xDC" "bernehmen",
                           "\xDC" "berschreibt alle bisherigen Punkth\xF6hen im Browser.");
    ButtonCancel = NamedButton(this, "ButtonCancel", "Abbrechen", "L\xE4sst die Daten im Browser unver\xE4ndert.");
    auto* grid = new QGridLayout(this);
    // The form is never narrower than its heads and buttons need in the language shown.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->addLayout(heads, 0, 0, 1, 3);
    grid->addWidget(ListBoxHeights, 1, 0, 1, 3);
    auto* labelHeight = new QLabel(ToQString("Zu setzende Absoluth\xF6he"), this);
    labelHeight->setObjectName("LabelHeight");
    grid->addWidget(labelHeight, 2, 0);
    grid->addWidget(EditHeight, 2, 1);
    grid->addWidget(ButtonModifyHeights, 2, 2);
    grid->addWidget(ButtonOK, 3, 1);
    grid->addWidget(ButtonCancel, 3, 2);
    connect(ButtonModifyHeights, &QPushButton::clicked, this, [this] { ButtonModifyHeightsClick(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
}

// Comes before the AddPoint calls of a new page, since AddPoint only appends. The row set by
// SetSelectedItem is not touched here.
void TFormHeightDlg::ClearPoints()
{
    mPoints.clear();
    mMaxAbsHeight = 0;
}

void TFormHeightDlg::AddPoint(const std::string& name, double x, double y, double relHeight)
{
    // Filled by position, so the order of Point's fields matters: absHeight stands before
    // relHeight, and both start as the relative height.
    Point p{name, x, y, relHeight, relHeight, 0, false};
    if (!TerrainHeightAt(x, y, p.terrain)) {
        p.outside = true;
    } else {
        // Terrain 520.1 with 4.4 above ground gives 524.5. Points outside stay out of the maximum,
        // as their absHeight is no absolute height.
        p.absHeight = p.terrain + relHeight;
        if (p.absHeight > mMaxAbsHeight)
            mMaxAbsHeight = p.absHeight;
    }
    mPoints.push_back(p);
}

bool TFormHeightDlg::NoPointsAdded() const
{
    // Trimmed first, so a single point whose name is just blanks counts as no point too.
    return mPoints.empty() || (mPoints.size() == 1 && Trim(mPoints[0].name).empty());
}

// One point with a known terrain height is enough; an empty list gives false.
bool TFormHeightDlg::PointsAreInsideMap() const
{
    for (const Point& p : mPoints)
        if (!p.outside)
            return true;
    return false;
}

void TFormHeightDlg::SetSelectedItem(int32_t index)
{
    mSelected = index;
}

void TFormHeightDlg::GetRelHeights(AReal& heights) const
{
    // In the order of the AddPoint calls and with the outside points included, so that index i is
    // still the caller's point i.
    heights.clear();
    for (const Point& p : mPoints)
        heights.push_back(p.relHeight);
}

std::string TFormHeightDlg::LineOf(const Point& p) const
{
    // The text takes the place of the absolute height, which such a point does not have.
    if (p.outside)
        return Format("%-30s %10.2f     %s", {p.name, p.relHeight, msg8293.Text()});
    return Format("%-30s %10.2f %10.2f", {p.name, p.relHeight, p.absHeight});
}

void TFormHeightDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when the window is restored.
    // Filling the list again then would drop the user's selection and the height typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormHeightDlg::FormShow()
{
    ListBoxHeights->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxHeights->clear();
    for (const Point& p : mPoints)
        ListBoxHeights->addItem(ToQString(LineOf(p)));
    // Suggests the highest absolute height as a whole number, halves going to the even one: 524.5
    // gives "524.0", 525.5 gives "526.0". With no point inside the terrain it is "0.0".
    EditHeight->setText(ToQString(Format("%d.0", {RoundHalfEven(mMaxAbsHeight)})));
    // -1 and an index past the end select nothing.
    if (mSelected >= 0 && mSelected < ListBoxHeights->count()) {
        ListBoxHeights->setCurrentRow(mSelected);
    }
}

void TFormHeightDlg::ButtonModifyHeightsClick()
{
    // Typed as the project's values are written (a decimal comma included); anything else
    // changes nothing.
    double h = 0;
    if (!ScreenTextToFloat(FromQString(EditHeight->text()), h))
        return;
    for (int row = 0; row < ListBoxHeights->count() && row < static_cast<int>(mPoints.size()); ++row) {
        Point& p = mPoints[static_cast<std::size_t>(row)];
        if (!ListBoxHeights->item(row)->isSelected() || p.outside)
            continue;
        // A row already at the typed height within a millimetre keeps its own relative height,
        // with the digits it came with.
        if (std::fabs(p.absHeight - h) <= 0.001)
            continue;
        // From the height typed, not by steps from the one shown.
        p.relHeight = RelativeHeightFor(h, p.terrain);
        p.absHeight = h;
    }
    // The texts are replaced in the existing items instead of filling the list anew, so the
    // selection survives for another change.
    for (int row = 0; row < ListBoxHeights->count() && row < static_cast<int>(mPoints.size()); ++row)
        ListBoxHeights->item(row)->setText(ToQString(LineOf(mPoints[static_cast<std::size_t>(row)])));
}

// The base class would end with result 0, which is neither of the two answers the caller knows.
void TFormHeightDlg::reject()
{
    done(2);
}
