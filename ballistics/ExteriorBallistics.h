// The flight model of the ballistics library: a point mass under gravity and quadratic air
// drag in the ICAO standard atmosphere, flying in the vertical plane through muzzle and
// target (x horizontal along the firing line, y up from the muzzle). SI units throughout,
// angles in radians. Pure functions: no state, safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ballistics {

inline constexpr double kGravity = 9.80665;       // m/s^2
inline constexpr double kGasConstant = 287.05287; // J/(kg K), dry air
inline constexpr double kKappa = 1.4;             // ratio of specific heats

// The standard atmosphere at an altitude above sea level (m): the troposphere's linear
// temperature fall up to 11000 m, isothermal above (the projectiles of the table stay far
// below 20000 m, where the next layer would begin).
struct Atmosphere {
    double temperature = 0; // K
    double pressure = 0;    // Pa
    double density = 0;     // kg/m^3
    double soundSpeed = 0;  // m/s
};
Atmosphere StandardAtmosphere(double altitude);

// What the flight model needs of a projectile.
struct Projectile {
    double massKg = 0;
    double calibreM = 0;
    double dragCoefficient = 0; // constant Cd, 0 for flight in vacuum
};

// One computed shot: the projectile, its muzzle velocity (m/s) and the muzzle's altitude.
struct Shot {
    Projectile projectile;
    double muzzleVelocity = 0;
    double muzzleAltitude = 0;
};

// Position and velocity in the firing plane at a time.
struct FlightState {
    double t = 0, x = 0, y = 0, vx = 0, vy = 0;
};

// One fourth-order Runge-Kutta step of length dt.
FlightState Step(const Shot& shot, const FlightState& s, double dt);

// The state at the muzzle for a barrel elevation.
FlightState MuzzleState(const Shot& shot, double elevation);

// Where the projectile passes the range `distance`: the time, the height above the muzzle
// and the speed there, and the highest point reached before.
struct RangeCrossing {
    double time = 0;
    double height = 0;
    double speed = 0;
    double vx = 0, vy = 0;
    double apex = 0;
};

// The crossing of the range for one elevation, or nothing when the projectile cannot
// reach it. `floorHeight`: once the projectile descends below that height before the
// range, it can never rise to it again, so the search ends there (reported as a crossing
// far below the floor, which keeps the sign right for a root search).
std::optional<RangeCrossing> CrossRange(const Shot& shot, double elevation, double distance,
                                        double floorHeight);

// The elevation whose path passes (distance, dz): group 0 the flatter, group 1 the
// steeper solution. Nothing when the target is out of reach in that group.
std::optional<double> SolveElevation(const Shot& shot, double distance, double dz, int32_t group);

// Rows t, x, y, z (0), v, vs at equal time steps from the muzzle, ending with the first
// row past `distance`; `flightTime` is the time at the range, so the step is chosen from it
// to keep at most `maxRows` rows. Empty when the rows would not pass the range.
std::vector<double> TrajectoryRows(const Shot& shot, double elevation, double distance,
                                   double flightTime, int32_t maxRows);

} // namespace ballistics
