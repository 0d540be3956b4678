/*
 * Lets the user pick a weather area and tick its weather situations, all read from nine statistics
 * files. The project's rectangle and important points are set first; loading then reads the files
 * into a fresh Holder, narrows the areas to the rectangle, proposes one and lists its situations.
 * The ticks live in the Holder's situations, and the list widget and the sums are redrawn from
 * there. Showing the dialog keeps a snapshot, which leaving with result 2 puts back. After OK the
 * caller fetches the ticked situations and the outline of the chosen area.
 */
#include "gui/main/Weatherdlg.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "acoustics/MeteoAreaShape.h"
#include "acoustics/MeteoSituationsList.h"
#include "acoustics/MeteoStatisticsShape.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "gui/main/ColumnHead.h"
#include "gui/main/DialogPlacement.h"
#include "gui/main/NamedButton.h"
#include "platform/Paths.h"
#include "terrain/facade/Reliefwrapper.h"

TFormWeatherDlg* FormWeatherDlg = nullptr;

// The three statistics objects of one reading; a new reading starts from empty ones, as the
// readers check every table against the rows read before.
struct TFormWeatherDlg::Holder {
    // mSelected holds indexes into mAreas, and a row of the area list is a position in mSelected.
    // Row k therefore means mAreas[mSelected[k]].
    CMeteoAreaShape areas;
    CMeteoStatShape statistics;
    // The table of the area now shown. It owns the ticks; the check boxes mirror it.
    CMeteoSituationsList situations;
    // What the dialog showed when it opened: Cancel goes back to it.
    struct Shown {
        CMeteoSituationsList situations;
        // -1 is Qt's value for no current row, as when no area was listed.
        int row = -1;
        QString minPercent;
    };
    // Filled when the dialog is shown and emptied by done(). A new Holder starts without it, so
    // loading while the dialog is open gives up the way back.
    std::optional<Shown> shown;
};

namespace {

// LoadMeteoStatisticsFiles picks files by their position here: 1 gives the base name of the area
// files, 3 to 8 go to the table readers. Reordering the entries would feed tables to the wrong
// readers.
const char* const cStatisticsFiles[9] = {
    "Meteogebiete.shx", "Meteogebiete.shp", "Meteogebiete.dbf", "Temperatur.dbf",  "Feuchte.dbf",
    "WindDir-Tag.dbf",  "WindDir-Abend.dbf", "Haeuf-Tag.dbf",   "Haeuf-Abend.dbf",
};

QLineEdit* SumField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

// The language texts find every label by its name.
QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(ToQString(text), parent);
    label->setObjectName(name);
    return label;
}

// The heads over the situation list's columns ("%7s %4s %6.1f ..."), one label each so that
// each takes its own text in every language: right-aligned over the column's characters with
// one character between columns, widened by a longer text.
QHBoxLayout* SituationHeads(QWidget* parent, const QFont& fixed)
{
    // chars is the column's width in the list's format. The eight columns take 47 characters and
    // the seven gaps between them 7 more, so a row is 54 characters wide.
    const struct {
        const char* name;
        const char* text;
        int chars;
    } heads[] = {{"LabelName", "Name", 7},       {"LabelClass", "Klasse", 4},  {"LabelWind", "Wind", 6},
                 {"LabelTemp", "Temperatur", 6}, {"LabelHumid", "Feuchte", 6}, {"LabelDay", "Tag [%]", 6},
                 {"LabelEve", "Abend [%]", 6},   {"LabelDayEve", "(3T+A)/4 [%]", 6}};
    // In a fixed-width font one character's advance serves for all, so the gap between two heads
    // equals the blank between two columns.
    const int charWidth = QFontMetrics(fixed).horizontalAdvance(QChar('X'));
    auto* row = new QHBoxLayout;
    row->setSpacing(charWidth);
    for (const auto& head : heads) {
        auto* label = new TColumnHead(ToQString(head.text), head.chars, parent);
        label->setObjectName(head.name);
        label->setFont(fixed);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(label);
    }
    // The stretch takes up spare width; otherwise the heads would spread and leave their columns.
    row->addStretch();
    return row;
}

// Counts each entry on its own, so a position that occurs twice in the points weighs twice.
int32_t PointsInside(const ACV2_A& polygon, const AV2& points)
{
    int32_t count = 0;
    for (const CV2& p : points) {
        // A point without coordinates (not a number) lies in no area; comparing with it would
        // be an invalid operation, which ends the command as a math error.
        if (std::isnan(p.x) || std::isnan(p.y))
            continue;
        count += IsInsidePolygon_A(polygon, p.x, p.y) ? 1 : 0;
    }
    return count;
}

// The sums are fractions of one: 0.256 is shown as 25.6.
void ShowPercent(QLineEdit* edit, float fraction)
{
    edit->setText(ToQString(Format("%0.1f", {100.0 * fraction})));
}

} // namespace

TFormWeatherDlg::TFormWeatherDlg(QWidget* parent)
    : QDialog(parent), mHolder(std::make_unique<Holder>())
{
    setObjectName("FormWeatherDlg");
    setWindowTitle(ToQString("Zusammenstellung der Wettersituationen"));
    // Customised hints with the title alone leave out the close button, so the dialog is left by
    // its two buttons or by Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(619, 533);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    ListBoxMeteoPolygon = new QListWidget(this);
    ListBoxMeteoPolygon->setObjectName("ListBoxMeteoPolygon");
    ListBoxMeteoPolygon->setFont(fixed);
    CheckListBox = new QListWidget(this);
    CheckListBox->setObjectName("CheckListBox");
    CheckListBox->setFont(fixed);
    // The starting text is set before textChanged is connected, so it triggers no selection here;
    // it is read when an area is first shown.
    EditMinPercent = new QLineEdit("60", this);
    EditMinPercent->setObjectName("EditMinPercent");
    EditMinPercent->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), EditMinPercent));
    ButtonProposal = NamedButton(this, "ButtonProposal", "Vorschlag");
    ButtonAllChecked = NamedButton(this, "ButtonAllChecked", "Alle w\xE4hlen");
    ButtonAllUnchecked = NamedButton(this, "ButtonAllUnchecked", "Alle abw\xE4hlen");
    EditCount = SumField(this, "EditCount");
    EditCountChecked = SumField(this, "EditCountChecked");
    EditDay = SumField(this, "EditDay");
    EditDayChecked = SumField(this, "EditDayChecked");
    EditEve = SumField(this, "EditEve");
    EditEveChecked = SumField(this, "EditEveChecked");
    // The literal is split after \xDC because a hex escape takes every hex digit that follows, and
    // the "be" of the word would be read as part of it.
    ButtonOK = NamedButton(this, "ButtonOK", "\xDC" "bernehmen",
                           "\xDC" "berschreibt die bisherigen Meteosituationen im Browser.");
    ButtonCancel = NamedButton(this, "ButtonCancel", "Abbrechen", "L\xE4sst die Daten im Browser unver\xE4ndert.");

    auto* grid = new QGridLayout(this);
    // The form is never narrower than its heads and buttons need in the language shown.
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->addWidget(Label(this, "LabelMeteoPolygon", "Wettergebiet w\xE4hlen"), 0, 0);
    grid->addWidget(Label(this, "LabelMeteositu", "Wettersituationen w\xE4hlen"), 0, 1, 1, 4);
    grid->addLayout(SituationHeads(this, fixed), 1, 1, 1, 4);
    grid->addWidget(ListBoxMeteoPolygon, 1, 0, 2, 1);
    grid->addWidget(CheckListBox, 2, 1, 1, 4);
    grid->addWidget(Label(this, "LabelMinPercent", "Minimale Abdeckung Tag [%]"), 3, 1);
    grid->addWidget(EditMinPercent, 3, 2);
    grid->addWidget(ButtonProposal, 3, 3);
    grid->addWidget(ButtonAllChecked, 4, 3);
    grid->addWidget(ButtonAllUnchecked, 4, 4);
    grid->addWidget(Label(this, "LabelCount", "Anzahl"), 5, 2);
    grid->addWidget(Label(this, "LabelDayPercent", "Tag [%]"), 5, 3);
    grid->addWidget(Label(this, "LabelEvePercent", "Abend [%]"), 5, 4);
    grid->addWidget(Label(this, "LabelSumChecked", "Summe ausgew\xE4hlt:"), 6, 1);
    grid->addWidget(EditCountChecked, 6, 2);
    grid->addWidget(EditDayChecked, 6, 3);
    grid->addWidget(EditEveChecked, 6, 4);
    grid->addWidget(Label(this, "LabelSumAll", "Summe alle:"), 7, 1);
    grid->addWidget(EditCount, 7, 2);
    grid->addWidget(EditDay, 7, 3);
    grid->addWidget(EditEve, 7, 4);
    grid->addWidget(Label(this, "Label3", "Tag: 09:00 - 17:00"), 8, 1);
    grid->addWidget(Label(this, "Label4", "Abend: 19:00 - 23:00"), 8, 2);
    grid->addWidget(ButtonOK, 9, 3);
    grid->addWidget(ButtonCancel, 9, 4);

    // Only a user's click picks another area: selecting the proposal by code is no click.
    connect(ListBoxMeteoPolygon, &QListWidget::itemClicked, this,
            [this](QListWidgetItem*) { ListBoxMeteoPolygonClick(); });
    // itemChanged also fires when code sets a check state, which is why RefreshList raises
    // mFilling while it fills the list.
    connect(CheckListBox, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { CheckListBoxClickCheck(item); });
    connect(EditMinPercent, &QLineEdit::textChanged, this, [this] { EditMinPercentChange(); });
    // The same handler as for typing: the button applies the unchanged coverage again after ticks
    // were altered by hand.
    connect(ButtonProposal, &QPushButton::clicked, this, [this] { EditMinPercentChange(); });
    connect(ButtonAllChecked, &QPushButton::clicked, this, [this] { ButtonAllCheckedClick(); });
    connect(ButtonAllUnchecked, &QPushButton::clicked, this, [this] { ButtonAllUncheckedClick(); });
    // 1 equals QDialog::Accepted. Cancel uses 2 and not Qt's 0, and done() restores the old state
    // for 2 alone.
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
    RefreshSums();
}

// Defined here, where Holder is complete, as the unique_ptr must be able to delete it.
TFormWeatherDlg::~TFormWeatherDlg() = default;

// Stores the rectangle in the order xmin, ymin, xmax, ymax that ProposedArea relies on. Nothing is
// recomputed until UpdateProjectChange runs.
void TFormWeatherDlg::PrepareProjectMapArea(double xmin, double ymin, double xmax, double ymax)
{
    mArea[0] = xmin;
    mArea[1] = ymin;
    mArea[2] = xmax;
    mArea[3] = ymax;
}

void TFormWeatherDlg::SetImportantPoints(const AV2& muzzles, const AV2& targets,
                                         const AV2& receivers)
{
    mMuzzles = muzzles;
    mTargets = targets;
    mReceivers = receivers;
}

// Runs after the user clicks an area, not when the proposal is selected by code. An empty function
// is allowed.
void TFormWeatherDlg::SetProcedure(std::function<void()> callback)
{
    mProcedure = std::move(callback);
}

// Makes the next load read the files again; until then the present statistics stay in use.
void TFormWeatherDlg::ResetStatsLoaded()
{
    mStatsLoaded = false;
}

// Once loaded, returns true without looking at the folder, so ResetStatsLoaded must come before a
// change of folder. A failure leaves mStatsLoaded false and the next call tries again. The areas
// are linked to the statistics last, when all tables have been read.
bool TFormWeatherDlg::LoadMeteoStatisticsFiles(const std::string& folder)
{
    if (mStatsLoaded)
        return true;
    const std::string dir = platform::WithFinalDelimiter(folder);
    // Statistics copied from Windows keep the case of whoever wrote them.
    std::string found[9];
    int32_t count = 0;
    for (int i = 0; i < 9; ++i) {
        found[i] = platform::FindInputFile(dir + cStatisticsFiles[i]);
        count += platform::EntryExists(found[i]) ? 1 : 0;
    }
    if (count < 9) {
        BoxOK(msg8387.Text() + " \n\r" + dir + " \n\r" + Format(msg8388, {count}),
              msg8386.Text());
        return false;
    }
    const auto inconsistent = [] {
        BoxOK(msg8390.Text(), msg8389.Text());
        return false;
    };
    try {
        mHolder = std::make_unique<Holder>();
        // This reference dies as soon as mHolder is replaced, so the failure paths below must not
        // use it afterwards.
        Holder& h = *mHolder;
        // Cuts the four characters of the extension from the name as found on disk:
        // "Meteogebiete.shp" becomes "Meteogebiete".
        const std::string areaBase = found[1].substr(0, found[1].size() - 4);
        // A reader or the link answering false leaves the statistics as unusable as one that
        // raises.
        if (!h.areas.ReadMeteoAreaShp(areaBase) || !h.statistics.ReadTemperatures(found[3]) ||
            !h.statistics.ReadHumidities(found[4]) || !h.statistics.ReadWindsDay(found[5]) ||
            !h.statistics.ReadWindsEve(found[6]) || !h.statistics.ReadFrequenciesDay(found[7]) ||
            !h.statistics.ReadFrequenciesEve(found[8]) ||
            !h.areas.MakeSortedIndexFrom(h.statistics)) {
            // Drops whatever was half read; the update after it then empties the lists, so no area
            // of an earlier reading stays on screen.
            mHolder = std::make_unique<Holder>();
            UpdateProjectChange();
            return inconsistent();
        }
        // Counted before the update, whose SetRectangle call can change mSelected; the message can
        // then tell how many areas were read although none is left.
        const auto areasRead = static_cast<int64_t>(h.areas.mSelected.size());
        UpdateProjectChange();
        if (mHolder->areas.mSelected.empty())
            BoxOK(Format(msg8497, {areasRead}), msgError.Text());
        // Having no area for the project still counts as loaded: the user has been told and the
        // lists are empty.
        mStatsLoaded = true;
        return true;
    } catch (const std::exception&) {
        mHolder = std::make_unique<Holder>();
        UpdateProjectChange();
        return inconsistent();
    }
}

// Gives a position in mSelected, not an index into mAreas. The area holding the most muzzles,
// targets and receivers wins; if no area holds a point, the largest overlap with the project's
// rectangle decides. The result is 0 even for an empty list, so the caller checks for that first.
int32_t TFormWeatherDlg::ProposedArea() const
{
    const CMeteoAreaShape& areas = mHolder->areas;
    int32_t best = -1;
    int32_t bestCount = 0;
    for (std::size_t k = 0; k < areas.mSelected.size(); ++k) {
        const RMeteoAreaShape& area = areas.mAreas[static_cast<std::size_t>(areas.mSelected[k])];
        ACV2_A polygon;
        for (const CV4& p : area.Points)
            polygon.push_back(CV2_A{p.x, p.y});
        const int32_t n = PointsInside(polygon, mMuzzles) + PointsInside(polygon, mTargets) +
                          PointsInside(polygon, mReceivers);
        // Strictly greater: on a tie the earlier area stays, and an area without points never gets
        // here, which keeps best at -1 for the fallback.
        if (n > bestCount) {
            bestCount = n;
            best = static_cast<int32_t>(k);
        }
    }
    if (best >= 0)
        return best;
    best = 0;
    float largest = 0.0F;
    for (std::size_t k = 0; k < areas.mSelected.size(); ++k) {
        const RMeteoAreaShape& area = areas.mAreas[static_cast<std::size_t>(areas.mSelected[k])];
        // Compares bounding boxes, not outlines. With the project at x 0 to 100 and y 0 to 50 and
        // an area at x 60 to 150 and y 20 to 80, dx is 40, dy is 30 and the overlap 1200.
        const auto dx = static_cast<float>(std::min(area.XMax, mArea[2]) - std::max(area.XMin, mArea[0]));
        const auto dy = static_cast<float>(std::min(area.YMax, mArea[3]) - std::max(area.YMin, mArea[1]));
        // Two negative extents would multiply into a false overlap.
        const float overlap = dx > 0 && dy > 0 ? dx * dy : 0.0F;
        if (overlap > largest) {
            largest = overlap;
            best = static_cast<int32_t>(k);
        }
    }
    return best;
}

void TFormWeatherDlg::UpdateProjectChange()
{
    CMeteoAreaShape& areas = mHolder->areas;
    areas.SetRectangle(mArea[0], mArea[1], mArea[2], mArea[3]);
    ListBoxMeteoPolygon->clear();
    // The rows are added in the order of mSelected; all later lookups by row depend on this.
    for (int32_t a : areas.mSelected)
        ListBoxMeteoPolygon->addItem(
            QString::number(areas.mAreas[static_cast<std::size_t>(a)].Index));
    if (areas.mSelected.empty()) {
        // No area, no table of "area 0": nothing to choose from.
        mHolder->situations = CMeteoSituationsList();
        RefreshList();
        return;
    }
    const int32_t row = ProposedArea();
    ListBoxMeteoPolygon->setCurrentRow(row);
    // Selecting a row by code emits no itemClicked, so the area has to be shown explicitly.
    ShowArea(row);
}

// Builds the situations of the area anew and ticks them by the minimum coverage, so ticks made by
// hand for the previous area are lost.
void TFormWeatherDlg::ShowArea(int32_t row)
{
    Holder& h = *mHolder;
    // An area without a statistics row would otherwise keep the last area's situations.
    if (!h.situations.MakeSituationsTable(row, h.areas, h.statistics))
        h.situations = CMeteoSituationsList();
    SelectFromMinimumCoverage();
    RefreshList();
}

// Changes the ticks in the situations but not on screen; callers follow it with RefreshList. The
// coverage is passed on in percent, 60 for "60", unlike the sums, which are fractions.
void TFormWeatherDlg::SelectFromMinimumCoverage()
{
    // The edit takes digits only; an empty text is 0.
    double percent = 0.0;
    if (!ScreenTextToFloat(FromQString(EditMinPercent->text()), percent))
        percent = 0.0;
    mHolder->situations.SetSelections(static_cast<float>(percent));
}

void TFormWeatherDlg::RefreshList()
{
    const Astring texts = mHolder->situations.GetSituationTexts();
    const Aboolean flags = mHolder->situations.GetSituationSelections();
    RefreshSums();
    // Without this flag every check state set below would come back through CheckListBoxClickCheck
    // as if the user had clicked.
    mFilling = true;
    CheckListBox->clear();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Given the list as parent, the item appends itself and belongs to the list, whose clear()
        // deletes it.
        auto* item = new QListWidgetItem(ToQString(texts[k]), CheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A text without a matching flag is shown unticked instead of reading past the end of the
        // flags.
        item->setCheckState(k < flags.size() && flags[k] ? Qt::Checked : Qt::Unchecked);
    }
    mFilling = false;
}

void TFormWeatherDlg::RefreshSums()
{
    float selectedDay = 0, totalDay = 0, selectedEve = 0, totalEve = 0;
    int32_t selectedCount = 0;
    mHolder->situations.GetSums(selectedDay, totalDay, selectedEve, totalEve, selectedCount);
    EditCount->setText(QString::number(mHolder->situations.mSituations.size()));
    EditCountChecked->setText(QString::number(selectedCount));
    ShowPercent(EditDayChecked, selectedDay);
    ShowPercent(EditEveChecked, selectedEve);
    ShowPercent(EditDay, totalDay);
    ShowPercent(EditEve, totalEve);
}

void TFormWeatherDlg::ListBoxMeteoPolygonClick()
{
    const int row = ListBoxMeteoPolygon->currentRow();
    if (row < 0)
        return;
    // The area is shown before the callback runs, so the callback already finds the new situations
    // and outline.
    ShowArea(row);
    if (mProcedure)
        mProcedure();
}

void TFormWeatherDlg::CheckListBoxClickCheck(QListWidgetItem* item)
{
    if (mFilling || item == nullptr)
        return;
    // The row serves as the situation's display position. Just the sums are refreshed: rebuilding
    // the list here would delete the item whose signal is still being handled.
    mHolder->situations.SetSelection(CheckListBox->row(item), item->checkState() == Qt::Checked);
    RefreshSums();
}

void TFormWeatherDlg::ButtonAllCheckedClick()
{
    // All ticks are set in the situations first and the list is redrawn once at the end.
    const auto n = static_cast<int32_t>(mHolder->situations.mSituations.size());
    for (int32_t k = 0; k < n; ++k)
        mHolder->situations.SetSelection(k, true);
    RefreshList();
}

void TFormWeatherDlg::ButtonAllUncheckedClick()
{
    const auto n = static_cast<int32_t>(mHolder->situations.mSituations.size());
    for (int32_t k = 0; k < n; ++k)
        mHolder->situations.SetSelection(k, false);
    RefreshList();
}

// Runs at each change of the text, so typing 60 into an empty field first applies 6 and then 60.
// Ticks set by hand are overwritten.
void TFormWeatherDlg::EditMinPercentChange()
{
    SelectFromMinimumCoverage();
    RefreshList();
}

// Hands out the ticked situations in the order of the list on screen, which DisplayToIndex maps to
// the stored order. The result is empty when nothing is ticked.
void TFormWeatherDlg::GetMeteoSituations(AMeteoSituation& situations) const
{
    situations.clear();
    const CMeteoSituationsList& list = mHolder->situations;
    const auto n = static_cast<int32_t>(list.mSortIndex.size());
    for (int32_t k = 0; k < n; ++k) {
        const RMeteoSituation& s = list.mSituations[static_cast<std::size_t>(list.DisplayToIndex(k))];
        if (s.Selected)
            situations.push_back(s);
    }
}

// Leaves the polygon empty when no row is current or an index is out of range, so the caller must
// expect an outline without points.
void TFormWeatherDlg::GetSelecedAreaPolygon(AV2& polygon) const
{
    polygon.clear();
    const int row = ListBoxMeteoPolygon->currentRow();
    const CMeteoAreaShape& areas = mHolder->areas;
    if (row < 0 || static_cast<std::size_t>(row) >= areas.mSelected.size())
        return;
    const int32_t a = areas.mSelected[static_cast<std::size_t>(row)];
    if (a < 0 || static_cast<std::size_t>(a) >= areas.mAreas.size())
        return;
    for (const CV4& p : areas.mAreas[static_cast<std::size_t>(a)].Points)
        polygon.push_back(CV2{p.x, p.y});
}

// Qt calls this for Escape and would end with 0; sending it through 2 makes it restore the old
// state just as Cancel does.
void TFormWeatherDlg::reject()
{
    done(2);
}

void TFormWeatherDlg::done(int result)
{
    // A cancelled dialog leaves nothing behind: the next opening shows the area, the minimum
    // coverage and the ticks it showed when it opened.
    if (result == 2)
        RestoreShown();
    // Emptied on OK as well, so that a later cancel cannot bring back the state of an earlier
    // opening.
    mHolder->shown.reset();
    QDialog::done(result);
}

void TFormWeatherDlg::KeepShown()
{
    mHolder->shown = Holder::Shown{mHolder->situations, ListBoxMeteoPolygon->currentRow(), EditMinPercent->text()};
}

void TFormWeatherDlg::RestoreShown()
{
    if (!mHolder->shown)
        return;
    const Holder::Shown& shown = *mHolder->shown;
    mHolder->situations = shown.situations;
    {
        // The coverage typed back must not check the situations anew.
        const QSignalBlocker block(EditMinPercent);
        EditMinPercent->setText(shown.minPercent);
    }
    // The row is set without ShowArea, which would rebuild the table and replace the restored
    // ticks by those of the minimum coverage.
    ListBoxMeteoPolygon->setCurrentRow(shown.row);
    RefreshList();
}

void TFormWeatherDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance after minimising. Taking the
    // snapshot then would overwrite the state Cancel has to return to.
    if (!event->spontaneous())
        KeepShown();
    PlaceCentredOnScreen(*this);
}
