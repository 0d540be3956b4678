// Profile points and profile lists. Every search on a list assumes it is sorted by x; the
// bisections give exactly the indices of the linear searches. Warnings go to the run log as
// remaining warnings.

#include "terrain/Groundsegrelief.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "acoustics/RunLog.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/AkuFast.h"
#include "foundation/Globals.h"
#include "foundation/Interpolation.h"
#include "foundation/Log.h"
#include "foundation/Points.h"
#include "foundation/ThreadMachine.h"

namespace {

int32_t High(const APtopo& list)
{
    return static_cast<int32_t>(list.size()) - 1;
}

// The size is narrowed to 32 bits because the searches use -1 for an empty list and Length for "no
// such point", so index arithmetic here has to be signed.
int32_t Length(const APtopo& list)
{
    return static_cast<int32_t>(list.size());
}

void Warn(const std::string& text)
{
    RunLogWarning(gWarnCountRemaining, text);
}

double DebugCounter()
{
    return gDebugMark ? static_cast<double>(gDebugMark->Counter()) : 0.0;
}

// Height at x on the segment a-b. Callers take b from a strict search, so a.x <= x < b.x holds and
// the divisor is positive even where several points share one x.
double Interpolate(const CPtopo& a, const CPtopo& b, double x)
{
    return a.y + (b.y - a.y) * CheckedDivide(x - a.x, b.x - a.x, "GetHeight");
}

void InsertAt(APtopo& list, int32_t pos, const PPtopo& p)
{
    // An empty list reports -1 for every search: its insertion point is 0.
    pos = std::clamp(pos, 0, Length(list));
    list.insert(list.begin() + pos, p);
}

// The first index whose x passes `x` (strictly when `strict`), by bisection.
template <bool strict>
int32_t Bisect(const APtopo& list, double x)
{
    // The strict form steps over points of equal x, the other stops at the first of them. For the
    // x values 0, 1, 1, 3 and x = 1 the strict search gives 3, the other 1.
    const auto passes = [x](double xi) { return strict ? xi > x : xi >= x; };
    const int32_t n = Length(list);
    if (n == 0)
        return -1;
    // Testing the last point first guarantees that a passing point exists below, so the result of
    // the loop is a valid index.
    if (!passes(list.back()->x))
        return n;
    // s becomes the smallest power of two above n / 2, and hi then reaches at least n. For n = 5,
    // s is 4 and hi is 8.
    int32_t s = 1;
    while (s <= n / 2)
        s *= 2;
    int32_t hi = s < n ? 2 * s : s;
    int32_t lo = 0;
    // lo and hi are 1-based: point lo does not pass (0 stands for the place before the list) and
    // hi passes or lies behind the end. When they meet, lo counts the points that do not pass,
    // which is the 0-based index of the first that does.
    while (lo < hi - 1) {
        const int32_t mid = lo + (hi - lo) / 2;
        // mid can exceed n because hi was rounded up; that test must come first, or list[mid - 1]
        // would be read beyond the end.
        if (mid > n || passes(list[mid - 1]->x))
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

// Same results as Bisect, including -1 for an empty list and the length when no point passes, but
// found by walking from the front.
template <bool strict>
int32_t Linear(const APtopo& list, double x)
{
    if (list.empty())
        return -1;
    for (int32_t i = 0; i < Length(list); ++i)
        if (strict ? list[i]->x > x : list[i]->x >= x)
            return i;
    return Length(list);
}

// The entries of the absorbed point go behind those already there. The six arrays are extended
// together, so a merged point keeps the building and wall data of both.
void AppendArrays(CPtopo& to, const CPtopo& from)
{
    AppendTo(to.BuildIndex, from.BuildIndex);
    AppendTo(to.BuildEdge, from.BuildEdge);
    AppendTo(to.WallIndex, from.WallIndex);
    AppendTo(to.WallEdge, from.WallEdge);
    AppendTo(to.BuildY, from.BuildY);
    AppendTo(to.WallY, from.WallY);
}

// Hoare quicksort with the middle element as pivot, as the original sorted.
template <typename A, typename Key>
void QuickSort(A& a, int64_t lo, int64_t hi, Key key)
{
    // The sort is not stable: points of equal x may change places, so the order of the two ends of
    // a vertical step is not preserved.
    while (lo < hi) {
        int64_t i = lo;
        int64_t j = hi;
        const double pivot = key(a[static_cast<std::size_t>(lo + (hi - lo) / 2)]);
        do {
            // Neither scan needs a bounds test: the pivot value, or an element already swapped,
            // stops it inside the range. A key that is not a number would break the ordering this
            // relies on.
            while (key(a[static_cast<std::size_t>(i)]) < pivot)
                ++i;
            while (key(a[static_cast<std::size_t>(j)]) > pivot)
                --j;
            if (i <= j) {
                std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Recurse into the smaller part, loop over the larger: the depth stays logarithmic.
        if (j - lo < hi - i) {
            QuickSort(a, lo, j, key);
            lo = i;
        } else {
            QuickSort(a, i, hi, key);
            hi = j;
        }
    }
}

// Greatest squared distance from the chord a-b among the points strictly between, with
// whether that point lies above the chord. -1 when a or b lies outside the list or b - a < 2;
// the middle index with flag false when no point lies off the chord.
struct Deviation {
    int32_t index = -1;
    bool above = false;
};

Deviation DeviationFromChord(const APtopo& list, int32_t a, int32_t b)
{
    // Returning the default -1 for a bad range lets the caller feed one result's index in as the
    // next range's end without testing it first.
    Deviation d;
    if (a < 0 || b < 0 || a > High(list) || b > High(list) || b - a < 2)
        return d;
    const CInterDist chord(SingleFrom(list[a]->x, "FindObstacleBelowDirectView"),
                           SingleFrom(list[a]->y, "FindObstacleBelowDirectView"),
                           SingleFrom(list[b]->x, "FindObstacleBelowDirectView"),
                           SingleFrom(list[b]->y, "FindObstacleBelowDirectView"));
    float best = 0;
    for (int32_t i = a + 1; i < b; ++i) {
        bool left = false;
        const float d2 = chord.Dist2To(static_cast<float>(list[i]->x),
                                       static_cast<float>(list[i]->y), left);
        // The strict comparison keeps the first of several equally distant points, and a distance
        // of 0 does not count as a deviation.
        if (d2 > best) {
            best = d2;
            d.index = i;
            // The chord runs towards greater x, so its left side is the upper side.
            d.above = left;
        }
    }
    if (d.index < 0) {
        d.index = (a + b) / 2;
        d.above = false;
    }
    return d;
}

// The allowed value at `distance`: low up to dist1, high from dist2, slope * distance between.
float Criterion(double distance, float dist1, float dist2, float low, float high, float slope)
{
    // The middle branch is a line through the origin, not through the two corner values. The
    // result is free of jumps only when slope * dist1 equals low and slope * dist2 equals high.
    if (distance <= dist1)
        return low;
    if (distance >= dist2)
        return high;
    return SingleFrom(slope * distance, "MarkOptimize");
}

// Step 4 of the segmentation: keeps the farthest point of every stretch whose chord is too
// long or too far from its points, and splits there (an explicit stack in place of the
// recursion).
void SplitStretches(const APtopo& list, int32_t s, float R, float D, Aboolean& keep)
{
    // Both limits are squared once, as the chord supplies squared lengths and distances.
    const double r2 = double(R) * R;
    const double d2 = double(D) * D;
    std::vector<std::pair<int32_t, int32_t>> stack{{s, High(list)}};
    while (!stack.empty()) {
        const auto [i1, i2] = stack.back();
        stack.pop_back();
        // A stretch without inner points cannot be split. Since k below lies strictly between i1
        // and i2, both parts are shorter than the stretch and the loop ends.
        if (i2 - i1 < 2)
            continue;
        const CInterDist chord(SingleFrom(list[i1]->x, "MarkOptimize"),
                               SingleFrom(list[i1]->y, "MarkOptimize"),
                               SingleFrom(list[i2]->x, "MarkOptimize"),
                               SingleFrom(list[i2]->y, "MarkOptimize"));
        float best = 0;
        int32_t k = -1;
        for (int32_t i = i1 + 1; i < i2; ++i) {
            const float dist2 =
                chord.Dist2To(static_cast<float>(list[i]->x), static_cast<float>(list[i]->y));
            if (dist2 > best) {
                best = dist2;
                k = i;
            }
        }
        // With the inner points on the chord, the middle one is taken, so that a long flat stretch
        // is still divided. Nine flat points 1 m apart with D = 4: the 8 m chord keeps index 4,
        // and the two 4 m halves are not longer than D and stay whole.
        if (k < 0)
            k = (i1 + i2) / 2;
        if (chord.mLen2 > d2 || best > r2) {
            keep[k] = true;
            stack.emplace_back(i1, k);
            stack.emplace_back(k, i2);
        }
    }
}

std::string BoolText(bool b)
{
    return b ? "TRUE" : "FALSE";
}

std::string ReliefLine(const CPtopo& p)
{
    std::string line = Format("%6.2f\t%6.2f\t%6.0f\t%d\t", {p.x, p.y, p.Sigma, int(p.GndDefIndex)});
    line += BoolText(p.IsNearSource) + "\t" + BoolText(p.InOuterArea) + "\t";
    line += AintegerToStr(p.BuildIndex) + "\t" + AintegerToStr(p.WallIndex) + "\t";
    line += ArealToStr(p.BuildY) + "\t" + ArealToStr(p.WallY);
    // An x that prints as 0.00 but is not exactly 0 is written out in full, because GetHeightAt0
    // and MaybeInsertSegmentAtX0 compare with exactly 0.
    if (p.x != 0 && std::fabs(p.x) < 1e-6)
        line += "\t(P.x " + std::string(msgExact.Text()) + " = " + FormatG(p.x) + ")";
    return line;
}

} // namespace

CPtopo::CPtopo(double x_, double y_, double Sigma_, bool IsBallastBed_, uint8_t GndDefIndex_,
               bool InOuterArea_)
    : x(x_), y(y_), Sigma(Sigma_), IsBallastBed(IsBallastBed_), GndDefIndex(GndDefIndex_),
      InOuterArea(InOuterArea_)
{
}

CPtopo::CPtopo(double x_, double y_, double Sigma_, bool IsBallastBed_, uint8_t GndDefIndex_,
               bool ClosedBottom_, const AInteger& BuildIndex_, const AInt16& BuildEdge_,
               const AInteger& WallIndex_, const AInt16& WallEdge_, const AReal& BuildY_,
               const AReal& WallY_)
    : x(x_), y(y_), Sigma(Sigma_), IsBallastBed(IsBallastBed_), GndDefIndex(GndDefIndex_),
      BuildIndex(BuildIndex_), BuildEdge(BuildEdge_), WallIndex(WallIndex_),
      WallEdge(WallEdge_), BuildY(BuildY_), WallY(WallY_)
{
    // A point without building and wall entries counts as terrain, and terrain is closed at the
    // bottom whatever the argument ClosedBottom_ says.
    IsTerrainPoint = BuildIndex.empty() && WallIndex.empty();
    ClosedBottom = IsTerrainPoint ? true : ClosedBottom_;
}

int16_t CheckedEdge(int64_t edge, const char* routine)
{
    // The test is made on the 64-bit value, before the cast could wrap: 32767 passes, 32768 throws
    // under the caller's routine name.
    if (edge < INT16_MIN || edge > INT16_MAX)
        ThrowRange(routine);
    return static_cast<int16_t>(edge);
}

void APtopoFree(APtopo& list)
{
    list.clear();
}

void EraseFrom(APtopo& list, int64_t i)
{
    // Indices outside the list are ignored, so the -1 or the list length of an unsuccessful search
    // may be passed in directly.
    if (i < 0 || i > High(list))
        return;
    list.erase(list.begin() + i);
}

void EraseFrom(APtopo& list, int64_t i1, int64_t i2)
{
    // Both ends are inclusive and are clipped to the list. An inverted range such as 1 to 0
    // removes nothing, which PrepareRoadWay relies on when there are no points between its fixed
    // ones.
    i1 = std::max<int64_t>(i1, 0);
    i2 = std::min<int64_t>(i2, High(list));
    if (i2 < i1)
        return;
    list.erase(list.begin() + i1, list.begin() + i2 + 1);
}

void EraseFrom(AV2& list, int64_t i)
{
    if (i < 0 || i >= static_cast<int64_t>(list.size()))
        return;
    list.erase(list.begin() + i);
}

APtopo DeepCopy(const APtopo& list)
{
    // The points themselves are duplicated. Lists joined by AppendTo, Merge or the insert routines
    // share their points instead, so a change made through one list shows in the other.
    APtopo copy;
    copy.reserve(list.size());
    for (const PPtopo& p : list)
        copy.push_back(std::make_shared<CPtopo>(*p));
    return copy;
}

void AppendTo(APtopo& list, const APtopo& src)
{
    // The sum is formed in 64 bits so that it cannot wrap before it is checked.
    CheckedCount(static_cast<int64_t>(list.size()) + static_cast<int64_t>(src.size()));
    list.insert(list.end(), src.begin(), src.end());
}

void AppendTo(APointSources& list, const APointSources& src)
{
    CheckedCount(static_cast<int64_t>(list.size()) + static_cast<int64_t>(src.size()));
    list.insert(list.end(), src.begin(), src.end());
}

AV2 CopyRelief(const APtopo& list)
{
    AV2 out;
    out.reserve(list.size());
    for (const PPtopo& p : list)
        out.push_back(CV2{p->x, p->y});
    return out;
}

AV2 CopyReliefLimit(const APtopo& list, double xmax)
{
    AV2 out;
    for (const PPtopo& p : list) {
        // The window is widened by 1 mm at both ends, so points that miss 0 or xmax by rounding
        // are still copied. Stopping at the first point behind the window relies on the sorting by
        // x.
        if (p->x <= -0.001)
            continue;
        if (p->x >= xmax + 0.001)
            break;
        out.push_back(CV2{p->x, p->y});
    }
    return out;
}

bool AllClosedBottom(const APtopo& list)
{
    return std::all_of(list.begin(), list.end(), [](const PPtopo& p) { return p->ClosedBottom; });
}

void StretchRelief(APtopo& list, double f)
{
    // The list stays sorted only for a positive f. The points are changed in place, so another
    // list that shares them is stretched too.
    for (const PPtopo& p : list)
        p->x *= f;
}

void StretchRelief(AV2& list, double f)
{
    for (CV2& p : list)
        p.x *= f;
}

int32_t FindX1(const APtopo& list, double x)
{
    return Linear<true>(list, x);
}

int32_t FastFindX1(const APtopo& list, double x)
{
    return Bisect<true>(list, x);
}

int32_t FindX2(const APtopo& list, double x)
{
    return Linear<false>(list, x);
}

int32_t FastFindX2(const APtopo& list, double x)
{
    return Bisect<false>(list, x);
}

bool ElementFoundAt0(const APtopo& list, int32_t& idx)
{
    // There are three outcomes: false for no point within 5 mm of 0; true with idx -1 for a point
    // exactly at 0; true with its index for a point that is near 0 but not on it.
    idx = -1;
    for (int32_t i = 0; i < Length(list); ++i) {
        const double x = list[i]->x;
        if (std::fabs(x) < 0.005) {
            if (x != 0)
                idx = i;
            return true;
        }
        if (x > 0)
            return false;
    }
    return false;
}

double GetHeight(const APtopo& list, double x)
{
    if (list.size() < 2) {
        Warn(Format(msg1144, {}));
        return list.empty() ? 0.0 : list[0]->y;
    }
    // Outside the list the height of the nearer end is used and a warning logged. The strict
    // search also sends x equal to the last point's x to the end branch, which returns that
    // point's height.
    if (x < list[0]->x) {
        Warn(Format(msg1145, {x, list[0]->x}));
        return list[0]->y;
    }
    const int32_t b = FastFindX1(list, x);
    if (b == Length(list)) {
        Warn(Format(msg1146, {}));
        return list.back()->y;
    }
    // At a vertical step the last point of equal x governs. For (0, 0), (10, 5), (10, 8), (20, 8)
    // and x = 10 the search gives b = 3 and the height is 8.
    return Interpolate(*list[b - 1], *list[b], x);
}

double GetHeightAt0(const APtopo& list)
{
    if (list.size() < 2) {
        Warn(Format(msg1148, {}));
        return list.empty() ? 0.0 : list[0]->y;
    }
    if (list[0]->x > 0) {
        Warn(Format(msg1149, {list[0]->x}));
        return list[0]->y;
    }
    int32_t a = 0;
    // The first point is not beyond 0 here, so a ends at 1 or more and list[a - 1] exists.
    while (a < Length(list) && !(list[a]->x > 0))
        ++a;
    // This has to precede the end test: a last point exactly at 0 supplies its height without a
    // warning.
    if (list[a - 1]->x == 0)
        return list[a - 1]->y;
    if (a == Length(list)) {
        Warn(Format(msg1150, {}));
        return list.back()->y;
    }
    return Interpolate(*list[a - 1], *list[a], 0.0);
}

void GetVtopoHeightNdx(const APtopo& list, double x, double& y, int32_t& idx)
{
    // Unlike GetHeight this one throws instead of falling back to an end height. x must lie from
    // the first point up to, but not including, the last; idx then names the left point of its
    // segment.
    if (list.size() < 2 || x < list[0]->x || std::isnan(x))
        throw ERangeError(Format(msg1151, {x}));
    const int32_t b = FastFindX1(list, x);
    if (b == Length(list) || b < 1)
        throw ERangeError(Format(msg1152, {x}));
    idx = b - 1;
    y = Interpolate(*list[b - 1], *list[b], x);
}

double FindXfrom(double dy, const APtopo& list, double& y0)
{
    y0 = 0;
    int32_t start = 0;
    // The start is the first point at or after 0, with 1 mm of tolerance. Its x is therefore at
    // least -0.001 and cannot be confused with the failure value -1.
    while (start < Length(list) && list[start]->x < -0.001)
        ++start;
    if (start == Length(list))
        return -1;
    y0 = list[start]->y;
    // The start point itself reaches y0 + dy: there is no segment before it to interpolate
    // on (the original read the point before the list).
    if (dy <= 0)
        return list[start]->x;
    const double target = y0 + dy;
    // Points before i lie below the target, so b.y - a.y is positive. With (0, 2), (10, 4), (20,
    // 8) and dy = 3 the target is 5, first reached at the third point, and the crossing is 10 + 1
    // * 10 / 4 = 12.5.
    for (int32_t i = start + 1; i < Length(list); ++i) {
        if (list[i]->y >= target) {
            const CPtopo& a = *list[i - 1];
            const CPtopo& b = *list[i];
            // The crossing of the height y0 + dy on the segment (a below it, b at or above).
            return a.x + (target - a.y) * (b.x - a.x) / (b.y - a.y);
        }
    }
    return -1;
}

int32_t FindFirst45(double x, const APtopo& list)
{
    if (list.empty())
        return -1;
    const int32_t b = FastFindX1(list, x);
    // At most the last point lies beyond x, so no segment is left to test; b may then equal the
    // list length, which the caller must not use as an index.
    if (b >= High(list))
        return b;
    // Finds the start of the first segment behind x that rises less than it runs, that is, less
    // steeply than 45 degrees. A rise of exactly 45 degrees does not end the search.
    for (int32_t i = b; i < High(list); ++i)
        if (list[i + 1]->y - list[i]->y < list[i + 1]->x - list[i]->x)
            return i;
    return High(list);
}

int32_t FindObstacleBelowDirectView(double ySource, double distance, double yReceiver,
                                    const APtopo& list)
{
    if (list.empty())
        return -1;
    // s and e are the last points at or before the source (x = 0) and the receiver. If there is
    // none at or before 0, s is -1, the three deviations stay empty and the result is -1.
    const int32_t s = FastFindX1(list, 0.0) - 1;
    const int32_t e = FastFindX1(list, distance) - 1;
    // The candidates are the point farthest from the ground chord s-e, and the farthest of each of
    // the two parts it makes.
    const Deviation k1 = DeviationFromChord(list, s, e);
    const Deviation k2 = DeviationFromChord(list, s, k1.index);
    const Deviation k3 = DeviationFromChord(list, k1.index, e);
    const char* routine = "FindObstacleBelowDirectView";
    const CInterDist sight(SingleFrom(0.0, routine), SingleFrom(ySource, routine),
                           SingleFrom(distance, routine), SingleFrom(yReceiver, routine));
    const Deviation* candidates[3] = {&k1, &k2, &k3};
    double score[3] = {1e20, 1e20, 1e20};
    for (int c = 0; c < 3; ++c) {
        const Deviation& k = *candidates[c];
        if (k.index < 0 || !k.above)
            continue;
        const CPtopo& p = *list[k.index];
        bool above = false;
        const float d2 = sight.Dist2To(static_cast<float>(p.x), static_cast<float>(p.y), above);
        // A candidate above the sight line means the direct view is blocked, so there is no
        // obstacle below it to report.
        if (above)
            return -1;
        // Candidates more than 10 m from the sight line are passed over.
        if (d2 > 100)
            continue;
        // The sum of the squared distances to source and receiver is smallest for the candidate
        // nearest to the midpoint between them. For example, with both at height 0 and 100 m
        // apart, a point at (50, 0) scores 5000 and one at (10, 0) scores 8200.
        score[c] = p.x * p.x + (p.y - ySource) * (p.y - ySource) + (distance - p.x) * (distance - p.x) +
                   (yReceiver - p.y) * (yReceiver - p.y);
    }
    // On equal scores the third candidate wins over the others and the first over the second. A
    // score still at 1e20 marks a candidate that was ruled out.
    int best = score[1] < score[0] ? 1 : 0;
    if (score[2] <= score[best])
        best = 2;
    return score[best] < 1e20 ? candidates[best]->index : -1;
}

int32_t PointClosestToDirectLine(const CPoints& points, const APtopo& list)
{
    if (list.empty())
        return -1;
    const int32_t first = FastFindX2(list, 0.0);
    const int32_t last = FastFindX1(list, points.mDistance) - 1;
    const CInterpolation sight(0.0, points.mSourceZ, points.mDistance, points.mReceiverZ);
    float best = 1000000.0f;
    double bestDetour = 0;
    int32_t result = -1;
    // The first point at or after the source and the last one up to the receiver are left out, as
    // only ground between them can come close to the line.
    for (int32_t i = first + 1; i < last; ++i) {
        const CPtopo& p = *list[i];
        const float c = SingleFrom(sight.Yfrom(p.x) - p.y, "PointClosestToDirectLine");
        // c is the vertical clearance under the sight line. A single point above the line ends the
        // search with -1.
        if (c < 0)
            return -1;
        const double detour = Distance(p.x, p.y - points.mSourceZ) +
                              Distance(points.mDistance - p.x, points.mReceiverZ - p.y);
        // Equal clearances, compared in single precision, are decided by the shorter path from
        // source to receiver over the point.
        if (c < best || (c == best && result >= 0 && detour < bestDetour)) {
            best = c;
            bestDetour = detour;
            result = i;
        }
    }
    return result;
}

int32_t PointClosestToDirectLine(const AV2& list)
{
    // Here the list's own first and last points are the ends of the sight line, and at least five
    // points are needed for a result.
    if (list.size() <= 4)
        return -1;
    const CV2& a = list.front();
    const CV2& b = list.back();
    const CInterpolation sight(a, b);
    float best = 1000000.0f;
    double bestDetour = 0;
    int32_t result = -1;
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        const CV2& p = list[i];
        const float c = SingleFrom(sight.Yfrom(p.x) - p.y, "PointClosestToDirectLine");
        if (c < 0)
            return -1;
        const double detour = Distance(p, a) + Distance(p, b);
        if (c < best || (c == best && result >= 0 && detour < bestDetour)) {
            best = c;
            bestDetour = detour;
            result = static_cast<int32_t>(i);
        }
    }
    return result;
}

void InsertTo(APtopo& list, const PPtopo& p)
{
    // The new point goes in front of points with the same x. Inserting a list point by point
    // therefore reverses src points of equal x, which the list form of FastInsertTo does not do.
    InsertAt(list, FindX2(list, p->x), p);
}

void InsertTo(APtopo& list, const APtopo& src)
{
    for (const PPtopo& p : src)
        InsertTo(list, p);
}

void FastInsertTo(APtopo& list, const PPtopo& p)
{
    InsertAt(list, FastFindX2(list, p->x), p);
}

bool FastInsertToWithCheck(APtopo& list, const PPtopo& p)
{
    const int32_t pos = FastFindX2(list, p->x);
    // Only an exactly equal x counts as present; the list is then left as it was and the caller
    // learns of it by false.
    if (pos >= 0 && pos < Length(list) && list[pos]->x == p->x)
        return false;
    InsertAt(list, pos, p);
    return true;
}

void FastInsertTo(APtopo& list, const APtopo& src)
{
    if (src.empty())
        return;
    CheckedCount(static_cast<int64_t>(list.size()) + static_cast<int64_t>(src.size()));
    // src must be sorted too. With list x values 0, 5, 10 and src 5, 10, b is 2 and the result is
    // 0, 5 (list), 5 (src), 10 (src), 10 (list).
    const int32_t b = std::max(FastFindX2(list, src.back()->x), 0);
    // The list points before b and src merged (a list point stays in front of a src point of
    // equal x), then the list points from b on, whose x is at least src's last x.
    APtopo merged;
    merged.reserve(list.size() + src.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < static_cast<std::size_t>(b) || j < src.size()) {
        if (j == src.size() || (i < static_cast<std::size_t>(b) && !(list[i]->x > src[j]->x)))
            merged.push_back(list[i++]);
        else
            merged.push_back(src[j++]);
    }
    merged.insert(merged.end(), list.begin() + b, list.end());
    list = std::move(merged);
}

APtopo Merge(const APtopo& a, const APtopo& b)
{
    CheckedCount(static_cast<int64_t>(a.size()) + static_cast<int64_t>(b.size()));
    APtopo merged;
    merged.reserve(a.size() + b.size());
    std::size_t i = 0;
    std::size_t j = 0;
    // At equal x the points of a come before those of b. Both inputs must be sorted and stay
    // unchanged, but the result shares their points.
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i]->x <= b[j]->x))
            merged.push_back(a[i++]);
        else
            merged.push_back(b[j++]);
    }
    return merged;
}

void FastRemoveBetween(double x1, double x2, uint8_t& GndDefIndex, double& Sigma,
                       bool& IsBallastBed, AInteger& BuildIndex, AInt16& BuildEdge,
                       AInteger& WallIndex, AInt16& WallEdge, AReal& BuildY, AReal& WallY,
                       APtopo& list)
{
    GndDefIndex = 0;
    Sigma = 0;
    IsBallastBed = false;
    BuildIndex.clear();
    BuildEdge.clear();
    WallIndex.clear();
    WallEdge.clear();
    BuildY.clear();
    WallY.clear();
    if (list.empty())
        return;
    // Points from x1 to x2, both included, are removed. For x values 0, 5, 10, 20 and the range 4
    // to 12, e = 1 and f = 3: 5 and 10 go, and the outputs describe the point at 10.
    const int32_t e = FastFindX2(list, x1);
    const int32_t f = FastFindX1(list, x2);
    const int32_t count = f - e;
    if (count < 0)
        Warn(Format(msg1142, {count, DebugCounter()}));
    // No point at or before x2 governs the ground there: the outputs stay empty.
    if (f >= 1) {
        const CPtopo& g = *list[f - 1];
        GndDefIndex = g.GndDefIndex;
        Sigma = g.Sigma;
        IsBallastBed = g.IsBallastBed;
        BuildIndex = g.BuildIndex;
        BuildEdge = g.BuildEdge;
        WallIndex = g.WallIndex;
        WallEdge = g.WallEdge;
        BuildY = g.BuildY;
        WallY = g.WallY;
    }
    if (count > 0)
        list.erase(list.begin() + e, list.begin() + f);
}

void FastReplaceIn(APtopo& list, const APtopo& src)
{
    if (src.empty())
        return;
    // The size is checked before the list is touched, so a failure here leaves it intact.
    CheckedCount(static_cast<int64_t>(list.size()) + static_cast<int64_t>(src.size()));
    // An empty list gives -1 for both searches: src then simply becomes the list.
    const int32_t a = std::max(FastFindX2(list, src.front()->x), 0);
    const int32_t c = std::max(FastFindX1(list, src.back()->x), 0);
    const int32_t count = c - a;
    if (count < 0)
        Warn(Format(msg1143, {count, DebugCounter()}));
    // The ground in force behind the stretch: that of the last old point not beyond its end
    // (none when c = 0).
    PPtopo kept = c >= 1 ? std::make_shared<CPtopo>(*list[c - 1]) : nullptr;
    // A point's ground holds up to the next point. With list x values 0, 10, 20, 30 and src from 8
    // to 22, the points at 10 and 20 go, and the src point at 22 takes over the ground of 20, so
    // 22 to 30 is unchanged.
    if (count > 0)
        list.erase(list.begin() + a, list.begin() + c);
    list.insert(list.begin() + a, src.begin(), src.end());
    if (!kept)
        return;
    // This is src's own last point, shared with the list, so src changes with it.
    CPtopo& last = *list[a + src.size() - 1];
    last.GndDefIndex = kept->GndDefIndex;
    last.Sigma = kept->Sigma;
    last.BuildIndex = kept->BuildIndex;
    last.WallIndex = kept->WallIndex;
    last.BuildY = kept->BuildY;
    last.WallY = kept->WallY;
    last.InOuterArea = kept->InOuterArea;
}

void MaybeInsertSegmentAtX0(APtopo& list, bool InOuterArea)
{
    int32_t idx = -1;
    if (!ElementFoundAt0(list, idx)) {
        double y = 0;
        int32_t k = 0;
        // Throws when 0 lies outside the list, as no height could be interpolated there.
        GetVtopoHeightNdx(list, 0.0, y, k);
        const CPtopo& g = *list[k];
        // The new point splits the segment that begins at g, so it carries g's ground on to the
        // next point.
        auto p = std::make_shared<CPtopo>(0.0, y, g.Sigma, g.IsBallastBed, g.GndDefIndex,
                                          InOuterArea);
        p->IsNearSource = g.IsNearSource;
        FastInsertTo(list, p);
        return;
    }
    if (idx < 0)
        return;
    // A near point directly in front of one at exactly 0 is dropped, since moving it would leave
    // two points at 0. Otherwise it is shifted onto 0, in every list that shares it.
    if (idx + 1 < Length(list) && list[idx + 1]->x == 0)
        EraseFrom(list, idx);
    else
        list[idx]->x = 0;
}

void SortX(APtopo& list)
{
    if (list.size() > 1)
        QuickSort(list, 0, High(list), [](const PPtopo& p) { return p->x; });
}

void SortX(AV2& list)
{
    if (list.size() > 1)
        QuickSort(list, 0, static_cast<int64_t>(list.size()) - 1, [](const CV2& p) { return p.x; });
}

void Clean(APtopo& list, double d)
{
    // After a merge i stays, so the survivor is compared with its next neighbour. Its distance to
    // the point before it cannot have shrunk, because the survivor is either the old point or one
    // farther on.
    std::size_t i = 1;
    while (i < list.size()) {
        CPtopo& prev = *list[i - 1];
        CPtopo& cur = *list[i];
        if (cur.x - prev.x > d) {
            ++i;
            continue;
        }
        // The higher of two close points survives, and the later one at equal height, so peaks are
        // not cut off. Its arrays also receive those of the point removed.
        if (cur.y >= prev.y) {
            AppendArrays(cur, prev);
            cur.ClosedBottom = cur.ClosedBottom && prev.ClosedBottom;
            list.erase(list.begin() + (i - 1));
        } else {
            AppendArrays(prev, cur);
            prev.IsTerrainPoint = cur.IsTerrainPoint;
            prev.ClosedBottom = cur.ClosedBottom;
            prev.IsRoadWay = cur.IsRoadWay;
            list.erase(list.begin() + i);
        }
    }
}

void Clean(AV2& list, double d)
{
    std::size_t i = 1;
    while (i < list.size()) {
        if (list[i].x - list[i - 1].x > d) {
            ++i;
            continue;
        }
        // Same choice as for the profile points: the higher one stays, the later one at equal
        // height.
        if (list[i].y < list[i - 1].y)
            list.erase(list.begin() + i);
        else
            list.erase(list.begin() + (i - 1));
    }
}

Aboolean MarkOptimize(const RHarmoNoiseCriteria& criteria, double distance,
                      double nearDistance, const APtopo& list)
{
    Aboolean keep(list.size(), false);
    if (list.empty())
        return keep;
    keep.back() = true;
    int32_t s = 0;
    // Points nearer to the source than nearDistance are kept, and so is the first one behind them,
    // where the segmentation starts.
    while (s < Length(list) && list[s]->x < nearDistance)
        keep[s++] = true;
    if (s == Length(list)) {
        keep.assign(list.size(), true);
        return keep;
    }
    keep[s] = true;
    const float R = Criterion(distance, criteria.Dist1Rmax, criteria.Dist2Rmax, criteria.R1,
                              criteria.R2, criteria.SlopeR);
    const float D = Criterion(distance, criteria.Dist1Dsegm, criteria.Dist2Dsegm, criteria.D1,
                              criteria.D2, criteria.SlopeD);
    SplitStretches(list, s, R, D, keep);
    // A point where the ground type changes must stay, or the type before it would be carried on
    // over the following ground.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i]->GndDefIndex != list[i - 1]->GndDefIndex)
            keep[i] = true;
    // Keeps the points near the receiver and the first one at least nearDistance ahead of it. With
    // distance 100, nearDistance 10 and points at 50, 88, 95 and 100, the last three are marked
    // and the loop stops at 88.
    for (int32_t i = High(list); i >= 0; --i) {
        keep[i] = true;
        if (distance - list[i]->x >= nearDistance)
            break;
    }
    return keep;
}

void Optimize(const RHarmoNoiseCriteria& criteria, double distance, APtopo& list)
{
    Aboolean keep = MarkOptimize(criteria, distance, 10.0, list);
    uint8_t before = 255;
    std::size_t n = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->GndDefIndex != before)
            keep[i] = true;
        before = list[i]->GndDefIndex;
        // The kept points are moved up within the same list. n does not exceed i, so no point is
        // overwritten before it has been read.
        if (keep[i])
            list[n++] = list[i];
    }
    list.resize(n);
}

void PrepareRoadWay(APtopo& list, float width)
{
    double y = 0;
    int32_t k = 0;
    GetVtopoHeightNdx(list, 0.0, y, k);
    int32_t end = High(list);
    if (width < list.back()->x) {
        int32_t j = 0;
        GetVtopoHeightNdx(list, width, y, j);
        // An existing point within 0.1 m of the road's edge serves as the edge; otherwise one is
        // inserted at the interpolated height, with the ground of the point before it.
        if (std::fabs(width - list[j]->x) <= 0.1 || j == High(list)) {
            end = j;
        } else if (std::fabs(list[j + 1]->x - width) <= 0.1) {
            end = j + 1;
        } else {
            auto p = std::make_shared<CPtopo>(*list[j]);
            p->x = width;
            p->y = y;
            p->IsRoadWay = false;
            list.insert(list.begin() + j + 1, p);
            end = j + 1;
        }
    }
    for (int32_t i = 0; i < end; ++i)
        list[i]->IsRoadWay = true;
    // The rear range goes first, since removing the front one would shift k and end. With x values
    // -5, -2, 0, 3, 7, 12 and width 7.5, a point is added at 7.5 and -5, 0, 7.5, 12 remain.
    EraseFrom(list, k + 1, end - 1);
    EraseFrom(list, 1, k - 1);
}

void LogRelief(const std::string& title, const APtopo& list, int32_t n)
{
    if (gFileNameLogTmp.empty())
        return;
    // The lock is held for the whole table, so that other threads using it cannot write between
    // its lines.
    const CGlobalLock lock;
    // n is limited to 0 up to the list length, so a negative or too large value does no harm.
    const int64_t count = std::min<int64_t>(std::max(n, 0), Length(list));
    if (count == 0) {
        gLogFile.WriteLn(title + " " + msgIsEmpty.Text());
        return;
    }
    gLogFile.WriteLn(title + ": ");
    gLogFile.WriteLn("x\ty\tSigma\tGndDefIndex\tIsNearSource\tInOuterArea\tBuildIndex\tWallIndex\t"
                     "BuildY\tWallY");
    for (int64_t i = 0; i < count; ++i)
        gLogFile.WriteLn(ReliefLine(*list[static_cast<std::size_t>(i)]));
}
