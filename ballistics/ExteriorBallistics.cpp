// Point-mass flight with quadratic drag: integration, range crossing and the search for the
// elevation that hits a target.

#include "ballistics/ExteriorBallistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ballistics {

namespace {

constexpr double kSeaLevelTemperature = 288.15;
constexpr double kSeaLevelPressure = 101325.0;
constexpr double kLapseRate = 0.0065;
constexpr double kTropopause = 11000.0;
constexpr double kPressureExponent = 5.25588;

// The longest integration step (s); short flights take shorter ones, so that every shot
// is resolved in at least fifty steps. The fourth-order steps and the Hermite crossing keep
// the position error far below a millimetre at these steps.
constexpr double kMaxStep = 0.01;
// A flight that has not reached the range after this time (s) never will in practice.
constexpr double kMaxFlightTime = 2000.0;
// Elevation scan for the root search: the step and the limits (radians).
constexpr double kScanStep = 0.5 * std::numbers::pi / 180.0;
constexpr double kLowestElevation = -89.5 * std::numbers::pi / 180.0;
constexpr double kHighestElevation = 89.9 * std::numbers::pi / 180.0;
// A height the search reports for a projectile that fell below the target before its
// range: far below any target, so that only its sign matters.
constexpr double kFarBelow = 1.0e9;

// Drag per unit speed squared and mass: a = -DragFactor |v| v.
double DragFactor(const Shot& shot, double y)
{
    const Projectile& p = shot.projectile;
    if (p.dragCoefficient == 0.0)
        return 0.0;
    const double area = std::numbers::pi * p.calibreM * p.calibreM / 4.0;
    return StandardAtmosphere(shot.muzzleAltitude + y).density / 2.0 * p.dragCoefficient * area /
           p.massKg;
}

struct Derivative {
    double dx, dy, dvx, dvy;
};

Derivative Slope(const Shot& shot, double y, double vx, double vy)
{
    const double k = DragFactor(shot, y) * std::hypot(vx, vy);
    return {vx, vy, -k * vx, -kGravity - k * vy};
}

double StepFor(const Shot& shot, double distance)
{
    const double roughTime = distance / shot.muzzleVelocity;
    return std::clamp(roughTime / 50.0, 1.0e-5, kMaxStep);
}

// Cubic Hermite interpolation between two states at the fraction s of the step: the
// position error is of the fourth order in the step, like the integration itself.
FlightState Hermite(const FlightState& a, const FlightState& b, double s)
{
    const double h = b.t - a.t;
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    const double d00 = 6 * s2 - 6 * s, d10 = 3 * s2 - 4 * s + 1;
    const double d01 = -6 * s2 + 6 * s, d11 = 3 * s2 - 2 * s;
    FlightState r;
    r.t = a.t + s * h;
    r.x = h00 * a.x + h10 * h * a.vx + h01 * b.x + h11 * h * b.vx;
    r.y = h00 * a.y + h10 * h * a.vy + h01 * b.y + h11 * h * b.vy;
    r.vx = (d00 * a.x + d01 * b.x) / h + d10 * a.vx + d11 * b.vx;
    r.vy = (d00 * a.y + d01 * b.y) / h + d10 * a.vy + d11 * b.vy;
    return r;
}

// The state where x equals `distance`, between a (before) and b (at or past); x grows
// monotonically within the step, so bisection on the fraction finds it.
FlightState CrossingBetween(const FlightState& a, const FlightState& b, double distance)
{
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 80 && hi - lo > 1e-15; ++i) {
        const double mid = (lo + hi) / 2;
        (Hermite(a, b, mid).x < distance ? lo : hi) = mid;
    }
    return Hermite(a, b, (lo + hi) / 2);
}

// f(e) of the root search: height at the range minus the target's height; "far below"
// when the range is never reached.
double Miss(const Shot& shot, double elevation, double distance, double dz)
{
    const std::optional<RangeCrossing> c = CrossRange(shot, elevation, distance, dz);
    if (!c || !std::isfinite(c->height))
        return -kFarBelow;
    return c->height - dz;
}

// Bisection between an elevation below the path (miss < 0) and one above it (miss >= 0).
std::optional<double> Bisect(const Shot& shot, double below, double above, double distance,
                             double dz)
{
    for (int i = 0; i < 200 && std::fabs(above - below) > 1e-15; ++i) {
        const double mid = (below + above) / 2;
        const double miss = Miss(shot, mid, distance, dz);
        // A tenth of a millimetre is far inside what any caller asks (a centimetre).
        if (std::fabs(miss) < 1e-4)
            return mid;
        (miss < 0 ? below : above) = mid;
    }
    if (std::fabs(Miss(shot, above, distance, dz)) > 0.001)
        return std::nullopt;
    return above;
}

} // namespace

Atmosphere StandardAtmosphere(double altitude)
{
    Atmosphere a;
    if (altitude <= kTropopause) {
        a.temperature = kSeaLevelTemperature - kLapseRate * altitude;
        a.pressure = kSeaLevelPressure * std::pow(a.temperature / kSeaLevelTemperature,
                                                  kPressureExponent);
    } else {
        const double tropoTemperature = kSeaLevelTemperature - kLapseRate * kTropopause;
        const double tropoPressure =
            kSeaLevelPressure * std::pow(tropoTemperature / kSeaLevelTemperature, kPressureExponent);
        a.temperature = tropoTemperature;
        a.pressure = tropoPressure * std::exp(-kGravity * (altitude - kTropopause) /
                                              (kGasConstant * tropoTemperature));
    }
    a.density = a.pressure / (kGasConstant * a.temperature);
    a.soundSpeed = std::sqrt(kKappa * kGasConstant * a.temperature);
    return a;
}

FlightState Step(const Shot& shot, const FlightState& s, double dt)
{
    const Derivative k1 = Slope(shot, s.y, s.vx, s.vy);
    const Derivative k2 =
        Slope(shot, s.y + dt / 2 * k1.dy, s.vx + dt / 2 * k1.dvx, s.vy + dt / 2 * k1.dvy);
    const Derivative k3 =
        Slope(shot, s.y + dt / 2 * k2.dy, s.vx + dt / 2 * k2.dvx, s.vy + dt / 2 * k2.dvy);
    const Derivative k4 = Slope(shot, s.y + dt * k3.dy, s.vx + dt * k3.dvx, s.vy + dt * k3.dvy);
    FlightState r;
    r.t = s.t + dt;
    r.x = s.x + dt / 6 * (k1.dx + 2 * k2.dx + 2 * k3.dx + k4.dx);
    r.y = s.y + dt / 6 * (k1.dy + 2 * k2.dy + 2 * k3.dy + k4.dy);
    r.vx = s.vx + dt / 6 * (k1.dvx + 2 * k2.dvx + 2 * k3.dvx + k4.dvx);
    r.vy = s.vy + dt / 6 * (k1.dvy + 2 * k2.dvy + 2 * k3.dvy + k4.dvy);
    return r;
}

FlightState MuzzleState(const Shot& shot, double elevation)
{
    FlightState s;
    s.vx = shot.muzzleVelocity * std::cos(elevation);
    s.vy = shot.muzzleVelocity * std::sin(elevation);
    return s;
}

std::optional<RangeCrossing> CrossRange(const Shot& shot, double elevation, double distance,
                                        double floorHeight)
{
    const double dt = StepFor(shot, distance);
    FlightState s = MuzzleState(shot, elevation);
    double apex = 0.0;
    while (s.t < kMaxFlightTime) {
        const FlightState next = Step(shot, s, dt);
        if (!std::isfinite(next.x) || !std::isfinite(next.y) || next.vx <= 0.0)
            return std::nullopt;
        if (next.x >= distance) {
            const FlightState at = CrossingBetween(s, next, distance);
            RangeCrossing c;
            c.time = at.t;
            c.height = at.y;
            c.vx = at.vx;
            c.vy = at.vy;
            c.speed = std::hypot(at.vx, at.vy);
            c.apex = std::max(apex, at.y);
            return c;
        }
        apex = std::max(apex, next.y);
        // Falling below the floor: the descent never turns upward again.
        if (next.vy < 0.0 && next.y < floorHeight) {
            RangeCrossing c;
            c.height = floorHeight - kFarBelow;
            c.apex = apex;
            return c;
        }
        s = next;
    }
    return std::nullopt;
}

std::optional<double> SolveElevation(const Shot& shot, double distance, double dz, int32_t group)
{
    const int32_t steps =
        static_cast<int32_t>(std::floor((kHighestElevation - kLowestElevation) / kScanStep));
    if (group == 0) {
        // The flatter solution: the first elevation, from below, at which the path rises
        // from under the target to over it.
        double lower = kLowestElevation;
        if (Miss(shot, lower, distance, dz) >= 0)
            return std::nullopt;
        for (int32_t k = 1; k <= steps; ++k) {
            const double e = kLowestElevation + k * kScanStep;
            if (Miss(shot, e, distance, dz) >= 0)
                return Bisect(shot, lower, e, distance, dz);
            lower = e;
        }
        return std::nullopt;
    }
    // The steeper solution: the same from above.
    double upper = kHighestElevation;
    if (Miss(shot, upper, distance, dz) >= 0)
        return std::nullopt;
    for (int32_t k = 1; k <= steps; ++k) {
        const double e = kHighestElevation - k * kScanStep;
        if (Miss(shot, e, distance, dz) >= 0)
            return Bisect(shot, upper, e, distance, dz);
        upper = e;
    }
    return std::nullopt;
}

std::vector<double> TrajectoryRows(const Shot& shot, double elevation, double distance,
                                   double flightTime, int32_t maxRows)
{
    std::vector<double> rows;
    if (maxRows < 2 || !(flightTime > 0.0))
        return rows;
    // K intervals of dt = T / (K - 0.5): row K - 1 lies before the range, row K half a step
    // past it.
    const double intervals =
        std::clamp(std::ceil(flightTime / 0.01), 1.0, static_cast<double>(maxRows - 1));
    const double dt = flightTime / (intervals - 0.5);
    const int32_t subSteps = static_cast<int32_t>(std::ceil(dt / StepFor(shot, distance)));
    FlightState s = MuzzleState(shot, elevation);
    for (int32_t row = 0; row < maxRows; ++row) {
        const double v = row == 0 ? shot.muzzleVelocity : std::hypot(s.vx, s.vy);
        const double vs = StandardAtmosphere(shot.muzzleAltitude + s.y).soundSpeed;
        rows.insert(rows.end(), {s.t, s.x, s.y, 0.0, v, vs});
        if (s.x > distance)
            return rows;
        // Sub-steps of equal length, so that the row times stay exact multiples of dt.
        for (int32_t k = 0; k < subSteps; ++k)
            s = Step(shot, s, dt / subSteps);
        s.t = (row + 1) * dt;
    }
    rows.clear();
    return rows;
}

} // namespace ballistics
