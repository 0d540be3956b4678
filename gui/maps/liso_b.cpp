/*
 * Holds the project's height model and draws contour lines of it over the map picture, with a
 * small dialog for choosing the level. Load must succeed before heights, extent or contours can be
 * asked for. ShowContourDialog passes DrawLevel to the dialog, which calls it once on opening and
 * again after each step; each call repaints the picture and draws one level on top. HeightAt and
 * TraceContours measure from the same truncated south-west corner, so that the lines agree with
 * the heights read at a point.
 */
#include "gui/maps/liso_b.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "formats/ProjectText.h"
#include "foundation/UiServices.h"
#include "foundation/procs.h"
#include "gui/core/base_b.h"
#include "gui/core/dtm_map_b.h"
#include "gui/core/isolines_b.h"
#include "gui/dataentry/BoxGuard.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/WindowTitleWidth.h"
#include "gui/maps/BigMap.h"

// One dialog serves the whole program; ShowIsoDialog makes it on first use and fills it anew on
// each call.
TIsoDlg* gIsoDialog = nullptr;

namespace {

// Turns the dialog's plain callback with its data pointer back into a call on the object.
void DrawLevel(void* data, double level)
{
    static_cast<CLiso*>(data)->DrawContourAt(level);
}

// Callers round before they call, so this only drops the decimals. Step relies on it, since it
// reads the level back from the label as a whole number.
std::string Whole(double v)
{
    return FormatFixed(v, 0);
}

} // namespace

CLiso::CLiso(CBigMap& picture) : mPicture(picture)
{
}

CLiso::~CLiso() = default;

// Both conditions are needed: after a failed read a model object may exist while mLoaded is false.
void CLiso::Need() const
{
    if (!mLoaded || mModel == nullptr)
        ThrowCode(cCodeMapState);
}

// Picks the reader by file kind and reports no failure itself: callers find out through Loaded()
// or through the code that Need throws. The old model is given up even if the new file cannot be
// read.
void CLiso::Load(const std::string& fileName)
{
    mLoaded = false;
    try {
        if (CAsciiGridMap::IsAsciiGrid(fileName))
            mModel = std::make_unique<CAsciiGridMap>();
        else
            mModel = std::make_unique<CDhmNewMap>();
        mModel->Read(fileName);
        mModel->ReplaceNoData();
        // Set only after the no-data values are replaced, so that a model counts as loaded only
        // when fully prepared.
        mLoaded = true;
    } catch (...) {
        mLoaded = false;
    }
}

void CLiso::GetExtent(double& xMin, double& yMax, double& xMax, double& yMin) const
{
    Need();
    // Edges are cut to whole metres, 600012.5 to 600012. HeightAt and TraceContours cut the corner
    // likewise and have to change together with this.
    xMin = std::trunc(mModel->west());
    yMax = std::trunc(mModel->north());
    xMax = std::trunc(mModel->east());
    yMin = std::trunc(mModel->south());
}

double CLiso::HeightAt(const CV2& p) const
{
    Need();
    const RGridSize size = mModel->size();
    const double dx = p.x - std::trunc(mModel->west());
    const double dy = p.y - std::trunc(mModel->south());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The edges themselves are outside: with 101 columns of 10 m, dx must lie strictly between 0
    // and 1000. Written as a negated condition, it also catches NaN coordinates, for which each
    // comparison is false.
    if (!(0 < dx && dx < (size.nx - 1) * size.cell && 0 < dy && dy < size.lastRow * size.cell))
        return nan;
    // A grid whose heights stand for cell centres has no node within half a cell of the
    // west and south edges: no height there, rather than an error box for a click.
    try {
        return mModel->ExactH(dx, dy);
    } catch (const CErr& e) {
        // Only the outside error becomes "no height"; other errors go on to the caller.
        if (e.Code() == cErrDhmOutside)
            return nan;
        throw;
    }
}

void CLiso::TraceContours(double level, std::vector<AV2>& lines) const
{
    Need();
    lines.clear();
    const RGridSize size = mModel->size();
    const AReal& heights = mModel->heights();
    CIsoLines tracer;
    // The tracer works in doubles and returns its points in grid units, counted in cells from the
    // first node.
    tracer.Compute(std::vector<double>(heights.begin(), heights.end()), size, level, lines);
    // Node c lies where HeightAt reads it: half a cell further in while the heights stand
    // for cell centres, so that the lines pass through the heights the marker shows.
    const double x0 = std::trunc(mModel->west()) + mModel->halfShift();
    const double y0 = std::trunc(mModel->south()) + mModel->halfShift();
    for (AV2& line : lines)
        for (CV2& q : line) {
            // For example, column 3.5 with cells of 25 m, west edge 1000 and a half shift of 12.5
            // gives 87.5 + 1012.5 = 1100.
            q.x = q.x * size.cell + x0;
            q.y = q.y * size.cell + y0;
        }
}

// Draws a single level. Without a model it returns silently instead of throwing, unlike the
// methods that call Need.
void CLiso::DrawContourAt(double level)
{
    if (!mLoaded || mModel == nullptr)
        return;
    // Repainting removes the contour of the previous level. It has to come before the drawing
    // below, which it would otherwise wipe out.
    mPicture.Redraw();
    std::vector<AV2> lines;
    TraceContours(level, lines);
    int32_t originX = 0, originY = 0;
    double scaleX = 0, scaleY = 0;
    mPicture.GetTransform(originX, scaleX, originY, scaleY);
    // The painter given to ShowContourDialog goes first; the picture's own is used when none was
    // given.
    QPainter* canvas = mCanvas != nullptr ? mCanvas : mPicture.Canvas();
    if (canvas == nullptr)
        return;
    canvas->setPen(QPen(QColor(Qt::red), 2));
    // Lines are clipped in doubles to a little more than the view, so that far points
    // never overflow the pixel conversion and what lies in the view is drawn unchanged.
    const double w = mPicture.View() != nullptr ? mPicture.View()->width() : 0;
    const double h = mPicture.View() != nullptr ? mPicture.View()->height() : 0;
    for (const AV2& line : lines) {
        if (line.empty())
            ThrowErr(cErrNoStartMark, "liso_b", 56);
        for (size_t i = 1; i < line.size(); ++i) {
            // The added half makes the later truncation round to the nearest pixel within the
            // view: 120.6 becomes 121.1 and then 121.
            double ax = scaleX * line[i - 1].x + 0.5 + originX, ay = scaleY * line[i - 1].y + 0.5 + originY;
            double bx = scaleX * line[i].x + 0.5 + originX, by = scaleY * line[i].y + 0.5 + originY;
            if (!ClipSegment(ax, ay, bx, by, -10, -10, w + 10, h + 10))
                continue;
            canvas->drawLine(PixelCoord(std::trunc(ax)), PixelCoord(std::trunc(ay)), PixelCoord(std::trunc(bx)),
                             PixelCoord(std::trunc(by)));
        }
    }
    // The lines were painted into the bitmap outside the picture's own paint, so the widget must
    // be told to show them.
    if (mPicture.View() != nullptr)
        mPicture.View()->update();
}

// Returns only when the dialog is closed, as it runs modally.
void CLiso::ShowContourDialog(QPainter* canvas)
{
    Need();
    mCanvas = canvas;
    ShowIsoDialog(&DrawLevel, this, *mModel);
}

// ---------------------------------------------------------------------------------------

TIsoDlg::TIsoDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("IsoDlg");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    const auto label = [this](const char* name, const QString& text, bool bold) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(name);
        return b;
    };
    Label1 = label("Label1", "min [m]:", false);
    Label2 = label("Label2", "max [m]:", false);
    Label3 = label("Label3", "h [m]:", false);
    lblMin = label("lblMin", QString(), true);
    lblMax = label("lblMax", QString(), true);
    lblH = label("lblH", QString(), true);
    lblW = label("lblW", QString(), true);
    lblN = label("lblN", QString(), true);
    lblO = label("lblO", QString(), true);
    lblS = label("lblS", QString(), true);
    Button1 = button("Button1", "+ 10m");
    Button2 = button("Button2", "- 10m");
    Button3 = button("Button3", "+ 1m");
    Button4 = button("Button4", "- 1m");
    OKBtn = button("OKBtn", "Schliessen");
    // Enter raises the level by 10 m instead of closing the dialog, unless another button has the
    // focus.
    Button1->setDefault(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblN, 0, 1, Qt::AlignCenter);
    grid->addWidget(lblW, 1, 0);
    grid->addWidget(lblO, 1, 2);
    grid->addWidget(lblS, 2, 1, Qt::AlignCenter);
    grid->addWidget(Label1, 3, 0);
    grid->addWidget(lblMin, 3, 1);
    grid->addWidget(Label2, 4, 0);
    grid->addWidget(lblMax, 4, 1);
    grid->addWidget(Label3, 5, 0);
    grid->addWidget(lblH, 5, 1);
    grid->addWidget(Button1, 6, 0);
    grid->addWidget(Button2, 6, 1);
    grid->addWidget(Button3, 7, 0);
    grid->addWidget(Button4, 7, 1);
    grid->addWidget(OKBtn, 8, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    KeepTitleWhole(*this);
    connect(Button1, &QPushButton::clicked, this, [this] { Step(10); });
    connect(Button2, &QPushButton::clicked, this, [this] { Step(-10); });
    connect(Button3, &QPushButton::clicked, this, [this] { Step(1); });
    connect(Button4, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
}

// The label holds the current level; there is no separate variable. The sum is formed in 64 bits,
// so 2147483647 + 10 is caught by the range check instead of overflowing, and unreadable text is
// sent to the same check as INT64_MAX.
void TIsoDlg::Step(int32_t delta)
{
    const std::string text = FromQString(lblH->text());
    int32_t level = 0;
    // A level that is no whole number of 32 bits (the mean of a model with an undeclared
    // no-data value of -3.4E38, say) cannot be stepped: the level stays.
    const int64_t stepped =
        ReadCellWhole(text, level) == EProjectNumber::Number ? int64_t{level} + delta : int64_t{INT64_MAX};
    if (stepped < INT32_MIN || stepped > INT32_MAX) {
        NoNumberBox();
        return;
    }
    level = static_cast<int32_t>(stepped);
    lblH->setText(QString::number(level));
    if (mCallback != nullptr)
        mCallback(mData, level);
}

TIsoDlg* IsoDialog()
{
    return gIsoDialog;
}

// Fills the dialog from the model, draws the starting level and then blocks until the dialog is
// closed. Callback and data are set first, since the step buttons use them.
void ShowIsoDialog(TIsoLevelFunc callback, void* data, const CDhmNewMap& model)
{
    if (gIsoDialog == nullptr)
        gIsoDialog = new TIsoDlg(nullptr);
    TIsoDlg& dlg = *gIsoDialog;
    dlg.mCallback = callback;
    dlg.mData = data;
    dlg.lblW->setText(ToQString(Whole(std::trunc(model.west()))));
    dlg.lblN->setText(ToQString(Whole(std::trunc(model.north()))));
    dlg.lblO->setText(ToQString(Whole(std::trunc(model.east()))));
    dlg.lblS->setText(ToQString(Whole(std::trunc(model.south()))));
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (double v : model.heights()) {
        if (std::isnan(v))
            continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With no usable height the limits are still infinite; both become 0, so that the labels and
    // the level stay finite.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        lo = hi = 0;
    dlg.lblMin->setText(ToQString(Whole(std::floor(lo + 0.5))));
    dlg.lblMax->setText(ToQString(Whole(std::floor(hi + 0.5))));
    // The middle of the height range, rounded to the nearest ten: 412 and 655 give 53.35, rounded
    // to 53, so the level is 530.
    const double level = std::floor((lo + hi) * 0.05 + 0.5) * 10;
    dlg.lblH->setText(ToQString(Whole(level)));
    // Called before exec, so that the first contour is already on the map when the dialog appears.
    if (callback != nullptr)
        callback(data, level);
    dlg.setWindowTitle(ToQString(msg8496.Text()));
    dlg.OKBtn->setText(ToQString(msg8403.Text()));
    dlg.exec();
}
