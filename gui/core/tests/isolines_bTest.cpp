/*
 * Checks the isoline tracer first on small grids worked out by hand, then on planes, and last on
 * random grids. Grid and Size prepare the input; Compute fills the lines and leaves the unjoined
 * pieces in the tracer's segments. For the random grids, Independent cuts the triangles again from
 * the heights and yields figures that do not depend on how pieces are joined. PlainJoin starts
 * from the tracer's own segments instead, so it checks the joining alone and must run before the
 * next Compute.
 */
#include "gui/core/isolines_b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "base/Exceptions.h"

namespace {

// A grid from its rows given south to north (stored north row first, as the tracer takes it).
std::vector<double> Grid(const std::vector<std::vector<double>>& southToNorth)
{
    std::vector<double> heights;
    // Only the order of the rows is reversed; each still runs west to east. {{0, 5}, {0, 10}} is
    // stored as 0, 10, 0, 5.
    for (auto row = southToNorth.rbegin(); row != southToNorth.rend(); ++row)
        heights.insert(heights.end(), row->begin(), row->end());
    return heights;
}

// Both arguments count nodes, not cells: Size(2, 2) goes with four heights and encloses one cell.
RGridSize Size(int32_t nx, int32_t ny)
{
    RGridSize size;
    size.Set(nx, ny);
    return size;
}

TEST(IsoLines, SquareAndRingExamples)
{
    CIsoLines iso;
    std::vector<AV2> lines;
    iso.Compute(Grid({{0, 10}, {0, 10}}), Size(2, 2), 5.0, lines);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 3u);
    // Level 5 lies midway between 0 and 10, so each crossing is at x = 0.5. The cell's diagonal is
    // crossed too, which adds the middle point; the order, north to south, is part of the check.
    const AV2 three = {{0.5, 1.0}, {0.5, 0.5}, {0.5, 0.0}};
    for (size_t i = 0; i < three.size(); ++i) {
        EXPECT_EQ(lines[0][i].x, three[i].x) << i;
        EXPECT_EQ(lines[0][i].y, three[i].y) << i;
    }

    iso.Compute(Grid({{0, 0, 0}, {0, 10, 0}, {0, 0, 0}}), Size(3, 3), 5.0, lines);
    ASSERT_EQ(lines.size(), 1u);
    // The line cuts the four edges and four diagonals that meet at the centre node, each halfway.
    // That makes eight points, and the first is repeated at the end to close the ring.
    const AV2 ring = {{1, 0.5}, {1.5, 0.5}, {1.5, 1}, {1.5, 1.5}, {1, 1.5},
                      {0.5, 1.5}, {0.5, 1}, {0.5, 0.5}, {1, 0.5}};
    ASSERT_EQ(lines[0].size(), ring.size());
    for (size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(lines[0][i].x, ring[i].x) << i;
        EXPECT_EQ(lines[0][i].y, ring[i].y) << i;
    }
}

TEST(IsoLines, NodeOnTheLevelNoDataAndCountErrors)
{
    CIsoLines iso;
    std::vector<AV2> lines;
    // The node on the level counts as above: the line passes a hair beside it.
    iso.Compute(Grid({{0, 5}, {0, 10}}), Size(2, 2), 5.0, lines);
    ASSERT_FALSE(lines.empty());
    // (1, 0) is the node of height 5. Raised by 1e-9, as Independent does it, it puts the crossing
    // at x = 5 / (5 + 1e-9), about 2e-10 short of 1, so the exact comparison is meant.
    for (const AV2& line : lines)
        for (const CV2& p : line)
            EXPECT_FALSE(p.x == 1.0 && p.y == 0.0);
    // A no-data node: its triangles give nothing.
    iso.Compute(Grid({{0, 10, 10}, {0, -9999, 10}}), Size(3, 2), 5.0, lines);
    // The no-data node is (1, 1). Read as a real height, -9999 would put a crossing on the north
    // edge at x = 1 + 10004 / 10009, about 1.9995, and y = 1, which fails both conditions.
    for (const AV2& line : lines)
        for (const CV2& p : line)
            EXPECT_TRUE(p.x <= 1.0 || p.y < 0.5) << p.x << " " << p.y;
    // A count unlike the size: 341, the output untouched.
    try {
        iso.Compute(std::vector<double>(5, 0.0), Size(2, 2), 1.0, lines);
        // Without this, a Compute that returned normally would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const CErr& e) {
        EXPECT_EQ(e.Code(), 341);
    }
    EXPECT_FALSE(lines.empty());
}

TEST(IsoLines, EveryPointOfAPlaneLiesOnTheLevel)
{
    // Linear interpolation is exact on a plane, whichever diagonal splits a cell. The node heights
    // run from -3.26 to 6.96, so all three levels cross the grid.
    const double a = 0.37, b = -1.21, c = 4.0;
    std::vector<std::vector<double>> rows(7, std::vector<double>(9));
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 9; ++i)
            rows[j][i] = a * i + b * j + c;
    CIsoLines iso;
    std::vector<AV2> lines;
    for (double level : {-2.3, 0.0, 3.3}) {
        iso.Compute(Grid(rows), Size(9, 7), level, lines);
        ASSERT_EQ(lines.size(), 1u) << level; // one straight line across
        for (const CV2& p : lines[0])
            EXPECT_NEAR(a * p.x + b * p.y + c, level, 1e-9);
    }
}

// Independent view of the same grid: the pieces of each triangle as a reader of the
// construction would compute them, and their connected components.
struct Reference {
    // None of these figures depends on the order or direction of the lines. boundaryEnds counts
    // points that belong to one piece only: an open line has two of them, a ring none.
    double length = 0.0;
    int components = 0;
    int boundaryEnds = 0;
};

Reference Independent(const std::vector<std::vector<double>>& z, double level)
{
    const int ny = static_cast<int>(z.size()), nx = static_cast<int>(z[0].size());
    Reference ref;
    std::vector<std::pair<CV2, CV2>> pieces;
    // A height equal to the level is raised by 1e-9, so no node lies on the level. A triangle is
    // then cut on two of its edges or on none, and the division by hi.h - lo.h below never meets
    // zero.
    const auto above = [&](double h) { return (h == level ? h + 1e-9 : h) > level; };
    const auto value = [&](double h) { return h == level ? h + 1e-9 : h; };
    for (int c = 0; c + 1 < nx; ++c)
        for (int j = 0; j + 1 < ny; ++j) {
            struct P { double x, y, h; };
            const P sw{double(c), double(j), value(z[j][c])}, se{double(c + 1), double(j), value(z[j][c + 1])};
            const P ne{double(c + 1), double(j + 1), value(z[j + 1][c + 1])}, nw{double(c), double(j + 1), value(z[j + 1][c])};
            std::vector<std::array<P, 3>> tris;
            // The diagonal joins the opposite corners with the larger sum, and a tie takes
            // south-east to north-west. With 10 at the north-east and 0 elsewhere, 10 > 0 picks
            // south-west to north-east. Another choice than the tracer's would change the lengths.
            if (sw.h + ne.h > se.h + nw.h)
                tris = {{sw, ne, se}, {sw, ne, nw}};
            else
                tris = {{se, nw, sw}, {se, nw, ne}};
            for (const auto& t : tris) {
                std::vector<CV2> cut;
                for (auto [u, v] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
                    if (above(t[u].h) == above(t[v].h))
                        continue;
                    // Interpolating always from the lower to the higher end makes both triangles
                    // at a shared edge compute the same point bit for bit, which the matching of
                    // ends below relies on. For heights 2 and 10 at level 5, s is 3 / 8 = 0.375.
                    const P lo = above(t[u].h) ? t[v] : t[u];
                    const P hi = above(t[u].h) ? t[u] : t[v];
                    const double s = (level - lo.h) / (hi.h - lo.h);
                    cut.push_back(CV2{lo.x + s * (hi.x - lo.x), lo.y + s * (hi.y - lo.y)});
                }
                if (cut.size() == 2) {
                    pieces.emplace_back(cut[0], cut[1]);
                    ref.length += std::hypot(cut[1].x - cut[0].x, cut[1].y - cut[0].y);
                }
            }
        }
    // Union-find over piece ends equal bit for bit.
    std::map<std::pair<double, double>, int> id;
    std::vector<int> parent;
    const auto node = [&](const CV2& p) {
        // A new point gets the next free index in parent and starts as its own root; a known one
        // keeps its index.
        auto [it, fresh] = id.emplace(std::pair{p.x, p.y}, static_cast<int>(parent.size()));
        if (fresh)
            parent.push_back(it->second);
        return it->second;
    };
    const std::function<int(int)> find = [&](int i) { return parent[i] == i ? i : parent[i] = find(parent[i]); };
    std::map<int, int> degree;
    for (const auto& [p, q] : pieces) {
        const int u = node(p), v = node(q);
        // An edge has at most two triangles, so a crossing has degree 2 inside the grid and degree
        // 1 where a line leaves it.
        ++degree[u], ++degree[v];
        parent[find(u)] = find(v);
    }
    // Pieces that hang together share one root, so the number of distinct roots is the number of
    // lines.
    std::map<int, bool> roots;
    for (size_t i = 0; i < parent.size(); ++i)
        roots[find(static_cast<int>(i))] = true;
    ref.components = static_cast<int>(roots.size());
    for (const auto& [n, d] : degree)
        if (d == 1)
            ++ref.boundaryEnds;
    return ref;
}

// The join exactly as the plain description reads: rescan the list from its start.
std::vector<AV2> PlainJoin(std::vector<CIsoLines::CIsoEl> list)
{
    // Doubles from 8 upwards lie at least 1.8e-15 apart, so there only equal coordinates touch.
    const auto touch = [](const CV2& a, const CV2& b) {
        return std::fabs(a.x - b.x) <= 1e-15 && std::fabs(a.y - b.y) <= 1e-15;
    };
    std::vector<AV2> out;
    while (!list.empty()) {
        const CIsoLines::CIsoEl first = list.front();
        list.erase(list.begin());
        std::deque<CV2> line;
        // Side 0 walks on from the start and adds at the front, side 1 from the end and adds at
        // the back. On a ring, side 0 uses up every piece and arrives at first.end; side 1 then
        // adds that same point at the back, so the first and last points are equal.
        for (int side = 0; side < 2; ++side) {
            CV2 p = side == 0 ? first.start : first.end;
            for (;;) {
                side == 0 ? line.push_front(p) : line.push_back(p);
                auto it = list.begin();
                while (it != list.end() && !touch(it->start, p) && !touch(it->end, p))
                    ++it;
                if (it == list.end())
                    break;
                // A piece may touch with either end, and the walk goes on from its other one. If
                // both touch, start counts first.
                p = touch(it->start, p) ? it->end : it->start;
                list.erase(it);
            }
        }
        out.emplace_back(line.begin(), line.end());
    }
    return out;
}

TEST(IsoLines, RandomGridsAgainstAnIndependentView)
{
    // The fixed seed repeats the same grids on each run, so a reported trial number can be run
    // again.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> height(0.0, 10.0);
    for (int trial = 0; trial < 30; ++trial) {
        // Sizes run from 3 to 11 nodes across and from 2 to 8 rows, so grids of a single row of
        // cells are included.
        const int nx = 3 + trial % 9, ny = 2 + trial % 7;
        std::vector<std::vector<double>> rows(ny, std::vector<double>(nx));
        for (auto& row : rows)
            for (double& h : row)
                h = trial % 4 == 0 ? std::round(height(random)) : height(random); // ties on the level too
        const double level = 5.0;
        CIsoLines iso;
        std::vector<AV2> lines;
        iso.Compute(Grid(rows), Size(nx, ny), level, lines);
        const Reference ref = Independent(rows, level);
        double length = 0.0;
        int open = 0;
        for (const AV2& line : lines) {
            for (size_t i = 1; i < line.size(); ++i)
                length += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
            // The exact comparison works because a ring repeats its closing point unchanged.
            const bool closed = line.size() > 2 && line.front().x == line.back().x &&
                                line.front().y == line.back().y;
            open += closed ? 0 : 1;
        }
        EXPECT_NEAR(length, ref.length, 1e-9) << trial;
        EXPECT_EQ(static_cast<int>(lines.size()), ref.components) << trial;
        // Each open line accounts for two boundary ends.
        EXPECT_EQ(open, ref.boundaryEnds / 2) << trial;
        // The indexed join gives exactly the plain join's lines in the same order.
        const std::vector<AV2> plain = PlainJoin(iso.segments);
        ASSERT_EQ(plain.size(), lines.size()) << trial;
        // Both joins only copy end points and calculate nothing, so the coordinates must agree
        // exactly, without a tolerance.
        for (size_t k = 0; k < plain.size(); ++k) {
            ASSERT_EQ(plain[k].size(), lines[k].size()) << trial;
            for (size_t i = 0; i < plain[k].size(); ++i) {
                EXPECT_EQ(plain[k][i].x, lines[k][i].x);
                EXPECT_EQ(plain[k][i].y, lines[k][i].y);
            }
        }
    }
}

} // namespace
