/*
 * Implements a browser element as an ordered list of owned fields and a cached list of their map
 * points. Showing, reading, clearing and visiting are passed on to the fields in order. Drawing
 * and the two nearest searches look only at the cached points, so CollectMapPoints has to run
 * after the fields change and before any of these. The searches keep their best result in the
 * caller's arguments, which lets one search run on from element to element.
 */
#include "gui/dataentry/Qel.h"

#include <QPainter>

#include <cmath>

#include "gui/core/CheckedMath.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/QelGroup.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QtColors.h"
#include "gui/dataentry/qel_sub4_b.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

// Vertices nearer than this quantised distance (50 m) make an element near.
constexpr double cNearSegment = 2500.0;

// The end point of the last segment visited by the arrowheads along a line; it carries over
// from one element to the next for the whole run.
QPoint gLastArrowEnd(0, 0);

double PixelDistance(const QPoint& a, const QPoint& b)
{
    return checked::Hypot(static_cast<double>(a.x() - b.x()), static_cast<double>(a.y() - b.y()));
}

} // namespace


bool PointInPolygonV2(const std::vector<CV2>& points, double x, double y)
{
    ACV2_A polygon;
    polygon.reserve(points.size());
    for (const CV2& p : points)
        polygon.push_back(CV2_A{p.x, p.y});
    return IsInsidePolygon_A(polygon, x, y);
}

CV2 SegmentDistanceV2(const CV2& p, const CV2& a, const CV2& b, double& distance)
{
    const CV2_A nearest = DistToSegment_A(CV2_A{p.x, p.y}, CV2_A{a.x, a.y}, CV2_A{b.x, b.y}, distance);
    return CV2{nearest.x, nearest.y};
}

CV2 NormaliseV2(const CV2& v)
{
    const double length = checked::Hypot(v.x, v.y);
    // Written as a negation so that a length that is not a number fails as well as zero.
    if (!(length > 0))
        THROW_ERR(cErrNormalizeZero);
    return CV2{v.x / length, v.y / length};
}

// Builds the two wings 9 pixels back from the tip and 3 to each side. From (0,10) to (20,10) the
// wings are (11,7) and (11,13), with the tip between them so that the three points draw as one
// polyline. A segment under 12 pixels gets no head, and `head` stays untouched.
bool ArrowHead(const QPoint& from, const QPoint& to, std::array<QPoint, 3>& head)
{
    const double dx = from.x() - to.x();
    const double dy = from.y() - to.y();
    const double length = checked::Hypot(dx, dy);
    if (length < 12)
        return false;
    const double ux = dx / length, uy = dy / length;
    const double nx = -uy, ny = ux;
    const double bx = to.x() + 9 * ux, by = to.y() + 9 * uy;
    const auto pixel = [](double x, double y) { return QPoint(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5)); };
    head = {pixel(bx + 3 * nx, by + 3 * ny), to, pixel(bx - 3 * nx, by - 3 * ny)};
    return true;
}

// Finds the vertex nearest to the point and, among equally near ones, the n-th met. `ties` counts
// vertices at the best distance, not elements, and restarts at 1 when a nearer one turns up. If
// elements A, B and C each have one vertex at the best distance and n is 2, B replaces A and C is
// only counted. With fewer than n ties the last one stays.
void CQel::NearestVertex(const CV2& point, double& best, CQel*& candidate, uint32_t n, uint32_t& ties)
{
    std::size_t first = 0;
    // Without a candidate the first vertex sets best, whatever value the caller passed in.
    if (candidate == nullptr && !mMapPoints.empty()) {
        best = QuantisedDistance(point, mMapPoints[0]);
        candidate = this;
        ties = 1;
        first = 1;
    }
    for (std::size_t i = first; i < mMapPoints.size(); ++i) {
        const double d = QuantisedDistance(point, mMapPoints[i]);
        if (d < best) {
            best = d;
            candidate = this;
            ties = 1;
        } else if (d == best) {
            ++ties;
            if (n >= ties)
                candidate = this;
        }
    }
}

// Runs in two passes: the vertices lower best and decide whether the element is near at all, then
// the segments supply the foot and the direction. True means that foot and direction now belong to
// this element; after false, best may still have been lowered.
bool CQel::NearestSegment(const CV2& point, bool firstSegmentOnly, double& best, CV2& foot, CV2& direction)
{
    bool near = false;
    bool improved = false;
    for (const CV2& vertex : mMapPoints) {
        const double d = QuantisedDistance(point, vertex);
        if (d < best) {
            best = d;
            improved = true;
        }
        if (d < cNearSegment)
            near = true;
    }
    if (!near)
        return false;
    // An element whose own segments gave no foot (none to examine, or a vertex beyond the
    // first segment lowered best) has only lowered best: it stays out of the search's
    // result, so no other element's foot is taken for its own.
    bool footSet = false;
    const auto examine = [&](const CV2& a, const CV2& b, bool outward) {
        double dist = 0;
        const CV2 f = SegmentDistanceV2(point, a, b, dist);
        // An equal distance goes through, so of two equally near segments the later one supplies
        // the foot.
        if (dist * dist > best)
            return;
        improved = true;
        footSet = true;
        best = dist * dist;
        foot = f;
        // The direction is the segment's normal. For a segment from (0,0) to (10,0) it is (0,1);
        // if a point 0.01 along it from the foot lies inside the polygon, it is turned to (0,-1)
        // and points outward.
        direction = NormaliseV2(CV2{-(b.y - a.y), b.x - a.x});
        if (outward && PointInPolygonV2(mMapPoints, foot.x + 0.01 * direction.x, foot.y + 0.01 * direction.y))
            direction = CV2{-direction.x, -direction.y};
    };
    // Segments of no length have to be skipped, since NormaliseV2 throws on a zero vector.
    const auto equal = [](const CV2& a, const CV2& b) { return a.x == b.x && a.y == b.y; };
    if (mMapPoints.size() >= 2) {
        if (firstSegmentOnly) {
            if (!equal(mMapPoints[0], mMapPoints[1]))
                examine(mMapPoints[0], mMapPoints[1], false);
        } else {
            for (std::size_t i = 1; i < mMapPoints.size(); ++i)
                if (!equal(mMapPoints[i - 1], mMapPoints[i]))
                    examine(mMapPoints[i - 1], mMapPoints[i], true);
        }
    }
    return improved && footSet;
}

CQel::CQel() = default;

CQel::~CQel()
{
    // A field bound to the comment memo loses the binding with it, uncommitted: the memo
    // must never write into a destroyed field.
    for (const auto& field : mFields)
        DropCommentBinding(field.get());
}

// Copies the fields but not the map points, which the new element gets from CollectMapPoints.
// Until the release at the end, `owner` frees the half-built element if a field's Clone throws.
// The caller owns the result.
CQel* CQel::Clone(const CQel& prototype)
{
    auto* element = new (std::nothrow) CQel;
    if (element == nullptr)
        ThrowCode(cCodeElementCopy);
    std::unique_ptr<CQel> owner(element);
    for (const auto& field : prototype.mFields)
        owner->mFields.push_back(field->Clone());
    return owner.release();
}

// Order counts: IsEmpty and Caption look at the first field added, and Assign pairs fields by
// position.
void CQel::AddField(std::unique_ptr<CQelSub> field)
{
    mFields.push_back(std::move(field));
}

void CQel::Visit(CDvisit& visitor)
{
    for (const auto& field : mFields)
        field->Visit(visitor);
}

void CQel::Show(bool markInvalid)
{
    for (const auto& field : mFields)
        field->Show(markInvalid);
}

void CQel::ReadControl()
{
    for (const auto& field : mFields)
        field->ReadControl();
}

void CQel::ClearControl()
{
    for (const auto& field : mFields)
        field->ClearControl();
}

void CQel::Clear()
{
    for (const auto& field : mFields)
        field->Clear();
}

void CQel::Assign(const CQel* other)
{
    // Checked before the loop, so that a mismatch in the number of fields changes nothing.
    if (other == nullptr || other->mFields.size() != mFields.size())
        ThrowCode(cCodeElementAssign);
    for (std::size_t i = 0; i < mFields.size(); ++i)
        mFields[i]->Assign(*other->mFields[i]);
}

bool CQel::IsEmpty() const
{
    // An element without fields has nothing in it.
    return mFields.empty() || mFields.front()->IsEmpty();
}

// Needs a text field in first place; an element without fields and a first field of another kind
// throw different codes.
std::string CQel::Caption() const
{
    if (mFields.empty())
        ThrowCode(cCodeAccessorIndex);
    const auto* text = dynamic_cast<const CQelSubString*>(mFields.front().get());
    if (text == nullptr)
        ThrowCode(cCodeNoCurrent);
    return text->GetListText();
}

void CQel::CollectMapPoints()
{
    mMapPoints.clear();
    for (const auto& field : mFields)
        field->AddMapPoints(mMapPoints);
}

// The first field hit, in field order, takes the edit, even if a later one lies nearer. A point
// that hits no field throws.
void CQel::BeginMapEditAt(const CV2& point, double d)
{
    for (const auto& field : mFields) {
        CV2 hit;
        if (field->HitTest(point, d, hit)) {
            field->BeginMapEdit();
            return;
        }
    }
    ThrowCode(cCodeNoCallback);
}

void CQel::Draw(CQelMapB& target, const TPen& pen, int arrows, bool closed, int crossSize)
{
    if (mMapPoints.empty())
        return;
    int last = 0;
    const std::vector<QPoint> pixels = target.ToPixels(mMapPoints, last);
    // `last` is used as an index below, so a value outside the pixels ends the drawing here.
    if (last < 0 || static_cast<std::size_t>(last) >= pixels.size())
        return;
    QPainter* painter = target.GetCanvas();
    if (painter == nullptr)
        return;
    QPainter& canvas = *painter;
    canvas.setPen(ToQPen(pen));
    if (last > 0) {
        const QPoint* points = pixels.data();
        if (closed) {
            // Without this the polygon would be filled with whatever brush the painter holds.
            canvas.setBrush(Qt::NoBrush);
            canvas.drawPolygon(points, last + 1);
        } else {
            canvas.drawPolyline(points, last + 1);
        }
        std::array<QPoint, 3> head;
        if (arrows == 1) {
            if (ArrowHead(pixels[last - 1], pixels[last], head))
                canvas.drawPolyline(head.data(), 3);
        } else if (arrows == 2) {
            // Counts down the pixels until the next arrowhead, going backwards from the line's
            // end. It starts at 0, so the last segment qualifies whatever end point was carried
            // over. With vertices 30 pixels apart, a head sets it to 50, the next vertex leaves 20
            // and the one after -10, which draws again. A segment too short for a head does not
            // reset it, so the next one gets its turn.
            double running = 0;
            for (int i = last; i > 0; --i) {
                running -= PixelDistance(pixels[i], gLastArrowEnd);
                gLastArrowEnd = pixels[i];
                if (running <= 0 && ArrowHead(pixels[i - 1], pixels[i], head)) {
                    canvas.drawPolyline(head.data(), 3);
                    running = 50;
                }
            }
        }
    } else {
        // A single point is drawn as a cross with arms of 1 to 9 pixels; a size outside that
        // range, such as 0 or 12, gives 3.
        const int a = crossSize >= 1 && crossSize <= 9 ? crossSize : 3;
        const QPoint p = pixels[0];
        canvas.drawLine(p.x() - a, p.y(), p.x() + a, p.y());
        canvas.drawLine(p.x(), p.y() - a, p.x(), p.y() + a);
    }
}
