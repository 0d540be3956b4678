// One data element of an element group: its field objects in registration order (which is
// also their order in the project file) and the map points they describe, with the element's
// map geometry: drawing, the nearest-vertex step of a map click and the nearest-segment step
// of the facade search.
#pragma once

#include <QPoint>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "gui/core/dan_b.h"

class CDvisit;
class CQelMapB;
class CQelSub;
struct TPen;

// The squared distance in map units, taken up to the next multiple of 1/1.4; vertices are
// compared by it (the fields' hit tests use the same measure).
// Whether (x, y) lies inside the polygon of the points (closed implicitly).
bool PointInPolygonV2(const std::vector<CV2>& points, double x, double y);
// The point of the segment a-b nearest to p, and its distance.
CV2 SegmentDistanceV2(const CV2& p, const CV2& a, const CV2& b, double& distance);
// The unit vector; CErr 256 for a vector of length 0.
CV2 NormaliseV2(const CV2& v);
// The open V of an arrowhead at `to` for a line from `from` (pixels): base + 3n, to,
// base - 3n with base 9 pixels back; false for a line shorter than 12 pixels.
bool ArrowHead(const QPoint& from, const QPoint& to, std::array<QPoint, 3>& head);

class CQel {
public:
    CQel();
    ~CQel();
    CQel(const CQel&) = delete;
    CQel& operator=(const CQel&) = delete;

    // A new element whose fields are clones of the prototype's, in order; CErrCode 34 when
    // it cannot be made.
    static CQel* Clone(const CQel& prototype);

    // The fields, owned, in registration order.
    const std::vector<std::unique_ptr<CQelSub>>& Fields() const { return mFields; }
    void AddField(std::unique_ptr<CQelSub> field);

    // The same operation on every field in order.
    void Visit(CDvisit& visitor);
    // The lines of the project file that the element held and none of its fields read (fields
    // of other programs, remarks, elements commented out after it): a save writes them back
    // where they stood.
    const RKeptElementLines& KeptLines() const { return mKeptLines; }
    RKeptElementLines& KeptLines() { return mKeptLines; }
    void SetKeptLines(RKeptElementLines lines) { mKeptLines = std::move(lines); }
    void Show(bool markInvalid);
    void ReadControl();
    void ClearControl();
    void Clear();
    // Field i takes field i of other; CErrCode 22 for none or another field count.
    void Assign(const CQel* other);
    // The first field's answer only.
    bool IsEmpty() const;
    // The element's entry in the element menu: the first field's text, "*" when empty;
    // CErrCode 57 without fields, 88 when the first field is no text field.
    std::string Caption() const;
    // Rebuilds the map points from the fields.
    void CollectMapPoints();
    // The first field that has a map point at quantised distance d from the point starts
    // editing it on the map; CErrCode 90 when none has.
    void BeginMapEditAt(const CV2& point, double d);
    // Draws the element: a line or closed outline with arrowheads (arrows 1 at the end, 2
    // along the line), or a cross for a single point (half size crossSize in 1 to 9, else 3).
    void Draw(CQelMapB& target, const TPen& pen, int arrows, bool closed, int crossSize);

    // The map points, as the last collection left them.
    const std::vector<CV2>& MapPoints() const { return mMapPoints; }
    std::vector<CV2>& MapPoints() { return mMapPoints; }

    // One element's turn in the map click's search over all elements: best, candidate and
    // ties are carried across elements; n >= 1 counts the repeats of the click, so the n-th
    // of equally near vertices wins (the last of them when n is larger).
    void NearestVertex(const CV2& point, double& best, CQel*& candidate, uint32_t n, uint32_t& ties);
    // One element's turn in the facade search: lowers best by its vertices and segments when
    // a vertex lies within the quantised 2500; true when the element was near and improved
    // best. foot and direction (the outward unit normal for all segments) belong to the
    // improving segment.
    bool NearestSegment(const CV2& point, bool firstSegmentOnly, double& best, CV2& foot, CV2& direction);

private:
    std::vector<std::unique_ptr<CQelSub>> mFields;
    std::vector<CV2> mMapPoints;
    RKeptElementLines mKeptLines;
};
