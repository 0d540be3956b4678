// Ballistic enrichment of the shooting-noise sources: muzzle directions, trajectories from the
// ballistics library or straight with constant deceleration, refined to points at most Step
// apart, the bang model's level and frequency per point, ground impacts and detonations.

#include "acoustics/sited/InputsSourceQuarvel.h"

#include <cmath>
#include <numbers>

#include "acoustics/Ballistik.h"
#include "acoustics/Freqs.h"
#include "acoustics/RunLog.h"
#include "acoustics/TeskDatabase.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MathChecks.h"
#include "foundation/TextFile.h"
#include "foundation/aku5.h"
#include "terrain/DhmMap.h"

namespace {

// Raise of the target per failed library attempt (m), and the attempts after the first.
constexpr double cTargetRaise = 0.1;
constexpr int32_t cMaxRaises = 10;
// A point this close above the terrain is lifted a little, so that a path starting on the
// ground is not taken for a ground hit at once.
constexpr double cGroundTolerance = 0.001;
// The lift is larger than the tolerance, but it does not hide a real hit: a point 3 cm below the
// terrain ends up 2 cm above it, while one 6 cm below stays 1 cm below and counts as an impact.
constexpr double cGroundLift = 0.05;
// Slightly above 1, because the bang model works with Mach squared minus 1, which goes to 0 at the
// speed of sound. At 1.01 it is still 0.0201.
constexpr double cMinMach = 1.01;

double Horizontal(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

float Single(double value)
{
    return SingleFrom(value, "CSourceInputsQuarvel");
}

// Frees the binding when the enrichment ends, also through an exception.
class BallistScope {
public:
    // Keeps a reference to the owner's pointer, not to the binding itself, so the scope can be set
    // up before the binding is created. It must not outlive that pointer.
    explicit BallistScope(std::unique_ptr<CBallist>& ballist) : mBallist(ballist) {}
    ~BallistScope() { mBallist.reset(); }
    BallistScope(const BallistScope&) = delete;
    BallistScope& operator=(const BallistScope&) = delete;

private:
    std::unique_ptr<CBallist>& mBallist;
};

} // namespace

CSourceInputsQuarvel::CSourceInputsQuarvel(const CFreqs& freqs) : CSourceInputs(freqs) {}

CSourceInputsQuarvel::~CSourceInputsQuarvel() = default;

const std::string& CSourceInputsQuarvel::SourceName(int32_t i) const
{
    return Sources.at(static_cast<std::size_t>(i)).Name;
}

// A shot stores just the index of its weapon, so this works once BallistEnrichment has set
// mDatabase.
const RTeskInput& CSourceInputsQuarvel::WeaponOf(int32_t i) const
{
    return mDatabase->Weapon(Shots.at(static_cast<std::size_t>(i)).WeaponIndex);
}

// Hands out the database's own record: a change made through it is seen by other shots with the
// same weapon index.
RTeskInput& CSourceInputsQuarvel::WeaponOf(int32_t i)
{
    return mDatabase->Weapon(Shots.at(static_cast<std::size_t>(i)).WeaponIndex);
}

std::string CSourceInputsQuarvel::WeaponName(int32_t i) const
{
    const RTeskInput& w = WeaponOf(i);
    // 1 selects French and 2 Italian; any other language value falls back to German.
    return gLang == 1 ? w.NameFr : gLang == 2 ? w.NameIt : w.NameGe;
}

float CSourceInputsQuarvel::TerrainHeight(double x, double y) const
{
    return mTerrain->ExactH(static_cast<float>(x), static_cast<float>(y));
}

// The source's first point is the muzzle. Its z is a height above the terrain and the result is
// absolute: with the ground at 450 m and z = 1.5 it is 451.5 m.
CV3 CSourceInputsQuarvel::FiringPosition(int32_t i) const
{
    const AV5& poly = Sources.at(static_cast<std::size_t>(i)).Polypoints;
    if (poly.empty())
        ThrowRange("CSourceInputsQuarvel.FiringPosition");
    const CV5& q = poly.front();
    return CV3{q.x, q.y, TerrainHeight(q.x, q.y) + q.z};
}

// Like the firing position, this turns a height above the terrain into an absolute one. It is
// computed anew at each call, so a target raised by EnrichWithLibrary takes effect at the next
// attempt.
CV3 CSourceInputsQuarvel::TargetPosition(int32_t i) const
{
    const CV5& t = Shots.at(static_cast<std::size_t>(i)).Target;
    return CV3{t.x, t.y, TerrainHeight(t.x, t.y) + t.z};
}

// Fills in the position and the terrain height below it. Pz is absolute at this stage, and speed,
// time and bang values are set later by Complete or by the step of RefineSimple.
RBallistPoint CSourceInputsQuarvel::PointAt(double x, double y, double z) const
{
    RBallistPoint p;
    p.Px = x;
    p.Py = y;
    p.Pz = z;
    p.GroundHeight = TerrainHeight(x, y);
    return p;
}

void CSourceInputsQuarvel::Complete(int32_t i, RBallistPoint& p, float speed, double& tau,
                                    float vs, float kappa)
{
    p.Vbullet = speed;
    p.RunTime = Single(tau);
    p.Vs = vs;
    p.Kappa = kappa;
    CalcLesbbFc(i, p.Vbullet, p.Vs, p.Lesbb, p.Fc);
    // Overwritten with each completed point, so after the last one the shot holds the running time
    // of the end of its path.
    Shots[static_cast<std::size_t>(i)].EndTime = p.RunTime;
}

// ---------------------------------------------------------------------------------------
// The enrichment of the whole list.

void CSourceInputsQuarvel::BallistEnrichment(CTeskDatabase& db, const CDhmMap& terrain,
                                             const CFileNameProcessing& fnp)
{
    if (fnp.mValues == nullptr)
        throw EInOutError(msgErrInProc.Text() + "CSourceInputsQuarvel.BallistEnrichment.");
    BallistEnrichment(db, terrain, *fnp.mValues);
}

// Prepares the shared state that the other methods rely on (database, terrain, deviation limit,
// library binding, step) and then handles the shots in list order. That order counts: a detonation
// copies its end from the projectile just before it, and a projectile computed by the library
// passes its muzzle direction back to the muzzle blast just before it.
void CSourceInputsQuarvel::BallistEnrichment(CTeskDatabase& db, const CDhmMap& terrain,
                                             CFileValues& params)
{
    // Only the addresses are kept, so both objects must live as long as methods that use them are
    // called.
    mDatabase = &db;
    mTerrain = &terrain;
    int32_t deviation = 0;
    if (!params.Search("MaxTargetDeviation", deviation))
        deviation = 10000;
    MaxTargetDeviation = deviation;
    // In 64 bits: the square of a deviation from 46341 m on overflows 32 bits.
    MaxTargetDeviation2 = int64_t(deviation) * deviation;
    // Set up before the binding is made, so the binding is released on every way out of this
    // method, including an error in one of the shots.
    BallistScope scope(mBallist);
    mBallist = BallistLibrary.empty() ? std::make_unique<CBallist>()
                                      : std::make_unique<CBallist>(BallistLibrary);
    Step = 2.0f;
    // Shots and sources belong together by index, and the code below uses one index for both
    // lists.
    if (Shots.size() != Sources.size())
        ThrowRange("CSourceInputsQuarvel.BallistEnrichment");
    for (int32_t i = 0; i < static_cast<int32_t>(Shots.size()); ++i) {
        RSourceInputQuarvel& shot = Shots[static_cast<std::size_t>(i)];
        // Results of an earlier run are dropped, so a shot that gets no trajectory this time does
        // not keep an old one.
        shot.Trajectory.clear();
        switch (shot.ReportType) {
        case cReportMuzzleBlast:
            FindSimpleMuzzleDir(i);
            break;
        case cReportProjectile:
            EnrichProjectile(i);
            break;
        case cReportDetonation:
            PlaceDetonation(i);
            break;
        default:
            break;
        }
    }
}

void CSourceInputsQuarvel::EnrichProjectile(int32_t i)
{
    // The bang model divides by the projectile data: refused before anything is computed.
    mDatabase->CheckShllws(Shots[static_cast<std::size_t>(i)].WeaponIndex);
    const std::string weapon = WeaponName(i);
    // The weapon's Balv selects the method: 1 asks the ballistics library, 2 flies straight with
    // constant deceleration. With 0 or any other value the shot keeps an empty trajectory and the
    // run goes on with a warning.
    switch (WeaponOf(i).Balv) {
    case 0:
        RunLogWarning(gWarnCountBallist, Format(msg4079, {weapon}));
        break;
    case 1:
        EnrichWithLibrary(i);
        break;
    case 2:
        SingleSimpleEnrichment(i);
        break;
    default:
        RunLogWarning(gWarnCountBallist, Format(msg4084, {weapon}));
        break;
    }
    bool early = false;
    // Checked after both methods and after their cut near Mach 1, so it judges just the points
    // that remain. An empty trajectory gives no warning.
    if (BulletAccelerates(i, early))
        RunLogWarning(gWarnCountBallist, Format(early ? msg4085 : msg4086, {weapon}));
}

void CSourceInputsQuarvel::EnrichWithLibrary(int32_t i)
{
    const std::string& name = SourceName(i);
    // A library, or its projectile table, that another user can have put there ends the run
    // naming it, as a missing library does.
    if (!mBallist->DLLavailable() || !mBallist->TableRefusal().empty()) {
        const std::string& refusal = mBallist->DLLavailable() ? mBallist->TableRefusal() : mBallist->Refusal();
        throw ERangeError(Format(msg4080, {name}) + (refusal.empty() ? std::string() : " " + refusal));
    }
    int32_t j = 0;
    // A target the library cannot reach is raised by 0.1 m and tried again. After the first
    // attempt and ten raises, eleven attempts in all and a target 1 m higher, the loop gives up.
    while (!SingleBallistEnrichment(i)) {
        if (j >= cMaxRaises) {
            const double v0 = WeaponOf(i).V0;
            // A projectile that starts faster than sound would produce a bang, so a missing
            // trajectory is an error. At or below the speed of sound the model gives no bang, so a
            // warning is enough and the trajectory stays empty.
            if (v0 > Freqs().mC)
                throw ERangeError(Format(msg4081, {j, cTargetRaise, name}));
            RunLogWarning(gWarnCountBallist, Format(msg4082, {j, v0, name}));
            break;
        }
        // The raise is written into the shot itself and stays there, so later users of the target
        // see the raised height.
        Shots[static_cast<std::size_t>(i)].Target.z += cTargetRaise;
        ++j;
        RunLogLine(Format(msg4083, {j, cTargetRaise, name}));
    }
    if (i > 0) {
        const std::size_t k = static_cast<std::size_t>(i);
        // A muzzle blast directly before this projectile, with the same source name, belongs to
        // the same shot. It gets the direction found by the library in place of the straight line
        // to the target that FindSimpleMuzzleDir had set.
        if (Shots[k - 1].ReportType == cReportMuzzleBlast && Sources[k - 1].Name == name)
            Shots[k - 1].MuzzleDir = Shots[k].MuzzleDir;
    }
}

// A detonation happens where and when its projectile ended. It therefore needs that projectile
// directly before it in the list, under the same source name; otherwise the shot keeps its own
// position and time.
void CSourceInputsQuarvel::PlaceDetonation(int32_t i)
{
    if (i <= 0)
        return;
    const std::size_t k = static_cast<std::size_t>(i);
    if (Shots[k - 1].ReportType != cReportProjectile || Sources[k - 1].Name != Sources[k].Name)
        return;
    Shots[k].EndTime = Shots[k - 1].EndTime;
    Shots[k].EndPoint = Shots[k - 1].EndPoint;
    AV5& poly = Sources[k].Polypoints;
    // The end point replaces the source's first point, so a source without points needs one first.
    if (poly.empty())
        poly.resize(1);
    poly.front() = Shots[k].EndPoint;
}

// ---------------------------------------------------------------------------------------
// Trajectories from the ballistics library.

bool CSourceInputsQuarvel::SingleBallistEnrichment(int32_t i)
{
    if (gDebugMark != nullptr)
        gDebugMark->Increment();
    const std::string& name = SourceName(i);
    const CV3 start = FiringPosition(i);
    const CV3 target = TargetPosition(i);
    // The library and the refinement divide by the horizontal distance.
    if (Horizontal(target.x - start.x, target.y - start.y) == 0.0)
        throw ERangeError(msg4092.Text() + name);
    RTeskInput& weapon = WeaponOf(i);
    RSourceInputQuarvel& shot = Shots[static_cast<std::size_t>(i)];
    AV3 points;
    AReal t, v, vs;
    // The argument after the three ids selects the group of trajectories: 0 is the lower one, and
    // the upper one with 1 is tried only when that fails.
    bool ok = mBallist->GrBalCalc(start, target, weapon.BalId1, weapon.BalId2, weapon.BalId3, 0,
                                  weapon.V0, points, t, v, vs, shot.MuzzleDir);
    if (!ok) {
        // The lower group's report, taken before the upper group's call replaces it.
        const std::string lowerReport = mBallist->TextOut();
        ok = mBallist->GrBalCalc(start, target, weapon.BalId1, weapon.BalId2, weapon.BalId3, 1,
                                 weapon.V0, points, t, v, vs, shot.MuzzleDir);
        // Logged whether or not the upper group succeeded, so the log shows why the lower one was
        // not used.
        RunLogLine(Format(msg4087, {lowerReport, name}));
    }
    if (!ok) {
        RunLogWarning(gWarnCountBallist, Format(msg4088, {name, mBallist->TextOut()}));
        return false;
    }
    // The order matters. Refine compares absolute heights with the terrain, and only afterwards
    // are the heights made relative to the ground. The result is true even if the cut near Mach 1
    // removes all points, since raising the target would not help a slow projectile.
    Refine(start, target, i, points, t, v, vs);
    ToHeigthAboveGnd(i);
    CutOffBelowMach1(i);
    return true;
}

// Turns the library's rows into map points. A row's x is the horizontal distance from the start
// and its y the height relative to the start. Each segment is split into equal parts of at most
// Step, with the speed falling evenly from part to part. The path ends at the first ground hit or
// with the first point beyond the target; if the rows stop short of the target, the last segment
// is continued.
void CSourceInputsQuarvel::Refine(const CV3& start, const CV3& target, int32_t i,
                                  const AV3& points, const AReal& t, const AReal& v,
                                  const AReal& vs)
{
    const std::string& name = SourceName(i);
    const std::size_t n = points.size();
    // At least two rows are needed, because steps, speed drop and kappa come from the difference
    // between neighbours.
    if (n <= 1)
        throw ERangeError(msg4090.Text() + name);
    if (t.size() != n || v.size() != n || vs.size() != n)
        throw ERangeError(msg4091.Text() + name);
    const double d = Horizontal(target.x - start.x, target.y - start.y);
    if (d == 0.0)
        throw ERangeError(msg4092.Text() + name);
    // Unit vector on the map from start to target. For a target 30 m east and 40 m north, d is 50
    // and u is (0.6, 0.8), so a row with x = 10 lies at (6, 8) from the start.
    const CV2 u{(target.x - start.x) / d, (target.y - start.y) / d};
    RSourceInputQuarvel& shot = Shots[static_cast<std::size_t>(i)];
    ABallistPoint& path = shot.Trajectory;
    path.clear();
    double tau = 0;
    const auto count = [&path] { return static_cast<int32_t>(path.size()); };
    const auto distanceOf = [&](const RBallistPoint& p) {
        return Horizontal(p.Px - start.x, p.Py - start.y);
    };
    // The sub-step of the segment that leads to the next point: its length, its speed drop,
    // its map increments and kappa. The step into a row's point belongs to the segment
    // before it.
    double ds = 0, delta = 0, incX = 0, incY = 0, incZ = 0, segmentDx = 0;
    float kappa = 0;
    const auto advance = [&](RBallistPoint& p, float speed, float soundSpeed) {
        const float previous = path.back().Vbullet;
        // Time is the part's length over its mean speed, previous - delta / 2, with both sides
        // doubled. For 2 m at 800 m/s and a drop of 4 m/s this is 4 / 1596, about 0.0025 s. It
        // reads the last stored point, so it must run before the new one is appended.
        tau += CheckedDivide(2 * ds, 2.0 * previous - delta, "CSourceInputsQuarvel.Refine");
        Complete(i, p, speed, tau, soundSpeed, kappa);
    };
    for (std::size_t k = 0; k + 1 < n; ++k) {
        // A row beyond the target is still stored, then the path ends there.
        const bool beyond = points[k].x > d;
        const double drop = v[k] - v[k + 1];
        const double mean = (v[k] + v[k + 1]) / 2;
        const double dx = points[k + 1].x - points[k].x, dy = points[k + 1].y - points[k].y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length == 0.0)
            throw ERangeError(msg4093.Text() + name);
        if (mean == 0.0)
            throw ERangeError(msg4094.Text() + name);
        // A segment of 5 m with a step of 2 m gives ceil(2.5) = 3 parts of 1.67 m; one no longer
        // than the step stays whole.
        const double m = length > Step ? std::ceil(length / Step) : 1.0;
        // The row's point, with the previous segment's step.
        RBallistPoint p = PointAt(start.x + u.x * points[k].x, start.y + u.y * points[k].x,
                                  start.z + points[k].y);
        if (p.GroundHeight + cGroundTolerance > p.Pz)
            p.Pz += cGroundLift;
        if (p.Pz <= p.GroundHeight) {
            GroundImpact(i, CV3{p.Px, p.Py, p.Pz}, target, tau, path, count());
            return;
        }
        // The first point has no predecessor to measure a step from, so it is completed directly
        // with time 0.
        if (path.empty())
            Complete(i, p, Single(v[k]), tau, Single(vs[k]), Single(-drop / length));
        else
            advance(p, Single(v[k]), Single(vs[k]));
        // Now the segment k itself.
        ds = length / m;
        delta = drop / m;
        segmentDx = dx;
        incX = u.x * dx / m;
        incY = u.y * dx / m;
        incZ = dy / m;
        // Change of speed per metre of path, negative while the projectile slows down: from 800 to
        // 796 m/s over 10 m it is -0.4.
        kappa = Single(-drop / length);
        // The point was completed with the kappa of the segment that leads to it. From here on it
        // carries that of the segment it starts.
        p.Kappa = kappa;
        path.push_back(p);
        if (beyond)
            return;
        // Starts at 1 and stops before m, because part 0 is the row's point just stored and part m
        // is the next row's point.
        for (int64_t s = 1; s < static_cast<int64_t>(m); ++s) {
            // Refers into the path, which may move its points when one is appended. It is
            // therefore read before the append and taken again in each pass.
            const RBallistPoint& prev = path.back();
            RBallistPoint q = PointAt(prev.Px + incX, prev.Py + incY, prev.Pz + incZ);
            if (q.Pz <= q.GroundHeight) {
                GroundImpact(i, CV3{q.Px, q.Py, q.Pz}, target, tau, path, count());
                return;
            }
            const bool past = distanceOf(q) > d;
            advance(q, Single(prev.Vbullet - delta), Single(vs[k]));
            path.push_back(q);
            if (past)
                return;
        }
    }
    // The last row's point.
    RBallistPoint last = PointAt(start.x + u.x * points[n - 1].x, start.y + u.y * points[n - 1].x,
                                 start.z + points[n - 1].y);
    if (last.Pz <= last.GroundHeight) {
        GroundImpact(i, CV3{last.Px, last.Py, last.Pz}, target, tau, path, count());
        return;
    }
    advance(last, Single(v[n - 1]), Single(vs[n - 1]));
    path.push_back(last);
    // Short of the target: extend along the last segment. A segment that gains no horizontal
    // distance, or a projectile that has come to rest, would never get there: stop then.
    if (!(segmentDx > 0.0))
        return;
    // Continues with the step and the speed drop of the last segment's parts, so the points stay
    // equally spaced.
    while (distanceOf(path.back()) < d) {
        const RBallistPoint& prev = path.back();
        const float speed = Single(prev.Vbullet - delta);
        if (speed <= 0.0f)
            return;
        RBallistPoint q = PointAt(prev.Px + incX, prev.Py + incY, prev.Pz + incZ);
        // Unlike in the rows above, a point beyond the target is not stored here: the extension
        // stops short of it or exactly at it.
        if (distanceOf(q) > d)
            return;
        if (q.Pz <= q.GroundHeight) {
            GroundImpact(i, CV3{q.Px, q.Py, q.Pz}, target, tau, path, count());
            if (!path.empty())
                path.pop_back();
            return;
        }
        advance(q, speed, Single(vs[n - 1]));
        path.push_back(q);
    }
}

// Must run exactly once per refined path, since a second call would subtract the terrain height
// again.
void CSourceInputsQuarvel::ToHeigthAboveGnd(int32_t i)
{
    for (RBallistPoint& p : Shots.at(static_cast<std::size_t>(i)).Trajectory)
        p.Pz -= p.GroundHeight;
}

// Drops everything from the first point below Mach 1.01 on, even if a later point were faster.
// With a speed of sound of 340 m/s, 345 m/s stays (1.015) and 343 m/s ends the path (1.009). The
// shot's end time is not changed.
void CSourceInputsQuarvel::CutOffBelowMach1(int32_t i)
{
    ABallistPoint& path = Shots.at(static_cast<std::size_t>(i)).Trajectory;
    for (std::size_t k = 0; k < path.size(); ++k) {
        // A speed of sound of 0 gives no Mach number: such a point ends the path as well.
        if (!(path[k].Vs > 0.0f) || path[k].Vbullet / path[k].Vs < cMinMach) {
            path.resize(k);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Straight trajectories and muzzle directions.

void CSourceInputsQuarvel::SingleSimpleEnrichment(int32_t i)
{
    RefineSimple(i);
    ToHeigthAboveGnd(i);
    CutOffBelowMach1(i);
}

// Lays points on the straight line from muzzle to target, with the same loss of speed on every
// step. The distance is taken in space, not on the map, so a vertical shot is possible here. The
// path ends at the target, at the first ground hit, or where the projectile would come to rest.
void CSourceInputsQuarvel::RefineSimple(int32_t i)
{
    const std::string& name = SourceName(i);
    const CV3 q = FiringPosition(i);
    const CV3 t = TargetPosition(i);
    const double d = std::sqrt((t.x - q.x) * (t.x - q.x) + (t.y - q.y) * (t.y - q.y) +
                               (t.z - q.z) * (t.z - q.z));
    // The direction and the step divide by the distance.
    if (d == 0.0)
        throw ERangeError(msg4092.Text() + name);
    RSourceInputQuarvel& shot = Shots[static_cast<std::size_t>(i)];
    const RTeskInput& weapon = WeaponOf(i);
    // Rounding up keeps the steps at or below Step: 101 m at 2 m gives 51 steps of about 1.98 m.
    const double steps = std::ceil(d / Step);
    const double ds = d / steps;
    // The sign is turned so that kappa means the same as in Refine, negative for a projectile that
    // slows down. With a deceleration of 0.5 per metre, a step of 1.98 m takes 0.99 m/s off the
    // speed.
    const float kappa = Single(-weapon.Decel);
    const double dv = kappa * ds;
    shot.MuzzleDir = CV3{(t.x - q.x) / d, (t.y - q.y) / d, (t.z - q.z) / d};
    const float c = Single(Freqs().mC);
    ABallistPoint& path = shot.Trajectory;
    path.clear();
    const auto count = [&path] { return static_cast<int32_t>(path.size()); };

    RBallistPoint first = PointAt(q.x, q.y, q.z);
    if (first.GroundHeight + cGroundTolerance > first.Pz)
        first.Pz += cGroundLift;
    if (first.Pz <= first.GroundHeight) {
        GroundImpact(i, CV3{first.Px, first.Py, first.Pz}, t, 0.0, path, 0);
        RunLogLine(msg4095.Text() + name);
        return;
    }
    double tau = 0;
    const float endTime = shot.EndTime;
    Complete(i, first, Single(weapon.V0), tau, c, kappa);
    shot.EndTime = endTime; // only the target's point sets the end time
    path.push_back(first);

    // One step: the time over the step's mean speed. A projectile that comes to rest
    // before the target gets no further points.
    const auto step = [&](RBallistPoint& p) {
        const float previous = path.back().Vbullet;
        const double mean = previous + dv / 2;
        // Tested before the time is advanced, so a refused step leaves tau at the last stored
        // point.
        if (!(previous + dv > 0.0))
            return false;
        tau += CheckedDivide(ds, mean, "CSourceInputsQuarvel.RefineSimple");
        p.Vbullet = Single(previous + dv);
        p.RunTime = Single(tau);
        p.Vs = c;
        p.Kappa = kappa;
        CalcLesbbFc(i, p.Vbullet, p.Vs, p.Lesbb, p.Fc);
        return true;
    };
    for (int64_t k = 1; k < static_cast<int64_t>(steps); ++k) {
        // Computed from the step number instead of being added up, so rounding errors do not grow
        // along the path.
        const double s = static_cast<double>(k) * ds;
        RBallistPoint p = PointAt(q.x + s * shot.MuzzleDir.x, q.y + s * shot.MuzzleDir.y,
                                  q.z + s * shot.MuzzleDir.z);
        if (p.Pz <= p.GroundHeight) {
            GroundImpact(i, CV3{p.Px, p.Py, p.Pz}, t, tau, path, count());
            return;
        }
        if (!step(p))
            return;
        path.push_back(p);
    }
    // Placed on the target itself, not reached by a last step, so the path ends exactly there.
    RBallistPoint last = PointAt(t.x, t.y, t.z);
    if (last.Pz <= last.GroundHeight) {
        GroundImpact(i, CV3{last.Px, last.Py, last.Pz}, t, tau, path, count());
        return;
    }
    if (!step(last))
        return;
    path.push_back(last);
    shot.EndTime = last.RunTime;
}

// The muzzle direction for a blast without a trajectory: the straight line to the target.
// Identical positions are refused because they have no direction; a difference in height alone is
// enough.
void CSourceInputsQuarvel::FindSimpleMuzzleDir(int32_t i)
{
    RSourceInputQuarvel& shot = Shots.at(static_cast<std::size_t>(i));
    const CV3 q = FiringPosition(i);
    const CV3 t = TargetPosition(i);
    if (q.x == t.x && q.y == t.y && q.z == t.z)
        throw CAkuErr(Format(msg4336, {SourceName(i)}));
    shot.MuzzleDir = UnitVector(q, t);
    shot.Trajectory.clear();
}

// Looks for the first point with a positive kappa, which means a gain in speed. A hit at the first
// or second point sets early, and the caller then words its warning differently.
bool CSourceInputsQuarvel::BulletAccelerates(int32_t i, bool& early)
{
    early = false;
    const ABallistPoint& path = Shots.at(static_cast<std::size_t>(i)).Trajectory;
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (path[k].Kappa > 0.0f) {
            early = k < 2;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Bang model, ground impacts, checks and the diagnostic file.

void CSourceInputsQuarvel::CalcLesbbFc(int32_t i, float v, float vs, float& lesbb,
                                       float& fc) const
{
    const double mach = CheckedDivide(v, vs, "CSourceInputsQuarvel.CalcLesbbFc");
    // At or below the speed of sound there is no bang: both values are set to 0, and the powers of
    // beta2 below are never taken of 0 or a negative number.
    if (mach <= 1.0) {
        lesbb = 0;
        fc = 0;
        return;
    }
    const AReal& s = WeaponOf(i).Shllws;
    // The formulas divide by these three values or take their logarithm, so missing values or
    // values not above 0 go to the database's check first.
    if (s.size() < 3 || !(s[0] > 0) || !(s[1] > 0) || !(s[2] > 0))
        mDatabase->CheckShllws(Shots[static_cast<std::size_t>(i)].WeaponIndex);
    const double beta2 = mach * mach - 1.0;
    const double dPrime = 1.7 * s[0] / 1000.0;
    const double l = s[1] / 1000.0;
    const double c = Freqs().mC;
    // The last term holds the influence of speed: at Mach 2, beta2 is 3 and the term adds 10 *
    // log10(2^2.25 / 3^0.75), about 3.2 dB.
    lesbb = Single(10 * std::log10(l * l * l / std::pow(dPrime, 0.75)) + 161.9 +
                   10 * std::log10(std::pow(mach, 2.25) / std::pow(beta2, 0.75)));
    fc = Single(std::pow(beta2 * dPrime, 0.25) * c /
                (std::pow(2.0, 1.75) * std::sqrt(1.2) * s[2] * std::sqrt(std::numbers::pi / 4)) /
                (std::pow(mach, 0.75) * l));
}

// Warns with the distance in space between impact and target and records the impact as the end of
// the shot. The callers pass the running time of the last stored point, so the end time is that
// point's and not the moment of the hit itself.
void CSourceInputsQuarvel::GroundImpact(int32_t i, const CV3& point, const CV3& target, double t,
                                        ABallistPoint& trajectory, int32_t count)
{
    const double dx = point.x - target.x, dy = point.y - target.y, dz = point.z - target.z;
    RunLogWarning(gWarnCountBallist,
                  Format(msg4089, {std::sqrt(dx * dx + dy * dy + dz * dz), SourceName(i)}));
    RSourceInputQuarvel& shot = Shots.at(static_cast<std::size_t>(i));
    shot.EndTime = Single(t);
    shot.EndPoint.x = point.x;
    shot.EndPoint.y = point.y;
    // The end point's height counts from the ground, as for sources and targets, so an impact lies
    // at 0.
    shot.EndPoint.z = 0;
    // Can only shorten the trajectory; a negative count or one at or beyond its size leaves it as
    // it is.
    if (count >= 0 && static_cast<std::size_t>(count) < trajectory.size())
        trajectory.resize(static_cast<std::size_t>(count));
}

// Needs the limit set by BallistEnrichment. It compares squared map distances, so heights do not
// count and the root is taken just for the message. A projectile exactly at the limit passes: with
// 10000 m the squared distance must exceed 100000000.
void CSourceInputsQuarvel::CrashGroundImpact() const
{
    for (std::size_t k = 0; k < Shots.size(); ++k) {
        const RSourceInputQuarvel& s = Shots[k];
        if (s.ReportType != cReportProjectile)
            continue;
        const double dx = s.Target.x - s.EndPoint.x, dy = s.Target.y - s.EndPoint.y;
        const float dist2 = Single(dx * dx + dy * dy);
        if (static_cast<double>(dist2) > static_cast<double>(MaxTargetDeviation2))
            throw ERangeError(Format(msg4335, {std::sqrt(static_cast<double>(dist2)),
                                               Sources.at(k).Name}));
    }
}

void CSourceInputsQuarvel::WriteBallistToFile(const CBallist& ballist) const
{
    TextFile f;
    if (!OpenWrite(f, "BallFine.txt"))
        throw EInOutError(msgErrInProc.Text() + "CSourceInputsQuarvel.WriteBallistToFile.");
    const auto f4 = [](double value) { return Format("%6.4f", {value}); };
    f.WriteLn();
    f.WriteLn(msgSource.Text());
    f.WriteLn();
    for (std::size_t k = 0; k < Shots.size(); ++k) {
        f.WriteLn("SrcI = " + std::to_string(k) + "\tName = " + Sources.at(k).Name +
                  "\tElevationFrom( MuzzleDir) = " + FormatG(ElevationFrom(Shots[k].MuzzleDir)) +
                  "\tReportType = " + std::to_string(Shots[k].ReportType));
    }
    f.WriteLn();
    f.WriteLn(msg4096.Text());
    f.WriteLn(msg4097.Text());
    f.WriteLn();
    // The library's text describes its latest call, not every shot in the list.
    f.Write(ballist.TextOut());
    f.WriteLn();
    f.WriteLn(msg4098.Text());
    f.WriteLn(msg4099.Text());
    f.WriteLn();
    for (std::size_t k = 0; k < Shots.size(); ++k) {
        const RSourceInputQuarvel& s = Shots[k];
        const AV5& poly = Sources.at(k).Polypoints;
        // A source without points is still listed, with a default position.
        const CV5 q = poly.empty() ? CV5{} : poly.front();
        f.WriteLn("Quelle\tQx\tQy\tQz\tTx\tTy\tTz");
        f.WriteLn(Sources[k].Name + "\t" + f4(q.x) + "\t" + f4(q.y) + "\t" + f4(q.z) + "\t" +
                  f4(s.Target.x) + "\t" + f4(s.Target.y) + "\t" + f4(s.Target.z));
        // Expected for muzzle blasts and detonations, whose trajectories the enrichment leaves
        // empty, and for projectiles that never had a point above Mach 1.01.
        if (s.Trajectory.empty()) {
            f.WriteLn(msg4100.Text());
            f.WriteLn();
            continue;
        }
        f.WriteLn();
        f.WriteLn("Px\tPy\tPz\tRunTime\tVbullet\tVs\tKappa\tFc\tLesbb\t" + msgGround.Text());
        for (const RBallistPoint& p : s.Trajectory) {
            // After the enrichment Pz is the height above ground; adding the last column gives the
            // absolute height.
            f.WriteLn(f4(p.Px) + "\t" + f4(p.Py) + "\t" + f4(p.Pz) + "\t" + f4(p.RunTime) + "\t" +
                      f4(p.Vbullet) + "\t" + f4(p.Vs) + "\t" + f4(p.Kappa) + "\t" + f4(p.Fc) +
                      "\t" + f4(p.Lesbb) + "\t" + f4(p.GroundHeight));
        }
    }
    f.Close();
}
