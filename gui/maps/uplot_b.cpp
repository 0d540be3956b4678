/*
 * Paints x-y data into a QImage and shows it through a QLabel that fills the panel. Series and
 * single points are only collected at first; Plot derives the data range from them and paints,
 * while a resize starts a delay whose end paints the same data again at the new size. RPlotFrame
 * turns data into pixels and recomputes its factors only when marked dirty, so code that changes
 * its range, size or axis kind must set that mark. The axis type has to be set before Plot, since
 * painting reads it. The dialog at the end is a thin shell that keeps one such panel as large as
 * itself.
 */
#include "gui/maps/uplot_b.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

#include "gui/core/CheckedMath.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/WindowTitleWidth.h"

namespace {

// Tick positions of the logarithmic x axis. TickLabel rounds to whole numbers, so 31.5 is written
// as 32.
constexpr double kOctaves[] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000};

Qt::PenStyle QtPen(TPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// The clamp keeps the cast within int32_t: a huge or infinite coordinate ends at 2e9 in size,
// where converting it directly would be undefined.
int32_t Trunc(double v)
{
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2.0e9, 2.0e9));
}

// Draws with the pen the caller has set and leaves the brush empty. An odd style enlarges the
// shape and then continues as the even one below it; styles from 10 on are filled versions of the
// shapes 0 to 8. Style 13, for example, sets b = 3 and c = 4, becomes 12, gets a filled brush and
// ends as 2, a large filled square.
void Marker(QPainter& p, int32_t x, int32_t y, int32_t style)
{
    if (style < 0 || style >= 20)
        return;
    int32_t a = 1, b = 2, c = 3;
    if (style % 2 == 1) {
        a = 2, b = 3, c = 4;
        --style;
    }
    if (style >= 10) {
        p.setBrush(p.pen().color());
        // A filled upright cross would look like the open one, so 16 is not reduced to 6 but keeps
        // its own case, a filled disc smaller than that of style 10.
        if (style != 16)
            style -= 10;
    } else {
        p.setBrush(Qt::NoBrush);
    }
    switch (style) {
    case 0:
        // QRect built from two points includes both corners, hence the -1: with b = 2 and c = 3
        // the box runs from x - 2 to x + 2 and is centred on the point.
        p.drawEllipse(QRect(QPoint(x - b, y - b), QPoint(x + c - 1, y + c - 1)));
        break;
    case 2:
        p.drawRect(QRect(QPoint(x - b, y - b), QPoint(x + c - 1, y + c - 1)));
        break;
    case 4: {
        const QPoint diamond[] = {{x, y + c}, {x + c, y}, {x, y - c}, {x - c, y}};
        p.drawPolygon(diamond, 4);
        break;
    }
    case 6:
        p.drawLine(x, y + b, x, y - c);
        p.drawLine(x + b, y, x - c, y);
        break;
    case 8:
        p.drawLine(x - b, y - b, x + c, y + c);
        p.drawLine(x - b, y + b, x + c, y - c);
        break;
    case 16:
        p.drawEllipse(QRect(QPoint(x - a, y - a), QPoint(x + b - 1, y + b - 1)));
        break;
    default:
        break;
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

void RPlotFrame::Extend(double x, double y)
{
    if (!hasRange) {
        xMin = xMax = x;
        yMin = yMax = y;
        hasRange = true;
    } else {
        // The minimum is at most the maximum here, so a value below the one cannot also lie above
        // the other, and one test of the pair is enough.
        if (x < xMin)
            xMin = x;
        else if (x > xMax)
            xMax = x;
        if (y < yMin)
            yMin = y;
        else if (y > yMax)
            yMax = y;
    }
    dirty = true;
}

void RPlotFrame::Update()
{
    if (!dirty)
        return;
    // Cleared before the checks, so an invalid result is remembered too and not worked out again
    // for each point.
    dirty = false;
    const double pw = width - cLeft - cRight;
    const double ph = height - cTop - cBottom;
    // Needs a range of some width on both axes, more than 20 pixels each way between the margins,
    // and for a logarithmic axis positive x values. These conditions also keep the divisions below
    // from a zero divisor.
    valid = hasRange && pw > 20 && ph > 20 && xMax != xMin && yMax != yMin &&
            (!logX || (xMin > 0 && xMax > xMin));
    if (!valid)
        return;
    if (logX) {
        scaleX = pw / (checked::Log(xMax) - checked::Log(xMin));
        originX = Trunc(cLeft - checked::Log(xMin) * scaleX);
    } else {
        scaleX = pw / (xMax - xMin);
        originX = Trunc(cLeft - xMin * scaleX);
    }
    // Negative because pixel rows count downwards. With height 260 and y from 10 to 30 the area is
    // 200 pixels high, scaleY is -10 and originY is 30 + 300 = 330; so y = 30 lands on row 30 and
    // y = 10 on row 230.
    scaleY = -ph / (yMax - yMin);
    originY = Trunc(cTop - yMax * scaleY);
}

void RPlotFrame::ToPixel(double x, double y, int32_t& px, int32_t& py)
{
    Update();
    // Written as a negation so that a NaN is turned away together with zero and negative x before
    // the logarithm is taken.
    if (!valid || (logX && !(x > 0))) {
        px = py = 0;
        return;
    }
    const double X = logX ? checked::Log(x) : x;
    px = Trunc(originX + X * scaleX + 0.5);
    py = Trunc(originY + y * scaleY + 0.5);
}

bool LinearTicks(double vMin, double vMax, std::vector<double>& ticks, int32_t& p)
{
    ticks.clear();
    p = 0;
    // The negated comparison also rejects NaN limits.
    if (!(vMax > vMin) || !std::isfinite(vMin) || !std::isfinite(vMax))
        return false;
    // A third of the range is rounded down to a power of ten, which gives at least three and fewer
    // than thirty steps. For 0 to 1234 the third is 411.3, so e = 2 and the step is 100.
    const int32_t e = static_cast<int32_t>(std::floor(checked::Log10((vMax - vMin) / 3)));
    const double step = checked::Pow(10.0, e);
    // Floor, not integer division, which would round negative exponents towards zero: for 0 to
    // 0.5, e is -1 and p must become -3, so that the tick 0.1 reads 100 with the prefix m.
    p = static_cast<int32_t>(std::floor(e / 3.0)) * 3;
    // Ticks as whole multiples of the step, so that no sum drifts past vMax. The quotients
    // get a tolerance of 1e-9 steps: 0.3 / 0.1 is 2.9999999999999996 and 3 * 0.1 lies above
    // 0.3, yet 0.3 is a tick. The count is taken first, as an integer: a running k beyond
    // 2^53 would no longer grow by adding 1, and the loop would not end.
    const double first = std::ceil(vMin / step - 1e-9);
    const double last = std::floor(vMax / step + 1e-9);
    // Catches a NaN as well, and bounds the count before it is cast to an integer. The result is
    // then true with an empty tick list, so callers must not take true to mean that there are
    // ticks.
    if (!(last >= first) || last - first > 1000)
        return true;
    const int32_t count = static_cast<int32_t>(last - first) + 1;
    for (int32_t i = 0; i < count; ++i)
        ticks.push_back((first + i) * step);
    return true;
}

std::string SiPrefix(int32_t p)
{
    switch (p) {
    case -15: return "f";
    case -12: return "p";
    case -9: return "n";
    case -6: return "u";
    case -3: return "m";
    case 0: return "";
    case 3: return "k";
    case 6: return "M";
    case 9: return "G";
    default: return "1e" + std::to_string(p);
    }
}

std::string TickLabel(double v, int32_t p)
{
    // Floor of v + 0.5 sends halves upward on both sides of zero: 2.5 gives 3 and -2.5 gives -2,
    // where std::round would give -3.
    const double scaled = std::floor(v * checked::Pow(10.0, -p) + 0.5);
    return std::to_string(static_cast<long long>(scaled));
}

TUplot_b::TUplot_b(QWidget* owner) : QWidget(owner)
{
    setObjectName("Uplot");
    mTimer = new QTimer(this);
    mTimer->setSingleShot(true);
    mTimer->setInterval(250);
    connect(mTimer, &QTimer::timeout, this, [this] { start_paint(mTimer); });
}

// Drops the data, units and note but keeps the axis type. The picture last painted stays visible
// until the next painting.
void TUplot_b::Clear()
{
    mLines.clear();
    mPoints.clear();
    mXUnit.clear();
    mYUnit.clear();
    mNote.clear();
    mFrame.hasRange = false;
    mFrame.dirty = true;
}

void TUplot_b::Add(const AV2& points, TPenStyle pen, TColor color)
{
    mLines.push_back(CLine{points, false, CPstyle{}, pen, color});
}

void TUplot_b::Add(const AV2& points, CPstyle marker, TColor color)
{
    mLines.push_back(CLine{points, true, marker, psSolid, color});
}

void TUplot_b::Add(double x, double y, CPstyle marker, TColor color)
{
    mPoints.push_back(CPoint{CV2{x, y}, marker, color});
}

void TUplot_b::Add(const CV2& p, CPstyle marker, TColor color)
{
    mPoints.push_back(CPoint{p, marker, color});
}

// Accepts any value; one other than 0 or 1 is refused only in paint_, and only when there is a
// series to draw.
void TUplot_b::SetType(TPlotType type)
{
    mType = type;
    mFrame.logX = type == 1;
    mFrame.dirty = true;
}

void TUplot_b::Plot(const std::string& xUnit, const std::string& yUnit)
{
    mXUnit = xUnit;
    mYUnit = yUnit;
    mFrame.hasRange = false;
    for (const CLine& line : mLines) {
        // An empty series never reaches Extend, so the reset of the range is marked here for
        // Update to notice.
        mFrame.dirty = true;
        for (const CV2& p : line.points)
            mFrame.Extend(p.x, p.y);
    }
    for (const CPoint& point : mPoints)
        mFrame.Extend(point.position.x, point.position.y);
    paint_();
}

// Replaces the label when the panel size has changed and hands that size to the frame. This is the
// only place where the frame learns its width and height, so it must run before any pixel is
// computed.
void TUplot_b::CreateDestImage()
{
    if (mImage != nullptr && mImage->size() == size())
        return;
    delete mImage;
    mImage = new QLabel(this);
    mImage->setGeometry(0, 0, width(), height());
    mImage->show();
    mFrame.width = width();
    mFrame.height = height();
    mFrame.dirty = true;
}

void TUplot_b::paint_()
{
    CreateDestImage();
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    mPicture = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    mPicture.fill(Qt::white);
    mDrawnTexts.clear();
    QPainter p(&mPicture);
    QFontMetrics fm(p.font());
    const auto textWidth = [&](const std::string& t) { return fm.horizontalAdvance(ToQString(t)); };
    // Takes the top edge of the text, while QPainter expects the baseline, hence the added ascent.
    // Both lambdas hold fm by reference, so the smaller font chosen further down also counts for
    // their later calls.
    const auto drawText = [&](int32_t left, int32_t top, const std::string& t) {
        p.drawText(left, top + fm.ascent(), ToQString(t));
        mDrawnTexts.push_back({QRect(left, top, textWidth(t), fm.height()), t});
    };
    // Axes, series and single points all depend on there being at least one series; with single
    // points alone the picture stays white apart from a note.
    if (!mLines.empty()) {
        p.setPen(QPen(Qt::black, 0));
        mFrame.Update();
        const auto pixel = [this](double x, double y) {
            int32_t px = 0, py = 0;
            mFrame.ToPixel(x, y, px, py);
            return QPoint(px, py);
        };
        // The series' polyline: nothing for an invalid transform, a cross for one point.
        const auto polyline = [&](const AV2& points) {
            if (points.empty() || !mFrame.valid)
                return;
            if (points.size() == 1) {
                const QPoint q = pixel(points[0].x, points[0].y);
                Marker(p, q.x(), q.y(), 8);
                return;
            }
            QPolygon poly;
            for (const CV2& v : points)
                poly << pixel(v.x, v.y);
            p.drawPolyline(poly);
            p.drawPoint(poly.back());
        };
        // The frame is a closed polyline through the corners of the data range, drawn first so
        // that the series lie over it.
        polyline({{mFrame.xMin, mFrame.yMin}, {mFrame.xMax, mFrame.yMin}, {mFrame.xMax, mFrame.yMax},
                  {mFrame.xMin, mFrame.yMax}, {mFrame.xMin, mFrame.yMin}});
        if (mType != 0 && mType != 1)
            ThrowCode(cCodePlotMode);
        const int32_t W = mFrame.width;
        const int32_t H = mFrame.height;
        // The ticks, labels and units of both axes.
        std::vector<double> xTicks;
        int32_t px = 0;
        std::string xUnit = mXUnit;
        // The octave axis has fixed ticks and shows Hz whatever unit Plot was given. On a linear
        // axis the prefix goes before the unit: 0 to 5000 with "m" gives the labels 0 to 5 and
        // "km".
        if (mType == 1) {
            xTicks.assign(std::begin(kOctaves), std::end(kOctaves));
            xUnit = "Hz";
        } else if (LinearTicks(mFrame.xMin, mFrame.xMax, xTicks, px) && px != 0) {
            xUnit = SiPrefix(px) + mXUnit;
        }
        std::vector<double> yTicks;
        int32_t py = 0;
        std::string yUnit = mYUnit;
        if (LinearTicks(mFrame.yMin, mFrame.yMax, yTicks, py) && py != 0)
            yUnit = SiPrefix(py) + mYUnit;
        // The labels are written in the margins around the plot area: the font is made
        // smaller until the widest y label (and the y unit) fits left of the axis, the x unit
        // right of the area and a line of text below it.
        QFont font = p.font();
        // The limits repeat the offsets used when writing: y texts end 7 pixels left of the axis,
        // x texts start 6 below it, and the x unit is centred on the right end of the area, so
        // only half of it reaches into the right margin.
        const auto fits = [&](const QFontMetrics& m) {
            int32_t widest = m.horizontalAdvance(ToQString(yUnit));
            for (double t : yTicks)
                widest = std::max<int32_t>(widest, m.horizontalAdvance(ToQString(TickLabel(t, py))));
            return widest + 7 <= RPlotFrame::cLeft &&
                   Trunc(m.horizontalAdvance(ToQString(xUnit)) * 0.5 + 0.5) <= RPlotFrame::cRight &&
                   m.height() + 6 <= RPlotFrame::cBottom;
        };
        // Goes down one pixel at a time and stops at 6, which is then used even if the texts still
        // do not fit.
        for (int32_t size = QFontInfo(font).pixelSize(); size > 6 && !fits(QFontMetrics(font));) {
            font.setPixelSize(--size);
        }
        p.setFont(font);
        fm = QFontMetrics(font);
        // The x axis.
        const QPoint p0 = pixel(mFrame.xMin, mFrame.yMin);
        const int32_t hw = Trunc(textWidth(xUnit) * 0.5 + 0.5);
        drawText(W - RPlotFrame::cRight - hw, p0.y() + 6, xUnit);
        // A label is written only where it keeps a gap to the last one written, measured
        // between their edges: four-digit labels a tick apart would otherwise run together.
        constexpr int32_t cLabelGap = 5;
        int32_t lastRight = 0;
        for (double t : xTicks) {
            const QPoint q = pixel(t, mFrame.yMin);
            p.drawLine(q.x(), q.y(), q.x(), q.y() + 4);
            const std::string label = mType == 1 ? TickLabel(t, 0) : TickLabel(t, px);
            const int32_t width = textWidth(label);
            const int32_t left = q.x() - Trunc(width * 0.5 + 0.5);
            // The tick mark is drawn in any case; only the label may be left out. The second
            // condition keeps the gap to the unit: with W = 465 and hw = 6 the unit starts at 439,
            // so a label must end by 434.
            if (left >= lastRight + cLabelGap && left + width + cLabelGap <= W - RPlotFrame::cRight - hw) {
                drawText(left, q.y() + 6, label);
                lastRight = left + width;
            }
        }
        // The y axis.
        const int32_t hh = Trunc(fm.height() * 0.5 + 0.5);
        const QPoint p1 = pixel(mFrame.xMin, mFrame.yMax);
        drawText(p1.x() - 7 - textWidth(yUnit), RPlotFrame::cTop - hh, yUnit);
        // The y ticks rise in value and so move up the picture, and limit follows as the bound for
        // the next label. With half = 7 a label at row 200 sets limit to 186, and the next one
        // must lie above row 174. The other condition keeps labels clear of the unit at the top of
        // the axis.
        int32_t limit = H - RPlotFrame::cBottom;
        for (double t : yTicks) {
            const QPoint q = pixel(mFrame.xMin, t);
            p.drawLine(q.x(), q.y(), q.x() - 4, q.y());
            const std::string label = TickLabel(t, py);
            const int32_t half = Trunc(fm.height() * 0.5 + 0.5);
            if (q.y() < limit - half - 5 && RPlotFrame::cTop + hh + half + 5 < q.y()) {
                drawText(q.x() - 7 - textWidth(label), q.y() - half, label);
                limit = q.y() - 2 * half;
            }
        }
        for (const CLine& line : mLines) {
            QPen pen = p.pen();
            pen.setColor(ToQColor(line.color));
            p.setPen(pen);
            if (line.markers) {
                if (mFrame.valid)
                    for (const CV2& v : line.points) {
                        const QPoint q = pixel(v.x, v.y);
                        Marker(p, q.x(), q.y(), line.marker);
                    }
            } else {
                pen.setStyle(QtPen(line.pen));
                p.setPen(pen);
                polyline(line.points);
                // Each series starts from the painter's current pen, so a dash style or psClear
                // left in place would carry over to the markers that follow.
                pen.setStyle(Qt::SolidLine);
                p.setPen(pen);
            }
        }
        for (const CPoint& point : mPoints) {
            QPen pen = p.pen();
            pen.setColor(ToQColor(point.color));
            p.setPen(pen);
            const QPoint q = pixel(point.position.x, point.position.y);
            Marker(p, q.x(), q.y(), point.marker);
        }
        QPen pen = p.pen();
        pen.setColor(Qt::black);
        p.setPen(pen);
    }
    // Outside the block for the series, so that a note also shows on a plot with nothing to draw.
    if (!mNote.empty()) {
        // Centred in the plot area, in the default font, wrapped at blanks where it is wider.
        p.setFont(QFont());
        p.setPen(QPen(Qt::black, 0));
        const QRect area(RPlotFrame::cLeft, RPlotFrame::cTop, width() - RPlotFrame::cLeft - RPlotFrame::cRight,
                         height() - RPlotFrame::cTop - RPlotFrame::cBottom);
        constexpr int cFlags = Qt::AlignCenter | Qt::TextWordWrap;
        QRect box;
        p.drawText(area, cFlags, ToQString(mNote), &box);
        mDrawnTexts.push_back({box, mNote});
    }
    // The painter has to finish with the image before it is converted for the label.
    p.end();
    mImage->setPixmap(QPixmap::fromImage(mPicture));
}

void TUplot_b::start_paint(QObject* sender)
{
    auto* timer = qobject_cast<QTimer*>(sender);
    if (timer == nullptr)
        ThrowCode(cCodeCopyOrCount);
    // The panel's own timer is single-shot and has already stopped when it fires; this matters for
    // a direct call during a running delay, which would otherwise paint a second time.
    timer->stop();
    paint_();
}

// A burst of resizes thus leads to one painting, 250 ms after the first of them and at the size
// reached by then.
void TUplot_b::delay_paint()
{
    if (!mTimer->isActive())
        mTimer->start();
}

void TUplot_b::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    delay_paint();
}

TUplotDlg* UplotDlg = nullptr;

TUplotDlg::TUplotDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("UplotDlg");
    resize(488, 379);
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "b" would become part of it.
    CancelButton = new QPushButton(ToQString("(wird \xFC" "berdeckt, nur f\xFCr ESC Taste)"), this);
    CancelButton->setObjectName("CancelButton");
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(2); });
    // Created after the button, so it is stacked above it and hides it.
    Uplot = new TUplot_b(this);
    Uplot->setGeometry(rect());
    // Its title is the plot's legend: shown whole in every language.
    KeepTitleWhole(*this);
}

// Resizing the plot triggers its own resizeEvent, which starts the delayed repaint.
void TUplotDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Uplot->setGeometry(rect());
}
