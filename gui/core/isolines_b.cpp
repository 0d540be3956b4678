#include "gui/core/isolines_b.h"

#include <cmath>
#include <deque>
#include <unordered_map>

namespace {

constexpr double kTouch = 1e-15;

struct Node {
    double x, y, z;
};

// The crossing of the level on the edge between two nodes, if exactly one lies above it;
// always computed from the lower end to the upper, so that the two triangles sharing an
// edge get the same point bit for bit.
bool Crossing(const Node& a, const Node& b, double level, CV2& p)
{
    const bool aAbove = a.z > level;
    const bool bAbove = b.z > level;
    if (aAbove == bAbove)
        return false;
    const Node& lo = aAbove ? b : a;
    const Node& hi = aAbove ? a : b;
    const double t = (level - lo.z) / (hi.z - lo.z);
    p = CV2{lo.x + t * (hi.x - lo.x), lo.y + t * (hi.y - lo.y)};
    return true;
}

bool Touches(const CV2& a, const CV2& b)
{
    return std::fabs(a.x - b.x) <= kTouch && std::fabs(a.y - b.y) <= kTouch;
}

// The key of a point in the index of piece ends: points that touch within 1e-15 fall in the
// same or a neighbouring key, which the look-up also visits.
struct Key {
    int64_t x, y;
    bool operator==(const Key& o) const { return x == o.x && y == o.y; }
};
struct KeyHash {
    size_t operator()(const Key& k) const
    {
        return std::hash<int64_t>()(k.x) * 1000003u ^ std::hash<int64_t>()(k.y);
    }
};

// Coordinates of a grid of a few thousand nodes are far below 2^40, so a step of 2^-20
// (much coarser than 1e-15) keeps every key inside 64 bits.
Key KeyOf(const CV2& p)
{
    return Key{static_cast<int64_t>(std::floor(p.x * 1048576.0)),
               static_cast<int64_t>(std::floor(p.y * 1048576.0))};
}

} // namespace

double CIsoLines::Height(int32_t column, int32_t row) const
{
    return heights[static_cast<size_t>(column) +
                   static_cast<size_t>(size.lastRow - row) * static_cast<size_t>(size.nx)];
}

void CIsoLines::Compute(const std::vector<double>& gridHeights, const RGridSize& gridSize,
                        double gridLevel, std::vector<AV2>& output)
{
    level = gridLevel;
    size = gridSize;
    const int64_t expected = static_cast<int64_t>(size.nx) * (static_cast<int64_t>(size.lastRow) + 1);
    if (size.nx < 0 || size.lastRow < -1 || static_cast<int64_t>(gridHeights.size()) != expected)
        ThrowErr(cErrIsolineCount, "isolines_b", __LINE__);
    heights = gridHeights;
    for (double& h : heights)
        if (h == level)
            h += 1e-9;
    segments.clear();
    output.clear();
    Trace();
    Join(output);
}

void CIsoLines::Trace()
{
    for (int32_t c = 0; c + 1 < size.nx; ++c) {
        for (int32_t j = 0; j < size.lastRow; ++j) {
            const Node sw{double(c), double(j), Height(c, j)};
            const Node se{double(c + 1), double(j), Height(c + 1, j)};
            const Node ne{double(c + 1), double(j + 1), Height(c + 1, j + 1)};
            const Node nw{double(c), double(j + 1), Height(c, j + 1)};
            const Node* triangles[2][3];
            if (sw.z + ne.z > se.z + nw.z) {
                triangles[0][0] = &sw, triangles[0][1] = &ne, triangles[0][2] = &se;
                triangles[1][0] = &sw, triangles[1][1] = &ne, triangles[1][2] = &nw;
            } else {
                triangles[0][0] = &se, triangles[0][1] = &nw, triangles[0][2] = &sw;
                triangles[1][0] = &se, triangles[1][1] = &nw, triangles[1][2] = &ne;
            }
            for (const auto& t : triangles) {
                const Node& a = *t[0];
                const Node& b = *t[1];
                const Node& cc = *t[2];
                // "not greater than -900" also holds for NaN.
                if (!(a.z > -900.0) || !(b.z > -900.0) || !(cc.z > -900.0))
                    continue;
                CV2 found[2];
                int n = 0;
                CV2 p;
                if (Crossing(a, b, level, p))
                    found[n++] = p;
                if (Crossing(a, cc, level, p) && n < 2)
                    found[n++] = p;
                if (Crossing(b, cc, level, p) && n < 2)
                    found[n++] = p;
                if (n == 2)
                    segments.push_back({found[0], found[1]});
            }
        }
    }
}

// Joins the pieces as a plain walk would (first remaining piece in list order touching the
// open end), but finds candidates through an index of piece ends, so a grid of millions of
// pieces takes linear time.
void CIsoLines::Join(std::vector<AV2>& output)
{
    const size_t n = segments.size();
    std::vector<bool> used(n, false);
    std::unordered_map<Key, std::vector<size_t>, KeyHash> index;
    index.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        index[KeyOf(segments[i].start)].push_back(i);
        if (!(KeyOf(segments[i].end) == KeyOf(segments[i].start)))
            index[KeyOf(segments[i].end)].push_back(i);
    }
    // The first unused piece (in list order) with an end touching p; n when none.
    const auto firstTouching = [&](const CV2& p) {
        size_t best = n;
        const Key k = KeyOf(p);
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                const auto it = index.find(Key{k.x + dx, k.y + dy});
                if (it == index.end())
                    continue;
                for (size_t i : it->second)
                    if (i < best && !used[i] &&
                        (Touches(segments[i].start, p) || Touches(segments[i].end, p)))
                        best = i;
            }
        }
        return best;
    };
    // The other end of piece i from p: its end when its start touches p.
    const auto otherEnd = [&](size_t i, const CV2& p) {
        return Touches(segments[i].start, p) ? segments[i].end : segments[i].start;
    };
    size_t next = 0;
    for (;;) {
        while (next < n && used[next])
            ++next;
        if (next == n)
            break;
        used[next] = true;
        std::deque<CV2> line;
        CV2 p = segments[next].start;
        for (;;) {
            line.push_front(p);
            const size_t i = firstTouching(p);
            if (i == n)
                break;
            p = otherEnd(i, p);
            used[i] = true;
        }
        CV2 q = segments[next].end;
        for (;;) {
            line.push_back(q);
            const size_t i = firstTouching(q);
            if (i == n)
                break;
            q = otherEnd(i, q);
            used[i] = true;
        }
        output.emplace_back(line.begin(), line.end());
    }
}
