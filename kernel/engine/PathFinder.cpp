// Reflection paths over the profile: the source side runs over the obstacle tops up to the
// segment, the receiver side from the segment on; a reflection counts only when all edges
// lie on one side of it.

#include "kernel/engine/PathFinder.h"

#include "acoustics/sited/PathFunc.h"
#include "base/Exceptions.h"
#include "foundation/MathChecks.h"

namespace {

bool Same(const CV2& a, const CV2& b)
{
    return a.x == b.x && a.y == b.y;
}

double Cross(const CV2& a, const CV2& b)
{
    return a.x * b.y - a.y * b.x;
}

CV2 Minus(const CV2& a, const CV2& b)
{
    return CV2{a.x - b.x, a.y - b.y};
}

// The image of p in the line through a and b (unit normal from a to b).
CV2 ImageIn(const CV2& p, const CV2& a, const CV2& b)
{
    const double len = Distance(a, b);
    if (!(len > 0))
        throw EMathError("Normalize_");
    const CV2 n{(a.y - b.y) / len, (b.x - a.x) / len};
    const double k = 2 * ((a.x - p.x) * n.x + (a.y - p.y) * n.y);
    return CV2{p.x + k * n.x, p.y + k * n.y};
}

} // namespace

CPathFinder::CPathFinder(CFileValues& params, const CFreqs& freqs) : mParams(params), mFreqs(freqs)
{
}

void CPathFinder::SetPoints(const CV2& source, const CV2& receiver, APtopo& profile)
{
    mS = CV2{0, source.y};
    mR = receiver;
    mProfile = &profile;
}

CV2 CPathFinder::PointOf(int32_t i) const
{
    if (mProfile == nullptr || i < 0 || i >= static_cast<int32_t>(mProfile->size()))
        ThrowRange("CPathFinder");
    const CPtopo& p = *(*mProfile)[i];
    return CV2{p.x, p.y};
}

bool CPathFinder::SingleReflectionPath(int32_t i, AV2& path, int32_t& k)
{
    const CV2 a = PointOf(i);
    const CV2 b = PointOf(i + 1);
    if (a.x >= mS.x) {
        GetPathFast(*mProfile, mS, b, path);
        path.pop_back();
        if (path.empty() || Same(path.back(), a))
            return false;
        k = static_cast<int32_t>(path.size()) - 1;
    } else {
        path.assign(1, mS);
        k = 0;
    }
    const std::size_t before = path.size();
    if (a.x >= mR.x) {
        if (!(Cross(Minus(a, mR), Minus(b, mR)) > 0))
            return false;
        path.push_back(mR);
    } else {
        AV2 rest;
        GetPathFast(*mProfile, a, mR, rest);
        if (rest.size() < 2 || Same(rest[1], b))
            return false;
        path.insert(path.end(), rest.begin() + 1, rest.end());
    }
    return k == 0 || path.size() - before == 1;
}

bool CPathFinder::DoubleReflectionPath(int32_t i, int32_t j, AV2& path, const AV2& topPath)
{
    // Without an edge there is nothing to reflect around, and E1 and El would not exist.
    if (topPath.size() < 3)
        return false;
    const CV2 pi = PointOf(i), pi1 = PointOf(i + 1);
    const CV2 pj = PointOf(j), pj1 = PointOf(j + 1);
    const CV2& s = topPath.front();
    const CV2& e1 = topPath[1];
    const CV2& el = topPath[topPath.size() - 2];
    const CV2& r = topPath.back();
    if (!(pi.x < e1.x) || !(pj1.x > el.x))
        return false;
    if (!(Cross(Minus(pi, s), Minus(pi1, s)) > 0) || !(Cross(Minus(pi, e1), Minus(pi1, e1)) > 0) ||
        Same(pi1, e1))
        return false;
    if (!(Cross(Minus(pj, r), Minus(pj1, r)) > 0) || !(Cross(Minus(pj, el), Minus(pj1, el)) > 0) ||
        Same(pj, el))
        return false;
    const CV2 sImage = ImageIn(s, pi, pi1);
    if (!(sImage.x < e1.x))
        return false;
    const CV2 rImage = ImageIn(r, pj, pj1);
    if (!(rImage.x > el.x))
        return false;
    GetPathFast(*mProfile, sImage, rImage, path);
    if (path.size() < 3)
        return false;
    return pi.x < path[1].x && pj1.x > path[path.size() - 2].x;
}
